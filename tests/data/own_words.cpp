// Folding texts into words and finding the longest run of words two of them share.
#include "tests/data/own_words.h"

#include <algorithm>

namespace facts {

std::vector<std::string> folded_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    const bool in_word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || byte >= 0x80;
    if (in_word) {
      word += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
      continue;
    }
    if (c == '\'' && !word.empty()) continue;  // "ship's": the word goes on after it
    if (!word.empty()) words.push_back(word);
    word.clear();
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string longest_shared_run(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
  // run[j] is the length of the shared run that ends at ours[i] and theirs[j - 1].
  std::vector<int> run(theirs.size() + 1, 0), previous(theirs.size() + 1, 0);
  int best = 0;
  std::size_t best_end = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    for (std::size_t j = 1; j <= theirs.size(); ++j) {
      run[j] = ours[i] == theirs[j - 1] ? previous[j - 1] + 1 : 0;
      if (run[j] > best) {
        best = run[j];
        best_end = i + 1;
      }
    }
    std::swap(run, previous);
  }
  std::string out;
  for (std::size_t k = best_end - static_cast<std::size_t>(best); k < best_end; ++k)
    out += (out.empty() ? "" : " ") + ours[k];
  return out;
}

int run_length(const std::string& run) {
  return run.empty() ? 0 : static_cast<int>(std::count(run.begin(), run.end(), ' ')) + 1;
}

}  // namespace facts
