// The pointer list. The list owns its nodes, never the elements: whoever takes an element out
// owns it from then on. No node holds a tail, a length or an index; every walk starts at the
// head, except that appending remembers where the last append to a list ended, so that a loader
// appending line after line costs constant time per line.
//
// A node that cannot be allocated is not added: the list stays as it was and the element
// stays with its caller (list_new then gives null). The entry loader checks for that.
#include "list/list.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/machine.h"

namespace {

// Where the last append (or list_new) left a list's end. A node once freed here may come back
// as another, so every release of a node makes the remembered end void; whatever was linked
// behind it since (a push onto an empty list, a join, a sorted insertion) is walked over.
struct AppendEnd {
  list_node* head = nullptr;
  list_node* tail = nullptr;
  std::uint64_t releases = 0;  // the count of releases when tail was found
};
AppendEnd append_end;
std::uint64_t releases = 0;

void release(list_node* node) {
  ++releases;
  dos_free(node);
}

list_node* new_node(void* element) {
  auto* node = static_cast<list_node*>(dos_alloc(sizeof(list_node)));
  if (node != nullptr) *node = list_node{element, nullptr};
  return node;
}

list_node* last_node(list_node* node) {
  while (node->next != nullptr) node = node->next;
  return node;
}

}  // namespace

list_node* list_new() {
  list_node* head = new_node(nullptr);
  if (head != nullptr) append_end = {head, head, releases};
  return head;
}

// The same as linking the node behind the last node found from the head.
void list_append(list_node* list, void* element) {
  list_node* node = new_node(element);
  if (node == nullptr) return;
  const bool known = append_end.head == list && append_end.releases == releases;
  list_node* tail = last_node(known ? append_end.tail : list);
  tail->next = node;
  append_end = {list, node, releases};
}

void list_push(list_node* list, void* element) {
  list_node* node = new_node(element);
  if (node == nullptr) return;
  node->next = list->next;
  list->next = node;
}

void* list_pop(list_node* list) {
  if (list == nullptr || list->next == nullptr) return nullptr;
  list_node* first = list->next;
  void* element = first->data;
  list->next = first->next;
  release(first);
  return element;
}

void* list_pop_last(list_node* list) {
  if (list == nullptr || list->next == nullptr) return nullptr;
  list_node* before = list;
  while (before->next->next != nullptr) before = before->next;
  list_node* last = before->next;
  void* element = last->data;
  before->next = nullptr;
  release(last);
  return element;
}

// Below 1 there is no element: position 0 would be the head, whose data is the cursor.
void* list_nth(list_node* list, std::int16_t n) {
  if (list == nullptr || n < 1) return nullptr;
  list_node* node = list;
  for (std::int16_t i = 0; i < n; ++i) {
    node = node->next;
    if (node == nullptr) return nullptr;
  }
  return node->data;
}

std::int16_t list_count(list_node* list) {
  std::int16_t n = 1;
  while (n < INT16_MAX && list_nth(list, n) != nullptr) ++n;
  return static_cast<std::int16_t>(n - 1);
}

// The copy comes out last first: each element is pushed onto the front of the new list.
list_node* list_copy(list_node* list) {
  if (list_nth(list, 1) == nullptr) return nullptr;
  list_node* copy = list_new();
  if (copy == nullptr) return nullptr;
  for (std::int16_t n = 1; n < INT16_MAX; ++n) {
    void* element = list_nth(list, n);
    if (element == nullptr) break;
    list_push(copy, element);
  }
  return copy;
}

// Links the nodes as they stand: when second is a list's head, that head becomes a node of
// the chain and its cursor stands where an element would.
list_node* list_join(list_node* first, list_node* second) {
  if (first == nullptr) return second;
  if (second == nullptr) return first;
  last_node(first)->next = second;
  return first;
}

// The new element goes in front of the first element that does not compare below it, so
// ahead of its equals.
void list_insert_sorted(list_node* list, void* element, list_compare compare) {
  if (list == nullptr || element == nullptr) return;
  list_node* node = new_node(element);
  if (node == nullptr) return;
  list_node* previous = list;
  list_node* current = list->next;
  while (current != nullptr && compare(current->data, element) < 0) {
    previous = current;
    current = current->next;
  }
  node->next = current;
  previous->next = node;
}

// Insertion into a scratch list; each element's node is released before the next is
// allocated, so the sort needs one node more than the list holds. Equal elements come out in
// the reverse of their order before. The head stays the same node; its cursor is not touched.
void list_sort(list_node* list, list_compare compare) {
  list_node* scratch = list_new();
  if (scratch == nullptr) return;  // not even the scratch head: the list stays as it was
  while (void* element = list_pop(list)) list_insert_sorted(scratch, element, compare);
  list_join(scratch, list->next);  // anything behind a null element stays, at the end
  list->next = scratch->next;
  release(scratch);
}

void* list_first(list_node* list) {
  if (list == nullptr || list->next == nullptr) return nullptr;
  list->data = list->next->next;
  return list->next->data;
}

void* list_next(list_node* list) {
  if (list == nullptr || list->data == nullptr) return nullptr;
  rand_seed(static_cast<std::uint16_t>(time_now() & 0xFFFF));
  auto* node = static_cast<list_node*>(list->data);
  list->data = node->next;
  return node->data;
}
