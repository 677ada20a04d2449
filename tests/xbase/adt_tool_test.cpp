// The xbase tool on encrypted ADT tables: the password from --password or the
// environment, refusals without it, and encrypt / decrypt into new tables.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

using testing::runCommand;
using testing::ScratchDir;
using testing::xbaseTool;

// The tool runs as a separate process, so the environment password reaches it only through setenv
// before the run.
constexpr const char* kPassword = "wolv3390";

testing::CommandResult tool(std::vector<std::string> args) {
  // The tool's path goes first, so args hold only the subcommand and its options.
  args.insert(args.begin(), xbaseTool());
  return runCommand(args);
}

// Runs the tool with XBASE_PASSWORD set (the child inherits it) and cleared after.
testing::CommandResult toolWithEnvironmentPassword(std::vector<std::string> args) {
  ::setenv("XBASE_PASSWORD", kPassword, 1);
  // The result is kept and returned only after the variable is cleared, so later plain runs of the
  // tool do not inherit it.
  auto result = tool(std::move(args));
  ::unsetenv("XBASE_PASSWORD");
  return result;
}

TEST(AdtTool, EncryptedTableNeedsItsPasswordForEveryCommand) {
  ScratchDir dir;
  const std::string table = dir.file("ZOLTINFO.ADT");
  // The table is created with --password, then appended to with the password from the environment:
  // both routes must work.
  const auto created = tool({"create", table, "--fields", "Name,C,15,0;Security,N,3,0;NOTE,M,10,0;", "--password", kPassword});
  ASSERT_EQ(created.exitCode, 0) << created.errors;
  std::ofstream(dir.file("in.csv")) << "Name,Security,NOTE\nPROCTOR,5,first line\nADMIN,9,\n";
  const auto appended = toolWithEnvironmentPassword({"append", table, "--csv", dir.file("in.csv")});
  ASSERT_EQ(appended.exitCode, 0) << appended.errors;

  // Each line holds the record number, a blank column, Name padded to 15, Security right-aligned
  // in 3, and the memo text.
  const std::string expected = "1\t \tPROCTOR        \t  5\tfirst line\n2\t \tADMIN          \t  9\t\n";
  EXPECT_EQ(tool({"dump", table, "--password", kPassword}).output, expected);
  EXPECT_EQ(toolWithEnvironmentPassword({"dump", table}).output, expected);
  const auto info = toolWithEnvironmentPassword({"info", table});
  // info is checked by substrings, so other lines it prints do not matter.
  EXPECT_NE(info.output.find("version: 0xAD\nrecords: 2\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("kind: ADT, encrypted\n"), std::string::npos) << info.output;

  for (const auto& refused : {tool({"dump", table}), tool({"dump", table, "--password", "wolv3391"}),
                              tool({"info", table, "--password", "KRODSVEN"})}) {
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_NE(refused.errors.find("password"), std::string::npos) << refused.errors;
    // A refused run must name the problem without repeating any password it was given.
    EXPECT_EQ(refused.errors.find("wolv3391"), std::string::npos) << "a password echoed";
    EXPECT_EQ(refused.errors.find("KRODSVEN"), std::string::npos) << "a password echoed";
  }
}

TEST(AdtTool, EncryptAndDecryptMakeNewTablesWithTheSameRecords) {
  ScratchDir dir;
  const std::string plain = dir.file("COURSES.DBF");
  ASSERT_EQ(tool({"create", plain, "--fields", "Section,C,7,0;OK,L,1,0;"}).exitCode, 0);
  std::ofstream(dir.file("in.csv")) << "Section,OK\nMAT-101,T\nENG-090,F\n";
  ASSERT_EQ(tool({"append", plain, "--csv", dir.file("in.csv")}).exitCode, 0);
  const std::string plainDump = tool({"dump", plain}).output;

  const auto encrypted = tool({"encrypt", plain, dir.file("COURSES.ADT"), "--password", kPassword});
  ASSERT_EQ(encrypted.exitCode, 0) << encrypted.errors;
  // encrypt writes a new table and reports how many records it copied.
  EXPECT_EQ(encrypted.output, "2 records encrypted\n");
  EXPECT_NE(tool({"dump", dir.file("COURSES.ADT")}).exitCode, 0);
  // The short layout carries the engine's filler field, dumped as its bytes.
  const std::string adtDump = tool({"dump", dir.file("COURSES.ADT"), "--password", kPassword}).output;
  // Only 13 characters are compared ("1", tab, blank, tab, "MAT-101", tab, "T"), because the
  // filler field's bytes follow.
  EXPECT_EQ(adtDump.substr(0, 13), "1\t \tMAT-101\tT");

  const auto decrypted = toolWithEnvironmentPassword({"decrypt", dir.file("COURSES.ADT"), dir.file("BACK.DBF")});
  ASSERT_EQ(decrypted.exitCode, 0) << decrypted.errors;
  // After encrypt and decrypt, the dump matches the original one byte for byte.
  EXPECT_EQ(tool({"dump", dir.file("BACK.DBF")}).output, plainDump);
  EXPECT_NE(tool({"encrypt", plain, dir.file("X.ADT")}).exitCode, 0) << "encrypted without a password";
}

}  // namespace
}  // namespace xbase
