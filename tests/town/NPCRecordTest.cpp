// The NPC record: love arithmetic, the saved JSON, the private catalogue copy and the two
// love-driven rolls.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "game/records/NPC.h"

namespace {

// Builds NPC and NPC::Save objects by hand or from JSON and checks what their methods return. Love
// enters a save in two ways: setLove holds it to 0 to 5, while a JSON text may name a value beyond
// those bounds. Reading differs too: love() is the stored value and Love() is that value less
// hateCharge. Tests that need only the record use TEST, and most that belong with the town's
// catalogue, log or random rolls use this fixture. The rolls are seeded first, so a run repeats
// exactly.
class NPCRecord : public TownFixture {
  protected:
    // The id is fixed to "mira", so a test that needs the unlock must pass that same id in one of
    // the two lists. A test that wants another character changes prefabID on the returned copy.
    NPC Dateable(std::vector<float> perc) {
        NPC npc("mira");
        npc.dateable.isDateable = true;
        npc.dateable.appearancePerc = std::move(perc);
        return npc;
    }
};

TEST(NPCSave, LoveWritesStayWithinZeroAndFiveAndLeaveTheChargeAlone) {
    struct Case {
        float raw, charge, write, love, effective;
    };
    const Case cases[] = {
        {3.0f, 0.0f, 7.0f, 5.0f, 5.0f},   // above the top
        {3.0f, 0.0f, -2.0f, 0.0f, 0.0f},  // below zero
        {3.0f, 0.5f, 4.0f, 4.0f, 3.5f},   // the charge stays and still counts
        {0.2f, 0.5f, 0.2f, 0.2f, 0.0f},   // the effective love never goes negative
    };
    for (const Case& c : cases) {
        NPC::Save save;
        save.setLove(c.raw);
        // The charge is set between the two writes, so a setLove that cleared or folded it would
        // fail the hateCharge check below.
        save.hateCharge = c.charge;
        save.setLove(c.write);
        EXPECT_FLOAT_EQ(save.love(), c.love) << c.write;
        EXPECT_FLOAT_EQ(save.hateCharge, c.charge);
        EXPECT_FLOAT_EQ(save.Love(), c.effective) << c.write;
    }
}

// 3.0 less 0.5 is 2.5 both before and after the reset. What changes is where the value lives: it
// moves into the stored love and the charge drops to 0, so the same charge cannot be subtracted
// twice.
TEST(NPCSave, ResetHateChargeFoldsTheChargeIntoLove) {
    NPC::Save save;
    save.setLove(3.0f);
    save.hateCharge = 0.5f;
    EXPECT_FLOAT_EQ(save.Love(), 2.5f);
    save.ResetHateCharge();
    EXPECT_FLOAT_EQ(save.love(), 2.5f);
    EXPECT_FLOAT_EQ(save.hateCharge, 0.0f);
}

TEST(NPCSave, TheFileHasNoUpperBoundAndAMissingPetReadsAsADefaultRecord) {
    NPC npc("pet_biscuit");
    // 9 lies above the bound on purpose: the constructor has to bring both love and prevLoveLevel
    // down to 5.
    npc.dateable.defaultLove = 9.0f;
    NPC::Save fresh(npc);
    EXPECT_FLOAT_EQ(fresh.love(), 5.0f) << "a new save starts within the bounds";
    EXPECT_FLOAT_EQ(fresh.prevLoveLevel, 5.0f);
    const std::string json = engine::ToJson(fresh);
    // The upper bound must not become a key of the saved text. The second search includes the
    // quotes, so it matches the exact key and not a longer name such as prevLoveLevel.
    EXPECT_EQ(json.find("maxLove"), std::string::npos);
    EXPECT_NE(json.find("\"love\""), std::string::npos);

    NPC::Save read;
    // With no pet object in the text, the pet part keeps its defaults: "tap1" unlocked and not
    // adopted. The notification id likewise stays at -1.
    ASSERT_TRUE(engine::FromJson(R"({"prefabID":"pet_biscuit","love":2.5})", read));
    EXPECT_FLOAT_EQ(read.love(), 2.5f);
    EXPECT_EQ(read.pet.unlockedActions, std::vector<std::string>{"tap1"});
    EXPECT_FALSE(read.pet.isAdopted);
    EXPECT_EQ(read.GiftNotificationID(), -1);
}

TEST(NPCSave, GiftRecordsKeepTheFirstReactionOfAnItem) {
    NPC::Save save;
    EXPECT_EQ(save.GetGiftGiven("ITEM-3"), -1);
    EXPECT_TRUE(save.AddGiftGiven({"ITEM-3", 1, "1"}, true));
    EXPECT_FALSE(save.AddGiftGiven({"ITEM-3", 2, "2"}, true));
    // Passing false lets the duplicate in, yet the lookup still answers 1 from the first record
    // and not 2 from the newer one. Event gifts have no such flag and refuse the second entry
    // outright.
    EXPECT_TRUE(save.AddGiftGiven({"ITEM-3", 2, "2"}, false));
    EXPECT_EQ(save.GetGiftGiven("ITEM-3"), 1);
    EXPECT_TRUE(save.GiftSameLikePrev("ITEM-3"));
    EXPECT_TRUE(save.AddEventGiftGiven({"ITEM-146", 1, "3"}));
    EXPECT_FALSE(save.AddEventGiftGiven({"ITEM-146", 3, "4"}));
    EXPECT_EQ(save.eventGiftList.size(), 1u);
    save.pet.AddPetActions("tap2");
    // "tap1" is unlocked by default, so adding it again changes nothing, and "tap2" keeps its
    // place after it.
    save.pet.AddPetActions("tap1");
    EXPECT_EQ(save.pet.unlockedActions, (std::vector<std::string>{"tap1", "tap2"}));
}

TEST_F(NPCRecord, ABadStampCountsAsEmptyAndIsLoggedOnce) {
    // A millisecond stamp of this size does not fit in 32 bits, so the result has to be a 64-bit
    // value.
    EXPECT_EQ(NPC::Save::ParseStamp("1700000000000", "mira"), 1700000000000LL);
    EXPECT_FALSE(NPC::Save::ParseStamp("", "mira"));
    EXPECT_FALSE(NPC::Save::ParseStamp("12:30 yesterday", "mira"));
    // The same bad text is parsed a second time so that the count of 1 proves the repeat stays
    // silent.
    EXPECT_FALSE(NPC::Save::ParseStamp("12:30 yesterday", "mira"));
    EXPECT_EQ(engine::Log::Count("12:30 yesterday"), 1);
}

TEST_F(NPCRecord, NPCDataIsAPrivateCopyFoundByNameOrId) {
    NPC::Save save;
    save.prefabID = "mira";
    save.displayName = "Mira Dawnpetal";
    std::shared_ptr<const NPC> copy = save.NPCData();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->prefabID, "mira");
    CharData::NPCPtr shared = init->_curCharData->GetNPCDataByPrefabID("mira");
    EXPECT_NE(copy.get(), shared.get()) << "a copy, not the catalogue's own record";
    // Equal pointers show that the save holds on to its copy and does not make a new one per call.
    EXPECT_EQ(save.NPCData(), copy) << "kept once found";

