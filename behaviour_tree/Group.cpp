/*
 * Lists a frame's geometry, title and nodes for field visitors, and after a tree is duplicated
 * redirects the node list, entry by entry, from the originals to their copies.
 */
#include "behaviour_tree/Group.h"

#include "behaviour_tree/CloneData.h"
#include "behaviour_tree/Node.h"
#include "engine/core/Field.h"

namespace Valmora::Ostrel {

Group::Group() = default;
Group::~Group() = default;

void Group::OnClone(const CloneData& cloneData) {
    for (auto& node : nodes) node = cloneData.CopyOf(node.get());
}

void Group::VisitFields(Engine::FieldVisitor& visit) {
    visit.Field("position", position);
    visit.Field("size", size);
    visit.Field("title", title);
    visit.Field("nodes", nodes);
    Super::VisitFields(visit);
}

}  // namespace Valmora::Ostrel
