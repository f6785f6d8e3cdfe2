// The main controller's save side: the live slot with its normalisation, the start-up load, the
// save routine with its one background writer, the backup copy and the play-time counter.
//
// Rules:
// - Everything here runs on the main thread. A save serialises its record here and hands the
//   text to the writer, so the worker never reads a slot the game may be changing.
// - A save is dropped in battle, before start-up completes or before the first stage is won. One
//   asked for while a background write runs is remembered, and every such request becomes one
//   follow-up save of the newest state once the write ends; a save on the calling thread (after a
//   battle, pause, quit) waits for the running write instead. Never two writes at once.
// - A slot read from a file is outside input: its arrays are padded by the reader, its world
//   indexes are clamped to the catalogue here, and every catalogue lookup is checked.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/PlayerController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/DateTime.h"
#include "game/frame/FrameHooks.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/UniqueID.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/RingHistory.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/SaveSlotPurchaseInfo.h"
#include "game/playerdata/ScCloudUploader.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/quests/QuestData.h"
#include "game/town/RankingController.h"

namespace {
constexpr const char* kCloudSavePref = "IsCloudSaveEnabled";
// The save list's steps: the controllers' own state (30 to 39), the game variables (60), the
// record's live values (80).
constexpr int kSaveControllersRank = 39;
constexpr int kSaveVariablesRank = 60;
constexpr int kSaveRecordRank = 80;

std::string NowUnixMsText() {
    return std::to_string(engine::Clock::UtcNowMs());
}

// The invariant culture's general date: month/day/year hours:minutes:seconds.
std::string GeneralDateText(const DateTime& d) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d.Month(), d.Day(), d.Year(), d.Hour(),
                       d.Minute(), d.Second());
}

const NPC* CatalogueNpc(const CharData* chars, std::string_view prefabID) {
    if (!chars) return nullptr;
    for (const auto& npc : chars->npcs)
        if (npc && npc->prefabID == prefabID) return npc.get();
    return nullptr;
}

bool KeptNpc(const NPC& npc) {
    return npc.dateable.isDateable || npc.npcType == "pet";
}
}  // namespace

std::shared_ptr<SaveSlot> CachedObject::SAVE_SLOT() {
    MainController* main = MainController::Instance();
    return main ? main->saveSlot() : nullptr;
}

// ---------------------------------------------------------------- the live slot

std::shared_ptr<SaveSlot> MainController::saveSlot() {
    if (!tryGetSaveSlot) {
        // Set first: the normalisation reads the slot through the locator itself.
        tryGetSaveSlot = true;
        InitSaveSlot();
    }
    return saveSlot_;
}

bool MainController::ValidSaveSlot() const {
    return saveSlot_ && saveSlot_->playerProfile;
}

void MainController::ResetSaveSlot() {
    saveSlot_.reset();
    tryGetSaveSlot = false;
}

void MainController::LoadSaveSlot(std::int64_t saveSlotRevision) {
    saveSlot_ = SaveSlot::Load();
    tryGetSaveSlot = true;
    InitSaveSlot();
    SaveSlot& slot = *saveSlot_;
    if (saveSlotRevision != -1 && saveSlotRevision > slot.saveSlotRevision)
        slot.saveSlotRevision = saveSlotRevision;
    if (slot.highestWorldIndex < 0) {
        // A file from before the field: the furthest finished world whose rank gate is met.
        InitController* init = InitController::Instance();
        std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
        RankingController* ranking = RankingController::Instance();
        const int rank = ranking ? ranking->GeneralRank() : RankingController::GeneralRank(slot.rank);
        if (data) {
            for (int i = static_cast<int>(data->worlds.size()) - 1; i >= 0; --i) {
                const GameData::WorldPtr& world = data->worlds[static_cast<std::size_t>(i)];
                if (!world) continue;
                if (WorldIsReady(i) && rank >= world->minimumRank + 1) {
                    slot.highestWorldIndex = i + 1;
                    break;
                }
            }
        }
    }
}

void MainController::LoadSaveSlot(std::shared_ptr<SaveSlot> cloudSaveSlot, std::shared_ptr<SaveSlot>) {
    saveSlot_ = std::move(cloudSaveSlot);
    tryGetSaveSlot = true;
    InitSaveSlot();
}

