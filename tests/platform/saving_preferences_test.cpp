/*
 * Checks that a wrapper passes preference calls on to another store and runs a save function after
 * them. Counting the saves shows the rule: one per change outside a group, and one for a whole
 * nest of groups.
 */
#include "platform/saving_preferences.hpp"

#include <gtest/gtest.h>

#include "platform/memory_preferences.hpp"

namespace vistaloom {
namespace {

TEST(SavingPreferences, SavesAfterEachChangeAndOnceAfterTheOutermostGroup) {
    MemoryPreferences store;
    int saves = 0;
    SavingPreferences preferences(store, [&saves] { ++saves; });

    EXPECT_TRUE(preferences.SetInt("stars", 3));
    preferences.DeleteKey("stars");
    EXPECT_EQ(saves, 2);

    preferences.BeginGroup();
    preferences.SetString("theme", "sea");
    preferences.BeginGroup();
    preferences.SetFloat("volume", 0.5f);
    // Ending the inner group steps out one level, so the count stays at 2.
    EXPECT_TRUE(preferences.EndGroup());
    EXPECT_EQ(saves, 2) << "nothing is saved inside a group";
    EXPECT_TRUE(preferences.EndGroup());
    EXPECT_EQ(saves, 3);

    EXPECT_EQ(store.GetString("theme"), "sea");
    EXPECT_FLOAT_EQ(preferences.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(preferences.HasKey("stars"));
}

}  // namespace
}  // namespace vistaloom
