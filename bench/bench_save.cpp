// Saving a large late-game slot: the game's encipher plus atomic file replace, beside OpenSSL's
// own PBKDF2 and AES-256-CBC (with Base64) on the same JSON bytes, so the cost of the frame, the
// engine's cipher wrapper and the synced rename shows against the bare library.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/SaveSlot.h"

namespace {

// Values of the same forms as the shipped secrets; the bench needs no settings file.
constexpr const char* kPassword = "benchmark_passwordq";
constexpr const char* kSalt = "BenchSaltQ";

// Every route played, a full inventory, many NPCs, quests and dialogue flags.
std::string LateGameJson() {
    SaveSlot s;
    s.playerProfile = std::make_shared<PlayerProfile>();
    s.playerProfile->name = "Wren";
    for (int r = 0; r < 120; ++r) {
        auto l = std::make_shared<LevelSave>("Route " + std::to_string(r));
        l->specialID = "L-" + std::to_string(r);
        l->stageCount = 10;
        for (int st = 0; st < 10; ++st)
            l->stageSaves.push_back(
                std::make_shared<StageSave>("Stage " + std::to_string(st), 61.5f, st % 3 == 0));
        s.levelSaves.push_back(l);
    }
    for (int i = 0; i < 600; ++i) {
        auto item = std::make_shared<ItemData::SimpleItem>("ITEM-" + std::to_string(i), i % 40 + 1, i % 5);
        item->expiryUnix = i % 7 == 0 ? "1768478400000" : "";
        s.inventory.push_back(item);
        s.unlockedItems.push_back(item->id);
    }
    for (int n = 0; n < 60; ++n) {
        auto save = std::make_shared<NPC::Save>();
        save->prefabID = "NPC-" + std::to_string(n);
        save->displayName = "Villager " + std::to_string(n);
        for (int g = 0; g < 20; ++g)
            save->giftGivenList.push_back({"ITEM-" + std::to_string(g), g, "01/15/2026"});
        s.npcSaves.push_back(save);
    }
    for (int d = 0; d < 2000; ++d) s.spokenDialogues.push_back("DIALOGUE-" + std::to_string(d));
    for (int v = 0; v < 400; ++v)
        s.gameVarSaves.push_back(std::make_shared<GameVar>("var_" + std::to_string(v), "1"));
    s.achievementListData = std::string(20000, 'a');
    return engine::ToJson(s);
}

struct Bench {
    std::unique_ptr<engine::Runtime> rt;
    std::string json, path;
    Bench() {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = "/tmp/satchelier-bench-save";
        std::filesystem::create_directories(c.dataDir);
        rt = engine::Boot(c);
        json = LateGameJson();
        path = c.dataDir + "/SaveSlot_mess.json";
    }
};

void BM_EncipherAndAtomicWrite(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        auto text = Crypto::EncryptStringAES(b.json, kPassword, kSalt);
        if (!text || !engine::WriteFileAtomic(b.path, *text)) state.SkipWithError("the save failed");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(b.json.size()));
    state.counters["json_bytes"] = static_cast<double>(b.json.size());
}

void BM_EncipherOnly(benchmark::State& state) {
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(Crypto::EncryptStringAES(b.json, kPassword, kSalt));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(b.json.size()));
}

// The same work straight on OpenSSL: key derivation, CBC with the standard fill, Base64; no file.
void BM_OpenSslPbkdf2AesBase64(benchmark::State& state) {
    Bench b;
    const std::string pw = kPassword, salt = kSalt;
    std::vector<unsigned char> cipher(b.json.size() + 32), b64(4 * ((b.json.size() + 56) / 3) + 4);
    unsigned char key[32], iv[16] = {};
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(pw.data(), static_cast<int>(pw.size()),
                               reinterpret_cast<const unsigned char*>(salt.data()),
                               static_cast<int>(salt.size()), 1000, sizeof key, key);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0, tail = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
        EVP_EncryptUpdate(ctx, cipher.data(), &n, reinterpret_cast<const unsigned char*>(b.json.data()),
                          static_cast<int>(b.json.size()));
        EVP_EncryptFinal_ex(ctx, cipher.data() + n, &tail);
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(EVP_EncodeBlock(b64.data(), cipher.data(), n + tail));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(b.json.size()));
}

}  // namespace

BENCHMARK(BM_EncipherAndAtomicWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncipherOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslPbkdf2AesBase64)->Unit(benchmark::kMillisecond);
