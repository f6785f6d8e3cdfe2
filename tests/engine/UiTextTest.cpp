// Text layout on the headless fixed-advance measurer: characters advance half the font size
// (CJK a full one) and lines are 1.2 font sizes apart.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/DrawList.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiTextTest : public ui_test::UiFixture {
  protected:
    Text* MakeText(const std::string& s, Vector2 size) {
        auto* t = MakeRect("Label", nullptr, {0, 0}, size)->gameObject()->AddComponent<Text>();
        t->setText(s);
        return t;
    }
    std::vector<DrawCommand> TextCommands() {
        StepFrames(1);
        std::vector<DrawCommand> out;
        for (const auto& c : DrawList::Get().commands())
            if (c.kind == DrawKind::Text) out.push_back(c);
        return out;
    }
};

TEST_F(UiTextTest, BestFitChoosesTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 box;
        int min, max;
        int expected;
    };
    const Case cases[] = {
        {"abcd", {100, 100}, 10, 60, 50},      // width-bound: 4 x 0.5 x 50 = 100
        {"ab ab", {100, 60}, 10, 60, 40},      // one line up to 40; wrapped lines would need <= 25
        {"abcdefghij", {10, 10}, 12, 20, 12},  // nothing fits: the minimum
        {"abc", {1000, 1000}, 10, 30, 30},     // room to spare: the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = MakeText(c.text, c.box);
        t->setFontSize(99);
        t->setResizeTextForBestFit(true);
        t->setResizeTextMinSize(c.min);
        t->setResizeTextMaxSize(c.max);
        EXPECT_EQ(t->resolvedFontSize(), c.expected);
        t->setResizeTextForBestFit(false);
        EXPECT_EQ(t->resolvedFontSize(), 99);
        Object::Destroy(t->gameObject());
    }
}

TEST_F(UiTextTest, TextStillCutAtTheMinimumSizeEndsInAnEllipsisInsideItsRectangle) {
    struct Case {
        const char* name;
        const char* text;
        HorizontalWrapMode wrap;
        bool ellipsis;
        std::string expected;  // the drawn lines, joined by '|'
    };
    const Case cases[] = {
        // 10 px per character at size 20, one line of 24 px fits the box of 100 x 30.
        {"one line, too wide", "abcdefghijklmnop", HorizontalWrapMode::Overflow, true,
         "abcdefghi\xe2\x80\xa6"},
        {"wrapped, too many lines", "abcd efgh ijkl", HorizontalWrapMode::Wrap, true,
         "abcd efgh\xe2\x80\xa6"},
        {"fits: untouched", "abcd", HorizontalWrapMode::Overflow, true, "abcd"},
        {"ellipsis off: plainly cut", "abcd efgh ijkl", HorizontalWrapMode::Wrap, false, "abcd efgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* t = MakeText(c.text, {100, 30});
        t->setFontSize(20);
        t->setHorizontalOverflow(c.wrap);
        t->setEllipsis(c.ellipsis);
        std::string drawn;
        float right = 0.0f;
        for (const DrawCommand& d : TextCommands()) {
            if (!drawn.empty()) drawn += "|";
            drawn += d.text;
            right = std::max(right, d.screenRect.xMax());
        }
        EXPECT_EQ(drawn, c.expected);
        if (c.ellipsis) {
            EXPECT_LE(right, t->rectTransform()->screenRect().xMax() + 0.01f);
        }
        t->gameObject()->SetActive(false);  // gone before the next case draws
        Object::Destroy(t->gameObject());
    }
}

TEST_F(UiTextTest, PreferredSizesAndLineCountFollowWrapping) {
    Text* t = MakeText("aaaa bbbb cc", {100, 500});
    t->setFontSize(20);  // 10 px per character, 24 px per line
    EXPECT_FLOAT_EQ(t->preferredWidth(), 120.0f);
    EXPECT_EQ(t->lineCount(), 2);  // "aaaa bbbb" and "cc": the break eats its space
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48.0f);
    t->setText("ab\nabcdef\n\xe6\x97\xa5\xe6\x9c\xac");  // an explicit break; two wide characters
    EXPECT_FLOAT_EQ(t->preferredWidth(), 60.0f);
    EXPECT_EQ(t->lineCount(), 3);
    t->setText("abcdefghijklmno");  // a word longer than the line breaks by character
    EXPECT_EQ(t->lineCount(), 2);
}

TEST_F(UiTextTest, ColourMarkupSplitsRunsAndBadTagsStayVisible) {
    Text* t = MakeText("<color=#FF0000>red</color> plain", {1000, 100});
    t->setFontSize(20);
    t->setColor({0, 0, 1, 0.5f});
    EXPECT_FLOAT_EQ(t->preferredWidth(), 90.0f);  // markup takes no room
    auto cmds = TextCommands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "red");
    EXPECT_EQ(cmds[0].color, Color(1, 0, 0, 0.5f));  // a marked-up run fades with the text
    EXPECT_EQ(cmds[1].text, " plain");
    EXPECT_EQ(cmds[1].color, Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(cmds[1].screenRect.x, cmds[0].screenRect.xMax());

    EXPECT_EQ(StripRichText("a <b>bold</b> <color=nonsense>x</color> 1 < 2"),
              "a bold <color=nonsense>x</color> 1 < 2");
    EXPECT_EQ(StripRichText("ROUTE 1 <COLOR=#996633FF>I</COLOR> <B>X</B>"), "ROUTE 1 I X")
        << "an upper-cased label keeps its markup working";
    t->setSupportRichText(false);
    EXPECT_FLOAT_EQ(t->preferredWidth(), 10.0f * 32.0f);  // the tags are plain characters now
}

TEST_F(UiTextTest, AlignmentPlacesLinesInTheRectangle) {
    Text* t = MakeText("ab", {200, 100});
    t->setFontSize(20);
    t->setAlignment(TextAnchor::MiddleCenter);
    auto cmds = TextCommands();
    ASSERT_EQ(cmds.size(), 1u);
    // The rectangle spans x 440..640 and y 910..1010; the 20 x 24 line sits in its middle.
    EXPECT_FLOAT_EQ(cmds[0].screenRect.x, 530.0f);
    EXPECT_FLOAT_EQ(cmds[0].screenRect.y, 948.0f);
    EXPECT_FLOAT_EQ(cmds[0].fontSize, 20.0f);
    t->setAlignment(TextAnchor::LowerRight);
    cmds = TextCommands();
    EXPECT_FLOAT_EQ(cmds[0].screenRect.xMax(), 640.0f);
    EXPECT_FLOAT_EQ(cmds[0].screenRect.y, 910.0f);
}

}  // namespace
