// The key prompt and the five speaker tunes.
#pragma once

#include <cstdint>

void key_prompt(const char* text);
void snd_beep(std::uint16_t freq_hz);
void snd_trill(std::int16_t n);
void snd_noise(std::int16_t n);
void snd_two_tone(std::int16_t n);
void snd_sweep(std::int16_t n);
