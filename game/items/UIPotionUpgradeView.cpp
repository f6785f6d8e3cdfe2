// The alchemy panel's potion card, material carousel, page dots, tooltips and the presentation of
// each infusion. The rules of an infusion are in UIPotionUpgrade.cpp.
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/InitController.h"
#include "game/frame/Instant.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/InventoryController.h"
#include "game/items/UIPotionMaterial.h"
#include "game/items/UIPotionSelect.h"
#include "game/items/UIPotionUpgrade.h"
#include "game/items/UIPotionUpgradeHandler.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UITooltip.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
std::string Local(std::string_view id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
std::string Local(std::string_view id, const std::vector<std::string>& args) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id, args) : std::string(id);
}
// Takes a null component, so callers can pass the result of Ref::get directly.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
/// The number in a figure's text once its decorations are removed; 0 when none reads.
float ReadNumber(std::string text) {
    // Turns "+25%" into 25 and "Lv. 3" into 3. The plus has to go because std::from_chars does not
    // accept one, and it does not skip leading spaces either, hence the trim below.
    for (const char* cut : {"Lv. ", "+", "%", "s"})
        for (auto at = text.find(cut); at != std::string::npos; at = text.find(cut))
            text.erase(at, std::strlen(cut));
    float value = 0.0f;
    const std::string trimmed = invariant::Trim(text);
    // On failure from_chars leaves value as it was, which gives the 0.
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}
engine::RectTransform* RT(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
// Yields 0 for null or for an object without a RectTransform; the carousel step then shrinks to
// the spacing alone.
float Width(const engine::Component* c) {
    engine::RectTransform* rt = RT(c);
    return rt ? rt->sizeDelta().x : 0.0f;
}
}  // namespace

// ---------------------------------------------------------------- opening

engine::Routine UIPotionUpgrade::InitPanel() {
    for (UITooltipChild* tip : {tooltip.get(), healTooltip.get(), cooldownTooltip.get(), effectTooltip.get()})
        if (tip) tip->ShowByScale(false, false);
    if (engine::RectTransform* c = matContainer.get())
        c->setAnchoredPosition({0.0f, c->anchoredPosition().y});
    // The resting place of the icon. PlayPresentation puts the icon back here before every punch.
    if (engine::Image* i = icon.get()) potionIconOriPosition = i->transform()->localPosition();
    upgradeTime = 0;
    upgradeFlowRunning = false;
    // A valid position is needed now, because InitMaterials reads it to choose currentUpgrade.
    upgradeByItemIndex_ = 0;
    // While this is set InitMaterials also rewinds the scroll and lays out the page dots; it is
    // cleared once the first selection is made.
    firstLoad = true;
    slidingDotHasSetup = false;
    loggedNoMaterial_ = false;
    // SetupUI comes before InitMaterials because it fills activeUpgrades, from which the cards are
    // made.
    SetupUI(false);
    InitMaterials();
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
    co_await engine::WaitForEndOfFrame{};
    // The setter ignores a value equal to the current one. With -1 stored, even a choice of 0
    // passes through and sets the arrows, the button and the frames.
    upgradeByItemIndex_ = -1;
    InventoryController* inventory = INVENTORY();
    // A position asked for from outside, -1 for none. It may lie past the last card, as the setter
    // clamps it: 5 with three cards selects 2.
    const int hint = inventory ? inventory->hasAlchemyMatIndex : -1;
    setUpgradeByItemIndex(hint >= 0 ? hint : 0);
    canUpgrade = true;
    firstLoad = false;
    UpdateUpgradeBtn(false);
}

