/*
 * Runs the full-screen opening of a treasure box or gift, one item per tap. The caller sets the
 * look and the contents and then enables the component; OnEnable loads the two skeleton layers and
 * enters INIT. NextButtonClicked moves from INIT to ITEM and steps through the item list, and
 * stepping past the end enters CLOSED, whose routine animates the box shut, clears the list, hands
 * control back to the game and disables the component. The canClick flag holds back taps between
 * items until the current icon has finished appearing.
 */
#include "game/items/UITreasureController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleController.h"
#include "game/battle/TreasureController.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"
#include "game/presentation/UITooltip.h"
#include "game/presentation/effects/EffectController.h"
#include "game/quests/DeliveryController.h"
#include "game/quests/UIQuestLoading.h"

namespace {
constexpr float kHiddenY = 3000.0f;
constexpr const char* kDefaultFront = "treasure_front_A_SkelData";
constexpr const char* kDefaultBack = "treasure_back_A_SkelData";

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Changes the height alone, leaving x and z as they are; a null transform is ignored.
void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.y = y;
    t->setLocalPosition(p);
}

void SetScale(engine::Transform* t, float s) {
    if (t) t->setLocalScale({s, s, 1.0f});
}

std::shared_ptr<const engine::SkeletonData> LoadLayer(const std::string& folder, const std::string& name) {
    const std::string path = "Sprites/UI/" + folder + "/" + name;
    // A missing asset is logged and returned as null, and OnEnable reacts by falling back to the
    // default box.
    std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonData::Load(path);
    if (!data) engine::Log::Warningf("Asset not found : {}", Quillora::Resources::KeyOf(path));
    return data;
}

MainController* Main() {
    return MainController::Instance();
}
bool ChangingState() {
    MainController* main = Main();
    return main && main->isChangingState;
}
void PlaySound(const std::string& id) {
    if (MainController* main = Main()) main->PlayAudio(id, true);
}
}  // namespace

// Call this before enabling the screen, because OnEnable reads the names stored here. Treasure
// names keep the case of visualName while gift names use lower case: "B" gives
// "treasure_front_B_SkelData" or "gift_b_front_SkelData".
void UITreasureController::SetBoxVisual(const std::string& visualName, bool treasure) {
    isTreasure = treasure;
    const std::string lower = Lower(visualName);
    // The tier picks the particle system in ShowParticles. Letters b, c and d in either case map
    // to 1, 2 and 3, and any other name counts as 0.
    tier = lower == "b" ? 1 : lower == "c" ? 2 : lower == "d" ? 3 : 0;
    if (isTreasure) {
        treasureBoxFrontSkelData = "treasure_front_" + visualName + "_SkelData";
        treasureBoxBackSkelData = "treasure_back_" + visualName + "_SkelData";
    } else {
        treasureBoxFrontSkelData = "gift_" + lower + "_front_SkelData";
        treasureBoxBackSkelData = "gift_" + lower + "_back_SkelData";
    }
}

void UITreasureController::SetItems(std::vector<ItemData::SimpleItem> contents) {
    itemList = std::move(contents);
}

// Replaces the list with the rows the catalogue can resolve; unknown ids are dropped. With no
// catalogue the list ends up empty, and StateInit then looks for contents elsewhere.
void UITreasureController::SetItems(const std::vector<ItemData::CraftReq>& rows) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    itemList.clear();
    for (const ItemData::CraftReq& row : rows) {
        ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(row.itemId) : nullptr;
        if (!item) continue;
        itemList.push_back(item->Simple(row.quantity));
        if (Global::showLog)
            engine::Log::Infof("set items: {} : {} : {}", item->id, row.quantity, item->name);
    }
}

void UITreasureController::Awake() {
    if (engine::Text* q = quantity.get()) q->gameObject()->SetActive(false);
    setEnabled(false);
}

