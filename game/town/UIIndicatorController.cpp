/*
 * Queues the town's bubbles, trims the queue and switches the bubbles between shown and hidden.
 * ShowIndicator maps a kind to its scene bubble, places it and queues it if asked; ReOrder then
 * sorts and cuts the queue, and InitIndicator and ShowIndicators work on what is left, so requests
 * belong before ReOrder and ReOrder before showing. The indicators vector is the shared state, and
 * trimming or clearing it takes live bubbles off through RemoveIndicator, which also parks them
 * for a later request. The feedback bubble is driven directly by its own two methods, which do not
 * queue it.
 */
#include "game/town/UIIndicatorController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/town/GameIdle.h"

// The by-name RemoveIndicator compares its argument exactly with the game object's name, so a
// string changed here without the scene object makes such a removal find nothing.
std::string_view UIIndicatorController::NameOf(IndicatorType type) {
    switch (type) {
        case IndicatorType::BLACKSMITH:
            return "Armour Indicator";
        case IndicatorType::ALCHEMIST:
            return "Alchemy Indicator";
        case IndicatorType::MAGNOLIA:
            return "Magnolia Indicator";
        case IndicatorType::FLEUR:
            return "Fleur Indicator";
        case IndicatorType::DAHLIA:
            return "Dahlia Indicator";
        case IndicatorType::CAMELLIA:
            return "Camellia Indicator";
        case IndicatorType::SENNA:
            return "Senna Indicator";
        case IndicatorType::ASTERIA:
            return "Asteria Indicator";
        case IndicatorType::TRAVELLING_MERCHANT:
            return "Travelling Merchant Indicator";
        case IndicatorType::LEILA:
            return "";
        case IndicatorType::ROAD_SIGN:
            return "Road Sign Indicator";
    }
    return "";
}

// The result is also null when the scene reference of a kind is empty; ShowIndicator treats both
// cases as nothing to request.
UIIndicator* UIIndicatorController::BubbleOf(IndicatorType type) const {
    switch (type) {
        case IndicatorType::BLACKSMITH:
            return armourIndicator.get();
        case IndicatorType::ALCHEMIST:
            return alchemyIndicator.get();
        case IndicatorType::MAGNOLIA:
            return magnoliaIndicator.get();
        case IndicatorType::FLEUR:
            return fleurIndicator.get();
        case IndicatorType::DAHLIA:
            return dahliaIndicator.get();
        case IndicatorType::CAMELLIA:
            return camelliaIndicator.get();
        case IndicatorType::SENNA:
            return sennaIndicator.get();
        case IndicatorType::ASTERIA:
            return asteriaIndicator.get();
        case IndicatorType::TRAVELLING_MERCHANT:
            return travellingMerchantIndicator.get();
        case IndicatorType::ROAD_SIGN:
            return roadSignIndicator.get();
        case IndicatorType::LEILA:
            break;
    }
    return nullptr;
}

// Compares identity, not names. A null argument would match an entry whose bubble is gone, so
// AddIndicator tests for null first.
bool UIIndicatorController::IsQueued(const UIIndicator* indicator) const {
    return std::any_of(indicators.begin(), indicators.end(),
                       [indicator](const engine::Ref<UIIndicator>& r) { return r.get() == indicator; });
}

// A request with info.show false is ignored and does not hide the bubble; hiding is left to
// RemoveIndicator and ShowIndicators.
void UIIndicatorController::ShowIndicator(IndicatorType indicatorType, const IndicatorInfo& info) {
    UIIndicator* bubble = BubbleOf(indicatorType);
    // A bubble already requested in this pass sits at NONE and is not requested twice.
    if (!bubble || !info.show || bubble->screenPosition == info.screenPosition) return;
    bubble->Reposition(info);
    if (info.addToQueue) AddIndicator(bubble);
}

void UIIndicatorController::ReOrder() {
    if (indicators.empty()) return;
    std::stable_sort(indicators.begin(), indicators.end(),
                     [](const engine::Ref<UIIndicator>& a, const engine::Ref<UIIndicator>& b) {
                         const UIIndicator* x = a.get();
                         const UIIndicator* y = b.get();
                         // Two empty entries give false in both directions and so count as equal,
                         // which the sort's strict ordering requires.
                         if (!x || !y) return x && !y;  // empty entries sink to the end
                         return x->priority > y->priority;
                     });
    // A negative limit counts as 0 and empties the queue. With priorities 3, 1, 5 and a limit of
    // 2, the sort gives 5, 3, 1 and the bubble with 1 goes. The loop ends because a pass drops the
    // last entry, by RemoveIndicator or by pop_back when its bubble is gone.
    while (static_cast<std::int64_t>(indicators.size()) > std::max<std::int32_t>(maxIndicators, 0)) {
        UIIndicator* last = indicators.back().get();
        if (last)
            RemoveIndicator(last);
        else
            indicators.pop_back();
    }
}

