#pragma once
// Reads the fixtures' expected.json files: a small JSON reader whose strings are
// byte strings (each character U+0000-U+00FF stands for one byte).

#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "../src/xbase/cdx_tag.h"

namespace xbase {
// Readable failure messages for index entries: key bytes escaped, then the record.
void PrintTo(const IndexEntry& entry, std::ostream* out);
}  // namespace xbase

namespace xbase::testing {

struct Json {
  using Array = std::vector<Json>;
  using Object = std::map<std::string, Json>;
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value;

  const Json& operator[](const std::string& key) const;
  const Json& operator[](std::size_t index) const;
  std::size_t size() const;
  const std::string& str() const;
  double number() const;
  bool boolean() const;
  const Array& array() const;
};

Json parseJson(const std::string& text);
Json readJsonFile(const std::string& path);

}  // namespace xbase::testing
