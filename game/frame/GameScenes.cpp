/*
 * Builds the start-up scenes as object trees in code and hands the builder functions to the scene
 * manager by name, so a tree comes into being when its builder runs, not at registration. The
 * builders share small helpers for rectangles, stretched panels, canvases, labels and a bar, then
 * store pointers to the finished parts in the scene's controller component. The loading scene also
 * embeds the update prompt, whose builder is public so that it can be used under another parent.
 * Component registration is separate: it ties types, and some of their methods, to names.
 */
#include "game/frame/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/registry/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/frame/BaseGameRequirementController.h"
#include "game/frame/InitController.h"
#include "game/frame/InitSceneController.h"
#include "game/frame/LocalizedText.h"
#include "game/frame/MenuController.h"
#include "game/frame/ObjectActivator.h"
#include "game/frame/SCLoadingScreenController.h"
#include "game/frame/SceneLoader.h"
#include "game/frame/SplashController.h"
#include "game/presentation/BasePopupAnimator.h"
#include "game/services/UIUpdateAvailable.h"

namespace {
using namespace engine;

// Used both as the width of the loading scene's track and as the controller's maximum bar length.
// The two must stay equal, or a full bar would stop short of the track's end or run past it.
constexpr float kBarWidth = 800.0f;

// CreateWith makes a RectTransform the object's transform, which is what allows the unchecked
// static_cast. Anchors and pivot keep their defaults here, so a caller that changes them has to
// restate the position if it depends on them.
RectTransform* UiRect(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    auto* g = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

// With the anchors on opposite corners of the parent, the size is an addition to the parent's
// size. The zero size and zero position therefore make the rectangle fill the parent exactly and
// follow it when it is resized.
RectTransform* Stretched(const char* name, GameObject* parent) {
    RectTransform* rt = UiRect(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    rt->setAnchorMin({0.0f, 0.0f});
    rt->setAnchorMax({1.0f, 1.0f});
    return rt;
}

// Without a parent the canvas becomes an object of its own, as in the splash scene; the loading
// scene passes its root so that canvas and controller stay separate objects.
GameObject* MakeCanvas(const char* name, GameObject* parent = nullptr) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    return go;
}

// Labels are switched off as raycast targets, so a caption lying over a button does not take the
// click meant for that button.
Text* Label(const char* name, GameObject* parent, Vector2 pos, int fontSize) {
    auto* text = UiRect(name, parent, pos, {900.0f, 90.0f})->gameObject()->AddComponent<Text>();
    text->setFontSize(fontSize);
    text->setAlignment(TextAnchor::MiddleCenter);
    text->setRaycastTarget(false);
    return text;
}

/// A bar growing rightwards from the left end of its track.
Image* Bar(GameObject* parent, Vector2 pos, float trackWidth, float startWidth) {
    auto* track = UiRect("LoadingTrack", parent, pos, {trackWidth, 40.0f});
    track->gameObject()->AddComponent<Image>()->setColor({0.1f, 0.1f, 0.12f, 1.0f});
    auto* fill = UiRect("LoadingBar", track->gameObject(), {0.0f, 0.0f}, {startWidth, 40.0f});
    // Both anchors sit on the middle of the track's left edge, so the size is an absolute width
    // and not relative to the track. With the pivot on the fill's own left edge, a change from 0
    // to 400 moves only the right end.
    fill->setAnchorMin({0.0f, 0.5f});
    fill->setAnchorMax({0.0f, 0.5f});
    fill->setPivot({0.0f, 0.5f});
    // Written again after the anchors and pivot, so that zero is measured from them and the fill
    // starts exactly at the track's left edge.
    fill->setAnchoredPosition({0.0f, 0.0f});
    auto* image = fill->gameObject()->AddComponent<Image>();
    image->setColor({0.95f, 0.7f, 0.2f, 1.0f});
    return image;
}

void BuildFirstScene() {
    auto* root = GameObject::Create("FirstScene");
    auto* check = root->AddComponent<BaseGameRequirementController>();
    PlatformRequirementInfo android;
    android.name = "Android";
    android.platform = DevicePlatform::ANDROID;
    android.rInfos = {{"Memory", DeviceSpec::RAM, 1228.0f}, {"Graphics", DeviceSpec::OPENGL_VERSION, 3.0f}};
    // The list is filled before InitSceneController joins the same object, so that component never
    // shares the object with an empty requirement list.
    check->prInfos = {android};
    root->AddComponent<InitSceneController>();
}

void BuildSplashScene() {
    auto* canvas = MakeCanvas("SplashCanvas");
    Stretched("Background", canvas)
        ->gameObject()
        ->AddComponent<Image>()
        ->setColor({0.05f, 0.05f, 0.08f, 1.0f});
    auto* logo =
        UiRect("Logo", canvas, {0.0f, 200.0f}, {600.0f, 300.0f})->gameObject()->AddComponent<Image>();
    logo->setSpriteKey("Assets/SCResources/Sprites/UI/logo");
    // This bar has no track: it is anchored to the left edge of the canvas itself, 500 units below
    // the middle, and starts with no width. Bar() is not used because it would add a track and
    // place the fill inside it.
    auto* bar = UiRect("LoadingBar", canvas, {0.0f, -500.0f}, {0.0f, 40.0f});
    bar->setAnchorMin({0.0f, 0.5f});
    bar->setAnchorMax({0.0f, 0.5f});
    bar->setPivot({0.0f, 0.5f});
    bar->setAnchoredPosition({0.0f, -500.0f});
    auto* barImage = bar->gameObject()->AddComponent<Image>();
    barImage->setColor({0.95f, 0.7f, 0.2f, 1.0f});
    auto* splash = canvas->AddComponent<SplashController>();
    splash->logo = logo;
    splash->loadingBar = barImage;
    splash->fakeLoadingText = Label("FakeLoadingText", canvas, {0.0f, -580.0f}, 48);
    splash->fakeLoadintTextDetail = Label("FakeLoadingTextDetail", canvas, {0.0f, -650.0f}, 36);
}

void BuildLoadingScene() {
    auto* root = GameObject::Create("LoadingScreen");
    // The controller sits on the root and not on the canvas, because the canvas is deactivated
    // below and a component on an inactive object would be inactive with it.
    auto* screen = root->AddComponent<SCLoadingScreenController>();
    auto* canvas = MakeCanvas("LoadingCanvas", root);
    // Above the main scene's canvases, popups and curtain until start-up reports the full value.
    canvas->GetComponent<Canvas>()->setSortingLayerName("ScreenFade");
    canvas->GetComponent<Canvas>()->setSortingOrder(1000);
    canvas->SetActive(false);  // shown by the first progress report
    // Everything visible hangs under this one group, so its CanvasGroup covers the background,
    // logo, bar, labels and update prompt together.
    auto* group = Stretched("Group", canvas)->gameObject();
    group->AddComponent<CanvasGroup>();
    Stretched("Background", group)
        ->gameObject()
        ->AddComponent<Image>()
        ->setColor({0.05f, 0.05f, 0.08f, 1.0f});
    auto* logo = UiRect("Logo", group, {0.0f, 200.0f}, {600.0f, 300.0f})->gameObject()->AddComponent<Image>();
    logo->setSpriteKey("Assets/SCResources/Sprites/UI/logo");
    screen->logo = logo;
    screen->loadingBar = Bar(group, {0.0f, -500.0f}, kBarWidth, 0.0f);
    screen->maxLoadingBarLenght = kBarWidth;
    screen->loadingText = Label("LoadingText", group, {0.0f, -580.0f}, 48);
    screen->loadingTextDetail = Label("LoadingTextDetail", group, {0.0f, -650.0f}, 36);
    screen->loadingCanvas = canvas;

    // Built last, which makes the prompt the group's last child, after the background, bar and
    // labels it has to cover.
    UIUpdateAvailable* panel = BuildUpdateAvailablePrompt(group);
    screen->updateAvailablePanel = panel;
}

void BuildMainSceneLoader() {
    GameObject::Create("MainSceneLoader")->AddComponent<SceneLoader>();
}
}  // namespace

// The dark, stretched image fills the parent and forms the prompt's backdrop. Label and button
// pointers are stored only after AddComponent has returned, so code that runs while the panel is
// being added cannot rely on them. The description gets no localization id here, unlike the two
// button captions.
UIUpdateAvailable* BuildUpdateAvailablePrompt(engine::GameObject* parent) {
    using namespace engine;
    auto* prompt = Stretched("UpdateAvailable", parent)->gameObject();
    prompt->AddComponent<Image>()->setColor({0.0f, 0.0f, 0.0f, 0.8f});
    prompt->AddComponent<PopupAnimation>();
    auto* panel = prompt->AddComponent<UIUpdateAvailable>();
    panel->descriptionLabel = Label("Description", prompt, {0.0f, 150.0f}, 44);
    // The click handlers copy this Ref instead of the raw pointer and test it before the call, so
    // a click that finds it empty does nothing.
    Ref<UIUpdateAvailable> panelRef(panel);
    auto* store = UiRect("GoToStoreButton", prompt, {0.0f, -100.0f}, {400.0f, 140.0f})->gameObject();
    store->AddComponent<Image>()->setColor({0.2f, 0.6f, 0.3f, 1.0f});
    auto* storeButton = store->AddComponent<Button>();
    storeButton->onClick().AddListener(panel, [panelRef] {
        if (panelRef) panelRef->GoToStoreButtonClicked();
    });
    auto* storeCaption = Label("Caption", store, {0.0f, 0.0f}, 44);
    storeCaption->gameObject()->AddComponent<LocalizedText>()->localizationId = "update_available_btn_store";
    auto* close = UiRect("CloseButton", prompt, {0.0f, -280.0f}, {400.0f, 140.0f})->gameObject();
    close->AddComponent<Image>()->setColor({0.85f, 0.45f, 0.15f, 1.0f});
    auto* closeButton = close->AddComponent<Button>();
    closeButton->onClick().AddListener(panel, [panelRef] {
        if (panelRef) panelRef->CloseButtonClicked();
    });
    auto* closeCaption = Label("Caption", close, {0.0f, 0.0f}, 44);
    closeCaption->gameObject()->AddComponent<LocalizedText>()->localizationId = "update_available_btn_later";
    panel->goToStoreButton = storeButton;
    panel->closeButton = closeButton;
    // Deactivated only once the whole tree is built and wired; whoever shows the prompt has to
    // activate this object, which is the panel's own.
    prompt->SetActive(false);
    return panel;
}

void RegisterGameScenes() {
    // The strings are the keys by which scenes are loaded, so they must match the callers'
    // spelling. They need not match object names: "LoadingLoader" builds an object called
    // "LoadingScreen".
    SceneManager& scenes = Scenes();
    scenes.RegisterScene("FirstScene", BuildFirstScene);
    scenes.RegisterScene("SplashScene", BuildSplashScene);
    scenes.RegisterScene("LoadingLoader", BuildLoadingScene);
    scenes.RegisterScene("MainSceneLoader", BuildMainSceneLoader);
}

void RegisterStartupComponents(ComponentRegistry& registry) {
    // A method can be reached by name only if it is listed here, so renaming a C++ method leaves
    // its string, and the data that uses it, unchanged.
    registry.Register<InitController>("InitController")
        .Method("FindAndDeleteCaches", &InitController::FindAndDeleteCaches)
        .Method("ResetStartGameTime", &InitController::ResetStartGameTime);
    registry.Register<ObjectActivator>("ObjectActivator").Method("EnableAll", &ObjectActivator::EnableAll);
    registry.Register<SceneLoader>("SceneLoader");
    registry.Register<MenuController>("MenuController").Method("Enable", &MenuController::Enable);
    registry.Register<SplashController>("SplashController");
    registry.Register<SCLoadingScreenController>("SCLoadingScreenController")
        .Method("QueFromUpdateAvailable", &SCLoadingScreenController::QueFromUpdateAvailable);
    registry.Register<BaseGameRequirementController>("BaseGameRequirementController");
    registry.Register<InitSceneController>("InitSceneController");
    registry.Register<UIUpdateAvailable>("UIUpdateAvailable")
        .Method("CloseButtonClicked", &UIUpdateAvailable::CloseButtonClicked)
        .Method("GoToStoreButtonClicked", &UIUpdateAvailable::GoToStoreButtonClicked);
}
