// The key prompt and the five speaker tunes.
#pragma once

#include <cstdint>

// Writes "<verb> any key <text>" on a new line of the current window (the verb picked by the
// random generator), waits for a key and ends the line. Cannot fail.
void key_prompt(const char* text);
// One 25 ms tone at freq_hz.
void snd_beep(std::uint16_t freq_hz);
// n trills of 1.4 s (1000 and 800 Hz in turn), each followed by a second of silence; none for
// n below 1.
void snd_trill(std::int16_t n);
// Random tones from 200 to 1399 Hz back to back, n * 1000 + 1 of them counted in 16 bits (so
// n above 32 wraps: none, or a few).
void snd_noise(std::int16_t n);
// n times 600 Hz then 440 Hz, 300 ms each; none for n below 1.
void snd_two_tone(std::int16_t n);
// n falling sweeps from 1400 Hz down to 301 Hz, each followed by 10 ms of silence.
void snd_sweep(std::int16_t n);
