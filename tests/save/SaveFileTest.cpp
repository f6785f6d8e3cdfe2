// The enciphered save text (frame lengths, refusals, a round trip checked against the OpenSSL
// command line) and the local files with their backup.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Base64.h"
#include "engine/json/Json.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/SaveSlot.h"
#include "game/playerdata/ScHelperSave.h"
#include "playerdata/OpensslTool.h"
#include "support/EngineFixture.h"

namespace {

// Gives the save tests an enciphering helper that uses the game's own password, and a raw file
// reader for comparing texts byte by byte.
class SaveFile : public testing_support::EngineFixture {
  protected:
    std::string Encrypt(const std::string& plain) {
        auto c = Crypto::EncryptStringAES(plain, Crypto::SavePassword());
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded
        // here and the test goes on with an empty text.
        EXPECT_TRUE(c);
        return c.value_or("");
    }
    static std::string Slurp(const std::string& path) {
        std::string t;
        engine::ReadFile(path, t);
        return t;
    }
};

}  // namespace

TEST_F(SaveFile, FrameLengthsAndArgumentErrors) {
    struct Case {
        // A frame is a 4-byte length, a 16-byte IV and the padded ciphertext. Padding adds at
        // least one byte, so 16 bytes of text already need a second block: 20 + 32 = 52.
        std::size_t plainBytes, frameBytes;
    } cases[] = {{1, 36}, {15, 36}, {16, 52}, {17, 52}, {32, 68}};
    for (const auto& c : cases) {
        std::string text = Encrypt(std::string(c.plainBytes, 'x'));
        auto frame = engine::crypto::Base64Decode(text);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->size(), c.frameBytes) << c.plainBytes;
        EXPECT_EQ(frame->size(), 20 + 16 * (c.plainBytes / 16 + 1));
        // The length prefix is little-endian: the IV's 16 stands in the first byte and the other
        // three are zero.
        EXPECT_EQ((*frame)[0], 16);
        EXPECT_EQ((*frame)[1] | (*frame)[2] | (*frame)[3], 0);
    }
    // 36 bytes are twelve groups of three, which Base64 writes as 48 characters without padding.
    EXPECT_EQ(Encrypt("x").size(), 48u);

    std::string error;
    // An empty argument is refused, and the error names the parameter concerned.
    EXPECT_FALSE(Crypto::EncryptStringAES("", "pw", &error));
    EXPECT_NE(error.find("plainText"), std::string::npos);
    EXPECT_FALSE(Crypto::EncryptStringAES("{}", "", &error));
    EXPECT_NE(error.find("sharedSecret"), std::string::npos);
    EXPECT_FALSE(Crypto::DecryptStringAES("", "pw", &error));
    EXPECT_NE(error.find("cipherText"), std::string::npos);
}

TEST_F(SaveFile, RoundTripIsExactAndEveryWriteDiffers) {
    // The name has characters outside ASCII, so the comparison also shows that multi-byte UTF-8
    // text comes back unchanged.
    std::string json = R"({"playerProfile":{"name":"Zoë 騎士"}})";
    std::string a = Encrypt(json), b = Encrypt(json);
    EXPECT_NE(a, b);  // a fresh IV each time
    EXPECT_EQ(Crypto::DecryptStringAES(a, Crypto::SavePassword()).value_or(""), json);
    // Without a MAC a wrong key passes the padding check about once in 256 tries; it never gives the text
    // back.
    EXPECT_NE(Crypto::DecryptStringAES(a, "another_password_xy").value_or(""), json);
    auto slot = ScHelper::FromEncryptedJson<SaveSlot>(a);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->playerProfile->name, "Zoë 騎士");
}

