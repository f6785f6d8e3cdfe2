/*
 * Runs the rank screen, where infusing items raises the rank shown on the bars and the licence
 * card. OnEnable fills the screen through SetupUI, and a successful infusion comes back to
 * SetupUI, which either slides the bars or queues the level-up sequence. RankingController holds
 * the rank and the chosen item's index, counted from 1; the carousel methods change that index and
 * the infusing methods read it. Holding the button runs ContinueTurnIn while canUpgrade is set; a
 * rank-up clears that flag, and the end of the sequence sets it and resumes the loop if the button
 * is still down.
 */
#include "game/town/UIRankingController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIPotionMaterial.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UITooltip.h"
#include "game/town/GameIdle.h"
#include "game/town/RankingController.h"
#include "game/town/UILicenseController.h"
#include "game/town/UIVillageController.h"

namespace {
// Without a localization manager the id itself becomes the text and the arguments are dropped.
std::string Local(std::string_view id, const std::vector<std::string>& args = {}) {
    LocalizationManager* lm = CachedObject::Lm();
    if (!lm) return std::string(id);
    return args.empty() ? lm->GetLocalText(id) : lm->GetLocalText(id, args);
}

// Null for a null button and for one without the component, so callers fall back to the button's
// own interactable state.
ButtonEventExtensionTrigger* Trigger(engine::Button* b) {
    return b ? b->GetComponent<ButtonEventExtensionTrigger>() : nullptr;
}

void Show(engine::Button* b, bool show) {
    if (b) b->gameObject()->SetActive(show);
}

// g counts from 1, so rank 1 reads entry 0. Ranks past the end reuse the last entry, and an empty
// list gives null, on which the caller leaves the sprite as it is.
const std::string* ByRank(const std::vector<std::string>& list, int g) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(std::clamp(g - 1, 0, static_cast<int>(list.size()) - 1))];
}

// Takes eight hex digits in the order red, green, blue, alpha, without a leading sign: "838383FF"
// gives 131 / 255, about 0.51, for the three colours and 1 for alpha. A pair without hex digits
// makes std::stoi throw, so pass well-formed literals.
engine::Color Hex(std::string_view rgba) {
    auto byte = [&](std::size_t i) {
        return static_cast<float>(std::stoi(std::string(rgba.substr(i, 2)), nullptr, 16)) / 255.0f;
    };
    return {byte(0), byte(2), byte(4), byte(6)};
}

// Built from the same constant that SetupUI gives its sequence, so the kills in OnEnable and
// OnDisable find that sequence by id.
const engine::TweenId kSequenceId{std::string(UIRankingController::kLevelUpSequence)};
}  // namespace

// Pause in seconds between infusions while the button is held, shrinking as the count grows:
// counts up to 2 give 0.5, 3 and 4 give 0.3, 5 to 9 give 0.1, and from 10 on it is 0.03.
float UIRankingController::UpgradeDelay(int upgradeTime) {
    if (upgradeTime < 3) return 0.5f;
    if (upgradeTime < 5) return 0.3f;
    if (upgradeTime < 10) return 0.1f;
    return 0.03f;
}

int UIRankingController::ItemCount() const {
    RankingController* ranking = RankingController::Instance();
    return ranking ? static_cast<int>(ranking->rankingSettings.size()) : 0;
}

// ---------------------------------------------------------------- opening and closing

