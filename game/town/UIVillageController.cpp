/*
 * Runs the town HUD's life cycle, its button presses and the rank emblem. Awake wires the scroll
 * view and leaves the component disabled; OnEnable brings the HUD to x 0, and OnDisable shifts it
 * far to the left and kills the hand-over tweens. State changes pass through setCurState, which
 * switches the buttons through EnableBtns, and that in turn reads the save's progress. The bar's
 * presses open popups by name and lower the go button, while the popup manager's callbacks hide
 * the knight and the NPCs until the last popup closes.
 */
#include "game/town/UIVillageController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Graphic.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/dialogue/DialogueList.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/UIProfileController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/PopupNotFoundException.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/presentation/UIObjectBase.h"
#include "game/quests/AchievementManager.h"
#include "game/town/BundlePath.h"
#include "game/town/NPCController.h"
#include "game/town/RankingController.h"
#include "game/town/UIBackgroundController.h"
#include "game/town/VillageController.h"

namespace {
void MoveY(engine::RectTransform* rt, float y, bool tween, float time) {
    if (!rt) return;
    // An earlier move of the same target would go on writing its position and pull it away from y,
    // so it ends here even when the new move is instant.
    engine::Tweens::KillTarget(rt);
    engine::Vector2 p = rt->anchoredPosition();
    if (!tween) {
        rt->setAnchoredPosition({p.x, y});
        return;
    }
    // Unscaled time lets the slide finish while the game's time scale is zero.
    engine::Tweens::AnchorPos(rt, {p.x, y}, time).SetUnscaled();
}

bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    engine::Button* b = button.get();
    if (!b) return;
    b->setInteractable(on);
    // A button that does nothing yet looks switched off, greyed and half clear.
    engine::Graphic* face = b->targetGraphic();
    if (!face) face = b->GetComponent<engine::Graphic>();  // the button's own face
    if (face)
        face->setColor(on ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.78f, 0.78f, 0.78f, 0.5f});
}

/// The badge of a button: its first child.
engine::GameObject* Badge(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    // The badge is found by position only: another child placed in front of it would be toggled by
    // EnableBtns and CheckNewButton instead.
    engine::Transform* child = b && b->transform()->childCount() > 0 ? b->transform()->GetChild(0) : nullptr;
    return child ? child->gameObject() : nullptr;
}
}  // namespace

std::string UIVillageController::LocalText(std::string_view id) {
    LocalizationManager* lm = Lm();
    // Without a localization manager the id itself comes back, so a label shows something rather
    // than nothing.
    return lm ? lm->GetLocalText(id) : std::string(id);
}

UIProfileController* UIVillageController::Profile() {
    // The scene is searched once, even when nothing is found, because Update asks for the panel
    // again and again. The panel must therefore exist before the first call.
    if (!triedProfile_) {
        triedProfile_ = true;
        profile_ = engine::Ref<engine::Component>(engine::FindObjectOfType<UIProfileController>());
    }
    return dynamic_cast<UIProfileController*>(profile_.get());
}

void UIVillageController::Awake() {
    // The HUD starts switched off, yet the rest of Awake still runs, so listeners and layout are
    // ready before anything enables it.
    setEnabled(false);
    if (engine::ScrollRect* view = scrollView.get()) {
        backgroundController =
            engine::Ref<UIBackgroundController>(view->GetComponent<UIBackgroundController>());
        // Each listener is removed before it is added, so a repeated Awake leaves one registration
        // and a drag's end does not snap twice.
        view->onBeginDrag().RemoveListener(this, &UIVillageController::ScrollViewBeginDrag);
        view->onBeginDrag().AddListener(this, &UIVillageController::ScrollViewBeginDrag);
        view->onEndDrag().RemoveListener(this, &UIVillageController::ScrollViewEndDrag);
        view->onEndDrag().AddListener(this, &UIVillageController::ScrollViewEndDrag);
        view->onValueChanged().RemoveListener(this, &UIVillageController::ScrollViewOnValueChanged);
        view->onValueChanged().AddListener(this, &UIVillageController::ScrollViewOnValueChanged);
    }
    if (engine::RectTransform* bar = bottomUI.get())
        if (engine::Transform* parent = bar->transform()->parent())
            if (engine::Transform* profile = parent->Find("profile"))
                profileUIObject = engine::Ref<engine::GameObject>(profile->gameObject());
    if (Global::HasSafeArea()) {
        const float b = Global::safeAreaBottomOffset();
        const float r = Global::rescaleRatio();
        if (engine::GameObject* profile = profileUIObject.get())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(profile->transform())) {
                engine::Vector2 size = rt->sizeDelta();
                // This adds to the present size, so a second run would grow the panel again; the
                // content's position below is set outright. A bottom offset of 60 adds 30.
                rt->setSizeDelta({size.x, size.y + b / 2.0f});
            }
        if (engine::ScrollRect* view = scrollView.get())
            if (engine::RectTransform* content = view->content()) {
                engine::Vector3 p = content->localPosition();
                // The offset is divided by the rescale ratio: 60 at a ratio of 0.5 gives 60 / 1 =
                // 60. A ratio of zero would divide by zero, so it yields 0.
                content->setLocalPosition({p.x, r != 0.0f ? b / (2.0f * r) : 0.0f, p.z});
            }
    }
}

