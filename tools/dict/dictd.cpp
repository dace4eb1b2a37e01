// dictd dictionaries: an index and its text, each article read as GCIDE or FreeDict lays it out.
#include <filesystem>

#include "tools/dict/dict_index.h"
#include "tools/dict/dict_text.h"
#include "tools/dict/dictionary.h"
#include "tools/dict/freedict.h"
#include "tools/dict/gcide.h"

namespace dict {
namespace {

constexpr std::size_t title_search_lines = 64;  // dictd's "00-database-..." headwords sort first

bool is_info_headword(std::string_view word) {
  return word.substr(0, 2) == "00" &&
      (word.find("database") != std::string_view::npos || word.find("gcide") != std::string_view::npos);
}

class Dictd : public Dictionary {
 public:
  bool open(const std::string& index_path, std::string& error) {
    name_ = std::filesystem::path(index_path).stem().string();
    if (!index_.load(index_path, error)) return false;
    std::string base = index_path.substr(0, index_path.size() - std::string_view(".index").size());
    const std::string text_path = std::filesystem::exists(base + ".dict.dz") ? base + ".dict.dz" : base + ".dict";
    if (!std::filesystem::exists(text_path)) {
      error = index_path + ": its text " + base + ".dict.dz (or .dict) is missing";
      return false;
    }
    if (!text_.open(text_path, error)) return false;
    // An index that points past its text belongs to another text, or one of them is cut short.
    for (std::size_t i = 0; i < index_.size(); ++i)
      if (index_.offset(i) > text_.size() || index_.length(i) > text_.size() - index_.offset(i)) {
        error = index_path + ":" + std::to_string(index_.line_number(i)) + ": points beyond the end of " + text_path +
            " (" + std::to_string(text_.size()) + " bytes): the index and its text do not match";
        return false;
      }
    // GCIDE names itself in its first headwords ("00-gcide-short"): every article of it is then
    // read as GCIDE's, also one whose first line lacks a pronunciation.
    for (std::size_t i = 0; i < index_.size() && i < title_search_lines; ++i)
      gcide_ = gcide_ || fold_headword(index_.word(i)).starts_with("00gcide");
    return true;
  }

  std::string title() override {
    for (std::size_t i = 0; i < index_.size() && i < title_search_lines; ++i) {
      if (fold_headword(index_.word(i)) != "00databaseshort") continue;
      std::string text;
      std::string ignored;
      if (!text_.read(index_.offset(i), index_.length(i), text, ignored)) break;
      // The article may repeat its headword on a first line of its own.
      if (text.substr(0, 2) == "00") text.erase(0, text.find('\n') + 1);
      return squeeze(text.substr(0, text.find('\n')));
    }
    return name_;
  }

  // GCIDE is English; dictd's and FreeDict's names say the languages: "freedict-fra-eng".
  std::string language() const override {
    if (gcide_) return "eng";
    for (const std::string_view prefix : {"freedict-", "fd-"})
      if (name_.starts_with(prefix) && name_.size() >= prefix.size() + 7 && name_[prefix.size() + 3] == '-')
        return name_.substr(prefix.size(), 3);
    return "";
  }

  std::size_t headword_count() const override { return index_.size(); }
  std::string headword(std::size_t id) const override { return std::string(index_.word(id)); }

  std::vector<std::vector<std::size_t>> matches(const std::vector<std::string>& words) const override {
    std::vector<std::vector<std::size_t>> found = index_.matches(words);
    for (std::vector<std::size_t>& ids : found)
      std::erase_if(ids, [&](std::size_t id) { return is_info_headword(index_.word(id)); });
    return found;
  }

  bool entry(std::size_t id, Entry& entry, std::string& error) override {
    std::string article;
    if (!text_.read(index_.offset(id), index_.length(id), article, error)) return false;
    entry = gcide_ || looks_like_gcide(article) ? parse_gcide(article) : parse_freedict(article);
    entry.weight = article.size();
    return true;
  }

 private:
  std::string name_;
  bool gcide_ = false;
  DictIndex index_;
  DictText text_;
};

}  // namespace

std::unique_ptr<Dictionary> open_dictd(const std::string& index_path, std::string& error) {
  return opened<Dictd>(index_path, error);
}

}  // namespace dict
