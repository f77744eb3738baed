#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
/// Every game object has exactly one, created with it; it cannot be removed.
class Transform final : public Component {
    ENGINE_OBJECT(Transform, Component)

public:
    // ---- placement
    [[nodiscard]] Vector3 GetPosition() const;
    void SetPosition(const Vector3& worldPosition);
    [[nodiscard]] Quaternion GetRotation() const;
    void SetRotation(const Quaternion& worldRotation);
    [[nodiscard]] const Vector3& GetLocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value);
    [[nodiscard]] const Quaternion& GetLocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value);
    [[nodiscard]] const Vector3& GetLocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value);
    /// World scale as a vector, ignoring rotation skew (product of the scales up the chain).
    [[nodiscard]] Vector3 GetLossyScale() const;
    [[nodiscard]] Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    [[nodiscard]] Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // ---- axes
    [[nodiscard]] Vector3 GetForward() const;
    [[nodiscard]] Vector3 GetRight() const;
    [[nodiscard]] Vector3 GetUp() const;
    /// Rotates so that forward points along `forward` (no change for a zero vector).
    void SetForward(const Vector3& forward);

    // ---- mapping between local and world space
    [[nodiscard]] Vector3 TransformPoint(const Vector3& localPoint) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    /// Rotation only: scale does not affect directions.
    [[nodiscard]] Vector3 TransformDirection(const Vector3& localDirection) const;
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    /// Rotation and scale, no translation.
    [[nodiscard]] Vector3 TransformVector(const Vector3& localVector) const;
    [[nodiscard]] Vector3 InverseTransformVector(const Vector3& worldVector) const;
    [[nodiscard]] Matrix4x4 GetLocalToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 GetWorldToLocalMatrix() const;

    // ---- motion
    /// Turns forward towards `worldTarget`, keeping `worldUp` up.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());
    void Translate(const Vector3& translation, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void Rotate(const Vector3& axis, float angleDegrees, bool relativeToSelf = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);

    // ---- hierarchy
    [[nodiscard]] Transform* GetParent() const { return parent; }
    /// Re-parents; with `worldPositionStays` the world placement is kept, otherwise the local
    /// values are kept. Null makes the object a root. Cycles are refused (logged, no change).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] Transform& GetRoot();
    [[nodiscard]] std::size_t GetChildCount() const { return children.size(); }
    [[nodiscard]] Transform* GetChild(std::size_t index) const;
    [[nodiscard]] const std::vector<Transform*>& GetChildren() const { return children; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    /// A descendant by name; "a/b" walks a path of child names.
    [[nodiscard]] Transform* Find(std::string_view pathOrName) const;

    /// Raised counter of placement changes (own or an ancestor's). Physics and presentation
    /// compare it to notice code-driven moves.
    [[nodiscard]] std::uint32_t GetChangeVersion() const { return changeVersion; }

    void VisitFields(FieldVisitor& visit) override;

private:
    friend class GameObject;
    friend class Scene;
    void MarkChanged();
    void DetachFromParent();

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::uint32_t changeVersion = 0;
};

}  // namespace Engine