void UIRankingController::OnEnable() {
    Singleton::OnEnable();
    InitController* init = InitController::Instance();
    // OnDisable makes the same test, so outside the game state the screen is neither filled nor
    // saved.
    if (!init || !init->isGameState()) return;
    if (ScHelper::IsChineseLanguage())
        if (engine::Image* img = expImage.get(); img && !chinaExpIcon.empty()) {
            img->setSpriteKey(chinaExpIcon);
            img->SetNativeSize();
        }
    // Raised just for the SetupUI call below, which then sets the bars at once instead of tweening
    // them and starts InitPanel.
    firstLoad = true;
    if (RankingController* ranking = RankingController::Instance()) {
        // Clears what an earlier visit left behind; SetupUI reads rankUpgraded to choose between
        // the two level-up shows.
        ranking->rankUpgraded = false;
        ranking->subRankUpgraded = false;
    }
    SetupUI(false);
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, false);
    firstLoad = false;
    // Drops a level-up sequence left from an earlier showing. SetupUI(false) queues none, so
    // nothing started by this opening is lost here.
    engine::Tweens::Kill(kSequenceId);
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIRankingController::OnDisable() {
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    // OnBtn_Upgrade switches these effects on; switching them off here keeps them from showing
    // when the screen next opens.
    for (const engine::Ref<engine::ParticleSystem>& p : potionUpgrades)
        if (p) p->gameObject()->SetActive(false);
    engine::Tweens::Kill(kSequenceId);
    if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
}

void UIRankingController::OnBtn_Close() {
    UIVillageController* hud = UIVillageController::Instance();
    if (hud) hud->UpdateEmblemIcon();
    RankingController* ranking = RankingController::Instance();
    // Dialogue reads the general rank as text from the variable "rank", so it is brought up to
    // date on closing. Without a ranking controller it becomes "1".
    if (DialogueHandler* dialogue = DialogueHandler::Find())
        if (std::shared_ptr<GameVar> var = dialogue->GetGameVars("rank"))
            var->value = std::to_string(ranking ? ranking->GeneralRank() : 1);
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup();
    if (hud) hud->ShowGoButtonAfterUI();
}

// ---------------------------------------------------------------- the screen

