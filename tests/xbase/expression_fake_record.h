/*
 * FakeRecord serves as both the FieldResolver an expression is compiled against and the
 * RecordContext it is evaluated against. Fields keep the order in which they were added. Each
 * FieldInfo's index is that position, so fieldValue(index) reads back the value a compiled
 * expression names. Name lookups ignore ASCII case.
 */
#pragma once
// A record held in memory with named fields: both what an expression may name
// and what it is evaluated against.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xbase/expression.h"

namespace xbase::testing {

class FakeRecord final : public FieldResolver, public RecordContext {
 public:
  // The index is the vector's size before the push, so it equals the field's position; returning
  // *this lets calls chain, and a repeated name is shadowed because find returns the first match.
  FakeRecord& add(std::string name, ValueType type, int length, int decimals, Value value) {
    FieldInfo info{static_cast<int>(fields_.size()), type, length, decimals};
    fields_.push_back({std::move(name), info, std::move(value)});
    return *this;
  }
  void set(std::string_view name, Value value) { find(name)->value = std::move(value); }
  void setDeleted(bool deleted) { deleted_ = deleted; }
  void setRecordNumber(std::uint32_t recno) { recno_ = recno; }

  std::optional<FieldInfo> findField(std::string_view name) const override {
    const Field* field = find(name);
    if (!field) return std::nullopt;
    return field->info;
  }
  Value fieldValue(int index) const override { return fields_.at(static_cast<std::size_t>(index)).value; }
  bool deleted() const override { return deleted_; }
  std::uint32_t recordNumber() const override { return recno_; }

 private:
  struct Field {
    std::string name;
    FieldInfo info;
    Value value;
  };

  // Characters are cast to unsigned char before toupper, as the C library requires; names of
  // different lengths never match.
  static bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
  }
  const Field* find(std::string_view name) const {
    for (const Field& field : fields_) {
      if (sameName(field.name, name)) return &field;
    }
    return nullptr;
  }
  // The non-const overload reuses the const search and casts the constness away, which is allowed
  // because the object itself is non-const.
  Field* find(std::string_view name) { return const_cast<Field*>(std::as_const(*this).find(name)); }

  std::vector<Field> fields_;
  bool deleted_ = false;
  // Starts at 1, so a record nobody numbered still reports record one.
  std::uint32_t recno_ = 1;
};

}  // namespace xbase::testing
