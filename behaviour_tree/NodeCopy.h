#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace Valmora::Ostrel {

/// A new object of `source`'s class with the persisted fields copied from `source` and every
/// other field at its construction default: the same result as `Engine::CloneObject`, without
/// the temporary field lists, so that copying a tree for a runner allocates only what the copy
/// keeps (and lays a tree's copies out next to each other). Null for a class that cannot be
/// created.
[[nodiscard]] std::shared_ptr<Engine::Object> CopyAssetObject(const Engine::Object& source);

}  // namespace Valmora::Ostrel
