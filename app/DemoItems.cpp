// The item screens' developer scenes. Each runs start-up's finished state in small (catalogues, a
// main controller with its save slot, the inventory, a popup manager holding the screen's popups)
// and opens the screen with sample stacks.
#include "app/DemoItems.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoScenes.h"
#include "app/DemoSetup.h"
#include "engine/assets/Bundle.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemDisplay.h"
#include "game/items/UIItemEquippedAnim.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"

namespace app {
namespace {

using engine::GameObject;

GameObject* Canvas() {
    return MakeDemoCanvas({0.33f, 0.42f, 0.5f, 1.0f});
}

/// Start-up's finished state with the shipped catalogues, a save slot holding sample stacks.
void StartUp() {
    InitController* init = DemoCatalogues();
    // What the server's settings would say: a discount on the middle gem pack.
    init->gameSettings = engine::OrderedJson::object();
    init->gameSettings["satchelier.gems2"] = "25";
    auto* main = GameObject::Create("Main")->AddComponent<MainController>();
    auto* inventory = main->gameObject()->AddComponent<InventoryController>();
    // The UI's sprite lookup with the rarity colours and gem pictures the item screens read.
    auto* game = GameObject::Create("UIGame")->AddComponent<UIGameController>();
    game->itemRarityColor = {"5A4632FF", "2F6FC8FF", "8E3FC8FF", "D9901AFF"};
    for (const char* rank : {"common", "epic", "rare", "legendary"})
        game->itemGems.push_back(std::string("Assets/SCResources/Sprites/ItemsUI/gem_") + rank);
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        slot->gem = 120;
        slot->coin = 2400;
        slot->setMaxItemTier(2);
    }
    const ItemData* catalogue = init->_curItemData.get();
    if (!catalogue) return;
    int added = 0;
    for (const auto& item : catalogue->items) {
        if (!item || item->name == "Coin" || item->name == "Gem" || added >= 9) continue;
        inventory->Add(std::make_shared<ItemData::SimpleItem>(item->Simple(1 + added % 4)), false, false);
        ++added;
    }
    if (!catalogue->armours.empty() && catalogue->armours.front())
        inventory->Add(std::make_shared<ItemData::SimpleItem>(catalogue->armours.front()->Simple(1)), false,
                       false);
}

/// Opens one popup once the language and the popups are loaded, then runs its step.
class ItemsDemo : public engine::Behaviour {
  public:
    enum class Kind { PremiumShop, Bag, ItemPanel, ItemDetail, Blacksmith, Alchemy };
    Kind kind = Kind::Bag;
    engine::Ref<PopupManager> manager;
    void Start() override { StartRoutine(Run(this)); }

  private:
    static engine::Routine Run(ItemsDemo* self) {
        PopupManager* pm = self->manager.get();
        if (!pm) co_return;
        co_await DemoPopupsReady(pm);
        switch (self->kind) {
            case Kind::PremiumShop:
                pm->OpenPopup("Premium Shop");
                break;
            case Kind::Bag:
                pm->OpenPopup("Inventory");
                break;
            case Kind::ItemPanel: {
                pm->OpenPopup("Item Display");
                InventoryController* inventory = CachedObject::INVENTORY();
                UIItemDisplay* panel = UIItemDisplay::Instance();
                const auto armours = inventory ? inventory->GetArmours() : InventoryController::Stacks{};
                if (panel && !armours.empty()) panel->Open(armours.front(), UIItemDisplay::Type::UPGRADE, {});
                break;
            }
            case Kind::ItemDetail: {
                pm->OpenPopup("Item Display");
                InventoryController* inventory = CachedObject::INVENTORY();
                UIItemDisplay* panel = UIItemDisplay::Instance();
                auto buckler = inventory ? inventory->GetItemInInventory("ARMOUR-32") : nullptr;
                if (panel && buckler) panel->Open(buckler, UIItemDisplay::Type::UPGRADE, {});
                break;
            }
            case Kind::Blacksmith:
                pm->OpenPopup("Blacksmith");
                break;
            case Kind::Alchemy:
                pm->OpenPopup("Alchemy");
                break;
        }
    }
};

void Build(ItemsDemo::Kind kind, const std::vector<std::string>& popups) {
    StartUp();
    GameObject* canvas = Canvas();
    auto* demo = canvas->AddComponent<ItemsDemo>();
    demo->kind = kind;
    demo->manager = engine::Ref<PopupManager>(DemoPopupManager(canvas, popups));
}

}  // namespace

void BuildPremiumShopDemo() {
    Build(ItemsDemo::Kind::PremiumShop, {"Premium Shop"});
}
void BuildBagDemo() {
    Build(ItemsDemo::Kind::Bag, {"Inventory", "Item Display"});
}
void BuildItemPanelDemo() {
    Build(ItemsDemo::Kind::ItemPanel, {"Item Display"});
}