TEST_F(SaveFile, DamagedTextsAreRefusedAtTheRightStep) {
    std::string good = Encrypt("{\"level\":3}");
    auto frame = *engine::crypto::Base64Decode(good);
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Changes the low byte of the length prefix and leaves the rest of the frame as it was, so a
    // refusal comes from the length alone.
    auto withPrefix = [&](std::uint8_t len) {
        auto f = frame;
        f[0] = len;
        return engine::crypto::Base64Encode(f);
    };
    // The good text has 11 characters, so its frame is 36 bytes. A prefix of 200 runs past the 32
    // bytes behind it, a prefix of 8 can be read but is no valid IV size, and cutting 5 bytes
    // leaves 11 bytes of ciphertext, which is not a whole block.
    Case cases[] = {
        {"not Base64", "@@@@", "Base-64"},
        {"short prefix", engine::crypto::Base64Encode(engine::crypto::Bytes{1, 0}), "properly formatted"},
        {"prefix past the end", withPrefix(200), "Did not read byte array properly"},
        {"IV of 8 bytes", withPrefix(8), "initialization vector"},
        {"cut ciphertext",
         engine::crypto::Base64Encode(engine::crypto::ByteView(frame).first(frame.size() - 5)), "Padding"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Crypto::DecryptStringAES(c.text, Crypto::SavePassword(), &error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(ScHelper::FromEncryptedJson<SaveSlot>(c.text)) << c.what;
        // FromJson may fall back to reading plain JSON, but none of these texts is JSON either, so
        // it refuses them as well.
        EXPECT_FALSE(ScHelper::FromJson<SaveSlot>(c.text)) << c.what;
    }
    // The plain-text fallback is FromJson's alone.
    EXPECT_FALSE(ScHelper::FromEncryptedJson<SaveSlot>("{\"level\":3}"));
    auto plain = ScHelper::FromJson<SaveSlot>("{\"level\":3}");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->level, 3);
    // The secrets never reach an error text or the log.
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.text.find(Crypto::SavePassword()), std::string::npos);
        EXPECT_EQ(line.text.find(Crypto::Salt()), std::string::npos);
    }
}

TEST_F(SaveFile, OpensslCommandLineDeciphersTheFile) {
    if (!openssl_tool::Available()) GTEST_SKIP() << "openssl is not installed";
    engine::Settings::Get().Set("saveCipher.salt", "SaltOf8b");
    SaveSlot slot;
    slot.playerProfile = std::make_shared<PlayerProfile>();
    slot.playerProfile->name = "Wren";
    std::string json = engine::ToJson(slot);
    std::string path = SaveSlot::GeneratePathName(".json", true);
    ASSERT_TRUE(engine::WriteFileAtomic(path, Encrypt(json)));
    // A mistake made alike in enciphering and deciphering would survive the round trip above; a
    // separate implementation reading the file would show it.
    EXPECT_EQ(openssl_tool::Decipher(path, dataDir()), json);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // profile is written first, with the name as its first field.
    EXPECT_EQ(json.rfind("{\"playerProfile\":{\"name\":\"Wren\"},", 0), 0u);
}

