// The one save writer: a write requested while another runs is dropped, the flag clears only
// after the text is stored, failures reach the main thread, and joining never cuts a write off.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "game/playerdata/Crypto.h"
#include "game/playerdata/SaveWriter.h"
#include "support/EngineFixture.h"

namespace {
class SaveWriterTest : public testing_support::EngineFixture {
  protected:
    std::string path() const { return dataDir() + "/SaveSlot_mess.json"; }
    std::string Plain(const std::string& file) {
        std::string t;
        engine::ReadFile(file, t);
        return Crypto::DecryptStringAES(t, Crypto::SavePassword()).value_or("");
    }
};
}  // namespace

TEST_F(SaveWriterTest, OverlappingSaveIsDroppedAndTheFirstRecordIsWritten) {
    std::atomic<bool> saving{false};
    SaveWriter w(saving);
    w.Hold(true);
    ASSERT_TRUE(w.Begin());
    w.Write("{\"n\":1}", path(), Crypto::SavePassword(), Crypto::Salt(), false, nullptr);
    EXPECT_TRUE(w.savingGame());
    EXPECT_FALSE(w.Begin());  // the second save is dropped
    w.Hold(false);
    w.Join();
    EXPECT_FALSE(w.savingGame());
    EXPECT_EQ(Plain(path()), "{\"n\":1}");
    EXPECT_EQ(Crypto::DecryptStringAES(w.rawSaveData(), Crypto::SavePassword()).value_or(""), "{\"n\":1}");

    ASSERT_TRUE(w.Begin());
    w.Write("{\"n\":2}", path(), Crypto::SavePassword(), Crypto::Salt(), true, nullptr);
    EXPECT_FALSE(w.savingGame());
    EXPECT_EQ(Plain(path()), "{\"n\":2}");
}

TEST_F(SaveWriterTest, AFailedWriteReportsOnTheMainThreadAndClearsTheFlag) {
    std::filesystem::create_directories(dataDir() + "/blocked/SaveSlot_mess.json.tmp");  // cannot be opened
    std::string target = dataDir() + "/blocked/SaveSlot_mess.json";
    std::atomic<bool> saving{false};
    SaveWriter w(saving);
    std::vector<std::string> errors;
    ASSERT_TRUE(w.Begin());
    w.Write("{}", target, Crypto::SavePassword(), Crypto::Salt(), false,
            [&](const std::string& e) { errors.push_back(e); });
    w.Join();
    EXPECT_FALSE(w.savingGame());
    EXPECT_TRUE(errors.empty());  // not before the main thread drains
    engine::MainThread::Get().Drain();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(w.Begin());  // later saves run again
}
