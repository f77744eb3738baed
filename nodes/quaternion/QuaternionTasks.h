#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "nodes/KeyComputeTask.h"
#include "nodes/NodeClass.h"

namespace Valmora::Ostrel::Nodes {

/// The rotation computations the engine offers as operators or overloads, as plain functions.
namespace KeyMath {

/// The rotation with the Euler angles `eulerAngles` in degrees, in the engine's order (z, then x,
/// then y).
[[nodiscard]] inline Engine::Quaternion EulerRotation(const Engine::Vector3& eulerAngles) {
    return Engine::Quaternion::Euler(eulerAngles);
}
/// The Euler angles of `rotation` in degrees, each in [0, 360), as transforms report them.
[[nodiscard]] inline Engine::Vector3 EulerAngles(const Engine::Quaternion& rotation) {
    return rotation.EulerAngles();
}
/// `vector` rotated by `rotation`.
[[nodiscard]] inline Engine::Vector3 Rotate(const Engine::Quaternion& rotation,
                                            const Engine::Vector3& vector) {
    return rotation * vector;
}
/// The product a·b: the rotation that applies b first, then a.
[[nodiscard]] inline Engine::Quaternion Multiply(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return a * b;
}

}  // namespace KeyMath

/// `storeResult` := the rotation by `angle` degrees about `axis` (normalised by the engine; a zero
/// axis gives the identity).
using QRotAngleAxisTask =
    NodeClass<"QRotAngleAxisTask",
              KeyFunction<&Engine::Quaternion::AngleAxis, "storeResult", "angle", "axis">>;
/// `storeResult` := the rotation with the Euler angles `eulerAngles`.
using QRotEulerTask =
    NodeClass<"QRotEulerTask", KeyFunction<&KeyMath::EulerRotation, "storeResult", "eulerAngles">>;
/// `storeResult` := the shortest rotation that turns `fromDirection` onto `toDirection`.
using QRotFromToRotation =
    NodeClass<"QRotFromToRotation", KeyFunction<&Engine::Quaternion::FromToRotation, "storeResult",
                                                "fromDirection", "toDirection">>;
/// `storeResult` := the Euler angles of `quaternion`.
using QRotGetEulerAnglesTask =
    NodeClass<"QRotGetEulerAnglesTask", KeyFunction<&KeyMath::EulerAngles, "storeResult", "quaternion">>;
/// `quaternion` := its inverse (the conjugate over the squared length, as the engine defines it).
using QRotInverseTask = NodeClass<"QRotInverseTask", KeyInPlace<&Engine::Quaternion::Inverse, "quaternion">>;
/// `storeResult` := `vector3` rotated by `quaternion`.
using QRotMultiplyByVectorTask =
    NodeClass<"QRotMultiplyByVectorTask",
              KeyFunction<&KeyMath::Rotate, "storeResult", "quaternion", "vector3">>;
/// `storeResult` := the product `quaternionA`·`quaternionB`.
using QRotMultiplyTask =
    NodeClass<"QRotMultiplyTask",
              KeyFunction<&KeyMath::Multiply, "storeResult", "quaternionA", "quaternionB">>;

}  // namespace Valmora::Ostrel::Nodes
