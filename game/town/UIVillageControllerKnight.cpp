// The town knight figure: found (or made) once, reset at start-up, dressed in the worn pieces,
// walked and faced along the street, faded with the town view, and animated by dialogue steps.
// Rules:
//  - start-up waits for the figure's report, so the reset's first event always ends the wait for
//    an event; only "reset_completed" dresses the figure and reports;
//  - the figure is reparented into the scroll content only on the first report; later resets
//    (after a hand-over) only dress it again;
//  - every handler is removed before it is added, so none runs twice.
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ArmourController.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ScPlayerAnimationController.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemDisplay.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/town/NPCController.h"
#include "game/town/ThrowScrollContoller.h"
#include "game/town/TownBound.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Loaded only when no knight is found in the street; a figure already placed there never touches
// this template.
constexpr const char* kFigureTemplate = "Prefabs/Player/pSkelAnim";
constexpr const char* kScrollTemplate = "Prefabs/Delivery/Scroll";
// The figure's fade carries this id so that ShowVillage can kill it by id, apart from the canvas
// group's fade, which is killed by its target.
constexpr const char* kFadeId = "show_hide_satchelier";
constexpr int kFigureOrder = 1000;

// ResetCompleted and SetKnightFacing both take the size from here, so the knight keeps one size
// whether he has just been placed or has just turned.
float KnightScale() {
    return Global::isTallPhone ? 1.6f : 1.8f;
}

// Without an InitController the width falls back to 1080, so TeleportKnight still gets a usable
// right-hand edge.
float CanvasWidth() {
    InitController* init = InitController::Instance();
    return init ? init->CurrentScreenSize().x : 1080.0f;
}

// Recurses through the whole subtree, the given object included, and skips null children.
void SetLayerDeep(engine::GameObject* go, int layer) {
    go->setLayer(layer);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* c = t->GetChild(i)) SetLayerDeep(c->gameObject(), layer);
}

// The walk starts at the skeleton's own transform and goes up to the root, so an NPCController on
// the skeleton itself or on any parent rules it out.
bool PartOfNpc(const engine::SkeletonAnimation& skel) {
    for (engine::Transform* t = skel.transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<NPCController>()) return true;
    return false;
}

// Decides where the dialogue steps go: to the battle's knight when this is true, to the town
// figure otherwise. A controller that exists but is disabled counts as no battle.
bool BattleEnabled() {
    BattleController* battle = BattleController::Instance();
    return battle && battle->enabled();
}

