// Tables we write are read correctly by python3-dbfread and python3-dbf, and
// tables python3-dbf writes are read correctly by us.

#include <gtest/gtest.h>

#include "xbase/field_list.h"
#include "xbase/table.h"
#include "xbase/table_test_support.h"

namespace xbase {
namespace {

using testing::ScratchDir;

// Prints every live record as "field=value" lines, values in one canonical form:
// text and bytes as hex, dates ISO, numbers by repr, logicals T/F/None.
constexpr const char* kCanonical = R"(
import datetime
def canon(v):
    if isinstance(v, bytes): return 'x' + v.hex()
    if isinstance(v, str): return 'x' + v.encode('latin-1').hex()
    if isinstance(v, bool): return 'T' if v else 'F'
    if isinstance(v, (datetime.date,)): return v.isoformat()
    if v is None: return 'None'
    return repr(float(v))
)";

// Parses type W fields the same way as memo fields. It prints each live record as '|'-joined
// name=value pairs, then the number of deleted records. It runs after kCanonical, which defines
// canon.
constexpr const char* kDbfreadReader = R"(
import sys
from dbfread import DBF, FieldParser
class Parser(FieldParser):
    def parseW(self, field, data):
        return self.parseM(field, data)
table = DBF(sys.argv[1], parserclass=Parser, encoding='latin-1', char_decode_errors='strict')
for record in table:
    print('|'.join(name + '=' + canon(value) for name, value in record.items()))
print('deleted=%d' % len(list(table.deleted)))
)";

// Skips deleted records itself, so its output has no deleted= line. It strips trailing spaces from
// every string field except memos, and upper-cases field names so they match the names in the
// expected strings.
constexpr const char* kDbfReader = R"(
import sys, dbf
table = dbf.Table(sys.argv[1], codepage='cp1252')
table.open(dbf.READ_ONLY)
for record in table:
    if dbf.is_deleted(record): continue
    values = []
    for name in table.field_names:
        value = record[name]
        if isinstance(value, str): value = value.rstrip(' ') if table.field_info(name).field_type != 'M' else value
        values.append(name.upper() + '=' + canon(value))
    print('|'.join(values))
table.close()
)";

// Same form canon gives text: an 'x' followed by the hex of the bytes.
std::string hex(const std::string& text) { return "x" + testing::toHex(text); }

// Writes three records. The first has every field set. The second leaves SCORE and TAKEN unset, so
// readers report None for them. The third is posted and then removed, so it sits in the file
// marked deleted. Only the dbfread test asks for the IMAGE field.
void writeSample(const std::string& path, bool withPicture) {
  // Each entry is name,type,length,decimals, ended by a semicolon.
  const std::string fieldList =
      std::string("NAME,C,20,0;SCORE,N,8,2;TAKEN,D,8,0;OK,L,1,0;NOTE,M,10,0;") + (withPicture ? "IMAGE,B,10,0;" : "");
  OpenOptions options;
  options.share = ShareMode::Exclusive;
  auto t = Table::create(path, parseFieldList(fieldList), options);
  t->append();
  t->setString("NAME", "O'Brien, D'Andre");
  t->setDouble("SCORE", -1234.5);
  t->setDate("TAKEN", Date::fromYmd(2026, 12, 15));
  t->setLogical("OK", true);
  // Braces, backslashes and a CR LF pair must come back byte for byte, with no text conversion.
  t->setMemo("NOTE", "{\\rtf1\\ansi {\\b Bold}\\par}\r\nline two");
  // The explicit length of 11 keeps the embedded NUL; without it the literal would end at
  // "GIF89a". The bytes 0x1a and 0xff and the CR LF pair must also survive.
  if (withPicture) t->setMemo("IMAGE", std::string("GIF89a\x00\x1a\xff\r\n", 11));
  t->post();
  t->append();
  t->setString("NAME", "second");
  t->setLogical("OK", false);
  t->setMemo("NOTE", std::string(300, 'm'));
  t->post();
  // The record is written first and deleted afterwards. dbfread therefore skips it while iterating
  // but counts it in table.deleted, which gives "deleted=1".
  t->append();
  t->setString("NAME", "gone");
  t->post();
  t->remove();
  // Closed here, before any Python process opens the file.
  t->close();
}

