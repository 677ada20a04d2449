// The xbase command-line tool, run as a separate program.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "xbase/field_list.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

using testing::runCommand;
using testing::ScratchDir;
using testing::xbaseTool;

// The tool's path is put in front of the arguments because runCommand execs args[0].
testing::CommandResult tool(std::vector<std::string> args) {
  args.insert(args.begin(), xbaseTool());
  return runCommand(args);
}

TEST(XbaseTool, CreateAppendDumpCopyPackZap) {
  ScratchDir dir;
  const std::string table = dir.file("T.DBF");
  // The field list has spaces around its parts, and create must accept it.
  ASSERT_EQ(tool({"create", table, "--fields", "SSN, C, 11,0;SCORE,N,6,1;TAKEN,D,8,0;OK,L,1,0;NOTE,M,10,0;"}).exitCode, 0);
  // The CSV header spells names in other cases (ssn, Score). The quoted memo holds a comma,
  // doubled quotes and a newline; the second row leaves SCORE and TAKEN empty. Lines end with CR
  // LF.
  std::ofstream(dir.file("in.csv")) << "ssn,Score,TAKEN,OK,NOTE\r\n"
                                    << "111-22-3333,12.5,20250131,T,\"memo, with \"\"quotes\"\"\nand a line\"\r\n"
                                    << "222,,,F,\r\n";
  const auto appended = tool({"append", table, "--csv", dir.file("in.csv")});
  ASSERT_EQ(appended.exitCode, 0) << appended.errors;
  EXPECT_EQ(appended.output, "2 records appended\n");

  const auto dump = tool({"dump", table});
  // Each dump line gives the record number, the deletion flag, then the fields. A memo's newline
  // is printed as \n, and a blank numeric or date is printed as spaces of its width.
  EXPECT_EQ(dump.output,
            "1\t \t111-22-3333\t  12.5\t20250131\tT\tmemo, with \"quotes\"\\nand a line\n"
            "2\t \t222        \t      \t        \tF\t\n");
  // The logical field on its own is a valid filter; only record 1 holds T.
  EXPECT_EQ(tool({"dump", table, "--filter", "OK"}).output.substr(0, 2), "1\t");

  const auto info = tool({"info", table});
  EXPECT_NE(info.output.find("version: 0xF5\nrecords: 2\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("  SCORE      N   6  1\n"), std::string::npos) << info.output;

  ASSERT_EQ(tool({"copy", table, dir.file("C.DBF")}).exitCode, 0);
  EXPECT_EQ(tool({"dump", dir.file("C.DBF")}).output, dump.output);

  {
    // The scope closes the table before the tool packs it.
    auto t = Table::open(table);
    t->go(1);
    t->remove();
  }
  EXPECT_EQ(tool({"pack", table}).output, "1 records kept, 1 removed\n");
  EXPECT_EQ(tool({"zap", dir.file("C.DBF")}).exitCode, 0);
  EXPECT_EQ(tool({"dump", dir.file("C.DBF")}).output, "");
}

TEST(XbaseTool, FailuresGiveOneLineAndNonZeroExit) {
  ScratchDir dir;
  const std::string table = dir.file("T.DBF");
  // 123 does not fit the two-digit field N, so bad.csv is refused. unknown.csv names a column NOPE
  // that matches no field.
  ASSERT_EQ(tool({"create", table, "--fields", "SSN,C,11,0;N,N,2,0;"}).exitCode, 0);
  std::ofstream(dir.file("bad.csv")) << "SSN,N\nabc,123\n";
  std::ofstream(dir.file("unknown.csv")) << "SSN,NOPE\nabc,1\n";
  const std::vector<std::vector<std::string>> failing = {
      {"dump", dir.file("missing.dbf")},
      {"create", table, "--fields", "SSN,C,11,0;"},
      {"create", dir.file("X.DBF"), "--fields", "SSN,Q,11,0;"},
      {"append", table, "--csv", dir.file("bad.csv")},
      {"append", table, "--csv", dir.file("unknown.csv")},
      {"dump", table, "--filter", "SSN +"},
      {"nonsense"},
  };
  for (const auto& args : failing) {
    const auto result = tool(args);
    EXPECT_NE(result.exitCode, 0) << args[0];
    EXPECT_FALSE(result.errors.empty()) << args[0];
    // The usage text for an unknown command can run to several lines, so only the other failures
    // must report exactly one line.
    if (args[0] != "nonsense") {
      EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
  }
  EXPECT_EQ(tool({"dump", table}).output, "");  // the refused row was not appended
  const auto usage = tool({});
  EXPECT_NE(usage.exitCode, 0);
  EXPECT_NE(usage.errors.find("usage: xbase"), std::string::npos);
}

// fileBytes and putFileBytes read and write the raw files so the test can damage them without
// going through Table.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(XbaseTool, HelpListsEveryCommandWithEveryOption) {
  const std::vector<std::vector<std::string>> expected = {
      {"info", "--password"},
      {"dump", "--tag", "--filter", "--password"},
      {"create", "--fields", "--password"},
      {"append", "--csv", "--password"},
      {"pack", "--password"},
      {"zap", "--password"},
      {"copy", "--password"},
      {"encrypt", "--password"},
      {"decrypt", "--password"},
      {"index", "--tag", "--key", "--for", "--unique", "--descending", "--idx", "--password"},
      {"seek", "--tag", "--idx", "--password"},
      {"verify", "--idx", "--password"},
      {"reindex", "--password"},
  };
  const auto help = tool({"--help"});
  ASSERT_EQ(help.exitCode, 0) << help.errors;
  std::istringstream lines(help.output);
  std::vector<std::string> usageLines;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("  xbase ", 0) == 0) usageLines.push_back(line);
  // Equal counts mean the help lists no command beyond those expected.
  EXPECT_EQ(usageLines.size(), expected.size()) << help.output;
  for (const auto& command : expected) {
    const auto line = std::find_if(usageLines.begin(), usageLines.end(),
                                   [&](const std::string& l) { return l.rfind("  xbase " + command[0] + " ", 0) == 0; });
    ASSERT_NE(line, usageLines.end()) << command[0];
    for (std::size_t i = 1; i < command.size(); ++i) EXPECT_NE(line->find(command[i]), std::string::npos) << *line;
  }
}

// verify reads every memo: one that runs past the memo file, one whose block
// header is gone, and two records pointing into the same blocks are reported
// (exit 1); a sound table passes.
TEST(XbaseTool, VerifyReportsDamagedAndSharedMemoBlocks) {
  // apply edits the raw DBF and FPT bytes in memory. A null reported marks the sound case, which
  // must pass.
  struct Damage {
    const char* name;
    const char* reported;
    void (*apply)(std::string& dbf, std::string& fpt);
  };
  // Records are ' ', SSN (3), NOTE (10 digits of the memo's block).
  const auto pointerAt = [](std::string& dbf, const char* ssn) { return dbf.find(std::string(" ") + ssn) + 4; };
  // blockOf and pointer are static so that the capture-free lambdas stored as function pointers in
  // Damage can use them.
  static const auto blockOf = [](const std::string& dbf, std::size_t at) { return std::stoul(dbf.substr(at, 10)); };
  static const auto pointer = pointerAt;
  const std::vector<Damage> damages = {
      {"sound", nullptr, [](std::string&, std::string&) {}},
      {"cross-linked", "is shared with record 1",
       [](std::string& dbf, std::string&) { dbf.replace(pointer(dbf, "222"), 10, dbf.substr(pointer(dbf, "111"), 10)); }},
      {"grown over the next memo", "is shared with record 1",
       [](std::string& dbf, std::string& fpt) {
         // Record 1's three-block memo now claims a fourth block: record 2's.
         const std::size_t at = blockOf(dbf, pointer(dbf, "111")) * 64 + 4;
         // A block starts with a 4-byte type and then a 4-byte big-endian length. Record 1's
         // 150-byte memo plus 8 header bytes needs three blocks, 192 bytes. A length of 0xF8 = 248
         // plus 8 gives 256 bytes, which is four blocks and so reaches into record 2's memo that
         // follows.
         fpt.replace(at, 4, std::string("\0\0\0\xF8", 4));
       }},
      {"length past the end", "past the end",
       [](std::string& dbf, std::string& fpt) {
         const std::size_t at = blockOf(dbf, pointer(dbf, "333")) * 64 + 4;
         // This length is far beyond the end of the memo file.
         fpt.replace(at, 4, std::string("\x7F\xFF\xFF\xFF", 4));
       }},
      {"block header gone", "no memo header",
       [](std::string& dbf, std::string& fpt) {
         const std::size_t at = blockOf(dbf, pointer(dbf, "333")) * 64;
         // Overwriting the type bytes with text leaves the block without a header.
         fpt.replace(at, 4, "TEXT");
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    ScratchDir dir;
    const std::string path = dir.file("T.DBF");
    {
      OpenOptions exclusive;
      exclusive.share = ShareMode::Exclusive;
      auto table = Table::create(path, parseFieldList("SSN,C,3,0;NOTE,M,10,0;"), exclusive);
      for (const char* ssn : {"111", "222", "333"}) {
        table->append();
        table->setString("SSN", ssn);
        // Record 111 gets a 150-byte memo; the others get 20 bytes.
        table->setMemo("NOTE", std::string(ssn[0] == '1' ? 150 : 20, ssn[0]));
        table->post();
      }
    }
    // The table was closed at the end of the scope above, so the files on disk are complete.
    std::string dbf = fileBytes(path), fpt = fileBytes(dir.file("T.FPT"));
    damage.apply(dbf, fpt);
    putFileBytes(path, dbf);
    putFileBytes(dir.file("T.FPT"), fpt);
    const auto result = tool({"verify", path});
    if (damage.reported == nullptr) {
      EXPECT_EQ(result.exitCode, 0) << result.errors;
      EXPECT_NE(result.output.find("every memo read"), std::string::npos) << result.output;
    } else {
      // Damage must give exit code 1 specifically, not just any failure.
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_NE(result.errors.find(damage.reported), std::string::npos) << result.errors;
    }
  }
}

}  // namespace
}  // namespace xbase
