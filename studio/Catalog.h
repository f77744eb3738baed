#pragma once

#include <nlohmann/json.hpp>

namespace Valmora::Ostrel::Studio {

/// What the page needs to know of the registered classes to offer and edit them, read from the
/// same registry, class descriptors and field lists the loaders use, so the page offers exactly
/// what a file may hold in this program (`shooter --studio` knows the game's classes too).
///
/// `{"classes": {NAME: CLASS, ...}}`, one entry per registered class a tree, blackboard or query
/// file can name (nodes, keys, key queries and receivers, operations, query parts, and the
/// classes their fields hold inline), each with:
/// - `base` (the base class's name, absent at the root), `abstract`;
/// - `fields`: the persisted fields in reading order, each `{"name", "kind"}` (`Bool`, `Int16`,
///   `Int32`, `Int64`, `Float`, `Double`, `String`, `Vector2`, `Vector3`, `Quaternion`,
///   `Color`, `Enum`, `ObjectRef`, `SceneRef`, `Struct`, `List`) with `default` (the value a
///   file leaving the field out gets, in file form), `flags` (`hidden`, `inline`, `nonLocal`,
///   `hideSelfKey`, `required`, `layerMask`), `type` (declared class of references), `enum`
///   (`{"name", "members", "flags"}`), `element` (a list's element), `fields` (a record's) and
///   `min`/`max` (the editor's limits);
/// - where they apply: `node` (`displayName`, `menuPath`, `hidden`), `keyClass` (the key class a
///   query or receiver takes), `valueType` (a key's value type; an operation's `operandType` and
///   `resultType`), `keyTypes` (a node's key fields that take keys of some value types only),
///   `label` (an operation's), `partName` (a query part's), `color` (a key class's, "#rrggbb").
///
/// `"messages"` lists the names of the messages registered classes answer (what a tree calls on
/// its agent by name). Value types are opaque names, equal when the C++ types are. Builds samples of the
/// classes, so call it on the thread that registered them, before serving.
[[nodiscard]] nlohmann::ordered_json BuildCatalog();

}  // namespace Valmora::Ostrel::Studio
