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
#include "nodes/NodeClass.h"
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

/// Writes a vector the transform reports in `space` (`Read(transform, space)`) into `vector`, or
/// component by component into the three float keys `X`, `Y`, `Z` (all three needed), as
/// `targetKeyType` says.
template <Engine::Vector3 (*Read)(const Engine::Transform&, Space), TextArg X, TextArg Y, TextArg Z>
class TransformVectorReadTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("transform", transform, Engine::kFieldNonLocal);
        visit.Field("space", space);
        visit.Field("targetKeyType", targetKeyType);
        output.Visit(visit, "vector", X.View(), Y.View(), Z.View());
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        Engine::Transform* source = TransformIn(transform);
        if (!source) return State::Failure;
        return output.Write(targetKeyType, Read(*source, space)) ? State::Success : State::Failure;
    }

private:
    std::shared_ptr<TransformKey> transform;
    Space space = Space::World;
    TrfmVectorKeyType targetKeyType = TrfmVectorKeyType::Vector;
    TrfmVectorOutput output;
};

/// `storeResult` := the vector of the key `Input` mapped through the transform by `Map`; fails
/// without a key or when `transform` holds no object.
template <TextArg Input, Engine::Vector3 (Engine::Transform::*Map)(const Engine::Vector3&) const>
class TransformMapTask : public TaskNode {
public:
    void VisitFields(Engine::FieldVisitor& visit) override {
        visit.Field("transform", transform, Engine::kFieldNonLocal);
        visit.Field(Input.View(), input);
        visit.Field("storeResult", storeResult, Engine::kFieldNonLocal);
        TaskNode::VisitFields(visit);
    }

protected:
    State OnUpdate() override {
        Engine::Transform* through = TransformIn(transform);
        if (!through || !input || !storeResult) return State::Failure;
        storeResult->SetValue((through->*Map)(input->GetValue()));
        return State::Success;
    }

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<Vector3Key> input;  // may be a local constant
    std::shared_ptr<Vector3Key> storeResult;
};

/// The position in world space, or in the parent's space with `space` local.
[[nodiscard]] Engine::Vector3 PositionIn(const Engine::Transform& transform, Space space);
/// The overall world scale, or the local scale with `space` local.
[[nodiscard]] Engine::Vector3 ScaleIn(const Engine::Transform& transform, Space space);

/// Writes the world (or, with `space` local, the local) position of the transform into `vector`,
/// or component by component into `x`, `y`, `z` (all three needed).
using TrfmGetPositionTask =
    NodeClass<"TrfmGetPositionTask", TransformVectorReadTask<PositionIn, "x", "y", "z">>;
/// Reads the scale of the transform, despite the name: the overall world scale (with `space`
/// world) or the local scale, into `vector` or into `xScale`, `yScale`, `zScale` (all three
/// needed). The transform is left as it is.
using TrfmSetScaleTask =
    NodeClass<"TrfmSetScaleTask", TransformVectorReadTask<ScaleIn, "xScale", "yScale", "zScale">>;
/// `storeResult` := `localDirection` turned from the transform's local space into world space
/// (rotation only: position and scale do not apply).
using TrfmDirectionTask =
    NodeClass<"TrfmDirectionTask",
              TransformMapTask<"localDirection", &Engine::Transform::TransformDirection>>;
/// `storeResult` := `worldDirection` turned from world space into the transform's local space
/// (rotation only).
using TrfmInverseDirectionTask =
    NodeClass<"TrfmInverseDirectionTask",
              TransformMapTask<"worldDirection", &Engine::Transform::InverseTransformDirection>>;
/// `storeResult` := `localPosition` as a point, from the transform's local space into world space
/// (position, rotation and scale apply).
using TrfmPointTask =
    NodeClass<"TrfmPointTask", TransformMapTask<"localPosition", &Engine::Transform::TransformPoint>>;
/// `storeResult` := `worldPosition` as a point, from world space into the transform's local space.
using TrfmInversePointTask =
    NodeClass<"TrfmInversePointTask",
              TransformMapTask<"worldPosition", &Engine::Transform::InverseTransformPoint>>;

/// Writes the world (or local) rotation of the transform: as a quaternion into `quaternion`, as
/// Euler angles in degrees (each in [0, 360)) into `vector`, or as those angles into `xAngle`,
/// `yAngle`, `zAngle` (all three needed), as `targetKeyType` says.
class TrfmGetRotationTask final : public TaskNode {
    ENGINE_OBJECT(TrfmGetRotationTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    Space space = Space::World;
    TrfmRotationKeyType targetKeyType = TrfmRotationKeyType::Quaternion;
    std::shared_ptr<QuaternionKey> quaternion;
    TrfmVectorOutput angles;
};

/// Stores in `storeAngle` the angle in degrees, 0 to 180, between the transform's forward axis and
/// the direction to `target` (a transform key or a position key); the side is not told. With
/// `ignoreHeight` both directions are flattened onto the ground plane first, so a target straight
/// above gives 0. Fails without a key or when a transform key holds no object.
class TrfmGetAngleToTargetTask final : public TaskNode {
    ENGINE_OBJECT(TrfmGetAngleToTargetTask, TaskNode)

public:
    void VisitFields(Engine::FieldVisitor& visit) override;

protected:
    State OnUpdate() override;

private:
    std::shared_ptr<TransformKey> transform;
    std::shared_ptr<Key> target;  // a transform key or a Vector3Key
    std::shared_ptr<FloatKey> storeAngle;
    bool ignoreHeight = false;
};

}  // namespace Valmora::Ostrel::Nodes

ENGINE_ENUM(Valmora::Ostrel::Nodes::TrfmVectorKeyType,
            {"Vector", Valmora::Ostrel::Nodes::TrfmVectorKeyType::Vector},
            {"XYZ", Valmora::Ostrel::Nodes::TrfmVectorKeyType::XYZ})
ENGINE_ENUM(Valmora::Ostrel::Nodes::TrfmRotationKeyType,
            {"Quaternion", Valmora::Ostrel::Nodes::TrfmRotationKeyType::Quaternion},
            {"EulerAngles", Valmora::Ostrel::Nodes::TrfmRotationKeyType::EulerAngles},
            {"EulerAnglesXYZ", Valmora::Ostrel::Nodes::TrfmRotationKeyType::EulerAnglesXYZ})