void UIVillageController::OnEnable() {
    Singleton<UIVillageController>::OnEnable();
    if (engine::Image* notch = iPhoneXBlocker.get()) notch->gameObject()->SetActive(false);
    engine::Vector3 p = transform()->localPosition();
    // Undoes the sideways shift made by OnDisable; y and z are kept.
    transform()->setLocalPosition({0.0f, p.y, p.z});
    // Only a closed HUD returns to IDLE. One enabled again during BATTLE keeps that state and its
    // disabled buttons.
    if (curState_ == State::CLOSED) setCurState(State::IDLE);
    SetKnightFacing(true);
    SlideGoBtnDown(false, 0.0f);
    MainController* main = MAIN_GAME();
    if (InGameState() && main && main->CurState() == MainController::State::VILLAGE) {
        UpdateToBattleBtnSprite();
        if (UIProfileController* profile = Profile()) profile->UpdateProfile(false);
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->firstOpenedCallback.RemoveListener(this, &UIVillageController::FirstPopupOpened);
            popups->firstOpenedCallback.AddListener(this, &UIVillageController::FirstPopupOpened);
            popups->lastPreClosedCallback.RemoveListener(this, &UIVillageController::LastPopupClosed);
            popups->lastPreClosedCallback.AddListener(this, &UIVillageController::LastPopupClosed);
        }
    }
    // The last route is reached when its name is found, whether or not it is completed.
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Starts true and turns false at the first uncompleted story route met before the last one;
    // quests are skipped. With A done, B open and C last, the walk stops at B with false; with
    // only C open it stays true. It also stays true without a save. The last route is matched as a
    // substring, so a longer name containing it ends the walk too.
    allLevelsDone = true;
    if (slot && main)
        for (const auto& route : slot->levelSaves) {
            if (!route || route->isQuest) continue;
            if (route->name.find(main->lastRouteName) != std::string::npos) break;
            if (!route->RouteIsCompleted()) {
                allLevelsDone = false;
                break;
            }
        }
    UpdateLocalizedText();
}

void UIVillageController::OnDisable() {
    engine::Vector3 p = transform()->localPosition();
    transform()->setLocalPosition({-10000.0f, p.y, p.z});
    SlideGoBtnDown(false, 0.0f);
    // This delay is addressed by its id, so the code that schedules it has to use the same string
    // or it outlives the HUD's disabling.
    engine::Tweens::Kill("delay_give_anim");
    if (engine::SkeletonAnimation* scroll = scrollAnim.get()) engine::Tweens::KillTarget(scroll);
    if (engine::GameObject* item = itemGO.get()) engine::Tweens::KillTarget(item->transform());
    if (engine::Transform* parent = scrollParent.get()) engine::Tweens::KillTarget(parent);
}

void UIVillageController::Update() {
    // Even frames are skipped, which halves the cost of the profile refresh and the dialogue test.
    if (engine::Time::frameCount() % 2 == 0) return;
    if (UIProfileController* profile = Profile()) profile->UpdateProfile(true);
    MainController* main = MAIN_GAME();
    if (InGameState() && main && main->CurState() == MainController::State::VILLAGE && !main->isChangingState)
        if (UIBlockScreen* blocker = UIBlockScreen::Instance())
            blocker->BlockScreen(DialogueList::DialogueRunning());
}

// ---------------------------------------------------------------- state and buttons

void UIVillageController::setCurState(State state) {
    // Setting the state it already has does nothing, so IDLE to IDLE does not refresh the buttons;
    // call EnableBtns for that.
    if (state == curState_) return;
    curState_ = state;
    // Every change starts with the buttons off, and only the IDLE branch turns them on again by
    // progress.
    EnableBtns(false);
    if (state == State::CLOSED) {
        // The town's figures live in its sections (the pet in the content itself), so clearing
        // the content takes them; figures the battle brought on keep their places.
        if (VillageController* town = VillageController::Instance()) {
            town->npcToBeFocused = -1;
            // The list is emptied before the figures are destroyed, so nobody walks it and meets a
            // figure that is going away.
            town->npcs.clear();
        }
        engine::ScrollRect* view = scrollView.get();
        engine::Transform* content = view ? view->content() : nullptr;
        engine::SkeletonAnimation* figure = locationKnight_.get();
        if (content)
            for (int i = 0; i < content->childCount(); ++i) {
                engine::Transform* child = content->GetChild(i);
                if (!child) continue;
                // The knight's figure is looked up once and then held, so it has to survive the
                // clearing.
                if (figure && child == figure->transform()) continue;
                // Spared by its name alone: renaming that object in the scene would get it
                // destroyed here.
                if (child->gameObject()->name() == "movement points") continue;
                engine::Object::Destroy(child->gameObject());
            }
    } else if (state == State::IDLE) {
        EnableBtns(true);
    }
}