void UITreasureController::OnEnable() {
    Singleton<UITreasureController>::OnEnable();
    // Set by OnDisable, so an enable that comes before the first disable doesn't open the box.
    if (!initiated) return;
    // Listeners run before the skeleton names are read, so a look set from this callback still
    // applies to this opening.
    openedCallback.Invoke();
    if (treasureBoxFrontSkelData.empty()) treasureBoxFrontSkelData = kDefaultFront;
    if (treasureBoxBackSkelData.empty()) treasureBoxBackSkelData = kDefaultBack;
    const std::string folder = isTreasure ? "Treasure" : "Gift";
    std::shared_ptr<const engine::SkeletonData> front = LoadLayer(folder, treasureBoxFrontSkelData);
    std::shared_ptr<const engine::SkeletonData> back = LoadLayer(folder, treasureBoxBackSkelData);
    // A look the bundle lacks shows the plain box rather than nothing.
    if (!front || !back) {
        front = LoadLayer("Treasure", kDefaultFront);
        back = LoadLayer("Treasure", kDefaultBack);
    }
    if (engine::SkeletonAnimation* f = frontAnim.get()) {
        f->setSkeletonData(front);
        f->Initialize(true);
    }
    if (engine::SkeletonAnimation* b = backAnim.get()) {
        b->setSkeletonData(back);
        b->Initialize(true);
    }
    if (engine::GameObject* c = container.get()) c->SetActive(true);
    if (engine::GameObject* n = nextButton.get()) n->SetActive(true);
    canClick = false;
    HideLabel(false);
    // OnDisable parks the screen at y 3000; this brings it back into view.
    SetLocalY(transform(), 0.0f);
    setCurState(State::INIT);
    // Subscribed after Initialize, once the front layer has its state. The listening_ flag pairs
    // this with the removal in OnDisable, so one animation event isn't handled twice.
    if (engine::SkeletonAnimation* f = frontAnim.get(); f && f->state() && !listening_) {
        f->state()->Event.AddListener(this, &UITreasureController::OnSkelEvent);
        listening_ = true;
    }
    // During a state change the screen fade is on display, so the box moves to the fade's layer.
    // OnDisable restores the popup layers if the change is still in progress.
    if (ChangingState()) SetSortingLayers("ScreenFade", "ScreenFade");
}

void UITreasureController::OnDisable() {
    initiated = true;
    canClick = false;
    if (ChangingState()) SetSortingLayers("Popup", "PopupOverlay");
    SetLocalY(transform(), kHiddenY);
    // Written directly instead of through setCurState, which would start the closing routine on a
    // screen that is already off.
    curState_ = State::CLOSED;
    if (engine::Image* b = blocker.get()) b->setAlpha(0.0f);
    // Scales go to zero so the next opening starts with the box, the particles and the icon out of
    // sight until their states bring them back.
    SetScale(treasureBox.get(), 0.0f);
    if (engine::GameObject* p = particleGO.get()) SetScale(p->transform(), 0.0f);
    if (engine::Image* icon = itemDisplay.get()) SetScale(icon->transform(), 0.0f);
    ShowParticles(glowParticle, false);
    ShowParticles(tapParticle, false);
    HideLabel(false);
    if (engine::SkeletonAnimation* f = frontAnim.get(); f && f->state() && listening_)
        f->state()->Event.RemoveListener(this, &UITreasureController::OnSkelEvent);
    listening_ = false;
    if (engine::GameObject* c = container.get()) c->SetActive(false);
    if (engine::GameObject* n = nextButton.get()) n->SetActive(false);
}

// Entering INIT or CLOSED starts that state's routine. ITEM has none: NextButtonClicked sets it
// directly and setItemIndex does the work.
void UITreasureController::setCurState(State state) {
    curState_ = state;
    if (state == State::INIT) StartRoutine(StateInit());
    if (state == State::CLOSED) StartRoutine(StateClosed());
}

// Plays the animation on both layers so that front and back move together, skipping a layer that
// lacks it. The duration returned is the front layer's, or 0 when the front can't play it, in
// which case callers that wait on it don't hold up the sequence.
float UITreasureController::PlayAnimation(std::string_view name, bool loop) {
    float duration = 0.0f;
    for (engine::SkeletonAnimation* layer : {frontAnim.get(), backAnim.get()}) {
        engine::AnimationState* state = layer ? layer->state() : nullptr;
        if (!state || !state->HasAnimation(name)) continue;
        state->SetAnimation(0, name, loop);
        if (layer == frontAnim.get()) duration = state->GetDuration(name);
    }
    return duration;
}

