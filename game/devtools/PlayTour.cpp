#include "game/devtools/PlayTour.h"

#include <cstdio>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/crypto/Digest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/battle/UILevelController.h"
#include "game/battle/UILevelSlot.h"
#include "game/devtools/LayoutCheck.h"
#include "game/devtools/RoutePresses.h"
#include "game/devtools/TourState.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIConfirmation.h"
#include "game/presentation/UIPlayerName.h"
#include "game/quests/UIQuestLoading.h"
#include "game/town/NPCController.h"
#include "game/town/NoticeBoardController.h"
#include "game/town/Pet.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Game seconds each kind of wait may take before its step counts as unreached.
constexpr double kStartBound = 240.0;
constexpr double kSettleBound = 180.0;
constexpr double kScreenBound = 5.0;
constexpr double kIdleBound = 10.0;
constexpr double kPressEvery = 0.5;
// Frames a screen's texts must keep their places before its layout is looked over.
constexpr int kStillFrames = 3;
// Below this the Go button is slid away under the screen's edge.
constexpr float kGoDown = -200.0f;
// A swipe across the town: the frames it takes, and how many houses the tour may swipe past.
constexpr int kSwipeFrames = 10;
constexpr int kMostSwipes = 12;

using tour::Arrived;
using tour::ShownPopup;

bool NoPopup() {
    PopupManager* popups = PopupManager::Instance();
    return !popups || (!popups->AnyPopupTweening() && !popups->GetShowingPopup(true));
}

bool TownIdle() {
    VillageController* town = VillageController::Instance();
    UIDialogueController* box = UIDialogueController::Instance();
    return Arrived(MainController::State::VILLAGE) && town &&
           town->CurState() == VillageController::State::IDLE && !town->transitionInProcess &&
           !DialogueList::DialogueRunning() && !(box && box->isActiveAndEnabled()) && NoPopup() &&
           !tour::AlertShown();
}

/// The town offers the button that opens a screen: a gate on progress may hide it or leave it
/// switched off. Any other reason a person could not press it is a fault the press reports.
bool OpenerShown(const char* opener) {
    const TapCheck c = TapPlayer::Check(TapTarget::Named(opener));
    // Asked of the button itself: a cover over it (an alert, a closing screen) hides whether
    // the gate let it on.
    const engine::Selectable* button = c.element ? c.element->GetComponent<engine::Selectable>() : nullptr;
    return c.element && c.element->activeInHierarchy() && c.reason != "not interactable" &&
           (!button || button->IsInteractable());
}

// The notice board is a building, not an NPC, though a player taps it the same way.
constexpr const char* kBoardFigure = "notice board";

/// What a player taps for a town service: the NPC, or the notice board's building.
engine::GameObject* ServiceFigure(const std::string& npc) {
    if (npc == kBoardFigure) {
        NoticeBoardController* board = NoticeBoardController::Instance();
        return board ? board->gameObject() : nullptr;
    }
    NPCController* figure = NPCController::GetNPC(npc, false);
    return figure ? figure->gameObject() : nullptr;
}

/// The button a service's figure takes taps on: the one over an NPC, the board's tap area.
std::string TapOf(const std::string& npc) {
    return npc == kBoardFigure ? "Etc/Tap" : "NPC Button";
}

/// The knight holds what the pet's adoption asks (the price its question shows).
bool PetAffordable(const Pet& pet) {
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) return false;
    return pet.isGem ? pet.totalGemsNeeded >= 0 && slot->gem >= pet.totalGemsNeeded
                     : pet.costAmount >= 0 && slot->coin >= pet.costAmount;
}

/// The figure stands in the town: a house that opens with progress may not be built yet.
bool FigureShown(const char* npc) {
    engine::GameObject* figure = ServiceFigure(npc);
    return figure && figure->activeInHierarchy();
}

/// What a service asks of the knight before its screen opens, when it is not there yet; empty
/// when the service can serve him (the alchemist works only on a potion the knight owns).
std::string ServiceWants(std::string_view npc) {
    if (npc != "alchemist") return {};
    InventoryController* inventory = InventoryController::INVENTORY();
    return inventory && !inventory->GetArmours("Potion").empty() ? std::string() : "a potion in the bag";
}

