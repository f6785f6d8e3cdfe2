/*
 * Fills the widgets of one item panel from catalogue records and plays the timed effects that
 * follow an upgrade. Both UpdateThis overloads lead to the same icon, text, amount and
 * font-fitting helpers, and a shop recipe is passed on to the item overload. After an upgrade,
 * UpdateThis leaves the stars and the gold board as they were, because ShowStar and ShowGoldBoard
 * reveal them later. A newly unlocked bonus is first covered by a placeholder and then revealed by
 * ShowBonusAnimation. Delayed steps hold a Ref to the panel and test it when they run, and widget
 * references are tested for null before use.
 */
#include "game/items/UIItemDetail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/fx/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/Resources.h"
#include "game/frame/helpers/Helper.h"
#include "game/frame/helpers/HelperScene.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/items/BundleController.h"
#include "game/items/UIGemController.h"
#include "game/items/UIItemDisplay.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"

namespace {
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Without a localization manager the id itself is returned, so a label shows its key instead of
// staying blank.
std::string Local(std::string_view id) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id) : std::string(id);
}
std::string Local(std::string_view id, const std::vector<std::string>& args) {
    LocalizationManager* lm = LocalizationManager::Instance();
    return lm ? lm->GetLocalText(id, args) : std::string(id);
}
void SetY(engine::RectTransform* rt, float y) {
    if (rt) rt->setAnchoredPosition({rt->anchoredPosition().x, y});
}
// The cast gives null for a transform that is not a RectTransform, and the overload above ignores
// null.
void SetY(engine::Component* c, float y) {
    if (c) SetY(dynamic_cast<engine::RectTransform*>(c->transform()), y);
}
void SetAlpha(engine::Image* image, float a) {
    if (image) image->setColor({image->color().r, image->color().g, image->color().b, a});
}
// The object is activated before Play because DisableAll and OnDisable leave effects inactive.
void Restart(engine::ParticleSystem* ps) {
    if (!ps) return;
    ps->gameObject()->SetActive(true);
    ps->Play(true);
}
/// The named picture of the bundle on the image at its native size; a miss is logged by the load
/// and leaves the image as it was.
bool SetPicture(engine::Image* image, const std::string& path, CachedObjectTag tag) {
    if (!image || path.empty()) return false;
    auto tex = Quillora::Resources::Load<engine::TextureAsset>(path, tag);
    if (!tex) return false;
    auto s = std::make_shared<engine::SpriteSource>();
    // The sprite is named after the last path segment: "Sprites/UI/Perks/Gold/unknown_perk_icon"
    // becomes "unknown_perk_icon".
    const auto slash = path.find_last_of('/');
    s->name = slash == std::string::npos ? path : path.substr(slash + 1);
    s->texture = tex->key();
    s->size = {static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    image->setSprite(std::move(s));
    // Back to opaque white, since clearing the bonus block sets the icon's alpha to 0 and a new
    // picture would otherwise stay invisible.
    image->setColor(kWhite);
    image->SetNativeSize();
    return true;
}
}  // namespace

// ---------------------------------------------------------------- the stat line

std::string UIItemDetail::StatLine(const StatData::ValuePlus& plus) {
    // Only Multiply is written with "x"; other plus types get "+".
    const std::string sign = plus.plusType == PlusType::Multiply ? "x" : "+";
    // Percentages are stored as fractions, so 0.05 with isPercent is written as 5 followed by "%".
    const std::string value =
        plus.isPercent ? invariant::ToText(plus.value * 100.0f) + "%" : invariant::ToText(plus.value);
    LocalizationManager* lm = LocalizationManager::Instance();
    // With no manager the English branch is taken, because Local could only return the lookup key.
    const bool english = !lm || lm->CurrentLoadedLanguage() == engine::SystemLanguage::English;
    std::string label = plus.typeID;
    if (english) {
        // Exact matches only, so an "s" in other stat names is kept. Each of the four names has a
        // single lower-case "s", and "Magic Defense" becomes "Magic Defence".
        if (label == "Defense" || label == "Magic Defense" || label == "Ranged Defense" ||
            label == "Ranged Magic Defense")
            for (char& c : label)
                if (c == 's') c = 'c';
        if (invariant::ToLower(label) == "exp multi") label = "EXP Gain";
        // Tests typeID because the spelling change above has already altered label. Dropping the
        // seven characters of "Ranged " leaves "Magic Defence".
        if (plus.typeID == "Ranged Magic Defense") label = label.substr(7);
    } else {
        // Other languages look the name up by a key built from it: "Magic Defense" gives
        // "magic_defense".
        std::string id = invariant::ToLower(label);
        for (char& c : id)
            if (c == ' ') c = '_';
        label = Local(id);
    }
    return label + " " + sign + value;
}

