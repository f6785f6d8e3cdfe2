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
#include "game/battle/UILevelController.h"
#include "game/battle/UILevelSlot.h"
#include "game/devtools/LayoutCheck.h"
#include "game/devtools/RoutePresses.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIPlayerName.h"
#include "game/quests/UIQuestLoading.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Game seconds each kind of wait may take before its step counts as unreached.
constexpr double kStartBound = 240.0;
constexpr double kSettleBound = 180.0;
constexpr double kScreenBound = 5.0;
constexpr double kRouteBound = 900.0;
constexpr double kIdleBound = 10.0;
constexpr double kPressEvery = 0.5;

bool Arrived(MainController::State state) {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->InitCompleted() && !main->isChangingState && main->CurState() == state;
}

engine::GameObject* ShownPopup() {
    PopupManager* popups = PopupManager::Instance();
    return popups && !popups->AnyPopupTweening() ? popups->GetShowingPopup(true) : nullptr;
}

bool NoPopup() {
    PopupManager* popups = PopupManager::Instance();
    return !popups || (!popups->AnyPopupTweening() && !popups->GetShowingPopup(true));
}

bool TownIdle() {
    VillageController* town = VillageController::Instance();
    UIDialogueController* box = UIDialogueController::Instance();
    return Arrived(MainController::State::VILLAGE) && town &&
           town->CurState() == VillageController::State::IDLE && !town->transitionInProcess &&
           !DialogueList::DialogueRunning() && !(box && box->isActiveAndEnabled()) && NoPopup();
}

/// The town shows the button that opens a screen (a gate on progress may hold it back).
bool OpenerShown(const char* opener) {
    const TapCheck c = TapPlayer::Check(TapTarget::Named(opener));
    return c.element && c.element->activeInHierarchy();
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
    {"quest box", "BottomBar/Quest", nullptr},
    {"card", "BottomBar/Card", nullptr},
    {"bag", "BottomBar/Inventory", nullptr},
    {"shop", "BottomBar/Shop", nullptr},
    {"settings", "MainCanvas/SettingButton", nullptr},
    {"achievements", "MainCanvas/SettingButton", "AchievementButton"},
    {"statistics", "MainCanvas/SettingButton", "StatisticsButton"},
    {"ranking", "MainCanvas/SettingButton", "LeaderboardButton"},
};

/// The NPC services of the town, by the NPC a player taps.
struct TownService {
    const char* step;
    const char* npc;
};
constexpr TownService kTownServices[] = {
    {"blacksmith", "blacksmith"},    {"alchemy", "alchemist"},    {"inn", "innkeeper"},
    {"pet adoption", "pet_biscuit"}, {"notice board", "postbox"},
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
    if (!LayoutFine(step, naming->gameObject())) co_return;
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
    Emit("screen", fmt::format(R"("step":{},"screen":"Player Name","open":false)", QuotedJson(step)));
    Reached(step);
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
    if (!LayoutFine(step, screen)) co_return;
    if (!inner.empty()) {
        co_await Press(TapTarget::Named(inner, screen), step, R"("on":"inner")");
        if (finished_) co_return;
        // What the inner button leads to: another screen over this one, or a panel inside it.
        co_await Await([] { return ShownPopup() != nullptr; }, kScreenBound, step,
                       "a screen after pressing " + inner);
        if (finished_) co_return;
        engine::GameObject* shown = ShownPopup();
        Emit("screen", fmt::format(R"("step":{},"screen":{},"open":true)", QuotedJson(step),
                                   QuotedJson(shown == screen ? outer + "/" + inner : shown->name())));
        if (!LayoutFine(step, shown)) co_return;
    }
    // Every screen that is up closes by its own buttons, the inner one first.
    const double since = engine::Time::unscaledTime();
    while (!finished_ && !NoPopup()) {
        if (engine::Time::unscaledTime() - since > kScreenBound * 4) {
            Unreached(step, "the screen " + outer + " did not close by its own buttons");
            co_return;
        }
        if (engine::GameObject* shown = ShownPopup()) {
            const std::string name = shown->name();
            co_await Press(CloseButtonOf(shown), step, R"("on":"close")");
            if (finished_) co_return;
            Emit("screen",
                 fmt::format(R"("step":{},"screen":{},"open":false)", QuotedJson(step), QuotedJson(name)));
        }
        co_await engine::NextFrame{};
    }
    if (!finished_) Reached(step);
}

engine::Routine PlayTourDriver::VisitFigure(std::string step, std::string npc) {
    co_await Settle(step);
    if (finished_) co_return;
    NPCController* figure = NPCController::GetNPC(npc, false);
    if (!figure || !figure->gameObject()->activeInHierarchy()) {
        Unreached(step, "no " + npc + " stands in the town");
        co_return;
    }
    co_await Press(TapTarget::Figure(figure->gameObject()), step,
                   fmt::format(R"("npc":{})", QuotedJson(npc)));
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
    if (!LayoutFine(step, screen)) co_return;
    const std::string name = screen->name();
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
}

engine::Routine PlayTourDriver::Tour() {
    Emit("tour", "");
    co_await NameEntry();
    if (finished_) co_return;
    co_await Settle("town");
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
    for (const TownService& s : kTownServices) {
        if (tourWorld >= 0) break;
        co_await VisitFigure(s.step, s.npc);
        if (finished_) co_return;
    }
    co_await Routes();
    if (finished_) co_return;
    if (!gated_.empty()) {
        const TownScreen& s = kTownScreens[gated_.front()];
        Unreached(s.step, fmt::format("its button {} never showed in the town", s.opener));
        co_return;
    }
    Finish("every step reached", 0);
}

PlayTourDriver* StartPlayTour() {
    engine::GameObject* go = engine::GameObject::Create("PlayTour");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<PlayTourDriver>();
}
