#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "list/list.h"
#include "platform/clock.h"
#include "tests/support/machine_test.h"
#include "tests/support/table.h"

namespace {

class ListTest : public kt::MachineTest<> {
 protected:
  // A list of the given elements, appended in order.
  list_node* make(std::initializer_list<int*> elements) {
    list_node* list = list_new();
    for (int* e : elements) list_append(list, e);
    return list;
  }
  // The elements of a chain from the node after start, as the values they point at.
  static std::vector<int> values(list_node* start) {
    std::vector<int> seen;
    for (list_node* node = start->next; node != nullptr; node = node->next)
      seen.push_back(*static_cast<int*>(node->data));
    return seen;
  }
  // The identities of the elements, for checks where equal values must be told apart.
  static std::vector<void*> elements(list_node* list) {
    std::vector<void*> seen;
    for (list_node* node = list->next; node != nullptr; node = node->next) seen.push_back(node->data);
    return seen;
  }

  int a = 1, b = 2, c = 3, d = 4;
};

std::int16_t by_value(void* existing, void* added) {
  return static_cast<std::int16_t>(*static_cast<int*>(existing) - *static_cast<int*>(added));
}

TEST_F(ListTest, NewListHasEmptyHead) {
  list_node* list = list_new();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->data, nullptr);
  EXPECT_EQ(list->next, nullptr);
}

TEST_F(ListTest, AppendThenPopGivesFileOrderThenNull) {
  list_node* list = make({&a, &b, &c});
  EXPECT_EQ(list_pop(list), &a);
  EXPECT_EQ(list_pop(list), &b);
  EXPECT_EQ(list_pop(list), &c);
  EXPECT_EQ(list_pop(list), nullptr);
  EXPECT_EQ(list->next, nullptr);
  EXPECT_EQ(list_pop(nullptr), nullptr);
}

TEST_F(ListTest, PushGoesInFront) {
  list_node* list = make({&b});
  list_push(list, &a);
  EXPECT_EQ(values(list), (std::vector<int>{1, 2}));
}

TEST_F(ListTest, PopLastTakesFromTheBack) {
  list_node* one = make({&a});
  EXPECT_EQ(list_pop_last(one), &a);
  EXPECT_EQ(one->next, nullptr);
  EXPECT_EQ(list_pop_last(one), nullptr);

  list_node* three = make({&a, &b, &c});
  EXPECT_EQ(list_pop_last(three), &c);
  EXPECT_EQ(list_pop_last(three), &b);
  EXPECT_EQ(values(three), (std::vector<int>{1}));
  EXPECT_EQ(list_pop_last(nullptr), nullptr);
}

TEST_F(ListTest, NthAndCountStopAtTheEnd) {
  list_node* list = make({&a, &b, &c});
  EXPECT_EQ(list_nth(list, 1), &a);
  EXPECT_EQ(list_nth(list, 3), &c);
  EXPECT_EQ(list_nth(list, 4), nullptr);
  list_first(list);                       // the head's field, the cursor, now holds a node
  EXPECT_EQ(list_nth(list, 0), nullptr);  // the head's field is the cursor, not an element
  EXPECT_EQ(list_nth(list, -1), nullptr);
  EXPECT_EQ(list_nth(list_new(), 1), nullptr);
  EXPECT_EQ(list_nth(nullptr, 1), nullptr);
  EXPECT_EQ(list_count(list), 3);
  EXPECT_EQ(list_count(list_new()), 0);
  EXPECT_EQ(list_count(nullptr), 0);
}

TEST_F(ListTest, CopyReversesAndSharesElements) {
  list_node* list = make({&a, &b, &c});
  list_node* copy = list_copy(list);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, list);
  EXPECT_EQ(elements(copy), (std::vector<void*>{&c, &b, &a}));
  EXPECT_EQ(elements(list), (std::vector<void*>{&a, &b, &c}));
  EXPECT_EQ(list_copy(list_new()), nullptr);
  EXPECT_EQ(list_copy(nullptr), nullptr);
}