// Folds two cases into one null: no scroll view, or a view without content. Callers need to test
// only the result.
engine::Transform* ScrollContent(const engine::Ref<engine::ScrollRect>& view) {
    engine::ScrollRect* v = view.get();
    return v ? v->content() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- the figure

engine::SkeletonAnimation* UIVillageController::LocationSatchelier() {
    // The flag is set before the search, so the search and the fallback run once. Later calls
    // return whatever the reference holds, which is null after a failed attempt, so each caller
    // has to test the result.
    if (tryGetLocationKnight) return locationKnight_.get();
    tryGetLocationKnight = true;
    // The figure lives in the street; the HUD's popups carry skeletons of their own, and the
    // street's NPC figures are never him.
    if (engine::Transform* content = ScrollContent(scrollView))
        for (engine::SkeletonAnimation* skel :
             content->GetComponentsInChildren<engine::SkeletonAnimation>(true))
            if (!PartOfNpc(*skel)) {
                // The first match wins, and inactive skeletons count too because the search passes
                // true.
                locationKnight_ = engine::Ref<engine::SkeletonAnimation>(skel);
                break;
            }
    // The fallback makes the figure under this HUD's own object. It moves into the street only
    // when ResetCompleted runs for the first time.
    if (!locationKnight_) {
        auto* tmpl = Quillora::Resources::Load<engine::GameObject>(kFigureTemplate, CachedObjectTag::NONE);
        engine::GameObject* made = tmpl ? engine::Instantiate(tmpl, gameObject()) : nullptr;
        if (!made) {
            engine::Log::Warning("Asset not found : " + Quillora::Resources::KeyOf(kFigureTemplate));
            return nullptr;
        }
        // The reference stays null if the template holds no skeleton, which is why the button code
        // below tests the figure again.
        locationKnight_ = engine::Ref<engine::SkeletonAnimation>(
            made->GetComponentInChildren<engine::SkeletonAnimation>(true));
        made->setName("village_satchelier");
        // Layer and sorting are set only on a figure made here; one found in the street keeps the
        // values it was placed with.
        SetLayerDeep(made, VillageController::UGUI_LAYER);
        if (auto* renderer = made->GetComponentInChildren<engine::SkeletonRenderer>(true)) {
            renderer->setSortingLayerName("UGUI");
            renderer->setSortingOrder(kFigureOrder);
        }
    }
    engine::SkeletonAnimation* figure = locationKnight_.get();
    // A figure that already carries a Button, even an inactive one, is left as it is.
    if (figure && !figure->GetComponentInChildren<engine::Button>(true)) {
        engine::GameObject* go =
            engine::GameObject::CreateWith<engine::RectTransform>("Satchelier Button", figure->gameObject());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform()))
            rect->setSizeDelta({100.0f, 130.0f});
        go->AddComponent<engine::Text>()->setColor(Misc::ClickableColor);
        auto* button = go->AddComponent<engine::Button>();
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(this, &UIVillageController::SatchelierClicked);
        go->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        // The button is a child of the figure, so its offset and size follow the figure's scale.
        // At 1.8 the 50 becomes 90 units in the figure's parent space and the 100 by 130 area
        // becomes 180 by 234. With x at 0, mirroring the knight does not shift it sideways.
        go->transform()->setLocalPosition({0.0f, 50.0f, 0.0f});
    }
    return figure;
}

void UIVillageController::SatchelierClicked() {
    OpenPopup("Ranking");
}

// ---------------------------------------------------------------- start-up handshake

void UIVillageController::ResetWeapon() {
    // Starts the chain ResetWeapon, ResetEvent, ResetCompleted. It runs for the start-up report
    // and again after a throw, when AnimationEvent calls it.
    engine::SkeletonAnimation* figure = LocationSatchelier();
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    if (!state || !state->HasAnimation("resetWeapon")) {
        // Start-up waits for this report: a figure that cannot reset must not hold it for ever.
        engine::Log::Warning("The town knight has no resetWeapon animation; reset reported at once");
        ResetCompleted();
        return;
    }
    state->Event.RemoveListener(this, &UIVillageController::ResetEvent);
    // The listener goes on before the clip starts, so an event on the clip's very first frame is
    // not missed.
    state->Event.AddListener(this, &UIVillageController::ResetEvent);
    state->SetAnimation(0, "resetWeapon", false);
}

void UIVillageController::ResetEvent(engine::TrackEntry&, const engine::EventData& e) {
    engine::SkeletonAnimation* figure = LocationSatchelier();
    // Detaching comes before ResetCompleted because that call starts the idle clip on the same
    // state, and the idle clip's events must not be taken for the end of a reset.
    if (figure && figure->state())
        figure->state()->Event.RemoveListener(this, &UIVillageController::ResetEvent);
    if (e.name == RESET_COMPLETED_STR) ResetCompleted();
}

// The dressing and the idle clip run after every reset. Everything below the initKnight test, the
// placing and the loading report, happens once.
void UIVillageController::ResetCompleted() {
    UpdateKnightEquipment(-1);
    engine::SkeletonAnimation* figure = LocationSatchelier();
    SkeletonWrapper::PlayWithDefault(figure, IDLE_ANIM_STR, true);
    if (initKnight) return;
    // Set before DoneLoading is called, so if that call led back into this method the figure would
    // not be placed and reported a second time.
    initKnight = true;
    if (figure)
        if (engine::Transform* content = ScrollContent(scrollView)) {
            // The parent changes first because the position and scale that follow are local
            // values, measured against the scroll content and not against the HUD.
            engine::Transform* t = figure->transform();
            t->SetParent(content, false);
            t->setLocalPosition({-200.0f, -20.0f, 0.0f});
            const float s = KnightScale();
            t->setLocalScale({s, s, 1.0f});
            t->SetAsFirstSibling();
        }
    // Reached even when there is no figure or no scroll content, so loading does not wait on a
    // knight that cannot be shown.
    if (InitController* init = InitController::Instance()) init->DoneLoading(InitController::Knight::Town);
}

