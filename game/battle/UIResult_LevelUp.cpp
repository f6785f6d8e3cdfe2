/*
 * Runs the experience panel: enabling it sets the language art, prepares the knight figure and
 * starts BarRoutine, which turns the knight's pending accEXP into bar fills and level-ups. The
 * routine locks the buttons while it works, unlocks them through UpdatePanel and moves the result
 * controller on to FULL_RESULT when there is loot. ResetPanel belongs before the panel opens,
 * because the routine fills the bar from whatever it shows. The hasStatUp flag on the result
 * controller decides between the Add and Next buttons.
 */
#include "game/battle/UIResult_LevelUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/SystemInfo.h"
#include "engine/registry/Instantiate.h"
#include "engine/sprite/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResultController.h"
#include "game/battle/UIResult_Others.h"
#include "game/battle/UIResult_StatUp.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/frame/Resources.h"
#include "game/frame/helpers/Helper.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/effects/SkeletonWrapper.h"
#include "game/skills/SkillPerkController.h"

namespace {
// Without a localization manager the id itself is shown, so a label is never left blank for that
// reason.
std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

bool InBattle() {
    MainController* main = CachedObject::MAIN_GAME();
    return main && main->CurState() == MainController::State::BATTLE;
}

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({p.x, y, p.z});
}

void PlayParticle(engine::ParticleSystem* p) {
    if (!p) return;
    p->gameObject()->SetActive(true);
    p->Play();
}
}  // namespace

// Both limits are inclusive: a step of 30 on a bar of 200 is a share of 0.15 and already gives the
// medium sound. The name is later prefixed by UIResultController::PlayAudio.
const char* UIResult_LevelUp::BarSound(float share) {
    if (share >= 0.5f) return "exp_bar_long";
    if (share >= 0.15f) return "exp_bar_medium";
    return "exp_bar_short";
}

// The flat bonus is added before multiplying: accEXP 100, modEXP 20 and multiEXP 1.5 give 1.5 *
// (20 + 100) = 180. The lower limits of 1 and 0 keep a weak or negative bonus from reducing what
// was earned.
int UIResult_LevelUp::PendingExp(int accEXP, float modEXP, float multiEXP, bool atCap) {
    if (atCap) return 0;
    return Helper::Int(std::max(multiEXP, 1.0f) * (std::max(modEXP, 0.0f) + static_cast<float>(accEXP)));
}

void UIResult_LevelUp::Awake() {
    // The listeners capture a reference instead of this, so a click that arrives after the panel
    // is destroyed does nothing.
    engine::Ref<UIResult_LevelUp> self(this);
    if (engine::Button* b = btnNext.get())
        b->onClick().AddListener(this, [self] {
            if (UIResult_LevelUp* s = self.get()) s->OnBtnNext();
        });
    if (engine::Button* b = btnAdd.get())
        b->onClick().AddListener(this, [self] {
            if (UIResult_LevelUp* s = self.get()) s->OnBtnAdd();
        });
}

void UIResult_LevelUp::ResetPanel() {
    PlayerController* knight = PlayerController::Instance();
    MainController* main = MAIN_GAME();
    const bool atCap = knight && main && knight->level >= main->levelCap;
    if (engine::Image* bar = expBar.get()) {
        bar->setAlpha(1.0f);
        // Shows a full bar at the cap, without a knight, or when maxExp is not positive, which
        // also avoids a division by zero. Otherwise 30 of 120 gives 0.25.
        const float fill = atCap || !knight || knight->maxExp <= 0
                               ? 1.0f
                               : static_cast<float>(knight->exp()) / static_cast<float>(knight->maxExp);
        bar->setFillAmount(fill);
    }
    Show(maxLabel.get(), atCap);
    Show(bonusLabel.get(), false);
    Show(stageCompleted.get(), false);
}

void UIResult_LevelUp::SetLanguageArt() {
    LocalizationManager* lm = Lm();
    const engine::SystemLanguage lang = lm ? lm->CurrentLoadedLanguage() : engine::SystemLanguage::English;
    // The normal icon and the English banner are the defaults. French, Portuguese and Spanish
    // replace only the banner and keep the normal icon.
    std::string icon = normalExpIcon, texture = levelUpEnglishPath;
    switch (lang) {
        case engine::SystemLanguage::ChineseSimplified:
            icon = chineseSimpliedExpIcon, texture = levelUpChineseSimplifiedPath;
            break;
        case engine::SystemLanguage::German: icon = germanExpIcon, texture = levelUpGermanPath; break;
        case engine::SystemLanguage::Russian: icon = russianExpIcon, texture = levelUpRussianPath; break;
        case engine::SystemLanguage::French: texture = levelUpFrenchPath; break;
        case engine::SystemLanguage::Portuguese: texture = levelUpPortugesePath; break;
        case engine::SystemLanguage::Spanish: texture = levelUpSpanishPath; break;
        default: break;
    }
    if (engine::Image* img = expImage.get(); img && !icon.empty()) {
        img->setSpriteKey(icon);
        img->SetNativeSize();
    }
    // The banner changes only if the texture loads, so a missing asset leaves the current picture
    // in place.
    if (engine::Image* banner = levelUpMaterial.get(); banner && !texture.empty())
        if (Quillora::Resources::Load<engine::TextureAsset>(texture, CachedObjectTag::NONE))
            banner->setSpriteKey(Quillora::Resources::KeyOf(texture));
}

