// The town controller's departures: the walk to a route, the pet moves, the checks before a
// route (developer buffs, perks and accessory bonuses) and the native prompts after one.
#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/core/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "game/battle/PlayerController.h"
#include "game/devtools/DeveloperMode.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/UIBlockScreen.h"
#include "game/services/QMobileNativeMessage.h"
#include "game/skills/SkillPerkController.h"
#include "game/town/NPCController.h"
#include "game/town/Pet.h"
#include "game/town/TownBound.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Handles the steps around leaving town: it starts the timed walk to a route, moves the pet along
// the street, readies the knight's stats and perks, and shows the prompts that follow a route. The
// walk and the pet moves are delayed calls, so they hold references and test them again when they
// fire. The pet's target depends on the house positions and the two pet flags that the town build
// leaves behind. The stat and perk steps can be repeated before each departure, because they reset
// or take off what they gave before adding it again.
float CanvasWidth() {
    InitController* init = InitController::Instance();
    return init ? init->CurrentScreenSize().x : 1080.0f;
}

// Empty on purpose: it only serves as the template argument that marks out the set of warnings
// kept by CollectPerks.
struct WarnedPerkIndexTag {};

/// The perks of the chosen category; an index outside the list counts as none, logged once.
void CollectPerks(const std::vector<SkillPerkCategory>& list, int index, std::string_view what,
                  std::vector<PerkInfo>& into) {
    // A negative index means nothing was chosen and passes without a warning. It has to be caught
    // before the cast below, which would turn -1 into a huge number.
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= list.size()) {
        auto& warned = engine::RuntimeStatic<std::set<std::string>, WarnedPerkIndexTag>();
        // The key joins kind and number, such as "charge7", so the same bad index is logged once
        // for each kind.
        if (warned.insert(std::string(what) + std::to_string(index)).second)
            engine::Log::Warningf("The saved {} perk {} names no category ({} known); no perk taken", what,
                                  index, list.size());
        return;
    }
    // Adds to the list without clearing it, which lets the caller gather charge and block perks in
    // one vector.
    for (const PerkInfo& perk : list[static_cast<std::size_t>(index)].skillPerks) into.push_back(perk);
}

void OpenPage(const char* key, const char* fallback) {
    engine::Browser::OpenURL(engine::Settings::Get().GetString(key, fallback));
}
}  // namespace

// ---------------------------------------------------------------- the walk to a route

void VillageController::WalkToBattle() {
    // Set before the delay starts, so the destination is already known while the knight is still
    // walking.
    walkingTo = WalkingTo::BATTLE;
    currentFocusIndex = -1;
    if (UIBlockScreen* blocker = UIBlockScreen::Instance()) blocker->BlockScreen(true);
    MainController* mc = MAIN_GAME();
    const float delay = mc ? mc->villageTransitionDelay : 2.0f;
    // The town may be gone when the delay ends; the reference then yields null and no battle is
    // started.
    engine::Ref<VillageController> self(this);
    engine::Tweens::DelayedCall(
        this, delay,
        [self] {
            if (VillageController* town = self.get()) town->StartBattle();
        },
        false);
    // The HUD's move begins at once, while StartBattle waits for the delay.
    if (UIVillageController* hud = UIVillageController::Instance()) hud->DepartureMove();
}

// ---------------------------------------------------------------- the pet

bool VillageController::CanMovePet() const {
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    UIVillageController* hud = UIVillageController::Instance();
    // The pet stays put outside the village state, before stage (2, 2) is complete, and while the
    // player is leaving or a transition runs. A missing HUD does not hold it back.
    return main && main->CurState() == MainController::State::VILLAGE && slot &&
           slot->StageIsComplete(2, 2) && !(hud && hud->goOut) && !transitionInProcess;
}

void VillageController::MovePet(int focusIndex, float speed) {
    if (!CanMovePet()) return;
    petHidden = false;
    NPCController* npc = NPCController::GetNPCType("pet", false);
    Pet* pet = npc ? npc->GetComponent<Pet>() : nullptr;
    if (!pet) return;
    // Without a save record the adoption test is skipped and the two flags decide alone. With
    // focus on 3 and the start house at 1, an adopted pet that can be fed goes to 3, and one that
    // wants nothing goes to 1.
    std::shared_ptr<NPC::Save> save = npc->NpcSave();
    int target = focusIndex;
    // The pet waits at the start house until it wants something.
    if ((save && !save->pet.isAdopted) || (!petCanFeed && !petCanGet)) target = firstActiveHouse;
    // The index is stored when the move is planned, not when the pet arrives, so asking again for
    // the same house during the delay plans no second walk.
    if (target == pet->focusIndex) return;
    pet->focusIndex = target;
    // At a width of 1080, house 2 starts at 2160 and its middle is 2700; the pet stops OFFSET_POS
    // to the left of that.
    const float sectionStart = CanvasWidth() * static_cast<float>(target);
    const float finalX = sectionStart + CanvasWidth() / 2.0f - OFFSET_POS;
    engine::Ref<Pet> ref(pet);
    // Despite its name, speed is the wait in seconds before the pet sets off. A negative value
    // picks the default, and 0 stays 0.
    engine::Tweens::DelayedCall(this, speed < 0.0f ? kDefaultFocusSeconds : speed,
                                TownBound([ref, sectionStart, finalX] {
                                    if (Pet* p = ref.get()) {
                                        p->Teleport(sectionStart);
                                        p->Walk(finalX, true, 1.0f);
                                    }
                                }),
                                false)
        .SetId("move_pet");
}

