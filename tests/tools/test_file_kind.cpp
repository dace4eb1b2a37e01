// A data file or a source, by what its bytes are whatever its name: decode and check refuse a
// source however its lines end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/support/table.h"
#include "tools/pack/check.h"
#include "tools/pack/file_kind.h"
#include "tools/pack/pack.h"

namespace {

// The CR LF ends get this source past the line-end test, so only its readable letters can give it
// away.
const std::string crlf_source = "@ My words\r\n@H\r\n ^Bkestrel^b  a small falcon that hovers\r\n@@\r\n";
const std::string line_ends =
    "not a data file: its lines end in a line feed alone, and a data file's in CR LF (a source? kestravo-pack "
    "encode makes a data file of it)";
const std::string letters =
    "not a data file: its letters read as plain text, and a data file stores them enciphered (a source? "
    "kestravo-pack encode makes a data file of it)";

// A refused source leaves the result empty, and empty bytes also get an empty reason below, so the
// expectation here is what catches a failed encode.
std::string encoded(const std::string& source) {
  std::string stored;
  std::vector<pack::Problem> problems;
  EXPECT_TRUE(pack::encode_source(source, false, stored, problems));
  return stored;
}

TEST(FileKindTest, ASourceIsToldFromADataFileByItsBytes) {
  struct Case {
    const char* label;
    std::string bytes;
    // The exact refusal expected, or empty when the bytes may be a data file.
    std::string why;
  };
  // The encoder writes CR LF even for a source with LF ends, so the long entry passes the line-end
  // test too. With only T and H as letters, "@ T", "@H", " 12" is too little to judge and is let
  // through.
  const Case cases[] = {
      {"a source with LF line ends", "@ T\n@H\n one\n@@\n", line_ends},
      {"a source saved with CR LF", crlf_source, letters},
      {"a source saved with CR LF, all capitals", "@ NOTES\r\n@H\r\n THE EAST WIND IS STRONG\r\n@@\r\n", letters},
      {"the data file of that source", encoded(crlf_source), ""},
      {"the data file of a long entry",
       encoded("@ Title\n@H\n The heath hen nests in the tall grass, and then it sings at dawn.\n@@\n"), ""},
      {"too few letters to tell", "@ T\r\n@H\r\n 12\r\n@@\r\n", ""},
      {"nothing at all", "", ""},
  };
  kt::each_case(cases, [](const Case& c) { EXPECT_EQ(pack::not_data_bytes(c.bytes), c.why); });
}

TEST(FileKindTest, CheckRefusesASourceNamedAsADataFile) {
  kt::ScratchDir dir{"kestravo-kind"};
  dir.write("WORDS.DAY", crlf_source);
  std::ostringstream out, err;
  const std::string path = (dir.path() / "WORDS.DAY").string();
  // Status 1 comes with the reason on the error stream, after the path, and nothing on the output
  // stream.
  EXPECT_EQ(pack::check_command(path, pack::CheckOptions{}, false, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), path + ": " + letters + "\n");
}

}  // namespace