void UIRankingController::SetupUI(bool justUpgraded) {
    // Works in one of three modes: firstLoad sets the bars directly, justUpgraded queues the
    // level-up sequence, and otherwise the bars slide to the new share. The cards are refreshed in
    // all three, so their item data follows an infusion.
    RankingController* ranking = RankingController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!ranking || !slot) return;
    const auto& settings = ranking->rankingSettings;
    std::shared_ptr<ItemData> items = ITEM_DATA();

    UIPotionMaterial* tmpl = materialSelection.get();
    engine::GameObject* parent = scrollParent.get();
    // Adds cards until there is one for each setting, so later calls reuse those already made. A
    // failed copy has to break out, because the list would not grow and the loop would not end.
    while (tmpl && parent && potionMats.size() < settings.size()) {
        UIPotionMaterial* copy = engine::Instantiate(tmpl, parent);
        if (!copy) break;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform()))
            rt->setAnchoredPosition({0.0f, 0.0f});
        copy->gameObject()->SetActive(true);
        potionMats.emplace_back(copy);
    }
    for (std::size_t i = 0; i < potionMats.size(); ++i) {
        UIPotionMaterial* card = potionMats[i].get();
        if (!card) continue;
        // Surplus cards are hidden rather than removed, which keeps potionMats[i] paired with
        // rankingSettings[i].
        card->gameObject()->SetActive(i < settings.size());
        if (i >= settings.size()) continue;
        ItemData::ItemPtr item =
            items ? items->GetItemAllByName(settings[i].infuseItem, true, true) : nullptr;
        if (item) card->UpdateThis(*item, CachedObjectTag::NONE);
    }

    const float needed = static_cast<float>(ranking->GetNeededExp());
    // Share of the needed experience: 30 of 120 gives 0.25. A need of 0 counts as full, which also
    // avoids the division.
    float percentage = needed > 0.0f ? slot->rankExp / needed : 1.0f;
    const bool top = ranking->IsMaxRank();
    if (firstLoad) {
        StartRoutine(InitPanel());
        if (engine::Image* b = currentBar.get()) b->setFillAmount(0.0f);
        if (engine::Image* b = bar.get()) b->setFillAmount(top ? 1.0f : percentage);
    } else if (justUpgraded) {
        // Makes ContinueTurnIn stop at its next test instead of infusing on through the show. The
        // completion callback below sets it again, as does TurnInButtonUp.
        canUpgrade = false;
        if (engine::Text* t = percentageLabel.get()) t->setText("100%");
        // Fill tweens from the last plain refresh may still be running, or waiting out their
        // delay, and would work against the sequence on the same bars.
        if (bar) engine::Tweens::KillTarget(bar.get());
        if (currentBar) engine::Tweens::KillTarget(currentBar.get());
        // Read now and captured by value, because the completion callback runs after the show,
        // when the flag may have changed.
        const bool generalChanged = ranking->rankUpgraded;
        engine::Sequence seq = engine::Tweens::NewSequence(this);
        seq.SetId(kLevelUpSequence);
        if (bar) seq.Append(engine::Tweens::FillAmount(bar.get(), 1.0f, 0.3f));
        // Joined, not appended, so both bars fill together and this step lasts 0.3 s.
        if (currentBar) seq.Join(engine::Tweens::FillAmount(currentBar.get(), 1.0f, 0.2f));
        if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_rank_rank_up", true);
        // The callbacks run later, so they ask this Ref for the screen again instead of trusting a
        // raw pointer.
        engine::Ref<UIRankingController> self(this);
        // A new general rank leaves 7 s for the card's animation, a sub-rank step 0.35 s. With the
        // 0.3 s bar fill before it, completion comes after about 7.3 s or 0.65 s.
        if (generalChanged) {
            seq.AppendCallback(this, [self] {
                if (UIRankingController* s = self.get()) s->PlayAnimation();
            });
            seq.AppendInterval(7.0f);
        } else {
            seq.AppendCallback(this, [self] {
                UIRankingController* s = self.get();
                if (!s) return;
                // Refreshes the card before its label animation, so the animation plays on the new
                // rank's text. The general-rank branch makes no such call; there
                // UILicenseObject::UpdateDetails lets the card's animation ask for the refresh
                // itself.
                s->UpdateDetails();
                if (UILicenseController* card = s->license.get()) card->PlaySubRankAnimation();
            });
            seq.AppendInterval(0.35f);
        }
        // Below the top rank the bars are emptied, so that the completion callback fills bar from
        // zero towards the next rank. At the top they stay full.
        if (!top)
            seq.AppendCallback(this, [self] {
                UIRankingController* s = self.get();
                if (!s) return;
                if (engine::Image* b = s->bar.get()) b->setFillAmount(0.0f);
                if (engine::Image* b = s->currentBar.get()) b->setFillAmount(0.0f);
            });
        seq.OnComplete(this, [self, generalChanged] {
            UIRankingController* s = self.get();
            RankingController* r = RankingController::Instance();
            std::shared_ptr<SaveSlot> sl = CachedObject::SAVE_SLOT();
            if (!s || !r || !sl) return;
            if (generalChanged) {
                // Undoes what PlayAnimation set up. The blocker is deactivated when its fade has
                // finished, not before, or the fade would not be seen.
                if (engine::Image* blk = s->blocker.get()) {
                    engine::Ref<engine::Image> blockRef(blk);
                    engine::Tweens::Fade(blk, 0.0f, 0.5f).OnComplete(s, [blockRef] {
                        if (engine::Image* b = blockRef.get()) b->gameObject()->SetActive(false);
                    });
                }
                if (engine::Animator* a = s->licenseAnimator.get()) a->setEnabled(false);
            }
            // Has to be set before TurnInButtonDown below, because the loop it starts tests this
            // flag before its first infusion.
            s->canUpgrade = true;
            // Worked out again from the current rank and slot, since the share computed when the
            // sequence was queued may be seconds old.
            const float need = static_cast<float>(r->GetNeededExp());
            const float pct = r->IsMaxRank() || need <= 0.0f ? 1.0f : sl->rankExp / need;
            if (engine::Image* b = s->bar.get()) engine::Tweens::FillAmount(b, pct, 0.2f);
            s->UpdateDetails(pct, true);
            // If the button is still held, infusing resumes without a new press. upgradeTime is
            // not reset on this path, so the pace already reached is kept.
            ButtonEventExtensionTrigger* trigger = Trigger(s->upgradeBtn.get());
            if (trigger && trigger->buttonState == ButtonEventExtensionTrigger::State::MOUSE_DOWN)
                s->TurnInButtonDown();
            else
                s->UpdateUpgradeBtn(false);
        });
    } else {
        if (top) percentage = 1.0f;
        // currentBar moves at once and bar follows 0.7 s later, so for a moment the gain shows as
        // the difference between the two fills.
        if (engine::Image* b = currentBar.get()) engine::Tweens::FillAmount(b, percentage, 0.2f);
        if (engine::Image* b = bar.get()) engine::Tweens::FillAmount(b, percentage, 0.2f).SetDelay(0.7f);
        UpdateUpgradeBtn(true);
    }

    engine::GameObject* dots = slidingDotParent.get();
    // Counts on one dot being in the parent already and adds the rest: with four settings and one
    // dot, three copies are made. Later calls then find four children and add none.
    if (dots && slidingDot && dots->transform()->childCount() < static_cast<int>(settings.size())) {
        for (std::size_t i = 1; i < settings.size(); ++i) {
            engine::GameObject* dot = engine::Instantiate(slidingDot->gameObject(), dots);
            if (!dot) break;
            engine::Vector3 p = dot->transform()->localPosition();
            dot->transform()->setLocalPosition({p.x, p.y, 0.0f});
        }
    }
    // On a rank-up the details are left to the sequence, so the old rank's texts and card stay
    // until the show reaches that point.
    if (firstLoad || !justUpgraded) UpdateDetails(percentage, false);
}