// ---------------------------------------------------------------- dressing

void UIVillageController::UpdateKnightEquipment(int itemLevel) {
    // Goes through the four slots, hands each worn piece to the ArmourController, then restores
    // what lies outside the armour: the off-hand slot's visibility, the shadow and the idle clip.
    // Without a figure or an inventory nothing changes.
    engine::SkeletonAnimation* figure = LocationSatchelier();
    InventoryController* inventory = INVENTORY();
    if (!figure || !inventory) return;
    ArmourController* armour = figure->GetComponent<ArmourController>();
    InitController* init = InitController::Instance();
    const ItemData* items = init ? init->curItemData().get() : nullptr;
    // Each pair joins the inventory's slot key to the section name the ArmourController uses for
    // the same place; the two sets of names must stay matched.
    static constexpr std::pair<const char*, const char*> kSlots[] = {
        {PlayerController::MAIN_HAND_STR, "Main_Hand"},
        {PlayerController::OFF_HAND_STR, "Off_Hand"},
        {PlayerController::HEAD_STR, "Head"},
        {PlayerController::BODY_STR, "Body"},
    };
    for (const auto& [slot, section] : kSlots) {
        InventoryController::StackPtr stack = inventory->GetEquippedArmour(slot);
        // Called before the empty slot is skipped, so a section whose piece was taken off is told
        // that it is no longer available.
        if (armour) armour->SetAvailability(section, static_cast<bool>(stack));
        if (!stack) continue;
        const ItemData::ItemPtr piece = items ? items->GetArmour(stack->id) : nullptr;
        // With no InitController the catalogue is null, so every worn piece ends here with a
        // warning and the loop goes on to the next slot.
        if (!piece) {
            engine::Log::Warningf("The town knight wears '{}', which the catalogue has no armour for",
                                  stack->id);
            continue;
        }
        if (armour) {
            // A piece with a prefix is added by that prefix and ignores levels. Otherwise a level
            // of 0 or more overrides the stack's own, and -1 means the stack's level plus one: a
            // stack at level 2 is added as 3, while passing 0 adds 0.
            if (piece->armourPrefix.empty())
                armour->Add(piece->apperancesChange, itemLevel >= 0 ? itemLevel : stack->itemLevel + 1);
            else
                armour->Add(piece->apperancesChange, piece->armourPrefix);
        }
        // Initialize(true) rebuilds the figure's skeleton and animation state, so the code after
        // the loop reads both from the figure afresh. A pointer taken before the loop must not be
        // used there.
        figure->Initialize(true);
    }
    // Comes after the loop because a rebuild would undo a colour set earlier. The off-hand slot is
    // fully visible with a piece worn and fully transparent without one.
    if (engine::Skeleton* skeleton = figure->skeleton())
        if (engine::Skeleton::Slot* equipB = skeleton->FindSlot("equipB"))
            equipB->color.a = inventory->GetEquippedArmour(PlayerController::OFF_HAND_STR) ? 1.0f : 0.0f;
    SetKnightShadow();
    if (engine::AnimationState* state = figure->state(); state && state->HasAnimation(IDLE_ANIM_STR)) {
        // What played above the base track (a throw, a kneel) ends with the dressing.
        if (state->trackCount() > 1) state->ClearTrack(1);
        // The base track always ends on the looping idle here, whatever it was playing. A caller
        // that wants another clip has to start it after the dressing.
        state->SetAnimation(0, IDLE_ANIM_STR, true);
    }
}

// Copies the game's current inGameAlpha to the shadow slot. It is called after each dressing
// because the rebuilt skeleton does not keep the earlier value.
void UIVillageController::SetKnightShadow() {
    engine::SkeletonAnimation* figure = LocationSatchelier();
    MainController* main = MainController::Instance();
    if (!figure || !figure->skeleton() || !main) return;
    if (engine::Skeleton::Slot* shadow = figure->skeleton()->FindSlot(PlayerController::SHADOW_STR))
        shadow->color.a = main->inGameAlpha;
}

