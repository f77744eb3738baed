/*
 * Checks that copies of a SharedString point at one text until one of them is assigned, that empty
 * strings behave alike however they were made, and that the field layer handles a SharedString as
 * the same String kind as a std::string. Sharing is told from mere equality by SharesTextWith or
 * by comparing the addresses that str() returns.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/FieldKinds.h"
#include "engine/core/Field.h"
#include "engine/core/SharedString.h"

namespace {

using Engine::SharedString;

TEST(SharedStringTest, CopiesShareTheTextAndAssigningReplacesOnlyTheAssignedOne) {
    SharedString original(std::string("Patrol between the towers"));
    SharedString copy = original;
    EXPECT_TRUE(copy.SharesTextWith(original));
    // Equal addresses prove one text; equal characters alone would also pass for a deep copy.
    EXPECT_EQ(&copy.str(), &original.str());

    copy = "Attack";
    EXPECT_EQ(copy.str(), "Attack");
    EXPECT_EQ(original.str(), "Patrol between the towers");

    {
        // The last copy out frees the text; a copy that outlives the original keeps it.
        SharedString survivor = original;
        original = SharedString();
        EXPECT_EQ(survivor.str(), "Patrol between the towers");
    }

    SharedString moved = std::move(copy);
    EXPECT_EQ(moved.str(), "Attack");
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from string is empty
}

TEST(SharedStringTest, EmptyTextHoldsNothingAndComparesByText) {
    EXPECT_TRUE(SharedString("").empty());
    EXPECT_TRUE(SharedString(static_cast<const char*>(nullptr)).empty());
    // Both temporaries live until the whole comparison ends, so equal addresses mean that empty
    // strings return one common text, not one of their own.
    EXPECT_EQ(&SharedString().str(), &SharedString("").str());
    EXPECT_EQ(SharedString().size(), 0u);

    EXPECT_EQ(SharedString("Walk"), SharedString("Walk"));  // two texts, same characters
    EXPECT_FALSE(SharedString("Walk").SharesTextWith(SharedString("Walk")));
    EXPECT_FALSE(SharedString("Walk") == SharedString("Run"));
    EXPECT_TRUE(SharedString("Walk") == std::string_view("Walk"));
}

TEST(SharedStringTest, AsAFieldItReadsWritesAndCopiesLikeAText) {
    SharedString source;
    SharedString target("old");
    std::string plain = "plain";
    // Each FieldRef refers to the variable it was made from: what is set through sourceField is
    // later read from source itself.
    const Engine::FieldRef sourceField = Engine::MakeFieldRef(source);
    const Engine::FieldRef targetField = Engine::MakeFieldRef(target);
    const Engine::FieldRef plainField = Engine::MakeFieldRef(plain);
    ASSERT_EQ(sourceField.kind, Engine::FieldKind::String);
    ASSERT_EQ(plainField.kind, Engine::FieldKind::String);

    sourceField.SetString("Reload");
    EXPECT_EQ(sourceField.GetString(), "Reload");

    // Between two shared strings the copy shares; into a plain text it copies the characters.
    Engine::CopyFieldValue(sourceField, targetField, false);
    EXPECT_TRUE(target.SharesTextWith(source));
    Engine::CopyFieldValue(sourceField, plainField, false);
    EXPECT_EQ(plain, "Reload");
    plain = "Fire";
    // Target still shares "Reload" with source here. The copy from plain gives it another text and
    // must leave source as it was.
    Engine::CopyFieldValue(plainField, targetField, false);
    EXPECT_EQ(target.str(), "Fire");
    EXPECT_EQ(source.str(), "Reload");
}

}  // namespace