// ---------------------------------------------------------------- showing an item

void UIItemDetail::SetIcon(const std::string& name, CachedObjectTag tag) {
    // An empty name keeps the current picture but still resets the scale. The 1.2 matches the size
    // to which the upgrade routine in UIItemDisplay grows the icon back after shrinking it to 0.
    engine::Image* image = icon.get();
    if (!image) return;
    if (!name.empty())
        if (UIGameController* game = UI_GAME()) game->ChangeSprite(image, name, tag);
    image->transform()->setLocalScale({1.2f, 1.2f, 1.2f});
}

// The amount is shown from 2 upwards and never for equipment. The text is written even when the
// holder is hidden, so it does not keep an old number.
void UIItemDetail::ShowQuantity(int value, bool equipment) {
    if (!quantityHolder) {
        engine::Log::Warning(gameObject()->name() + " don't have quantity holder.");
        return;
    }
    const bool on = value > 1 && !equipment;
    Show(quantityHolder.get(), on);
    if (engine::Text* q = quantity.get()) q->setText(invariant::ToText(value));
}

// `shown` is the index of the last lit star, not a count: 0 lights one star, 2 lights three and -1
// lights none. Stars above it are made transparent, not deactivated.
void UIItemDetail::SetStars(int shown) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        SetAlpha(stars[i].get(), static_cast<int>(i) <= shown ? 1 : 0);
}

void UIItemDetail::SetInfoHeight(float h) {
    if (engine::RectTransform* rt = itemInfo.get()) rt->setSizeDelta({rt->sizeDelta().x, h});
}