engine::Routine UIRankingController::InitPanel() {
    if (engine::Text* t = codeLabel.get()) t->setText(Local("license_code", {"#0000001"}));
    if (RankingController* ranking = RankingController::Instance()) ranking->setCurrentItemIndex(1);
    MoveScrollView(0.0f, false, 0.0f);
    // MoveSlidingDot reads a dot's position, and the dots may have been created in this same
    // frame, so the marker is placed after the frame ends.
    co_await engine::WaitForEndOfFrame();
    MoveSlidingDot(1);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Until OnBtn_Upgrade sets the token, opening the screen with this stage complete brings up
    // the blocker. It starts at alpha 0, so it fades in and does not pop up.
    if (slot && !slot->tut_infuse_ranking_token && slot->StageIsComplete(1, 4))
        if (engine::Image* blk = blocker.get()) {
            blk->gameObject()->SetActive(true);
            engine::Color c = blk->color();
            c.a = 0.0f;
            blk->setColor(c);
            engine::Tweens::Fade(blk, 0.7f, 0.2f).SetDelay(0.5f);
        }
    UpdateUpgradeBtn(false);
}

void UIRankingController::UpdateDetails(float percentage, bool toAnimate) {
    RankingController* ranking = RankingController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!ranking || !slot) return;
    const std::string name = ranking->LocalizedRankingName();
    if (engine::Text* t = titleLabel.get()) t->setText(Helper::ToUpper(name, 0));
    // percentage is a share, so 0.254 shows as "25%". std::nearbyint rounds halves to even in the
    // default mode: 0.125 becomes 12.5 and shows as "12%".
    if (engine::Text* t = percentageLabel.get())
        t->setText(ranking->IsMaxRank()
                       ? Local("max_text")
                       : std::to_string(static_cast<long long>(std::nearbyint(percentage * 100.0f))) + "%");
    const int g = ranking->GeneralRank();
    if (const std::string* key = ByRank(expBarSprites, g)) {
        if (engine::Image* b = currentBar.get()) b->setSpriteKey(*key);
        if (engine::Image* b = bar.get()) b->setSpriteKey(*key);
    }
    if (engine::Image* b = currentBar.get()) b->setColor(Hex("838383FF"));
    if (const std::string* key = ByRank(rankBgBarSprites, g))
        if (engine::Image* b = rankBackgroundBar.get()) b->setSpriteKey(*key);
    if (UILicenseController* card = license.get()) {
        // The two overloads do different work: the number sets the card's look, the string its
        // rank label. The number must go in before UpdateShirt, which chooses the sprites by it.
        card->SetRank(g);
        card->SetRank(name);
        card->SetName(slot->playerProfile ? Helper::ToUpper(slot->playerProfile->name, 0) : std::string());
        card->UpdateShirt();
    }
    GameIdle* idle = GameIdle::Instance();
    const GameIdle defaults;
    // Without a GameIdle instance the labels use the rates of a default-built one.
    const GameIdle& rates = idle ? *idle : defaults;
    const float r = static_cast<float>(RankingController::Rank());
    // Coins are shown as the part above 100: with a base of 110, a multiplier of 5 and rank 3, 110
    // + 2 * 5 - 100 gives "+20%". Experience has nothing taken off, so there a base of 10 gives
    // the same label. At rank 1 the multipliers add nothing.
    const std::string coins =
        "+" + invariant::FloatToString(rates.coinBase + (r - 1.0f) * rates.coinMultiplier - 100.0f) + "%";
    const std::string exps =
        "+" + invariant::FloatToString(rates.expBase + (r - 1.0f) * rates.expMultiplier) + "%";
    const std::string hours =
        Local("offline_bonus_display", {invariant::FloatToString(rates.DurationCap() / 60.0f)});
    const std::pair<engine::Ref<engine::Text>, std::string> labels[] = {
        {coinGainLabel, coins}, {expGainLabel, exps}, {itemGainLabel, hours}};
    for (const auto& [label, text] : labels) {
        if (!label) continue;
        if (toAnimate)
            StartRoutine(TextEffect(label, text));
        else
            label->setText(text);
    }
}