void MainController::InitSaveSlot() {
    InitController* init = InitController::Instance();
    std::shared_ptr<GameData> data = init ? init->CurGameData() : nullptr;
    std::shared_ptr<ItemData> items = init ? init->curItemData() : nullptr;
    std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;

    const bool newGame = !saveSlot_;
    if (newGame) {
        saveSlot_ = std::make_shared<SaveSlot>();
        SaveSlot& s = *saveSlot_;
        if (s.HP < 0.0f) {
            PlayerController* knight = PlayerController::Instance();
            if (knight && knight->charStats()) s.HP = knight->charStats()->MAXHP();
        }
        s.rank = 1;
        s.rankExp = 0.0f;
        s.startGameTime = GeneralDateText(DateTime::UtcNow());
        s.startGameTimeUnix = NowUnixMsText();
        s.accumulatedGameTime = 0;
        if (init) init->ResetStartGameTime();
        s.playerID = UniqueID::getID(16);
        s.rateUs = false;
        s.purchasedGem = false;
        s.firstPurchaseClaimed = false;
        s.firstPurchasedId.clear();
        s.firstPurchasedAmount = 0;
        s.purchaseHistory.assign(SaveSlot::kPurchaseHistory, 0);
        s.gemUseHistory.assign(SaveSlot::kGemUseHistory, 0);
        s.refreshListCount = 0;
        s.refreshListTime.clear();
        s.refreshListTimeUnix.clear();
    }
    SaveSlot& s = *saveSlot_;
    if (s.playerID.empty()) s.playerID = UniqueID::getID(16);
    if (s.rank < 1) s.rank = 1;
    // Missing lists are already empty vectors; FixFormat drops null entries a file may hold.
    s.FixFormat();

    if (data) {
        bool warnedByName = false;
        for (const GameData::LevelPtr& level : data->levels) {
            if (!level) continue;
            if (LevelSavePtr byId = s.GetLevelSaveByID(level->specialID)) {
                if (byId->name != level->name) {
                    engine::Log::Infof(
                        "Update LevelSave name from '<color=blue>{}</color>' to '<color=blue>{}</color>'",
                        byId->name, level->name);
                    byId->name = level->name;
                }
            } else if (LevelSavePtr byName = s.GetLevelSave(level->name)) {
                byName->specialID = level->specialID;
                if (newGame && !warnedByName) {
                    warnedByName = true;
                    engine::Log::Warning(
                        "If you see this message when playing a new game, open LevelEditor, click SAVE, and "
                        "start "
                        "a new game.");
                }
            } else {
                auto rec = std::make_shared<LevelSave>(level->name);
                rec->specialID = level->specialID;
                rec->isQuest = level->type == GameData::Level::Type::Quest;
                rec->stageCount = static_cast<int>(level->stages.size());
                s.levelSaves.push_back(std::move(rec));
            }
        }
    }

    if (chars) {
        for (const auto& npc : chars->npcs) {
            if (!npc || !npc->dateable.isDateable) continue;
            for (const auto& save : s.npcSaves)
                if (save && save->prefabID == npc->prefabID) {
                    if (save->displayName.empty()) save->displayName = npc->displayName;
                    break;
                }
        }
        TrimNPCSaves(saveSlot_);
        for (const auto& npc : chars->npcs) {
            if (!npc) continue;
            if (SaveSlot::IsContainSameNPC(s.npcSaves, *npc)) continue;
            if (npc->dateable.isDateable || (npc->npcType == "pet" && !npc->displayName.empty()))
                s.AddNPCSave(*npc);
        }
    }

    if (items) {
        for (const auto& shop : items->shops) {
            if (!shop || s.GetShopSave(shop->name)) continue;
            auto save = std::make_shared<Shop::Save>(shop->name);
            save->refreshedTimeUnix = NowUnixMsText();
            s.shopSaves.push_back(std::move(save));
        }
    }
    if (data) {
        for (const auto& set : data->deliveryQuestSets) {
            if (!set || s.GetDeliveryQuestSave(set->specialID)) continue;
            auto save = std::make_shared<DeliveryQuestSet::Save>(set->specialID);
            save->refreshedTimeUnix = NowUnixMsText();
            s.deliveryQuestSaves.push_back(std::move(save));
        }
    }
    if (std::shared_ptr<QuestData> quests = init ? init->curQuestData() : nullptr) {
        for (const auto& set : quests->worldQuests) {
            if (!set || s.GetWorldQuestSave(set->specialID)) continue;
            auto save = std::make_shared<WorldQuests::Save>(set->specialID);
            save->refreshedTimeUnix = NowUnixMsText();
            s.worldQuestSaves.push_back(std::move(save));
        }
    }

    if (s.adsTimer.size() <= 5) s.adsTimer.resize(SaveSlot::kAdsEntries);
    if (s.adsThreshold.size() <= 5) s.adsThreshold.resize(SaveSlot::kAdsEntries, 0);
    if (s.adsWatchCount.size() <= 5) s.adsWatchCount.resize(SaveSlot::kAdsEntries, 0);

    s.prevVersion = s.version;
    s.version = saveSlotVersion;
    if (s.prevVersion != s.version) PatchSaveSlot(s);
    // Last, so a patched world index is checked too.
    if (data) s.ClampWorldIndexes(static_cast<int>(data->worlds.size()));
}

