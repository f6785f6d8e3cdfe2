#pragma once
// Small developer aids of the scene: the conversation bot, the purchase test driver, the
// skeletal-animation test and the empty test types the scene keeps. None of them is needed
// for play.
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/fx/Animator.h"
#include "engine/json/Fields.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Singleton.h"
#include "game/services/BaseIapController.h"

/// Presses the conversation panel's Next button every frame while `runBot` is set.
class BotController : public Singleton<BotController> {
  public:
    bool runBot = false;
    void Update() override;
    std::string_view typeName() const override { return "BotController"; }
    ENGINE_FIELDS(BotController, ENGINE_FIELD(runBot))
};

/// Drives a purchase controller by hand and logs what it answers.
class TestStoreIap : public CachedObject {
  public:
    IIapController* iapController = nullptr;

    /// Keeps the controller, subscribes to its results (a BaseIapController) and initialises it.
    void Construct(IIapController* controller);
    void PurchaseItem(const std::string& id);
    void OnPurchaseComplete(const PurchaseResult& result);
    void OnDestroy() override;
    std::string_view typeName() const override { return "TestStoreIap"; }

  private:
    engine::ListenerId listener_;
    engine::Ref<BaseIapController> subscribed_;
};

/// Runs "Run" looping on track 0 and queues "Attack1_UpperBody" looping on track 1.
class SkeletonTest : public CachedObject {
  public:
    engine::Ref<engine::SkeletonAnimation> skelAnim;
    void Awake() override;
    std::string_view typeName() const override { return "SkeletonTest"; }
};

class Test : public CachedObject {
  public:
    engine::Ref<engine::Animator> controller;
    void Awake() override {}
    std::string_view typeName() const override { return "Test"; }
    ENGINE_FIELDS(Test, ENGINE_FIELD(controller))
};

class TestCompression : public CachedObject {
  public:
    void Start() override {}
    std::string_view typeName() const override { return "TestCompression"; }
};

class FingerTest : public CachedObject {
  public:
    std::string_view typeName() const override { return "FingerTest"; }
};

struct TestClass {
    static constexpr std::array<int, 3> kArray{1, 2, 3};
    std::string myString;
    engine::Ref<engine::GameObject> go;
    std::string go_id;
    engine::Vector3 somePosition{};
    engine::Color color{};
    std::array<int, 3> myArray = kArray;
};

struct valueFIS {
    float FLT = 0.0f;
    int INT = 0;
    std::string STR;
};
