/*
 * Picks the text shown for a node type: the attribute's name, then the last segment of its path,
 * then the type's own name when both give nothing.
 */
#include "behaviour_tree/NodeContentAttribute.h"

#include "engine/core/Type.h"

namespace Valmora::Ostrel {

bool IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    }
    return true;
}

std::string NodeContentAttribute::GetDisplayName() const {
    if (!IsBlank(name)) return name;
    if (IsBlank(path)) return std::string();
    // "Tasks/Common/Wait" gives "Wait", and a path without a slash is returned whole. "Tasks/"
    // gives the empty text, which sends GetNodeDisplayName on to the type name.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const NodeContentAttribute* GetNodeContent(const Engine::TypeInfo& type) {
    return type.GetAttribute<NodeContentAttribute>();
}

std::string GetNodeDisplayName(const Engine::TypeInfo& type) {
    if (const NodeContentAttribute* content = GetNodeContent(type)) {
        std::string display = content->GetDisplayName();
        if (!display.empty()) return display;
    }
    return type.Name();
}

}  // namespace Valmora::Ostrel
