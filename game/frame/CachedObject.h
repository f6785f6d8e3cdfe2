#pragma once
// The base component of most scene objects and the game's service locator. Each instance
// accessor looks its component up once, on first use, and keeps the result for the component's
// life, an absent one included: a component added or removed later is not noticed. Results are
// held as Refs, so a cached component that was destroyed reads as absent, never as a dangling
// pointer. The static accessors of the service locator are added with their owners' classes.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
class BoxCollider2D;
class Rigidbody2D;
class SpriteAnimator;
class Renderer;
class CameraAnchor;
class Button;
}  // namespace engine

class Route;
class LocalizationManager;
class MainController;
class SaveSlot;
class VillageController;
class CameraManager;
class PopupManager;
class UIConfirmation;
class UIMenuController;
class MenuController;
class UISplash;
class UIMainProfile;
class UIPlayerName;
class UIGameController;
class UISetting;
class InitController;
class PlayerController;
class QuestHandler;
class BattleController;
class InventoryController;
class ItemData;
class QuestData;
class DialogueHandler;
class UIBattleController;
class UIVillageController;
class UIBossPanel;
class UIStampController;
class UIQuestLoading;

class CachedObject : public engine::Behaviour {
  public:
    // The service locator: each reads its owner's singleton, nullptr while none is loaded.
    /// The main controller.
    static MainController* MAIN_GAME();
    /// The start-up controller.
    static InitController* INIT();
    /// The knight's battle unit; absent outside a scene with one.
    static PlayerController* PLAYER();
    /// The quest handler.
    static QuestHandler* QUEST_HANDLER();
    /// The battle controller.
    static BattleController* BATTLE();
    /// The inventory.
    static InventoryController* INVENTORY();
    /// The item catalogue start-up loaded; nullptr before it.
    static std::shared_ptr<ItemData> ITEM_DATA();
    /// The quest catalogue start-up loaded; nullptr before it.
    static std::shared_ptr<QuestData> QUEST_DATA();
    /// The start-up controller's dialogue handler.
    static DialogueHandler* DIALOGUE_HANDLER();
    /// The battle HUD.
    static UIBattleController* UI_BATTLE();
    /// The town HUD.
    static UIVillageController* UI_VILLAGE();
    /// The boss health panel.
    static UIBossPanel* UI_BOSS();
    /// The stamp collection.
    static UIStampController* UI_STAMP();
    /// The quest-progress overlay.
    static UIQuestLoading* UI_QUEST_LOADING();
    /// The main controller's live save slot (normalised on first use); nullptr without a main controller.
    static std::shared_ptr<SaveSlot> SAVE_SLOT();
    /// The town controller.
    static VillageController* VILLAGE();
    /// The camera manager.
    static CameraManager* CAMERA_MANAGER();
    /// The popup manager.
    static PopupManager* POPUP_MANAGER();
    /// The confirmation popup.
    static UIConfirmation* UI_CONFIRMATION();
    /// The title-menu controller.
    static MenuController* MENU();
    /// The title screen.
    static UIMenuController* UI_MENU();
    /// The splash logo.
    static UISplash* UI_SPLASH();
    /// The profile popup.
    static UIMainProfile* UI_MAIN_PROFILE();
    /// The name entry.
    static UIPlayerName* UI_PLAYER_NAME();
    /// The UI's sprite lookup.
    static UIGameController* UI_GAME();
    /// The battle pause settings.
    static UISetting* UI_SETTING();
    /// The localization manager, made on first use.
    static LocalizationManager* Lm();
    /// The component's own transform.
    engine::Transform* cachedTransform();
    /// The object's rectangle transform; absent on non-UI objects.
    engine::RectTransform* cachedRectTransform();
    /// The object the component sits on.
    engine::GameObject* cachedSceneObject();
    /// The object's own box collider.
    engine::BoxCollider2D* cachedBoxCollider();
    /// The object's rigid body; with a box collider and no body, adds a kinematic body without
    /// gravity once and keeps it.
    engine::Rigidbody2D* cachedRigidbody();
    /// The sprite animator of the direct child named "Sprite".
    engine::SpriteAnimator* cachedAnimator();
    /// The first renderer on the object or its active children.
    engine::Renderer* cachedRenderer();
    /// Every camera anchor on the object and its active children.
    std::vector<engine::CameraAnchor*> camera2dAnchors();
    /// The object's own button.
    engine::Button* uButton();
    /// The object's own Route.
    Route* cachedRoute();
    /// cachedTransform, else cachedRectTransform, else the component's transform (not cached).
    engine::Transform* CustomTransform();
    /// A new wait of `_time` scaled seconds on every call (also kept as the last one made).
    engine::WaitForSeconds cachedWFS(float _time);

  private:
    bool tryGetTransform = false;
    engine::Ref<engine::Transform> _cachedTransform;
    bool tryGetRectTransform = false;
    engine::Ref<engine::RectTransform> _cachedRectTransform;
    bool tryGetSceneObject = false;
    engine::Ref<engine::GameObject> _cachedSceneObject;
    bool tryGetBoxCollider = false;
    engine::Ref<engine::BoxCollider2D> _cachedBoxCollider;
    bool tryGetRigidbody = false;
    engine::Ref<engine::Rigidbody2D> _cachedRigidbody;
    bool tryGetAnimator = false;
    engine::Ref<engine::SpriteAnimator> _cachedAnimator;
    bool tryGetRenderer = false;
    engine::Ref<engine::Renderer> _cachedRenderer;
    bool tryGetAnchors = false;
    std::vector<engine::Ref<engine::CameraAnchor>> _camera2dAnchors;
    bool tryGetUButton = false;
    engine::Ref<engine::Button> _uButton;
    std::optional<engine::WaitForSeconds> _cachedWFS;
    bool tryGetRoute = false;
    engine::Ref<Route> _cachedRoute;
};
