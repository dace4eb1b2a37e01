// The key prompt with its weighted random verb, and the five speaker tunes.
#include "app/prompt.h"

#include <array>
#include <cstdint>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "screen/cterp.h"

namespace {

// 34 equally likely slots; a verb's weight is the number of slots it fills.
constexpr std::array<const char*, 34> verb_slots = {
    "Press",
    "Press",
    "Press",
    "Press",
    "Press",
    "Press",
    "Press",  // 0-6
    "Push",
    "Push",
    "Push",
    "Push",
    "Push",  // 7-11
    "Touch",
    "Touch",
    "Touch",
    "Touch",   // 12-15
    "Tickle",  // 16
    "Depress",
    "Depress",
    "Depress",
    "Depress",  // 17-20
    "Tap",
    "Tap",
    "Tap",
    "Tap",  // 21-24
    "Nudge",
    "Nudge",                        // 25-26
    "Exert a downward force upon",  // 27
    "Poke",                         // 28
    "Brush",                        // 29
    "Graze",                        // 30
    "Pat",                          // 31
    "Lean on",                      // 32
    "Bump",                         // 33
};

}  // namespace

void key_prompt(const char* text) {
  const int r = rand_next();
  pc::mark_screen(pc::Mark::prompt);
  cterp_printf("\n ");
  cterp_printf("%s", verb_slots[static_cast<std::size_t>(r % 34)]);
  cterp_printf(" ^Bany key^b %s", text);
  key_read();  // the key only ends the wait; its value does not matter
  cterp_printf("\n");
  pc::mark_screen(pc::Mark::prompt_done);
}

void snd_beep(std::uint16_t freq_hz) {
  tone_on(freq_hz);
  wait_ms(25);
  tone_off();
}

void snd_trill(std::int16_t n) {
  for (std::int16_t rep = 0; rep < n; ++rep) {
    for (int i = 0; i < 35; ++i) {  // 1.4 s of trill: the pitch changes with no gap between
      tone_on(1000);
      wait_ms(20);
      tone_on(800);
      wait_ms(20);
    }
    tone_off();
    wait_secs(1);
  }
}

void snd_noise(std::int16_t n) {
  // The tone count is worked out in 16 bits, so n beyond 32 wraps to a negative count (no
  // tones) and further out comes round again: 66 gives 464, so 465 tones.
  const auto k = static_cast<std::int16_t>(static_cast<std::uint16_t>(n * 1000));
  for (std::int32_t i = 0; i <= k; ++i) {
    tone_on(static_cast<std::uint16_t>(rand_next() % 1200 + 200));  // each lasts until the next pick
  }
  tone_off();
}

void snd_two_tone(std::int16_t n) {
  for (std::int16_t rep = 0; rep < n; ++rep) {
    tone_on(600);
    wait_ms(300);
    tone_on(440);
    wait_ms(300);
  }
  tone_off();
}

void snd_sweep(std::int16_t n) {
  for (std::int16_t rep = 0; rep < n; ++rep) {
    for (std::uint16_t f = 1400; f > 300; --f) {  // 1100 steps, back to back
      tone_on(f);
    }
    tone_off();
    wait_ms(10);
  }
}
