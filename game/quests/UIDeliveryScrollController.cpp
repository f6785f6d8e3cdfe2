/*
 * Plays the hand-over of a parcel, with a skeleton animation setting the pace. Show(true) counts
 * the showing, picks the scroll's tier and enters Init, whose coroutine prepares picture and text
 * at zero scale and starts the opening. Named skeleton events then bring in the parcel, fire the
 * effects and switch to the idle loop. An accepted tap enters Closed, whose coroutine sends the
 * parcel back, plays the end animation, calls the closed callback and hides the screen through
 * Show(false).
 */
#include "game/quests/UIDeliveryScrollController.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIGameController.h"
#include "game/quests/QuestSprites.h"
#include "game/quests/UIDeliverySelection.h"
#include "game/town/UIVillageController.h"

namespace {
// As with toupper, tolower needs a value in the unsigned char range, hence the cast.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
void SetScale(engine::Component* c, float s) {
    if (c) c->transform()->setLocalScale({s, s, s});
}
// Also deactivates the object, which is why PlayFx activates it again before playing.
void StopFx(const engine::Ref<engine::ParticleSystem>& p) {
    if (engine::ParticleSystem* fx = p.get()) {
        fx->Stop();
        fx->gameObject()->SetActive(false);
    }
}
void PlayFx(const engine::Ref<engine::ParticleSystem>& p) {
    if (engine::ParticleSystem* fx = p.get()) {
        fx->gameObject()->SetActive(true);
        fx->Play();
    }
}
void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    t->setLocalPosition({p.x, y, p.z});
}
}  // namespace

// Detaches before attaching, so repeated calls leave one subscription and each event is handled
// once. Without a skeleton state it ends up not listening, whatever was asked.
void UIDeliveryScrollController::Listen(bool on) {
    engine::SkeletonAnimation* anim = scrollAnim.get();
    engine::AnimationState* state = anim ? anim->state() : nullptr;
    if (state) state->Event.RemoveListener(this, &UIDeliveryScrollController::OnSkelEvent);
    listening_ = false;
    if (on && state) {
        state->Event.AddListener(this, &UIDeliveryScrollController::OnSkelEvent);
        listening_ = true;
    }
}

void UIDeliveryScrollController::Show(bool show) {
    // Hiding is immediate and runs no animation or callback; the animated close is State_Closed,
    // which ends with this call.
    if (!show) {
        if (engine::GameObject* c = container.get()) c->SetActive(false);
        if (engine::CanvasGroup* b = blocker.get()) b->gameObject()->SetActive(false);
        Listen(false);
        return;
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (slot) slot->totalDerezizeva += 1;
    UIDeliverySelection* board = UIDeliverySelection::Instance();
    if (slot && slot->curDelivery && !slot->curDelivery->name.empty() && board) {
        GameData::StagePtr stage = board->GetQuest(slot->curDelivery->name);
        // Uses the same rank-to-tier mapping as the detail popup, so the parcel comes out of the
        // kind of scroll it was sealed in. An unknown offer gives -1 and leaves the tier alone.
        const int rank = stage ? stage->delivery.rank : -1;
        if (rank >= 0) scrollTier = rank == 0 ? "A" : rank == 1 ? "B" : "C";
    }
    if (engine::GameObject* c = container.get()) c->SetActive(true);
    canClick = false;
    // Set directly so that the Init request below counts as a change; setCurState would ignore it
    // if an earlier showing were still in Init.
    curState_ = State::Closed;
    setCurState(State::Init);
    Listen(true);
}

// The state is stored before the activity check, so on an inactive screen it changes although no
// coroutine runs.
void UIDeliveryScrollController::setCurState(State state) {
    if (state == curState_) return;
    curState_ = state;
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Warning("Hand-over scroll: the screen is not active; the scroll does not play");
        return;
    }
    StartRoutine(state == State::Init ? State_Init() : State_Closed());
}

