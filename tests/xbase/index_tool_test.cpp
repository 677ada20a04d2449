// The xbase tool's index commands, run as a separate program.

#include <gtest/gtest.h>

#include <fstream>

#include "../src/xbase/bytes.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

using testing::runCommand;
using testing::ScratchDir;
using testing::xbaseTool;

// Puts the tool's own path in front as the program name, so callers pass only the command and its
// options.
testing::CommandResult tool(std::vector<std::string> args) {
  args.insert(args.begin(), xbaseTool());
  return runCommand(args);
}

// Splits the output at newlines and keeps the text before the first tab on each line, which is the
// record number in dump output. A trailing newline adds no empty entry, because the loop stops
// once start reaches the end.
std::vector<std::string> firstColumn(const std::string& output) {
  std::vector<std::string> recnos;
  for (std::size_t start = 0; start < output.size();) {
    std::size_t end = output.find('\n', start);
    recnos.push_back(output.substr(start, output.find('\t', start) - start));
    start = end == std::string::npos ? output.size() : end + 1;
  }
  return recnos;
}

// Each test starts from a fresh table of four records: create sets the fields, then a
// CRLF-delimited CSV is appended. Records 2 and 4 share the SSN 111-11-1111, and record 3 is the
// only negative score.
class IndexToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(tool({"create", table, "--fields", "SSN,C,11,0;CODE,C,3,0;SCORE,N,6,1;"}).exitCode, 0);
    std::ofstream(dir.file("in.csv")) << "SSN,CODE,SCORE\r\n"
                                      << "333-33-3333,RD1,5\r\n"
                                      << "111-11-1111,MA1,7\r\n"
                                      << "222-22-2222,RD1,-2\r\n"
                                      << "111-11-1111,WR ,1\r\n";
    ASSERT_EQ(tool({"append", table, "--csv", dir.file("in.csv")}).exitCode, 0);
  }
  ScratchDir dir;
  std::string table = dir.file("T.DBF");
};

TEST_F(IndexToolTest, IndexSeekDumpVerifyReindex) {
  // The SSN tag sorts ascending. The SCORED tag, built next, sorts descending on the numeric SCORE
  // field.
  auto made = tool({"index", table, "--tag", "SSN", "--key", "SSN"});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  ASSERT_EQ(tool({"index", table, "--tag", "SCORED", "--key", "SCORE", "--descending"}).exitCode, 0);

  auto found = tool({"seek", table, "--tag", "SSN", "111-11-1111"});
  EXPECT_EQ(found.exitCode, 0);
  // Record 2 is the first 111-11-1111 in key order. SCORE is N(6,1), so 7 prints right-aligned at
  // full width as "   7.0".
  EXPECT_EQ(found.output, "2\t \t111-11-1111\tMA1\t   7.0\n");
  EXPECT_EQ(tool({"seek", table, "--tag", "SSN", "999"}).exitCode, 1);

  // Equal SSN keys stay in record order, so 2 comes before 4. Sorting SCORED descending by 7, 5,
  // 1, -2 gives records 2, 1, 4, 3.
  EXPECT_EQ(firstColumn(tool({"dump", table, "--tag", "SSN"}).output), (std::vector<std::string>{"2", "4", "3", "1"}));
  EXPECT_EQ(firstColumn(tool({"dump", table, "--tag", "SCORED"}).output), (std::vector<std::string>{"2", "1", "4", "3"}));

  auto verified = tool({"verify", table});
  EXPECT_EQ(verified.exitCode, 0) << verified.errors;
  // verify reports a count of the tags it checked, two here.
  EXPECT_NE(verified.output.find("2 tags verified"), std::string::npos) << verified.output;

  // A damaged tag: its root page's first key no longer the greatest of its subtree
  // is out of order with the next key.
  {
    std::fstream cdx(dir.file("T.CDX"), std::ios::in | std::ios::out | std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(cdx)), std::istreambuf_iterator<char>());
    // Swap the record numbers of the SSN tag's first two leaf entries.
    std::uint32_t header = 0;
    // Steps through the file in 512-byte blocks from 1024 and keeps the last block whose bytes 512
    // past its start read "SSN". The first four bytes of that block, read little-endian, give the
    // root page offset.
    for (std::uint32_t offset = 1024; offset + 1024 <= raw.size(); offset += 512)
      if (std::string(&raw[offset + 512], 3) == "SSN") header = offset;
    ASSERT_NE(header, 0u);
    std::uint32_t root = bytes::getLe32(reinterpret_cast<std::uint8_t*>(&raw[header]));
    // The whole buffer is written back from position 0 at its original length, so only the swapped
    // bytes differ.
    std::swap(raw[root + 24], raw[root + 24 + raw[root + 23]]);
    cdx.seekp(0);
    cdx.write(raw.data(), static_cast<std::streamsize>(raw.size()));
  }
  auto broken = tool({"verify", table});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.errors.find("tag SSN"), std::string::npos) << broken.errors;

  // reindex rebuilds every tag from the table, after which verify passes again.
  ASSERT_EQ(tool({"reindex", table}).exitCode, 0);
  EXPECT_EQ(tool({"verify", table}).exitCode, 0);
}

TEST_F(IndexToolTest, TemporaryIdxWithForCondition) {
  std::string idx = dir.file("TEMP1.IDX");
  // The FOR condition drops record 3 (SCORE -2), so RD1 is left in record 1 only. The seek then
  // names the tag TEMP1, after the file.
  auto made = tool({"index", table, "--idx", idx, "--key", "CODE", "--for", "SCORE>0", "--unique"});
  ASSERT_EQ(made.exitCode, 0) << made.errors;
  EXPECT_EQ(tool({"seek", table, "--idx", idx, "--tag", "TEMP1", "RD1"}).output.substr(0, 2), "1\t");
  EXPECT_EQ(tool({"seek", table, "--idx", idx, "--tag", "TEMP1", "XX"}).exitCode, 1);
  EXPECT_EQ(tool({"verify", table, "--idx", idx}).exitCode, 0);
}

}  // namespace
}  // namespace xbase
