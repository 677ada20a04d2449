// libFuzzer target: compiling and evaluating expression texts.
//
// Input: the expression text. It is compiled against a record of every field
// type; every compile failure must be an Error(BadExpression). What compiles is
// evaluated, and the promises made to index code must hold: the value has the
// result type, and a character value is never longer than resultLength().

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xbase/error.h"
#include "xbase/expression.h"

namespace {

using namespace xbase;

class FuzzRecord final : public FieldResolver, public RecordContext {
 public:
  std::optional<FieldInfo> findField(std::string_view name) const override {
    if (name == "NAME") return FieldInfo{0, ValueType::Character, 10, 0};
    if (name == "SCORE") return FieldInfo{1, ValueType::Numeric, 6, 1};
    if (name == "DATE") return FieldInfo{2, ValueType::Date, 8, 0};
    if (name == "FLAG") return FieldInfo{3, ValueType::Logical, 1, 0};
    return std::nullopt;
  }
  Value fieldValue(int index) const override {
    switch (index) {
      case 0:
        return std::string("Smith \xE9\x01  ");
      case 1:
        return -12.5;
      case 2:
        return Date::fromYmd(2026, 12, 15);
      default:
        return true;
    }
  }
  bool deleted() const override { return false; }
  std::uint32_t recordNumber() const override { return 3; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FuzzRecord record;
  try {
    const Expression expression = Expression::compile(text, record);
    const Value value = expression.evaluate(record);
    if (typeOf(value) != expression.resultType()) std::abort();
    if (const auto* chars = std::get_if<std::string>(&value)) {
      if (static_cast<int>(chars->size()) > expression.resultLength()) std::abort();
    }
  } catch (const Error& error) {
    if (error.kind() != ErrorKind::BadExpression) std::abort();
  }
  return 0;
}
