/*
 * Keeps the two volumes as percentages in the preferences and hands them to the mixer as
 * fractions. Both `Set` and `ApplyStored` clip before calling `Apply`, which does no range check
 * of its own.
 */
#include "game/gameplay/VolumeSettings.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shared/SettingsKeys.h"

namespace {

constexpr int kFullVolume = 100;

const char* KeyOf(VolumeChannel channel) {
    return channel == VolumeChannel::Music ? SettingsKeys::MusicVolume : SettingsKeys::EffectsVolume;
}

Engine::AudioGroup GroupOf(VolumeChannel channel) {
    return channel == VolumeChannel::Music ? Engine::AudioGroup::Music : Engine::AudioGroup::Effects;
}

void Apply(VolumeChannel channel, int percent) {
    // The cast makes this a float division: 50 becomes 0.5, whereas dividing two ints would turn
    // everything below 100 into 0.
    Engine::AudioSystem::SetGroupVolume(GroupOf(channel), static_cast<float>(percent) / kFullVolume);
}

}  // namespace

int VolumeSettings::Get(VolumeChannel channel) {
    return std::clamp(Engine::PlayerPrefs::GetInt(KeyOf(channel), kFullVolume), 0, kFullVolume);
}

void VolumeSettings::Set(VolumeChannel channel, int percent) {
    const int clipped = std::clamp(percent, 0, kFullVolume);
    Engine::PlayerPrefs::SetInt(KeyOf(channel), clipped);
    Apply(channel, clipped);
}

void VolumeSettings::ApplyStored() {
    for (VolumeChannel channel : {VolumeChannel::Music, VolumeChannel::Effects}) Apply(channel, Get(channel));
}
