#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Valmora::Ostrel {

class BehaviourTree;

/// Installs the loader for files whose "type" is "BehaviourTree" (see
/// docs/assets-behaviour-tree.md). Called by `RegisterBehaviourTreeTypes`.
///
/// The loader reads "blackboard" first, so that key fields can be written as the names of the
/// blackboard's keys; reads the node structure from "root" (the child of an implicit
/// `RootNode`) or "rootNode" (written out); and derives `nodes` from the structure. Errors are
/// `Engine::AssetError`s naming the file, the JSON path and the problem: unknown classes and
/// fields, key names the blackboard lacks, keys of a class the field does not take, and a
/// node listed twice in the structure.
void RegisterBehaviourTreeLoader();

/// Writes `tree` back to the file form the loader reads: fields at their defaults are left
/// out, the node structure is written nested, key fields as key names or local constants
/// `{"value": ...}`, the blackboard as its asset path. Callers that use the document include
/// <nlohmann/json.hpp> themselves.
[[nodiscard]] nlohmann::ordered_json SaveBehaviourTree(BehaviourTree& tree);

/// Parses a tree from JSON text (tests, tools); `fileLabel` names it in errors. Throws
/// `Engine::AssetError`.
[[nodiscard]] std::shared_ptr<BehaviourTree> LoadBehaviourTreeFromText(std::string_view text,
                                                                       std::string_view fileLabel);

}  // namespace Valmora::Ostrel