engine::Routine UIDeliveryScrollController::State_Init() {
    MainController* main = MAIN_GAME();
    if (main) main->PlayAudio("ui_delivery_scroll_open", true);
    UIVillageController* hud = UI_VILLAGE();
    const std::string give = hud ? hud->giveAnimItem : std::string();
    std::shared_ptr<ItemData> items = ITEM_DATA();
    ItemData::ItemPtr item;
    if (!give.empty() && items) {
        // The text is tried as an item name first and as an item id second.
        item = items->GetItemAllByName(give);
        if (!item) item = items->GetItemAll(give);
    }
    engine::Image* image = itemDisplay.get();
    if (image) {
        if (item) {
            if (UIGameController* ui = UIGameController::Instance())
                ui->ChangeSprite(image, item->GetIconSprite(0), CachedObjectTag::NONE);
        } else {
            quest_sprites::Apply(image, kLetterSprite, CachedObjectTag::NONE);
        }
        image->SetNativeSize();
        SetScale(image, 0.0f);
    }
    // Text without an item is coloured as rarity 1.
    const int rarity = item ? item->rarity : 1;
    const std::string open = GetItemColorCode(rarity);
    const std::string name =
        item ? (CachedObject::Lm() ? CachedObject::Lm()->GetLocalText(Lower(item->id) + "_title")
                                   : Lower(item->id) + "_title")
             : give;
    LocalizationManager* lm = Lm();
    // The arguments are the opening colour tag, the name and the closing tag. The closing tag is
    // left out when there is no colour, so the tags stay balanced. A lookup that returns the key
    // itself is treated below as a missing translation.
    const std::vector<std::string> args{open, name, open.empty() ? std::string() : std::string("</color>")};
    std::string text = lm ? lm->GetLocalText("delivery_scroll_desc", args) : std::string();
    // Without the line's text the parcel is still named.
    if (text.empty() || text == "delivery_scroll_desc") text = args[0] + args[1] + args[2];
    if (UITooltipChild* tip = tooltipChild.get()) {
        tip->Display(text, {0.0f, 0.0f, 0.0f}, UITooltipChild::DisplayDir::NONE, false);
        // Stays invisible until the show_item event scales the tooltip in.
        SetScale(tip->content.get(), 0.0f);
    }
    // OnDisable shrinks the scroll to zero, so its size has to be restored before each opening.
    SetScale(scrollAnim.get(), 1.0f);
    if (engine::CanvasGroup* b = blocker.get()) {
        b->gameObject()->SetActive(true);
        engine::Tweens::Fade(b, 1.0f, 0.5f);
    }
    const float length = PlayAnimation(scrollStart(), false);
    // Taps are accepted after 60 percent of the opening, 1.2 seconds for one of 2 seconds, or when
    // the parcel's flight ends, if that is sooner. A missing animation has length 0, so the scroll
    // can still be closed.
    co_await engine::WaitForSeconds(length * 0.6f);
    canClick = true;
}

