// Small dictionaries that the tests write themselves: dictd indexes with their texts (plain and
// dictzip, with its table of chunks) and WordNet-shaped index and data files.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fixture {

inline void put(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// dictd's base 64 digits.
inline std::string base64(std::uint64_t value) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  do {
    out.insert(out.begin(), digits[value % 64]);
    value /= 64;
  } while (value > 0);
  return out;
}

inline void le16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// The text as dictzip: raw deflate data, full-flushed after every chunk_length bytes, behind a
// gzip header whose extra field "RA" lists each chunk's compressed size; a file name in the
// header when one is given, as dictzip writes it.
inline std::string dictzip(const std::string& text, unsigned chunk_length, const std::string& name = "") {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string body;
  std::vector<unsigned> sizes;
  for (std::size_t from = 0; from < text.size() || sizes.empty(); from += chunk_length) {
    std::string chunk = text.substr(std::min(from, text.size()), chunk_length);
    const bool last = from + chunk_length >= text.size();
    std::string packed(chunk.size() + 128, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_in = static_cast<uInt>(chunk.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, last ? Z_FINISH : Z_FULL_FLUSH);
    packed.resize(packed.size() - stream.avail_out);
    sizes.push_back(static_cast<unsigned>(packed.size()));
    body += packed;
    if (last) break;
  }
  deflateEnd(&stream);
  std::string extra = "RA";
  le16(extra, 6 + 2 * static_cast<unsigned>(sizes.size()));
  le16(extra, 1);
  le16(extra, chunk_length);
  le16(extra, static_cast<unsigned>(sizes.size()));
  for (const unsigned size : sizes) le16(extra, size);
  std::string out = {'\x1f', '\x8b', '\x08', static_cast<char>(name.empty() ? 0x04 : 0x0C), 0, 0, 0, 0, 2, 3};
  le16(out, static_cast<unsigned>(extra.size()));
  out += extra;
  if (!name.empty()) out += name + '\0';
  out += body;
  const auto crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  for (const std::uint32_t word : {crc, static_cast<std::uint32_t>(text.size())})
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((word >> shift) & 0xFF);
  return out;
}

// The same text as an ordinary gzip file, without dictzip's table.
inline std::string plain_gzip(const std::string& text) {
  std::string out = dictzip(text, 60000);
  const std::size_t extra = 12 + static_cast<unsigned char>(out[10]);
  out.erase(10, extra - 10);
  out[3] = 0;
  return out;
}

struct Article {
  std::string headword;  // as the index lists it
  std::string text;      // the article; an empty text points at the article before it
};

// NAME.index and NAME.dict.dz (or NAME.dict) in the directory; the index lists the headwords
// in the order given.
inline void write_dictd(const std::filesystem::path& directory, const std::string& name,
                        const std::vector<Article>& articles, bool zipped = true, unsigned chunk_length = 64) {
  std::string text;
  std::string index;
  std::size_t at = 0;
  std::size_t length = 0;
  for (const Article& article : articles) {
    if (!article.text.empty()) {
      at = text.size();
      length = article.text.size();
      text += article.text;
    }
    index += article.headword + "\t" + base64(at) + "\t" + base64(length) + "\n";
  }
  put(directory / (name + ".index"), index);
  put(directory / (name + (zipped ? ".dict.dz" : ".dict")), zipped ? dictzip(text, chunk_length) : text);
}

struct Synset {
  std::string part;                // noun, verb, adj or adv
  std::vector<std::string> words;  // as the data line spells them ('_' for blanks)
  std::string gloss;
};

// WordNet's index.PART and data.PART files for the synsets, with a licence header in each as
// WordNet has, and every offset true.
inline void write_wordnet(const std::filesystem::path& directory, const std::vector<Synset>& synsets) {
  const std::string licence = "  1 This is a licence header, indented as in WordNet's files.  \n";
  std::map<std::string, std::string> data;
  std::map<std::string, std::map<std::string, std::vector<std::string>>> lemmas;  // part, lemma, offsets
  const std::map<std::string, std::string> letter = {{"noun", "n"}, {"verb", "v"}, {"adj", "a"}, {"adv", "r"}};
  for (const char* part : {"noun", "verb", "adj", "adv"}) data[part] = licence;
  for (const Synset& synset : synsets) {
    char offset[16];
    std::snprintf(offset, sizeof offset, "%08zu", data[synset.part].size());
    char count[8];
    std::snprintf(count, sizeof count, "%02zx", synset.words.size());
    std::string line = std::string(offset) + " 05 " + letter.at(synset.part) + " " + count;
    for (const std::string& word : synset.words) {
      line += " " + word + " 0";
      std::string lemma = word.substr(0, word.find('('));
      for (char& c : lemma) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      lemmas[synset.part][lemma].push_back(offset);
    }
    data[synset.part] += line + " 000 | " + synset.gloss + "  \n";
  }
  for (const auto& [part, text] : data) {
    put(directory / ("data." + part), text);
    std::string index = licence;
    for (const auto& [lemma, offsets] : lemmas[part]) {
      index += lemma + " " + letter.at(part) + " " + std::to_string(offsets.size()) + " 1 @ " +
          std::to_string(offsets.size()) + " 0";
      for (const std::string& offset : offsets) index += " " + offset;
      index += "  \n";
    }
    put(directory / ("index." + part), index);
  }
}

}  // namespace fixture