// Orders by catalogue rarity, with an unknown item counting as 0: rarities 1 and 3 give -1, equal
// ones give 0.
int UITreasureController::Compare(const ItemData::SimpleItem& a, const ItemData::SimpleItem& b) {
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr ia = catalogue ? catalogue->GetItemAll(a.id) : nullptr;
    ItemData::ItemPtr ib = catalogue ? catalogue->GetItemAll(b.id) : nullptr;
    const int ra = ia ? ia->rarity : 0;
    const int rb = ib ? ib->rarity : 0;
    return ra < rb ? -1 : ra > rb ? 1 : 0;
}

engine::Routine UITreasureController::StateInit() {
    PlaySound(isTreasure ? "loot_chest_found" : "dateable_gift_open");
    // Contents set by the caller take precedence. An empty list is filled from the battle chest,
    // or in the village from the delivery rewards marked fromTB.
    if (itemList.empty()) {
        MainController* main = Main();
        if (!main || main->CurState() != MainController::State::VILLAGE) {
            std::shared_ptr<ItemData> catalogue = ITEM_DATA();
            if (TreasureController* chest = TreasureController::Instance())
                for (const Spawn::ItemDrop& drop : chest->items)
                    itemList.emplace_back(drop.itemId, drop.quantity);
            (void)catalogue;
        } else if (DeliveryController* delivery = DeliveryController::Instance()) {
            for (const ItemData::SimpleItem& stack : delivery->Rewards())
                if (stack.fromTB) itemList.push_back(stack);
        }
    }
    // Ascending order reveals the rarest item last. The sort is stable, so rarities 2, 0, 1, 0
    // become 0, 0, 1, 2 with the two zeros in their original order.
    std::stable_sort(
        itemList.begin(), itemList.end(),
        [](const ItemData::SimpleItem& a, const ItemData::SimpleItem& b) { return Compare(a, b) < 0; });
    SetScale(treasureBox.get(), 1.0f);
    if (engine::GameObject* p = particleGO.get()) SetScale(p->transform(), 1.0f);
    if (engine::Image* b = blocker.get()) {
        b->gameObject()->SetActive(true);
        engine::Tweens::Fade(b, 0.75f, 0.5f);
    }
    const float jump = PlayAnimation(TreasureJump, false);
    // Waits for 60 percent of the jump: a 1.0 second animation switches to the looping invitation
    // after 0.6 seconds.
    co_await engine::WaitForSeconds(0.6f * jump);
    // A tap during the jump has opened the box already; the invitation still loops behind it.
    if (curState_ == State::INIT) PlayAnimation(TreasureTap, true);
    canClick = true;
    if (DialogueList::DialogueRunning()) DialogueList::setDialogueRunning(false);
}

void UITreasureController::NextButtonClicked() {
    switch (curState_) {
        case State::INIT:
            curState_ = State::ITEM;
            PlayAnimation(TreasureOpen, false);
            // Marks the first item, which appears while the opening animation plays.
            cantPlayA2 = true;
            // Reset to -1 because setItemIndex ignores a value equal to the current one; a
            // leftover 0 would swallow the first item.
            itemIndex_ = -1;
            setItemIndex(0);
            break;
        case State::ITEM:
            // Taps are ignored until StateItem's icon tween sets canClick again, so items can't be
            // skipped mid-reveal.
            if (canClick) setItemIndex(itemIndex_ + 1);
            break;
        case State::CLOSED:
            break;
    }
}

void UITreasureController::setItemIndex(int value) {
    if (value == itemIndex_) return;
    itemIndex_ = value;
    if (value < 0) return;
    HideLabel(true);
    // Past the last item the index steps back and the box closes. With three items, a value of 3
    // leaves the index at 2. An empty list closes on the first tap, leaving it at -1.
    if (static_cast<std::size_t>(value) >= itemList.size()) {
        itemIndex_ = static_cast<int>(itemList.size()) - 1;
        setCurState(State::CLOSED);
        return;
    }
    // The first item skips the shake, which would replace the opening animation on the same track.
    if (cantPlayA2) {
        cantPlayA2 = false;
        StateItem();
        return;
    }
    ShowParticles(tapParticle, true);
    // Locked before the reveal starts; StateItem unlocks it again.
    canClick = false;
    PlayAnimation(TreasureShake, false);
    StateItem();
}

