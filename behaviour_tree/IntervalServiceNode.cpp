/*
 * Ticks a service once game time has passed a stored deadline, then draws the next deadline from
 * the interval and its random deviation. Entering can start a fresh interval, tick at once, or
 * both. Start time and deadline begin at zero, so without a restart the first pass at a positive
 * game time ticks.
 */
#include "behaviour_tree/IntervalServiceNode.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Field.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Valmora::Ostrel {

namespace {

/// At most two decimals, no trailing zeros ("0.4", "1", "0.33").
std::string FormatSeconds(float seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(seconds));
    std::string text(buffer);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00", which the trimming above leaves as "-0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

IntervalServiceNode::~IntervalServiceNode() = default;

void IntervalServiceNode::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("interval", interval);
    visit.Field("randomDeviation", randomDeviation);
    visit.Field("callTickOnEntry", callTickOnEntry);
    visit.Field("restartTimerOnEntry", restartTimerOnEntry);
    Super::VisitFields(visit);
}

void IntervalServiceNode::OnEntry() {
    if (restartTimerOnEntry) ScheduleNextTick();
    if (callTickOnEntry) OnTick();
}

void IntervalServiceNode::OnServiceUpdate() {
    // Strictly after: a service scheduled for "now" waits for the next frame.
    if (nextTickTime < Engine::Time::GetTime()) {
        OnTick();
        // Counted from the current time, not from the missed deadline, so a long frame gives one
        // tick and no burst to catch up.
        ScheduleNextTick();
    }
}

void IntervalServiceNode::ScheduleNextTick() {
    float next = interval;
    if (randomDeviation > 0.0f) next += Engine::Random::Range(-randomDeviation, randomDeviation);
    const float now = Engine::Time::GetTime();
    // A deviation above the interval can make `next` negative: 0.1 with a draw of -0.3 gives -0.2,
    // clamped to 0, so the deadline never precedes `now`.
    nextTickTime = now + std::max(next, 0.0f);
    startTime = now;
}

std::optional<float> IntervalServiceNode::GetProgress() const {
    // Always a value, as the editor draws it: a zero-length interval gives an infinity or NaN.
    return (Engine::Time::GetTime() - startTime) / (nextTickTime - startTime);
}

std::string IntervalServiceNode::GetDescription() const {
    if (randomDeviation > 0.0f) {
        return "Tick every " + FormatSeconds(std::max(interval - randomDeviation, 0.0f)) + "s.." +
               FormatSeconds(interval + randomDeviation) + "s";
    }
    return "Tick every " + FormatSeconds(interval) + "s";
}

}  // namespace Valmora::Ostrel
