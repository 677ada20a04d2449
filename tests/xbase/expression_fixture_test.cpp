// Keys of the reference indexes, recomputed by our expression engine from the
// field values the reference engine recorded. Covers DESCEND's byte inversion,
// DTOS of empty dates, STR of fields and UPPER over every character tag there is.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "xbase/expression.h"
#include "xbase/expression_fake_record.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

// Prints, per table of a fixture set, its C/N/D/L fields, its records and the keys of
// its character tags, every text as hex so that blanks and high bytes survive.
constexpr const char* kDumpScript = R"(
import json, sys
data = json.load(open(sys.argv[1]))
hexed = lambda s: s.encode("latin-1").hex() or "-"
for table in data["tables"]:
    fields = [f for f in table["fields"] if f["type"] in "CNFDL"]
    for f in fields:
        print("FIELD", f["name"], f["type"], f["length"], f["decimals"])
    for r in table["records"]:
        print("RECORD", r["recno"], int(r["deleted"]), " ".join(hexed(r[f["name"]]) for f in fields))
    for bag in table["indexes"]:
        for tag in bag["tags"]:
            if tag["key_type"] != "C":
                continue
            print("TAG", tag["name"], hexed(tag["key"]))
            for recno, key in zip(tag["order"], tag["keys"]):
                print("KEY", recno, hexed(key))
    print("END")
)";

// The dump writes "-" for an empty text, so that no column is blank.
std::string unhex(const std::string& hex) { return hex == "-" ? std::string() : testing::fromHex(hex); }

std::string runDump(const std::string& set) {
  return testing::runPython(kDumpScript, {std::string(QEX_FIXTURES_DIR) + "/xbase/" + set + "/expected.json"});
}

struct FieldColumn {
  std::string name;
  char type;
  int length;
  int decimals;
};

Value valueOf(const FieldColumn& field, const std::string& raw) {
  switch (field.type) {
    case 'C':
      return raw;
    case 'D':
      return Date::fromDtos(raw);
    case 'L':
      return raw == "T" || raw == "t" || raw == "Y" || raw == "y";
    default:
      return raw.find_first_not_of(' ') == std::string::npos ? 0.0 : std::stod(raw);
  }
}

ValueType typeOfField(char type) {
  switch (type) {
    case 'C':
      return ValueType::Character;
    case 'D':
      return ValueType::Date;
    case 'L':
      return ValueType::Logical;
    default:
      return ValueType::Numeric;
  }
}

// One table of a fixture set: its records as fake records, and per tag its keys.
struct FixtureTable {
  std::vector<FieldColumn> fields;
  std::vector<testing::FakeRecord> records;  // index recno - 1
  struct Tag {
    std::string name;
    std::string expression;
    std::vector<std::pair<std::uint32_t, std::string>> keys;
  };
  std::vector<Tag> tags;
};

std::vector<FixtureTable> loadSet(const std::string& set) {
  std::vector<FixtureTable> tables(1);
  std::istringstream lines(runDump(set));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    FixtureTable& table = tables.back();
    if (kind == "FIELD") {
      FieldColumn field;
      words >> field.name >> field.type >> field.length >> field.decimals;
      table.fields.push_back(field);
    } else if (kind == "RECORD") {
      std::uint32_t recno = 0;
      int deleted = 0;
      words >> recno >> deleted;
      testing::FakeRecord record;
      for (const FieldColumn& field : table.fields) {
        std::string hex;
        words >> hex;
        record.add(field.name, typeOfField(field.type), field.length, field.decimals, valueOf(field, unhex(hex)));
      }
      record.setRecordNumber(recno);
      record.setDeleted(deleted != 0);
      table.records.push_back(std::move(record));
    } else if (kind == "TAG") {
      std::string name, hex;
      words >> name >> hex;
      table.tags.push_back({name, unhex(hex), {}});
    } else if (kind == "KEY") {
      std::uint32_t recno = 0;
      std::string hex;
      words >> recno >> hex;
      table.tags.back().keys.emplace_back(recno, unhex(hex));
    } else if (kind == "END") {
      tables.emplace_back();
    }
  }
  tables.pop_back();
  return tables;
}

class ReferenceKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceKeys, EveryCharacterTagKeyIsRecomputedExactly) {
  const std::vector<FixtureTable> tables = loadSet(GetParam());
  ASSERT_FALSE(tables.empty()) << "the fixture dump gave nothing";
  int tagsChecked = 0;
  for (const FixtureTable& table : tables) {
    for (const FixtureTable::Tag& tag : table.tags) {
      SCOPED_TRACE(tag.name + ": " + tag.expression);
      ASSERT_FALSE(table.records.empty());
      const Expression key = Expression::compile(tag.expression, table.records.front());
      ASSERT_EQ(key.resultType(), ValueType::Character);
      for (const auto& [recno, expected] : tag.keys) {
        const testing::FakeRecord& record = table.records.at(recno - 1);
        const Value computed = key.evaluate(record);
        EXPECT_EQ(std::get<std::string>(computed), expected) << "record " << recno;
        EXPECT_EQ(key.resultLength(), static_cast<int>(expected.size())) << "record " << recno;
      }
      ++tagsChecked;
    }
  }
  EXPECT_GT(tagsChecked, 0);
}

INSTANTIATE_TEST_SUITE_P(FixtureSets, ReferenceKeys, ::testing::Values("assess", "period"),
                         [](const ::testing::TestParamInfo<const char*>& set) { return std::string(set.param); });

TEST(ReferenceKeys, TempTagOfAssessUsesDescendOfDatesAndFieldWidthStr) {
  const std::vector<FixtureTable> tables = loadSet("assess");
  ASSERT_EQ(tables.size(), 1u);
  const FixtureTable& assess = tables.front();
  const FixtureTable::Tag* temp = nullptr;
  for (const auto& tag : assess.tags) {
    if (tag.name == "TEMP") temp = &tag;
  }
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->expression, "CODE+DESCEND(DTOS(DATE))+DESCEND(STR(CORRECT))");
  // Record 50 has an empty date: its eight blanks descend to eight 0xE0 bytes.
  for (const auto& [recno, key] : temp->keys) {
    if (recno == 50) {
      EXPECT_EQ(key.substr(3, 8), std::string(8, '\xE0'));
    }
  }
}

}  // namespace
}  // namespace xbase
