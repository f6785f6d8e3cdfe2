// Work posted from another thread runs on the main thread at the next frame's drain point.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThread.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using MainThreadTest = testing_support::EngineFixture;

TEST_F(MainThreadTest, PostFromAnotherThreadRunsAtTheNextFrame) {
    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    int ranInFrame = 0;
    std::thread worker([&] {
        MainThread::Get().Post([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = Time::frameCount();
        });
    });
    worker.join();
    EXPECT_EQ(ranInFrame, 0) << "nothing runs before the frame drains the queue";
    StepFrames(1);
    EXPECT_EQ(ranInFrame, 1);
    EXPECT_EQ(ranOn, mainId);
}

}  // namespace
