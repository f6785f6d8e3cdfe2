#include "game/playerdata/PrintStats.h"

#include <fmt/format.h>

namespace {

using Stat = CharData::Stat;

void Line(std::ostream& out, const std::string& text) {
    out << text << '\n';
}

void PrintFigures(std::ostream& out, Stat& s) {
    Line(out, fmt::format("  level {}  HP {}/{}  armour points {}", s.LEVEL, s.HP(), s.MAXHP(),
                          s.armourBreakPoint));
    Line(out, fmt::format("  STR {}  AGI {}  INT {}  VIT {}", s.STR(), s.AGI(), s.INT(), s.VIT()));
    Line(out, fmt::format("  ATK {}  MATK {}  RATK {}  RMATK {}", s.ATK(), s.MATK(), s.RATK(), s.RMATK()));
    Line(out, fmt::format("  DEF {}  MDEF {}  RDEF {}  RMDEF {}", s.DEF(), s.MDEF(), s.RDEF(), s.RMDEF()));
    Line(out, fmt::format("  ADEF {}  AMDEF {}  ARDEF {}  ARMDEF {}  ABP {}", s.ADEF(), s.AMDEF(), s.ARDEF(),
                          s.ARMDEF(), s.ABP()));
    Line(out, fmt::format("  ACCURACY {}  CRITRATE {}  CRITDMG {}  DODGE {}", s.ACCURACY(), s.CRITRATE(),
                          s.CRITDMG(), s.DODGE()));
    Line(out, fmt::format("  MKB {}  RKB {}  MKBR {}  RKBR {}  MVSPD {}  RACD {}", s.MKB(), s.RKB(), s.MKBR(),
                          s.RKBR(), s.MVSPD(), s.RACD()));
    Line(out, fmt::format(
                  "  HPREGEN {}  HPREGENRATE {}  LIFESTEAL {}  GOLDGAIN {}  ItemFind {}  ARMOURBREAK {}",
                  s.HPREGEN(), s.HPREGENRATE(), s.LIFESTEAL(), s.GOLDGAIN(), s.ItemFind(), s.ARMOURBREAK()));
    Line(out, fmt::format("  BlockReductionRate {}  EXP {}  Coin {}", s.BlockReductionRate(),
                          s.formulatedEXP(), s.Coin()));
}

std::string Blow(Stat& attacker, Stat& victim) {
    bool ranged = attacker.attackType == Stat::AttackType::Ranged;
    HitDamageInfo plain = attacker.GetHitDamageInfo(victim, attacker, ranged, false, false);
    HitDamageInfo crit = attacker.GetHitDamageInfo(victim, attacker, ranged, true, false);
    return fmt::format("{} {} (critical {})", ranged ? "ranged" : "melee", plain.damage, crit.damage);
}

}  // namespace

void PrintStats(std::ostream& out, const CharData::Stat& knight,
                const std::vector<std::shared_ptr<CharData::Stat>>& enemies) {
    // Battle-ready copies: full HP and armour, as a unit starts a fight.
    std::shared_ptr<Stat> k = knight.Clone();
    k->Init(true);
    Line(out, fmt::format("knight {}", k->name));
    PrintFigures(out, *k);
    for (const std::shared_ptr<Stat>& enemy : enemies) {
        if (!enemy) continue;
        std::shared_ptr<Stat> e = enemy->Clone();
        e->Init(false);
        Line(out, fmt::format("enemy {}: HP {}  knight deals {}  enemy deals {}", e->name, e->MAXHP(),
                              Blow(*k, *e), Blow(*e, *k)));
    }
}
