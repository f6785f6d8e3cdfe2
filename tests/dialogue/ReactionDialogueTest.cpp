// Reaction lines: the switches an NPC reaction writes, the row tests, random groups, and rows
// opened by id staying in the table of the reaction shown before.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Bundle.h"
#include "engine/core/Random.h"
#include "tests/dialogue/ConversationFixture.h"

namespace {

using DType = CustomDialogue::DialogueType;

// The results cell of a row that ends with one plain answer: no condition, no chain to another row
// and no variable change.
constexpr const char* kNone = "[cond]none[body]Ok[type]none[varchange]none";

// Starts from an empty custom table and two linked delivery rows. A test then loads the custom
// rows it needs, asks through the reactions component and reads the answer from the box or the
// switches.
class Reactions : public ConversationFixture {
  protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        Custom({});
        // D_A's one result is of type chain and its body names D_B, while D_B ends plainly. The
        // last test follows this link.
        nlohmann::json delivery = {
            {"rowNames", {"D_A", "D_B"}},
            {"rows",
             {{"", "", "", "first", "d_a_body",
               "[cond]none[body]On[type]chain[varchange]none[result-0][cond]none[body]D_B[varchange]none"},
              {"", "", "", "second", "d_b_body", kNone}}}};
        ASSERT_TRUE(deliveryTable->LoadFromText(delivery.dump(), "test"));
    }
    struct Row {
        std::string id, type, person, cond, group;
    };
    // Builds the table as two parallel arrays, so the name at an index belongs to the row at the
    // same index.
    void Custom(const std::vector<Row>& rows) {
        nlohmann::json table = {{"rowNames", nlohmann::json::array()}, {"rows", nlohmann::json::array()}};
        for (const Row& r : rows) {
            table["rowNames"].push_back(r.id);
            // Cells go by position: eight here against six in the delivery rows, as type and
            // person, condition and group come before the subject. The body is derived from the
            // id, so row ANY shows ANY_body.
            table["rows"].push_back({"", r.type, r.person, r.cond, r.group, r.id, r.id + "_body", kNone});
        }
        // A failure here returns from Custom only; a test that called it goes on with its next
        // line.
        ASSERT_TRUE(customTable->LoadFromText(table.dump(), "test"));
    }
    // at() throws for an unknown name, so a misspelt switch fails the test instead of adding an
    // entry.
    int Switch(const char* name) { return reactions->customSwitch.at(name); }
};

TEST_F(Reactions, TheAskingNpcsTierAndKindAreWrittenIntoTheSwitches) {
    struct Case {
        const char* kind;
        int reaction, tier, postCheckpoint;
        int wantTier, wantType, wantLike;
    };
    // The kind becomes a number in the type switch: normal 0, gift 1, checkpoint 3, angry 4. A
    // reaction of -1 is written as like 0, and a gift keeps tier 5 where anger is cut to 3.
    const Case cases[] = {
        {"normal", -1, 0, 0, 1, 0, 0},       // a tier below 2 becomes 1
        {"angry", -1, 5, 0, 3, 4, 0},        // anger caps at 3
        {"gift", 1, 5, 0, 5, 1, 1},          //
        {"checkpoint", -1, 4, 1, -1, 3, 0},  // after the checkpoint effect only post_checkpoint rows
    };
    for (const Case& c : cases) {
        // The custom table is empty here, so the switches have to be written even when no row
        // answers.
        reactions->CheckDialogue("mira", c.kind, c.reaction, c.tier, true, c.postCheckpoint);
        EXPECT_EQ(Switch("tier"), c.wantTier) << c.kind;
        EXPECT_EQ(Switch("type"), c.wantType) << c.kind;
        EXPECT_EQ(Switch("like"), c.wantLike) << c.kind;
        EXPECT_EQ(Switch("post_checkpoint"), c.postCheckpoint) << c.kind;
    }
    // This check writes tier 0 and the defeated check after it writes world 2, so a tier still at
    // 0 shows that the second check left it alone.
    reactions->CheckPetDialogue("pet_biscuit", 0, 1, 1);
    reactions->CheckDefeatedDialogue("mira", 2);
    EXPECT_EQ(Switch("tier"), 0) << "switches are not reset between checks";
    EXPECT_EQ(Switch("world"), 2);
}

TEST_F(Reactions, TheFirstRowOfThatPersonKindAndConditionIsShown) {
    // Table order decides between rows that fit. At tier 1 the first two rows miss on person or
    // kind and TIER_3 on its condition, so ANY is shown; at tier 4 TIER_3 passes and stands before
    // ANY. LATER is never reached.
    Custom({{"OTHER", "normal", "guard_pell", "", ""},
            {"WRONG_KIND", "gift", "mira", "", ""},
            {"TIER_3", "normal", "mira", "tier >= 3", ""},
            {"ANY", "normal", "mira", "", ""},
            {"LATER", "normal", "mira", "", ""}});
    EXPECT_TRUE(reactions->CheckDialogue("mira", "normal", -1, 1));
    EXPECT_EQ(Shown(), "ANY");
    EXPECT_EQ(reactions->dialogueType, DType::CUSTOM);
    EXPECT_TRUE(box->customDialogue);
    EXPECT_EQ(box->CurDialogue()->subject, "Mira Dawnpetal") << "the catalogue's display name";
    EXPECT_EQ(box->CurDialogue()->subjectRaw, "[mira]");
    EXPECT_EQ(box->subject->text(), "mira");
    EXPECT_EQ(box->body->text(), "ANY_body");

    EXPECT_TRUE(reactions->CheckDialogue("mira", "normal", -1, 4));
    EXPECT_EQ(Shown(), "TIER_3");
    EXPECT_FALSE(reactions->CheckDialogue("mira", "receive"));
    EXPECT_EQ(reactions->dialogueType, DType::CUSTOM) << "a check that finds nothing keeps the type";
}

