#pragma once
// The game's static helpers: text joining and a stable text hash here; the save, cloud and stat
// helpers of the same family live with the player data. The hash must give the same value on
// every device and run, so it works on the text's UTF-16 little-endian bytes with wrapping
// 32-bit arithmetic and never on anything the platform may vary.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine
class PlayerController;
class DamageInfo;

namespace ScHelper {

inline constexpr const char* ENEMY_TAG = "Enemy";
inline constexpr const char* PLAYER_TAG = "Player";
inline constexpr const char* PLUS_STR = "+";
inline constexpr const char* MINUS_STR = "-";
inline constexpr const char* CLOUD_SAVE_SLOT_NAME = "CloudSaveSlot";
inline constexpr const char* MORE_INFO_SLOT_NAME = "MoreInfoSaveSlot";
inline constexpr const char* GEM_REWARD_FOR_BETA_TESTER = "gems_reward_for_beta_tester";
inline constexpr const char* NEW_SAVE_SLOT_REVISION = "new_save_slot_revision";
inline constexpr const char* NEW_SAVE_SLOT_REVISION_LONG = "new_save_slot_revision_long";
inline constexpr const char* PLAYER_ID_FOR_BETA_TESTER = "player_id_for_beta_tester";
inline constexpr const char* PURCHASED_IDS = "purchased_ids";
inline constexpr const char* SPELL_EFFECTS_CHILD_NAME = "SpellEffects";
inline constexpr const char* PLAYER_SKILL_POTION_SFX = "player_skill_potion";
inline constexpr const char* GAME_LANG = "game_language";
inline constexpr const char* GAME_SERVICE_DEFAULT_STATE = "game_service_default_state";
inline constexpr const char* FIRST_TIME_LAUNCH_2_2 = "first_time_launch_two_point_two";
inline constexpr std::int32_t MUST_BE_LESS_THAN = 16777215;

inline constexpr engine::Vector3 VEC_ZERO{0.0f, 0.0f, 0.0f};
inline constexpr engine::Vector3 VEC_ONE{1.0f, 1.0f, 1.0f};

/// The texts concatenated in order, nothing between them.
std::string StichStrs(const std::vector<std::string>& texts);
/// The texts in order with the delimiter between consecutive ones; "" for none.
std::string StichStrsDelimiter(std::string_view delimiter, const std::vector<std::string>& texts);
/// A short hash of the text, the same everywhere: upper-case hex below MUST_BE_LESS_THAN.
std::string GetStableHash(std::string_view _s);
/// Heals the player by amount, the healer named as the attacker of the (negative) damage.
void PlayerFullRegen(int amount, PlayerController* player, engine::Transform* healer);
/// The same for the scene's knight.
void PlayerFullRegen(int amount, const engine::Component* healer);

// Developer diagnostics (defined with the developer tools).
/// The blow's line "BATTLE:<attacker> <deal|miss> <critical dmg|normal dmg> <damage> to <victim>"
/// on the developer console, only while Global::showLog is set.
void ShowConsoleLog(const DamageInfo& info);
/// Logs "<id>,<name>" for every item of the catalogue, in catalogue order, as one text.
void ShowAllItemNames();
/// The value, as text, of the knight's processed stat of that name: a property first, else a
/// field. Throws std::invalid_argument for a name that is neither, or without a knight.
std::string GetPlayerStat(const std::string& statName);
/// "Here are the available stats\n", then "<type> <name>\n" per property, then per field.
std::string GetAvailablePropFields();

}  // namespace ScHelper

namespace Quillora {
class Utilities {
  public:
    /// The texts in order with the delimiter between consecutive ones.
    static std::string StichStrsDelimiter(std::string_view _delimiter,
                                          const std::vector<std::string>& _texts) {
        return ScHelper::StichStrsDelimiter(_delimiter, _texts);
    }
};
}  // namespace Quillora
