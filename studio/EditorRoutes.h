#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "studio/Router.h"
#include "studio/Workspace.h"

namespace Valmora::Ostrel::Studio {

/// Adds the editor's routes to `router`: the page's files from `webFolder`, and
///
/// - `GET api/catalog`: the registered classes (`BuildCatalog`), made once here;
/// - `GET api/files`: `{"files": [{"path", "kind", "hash"}]}`, the trees, blackboards and queries;
/// - `GET api/live/status`: `{"live": false}`: no game runs beside this studio (a live view's
///   routes answer it instead);
/// - `GET api/file?path=P`: `{"path", "kind", "text", "hash"}`;
/// - `POST api/check` `{"path", "document"}` (or `"text"`, a file's text): the check of the
///   document as file P, by the loader `ostrel check` uses (`CheckDocument`);
/// - `POST api/save` `{"path", "baseHash", "document", "force"}`: writes the document as file P,
///   keeping the text of what did not change (`JsonRewriter`), through the atomic file writer.
///   `baseHash` is the hash of the text the page edited ("" for a new file): a file changed
///   on disk since is not overwritten (409, with the file's hash now); a document the check
///   refuses is written only with `force` (else 422, with the check); an unchanged document
///   writes nothing. Answers `{"written", "hash", "text", "check"}`.
///
/// Bad requests (a body that is not a JSON object, a path outside the folder, a document of the
/// wrong kind for its file name) answer 4xx with `{"error"}` and change nothing. `workspace`
/// must outlive the router.
void AddEditorRoutes(Router& router, Workspace& workspace, const std::filesystem::path& webFolder);

/// The check of `document` as the file at `assetPath`: `{"ok", "kind", "problem"}` where a
/// problem is `{"message", "file", "jsonPath", "text", "here"}` (`here`: in this file, not one it
/// uses); for a tree also `"nodes"` (each node's JSON path, execution order and description, when
/// it loads) and `"keys"` (its blackboard's keys as its key fields see them, when that loads); for
/// a blackboard `"keys"` with the parents' keys. Call with the workspace locked.
[[nodiscard]] nlohmann::ordered_json CheckDocument(Workspace& workspace, const std::string& assetPath,
                                                   const std::string& text);

}  // namespace Valmora::Ostrel::Studio
