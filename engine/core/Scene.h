#pragma once
// Scenes are registered by name with a builder. Loads never happen in the middle of a phase:
// a request is applied at the end of the frame, after destruction. An asynchronous load reports
// progress 0.9 until it is allowed to activate, then loads at the next end of frame.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

/// A running asynchronous operation (a scene load here; the HTTP layer has its own).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void setAllowSceneActivation(bool v) { allowSceneActivation_ = v; }

protected:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool isDone_ = false;
    bool allowSceneActivation_ = true;
};

struct Scene {
    int handle = 0;
    std::string name;
    bool isLoaded = false;
    bool IsValid() const { return handle != 0; }
    /// Root objects of the scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Registers a scene; the builder makes its objects (they land in the scene being loaded).
    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    /// Asks for a load; it happens at the end of this frame.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once (start-up of the app and tests only; never from a hook).
    void LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene GetActiveScene() const;
    Scene GetSceneByName(const std::string& name) const;
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    /// Moves a root object (and its tree) to the scene that survives loads.
    void DontDestroyOnLoad(GameObject* go);
    /// Called after every load with the loaded scene.
    void AddSceneLoadedListener(std::function<void(const Scene&)> fn) { loadedListeners_.push_back(std::move(fn)); }

    /// The handle new root objects go to.
    int currentHandle() const { return building_ ? building_ : active_; }
    static constexpr int kDontDestroyOnLoad = -1;

    /// Applies pending loads (the loop's fixed point).
    void ApplyPending();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;  // null for a plain load
    };
    void DoLoad(const std::string& name, LoadSceneMode mode);

    std::unordered_map<std::string, Builder> builders_;
    std::vector<Scene> loaded_;
    std::vector<Pending> pending_;
    std::vector<std::function<void(const Scene&)>> loadedListeners_;
    int active_ = 0;
    int building_ = 0;
    int nextHandle_ = 1;
};

/// Shorthand for the runtime's scene manager.
SceneManager& Scenes();
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
