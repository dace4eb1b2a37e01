// Screen image files: 4000 bytes, one full text screen of cells, written into screen memory.
#include "screen/image.h"

#include <cstring>

#include "platform/dos_file.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "screen/command.h"
#include "screen/cterp.h"
#include "screen/internal.h"
#include "screen/keys.h"
#include "screen/window.h"
#include "screen/window_info.h"

namespace {

// One buffer for the whole program: nothing that runs while an image loads loads another.
std::uint8_t image_buffer[pc::screen_bytes];

}  // namespace

std::string image_dir;

std::string image_path(const char* name) {
  if (image_dir.empty()) return name;
  return image_dir + "/" + name;
}

int read_image_file(const char* name) {
  pc::DosFile file;
  if (!file.open(image_path(name), pc::DosMode::read_binary)) return 0;
  const std::size_t got = file.read(image_buffer, sizeof image_buffer);
  file.close();
  if (got < sizeof image_buffer) return 0;
  // The bytes are the screen's own layout; a segment no adapter decodes has no screen to fill.
  std::uint8_t* screen = pc::video_memory(video_segment);
  if (screen == nullptr) return 0;
  std::memcpy(screen, image_buffer, sizeof image_buffer);
  return 1;
}

void image_command(const char*& pos) {
  char name[text_arg_limit + 1] = {};
  if (!cterp_text_arg(pos, name, text_arg_limit)) {
    drop_text_arg(pos);
    return;
  }
  if (read_image_file(name)) {
    pc::mark_screen(pc::Mark::picture);
    return;
  }
  // The message goes to the full-screen window; the window current before is current again
  // afterwards (the base window is not in the table, so window 0 then stays current).
  const std::int16_t before = get_curr_wid();
  actv_wndo(0);
  cterp_printf("\n^I  ~~RIF[%s]: ERROR READING IMAGE-FILE!!!  ^N", name);
  get_key();
  actv_wndo(before);
}