void UIIndicatorController::InitIndicator() {
    // This walks the live queue, so InitPanel must not add or remove entries.
    for (const auto& ref : indicators)
        if (UIIndicator* bubble = ref.get()) bubble->InitPanel();
}

void UIIndicatorController::ShowIndicators(bool show) {
    // A copy: hiding can reach back into the queue through a removal.
    const std::vector<engine::Ref<UIIndicator>> queued = indicators;
    for (const auto& ref : queued) {
        UIIndicator* bubble = ref.get();
        if (!bubble) continue;
        if (!bubble->enabled()) bubble->setEnabled(true);
        if (!show)
            bubble->ShowIndicator(false, true);
        else if (bubble->Showed())
            bubble->UpdatePosition();
        else
            bubble->ShowIndicator(true, true);
    }
}

void UIIndicatorController::AddIndicator(UIIndicator* indicator) {
    // The check keeps a bubble from taking two of the places that maxIndicators allows.
    if (indicator && !IsQueued(indicator)) indicators.emplace_back(indicator);
}

void UIIndicatorController::RemoveIndicator(UIIndicator* indicator) {
    if (!indicator) return;
    // Only a bubble in the middle is moved back under rightHolder and rescaled to 1, so this test
    // has to run before screenPosition is overwritten below.
    if (indicator->screenPosition == ScreenPosition::MIDDLE) {
        if (engine::RectTransform* holder = rightHolder.get())
            indicator->transform()->SetParent(holder, false);
        indicator->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Leaving NONE behind lets a later request at NONE pass the equal-position test in
    // ShowIndicator.
    indicator->screenPosition = ScreenPosition::LEFT;
    indicator->ShowIndicator(false, false);
    // The entry is searched for after the hide, by identity, so changes the hide made to the queue
    // do no harm.
    indicators.erase(
        std::remove_if(indicators.begin(), indicators.end(),
                       [indicator](const engine::Ref<UIIndicator>& r) { return r.get() == indicator; }),
        indicators.end());
}

void UIIndicatorController::RemoveIndicator(std::string_view indicatorName) {
    for (const auto& ref : indicators)
        if (UIIndicator* bubble = ref.get(); bubble && bubble->gameObject()->name() == indicatorName) {
            // The removal erases from the vector being walked, so the loop must end here; a second
            // bubble of the same name stays queued.
            RemoveIndicator(bubble);
            return;
        }
}

void UIIndicatorController::RemoveAllIndicators() {
    // Going backwards keeps the lower indexes valid: with three entries, i runs 2, 1, 0 while the
    // tail is erased.
    for (std::size_t i = indicators.size(); i-- > 0;) {
        // One removal may take off more than its own entry, which can leave i past the end.
        if (i >= indicators.size()) continue;
        UIIndicator* bubble = indicators[i].get();
        if (!bubble) {
            engine::Log::Warningf("RemoveIndicator():: {} index not found", i);
            continue;
        }
        RemoveIndicator(bubble);
    }
    // Entries whose bubbles are gone cannot be removed by a hide; drop them with the rest.
    indicators.clear();
}

void UIIndicatorController::ShowFeedbackIndicator(bool show, ScreenPosition) {
    UIIndicator* bubble = feedbackIndicator.get();
    if (!bubble) return;
    if (!show || !Global::showFeedbackIndicator) {
        bubble->ShowIndicator(false, true);
        return;
    }
    bubble->InitPanel();
    if (!bubble->Showed()) bubble->ShowIndicator(true, true);
}

void UIIndicatorController::FeedbackBubbleClicked() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const bool offlineBonus = slot && slot->offlineBonus;
    // Both conditions are needed. The bubble is hidden before the popup opens, and a missing popup
    // is logged instead of letting the exception leave the click handler.
    if (GameIdle::HasReward() && offlineBonus) {
        if (UIIndicator* bubble = feedbackIndicator.get()) bubble->ShowIndicator(false, true);
        if (PopupManager* popups = PopupManager::Instance()) {
            try {
                popups->OpenPopup("Idle");
            } catch (const PopupNotFoundException& e) {
                engine::Log::Warningf("Idle bubble: {}", e.what());
            }
        }
        return;
    }
    // If this prints true, the bonus flag was set and HasReward was what failed.
    if (Global::showLog) engine::Log::Infof("no reward: {}", offlineBonus);
}
