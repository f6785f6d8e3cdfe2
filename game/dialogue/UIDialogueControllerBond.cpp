// The conversation box's bond widgets: the hearts row and the gift, receive, feed and get buttons.
// They show only on reaction lines of dateable NPCs and adopted pets in town, and only while no
// press is pending, so a conversation offers each present once.
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace {
// A reference that yields no object is skipped, so a widget missing from the scene does not stop
// the rest of the setup.
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* comp = c.get()) comp->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void Interactable(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->setInteractable(on);
}
// Serves both as the length of one heart's emptying and as the step between the delays in
// SetupBond, so each heart starts when the one before it is done.
constexpr float kHeartEmptySeconds = 0.4f;

// Gives null when there is no slot, no character data or no name, so callers test the result
// before they write a time stamp into it.
std::shared_ptr<NPC::Save> SpeakerSave(const std::string& npc) {
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    return (slot && chars && !npc.empty()) ? slot->GetNPCSave(chars, npc) : nullptr;
}
}  // namespace

// A negative value is stored but leaves the hearts as they were drawn. For 2.5, hearts 0 and 1 are
// full, heart 2 is the dimmed part heart and the rest are hidden.
void UIDialogueController::setLoveDisplay(float value) {
    value = std::min(value, 5.0f);
    loveDisplay_ = value;
    if (value < 0.0f) return;
    const int whole = static_cast<int>(std::floor(value));
    const float fraction = value - static_cast<float>(whole);
    for (std::size_t i = 0; i < filledLoves.size(); ++i) {
        engine::Image* heart = filledLoves[i].get();
        if (!heart) continue;
        const int index = static_cast<int>(i);
        if (index < whole) {
            heart->gameObject()->SetActive(true);
            heart->setFillAmount(1.0f);
            heart->setAlpha(1.0f);
        } else if (index == whole && fraction > 0.0f) {
            heart->gameObject()->SetActive(true);
            // Maps the fraction into 0.12 to 0.88, so even a tiny fraction shows a sliver and a
            // large one stays visibly short of full: 0.5 gives 0.5, 0.25 gives 0.31.
            heart->setFillAmount(fraction * 0.76f + 0.12f);
            heart->setAlpha(0.6f);
        } else {
            heart->gameObject()->SetActive(false);
        }
    }
}

// Decides for the current line which buttons and hearts show. The steps build on one another: the
// hide flag is gathered first, the tutorial may lift it, and the pet name check may set it again
// before the widgets are switched.
void UIDialogueController::SetupBond() {
    const DialoguePtr& line = curDialogue_;
    MainController* main = MainController::Instance();
    InitController* init = InitController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    const CharData* chars = init ? init->curCharData().get() : nullptr;

    // 1. The NPC the buttons act on.
    NPCController* npc = NPCController::talkingNPC();
    // The NPC being talked to wins; the lookup by name is the fallback. The result is kept in
    // activeNPC because the receive and get handlers act on it later.
    if (!npc && !npcName.empty()) npc = NPCController::GetNPC(npcName, false);
    activeNPC = engine::Ref<NPCController>(npc);
    std::shared_ptr<NPC::Save> save =
        (slot && chars && !npcName.empty()) ? slot->GetNPCSave(chars, npcName) : nullptr;
    const bool adopted = pet && save && save->pet.isAdopted;

    // 2.
    if (!localGiftClicked) localGiftClicked = giftClicked || feedClicked;

    const bool choiceNone = line && !line->choices.empty() && line->choices[0] &&
                            line->choices[0]->type == Dialogue::Choice::cType::none;
    // One true condition is enough to hide the buttons. A line whose first choice is missing or is
    // not of type none counts as unsuitable too.
    bool hide = !main || main->CurState() == MainController::State::BATTLE || !npc || localGiftClicked ||
                giftClicked || receiveClicked || !customDialogue || !choiceNone || !(dateable_ || adopted);
    if (main && slot) {
        GameData::WorldPtr world = main->CurrentWorld();
        // In this world the buttons stay hidden until stage (2, 0) is complete, whatever the
        // conditions above gave.
        if (world && world->worldID == "pompon" && !slot->StageIsComplete(2, 0)) hide = true;
    }

    // 4. The dating tutorial introduces the buttons on a scripted line.
    Show(tutorialBlocker, false);
    // An ordinary line has already set hide through !customDialogue, so each branch has to lift
    // it. The slot flags let each step run once for as long as they stay set.
    if (dateable_ && !customDialogue && choiceNone && slot) {
        DialogueHandler* handler = DialogueHandler::Find();
        const std::string step = handler ? handler->GetGameVars("dating_tutorial")->value : std::string();
        if (!slot->tut_dating_receive && step == "1") {
            Show(tutorialBlocker, true);
            isAuto = true;
            slot->tut_dating_receive = true;
            hide = false;
        } else if (!slot->tut_dating_gift && step == "2") {
            // The receive button takes the gift button's place among its siblings first. The
            // blocker's index is then read afresh, since that move may have shifted the gift
            // button.
            if (receiveButton && giftButton)
                receiveButton->transform()->SetSiblingIndex(giftButton->transform()->GetSiblingIndex());
            if (tutorialBlocker && giftButton)
                tutorialBlocker->transform()->SetSiblingIndex(giftButton->transform()->GetSiblingIndex());
            Show(tutorialBlocker, true);
            isAuto = true;
            slot->tut_dating_gift = true;
            hide = false;
        }
    }
    // 5.
    if (pet && (!save || save->pet.petName.empty())) hide = true;

    // 6.
    Show(giftButton, !hide && dateable_);
    Show(receiveButton, !hide && dateable_);
    Show(feedButton, !hide && pet);
    Show(getButton, !hide && pet);
    Show(speechImage, hide);
    // Visibility and availability are separate: a button can be shown yet not be pressable when
    // its flag is false.
    Interactable(giftButton, canGift_);
    Interactable(receiveButton, canReceive_);
    Interactable(feedButton, canFeed_);
    Interactable(getButton, canGet_);

    // 7, 8. The hearts; a drop empties them one by one so the player sees the loss.
    Show(loveDisplayGO, dateable_ || pet);
    // Without a save the old level counts as 0 and the row is drawn directly from love_.
    const float shown = save ? save->prevLoveLevel : 0.0f;
    // Starts from the old level and empties downwards. From 4 to 2, hearts 3 and 2 empty after
    // delays of 0.4 and 0.8 seconds.
    if (choiceNone && save && love_ < shown) {
        setLoveDisplay(shown);
        int k = 1;
        for (int i = static_cast<int>(std::ceil(shown)) - 1; i >= static_cast<int>(std::ceil(love_));
             --i, ++k) {
            if (i < 0 || i >= static_cast<int>(filledLoves.size()) ||
                !filledLoves[static_cast<std::size_t>(i)])
                continue;
            engine::Image* heart = filledLoves[static_cast<std::size_t>(i)].get();
            engine::Tweens::To(
                heart, [heart] { return heart->fillAmount(); }, [heart](float f) { heart->setFillAmount(f); },
                0.0f, kHeartEmptySeconds)
                .SetDelay(static_cast<float>(k) * kHeartEmptySeconds);
        }
        // Records the new level at once, so the next setup does not play the same loss again.
        save->prevLoveLevel = love_;
    } else {
        setLoveDisplay(love_);
    }
}

