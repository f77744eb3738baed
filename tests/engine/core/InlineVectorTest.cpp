#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/InlineVector.h"

namespace {

using Item = std::shared_ptr<int>;

Item Make(int value) {
    return std::make_shared<int>(value);
}

template <class List>
std::vector<int> Values(const List& list) {
    std::vector<int> values;
    for (const Item& item : list) values.push_back(item ? *item : -1);
    return values;
}

// Every case runs with two elements kept inline and with none (a list that is always on the heap
// once it holds anything).
template <class List>
class InlineVectorTest : public ::testing::Test {};
template <std::size_t N>
struct WithInline {
    using List = Engine::InlineVector<Item, N>;
    static constexpr std::size_t kInline = N;
};
using InlineSizes = ::testing::Types<WithInline<2>, WithInline<0>>;
TYPED_TEST_SUITE(InlineVectorTest, InlineSizes);

// Elements are shared pointers so that a lost, doubled or leaked element shows in the use counts
// (and in the sanitizer's leak report).
TYPED_TEST(InlineVectorTest, GrowsOutOfTheInlineStorageAndBackWithoutLosingElements) {
    using List = typename TypeParam::List;
    Item kept = Make(0);
    List list;
    EXPECT_EQ(list.capacity(), TypeParam::kInline);
    for (int i = 0; i < 5; ++i) list.push_back(i == 0 ? kept : Make(i));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GE(list.capacity(), 5u);
    EXPECT_EQ(kept.use_count(), 2);

    list.erase(list.begin() + 1, list.begin() + 4);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 4}));
    list.shrink_to_fit();
    EXPECT_EQ(list.capacity(), std::max<std::size_t>(TypeParam::kInline, 2));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 4}));
    EXPECT_EQ(kept.use_count(), 2);

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(kept.use_count(), 1);
}

TYPED_TEST(InlineVectorTest, InsertsAndErasesAtAnyPosition) {
    using List = typename TypeParam::List;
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

TYPED_TEST(InlineVectorTest, CopiesAndMovesFromInlineAndHeapStorage) {
    using List = typename TypeParam::List;
    for (const int size : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(size);
        List source;
        for (int i = 0; i < size; ++i) source.push_back(Make(i));
        const std::vector<int> expected = Values(source);

        List copy(source);
        EXPECT_EQ(Values(copy), expected);
        if (size > 0) {
            EXPECT_EQ(source[0].use_count(), 2);
        }

        List moved(std::move(copy));
        EXPECT_EQ(Values(moved), expected);
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
        if (size > 0) {
            EXPECT_EQ(source[0].use_count(), 2);
        }

        List assigned{Make(9), Make(9), Make(9)};
        assigned = std::move(moved);
        EXPECT_EQ(Values(assigned), expected);
        assigned = source;
        EXPECT_EQ(Values(assigned), expected);
        if (size > 0) {
            EXPECT_EQ(source[0].use_count(), 2);
        }
    }
}

TYPED_TEST(InlineVectorTest, AppendingAnElementOfTheFullListItselfIsSafe) {
    using List = typename TypeParam::List;
    List list{Make(7), Make(8)};
    list.shrink_to_fit();     // full whatever the inline size
    list.push_back(list[0]);  // the list is full: the source element moves while the list grows
    EXPECT_EQ(Values(list), (std::vector<int>{7, 8, 7}));
    EXPECT_EQ(list[0].get(), list[2].get());
}

}  // namespace