// Both parameters are taken by value because the coroutine outlives the array in UpdateDetails
// that they come from. The text changes at 0.5 s, the label grows from 1.0 s and shrinks back from
// 1.2 s, and it is looked up again after each wait in case it has gone.
engine::Routine UIRankingController::TextEffect(engine::Ref<engine::Text> label, std::string text) {
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Text* t = label.get()) t->setText(text);
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Text* t = label.get())
        engine::Tweens::Scale(t->transform(), 1.25f, 0.2f).SetEase(engine::Ease::OutQuad);
    co_await engine::WaitForSeconds(0.2f);
    if (engine::Text* t = label.get())
        engine::Tweens::Scale(t->transform(), 1.0f, 0.2f).SetEase(engine::Ease::InQuad);
}

void UIRankingController::PlayAnimation() {
    // The place just after the bottom button group, or -1 without one, in which case the sibling
    // order is left alone. Card and blocker are both sent to this index, so the order of the two
    // calls decides which of them lies in front.
    const int at = bottomButtonParent ? bottomButtonParent->GetSiblingIndex() + 1 : -1;
    engine::Animator* anim = licenseAnimator.get();
    if (anim && at >= 0) anim->transform()->SetSiblingIndex(at);
    if (engine::Image* blk = blocker.get()) {
        if (at >= 0) blk->transform()->SetSiblingIndex(at);
        blk->gameObject()->SetActive(true);
        engine::Color c = blk->color();
        c.a = 0.0f;
        blk->setColor(c);
        engine::Tweens::Fade(blk, 0.5f, 0.5f);
    }
    if (anim) {
        // Enabled before Play, because the end of an earlier general rank-up left the animator
        // disabled.
        anim->setEnabled(true);
        anim->Play("rank_up_anim", -1, 0.0f);
    }
}

// ---------------------------------------------------------------- infusing

