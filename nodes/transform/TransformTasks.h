#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "behaviour_tree/TaskNode.h"
#include "blackboard/KeyUtilities.h"
#include "blackboard/Keys.h"
#include "engine/core/Enum.h"
#include "engine/core/Field.h"
#include "nodes/game_object/SceneObjectTasks.h"

namespace Valmora::Ostrel::Nodes {

/// Where a transform task writes a vector: into one Vector3Key, or component by component into
/// three FloatKeys.
enum class TrfmVectorKeyType : std::int32_t { Vector = 0, XYZ = 1 };

/// Where the rotation task writes a rotation: a QuaternionKey, its Euler angles into a Vector3Key,
/// or those angles into three FloatKeys.
enum class TrfmRotationKeyType : std::int32_t { Quaternion = 0, EulerAngles = 1, EulerAnglesXYZ = 2 };

/// The keys a vector can be written to, by `TrfmVectorKeyType`. The component keys are required
/// together: with one of them missing nothing is written.
struct TrfmVectorOutput {
    std::shared_ptr<Vector3Key> vector;
    std::shared_ptr<FloatKey> x;
    std::shared_ptr<FloatKey> y;
    std::shared_ptr<FloatKey> z;

    /// Writes `value` as `type` says; false (nothing written) when the keys it needs are missing.
    [[nodiscard]] bool Write(TrfmVectorKeyType type, const Engine::Vector3& value) const;
    /// Visits the keys under the given names, as outputs.
    void Visit(Engine::FieldVisitor& visit, std::string_view vectorName, std::string_view xName,
               std::string_view yName, std::string_view zName);
};

/// Writes a vector the transform reports in `space` (`Derived::Read(transform, space)`) into
/// `vector`, or component by component into the three float keys `Derived::kComponentFields`
/// (all three needed), as `targetKeyType` says.
template <class Derived>
class TransformVectorReadTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        const auto& names = Derived::kComponentFields;
        visit.Field("transform", transform, Engine::kFieldNonLocal);
        visit.Field("space", space);
        visit.Field("targetKeyType", targetKeyType);
        output.Visit(visit, "vector", names[0], names[1], names[2]);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        Engine::Transform* source = TransformIn(transform);
        if (!source) return State::Failure;
        return output.Write(targetKeyType, Derived::Read(*source, space)) ? State::Success : State::Failure;
    }

private:
    std::shared_ptr<TransformKey> transform;
    Space space = Space::World;
    TrfmVectorKeyType targetKeyType = TrfmVectorKeyType::Vector;
    TrfmVectorOutput output;
};

/// `storeResult` := a vector of `Derived::kInput` mapped through the transform by
/// `Derived::Map(transform, vector)`; fails without a key or when `transform` holds no object.
template <class Derived>
class TransformMapTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("transform", transform, Engine::kFieldNonLocal);
        visit.Field(Derived::kInput, input);
        visit.Field("storeResult", storeResult, Engine::kFieldNonLocal);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        Engine::Transform* through = TransformIn(transform);
        if (!through || !input || !storeResult) return State::Failure;
        storeResult->SetValue(Derived::Map(*through, input->GetValue()));
        return State::Success;
    }

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<Vector3Key> input;  // may be a local constant
    std::shared_ptr<Vector3Key> storeResult;
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::TrfmVectorKeyType,
            {"Vector", Valmora::Ostrel::Nodes::TrfmVectorKeyType::Vector},
            {"XYZ", Valmora::Ostrel::Nodes::TrfmVectorKeyType::XYZ})
ENGINE_ENUM(Valmora::Ostrel::Nodes::TrfmRotationKeyType,
            {"Quaternion", Valmora::Ostrel::Nodes::TrfmRotationKeyType::Quaternion},
            {"EulerAngles", Valmora::Ostrel::Nodes::TrfmRotationKeyType::EulerAngles},
            {"EulerAnglesXYZ", Valmora::Ostrel::Nodes::TrfmRotationKeyType::EulerAnglesXYZ})