    NPC::Save byId;
    byId.prefabID = "mira";
    // "Mira Dawnpetal" in lower case with an underscore for the space gives this form, and either
    // spelling finds the record.
    byId.displayName = "mira_dawnpetal";
    EXPECT_TRUE(byId.NPCData()) << "the id form of the display name matches";
    NPC::Save none;
    none.prefabID = "nobody";
    EXPECT_FALSE(none.NPCData());
}

TEST_F(NPCRecord, CanGiftNeedsTheUnlockTheDateableFlagAndTheSmallestGiftLevel) {
    NPC npc = Dateable({});
    npc.dateable.giftList = {{2.0f, "ITEM-1", 1}, {4.0f, "ITEM-2", 1}};
    NPC::Save save(npc);
    save.setLove(2.5f);
    EXPECT_FALSE(save.CanGift(npc, {}, {})) << "not unlocked";
    EXPECT_TRUE(save.CanGift(npc, {"mira"}, {}));
    EXPECT_TRUE(save.CanGift(npc, {}, {"mira"}));
    save.hateCharge = 1.0f;
    EXPECT_FALSE(save.CanGift(npc, {"mira"}, {})) << "the charge lowers the love below the first level";
    npc.dateable.giftList.clear();
    save.hateCharge = 0.0f;
    EXPECT_FALSE(save.CanGift(npc, {"mira"}, {})) << "an empty gift list never gives";
    // A level of 0 is met by any love and the id is listed, so the refusal can come only from the
    // dateable flag.
    npc.dateable.giftList = {{0.0f, "ITEM-1", 1}};
    npc.dateable.isDateable = false;
    EXPECT_FALSE(save.CanGift(npc, {"mira"}, {}));
}

