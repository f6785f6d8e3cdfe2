/*
 * Passes achievement events on to the connected game service. Registration hooks two manager
 * events: an achieved event submits that one name at once, while a loaded event starts a delayed
 * pass over the whole set. The connection is looked up at each submission and nothing is queued
 * here, so a name reached offline waits for the pass after a later load.
 */
#include "game/quests/AchsListener.h"

#include "engine/tween/Tweens.h"
#include "game/quests/AchievementManager.h"
#include "game/services/GameServiceManager.h"
#include "game/services/IGameServiceHandler.h"

namespace {
Quillora::GameServices::IGameServiceHandler* ConnectedService() {
    auto& handler = Quillora::GameServices::GameServiceManager::gameServiceHandler;
    return handler && handler->IsConnected() ? handler.get() : nullptr;
}
}  // namespace

// Prefers a manager on the listener's own object and falls back to the singleton, so the result
// can still be null.
AchievementManager* AchsListener::Manager() const {
    if (AchievementManager* own = GetComponent<AchievementManager>()) return own;
    return AchievementManager::Instance();
}

engine::Routine AchsListener::RegisterListeners() {
    if (AchievementManager* manager = Manager()) {
        // Removing before adding keeps one subscription per event if this routine runs again; a
        // doubled one would submit each name twice.
        manager->OnAchievementsLoaded.RemoveListener(this, &AchsListener::OnAchievementsLoaded);
        manager->OnAchievementsLoaded.AddListener(this, &AchsListener::OnAchievementsLoaded);
        manager->OnAchievementAchieved.RemoveListener(this, &AchsListener::OnAchievementAchieved);
        manager->OnAchievementAchieved.AddListener(this, &AchsListener::OnAchievementAchieved);
    }
    co_return;
}

void AchsListener::RemoveListeners() {
    if (AchievementManager* manager = Manager())
        manager->OnAchievementAchieved.RemoveListener(this, &AchsListener::OnAchievementAchieved);
}

void AchsListener::OnAchievementAchieved(AchievementModel& model) {
    if (auto* service = ConnectedService()) service->SubmitAchievement(model.achievementName);
}

void AchsListener::OnAchievementsLoaded() {
    ReSubmitAchs();
}

void AchsListener::ReSubmitAchs() {
    // The listener may be gone when the delay ends, so the callback holds a Ref and tests it
    // instead of using a captured this.
    engine::Ref<AchsListener> self(this);
    engine::Tweens::DelayedCall(
        this, 5.0f,
        [self] {
            if (AchsListener* listener = self.get()) listener->TryReSubmitAchs();
        },
        true);
}

void AchsListener::TryReSubmitAchs() {
    auto* service = ConnectedService();
    AchievementManager* manager = Manager();
    if (!service || !manager) return;
    for (const auto& [key, model] : manager->GetAchievements())
        if (model && model->isAchieved) service->SubmitAchievement(model->achievementName);
}
