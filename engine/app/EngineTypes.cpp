#include "engine/app/EngineTypes.h"

#include <mutex>

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/AssetsTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/present/PresentTypes.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

void RegisterEngineTypes() {
    // Once for the process, whichever thread's world asks first; the others wait for it and then
    // only read what it filled in.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterCoreTypes();
        RegisterSceneTypes();
        RegisterAssetsTypes();
        RegisterPhysicsTypes();
        RegisterPhysics2DTypes();
        RegisterNavigationTypes();
        RegisterAudioTypes();
        RegisterAnimationTypes();
        RegisterUiTypes();
        RegisterEffectsTypes();
        RegisterPresentTypes();
    });
}

}  // namespace Engine