void VillageController::MovePetToSatchelier() {
    if (CanMovePet()) MovePet(currentFocusIndex, 1.0f);
}

// ---------------------------------------------------------------- before a route

void VillageController::CheckDebug() {
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!stats) return;
    // Reset before the setting is read, so a buff from an earlier departure ends once its switch
    // or the developer setting is off.
    stats->attackMultiplier = 1.0f;
    stats->defenseMultiplier = 1.0f;
    stats->dodgeMultiplier = 1.0f;
    // The developer buffs count only while the developer setting is on.
    if (!DeveloperModeEnabled()) return;
    if (Global::buffAttack) stats->attackMultiplier = 9999.0f;
    if (Global::buffDefense) stats->defenseMultiplier = 9999.0f;
    if (Global::buffDodge) stats->dodgeMultiplier = 9999.0f;
}

void VillageController::EquipSkillPerks() {
    PlayerController* knight = PlayerController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!knight || !slot) return;
    // Cleared first, so perks from an earlier choice do not linger when nothing is chosen now.
    knight->equippedPerks.clear();
    if (SkillPerkController* perks = SkillPerkController::Instance()) {
        std::vector<PerkInfo> collected;
        CollectPerks(perks->chargeSkillPerk, slot->skillChargeIndex, "charge", collected);
        CollectPerks(perks->blockSkillPerk, slot->skillBlockIndex, "block", collected);
        if (slot->skillChargeIndex >= 0 || slot->skillBlockIndex >= 0)
            knight->equippedPerks = std::move(collected);
    }
    InventoryController* inventory = InventoryController::INVENTORY();
    InitController* init = InitController::Instance();
    const std::shared_ptr<ItemData> items = init ? init->curItemData() : nullptr;
    const auto& stats = knight->charStats();
    // Leaving here skips only the accessory bonuses; the perks set above stay.
    if (!inventory || !items || !stats) return;
    // Accessories come from two lists, armours and plain items, and both are treated alike.
    // Nothing here looks at whether a piece is worn or how many a stack holds.
    std::vector<InventoryController::StackPtr> owned = inventory->GetArmours("Accessory");
    for (const auto& s : inventory->GetItemsByCategory("Accessory")) owned.push_back(s);
    for (const auto& stack : owned) {
        if (!stack) continue;
        ItemData::ItemPtr item = items->GetItemAll(stack->id);
        // The bonus is read from upgrade 0, whatever the stack.
        auto* upgrade = item ? item->GetUpgrade(0) : nullptr;
        if (!upgrade) continue;
        // Taken off first, so a bonus given on an earlier departure is not counted twice; the
        // catalogue's own record is passed, since the stat block matches it by its kind.
        for (auto& plus : upgrade->statPlus) {
            // A bonus of 5 left from the last departure goes from 5 to 0 and back to 5. For the
            // same reason, two stacks of one item count once.
            stats->RemoveStatPlus(plus.typeID, plus.value, &plus);
            stats->AddStatPlus(plus);
        }
    }
}

// ---------------------------------------------------------------- after a route

void VillageController::ShowRateUsPopup() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!slot || slot->rateUs || !slot->StageIsComplete(2, 1)) return;
    // Every answer, "remind me later" too, settles the question for good.
    auto settle = [] {
        // The slot is fetched when the answer comes, not kept from when the prompt opened. With no
        // slot by then, nothing is recorded.
        if (std::shared_ptr<SaveSlot> s = SAVE_SLOT()) s->rateUs = true;
    };
    // Labels and callbacks are not in the same order: the labels run feedback, later, five stars,
    // while the callbacks run store page, feedback page, later.
    QMobileNativeRateUs(
        "rate_panel_title", "rate_panel_desc", "rate_panel_btn_feedback", "rate_panel_remind_me_later",
        "rate_panel_btn_5_stars",
        [settle] {
            // The answer is recorded before the browser opens, so it does not depend on the player
            // coming back.
            settle();
            OpenPage("links.rateUs", "https://www.satchelier.invalid/store");
        },
        [settle] {
            settle();
            OpenPage("links.feedback", "https://www.satchelier.invalid/feedback");
        },
        settle);
}

void VillageController::ShowSocialPopup() {
    // Uses the same native prompt with other labels. The way back has an empty callback, and no
    // answer is stored, so this prompt can be shown again.
    QMobileNativeRateUs(
        "social_panel_title", "social_panel_desc", "social_panel_twitter", "btn_back",
        "social_panel_facebook",
        [] { OpenPage("links.socialNetwork", "https://social.satchelier.invalid/satchelier"); },
        [] { OpenPage("links.microBlog", "https://microblog.satchelier.invalid/satchelier"); }, {});
}
