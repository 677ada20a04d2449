// The tool's index commands: index, seek, verify (indexes and memos), reindex.

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "command.h"
#include "xbase/error.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace xbase::tool {

namespace {

// Opens the first positional argument as the table, using the password from --password or
// XBASE_PASSWORD.
std::unique_ptr<Table> openTable(const Arguments& a, ShareMode share, AccessMode access) {
  OpenOptions options;
  options.share = share;
  options.access = access;
  options.password = tablePassword(a);
  return Table::open(a.positional(0, "TABLE"), options);
}

// Removes a flag without a value ("--unique") and tells whether it was there.
bool takeFlag(std::vector<std::string>& args, const char* flag) {
  // Only the first occurrence is removed, so a repeated flag stays in the arguments.
  auto found = std::find(args.begin(), args.end(), flag);
  if (found == args.end()) return false;
  args.erase(found);
  return true;
}

void printWarnings(const IndexSet& indexes) {
  for (const std::string& warning : indexes.warnings()) std::fprintf(stderr, "warning: %s\n", warning.c_str());
}

int index(const std::vector<std::string>& rawArgs) {
  std::vector<std::string> args = rawArgs;
  TagOptions options;
  // Flags come out before Arguments parses the rest. Left in, "--unique" would take the next
  // argument as its value.
  options.unique = takeFlag(args, "--unique");
  options.descending = takeFlag(args, "--descending");
  const Arguments a(args);
  const std::string* key = a.option("key");
  if (key == nullptr) throw Error(ErrorKind::InvalidArgument, "missing --key");
  if (const std::string* condition = a.option("for")) options.forExpression = *condition;
  auto table = openTable(a, ShareMode::Exclusive, AccessMode::ReadWrite);
  IndexSet& indexes = table->indexes();
  printWarnings(indexes);
  // When --idx is given, a standalone IDX file is made and --tag is ignored.
  if (const std::string* idx = a.option("idx")) {
    indexes.createIdx(*idx, *key, options);
  } else {
    const std::string* tag = a.option("tag");
    if (tag == nullptr) throw Error(ErrorKind::InvalidArgument, "missing --tag or --idx");
    indexes.createTag(*tag, *key, options);
  }
  table->close();
  return 0;
}

int seek(const std::vector<std::string>& args) {
  const Arguments a(args);
  const std::string* tag = a.option("tag");
  if (tag == nullptr) throw Error(ErrorKind::InvalidArgument, "missing --tag");
  auto table = openTable(a, ShareMode::Shared, AccessMode::ReadOnly);
  IndexSet& indexes = table->indexes();
  printWarnings(indexes);
  if (const std::string* idx = a.option("idx")) indexes.openIdx(*idx);
  indexes.setOrder(*tag);
  // When nothing matches, the command exits 1 and prints nothing. A match prints the record
  // number, '*' if the record is deleted, then each field escaped, all separated by tabs.
  if (!indexes.seek(a.positional(1, "KEY"))) return 1;
  std::string line = fmt::format("{}\t{}", table->recno(), table->isDeleted() ? '*' : ' ');
  for (int i = 0; i < table->fieldCount(); ++i) line += "\t" + escapeForLine(table->getString(i));
  std::puts(line.c_str());
  return 0;
}

int verify(const std::vector<std::string>& args) {
  const Arguments a(args);
  // Read-only, so a damaged index is reported rather than rebuilt.
  auto table = openTable(a, ShareMode::Shared, AccessMode::ReadOnly);
  IndexSet& indexes = table->indexes();
  if (const std::string* idx = a.option("idx")) indexes.openIdx(*idx);
  std::vector<std::string> problems = table->checkMemos();
  // The index problem, if there is one, is listed before the memo problems, and any problem gives
  // exit 1.
  if (auto problem = indexes.verify()) problems.insert(problems.begin(), *problem);
  for (const std::string& problem : problems) std::fprintf(stderr, "xbase verify: %s\n", problem.c_str());
  if (!problems.empty()) return 1;
  fmt::print("{}: {} tags verified, every memo read\n", table->path(), indexes.tagNames().size());
  return 0;
}

int reindex(const std::vector<std::string>& args) {
  const Arguments a(args);
  // Opened exclusively and read-write, so the tags can be rewritten.
  auto table = openTable(a, ShareMode::Exclusive, AccessMode::ReadWrite);
  IndexSet& indexes = table->indexes();
  printWarnings(indexes);
  indexes.reindex();
  table->close();
  return 0;
}

// --unique and --descending are the only flags without a value. Every other option in the usage
// string takes the next argument.
const CommandRegistration kIndex({"index",
                                  "TABLE --tag NAME --key EXPR [--for EXPR] [--unique] [--descending] [--idx FILE] "
                                  "[--password P]",
                                  "a new tag in the structural bag, or a new IDX file with --idx", index});
const CommandRegistration kSeek({"seek", "TABLE --tag NAME [--idx FILE] [--password P] KEY",
                                 "the first record whose key starts with KEY (exit 1: none)", seek});
// The exit status follows verify above: 0 when every tag and memo checks out, 1 otherwise.
const CommandRegistration kVerify({"verify", "TABLE [--idx FILE] [--password P]",
                                   "checks every tag against the records and reads every memo, reporting "
                                   "damaged and shared memo blocks (exit 1: a problem)",
                                   verify});
// Like index, this opens the table exclusively, so it fails while another user has the table open.
const CommandRegistration kReindex({"reindex", "TABLE [--password P]", "rebuilds every tag (opens exclusively)", reindex});

}  // namespace

}  // namespace xbase::tool