// Switches only the renderer on the figure's own object; the object stays active and keeps its
// place and state.
void UIVillageController::ShowSatchelier(bool show) {
    if (engine::SkeletonAnimation* figure = LocationSatchelier())
        if (auto* renderer = figure->GetComponent<engine::SkeletonRenderer>()) renderer->setEnabled(show);
}

// ---------------------------------------------------------------- walking and facing

float UIVillageController::KnightLocalX() const {
    // Reads the stored reference and not LocationSatchelier, so this const method never starts the
    // search or makes a figure. Zero therefore means either no figure yet or a knight standing at
    // zero.
    engine::SkeletonAnimation* figure = locationKnight_.get();
    return figure ? figure->transform()->localPosition().x : 0.0f;
}

// The facing is the sign of the x scale. On a tall phone, facing left gives x -1.6 and y 1.6; z
// keeps its value.
void UIVillageController::SetKnightFacing(bool isRight) {
    engine::SkeletonAnimation* figure = LocationSatchelier();
    if (!figure) return;
    const float s = KnightScale();
    engine::Vector3 scale = figure->transform()->localScale();
    figure->transform()->setLocalScale({isRight ? s : -s, s, scale.z});
}

void UIVillageController::TeleportKnight(float houseStart, bool isRight) {
    engine::SkeletonAnimation* figure = LocationSatchelier();
    if (!figure) return;
    engine::Vector3 p = figure->transform()->localPosition();
    // Puts him 100 units outside the visible stretch, on the side he will walk in from. With
    // houseStart 500 and a width of 1080, facing right starts at 400 and facing left at 1680. Only
    // x changes.
    p.x = isRight ? houseStart - 100.0f : CanvasWidth() + houseStart + 100.0f;
    figure->transform()->setLocalPosition(p);
}

void UIVillageController::MoveKnight(float x, bool tween, float duration) {
    // Dressing must come first: it puts the idle clip on the base track and would cut off a walk
    // that had already begun.
    UpdateKnightEquipment(-1);
    engine::SkeletonAnimation* figure = LocationSatchelier();
    if (!figure) {
        // A HUD without its figure still ends the walk, so the flows waiting on it go on.
        if (tween) KnightWalkEnded();
        return;
    }
    engine::Transform* t = figure->transform();
    // A plain move only sets x. It does not turn the knight or run KnightWalkEnded, and the
    // duration is not used.
    if (!tween) {
        engine::Vector3 p = t->localPosition();
        t->setLocalPosition({x, p.y, p.z});
        return;
    }
    figure->setTimeScale(1.0f);
    SkeletonWrapper::PlayWithDefault(figure, "walk", true);
    // Compares the present x with the target before the tween moves him: from 100 to 400 he faces
    // right, from 400 to 100 left. An equal x counts as left until the end of the walk turns him
    // right again.
    SetKnightFacing(t->localPosition().x < x);
    // A walk still running on the same transform is killed, or two tweens would both write his x.
    engine::Tweens::KillTarget(t);
    // The completion handler looks the HUD up through this reference, since the HUD may be gone by
    // the time the walk ends.
    engine::Ref<UIVillageController> self(this);
    engine::Tweens::LocalMoveX(t, x, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, TownBound([self] {
                        if (UIVillageController* hud = self.get()) hud->KnightWalkEnded();
                    }));
}

// The common end of every tweened walk, also called directly by MoveKnight when there is no
// figure, so the steps here have to cope with a null knight.
void UIVillageController::KnightWalkEnded() {
    SetKnightFacing(true);
    SkeletonWrapper::PlayWithDefault(LocationSatchelier(), IDLE_ANIM_STR, true);
    VillageController* town = VillageController::Instance();
    if (flowCheckDialogue) {
        // Cleared before the call, so a dialogue check that asks for another one can set the flag
        // again without having it wiped afterwards.
        flowCheckDialogue = false;
        CheckWalkingKnightDialogue();
    } else if (curState_ != State::BATTLE && town && town->transitionLoad) {
        CheckWalkingKnightDialogue();
    }
    // Cleared after the test above has read it, and on every path. With both flags set, the
    // dialogue is still checked only once per walk.
    if (town) town->transitionLoad = false;
}

