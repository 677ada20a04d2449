/*
 * Checks FileMask against a table of mask and name pairs, each with the answer a Windows folder
 * listing gives. The single test builds a FileMask from each mask, decoded from UTF-8, and
 * compares matches() on the name with the expected flag. The rows pin down these rules: case is
 * ignored, also for non-ASCII letters; "*." takes only names without a dot; a trailing "." or ".*"
 * also takes a name with no extension; "?" never matches a dot and may match nothing only at the
 * end of a name part.
 */
#include "platform/FileMask.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// One table row: the mask, the name tested against it, and whether the listing includes that name.
struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

// What a Windows folder listing answers for these masks and names.
const MaskCase kCases[] = {
    {"*", "ZOLTREGL.DBF", true},
    {"*", "NOEXT", true},
    {"*.*", "ZOLTREGL.DBF", true},
    {"*.*", "075BCD15", true},
    {"*.*", "a.b.c", true},
    {"*.", "075BCD15", true},
    {"*.", "ZOLTREGL.DBF", false},
    {"*.", "a.b", false},
    {"*.zip", "archive.zip", true},
    {"*.zip", "ARCHIVE.ZIP", true},
    {"*.zip", "a.b.zip", true},
    {"*.zip", "archive.zipx", false},
    {"*.zip", "zip", false},
    {"*.zip", "archivezip", false},
    {"*.dbf", "X.DBF", true},
    {"*.dbf", "X.CDX", false},
    {"ZOLT*.dbf", "ZOLTTP.DBF", true},
    {"ZOLT*.dbf", "XZOLTTP.DBF", false},
    {"*RSP", "075BCD15.RSP", true},
    {"TEMP????", "TEMP0001", true},
    {"TEMP????", "TEMP12", true},
    {"TEMP????", "TEMP", true},
    {"TEMP????", "TEMP00001", false},
    {"TEMP????", "TEMP.001", false},
    {"?.txt", "a.txt", true},
    {"??.txt", "a.txt", true},
    {"?.txt", "ab.txt", false},
    {"a?c", "abc", true},
    {"a?c", "a.c", false},
    {"a?c", "ac", false},
    {"abc.", "abc", true},
    {"abc.", "abc.d", false},
    {"abc.*", "abc", true},
    {"abc.*", "abc.dbf", true},
    {"abc.?", "abc", true},
    {"abc.?", "abc.d", true},
    {"abc.?", "abc.de", false},
    {"*.?", "abc.d", true},
    {"*.??", "x.cdx", false},
    {"*.???", "x.cdx", true},
    {"ZOLT_TA.ini", "zolt_ta.INI", true},
    {"ZOLT_TA.ini", "ZOLT_TA.ini.bak", false},
    {"*a*", "bab", true},
    {"*a*", "bbb", false},
    {"*.RSP", "ÄÖ.rsp", true},
    {"ä*", "Äx", true},
};

TEST(FileMask, MatchesAsWindowsListingsDo) {
  for (const MaskCase& c : kCases) {
    const QString mask = QString::fromUtf8(c.mask);
    const QString name = QString::fromUtf8(c.name);
    // The text streamed after EXPECT_EQ names the failing row, because all rows run inside one
    // test and a bare failure would not say which one broke.
    EXPECT_EQ(FileMask(mask).matches(name), c.matches) << "mask " << c.mask << " name " << c.name;
  }
}

}  // namespace
}  // namespace platform
