// The pictures kestravo-sim prints of a headless run.
#pragma once

#include <string>

#include "platform/video.h"

namespace sim {

// How kestravo-sim prints a screen: its text, its cells in hex, ANSI colours, or an HTML page.
enum class Format { text, cells, ansi, html };

// The screen in colour for a terminal: each cell's glyph behind the SGR codes of its look
// (the terminal front end's colour mapping: BIOS colour order mapped to ANSI, intensity as
// the bright colours, blink as blink), a reset at the end of every row.
std::string screen_ansi(const pc::VideoState& video);

// "=== N REASON cursor=ROW,COL shown|hidden" (ROW, COL 1-based), a note when given, then the
// screen in the format (html as text: a page holds the screens, tools/sim/pictures.h).
std::string snapshot(int number, const std::string& reason, const pc::VideoState& video, Format format,
                     const std::string& note = "");

// "MS HZ" per speaker change (HZ with one decimal), "MS off" for silence.
std::string tone_line(long long at_ms, unsigned divisor);

}  // namespace sim
