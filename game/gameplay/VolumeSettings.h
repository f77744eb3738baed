#pragma once

#include "engine/core/Enum.h"

/// The two volumes a player sets: the music and the game's effects.
enum class VolumeChannel { Music = 0, Effects = 1 };

/// The player's volume settings: whole percentages stored in the preferences (under
/// `SettingsKeys`) and applied to the audio mixer's groups, on top of the volumes the sounds
/// themselves have. Both are 100 on a new installation, so nothing sounds different until the
/// player turns a slider.
class VolumeSettings final {
public:
    /// The stored percentage of `channel`, in [0, 100] (a stored value outside is clipped).
    [[nodiscard]] static int Get(VolumeChannel channel);
    /// Stores `percent` (clipped to [0, 100]) and applies it at once.
    static void Set(VolumeChannel channel, int percent);
    /// Applies both stored volumes to the mixer: at start-up, once the preferences can be read.
    static void ApplyStored();
};

ENGINE_ENUM(VolumeChannel, {"Music", VolumeChannel::Music}, {"Effects", VolumeChannel::Effects})
