#pragma once
// The values xBase fields and expressions deal in.

#include <cstdint>
#include <string>
#include <variant>

namespace xbase {

// A calendar date; the empty date (a blank D field) has julian == 0.
struct Date {
  std::int32_t julian = 0;  // Julian day number, 0 = empty

  bool empty() const { return julian == 0; }
  static Date fromYmd(int year, int month, int day);
  // "YYYYMMDD"; eight blanks or an invalid text give the empty date.
  static Date fromDtos(const std::string& text);
  std::string dtos() const;  // "YYYYMMDD", or eight blanks for the empty date
  void toYmd(int& year, int& month, int& day) const;

  friend auto operator<=>(const Date&, const Date&) = default;
};

enum class ValueType { Character, Numeric, Date, Logical };

// Character values are byte strings (the tables hold single-byte code pages).
using Value = std::variant<std::string, double, Date, bool>;

inline ValueType typeOf(const Value& v) { return static_cast<ValueType>(v.index()); }

}  // namespace xbase