/// The service can be visited now: its figure stands in the town and it can serve the knight.
bool ServiceOpen(const char* npc) {
    return FigureShown(npc) && ServiceWants(npc).empty();
}

bool Naming() {
    UIPlayerName* naming = UIPlayerName::Instance();
    return naming && naming->isActiveAndEnabled();
}

/// The screen's entrance is over: its animator moves nothing any more, so what it shows is where a
/// player sees it.
bool Settled(engine::GameObject* screen) {
    const BasePopupAnimator* animator = screen ? screen->GetComponent<BasePopupAnimator>() : nullptr;
    return !animator || !animator->AnyPopupTweening();
}

/// The screens a player opens from the town, by the button that opens them.
struct TownScreen {
    const char* step;
    const char* opener;
    const char* inner;  // a button inside the opened screen that leads on, or none
};
constexpr TownScreen kTownScreens[] = {
    {"profile", "BottomBar/Profile", nullptr},
    {"bonds", "BottomBar/Profile", "TabBonds"},
    {"achievements", "BottomBar/Quest", nullptr},
    {"card", "BottomBar/Card", nullptr},
    {"bag", "BottomBar/Inventory", nullptr},
    {"premium shop", "BottomBar/Shop", nullptr},
    {"settings", "MainCanvas/SettingButton", nullptr},
    {"statistics", "MainCanvas/SettingButton", "StatisticsButton"},
    {"ranking", "MainCanvas/Emblem", nullptr},
};

/// The NPC services of the town, by the NPC a player taps.
struct TownService {
    const char* step;
    const char* npc;
};
constexpr TownService kTownServices[] = {
    {"shop", "merchant_odo"},       {"blacksmith", "blacksmith"},    {"alchemy", "alchemist"},
    {"inn", "innkeeper"},           {"pet adoption", "pet_biscuit"}, {"quest box", "postbox"},
    {"notice board", kBoardFigure},
};
}  // namespace

void PlayTourDriver::Start() {
    StartRoutine(Tour());
}

void PlayTourDriver::Update() {
    if (!finished_) tap_.Tick();
}

