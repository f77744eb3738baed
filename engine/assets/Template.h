#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace Engine {

class GameObject;
class Scene;
class Transform;

/// A stored subtree of game objects (a prefab), instantiated as fresh copies.
///
/// The template keeps an inert prototype (never awakened, never updated). Instantiating creates
/// new objects and components of the same classes, copies their persisted fields from the
/// prototype (other fields keep their construction defaults) and redirects references between
/// objects of the prototype to the matching copies; then the copies are awakened and enabled.
class Template final : public Object {
    ENGINE_OBJECT(Template, Object)

public:
    Template();
    ~Template() override;

    /// The prototype's root (inactive scene, do not modify while instances are being made).
    [[nodiscard]] GameObject* GetPrototype() const { return root; }

    /// A copy at `position` / `rotation` (world), as a child of `parent` when given, in the
    /// active scene (or the parent's scene).
    GameObject& Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;
    /// A copy at the prototype's own placement.
    GameObject& Instantiate(Transform* parent = nullptr) const;

    /// Builds a template from an existing object subtree (copied; the source is untouched).
    static std::shared_ptr<Template> FromObject(GameObject& source);

    /// The file loader's access to the prototype.
    struct LoaderAccess {
        static void Build(Template& target, const nlohmann::ordered_json& rootDefinition,
                          class AssetReader& reader);
        /// Installs the loader of template files (`RegisterAssetsTypes`).
        static void Register();
    };

private:
    std::unique_ptr<Scene> prototypeScene;
    GameObject* root = nullptr;
};

/// Copies a game object subtree into `scene` (as a root, or under `parent`); the copies' hooks
/// run at once unless `deferLifecycle`. Used by templates and by `Instantiate(GameObject)`.
GameObject& CloneGameObjectTree(GameObject& source, Scene& scene, Transform* parent,
                                bool deferLifecycle = false);

/// Instantiates a copy of a live object subtree.
GameObject& Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Reads scene and template files: objects with "id", "name", "tag", "layer", "active",
/// "transform", "components", "children", or "template" (an instance of a template file, whose
/// other members override its root and whose "overrides" change its children by path).
class SceneLoader final {
public:
    /// Loads a scene file into `scene`, awakening its objects when done. Throws `AssetError`.
    static void LoadInto(Scene& scene, std::string_view assetPath);
    /// Parses scene JSON text into `scene` (tests). Throws `AssetError`.
    static void LoadTextInto(Scene& scene, std::string_view text, std::string_view fileLabel);
    /// Reads scene JSON text into `scene` without awakening anything: the objects stay inert,
    /// as a template's prototype does (checking tools). Throws `AssetError`.
    static void ReadTextInert(Scene& scene, std::string_view text, std::string_view fileLabel);
    /// Reads a build list file `{"scenes": ["Scenes/a.scene.json", ...]}` (relative to the
    /// assets folder). Throws `AssetError`.
    [[nodiscard]] static std::vector<std::string> ReadBuildList(std::string_view file);
};

}  // namespace Engine
