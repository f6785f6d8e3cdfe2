/*
 * Turns the text key/value effects of a piece's spell data into a typed combat record. FromEffects
 * walks the pairs and hands each value to a strict parser that writes its target only on success,
 * then applies the caller's default weapon type on top. Failed values are logged and skipped, so
 * one bad entry does not stop the rest from being read.
 */
#include "game/battle/ArmorInfo.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace {
// A name's index is cast straight to WeaponType, so the order here must follow the enum's numbers.
constexpr std::array<std::string_view, 7> kWeaponNames = {"NONE", "SWORD",  "DAGGER", "HAMMER",
                                                          "MACE", "SHIELD", "POTION"};

// The whole text has to be a number: "3" gives 3, while "3x", " 3" and an empty value fail and
// leave out untouched.
bool ParseInt(std::string_view s, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return false;
    out = v;
    return true;
}

bool ParseFloat(std::string_view s, float& out) {
    float v = 0.0f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also accepts "inf" and "nan"; the finite check keeps those out of the
    // multipliers.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void Refuse(const SpellData::EffectKeyNValue& kv) {
    engine::Log::Warningf("Spell effect \"{}\" has the unreadable value \"{}\"; the default stays", kv.key,
                          kv.value);
}
}  // namespace

bool ArmorInfo::ParseWeaponType(std::string_view text, WeaponType& out) {
    int number = 0;
    // Numbers are tried before names: "2" gives DAGGER, as does "dagger" further down. A number
    // outside 0 to 6 fails at once.
    if (ParseInt(text, number)) {
        if (number < 0 || number >= static_cast<int>(kWeaponNames.size())) return false;
        out = static_cast<WeaponType>(number);
        return true;
    }
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (std::size_t i = 0; i < kWeaponNames.size(); ++i)
        if (upper == kWeaponNames[i]) {
            out = static_cast<WeaponType>(i);
            return true;
        }
    return false;
}

ArmorInfo ArmorInfo::FromEffects(const std::vector<SpellData::EffectKeyNValue>& effects,
                                 WeaponType defaultWeaponType) {
    ArmorInfo info;
    for (const SpellData::EffectKeyNValue& kv : effects) {
        const std::string_view k = kv.key, v = kv.value;
        // Starts true so that an unknown key, which matches no branch, is passed over without a
        // log line.
        bool read = true;
        if (k == "weapon_type") {
            read = ParseWeaponType(v, info.weaponType);
        } else if (k == "hit_count") {
            read = ParseInt(v, info.hitCount);
        } else if (k == "charge_hit_count") {
            read = ParseInt(v, info.chargeHitCount);
        } else if (k == "attack_mtp") {
            read = ParseFloat(v, info.attackMtp);
        } else if (k == "movement_speed_mtp") {
            read = ParseFloat(v, info.movementSpeedMtp);
        } else if (k == "cool_down_mod") {
            read = ParseFloat(v, info.coolDownMod);
        } else if (k == "pierce_armor") {
            int n = 0;
            read = ParseInt(v, n);
            // Only 1 turns piercing on; 0, 2 or another integer reads fine and means false.
            if (read) info.isPierceArmor = n == 1;
        } else if (k == "duration_mtp") {
            read = ParseFloat(v, info.durationMtp);
        }
        if (!read) Refuse(kv);
    }
    // Has to follow the loop, as it depends on what the keys named. With "hammer" in the keys, a
    // default of SWORD leaves HAMMER, while a default of SHIELD replaces it with SHIELD.
    if (defaultWeaponType == WeaponType::SWORD && info.weaponType == WeaponType::NONE)
        info.weaponType = WeaponType::SWORD;
    if (defaultWeaponType == WeaponType::SHIELD || defaultWeaponType == WeaponType::POTION)
        info.weaponType = defaultWeaponType;
    return info;
}
