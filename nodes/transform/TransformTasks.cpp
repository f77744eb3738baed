#include "nodes/transform/TransformTasks.h"

namespace Valmora::Ostrel::Nodes {

bool TrfmVectorOutput::Write(TrfmVectorKeyType type, const Engine::Vector3& value) const {
    if (type == TrfmVectorKeyType::Vector) {
        if (!vector) return false;
        vector->SetValue(value);
        return true;
    }
    if (type != TrfmVectorKeyType::XYZ || !x || !y || !z) return false;
    x->SetValue(value.x);
    y->SetValue(value.y);
    z->SetValue(value.z);
    return true;
}

void TrfmVectorOutput::Visit(Engine::FieldVisitor& visit, std::string_view vectorName, std::string_view xName,
                             std::string_view yName, std::string_view zName) {
    visit.Field(vectorName, vector, Engine::kFieldNonLocal);
    visit.Field(xName, x, Engine::kFieldNonLocal);
    visit.Field(yName, y, Engine::kFieldNonLocal);
    visit.Field(zName, z, Engine::kFieldNonLocal);
}

}  // namespace Valmora::Ostrel::Nodes