// Shows the item in a fixed order: icon, texts, layout, then font fitting. With justUpgraded set,
// whatever is about to be animated is left in its earlier state or covered, so that the delayed
// effects have something to reveal.
void UIItemDetail::UpdateThis(const ItemData::Item& item, int itemLevel, int quantityValue, bool justUpgraded,
                              CachedObjectTag tag) {
    // Kept for ShowStar, which falls back to it when the item panel has no active item.
    itemLevel_ = itemLevel;
    // 1. Icon, with the division and event tokens' own pictures.
    std::string iconName;
    // A division other than 1 to 3, or a missing save slot, leaves the name empty, and SetIcon
    // then keeps the picture already shown.
    if (item.id == "ITEM-207") {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        const int division = slot ? slot->divisionID : 0;
        if (division == 1) iconName = "misc_division_token_red";
        if (division == 2) iconName = "misc_division_token_green";
        if (division == 3) iconName = "misc_division_token_purple";
    } else if (item.id == "ITEM-146") {
        iconName = Global::specialEvent == "halloween"   ? "misc_event_token_halloween"
                   : Global::specialEvent == "christmas" ? "misc_event_token_christmas"
                                                         : "misc_event_token";
    } else {
        iconName = item.GetIconSprite(itemLevel);
    }
    SetIcon(iconName, tag);

    // 2, 3. Title in the rarity colour, description.
    if (engine::Text* t = title.get()) {
        t->setText(Helper::ToUpper(Local(item.id + "_title"), 0));
        t->setResizeTextForBestFit(true);
        t->setResizeTextMinSize(10);
        t->setResizeTextMaxSize(50);
        UIGameController* game = UI_GAME();
        const auto rarity = static_cast<std::size_t>(item.rarity);
        // The sign is tested as well as the size, because a negative rarity cast to size_t turns
        // into a huge index. An out-of-range rarity keeps the present title colour.
        if (game && item.rarity >= 0 && rarity < game->itemRarityColor.size())
            t->setColor(Helper::HexToColor(game->itemRarityColor[rarity]));
    }
    std::string description = Local(item.id + "_desc");

    // 4. The stat line from the level's first plus.
    const ItemData::Item::Upgrade* record = item.GetUpgrade(itemLevel);
    std::string statText;
    // A level without a record or without a plus leaves statText empty, which hides the stat line
    // further down.
    if (record && !record->statPlus.empty()) statText = StatLine(record->statPlus.front());

    const bool equipment = item.isArmour();
    // Only panels that have a star board switch between the two layouts. The others just move the
    // description.
    if (starBoardGO) {
        Show(starBoardGO.get(), equipment && !item.isPotion());
        // A potion takes the plain layout even when isArmour holds for it, so it shows neither
        // stars nor a bonus block.
        if (!equipment || item.isPotion()) {
            SetY(itemHolder.get(), alternateY_holder);
            SetY(itemInfo.get(), alternateY_info);
            SetY(desc.get(), alternateY_desc);
            SetInfoHeight(itemInfoOriHeight);
            Show(bonusGO.get(), false);
            if (item.id == "ITEM-206" && item.itemType == "Accessory") {
                BundleController* bundles = BundleController::Instance();
                if (bundles) {
                    // Called before the saved status is read, so the count shown is the one left
                    // after this call.
                    bundles->ResetBundleValue();
                    const BundleList* offer = bundles->GetBundleByID("alacrity_bundle");
                    bool saved = false;
                    int left = 0;
                    for (const auto& s : bundles->statusWrapper.bundleStatus)
                        if (s && s->bundleID == "alacrity_bundle") {
                            saved = true;
                            left = s->value;
                            break;
                        }
                    // Without a saved status the stat line stays as built from the upgrade record.
                    // With one, 3 left of a base amount of 10 is passed as "3/10".
                    if (saved) {
                        const int perRefill =
                            offer && !offer->bundleItems.empty() ? offer->bundleItems.front().baseAmount : 0;
                        // One argument, "left/per refill": a language may put the count anywhere.
                        statText = Local("alacrity_remain_charge_title",
                                         {invariant::ToText(left) + "/" + invariant::ToText(perRefill)});
                    }
                    const std::string old = " Has 10 charges and refreshes every 24 hours.";
                    // The fixed sentence is cut only where the text contains it exactly. The reset
                    // time is added on a new line in either case.
                    if (auto at = description.find(old); at != std::string::npos)
                        description.erase(at, old.size());
                    description += "\n" + Local("alacrity_remain_charge_desc",
                                                {bundles->GetBundleItemResetTime("alacrity_bundle")});
                }
            }
        } else {
            // Index of the highest level: five upgrade records give 4. An empty list gives -1.
            const int last = static_cast<int>(item.upgrades.size()) - 1;
            const ItemData::Item::Upgrade* top = item.GetUpgrade(itemLevel);
            // The bonus needs both the last level and a record with a bonus title, so a fully
            // upgraded piece can still have no bonus block.
            const bool bonus = itemLevel >= last && top && !top->maxUpgradeTitle.empty();
            // Skipped right after an upgrade: lighting the new star or the gold board here would
            // show them before their effects play.
            if (!justUpgraded) {
                // An item with a single record has nothing to upgrade and is drawn as complete: s
                // is 4, five stars are lit, and 4 >= 0 selects the gold board. With five records
                // at level 2, three stars are lit and 2 < 4 selects the other board.
                const int s = item.upgrades.size() == 1 && itemLevel == 0 ? 4 : itemLevel;
                SetStars(s);
                Show(starBoard.get(), s >= last);
                Show(starBoardBW.get(), s < last);
            }
            SetY(itemHolder.get(), 263.0f);
            SetY(itemInfo.get(), 161.0f);
            Show(bonusGO.get(), bonus);
            if (justUpgraded && bonus) {
                // Clearing must come before the placeholder picture. It sets the icon's alpha to
                // 0, and SetPicture makes it opaque again; the other way round the placeholder
                // would be invisible.
                UpdateBonusData(nullptr);
                SetInfoHeight(itemInfoMaxHeight);
                SetPicture(bonusIcon.get(), kUnknownPerkIcon, CachedObjectTag::BLACKSMITH);
                // The callback runs 3.4 s later, so it owns a copy of the record and does not rely
                // on `top` still being valid by then.
                const ItemData::Item::Upgrade copy = *top;
                engine::Ref<UIItemDetail> self(this);
                engine::Tweens::DelayedCall(this, 3.4f, [self, copy] {
                    if (UIItemDetail* d = self.get()) d->ShowBonusAnimation(copy);
                });
            } else {
                if (bonus) UpdateBonusData(top);
                SetInfoHeight(bonus ? itemInfoMaxHeight : itemInfoOriHeight);
            }
        }
    } else {
        SetY(desc.get(), equipment ? oriY_desc : alternateY_desc);
    }
    if (engine::Text* s = stat.get()) {
        s->setText(statText);
        Show(s, !statText.empty());
    }
    if (engine::Text* d = desc.get()) d->setText(description);
    ShowQuantity(quantityValue, equipment);
    // Must follow setText, because the font size depends on the line count of the new text.
    FitDescription();
}

