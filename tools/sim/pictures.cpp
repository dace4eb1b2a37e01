// kestravo-sim's outputs: snapshots as text, cells, ANSI or an HTML page; PNG files; a cast.
#include "tools/sim/pictures.h"

#include <cstdio>
#include <filesystem>

#include "frontend/picture/cast.h"
#include "frontend/picture/font.h"
#include "frontend/picture/html.h"
#include "frontend/picture/png.h"
#include "platform/output_file.h"

namespace sim {

// Turns the collected shots and frames into what the user gets: one text for standard output, PNG
// files, or a recording. Shots are numbered from 1 in the order given, in headers as in file
// names. The two writers return false with a reason in error, and write_pngs() stops at the first
// failure, leaving the files already written.
std::string shots_text(const std::vector<Shot>& shots, Format format, const std::string& title,
                       const std::string& trailer) {
  if (format == Format::html) {
    std::vector<pc::Captioned> screens;
    for (std::size_t i = 0; i < shots.size(); ++i) {
      const std::string header =
          snapshot(static_cast<int>(i) + 1, shots[i].reason, shots[i].video, Format::text, shots[i].note);
      // The caption is the first line of the text snapshot, so the page and the text output label
      // a screen alike.
      screens.push_back({header.substr(0, header.find('\n')), shots[i].video});
    }
    return pc::html_page(title, screens, trailer);
  }
  std::string out;
  for (std::size_t i = 0; i < shots.size(); ++i)
    out += snapshot(static_cast<int>(i) + 1, shots[i].reason, shots[i].video, format, shots[i].note);
  return out + trailer;
}

bool write_pngs(const std::string& path, const std::vector<Shot>& shots, std::string& error) {
  pc::Font font;
  // Loaded once, before any file is written, and shared by all the pictures.
  if (!pc::load_psf(pc::default_font_path(), font, error)) {
    error = pc::default_font_path() + ": " + error;
    return false;
  }
  const std::filesystem::path base(path);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    std::string file = path;
    if (shots.size() > 1) {
      char number[32];
      std::snprintf(number, sizeof number, "-%04zu", i + 1);
      // With several shots "out/run.png" gives "out/run-0001.png", "out/run-0002.png"; a single
      // shot keeps the path as given.
      file = (base.parent_path() / (base.stem().string() + number + base.extension().string())).string();
    }
    if (!pc::write_png(file, shots[i].video, font, error)) return false;
  }
  return true;
}

bool write_cast(const std::string& path, const std::vector<pc::Frame>& frames, const std::string& title,
                std::string& error) {
  return pc::write_output(path, pc::asciicast(frames, title), error);
}

}  // namespace sim
