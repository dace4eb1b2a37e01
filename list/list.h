// The pointer list: a singly linked list of untyped pointers behind a head node.
#pragma once

#include <cstdint>

// One node: the head node of a list carries no element and uses data as its iteration cursor.
struct list_node {
  void* data;       // the element; in the head node, the iteration cursor
  list_node* next;  // the following node, null in the last
};

// A caller's ordering of two elements: negative when the existing element sorts before the
// added one; zero or positive puts the added one in front of it.
using list_compare = std::int16_t (*)(void* existing, void* added);

// A new empty list (its head node); null when the heap has no room for the head.
list_node* list_new();
// Links the element behind the last one; on a full heap nothing is added and the caller keeps
// the element. The element must not be null.
void list_append(list_node* list, void* element);
// Links the element in front of the first one; on a full heap nothing is added.
void list_push(list_node* list, void* element);
// Takes the first element out and gives it to the caller; null for a null or empty list.
void* list_pop(list_node* list);
// Takes the last element out and gives it to the caller; null for a null or empty list.
void* list_pop_last(list_node* list);
// The n-th element, counted from 1, left in the list; null when n is below 1, past the end,
// or the list is null.
void* list_nth(list_node* list, std::int16_t n);
// How many elements come before the first null one; 0 for a null or empty list.
std::int16_t list_count(list_node* list);
// A new list of the same elements (shared, not duplicated) in reverse order, last first; null
// when there is nothing to copy or the heap is full (no partial copy is left).
list_node* list_copy(list_node* list);
// Links the chain second behind the last node of the chain first and gives back first; either
// may be null, and then the other is the result. Nodes are linked as they stand: a head node
// given as second becomes part of the chain.
list_node* list_join(list_node* first, list_node* second);
// Places the element in front of the first element that does not compare below it (so ahead
// of its equals); a null list or element, or a full heap, changes nothing.
void list_insert_sorted(list_node* list, void* element, list_compare compare);
// Puts the elements in ascending order under compare, equal ones reversed (not stable); the
// head stays the same node and its iteration cursor is not adjusted. A full heap changes
// nothing.
void list_sort(list_node* list, list_compare compare);
// Starts an iteration: the first element, with the head's cursor on the second; null for a
// null or empty list, the cursor then left as it was.
void* list_first(list_node* list);
// The element at the cursor, moving the cursor on and re-seeding the random generator from the
// clock; null once the cursor has run off the end (then nothing is re-seeded).
void* list_next(list_node* list);