// Re-reads the shown potion from the handler and writes its card. With justUpgraded a changed
// figure is animated and its difference shown in a tooltip; otherwise the text is replaced at
// once. The early returns leave the labels as they were.
void UIPotionUpgrade::SetupUI(bool justUpgraded) {
    // Seeded from the engine's clock, so a seeded headless run replays its doubling rolls.
    engine::Random::InitState(static_cast<std::uint32_t>(Instant::RandomSeed()));
    UIPotionUpgradeHandler* handler = UIPotionUpgradeHandler::Instance();
    activePotion = handler ? handler->activePotion() : nullptr;
    if (!activePotion) return;
    // Choosing needs at least two owned potions.
    if (engine::Button* select = selectBtn.get())
        select->gameObject()->SetActive(handler && handler->potionList().size() >= 2);
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    activePotionData = catalogue ? catalogue->GetArmour(activePotion->id) : nullptr;
    if (!activePotionData || !slot) return;
    potionSave = slot->GetPotionSave(activePotionData);
    // Rebuilt on every call, after each infusion too. currentUpgrade holds its own copy of an
    // entry, so it stays valid.
    activeUpgrades = OfferedMaterials(*activePotionData);
    if (!potionSave) return;

    if (engine::Text* t = title.get()) t->setText(Helper::ToUpper(Local(activePotion->id + "_title"), 0));
    if (UIGameController* game = UI_GAME())
        game->ChangeSprite(icon.get(), activePotionData->GetIconSprite(0), CachedObjectTag::ALCHEMIST);

    // Healing.
    const std::string heal = "+" + invariant::ToText(potionSave->healing());
    if (engine::Text* t = healingText.get()) {
        if (!justUpgraded || t->text() == heal) {
            t->setText(heal);
        } else {
            // The label itself is the record of the former healing. It is read before
            // TextScaleEffect starts, since that replaces the text. With "+12" on the label and a
            // healing of 15 the tooltip gets "+3".
            const float old = ReadNumber(t->text());
            StartRoutine(TextScaleEffect(engine::Ref<engine::Text>(t), heal));
            const float diff = potionSave->healing() - old;
            if (diff != 0.0f) ShowHealingTooltip("+" + invariant::ToText(diff));
        }
    }
    // Cooldown.
    const float cd = potionSave->cooldown();
    const std::string cdText = Local("upgrade_cooldown", {invariant::ToText(cd)});
    if (engine::Text* t = cooldownText.get()) {
        // Two spellings count as unchanged: the bare number with "s" and the localized text.
        if (!justUpgraded || t->text() == invariant::ToText(cd) + "s" || t->text() == cdText) {
            t->setText(cdText);
            prevCooldownValue = cd;
        } else {
            StartRoutine(TextScaleEffect(engine::Ref<engine::Text>(t), cdText));
            // The former value comes from prevCooldownValue and not from the label, whose wording
            // depends on the language. From 10 to 9.5 d is -0.5, so the tooltip shows a minus sign
            // and the size 0.5.
            const float d = cd - prevCooldownValue;
            if (d != 0.0f) {
                prevCooldownValue = cd;
                ShowCooldownTooltip(Local("upgrade_cooldown", {std::string(d > 0.0f ? "+" : "-") +
                                                               invariant::ToText(std::fabs(d))}));
            }
        }
    }
    // Effect.
    pluses = potionSave->effects();
    const std::string& iconPath = activePotionData->potionSetting.effectIconPath;
    if (engine::Image* e = effectIcon.get(); e && !iconPath.empty())
        if (auto tex = Quillora::Resources::Load<engine::TextureAsset>(iconPath, CachedObjectTag::ALCHEMIST))
            e->setSpriteKey(tex->key());
    std::string effect;
    bool percent = false;
    // Just the first effect is shown. A value of 0.25 that is not an Addition reads "+25%", an
    // Addition of 4 reads "+4", and a potion without effects shows its effect level, such as "Lv.
    // 2".
    if (!pluses.empty()) {
        const StatData::ValuePlus& first = pluses.front();
        percent = first.plusType != PlusType::Addition;
        effect = percent ? "+" + invariant::ToText(Helper::Int(first.value * 100.0f)) + "%"
                         : "+" + invariant::ToText(Helper::Int(first.value));
    } else {
        effect = "Lv. " + invariant::ToText(potionSave->level_effect());
    }
    if (engine::Text* t = effectText.get()) {
        if (justUpgraded && t->text() != effect) {
            const float old = ReadNumber(t->text());
            StartRoutine(TextScaleEffect(engine::Ref<engine::Text>(t), effect));
            if (!pluses.empty()) {
                // Both numbers come from label texts, so they are already in percent: from "+20%"
                // to "+25%" the tooltip shows "+5%".
                const float now = ReadNumber(effect);
                if (percent) ShowEffectTooltip("+" + invariant::ToText(now - old) + "%");
            }
        } else {
            t->setText(effect);
        }
    }
}

