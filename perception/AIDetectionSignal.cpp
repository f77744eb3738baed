#include "perception/AIDetectionSignal.h"

namespace Valmora::Ostrel::PerceptionSystem {

AIDetectionSignal::~AIDetectionSignal() = default;

void AIDetectionSignal::SetValue(float level, SignalType signalType) {
    if (level < 0.0f) {
        value = 0.0f;
    } else if (level > 1.0f) {
        value = 1.0f;
    } else {
        value = level;
    }
    if (value == 0.0f && detected) {
        detected = false;
        OnLostCompletely.Raise();
    }
    // Read again: a handler of the loss may have set the level.
    if (value == 1.0f && !detected) {
        detected = true;
        OnDetectCompletely.Raise();
    }
    // Also on the very first falling call: the type starts as Alert.
    if (signalType == SignalType::Neutral && lastSignalType != SignalType::Neutral && !detected) {
        OnLostSightOf.Raise();
    }
    lastSignalType = signalType;
    OnDetection(value);
    OnDetecting.Raise(value, signalType);
}

}  // namespace Valmora::Ostrel::PerceptionSystem
