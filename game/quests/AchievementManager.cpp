/*
 * Keeps the achievement list: built from the table or the save slot's text, advanced by reports
 * and written back as text. Load goes through InitData, which makes models from table rows with
 * FromRow or from stored records with ToData, and then raises the loaded event. Reports go through
 * AddAchievementCount, which applies the type's rule and raises OnAchievementAchieved when the
 * goal is met. List order matters, since index lookups, tiers and the joining of new rows depend
 * on positions.
 */
#include "game/quests/AchievementManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/playerdata/SaveSlot.h"

namespace {
// Keeps empty parts, which the positional readers rely on: "a||b" by "|" gives "a", "" and "b",
// and an empty text gives one empty part. The separator must not be empty, or the search would
// never move on.
std::vector<std::string> Split(const std::string& text, std::string_view by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(by, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + by.size();
    }
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The whole trimmed text must be one finite number: "12.5" passes, while "12x", "1,5", "inf" and
// an empty text log a warning and give 0. std::from_chars ignores the locale, so the decimal sign
// is a point.
float ParseFloat(const std::string& text, const char* what) {
    const std::string t = Trim(text);
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) {
        engine::Log::Warningf("Achievements: the {} is not a number; 0 is used", what);
        return 0.0f;
    }
    return value;
}

std::int32_t ParseInt(const std::string& text) {
    const std::string t = Trim(text);
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || ptr != t.data() + t.size()) {
        engine::Log::Warning("Achievements: a point value is not a number; 0 is used");
        return 0;
    }
    return value;
}

/// An AchievementType by its name or its number.
AchievementType ParseType(const std::string& text) {
    static constexpr std::pair<const char*, AchievementType> kNames[] = {
        {"One_time", AchievementType::One_time},
        {"Session", AchievementType::Session},
        {"Accumulative", AchievementType::Accumulative},
        {"AlwaysTakeHighest", AchievementType::AlwaysTakeHighest},
        {"AlwaysTakeLowest", AchievementType::AlwaysTakeLowest}};
    const std::string t = Trim(text);
    for (const auto& [name, type] : kNames)
        if (t == name) return type;
    // Stays -1 when no number can be read, which the range check below rejects. "3" is cast
    // straight to the enum, so the accepted range has to follow the enum's values.
    int number = -1;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
    if (ec == std::errc() && ptr == t.data() + t.size() && number >= 0 && number <= 4)
        return static_cast<AchievementType>(number);
    engine::Log::Warning("Achievements: an unknown achievement type; One_time is used");
    return AchievementType::One_time;
}

bool ParseStoredBool(const std::string& text) {
    return text == "True" || text == "true";
}

/// The minimum date (year 1, January 1, 00:00 UTC) in Unix milliseconds.
constexpr const char* kMinDateUnixMs = "-62135596800000";

// Indexed by the enum's number, so the order has to match it, and spelled as ParseType reads the
// names, so that a written type loads back.
constexpr const char* kTypeNames[] = {"One_time", "Session", "Accumulative", "AlwaysTakeHighest",
                                      "AlwaysTakeLowest"};

const char* TypeName(AchievementType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(kTypeNames) ? kTypeNames[i] : "One_time";
}

// The invariant culture's general date: month/day/year hours:minutes:seconds.
std::string GeneralDateText(const DateTime& d) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d.Month(), d.Day(), d.Year(), d.Hour(),
                       d.Minute(), d.Second());
}
}  // namespace

// Writes 15 fields joined by ";:;" with nothing escaped, so no text may contain that separator or
// the ":!:" and ":~:" added by AchievementManager::ToJson. ToData reads the fields by position, so
// both must change together, and a new field belongs at the end, where shorter stored records
// simply lack it.
std::string AchievementModel::ToString() const {
    const std::string parts[] = {achievementDisplayName,
                                 achievementName,
                                 achievementDescription,
                                 invariant::FloatToString(achievementCount),
                                 invariant::FloatToString(achievementGoalCount),
                                 isAchieved ? "True" : "False",
                                 isClaimed ? "True" : "False",
                                 std::to_string(achievementPoint),
                                 TypeName(type),
                                 GeneralDateText(achievedTime),
                                 androidAchId,
                                 groupName,
                                 achDisplayId,
                                 achDescId,
                                 achievedTimeUnix.value_or("")};
    std::string out;
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        if (i) out += ";:;";
        out += parts[i];
    }
    return out;
}

