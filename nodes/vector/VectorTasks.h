#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "nodes/KeyComputeTask.h"

namespace Valmora::Ostrel::Nodes {

/// What the vector tasks need to know of a vector key class to serve 2D and 3D alike: its
/// dimension and the name its single-vector fields carry ("vector2", "vector3").
template <class Key>
struct VectorKeyTraits;

template <>
struct VectorKeyTraits<Vector2Key> {
    static constexpr int kSize = 2;
    static constexpr std::string_view kVectorField = "vector2";
};

template <>
struct VectorKeyTraits<Vector3Key> {
    static constexpr int kSize = 3;
    static constexpr std::string_view kVectorField = "vector3";
};

/// `storedResult` := `vectorA` + `vectorB`.
template <class Derived, class Key>
class VectorAddTask : public KeyFunctionTask<Derived, Key, Key, Key> {
public:
    using Value = typename Key::ValueType;
    static constexpr std::array<std::string_view, 3> kFields{"storedResult", "vectorA", "vectorB"};
    [[nodiscard]] Value Compute(const Value& a, const Value& b) const { return a + b; }
};

/// The written key := the read key; the two field names differ between the 2D and 3D tasks.
template <class Derived, class Key>
class VectorCopyTask : public KeyFunctionTask<Derived, Key, Key> {
public:
    using Value = typename Key::ValueType;
    [[nodiscard]] Value Compute(const Value& source) const { return source; }
};

/// `storeLength` := the Euclidean length of the vector.
template <class Derived, class Key>
class VectorLengthTask : public KeyFunctionTask<Derived, FloatKey, Key> {
public:
    using Value = typename Key::ValueType;
    static constexpr std::array<std::string_view, 2> kFields{"storeLength",
                                                             VectorKeyTraits<Key>::kVectorField};
    [[nodiscard]] float Compute(const Value& vector) const { return vector.Magnitude(); }
};

/// The vector key := its negation.
template <class Derived, class Key>
class VectorInvertTask : public KeyInPlaceTask<Derived, Key> {
public:
    using Value = typename Key::ValueType;
    static constexpr std::array<std::string_view, 1> kFields{VectorKeyTraits<Key>::kVectorField};
    [[nodiscard]] Value Compute(const Value& vector) const { return -vector; }
};

/// The vector key shortened to `maxLength` when its squared length exceeds maxLength²
/// (vector / length * maxLength); otherwise unchanged. A negative `maxLength` clamps a long
/// vector to the opposite direction, as the rule reads.
template <class Derived, class Key>
class VectorClampMagnitudeTask : public KeyInPlaceTask<Derived, Key, FloatKey> {
public:
    using Value = typename Key::ValueType;
    static constexpr std::array<std::string_view, 2> kFields{VectorKeyTraits<Key>::kVectorField, "maxLength"};
    [[nodiscard]] Value Compute(const Value& vector, float maxLength) const {
        const float sqrLength = vector.SqrMagnitude();
        if (!(sqrLength > maxLength * maxLength)) return vector;
        return vector * (maxLength / std::sqrt(sqrLength));
    }
};

/// Works on the components of a vector key, each through its own optional or required float
/// key: `prefix` followed by X, Y (and Z).
template <class Key>
class VectorComponentKeys {
public:
    static constexpr int kSize = VectorKeyTraits<Key>::kSize;

    void Visit(Engine::FieldVisitor& visit, const std::array<std::string_view, 3>& names,
               std::uint32_t flags) {
        for (int i = 0; i < kSize; ++i) visit.Field(names[i], keys[i], flags);
    }
    [[nodiscard]] bool All() const {
        for (int i = 0; i < kSize; ++i) {
            if (!keys[i]) return false;
        }
        return true;
    }
    [[nodiscard]] const std::shared_ptr<FloatKey>& operator[](int index) const { return keys[index]; }
    [[nodiscard]] std::shared_ptr<FloatKey>& operator[](int index) { return keys[index]; }

private:
    std::array<std::shared_ptr<FloatKey>, kSize> keys;
};

/// `storedResult` := the vector with each present `addX`, `addY` (, `addZ`) added to its
/// component; absent adders are skipped.
template <class Derived, class Key>
class VectorAddComponentsTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field(VectorKeyTraits<Key>::kVectorField, vector);
        adders.Visit(visit, {"addX", "addY", "addZ"}, Engine::kFieldNone);
        visit.Field("storedResult", storedResult, Engine::kFieldNonLocal);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        if (!vector || !storedResult) return State::Failure;
        auto value = vector->GetValue();
        for (int i = 0; i < VectorComponentKeys<Key>::kSize; ++i) {
            if (adders[i]) value[i] += adders[i]->GetValue();
        }
        storedResult->SetValue(value);
        return State::Success;
    }

private:
    std::shared_ptr<Key> vector;
    VectorComponentKeys<Key> adders;
    std::shared_ptr<Key> storedResult;
};

/// `storeResult` keeps its components except those replaced by the present `setX`, `setY`
/// (, `setZ`).
template <class Derived, class Key>
class VectorSetComponentsTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("storeResult", storeResult, Engine::kFieldNonLocal);
        setters.Visit(visit, {"setX", "setY", "setZ"}, Engine::kFieldNone);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        if (!storeResult) return State::Failure;
        auto value = storeResult->GetValue();
        for (int i = 0; i < VectorComponentKeys<Key>::kSize; ++i) {
            if (setters[i]) value[i] = setters[i]->GetValue();
        }
        storeResult->SetValue(value);
        return State::Success;
    }

private:
    std::shared_ptr<Key> storeResult;
    VectorComponentKeys<Key> setters;
};

/// `storeX`, `storeY` (, `storeZ`) := the components of the vector; every key is required, and
/// nothing is written when one is missing.
template <class Derived, class Key>
class VectorGetComponentsTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field(VectorKeyTraits<Key>::kVectorField, vector);
        outputs.Visit(visit, {"storeX", "storeY", "storeZ"}, Engine::kFieldNonLocal);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        if (!vector || !outputs.All()) return State::Failure;
        const auto value = vector->GetValue();
        for (int i = 0; i < VectorComponentKeys<Key>::kSize; ++i) outputs[i]->SetValue(value[i]);
        return State::Success;
    }

private:
    std::shared_ptr<Key> vector;
    VectorComponentKeys<Key> outputs;
};

}  // namespace Valmora::Ostrel::Nodes
