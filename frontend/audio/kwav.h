// The speaker as sound files, without a sound card: render a tone log, write a WAV file.
// kwav::write_wav(path, headless.tones(), headless.elapsed_ms()) is all a tool needs.
#pragma once

#include "frontend/audio/render.h"
#include "frontend/audio/wav.h"