void UITreasureController::StateItem() {
    if (itemIndex_ < 0 || static_cast<std::size_t>(itemIndex_) >= itemList.size()) return;
    const ItemData::SimpleItem& stack = itemList[static_cast<std::size_t>(itemIndex_)];
    std::shared_ptr<ItemData> catalogue = ITEM_DATA();
    ItemData::ItemPtr item = catalogue ? catalogue->GetItemAll(stack.id) : nullptr;
    for (engine::SkeletonAnimation* layer : {frontAnim.get(), backAnim.get()})
        if (layer && layer->skeleton()) layer->skeleton()->setAlpha(1.0f);

    std::string sprite;
    // This token's picture depends on the player's division rather than on the catalogue. Without
    // a slot the division is -1, no name is chosen, and the image below isn't changed.
    if (stack.id == "ITEM-207") {
        std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
        const int division = slot ? slot->divisionID : -1;
        if (division == 1) sprite = "misc_division_token_red";
        if (division == 2) sprite = "misc_division_token_green";
        if (division == 3) sprite = "misc_division_token_purple";
    } else if (stack.id == "ITEM-146") {
        sprite = Global::specialEvent == "halloween"   ? "misc_event_token_halloween"
                 : Global::specialEvent == "christmas" ? "misc_event_token_christmas"
                                                       : "misc_event_token";
    } else if (item) {
        sprite = item->GetIconSprite(0);
    }
    engine::Image* icon = itemDisplay.get();
    if (icon && !sprite.empty()) {
        if (UIGameController* ui = UIGameController::Instance())
            ui->ChangeSprite(icon, sprite, CachedObjectTag::NONE);
        // The native size is restored before doubling, so the factor doesn't build up from item to
        // item: a 64 by 64 sprite is shown at 128 by 128 each time.
        icon->SetNativeSize();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(icon->transform()))
            rect->setSizeDelta(rect->sizeDelta() * 2.0f);
    }

    const std::string title = Lm() ? Lm()->GetLocalText(stack.id + "_title") : stack.id + "_title";
    // The colour covers the title and not the count. A missing item counts as rarity 0 and stays
    // plain.
    const std::string label =
        SetRarityColor(title, item ? item->rarity : 0) + " x" + std::to_string(stack.quantity);
    if (UITooltipChild* tip = tooltipChild.get()) {
        tip->Display(label, tip->transform()->position(), UITooltipChild::DisplayDir::NONE, false);
        // Zeroed after Display so that the label grows from nothing.
        if (engine::RectTransform* content = tip->content.get()) SetScale(content, 0.0f);
        tip->ShowByScale(true, true);
    }

    if (icon) {
        engine::Transform* t = icon->transform();
        // The icon starts small and low, then rises from -195 to 290 while it scales up, both
        // within 0.3 seconds.
        SetLocalY(t, -195.0f);
        SetScale(t, 0.0f);
        engine::Tweens::LocalMoveY(t, 290.0f, 0.3f).SetEase(engine::Ease::OutCubic);
        engine::Ref<UITreasureController> self(this);
        // The tween may finish after the screen is gone, hence the checked Ref. Its completion is
        // what lets the player ask for the next item.
        engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack).OnComplete(this, [self] {
            if (UITreasureController* screen = self.get()) screen->canClick = true;
        });
    } else {
        // With no icon there is no tween to wait for, so taps are allowed at once; otherwise the
        // player would be stuck on this item.
        canClick = true;
    }
    PlaySound("loot_chest_open_" + Global::GetRarityName(item ? item->rarity : 0));
    EffectController::Spawn("UI_Treasure");
}

std::string UITreasureController::SetRarityColor(const std::string& text, int rarity) {
    // Rarities 1 to 3 are coloured. Others, and those with no colour configured, return the text
    // unchanged.
    if (rarity < 1 || rarity > 3) return text;
    UIGameController* ui = UIGameController::Instance();
    if (!ui || static_cast<std::size_t>(rarity) >= ui->itemRarityColor.size()) return text;
    const std::string& colour = ui->itemRarityColor[static_cast<std::size_t>(rarity)];
    if (colour.empty()) return text;
    return "<color=#" + colour + ">" + text + "</color>";
}