namespace {
/// The novice set found (the buckler at its top level), the sword worn, coins and herbs to pay
/// with, both potions and a few of this world's alchemy materials.
void GiveNoviceGear() {
    InventoryController* inventory = CachedObject::INVENTORY();
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!inventory || !slot) return;
    const std::pair<const char*, int> gear[] = {
        {"ARMOUR-31", 1}, {"ARMOUR-32", 4}, {"ARMOUR-33", 0}, {"ARMOUR-30", 0}, {"ARMOUR-35", 0}};
    for (const auto& [id, level] : gear)
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 1, level), false, false);
    if (std::find(slot->itemTypes.begin(), slot->itemTypes.end(), "ARMOUR-34") == slot->itemTypes.end())
        slot->itemTypes.push_back("ARMOUR-34");  // found once, since sold
    for (const char* id : {"ITEM-212", "ITEM-213", "ITEM-214"})
        inventory->Add(std::make_shared<ItemData::SimpleItem>(id, 6), false, false);
    bool dual = false;
    inventory->Equip("ARMOUR-31", dual);
    inventory->Equip("ARMOUR-30", dual);
    slot->tut_upgrade = true;
}
}  // namespace

void BuildItemDetailDemo() {
    Build(ItemsDemo::Kind::ItemDetail, {"Item Display"});
    GiveNoviceGear();
}
void BuildBlacksmithDemo() {
    Build(ItemsDemo::Kind::Blacksmith, {"Blacksmith", "Item Display"});
    GiveNoviceGear();
}
void BuildAlchemyDemo() {
    Build(ItemsDemo::Kind::Alchemy, {"Alchemy"});
    GiveNoviceGear();
    // Enough of what this world's alchemist takes to hold the button through a level-up.
    InventoryController* inventory = CachedObject::INVENTORY();
    std::shared_ptr<ItemData> catalogue = CachedObject::ITEM_DATA();
    ItemData::ItemPtr tonic = catalogue ? catalogue->GetArmour("ARMOUR-30") : nullptr;
    if (inventory && tonic)
        for (const auto& m : UIPotionUpgrade::OfferedMaterials(*tonic))
            inventory->Add(std::make_shared<ItemData::SimpleItem>(m.itemID, 30), false, false);
}

namespace {
/// Keeps the camera on the figure's holder: the canvas's world space is screen pixels, and the
/// figure is drawn by the world camera under the canvas.
class FollowHolder : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    void LateUpdate() override {
        engine::Transform* t = target.get();
        if (!t) return;
        const engine::Vector3 at = t->position();
        const engine::Vector3 cam = transform()->position();
        transform()->setPosition({at.x, at.y + 200.0f, cam.z});
    }
};
/// Shows the equip animation again just before its fade-out, so the figure stays on screen.
class ReplayEquip : public engine::Behaviour {
  public:
    engine::Ref<UIItemEquippedAnim> anim;
    void Update() override {
        UIItemEquippedAnim* a = anim.get();
        if (!a) return;
        left_ -= engine::Time::deltaTime();
        if (left_ > 0.0f) return;
        if (!a->Show("Main Hand", true)) {
            engine::Log::Warning("Equip demo: the figure has no showMainHand");
            anim = {};
            return;
        }
        engine::SkeletonAnimation* figure = a->SkelAnim();
        const float length = figure && figure->state()
                                 ? figure->state()->GetDuration(UIItemEquippedAnim::AnimationFor("Main Hand"))
                                 : 0.0f;
        // The run shows for 0.5 s + twice the animation before it fades.
        left_ = 0.5f + 2.0f * length - 0.05f;
    }

  private:
    float left_ = 0.0f;
};
}  // namespace

void BuildEquipAnimDemo() {
    StartUp();
    auto* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->AddComponent<engine::Camera>()->setOrthographicSize(480.0f);
    // No full-screen picture on this canvas: the world camera's figure lies under every canvas.
    auto* canvas = GameObject::CreateWith<engine::RectTransform>("DemoCanvas");
    canvas->setTag("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<QuitOnBack>();
    auto* holder = GameObject::CreateWith<engine::RectTransform>("EquipAnim", canvas);
    auto* blockerGo = GameObject::CreateWith<engine::RectTransform>("Blocker", holder);
    auto* blockerRt = static_cast<engine::RectTransform*>(blockerGo->transform());
    blockerRt->setAnchorMin({0.0f, 0.0f});
    blockerRt->setAnchorMax({1.0f, 1.0f});
    blockerRt->setSizeDelta({2000.0f, 3000.0f});
    auto* blocker = blockerGo->AddComponent<engine::Image>();
    blocker->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto* figureHolder = GameObject::CreateWith<engine::RectTransform>("Container", holder);
    camGo->AddComponent<FollowHolder>()->target = engine::Ref<engine::Transform>(figureHolder->transform());
    holder->SetActive(false);
    auto* anim = holder->AddComponent<UIItemEquippedAnim>();
    anim->blocker = engine::Ref<engine::Image>(blocker);
    anim->container =
        engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(figureHolder->transform()));
    holder->SetActive(true);
    InventoryController* inventory = CachedObject::INVENTORY();
    const auto armours = inventory ? inventory->GetArmours() : InventoryController::Stacks{};
    bool dual = false;
    if (!armours.empty() && armours.front()) inventory->Equip(armours.front()->id, dual);
    canvas->AddComponent<ReplayEquip>()->anim = engine::Ref<UIItemEquippedAnim>(anim);
}

}  // namespace app
