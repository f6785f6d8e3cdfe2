#pragma once
// The runtime: the one owner of every engine object, the frame clock, the shared generator,
// the scenes and the per-frame services. Tests make a fresh one per case; nothing else in the
// engine holds global mutable state except the log and the calendar clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/core/BehaviourList.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Component;
class Behaviour;
class SceneManager;
class Backend;

/// The frame's phases, in the order the loop runs them. A phase whose inner order matters is split,
/// so each one has a single purpose and the frame function, not the order services were added in,
/// decides what comes first.
enum class Phase {
    Input,         // backend events into the input state; last frame's draw commands dropped
    PointerUi,     // pointer events to the UI
    PointerWorld,  // then presses to the colliders under the main camera
    MainThread,    // work handed back from other threads
    Physics,       // in every fixed step, after FixedUpdate: bodies move, then trigger callbacks
    FixedStep,     // in every fixed step, after physics: routines waiting on the fixed step
    Tweens,        // tweens and delayed calls
    Routines,      // routines waiting on the next frame, on time or on a condition
    DrawWorld,     // world renderers add their draw commands
    Draw,          // then the UI over them; the backend renders right after
    EndOfFrame,    // routines waiting on the end of the frame
};

/// A per-frame module (routines, tweens, physics...). The loop calls it at each phase and tells
/// it when behaviours stop and objects go away, so it can drop what they owned.
class Service {
public:
    virtual ~Service() = default;
    virtual void OnPhase(Phase) {}
    /// A behaviour's object was deactivated or is being destroyed.
    virtual void OnBehaviourStopped(Behaviour&) {}
    /// An object is being destroyed (before its slot is freed).
    virtual void OnObjectDestroyed(Object&) {}
    /// The end-of-frame destruction is done: let go now of what the freed objects held, before
    /// the next frame makes new objects among it.
    virtual void OnDestructionFlushed() {}
    /// A behaviour's OnEnable is about to run (live) or its OnDisable is (not live): registries of
    /// renderers, cameras and canvases follow it here instead of scanning every frame.
    virtual void OnBehaviourLive(Behaviour&, bool /*live*/) {}
};

struct RuntimeConfig {
    std::string dataDir;      // persistent data folder; empty = the platform default
    std::string contentDir;   // streaming assets; empty = the built-in content folder
    std::string cacheDir;     // empty = <data>/cache
    std::uint32_t seed = 0;
    bool headless = true;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime; raises when none exists.
    static Runtime& Get();
    static bool Exists();
    /// Registers a reset run whenever a runtime is torn down (game statics use it).
    static void RegisterStaticReset(std::function<void()> reset);

    /// Advances one frame of `seconds`.
    void Step(double seconds);
    /// Advances one frame of `micros` microseconds.
    void StepMicros(std::int64_t micros);
    /// Runs `frames` frames of equal length.
    void StepFrames(int frames, double secondsEach = 1.0 / 60.0);

    TimeState& time() { return time_; }
    std::mt19937& random() { return random_; }
    const RuntimeConfig& config() const { return config_; }
    SceneManager& scenes() { return *scenes_; }

    /// What the last frame spent in each section of the frame.
    const FrameProfile& frameProfile() const { return profile_; }

    /// Adds a service. Each phase has one purpose; services sharing one are called in the order
    /// they were added, which must not matter to them.
    template <class T>
    T& AddService(std::unique_ptr<T> s) {
        T& ref = *s;
        serviceIndex_[std::type_index(typeid(T))] = s.get();
        services_.push_back(std::move(s));
        return ref;
    }
    /// The service of type T, or nullptr.
    template <class T>
    T* GetService() {
        auto it = serviceIndex_.find(std::type_index(typeid(T)));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void SetBackend(std::unique_ptr<Backend> b);
    Backend* backend() { return backend_.get(); }

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // ---- object table (used by Object, GameObject and the finders) ----
    ObjectId Register(Object* obj);
    Object* Lookup(ObjectId id) const {
        if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }
    void QueueDestroy(Object* obj);
    void QueueDestroyAfter(Object* obj, std::int64_t micros);
    void DestroyNow(Object* obj);
    /// Game objects of the running game in creation order (templates are data and never listed).
    std::vector<GameObject*> AllGameObjects() const;
    /// Behaviours of the running game in creation order.
    std::vector<Behaviour*> AllBehaviours() const;
    /// Handles of behaviours in creation order (some may be dead); safe to walk while hooks destroy.
    const std::vector<ObjectId>& behaviourIds() const { return behaviours_; }
    std::size_t liveObjectCount() const { return liveCount_; }

    // Lifecycle plumbing called by GameObject/Component.
    void TrackGameObject(GameObject* go);
    void TrackBehaviour(Behaviour* b);
    /// A behaviour's OnEnable is about to run (live) or its OnDisable is (not live).
    void SetBehaviourLive(Behaviour& b, bool live);
    /// A behaviour's Start is about to run: from now on its frame hooks are called.
    void BehaviourStarted(Behaviour& b);
    /// Takes a behaviour out of the per-hook lists (it is going away without its OnDisable).
    void UnlistBehaviour(Behaviour& b);
    void NotifyBehaviourStopped(Behaviour& b);
    /// Runs fn as code of `who` (see RunningAs), logging an exception that escapes it as coming
    /// from `where`.
    static void SafeCall(const char* where, const Object* who, const std::function<void()>& fn);

    /// The object whose code runs now (a hook, a routine step, an event handler, a tween
    /// callback), or none. Callbacks handed over without a named owner are bound to it.
    ObjectId running() const { return running_; }
    /// Marks `who` (none: no object) as the running object until the scope ends.
    class RunningAs {
    public:
        explicit RunningAs(ObjectId who);
        explicit RunningAs(const Object* who) : RunningAs(who ? who->id() : ObjectId{}) {}
        ~RunningAs();
        RunningAs(const RunningAs&) = delete;
        RunningAs& operator=(const RunningAs&) = delete;

    private:
        Runtime* rt_;
        ObjectId saved_;
    };

    /// Sends pause/focus/quit/low-memory to every active behaviour.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();
    void BroadcastLowMemory();

private:
    struct Slot {
        std::uint32_t generation = 1;
        Object* object = nullptr;
    };
    struct Delayed {
        ObjectId id;
        std::int64_t dueMicros;
    };

    void RunPhase(Phase p);
    void RunFixedSteps();
    void RunFixedUpdates();
    void RunStartsAndUpdates();
    void RunLateUpdates();
    template <class F>
    void RunHook(HookList& list, const char* where, F&& hook);
    void FollowHooks(Behaviour& b, bool listed);
    void FlushDestroyed();
    void Compact();
    void FreeObject(Object* obj);
    void DestroyGameObjectTree(GameObject* go);
    void RunExitHooks(ObjectId id, ObjectId parent, bool destroyPass);
    void FreeTree(GameObject* g);
    void DestroyComponent(Component* c);

    RuntimeConfig config_;
    TimeState time_;
    std::mt19937 random_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    std::vector<ObjectId> gameObjects_;
    std::vector<ObjectId> behaviours_;
    // Live, started behaviours whose type overrides each hook, and live ones waiting for Start.
    HookList fixedUpdates_, updates_, lateUpdates_;
    BehaviourList starts_;
    std::uint64_t nextSeq_ = 1;
    std::size_t deadEntries_ = 0;
    std::vector<ObjectId> destroyQueue_;
    std::vector<Delayed> delayedDestroys_;
    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> serviceIndex_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Backend> backend_;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    ObjectId running_;
    FrameProfile profile_;

    friend class SceneManager;
};

}  // namespace engine