// Each wait matches the animation before it: 0.2 seconds for the icon, the length of the closing
// animation, then 0.5 seconds for the fade. Changing one duration means changing its partner.
engine::Routine UITreasureController::StateClosed() {
    if (engine::Image* icon = itemDisplay.get()) {
        engine::Tweens::Scale(icon->transform(), 0.0f, 0.2f);
        co_await engine::WaitForSeconds(0.2f);
    }
    const float end = PlayAnimation(TreasureClose, false);
    PlaySound(isTreasure ? "loot_chest_close" : "dateable_gift_close");
    ShowParticles(glowParticle, false);
    ShowParticles(tapParticle, false);
    co_await engine::WaitForSeconds(end);
    if (engine::Image* b = blocker.get()) {
        engine::Ref<engine::Image> ref(b);
        engine::Tweens::Fade(b, 0.0f, 0.5f).OnComplete(this, [ref] {
            if (engine::Image* img = ref.get()) img->gameObject()->SetActive(false);
        });
    }
    co_await engine::WaitForSeconds(0.5f);
    // Cleared so the next opening doesn't repeat these items and StateInit can look for new
    // contents.
    itemList.clear();
    MainController* main = Main();
    // A state change takes priority over the battle branch. It drops the completed quest and
    // resets the loading timer, while a battle clears its chest and moves on to equipping the
    // result.
    if (main && main->isChangingState) {
        main->RemoveCompletedQuest(0);
        if (UIQuestLoading* loading = UIQuestLoading::Instance(); loading && loading->IsShowing())
            loading->ResetTimer();
    } else if (main && main->CurState() == MainController::State::BATTLE) {
        if (TreasureController* chest = TreasureController::Instance()) chest->items.clear();
        if (BattleController* battle = BattleController::Instance())
            battle->setCurState(BattleController::State::RESULT_EQUIP_ITEM);
    }
    if (UIDialogueController* box = UIDialogueController::Instance()) box->continousAction = false;
    // Disabled before closedCallback, so a listener that opens another box from the callback isn't
    // shut down by this line afterwards.
    setEnabled(false);
    closedCallback.Invoke();
}

// Ties the particles to moments marked in the front layer's animation instead of to fixed delays.
// StateClosed also stops them itself, so closing doesn't depend on the event.
void UITreasureController::OnSkelEvent(engine::TrackEntry&, const engine::EventData& e) {
    if (e.name == "treasure_open_fx") {
        ShowParticles(glowParticle, true);
        ShowParticles(tapParticle, true);
    } else if (e.name == "treasure_close_fx") {
        ShowParticles(glowParticle, false);
        ShowParticles(tapParticle, false);
    }
}

void UITreasureController::ShowParticles(std::vector<engine::Ref<engine::ParticleSystem>>& set, bool show) {
    // A tier with no particle system in the set shows nothing.
    if (tier < 0 || static_cast<std::size_t>(tier) >= set.size()) return;
    engine::ParticleSystem* p = set[static_cast<std::size_t>(tier)].get();
    if (!p) return;
    if (show) {
        // Activated before Play; hiding goes in reverse, stopping the system before its object is
        // switched off.
        p->gameObject()->SetActive(true);
        p->Play();
    } else {
        p->Stop();
        p->gameObject()->SetActive(false);
    }
}

void UITreasureController::SetSortingLayers(const std::string& canvasLayer, const std::string& overlayLayer) {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->setSortingLayerName(canvasLayer);
    if (engine::Image* icon = itemDisplay.get())
        if (auto* canvas = icon->GetComponent<engine::Canvas>()) canvas->setSortingLayerName(overlayLayer);
    for (engine::SkeletonAnimation* layer : {frontAnim.get(), backAnim.get()})
        if (layer)
            if (auto* r = layer->GetComponent<engine::SkeletonRenderer>())
                r->setSortingLayerName(overlayLayer);
}

void UITreasureController::HideLabel(bool animated) {
    if (UITooltipChild* tip = tooltipChild.get()) tip->ShowByScale(false, animated);
}