void UIVillageController::EnableBtns(bool enable) {
    if (!enable) {
        for (auto* b : {&profileBtn, &questBtn, &cardBtn, &inventoryBtn, &shopBtn})
            SetInteractable(*b, false);
        // The badges are cleared here because CheckNewButton skips buttons that are not
        // interactable and would leave an old badge showing.
        if (InGameState()) {
            if (engine::GameObject* badge = Badge(questBtn)) badge->SetActive(false);
            if (engine::GameObject* badge = Badge(cardBtn)) badge->SetActive(false);
        }
        return;
    }
    // Outside the game state no progress is read, and the buttons are simply switched on.
    if (!InGameState()) {
        for (auto* b : {&profileBtn, &questBtn, &cardBtn, &inventoryBtn, &shopBtn}) SetInteractable(*b, true);
        return;
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a save, or while the world index is still 0, the whole bar stays off.
    if (!slot || slot->CurrentWorldIndex() <= 0) {
        for (auto* b : {&profileBtn, &questBtn, &cardBtn, &inventoryBtn, &shopBtn})
            SetInteractable(*b, false);
        return;
    }
    SetInteractable(profileBtn, slot->StageIsComplete(0, 0));
    SetInteractable(inventoryBtn, slot->StageIsComplete(0, 0));
    SetInteractable(questBtn, slot->StageIsComplete(0, 4));
    // Level 9 keeps the card button off and level 10 turns it on, which is also the first level
    // that can show its badge.
    SetInteractable(cardBtn, slot->level > 9);
    SetInteractable(shopBtn, slot->StageIsComplete(0, 3));
    // Has to come after the lines above, since the badges depend on the interactable flags they
    // set.
    CheckNewButton();
}

void UIVillageController::CheckNewButton() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot) return;
    if (engine::Button* card = cardBtn.get(); card && card->interactable())
        if (engine::GameObject* badge = Badge(cardBtn))
            badge->SetActive(slot->level >= 10 && slot->level % 5 == 0 && !slot->new_skill);
    if (engine::Button* quest = questBtn.get(); quest && quest->interactable())
        if (engine::GameObject* badge = Badge(questBtn)) {
            AchievementManager* achievements = AchievementManager::Instance();
            badge->SetActive(achievements && achievements->NewAchievement(3));
        }
    // The postbox stands in the street, so its icon follows the save's flag alone and not a HUD
    // button: it shows while new_postbox is false.
    if (NPCController* postbox = NPCController::GetNPCType("postbox", false))
        if (engine::Transform* icon = postbox->transform()->Find(VillageController::NEW_ICON_STR))
            icon->gameObject()->SetActive(!slot->new_postbox);
}

void UIVillageController::OpenPopup(const std::string& name) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    try {
        popups->OpenPopup(name);
    } catch (const PopupNotFoundException& e) {
        // An unknown name ends as a warning, so callers carry on; OnVillageBtn, for one, still
        // lowers the go button.
        engine::Log::Warningf("Town HUD: {}", e.what());
    }
}

void UIVillageController::OnVillageBtn(engine::Button* button) {
    // Only a panel still showing holds the bar back; one that closed without finishing its hide
    // move must not lock the bar for the rest of the run.
    if (UIObjectBase* panel = UIObjectBase::activeUI(); panel && panel->isActiveAndEnabled()) {
        engine::Log::Infof("Town HUD: the bar's press waits for the panel \"{}\" to close",
                           panel->gameObject()->name());
        return;
    }
    // The null test matters: a null press would otherwise equal an unset button field and open
    // that popup.
    if (button && button == profileBtn.get())
        OpenPopup("Profile");
    else if (button && button == questBtn.get())
        OpenPopup("Achievement");
    else if (button && button == cardBtn.get())
        OpenPopup("Skills");
    else if (button && button == inventoryBtn.get())
        OpenPopup("Inventory");
    else if (button && button == shopBtn.get()) {
        // Set before the popup opens, so code that runs during the opening already sees it.
        Global::useIAPShop = true;
        OpenPopup("Premium Shop");
    }
    SlideGoBtnDown(true, 0.2f);
}

