// Tags inside line texts and speaker texts, against the shipped world and character catalogues.
#include <gtest/gtest.h>

#include "dialogue/DialogueFixture.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"

namespace {

// A text as written in the tables and the markup expected for it; both tag tests use it.
struct TagCase {
    const char* text;
    const char* shown;
};

// A c- tag opens a colour and /c closes it. Names such as Yellow are found in any case, but the
// handler's own table is asked with the name as typed, so stat_str has a colour and Stat_STR falls
// back to white. A tag that resolves to nothing loses its brackets and keeps its words.
TEST_F(DialogueFixture, LineTagsBecomeColoursNamesAndWorlds) {
    auto worlds = GameData::Load();
    ASSERT_NE(worlds, nullptr);
    // The name is shown with each word capitalised, and BARD in the tag still finds it. The ghost
    // entry has no name, so its tag stays as plain words.
    handler->charNames.push_back({"bard", "LYRA song", ""});
    handler->charNames.push_back({"ghost", "", "player"});
    const TagCase cases[] = {
        {"Hello [c-red]World[/c]!", "Hello <color=#FF0000FF>World</color>!"},
        {"[c-#00FF00]go[/c]", "<color=#00FF00>go</color>"},
        {"[c-Yellow]a[ /C ]", "<color=#FFEB04FF>a</color>"},
        {"[c-grey]a[c-gray]b[c-green]c[c-blue]d[c-black]e[c-white]f",
         "<color=#808080FF>a<color=#808080FF>b<color=#00FF00FF>c<color=#0000FFFF>d<color=#000000FF>e"
         "<color=#FFFFFFFF>f"},
        {"[c-Stat_STR]x", "<color=#FFFFFF>x"},  // asked in capitals: no colour found
        {"[c-stat_str]x", "<color=#CC3333>x"},
        {"[c-division_z]x", "<color=#FFFFFF>x"},
        {"Hi [insert-hero]!", "Hi <color=#FFCC33FF><hero>satchelier</hero></color>!"},
        {"[insert-BARD] sings", "Lyra Song sings"},
        {"[insert-ghost] and [insert-nobody]", "insert-ghost and insert-nobody"},
        {"To [village-pompon].", "To <color=#FFFFFFFF>Pompon</color>."},
        {"a [mystery] word", "a mystery word"},
        {"c-red", "<color=#FF0000FF>"},  // outside brackets a tag's form still counts
        {"   ", ""},
        {"  spaced  ", "spaced"},
        {"well-known path", "well-known path"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handler->CheckForTags(c.text, "L", worlds.get()), c.shown) << c.text;
    EXPECT_EQ(Warnings(), 0);

    EXPECT_EQ(handler->CheckForTags("[village-atlantis]", "MY_LINE", worlds.get()), "village-atlantis");
    EXPECT_EQ(Warnings("MY_LINE - Cannot find VILLAGE with such ID: atlantis"), 1);
    // The log is not cleared in between, so a total still at one means this call added no warning.
    EXPECT_EQ(handler->CheckForTags("[village-atlantis]", "MY_LINE", nullptr), "village-atlantis");
    EXPECT_EQ(Warnings(), 1) << "without a catalogue village tags stay quietly";
}

// In Grandpa>mira the left side is the name shown and the right side the character whose colour it
// takes. Bandit Chief yields no such colour, so the right side is shown plain.
TEST_F(DialogueFixture, SpeakersShowNamesInTheirColours) {
    auto chars = CharData::Load();
    ASSERT_NE(chars, nullptr);
    // The 0.5 becomes 80 in hexadecimal, giving #800000FF. It shows up only for insert-stranger,
    // the insert tag that finds no name.
    const engine::Color def{0.5f, 0.0f, 0.0f, 1.0f};
    handler->charNames.push_back({"plain", "Plain Pat", ""});
    const TagCase cases[] = {
        {"[mira]", "<color=#FF99BFFF>Mira Dawnpetal</color>"},
        {"[Grandpa>mira]", "<color=#FF99BFFF>Grandpa</color>"},
        {"[nobody_here]", "nobody_here"},
        {"[Chief>Bandit Chief]", "Bandit Chief"},
        {"[insert-Hero]", "<color=#FFCC33FF><hero>satchelier</hero></color>"},
        {"[INSERT-plain]", "Plain Pat"},
        {"[insert-stranger]", "<color=#800000FF>insert-stranger</color>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(handler->FilterTextWithCharTag(c.text, chars.get(), def), c.shown) << c.text;
    EXPECT_EQ(handler->SwapCharTagWithName("[insert-stranger]", chars.get()),
              "<color=#FFFFFFFF>insert-stranger</color>")
        << "white without a default";
}

// Colour names are compared as typed with a lower-cased table, so Stat_INT can never match and
// returns the fallback passed in, or white without one. HERO is still found among the names.
TEST_F(DialogueFixture, ColourAndNameLookupsLowerCaseOnlyTheTableSide) {
    EXPECT_EQ(handler->GetTextColor("stat_int"),
              (engine::Color{11.0f / 255.0f, 154.0f / 255.0f, 241.0f / 255.0f, 1.0f}));
    EXPECT_EQ(handler->GetTextColor("Stat_INT", engine::Color::black()), engine::Color::black());
    EXPECT_EQ(handler->GetTextColor("missing"), engine::Color::white());
    ASSERT_NE(handler->GetCharName("HERO"), nullptr);
    EXPECT_EQ(handler->GetCharName("village")->actualName, "Pompon");
    EXPECT_EQ(handler->GetCharName("nobody"), nullptr);
    handler->ResetOptionsToDefault();
    EXPECT_EQ(handler->defSubjectColor, engine::Color::white());
    // The reset leaves eight colours, so adding a default one means raising this count.
    EXPECT_EQ(handler->textColors.size(), 8u);
}

}  // namespace
