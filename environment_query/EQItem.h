#pragma once

#include <string_view>

#include "engine/core/Vector3.h"

namespace Valmora::Ostrel::EQS {

/// One candidate point of an environment query: where it is, how good it is, and whether a
/// filtering test has thrown it out.
///
/// A new item scores 1 and is valid. `GetMessage()` names the class of the last test that
/// filtered the item, passed or not; since later tests skip invalid items, an invalid item's
/// message names the test that rejected it. The message is a view of the test class's name,
/// which lives as long as the program, so setting it never allocates.
class EQItem {
public:
    EQItem() = default;
    explicit EQItem(const Engine::Vector3& point) : position(point) {}

    /// World position.
    [[nodiscard]] const Engine::Vector3& GetPosition() const { return position; }
    [[nodiscard]] float GetScore() const { return score; }
    void SetScore(float value) { score = value; }
    [[nodiscard]] bool IsValid() const { return isValid; }
    /// Sets the validity and the name of the test that decided it.
    void IsValid(bool value, std::string_view testName) {
        isValid = value;
        message = testName;
    }
    /// The class name of the last test that filtered this item; empty when none did.
    [[nodiscard]] std::string_view GetMessage() const { return message; }

private:
    Engine::Vector3 position;
    float score = 1.0f;
    bool isValid = true;
    std::string_view message;
};

/// Receives the points of a generator or a trace mode one at a time, as they are made, so a
/// query never holds a list of points besides its items.
class EQPointSink {
public:
    virtual void Add(const Engine::Vector3& point) = 0;

protected:
    ~EQPointSink() = default;
};

}  // namespace Valmora::Ostrel::EQS
