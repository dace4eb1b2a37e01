// The own-words check's comparison: a text as a run of words, case and punctuation folded, and
// the longest run of words two texts share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace facts {

// The words of a text in lower case: letters and digits (and any byte of a UTF-8 letter) make
// words, an apostrophe inside a word is dropped ("ship's" is "ships"), everything else parts
// them.
std::vector<std::string> folded_words(std::string_view text);

// The longest run of consecutive words that both texts hold, as its words joined by blanks;
// empty when they share no word.
std::string longest_shared_run(const std::vector<std::string>& ours, const std::vector<std::string>& theirs);

// The number of words in a run that longest_shared_run gave.
int run_length(const std::string& run);

}  // namespace facts
