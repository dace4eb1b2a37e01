// The pointer list: a singly linked list of untyped pointers behind a head node.
#pragma once

#include <cstdint>

struct list_node {
  void* data;       // the element; in the head node, the iteration cursor
  list_node* next;  // the following node, null in the last
};

using list_compare = std::int16_t (*)(void* existing, void* added);

list_node* list_new();
void list_append(list_node* list, void* element);
void list_push(list_node* list, void* element);
void* list_pop(list_node* list);
void* list_pop_last(list_node* list);
void* list_nth(list_node* list, std::int16_t n);
std::int16_t list_count(list_node* list);
list_node* list_copy(list_node* list);
list_node* list_join(list_node* first, list_node* second);
void list_insert_sorted(list_node* list, void* element, list_compare compare);
void list_sort(list_node* list, list_compare compare);
void* list_first(list_node* list);
void* list_next(list_node* list);