// ---------------------------------------------------------------- the table

void AchievementDB::AddRowGeneric(const std::vector<std::string>& texts) {
    AchievementDBRow row;
    std::string* columns[] = {&row._display_name, &row._display_name_id, &row._name,
                              &row._desc,         &row._desc_id,         &row._goal_count,
                              &row._type,         &row._group_name,      &row._android_id};
    // Cell 0 is skipped, so texts[1] fills _display_name and texts[9] fills _android_id; a short
    // row leaves the remaining columns as they are.
    for (std::size_t i = 0; i < std::size(columns); ++i)
        if (i + 1 < texts.size()) *columns[i] = Trim(texts[i + 1]);
    Rows.push_back(std::move(row));
}

// rowNames and Rows are matched by position; a known name with no row there gives null without a
// log. The pointer goes into Rows, so adding rows can invalidate it.
const AchievementDBRow* AchievementDB::GetRow(std::string_view id) const {
    for (std::size_t i = 0; i < rowNames.size(); ++i)
        if (rowNames[i] == id) return i < Rows.size() ? &Rows[i] : nullptr;
    engine::Log::Errorf("{} is not a member of the rowIds enumeration.", id);
    return nullptr;
}

std::string AchievementDBRow::GetStringDataByIndex(int index) const {
    const std::string* columns[] = {&_display_name, &_display_name_id, &_name,
                                    &_desc,         &_desc_id,         &_goal_count,
                                    &_type,         &_group_name,      &_android_id};
    if (index < 0 || index >= Length) return {};
    return *columns[index];
}

std::string AchievementDBRow::GetStringData(std::string_view column) const {
    static constexpr const char* kNames[] = {"_display_name", "_display_name_id", "_name",
                                             "_desc",         "_desc_id",         "_goal_count",
                                             "_type",         "_group_name",      "_android_id"};
    for (int i = 0; i < Length; ++i)
        if (column == kNames[i]) return GetStringDataByIndex(i);
    return {};
}

std::string AchievementDBRow::ToString() const {
    static constexpr const char* kNames[] = {"_display_name", "_display_name_id", "_name",
                                             "_desc",         "_desc_id",         "_goal_count",
                                             "_type",         "_group_name",      "_android_id"};
    std::string out;
    for (int i = 0; i < Length; ++i)
        out += "{" + std::string(kNames[i]) + " : " + GetStringDataByIndex(i) + "} ";
    return out;
}

void AchievementModel::Init() {
    // The lowest-value type only accepts smaller reports, so it needs a high start; from 99999 a
    // report of 45 is taken.
    if (type == AchievementType::AlwaysTakeLowest) achievementCount = 99999.0f;
    // A single report sets the count to 1, so a goal of 1 completes it whatever the table says.
    if (type == AchievementType::One_time) achievementGoalCount = 1.0f;
}

void AchievementManager::Load(const std::shared_ptr<SaveSlot>& saveSlot) {
    InitData(saveSlot);
    OnAchievementsLoaded.Invoke();
}

void AchievementManager::Save() {
    if (!built_) Load(CachedObject::SAVE_SLOT());
    ToJson();
}

void AchievementManager::ToJson() {
    // Keeps a list that was never built from overwriting the stored progress with an empty text.
    if (!built_) return;
    std::shared_ptr<SaveSlot> slot = CachedObject::SAVE_SLOT();
    if (!slot) {
        engine::Log::Warning("Achievements: no save slot to write into");
        return;
    }
    slot->achievementListData = ToJson(achievements);
}

// Produces separator text, not JSON: two entries become "k1:!:fields:~:k2:!:fields". Null models
// are left out, and an empty result is what InitData treats as a new save.
std::string AchievementManager::ToJson(const Dictionary& set) {
    std::string text;
    for (const auto& [key, model] : set) {
        if (!model) continue;
        if (!text.empty()) text += ":~:";
        text += key + ":!:" + model->ToString();
    }
    return text;
}

void AchievementManager::OnDestroy() {
    OnAchievementAchieved.RemoveAllListeners();
    Singleton<AchievementManager>::OnDestroy();
}

// ---------------------------------------------------------------- counting