engine::SkeletonAnimation* UIResult_LevelUp::Figure() {
    if (engine::SkeletonAnimation* kept = figure_.get()) return kept;
    if (tryGetFigure_) return nullptr;
    // Set before the checks, so a missing container or prefab is tried once and later calls return
    // null at once.
    tryGetFigure_ = true;
    engine::Transform* container = skelAnimContainer.get();
    auto* tmpl = Quillora::Resources::Load<engine::GameObject>("Prefabs/Player/pSkelAnim", CachedObjectTag::NONE);
    if (!container || !tmpl) return nullptr;
    engine::GameObject* made = engine::Instantiate(tmpl, container->gameObject());
    made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    made->transform()->setLocalScale({1.875f, 1.875f, 1.875f});
    // Every renderer of the figure gets the same layer and order, so that all its parts sort
    // together with the popup.
    for (engine::Renderer* r : made->GetComponentsInChildren<engine::Renderer>(true)) {
        r->setSortingLayerName("Popup");
        r->setSortingOrder(5);
    }
    figure_ = engine::Ref<engine::SkeletonAnimation>(made->GetComponentInChildren<engine::SkeletonAnimation>(true));
    if (engine::SkeletonAnimation* f = figure_.get(); f && f->skeleton())
        if (engine::Skeleton::Slot* shadow = f->skeleton()->FindSlot("shadow")) shadow->color.a = 0.0f;
    return figure_.get();
}

void UIResult_LevelUp::DressFigure() {
    InventoryController* inventory = INVENTORY();
    engine::SkeletonAnimation* f = Figure();
    // Without a main-hand item the figure keeps its current look.
    if (!inventory || !inventory->GetEquippedArmour(PlayerController::MAIN_HAND_STR)) return;
    PlayerController::DressFigure(inventory, Armour(), f, -1);
    // Hides the shadow slot again after dressing, so it stays invisible whatever the dressing did
    // to the slots.
    if (f && f->skeleton())
        if (engine::Skeleton::Slot* shadow = f->skeleton()->FindSlot("shadow")) shadow->color.a = 0.0f;
}

void UIResult_LevelUp::OnEnable() {
    Singleton<UIResult_LevelUp>::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    SetLanguageArt();
    if (MainController* main = MAIN_GAME()) {
        // Removing first keeps a single registration even if the panel is enabled twice without a
        // disable between; otherwise one key press would be handled twice.
        main->onKeyDown.RemoveListener(this, &UIResult_LevelUp::OnKey);
        main->onKeyDown.AddListener(this, &UIResult_LevelUp::OnKey);
    }
    if (engine::SkeletonAnimation* f = Figure(); f && f->state()) {
        // The huge time scale rushes "sleepUp" to its end. A tenth of a second later the figure is
        // dressed, returned to normal speed and set to idle.
        f->setTimeScale(99999.0f);
        if (f->state()->HasAnimation("sleepUp")) f->state()->SetAnimation(0, "sleepUp", false);
        engine::Ref<UIResult_LevelUp> self(this);
        engine::Tweens::DelayedCall(this, 0.1f, [self] {
            UIResult_LevelUp* s = self.get();
            engine::SkeletonAnimation* fig = s ? s->figure_.get() : nullptr;
            if (!fig) return;
            s->DressFigure();
            fig->setTimeScale(1.0f);
            SkeletonWrapper::PlayWithDefault(fig, "idle", true);
        });
    }
    // Two routines running together would both draw from accEXP and tween the same bar, so a
    // running one is stopped first.
    if (barCo_.isRunning()) StopRoutine(barCo_);
    barCo_ = StartRoutine(BarRoutine());
}

void UIResult_LevelUp::OnDisable() {
    if (MainController* main = MAIN_GAME()) main->onKeyDown.RemoveListener(this, &UIResult_LevelUp::OnKey);
}