void UIRankingController::OnBtn_Upgrade() {
    // Makes one infusion: checks that the chosen item is held, lets RankingController::Upgrade
    // apply it, then refreshes the screen. The result of Upgrade tells a rank-up from a plain gain
    // and decides which mode SetupUI takes.
    RankingController* ranking = RankingController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!ranking || !slot) return;
    // Comes before the stock check, so a first press ends the prompt even when the item is not
    // held.
    if (!slot->tut_infuse_ranking_token && slot->StageIsComplete(1, 4)) {
        slot->tut_infuse_ranking_token = true;
        if (engine::Image* blk = blocker.get()) {
            engine::Ref<engine::Image> ref(blk);
            engine::Tweens::Fade(blk, 0.0f, 0.2f).OnComplete(this, [ref] {
                if (engine::Image* b = ref.get()) b->gameObject()->SetActive(false);
            });
        }
    }
    // Counts from 1, hence the - 1 in the lookups. An index outside the lists leaves card and item
    // null, and the press then ends at the stock check.
    const int index = ranking->CurrentItemIndex();
    UIPotionMaterial* card = index >= 1 && index <= static_cast<int>(potionMats.size())
                                 ? potionMats[static_cast<std::size_t>(index - 1)].get()
                                 : nullptr;
    std::shared_ptr<ItemData> items = ITEM_DATA();
    const auto& settings = ranking->rankingSettings;
    ItemData::ItemPtr item =
        items && index >= 1 && index <= static_cast<int>(settings.size())
            ? items->GetItemAllByName(settings[static_cast<std::size_t>(index - 1)].infuseItem, true, true)
            : nullptr;
    InventoryController* inventory = INVENTORY();
    InventoryController::StackPtr held = item && inventory ? inventory->GetItem(item->id, false) : nullptr;
    // Leaves before Upgrade, so an empty stock costs nothing and the shaken card is the sole
    // answer.
    if (!held || held->quantity <= 0) {
        if (card) card->ShakeItem();
        return;
    }
    const bool rose = ranking->Upgrade();
    if (rose) {
        // Read after Upgrade, so the effect is that of the rank just reached: general rank 2 plays
        // entry 1. A rank without an entry plays none.
        const int g = ranking->GeneralRank();
        if (g >= 1 && g <= static_cast<int>(potionUpgrades.size()))
            if (engine::ParticleSystem* p = potionUpgrades[static_cast<std::size_t>(g - 1)].get()) {
                p->gameObject()->SetActive(true);
                p->Play();
            }
    } else if (MainController* main = MAIN_GAME()) {
        // Plays for a plain gain; the rank-up sound comes from SetupUI.
        main->PlayAudio("ui_alchemist_infuse_normal", true);
    }
    SetupUI(rose);
}

void UIRankingController::TurnInButtonDown() {
    // Runs on a press and also from the completion callback in SetupUI, when the button was held
    // through the level-up show.
    if (MainController* main = MAIN_GAME()) main->setCanSaveGameVar(true);
    engine::Button* button = upgradeBtn.get();
    ButtonEventExtensionTrigger* trigger = Trigger(button);
    const bool interactable = trigger ? trigger->Interactable() : button && button->interactable();
    if (interactable) {
        // A loop still waiting out its pause is stopped first; two loops side by side would infuse
        // at double pace.
        StopRoutine(hold_);
        hold_ = StartRoutine(ContinueTurnIn());
        return;
    }
    RankingController* ranking = RankingController::Instance();
    const int index = ranking ? ranking->CurrentItemIndex() : 0;
    if (index >= 1 && index <= static_cast<int>(potionMats.size()))
        if (UIPotionMaterial* card = potionMats[static_cast<std::size_t>(index - 1)].get()) card->ShakeItem();
}

void UIRankingController::TurnInButtonUp() {
    // Gives the next press the slow pace again. canUpgrade has to be true by then, because
    // ContinueTurnIn tests it before its first infusion.
    upgradeTime = 0;
    canUpgrade = true;
    StopRoutine(hold_);
    hold_ = {};
}

engine::Routine UIRankingController::ContinueTurnIn() {
    // Infuses before the first wait, so a tap shorter than the pause still counts once. A rank-up
    // inside OnBtn_Upgrade clears canUpgrade, and the loop then ends after the pause that follows.
    while (canUpgrade) {
        OnBtn_Upgrade();
        ++upgradeTime;
        co_await engine::WaitForSeconds(UpgradeDelay());
    }
}

