/*
 * Draws one leaderboard player into a row that is reused while the list scrolls. The recycling
 * list calls ScrollCellIndex, which looks the player up in the leaderboard singleton and passes it
 * to UpdateThis. Because a cell still carries its previous player's content, UpdateThis sets or
 * hides each part instead of assuming a blank row.
 */
#include "game/divisions/UIDivisionLeaderboardSlot.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/divisions/DivisionSprites.h"
#include "game/divisions/UIDivisionLeaderboard.h"

namespace {
// Switches the object only when its state differs, which spares needless activations during
// scrolling; a missing component is ignored.
void Shown(const engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

const engine::Color kDown{0xCC / 255.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kUp{0x52 / 255.0f, 0xD3 / 255.0f, 0x25 / 255.0f, 1.0f};
}  // namespace

void UIDivisionLeaderboardSlot::ScrollCellIndex(int idx) {
    gameObject()->setName("Leaderboard " + std::to_string(idx));
    UIDivisionLeaderboard* board = UIDivisionLeaderboard::Instance();
    // An index outside the list, as after a shorter answer, leaves the cell's content unchanged.
    if (!board || idx < 0 || static_cast<std::size_t>(idx) >= board->playerList.size()) return;
    UpdateThis(board->playerList[static_cast<std::size_t>(idx)]);
}

void UIDivisionLeaderboardSlot::UpdateThis(const LeaderboardPlayer& player) {
    index = player.index;
    Shown(index1Icon.get(), index == 1);
    Shown(index2Icon.get(), index == 2);
    Shown(index3Icon.get(), index == 3);
    if (engine::Text* t = indexLabel.get()) {
        // Places 1 to 3 are shown by their icons, so the number is hidden for them.
        Shown(t, index > 3);
        t->setText(std::to_string(index) + ".");
    }

    const int diff = player.rankDifference;
    Shown(positionHolder.get(), diff != LeaderboardPlayer::kNoRankDifference);
    Shown(positionEqualIcon.get(), diff == 0);
    Shown(positionUpIcon.get(), diff > 0);
    Shown(positionDownIcon.get(), diff < 0);
    if (engine::Text* t = positionLabel.get()) {
        // An unchanged place shows the "equal" icon without a number.
        Shown(t, diff != 0);
        if (diff != 0) {
            // Widened before abs, because the absolute value of INT_MIN does not fit an int.
            t->setText(std::to_string(std::abs(static_cast<long long>(diff))));
            t->setColor(diff < 0 ? kDown : kUp);
        }
    }

    if (engine::Text* t = nameLabel.get()) {
        // Other players' names are plain text, never markup.
        std::string name = player.displayName;
        // Only the angle brackets go, so "<b>Al</b>" shows as "bAl/b".
        if (t->supportRichText()) std::erase_if(name, [](char c) { return c == '<' || c == '>'; });
        t->setText(name);
    }

    if (engine::Image* icon = divisionIcon.get()) {
        const std::string key = division_sprites::DivisionKey(player.division);
        // A null sprite clears the emblem that the previous row may have left.
        icon->setSprite(key.empty() ? nullptr : division_sprites::Load("division_emblem_" + key + "_tiny"));
    }

    if (engine::Image* flag = flagIcon.get()) {
        const std::string country = division_sprites::SafeCountry(player.countryCode);
        std::shared_ptr<const engine::SpriteSource> sprite = division_sprites::Load("Flag/" + country);
        if (!sprite) sprite = division_sprites::Load("Flag/_unknown");
        flag->setSprite(sprite);
    }

    if (engine::Text* t = creditLabel.get()) t->setText(std::to_string(player.credits));
}
