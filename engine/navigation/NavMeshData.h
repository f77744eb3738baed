#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Engine {

/// A baked navigation mesh stored as an asset: the library's tile data (base64 text) and the
/// agent dimensions it was baked for. Made by `NavMesh::CreateBakedData` / `NavMesh::SaveBaked`.
class NavMeshData final : public Object {
    ENGINE_OBJECT(NavMeshData, Object)

public:
    std::string data;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;

    void VisitFields(FieldVisitor& visit) override;
};

}  // namespace Engine
