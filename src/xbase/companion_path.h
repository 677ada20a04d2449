#pragma once
// The files that go with a table under its own name (the memo file, the
// structural index). Their extension takes the case of the table's extension,
// letter by letter ("big.dbf": big.fpt, big.cdx; "BIG.DBF": BIG.FPT, BIG.CDX), so
// engines on a case-sensitive file system find them; an existing file of that
// name in another case is taken as it is.

#include <string>
#include <string_view>

#include "xbase/file.h"

namespace xbase {

std::string companionPath(FileSystem& fs, const std::string& tablePath, std::string_view extension);

}  // namespace xbase