TEST_F(ListTest, CopyOfNothingLeavesNoListAllocated) {
  switch_on(pc::MachineConfig{false, 2 * sizeof(list_node)});  // room for two nodes
  list_node* empty = list_new();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(list_copy(empty), nullptr);
  EXPECT_NE(list_new(), nullptr);  // the second node is still free
  EXPECT_EQ(list_new(), nullptr);
}

TEST_F(ListTest, JoinLinksChainsAsTheyStand) {
  list_node* x = make({&a});
  EXPECT_EQ(list_join(nullptr, x), x);
  EXPECT_EQ(list_join(x, nullptr), x);

  // A chain behind an empty list's head follows the head directly.
  list_node* empty = list_new();
  list_node* chain = x->next;
  EXPECT_EQ(list_join(empty, chain), empty);
  EXPECT_EQ(empty->next, chain);

  // A list's head joined behind another list becomes a node of the chain: its null cursor
  // stands where an element would, and the walkers of the first list stop there.
  list_node* first = make({&b});
  list_node* second = make({&c, &d});
  EXPECT_EQ(list_join(first, second), first);
  EXPECT_EQ(first->next->next, second);
  EXPECT_EQ(list_count(first), 1);
  EXPECT_EQ(list_nth(first, 3), &c);
}

TEST_F(ListTest, InsertSortedGoesAheadOfEquals) {
  int one = 1, three_a = 3, three_b = 3, five = 5, three_new = 3;
  list_node* list = make({&one, &three_a, &three_b, &five});
  list_insert_sorted(list, &three_new, by_value);
  EXPECT_EQ(elements(list), (std::vector<void*>{&one, &three_new, &three_a, &three_b, &five}));

  list_insert_sorted(list, nullptr, by_value);
  EXPECT_EQ(list_count(list), 5);
  list_insert_sorted(nullptr, &one, by_value);  // nothing happens

  list_node* empty = list_new();
  list_insert_sorted(empty, &five, by_value);
  EXPECT_EQ(elements(empty), (std::vector<void*>{&five}));
  int six = 6;
  list_insert_sorted(list, &six, by_value);
  EXPECT_EQ(list_nth(list, 6), &six);  // past every element: at the tail
}

TEST_F(ListTest, SortPutsEqualsInReverseAndKeepsTheHead) {
  int b1 = 2, a1 = 1, b2 = 2, c1 = 3;
  list_node* list = make({&b1, &c1, &a1, &b2});
  list->data = &a1;  // the cursor is not adjusted by a sort
  list_sort(list, by_value);
  EXPECT_EQ(elements(list), (std::vector<void*>{&a1, &b2, &b1, &c1}));
  EXPECT_EQ(list->data, &a1);

  list_node* empty = list_new();
  list_sort(empty, by_value);
  EXPECT_EQ(empty->next, nullptr);
}

TEST_F(ListTest, SortNeedsOnlyOneNodeMore) {
  switch_on(pc::MachineConfig{false, 5 * sizeof(list_node)});
  int x = 9, y = 7, z = 8;
  list_node* list = make({&x, &y, &z});  // four nodes of five
  list_sort(list, by_value);
  EXPECT_EQ(elements(list), (std::vector<void*>{&y, &z, &x}));
}

TEST_F(ListTest, IterationKeepsItsCursorInTheHead) {
  list_node* one = make({&a});
  EXPECT_EQ(list_first(one), &a);
  EXPECT_EQ(one->data, nullptr);
  EXPECT_EQ(list_next(one), nullptr);

  list_node* two = make({&a, &b});
  EXPECT_EQ(list_first(two), &a);
  EXPECT_EQ(two->data, two->next->next);
  EXPECT_EQ(list_next(two), &b);
  EXPECT_EQ(list_next(two), nullptr);

  list_node* empty = list_new();
  empty->data = &c;  // left as it was
  EXPECT_EQ(list_first(empty), nullptr);
  EXPECT_EQ(empty->data, &c);
  EXPECT_EQ(list_first(nullptr), nullptr);
  EXPECT_EQ(list_next(nullptr), nullptr);
}

