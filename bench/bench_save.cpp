// Saving slots of 10 KB, 100 KB, 1 MB and 3 MB: the game's encipher (PBKDF2, AES-256-CBC, the
// length-prefixed frame, Base64) with and without the atomic file replace, beside the same work
// straight on OpenSSL with the same replace, so the cost of our wrapper shows against the bare
// library. Every run writes into a fresh temp folder of its own and removes it at the end.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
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

namespace fs = std::filesystem;

// Values of the same forms as the shipped secrets; the bench needs no settings file.
constexpr const char* kPassword = "benchmark_passwordq";
constexpr const char* kSalt = "BenchSaltQ";

// The run's own folder, made on first use and removed when the program ends.
class RunFolder {
  public:
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "satchelier-bench-save-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("bench_save: cannot make a temp folder");
            std::exit(1);
        }
        path_ = pattern;
    }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

const std::string& RunDir() {
    static RunFolder folder;
    return folder.path();
}

// A slot of `units` played routes, each with its stages, items, a villager with gifts, spoken
// dialogue and game variables: the shape of a late-game save, grown to the size asked for.
SaveSlot SlotOf(int units) {
    SaveSlot s;
    s.playerProfile = std::make_shared<PlayerProfile>();
    s.playerProfile->name = "Wren";
    for (int u = 0; u < units; ++u) {
        const std::string n = std::to_string(u);
        auto l = std::make_shared<LevelSave>("Route " + n);
        l->specialID = "L-" + n;
        l->stageCount = 10;
        for (int st = 0; st < 10; ++st)
            l->stageSaves.push_back(
                std::make_shared<StageSave>("Stage " + std::to_string(st), 61.5f, st % 3 == 0));
        s.levelSaves.push_back(l);
        for (int i = 0; i < 5; ++i) {
            auto item =
                std::make_shared<ItemData::SimpleItem>("ITEM-" + n + "-" + std::to_string(i), i + 1, i);
            item->expiryUnix = i == 0 ? "1768478400000" : "";
            s.inventory.push_back(item);
            s.unlockedItems.push_back(item->id);
        }
        auto npc = std::make_shared<NPC::Save>();
        npc->prefabID = "NPC-" + n;
        npc->displayName = "Villager " + n;
        for (int g = 0; g < 10; ++g)
            npc->giftGivenList.push_back({"ITEM-" + std::to_string(g), g, "01/15/2026"});
        s.npcSaves.push_back(npc);
        for (int d = 0; d < 16; ++d) s.spokenDialogues.push_back("DIALOGUE-" + n + "-" + std::to_string(d));
        for (int v = 0; v < 3; ++v)
            s.gameVarSaves.push_back(std::make_shared<GameVar>("var_" + n + "_" + std::to_string(v), "1"));
    }
    return s;
}

// The slot's JSON at exactly `bytes`: as many units as fit, then the achievement text padded.
const std::string& SaveJson(std::size_t bytes) {
    static std::map<std::size_t, std::string> made;
    if (auto it = made.find(bytes); it != made.end()) return it->second;
    const std::size_t empty = engine::ToJson(SlotOf(0)).size();
    const std::size_t unit = engine::ToJson(SlotOf(1)).size() - empty;
    int units = bytes > empty ? static_cast<int>((bytes - empty) / unit) : 0;
    SaveSlot s = SlotOf(units);
    while (units > 0 && engine::ToJson(s).size() > bytes) s = SlotOf(--units);
    const std::size_t size = engine::ToJson(s).size();
    if (size < bytes) s.achievementListData = std::string(bytes - size, 'a');
    return made[bytes] = engine::ToJson(s);
}

struct Bench {
    std::unique_ptr<engine::Runtime> rt;
    const std::string& json;
    std::string path;
    explicit Bench(const benchmark::State& state) : json(SaveJson(static_cast<std::size_t>(state.range(0)))) {
        engine::Log::SetEcho(false);
        engine::RuntimeConfig c;
        c.dataDir = RunDir() + "/data";
        fs::create_directories(c.dataDir);
        rt = engine::Boot(c);
        path = RunDir() + "/SaveSlot_mess.json";
    }
    void Report(benchmark::State& state) const {
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(json.size()));
        state.counters["json_bytes"] = static_cast<double>(json.size());
    }
};

// PBKDF2, AES-256-CBC and Base64 straight on OpenSSL; `out` holds the Base64 text.
void OpenSslEncipher(const std::string& json, std::vector<unsigned char>& cipher, std::string& out) {
    const std::string pw = kPassword, salt = kSalt;
    unsigned char key[32], iv[16] = {};
    PKCS5_PBKDF2_HMAC_SHA1(pw.data(), static_cast<int>(pw.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                           1000, sizeof key, key);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, tail = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    EVP_EncryptUpdate(ctx, cipher.data(), &n, reinterpret_cast<const unsigned char*>(json.data()),
                      static_cast<int>(json.size()));
    EVP_EncryptFinal_ex(ctx, cipher.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), cipher.data(), n + tail);
    out.resize(static_cast<std::size_t>(written));
}

void BM_EncipherAndAtomicWrite(benchmark::State& state) {
    Bench b(state);
    for (auto _ : state) {
        auto text = Crypto::EncryptStringAES(b.json, kPassword, kSalt);
        if (!text || !engine::WriteFileAtomic(b.path, *text)) state.SkipWithError("the save failed");
        benchmark::DoNotOptimize(text);
    }
    b.Report(state);
}

void BM_OpenSslAndAtomicWrite(benchmark::State& state) {
    Bench b(state);
    std::vector<unsigned char> cipher(b.json.size() + 32);
    std::string text;
    for (auto _ : state) {
        text.assign(4 * ((cipher.size() + 2) / 3) + 1, '\0');
        OpenSslEncipher(b.json, cipher, text);
        if (!engine::WriteFileAtomic(b.path, text)) state.SkipWithError("the write failed");
    }
    b.Report(state);
}

void BM_EncipherOnly(benchmark::State& state) {
    Bench b(state);
    for (auto _ : state) benchmark::DoNotOptimize(Crypto::EncryptStringAES(b.json, kPassword, kSalt));
    b.Report(state);
}

void BM_OpenSslOnly(benchmark::State& state) {
    Bench b(state);
    std::vector<unsigned char> cipher(b.json.size() + 32);
    std::string text;
    for (auto _ : state) {
        text.assign(4 * ((cipher.size() + 2) / 3) + 1, '\0');
        OpenSslEncipher(b.json, cipher, text);
        benchmark::DoNotOptimize(text);
    }
    b.Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (std::int64_t bytes : {10 << 10, 100 << 10, 1 << 20, 3 << 20}) b->Arg(bytes);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_EncipherAndAtomicWrite)->Apply(Sizes);
BENCHMARK(BM_OpenSslAndAtomicWrite)->Apply(Sizes);
BENCHMARK(BM_EncipherOnly)->Apply(Sizes);
BENCHMARK(BM_OpenSslOnly)->Apply(Sizes);
