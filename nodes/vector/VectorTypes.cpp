#include "nodes/vector/VectorTypes.h"

#include <string>

#include "nodes/NodeRegistration.h"
#include "nodes/vector/VectorTasks.h"

namespace Valmora::Ostrel::Nodes {

namespace {

/// The 2D and 3D task of one operation: display names `name2` / `name3`, both under the menu
/// item `item` of their group (the display name when `item` is null).
template <class T2, class T3>
void RegisterPair(const char* name2, const char* name3, const char* item = nullptr) {
    RegisterNode<T2>({.name = name2, .path = std::string("Tasks/Vector 2/") + (item ? item : name2)});
    RegisterNode<T3>({.name = name3, .path = std::string("Tasks/Vector 3/") + (item ? item : name3)});
}

}  // namespace

void RegisterVectorTypes() {
    RegisterPair<V2AddTask, V3AddTask>("Vector2 Add", "Vector3 Add", "Add");
    RegisterPair<V2AddXYTask, V3AddXYZTask>("Add XY", "Add XYZ");
    RegisterPair<V2SetXYTask, V3SetXYZTask>("Set XY", "Set XYZ");
    RegisterPair<V2SetValueTask, V3SetValueTask>("Set Vector2 Value", "Set Vector3 Value", "Set Value");
    RegisterPair<V2GetXYTask, V3GetXYZTask>("Get XY", "Get XYZ");
    RegisterPair<V2GetLengthTask, V3GetLengthTask>("Get Vector2 Length", "Get Vector3 Length", "Get Length");
    RegisterPair<V2InvertTask, V3InvertTask>("Vector2 Invert", "Vector3 Invert", "Invert");
    RegisterPair<V2ClampMagTask, V3ClampMagTask>("Vector2 Clamp Magnitude", "Vector3 Clamp Magnitude",
                                                 "Clamp Magnitude");
    RegisterPair<V2SelectRandomTask, V3SelectRandomTask>("Select Random Vector2", "Select Random Vector3");
}

}  // namespace Valmora::Ostrel::Nodes