// list_next re-seeds the random generator from the clock each time it gives an element, and
// never once the cursor has run off the end.
TEST_F(ListTest, NextReseedsFromTheClockOnlyWhenItGivesAnElement) {
  front->set_clock(pc::civil_ms(2026, 3, 14, 15, 9, 26));
  const auto seed = static_cast<std::uint16_t>(time_now() & 0xFFFF);
  rand_seed(seed);
  const int expected = rand_next();

  list_node* list = make({&a, &b});
  list_first(list);
  rand_seed(12345);
  list_next(list);
  EXPECT_EQ(rand_next(), expected);

  rand_seed(12345);
  const int untouched = rand_next();
  rand_seed(12345);
  EXPECT_EQ(list_next(list), nullptr);
  EXPECT_EQ(rand_next(), untouched);

  // list_first alone does not re-seed either.
  rand_seed(12345);
  list_first(list);
  EXPECT_EQ(rand_next(), untouched);
}

TEST_F(ListTest, NodesAreGivenBackWhenElementsLeave) {
  switch_on(pc::MachineConfig{false, 2 * sizeof(list_node)});
  list_node* list = list_new();
  for (int round = 0; round < 3; ++round) {
    list_append(list, &a);
    EXPECT_EQ(list_count(list), 1);
    EXPECT_EQ(round % 2 == 0 ? list_pop(list) : list_pop_last(list), &a);
  }
  // A node that cannot be allocated is not added; the list stays as it was.
  list_push(list, &a);
  list_push(list, &b);
  list_append(list, &c);
  EXPECT_EQ(elements(list), (std::vector<void*>{&a}));
}

// Appending goes to the end whatever changed the list since the last append: a removal at
// either end, a push, a sorted insertion, a join, a sort, appends to another list between.
TEST_F(ListTest, AppendGoesToTheEndAfterEveryOtherOperation) {
  struct Case {
    const char* name;
    void (*between)(list_node* list, list_node* other, int* x);
    std::vector<int> expected;  // after a, b, the operation, then appending d
  };
  const std::vector<Case> cases = {
      {"nothing", [](list_node*, list_node*, int*) {}, {1, 2, 4}},
      {"pop_last", [](list_node* l, list_node*, int*) { list_pop_last(l); }, {1, 4}},
      {"pop_last twice",
       [](list_node* l, list_node*, int*) {
         list_pop_last(l);
         list_pop_last(l);
       },
       {4}},
      {"pop twice",
       [](list_node* l, list_node*, int*) {
         list_pop(l);
         list_pop(l);
       },
       {4}},
      {"push", [](list_node* l, list_node*, int* x) { list_push(l, x); }, {3, 1, 2, 4}},
      {"sorted insertion at the end",
       [](list_node* l, list_node*, int* x) { list_insert_sorted(l, x, by_value); },
       {1, 2, 3, 4}},
      {"sort", [](list_node* l, list_node*, int*) { list_sort(l, by_value); }, {1, 2, 4}},
      {"a join behind it", [](list_node* l, list_node* o, int*) { list_join(l, o->next); }, {1, 2, 3, 4}},
      {"appends to another list", [](list_node*, list_node* o, int* x) { list_append(o, x); }, {1, 2, 4}},
  };
  kt::each_case(cases, [&](const Case& k) {
    SCOPED_TRACE(k.name);
    list_node* list = make({&a, &b});
    list_node* other = make({&c});
    k.between(list, other, &c);
    list_append(list, &d);
    EXPECT_EQ(values(list), k.expected);
  });
}

}  // namespace
