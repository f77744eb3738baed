#pragma once

#include <string>
#include <string_view>

namespace Engine {
class TypeInfo;
}

namespace Valmora::Ostrel {

/// How a node type is listed and drawn by editing tools, attached to the type as metadata:
/// `SelectorNode::StaticType().SetAttribute(NodeContentAttribute{.name = "Selector", ...})`.
///
/// Build it from a path alone (`{.path = "Tasks/Common/Wait"}`, display name taken from the
/// path) or from a name and a path. Attributes are not inherited: each type carries its own.
struct NodeContentAttribute {
    /// The display name; empty when not given.
    std::string name{};
    /// The creation-menu path, segments separated by '/'; its last segment is the fallback
    /// display name.
    std::string path{};
    /// True keeps the type out of the creation menu.
    bool Hide = false;
    /// Picture drawn on the node, relative to the tools' resources.
    std::string IconPath{};

    /// `name` when it is not blank, else the last segment of `path` when that is not blank,
    /// else the empty text.
    [[nodiscard]] std::string GetDisplayName() const;
};

/// True for the empty text and for text of white space only.
[[nodiscard]] bool IsBlank(std::string_view text);

/// The descriptor attached to exactly `type`, or null.
[[nodiscard]] const NodeContentAttribute* GetNodeContent(const Engine::TypeInfo& type);

/// The name tools show for a node type: the descriptor's display name, or the class name when
/// the type has no descriptor or the descriptor names nothing.
[[nodiscard]] std::string GetNodeDisplayName(const Engine::TypeInfo& type);

}  // namespace Valmora::Ostrel