void UIRankingController::UpdateUpgradeBtn(bool checkSame) {
    RankingController* ranking = RankingController::Instance();
    if (!ranking) return;
    const int index = ranking->CurrentItemIndex();
    // Hides the arrow that has nowhere to go: with four items, index 1 hides the left one and
    // index 4 the right one.
    Show(leftBtn.get(), index >= 2);
    Show(rightBtn.get(), index < ItemCount());
    engine::Button* button = upgradeBtn.get();
    if (!button) return;
    // Stays false at the top rank, whatever is held, so the button is disabled there.
    bool usable = false;
    if (!ranking->IsMaxRank()) {
        const auto& settings = ranking->rankingSettings;
        std::shared_ptr<ItemData> items = ITEM_DATA();
        ItemData::ItemPtr item =
            items && index >= 1 && index <= static_cast<int>(settings.size())
                ? items->GetItemAllByName(settings[static_cast<std::size_t>(index - 1)].infuseItem, true,
                                          true)
                : nullptr;
        InventoryController* inventory = INVENTORY();
        usable = item && inventory && inventory->GetItem(item->id, false);
    }
    ButtonEventExtensionTrigger* trigger = Trigger(button);
    const bool now = trigger ? trigger->Interactable() : button->interactable();
    // With checkSame the button is left untouched when its state would not change; passing false
    // writes the state regardless.
    if (checkSame && now == usable) return;
    if (trigger)
        trigger->setInteractable(usable);
    else
        button->setInteractable(usable);
}

// ---------------------------------------------------------------- the carousel

void UIRankingController::OnBtn_Arrow(engine::Button* source) {
    RankingController* ranking = RankingController::Instance();
    if (!ranking || !source) return;
    // The index is stepped without a bounds test here; UpdateUpgradeBtn hides the arrow at either
    // end. Another source changes nothing but still lines the view up with the chosen item.
    if (source == leftBtn.get())
        ranking->setCurrentItemIndex(ranking->CurrentItemIndex() - 1);
    else if (source == rightBtn.get())
        ranking->setCurrentItemIndex(ranking->CurrentItemIndex() + 1);
    const int count = ItemCount();
    const int index = ranking->CurrentItemIndex();
    // Spreads the items evenly over the scroll range 0 to 1: with four items, index 2 gives 1 / 3.
    // With one item or none the position is 0, which avoids dividing by zero.
    MoveScrollView(count > 1 ? static_cast<float>(index - 1) / static_cast<float>(count - 1) : 0.0f, true,
                   0.3f);
    MoveSlidingDot(index);
    UpdateUpgradeBtn(false);
}

void UIRankingController::OnStartScroll() {
    // Kept for OnStopScroll, which needs the starting point to judge the drag's length and
    // direction.
    if (engine::ScrollRect* s = scrollView.get()) startScroll = s->horizontalNormalizedPosition();
}

void UIRankingController::OnStopScroll() {
    RankingController* ranking = RankingController::Instance();
    engine::ScrollRect* s = scrollView.get();
    if (!ranking || !s) return;
    const float now = s->horizontalNormalizedPosition();
    // A drag steps by one item, however long it is: with a threshold of 0.1, going from 0.33 to
    // 0.9 adds 1. A shorter drag keeps the index.
    if (std::fabs(now - startScroll) >= threshold)
        ranking->setCurrentItemIndex(ranking->CurrentItemIndex() + (now < startScroll ? -1 : 1));
    const int count = ItemCount();
    const int index = ranking->CurrentItemIndex();
    // Needed even when the index is unchanged, since the drag may have left the view between two
    // items.
    MoveScrollView(count > 1 ? static_cast<float>(index - 1) / static_cast<float>(count - 1) : 0.0f, true,
                   0.3f);
    MoveSlidingDot(index);
    UpdateUpgradeBtn(false);
}

