// The town's waiting times between presents: when an NPC may be given a gift, hand over its own,
// be fed or bring its present again. The conversation box keeps the next allowed time of each to
// count down on its buttons.
#include <charconv>
#include <cstdint>
#include <optional>

#include "game/dialogue/UIDialogueController.h"
#include "game/frame/DateTime.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace {

std::optional<std::int64_t> ParseUnixMs(const std::string& text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

struct Records {
    CharData::NPCPtr data;
    std::shared_ptr<NPC::Save> save;
};

Records Find(NPCController* npc) {
    Records r;
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    if (!npc || !chars) return r;
    const std::string& name = npc->gameObject()->name();
    r.data = chars->GetNPCDataByPrefabID(name);
    if (!r.data) r.data = chars->GetNPCData(name);
    if (r.data && slot) r.save = slot->GetNPCSave(chars, r.data->prefabID);
    return r;
}

/// Available when nothing was stamped yet or `minutes` have passed since; the next allowed time
/// (0 when there is none) goes to `next`.
bool Check(const std::string& stamp, int minutes, std::int64_t& next) {
    const std::optional<std::int64_t> last = ParseUnixMs(stamp);
    if (!last) {
        next = 0;
        return true;
    }
    next = *last + static_cast<std::int64_t>(minutes) * 60000;
    return DateTime::UtcNow().ToUnixMs() >= next;
}

UIDialogueController* Box() {
    return UIDialogueController::Instance();
}

}  // namespace

bool VillageController::CheckCanGift(NPCController* npc, bool update) {
    (void)update;
    Records r = Find(npc);
    if (!r.save || !r.data) return true;
    std::int64_t next = 0;
    const bool ok = Check(r.save->lastGiftReceivedUnix, r.data->dateable.giftThreshold, next);
    if (UIDialogueController* box = Box()) box->canGiftDateTime = next;
    return ok;
}

bool VillageController::CheckCanReceive(NPCController* npc, bool update) {
    (void)update;
    Records r = Find(npc);
    if (!r.save || !r.data) return true;
    std::int64_t next = 0;
    const bool ok = Check(r.save->lastReceivedUnix, r.data->dateable.receiveThreshold, next);
    if (UIDialogueController* box = Box()) box->canReceiveDateTime = next;
    return ok;
}

bool VillageController::CheckCanFeed(NPCController* npc, bool update) {
    (void)update;
    Records r = Find(npc);
    if (!r.save || !r.data) return true;
    std::int64_t next = 0;
    const bool ok = Check(r.save->lastFoodReceivedUnix, r.data->petable.feedThreshold, next);
    if (UIDialogueController* box = Box()) box->canFeedDateTime = next;
    return ok;
}

bool VillageController::CheckCanGet(NPCController* npc, bool update) {
    (void)update;
    Records r = Find(npc);
    if (!r.save || !r.data) return true;
    std::int64_t next = 0;
    const bool ok = Check(r.save->lastGetReceivedUnix, r.data->petable.getThreshold, next);
    if (UIDialogueController* box = Box()) box->canGetDateTime = next;
    return ok;
}

void VillageController::MovePetToSatchelier() {
    // The pet's walk is drawn by the town scene; what the game keeps is that it is home again.
    petHidden = false;
    if (NPCController* pet = NPCController::GetNPCType("pet", false)) pet->gameObject()->SetActive(true);
}