// Fits the cards to activeUpgrades and picks currentUpgrade. Cards are reused: missing ones are
// created, surplus ones are hidden and kept for a potion with more materials.
void UIPotionUpgrade::InitMaterials() {
    if (activeUpgrades.empty()) {
        // Nothing of this world for the potion: no card, and nothing the button could infuse.
        for (auto& card : potionMats) Show(card.get(), false);
        totalActiveItems = 0;
        currentUpgrade.reset();
        UpgradeFrame(nullptr);
        EnableCarousel(false);
        Show(leftBtn.get(), false);
        Show(rightBtn.get(), false);
        UpdateUpgradeBtn(false);
        return;
    }
    engine::RectTransform* parent = matContainer.get();
    const UIPotionMaterial* cardTemplate = matTemplate.get();
    // Ends early if the container or template is missing or a copy fails; without the break a
    // failing copy would loop forever.
    while (potionMats.size() < activeUpgrades.size() && parent && cardTemplate) {
        UIPotionMaterial* card = engine::Instantiate(cardTemplate, parent->gameObject());
        if (!card) break;
        card->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        card->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
        card->gameObject()->SetActive(true);
        potionMats.emplace_back(card);
    }
    totalActiveItems = 0;
    // MoveCarousel uses the same spacing plus card width, and the two must agree for a selected
    // card to come to rest in place. With spacing 40 and width 200 the cards stand at 0, 240 and
    // 480.
    const float step = matSpacing + Width(cardTemplate);
    for (std::size_t i = 0; i < potionMats.size(); ++i) {
        UIPotionMaterial* card = potionMats[i].get();
        if (!card) continue;
        const bool shown = i < activeUpgrades.size();
        Show(card, shown);
        if (!shown) continue;
        if (engine::RectTransform* rt = RT(card))
            rt->setAnchoredPosition({step * static_cast<float>(i), 0.0f});
        card->UpdateThis(TrackIndex(activeUpgrades[i]), activeUpgrades[i], activePotionData,
                         CachedObjectTag::ALCHEMIST);
        ++totalActiveItems;
    }
    const int at = GetItemByIndex(UpgradeByItemIndex());
    currentUpgrade = at >= 0 ? std::optional(activeUpgrades[static_cast<std::size_t>(at)]) : std::nullopt;
    UpgradeFrame(currentUpgrade ? &*currentUpgrade : nullptr);
    // Dragging makes sense only with a material selected.
    if (engine::ScrollRect* scroll = scrollRect.get()) scroll->setHorizontal(currentUpgrade.has_value());
    if (firstLoad) {
        if (engine::ScrollRect* scroll = scrollRect.get()) scroll->setHorizontalNormalizedPosition(0.0f);
        if (!slidingDotHasSetup) SetupSlidingDots(totalActiveItems);
    }
}

void UIPotionUpgrade::SetupSlidingDots(int count) {
    slidingDotHasSetup = true;
    engine::RectTransform* first = slidingDot.get();
    if (!first) return;
    first->setAnchoredPosition({0.0f, 0.0f});
    // The template dot is itself dot 0, so copies are made from the second on.
    if (slidingDots.empty()) slidingDots.emplace_back(first);
    while (static_cast<int>(slidingDots.size()) < count) {
        engine::Transform* holder = first->transform()->parent();
        engine::GameObject* go =
            engine::Instantiate(first->gameObject(), holder ? holder->gameObject() : nullptr);
        if (!go) break;
        go->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        slidingDots.emplace_back(dynamic_cast<engine::RectTransform*>(go->transform()));
    }
    // Centres the row around 0. Three dots 40 apart give half = 40 and positions -40, 0 and 40;
    // two give -20 and 20.
    const float half = slidingDotDist * static_cast<float>(count - 1) * 0.5f;
    for (std::size_t i = 0; i < slidingDots.size(); ++i) {
        engine::RectTransform* dot = slidingDots[i].get();
        if (!dot) continue;
        const bool shown = static_cast<int>(i) < count;
        dot->gameObject()->SetActive(shown);
        if (shown) dot->setAnchoredPosition({slidingDotDist * static_cast<float>(i) - half, 0.0f});
    }
    if (engine::RectTransform* marker = slidingDotSelected.get()) {
        // With no dots half would be negative, so the marker goes to 0 instead.
        marker->setAnchoredPosition({count > 0 ? -half : 0.0f, 0.0f});
        // Copies made above are added to the parent later than the marker, so it is moved behind
        // them in sibling order.
        marker->SetAsLastSibling();
    }
}

