// Developer scenes for the two settings popups, each the bundle's own template registered with
// the bundle's popup manager. The settings tour presses the music button past its last level,
// opens the language list and picks French, cycles the version label, then goes back to English; the pause
// tour lets a knight run, pauses the battle behind the popup and resumes it. Afterwards both are the
// player's.
#include "app/DemoSettings.h"

#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/UIBattleController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UISetting.h"
#include "game/presentation/UISettingsController.h"
#include "game/services/GameServiceManager.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr const char* kUi = "Assets/SCResources/Prefabs/UI/";

GameObject* MakeCanvas(engine::Color background) {
    auto* canvasGo = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvasGo->setTag("MainCanvas");
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();
    if (background.a > 0.0f) {
        auto* bg = static_cast<RectTransform*>(
            GameObject::CreateWith<RectTransform>("Background", canvasGo)->transform());
        bg->setAnchorMin({0.0f, 0.0f});
        bg->setAnchorMax({1.0f, 1.0f});
        bg->setSizeDelta({0.0f, 0.0f});
        bg->gameObject()->AddComponent<engine::Image>()->setColor(background);
    }
    return canvasGo;
}

PopupManager* MakePopupManager(GameObject* canvas) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto t = bundle ? bundle->LoadTemplate(std::string(kUi) + "PopupManager.template") : nullptr;
    if (!t || !t->root()) {
        engine::Log::Error("Settings demo: the popup manager template cannot be loaded");
        return nullptr;
    }
    PopupManager* pm = engine::Instantiate(t->root(), canvas)->GetComponent<PopupManager>();
    pm->popupKeys.clear();  // the demo registers its own popup
    return pm;
}

/// Registers one popup template by its bundle path, as start-up does for all of them.
engine::Routine RegisterPopup(PopupManager* pm, std::string path) {
    engine::Bundle* bundle = engine::Bundle::Current();
    auto t = bundle ? bundle->LoadTemplate(std::string(kUi) + path) : nullptr;
    if (!t || !t->root()) {
        engine::Log::Errorf("Settings demo: {} cannot be loaded", path);
        co_return;
    }
    pm->popups.emplace_back(t->root()->GetComponent<BasePopupAnimator>());
    co_await pm->PopulatePopupArray();
}

/// Drives the town's settings screen through its tour, then hands the back key to the screen.
class SettingsDemo : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;

    void Start() override { StartRoutine(Tour(this)); }

    void Update() override {
        if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
        PopupManager* pm = manager.get();
        UISettingsController* screen = UISettingsController::Instance();
        if (pm && pm->IsPopupInQueue("Settings Village") && !pm->AnyPopupTweening() && screen)
            screen->EscapeButtonClicked();
        else if (pm && !pm->AnyPopupInQueue())
            engine::Application::Quit();
    }

  private:
    static engine::Routine Tour(SettingsDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        if (LocalizationManager* lm = LocalizationManager::Instance())
            co_await lm->LoadLanguage(DemoLanguage());
        // A signed-in game service and the saved-game handler, so the cloud row shows its live state.
        Quillora::CloudSaves::CloudSaveManager::Init();
        if (auto* services = Quillora::GameServices::GameServiceManager::Instance())
            co_await services->Init();
        co_await RegisterPopup(pm, "Popups/Settings Village.template");
        pm->OpenPopup("Settings Village");
        UISettingsController* screen = UISettingsController::Instance();
        if (!screen) co_return;
        engine::Ref<UISettingsController> ref(screen);
        co_await engine::WaitForSecondsRealtime(0.5f);
        if (ref) ref->BGMButtonClicked();  // the default level 2 goes to 3
        co_await engine::WaitForSecondsRealtime(0.15f);
        if (ref) ref->BGMButtonClicked();  // past the last level: off, in the off look
        co_await engine::WaitForSecondsRealtime(0.1f);
        if (ref) ref->LanguagesButtonClicked();
        co_await engine::WaitForSecondsRealtime(0.55f);
        if (ref) ref->ChooseLanguageButtonClicked("French");
        co_await engine::WaitForSecondsRealtime(0.5f);
        if (ref) ref->VersionLabelClicked();  // the player id, copied
        co_await engine::WaitForSecondsRealtime(0.6f);
        // Back to English, so the screen the tour leaves (and the saved choice) reads as it began.
        if (ref) ref->LanguagesButtonClicked();
        co_await engine::WaitForSecondsRealtime(0.55f);
        if (ref) ref->ChooseLanguageButtonClicked("English");
    }
};

/// Drives the battle pause: opens it over the running knight, then resumes.
class PauseDemo : public engine::Behaviour {
  public:
    engine::Ref<PopupManager> manager;

    void Start() override { StartRoutine(Tour(this)); }

