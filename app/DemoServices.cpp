// Each scene is the bundle's own template (or the loading screen's own builder) on a plain
// canvas: the redeem box opens from the town's settings screen and a code is typed into it; the
// bug-report form opens as the redeem box's support word opens it; the update prompt shows for
// an optional update; the social popup shows the follow-us prompt. Afterwards they are the
// player's; the back key quits.
#include "app/DemoServices.h"

#include <string>

#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/GameScenes.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UISettingsController.h"
#include "game/services/FeedbackPopupController.h"
#include "game/services/UIRedeem.h"
#include "game/services/UIUpdateAvailable.h"
#include "game/services/UserReporting.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr const char* kUi = "Assets/SCResources/Prefabs/UI/";
constexpr const char* kMainScene = "Assets/SCResources/MainSceneRoot/MainSceneRoot.template";
/// What the redeem demo types.
constexpr const char* kDemoCode = "SPRING-LANTERN-26";

// The background is created first, so whatever a scene later parents to this canvas becomes a
// later sibling of it and is drawn over it.
GameObject* MakeCanvas() {
    auto* canvasGo = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvasGo->setTag("MainCanvas");
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();
    auto* bg = static_cast<RectTransform*>(
        GameObject::CreateWith<RectTransform>("Background", canvasGo)->transform());
    // Anchors in opposite corners with a zero size delta keep the background exactly as large as
    // the canvas, whatever the window size.
    bg->setAnchorMin({0.0f, 0.0f});
    bg->setAnchorMax({1.0f, 1.0f});
    bg->setSizeDelta({0.0f, 0.0f});
    bg->gameObject()->AddComponent<engine::Image>()->setColor({0.35f, 0.52f, 0.36f, 1.0f});
    return canvasGo;
}

// Returns null, after one error line, when there is no bundle or the template is missing. The
// builders then leave the demo's manager empty, and the tour ends at its own null check.
PopupManager* MakePopupManager(GameObject* canvas) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto t = bundle ? bundle->LoadTemplate(std::string(kUi) + "PopupManager.template") : nullptr;
    if (!t || !t->root()) {
        engine::Log::Error("Services demo: the popup manager template cannot be loaded");
        return nullptr;
    }
    PopupManager* pm = engine::Instantiate(t->root(), canvas)->GetComponent<PopupManager>();
    pm->popupKeys.clear();  // the demo registers its own popup
    return pm;
}

// The path is relative to kUi: "Popups/Social Popup.template" loads
// "Assets/SCResources/Prefabs/UI/Popups/Social Popup.template". It is taken by value so the
// coroutine keeps its own string for as long as it runs. A missing template is logged and ends
// only this routine; the awaiting tour carries on.
engine::Routine RegisterPopup(PopupManager* pm, std::string path) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto t = bundle ? bundle->LoadTemplate(std::string(kUi) + path) : nullptr;
    if (!t || !t->root()) {
        engine::Log::Errorf("Services demo: {} cannot be loaded", path);
        co_return;
    }
    // The entry is the animator on the template's own root, not on an instantiated copy. It has to
    // be in the list before the array is populated, and the tours wait for that to finish before
    // they open a popup by name.
    pm->popups.emplace_back(t->root()->GetComponent<BasePopupAnimator>());
    co_await pm->PopulatePopupArray();
}

/// A copy of one of the main scene's root objects.
GameObject* FromMainScene(const char* name) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto tmpl = bundle ? bundle->LoadTemplate(kMainScene) : nullptr;
    engine::Transform* part = tmpl && tmpl->root() ? tmpl->root()->transform()->Find(name) : nullptr;
    if (!part) {
        engine::Log::Errorf("Services demo: the main scene has no {}", name);
        return nullptr;
    }
    // No parent is passed, so the copy stands on its own and not under the demo's canvas.
    return engine::Instantiate(part->gameObject());
}

/// The scene's tour, then the back key quits.
class ServicesDemo : public engine::Behaviour {
  public:
    // Chooses the tour's branch. Redeem and SocialPopup work through manager, BugReport and
    // UpdateAvailable through target; the builder fills in only the one its kind needs.
    enum class Kind { Redeem, BugReport, UpdateAvailable, SocialPopup };
    Kind kind = Kind::Redeem;
    // The builders set kind and these references after adding the component, so the scene depends
    // on Start running later than that. An empty reference ends the branch early or makes it do
    // nothing.
    engine::Ref<PopupManager> manager;
    engine::Ref<GameObject> target;