// ---------------------------------------------------------------- the town view's fade

void UIVillageController::ShowVillage(bool show, bool instant, float speed) {
    engine::ScrollRect* street = scrollView.get();
    engine::CanvasGroup* group = villageView.get();
    if (!group && street) group = street->gameObject()->GetComponent<engine::CanvasGroup>();
    // Running fades are killed on both paths. Otherwise the completion of an earlier hide could
    // switch the street off after a later show.
    if (group) engine::Tweens::KillTarget(group);
    engine::Tweens::Kill(kFadeId);
    if (instant) {
        if (street) street->gameObject()->SetActive(show);
        engine::Log::Infof("scroll view {}", show);
        return;
    }
    // The street is drawn by the town camera, not the canvas: the figure fades on its own.
    if (engine::SkeletonAnimation* figure = LocationSatchelier()) {
        // Each step of the fade looks the figure and its skeleton up again, because either may be
        // gone or rebuilt while the tween runs; a step without them does nothing.
        engine::Ref<engine::SkeletonAnimation> ref(figure);
        engine::Tweens::To(
            figure,
            [ref]() -> float {
                engine::SkeletonAnimation* f = ref.get();
                return f && f->skeleton() ? f->skeleton()->alpha() : 1.0f;
            },
            [ref](float a) {
                if (engine::SkeletonAnimation* f = ref.get(); f && f->skeleton()) f->skeleton()->setAlpha(a);
            },
            show ? 1.0f : 0.0f, speed)
            .SetId(kFadeId)
            .SetUnscaled();
    }
    // The street is switched on before the fade-in, since an inactive object would not show it.
    // For a hide it goes off only once the group's fade is done, or at once when there is no group
    // to fade.
    if (street && show) street->gameObject()->SetActive(true);
    if (!group) {
        if (street && !show) street->gameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::ScrollRect> ref(street);
    engine::Tweens::Fade(group, show ? 1.0f : 0.0f, speed).SetUnscaled().OnComplete(this, [ref, show] {
        if (engine::ScrollRect* s = ref.get(); s && !show) s->gameObject()->SetActive(false);
    });
}

// ---------------------------------------------------------------- dialogue steps

void UIVillageController::Flow(const Dialogue::Flow& flow) {
    // A missing action becomes an empty string, which Flow_Give takes as a request to find the
    // item itself. Values other than "give" and "animation" do nothing.
    const std::string action = flow.action.value_or("");
    if (flow.value == "give")
        Flow_Give(action);
    else if (flow.value == "animation")
        Flow_Anim(action);
}

void UIVillageController::Flow_Give(const std::string& item) {
    // The name is kept in a member because PlayGiveAnim takes no argument and reads it when it
    // sets up the scroll.
    giveAnimItem = item;
    BattleController* battle = BattleController::Instance();
    // True only when the controller exists, because BattleEnabled tests the same instance; this is
    // why battle is used below without a null test of its own.
    const bool inBattle = BattleEnabled();
    // A step without an item name, on a quest level in battle, takes the name of the current
    // stage's parcel. If the stage, the catalogue or the item is missing, the name stays empty.
    if (giveAnimItem.empty() && inBattle && battle->CurLevel() &&
        battle->CurLevel()->type == GameData::Level::Type::Quest) {
        InitController* init = InitController::Instance();
        const ItemData* items = init ? init->curItemData().get() : nullptr;
        GameData::StagePtr stage = battle->CurStage();
        if (stage && items)
            if (const ItemData::ItemPtr parcel = items->GetItemAll(stage->delivery.itemID, false, false))
                giveAnimItem = parcel->name;
    }
    if (inBattle) {
        if (PlayerController* knight = PlayerController::Instance()) knight->PlayGiveAnim();
        return;
    }
    PlayGiveAnim();
}

void UIVillageController::Flow_Anim(const std::string& animation) {
    // In battle the clip joins the battle knight's queue and the town figure is left alone. The
    // HasAnimation test below applies only to the town figure.
    if (BattleEnabled()) {
        if (PlayerController* knight = PlayerController::Instance())
            if (ScPlayerAnimationController* queue = knight->pAnimController.get())
                queue->AddAnimQueue(animation, false, Quillora::AnimationType::FULL_BODY, 200);
        return;
    }
    engine::SkeletonAnimation* figure = LocationSatchelier();
    engine::AnimationState* state = figure ? figure->state() : nullptr;
    if (!state || !state->HasAnimation(animation)) {
        engine::Log::Warningf("The town knight has no animation '{}'", animation);
        return;
    }
    // Loops when the name contains "idle" anywhere: "idle_sit" repeats, "kneel_up" plays once. The
    // match is case-sensitive.
    SkeletonWrapper::PlayWithDefault(figure, animation, animation.find("idle") != std::string::npos);
    // Standing up is followed 0.02 s later by a fresh dressing, which clears track 1 and puts the
    // idle clip back on the base track.
    if (animation == "kneel_up") {
        engine::Ref<UIVillageController> self(this);
        engine::Tweens::DelayedCall(this, 0.02f, [self] {
            if (UIVillageController* hud = self.get()) hud->UpdateKnightEquipment(-1);
        });
    }
}

void UIVillageController::PlayGiveAnim() {
    if (CameraManager* cameras = CameraManager::Instance())
        if (engine::Camera* particles = cameras->particleCamera.get())
            particles->gameObject()->SetActive(false);
    engine::SkeletonAnimation* figure = LocationSatchelier();
    if (figure && figure->state()) {
        // The listener is attached before the throw starts and waits for its "reset_completed"
        // event, which leads through AnimationEvent to a full weapon reset.
        figure->state()->Event.RemoveListener(this, &UIVillageController::AnimationEvent);
        figure->state()->Event.AddListener(this, &UIVillageController::AnimationEvent);
        SkeletonWrapper::PlayWithDefault(figure, "throwScroll_A", false);
    }
    engine::Transform* content = ScrollContent(scrollView);
    auto* tmpl = Quillora::Resources::Load<engine::GameObject>(kScrollTemplate, CachedObjectTag::NONE);
    if (!tmpl) {
        engine::Log::Warning("Asset not found : " + Quillora::Resources::KeyOf(kScrollTemplate));
    } else if (engine::GameObject* scroll =
                   engine::Instantiate(tmpl, content ? content->gameObject() : nullptr)) {
        // Copying the local position works because figure and scroll share the scroll content as
        // parent, once ResetCompleted has moved the figure there.
        if (figure) scroll->transform()->setLocalPosition(figure->transform()->localPosition());
        if (auto* thrower = scroll->GetComponent<ThrowScrollContoller>()) thrower->Init(giveAnimItem);
    }
    // Set on every path, also when the figure or the scroll template is missing.
    DialogueList::setDialogueRunning(true);
}

// Other events of the throw clip are ignored and the listener stays on, unlike ResetEvent, which
// lets go at the first event of any name.
void UIVillageController::AnimationEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name != RESET_COMPLETED_STR) return;
    // Detached first: the reset clip ends in the same event, which would start it again.
    if (engine::SkeletonAnimation* figure = LocationSatchelier(); figure && figure->state())
        figure->state()->Event.RemoveListener(this, &UIVillageController::AnimationEvent);
    ResetWeapon();
}

