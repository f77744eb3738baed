/*
 * Stores placement relative to the parent and derives world values on demand by climbing the
 * parent chain, so no world value is cached. World setters convert into the parent's space and
 * hand over to the local setters, which store the value and call `MarkChanged`. That call raises a
 * version counter through the whole subtree, since moving a parent moves its descendants in the
 * world. Hierarchy edits keep two links in step: a child's `parent` pointer and its entry in the
 * parent's `children`.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Field.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// Component-wise inverse that leaves a zero axis at zero instead of producing infinities.
Vector3 SafeInverseScale(const Vector3& s) {
    // A scale of (2, 0, 4) gives (0.5, 0, 0.25).
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}

}  // namespace

Vector3 Transform::GetPosition() const {
    // `localPosition` is already in the parent's space, so this transform's own rotation and scale
    // play no part.
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::GetRotation() const {
    return parent ? parent->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    // World rotation is parent * local, so local is inverse(parent) * world; quaternion products
    // do not commute, so the order matters.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->GetRotation()) * worldRotation : worldRotation);
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition = value;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Normalizing here keeps rounding errors from building up when `Rotate` multiplies onto the
    // stored value again and again.
    localRotation = Quaternion::Normalize(value);
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale = value;
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::GetLossyScale() const {
    // A local scale of (1, 3, 1) under a parent of scale (2, 2, 2) gives (2, 6, 2).
    return parent ? Vector3::Scale(parent->GetLossyScale(), localScale) : localScale;
}

Vector3 Transform::GetForward() const {
    return GetRotation() * Vector3::Forward();
}
Vector3 Transform::GetRight() const {
    return GetRotation() * Vector3::Right();
}
Vector3 Transform::GetUp() const {
    return GetRotation() * Vector3::Up();
}

void Transform::SetForward(const Vector3& forward) {
    if (forward.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, Vector3::Up()));
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, then rotate, then move; the result is in the parent's space, and the parent repeats
    // the steps. With scale 2, no rotation and position (1, 0, 0), the point (3, 0, 0) becomes (7,
    // 0, 0).
    Vector3 p = localRotation * Vector3::Scale(localScale, localPoint) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // Undoes `TransformPoint` in reverse: ancestors first, then position, rotation and scale. In
    // the example there, (7 - 1) * 0.5 gives 3 again. An axis scaled to zero comes back as 0,
    // because its coordinate is lost.
    Vector3 p = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    return Vector3::Scale(SafeInverseScale(localScale),
                          Quaternion::Inverse(localRotation) * (p - localPosition));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return GetRotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return Quaternion::Inverse(GetRotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    Vector3 v = localRotation * Vector3::Scale(localScale, localVector);
    return parent ? parent->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    Vector3 v = parent ? parent->InverseTransformVector(worldVector) : worldVector;
    return Vector3::Scale(SafeInverseScale(localScale), Quaternion::Inverse(localRotation) * v);
}

Matrix4x4 Transform::GetLocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    return parent ? parent->GetLocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    return GetLocalToWorldMatrix().Inverse();
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - GetPosition();
    // Compares the squared length, so targets closer than about 0.00001 units leave the rotation
    // as it is; so short a direction is mostly rounding noise.
    if (direction.SqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.GetPosition(), worldUp);
}

void Transform::Translate(const Vector3& translation, bool relativeToSelf) {
    // The relative case applies rotation but not scale, so a translation of length 1 moves one
    // world unit however large the object is.
    SetPosition(GetPosition() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf) {
        // Multiplying the delta on the right turns about the object's own axes; on the left, as in
        // the other branch, about the world axes.
        SetLocalRotation(localRotation * delta);
    } else {
        SetRotation(delta * GetRotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, bool relativeToSelf) {
    const Quaternion delta = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeToSelf) {
        SetLocalRotation(localRotation * delta);
    } else {
        SetRotation(delta * GetRotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees) {
    const Quaternion delta = Quaternion::AngleAxis(angleDegrees, axis);
    // Turns the offset from `point`, which keeps the distance to it, then turns the object by the
    // same delta so that it keeps the same side towards the point.
    SetPosition(point + delta * (GetPosition() - point));
    SetRotation(delta * GetRotation());
}

// The walk starts at this transform, so it counts as a child of itself; `SetParent` relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Edits only the links, keeping the order of the remaining siblings. Local values stay as they
// are, so the caller must correct the placement and call `MarkChanged`.
void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError(fmt::format("Cannot make {} a child of its own descendant {}.", GetObjectName(),
                                    newParent->GetObjectName()));
        return;
    }
    // World values come from the parent chain, so they must be read before the links change.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 worldScale = GetLossyScale();

    GameObject& object = GetGameObject();
    // For a parent in another scene the object is unlinked first and moves over as a root. The
    // second `DetachFromParent` does nothing once `parent` is null.
    if (newParent && &newParent->GetGameObject().GetScene() != &object.GetScene()) {
        DetachFromParent();
        object.GetScene().MoveRootTo(object, newParent->GetGameObject().GetScene());
    }
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);

    // Writes the fields directly instead of through the setters, so the subtree is marked once,
    // below. Scale is divided per axis: world scale 2 under a parent of 4 becomes 0.5, and a zero
    // parent axis gives 0.
    if (worldPositionStays) {
        localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation =
            parent ? Quaternion::Normalize(Quaternion::Inverse(parent->GetRotation()) * worldRotation)
                   : worldRotation;
        localScale =
            parent ? Vector3::Scale(worldScale, SafeInverseScale(parent->GetLossyScale())) : worldScale;
    }
    MarkChanged();
    object.RefreshActivation();
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

Transform* Transform::GetChild(std::size_t index) const {
    // A negative argument converts to a huge `std::size_t` and so returns null too.
    return index < children.size() ? children[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        // A root has no `children` list to look in, so its index is its place among the scene's
        // root objects.
        const auto roots = GetGameObject().GetScene().GetRootGameObjects();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (&roots[i]->GetTransform() == this) return static_cast<int>(i);
        }
        return 0;
    }
    const auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the limit is the number of other siblings: with three
    // children, 5 becomes 2 (last) and -1 becomes 0.
    const auto clamped = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

Transform* Transform::Find(std::string_view pathOrName) const {
    const auto slash = pathOrName.find('/');
    const std::string_view head = pathOrName.substr(0, slash);
    for (Transform* child : children) {
        // Only direct children are compared at each level. If two children are called "Arm" and
        // the first has no "Hand", "Arm/Hand" goes on to the second.
        if (child->GetObjectName() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(pathOrName.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::MarkChanged() {
    // The counter is unsigned and wraps to 0, so compare versions for inequality, not for order.
    // The cost grows with the size of the subtree.
    ++changeVersion;
    for (Transform* child : children) child->MarkChanged();
}

void Transform::VisitFields(FieldVisitor& visit) {
    // Only placement is visited here; `parent` and `children` are not.
    visit.Field("localPosition", localPosition);
    visit.Field("localRotation", localRotation);
    visit.Field("localScale", localScale);
    Super::VisitFields(visit);
}

}  // namespace Engine