void UIVillageController::OnSettingBtn() {
    MainController* main = MainController::Instance();
    if (!main) return;
    std::string name = "Settings Village";
    if (main->CurState() == MainController::State::BATTLE) {
        BattleController* battle = BattleController::Instance();
        PlayerController* knight = PlayerController::Instance();
        if ((battle && battle->IsOver()) || (knight && knight->IsDead())) return;
        name = "Settings";
    }
    OpenPopup(name);
}

void UIVillageController::EmblemButtonClicked() {
    OpenPopup("Ranking");
    SlideGoBtnDown(true, 0.2f);
}

void UIVillageController::GemResourceBarClicked() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // The same stage gate as the shop button in EnableBtns, repeated because that method does not
    // switch the resource bars.
    if (!slot || !slot->StageIsComplete(0, 3)) return;
    OpenPopup("Premium Shop");
    SlideGoBtnDown(true, 0.2f);
}

void UIVillageController::GoldResourceBarClicked() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || !slot->StageIsComplete(0, 3)) return;
    OpenPopup("Premium Shop");
    // The list can be scrolled only once the popup is showing, so this follows OpenPopup. Asking
    // the manager for the showing popup also covers a failed opening, where each null test just
    // skips the scroll.
    if (PopupManager* popups = PopupManager::Instance())
        if (engine::GameObject* shop = popups->GetShowingPopup(true))
            if (auto* scroll = shop->GetComponentInChildren<engine::ScrollRect>(true))
                scroll->setVerticalNormalizedPosition(0.0f);
    SlideGoBtnDown(true, 0.2f);
}

// ---------------------------------------------------------------- bars, view and emblem

void UIVillageController::ShowResourceBar(bool show, bool tween) {
    MoveY(resourceBar.get(), show ? 0.0f : 1150.0f, tween, 0.3f);
}

void UIVillageController::UpdateLocalizedText() {
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    // The go text is a sprite chosen by language, so the text passes above do not cover it.
    UpdateToBattleBtnSprite();
}

void UIVillageController::UpdateEmblemIcon() {
    RankingController* ranking = RankingController::Instance();
    engine::Image* icon = emblemIcon.get();
    if (!ranking || !icon) return;
    std::string name = ranking->RankingName();
    // Sprite names carry no hyphens: a rank called "A-1" is looked up as "A1" in the folder for
    // the language.
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    const std::string path =
        std::string(ScHelper::IsChineseLanguage() ? "Sprites/UI/ChinaRanks/" : "Sprites/UI/Ranks/") + name;
    engine::Ref<engine::Image> target(icon);
    // Captured by value because it may run 1.6 seconds later, after this method's locals are gone.
    // The path is fixed now, and an icon destroyed in the meantime is simply skipped.
    auto apply = [target, path] {
        engine::Image* image = target.get();
        if (!image || !BundlePathIsSafe(path)) return;
        // The key changes only after the texture has loaded, so a missing sprite leaves the old
        // emblem in place.
        if (Quillora::Resources::Load<engine::TextureAsset>(path, CachedObjectTag::NONE))
            image->setSpriteKey(Quillora::Resources::KeyOf(path));
    };
    // A full rank step goes first. If both flags are set, the sub-rank flag stays set and its
    // effect plays on the next call.
    if (ranking->rankUpgraded) {
        // Cleared as it is used, so the next refresh does not play the animation again.
        ranking->rankUpgraded = false;
        if (engine::Animator* animator = emblemIconAnimator.get()) animator->Play("emblem_rankup_anim");
        if (engine::ParticleSystem* fx = emblemIconParticle.get()) {
            // Stopping first makes Play start the effect over when it is still running.
            fx->Stop();
            fx->Play();
        }
        // The old emblem stays up while the animation begins; changing it at once would give the
        // new rank away too early.
        engine::Tweens::DelayedCall(this, 1.6f, apply);
    } else if (ranking->subRankUpgraded) {
        ranking->subRankUpgraded = false;
        // The local copy lets the delayed lambda hold the reference itself instead of reaching
        // through this.
        engine::Ref<engine::ParticleSystem> sub = subEmblemIconParticle;
        engine::Tweens::DelayedCall(this, 0.6f, [sub] {
            if (engine::ParticleSystem* fx = sub.get()) {
                fx->Stop();
                fx->Play();
            }
        });
    } else {
        apply();
    }
}

void UIVillageController::LastPopupClosed() {
    // Mirrors FirstPopupOpened: whatever one hides the other has to show again, or it stays hidden
    // after the popups are gone.
    ShowSatchelier(true);
    if (VillageController* town = VillageController::Instance()) town->ShowNPC(true);
}

void UIVillageController::FirstPopupOpened() {
    ShowSatchelier(false);
    if (VillageController* town = VillageController::Instance()) town->ShowNPC(false);
}

// The service locator's accessor, beside the class it reads.
UIVillageController* CachedObject::UI_VILLAGE() {
    return UIVillageController::Instance();
}