// The names compared here must match the events in the skeleton data; any other event is ignored.
void UIDeliveryScrollController::OnSkelEvent(engine::TrackEntry&, const engine::EventData& e) {
    const std::string& name = e.name;
    if (name == "show_item") {
        if (UITooltipChild* tip = tooltipChild.get()) tip->ShowByScale(true, true);
        if (engine::RectTransform* parent = itemDisplayParent.get())
            if (!parent->gameObject()->activeSelf()) parent->gameObject()->SetActive(true);
        engine::Image* image = itemDisplay.get();
        if (!image) return;
        // The parcel rises from -195 to 290 while growing from 0 to 1.5 times its size, both in
        // 0.3 seconds. State_Closed returns it to the same -195 and 0.
        SetLocalY(image->transform(), -195.0f);
        engine::Tweens::LocalMoveY(image->transform(), 290.0f, 0.3f).SetEase(engine::Ease::OutCubic);
        SetScale(image, 0.0f);
        engine::Ref<UIDeliveryScrollController> self(this);
        engine::Tweens::Scale(image->transform(), 1.5f, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete(this, [self] {
                UIDeliveryScrollController* s = self.get();
                if (!s) return;
                // A tap may have closed the scroll while the parcel still flew in: it stays closed.
                if (s->curState_ == State::Init) s->canClick = true;
                engine::Image* img = s->itemDisplay.get();
                engine::RectTransform* parent = s->itemDisplayParent.get();
                // After landing, the picture hangs under itemDisplayParent; NextButtonClicked puts
                // it back under the container before the closing flight.
                if (img && parent) img->transform()->SetParent(parent, true);
            });
    } else if (name == "scroll_open_fx") {
        PlayFx(openFx);
    } else if (name == "scroll_sympol_disappear") {
        // State_Closed has already stopped this effect, and a late event must not start it again
        // during the close.
        if (curState_ == State::Closed) return;
        StopFx(symbolDisappearFx);
        PlayFx(symbolDisappearFx);
    } else if (name == "scroll_play_idle") {
        // The idle loop replaces the opening on track 0 and runs until State_Closed plays the end
        // animation on that track.
        PlayAnimation(scrollIdle(), true);
    } else if (name == "scroll_close_fx") {
        PlayFx(closeFx);
    }
}

void UIDeliveryScrollController::NextButtonClicked() {
    if (!canClick) return;
    if (engine::Image* image = itemDisplay.get())
        if (engine::GameObject* c = container.get()) image->transform()->SetParent(c->transform(), true);
    setCurState(State::Closed);
}

// The parcel flies back in 0.2 seconds, the end animation plays for its length and the blocker
// fades for 0.5, so an end animation of 1 second makes 1.7 in all. giveAnimItem is cleared so that
// the next showing does not repeat this parcel.
engine::Routine UIDeliveryScrollController::State_Closed() {
    canClick = false;
    if (UIVillageController* hud = UI_VILLAGE()) hud->giveAnimItem.clear();
    StopFx(openFx);
    StopFx(symbolDisappearFx);
    if (UITooltipChild* tip = tooltipChild.get()) tip->ShowByScale(false, true);
    if (engine::Image* image = itemDisplay.get()) {
        engine::Tweens::LocalMoveY(image->transform(), -195.0f, 0.2f).SetEase(engine::Ease::InCubic);
        engine::Tweens::Scale(image->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InCubic);
    }
    co_await engine::WaitForSeconds(0.2f);
    const float length = PlayAnimation(scrollEnd(), false);
    if (MainController* main = MAIN_GAME()) main->PlayAudio("ui_delivery_scroll_close", true);
    co_await engine::WaitForSeconds(length);
    if (engine::CanvasGroup* b = blocker.get()) {
        engine::Ref<engine::CanvasGroup> ref(b);
        engine::Tweens::Fade(b, 0.0f, 0.5f).OnComplete(this, [ref] {
            if (engine::CanvasGroup* g = ref.get()) g->gameObject()->SetActive(false);
        });
    }
    co_await engine::WaitForSeconds(0.5f);
    itemList.clear();
    // The callback finds itemList already empty, while the container is not hidden until the next
    // line.
    if (closedCallback) closedCallback();
    Show(false);
}

// Callers wait for the returned length, so a missing skeleton or animation shortens the sequence
// instead of stalling it.
float UIDeliveryScrollController::PlayAnimation(const std::string& name, bool loop) {
    engine::SkeletonAnimation* anim = scrollAnim.get();
    engine::AnimationState* state = anim ? anim->state() : nullptr;
    if (!state) return 0.0f;
    if (!state->SetAnimation(0, name, loop)) {
        engine::Log::Warningf("Hand-over scroll: no animation \"{}\"", name);
        return 0.0f;
    }
    return state->GetDuration(name);
}

// The rarity is itself the index, so entry 0 is not used here and a list of three colours serves
// only rarities 1 and 2.
std::string UIDeliveryScrollController::GetItemColorCode(int rarity) {
    UIGameController* ui = UIGameController::Instance();
    if (!ui || rarity < 1 || rarity > 3 || rarity >= static_cast<int>(ui->itemRarityColor.size())) return {};
    const std::string& colour = ui->itemRarityColor[static_cast<std::size_t>(rarity)];
    return colour.empty() ? std::string() : "<color=#" + colour + ">";
}

// Text without a colour comes back unchanged, with no tags at all.
std::string UIDeliveryScrollController::SetRarityColor(const std::string& text, int rarity) {
    const std::string open = GetItemColorCode(rarity);
    return open.empty() ? text : open + text + "</color>";
}

// Replaces the list. Ids missing from the catalogue are skipped, so the result can be shorter than
// crafts, and without item data it is empty.
void UIDeliveryScrollController::SetItems(const std::vector<ItemData::ItemCraft>& crafts) {
    itemList.clear();
    std::shared_ptr<ItemData> items = ITEM_DATA();
    if (!items) return;
    for (const auto& craft : crafts)
        if (ItemData::ItemPtr item = items->GetItemAll(craft.itemId))
            itemList.push_back(item->Simple(craft.quantity));
}

void UIDeliveryScrollController::Awake() {
    if (engine::Text* q = quantity.get()) q->gameObject()->SetActive(false);
    Show(false);
}

// initiated is first set by OnDisable, so the enable before any disable stops early and
// openedCallback fires only from later ones. The Y of 0 undoes the offset that OnDisable applies.
void UIDeliveryScrollController::OnEnable() {
    Singleton<UIDeliveryScrollController>::OnEnable();
    if (!initiated) return;
    if (openedCallback) openedCallback();
    canClick = false;
    if (UITooltipChild* tip = tooltipChild.get()) tip->ShowByScale(false, false);
    SetLocalY(transform(), 0.0f);
}

// Parks the screen at Y 3000 and sets the state directly, bypassing setCurState, so no closing
// coroutine starts and closedCallback is not called from here. The final Show(false) also detaches
// the skeleton listener.
void UIDeliveryScrollController::OnDisable() {
    initiated = true;
    canClick = false;
    SetLocalY(transform(), 3000.0f);
    curState_ = State::Closed;
    SetScale(scrollAnim.get(), 0.0f);
    SetScale(itemDisplay.get(), 0.0f);
    for (const auto* fx : {&glowParticle, &openFx, &symbolDisappearFx, &closeFx}) StopFx(*fx);
    if (UITooltipChild* tip = tooltipChild.get()) tip->ShowByScale(false, false);
    Show(false);
}
