#pragma once

#include <memory>
#include <vector>

#include "behaviour_tree/TaskNode.h"
#include "engine/core/Field.h"
#include "nodes/WeightedPick.h"

namespace Valmora::Ostrel::Nodes {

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
template <class Derived, class Key>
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

}  // namespace Valmora::Ostrel::Nodes