// ---------------------------------------------------------------- the carousel

int UIPotionUpgrade::UpgradeByItemIndex() {
    const int top = totalActiveItems - 1;
    int v = upgradeByItemIndex_;
    if (v > top) v = top;
    if (v < 0) v = 0;
    upgradeByItemIndex_ = v;
    return v;
}

// Matches the card to its entry by itemID, so the answer stays right if card and entry order
// differ. If two entries share an id, the first is returned.
int UIPotionUpgrade::GetItemByIndex(int position) const {
    if (position < 0 || position >= totalActiveItems ||
        static_cast<std::size_t>(position) >= potionMats.size())
        return -1;
    const UIPotionMaterial* card = potionMats[static_cast<std::size_t>(position)].get();
    if (!card) return -1;
    for (std::size_t i = 0; i < activeUpgrades.size(); ++i)
        if (activeUpgrades[i].itemID == card->itemID) return static_cast<int>(i);
    return -1;
}

void UIPotionUpgrade::setUpgradeByItemIndex(int value) {
    // Compared before clamping, so a request past the end is still carried out and slides the
    // carousel back to the last card.
    if (value == upgradeByItemIndex_) return;
    const int top = totalActiveItems - 1;
    if (value > top) value = top;
    if (value < 0) value = 0;
    upgradeByItemIndex_ = value;
    Show(leftBtn.get(), value > 0);
    Show(rightBtn.get(), value < top);
    const int at = GetItemByIndex(value);
    currentUpgrade = at >= 0 ? std::optional(activeUpgrades[static_cast<std::size_t>(at)]) : std::nullopt;
    // Has to come after currentUpgrade is set, since the button's state is judged from it.
    UpdateUpgradeBtn(false);
    MoveCarousel(value, true);
    UpgradeFrame(currentUpgrade ? &*currentUpgrade : nullptr);
}

void UIPotionUpgrade::MoveCarousel(int index, bool tween) {
    const UIPotionMaterial* first = potionMats.empty() ? nullptr : potionMats.front().get();
    const float width = Width(first);
    // The container moves left by one step per card: with a step of 240, index 2 gives x = -480.
    const float x = -(matSpacing + width) * static_cast<float>(index);
    if (engine::RectTransform* c = matContainer.get()) {
        if (tween)
            engine::Tweens::AnchorPos(c, {x, c->anchoredPosition().y}, 0.2f).SetEase(engine::Ease::OutCubic);
        else
            c->setAnchoredPosition({x, c->anchoredPosition().y});
    }
    if (engine::RectTransform* marker = slidingDotSelected.get()) {
        const auto at = static_cast<std::size_t>(index);
        // Also turns away a negative index, which the cast makes very large.
        if (at < slidingDots.size())
            if (engine::RectTransform* dot = slidingDots[at].get())
                engine::Tweens::AnchorPos(marker, {dot->anchoredPosition().x, marker->anchoredPosition().y},
                                          0.2f)
                    .SetEase(engine::Ease::OutCubic);
    }
}

void UIPotionUpgrade::OnBtn_Arrow(engine::Button* source) {
    if (!source) return;
    if (source == leftBtn.get())
        setUpgradeByItemIndex(UpgradeByItemIndex() - 1);
    else if (source == rightBtn.get())
        setUpgradeByItemIndex(UpgradeByItemIndex() + 1);
}

void UIPotionUpgrade::OnStartScroll() {
    engine::ScrollRect* scroll = scrollRect.get();
    // Recorded just when dragging is enabled; OnStopScroll makes the same test before using it.
    if (scroll && scroll->horizontal()) startScroll = scroll->normalizedPosition().x;
}

void UIPotionUpgrade::OnStopScroll() {
    engine::ScrollRect* scroll = scrollRect.get();
    if (!scroll || !scroll->horizontal()) return;
    const float now = scroll->normalizedPosition().x;
    int target = UpgradeByItemIndex();
    // A drag moves one card at most, however long it is. Starting at 0.5 and ending at 0.47 steps
    // to the previous card; ending at 0.49 stays below 0.02 and returns to the present one.
    if (std::fabs(now - startScroll) >= 0.02f) target += now < startScroll ? -1 : 1;
    upgradeByItemIndex_ = -1;  // so the container always snaps back into place
    setUpgradeByItemIndex(target);
}

