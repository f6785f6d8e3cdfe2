/*
 * Writes a text report of the knight's figures and of the blows exchanged with each enemy.
 * PrintStats clones and initialises the units, PrintFigures lists the knight's values, and Blow
 * works out both directions of each fight. Numbers in the report pass through Fig, which keeps
 * float noise out of the text.
 */
#include "game/playerdata/PrintStats.h"

#include <fmt/format.h>

#include <cstdlib>
#include <type_traits>

namespace {

using Stat = CharData::Stat;

/// A figure as a reader wants it: a float is rounded to the six digits it holds exactly, then
/// written in its shortest form, so 3 x 1.7 shows as 5.1 and not as its float neighbour 5.0999994.
template <class T>
std::string Fig(T v) {
    // Only floating-point values are rounded: a float 1234567 shows as 1234570, while an int
    // 1234567 keeps all its digits.
    if constexpr (std::is_floating_point_v<T>) {
        double rounded = std::strtod(fmt::format("{:.6g}", static_cast<double>(v)).c_str(), nullptr);
        return fmt::format("{}", rounded);
    } else {
        return fmt::format("{}", v);
    }
}

void Line(std::ostream& out, const std::string& text) {
    out << text << '\n';
}

// Takes a non-const Stat, so it is given the initialised clone and not the caller's const knight.
// The armour points on the first row are read from the armourBreakPoint field, while ABP further
// down comes from the method of that name.
void PrintFigures(std::ostream& out, Stat& s) {
    Line(out, fmt::format("  level {}  HP {}/{}  armour points {}", Fig(s.LEVEL), Fig(s.HP()), Fig(s.MAXHP()),
                          Fig(s.armourBreakPoint)));
    Line(out, fmt::format("  STR {}  AGI {}  INT {}  VIT {}", Fig(s.STR()), Fig(s.AGI()), Fig(s.INT()),
                          Fig(s.VIT())));
    Line(out, fmt::format("  ATK {}  MATK {}  RATK {}  RMATK {}", Fig(s.ATK()), Fig(s.MATK()), Fig(s.RATK()),
                          Fig(s.RMATK())));
    Line(out, fmt::format("  DEF {}  MDEF {}  RDEF {}  RMDEF {}", Fig(s.DEF()), Fig(s.MDEF()), Fig(s.RDEF()),
                          Fig(s.RMDEF())));
    Line(out, fmt::format("  ADEF {}  AMDEF {}  ARDEF {}  ARMDEF {}  ABP {}", Fig(s.ADEF()), Fig(s.AMDEF()),
                          Fig(s.ARDEF()), Fig(s.ARMDEF()), Fig(s.ABP())));
    Line(out, fmt::format("  ACCURACY {}  CRITRATE {}  CRITDMG {}  DODGE {}", Fig(s.ACCURACY()),
                          Fig(s.CRITRATE()), Fig(s.CRITDMG()), Fig(s.DODGE())));
    Line(out, fmt::format("  MKB {}  RKB {}  MKBR {}  RKBR {}  MVSPD {}  RACD {}", Fig(s.MKB()), Fig(s.RKB()),
                          Fig(s.MKBR()), Fig(s.RKBR()), Fig(s.MVSPD()), Fig(s.RACD())));
    Line(out,
         fmt::format("  HPREGEN {}  HPREGENRATE {}  LIFESTEAL {}  GOLDGAIN {}  ItemFind {}  ARMOURBREAK {}",
                     Fig(s.HPREGEN()), Fig(s.HPREGENRATE()), Fig(s.LIFESTEAL()), Fig(s.GOLDGAIN()),
                     Fig(s.ItemFind()), Fig(s.ARMOURBREAK())));
    Line(out, fmt::format("  BlockReductionRate {}  EXP {}  Coin {}", Fig(s.BlockReductionRate()),
                          Fig(s.formulatedEXP()), Fig(s.Coin())));
}

// The attacker's own attack type decides between ranged and melee, so the two blows on one enemy
// line can carry different labels. The two calls differ only in the fourth argument, which asks
// for the critical hit.
std::string Blow(Stat& attacker, Stat& victim) {
    bool ranged = attacker.attackType == Stat::AttackType::Ranged;
    HitDamageInfo plain = attacker.GetHitDamageInfo(victim, attacker, ranged, false, false);
    HitDamageInfo crit = attacker.GetHitDamageInfo(victim, attacker, ranged, true, false);
    return fmt::format("{} {} (critical {})", ranged ? "ranged" : "melee", Fig(plain.damage),
                       Fig(crit.damage));
}

}  // namespace

void PrintStats(std::ostream& out, const CharData::Stat& knight,
                const std::vector<std::shared_ptr<CharData::Stat>>& enemies) {
    // Battle-ready copies: full HP and armour, as a unit starts a fight.
    std::shared_ptr<Stat> k = knight.Clone();
    // Init comes before any figure is read. This one knight copy then serves for all the enemies,
    // while each enemy gets a fresh clone.
    k->Init(true);
    Line(out, fmt::format("knight {}", k->name));
    PrintFigures(out, *k);
    for (const std::shared_ptr<Stat>& enemy : enemies) {
        // A null entry is passed over without a line, so the report can hold fewer enemies than
        // the list.
        if (!enemy) continue;
        std::shared_ptr<Stat> e = enemy->Clone();
        e->Init(false);
        Line(out, fmt::format("enemy {}: HP {}  knight deals {}  enemy deals {}", e->name, Fig(e->MAXHP()),
                              Blow(*k, *e), Blow(*e, *k)));
    }
}
