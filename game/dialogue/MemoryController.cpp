/*
 * Decides which memory a gift unlocks and keeps the player's unlock records. Awake loads the
 * definitions; once the customSwitch entries are set, CheckMemory runs conditions through
 * CheckVars and Compare and returns a match without storing it, which is left to AddMemoryStatus.
 * Load and Save move statusWrapper from and to the save slot's JSON text, and Load ends in
 * InitStatus, which may add records for old gifts. That step looks up definitions, so they have to
 * be in place before Load. The MemorySettings functions share one registry, to which the
 * controller adds the settings it reads.
 */
#include "game/dialogue/MemoryController.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <utility>

#include "engine/assets/Bundle.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/frame/InitController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/records/NPC.h"

namespace {
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

/// The text as a whole 32-bit integer; -1 when it is none.
std::int32_t Number(std::string_view text) {
    text = Trimmed(text);
    std::int32_t value = -1;
    // Taken before a leading plus is dropped; removing a prefix moves only the start, so this end
    // stays valid. The plus has to go because from_chars does not accept one.
    const char* end = text.data() + text.size();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Text left over or a value out of range counts as no number: "12" gives 12, while "12a" and
    // "3000000000" give -1.
    return ec == std::errc() && ptr == end ? value : -1;
}

/// The statement's first three space-separated tokens, trimmed (fewer when it has fewer).
std::vector<std::string_view> Tokens(std::string_view statement) {
    std::vector<std::string_view> tokens;
    // Each single space ends a token, so a doubled space yields an empty one. With "a = 3 b" the
    // loop stops after "a", "=" and "3", and the rest is ignored.
    for (std::size_t start = 0; tokens.size() < 3;) {
        const std::size_t space = statement.find(' ', start);
        tokens.push_back(
            Trimmed(statement.substr(start, space == std::string_view::npos ? space : space - start)));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return tokens;
}

/// Calls back with each trimmed, non-empty comma-separated statement of a condition.
template <class F>
bool EachStatement(std::string_view condition, F&& f) {
    for (std::size_t start = 0; start <= condition.size();) {
        const std::size_t comma = condition.find(',', start);
        const std::string_view part = Trimmed(condition.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // Empty parts are skipped, so "a = 1,,b = 2," has two statements. The first false from the
        // callback ends the walk; with no statement at all the result is true.
        if (!part.empty() && !f(part)) return false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

// The registry owns current but only observes loaded: settings read from the bundle live as long
// as a controller or another holder keeps them, and Instance passes over those that are gone.
struct SettingsRegistry {
    std::shared_ptr<MemorySettings> current;
    std::vector<std::weak_ptr<MemorySettings>> loaded;
};
SettingsRegistry& Registry() {
    static SettingsRegistry registry;
    return registry;
}

/// The member as text when it is one; otherwise the field keeps its value (and `wrong` is set).
void ReadText(const engine::OrderedJson& object, const char* key, std::string& into, bool& wrong) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_string())
        into = it->get<std::string>();
    else
        wrong = true;
}

}  // namespace

// ---------------------------------------------------------------- settings

std::shared_ptr<MemorySettings> MemorySettings::Instance() {
    SettingsRegistry& r = Registry();
    if (r.current) return r.current;
    for (const auto& weak : r.loaded)
        if (std::shared_ptr<MemorySettings> first = weak.lock()) return first;
    return nullptr;
}

std::shared_ptr<MemorySettings> MemorySettings::LoadFromJSON(std::string_view json) {
    SettingsRegistry& r = Registry();
    r.current.reset();
    auto fresh = std::make_shared<MemorySettings>();
    std::string why;
    // A failed read is followed by a full reset to defaults, so no field filled before the error
    // can remain.
    if (!engine::FromJson(json, *fresh, &why)) {
        engine::Log::Errorf("Memory settings do not read ({}); the settings are empty", why);
        *fresh = MemorySettings{};
    }
    r.current = fresh;
    return fresh;
}

void MemorySettings::InitializeFromDefault(const MemorySettings& settings) {
    SettingsRegistry& r = Registry();
    r.current.reset();
    r.current = std::make_shared<MemorySettings>(settings);
}

bool MemorySettings::SaveToJSON(const std::string& path) const {
    engine::Log::Infof("Saving game settings to {}", path);
    if (!engine::WriteFileAtomic(path, engine::ToJsonPretty(*this))) {
        engine::Log::Errorf("Memory settings could not be written to {}", path);
        return false;
    }
    return true;
}

std::string MemorySettings::SaveToJSON() const {
    return engine::ToJson(*this);
}

void MemorySettings::NoteLoaded(const std::shared_ptr<MemorySettings>& settings) {
    if (settings) Registry().loaded.push_back(settings);
}

void MemorySettings::Release() {
    Registry() = SettingsRegistry{};
}

// ---------------------------------------------------------------- definitions

void MemoryController::Awake() {
    if (!settingsAsset.empty()) defaultSettings = LoadSettingsAsset(settingsAsset);
}

std::shared_ptr<MemorySettings> MemoryController::LoadSettingsAsset(std::string_view path) {
    auto settings = std::make_shared<MemorySettings>();
    engine::Bundle* bundle = engine::Bundle::Current();
    std::shared_ptr<const engine::TextAsset> asset =
        bundle ? bundle->LoadText(engine::Bundle::KeyFor(path, engine::Bundle::kTextSuffix)) : nullptr;
    if (!asset) {
        engine::Log::Warning("Asset not found : " + std::string(path));
        return settings;
    }
    std::string why;
    if (!engine::FromJson(asset->text(), *settings, &why)) {
        engine::Log::Errorf("Memory settings {} do not read ({}); no memory unlocks", path, why);
        *settings = MemorySettings{};
        return settings;
    }
    // Only settings that were read get this far, so the empty ones returned above are not
    // registered for Instance.
    CheckSettings(*settings, path);
    MemorySettings::NoteLoaded(settings);
    return settings;
}

void MemoryController::CheckSettings(const MemorySettings& settings, std::string_view source) {
    for (const MemoryList& memory : settings.memoryLists) {
        if (memory.memoryItems.empty())
            engine::Log::Warningf("{}: memory '{}' has no memory items; it shows no picture", source,
                                  memory.memoryID);
        EachStatement(memory.condition, [&](std::string_view statement) {
            if (Tokens(statement).size() < 3)
                engine::Log::Warningf(
                    "{}: memory '{}' has the statement '{}', not '<switch> <operator> <value>'", source,
                    memory.memoryID, statement);
            return true;
        });
    }
}

const std::vector<MemoryList>& MemoryController::Definitions() const {
    // Static because the function returns a reference, which must outlive the call when there are
    // no settings.
    static const std::vector<MemoryList> none;
    return defaultSettings ? defaultSettings->memoryLists : none;
}

// Definitions are tried in list order and the first match ends the search, so earlier entries take
// precedence. Nothing is stored: repeated calls give the same answer until a record, a switch or
// the definitions change.
MemoryFeedback MemoryController::CheckMemory() const {
    MemoryFeedback feedback;
    if (!defaultSettings || !defaultSettings->toCheck) return feedback;
    for (const MemoryList& memory : Definitions()) {
        // CheckVars holds for an empty condition, so a definition without one has to be skipped
        // here or it would unlock on the first check. Without an id its record could not be found
        // again.
        if (!memory.active || memory.condition.empty() || memory.memoryID.empty()) continue;
        const bool holds = CheckVars(memory.condition);
        const MemoryStatus status = GetMemoryStatusByID(memory.memoryID);
        // An unlocked memory never unlocks again: the next matching one gets the chance.
        if (holds && !status.IsValid()) {
            feedback.found = true;
            feedback.memoryList = memory;
            feedback.memoryStatus = status;
            break;
        }
    }
    return feedback;
}

bool MemoryController::CheckVars(std::string_view condition) const {
    return EachStatement(condition, [this](std::string_view statement) { return Compare(statement); });
}

// For example, with customSwitch["points"] set to "9", the statement "points < 10" gives have 9
// and value 10 and holds; compared as texts, "9" would sort after "10".
bool MemoryController::Compare(std::string_view statement) const {
    const std::vector<std::string_view> tokens = Tokens(statement);
    if (tokens.size() < 3) {
        engine::Log::Warningf("Memory condition '{}' is not '<switch> <operator> <value>'", statement);
        return false;
    }
    const auto found = customSwitch.find(tokens[0]);
    if (found == customSwitch.end()) {
        engine::Log::Errorf("'{}' is not recorded in system.", tokens[0]);
        return false;
    }
    const std::string_view op = tokens[1];
    const std::int32_t value = Number(tokens[2]);
    const std::int32_t have = Number(found->second);
    // -1 means no number here, so the ordering operators need a whole number other than -1 on both
    // sides. In the remaining cases only "=" can hold, on the exact text.
    if (value != -1 && have != -1) {
        if (op == "=") return have == value;
        if (op == ">") return have > value;
        if (op == "<") return have < value;
        if (op == ">=") return have >= value;
        if (op == "<=") return have <= value;
        return false;
    }
    // Not both whole numbers: only equal texts hold.
    return op == "=" && found->second == tokens[2];
}

// Records carry no NPC id, so each one is matched to its definition by memoryID. The result holds
// copies; changing them leaves statusWrapper as it is.
std::vector<MemoryStatus> MemoryController::GetMemoryStatusesByTargetID(std::string_view targetID) const {
    std::vector<MemoryStatus> out;
    for (const MemoryStatus& s : statusWrapper.memoryStatus) {
        // A record whose definition is gone matches no NPC.
        const MemoryList def = GetMemoryByID(s.memoryID);
        if (def.IsValid() && def.targetID == targetID) out.push_back(s);
    }
    return out;
}

// An empty id finds nothing. The blank record returned for no match is what HasStatusWithID and
// CheckMemory read as not unlocked.
MemoryStatus MemoryController::GetMemoryStatusByID(std::string_view memoryID) const {
    if (!memoryID.empty())
        for (const MemoryStatus& s : statusWrapper.memoryStatus)
            if (s.memoryID == memoryID) return s;
    return {};
}

MemoryList MemoryController::GetMemoryByID(std::string_view memoryID) const {
    if (!memoryID.empty())
        for (const MemoryList& m : Definitions())
            if (m.memoryID == memoryID) return m;
    return {};
}

bool MemoryController::HasStatusWithID(std::string_view memoryID) const {
    return GetMemoryStatusByID(memoryID).IsValid();
}

MemoryStatus MemoryController::GetLatestMemoryStatus() const {
    if (statusWrapper.memoryStatus.empty()) {
        engine::Log::Warning("No memory is unlocked yet; there is no latest memory to show");
        return {};
    }
    // AddMemoryStatus appends and ReadWrapper keeps the array's order, so the last element is the
    // latest one added.
    return statusWrapper.memoryStatus.back();
}

// ---------------------------------------------------------------- records

bool MemoryController::ReadWrapper(std::string_view text, MemoryStatusWrapper& into) {
    engine::OrderedJson doc;
    std::string why;
    if (!engine::ParseJsonText(text, doc, &why) || !doc.is_object()) return false;
    // Collects the type mismatches, so a text with several of them gives one warning. A member
    // that is absent is not a mismatch.
    bool wrong = false;
    if (auto it = doc.find("checkOldData"); it != doc.end()) {
        if (it->is_boolean())
            into.checkOldData = it->get<bool>();
        else
            wrong = true;
    }
    if (auto it = doc.find("memoryStatus"); it != doc.end()) {
        if (!it->is_array()) {
            wrong = true;
        } else {
            into.memoryStatus.clear();
            for (const auto& element : *it) {
                if (!element.is_object()) {
                    wrong = true;
                    continue;
                }
                MemoryStatus status;
                ReadText(element, "memoryName", status.memoryName, wrong);
                ReadText(element, "memoryID", status.memoryID, wrong);
                ReadText(element, "itemID", status.itemID, wrong);
                if (auto l = element.find("likeliness"); l != element.end()) {
                    // The range is checked in 64 bits before narrowing: 3000000000 is above
                    // INT32_MAX (2147483647), so likeliness keeps its -1.
                    if (l->is_number_integer() && l->get<std::int64_t>() >= INT32_MIN &&
                        l->get<std::int64_t>() <= INT32_MAX)
                        status.likeliness = static_cast<int>(l->get<std::int64_t>());
                    else
                        wrong = true;
                }
                ReadText(element, "activatedTime", status.activatedTime, wrong);
                ReadText(element, "activatedTimeUnix", status.activatedTimeUnix, wrong);
                into.memoryStatus.push_back(std::move(status));
            }
        }
    }
    if (wrong) engine::Log::Warning("Saved memories: a field of the wrong type keeps its default");
    return true;
}

void MemoryController::Load() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const std::string text = slot ? slot->memorySettings : std::string();
    if (text.empty()) {
        InitStatus(true);
        return;
    }
    // Read into a local first, so a refused text leaves nothing half read in statusWrapper.
    MemoryStatusWrapper read;
    if (!ReadWrapper(text, read)) {
        engine::Log::Warning("Saved memories do not read as a record; they start empty");
        InitStatus(true);
        return;
    }
    statusWrapper = std::move(read);
    // The loaded checkOldData decides: a record saved with true skips the migration, one without
    // that member has false and is migrated.
    InitStatus(false);
}

void MemoryController::InitStatus(bool fromEmpty) {
    if (fromEmpty) statusWrapper = MemoryStatusWrapper{};
    if (statusWrapper.checkOldData) return;
    // Set before the scan, so another InitStatus(false) on the same wrapper returns above and adds
    // no second set of records.
    statusWrapper.checkOldData = true;
    InitController* init = InitController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!chars || !slot) return;
    for (const auto& npc : chars->npcs) {
        if (!npc || !npc->dateable.isDateable) continue;
        std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npc->prefabID);
        if (!save) continue;
        std::string eventItem;
        for (const auto& preference : npc->dateable.preferenceList) {
            if (preference.loveValue == 1.01f) {
                eventItem = preference.itemID;
                break;
            }
        }
        const NPC::Save::EventGift* gift = save->GetEventGiftByObj(eventItem);
        if (!gift) continue;
        // For the prefabID "npc1" this looks up "valentine_npc1". Without such a definition no
        // record is made; GetMemoryStatusesByTargetID could not assign it to an NPC.
        const MemoryList memory = GetMemoryByID("valentine_" + npc->prefabID);
        if (!memory.IsValid()) continue;
        MemoryStatus status;
        status.memoryName = memory.memoryName;
        status.memoryID = memory.memoryID;
        status.itemID = gift->giftID;
        status.likeliness = gift->likeliness;
        status.activatedTimeUnix = gift->date;
        AddMemoryStatus(std::move(status));
    }
}

void MemoryController::Save() {
    // checkOldData is part of the text, so loading it again does not repeat the migration. Without
    // a slot the call does nothing; with one it replaces the slot's text and writes no file
    // itself.
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) slot->memorySettings = engine::ToJson(statusWrapper);
}