float AchievementManager::RoundToCents(float count) {
    // 0.125 becomes 12.5, rounds to 12 and returns 0.12, while 0.375 gives 0.38. A count so large
    // that the product overflows is returned unrounded.
    const float scaled = count * 100.0f;
    if (!std::isfinite(scaled)) return count;
    // std::nearbyint rounds halves to even under the default rounding mode.
    return std::nearbyint(scaled) / 100.0f;
}

// Only the first unachieved entry of the group, in list order, receives the report, and nothing is
// carried over. With accumulative tiers at 0 and goals 10 and 50, a report of 12 completes the
// first and leaves the second at 0.
bool AchievementManager::AddAchievementCountByGroup(std::string_view group, float count) {
    for (const auto& [key, model] : achievements) {
        if (!model || model->groupName != group || model->isAchieved) continue;
        return AddAchievementCount(key, count);
    }
    return false;
}

// Returns true only for the report that completes the achievement. False can still mean that the
// count moved, as when the goal is not yet met.
bool AchievementManager::AddAchievementCount(std::string_view name, float n) {
    ModelPtr model = GetAchievementModel(name);
    if (!model) return false;
    if (!std::isfinite(n)) {
        engine::Log::Warningf("Achievements: a report to {} is not a number; it is ignored", name);
        return false;
    }
    AchievementModel& m = *model;
    // A completed highest-value achievement goes on, so its best count keeps rising; the check
    // after the switch stops it from being achieved twice.
    if (m.isAchieved && m.type != AchievementType::AlwaysTakeHighest) return false;
    switch (m.type) {
        case AchievementType::One_time:
            m.achievementCount = 1.0f;
            break;
        case AchievementType::Session:
        case AchievementType::Accumulative:
            // A negative report lowers the count but not past 0: a count of 3 with a report of -5
            // gives 0.
            m.achievementCount = RoundToCents(std::max(m.achievementCount + n, 0.0f));
            break;
        case AchievementType::AlwaysTakeHighest:
            if (n > m.achievementCount) m.achievementCount = std::max(n, 0.0f);
            m.achievementCount = RoundToCents(m.achievementCount);
            break;
        case AchievementType::AlwaysTakeLowest:
            if (n < m.achievementCount) m.achievementCount = std::max(n, 0.0f);
            m.achievementCount = RoundToCents(m.achievementCount);
            break;
    }
    if (Global::showLog)
        engine::Log::Infof("AddAchievementCount():: {} - {} count : {} : {} : {}", name,
                           invariant::FloatToString(m.achievementCount), invariant::FloatToString(n),
                           invariant::FloatToString(m.achievementGoalCount), TypeName(m.type));
    if (m.isAchieved) return false;
    // The lowest-value type is met from above: with a goal of 30, a count of 45 is not enough and
    // 28 is.
    const bool reached = m.type == AchievementType::AlwaysTakeLowest
                             ? m.achievementCount <= m.achievementGoalCount
                             : m.achievementCount >= m.achievementGoalCount;
    if (!reached) return false;
    // Set before the event, so a listener that reports to the same achievement cannot raise it
    // again. The local ModelPtr keeps the model alive while listeners run.
    m.isAchieved = true;
    m.achievedTimeUnix = std::to_string(engine::Clock::UtcNowMs());
    OnAchievementAchieved.Invoke(m);
    return true;
}

std::vector<AchievementManager::ModelPtr> AchievementManager::GetAchievementModelByGroup(
    std::string_view group) const {
    std::vector<ModelPtr> out;
    for (const auto& entry : achievements)
        if (entry.second && entry.second->groupName == group) out.push_back(entry.second);
    return out;
}

AchievementManager::ModelPtr AchievementManager::GetAchievementsByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= achievements.size()) return nullptr;
    return achievements[static_cast<std::size_t>(index)].second;
}

// Treats the list as runs of `threshold` consecutive tiers and tells whether a run has an achieved
// tier waiting to be claimed. With 3 and six entries the runs are 0-2 and 3-5: if 0 is claimed and
// 1 is achieved but unclaimed, the answer is true; if 0 is not achieved, 1 and 2 are not looked
// at. The last run may be shorter.
bool AchievementManager::NewAchievement(int threshold) const {
    if (threshold <= 0) return false;
    const std::size_t run = static_cast<std::size_t>(threshold);
    for (std::size_t start = 0; start < achievements.size(); start += run) {
        for (std::size_t i = start; i < start + run && i < achievements.size(); ++i) {
            const ModelPtr& m = achievements[i].second;
            const bool done = m && m->isAchieved && m->isClaimed;
            // A claimed tier passes the look on to the next tier of its run, but never past the last.
            if (done && i + 1 < start + run) continue;
            if (m && m->isAchieved && !m->isClaimed) return true;
            break;
        }
    }
    return false;
}

