#pragma once
// A skeleton figure on an object: its data (named by bundle key, so templates can carry it), the
// figure itself and its animation state. It builds both in Awake (or when Initialize is called
// after the data changed), shows its initial skin and plays its starting animation, and advances
// the state in its own Update by the engine's scaled time times its time scale, posing the bones
// after each step. Every build raises Rebuilt, so what dresses the figure (region attachers)
// dresses the new one. Disabling it
// freezes the figure but it still draws: drawing belongs to the SkeletonRenderer on the same
// object, which Awake adds when the object has none.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/json/Fields.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonAnimation : public Behaviour {
  public:
    /// The data's bundle key.
    const std::string& skeletonDataKey() const { return dataKey_; }
    /// Names the data by bundle key; call Initialize(true) to rebuild a figure already made.
    void setSkeletonDataKey(std::string key);
    /// The data, loading it on first use; null when none is set or it cannot be read.
    std::shared_ptr<const SkeletonData> skeletonData() const;
    /// Uses already loaded data; call Initialize(true) to rebuild a figure already made.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);

    const std::string& initialSkinName() const { return initialSkin_; }
    void setInitialSkinName(std::string s) { initialSkin_ = std::move(s); }
    /// The animation played on track 0 when the figure is built (none when empty).
    const std::string& animationName() const { return startAnimation_; }
    void setAnimationName(std::string n) { startAnimation_ = std::move(n); }
    bool loop() const { return startLoop_; }
    void setLoop(bool l) { startLoop_ = l; }
    /// This figure's own speed, on top of the engine's time scale.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s);

    /// Builds the figure and its state from the data; with overwrite false a built one is kept.
    /// Without data (or with data that cannot be read) the figure is cleared and this logs.
    void Initialize(bool overwrite);
    /// True when a figure is built.
    bool valid() const { return skeleton_ != nullptr; }
    /// The figure, or null before it is built.
    Skeleton* skeleton() const { return skeleton_.get(); }
    /// The animation state, or null before the figure is built.
    AnimationState* state() const { return state_.get(); }

    void Awake() override;
    void Update() override;
    std::string_view typeName() const override { return "SkeletonAnimation"; }

    /// Raised after every build of the figure (not when building failed).
    ::engine::Event<SkeletonAnimation&> Rebuilt;

    ENGINE_FIELDS(SkeletonAnimation, ENGINE_PROPERTY("skeletonData", skeletonDataKey, setSkeletonDataKey)
                                         ENGINE_FIELD_NAMED("initialSkinName", initialSkin_)
                                             ENGINE_FIELD_NAMED("animationName", startAnimation_)
                                                 ENGINE_FIELD_NAMED("loop", startLoop_)
                                                     ENGINE_FIELD_NAMED("timeScale", timeScale_))

  private:
    std::string dataKey_;
    mutable std::shared_ptr<const SkeletonData> data_;
    mutable bool triedLoad_ = false;
    std::string initialSkin_ = "default";
    std::string startAnimation_;
    bool startLoop_ = false;
    float timeScale_ = 1.0f;
    std::unique_ptr<Skeleton> skeleton_;
    // Shared so that an update keeps its state alive when a handler rebuilds the figure.
    std::shared_ptr<AnimationState> state_;
};

}  // namespace engine