std::shared_ptr<SaveSlot> MainController::TrimNPCSaves(std::shared_ptr<SaveSlot> slot) {
    if (!slot) return slot;
    InitController* init = InitController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    std::vector<std::shared_ptr<NPC::Save>> kept;
    for (const auto& save : slot->npcSaves) {
        if (!save) continue;
        // A save whose NPC left the catalogue cannot be classed, so it is dropped.
        const NPC* npc = CatalogueNpc(chars, save->prefabID);
        if (!npc || !KeptNpc(*npc) || IsContainDuplicate(kept, *save)) continue;
        kept.push_back(save);
    }
    slot->npcSaves = std::move(kept);
    return slot;
}

bool MainController::IsContainDuplicate(const std::vector<std::shared_ptr<NPC::Save>>& npcs,
                                        const NPC::Save& npcSave) {
    InitController* init = InitController::Instance();
    const NPC* npc = CatalogueNpc(init ? init->curCharData().get() : nullptr, npcSave.prefabID);
    if (!npc) return false;
    return std::any_of(npcs.begin(), npcs.end(),
                       [&](const auto& s) { return s && s->prefabID == npc->prefabID; });
}

void MainController::PatchSaveSlot(SaveSlot& slot) {
    if ((slot.prevVersion == "1.0" || slot.prevVersion == "1.1") && slot.CurrentWorldIndex() > 0)
        slot.setCurrentWorldIndex(engine::SatAdd(slot.CurrentWorldIndex(), 1));
    slot.prevVersion = slot.version;
}

void MainController::CleanUpInventory() {
    std::shared_ptr<SaveSlot> slot = saveSlot();
    InitController* init = InitController::Instance();
    const ItemData* items = init ? init->curItemData().get() : nullptr;
    auto& inv = slot->inventory;
    // Index walk: a removal must not skip the stack that follows it.
    for (std::size_t i = 0; i < inv.size();) {
        const auto& stack = inv[i];
        if (!stack) {
            ++i;
            continue;
        }
        if (items) {
            if (ItemData::ItemPtr item = items->GetItem(stack->id);
                item && item->expiryUnix != stack->expiryUnix)
                stack->expiryUnix = item->expiryUnix;
        }
        if (!stack->expiryUnix.empty() && Misc::GetTimeDifference(stack->expiryUnix, 0) <= 0.0f) {
            engine::Log::Infof("Expired item {} removed", stack->id);
            inv.erase(inv.begin() + static_cast<std::ptrdiff_t>(i));
            Global::hasEventToken = false;
            continue;
        }
        ++i;
    }
    RingHistory::Update(*slot);
}

// ---------------------------------------------------------------- saving

void MainController::SaveGame(bool forced, bool forceSingleThread) {
    InitController* init = InitController::Instance();
    if (savingGame.load(std::memory_order_acquire)) {
        if (!forceSingleThread) {
            saveRequested_ = true;
            saveRequestedForced_ = saveRequestedForced_ || forced;
            return;
        }
        // The caller relies on the file being written when this returns.
        writer.WaitForWriter();
    }
    if (init && init->dontSave && !forced) return;
    if (curState == State::BATTLE || !initCompleted || !IsGameInit()) return;
    // This save writes the newest state, so a remembered request is met by it.
    saveRequested_ = false;
    saveRequestedForced_ = false;

    SaveAccumulatedGameTime(true);
    // The controllers that keep state of their own store it into the live slot.
    FrameHooks& hooks = FrameHooks::Current();
    hooks.RunNow(FrameHook::Save, 11, kSaveControllersRank);
    std::shared_ptr<SaveSlot> live = saveSlot();
    SaveSlotPurchaseInfo purchase;
    purchase.saveSlot = live.get();
    purchase.Init();
    SaveSlotAchievementsInfo achievements;
    achievements.saveSlot = live.get();
    achievements.Init();

    std::shared_ptr<SaveSlot> record;
    if (canSaveGameVar) {
        UpdateSaveVarValues();
        record = live;
    } else {
        // The snapshot is this build's own plain JSON.
        if (auto parsed = engine::ParseJson<SaveSlot>(tempSaveSlot)) {
            record = std::make_shared<SaveSlot>(std::move(*parsed));
            record->FixFormat();
        } else {
            engine::Log::Warning("Live saving is off without a snapshot; the save is skipped");
            return;
        }
    }
    // The knight's health and the like come from the live game whichever record is written.
    recordBeingSaved_ = record;
    hooks.RunNow(FrameHook::Save, kSaveVariablesRank + 1, kSaveRecordRank);
    recordBeingSaved_.reset();
    record->lastSavedDevice = GetLastSavedDevice();
    purchase.InjectDataInto(*record);
    achievements.InjectDataInto(*record);
    if (SaveGame(record, forceSingleThread)) OnSaveGame.Invoke();
}