    // The routine gets a Ref instead of a plain pointer so that, after waiting for the language,
    // it can tell whether the component still exists.
    void Start() override { StartRoutine(Tour(engine::Ref<ServicesDemo>(this))); }
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::Back)) engine::Application::Quit();
    }

  private:
    static engine::Routine Tour(engine::Ref<ServicesDemo> self) {
        // The texts are loaded before any popup opens. The language is fixed to English here,
        // whatever the preferences hold, unlike scenes that ask DemoLanguage.
        if (LocalizationManager* lm = LocalizationManager::Instance())
            co_await lm->LoadLanguage(engine::SystemLanguage::English);
        if (!self) co_return;
        switch (self->kind) {
            case Kind::Redeem: {
                PopupManager* pm = self->manager.get();
                if (!pm) co_return;
                co_await RegisterPopup(pm, "Popups/Settings Village.template");
                pm->OpenPopup("Settings Village");
                // The pauses let each popup come up before the next step touches it. They count
                // real time, so the tour would go on even if game time were stopped.
                co_await engine::WaitForSecondsRealtime(0.6f);
                UISettingsController* screen = UISettingsController::Instance();
                if (!screen) co_return;
                screen->RedeemButtonClicked();
                co_await engine::WaitForSecondsRealtime(0.6f);
                UIRedeem* box = screen->redeemPopup ? screen->redeemPopup->GetComponent<UIRedeem>() : nullptr;
                // The code is only put in the field; the tour does not go on to submit it.
                if (box && box->inputText) box->inputText->setText(kDemoCode);
                break;
            }
            case Kind::BugReport: {
                // The host is the copy taken from the main scene. If that lookup failed it is
                // null, and the scene stays a plain canvas with the back key still working.
                GameObject* host = self->target.get();
                auto* reporting = host ? host->GetComponent<UserReporting::UserReporting>() : nullptr;
                if (!reporting) co_return;
                reporting->Init();
                reporting->PrepareUserReporting();
                break;
            }
            case Kind::UpdateAvailable: {
                GameObject* host = self->target.get();
                // The target is the canvas itself, so the search goes through its children;
                // passing true includes inactive ones, so a prompt that starts hidden is found
                // too.
                auto* prompt = host ? host->GetComponentInChildren<UIUpdateAvailable>(true) : nullptr;
                if (prompt) prompt->ShowPopup(true, true);
                break;
            }
            case Kind::SocialPopup: {
                PopupManager* pm = self->manager.get();
                if (!pm) co_return;
                // The popup is registered before the feedback controller is asked to check, so the
                // manager already knows it if the check opens it.
                co_await RegisterPopup(pm, "Popups/Social Popup.template");
                if (FeedbackPopupController* feedback = FeedbackPopupController::Instance()) {
                    feedback->SetSwitch("world", 3);
                    feedback->CheckSocialMedia(true);
                }
                break;
            }
        }
    }
};

// Puts the demo on the canvas and sets its kind. The caller must still supply manager or target
// before the tour starts.
ServicesDemo* MakeDemo(ServicesDemo::Kind kind, GameObject* canvas) {
    auto* demo = canvas->AddComponent<ServicesDemo>();
    demo->kind = kind;
    return demo;
}

}  // namespace

void BuildRedeemDemo() {
    GameObject* canvas = MakeCanvas();
    GameObject::Create("Main")->AddComponent<MainController>();
    ServicesDemo* demo = MakeDemo(ServicesDemo::Kind::Redeem, canvas);
    if (PopupManager* pm = MakePopupManager(canvas)) demo->manager = engine::Ref<PopupManager>(pm);
}

void BuildBugReportDemo() {
    GameObject* canvas = MakeCanvas();
    ServicesDemo* demo = MakeDemo(ServicesDemo::Kind::BugReport, canvas);
    demo->target = engine::Ref<GameObject>(FromMainScene("UserReporting"));
}

void BuildUpdateAvailableDemo() {
    GameObject* canvas = MakeCanvas();
    ServicesDemo* demo = MakeDemo(ServicesDemo::Kind::UpdateAvailable, canvas);
    // The prompt comes from the loading screen's builder and hangs under the canvas, which is why
    // the canvas is handed over as the target.
    BuildUpdateAvailablePrompt(canvas);
    demo->target = engine::Ref<GameObject>(canvas);
}

void BuildSocialPopupDemo() {
    GameObject* canvas = MakeCanvas();
    // The popup fills itself when opened in the game state.
    auto* init = GameObject::Create("Init")->AddComponent<InitController>();
    // Start-up's routines are stopped before the state is set by hand, so they cannot carry on and
    // move the controller out of the Game state.
    init->StopAllRoutines();
    init->setCurState(InitController::State::Game);
    // The returned pointer is not kept, because the tour reaches the controller through its
    // Instance().
    FromMainScene("FeedbackPopupController");
    ServicesDemo* demo = MakeDemo(ServicesDemo::Kind::SocialPopup, canvas);
    if (PopupManager* pm = MakePopupManager(canvas)) demo->manager = engine::Ref<PopupManager>(pm);
}

}  // namespace app