// ---------------------------------------------------------------- items gained on a route

void UIVillageController::CheckNewlyAddedItems() {
    // Handles one item per call. The panel's equip, close or failure path calls back here after a
    // delay, until the list is empty and the battle moves to RESULT_FINAL. Two new items therefore
    // take three calls.
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory || inventory->newlyAddedItems.empty()) {
        if (BattleController* battle = BattleController::Instance())
            battle->setCurState(BattleController::State::RESULT_FINAL);
        return;
    }
    // The id is copied before the erase, which would leave a reference to the front element
    // dangling. Taking the item off the list before showing it also means a failed display is not
    // tried again.
    const std::string id = inventory->newlyAddedItems.front();
    inventory->newlyAddedItems.erase(inventory->newlyAddedItems.begin());
    UpdateItemPanel(id);
}

void UIVillageController::UpdateItemPanel(const std::string& id) {
    InventoryController* inventory = InventoryController::Instance();
    std::shared_ptr<ItemData::SimpleItem> stack = inventory ? inventory->GetItem(id, false) : nullptr;
    PopupManager* popups = PopupManager::Instance();
    engine::GameObject* panel = nullptr;
    if (popups) try {
            panel = popups->OpenPopup("Item Display");
        } catch (const PopupNotFoundException& e) {
            engine::Log::Warningf("Town HUD: {}", e.what());
        }
    // When the popup could not be opened, an existing display instance is used if there is one.
    UIItemDisplay* display =
        panel ? panel->GetComponentInChildren<UIItemDisplay>(true) : UIItemDisplay::Instance();
    if (!display || !stack) {
        // Nothing to show it in: the chain goes on, so the battle still reaches its end.
        engine::Log::Warningf("Town HUD: the new item '{}' cannot be shown", id);
        engine::Ref<UIVillageController> self(this);
        engine::Tweens::DelayedCall(this, 0.7f, [self] {
            if (UIVillageController* hud = self.get()) hud->CheckNewlyAddedItems();
        });
        return;
    }
    display->Open(stack, UIItemDisplay::Type::EQUIP, CachedObjectTag::NONE);
    // The equip callbacks are only ever appended here, so the handler is added once per display.
    // Showing a second item on the same display adds nothing, and one press runs OnEquipItem once.
    if (equipDisplay_.get() != display) {
        equipDisplay_ = engine::Ref<UIItemDisplay>(display);
        engine::Ref<UIVillageController> self(this);
        display->onEquipItem.push_back([self] {
            if (UIVillageController* hud = self.get(); hud && hud->equipHooked_) hud->OnEquipItem();
        });
    }
    // Arms the callback that stays on the display. UnhookItemDisplay clears the flag again, which
    // silences the callback without removing it.
    equipHooked_ = true;
    if (popups) {
        popups->popupClosedCallback.RemoveListener(this, &UIVillageController::OnEquipClose);
        popups->popupClosedCallback.AddListener(this, &UIVillageController::OnEquipClose);
    }
}