TEST_F(SaveFile, LocalReadFallsBackToTheBackupAndRestoresIt) {
    std::string main = SaveSlot::GeneratePathName(".json", true);
    std::string backup = SaveSlot::BackupPathName();
    EXPECT_EQ(std::filesystem::path(backup).filename(), "SaveSlot_mess_prev.json");
    // Having no save is an ordinary state and gives null, which callers have to expect.
    EXPECT_EQ(SaveSlot::Load(), nullptr);  // no files: a new game

    SaveSlot good;
    good.level = 9;
    std::string goodText = Encrypt(engine::ToJson(good));
    ASSERT_TRUE(engine::WriteFileAtomic(backup, goodText));
    ASSERT_TRUE(engine::WriteFileAtomic(main, "damaged"));
    ASSERT_TRUE(engine::WriteFileAtomic(SaveSlot::GeneratePathName(".xml", false), "<old/>"));
    // Temporary files of writes killed before their rename are cleared; other files stay.
    ASSERT_TRUE(engine::WriteFileAtomic(main + ".tmp.k1ll3d", "half"));
    ASSERT_TRUE(engine::WriteFileAtomic(backup + ".tmp.Xy12Zq", "half"));
    ASSERT_TRUE(engine::WriteFileAtomic(dataDir() + "/notes.tmp.keep", "mine"));
    // One call does all that is checked below: it clears leftover temporary files, falls back to
    // the backup, restores the main file from it and removes the old XML save.
    auto slot = SaveSlot::Load();
    EXPECT_FALSE(std::filesystem::exists(main + ".tmp.k1ll3d"));
    EXPECT_FALSE(std::filesystem::exists(backup + ".tmp.Xy12Zq"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/notes.tmp.keep"));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->level, 9);
    // The backup's text is copied as it stands. Enciphering the slot again would use a fresh IV
    // and give a different text.
    EXPECT_EQ(Slurp(main), goodText);
    EXPECT_FALSE(std::filesystem::exists(SaveSlot::GeneratePathName(".xml", false)));

    // Both damaged: none, and neither file changes. A plain JSON main file is not read either.
    ASSERT_TRUE(engine::WriteFileAtomic(main, engine::ToJson(good)));
    ASSERT_TRUE(engine::WriteFileAtomic(backup, "also damaged"));
    EXPECT_EQ(SaveSlot::GetLocalSaveSlot(), nullptr);
    EXPECT_EQ(Slurp(main), engine::ToJson(good));
    EXPECT_EQ(Slurp(backup), "also damaged");
    // This getter returns the main file's raw text without deciphering or checking it, so it
    // succeeds where the slot itself cannot be read.
    EXPECT_EQ(SaveSlot::GetSaveSlotString(), engine::ToJson(good));
}

TEST_F(SaveFile, AKilledWriterAlwaysLeavesAReadableSave) {
    // The writer saves an increasing counter and acknowledges each save once it is written; killed
    // at any point, the file holds the last acknowledged value or the one being written.
    std::string main = SaveSlot::GeneratePathName(".json", true);
    // The 300 quests make the text long enough to be cut partway, and their count is checked after
    // each kill along with the level.
    auto textOf = [this](int n) {
        SaveSlot slot;
        slot.level = n;
        for (int i = 0; i < 300; ++i) slot.questPoolQuests.push_back("QUEST-" + std::to_string(i));
        return Encrypt(engine::ToJson(slot));
    };
    // The first save exists before any writer starts, so there is a whole file to find however
    // early the kill comes.
    ASSERT_TRUE(engine::WriteFileAtomic(main, textOf(0)));
    int start = 0;
    for (int round = 0; round < 12; ++round) {
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(acks[0]);
            // The child never leaves this loop and ends only by the signal, so it does not run the
            // rest of the test a second time.
            for (int n = start + 1;; ++n) {
                // The acknowledgement goes out only after the write has succeeded, so a number
                // read from the pipe stands for a finished save.
                if (engine::WriteFileAtomic(main, textOf(n))) (void)!::write(acks[1], &n, sizeof n);
            }
        }
        ::close(acks[1]);
        // The parent has closed its own writing end, so once the child is dead the draining loop
        // meets the end of the pipe instead of waiting forever.
        int acked = start, n = 0;
        // Waits for one to four acknowledgements, depending on the round, so the kill never comes
        // before the first save of the round.
        for (int seen = 0; seen <= round % 4; ++seen) {
            ASSERT_EQ(::read(acks[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            acked = n;
        }
        // A delay that grows with the round moves the kill to different points of a write. The
        // fence keeps the compiler from removing the empty loop.
        for (int spin = 0; spin < round * 997; ++spin) std::atomic_signal_fence(std::memory_order_seq_cst);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(acks[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acked = n;
        ::close(acks[0]);
        auto read = SaveSlot::GetLocalSaveSlot();
        ASSERT_TRUE(read) << "round " << round;
        // If the kill falls between the finished write and its acknowledgement, the file is one
        // ahead: it holds 8 when the last number read was 7.
        EXPECT_TRUE(read->level == acked || read->level == acked + 1)
            << "round " << round << ": the file holds " << read->level << ", the last acknowledged save "
            << acked;
        EXPECT_EQ(read->questPoolQuests.size(), 300u);
        // The next round counts on from what the file holds, so its first save is again one higher
        // than the current one.
        start = read->level;
    }
}

TEST_F(SaveFile, TwoWritersOfOnePathNeverTearTheFile) {
    // Each write has a temporary file of its own, so concurrent writers of one path both succeed
    // and the file is always one whole text.
    const std::string path = SaveSlot::GeneratePathName(".json", true);
    // The texts differ in both letter and length, so a mixture of them, or a long text with a
    // short one written over its start, equals neither.
    const std::string a(64 * 1024, 'a'), b(48 * 1024, 'b');
    for (int round = 0; round < 60; ++round) {
        // The second thread spins on this flag, so that both writes begin as close together as
        // possible.
        std::atomic<bool> go{false};
        bool okA = false, okB = false;
        std::thread other([&] {
            while (!go.load()) {
            }
            okB = engine::WriteFileAtomic(path, b);
        });
        go = true;
        okA = engine::WriteFileAtomic(path, a);
        other.join();
        // okB is written by the other thread and may be read only after the join above.
        EXPECT_TRUE(okA && okB) << "round " << round;
        const std::string now = Slurp(path);
        ASSERT_TRUE(now == a || now == b)
            << "round " << round << ": a torn file of " << now.size() << " bytes";
    }
    for (const auto& e : std::filesystem::directory_iterator(dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(SaveFile, ASaveNestedPastTheLimitIsRefusedNotOverflowed) {
    // The brackets are balanced, so the text is well-formed JSON and depth is the only reason to
    // refuse it. A recursive parser without a limit could run out of stack at 100000 levels.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto slot = ScHelper::FromEncryptedJson<SaveSlot>(Encrypt("{\"level\":3,\"inventory\":" + deep + "}"));
    EXPECT_FALSE(slot);
    // The plain-text path has to hold the same limit, since it parses the text without any
    // deciphering before it.
    EXPECT_FALSE(ScHelper::FromJson<SaveSlot>("{\"level\":3,\"inventory\":" + deep + "}"));
}
