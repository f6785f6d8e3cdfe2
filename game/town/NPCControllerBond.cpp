// The hand-overs between the player and an NPC: gifts to and from a dateable NPC, food for the
// pet and its presents, and the love-driven checkpoint heal. A treasure box is rolled here and
// given at once; the treasure screen only shows it, so closing the screen early loses nothing.
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/MemoryController.h"
#include "game/dialogue/UIDialogueController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/items/ShopTreasures.h"
#include "game/items/UITreasureController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/quests/AchievementManager.h"
#include "game/town/NPCController.h"

namespace {
// The pointer is borrowed, with no ownership. It is null while there is no InitController or no
// catalogue loaded, so callers test it before use.
const ItemData* Items() {
    InitController* init = InitController::Instance();
    return init ? init->curItemData().get() : nullptr;
}

// UTC milliseconds as decimal text, the form in which gift records and the save's time fields are
// written here.
std::string NowText() {
    return std::to_string(engine::Clock::UtcNowMs());
}

void Save() {
    if (MainController* main = MainController::Instance()) main->SaveGame(false, false);
}

void PlaySfx(std::string_view id) {
    if (MainController* main = MainController::Instance()) main->PlayAudio(id, true);
}

// ReceivedGift and ReceiveFood call this with false before they change anything and with true at
// the end, and only the true call runs ResetStatus. Their early returns come before the false
// call, so no return leaves the box unable to reset.
void SetCanReset(bool on) {
    if (UIDialogueController* box = UIDialogueController::Instance()) {
        box->canReset = on;
        if (on) box->ResetStatus();
    }
}

/// Hands over one gift entry: an item of the catalogue with its notice, else a treasure box whose
/// contents go to the inventory and the treasure screen. True when a box yielded something.
bool HandOver(const std::string& itemID, int quantity, bool treasureFlag) {
    const ItemData* items = Items();
    InventoryController* inventory = InventoryController::INVENTORY();
    if (!items) return false;
    // The catalogue is asked first, so an ID known both as an item and as a box is given as the
    // plain item.
    if (ItemData::ItemPtr item = items->GetItemAll(itemID)) {
        if (inventory)
            inventory->Add(std::make_shared<ItemData::SimpleItem>(item->id, quantity), false, true);
        // False although the item was given: the result only tells the caller whether a treasure
        // box was opened, which GiveGift passes on as isTreasure.
        return false;
    }
    if (Global::showLog) engine::Log::Infof("getting treasure item: {}", itemID);
    ItemData::ShopPtr box = items->GetTreasureByID(itemID);
    if (!box) {
        engine::Log::Warningf("The gift '{}' is neither an item nor a treasure box; nothing given", itemID);
        return false;
    }
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    // The roll is random, so it is made once and the same list feeds both the screen and the
    // inventory. A second roll would show the player other items than those received.
    std::vector<ItemData::SimpleItem> contents = GenerateRandomTreasures(*box, *items, inventory, slot.get());
    if (contents.empty()) return false;
    if (UITreasureController* screen = UITreasureController::Instance()) {
        screen->SetBoxVisual(box->treasureVisual, treasureFlag);
        screen->SetItems(contents);
    }
    // Each entry is copied into its own shared_ptr, because the list is local and ends with this
    // call.
    if (inventory)
        for (const ItemData::SimpleItem& s : contents)
            inventory->Add(std::make_shared<ItemData::SimpleItem>(s), false, false);
    return true;
}

/// Plays "default", then the animations, the last one looping.
void PlaySequence(engine::SkeletonAnimation* skel, const std::vector<std::string>& names) {
    // SetAnimation replaces what runs on track 0 and each AddAnimation queues behind it. With
    // {"like", "idle"} the track plays the default, then "like" once, then "idle" in a loop. The
    // names are not checked against the skeleton here.
    if (!skel || !skel->state() || names.empty()) return;
    skel->state()->SetAnimation(0, NPCController::DEFAULT_ANIM, false);
    for (std::size_t i = 0; i < names.size(); ++i)
        skel->state()->AddAnimation(0, names[i], i + 1 == names.size(), 0.0f);
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// The comparison is exact, so the preference value must be the very float these literals give; a
// sum that lands near 1.01 does not match. DISLIKE is never returned, so ReceivedGift treats an
// event item as liked even when its preference value is negative.
int NPCController::GetEventReaction(float loveAmount) {
    // The event items' own values mark the liked ones; any other change is taken politely.
    return (loveAmount == 1.01f || loveAmount == 0.5f) ? static_cast<int>(NPC::Reaction::LIKE)
                                                       : static_cast<int>(NPC::Reaction::NEUTRAL);
}

// The whole level counts, not the fraction: love 3.9 floors to 3 and gives 0.6. A missing save,
// level 0 and any level outside 1 to 5 give 0.2.
float NPCController::GetLoveMultiplier() {
    std::shared_ptr<NPC::Save> save = NpcSave();
    const int level = save ? static_cast<int>(std::floor(save->Love())) : 0;
    switch (level) {
        case 1:
            return 0.4f;
        case 2:
            return 0.5f;
        case 3:
            return 0.6f;
        case 4:
            return 0.8f;
        case 5:
            return 1.0f;
        default:
            return 0.2f;
    }
}

// Works in a fixed order: rate the gift, write love and history to the save, start bubble and
// animation, look for a memory, save the game, then open a dialogue. The later steps read what the
// earlier ones stored, so moving one changes its outcome.
void NPCController::ReceivedGift(const std::string& id) {
    std::shared_ptr<NPC::Save> save = NpcSave();
    std::shared_ptr<const NPC> record = Record();
    const ItemData* items = Items();
    if (!save || !record) {
        engine::Log::Warningf("{} has no save or catalogue record; the gift '{}' is not taken",
                              gameObject()->name(), id);
        return;
    }
    SetCanReset(false);
    ItemData::ItemPtr item = items ? items->GetItemAll(id) : nullptr;

    // These defaults stand for a gift missing from the preference list: it still adds 0.1 love and
    // counts as neutral.
    float change = 0.1f;
    int reaction = static_cast<int>(NPC::Reaction::NEUTRAL);
    for (const auto& pref : record->dateable.preferenceList)
        if (pref.itemID == id) {
            // The first matching entry wins and later duplicates are ignored. A listed value of
            // exactly 0 is a dislike, unlike an unlisted gift.
            change = pref.loveValue;
            reaction = static_cast<int>(pref.loveValue > 0.0f ? NPC::Reaction::LIKE : NPC::Reaction::DISLIKE);
            break;
        }
    // An ID without a catalogue item gets an empty type, so it is handled as an ordinary gift and
    // not as an event one.
    const std::string type = item ? item->itemType : std::string();
    const bool valentine = type == "Valentine", halloween = type == "Halloween",
               christmas = type == "Christmas";
    const bool eventItem = valentine || halloween || christmas;
    const int eventReaction = eventItem ? GetEventReaction(change) : -1;
    const std::string now = NowText();

    // Kept because the memory check further down needs the old value, while the steps in between
    // read the love back from the save after setLove.
    const float before = save->Love();
    save->setLove(save->Love() + change);
    save->AddGiftGiven({id, reaction, now}, true);
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Rounds to the nearest whole, with halves going to the even number in the default rounding
    // mode: 2.6 gives 3, 2.5 gives 2 and 3.5 gives 4. The slot's record only rises, so a disliked
    // gift cannot lower it.
    const int rounded = static_cast<int>(std::nearbyint(save->Love()));
    if (slot && rounded > slot->highestRelationship) slot->highestRelationship = rounded;
    save->lastInteractedUnix = now;
    save->lastGiftReceivedUnix = now;
    save->prevLoveLevel = save->Love();
    // The owner folds the charge here, after the love was written on top of it.
    save->ResetHateCharge();
    if (AchievementManager* achievements = AchievementManager::Instance()) {
        // The achievement group is the display name in lower case. Only A to Z are changed, so
        // bytes of accented or other non-ASCII letters stay as they are.
        std::string group = record->displayName;
        for (char& c : group)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        achievements->AddAchievementCountByGroup(group, save->Love());
    }

    // Neutral counts as liked, so only a real dislike brings the sweatdrop, the dislike animation
    // and the skipped memory check.
    const bool liked = (eventItem ? eventReaction : reaction) != static_cast<int>(NPC::Reaction::DISLIKE);
    engine::Ref<NPCController> self(this);
    const std::string emotion = liked ? happyEmotion : std::string("sweatdrop");
    // The lambda owns copies of its values because the locals are gone when it runs, and it asks
    // the reference for the figure again in case that has gone too.
    engine::Tweens::DelayedCall(
        this, 0.5f,
        [self, emotion, reaction, change] {
            if (NPCController* npc = self.get()) npc->ShowEmotion(emotion, reaction, change);
        },
        false);

    engine::SkeletonAnimation* skel = SkelAnim();
    // One of the two animations is enough to enter; a figure with neither gets no sound and no
    // sequence, only the bubble.
    if (skel && skel->state() &&
        (skel->state()->HasAnimation("like") || skel->state()->HasAnimation("dislike"))) {
        PlaySfx(liked ? "dateable_like" : "dateable_dislike");
        std::string anim = "dislike";
        if (liked) {
            const float love = save->Love();
            // Prefers the figure's own heart animation and falls back to the common one. Love is
            // read after the gift: 5.2 tries "like_heart_5", 3.4 tries "like_heart_3", and 2.9
            // plays plain "like".
            auto pick = [&](const char* own, const char* normal) {
                return skel->state()->HasAnimation(own) ? std::string(own) : std::string(normal);
            };
            anim = love >= 5.0f ? pick("like_heart_5", "like_heart_normal_5")
                                : (love >= 3.0f ? pick("like_heart_3", "like_heart_normal_3") : "like");
        }
        PlaySequence(skel, {anim, "idle"});
    }
    UIDialogueController* box = UIDialogueController::Instance();
    bool fiveStar = false;
    std::string memorySwitch;
    if (MemoryController* memories = MemoryController::Instance(); liked && memories) {
        // The memories' conditions read the love she had before this gift.
        memories->ResetSwitch();
        // Seven significant digits hide float noise: a stored 2.3f prints as 2.3, not 2.29999995,
        // so conditions on the text see the expected number.
        memories->customSwitch["love"] = fmt::format("{:.7g}", before);
        memories->customSwitch["target_id"] = record->prefabID;
        memories->customSwitch["item_id"] = item ? item->id : id;
        const MemoryFeedback found = memories->CheckMemory();
        if (found.found) {
            MemoryStatus status;
            status.memoryName = found.memoryList.memoryName;
            status.memoryID = found.memoryList.memoryID;
            status.itemID = id;
            status.likeliness = reaction;
            status.activatedTimeUnix = now;
            memories->AddMemoryStatus(status);
            // Five-star memories are recognised by their ID text alone, so a new one needs
            // "five_star" somewhere in its ID to get its own reply.
            fiveStar = status.memoryID.find("five_star") != std::string::npos;
            memorySwitch = found.memoryList.dialogueSwitch;
            if (box) box->memoriesUnlocked = true;
            Global::dateableTalked = record->displayName;
            // Must follow AddMemoryStatus, because the event skin is put on only when the matching
            // memory is already on record.
            SetupSkin();
        }
    }

    // Saved before any dialogue opens, so the love, the gift record and a new memory are kept even
    // if the conversation is cut short.
    Save();
    engine::Log::Infof("{} : {} : {} : {}", TrueFalse(fiveStar), TrueFalse(valentine), TrueFalse(halloween),
                       TrueFalse(christmas));
    const int unlocked = box && box->memoriesUnlocked ? 1 : 0;
    // The event type decides first, so an event item that also unlocks a five-star memory gets the
    // event dialogue, with the unlock passed as 1.
    if (CustomDialogue* custom = CustomDialogue::Instance()) {
        bool opened = false;
        if (valentine)
            opened = custom->CheckValentineDialogue(record->prefabID, eventReaction, unlocked);
        else if (halloween)
            opened = custom->CheckHalloweenDialogue(record->prefabID, eventReaction, unlocked);
        else if (christmas)
            opened = custom->CheckChristmasDialogue(record->prefabID, eventReaction, unlocked);
        else if (fiveStar) {
            // A five-star memory has its own reply, chosen by its switch.
            if (!memorySwitch.empty()) custom->customSwitch[memorySwitch] = 1;
            // No gift reaction is passed (-1), since the switch set just before is what selects
            // the reply.
            CheckForCustomMessage("gift", -1);
        } else {
            CheckForCustomMessage("gift", reaction);
        }
        (void)opened;
    }
    SetCanReset(true);
}

// Hands over only the highest level that has gifts and is within reach, then stops. Nothing here
// marks the gift as given or saves the game, so each call hands the level over again.
NPCFeedback NPCController::GiveGift() {
    NPCFeedback feedback;
    std::shared_ptr<NPC::Save> save = NpcSave();
    std::shared_ptr<const NPC> record = Record();
    if (!save || !record || record->dateable.giftList.empty()) return feedback;
    // Levels are whole tenths, counted as integers so that no float step drifts past a level.
    for (int tenths = static_cast<int>(std::floor(save->Love())) * 10; tenths >= 0; --tenths) {
        bool found = false;
        for (const auto& gift : record->dateable.giftList) {
            // Rounding absorbs the float error of the product, so a table value of 2.3 becomes
            // exactly 23.
            if (static_cast<int>(std::lround(gift.loveValue * 10.0f)) != tenths) continue;
            found = true;
            // All gifts of the level are given, and one box among them is enough to set the flag.
            if (HandOver(gift.itemID, gift.quantity, false)) feedback.isTreasure = true;
        }
        if (!found) continue;
        PlaySequence(SkelAnim(), {"gift", "idle"});
        feedback.isCollected = true;
        break;
    }
    return feedback;
}

// Food is either liked or disliked: anything missing from the pet's preference list is a dislike.
// Both kinds are recorded and answered with a sound and an animation, but only preferred food
// changes love and the last-food time.
void NPCController::ReceiveFood(const std::string& id) {
    std::shared_ptr<NPC::Save> save = NpcSave();
    std::shared_ptr<const NPC> record = Record();
    if (!save || !record) {
        engine::Log::Warningf("{} has no save or catalogue record; the food '{}' is not taken",
                              gameObject()->name(), id);
        return;
    }
    SetCanReset(false);
    const ItemData* items = Items();
    ItemData::ItemPtr item = items ? items->GetItemAll(id) : nullptr;
    engine::Log::Infof("eating: {}", item ? item->name : id);
    bool preferred = false;
    float change = 0.0f;
    for (const auto& pref : record->petable.preferenceList)
        if (pref.itemID == id) {
            preferred = true;
            change = pref.loveValue;
            break;
        }
    const int reaction = static_cast<int>(preferred ? NPC::Reaction::LIKE : NPC::Reaction::DISLIKE);
    const std::string now = NowText();
    save->AddGiftGiven({id, reaction, now}, false);
    PlaySfx(preferred ? "dateable_like" : "dateable_dislike");
    engine::Ref<NPCController> self(this);
    if (preferred) {
        save->setLove(save->Love() + change);
        save->lastFoodReceivedUnix = now;
        engine::Tweens::DelayedCall(
            this, 0.5f,
            [self, reaction] {
                if (NPCController* npc = self.get()) npc->ShowEmotion(npc->happyEmotion, reaction, 1.0f);
            },
            false);
    }
    const int level = static_cast<int>(std::floor(save->Love()));
    // Taken after the love change. Levels up to 2 give tier 1, levels 3 and 4 give tier 2, and
    // from 5 on it is 3: love 2.9 floors to 2 and plays "happy1".
    const int tier = level <= 2 ? 1 : (level <= 4 ? 2 : 3);
    engine::Tweens::DelayedCall(
        this, 0.4f,
        [self, preferred, tier] {
            NPCController* npc = self.get();
            if (!npc) return;
            engine::SkeletonAnimation* skel = npc->SkelAnim();
            if (!skel || !skel->state()) return;
            PlaySequence(skel, {preferred ? "happy" + std::to_string(tier) : "dislike", npc->idleAnim.anim});
            // The flag keeps this to one listener per figure; without it every feeding would add
            // another. The listener is not tied to this meal, so later completions on the same
            // state set IDLE as well.
            if (!npc->feedIdleHooked_) {
                npc->feedIdleHooked_ = true;
                engine::Ref<NPCController> again(npc);
                skel->state()->Complete.AddListener(npc, [again](engine::TrackEntry&) {
                    if (NPCController* n = again.get()) n->setCurState(State::IDLE);
                });
            }
        },
        false);
    if (preferred) {
        // Only the highest step reached adds its action: love 3.4 adds "tap3" but not "tap1" or
        // "tap2". Below 1 nothing is added.
        const float love = save->Love();
        if (love >= 5.0f)
            save->pet.AddPetActions("tap5");
        else if (love >= 4.0f)
            save->pet.AddPetActions("tap4");
        else if (love >= 3.0f)
            save->pet.AddPetActions("tap3");
        else if (love >= 2.0f)
            save->pet.AddPetActions("tap2");
        else if (love >= 1.0f) {
            save->pet.AddPetActions("tap1");
            save->pet.AddPetActions("happy1");
        }
    }
    // Comes after the pet actions so that a newly added one is in the same save.
    Save();
    if (CustomDialogue* custom = CustomDialogue::Instance())
        custom->CheckPetDialogue(record->prefabID, tier, preferred ? 1 : 0, -1);
    SetCanReset(true);
}

// Unlike GiveGift, this gives every listed gift up to the pet's whole level. Love 2.6 counts as 2,
// so gifts at 0, 1 and 2 are handed over and one at 2.5 is not.
void NPCController::PetGiveFood() {
    std::shared_ptr<NPC::Save> save = NpcSave();
    std::shared_ptr<const NPC> record = Record();
    if (!save || !record) return;
    const float level = std::floor(save->Love());
    for (const auto& gift : record->petable.giftList)
        if (gift.loveValue <= level) HandOver(gift.itemID, gift.quantity, true);
    Save();
}
