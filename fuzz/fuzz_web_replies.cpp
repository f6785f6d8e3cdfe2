// The web API's replies as a broken or hostile server sends them: the version check with its
// server settings, the support tools' upload answer, file list and save download, the division
// name reply, the division client's envelope with its error rule, register's store of the ids,
// the leaderboard's rows, the donation screen's fills and a donation's apply, the season reward's
// fills and reward text, the server dates, and the redeem box's promo-code and support replies
// with the promo reply's item list. A selector byte picks the handler; the rest is
// the body. The support upload's reply reaches the hidden button's handlers.
#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/divisions/DivisionAddOns.h"
#include "game/divisions/DivisionController.h"
#include "game/divisions/SeasonRewardText.h"
#include "game/divisions/UIDivisionDonation.h"
#include "game/divisions/UIDivisionLeaderboard.h"
#include "game/divisions/UIDivisionLeaderboardSlot.h"
#include "game/divisions/UIDivisionReward.h"
#include "game/frame/InitController.h"
#include "game/frame/Misc.h"
#include "game/items/InventoryController.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveFileController.h"
#include "game/services/UIRedeem.h"
#include "game/services/PlayerDebuggerActivator.h"
#include "game/services/PlayerDebuggerController.h"
#include "game/town/GameIdle.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    static const std::shared_ptr<ItemData> items = ItemData::Load();
    std::string_view view = fuzz_support::AsText(data, size);
    const unsigned which = fuzz_support::Select(view, 17);
    const std::string text(view);

    auto* go = engine::GameObject::Create("Replies");
    switch (which) {
        case 0: {
            auto* init = go->AddComponent<InitController>();
            init->StopAllRoutines();
            init->_curItemData = items;
            init->VersionCheckOnComplete(text);
            break;
        }
        case 1:
            go->AddComponent<SaveFileController>()->UploadOnComplete(text);
            break;
        case 2:
            go->AddComponent<SaveFileController>()->WWWOnComplete(text);
            break;
        case 3:
            go->AddComponent<SaveFileController>()->SaveSlotOnComplete(text);
            break;
        case 4:
            // The division desk reads the player's record out of the reply it is handed.
            go->AddComponent<DivisionOverall>()->OnCompleteGetPlayerInfo(
                go->AddComponent<DivisionController>()->GetServerResult(text));
            break;
        case 5:
            GameIdle::StartGameServerTime(text);
            break;
        case 6: {
            auto* upload = go->AddComponent<PlayerDebuggerController>();
            auto* button = go->AddComponent<PlayerDebuggerActivator>();
            upload->onComplete.AddListener(button, &PlayerDebuggerActivator::OnCompleteSendSaveFile);
            upload->OnCompleteSendSaveFile(text);
            (void)Misc::ParseDateTime(text);
            break;
        }
        case 7: {
            auto* client = go->AddComponent<DivisionController>();
            client->ShowRefusal(client->GetServerResult(text));
            client->ShowRefusal(client->GetServerResult(text), false);
            break;
        }
        case 8:
            go->AddComponent<DivisionController>()->OnCompleteGetInfo(text);
            break;
        case 9: {
            auto* client = go->AddComponent<DivisionController>();
            client->divisionNames = {"division_pyrodash", "division_neverwhisk", "division_etherdawn"};
            auto* board = go->AddComponent<UIDivisionLeaderboard>();
            board->UpdateData(client->GetServerResult(text).result);
            auto* row = engine::GameObject::Create("Row", go)->AddComponent<UIDivisionLeaderboardSlot>();
            for (std::size_t i = 0; i < board->playerList.size() && i < 8; ++i)
                row->UpdateThis(board->playerList[i]);
            break;
        }
        case 10: {
            // The donation screen's four fills, each handed the reply's matching part.
            go->AddComponent<DivisionController>();
            auto* screen = go->AddComponent<UIDivisionDonation>();
            const engine::JsonReply body = engine::JsonReply::Parse(text);
            screen->PopulatePlayerInfo(body["info"]);
            screen->PopulateDivision(body["division"], true);
            screen->PopulateItems(body["items"]);
            screen->PopulateTimestamp(body["timestamp"]);
            screen->InitData();
            screen->SortDivisionLogo(true);
            screen->UpdateUpgradeBtn(false);
            break;
        }
        case 11: {
            go->AddComponent<DivisionController>();
            auto* screen = go->AddComponent<UIDivisionDonation>();
            screen->ApplySubmit(engine::JsonReply::Parse(text), {"ITEM-1", 1});
            break;
        }
        case 12: {
            go->AddComponent<DivisionController>();
            auto* screen = go->AddComponent<UIDivisionReward>();
            const engine::JsonReply body = engine::JsonReply::Parse(text);
            screen->PopulateDivision(body["division"]);
            screen->PopulateReward(body["rewards"]);
            screen->PopulatePlayerInfo(body["info"]);
            screen->SortDivisionLogo();
            break;
        }
        case 13:
            (void)season_reward::Parse(text);
            go->AddComponent<UIDivisionReward>()->GetRewards(text);
            break;
        case 14: {
            auto* init = go->AddComponent<InitController>();
            init->StopAllRoutines();
            init->_curItemData = items;
            go->AddComponent<InventoryController>();
            go->AddComponent<UIRedeem>()->OnCodeReply(text);
            break;
        }
        case 15:
            go->AddComponent<UIRedeem>()->OnRefundReply(text);
            break;
        case 16:
            (void)UIRedeem::ParseItemList(text);
            break;
        default:
            (void)Misc::ParseDateTime(text);
            break;
    }
    engine::Object::DestroyImmediate(go);
    return 0;
}
