// The xbase command-line tool, run as a separate program.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

using testing::runCommand;
using testing::ScratchDir;
using testing::xbaseTool;

testing::CommandResult tool(std::vector<std::string> args) {
  args.insert(args.begin(), xbaseTool());
  return runCommand(args);
}

TEST(XbaseTool, CreateAppendDumpCopyPackZap) {
  ScratchDir dir;
  const std::string table = dir.file("T.DBF");
  ASSERT_EQ(tool({"create", table, "--fields", "SSN, C, 11,0;SCORE,N,6,1;TAKEN,D,8,0;OK,L,1,0;NOTE,M,10,0;"}).exitCode, 0);
  std::ofstream(dir.file("in.csv")) << "ssn,Score,TAKEN,OK,NOTE\r\n"
                                    << "111-22-3333,12.5,20250131,T,\"memo, with \"\"quotes\"\"\nand a line\"\r\n"
                                    << "222,,,F,\r\n";
  const auto appended = tool({"append", table, "--csv", dir.file("in.csv")});
  ASSERT_EQ(appended.exitCode, 0) << appended.errors;
  EXPECT_EQ(appended.output, "2 records appended\n");

  const auto dump = tool({"dump", table});
  EXPECT_EQ(dump.output,
            "1\t \t111-22-3333\t  12.5\t20250131\tT\tmemo, with \"quotes\"\\nand a line\n"
            "2\t \t222        \t      \t        \tF\t\n");
  EXPECT_EQ(tool({"dump", table, "--filter", "OK"}).output.substr(0, 2), "1\t");

  const auto info = tool({"info", table});
  EXPECT_NE(info.output.find("version: 0xF5\nrecords: 2\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("  SCORE      N   6  1\n"), std::string::npos) << info.output;

  ASSERT_EQ(tool({"copy", table, dir.file("C.DBF")}).exitCode, 0);
  EXPECT_EQ(tool({"dump", dir.file("C.DBF")}).output, dump.output);

  {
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
    if (args[0] != "nonsense") {
      EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
  }
  EXPECT_EQ(tool({"dump", table}).output, "");  // the refused row was not appended
  const auto usage = tool({});
  EXPECT_NE(usage.exitCode, 0);
  EXPECT_NE(usage.errors.find("usage: xbase"), std::string::npos);
}

}  // namespace
}  // namespace xbase