void UIPotionUpgrade::OnPotionButtonClicked(int index) {
    // The caller counts from 1 and the tracks from 0. The first card feeding that track is chosen,
    // or card 0 if there is none.
    const int track = index - 1;
    int chosen = 0;
    for (int i = 0; i < totalActiveItems && static_cast<std::size_t>(i) < potionMats.size(); ++i)
        if (const UIPotionMaterial* card = potionMats[static_cast<std::size_t>(i)].get();
            card && card->materialIndex == track) {
            chosen = i;
            break;
        }
    setUpgradeByItemIndex(chosen);
    // More than one card is required because the division below is by the count less one. Card 1
    // of three scrolls to 1 / 2 = 0.5.
    if (engine::ScrollRect* scroll = scrollRect.get(); scroll && totalActiveItems > 1) {
        engine::Ref<engine::ScrollRect> s(scroll);
        const float to = static_cast<float>(chosen) / static_cast<float>(totalActiveItems - 1);
        engine::Tweens::Value(this, scroll->normalizedPosition().x, to, 0.2f, [s](float v) {
            if (engine::ScrollRect* r = s.get()) r->setHorizontalNormalizedPosition(v);
        });
    }
}

// Affects whether the arrows can be pressed, not whether they are visible; setUpgradeByItemIndex
// shows and hides them at the ends.
void UIPotionUpgrade::EnableCarousel(bool on) {
    if (engine::ScrollRect* scroll = scrollRect.get())
        scroll->setHorizontal(on && currentUpgrade.has_value());
    if (engine::Button* b = leftBtn.get()) b->setInteractable(on);
    if (engine::Button* b = rightBtn.get()) b->setInteractable(on);
}

void UIPotionUpgrade::OnBtn_Select() {
    // The handler's own reference serves when no singleton instance is available.
    if (UIPotionSelect* select = UIPotionSelect::Instance(); select)
        select->ShowPopup(true, true);
    else if (UIPotionUpgradeHandler* h = UIPotionUpgradeHandler::Instance())
        if (UIPotionSelect* s = h->POTION_SELECT.get()) s->ShowPopup(true, true);
}

void UIPotionUpgrade::SelectCloseButtonClicked() {
    UIPotionUpgradeHandler* h = UIPotionUpgradeHandler::Instance();
    UIPotionSelect* select = h && h->POTION_SELECT ? h->POTION_SELECT.get() : UIPotionSelect::Instance();
    if (select) select->ShowPopup(false, true);
}

void UIPotionUpgrade::UpgradeFrame(const ItemData::Item::UpgradeByItem* material) {
    // -1 matches none of the frames, so a null material dims all three. The array below must keep
    // the order of TrackIndex: healing, cooldown, effect.
    const int track = material ? TrackIndex(*material) : -1;
    engine::Image* frames[] = {healingFrame.get(), cooldownFrame.get(), effectFrame.get()};
    for (int i = 0; i < 3; ++i)
        if (frames[i]) frames[i]->setSpriteKey(i == track ? frame : frameBW);
}

// ---------------------------------------------------------------- the presentation

void UIPotionUpgrade::PlayNext(std::vector<engine::Ref<engine::ParticleSystem>>& pool, int& index) {
    if (pool.empty()) return;
    if (index < 0 || static_cast<std::size_t>(index) >= pool.size()) index = 0;
    if (engine::ParticleSystem* ps = pool[static_cast<std::size_t>(index)].get()) {
        // OnDisable switches played systems off, so they are switched on again before playing.
        ps->gameObject()->SetActive(true);
        ps->Play(true);
    }
    index = static_cast<std::size_t>(index + 1) >= pool.size() ? 0 : index + 1;
}

void UIPotionUpgrade::ParticleHealing() {
    PlayNext(healingReds, healingIndex_);
    PlayNext(downgradeBlues, downgradeBlueIndex_);
}
void UIPotionUpgrade::ParticleCooldown() {
    PlayNext(cooldownBlues, cooldownIndex_);
}
void UIPotionUpgrade::ParticleEffect() {
    PlayNext(effectGreens, effectIndex_);
}

