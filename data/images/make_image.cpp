// Writes one of the screen images that the bundled data file shows with ~RIF;
// the output's file name says which (KESTREL.SCR, HALCYON.SCR, ...). Each
// drawing is in images/.
//   usage: kestravo-mkimage OUTPUT
#include <cstdio>
#include <cstring>

#include "data/images/internal.h"

namespace {

struct Drawing {
  const char *name;
  void (*draw)();
};

constexpr Drawing drawings[] = {
    {"KESTREL.SCR", image::draw_kestrel},      {"HALCYON.SCR", image::draw_halcyon},
    {"KALEIDO.SCR", image::draw_kaleidoscope}, {"LABYRINT.SCR", image::draw_labyrinth},
    {"MEANDER.SCR", image::draw_meander},      {"ORRERY.SCR", image::draw_orrery},
    {"VIGNETTE.SCR", image::draw_vignette},
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestravo-mkimage OUTPUT (its file name is the image's)\n");
    return 2;
  }
  const char *slash = std::strrchr(argv[1], '/');
  const char *name = slash == nullptr ? argv[1] : slash + 1;
  const Drawing *drawing = nullptr;
  for (const Drawing &d : drawings)
    if (std::strcmp(d.name, name) == 0) drawing = &d;
  if (drawing == nullptr) {
    std::fprintf(stderr, "kestravo-mkimage: no image is called %s\n", name);
    return 2;
  }
  drawing->draw();

  const auto &cells = image::cells();
  std::FILE *out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(cells.data(), 1, cells.size(), out) != cells.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "kestravo-mkimage: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