int AchievementManager::GetAchievedAchievementsCount() const {
    int count = 0;
    for (const auto& entry : achievements)
        if (entry.second && entry.second->isAchieved) ++count;
    return count;
}

int AchievementManager::GetAchievementPoint() const {
    // -1 tells an empty list apart from one with no points earned.
    if (achievements.empty()) return -1;
    int points = 0;
    for (const auto& entry : achievements)
        if (entry.second && entry.second->isAchieved)
            points = engine::SatAdd(points, entry.second->achievementPoint);
    return points;
}

int AchievementManager::GetAchievementMaxPoint() const {
    if (achievements.empty()) return -1;
    int points = 0;
    for (const auto& entry : achievements)
        if (entry.second) points = engine::SatAdd(points, entry.second->achievementPoint);
    return points;
}

void AchievementManager::StartSession() {
    state = State::InSession;
    ResetSessionAchievements();
}

void AchievementManager::EndSession() {
    state = State::Idle;
    ResetSessionAchievements();
}

// Runs at both ends of a session, so progress reported between sessions is dropped as well, since
// AddAchievementCount does not look at the state. Achieved entries keep their count.
void AchievementManager::ResetSessionAchievements() {
    for (const auto& entry : achievements)
        if (entry.second && entry.second->type == AchievementType::Session && !entry.second->isAchieved)
            entry.second->achievementCount = 0.0f;
}

AchievementManager::ModelPtr AchievementManager::FromRow(const AchievementDBRow& row) {
    auto model = std::make_shared<AchievementModel>();
    model->achievementDisplayName = Trim(row._display_name);
    model->achievementName = Trim(row._name);
    model->achievementDescription = Trim(row._desc);
    model->achievementGoalCount = ParseFloat(row._goal_count, "goal count");
    model->type = ParseType(row._type);
    // The minimum date marks a model that has not been achieved yet; AddAchievementCount replaces
    // it.
    model->achievedTimeUnix = kMinDateUnixMs;
    model->androidAchId = Trim(row._android_id);
    model->groupName = Trim(row._group_name);
    model->achDescId = Trim(row._desc_id);
    model->achDisplayId = Trim(row._display_name_id);
    // Comes last because it depends on the type and may override the goal: a One_time row ends
    // with goal 1 even if its cell is empty.
    model->Init();
    return model;
}

// Replaces in place, so a repeated key keeps its first position and takes the last model.
void AchievementManager::Put(Dictionary& into, const std::string& key, ModelPtr model) {
    for (auto& entry : into) {
        if (entry.first == key) {
            entry.second = std::move(model);
            return;
        }
    }
    into.emplace_back(key, std::move(model));
}

void AchievementManager::InitData(const std::shared_ptr<SaveSlot>& saveSlot) {
    built_ = true;
    AchievementDB* table = GetComponent<AchievementDB>();
    static const std::vector<AchievementDBRow> kNoRows;
    const std::vector<AchievementDBRow>& rows = table ? table->Rows : kNoRows;
    if (!table) engine::Log::Warning("Achievements: no achievement table on the manager's object");

    // A missing slot or an empty text means a fresh start from the table; otherwise the stored
    // records come first and later rows are added after them.
    if (!saveSlot || saveSlot->achievementListData.empty()) {
        achievements.clear();
        for (const AchievementDBRow& row : rows) Put(achievements, Trim(row._name), FromRow(row));
    } else {
        achievements = ToData(saveSlot);
        // New achievements join an old save when their rows are appended at the end of the table.
        for (std::size_t i = achievements.size(); i < rows.size(); ++i) {
            const std::string key = Trim(rows[i]._name);
            // A stored key keeps its progress instead of gaining a second entry. With 10 stored
            // entries and 12 rows, rows 10 and 11 are checked here.
            if (GetAchievementModel(key)) continue;
            achievements.emplace_back(key, FromRow(rows[i]));
        }
    }
}