// The whole part of the love, held to 1 to 5, picks the entry: 0.6 reads the first, 2.9 the second
// and 7 the fifth. Love 3 with a one-entry list finds no third entry and counts as chance 0.
TEST_F(NPCRecord, TheCheckpointRollUsesTheLoveLevelsChanceWithinBounds) {
    struct Case {
        const char* json;  // the saved record: love may be outside what the game writes
        std::vector<float> perc;
        bool expected;
    };
    const Case cases[] = {
        {R"({"prefabID":"mira","love":0.6})", {1, 0, 0, 0, 0}, true},   // below 1 uses the first
        {R"({"prefabID":"mira","love":2.9})", {0, 1, 0, 0, 0}, true},   // level 2
        {R"({"prefabID":"mira","love":2.9})", {1, 0, 1, 1, 1}, false},  // ...and nothing else
        {R"({"prefabID":"mira","love":5})", {0, 0, 0, 0, 1}, true},
        {R"({"prefabID":"mira","love":7})", {0, 0, 0, 0, 1}, true},  // above 5: the last entry
        {R"({"prefabID":"mira","love":3})", {1}, false},             // a short list reads 0
    };
    for (const Case& c : cases) {
        NPC::Save save;
        ASSERT_TRUE(engine::FromJson(c.json, save));
        // Chances of 1 and 0 must give the same answer for all twenty seeds, so a pass cannot come
        // from a lucky draw.
        for (int seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(static_cast<std::uint32_t>(seed));
            EXPECT_EQ(save.LoveIsInTheAir(Dateable(c.perc), {}, {}), c.expected) << c.json;
        }
    }
    // A chance in between wins some draws and loses others.
    NPC::Save half;
    half.setLove(1.0f);
    int wins = 0;
    // About 200 wins are expected from 400 draws at 0.5, with a standard deviation of 10. The
    // limits of 140 and 260 lie six deviations away and still catch a roll that ignores the
    // chance.
    engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) wins += half.LoveIsInTheAir(Dateable({0.5f, 0, 0, 0, 0}), {}, {}) ? 1 : 0;
    EXPECT_GT(wins, 140);
    EXPECT_LT(wins, 260);

    // With a chance of 1 at each level the roll itself cannot fail, so the first refusal comes
    // from the missing id in the last list.
    NPC dahlia = Dateable({1, 1, 1, 1, 1});
    dahlia.prefabID = "dahlia";
    NPC::Save hers(dahlia);
    EXPECT_FALSE(hers.LoveIsInTheAir(dahlia, {}, {})) << "she comes only once met";
    EXPECT_TRUE(hers.LoveIsInTheAir(dahlia, {}, {"dahlia"}));
    NPC notDateable = Dateable({1, 1, 1, 1, 1});
    notDateable.dateable.isDateable = false;
    EXPECT_FALSE(hers.LoveIsInTheAir(notDateable, {"mira"}, {}));
}

TEST(NPCRecordFromId, TheNameIsTheIdInWords) {
    EXPECT_EQ(NPC("valentine_merchant").displayName, "Valentine Merchant");
    // Leading, doubled and trailing underscores add no empty words or extra spaces to the name.
    EXPECT_EQ(NPC("__odd__name_").displayName, "Odd Name");
    EXPECT_EQ(NPC("valentine_merchant").npcType, "general");
}

}  // namespace