TEST(TableInterop, DbfreadReadsWhatWeWrite) {
  ScratchDir dir;
  writeSample(dir.file("SAMPLE.DBF"), true);
  // The script is kCanonical followed by the reader, with the table path passed as sys.argv[1].
  const std::string out = testing::runPython(std::string(kCanonical) + kDbfreadReader, {dir.file("SAMPLE.DBF")});
  // -1234.5 arrives as repr(float) "-1234.5". The second record's unset SCORE, TAKEN and IMAGE
  // read as None, and OK=false prints F.
  const std::string expected =
      "NAME=" + hex("O'Brien, D'Andre") + "|SCORE=-1234.5|TAKEN=2026-12-15|OK=T|NOTE=" +
      hex("{\\rtf1\\ansi {\\b Bold}\\par}\r\nline two") + "|IMAGE=" + hex(std::string("GIF89a\x00\x1a\xff\r\n", 11)) +
      "\n" + "NAME=" + hex("second") + "|SCORE=None|TAKEN=None|OK=F|NOTE=" + hex(std::string(300, 'm')) +
      "|IMAGE=None\n" + "deleted=1\n";
  EXPECT_EQ(out, expected);
}

TEST(TableInterop, PythonDbfReadsWhatWeWrite) {
  ScratchDir dir;
  writeSample(dir.file("SAMPLE.DBF"), false);
  const std::string out = testing::runPython(std::string(kCanonical) + kDbfReader, {dir.file("SAMPLE.DBF")});
  // Same data as the dbfread expectation, but with no IMAGE field and no deleted count.
  const std::string expected = "NAME=" + hex("O'Brien, D'Andre") + "|SCORE=-1234.5|TAKEN=2026-12-15|OK=T|NOTE=" +
                               hex("{\\rtf1\\ansi {\\b Bold}\\par}\r\nline two") + "\n" + "NAME=" + hex("second") +
                               "|SCORE=None|TAKEN=None|OK=F|NOTE=" + hex(std::string(300, 'm')) + "\n";
  EXPECT_EQ(out, expected);
}

// Reversed direction: python-dbf creates a table of type 'fp', and this engine reads it.
TEST(TableInterop, WeReadWhatPythonDbfWrites) {
  ScratchDir dir;
  testing::runPython(R"(
import sys, dbf, datetime
t = dbf.Table(sys.argv[1], 'name C(20); score N(6,2); taken D; ok L; note M', dbf_type='fp', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(("Smith-Jones", 12.5, datetime.date(2025, 1, 31), True, 'memo text\r\nline 2'))
t.append(('x', -1.25, None, False, 'y' * 200))
t.append(('deleted one', 1, None, None, ''))
dbf.delete(t[2])
t.close()
)",
                     {dir.file("made.dbf")});
  OpenOptions options;
  options.access = AccessMode::ReadOnly;
  auto t = Table::open(dir.file("made.dbf"), options);
  // The count includes the third record, even though python-dbf marked it deleted.
  ASSERT_EQ(t->recordCount(), 3u);
  ASSERT_TRUE(t->first());
  // Character fields come back padded to their width of 20.
  EXPECT_EQ(t->getString("NAME"), "Smith-Jones         ");
  // The raw bytes of N(6,2) show 12.5 right-aligned in 6 characters, with 2 decimals.
  EXPECT_EQ(t->rawField(*t->fieldIndex("SCORE")), " 12.50");
  EXPECT_EQ(t->getDate("TAKEN"), Date::fromYmd(2025, 1, 31));
  EXPECT_TRUE(t->getLogical("OK"));
  EXPECT_EQ(t->getMemo("NOTE"), "memo text\r\nline 2");
  ASSERT_TRUE(t->next());
  EXPECT_DOUBLE_EQ(t->getDouble("SCORE"), -1.25);
  // A date written as None reads back as an empty Date.
  EXPECT_TRUE(t->getDate("TAKEN").empty());
  EXPECT_FALSE(t->getLogical("OK"));
  EXPECT_EQ(t->getMemo("NOTE"), std::string(200, 'y'));
  // next() still stops on the deleted record, which is why isDeleted() can be checked there.
  ASSERT_TRUE(t->next());
  EXPECT_TRUE(t->isDeleted());
  // The empty string python-dbf stored as a memo reads back empty.
  EXPECT_EQ(t->getMemo("NOTE"), "");
}

}  // namespace
}  // namespace xbase
