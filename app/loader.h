// Loading the day's entry.
#pragma once

#include <cstdint>

struct list_node;

list_node* load_entry(std::int32_t position);
