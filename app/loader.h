// Loading the day's entry.
#pragma once

#include <cstdint>

struct list_node;

// The entry at position, the closing "@@" line its last line; every failure ends the run.
// Null when the position is the end of a used-up data file: the new-data-file dialog was
// shown instead, as at the end of the presentation, and the run has nothing to show.
list_node* load_entry(std::int32_t position);