// A treasure box is filled in here from its shop record, while a recipe's item goes through the
// other overload. An id that is not found logs a warning and leaves the panel unchanged.
void UIItemDetail::UpdateThis(const ItemData::ItemCraft& craft, CachedObjectTag tag) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    if (!catalogue) return;
    if (craft.isTreasure) {
        ItemData::ShopPtr box = catalogue->GetTreasureByID(craft.itemId);
        if (!box) {
            engine::Log::Warningf("Item detail: no treasure box {}", craft.itemId);
            return;
        }
        std::string name = box->iconSprite;
        // iconSprite may hold a folder path, but only the part after the last slash is passed on
        // as the sprite name.
        if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
        SetIcon(name, tag);
        if (engine::Text* t = title.get()) {
            t->setText(Helper::ToUpper(Local(box->specialID + "_title"), 0));
            UIGameController* game = UI_GAME();
            // A box takes the first rarity colour, and an empty colour table leaves the title as
            // it is.
            if (game && !game->itemRarityColor.empty())
                t->setColor(Helper::HexToColor(game->itemRarityColor[0]));
        }
        if (engine::Text* s = stat.get()) {
            s->setText("");
            Show(s, false);
        }
        if (engine::Text* d = desc.get()) d->setText(Local(box->specialID + "_desc"));
        if (!quantityHolder) {
            engine::Log::Warning(gameObject()->name() + " don't have quantity holder.");
        } else {
            Show(quantityHolder.get(), craft.quantity > 1);
            if (engine::Text* q = quantity.get()) q->setText(invariant::ToText(craft.quantity));
        }
        FitDescription();
        return;
    }
    ItemData::ItemPtr item = catalogue->GetItemAll(craft.itemId);
    if (!item) {
        engine::Log::Warningf("Item detail: {} is not in the catalogue", craft.itemId);
        return;
    }
    UpdateThis(*item, 0, craft.quantity, false, tag);
}

// On an active object the measuring waits for the end of the frame. On an inactive one the size is
// set at once from the current line count.
void UIItemDetail::FitDescription() {
    if (gameObject()->activeInHierarchy()) {
        StartRoutine(FitDescriptionAtEndOfFrame());
    } else if (engine::Text* d = desc.get()) {
        d->setFontSize(DescFontSize(d->lineCount()));
    }
}

engine::Routine UIItemDetail::FitDescriptionAtEndOfFrame() {
    // Waits so that the line count is read after the frame in which the text was set. Three lines
    // then keep size 32 and four drop to 27.
    co_await engine::WaitForEndOfFrame{};
    // Measured at the regular size: the smaller size is for texts that wrap to four lines there.
    if (engine::Text* d = desc.get()) {
        d->setFontSize(32);
        d->setFontSize(DescFontSize(d->lineCount()));
    }
}

// ---------------------------------------------------------------- the bonus block