void UIResult_LevelUp::UpdatePanel(bool interactable) {
    const int free = UIResult_StatUp::FreePoints();
    bool worth = false;
    // One affordable stat is enough: with 3 free points and costs of 4, 4, 3 and 5, Add is offered
    // for the third.
    for (const char* s : {"STR", "AGI", "INT", "VIT"})
        if (UIResult_StatUp::Cost(s) <= free) worth = true;
    UIResultController* result = UIResultController::Instance();
    const bool add = worth && !(result && result->hasStatUp);
    // Exactly one of the two buttons is visible, but both get the same interactable state, so the
    // hidden one is right when a later call swaps them.
    if (engine::Button* b = btnAdd.get()) {
        b->gameObject()->SetActive(add);
        b->setInteractable(interactable);
    }
    if (engine::Button* b = btnNext.get()) {
        b->gameObject()->SetActive(!add);
        b->setInteractable(interactable);
    }
}

void UIResult_LevelUp::OnBtnNext() {
    UIResultController* result = UIResultController::Instance();
    if (!result) return;
    // The click sound plays only when closing from LEVEL_UP; closing from FULL_RESULT is silent
    // here.
    if (result->CurState() == UIResultController::State::LEVEL_UP) result->PlayAudio("LevelUp_UI_Button");
    result->setCurState(UIResultController::State::CLOSED);
}

void UIResult_LevelUp::OnBtnAdd() {
    UIResultController* result = UIResultController::Instance();
    if (!result) return;
    result->PlayAudio("LevelUp_UI_Button");
    result->setCurState(UIResultController::State::STAT_UP);
}

void UIResult_LevelUp::OnKey(engine::Key key) {
    if (key != engine::Key::Back) return;
    UIResultController* result = UIResultController::Instance();
    if (result && result->hasStatUp)
        OnBtnAdd();
    else
        OnBtnNext();
}

