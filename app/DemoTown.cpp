// Developer demos "--demo town", "--demo level-selection", "--demo recovery", "--demo bubbles" and
// "--demo native-messages": the sample world's street built from its layout by the town controller,
// with the knight walking to the first house; the route selection over it showing the routes, then
// the areas; the recovery popup the go button opens when the knight is worn out; the indicator
// bubbles at both screen edges and over an NPC; and the quit prompt's panel over the street. The pieces are
// the bundle's own; only the HUD's frame is put together here.
#include "app/DemoTown.h"

#include <memory>
#include <string>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UILevelController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/LevelSave.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/services/NativeMessageController.h"
#include "game/town/RankingController.h"
#include "game/town/TownCamera.h"
#include "game/town/UIBackgroundController.h"
#include "game/town/UIIndicatorController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;

RectTransform* Rect(const char* name, GameObject* parent, engine::Vector2 anchor, engine::Vector2 size,
                    engine::Vector2 pos) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->setAnchorMin(anchor);
    rt->setAnchorMax(anchor);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return rt;
}

engine::Image* Picture(RectTransform* rt, const std::string& key) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->setSpriteKey("Assets/SCResources/" + key);
    return image;
}

/// The catalogues, a knight a few routes into the first world, and the main controller switched
/// off so nothing sends the game elsewhere.
void Catalogues() {
    InitController* init = DemoCatalogues();
    GameObject::Create("Ranking")->AddComponent<RankingController>();
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    auto slot = std::make_shared<SaveSlot>();
    slot->rank = 5;
    slot->setMaxItemTier(3);
    // Every route of the first world run once, so its houses and its routes are open.
    if (const auto& data = init->_curGameData)
        if (GameData::WorldPtr world = data->GetWorldByIndex(0))
            for (const auto& entry : world->assignedLevels)
                if (GameData::LevelPtr route = data->GetLevel(entry.name)) {
                    auto save = std::make_shared<LevelSave>(route->name);
                    save->stageCount = static_cast<int>(route->stages.size());
                    for (std::size_t i = 0; i < route->stages.size(); ++i)
                        save->stageSaves.push_back(std::make_shared<StageSave>());
                    slot->levelSaves.push_back(save);
                }
    if (!slot->levelSaves.empty())
        slot->levelSaves[0]->compiledStageSaves.push_back(std::make_shared<StageSave>(95.0f, false));
    main->LoadSaveSlot(slot, nullptr);
    main->setEnabled(false);
    GameObject::Create("Knight")->AddComponent<PlayerController>()->InitOld();
    // What he wears, so the town figure is dressed.
    auto* inventory = GameObject::Create("Inventory")->AddComponent<InventoryController>();
    for (const char* id : {"ARMOUR-1", "ARMOUR-2", "ARMOUR-3", "ARMOUR-4"}) {
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 1, 1), false, false);
        bool dual = false;
        inventory->Equip(id, dual);
    }
}

