/*
 * Checks what a component needs against what its object carries, from its own class up through the
 * bases, and stops at the first need left unmet.
 */
#include "engine/scene/RequireComponent.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

const TypeInfo* FindMissingRequiredComponent(const Component& component) {
    const auto& siblings = component.GetGameObject().GetComponents();
    for (const TypeInfo* type = &component.GetType(); type; type = type->Base()) {
        const auto* needs = type->GetAttribute<RequireComponentAttribute>();
        // A class without the attribute adds no needs, but its bases may still have some.
        if (!needs) continue;
        for (const TypeInfo* required : needs->types) {
            bool present = false;
            for (const auto& sibling : siblings)
                present = present || sibling->GetType().IsSubclassOf(*required);
            if (!present) return required;
        }
    }
    return nullptr;
}

}  // namespace Engine
