// The one save writer: never two writes at once, the end of a background write reaches the main
// thread (where the owner runs what was asked for meanwhile), the flag clears only after the text
// is stored, failures reach the main thread, and waiting never cuts a write off.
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

TEST_F(SaveWriterTest, OneWriteAtATimeAndItsEndReachesTheMainThread) {
    std::atomic<bool> saving{false};
    SaveWriter w(saving);
    int ended = 0;
    w.Hold(true);
    ASSERT_TRUE(w.Begin());
    w.Write("{\"n\":1}", path(), Crypto::SavePassword(), Crypto::Salt(), false, nullptr, [&] { ++ended; });
    EXPECT_TRUE(w.savingGame());
    EXPECT_FALSE(w.Begin()) << "never a second write beside the running one";
    // Another write of the file waits for the running one, so it is never written over.
    EXPECT_TRUE(w.WriteText(dataDir() + "/other.json", "x"));
    EXPECT_FALSE(w.savingGame());
    EXPECT_EQ(Plain(path()), "{\"n\":1}");
    EXPECT_EQ(Crypto::DecryptStringAES(w.rawSaveData(), Crypto::SavePassword()).value_or(""), "{\"n\":1}");
    EXPECT_EQ(ended, 0) << "reported on the main thread only";
    engine::MainThread::Get().Drain();
    EXPECT_EQ(ended, 1);

    ASSERT_TRUE(w.Begin());
    w.Write("{\"n\":2}", path(), Crypto::SavePassword(), Crypto::Salt(), true, nullptr, [&] { ++ended; });
    EXPECT_FALSE(w.savingGame());
    EXPECT_EQ(Plain(path()), "{\"n\":2}");
    engine::MainThread::Get().Drain();
    EXPECT_EQ(ended, 1) << "a write on the calling thread has no follow-up to hand back";
}

TEST_F(SaveWriterTest, AFailedWriteReportsOnTheMainThreadAndClearsTheFlag) {
    // A folder where the file should be: the rename over it fails.
    std::string target = dataDir() + "/blocked/SaveSlot_mess.json";
    std::filesystem::create_directories(target + "/inside");
    std::atomic<bool> saving{false};
    SaveWriter w(saving);
    std::vector<std::string> errors;
    ASSERT_TRUE(w.Begin());
    w.Write("{}", target, Crypto::SavePassword(), Crypto::Salt(), false,
            [&](const std::string& e) { errors.push_back(e); });
    w.WaitForWriter();
    EXPECT_FALSE(w.savingGame());
    EXPECT_TRUE(errors.empty());  // not before the main thread drains
    engine::MainThread::Get().Drain();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(target + "/inside")) << "nothing was replaced";
    for (const auto& e : std::filesystem::directory_iterator(dataDir() + "/blocked"))
        EXPECT_EQ(e.path().filename(), "SaveSlot_mess.json") << "the failed write left no temporary file";
    EXPECT_TRUE(w.Begin());  // later saves run again
}