void UIVillageController::UnhookItemDisplay() {
    equipHooked_ = false;
    if (PopupManager* popups = PopupManager::Instance())
        popups->popupClosedCallback.RemoveListener(this, &UIVillageController::OnEquipClose);
}

void UIVillageController::OnEquipDisabled() {
    // Unhooked before the popup is hidden: if hiding raises the closed callback, OnEquipClose
    // would otherwise run as well and move the item chain on twice.
    UnhookItemDisplay();
    if (PopupManager* popups = PopupManager::Instance())
        if (UIItemDisplay* display = equipDisplay_.get();
            display && display->gameObject()->activeInHierarchy())
            popups->HidePopup(display->gameObject());
}

void UIVillageController::OnEquipItem() {
    OnEquipDisabled();
    // The worn pieces may have just changed, so the figure is dressed again before the next item
    // comes up 2 s later; after a plain close the wait is 0.7 s.
    UpdateKnightEquipment(-1);
    engine::Ref<UIVillageController> self(this);
    engine::Tweens::DelayedCall(this, 2.0f, [self] {
        if (UIVillageController* hud = self.get()) hud->CheckNewlyAddedItems();
    });
}

// Runs when the popup closes without an equip. Unhooking first keeps a later popup's closing from
// being taken for this item's.
void UIVillageController::OnEquipClose() {
    OnEquipDisabled();
    UpdateKnightEquipment(-1);
    engine::Ref<UIVillageController> self(this);
    engine::Tweens::DelayedCall(this, 0.7f, [self] {
        if (UIVillageController* hud = self.get()) hud->CheckNewlyAddedItems();
    });
}