engine::Routine UIResult_LevelUp::BarRoutine() {
    PlayerController* knight = PlayerController::Instance();
    MainController* main = MAIN_GAME();
    BattleController* battle = BattleController::Instance();
    UIResultController* result = UIResultController::Instance();
    if (!knight || !main) co_return;
    // The routine keeps a raw pointer to the knight across its waits, so this reference is tested
    // after each wait, and the routine ends if the knight is gone.
    const engine::Ref<PlayerController> knightRef(knight);
    // Evaluated afresh at each call, because the level rises while the routine runs.
    auto atCap = [&] { return knight->level >= main->levelCap; };
    {
        // Applies the bonuses once, before the bar moves, and stores the result back in accEXP;
        // the total shown below therefore includes them. At the cap it becomes 0 and the filling
        // loop is skipped.
        auto stats = knight->ProcessedCharStats();
        knight->accEXP = PendingExp(knight->accEXP, stats ? stats->modEXP : 0.0f, stats ? stats->multiEXP() : 1.0f,
                                    atCap());
    }
    const bool hasStatUp = result && result->hasStatUp;
    // The same choice of button as UpdatePanel makes, without the check of stat costs, and locked
    // until the bar has finished.
    if (engine::Button* b = btnNext.get()) {
        b->gameObject()->SetActive(hasStatUp);
        b->setInteractable(false);
    }
    if (engine::Button* b = btnAdd.get()) {
        b->gameObject()->SetActive(!hasStatUp);
        b->setInteractable(false);
    }
    if (engine::Text* t = levelLabel.get()) t->setText(Local("lv_display") + " " + std::to_string(knight->level));
    if (engine::Text* t = totalTime.get()) t->setText(MainController::TimeToString(battle ? battle->gameTime : 0.0f));
    if (engine::Text* t = totalExp.get()) t->setText(std::to_string(knight->accEXP));
    const bool inBattle = InBattle();
    Show(timeGO.get(), inBattle);
    Show(accExpGO.get(), inBattle);
    // Outside a battle the time and experience rows are hidden, so the experience bar's group and
    // the statue move to lower positions.
    SetLocalY(expGO.get(), inBattle ? 115.0f : 52.0f);
    SetLocalY(statue.get(), inBattle ? 280.0f : 220.0f);
    co_await Yielders::Get(0.5f);
    if (!knightRef) co_return;

    const bool success = inBattle && !knight->IsDead();
    // Returns the particle's duration, or 0 without one, so that the won route can wait for the
    // show to end while a level-up can start it and go on.
    auto fireworks = [this]() -> float {
        engine::ParticleSystem* p = fireworksParticle.get();
        PlayParticle(p);
        if (UIResultController* r = UIResultController::Instance()) r->PlayAudio("fireworks");
        return p ? p->duration() : 0.0f;
    };
    if (success) {
        if (engine::Animator* a = stage_banner.get()) {
            engine::Vector3 s = a->transform()->localScale();
            // Squeezed to zero width before it is activated, so the banner is not seen at full
            // size before its animation starts.
            a->transform()->setLocalScale({0.0f, s.y, s.z});
        }
        Show(stageCompleted.get(), true);
        for (engine::Animator* a : {stage_text.get(), stage_banner.get()})
            if (a) a->Play("flag_scale_animation", 0, 0.0f);
        co_await Yielders::Get(fireworks());
        if (!knightRef) co_return;
    }

    while (knight->accEXP > 0) {
        // A save already at or past its bar (an old save, a changed cap) levels up first, so
        // every pass grants experience or raises the level.
        for (int guard = 0; knight->exp() >= knight->maxExp && knight->maxExp > 0 && !atCap() && guard < 1000; ++guard)
            knight->setExp(knight->exp());
        // Kept from before setExp, since a level-up can change maxExp and the bar on screen still
        // belongs to the old level. At least 1, as it is a divisor.
        const int maxExpBefore = std::max(knight->maxExp, 1);
        const int oldExp = knight->exp();
        // Takes no more than the bar still needs. With exp 70 of 100 and 50 pending, gain is 30,
        // 20 stay pending for the next pass, the share is 0.3 and the bar fills to 1.
        const int gain = std::max(std::min(knight->maxExp - oldExp, knight->accEXP), 0);
        knight->accEXP -= gain;
        const int oldLevel = knight->level;
        knight->setExp(oldExp + gain);
        const float share = static_cast<float>(gain) / static_cast<float>(maxExpBefore);
        expBarAudio = BarSound(share);
        float fillTime = share;
        float endValue = 1.0f;
        const bool capped = oldLevel >= main->levelCap;
        // Below the cap the fill lasts at least as long as its sound: a share of 0.3 with a sound
        // of 0.8 seconds takes 0.8. At the cap there is no sound and the bar simply goes to full.
        if (!capped) {
            const float length = result ? result->PlayAudio(expBarAudio) : 0.0f;
            fillTime = std::max(share, length);
            endValue = static_cast<float>(gain + oldExp) / static_cast<float>(maxExpBefore);
        }
        const bool rose = knight->level > oldLevel;
        // A fill that ends in a level-up runs in half the time, 0.4 seconds instead of 0.8.
        if (rose) fillTime *= 0.5f;
        if (engine::Image* bar = expBar.get())
            engine::Tweens::FillAmount(bar, endValue, fillTime).SetEase(engine::Ease::OutCubic);
        co_await Yielders::Get(fillTime);
        if (!knightRef) co_return;
        // Experience left over at the cap is dropped, which ends the loop after this pass; the
        // level-up effects below still play if this pass raised the level.
        if (atCap()) {
            Show(maxLabel.get(), true);
            knight->accEXP = 0;
        }
        if (!rose) continue;
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        const int lv = knight->level;
        // Clears the flag at levels 10, 15, 20 and so on.
        if (slot && lv > 9 && lv % 5 == 0) slot->new_skill = false;
        SkillPerkController* perks = SkillPerkController::Instance();
        // Uses the first entry's unlock level as the lower limit, then every tenth level ending in
        // 5: with a limit of 12 the first hit is level 15, then 25. The empty check must come
        // before the index.
        if (slot && perks && !perks->blockSkillPerk.empty() && lv >= perks->blockSkillPerk[0].unlockLevelCondition &&
            (lv - 5) % 10 == 0)
            slot->new_shield_skill = false;
        // After a won route the fireworks have already been shown with the banner.
        if (!success) fireworks();
        if (result) result->PlayAudio("exp_bar_max");
        co_await Yielders::Get(0.3f);
        if (!knightRef) co_return;
        PlayParticle(levelBarParticle.get());
        co_await Yielders::Get(0.4f);
        if (!knightRef) co_return;
        if (!atCap())
            if (engine::Image* bar = expBar.get()) {
                // The fill tween is killed before the bar is emptied for the next level, as a
                // leftover step would write the old fill back. At the cap the bar stays full.
                engine::Tweens::KillTarget(bar);
                bar->setFillAmount(0.0f);
            }
        if (engine::Text* t = levelLabel.get()) t->setText(Local("lv_display") + " " + std::to_string(knight->level));
        PlayParticle(levelUpParticle.get());
        if (engine::SkeletonAnimation* f = figure_.get(); f && f->state()) {
            f->setTimeScale(1.0f);
            if (f->state()->HasAnimation("victoryLoop")) f->state()->SetAnimation(1, "victoryLoop", true);
        }
        co_await Yielders::Get(0.5f);
        if (!knightRef) co_return;
    }
    // Reached even when nothing was pending, so the buttons are unlocked in that case too.
    UpdatePanel(true);
    if (result && result->CurState() != UIResultController::State::FULL_RESULT) {
        UIResult_Others* others = result->UIOTHERS.get();
        // Entering FULL_RESULT locks the buttons and unlocks them again within the same call. The
        // state check above keeps a later run of the bar from asking for it twice.
        if (others && !others->collectedLoots.empty()) result->setCurState(UIResultController::State::FULL_RESULT);
    }
}