void UIPotionUpgrade::PlayPresentation(const UpgradeResult& result, int track) {
    if (engine::Image* i = icon.get()) {
        engine::Transform* t = i->transform();
        // A punch lasts 0.7 s but repeats can come every 0.03 s. The running one is stopped and
        // the icon set upright at its resting place; otherwise the offset left by an interrupted
        // punch would add up.
        engine::Tweens::KillTarget(t);
        t->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
        t->setLocalPosition(potionIconOriPosition);
        if (result.upgraded)
            engine::Tweens::PunchLocalPosition(t, {0.0f, 50.0f, 0.0f}, 0.7f, 8, 1.0f);
        else
            engine::Tweens::PunchRotation(t, -10.0f, 0.7f, 8, 1.0f);
    }
    // Without a level-up the particles depend on the critical flag alone, and the track's own
    // effect is not played.
    if (!result.upgraded) {
        if (result.critical)
            PlayNext(potionUpgradesCritical, potionUpgradeCritIndex_);
        else
            PlayNext(failedSmokes, failedSmokeIndex_);
        return;
    }
    PlayNext(potionUpgrades, potionUpgradeIndex_);
    engine::Ref<UIPotionUpgrade> self(this);
    // Half a second later, which is when TextScaleEffect changes the figure. The track is captured
    // by value because the selection may have moved on by then; -1 plays nothing.
    engine::Tweens::DelayedCall(
        this, 0.5f,
        [self, track] {
            UIPotionUpgrade* p = self.get();
            if (!p) return;
            if (track == 0) p->ParticleHealing();
            if (track == 1) p->ParticleCooldown();
            if (track == 2) p->ParticleEffect();
        },
        false);
}

// An infusion raises one track, so the cards of other tracks are left alone. Cards sharing the
// track are refreshed too, but just the selected one is told of the level-up.
void UIPotionUpgrade::RefreshCards(bool upgraded) {
    const int selected = UpgradeByItemIndex();
    const int track = currentUpgrade ? TrackIndex(*currentUpgrade) : -1;
    for (int i = 0; i < totalActiveItems && static_cast<std::size_t>(i) < potionMats.size(); ++i) {
        UIPotionMaterial* card = potionMats[static_cast<std::size_t>(i)].get();
        if (!card) continue;
        if (i == selected)
            card->UpdateThis(nullptr, nullptr, upgraded);
        else if (card->materialIndex == track)
            card->UpdateThis(nullptr, nullptr, false);
    }
}

// Text and string are taken by value because the routine outlives its caller and references could
// dangle. The label changes at 0.5 s, grows from 1.0 s and shrinks back from 1.2 s to 1.4 s,
// inside the 1.7 s level-up pause. The next infusion therefore finds the new text when SetupUI
// compares labels.
engine::Routine UIPotionUpgrade::TextScaleEffect(engine::Ref<engine::Text> text, std::string newText) {
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Text* t = text.get()) t->setText(newText);
    co_await engine::WaitForSeconds(0.5f);
    // Fetched again after every wait, as the label may have been destroyed meanwhile.
    if (engine::Text* t = text.get())
        engine::Tweens::Scale(t->transform(), 1.25f, 0.2f).SetEase(engine::Ease::OutQuad);
    co_await engine::WaitForSeconds(0.2f);
    if (engine::Text* t = text.get())
        engine::Tweens::Scale(t->transform(), 1.0f, 0.2f).SetEase(engine::Ease::InQuad);
}

void UIPotionUpgrade::ShakeIngredient() {
    // The getter never returns a negative number, so the cast is harmless; with no cards the
    // bounds test fails.
    const auto at = static_cast<std::size_t>(UpgradeByItemIndex());
    if (at < potionMats.size())
        if (UIPotionMaterial* card = potionMats[at].get()) card->ShakeItem();
}

// ---------------------------------------------------------------- tooltips

