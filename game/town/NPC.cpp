// The NPC record's operations: the love arithmetic, the gift lists, the checkpoint roll and the
// private copy of the catalogue record behind a save.
#include "game/records/NPC.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeStatic.h"
#include "engine/json/Json.h"
#include "game/frame/helpers/Helper.h"
#include "game/playerdata/CharData.h"
#include "game/records/RunningGame.h"

namespace {
// This NPC comes to checkpoints only once the player has met her.
constexpr std::string_view kMetOnlyNPC = "dahlia";

// Love is kept between 0 and maxLove; the constructor, setLove and ResetHateCharge all go through
// here.
float ClampLove(float v) {
    return std::min(std::max(v, 0.0f), NPC::Save::maxLove);
}

bool Listed(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

struct WarnedStampsTag {};
}  // namespace

// Builds the display name from the ID by splitting at underscores and raising the first letter of
// each part: "old_baker__2" becomes "Old Baker 2". Empty parts are skipped, so doubled or outer
// underscores add no spaces.
NPC::NPC(std::string_view id) : prefabID(id) {
    std::size_t start = 0;
    while (start <= id.size()) {
        std::size_t end = id.find('_', start);
        if (end == std::string_view::npos) end = id.size();
        std::string part(id.substr(start, end - start));
        if (!part.empty()) {
            if (part[0] >= 'a' && part[0] <= 'z') part[0] = static_cast<char>(part[0] - 'a' + 'A');
            if (!displayName.empty()) displayName += ' ';
            displayName += part;
        }
        start = end + 1;
    }
}

void NPC::Save::PetSave::AddPetActions(const std::string& actionName) {
    if (!Listed(unlockedActions, actionName)) unlockedActions.push_back(actionName);
}

// Both love values start from the same clamped default, so a new save shows no change of level.
NPC::Save::Save(const NPC& npc) : prefabID(npc.prefabID), displayName(npc.displayName) {
    love_ = ClampLove(npc.dateable.defaultLove);
    prevLoveLevel = love_;
}

void NPC::Save::setLove(float v) {
    love_ = ClampLove(v);
}

// The charge is subtracted before it is zeroed, so a second call takes nothing more: love 2 with a
// charge of 0.25 becomes 1.75 and stays there.
void NPC::Save::ResetHateCharge() {
    love_ = ClampLove(love_ - hateCharge);
    hateCharge = 0.0f;
}

// Looks up the catalogue record by display name first, then by prefab ID, and keeps a private
// copy. Only success is remembered: while the catalogue or the record is missing, each call
// searches again.
std::shared_ptr<const NPC> NPC::Save::NPCData() {
    if (npcData_.tried) return npcData_.data;
    const std::shared_ptr<CharData> chars = RunningGame::CharDataNow();
    if (!chars) return nullptr;
    CharData::NPCPtr found;
    for (const auto& npc : chars->npcs) {
        // A save without a display name must not match a nameless record, so it goes straight to
        // the prefab ID.
        if (!npc || displayName.empty()) continue;
        if (npc->displayName == displayName || Helper::ToIDFormat(npc->displayName) == displayName) {
            found = npc;
            break;
        }
    }
    if (!found) found = chars->GetNPCDataByPrefabID(prefabID);
    if (!found) return nullptr;
    // Copied through its JSON form, so nothing done to the copy reaches the catalogue.
    auto copy = std::make_shared<NPC>();
    engine::FromJson(engine::ToJson(*found), *copy);
    npcData_.data = std::move(copy);
    npcData_.tried = true;
    return npcData_.data;
}

bool NPC::Save::CanGift(const NPC& record, const std::vector<std::string>& unlockedDateables,
                        const std::vector<std::string>& unlockedNPCs) const {
    if (!Listed(unlockedDateables, prefabID) && !Listed(unlockedNPCs, prefabID)) return false;
    if (!record.dateable.isDateable) return false;
    // Love has to reach only the cheapest gift. An empty gift list leaves the 9999 in place as the
    // requirement.
    float smallest = 9999.0f;
    for (const auto& g : record.dateable.giftList) smallest = std::min(smallest, g.loveValue);
    return Love() >= smallest;
}

bool NPC::Save::LoveIsInTheAir(const NPC& record, const std::vector<std::string>& unlockedDateables,
                               const std::vector<std::string>& unlockedNPCs) const {
    if (!record.dateable.isDateable) return false;
    if (record.prefabID == kMetOnlyNPC && !Listed(unlockedDateables, prefabID) &&
        !Listed(unlockedNPCs, prefabID))
        return false;
    const int level = static_cast<int>(std::floor(Love()));
    const std::vector<float>& chances = record.dateable.appearancePerc;
    // A saved love above the top level uses the last entry; a short list reads 0 (never comes).
    std::size_t index = static_cast<std::size_t>(std::max(level - 1, 0));
    if (index >= 5) index = 4;
    const float chance = index < chances.size() ? chances[index] : 0.0f;
    // A chance of 0.25 gives p = 25, so a draw from 1 to 25 succeeds. At 100 or more no number is
    // drawn, and at 0 no draw can succeed.
    const int p = static_cast<int>(std::floor(chance * 100.0f));
    return p >= 100 || engine::Random::Range(1, 101) <= p;
}

// With checkExist false the same gift can be listed twice; the lookups below then find the
// earliest entry.
bool NPC::Save::AddGiftGiven(const GiftGivenList& gift, bool checkExist) {
    if (checkExist && GetGiftGivenByObj(gift.giftID)) return false;
    giftGivenList.push_back(gift);
    return true;
}

// Compares with the latest gift only, so the order of the list matters.
bool NPC::Save::GiftSameLikePrev(std::string_view giftID) const {
    return !giftGivenList.empty() && giftGivenList.back().giftID == giftID;
}

// Returns -1 for a gift that is not in the list.
int NPC::Save::GetGiftGiven(std::string_view giftID) const {
    for (const auto& g : giftGivenList)
        if (g.giftID == giftID) return g.likeliness;
    return -1;
}

// The pointer leads into the vector, so it must not be kept across AddGiftGiven, which may move
// the entries.
NPC::Save::GiftGivenList* NPC::Save::GetGiftGivenByObj(std::string_view giftID) {
    for (auto& g : giftGivenList)
        if (g.giftID == giftID) return &g;
    return nullptr;
}

// Unlike ordinary gifts, an event gift is refused whenever its ID is already listed.
bool NPC::Save::AddEventGiftGiven(const EventGift& gift) {
    if (GetEventGiftByObj(gift.giftID)) return false;
    eventGiftList.push_back(gift);
    return true;
}

NPC::Save::EventGift* NPC::Save::GetEventGiftByObj(std::string_view giftID) {
    for (auto& g : eventGiftList)
        if (g.giftID == giftID) return &g;
    return nullptr;
}

// Accepts only a text that is a number from start to end; an empty one is absent without a
// warning.
std::optional<std::int64_t> NPC::Save::ParseStamp(const std::string& stamp, std::string_view npcID) {
    if (stamp.empty()) return std::nullopt;
    std::int64_t ms = 0;
    const char* end = stamp.data() + stamp.size();
    auto [ptr, ec] = std::from_chars(stamp.data(), end, ms);
    if (ec == std::errc() && ptr == end) return ms;
    auto& warned = engine::RuntimeStatic<std::set<std::string>, WarnedStampsTag>();
    // Each pair of NPC and bad stamp is reported once. The line break between them keeps pairs
    // apart that would otherwise join into the same text, such as "ab" with "c" and "a" with "bc".
    if (warned.insert(std::string(npcID) + '\n' + stamp).second)
        engine::Log::Warningf("NPC '{}' has the time stamp '{}', which is not a number; counted as empty",
                              npcID, stamp);
    return std::nullopt;
}