AchievementManager::Dictionary AchievementManager::ToData(const std::shared_ptr<SaveSlot>& saveSlot) {
    Dictionary out;
    if (!saveSlot || saveSlot->achievementListData.empty()) return out;
    const std::string& text = saveSlot->achievementListData;
    // ToJson writes ":~:" only between records, so a text with a single record falls to "||",
    // which leaves it whole as long as the record does not contain that.
    const std::vector<std::string> records =
        Split(text, text.find(":~:") != std::string::npos ? ":~:" : "||");
    for (const std::string& record : records) {
        // The longer separators are tried first because "|+|" contains "|". The last form reads a
        // record such as "key|f0,f1,...".
        const char* keySplit = record.find(":!:") != std::string::npos   ? ":!:"
                               : record.find("|+|") != std::string::npos ? "|+|"
                                                                         : "|";
        const std::vector<std::string> pair = Split(record, keySplit);
        if (pair.size() < 2) {
            engine::Log::Warning("Achievements: a stored record has no model; it is skipped");
            continue;
        }
        const std::string& body = pair[1];
        const char* fieldSplit = body.find(";:;") != std::string::npos ? ";:;"
                                 : body.find('|') != std::string::npos ? "|"
                                                                       : ",";
        const std::vector<std::string> f = Split(body, fieldSplit);
        // Fields 0 to 11 are read without further checks, so 12 is the minimum; fields 12 to 14
        // are tested where they are used.
        if (f.size() < 12) {
            engine::Log::Warningf("Achievements: the stored record \"{}\" has {} fields; it is skipped",
                                  pair[0], f.size());
            continue;
        }
        if (debug)
            for (std::size_t i = 0; i < f.size(); ++i)
                if (i != 9) engine::Log::Infof("ToData{}:{}", i, f[i]);
        auto model = std::make_shared<AchievementModel>();
        model->achievementDisplayName = f[0];
        model->achievementName = f[1];
        model->achievementDescription = f[2];
        model->achievementCount = ParseFloat(f[3], "count");
        model->achievementGoalCount = ParseFloat(f[4], "goal count");
        model->isAchieved = ParseStoredBool(f[5]);
        model->isClaimed = ParseStoredBool(f[6]);
        model->achievementPoint = ParseInt(f[7]);
        model->type = ParseType(f[8]);
        model->achievedTime = DateTime::Now();
        model->androidAchId = f[10];
        model->groupName = f[11];
        if (f.size() > 14) model->achievedTimeUnix = f[14];
        // The upgrade tiers once counted up; they keep the best count reached.
        const std::string& n = model->achievementName;
        if ((n == "upgrade_1" || n == "upgrade_2" || n == "upgrade_3") &&
            model->type == AchievementType::Accumulative)
            model->type = AchievementType::AlwaysTakeHighest;
        // The size test comes first, so f[12] and f[13] are read only when they exist. A 12-field
        // record, or one with an empty id, takes both ids from the table.
        if (f.size() < 14 || f[12].empty() || f[13].empty()) {
            PopulateAchIds(*model);
        } else {
            model->achDisplayId = f[12];
            model->achDescId = f[13];
        }
        model->Init();
        Put(out, pair[0], std::move(model));
    }
    return out;
}

AchievementManager::ModelPtr AchievementManager::GetAchievementModel(std::string_view name) const {
    for (const auto& [key, model] : achievements)
        if (key == name) return model;
    return nullptr;
}

// Needs achievementName to be set already, as it is the link to the table. A missing row only
// costs the ids; the model is still loaded.
void AchievementManager::PopulateAchIds(AchievementModel& model) {
    const AchievementDBRow* row = GetAchDb(model.achievementName);
    if (!row) {
        engine::Log::Warningf("Achievements: no table row for \"{}\"; its text ids stay empty",
                              model.achievementName);
        return;
    }
    model.achDisplayId = Trim(row->_display_name_id);
    model.achDescId = Trim(row->_desc_id);
}

const AchievementDBRow* AchievementManager::GetAchDb(std::string_view name) {
    AchievementDB* table = GetComponent<AchievementDB>();
    // Falls back to a table on another object when the manager's own has none.
    if (!table) table = engine::FindObjectOfType<AchievementDB>();
    if (!table) return nullptr;
    for (const AchievementDBRow& row : table->Rows)
        if (Trim(row._name) == name) return &row;
    return nullptr;
}
