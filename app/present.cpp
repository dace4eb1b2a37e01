// The presentation of the day's entry: the title window, the bordered pop-up, and each line
// of the entry either acted on as a directive or printed through the screen manager.
#include "app/present.h"

#include <cstdint>
#include <cstring>

#include "app/config.h"
#include "app/dialog.h"
#include "app/prompt.h"
#include "app/run_state.h"
#include "list/list.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_stream.h"
#include "platform/machine.h"
#include "platform/textwin.h"
#include "screen/telm.h"

namespace {

constexpr const char* program_version = "1.1";
// The maker's notice (title row 0 from column 36, 42 columns left) and name (row 1 from
// column 59, at most 19 characters).
constexpr const char* maker_notice = "A word a day, (c) the KESTRAVO team\n";
constexpr const char* maker_name = "Kestravo Word Works";

void play_sound(const char* line) {
  const std::int16_t kind = number_arg(line, 1);
  const std::int16_t n = number_arg(line, 2);
  if (sound_on == 0) {
    return;
  }
  switch (kind) {
    case 1: snd_beep(static_cast<std::uint16_t>(n)); break;
    case 2: snd_trill(n); break;
    case 3: snd_noise(n); break;
    case 4: snd_two_tone(n); break;
    case 5: snd_sweep(n); break;
    default: break;  // other kinds make no sound
  }
}

void run_marquee(const char* line) {
  const std::int16_t row = number_arg(line, 1);
  char* text = bracket_arg(line, 2);
  const char* shown = text != nullptr ? text : "";  // a missing text runs an empty marquee
  pc::mark_screen(pc::Mark::marquee, shown);
  marquee(row, shown, 60);
  pc::mark_screen(pc::Mark::marquee_done);
  dos_free(text);
}

void run_prompt(const char* line) {
  char* text = bracket_arg(line, 1);
  key_prompt(text != nullptr ? text : "to continue... ");
  dos_free(text);
}

// Types argument 1 out one character at a time, 30 ms apart. Each character is printed by
// itself, so markup inside the text is not interpreted as a whole.
void run_teletype(const char* line) {
  char* text = bracket_arg(line, 1);
  cterp_printf(" ");
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    cterp_printf("%c", *p);
    wait_ms(30);
  }
  cterp_printf("\n");
  dos_free(text);
}

// The seconds times 1000, kept to 16 bits and taken as unsigned: 66 waits 464 ms, -1 64536 ms.
void run_wait(const char* line) {
  const std::int16_t seconds = number_arg(line, 1);
  wait_ms(static_cast<std::uint16_t>(seconds * 1000));
}

void run_directive(const char* line) {
  switch (line[1]) {
    case 'C':
    case 'c': clr_wndo(); break;
    case 'M':
    case 'm': run_marquee(line); break;
    case 'P':
    case 'p': run_prompt(line); break;
    case 'S':
    case 's': play_sound(line); break;
    case 'T':
    case 't': run_teletype(line); break;
    case 'W':
    case 'w': run_wait(line); break;
    default: break;  // @H, the "@@" line and every other letter present nothing
  }
}

void open_title_window() {
  auto* title = wn_open(0, 0, 0, 78, 2, 0x70, 0x70);
  wn_printf(title, "  K E S T R A V O  v%s", program_version);
  wn_locate(title, 0, 36);
  wn_printf(title, "%s", maker_notice);
  wn_printf(title, "  Data File: %s", file_title);
  wn_locate(title, 1, 59);
  wn_printf(title, "%s", maker_name);
  // The title window stays on the screen after the run; it is never closed.
  pc::mark_screen(pc::Mark::title, file_title);
}

}  // namespace

char* bracket_arg(const char* line, int n) {
  const char* p = line;
  for (int seen = 0; seen < n; ++p) {
    if (*p == '\0') {
      return nullptr;
    }
    if (*p == '[') {
      ++seen;
    }
  }
  const char* end = std::strchr(p, ']');
  const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
  auto* text = static_cast<char*>(dos_alloc(length + 1));
  if (text == nullptr) {
    return nullptr;  // no memory: the argument counts as missing
  }
  std::memcpy(text, p, length);
  text[length] = '\0';
  return text;
}

std::int16_t number_arg(const char* line, int n) {
  char* text = bracket_arg(line, n);
  const std::int32_t value = text != nullptr ? text_number(text) : 0;
  dos_free(text);  // null included
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

void present_line(char* line) {
  if (line[0] != '@') {
    cterp_printf(" %s", line);  // the line is an argument: its '%' characters stay as they are
  } else {
    run_directive(line);
  }
  dos_free(line);
}

std::int16_t present_begin() {
  con_clear();
  open_title_window();

  std::int16_t popup = -1;
  if (popup_wndo(&popup, 5, 1, 25, 80) == 0) {
    dos_puts(pc::Stream::err, "Can't open TELM window somehow.");
    dos_exit(1);
  }
  draw_border(2);
  clr_wndo();
  return popup;
}

void present_end(std::int16_t popup) {
  key_prompt("to end...");
  if (data_exhausted == 1) {
    pc::mark_screen(pc::Mark::used_up, data_file_name != nullptr ? data_file_name : "");
    choose_data_file();
  }
  close_wndo(popup);
  con_goto(1, 6);
}

void present_entry(list_node* list) {
  const std::int16_t popup = present_begin();
  while (auto* line = static_cast<char*>(list_pop(list))) {
    present_line(line);
  }
  present_end(popup);
}