void UIPotionUpgrade::ShowChangeTooltip(UITooltipChild* tip, const std::string& delayId,
                                        const std::string& text) {
    if (!tip) return;
    // Cancels the pending hide of an earlier message, which would otherwise close this one too
    // soon. Healing, cooldown and effect use separate ids, so they do not cancel one another.
    engine::Tweens::Kill(engine::TweenId{delayId});
    tip->Display(text, {0.0f, -50.0f, 0.0f}, UITooltipChild::DisplayDir::BOTTOM, false);
    tip->ShowByScale(true, true);
    engine::Ref<UITooltipChild> ref(tip);
    engine::Tweens::DelayedCall(
        this, 2.0f,
        [ref] {
            if (UITooltipChild* t = ref.get()) t->ShowByScale(false, true);
        },
        false)
        .SetId(delayId);
}

void UIPotionUpgrade::ShowHealingTooltip(const std::string& text) {
    ShowChangeTooltip(healTooltip.get(), "healing_tooltip_delay", text);
}
void UIPotionUpgrade::ShowCooldownTooltip(const std::string& text) {
    ShowChangeTooltip(cooldownTooltip.get(), "cooldown_tooltip_delay", text);
}
void UIPotionUpgrade::ShowEffectTooltip(const std::string& text) {
    ShowChangeTooltip(effectTooltip.get(), "effect_tooltip_delay", text);
}

void UIPotionUpgrade::ShowTooltip(engine::GameObject* statFrame) {
    UITooltipChild* tip = tooltip.get();
    if (!tip) return;
    // The choice rests on the object's name in the scene, so renaming a stat frame breaks its
    // tooltip.
    const std::string name = statFrame ? statFrame->name() : std::string();
    std::string text;
    bool shown = true;
    if (name == "potion_stats_red") {
        text = Local("potion_upgrade_red_desc");
    } else if (name == "potion_stats_blue") {
        text = Local("potion_upgrade_blue_desc");
    } else if (name == "potion_stats_green") {
        // The green text names the first effect; without one there is nothing to describe. SetupUI
        // fills pluses.
        if (pluses.empty()) return;
        text = Local("potion_upgrade_green_desc", {Local(invariant::ToLower(pluses.front().typeID))});
    } else {
        shown = false;
    }
    if (shown && statFrame) {
        const engine::Vector3 at = statFrame->transform()->localPosition();
        tip->Display(text, {at.x, at.y + 30.0f, 0.0f}, UITooltipChild::DisplayDir::BOTTOM, false);
    } else {
        tip->Display("", {0.0f, 0.0f, 0.0f}, UITooltipChild::DisplayDir::NONE, false);
    }
    engine::Ref<UITooltipChild> ref(tip);
    // The wait lets HideTooltip cancel by id before anything appears, so a touch shorter than 0.3
    // s shows no tooltip.
    engine::Tweens::DelayedCall(
        this, 0.3f,
        [ref] {
            if (UITooltipChild* t = ref.get()) t->ShowByScale(true, true);
        },
        false)
        .SetId("tooltip_delay");
}

void UIPotionUpgrade::HideTooltip() {
    // Stops a show that is still waiting, which would otherwise open the tooltip after it was
    // hidden.
    engine::Tweens::Kill(engine::TweenId{std::string("tooltip_delay")});
    if (UITooltipChild* tip = tooltip.get()) tip->ShowByScale(false, true);
}

// ---------------------------------------------------------------- closing

void UIPotionUpgrade::OnBtn_Close() {
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup();
    if (VillageController* village = VillageController::Instance()) village->MakeEverybodyTalkAgain();
    if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowGoButtonAfterUI();
}

void UIPotionUpgrade::OnDisable() {
    engine::Tweens::Kill(engine::TweenId{std::string("tooltip_delay")});
    for (auto* pool : {&healingReds, &cooldownBlues, &effectGreens, &potionUpgrades, &failedSmokes})
        for (auto& ps : *pool) Show(ps.get(), false);
    // Clears the requested card, so the next opening starts at the first one unless a new position
    // is set.
    if (InventoryController* inventory = INVENTORY()) inventory->hasAlchemyMatIndex = -1;
    InitController* init = INIT();
    if (init && init->isGameState()) {
        // Infusions have changed the save slot in memory so far; this call is what writes them.
        if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
        slidingDotHasSetup = false;
    }
    // Ends a hold still in progress, so closing the panel with the button down does not go on
    // using up materials.
    StopRoutine(continueInfuse_);
}