// The flag must be set before NextButtonClicked, because OnClose reads it to open the inventory as
// the gift picker.
void UIDialogueController::GiftButtonClicked() {
    isAuto = false;
    Show(tutorialBlocker, false);
    if (curDialogue_ && !curDialogue_->choices.empty() && curDialogue_->choices[0])
        if (DialogueHandler* handler = DialogueHandler::Find())
            handler->ApplyVarChanges(curDialogue_->choices[0]->varChanges);
    // A name already recorded for this conversation is kept; ResetStatus empties it.
    if (Global::npcInteracted.empty()) Global::npcInteracted = npcName;
    giftClicked = true;
    NextButtonClicked();
}

// The present is handed over here, while the screen that reveals it opens in OnClose, which reads
// receiveClicked and treasureGifts.
void UIDialogueController::ReceiveButtonClicked() {
    receiveClicked = true;
    Show(tutorialBlocker, false);
    if (!activeNPC) return;
    if (curDialogue_ && !curDialogue_->choices.empty() && curDialogue_->choices[0])
        if (DialogueHandler* handler = DialogueHandler::Find())
            handler->ApplyVarChanges(curDialogue_->choices[0]->varChanges);
    NPCController* npc = activeNPC.get();
    const NPCFeedback gift = npc->GiveGift();
    treasureGifts = gift.isTreasure;
    if (gift.isCollected) {
        // The time is stored before the town is asked again, so the button's state is worked out
        // after the collection was recorded. With no town it stays pressable.
        if (std::shared_ptr<NPC::Save> save = SpeakerSave(npcName))
            save->lastReceivedUnix = std::to_string(DateTime::UtcNow().ToUnixMs());
        VillageController* town = VillageController::Instance();
        Interactable(receiveButton, town ? town->CheckCanReceive(npc, false) : true);
    }
    isAuto = false;
    // The NPC's own words for the present replace the line; without them the line closes.
    if (!npc->CheckForCustomMessage("receive", -1)) NextButtonClicked();
}

// Applies no variable changes of its own. OnClose finds feedClicked and opens the same inventory
// popup as for a gift.
void UIDialogueController::FeedButtonClicked() {
    if (Global::npcInteracted.empty()) Global::npcInteracted = npcName;
    feedClicked = true;
    NextButtonClicked();
}

// Unlike receive, this marks the present as a treasure whatever the pet gives, and goes straight
// on without looking for a custom message.
void UIDialogueController::GetButtonClicked() {
    getClicked = true;
    if (!activeNPC) return;
    if (curDialogue_ && !curDialogue_->choices.empty() && curDialogue_->choices[0])
        if (DialogueHandler* handler = DialogueHandler::Find())
            handler->ApplyVarChanges(curDialogue_->choices[0]->varChanges);
    NPCController* npc = activeNPC.get();
    npc->PetGiveFood();
    treasureGifts = true;
    if (std::shared_ptr<NPC::Save> save = SpeakerSave(npcName))
        save->lastGetReceivedUnix = std::to_string(DateTime::UtcNow().ToUnixMs());
    VillageController* town = VillageController::Instance();
    Interactable(getButton, town ? town->CheckCanGet(npc, true) : true);
    NextButtonClicked();
}

// Clears the latch that ResetStatus leaves set, which lets SetupBond offer the buttons again. The
// receive and get flags are not touched.
void UIDialogueController::ResetGiftStatus() {
    giftClicked = false;
    feedClicked = false;
    localGiftClicked = false;
}
