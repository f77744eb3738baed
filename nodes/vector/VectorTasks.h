#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/Keys.h"
#include "engine/core/Field.h"
#include "nodes/KeyComputeTask.h"
#include "nodes/NodeClass.h"
#include "nodes/WeightedPick.h"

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

/// The computations of the vector tasks, for 2D and 3D vectors alike.
namespace KeyMath {

template <class Vector>
[[nodiscard]] Vector Add(const Vector& a, const Vector& b) {
    return a + b;
}
template <class Vector>
[[nodiscard]] Vector Copy(const Vector& source) {
    return source;
}
/// The Euclidean length.
template <class Vector>
[[nodiscard]] float Length(const Vector& vector) {
    return vector.Magnitude();
}
template <class Vector>
[[nodiscard]] Vector Negate(const Vector& vector) {
    return -vector;
}
/// `vector` shortened to `maxLength` when its squared length exceeds maxLength² (vector / length *
/// maxLength); otherwise unchanged. A negative `maxLength` clamps a long vector to the opposite
/// direction, as the rule reads.
template <class Vector>
[[nodiscard]] Vector ClampMagnitude(const Vector& vector, float maxLength) {
    const float sqrLength = vector.SqrMagnitude();
    if (!(sqrLength > maxLength * maxLength)) return vector;
    return vector * (maxLength / std::sqrt(sqrLength));
}

}  // namespace KeyMath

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
template <class Key>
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
template <class Key>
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
template <class Key>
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

/// One candidate of a random vector choice: a vector key and its weight (0 to 1 in the editor).
template <class Key>
struct VectorElement {
    std::shared_ptr<Key> vector;
    float weight = 0.0f;

    void VisitFields(Engine::FieldVisitor& visit) {
        visit.Field("vector", vector);
        visit.Field("weight", weight);
    }
};

/// `storeResult` := the vector of an element of `vectors` picked at random by weight (see
/// `WeightedPick`); the zero vector when the list is empty or the picked element has no key
/// (later elements are not tried: the draw chose that element).
template <class Key>
class VectorSelectRandomTask : public TaskNode {
public:
    using Value = typename Key::ValueType;
    using Element = VectorElement<Key>;

    [[nodiscard]] std::vector<Element>& GetVectors() { return vectors; }

    /// Draws once and returns the chosen vector.
    [[nodiscard]] Value GetVectorRandomly() const {
        const int picked = WeightedPick(vectors, [](const Element& element) { return element.weight; });
        if (picked < 0) return Value{};
        const auto& key = vectors[static_cast<std::size_t>(picked)].vector;
        return key ? key->GetValue() : Value{};
    }

    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("storeResult", storeResult, Engine::kFieldNonLocal);
        visit.Field("vectors", vectors);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        if (!storeResult) return State::Failure;
        storeResult->SetValue(GetVectorRandomly());
        return State::Success;
    }

private:
    std::shared_ptr<Key> storeResult;
    std::vector<Element> vectors;
};

// The 2D tasks work on Vector2Keys, the 3D tasks on Vector3Keys.

/// `storedResult` := `vectorA` + `vectorB` (2D).
using V2AddTask =
    NodeClass<"V2AddTask", KeyFunction<&KeyMath::Add<Engine::Vector2>, "storedResult", "vectorA", "vectorB">>;
/// `storedResult` := `vectorA` + `vectorB` (3D).
using V3AddTask =
    NodeClass<"V3AddTask", KeyFunction<&KeyMath::Add<Engine::Vector3>, "storedResult", "vectorA", "vectorB">>;
/// `storedResult` := the vector with the present component adders added (2D).
using V2AddXYTask = NodeClass<"V2AddXYTask", VectorAddComponentsTask<Vector2Key>>;
/// `storedResult` := the vector with the present component adders added (3D).
using V3AddXYZTask = NodeClass<"V3AddXYZTask", VectorAddComponentsTask<Vector3Key>>;
/// Replaces the components of `storeResult` that have a present setter key (2D).
using V2SetXYTask = NodeClass<"V2SetXYTask", VectorSetComponentsTask<Vector2Key>>;
/// Replaces the components of `storeResult` that have a present setter key (3D).
using V3SetXYZTask = NodeClass<"V3SetXYZTask", VectorSetComponentsTask<Vector3Key>>;
/// Copies one 2D vector key into another.
using V2SetValueTask =
    NodeClass<"V2SetValueTask", KeyFunction<&KeyMath::Copy<Engine::Vector2>, "target", "source">>;
/// Copies one 3D vector key into another.
using V3SetValueTask =
    NodeClass<"V3SetValueTask", KeyFunction<&KeyMath::Copy<Engine::Vector3>, "storeResult", "sourceVector">>;
/// Writes each component of the vector into its own float key (2D).
using V2GetXYTask = NodeClass<"V2GetXYTask", VectorGetComponentsTask<Vector2Key>>;
/// Writes each component of the vector into its own float key (3D).
using V3GetXYZTask = NodeClass<"V3GetXYZTask", VectorGetComponentsTask<Vector3Key>>;
/// `storeLength` := the vector's Euclidean length (2D).
using V2GetLengthTask =
    NodeClass<"V2GetLengthTask", KeyFunction<&KeyMath::Length<Engine::Vector2>, "storeLength", "vector2">>;
/// `storeLength` := the vector's Euclidean length (3D).
using V3GetLengthTask =
    NodeClass<"V3GetLengthTask", KeyFunction<&KeyMath::Length<Engine::Vector3>, "storeLength", "vector3">>;
/// Negates the vector key in place (2D).
using V2InvertTask = NodeClass<"V2InvertTask", KeyInPlace<&KeyMath::Negate<Engine::Vector2>, "vector2">>;
/// Negates the vector key in place (3D).
using V3InvertTask = NodeClass<"V3InvertTask", KeyInPlace<&KeyMath::Negate<Engine::Vector3>, "vector3">>;
/// Shortens the vector key to at most `maxLength`, keeping its direction (2D).
using V2ClampMagTask =
    NodeClass<"V2ClampMagTask",
              KeyInPlace<&KeyMath::ClampMagnitude<Engine::Vector2>, "vector2", "maxLength">>;
/// Shortens the vector key to at most `maxLength`, keeping its direction (3D).
using V3ClampMagTask =
    NodeClass<"V3ClampMagTask",
              KeyInPlace<&KeyMath::ClampMagnitude<Engine::Vector3>, "vector3", "maxLength">>;
/// Stores a 2D vector picked at random by weight from a list of vector keys.
using V2SelectRandomTask = NodeClass<"V2SelectRandomTask", VectorSelectRandomTask<Vector2Key>>;
/// Stores a 3D vector picked at random by weight from a list of vector keys.
using V3SelectRandomTask = NodeClass<"V3SelectRandomTask", VectorSelectRandomTask<Vector3Key>>;

}  // namespace Valmora::Ostrel::Nodes