/// The town HUD's frame: the scroll view with its content (the knight figure joins it), the movement
/// points, the go button and the emblem, and the camera that draws the street.
UIVillageController* Hud(GameObject* canvas) {
    auto* viewRt = Rect("ScrollView", canvas, {0, 0}, {0, 0}, {0, 0});
    viewRt->setAnchorMax({1, 1});
    viewRt->setPivot({0, 0.5f});
    viewRt->gameObject()->AddComponent<engine::Image>()->setColor({0, 0, 0, 0});
    auto* view = viewRt->gameObject()->AddComponent<engine::ScrollRect>();
    view->setVertical(false);
    viewRt->gameObject()->AddComponent<UIBackgroundController>();
    auto* content = Rect("Content", viewRt->gameObject(), {0, 0.5f}, {1080, 1920}, {0, 0});
    content->setPivot({0, 0.5f});
    view->setContent(content);
    auto* points = GameObject::Create("movement points", content->gameObject());
    for (float x : {400.0f, 1500.0f, 2900.0f})
        GameObject::Create("Point", points)->transform()->setLocalPosition({x, 0, 0});
    // The town knight stands at the street's start, as start-up leaves him; he is dressed in
    // what he wears when he first walks.
    if (auto* tmpl = Quillora::Resources::Load<GameObject>("Prefabs/Player/pSkelAnim", CachedObjectTag::NONE))
        if (GameObject* knight = engine::Instantiate(tmpl, content->gameObject())) {
            knight->setName("village_satchelier");
            knight->setLayer(VillageController::UGUI_LAYER);
            for (int i = 0; i < knight->transform()->childCount(); ++i)
                knight->transform()->GetChild(i)->gameObject()->setLayer(VillageController::UGUI_LAYER);
            knight->transform()->setLocalPosition({-200, -20, 0});
            knight->transform()->setLocalScale({1.8f, 1.8f, 1});
            if (auto* renderer = knight->GetComponent<engine::SkeletonRenderer>()) {
                renderer->setSortingLayerName("UGUI");
                renderer->setSortingOrder(1000);
            }
        }

    auto* go = Rect("GoButton", canvas, {0.5f, 0.14f}, {360, 140}, {0, -320});
    Picture(go, "Sprites/UI/Town/go_button");
    go->gameObject()->AddComponent<engine::Button>();
    auto* goText = Rect("GoText", go->gameObject(), {0.5f, 0.5f}, {160, 64}, {0, 0});
    auto* goTextImage = Picture(goText, "Sprites/UI/Town/go_text");
    auto* emblem = Rect("Emblem", canvas, {0, 1}, {120, 120}, {90, -200});
    auto* emblemImage = Picture(emblem, "Sprites/UI/Ranks/C9");

    auto* hud = canvas->AddComponent<UIVillageController>();
    hud->scrollView = engine::Ref<engine::ScrollRect>(view);
    hud->movementPointHolder = engine::Ref<engine::Transform>(points->transform());
    hud->goBtn = engine::Ref<RectTransform>(go);
    hud->goButtonTextImage = engine::Ref<engine::Image>(goTextImage);
    hud->normalGoSprite = "Assets/SCResources/Sprites/UI/Town/go_text";
    hud->emblemIcon = engine::Ref<engine::Image>(emblemImage);
    hud->backgroundController =
        engine::Ref<UIBackgroundController>(viewRt->gameObject()->GetComponent<UIBackgroundController>());

    auto* cameraGo = GameObject::Create("Town Camera");
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->setCullingMask(1 << VillageController::UGUI_LAYER);
    camera->setDepth(1);
    cameraGo->AddComponent<TownCamera>();
    return hud;
}

/// Builds the street, walks the knight in and, for the route demo, opens the route selection.
enum class Mode { Street, Routes, Recovery, Bubbles, QuitPrompt };

class TownDemo : public engine::Behaviour {
  public:
    Mode mode = Mode::Street;
    engine::Ref<PopupManager> manager;

    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine ShowBubbles(VillageController* town);
    static engine::Routine Run(TownDemo* self) {
        if (LocalizationManager* lm = CachedObject::Lm()) co_await lm->LoadLanguage(DemoLanguage());
        if (PopupManager* pm = self->manager.get()) co_await pm->PopulatePopupArray();
        VillageController* town = VillageController::Instance();
        UIVillageController* hud = UIVillageController::Instance();
        if (!town || !hud) co_return;
        hud->setCurState(UIVillageController::State::IDLE);
        co_await town->StartRoutine(town->Setup());
        hud->SlideGoBtnUp(false, 0.0f, 0.0f);
        if (self->mode == Mode::Bubbles) {
            co_await ShowBubbles(town);
            co_return;
        }
        town->FocusOnNPC(town->firstActiveHouse, 0.4f, true);
        if (self->mode == Mode::Street) co_return;
        if (self->mode == Mode::QuitPrompt) {
            // The panel is made as start-up makes it, then the back key's prompt opens on it.
            if (NativeMessageController* messages = NativeMessageController::Instance()) messages->Init();
            if (MainController* main = MainController::Instance()) main->OpenQuitPrompt();
            co_return;
        }
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        if (self->mode == Mode::Recovery) {
            // Worn out after a route: the go button offers the recovery before the next one.
            Global::ignoreFinalChecking = true;
            if (PlayerController* knight = PlayerController::Instance())
                if (const auto& stats = knight->charStats()) stats->setHP(stats->MAXHP() * 0.2f);
            // Enough gems in the purse to pay for the heal.
            if (std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT()) slot->gem = 25;
            hud->UpdateToBattleBtnSprite();
            hud->OnBattleBtnClicked();
            co_return;
        }
        co_await engine::WaitForSeconds(0.6f);
        pm->OpenPopup("Level Selection");
        co_await engine::WaitForSeconds(1.5f);
        if (UILevelController* popup = UILevelController::Instance()) popup->OnBtn_Areas();
    }
};

