/*
 * Checks random picks, shuffles and random subsets of lists and arrays, both for their results and
 * for the random numbers they use up. A scripted source hands out listed values and records the
 * ranges asked for, which makes a result traceable by hand; the global source is checked by
 * counting draws or by seeding it again. The number of draws is part of the behaviour, since one
 * draw more or less shifts all later values of a seeded sequence.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RandomTestSupport.h"
#include "base/Extensions/ArrayExtensions.h"
#include "base/Extensions/ListExtensions.h"

namespace {

using testing_random::GlobalDrawsTaken;
using testing_random::ScriptedRandom;
using Torvin::Base::ArrayExtensions;
using Torvin::Base::ListExtensions;
using Range = std::pair<int, int>;

TEST(ListExtensions, IsNullOrEmptyAcceptsAMissingList) {
    const std::vector<int*>* missing = nullptr;
    const std::vector<int*> none;
    // A single null element still makes the list non-empty: the size counts, not the contents.
    const std::vector<int*> oneNull{nullptr};
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&none));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(none));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&oneNull));
}

TEST(CollectionRandomPick, EmptyCollectionsGiveTheDefaultWithoutDrawing) {
    const std::vector<std::string> noWords;
    const std::vector<int*> noPointers;
    const std::array<int, 0> noNumbers{};
    EXPECT_EQ(GlobalDrawsTaken([&] { EXPECT_EQ(ListExtensions::GetRandom(noWords), ""); }), 0);
    EXPECT_EQ(GlobalDrawsTaken([&] { EXPECT_EQ(ListExtensions::GetRandom(noPointers), nullptr); }), 0);
    EXPECT_EQ(GlobalDrawsTaken([&] { EXPECT_EQ(ArrayExtensions::GetRandom(noNumbers), 0); }), 0);

    // The script is empty, and a draw would also show up in rangeCalls.
    ScriptedRandom r({});
    EXPECT_EQ(ListExtensions::GetRandom(noWords, r), "");
    EXPECT_EQ(ArrayExtensions::GetRandom(noNumbers, r), 0);
    EXPECT_TRUE(r.rangeCalls.empty());

    // Starts with a value on purpose, to show that a failed pick resets the output to the default
    // and does not leave the old content.
    std::string word = "stale";
    EXPECT_FALSE(ListExtensions::TryGetRandom(noWords, word));
    EXPECT_EQ(word, "");
    int number = 7;
    EXPECT_FALSE(ArrayExtensions::TryGetRandom(noNumbers, r, number));
    EXPECT_EQ(number, 0);
}

TEST(CollectionRandomPick, PicksTheItemAtTheDrawnIndex) {
    const std::vector<std::string> words{"a", "b", "c"};
    const std::array<int, 3> numbers{10, 20, 30};
    // One value for each pick below, in order: index 2 gives c, 1 gives 20, 0 gives a and 2 gives
    // 30.
    ScriptedRandom r({2, 1, 0, 2});
    EXPECT_EQ(ListExtensions::GetRandom(words, r), "c");
    EXPECT_EQ(ArrayExtensions::GetRandom(numbers, r), 20);
    std::string word;
    EXPECT_TRUE(ListExtensions::TryGetRandom(words, r, word));
    EXPECT_EQ(word, "a");
    int number = 0;
    EXPECT_TRUE(ArrayExtensions::TryGetRandom(numbers, r, number));
    EXPECT_EQ(number, 30);
    // The upper bound is exclusive: with three items the range 0 to 3 yields index 0, 1 or 2.
    EXPECT_EQ(r.rangeCalls, (std::vector<Range>{{0, 3}, {0, 3}, {0, 3}, {0, 3}}));

    // With one item the index can only be 0, so the global source needs no seed here.
    const std::vector<int> one{5};
    int only = 0;
    EXPECT_TRUE(ListExtensions::TryGetRandom(one, only));
    EXPECT_EQ(only, 5);
    const int builtIn[] = {8};
    EXPECT_TRUE(ArrayExtensions::TryGetRandom(builtIn, only));
    EXPECT_EQ(only, 8);
}

TEST(CollectionShuffle, SwapsEachSlotWithADrawnPartnerFromItOn) {
    // Partners 2, 3, 2, 3 on a b c d: slot 0 takes c (c b a d), slot 1 takes d (c d a b), slots 2 and 3 keep theirs.
    const std::vector<std::string> expected{"c", "d", "a", "b"};
    // The lower bound moves up with the slot, so settled slots are not touched again and a slot
    // may draw itself. The last slot draws too, although 3 is its only choice.
    const std::vector<Range> asked{{0, 4}, {1, 4}, {2, 4}, {3, 4}};

    std::vector<std::string> list{"a", "b", "c", "d"};
    ScriptedRandom forList({2, 3, 2, 3});
    ListExtensions::Shuffle(list, forList);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(forList.rangeCalls, asked);

    std::array<std::string, 4> array{"a", "b", "c", "d"};
    ScriptedRandom forArray({2, 3, 2, 3});
    ArrayExtensions::Shuffle(array, forArray);
    // Compared element by element because a std::array and a std::vector have no common equality
    // operator.
    EXPECT_TRUE(std::equal(array.begin(), array.end(), expected.begin()));
    EXPECT_EQ(forArray.rangeCalls, asked);
}

TEST(CollectionShuffle, OneItemDrawsOnceAndNoItemsDrawNothing) {
    std::vector<int> one{4}, none;
    std::array<int, 1> single{4};
    // Two values for three shuffles: the empty list must not take one.
    ScriptedRandom r({0, 0});
    ListExtensions::Shuffle(one, r);
    ArrayExtensions::Shuffle(single, r);
    ListExtensions::Shuffle(none, r);
    EXPECT_EQ(r.rangeCalls, (std::vector<Range>{{0, 1}, {0, 1}}));
    EXPECT_EQ(one, std::vector<int>{4});

    EXPECT_EQ(GlobalDrawsTaken([&] { ListExtensions::Shuffle(one); }), 1);
    EXPECT_EQ(GlobalDrawsTaken([&] { ListExtensions::Shuffle(none); }), 0);
    int five[] = {1, 2, 3, 4, 5};
    // One draw per slot, the last included, so five items take five and not four.
    EXPECT_EQ(GlobalDrawsTaken([&] { ArrayExtensions::Shuffle(five); }), 5);
}

TEST(CollectionShuffle, GivesAPermutationThatASeedRepeats) {
    const std::vector<int> source{1, 2, 3, 4, 5, 6, 7, 8};

    std::vector<int> a = source, b = source;
    // Two sources with one seed, so that the first shuffle does not advance the numbers of the
    // second.
    engine::SeededRandom ra(42), rb(42);
    ListExtensions::Shuffle(a, ra);
    ListExtensions::Shuffle(b, rb);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), source.begin()));
    EXPECT_NE(a, source);  // a fixed seed, so no flake: this one moves something

    std::vector<int> c = source, d = source;
    engine::Random::InitState(42);
    ListExtensions::Shuffle(c);
    // The global source is one shared sequence. Without seeding it again, d would be shuffled with
    // the numbers that follow those used for c.
    engine::Random::InitState(42);
    ListExtensions::Shuffle(d);
    EXPECT_EQ(c, d);
    EXPECT_TRUE(std::is_permutation(c.begin(), c.end(), source.begin()));
}

TEST(ListExtensionsRandomItems, SortsByOneKeyPerItemStablyAndTakesTheFirstCount) {
    // Keys 5, 1, 5, 0 for a b c d: ascending d (0), b (1), then a before c (both 5, list order kept).
    const std::vector<std::string> list{"a", "b", "c", "d"};
    ScriptedRandom r({5, 1, 5, 0});
    EXPECT_EQ(ListExtensions::GetRandomItems(list, r, 3), (std::vector<std::string>{"d", "b", "a"}));
    EXPECT_EQ(r.nextCalls, 4);  // one key per item, whatever the count
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"}));

    // From the global source the keys are values drawn in list order.
    engine::Random::InitState(8);
    std::vector<std::pair<float, std::string>> keyed;
    for (const auto& item : list) keyed.emplace_back(engine::Random::value(), item);
    // Compares the keys alone and is stable, so equal keys keep list order. Sorting the pairs
    // directly would order equal keys by their strings instead.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // Rewinds the global source, so GetRandomItems draws the same four keys as the loop above.
    engine::Random::InitState(8);
    const auto picked = ListExtensions::GetRandomItems(list, 2);
    // A count of 2 takes the items with the two smallest keys, in key order and not in list order.
    EXPECT_EQ(picked, (std::vector<std::string>{keyed[0].second, keyed[1].second}));
}

TEST(ListExtensionsRandomItems, CountsOutsideTheListSize) {
    const std::vector<int> three{1, 2, 3};
    EXPECT_TRUE(ListExtensions::GetRandomItems(three, 0).empty());
    // A negative count is treated like 0 and does not throw.
    EXPECT_TRUE(ListExtensions::GetRandomItems(three, -1).empty());
    // A count above the size is capped: all three items come back once each, in random order.
    const auto all = ListExtensions::GetRandomItems(three, 10);
    // is_permutation looks at as many elements of three as the result holds, so a result that is
    // too short could pass; the size check rules that out.
    EXPECT_TRUE(std::is_permutation(all.begin(), all.end(), three.begin()) && all.size() == 3);
    // Equal values count as separate items, so both sevens come back.
    EXPECT_EQ(ListExtensions::GetRandomItems(std::vector<int>{7, 7}, 2), (std::vector<int>{7, 7}));

    engine::SeededRandom ra(5), rb(5);
    EXPECT_EQ(ListExtensions::GetRandomItems(three, ra, 2), ListExtensions::GetRandomItems(three, rb, 2));
}

}  // namespace