void PlayTourDriver::Emit(const std::string& event, const std::string& fields) {
    std::string line = fmt::format(R"({{"t":{:.3f},"event":"{}"{}{}}})", engine::Time::unscaledTime(), event,
                                   fields.empty() ? "" : ",", fields);
    lines_.push_back(line);
    if (sink) {
        sink(line);
        return;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void PlayTourDriver::Reached(const std::string& step) {
    ++steps_;
    Emit("step", fmt::format(R"("step":{},"reached":true)", QuotedJson(step)));
}

void PlayTourDriver::Unreached(const std::string& step, const std::string& why) {
    if (finished_) return;
    Emit("step", fmt::format(R"("step":{},"reached":false,"why":{})", QuotedJson(step), QuotedJson(why)));
    Finish(fmt::format("unreached: {}: {}", step, why), 6);
}

void PlayTourDriver::Finish(const std::string& result, int code) {
    if (finished_) return;
    finished_ = true;
    exitCode_ = code;
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    digest_ = engine::crypto::Md5Hex(all);
    Emit("digest", fmt::format(R"("md5":"{}","events":{},"steps":{},"result":{})", digest_, lines_.size(),
                               steps_, QuotedJson(result)));
    if (code != 0) engine::Log::Errorf("Play tour: {} (exit code {})", result, code);
    engine::Application::Quit();
}

engine::Routine PlayTourDriver::Look(std::string step, engine::Ref<engine::GameObject> screen) {
    // Entrances slide and fade; the screen is looked over once it has held still a few frames.
    const double since = engine::Time::unscaledTime();
    std::string last;
    int still = 0;
    while (!finished_ && screen && still < kStillFrames) {
        if (engine::Time::unscaledTime() - since > kScreenBound) {
            Unreached(step, "the screen " + screen->name() + " kept moving");
            co_return;
        }
        std::string shape = Settled(screen.get()) ? LayoutShape(screen.get()) : std::string();
        still = !shape.empty() && shape == last ? still + 1 : 0;
        last = std::move(shape);
        if (still < kStillFrames) co_await engine::NextFrame{};
    }
    if (!finished_) LayoutFine(step, screen.get());
}

engine::Routine PlayTourDriver::LookHud(std::string step) {
    UIVillageController* hud = UIVillageController::Instance();
    engine::RectTransform* go = hud ? hud->goBtn.get() : nullptr;
    if (!go) co_return;
    // Go comes up after the town settles; the bar slides in beside it.
    co_await Await(
        [go, last = -1.0e9f, still = 0]() mutable {
            const float y = go->anchoredPosition().y;
            still = y == last ? still + 1 : 0;
            last = y;
            return still >= kStillFrames && y > kGoDown;
        },
        kScreenBound, step, "the Go button to come up and rest");
    if (finished_) co_return;
    std::vector<engine::GameObject*> buttons{go->gameObject()};
    for (const char* name : {"BottomBar/Profile", "BottomBar/Quest", "BottomBar/Card", "BottomBar/Inventory",
                             "BottomBar/Shop", "MainCanvas/SettingButton", "MainCanvas/Emblem"})
        if (const TapCheck c = TapPlayer::Check(TapTarget::Named(name)); c.element)
            buttons.push_back(c.element);
    const std::vector<std::string> faults = CheckButtonsApart(buttons);
    for (const std::string& f : faults)
        Emit("layout_fault", fmt::format(R"("step":{},"fault":{})", QuotedJson(step), QuotedJson(f)));
    if (!faults.empty()) Unreached(step, "layout: " + faults.front());
}

bool PlayTourDriver::LayoutFine(const std::string& step, engine::GameObject* screen) {
    const std::vector<std::string> faults = CheckLayout(screen);
    for (const std::string& f : faults)
        Emit("layout_fault", fmt::format(R"("step":{},"fault":{})", QuotedJson(step), QuotedJson(f)));
    if (!faults.empty()) Unreached(step, "layout: " + faults.front());
    return faults.empty();
}

engine::Routine PlayTourDriver::Await(std::function<bool()> done, double timeout, std::string step,
                                      std::string what) {
    const double since = engine::Time::unscaledTime();
    while (!finished_ && !done()) {
        if (engine::Time::unscaledTime() - since > timeout) {
            Unreached(step, fmt::format("waited {:.0f} s for {}", timeout, what));
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine PlayTourDriver::Press(TapTarget target, std::string step, std::string fields) {
    // A person's taps come no faster than this.
    while (!finished_ && engine::Time::unscaledTime() - lastPress_ < kPressEvery)
        co_await engine::NextFrame{};
    while (!finished_) {
        switch (tap_.Press(target, engine::Time::unscaledTime())) {
            case TapPlayer::Outcome::Pressed:
                lastPress_ = engine::Time::unscaledTime();
                Emit("press", fmt::format(R"("step":{}{}{},"element":{})", QuotedJson(step),
                                          fields.empty() ? "" : ",", fields, QuotedJson(tap_.lastPressed())));
                while (tap_.busy()) co_await engine::NextFrame{};
                co_return;
            case TapPlayer::Outcome::Failed:
                Emit("press_failed",
                     fmt::format(R"("step":{},"failure":{})", QuotedJson(step), QuotedJson(tap_.failure())));
                Finish(fmt::format("press failed: {}: {}", step, tap_.failure()), 4);
                co_return;
            case TapPlayer::Outcome::Waiting:
                co_await engine::NextFrame{};
                break;
        }
    }
}

engine::Routine PlayTourDriver::Settle(std::string step) {
    const double since = engine::Time::unscaledTime();
    while (!finished_ && !TownIdle()) {
        if (engine::Time::unscaledTime() - since > kSettleBound) {
            Unreached(step, fmt::format("waited {:.0f} s for the town to be idle", kSettleBound));
            co_return;
        }
        if (UIQuestLoading* overlay = UIQuestLoading::Instance(); overlay && overlay->IsShowing()) {
            if (engine::RectTransform* content = overlay->content.get())
                co_await Press(TapTarget::Of(content->gameObject()), step, R"("on":"quest_progress")");
        } else if (std::optional<WantedPress> next = NextRoutePress()) {
            co_await Press(next->target, step, next->fields);
        } else if (engine::GameObject* shown = ShownPopup()) {
            // A notice that greets the player is put away.
            co_await Press(CloseButtonOf(shown), step,
                           fmt::format(R"("on":"close","popup":{})", QuotedJson(shown->name())));
        } else {
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine PlayTourDriver::NameEntry() {
    const std::string step = "name entry";
    const double since = engine::Time::unscaledTime();
    // The first start's lines come before the name is asked for; a town left idle without asking
    // never will.
    double idleSince = -1.0;
    while (!finished_ && !Naming()) {
        const double now = engine::Time::unscaledTime();
        idleSince = TownIdle() ? (idleSince < 0.0 ? now : idleSince) : -1.0;
        if (now - since > kStartBound || (idleSince >= 0.0 && now - idleSince > kIdleBound)) {
            Unreached(step, "the name entry never showed at the first start");
            co_return;
        }
        if (std::optional<WantedPress> next = NextRoutePress())
            co_await Press(next->target, step, next->fields);
        else
            co_await engine::NextFrame{};
    }
    if (finished_) co_return;
    co_await Await(
        [] {
            UIPlayerName* n = UIPlayerName::Instance();
            return n && Settled(n->gameObject());
        },
        kScreenBound, step, "the name entry to finish its entrance");
    if (finished_) co_return;
    UIPlayerName* naming = UIPlayerName::Instance();
    Emit("screen", fmt::format(R"("step":{},"screen":{},"open":true)", QuotedJson(step),
                               QuotedJson(naming->gameObject()->name())));
    co_await Look(step, engine::Ref<engine::GameObject>(naming->gameObject()));
    if (finished_) co_return;
    co_await FillName(step);
    if (finished_) co_return;
    Emit("screen", fmt::format(R"("step":{},"screen":"Player Name","open":false)", QuotedJson(step)));
    Reached(step);
}

engine::Routine PlayTourDriver::FillName(std::string step) {
    UIPlayerName* naming = UIPlayerName::Instance();
    if (!naming) co_return;
    co_await Press(TapTarget::Named("Random", naming->gameObject()), step, R"("on":"random")");
    if (finished_) co_return;
    co_await Await(
        [] {
            UIPlayerName* n = UIPlayerName::Instance();
            engine::InputField* field = n ? n->inputField.get() : nullptr;
            return field && !field->text().empty();
        },
        kScreenBound, step, "a name in the field after Random");
    if (finished_) co_return;
    if (UIPlayerName* n = UIPlayerName::Instance())
        co_await Press(TapTarget::Named("Confirm", n->gameObject()), step, R"("on":"confirm")");
    if (finished_) co_return;
    co_await Await([] { return !Naming(); }, kScreenBound, step, "the name entry to close after Confirm");
    if (finished_) co_return;
}

engine::Routine PlayTourDriver::Visit(std::string step, TapTarget opener, std::string inner) {
    co_await Settle(step);
    if (finished_) co_return;
    co_await Press(opener, step, R"("on":"open")");
    if (finished_) co_return;
    co_await Await([] { return ShownPopup() != nullptr; }, kScreenBound, step,
                   "a screen after pressing " + opener.Describe());
    if (finished_) co_return;
    engine::GameObject* screen = ShownPopup();
    const std::string outer = screen->name();
    Emit("screen", fmt::format(R"("step":{},"screen":{},"open":true)", QuotedJson(step), QuotedJson(outer)));
    co_await Look(step, engine::Ref<engine::GameObject>(screen));
    if (finished_) co_return;
    // A panel inside the screen closes first, by its own close button, under its own name.
    std::string innerPanel;
    if (!inner.empty()) {
        co_await Press(TapTarget::Named(inner, screen), step, R"("on":"inner")");
        if (finished_) co_return;
        // What the inner button leads to: another screen over this one, or a panel inside it.
        co_await Await([] { return ShownPopup() != nullptr; }, kScreenBound, step,
                       "a screen after pressing " + inner);
        if (finished_) co_return;
        engine::GameObject* shown = ShownPopup();
        if (shown == screen) innerPanel = outer + "/" + inner;
        Emit("screen", fmt::format(R"("step":{},"screen":{},"open":true)", QuotedJson(step),
                                   QuotedJson(shown == screen ? innerPanel : shown->name())));
        co_await Look(step, engine::Ref<engine::GameObject>(shown));
        if (finished_) co_return;
    }
    // Every screen that is up closes by its own buttons, the inner one first.
    const double since = engine::Time::unscaledTime();
    while (!finished_ && !NoPopup()) {
        if (engine::Time::unscaledTime() - since > kScreenBound * 4) {
            Unreached(step, "the screen " + outer + " did not close by its own buttons");
            co_return;
        }
        if (engine::GameObject* shown = ShownPopup()) {
            const std::string name = innerPanel.empty() ? shown->name() : innerPanel;
            innerPanel.clear();
            co_await Press(CloseButtonOf(shown), step, R"("on":"close")");
            if (finished_) co_return;
            Emit("screen",
                 fmt::format(R"("step":{},"screen":{},"open":false)", QuotedJson(step), QuotedJson(name)));
        }
        co_await engine::NextFrame{};
    }
    if (!finished_) Reached(step);
}

engine::Routine PlayTourDriver::BringIntoView(std::string step, engine::Ref<engine::GameObject> npc,
                                              std::string tap) {
    UIVillageController* hud = UIVillageController::Instance();
    engine::ScrollRect* view = hud ? hud->scrollView.get() : nullptr;
    for (int swipe = 0; !finished_ && npc; ++swipe) {
        const TapCheck c = TapPlayer::Check(TapTarget::Named(tap, npc.get()));
        if (c.reason != "off the canvas") co_return;
        if (!view || swipe >= kMostSwipes) {
            Unreached(step, "no swipe of the town brought " + npc->name() + " onto the screen");
            co_return;
        }
        // A finger drawn across the town moves it one house towards the NPC.
        const engine::Vector2 size = engine::Screen::size();
        const float towards = c.point.x > size.x ? -1.0f : 1.0f;
        const engine::Vector2 from{size.x * (0.5f - towards * 0.2f), size.y * 0.45f};
        const engine::Vector2 to{size.x * (0.5f + towards * 0.2f), size.y * 0.45f};
        while (!finished_ && engine::Time::unscaledTime() - lastPress_ < kPressEvery)
            co_await engine::NextFrame{};
        // A screen's entrance or exit blocks the town for a moment; the finger waits it out.
        engine::GameObject* town = view->gameObject();
        co_await Await([town, from] { return TapPlayer::Reaches(town, from); }, kScreenBound, step,
                       "the town to take a swipe");
        if (finished_) co_return;
        if (!tap_.Swipe(view->gameObject(), from, to, kSwipeFrames)) {
            Unreached(step, tap_.failure());
            co_return;
        }
        Emit("swipe", fmt::format(R"("step":{},"towards":{},"dx":{:.0f})", QuotedJson(step),
                                  QuotedJson(npc->name()), to.x - from.x));
        while (tap_.busy()) co_await engine::NextFrame{};
        lastPress_ = engine::Time::unscaledTime();
        co_await Settle(step);
        // The town snaps to the house after the finger lifts; it is looked at once it rests.
        const double since = engine::Time::unscaledTime();
        float lastX = 0.0f;
        for (int still = -1; !finished_ && still < kStillFrames;) {
            engine::RectTransform* content = view->content();
            const float x = content ? content->anchoredPosition().x : 0.0f;
            still = still >= 0 && x == lastX ? still + 1 : 0;
            lastX = x;
            if (engine::Time::unscaledTime() - since > kScreenBound) break;
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine PlayTourDriver::VisitFigure(std::string step, std::string npc) {
    co_await Settle(step);
    if (finished_) co_return;
    engine::GameObject* figure = ServiceFigure(npc);
    if (!figure || !figure->activeInHierarchy()) {
        Unreached(step, "no " + npc + " stands in the town");
        co_return;
    }
    co_await BringIntoView(step, engine::Ref<engine::GameObject>(figure), TapOf(npc));
    if (finished_) co_return;
    // A town NPC takes taps on the button it carries over its figure.
    co_await Press(TapTarget::Named(TapOf(npc), figure), step, fmt::format(R"("npc":{})", QuotedJson(npc)));
    if (finished_) co_return;
    // The NPC may talk first; the service's screen follows the lines.
    const double since = engine::Time::unscaledTime();
    while (!finished_ && !ShownPopup()) {
        if (engine::Time::unscaledTime() - since > kSettleBound) {
            Unreached(step, "tapping " + npc + " opened no screen");
            co_return;
        }
        if (std::optional<WantedPress> next = NextRoutePress())
            co_await Press(next->target, step, next->fields);
        else
            co_await engine::NextFrame{};
    }
    if (finished_) co_return;
    engine::GameObject* screen = ShownPopup();
    Emit("screen",
         fmt::format(R"("step":{},"screen":{},"open":true)", QuotedJson(step), QuotedJson(screen->name())));
    co_await Look(step, engine::Ref<engine::GameObject>(screen));
    if (finished_) co_return;
    const std::string name = screen->name();
    if (Pet* pet = figure->GetComponent<Pet>(); pet && screen->GetComponentInChildren<UIConfirmation>()) {
        if (PetAffordable(*pet)) {
            // The adoption is answered yes and the new pet named.
            co_await Press(TapTarget::Named("Button1", screen), step, R"("on":"adopt")");
            if (finished_) co_return;
            Emit("screen",
                 fmt::format(R"("step":{},"screen":{},"open":false)", QuotedJson(step), QuotedJson(name)));
            co_await Await([] { return Naming() && ShownPopup(); }, kScreenBound, step,
                           "the pet's name entry after adopting");
            if (finished_) co_return;
            Emit("screen", fmt::format(R"("step":{},"screen":"Player Name","open":true)", QuotedJson(step)));
            co_await Look(step, engine::Ref<engine::GameObject>(UIPlayerName::Instance()->gameObject()));
            if (finished_) co_return;
            co_await FillName(step);
            if (finished_) co_return;
            co_await Await(NoPopup, kScreenBound, step, "the pet's name entry to close");
            if (finished_) co_return;
            Emit("screen", fmt::format(R"("step":{},"screen":"Player Name","open":false)", QuotedJson(step)));
            petNaming_ = false;
            Reached(step);
            co_return;
        }
        // The knight cannot pay yet: the naming waits for the gems a route brings.
        petNaming_ = true;
        Emit("gated", fmt::format(R"("step":"pet naming","npc":{})", QuotedJson(npc)));
    }
    co_await Press(CloseButtonOf(screen), step, R"("on":"close")");
    if (finished_) co_return;
    co_await Await(NoPopup, kScreenBound, step, "the screen " + name + " to close");
    if (finished_) co_return;
    Emit("screen", fmt::format(R"("step":{},"screen":{},"open":false)", QuotedJson(step), QuotedJson(name)));
    Reached(step);
}

engine::Routine PlayTourDriver::VisitGated(std::string after) {
    co_await Settle(after);
    std::vector<std::size_t> still;
    for (std::size_t i : gated_) {
        if (finished_) co_return;
        const TownScreen& s = kTownScreens[i];
        if (!OpenerShown(s.opener)) {
            still.push_back(i);
            continue;
        }
        Emit("gate_opened", fmt::format(R"("step":{},"after":{})", QuotedJson(s.step), QuotedJson(after)));
        co_await Visit(s.step, TapTarget::Named(s.opener), s.inner ? s.inner : "");
    }
    gated_ = still;
    still.clear();
    for (std::size_t i : gatedServices_) {
        if (finished_) co_return;
        const TownService& s = kTownServices[i];
        if (!ServiceOpen(s.npc)) {
            still.push_back(i);
            continue;
        }
        Emit("gate_opened", fmt::format(R"("step":{},"after":{})", QuotedJson(s.step), QuotedJson(after)));
        co_await VisitFigure(s.step, s.npc);
    }
    gatedServices_ = still;
    if (finished_ || !petNaming_) co_return;
    if (NPCController* pet = NPCController::GetNPCType("pet", false);
        pet && pet->GetComponent<Pet>() && PetAffordable(*pet->GetComponent<Pet>())) {
        Emit("gate_opened", fmt::format(R"("step":"pet naming","after":{})", QuotedJson(after)));
        co_await VisitFigure("pet naming", pet->gameObject()->name());
    }
}

engine::Routine PlayTourDriver::Tour() {
    Emit("tour", "");
    co_await NameEntry();
    if (finished_) co_return;
    co_await Settle("town");
    if (finished_) co_return;
    co_await LookHud("town");
    if (finished_) co_return;
    Reached("town");
    for (std::size_t i = 0; tourWorld < 0 && i < std::size(kTownScreens); ++i) {
        const TownScreen& s = kTownScreens[i];
        co_await Settle(s.step);
        if (finished_) co_return;
        if (!OpenerShown(s.opener)) {
            // A button the game holds back until some progress: the tour comes back for it.
            gated_.push_back(i);
            Emit("gated", fmt::format(R"("step":{},"opener":{})", QuotedJson(s.step), QuotedJson(s.opener)));
            continue;
        }
        co_await Visit(s.step, TapTarget::Named(s.opener), s.inner ? s.inner : "");
        if (finished_) co_return;
    }
    for (std::size_t i = 0; tourWorld < 0 && i < std::size(kTownServices); ++i) {
        const TownService& s = kTownServices[i];
        co_await Settle(s.step);
        if (finished_) co_return;
        if (!ServiceOpen(s.npc)) {
            // Its house opens with progress, or it serves only a knight who owns what it works on:
            // the tour comes back for it.
            gatedServices_.push_back(i);
            const std::string wants = FigureShown(s.npc) ? ServiceWants(s.npc) : std::string();
            Emit("gated", fmt::format(R"("step":{},"npc":{}{})", QuotedJson(s.step), QuotedJson(s.npc),
                                      wants.empty() ? "" : R"(,"wants":)" + QuotedJson(wants)));
            continue;
        }
        co_await VisitFigure(s.step, s.npc);
        if (finished_) co_return;
    }
    if (townOnly) {
        Finish("every town step reached", 0);
        co_return;
    }
    co_await Routes();
    if (finished_) co_return;
    if (!gated_.empty()) {
        const TownScreen& s = kTownScreens[gated_.front()];
        Unreached(s.step, fmt::format("its button {} never showed in the town", s.opener));
        co_return;
    }
    if (!gatedServices_.empty()) {
        const TownService& s = kTownServices[gatedServices_.front()];
        const std::string wants = ServiceWants(s.npc);
        Unreached(s.step,
                  !FigureShown(s.npc)
                      ? fmt::format("{} never stood in the town", s.npc)
                      : fmt::format("{} serves a knight with {}, and none came on the way", s.npc, wants));
        co_return;
    }
    if (petNaming_) {
        Unreached("pet naming", "the knight never held the price of the pet's adoption");
        co_return;
    }
    Finish("every step reached", 0);
}

PlayTourDriver* StartPlayTour(bool townOnly) {
    engine::GameObject* go = engine::GameObject::Create("PlayTour");
    engine::DontDestroyOnLoad(go);
    PlayTourDriver* driver = go->AddComponent<PlayTourDriver>();
    driver->townOnly = townOnly;
    return driver;
}
