#include "game/devtools/RoutePresses.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/ui/Selectable.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResultController.h"
#include "game/battle/UIResult_LevelUp.h"
#include "game/battle/UIResult_StatUp.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/items/UIItemDisplay.h"
#include "game/items/UITreasureController.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/quests/UIDeliveryScrollController.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"

namespace {
std::optional<WantedPress> Want(TapTarget target, std::string fields) {
    return WantedPress{std::move(target), std::move(fields)};
}

/// Go once the checkpoint NPC is done with the knight, as a player would press it; a merchant's
/// recovery offer is declined first.
std::optional<WantedPress> AtCheckpoint() {
    BattleController* battle = BattleController::Instance();
    PlayerController* knight = PlayerController::Instance();
    NPCController* npc = NPCController::BattleNPC();
    UIDialogueController* box = UIDialogueController::Instance();
    PopupManager* popups = PopupManager::Instance();
    UIVillageController* hud = UIVillageController::Instance();
    engine::GameObject* shown =
        popups && !popups->AnyPopupTweening() ? popups->GetShowingPopup(true) : nullptr;
    if (battle && battle->isCheckpoint && shown && shown->GetComponent<UIConfirmationController>())
        return Want(CloseButtonOf(shown),
                    fmt::format(R"("on":"close","popup":{})", QuotedJson(shown->name())));
    if (!battle || !battle->isCheckpoint || battle->CurState() != BattleController::State::BATTLE ||
        !knight || knight->CurState() != PlayerController::State::IDLE || !npc ||
        npc->CurState() != NPCController::State::IDLE || (box && box->isActiveAndEnabled()) || !hud ||
        (popups && (popups->AnyPopupTweening() || popups->GetShowingPopup(true))))
        return std::nullopt;
    return Want(TapTarget::Named("GoButton", hud->gameObject()),
                fmt::format(R"("on":"go","checkpoint":{})", QuotedJson(npc->gameObject()->name())));
}

std::optional<WantedPress> OnResult() {
    UIResultController* result = UIResultController::Instance();
    if (!result || !result->enabled() || result->CurState() == UIResultController::State::CLOSED)
        return std::nullopt;
    if (PopupManager* popups = PopupManager::Instance(); popups && popups->AnyPopupTweening())
        return std::nullopt;
    const std::string fields =
        fmt::format(R"("on":"result","state":{})", static_cast<int>(result->CurState()));
    if (result->CurState() == UIResultController::State::STAT_UP) {
        UIResult_StatUp* stats = result->UISTATUP.get();
        if (!stats) return std::nullopt;
        // Every point the knight can afford goes on, strength first, before OK.
        for (const char* stat : {"STR", "AGI", "INT", "VIT"}) {
            const int cost = UIResult_StatUp::Cost(stat);
            if (cost > 0 && cost <= UIResult_StatUp::FreePoints())
                return Want(TapTarget::Named(std::string(stat) + "/plus", stats->gameObject()),
                            fields + fmt::format(R"(,"stat":"{}")", stat));
        }
        return Want(TapTarget::Named("OK", stats->gameObject()), fields);
    }
    UIResult_LevelUp* level = result->UILEVELUP.get();
    if (!level) return std::nullopt;
    // The panel shows Add while points wait to be spent, else Next.
    engine::Button* add = level->btnAdd.get();
    const bool adding = add && add->gameObject()->activeInHierarchy();
    return Want(TapTarget::Named(adding ? "Add" : "Next", level->gameObject()), fields);
}
}  // namespace

std::string QuotedJson(const std::string& text) {
    return engine::DumpJson(engine::OrderedJson(text));
}

TapTarget CloseButtonOf(engine::GameObject* popup) {
    std::optional<TapTarget> first;
    for (const char* name : {"Close", "CloseButton", "Back", "Collect"}) {
        TapTarget t = TapTarget::Named(name, popup);
        const TapCheck c = TapPlayer::Check(t);
        if (c.pressable()) return t;
        if (!first && c.element && c.element->activeInHierarchy()) first = t;
    }
    return first ? *first : TapTarget::Named("Close", popup);
}

std::optional<WantedPress> NextRoutePress() {
    // The phone's alert lies above everything: a player who only wants to go on puts it off
    // ("later", else "no", else its only button).
    if (const engine::platform::PendingDialog* alert = engine::platform::NativeDialogs::Get().front()) {
        int pick = 0;
        for (const auto role :
             {engine::platform::DialogButtonRole::Negative, engine::platform::DialogButtonRole::Neutral})
            for (std::size_t i = 0; i < alert->buttons.size(); ++i)
                if (alert->buttons[i].role == role) pick = static_cast<int>(i);
        return Want(TapTarget::Alert(pick),
                    fmt::format(R"("on":"alert","title":{})", QuotedJson(alert->title)));
    }
    // The hand-over scroll lies over the line that comes with it: it is what a tap reaches first.
    // While it still unrolls, its blocker already takes the taps: nothing is pressed until it can be.
    if (UIDeliveryScrollController* scroll = UIDeliveryScrollController::Instance();
        scroll && scroll->container.get() && scroll->container.get()->activeInHierarchy()) {
        if (!scroll->canClick) return std::nullopt;
        return Want(TapTarget::Named("Blocker", scroll->gameObject()), R"("on":"handover")");
    }
    if (UIDialogueController* box = UIDialogueController::Instance();
        box && box->isActiveAndEnabled() && box->CurState() == UIDialogueController::State::DIALOGUE) {
        for (const auto& b : box->choiceBtns)
            if (engine::Button* button = b.get(); button && button->gameObject()->activeInHierarchy())
                return Want(TapTarget::Of(button->gameObject()), R"("on":"choice")");
        return Want(TapTarget::Named("next button", box->gameObject()), R"("on":"next")");
    }
    if (UITreasureController* reveal = UITreasureController::Instance(); reveal && reveal->enabled())
        return Want(TapTarget::Named("NextButton", reveal->gameObject()), R"("on":"treasure")");
    // A piece gained on the route is shown before the result goes on: it is put away.
    if (UIItemDisplay* display = UIItemDisplay::Instance();
        display && display->isActiveAndEnabled() && display->CurState() != UIItemDisplay::State::UPGRADING)
        return Want(TapTarget::Named("Back", display->gameObject()), R"("on":"item_display")");
    if (std::optional<WantedPress> go = AtCheckpoint()) return go;
    return OnResult();
}