void UIItemDetail::SetBonusIcon(const std::string& path) {
    SetPicture(bonusIcon.get(), path, CachedObjectTag::BLACKSMITH);
}

// Null blanks both texts and makes the icon transparent but leaves its sprite assigned. SetPicture
// makes it visible again when a picture loads.
void UIItemDetail::UpdateBonusData(const ItemData::Item::Upgrade* record) {
    if (!record) {
        if (engine::Text* t = bonusTitleLabel.get()) t->setText("");
        if (engine::Text* d = bonusDescriptionLabel.get()) d->setText("");
        SetAlpha(bonusIcon.get(), 0.0f);
        return;
    }
    std::string titleId = record->maxUpgradeTitle, descId = record->maxUpgradeDescription;
    // If either id is missing both are replaced, so a real title is never paired with the default
    // description.
    if (titleId.empty() || descId.empty()) {
        engine::Log::Warning("Title or Description is empty!");
        titleId = "DEFAULT";
        descId = "Default";
    }
    if (engine::Text* t = bonusTitleLabel.get()) t->setText(Helper::ToUpper(Local(titleId), 0));
    if (engine::Text* d = bonusDescriptionLabel.get()) d->setText(Local(descId));
    SetBonusIcon(record->maxUpgradeIconPath);
}

void UIItemDetail::ShowBonusAnimation(const ItemData::Item::Upgrade& record) {
    if (engine::ParticleSystem* intro = bonusIntro.get()) {
        // Stopped and deactivated first, so an intro that is still running begins again from its
        // start.
        intro->Stop(true);
        intro->gameObject()->SetActive(false);
        Restart(intro);
    }
    // The ids and the icon path are copied because the delayed steps run after this call has
    // returned, when `record` may be gone.
    std::string titleId = record.maxUpgradeTitle, descId = record.maxUpgradeDescription;
    if (titleId.empty() || descId.empty()) {
        engine::Log::Warning("Title or Description is empty!");
        titleId = "DEFAULT";
        descId = "Default";
    }
    const std::string iconPath = record.maxUpgradeIconPath;
    engine::Ref<UIItemDetail> self(this);
    engine::Tweens::DelayedCall(this, 0.85f, [self, iconPath] {
        if (UIItemDetail* d = self.get()) d->SetBonusIcon(iconPath);
    }).SetId("bonusFirst");
    engine::Tweens::DelayedCall(this, 1.5f, [self, titleId] {
        UIItemDetail* d = self.get();
        if (!d) return;
        if (engine::GameObject* outro = d->bonusOutro.get()) {
            outro->SetActive(true);
            // OnDisable switches this animator off, so it has to be enabled again for each reveal.
            if (auto* anim = outro->GetComponent<engine::Animator>()) anim->setEnabled(true);
        }
        if (engine::Text* t = d->bonusTitleLabel.get()) {
            t->setText(Helper::ToUpper(Local(titleId), 0));
            const engine::Color to = t->color();
            t->setColor({to.r, to.g, to.b, 0.0f});
            // If an earlier fade was cut off at alpha 0, the colour read above is transparent.
            // Fading to 1 instead keeps the text from staying invisible.
            engine::Tweens::ColorTo(t, {to.r, to.g, to.b, to.a > 0.0f ? to.a : 1.0f}, 0.4f);
        }
    }).SetId("bonusSecond");
    engine::Tweens::DelayedCall(this, 2.4f, [self, descId] {
        UIItemDetail* d = self.get();
        if (!d) return;
        if (engine::Text* t = d->bonusDescriptionLabel.get()) {
            t->setText(Local(descId));
            const engine::Color to = t->color();
            t->setColor({to.r, to.g, to.b, 0.0f});
            engine::Tweens::ColorTo(t, {to.r, to.g, to.b, to.a > 0.0f ? to.a : 1.0f}, 0.4f);
        }
    }).SetId("bonusThird");
}

// ---------------------------------------------------------------- after an upgrade

void UIItemDetail::ShowStarByIndex(int i) {
    // Lights one star and leaves the others alone, unlike SetStars, which rewrites the whole row.
    if (i >= 0 && static_cast<std::size_t>(i) < stars.size())
        SetAlpha(stars[static_cast<std::size_t>(i)].get(), 1);
}

