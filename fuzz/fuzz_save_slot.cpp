// A save slot as a damaged file, a downloaded save or a cloud copy gives it: read (enciphered or
// plain), then normalised the way a load does (new-slot defaults, catalogue repairs, format patch,
// world-index clamp, Unix stamps, slot check) and written back. Nothing may crash, overflow or
// leave a slot that does not write and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/GameData.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "game/services/RewardedAdController.h"
#include "support/FuzzRuntime.h"

namespace {

struct Catalogues {
    std::shared_ptr<GameData> game = GameData::Load();
    std::shared_ptr<ItemData> items = ItemData::Load();
    std::shared_ptr<CharData> chars = CharData::Load();
};

}  // namespace

// With SATCHELIER_FUZZ_SEEDS set to a folder, writes a new game's slot there, plain and
// enciphered: the seeds of the save targets, always in this build's format.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("SATCHELIER_FUZZ_SEEDS");
    if (!dir || !*dir) return 0;
    fuzz_support::Runtime();
    auto* root = engine::GameObject::Create("MainSceneRoot");
    auto* main = root->AddComponent<MainController>();
    if (std::shared_ptr<SaveSlot> slot = main->saveSlot()) {
        const std::string plain = engine::ToJson(*slot);
        engine::WriteFileAtomic(std::string(dir) + "/new_game_plain.json", plain);
        if (auto cipher = Crypto::EncryptStringAES(plain, Crypto::SavePassword()))
            engine::WriteFileAtomic(std::string(dir) + "/new_game_enciphered.json", *cipher);
    }
    engine::Object::DestroyImmediate(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    static const Catalogues catalogues;
    const std::string text(fuzz_support::AsText(data, size));

    std::shared_ptr<SaveSlot> slot = ScHelper::FromJson<SaveSlot>(text);
    if (!slot) return 0;

    auto* initGo = engine::GameObject::Create("Init");
    auto* init = initGo->AddComponent<InitController>();
    init->StopAllRoutines();
    init->_curGameData = catalogues.game;
    init->_curItemData = catalogues.items;
    init->_curCharData = catalogues.chars;
    auto* root = engine::GameObject::Create("MainSceneRoot");
    auto* main = root->AddComponent<MainController>();

    main->LoadSaveSlot(slot, nullptr);
    init->UpdateSaveSlotUnix();
    init->CheckSaveSlot();
    if (std::shared_ptr<SaveSlot> live = main->saveSlot()) {
        // The ad cooldown over the decoded arrays: every source, a view recorded, then tested.
        auto* adsGo = engine::GameObject::Create("Ads");
        auto* ads = adsGo->AddComponent<RewardedAdController>();
        ads->timerThreshold = {30, 30, 30, 30, 30};
        ads->timerCountThreshold = {3, 0, 3, 3, 3, 3};
        for (int source = 0; source <= 7; ++source) {
            const auto s = static_cast<Quillora::Advertisement::AdSource>(source);
            (void)ads->HitsLimit(*live, s);
            ads->AddTimerTo(*live, s);
            (void)ads->HitsLimit(*live, s);
        }
        if (live->adsTimer.size() < 6 || live->adsThreshold.size() < 6 || live->adsWatchCount.size() < 6)
            __builtin_trap();
        engine::Object::DestroyImmediate(adsGo);
        const std::string written = engine::ToJson(*live);
        SaveSlot back;
        std::string why;
        if (!engine::FromJson(written, back, &why)) __builtin_trap();
    }

    engine::Object::DestroyImmediate(root);
    engine::Object::DestroyImmediate(initGo);
    fuzz_support::StepFrame();
    return 0;
}
