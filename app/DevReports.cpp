/*
 * Writes one developer report to the given stream and turns the outcome into an exit code, 0 for
 * printed and 1 for failed. Catalogues are loaded only as a report needs them: dialogues returns
 * before any, stats needs the characters alone, and every other name falls through to the full
 * catalogue report.
 */
#include "app/DevReports.h"

#include "engine/core/Log.h"
#include "game/battle/StageContentCheck.h"
#include "game/dialogue/DialogueReport.h"
#include "game/playerdata/CatalogueCheck.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/PrintStats.h"

namespace app {

int PrintReport(const std::string& report, std::ostream& out) {
    if (report == "dialogues") return PrintShippedDialogues(out) ? 0 : 1;
    auto chars = CharData::Load();
    if (!chars) {
        engine::Log::Error("The character catalogue cannot be read");
        return 1;
    }
    if (report == "stats") {
        // The stats are worked out for the first player class, so an empty list or a null first
        // entry ends the report.
        if (chars->players.empty() || !chars->players.front()) {
            engine::Log::Error("The character catalogue has no knight class");
            return 1;
        }
        PrintStats(out, *chars->players.front(), chars->enemies);
        return 0;
    }
    auto game = GameData::Load();
    auto items = ItemData::Load();
    if (!game || !items) {
        engine::Log::Error("The world or item catalogue cannot be read");
        return 1;
    }
    PrintCatalogue(out, *game, *items, *chars);
    // Problems found here are listed but leave the exit code at 0.
    auto stageProblems = CheckStageContent(*game, *chars);
    out << "Stage content check: "
        << (stageProblems.empty() ? std::string("every script has its enemies")
                                  : std::to_string(stageProblems.size()) + " problems")
        << "\n";
    for (const auto& p : stageProblems) out << "  " << p << "\n";
    return 0;
}

}  // namespace app