void UIItemDetail::StarBoardGold() {
    Show(starBoard.get(), true);
    Show(starBoardBW.get(), false);
}

void UIItemDetail::StarLoopFalse() {
    for (auto& s : starAppears)
        if (engine::ParticleSystem* ps = s.get())
            for (engine::ParticleSystem* child : ps->GetComponentsInChildren<engine::ParticleSystem>(true))
                child->setLoop(false);
}

// Plays the burst for the level just reached and lights its star 0.2 s later. Going from level 1
// to 2, stars 0 and 1 are already lit, effect 2 plays and star 2 follows.
void UIItemDetail::ShowStar() {
    int n = itemLevel_;
    // The item panel's active item takes precedence over the level stored by the last UpdateThis.
    if (UIItemDisplay* panel = UIItemDisplay::Instance(); panel && panel->activeItem)
        n = panel->activeItem->itemLevel;
    if (n < 0 || static_cast<std::size_t>(n) >= starAppears.size()) return;
    Restart(starAppears[static_cast<std::size_t>(n)].get());
    // Index 0 is left out because SetStars already lights the first star at level 0.
    if (n >= 1 && n <= 4) {
        engine::Ref<UIItemDetail> self(this);
        engine::Tweens::DelayedCall(this, 0.2f, [self, n] {
            if (UIItemDetail* d = self.get()) d->ShowStarByIndex(n);
        });
    }
}

// The effect and sound start first, and the board is swapped half a second later, under the
// running effect.
void UIItemDetail::ShowGoldBoard() {
    Restart(goldBoardAppear.get());
    if (UIItemDisplay* panel = UIItemDisplay::Instance()) panel->PlayAudio("upgrade_max");
    engine::Ref<UIItemDetail> self(this);
    engine::Tweens::DelayedCall(this, 0.5f, [self] {
        if (UIItemDetail* d = self.get()) d->StarBoardGold();
    });
}

// The duration is returned so that the caller can time its own steps by it. Without an effect it
// is 0 and the caller adds no wait.
float UIItemDetail::PlayUpgradeProgress() {
    engine::ParticleSystem* ps = upgrade_progress.get();
    Restart(ps);
    return ps ? ps->duration() : 0.0f;
}

float UIItemDetail::PlayUpgradeDone() {
    engine::ParticleSystem* ps = upgrade_done.get();
    Restart(ps);
    return ps ? ps->duration() : 0.0f;
}

// Only deactivates the effect objects. Restart activates them again on the next upgrade.
void UIItemDetail::DisableAll() {
    for (auto& s : starAppears) Show(s.get(), false);
    Show(goldBoardAppear.get(), false);
    Show(upgrade_progress.get(), false);
    Show(upgrade_done.get(), false);
}

UIGemController* UIItemDetail::GemControl() {
    if (!gemControl_) {
        engine::Image* image = gem.get();
        if (!image) return nullptr;
        // A badge already on the image is reused, so a second one is not added. The result is
        // cached, and a missing gem image gives null.
        UIGemController* badge = image->GetComponent<UIGemController>();
        if (!badge) badge = image->gameObject()->AddComponent<UIGemController>();
        gemControl_ = engine::Ref<UIGemController>(badge);
    }
    return gemControl_.get();
}

void UIItemDetail::OnDisable() {
    // Bonus steps still waiting are dropped, so they cannot change the icon or texts after the
    // panel has been hidden or refilled.
    engine::Tweens::Kill(engine::TweenId{std::string("bonusFirst")});
    engine::Tweens::Kill(engine::TweenId{std::string("bonusSecond")});
    engine::Tweens::Kill(engine::TweenId{std::string("bonusThird")});
    if (engine::ParticleSystem* intro = bonusIntro.get()) {
        intro->Stop(true);
        intro->gameObject()->SetActive(false);
    }
    // Counterpart of the "bonusSecond" step, which enables the animator again.
    if (engine::GameObject* outro = bonusOutro.get())
        if (auto* anim = outro->GetComponent<engine::Animator>()) anim->setEnabled(false);
}
