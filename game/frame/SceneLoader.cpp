/*
 * Loads the template named by templatePath and instantiates it; a failed load is logged and
 * nothing is instantiated.
 */
#include "game/frame/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "game/frame/Resources.h"

void SceneLoader::Start() {
    engine::GameObject* root =
        Quillora::Resources::Load<engine::GameObject>(templatePath, CachedObjectTag::NONE);
    if (!root) {
        engine::Log::Errorf("{} cannot be found~!", templatePath);
        return;
    }
    engine::Instantiate(root);
}