bool MainController::SaveGame(std::shared_ptr<SaveSlot> slot, bool forceSingleThread) {
    if (!slot || !writer.Begin()) return false;
    justSavedSaveSlot = slot;
    std::string json = engine::ToJson(*slot);
    engine::Ref<MainController> self(this);
    writer.Write(
        std::move(json), SaveSlot::GeneratePathName(".json", true), Crypto::SavePassword(), Crypto::Salt(),
        forceSingleThread || writeSavesInline,
        [](const std::string& error) { ScHelper::ShowWriteToDiskError(error); },
        [self] {
            if (MainController* m = self.get()) m->RunRequestedSave();
        });
    return true;
}

void MainController::RunRequestedSave() {
    if (!saveRequested_ || savingGame.load(std::memory_order_acquire)) return;
    const bool forced = saveRequestedForced_;
    saveRequested_ = false;
    saveRequestedForced_ = false;
    SaveGame(forced, false);
}

void MainController::SaveGameAfterRunningWrite() {
    writer.WaitForWriter();
    SaveGame(false, true);
}

void MainController::OnTryUploadCloudDone(bool result) {
    ScCloudUploader* uploader = ScCloudUploader::Instance();
    if (!uploader) return;
    uploader->uploadCloudSuccess = result;
    if (uploader->gameAnalytic)
        uploader->gameAnalytic->SendEventHit("Cloud save", "Cloud save upload", result ? "success" : "fail");
}

void MainController::OnApplicationQuit() {
    SaveGameAfterRunningWrite();
}

void MainController::CreateSaveSlotBackup() {
    const std::string path = SaveSlot::GeneratePathName(".json", true);
    // A running write is part of the file this copy is taken from.
    writer.WaitForWriter();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string text;
    if (!engine::ReadFile(path, text)) {
        ScHelper::ShowWriteToDiskError("the save file could not be read for its backup");
        return;
    }
    // A text that does not decipher leaves the last good backup in place.
    if (!ScHelper::FromEncryptedJson<SaveSlot>(text)) return;
    if (!writer.WriteText(SaveSlot::BackupPathName(), text))
        ScHelper::ShowWriteToDiskError("the save backup could not be written");
}

void MainController::SaveAccumulatedGameTime(bool setNewTime) {
    InitController* init = InitController::Instance();
    if (!init) return;
    std::shared_ptr<SaveSlot> slot = saveSlot();
    const double played =
        static_cast<double>(engine::Time::unscaledTime()) - static_cast<double>(init->gameTimeStart);
    // std::nearbyint rounds halves to even under the default rounding mode.
    const double whole = std::nearbyint(std::max(played, 0.0));
    const double total = static_cast<double>(std::max(slot->accumulatedGameTime, 0)) + whole;
    slot->accumulatedGameTime = static_cast<std::int32_t>(std::min(total, 2147483647.0));
    if (setNewTime) init->ResetStartGameTime();
}

void MainController::UpdateSaveVarValues() {
    std::shared_ptr<SaveSlot> slot = saveSlot();
    FrameHooks::Current().RunNow(FrameHook::Save, kSaveControllersRank + 1, kSaveVariablesRank);
    slot->spokenDialogues = spokenDialogues;
}

std::string MainController::GetLastSavedDevice() {
    const std::string model = engine::SystemInfo::deviceModel();
    const std::string name = engine::SystemInfo::deviceName();
    if (name.find("unknown") != std::string::npos) return model;
    return model + "-" + name;
}

void MainController::setCanSaveGameVar(bool value) {
    if (value == canSaveGameVar) return;
    if (!value) {
        std::shared_ptr<SaveSlot> slot = saveSlot();
        tempSaveSlot = engine::ToJson(*slot);
    }
    canSaveGameVar = value;
}

bool MainController::IsCloudSaveEnabled() {
    return engine::PlayerPrefs::GetInt(kCloudSavePref, 1) > 0;
}

void MainController::setIsCloudSaveEnabled(bool value) {
    engine::PlayerPrefs::SetInt(kCloudSavePref, value ? 1 : 0);
    engine::PlayerPrefs::Save();
}
