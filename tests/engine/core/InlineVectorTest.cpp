#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/InlineVector.h"

namespace {

using Item = std::shared_ptr<int>;
using List = Engine::InlineVector<Item, 2>;

Item Make(int value) {
    return std::make_shared<int>(value);
}

std::vector<int> Values(const List& list) {
    std::vector<int> values;
    for (const Item& item : list) values.push_back(item ? *item : -1);
    return values;
}

// Elements are shared pointers so that a lost, doubled or leaked element shows in the use counts
// (and in the sanitizer's leak report).
TEST(InlineVectorTest, GrowsOutOfTheInlineStorageAndBackWithoutLosingElements) {
    Item kept = Make(0);
    List list;
    EXPECT_EQ(list.capacity(), 2u);
    for (int i = 0; i < 5; ++i) list.push_back(i == 0 ? kept : Make(i));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(list.capacity(), 5u);
    EXPECT_EQ(kept.use_count(), 2);

    list.erase(list.begin() + 1, list.begin() + 4);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 4}));
    list.shrink_to_fit();
    EXPECT_EQ(list.capacity(), 2u);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 4}));
    EXPECT_EQ(kept.use_count(), 2);

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(kept.use_count(), 1);
}

TEST(InlineVectorTest, InsertsAndErasesAtAnyPosition) {
    List list{Make(1), Make(3)};
    list.insert(list.begin() + 1, Make(2));  // leaves the inline storage
    list.insert(list.begin(), Make(0));
    const std::vector<Item> tail{Make(4), Make(5)};
    list.insert(list.end(), tail.begin(), tail.end());
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    list.erase(list.begin());
    list.erase(list.begin() + 2);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 5}));
    list.resize(6);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 4, 5, -1, -1}));
    list.resize(1);
    EXPECT_EQ(Values(list), (std::vector<int>{1}));
}

TEST(InlineVectorTest, CopiesAndMovesFromInlineAndHeapStorage) {
    for (const int size : {1, 2, 3, 6}) {
        SCOPED_TRACE(size);
        List source;
        for (int i = 0; i < size; ++i) source.push_back(Make(i));
        const std::vector<int> expected = Values(source);

        List copy(source);
        EXPECT_EQ(Values(copy), expected);
        EXPECT_EQ(source[0].use_count(), 2);

        List moved(std::move(copy));
        EXPECT_EQ(Values(moved), expected);
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
        EXPECT_EQ(source[0].use_count(), 2);

        List assigned{Make(9), Make(9), Make(9)};
        assigned = std::move(moved);
        EXPECT_EQ(Values(assigned), expected);
        assigned = source;
        EXPECT_EQ(Values(assigned), expected);
        EXPECT_EQ(source[0].use_count(), 2);
    }
}

TEST(InlineVectorTest, AppendingAnElementOfTheFullListItselfIsSafe) {
    List list{Make(7), Make(8)};
    list.push_back(list[0]);  // the list is full: the source element moves while the list grows
    EXPECT_EQ(Values(list), (std::vector<int>{7, 8, 7}));
    EXPECT_EQ(list[0].get(), list[2].get());
}

}  // namespace
