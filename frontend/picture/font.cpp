// PSF1 fonts through zlib: the header, the glyphs, and the Unicode table when there is one.
#include "frontend/picture/font.h"

#include <zlib.h>

#include <map>

#include "platform/cp437.h"

namespace pc {
namespace {

// Loads a PSF1 font and works out which glyph draws each code page 437 byte. load_psf has read_all
// fetch the whole file, checks the four header bytes and the glyph size, copies the bitmaps, and
// first maps each byte to the glyph of the same number. When the font carries a Unicode table,
// that map is then refined through cp437_unicode.
constexpr std::uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr std::uint8_t mode_512 = 0x01;
constexpr std::uint8_t mode_has_table = 0x02;
constexpr std::uint16_t table_separator = 0xFFFF;
constexpr std::uint16_t sequence_start = 0xFFFE;

bool read_all(const std::string& path, std::vector<std::uint8_t>& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::uint8_t buffer[4096];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  // gzread gives 0 at the end of the data and a negative number on an error, so a loop that ended
  // on an error reports failure.
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

}  // namespace

std::string default_font_path() { return KESTRAVO_VGA_FONT; }

bool load_psf(const std::string& path, Font& font, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!read_all(path, bytes)) {
    error = "cannot read";
    return false;
  }
  if (bytes.size() < 4 || bytes[0] != psf1_magic[0] || bytes[1] != psf1_magic[1] || bytes[3] == 0) {
    error = "not a PSF1 font";
    return false;
  }
  const std::size_t count = (bytes[2] & mode_512) != 0 ? 512 : 256;
  font.height = bytes[3];
  const std::size_t glyph_bytes = count * static_cast<std::size_t>(font.height);
  // With 256 glyphs of 16 scan lines the file needs at least 4 + 4096 = 4100 bytes.
  if (bytes.size() < 4 + glyph_bytes) {
    error = "the font file is cut short";
    return false;
  }
  font.glyphs.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(glyph_bytes));
  for (int b = 0; b < 256; ++b) font.of_byte[static_cast<std::size_t>(b)] = b;
  if ((bytes[2] & mode_has_table) == 0) return true;

  // The table: per glyph, little-endian code points up to FFFF (sequences after FFFE skipped).
  std::map<char32_t, int> glyph_of;
  std::size_t at = 4 + glyph_bytes;
  for (int glyph = 0; glyph < static_cast<int>(count) && at + 1 < bytes.size(); ++glyph) {
    bool in_sequence = false;
    for (; at + 1 < bytes.size(); at += 2) {
      const std::uint16_t u = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
      if (u == table_separator) {
        at += 2;
        break;
      }
      if (u == sequence_start) in_sequence = true;
      // emplace keeps the first glyph listed for a code point. in_sequence stays set until the
      // separator, so code points inside sequences map nothing.
      if (!in_sequence) glyph_of.emplace(u, glyph);
    }
  }
  for (int b = 0; b < 256; ++b) {
    const auto found = glyph_of.find(cp437_unicode(static_cast<std::uint8_t>(b)));
    // A byte whose character the table lacks keeps the glyph of its own number.
    if (found != glyph_of.end()) font.of_byte[static_cast<std::size_t>(b)] = found->second;
  }
  return true;
}

}  // namespace pc
