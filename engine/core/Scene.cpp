/*
 * Keeps a queue of scene loads and carries them out when ApplyPending runs, while LoadSceneNow
 * skips the queue. Both routes end in DoLoad, which clears the old scene if asked, gives the new
 * one a handle, runs its builder and tells the listeners. Objects belong to a scene through an
 * integer handle on each of them, so a scene's roots are found by filtering the runtime's objects.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (!g->isInert() && g->sceneHandle() == handle && !g->transform()->parent()) out.push_back(g);
    return out;
}

SceneManager& Scenes() { return Runtime::Get().scenes(); }
void DontDestroyOnLoad(GameObject* go) { Scenes().DontDestroyOnLoad(go); }

void SceneManager::RegisterScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Errorf("Scene '{}' is not registered", name);
        return;
    }
    pending_.push_back({name, mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Log::Errorf("Scene '{}' is not registered", name);
        // A rejected load still hands back a finished operation, so a caller polling isDone() does
        // not wait forever. Done therefore does not prove that a scene was loaded.
        op->isDone_ = true;
        op->progress_ = 1.0f;
        return op;
    }
    pending_.push_back({name, mode, op});
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    if (!HasScene(name)) {
        Log::Errorf("Scene '{}' is not registered", name);
        return;
    }
    DoLoad(name, mode);
}

Scene SceneManager::GetActiveScene() const {
    for (auto& s : loaded_)
        if (s.handle == active_) return s;
    return {};
}

// The same name can be loaded additively more than once; the earliest load still in the list is
// returned, or an invalid Scene with handle 0 if none matches.
Scene SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded_)
        if (s.name == name) return s;
    return {};
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->transform()->parent()) {
        Log::Warningf("DontDestroyOnLoad only works for root objects; '{}' has a parent", go->name());
        return;
    }
    go->VisitTree(true, [](const GameObject& g) {
        const_cast<GameObject&>(g).sceneHandle_ = kDontDestroyOnLoad;
        return true;
    });
}

void SceneManager::ApplyPending() {
    if (pending_.empty()) return;
    // A plain load and an allowed asynchronous one take effect here, one at a time, in order.
    std::vector<Pending> work;
    // Taking the queue out first means a load requested by a builder or listener lands in an empty
    // pending_ and waits for the next call.
    work.swap(pending_);
    std::vector<Pending> later;
    for (auto& p : work) {
        if (p.op) {
            if (p.op->progress_ < 0.9f) {
                p.op->progress_ = 0.9f;  // loading is instant here; activation waits a frame at least
                later.push_back(p);
                continue;
            }
            if (!p.op->allowSceneActivation_) {
                later.push_back(p);
                continue;
            }
        }
        DoLoad(p.name, p.mode);
        if (p.op) {
            p.op->progress_ = 1.0f;
            p.op->isDone_ = true;
        }
    }
    // Held-back loads go ahead of those requested during this pass, which keeps request order.
    for (auto& p : pending_) later.push_back(std::move(p));
    pending_.swap(later);
}

void SceneManager::DoLoad(const std::string& name, LoadSceneMode mode) {
    Runtime& rt = Runtime::Get();
    if (mode == LoadSceneMode::Single) {
        // Roots are collected before any is destroyed, and each Ref is checked again at its turn
        // because an earlier destruction may have taken it along.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* g : rt.AllGameObjects())
            if (!g->isInert() && !g->transform()->parent() && g->sceneHandle() != kDontDestroyOnLoad)
                roots.emplace_back(g);
        for (auto& r : roots)
            if (GameObject* g = r.get()) rt.DestroyNow(g);
        loaded_.clear();
    }
    Scene scene{nextHandle_++, name, true};
    loaded_.push_back(scene);
    if (mode == LoadSceneMode::Single || active_ == 0) active_ = scene.handle;
    // Saved and restored so that a load started inside a builder gives currentHandle() back to the
    // outer scene.
    int previousBuilding = building_;
    building_ = scene.handle;
    Builder builder = builders_[name];
    Runtime::SafeCall("scene builder", nullptr, [&] { builder(); });
    building_ = previousBuilding;
    // Iterating a copy lets a listener add another; the new one first hears of the next load.
    auto listeners = loadedListeners_;
    for (auto& l : listeners) Runtime::SafeCall("sceneLoaded", nullptr, [&] { l(scene); });
}

}  // namespace engine
