/*
 * Lets a developer exercise three systems inside a scene: stepping through a conversation, the
 * purchase flow and skeletal animation. The purchase driver holds one subscription at a time,
 * taken when it is given a controller and released when it is given another or is destroyed. The
 * three classes share no state.
 */
#include "game/devtools/TestComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/dialogue/UIDialogueController.h"

void BotController::Update() {
    if (!runBot) return;
    UIDialogueController* panel = UIDialogueController::Instance();
    if (panel && panel->isActiveAndEnabled()) panel->NextButtonClicked();
}

void TestStoreIap::Construct(IIapController* controller) {
    iapController = controller;
    // Unsubscribing first keeps a second call, even with the same controller, from logging each
    // result twice.
    if (BaseIapController* old = subscribed_.get()) old->OnPurchaseComplete.RemoveListener(listener_);
    subscribed_ = {};
    if (auto* base = dynamic_cast<BaseIapController*>(controller)) {
        subscribed_ = engine::Ref<BaseIapController>(base);
        listener_ = base->OnPurchaseComplete.AddListener(
            this, [this](const PurchaseResult& r) { OnPurchaseComplete(r); });
    }
    // Init comes after the subscription, so a result raised during Init is already heard.
    if (controller) controller->Init();
}

void TestStoreIap::PurchaseItem(const std::string& id) {
    if (iapController) iapController->PurchaseItem(id);
}

void TestStoreIap::OnPurchaseComplete(const PurchaseResult& result) {
    engine::Log::Infof("Purchase result is {}", result.isSucess ? "True" : "False");
}

void TestStoreIap::OnDestroy() {
    if (BaseIapController* old = subscribed_.get()) old->OnPurchaseComplete.RemoveListener(listener_);
}

void SkeletonTest::Awake() {
    skelAnim = engine::Ref<engine::SkeletonAnimation>(GetComponent<engine::SkeletonAnimation>());
    engine::SkeletonAnimation* anim = skelAnim.get();
    if (!anim || !anim->state()) {
        engine::Log::Warning("Skeleton test: no skeletal animation on its object");
        return;
    }
    anim->state()->SetAnimation(0, "Run", true);
    anim->state()->AddAnimation(1, "Attack1_UpperBody", true, 0.0f);
}
