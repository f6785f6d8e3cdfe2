// The headless screen: settable metrics, and the clipboard and links kept in memory.
#include <gtest/gtest.h>

#include "engine/core/DrawList.h"
#include "engine/ui/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiScreenTest : public testing_support::EngineFixture {};

TEST_F(UiScreenTest, MetricsClipboardAndLinksAreRecordedHeadless) {
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));  // a full safe area follows the screen
    EXPECT_EQ(DrawList::Get().screenSize(), Vector2(1080, 2340));
    Screen::SetSafeArea({0, 100, 1080, 5000});  // clipped to the screen
    EXPECT_EQ(Screen::safeArea(), Rect(0, 100, 1080, 2240));
    Screen::SetSize(0, 100);  // refused with a log line
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_TRUE(Log::Contains("Screen size"));

    Clipboard::setText("PLAYER-ID-123");
    EXPECT_EQ(Clipboard::text(), "PLAYER-ID-123");
    Browser::OpenURL("https://example.org/support");
    Browser::OpenURL("");
    EXPECT_EQ(Browser::openedUrls(), (std::vector<std::string>{"https://example.org/support"}));
}

}  // namespace
