/*
 * Renders a behaviour tree as text. PrintTree puts the header line into the printer's output, then
 * Walk recurses from the root and calls Line for each node it meets, and the finished string is
 * returned. Line appends to that same output and advances one shared counter, so the order of the
 * calls fixes both the layout and the numbers.
 */
#include "behaviour_tree/TreePrinter.h"

#include <algorithm>

#include <fmt/format.h>

#include "behaviour_tree/BehaviourTree.h"
#include "behaviour_tree/CompositeNode.h"
#include "behaviour_tree/DecoratorNode.h"
#include "behaviour_tree/NodeContentAttribute.h"
#include "behaviour_tree/RootNode.h"
#include "behaviour_tree/ServiceNode.h"
#include "blackboard/Blackboard.h"
#include "engine/assets/AssetDatabase.h"

namespace Valmora::Ostrel {

namespace {

class Printer {
public:
    explicit Printer(const BehaviourTree& printed) : tree(printed) {}

    void Line(Node& node, int depth, const char* role) {
        // The number fills five columns and two spaces follow it, which is the 7 in the
        // continuation indent below.
        std::string text =
            fmt::format("{:>5}  {}{}{} ({})", order++, std::string(static_cast<std::size_t>(depth) * 2, ' '),
                        role, GetNodeDisplayName(node.GetType()), node.GetType().Name());
        if (const std::string nodeName = node.GetName(); !nodeName.empty())
            text += fmt::format(" \"{}\"", nodeName);
        std::string description = node.GetDescription();
        // An asset's root belongs to no run-time tree yet; show what it will describe.
        if (node.IsExactly<RootNode>() && !node.GetBehaviourTree() && tree.GetBlackboard()) {
            description = tree.GetBlackboard()->GetName();
        }
        if (!description.empty()) {
            // Multi-line descriptions (an observer's abort mode, its condition) continue under
            // the node, indented, so the tree's shape stays readable.
            const std::string indent(7 + static_cast<std::size_t>(depth) * 2 + 4, ' ');
            std::size_t start = 0;
            // For A, newline, B (size 3), the passes take 0 to 1 and 2 to 3; start is then 4 and
            // the loop ends. Without a newline, min turns npos into the size, so the last part
            // ends there.
            for (std::size_t line = 0; start <= description.size(); ++line) {
                const std::size_t end = std::min(description.find('\n', start), description.size());
                const std::string part = description.substr(start, end - start);
                if (line == 0) {
                    text += ": " + part;
                } else if (!part.empty()) {
                    // At depth 1 the indent is 7 + 2 + 4 = 13 spaces. Empty continuation lines are
                    // dropped.
                    text += "\n" + indent + part;
                }
                start = end + 1;
            }
        }
        out += text;
        out += '\n';
    }

    // Mirrors the traversal order of the node classes: decorators, the node, services, then
    // the children's subtrees.
    void Walk(Node& node, int depth) {
        // The type check is what makes the static_cast valid; other nodes print just their own
        // line.
        if (node.IsA<WrapNode>()) {
            auto& wrap = static_cast<WrapNode&>(node);
            for (const auto& decorator : wrap.GetDecorators()) {
                if (decorator) Line(*decorator, depth, "[decorator] ");
            }
            Line(node, depth, "");
            for (const auto& service : wrap.GetServices()) {
                if (service) Line(*service, depth, "[service] ");
            }
        } else {
            Line(node, depth, "");
        }
        for (const std::shared_ptr<Node>& child : BehaviourTree::GetChildren(&node)) {
            // A null child is skipped without using up a number.
            if (child) Walk(*child, depth + 1);
        }
    }

    std::string out;

private:
    const BehaviourTree& tree;
    // Incremented after use, so the first line printed gets -1 and the next 0.
    int order = -1;
};

}  // namespace

std::string PrintTree(BehaviourTree& tree) {
    std::string blackboard = "none";
    if (const auto& asset = tree.GetBlackboard()) {
        blackboard = Engine::AssetDatabase::GetPath(*asset);
        // An asset with no path in the database is shown by its name instead.
        if (blackboard.empty()) blackboard = asset->GetName();
    }
    std::string mode(Engine::EnumName(tree.GetUpdateMode()));
    if (tree.GetUpdateMode() == UpdateMode::Custom) mode += fmt::format(", tick rate {}", tree.GetTickRate());
    Printer printer(tree);
    printer.out = fmt::format("blackboard: {}, update mode: {}\n", blackboard, mode);
    if (Node* root = tree.GetRootNode()) {
        printer.Walk(*root, 0);
    } else {
        printer.out += "(no root node)\n";
    }
    return printer.out;
}

}  // namespace Valmora::Ostrel
