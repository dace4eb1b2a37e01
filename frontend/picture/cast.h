// A run as an asciicast v2 recording (the format `asciinema play` replays): the frames drawn
// in an 80 x 25 terminal at their virtual times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/picture/frame.h"

namespace pc {

// The recording: a header line (version 2, 80 x 25, the title), then one output event per
// frame, "[SECONDS, "o", TEXT]", SECONDS its virtual time. The first frame draws the whole
// screen; each later one redraws the rows that changed, and every frame ends by placing the
// cursor and showing or hiding it. Colours are each cell's look as plain SGR sequences (the
// terminal front end's colour mapping).
std::string asciicast(const std::vector<Frame>& frames, const std::string& title);

// A text as a JSON string, quotes included: '"', '\\' and control characters escaped.
std::string json_string(const std::string& text);

}  // namespace pc
