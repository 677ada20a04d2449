/*
 * Runs SQL against a single xBase table through runOneTableQuery, and against a folder of tables
 * through runFolderQuery. Most tests build an in-memory table through the fixture and check four
 * things: row counts for WHERE conditions, the values each row carries, that statements other than
 * one read of the named table are refused, and that an endless query is stopped. The folder tests
 * check name lookup without regard to case, a preference for ADT files, and path names being
 * refused. A last test compares counts on a reference table with counts computed in Python from
 * recorded values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xbase/error.h"
#include "xbase/field_list.h"
#include "xbase/memory_file_system.h"
#include "xbase/sql.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

// Assessment inputs are named test code, "_", assessment field, up to 14 characters.
constexpr const char* kPlacementInputs =
    "Q1,C,1,0;AQ3,C,1,0;S21,N,3,0;SCORE,N,6,1;RD1_CORRECT,N,3,0;RD1_TRANSF_SCR,N,4,0;NAME,C,10,0;"
    "TESTDATE,D,8,0;NODATE,D,8,0;PASSED,L,1,0;ORDER,N,2,0;";

class OneTableSql : public ::testing::Test {
 protected:
  // Creates the table exclusively on the fixture's in-memory file system, so every query in a test
  // sees the same fs_.
  std::unique_ptr<Table> createInputs(const std::string& path = "/station/PCONDTMP.ADT") {
    OpenOptions options;
    options.share = ShareMode::Exclusive;
    options.fileSystem = &fs_;
    return Table::create(path, parseFieldList(kPlacementInputs), options);
  }

  // The one record of placement inputs the station fills before asking.
  std::unique_ptr<Table> examineeInputs() {
    // Fills one record and leaves NODATE and ORDER-free fields as they are. NODATE stays empty,
    // which the queries see as NULL.
    auto table = createInputs();
    table->append();
    table->setString("Q1", "1");
    table->setString("AQ3", "2");
    table->setDouble("S21", 45);
    table->setDouble("SCORE", 12.5);
    table->setDouble("RD1_CORRECT", 28);
    table->setDouble("RD1_TRANSF_SCR", 312);
    table->setString("NAME", "Smith");
    table->setDate("TESTDATE", Date::fromYmd(2026, 12, 15));
    table->setLogical("PASSED", true);
    table->setDouble("ORDER", 3);
    table->post();
    return table;
  }

  std::size_t rowsFor(Table& table, const std::string& where) {
    // Builds the query with CRLF line breaks between SELECT, WHERE and the condition, so the
    // condition parser must accept those breaks.
    return runOneTableQuery(table, "PCONDTMP", "SELECT * FROM PCONDTMP\r\nWHERE\r\n" + where).rowCount();
  }

  MemoryFileSystem fs_;
};

TEST_F(OneTableSql, ConditionsCompareNumbersAsNumbersAndTextWithoutPadding) {
  const auto table = examineeInputs();
  struct Case {
    const char* where;
    std::size_t rows;
  };
  // Matches are case-insensitive: 'SMITH' finds NAME "Smith" padded to 10. Text fields compare to
  // numbers, as with Q1 = 1. Dates compare as ISO text, and a bare logical field works as a
  // condition.
  const Case cases[] = {
      {"S21 >= 40 AND (Q1 = '1' OR AQ3 <> '2')", 1},
      {"S21 >= 50 AND (Q1 = '1' OR AQ3 <> '2')", 0},
      {"S21 >= 40 AND (Q1 = '2' OR AQ3 <> '2')", 0},
      {"S21 >= 40\r\nAND Q1 = '1'", 1},
      {"S21 > 9", 1},  // as text '45' > '9' would not hold
      {"S21 = '45'", 1},
      {"Q1 = 1", 1},
      {"SCORE = 12.5", 1},
      {"RD1_CORRECT BETWEEN 20 AND 30", 1},
      {"RD1_TRANSF_SCR >= 300 AND RD1_CORRECT < 28", 0},
      {"rd1_transf_scr >= 300 AND \"RD1_CORRECT\" <= 28", 1},
      {"NAME = 'SMITH'", 1},
      {"NAME = 'Smith'", 1},
      {"NAME LIKE 'SM%'", 1},
      {"TESTDATE = '2026-12-15'", 1},
      {"TESTDATE > '2026-01-01'", 1},
      {"NODATE IS NULL", 1},
      {"PASSED = TRUE", 1},
      {"PASSED", 1},
      {"\"ORDER\" = 3", 1},
      {"S21 > (SELECT COUNT(*) FROM PCONDTMP)", 1},
      {"UPPER(TRIM(NAME)) = 'SMITH' AND ABS(SCORE - 12) < 1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(rowsFor(*table, c.where), c.rows);
  }
}

TEST_F(OneTableSql, RowsCarryTheFieldsAsTheyWereLoaded) {
  const auto table = examineeInputs();
  const SqlResult result =
      runOneTableQuery(*table, "PCONDTMP", "SELECT Q1, S21, SCORE, NAME, TESTDATE, NODATE, PASSED, RD1_TRANSF_SCR FROM PCONDTMP");
  ASSERT_EQ(result.rowCount(), 1u);
  EXPECT_EQ(result.columns,
            (std::vector<std::string>{"Q1", "S21", "SCORE", "NAME", "TESTDATE", "NODATE", "PASSED", "RD1_TRANSF_SCR"}));
  const auto& row = result.rows.front();
  EXPECT_EQ(row[0], Value(std::string("1")));
  EXPECT_EQ(row[1], Value(45.0));
  EXPECT_EQ(row[2], Value(12.5));
  EXPECT_EQ(row[3], Value(std::string("Smith")));
  // The date comes back as ISO text, the empty date as no value, and the logical true as 1.0.
  EXPECT_EQ(row[4], Value(std::string("2026-12-15")));
  EXPECT_FALSE(row[5].has_value());
  EXPECT_EQ(row[6], Value(1.0));
  EXPECT_EQ(row[7], Value(312.0));
}

TEST_F(OneTableSql, DeletedRecordsAndFilteredRecordsAreLeftOut) {
  auto table = createInputs();
  // Four records hold S21 values 10, 50, 60 and 70, in records 1 to 4.
  for (const double score : {10.0, 50.0, 60.0, 70.0}) {
    table->append();
    table->setDouble("S21", score);
    table->post();
  }
  table->go(4);
  // Deleting record 4 (70) leaves 50 and 60 matching S21 >= 40, so the count is 2. The filter S21
  // < 55 then leaves only 50, so the count is 1.
  table->remove();
  EXPECT_EQ(rowsFor(*table, "S21 >= 40"), 2u);
  table->setFilter("S21 < 55");
  EXPECT_EQ(rowsFor(*table, "S21 >= 40"), 1u);
}

TEST_F(OneTableSql, SyntaxErrorsAndUnknownColumnsFailTheQuery) {
  const auto table = examineeInputs();
  // Each case is a dangling operator, an unknown column, an unclosed parenthesis or a trailing
  // AND. Each must throw BadExpression with "failed" in the text.
  for (const char* where : {"S21 >= AND Q1 = '1'", "S99 > 1", "(S21 > 1", "S21 >= 40 AND"}) {
    SCOPED_TRACE(where);
    try {
      rowsFor(*table, where);
      ADD_FAILURE() << "the query ran";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
      EXPECT_NE(std::string(error.what()).find("failed"), std::string::npos) << error.what();
    }
  }
}

TEST_F(OneTableSql, AnythingButReadingTheTableIsRefused) {
  const auto table = examineeInputs();
  struct Case {
    const char* query;
    const char* reason;
  };
  const Case cases[] = {
      {"SELECT * FROM PCONDTMP WHERE S21 > 1; DELETE FROM PCONDTMP", "only one statement"},
      {"SELECT * FROM PCONDTMP; SELECT 1", "only one statement"},
      {"DELETE FROM PCONDTMP", "may not change table PCONDTMP"},
      {"UPDATE PCONDTMP SET S21 = 0", "may not change table PCONDTMP"},
      {"INSERT INTO PCONDTMP (S21) VALUES (1)", "may not change table PCONDTMP"},
      {"SELECT * FROM PCONDTMP WHERE Q1 IN (SELECT name FROM sqlite_master)", "may read only table PCONDTMP"},
      {"SELECT * FROM pragma_table_info('PCONDTMP')", "refused"},
      {"ATTACH DATABASE '/tmp/other.db' AS other", "refused"},
      {"PRAGMA table_info(PCONDTMP)", "refused"},
      {"CREATE TABLE OTHER (A)", "refused"},
      {"DROP TABLE PCONDTMP", "refused"},
      {"SELECT load_extension('/tmp/evil') FROM PCONDTMP", "function load_extension is not allowed"},
      {"SELECT * FROM PCONDTMP WHERE randomblob(4) IS NOT NULL", "function randomblob is not allowed"},
      {"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT * FROM c", "refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    try {
      runOneTableQuery(*table, "PCONDTMP", c.query);
      ADD_FAILURE() << "the query ran";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
      const std::string message = error.what();
      EXPECT_NE(message.find("refused"), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

TEST_F(OneTableSql, RunawayQueryIsStopped) {
  auto table = createInputs();
  // With 100 rows, the five-way self join below would count 100^5, that is 10^10, rows. The query
  // must stop with "ran too long" before that.
  for (int i = 0; i < 100; ++i) {
    table->append();
    table->setDouble("S21", i);
    table->post();
  }
  try {
    runOneTableQuery(*table, "PCONDTMP", "SELECT COUNT(*) FROM PCONDTMP a, PCONDTMP b, PCONDTMP c, PCONDTMP d, PCONDTMP e");
    ADD_FAILURE() << "the query ran to its end";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
    EXPECT_NE(std::string(error.what()).find("ran too long"), std::string::npos) << error.what();
  }
}

TEST_F(OneTableSql, FolderQueryFindsTheNamedTableWithoutRegardToCase) {
  {
    auto table = createInputs("/station/PCritTmp.adt");
    table->append();
    table->setDouble("S21", 45);
    table->post();
  }
  // The file is PCritTmp.adt, yet PCRITTMP finds it. The second query uses the bracketed,
  // lower-case name with a trailing slash on the folder, and its S21 < 40 matches no row.
  const SqlResult found = runFolderQuery("/station", "SELECT * FROM PCRITTMP\nWHERE\nS21 >= 40", fs_);
  EXPECT_EQ(found.rowCount(), 1u);
  EXPECT_EQ(runFolderQuery("/station/", "select * from [pcrittmp] where S21 < 40", fs_).rowCount(), 0u);
}

// The station's criteria inputs are ADT tables.
TEST_F(OneTableSql, FolderQueryPrefersTheAdtTable) {
  OpenOptions options;
  options.share = ShareMode::Exclusive;
  options.fileSystem = &fs_;
  {
    // Both PCritTmp.adt and PCRITTMP.DBF exist with different fields. The single column
    // RD1_CORRECT in the result shows which one was read.
    auto adt = Table::create("/station/PCritTmp.adt", parseFieldList("RD1_CORRECT,N,3,0;"), options);
    adt->append();
    adt->setDouble("RD1_CORRECT", 28);
    adt->post();
    auto dbf = Table::create("/station/PCRITTMP.DBF", parseFieldList("OTHER,N,3,0;"), options);
  }
  const SqlResult result = runFolderQuery("/station", "SELECT * FROM PCRITTMP WHERE RD1_CORRECT >= 20", fs_);
  EXPECT_EQ(result.rowCount(), 1u);
  EXPECT_EQ(result.columns, std::vector<std::string>{"RD1_CORRECT"});
}

TEST_F(OneTableSql, FolderQueryNeedsAPlainTableName) {
  try {
    // A name holding a path is refused as BadExpression. A plain name with no file behind it is
    // NotFound instead.
    runFolderQuery("/station", "SELECT * FROM \"../PCONDTMP\" WHERE S21 > 1", fs_);
    ADD_FAILURE() << "the query ran";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::BadExpression);
    EXPECT_NE(std::string(error.what()).find("names no table"), std::string::npos) << error.what();
  }
  try {
    runFolderQuery("/station", "SELECT * FROM MISSING WHERE S21 > 1", fs_);
    ADD_FAILURE() << "a missing table was queried";
  } catch (const Error& error) {
    EXPECT_EQ(error.kind(), ErrorKind::NotFound);
  }
}

// The reference assessment table, queried where it lies (read-only files), against
// counts that python computes from the values the reference engine recorded:
// deleted records left out, codes without their trailing blank and without
// regard to case ("rd1" is RD1), numbers as numbers, empty dates as NULL.
TEST(OneTableSqlOnReferenceTable, CountsAgreeWithTheRecordedValues) {
  const std::string folder = std::string(QEX_FIXTURES_DIR) + "/xbase/assess";
  struct Case {
    const char* where;
    const char* python;  // a condition on r, a record of expected.json
  };
  // Each Python condition states the expected semantics for its SQL case. It strips and
  // upper-cases CODE, treats a blank DATE as NULL, compares DATE as YYYYMMDD text, and treats a
  // blank SSN as equal to ''.
  const Case cases[] = {
      {"CODE = 'RD1' AND CORRECT >= 50", "r['CODE'].rstrip().upper() == 'RD1' and int(r['CORRECT']) >= 50"},
      {"CODE = 'WR'", "r['CODE'] == 'WR '"},
      {"\"DATE\" IS NULL", "not r['DATE'].strip()"},
      {"\"DATE\" >= '2024-01-01' AND SCORE < 300.5",
       "r['DATE'].strip() >= '20240101' and float(r['SCORE']) < 300.5"},
      {"SSN = '' OR DUPLICATE", "not r['SSN'].strip() or r['DUPLICATE'] == 'T'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The script counts the undeleted records of the first table in expected.json that meet the
    // condition, then prints the count with a newline. That is why the SQL row count gets "\n"
    // appended before the comparison.
    const std::string script = std::string("import json, sys\n"
                                           "t = json.load(open(sys.argv[1]))['tables'][0]\n"
                                           "print(sum(1 for r in t['records'] if not r['deleted'] and (") +
                               c.python + ")))\n";
    const std::string expected = testing::runPython(script, {folder + "/expected.json"});
    const SqlResult result = runFolderQuery(folder, std::string("SELECT * FROM assess WHERE ") + c.where);
    EXPECT_EQ(std::to_string(result.rowCount()) + "\n", expected);
  }
}

}  // namespace
}  // namespace xbase