TEST_F(Reactions, AGroupDrawsAnyMemberWhateverItsOwnTests) {
    // G1 fits the question and leads to its group, from which the draw is made. G2 can then appear
    // although its person, kind and condition all fail.
    Custom({{"G1", "normal", "mira", "", "grp"},
            {"G2", "angry", "guard_pell", "tier = 9", "grp"},
            {"G3", "normal", "mira", "", "grp"},
            {"SOLO", "gift", "mira", "", "solo"}});
    // A fixed seed keeps the counts below the same from run to run. An even draw gives each of the
    // three rows about 30 of 90, so the bound of 15 leaves wide room.
    engine::Random::InitState(11);
    std::map<std::string, int> seen;
    for (int i = 0; i < 90; ++i) {
        ASSERT_TRUE(reactions->CheckDialogue("mira", "normal"));
        ++seen[Shown()];
    }
    EXPECT_EQ(seen.size(), 3u);
    for (const char* g : {"G1", "G2", "G3"}) EXPECT_GT(seen[g], 15) << g;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(reactions->CheckDialogue("mira", "gift", 1));
        EXPECT_EQ(Shown(), "SOLO");
    }
}

TEST_F(Reactions, TheShippedPetAndMerchantRowsAnswerWhatTheTownAsks) {
    // The shipped tables, asked with the arguments the town's taps, feeds and checkpoints pass.
    for (SheetTableBase* table : std::initializer_list<SheetTableBase*>{customTable, petTable}) {
        const std::string path = "Dialogue/" + std::string(table->typeName());
        auto asset =
            engine::Bundle::Current()->LoadText(engine::Bundle::KeyFor(path, engine::Bundle::kTextSuffix));
        ASSERT_NE(asset, nullptr) << path;
        ASSERT_TRUE(table->LoadFromText(asset->text(), path));
    }
    struct Ask {
        const char* why;
        bool pet;
        const char* target;
        int tier, like, unlocked;  // for a merchant: tier 0, like unused, unlocked = post checkpoint
        // The ids that may answer; where two are listed, either is accepted.
        std::vector<std::string> rows;
    };
    const Ask asks[] = {
        {"a stray tapped", true, "pet_biscuit", 0, -1, 0, {"BISCUIT_NOT_ADOPTED_1", "BISCUIT_NOT_ADOPTED_2"}},
        {"the adopted pet tapped", true, "pet_biscuit", 0, -1, 2, {"BISCUIT_ADOPTED_1"}},
        {"fed a liked food", true, "pet_biscuit", 3, 1, -1, {"BISCUIT_HAPPY_1"}},
        {"fed anything else", true, "pet_biscuit", 3, 0, -1, {"BISCUIT_DISLIKE_1"}},
        {"the pedlar on the road",
         false,
         "travelling_merchant_1",
         0,
         -1,
         0,
         {"TRAVEL_MERCHANT_1_CHECKPOINT_A"}},
        {"the pedlar after his effect",
         false,
         "travelling_merchant_1",
         0,
         -1,
         1,
         {"TRAVEL_MERCHANT_1_CHECKPOINT_B"}},
        {"the trader on the road",
         false,
         "travelling_merchant_bundle",
         0,
         -1,
         0,
         {"BUNDLE_MERCHANT_CHECKPOINT_A"}},
    };
    for (const Ask& a : asks) {
        const bool opened = a.pet
                                ? reactions->CheckPetDialogue(a.target, a.tier, a.like, a.unlocked)
                                : reactions->CheckDialogue(a.target, "checkpoint", -1, 0, false, a.unlocked);
        ASSERT_TRUE(opened) << a.why;
        EXPECT_NE(std::find(a.rows.begin(), a.rows.end(), Shown()), a.rows.end()) << a.why << ": " << Shown();
        EXPECT_FALSE(box->body->text().empty()) << a.why;
        // Taps the line away before the next question is asked.
        Tap();
    }
}

TEST_F(Reactions, RowsOpenedByIdComeFromTheTableOfTheTypeAndChainsStayThere) {
    // With no type set the lookup falls to the delivery table, which the warning names. Its two
    // blanks in a row are the empty id printed between them.
    EXPECT_FALSE(reactions->OpenDialogueByID("", "mira"));
    EXPECT_EQ(Warnings("Dialogue ID -  does not exist in Delivery Dialogue DB"), 1);

    // The failed open must leave the type at NONE, or the next call would not show that a
    // successful one sets it to DELIVERY.
    ASSERT_EQ(reactions->dialogueType, DType::NONE);
    EXPECT_TRUE(reactions->OpenDialogueByID("D_A", "mira"));
    EXPECT_EQ(reactions->dialogueType, DType::DELIVERY);
    EXPECT_EQ(box->body->text(), "d_a_body");
    box->NextButtonClicked();  // the chain result names the next row of the same table
    EXPECT_EQ(Shown(), "D_B");
    EXPECT_EQ(box->CurState(), UIDialogueController::State::DIALOGUE);
    EXPECT_EQ(reactions->dialogueType, DType::DELIVERY);
    Tap();
    EXPECT_EQ(reactions->dialogueType, DType::NONE) << "the close resets the type";

    Custom({{"C_ROW", "normal", "mira", "", ""}});
    // Set by hand, the type now picks the custom table, so D_A is not found although the delivery
    // table still holds it.
    reactions->dialogueType = DType::CUSTOM;
    EXPECT_FALSE(reactions->OpenDialogueByID("D_A", "mira")) << "the custom table has no such row";
    EXPECT_TRUE(reactions->OpenDialogueByID("C_ROW", "mira"));
}

}  // namespace
