#pragma once
// Town callbacks that walk the knight, scroll the street or change the world belong to the town
// visit that made them. A walk still pending when the knight leaves for a route would otherwise
// land inside the battle (and, in the headquarters, send him back to the previous world).
#include <functional>
#include <utility>

#include "game/frame/MainController.h"

/// Wraps fn so that it runs only while the game is still in the town it was made in; made outside
/// the town (during a town's build on the way back from a route) it always runs.
inline std::function<void()> TownBound(std::function<void()> fn) {
    const MainController* main = MainController::Instance();
    const bool madeInTown = main && main->CurState() == MainController::State::VILLAGE;
    return [madeInTown, fn = std::move(fn)] {
        const MainController* m = MainController::Instance();
        if (madeInTown && (!m || m->CurState() != MainController::State::VILLAGE)) return;
        fn();
    };
}
