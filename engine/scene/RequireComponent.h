#pragma once

#include <vector>

#include "engine/core/Type.h"

namespace Engine {

class Component;

/// The component classes that a component class needs beside it on the same object, attached
/// to the class at registration: `AIVoice::StaticType().SetAttribute(RequireComponentAttribute{
/// {&AudioSource::StaticType()}})`. Subclasses inherit the needs of their bases. Nothing adds
/// the missing components at run time; checking tools report them.
struct RequireComponentAttribute {
    std::vector<const TypeInfo*> types;
};

/// The first class `component` needs (by its class or a base) that no component of its object
/// is, or null when nothing is missing.
[[nodiscard]] const TypeInfo* FindMissingRequiredComponent(const Component& component);

}  // namespace Engine
