// The tool's ADT commands: encrypt and decrypt, each into a new table so that
// the original stays whole whatever happens on the way.

#include <fmt/format.h>

#include "command.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase::tool {

namespace {

// The fields a new table is made with: system fields (an encrypted table's
// filler) belong to the engine, which adds them again where needed.
std::vector<FieldDef> userFields(const Table& table) {
  std::vector<FieldDef> fields;
  for (const auto& f : table.fields()) {
    if ((f.flags & 0x01) == 0) fields.push_back(f);
  }
  return fields;
}

int copyInto(const std::vector<std::string>& args, bool encrypting) {
  const Arguments a(args);
  const std::string password = tablePassword(a);
  if (password.empty()) throw Error(ErrorKind::InvalidArgument, "missing --password (or XBASE_PASSWORD)");
  const std::string& target = a.positional(1, "NEWTABLE");
  if (hostFileSystem().exists(target)) throw Error(ErrorKind::InvalidArgument, target + " already exists");
  OpenOptions sourceOptions;
  sourceOptions.access = AccessMode::ReadOnly;
  sourceOptions.password = password;
  auto source = Table::open(a.positional(0, "TABLE"), sourceOptions);
  if (!encrypting && !source->encrypted()) throw Error(ErrorKind::InvalidArgument, source->path() + " is not encrypted");

  OpenOptions targetOptions;
  targetOptions.share = ShareMode::Exclusive;
  if (encrypting) {
    targetOptions.kind = TableKind::Adt;
    targetOptions.password = password;
  }
  auto copy = Table::create(target, userFields(*source), targetOptions);
  const std::uint32_t copied = copy->appendFrom(*source);
  copy->close();
  fmt::print("{} records {}\n", copied, encrypting ? "encrypted" : "decrypted");
  return 0;
}

int encrypt(const std::vector<std::string>& args) { return copyInto(args, true); }
int decrypt(const std::vector<std::string>& args) { return copyInto(args, false); }

const CommandRegistration kEncrypt({"encrypt", "TABLE NEWTABLE.adt --password P", "an encrypted ADT copy", encrypt});
const CommandRegistration kDecrypt({"decrypt", "TABLE.adt NEWTABLE --password P", "a plain copy of an encrypted table", decrypt});

}  // namespace

}  // namespace xbase::tool
