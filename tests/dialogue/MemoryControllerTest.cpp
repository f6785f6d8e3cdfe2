// The memory lookups the bond screens ask for.
#include <gtest/gtest.h>

#include "dialogue/DialogueFixture.h"
#include "game/dialogue/MemoryController.h"

namespace {

TEST_F(DialogueFixture, MemoryStatusesAreFoundThroughTheirDefinitionsTarget) {
    auto* memories = holder->AddComponent<MemoryController>();
    MemoryList picnic, forge;
    picnic.memoryID = "mira_picnic";
    picnic.targetID = "mira";
    forge.memoryID = "borren_forge";
    forge.targetID = "blacksmith";
    memories->memoryLists = {picnic, forge};
    for (const char* id : {"mira_picnic", "gone_memory", "borren_forge"}) {
        MemoryStatus s;
        s.memoryID = id;
        memories->AddMemoryStatus(s);
    }
    MemoryStatus again;
    again.memoryID = "mira_picnic";
    again.itemID = "ITEM-1";
    memories->AddMemoryStatus(again);

    const auto mira = memories->GetMemoryStatusesByTargetID("mira");
    ASSERT_EQ(mira.size(), 2u);
    EXPECT_EQ(mira[1].itemID, "ITEM-1") << "unlock order";
    EXPECT_TRUE(memories->GetMemoryStatusesByTargetID("old_tamsin").empty());
    EXPECT_TRUE(memories->GetMemoryStatusesByTargetID("").empty())
        << "a record without definition matches nobody";
    EXPECT_FALSE(memories->GetMemoryStatusByID("").IsValid());
    EXPECT_TRUE(memories->HasStatusWithID("borren_forge"));
    EXPECT_FALSE(memories->GetMemoryByID("nope").IsValid());
}

}  // namespace