    void Update() override {
        if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
        PopupManager* pm = manager.get();
        if (!pm || pm->AnyPopupTweening()) return;
        if (pm->AnyPopupInQueue())
            pm->OpenPreviousPopup(true, false);  // closing the pause by any path resumes
        else
            engine::Application::Quit();
    }

    void OpenPause() {
        PopupManager* pm = manager.get();
        if (!pm || pm->IsPopupInQueue("Settings")) return;
        pm->OpenPopup("Settings");
    }

  private:
    static engine::Routine Tour(PauseDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        if (LocalizationManager* lm = LocalizationManager::Instance())
            co_await lm->LoadLanguage(DemoLanguage());
        co_await RegisterPopup(pm, "Popups/Settings.template");
        co_await engine::WaitForSecondsRealtime(0.7f);
        self->OpenPause();
        co_await engine::WaitForSecondsRealtime(2.5f);
        if (UISetting* pause = CachedObject::UI_SETTING()) pause->OnBtn_Close();
    }
};

RectTransform* Rect(const char* name, GameObject* parent, engine::Vector2 pos, engine::Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

engine::Text* Caption(GameObject* parent, const char* s, int size) {
    RectTransform* rt = Rect("Label", parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    rt->setAnchorMin({0.0f, 0.0f});
    rt->setAnchorMax({1.0f, 1.0f});
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->setText(s);
    t->setFontSize(size);
    t->setAlignment(engine::TextAnchor::MiddleCenter);
    t->setRaycastTarget(false);
    return t;
}

/// The battle on scaled time: a running knight, a bobbing chest and sparks, all of which stop
/// when the game's time stops.
void BuildBattleWorld() {
    // The main controller puts the camera home at y -200, so the figures stand above the popup.
    auto* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->AddComponent<engine::Camera>()->setOrthographicSize(480.0f);

    DemoRunningKnight({-150.0f, 50.0f, 0.0f});

    auto* chest = GameObject::Create("Chest");
    chest->transform()->setPosition({170.0f, 80.0f, 0.0f});
    auto* sprite = chest->AddComponent<engine::SpriteRenderer>();
    sprite->setCollectionKey("Sprites/Sample");
    sprite->SetSprite("chest");
    engine::Tweens::LocalMoveY(chest->transform(), 150.0f, 0.6f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);

    auto* sparks = GameObject::Create("Sparks");
    sparks->transform()->setPosition({20.0f, 190.0f, 0.0f});
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->setLoop(true);
    ps->setDuration(2.0f);
    ps->setStartLifetime(1.0f, 2.0f);
    ps->setStartSpeed(120.0f);
    ps->setStartSize(14.0f);
    ps->setRateOverTime(40.0f);
    ps->setStartColor({1.0f, 0.8f, 0.3f, 1.0f});
    sparks->AddComponent<engine::ParticleSystemRenderer>();
    ps->Play();
}

}  // namespace

void BuildSettingsDemo() {
    GameObject* canvas = MakeCanvas({0.35f, 0.52f, 0.36f, 1.0f});
    // The main controller lends its services (levels, labels, the save slot); start-up, which
    // would switch its frame loop on, is not part of this scene, so the screen takes the back key.
    GameObject::Create("Main")->AddComponent<MainController>();
    auto* demo = canvas->AddComponent<SettingsDemo>();
    if (PopupManager* pm = MakePopupManager(canvas)) demo->manager = engine::Ref<PopupManager>(pm);
}

void BuildPauseDemo() {
    BuildBattleWorld();
    GameObject* canvas = MakeCanvas({0.0f, 0.0f, 0.0f, 0.0f});
    // The pause only answers once start-up is done, so start-up is put straight into its game
    // state. The main controller comes after it and keeps its frame loop off (start-up would
    // enable it and load the town); the demo closes the pause on the back key as it would.
    auto* init = GameObject::Create("Init")->AddComponent<InitController>();
    init->StopAllRoutines();
    init->setCurState(InitController::State::Game);
    GameObject::Create("Main")->AddComponent<MainController>();
    GameObject::Create("Battle HUD", canvas)->AddComponent<UIBattleController>();

    auto* demo = canvas->AddComponent<PauseDemo>();
    PopupManager* pm = MakePopupManager(canvas);
    if (pm) demo->manager = engine::Ref<PopupManager>(pm);

    RectTransform* pauseButton = Rect("PauseButton", canvas, {380.0f, -820.0f}, {240.0f, 120.0f});
    pauseButton->gameObject()->AddComponent<engine::Image>()->setColor({0.26f, 0.5f, 0.78f, 1.0f});
    auto* button = pauseButton->gameObject()->AddComponent<engine::Button>();
    engine::Ref<PauseDemo> ref(demo);
    button->onClick().AddListener(demo, [ref] {
        if (ref) ref->OpenPause();
    });
    Caption(pauseButton->gameObject(), "II", 64);
    if (pm) pm->transform()->SetAsLastSibling();
}

}  // namespace app