/// In the square: the dateable there gets hers overhead, the smith's is at the left edge, the
/// road sign's at the right, and the idle reward's below the resource bar.
engine::Routine TownDemo::ShowBubbles(VillageController* town) {
    UIIndicatorController* bubbles = UIIndicatorController::Instance();
    if (!bubbles) co_return;
    // Three queued bubbles show at once here; the game keeps to two.
    bubbles->maxIndicators = 3;
    IndicatorInfo info;
    info.show = true;
    info.addToQueue = true;
    using Type = UIIndicatorController::IndicatorType;
    for (Type type : {Type::MAGNOLIA, Type::BLACKSMITH, Type::ROAD_SIGN}) bubbles->ShowIndicator(type, info);
    bubbles->ReOrder();
    town->FocusOnNPC(4, 0.3f, false);
    co_await engine::WaitForSeconds(0.5f);
    bubbles->InitIndicator();
    bubbles->ShowIndicators(true);
    bubbles->ShowFeedbackIndicator(true, UIIndicator::ScreenPosition::RIGHT);
}

/// The native-messages demo's keys: D hands the mailbox a two-button message, which shows as the
/// phone's alert next frame; the back key closes the quit panel while it is open, else leaves.
class MessageKeys : public engine::Behaviour {
  public:
    void Update() override {
        NativeMessageController* messages = NativeMessageController::Instance();
        if (engine::Input::GetKeyDown(engine::Key::D) && messages) {
            NativeMessageInfo info;
            info.type = UINativeMessage::NativeMessageType::DIALOG;
            info.title = "A letter for the knight";
            info.description = "Deliver it before the bells ring?";
            info.labels = {"btn_yes", "btn_no"};
            messages->Show(std::move(info));
        }
        if (!engine::Input::GetKeyDown(engine::Key::Back)) return;
        UINativeMessage* panel = messages ? messages->nativeMessagePanelLocal.get() : nullptr;
        if (panel && panel->gameObject()->activeSelf())
            panel->ButtonClicked(7);
        else
            engine::Application::Quit();
    }
};

void Build(Mode mode) {
    Catalogues();
    auto* canvas = GameObject::CreateWith<RectTransform>("DemoCanvas");
    canvas->setTag("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    if (mode == Mode::QuitPrompt) {
        auto* messages = GameObject::Create("NativeMessages")->AddComponent<NativeMessageController>();
        messages->nativeMessagePanel = "Assets/SCResources/Prefabs/UI/Native Message Panel.template";
        canvas->AddComponent<MessageKeys>();
    } else {
        canvas->AddComponent<QuitOnBack>();
    }
    Hud(canvas);
    engine::Bundle* bundle = engine::Bundle::Current();
    auto group = mode == Mode::Bubbles && bundle
                     ? bundle->LoadTemplate("Assets/SCResources/Prefabs/UI/Indicators.template")
                     : nullptr;
    if (!(group && group->root() && engine::Instantiate(group->root(), canvas)))
        GameObject::Create("Bubbles")->AddComponent<UIIndicatorController>();
    auto* village = GameObject::Create("VILLAGE")->AddComponent<VillageController>();
    (void)village;
    auto* demo = canvas->AddComponent<TownDemo>();
    demo->mode = mode;
    auto tmpl =
        bundle ? bundle->LoadTemplate("Assets/SCResources/Prefabs/UI/PopupManager.template") : nullptr;
    if (tmpl && tmpl->root())
        if (GameObject* managerGo = engine::Instantiate(tmpl->root(), canvas))
            if (auto* pm = managerGo->GetComponent<PopupManager>()) {
                pm->popupKeys = {"Assets/SCResources/Prefabs/UI/Popups/Level Selection.template",
                                 "Assets/SCResources/Prefabs/UI/Popups/Recovery.template"};
                demo->manager = engine::Ref<PopupManager>(pm);
            }
}

}  // namespace

void BuildTownDemo() {
    Build(Mode::Street);
}

void BuildLevelSelectionDemo() {
    Build(Mode::Routes);
}

void BuildRecoveryDemo() {
    Build(Mode::Recovery);
}

void BuildBubblesDemo() {
    Build(Mode::Bubbles);
}

void BuildNativeMessagesDemo() {
    Build(Mode::QuitPrompt);
}

}  // namespace app