void UIRankingController::MoveSlidingDot(int index) {
    engine::GameObject* dots = slidingDotParent.get();
    engine::Image* marker = slidingDotSelected.get();
    // Index 1 is child 0. An index with no dot leaves the marker where it is.
    if (!dots || !marker || index < 1 || index > dots->transform()->childCount()) return;
    // The dot's local x is used as the marker's own local x, so their parents must line up
    // horizontally.
    const float x = dots->transform()->GetChild(index - 1)->localPosition().x;
    engine::Tweens::LocalMoveX(marker->transform(), x, 0.2f).SetEase(engine::Ease::OutCubic);
}

// endPosition is the horizontal share from 0 to 1. Despite its name, speed is the tween's
// duration, so a larger value moves more slowly; without tween it is ignored. The vertical
// position is kept in both cases.
void UIRankingController::MoveScrollView(float endPosition, bool tween, float speed) {
    engine::ScrollRect* s = scrollView.get();
    if (!s) return;
    if (!tween) {
        s->setNormalizedPosition({endPosition, s->verticalNormalizedPosition()});
        return;
    }
    engine::Ref<engine::ScrollRect> ref(s);
    engine::Tweens::Value(this, s->horizontalNormalizedPosition(), endPosition, speed, [ref](float v) {
        if (engine::ScrollRect* sr = ref.get())
            sr->setNormalizedPosition({v, sr->verticalNormalizedPosition()});
    });
}

// ---------------------------------------------------------------- the bonus bubble

void UIRankingController::ShowTooltip(engine::GameObject* source) {
    UITooltipChild* tip = tooltip.get();
    if (!tip) return;
    // The object's name chooses the text, so renaming one of these objects in the scene breaks the
    // match. A null source gives an empty name, which matches none.
    const std::string name = source ? source->name() : std::string();
    auto labelText = [](const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); };
    std::string text;
    bool known = true;
    if (name == "coin gain") {
        // Coins and experience quote what their labels show at this moment. The offline bonus is
        // worked out anew, because its label already holds localized wording around the number.
        text = Local("rank_bonus_coins", {labelText(coinGainLabel)});
    } else if (name == "exp gain") {
        text = Local("rank_bonus_exps", {labelText(expGainLabel)});
    } else if (name == "item gain") {
        GameIdle* idle = GameIdle::Instance();
        const GameIdle defaults;
        const float hours = (idle ? *idle : defaults).DurationCap() / 60.0f;
        // The plural form needs the localization manager; without it the bare number is passed.
        const std::string amount =
            Lm() ? LocalizationManager::GetPluralTextWithAmt(hours, "rank_bonus_hours", false)
                 : invariant::FloatToString(hours);
        text = Local("rank_bonus_offline_reward", {amount});
    } else {
        known = false;
    }
    if (known && source) {
        // The bubble is placed 30 units above the source in local coordinates, so both should sit
        // in matching parent spaces.
        const engine::Vector3 at = source->transform()->localPosition();
        tip->Display(text, {at.x, at.y + 30.0f, 0.0f}, UITooltipChild::DisplayDir::BOTTOM, false);
    } else {
        tip->Display("", {0.0f, 0.0f, 0.0f}, UITooltipChild::DisplayDir::NONE, false);
    }
    tip->ShowByScale(true, true);
}

void UIRankingController::ShowTooltipByName(std::string name) {
    // Stays null when no label or frame has the name, and ShowTooltip accepts that. Once set, it
    // also stops the search on the remaining labels.
    engine::GameObject* found = nullptr;
    for (const engine::Ref<engine::Text>* label : {&coinGainLabel, &expGainLabel, &itemGainLabel}) {
        engine::Text* t = label->get();
        if (!t) continue;
        // The bonus object is the label itself or the frame that holds it.
        for (engine::Transform* at = t->transform(); at && !found; at = at->parent()) {
            if (at->gameObject()->name() == name) found = at->gameObject();
            // Ends the walk at the label's direct parent, so an object higher up with the same
            // name is not picked. A label without a parent ends it through the loop condition.
            if (at == t->transform()->parent()) break;
        }
    }
    ShowTooltip(found);
}

void UIRankingController::HideTooltip() {
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, true);
}
