/*
 * Builds the field lists of the college's tables as strings in which each field reads
 * "name,type,width,decimals;" and a list is those fields joined end to end. Shared pieces such as
 * SSN, names, address, flags and specials are built once as namespace constants and reused by the
 * registration, test-record, student-lookup and session layouts. ExamineeTables builds its vector
 * on the first call and returns that same static vector on every later call. The assessment print
 * table passes its joined list through withoutRepeats so that each field name appears once.
 */
#include "democollege/DemoLayouts.h"

#include <algorithm>

namespace democollege {
namespace {

// For example, field("TP", 'N', 3) gives "TP,N,3,0;". The closing semicolon is the separator that
// withoutRepeats splits on.
std::string field(const std::string& name, char type, int width, int decimals = 0) {
  return name + ',' + type + ',' + std::to_string(width) + ',' + std::to_string(decimals) + ';';
}

std::string text(const std::string& name, int width) { return field(name, 'C', width); }

// For example, numbered("AQ", 1, 34, 1) gives AQ1 to AQ34, each one character wide. It gives an
// empty string when first is greater than last.
std::string numbered(const std::string& prefix, int first, int last, int width) {
  std::string fields;
  for (int n = first; n <= last; ++n) fields += text(prefix + std::to_string(n), width);
  return fields;
}

// lettered("Q21", 'A', 'U') makes 21 one-character fields, Q21A to Q21U. Together they match the
// width of 21 that questionWidth gives Q21 when it is kept as one field.
std::string lettered(const std::string& prefix, char first, char last) {
  std::string fields;
  for (char c = first; c <= last; ++c) fields += text(prefix + c, 1);
  return fields;
}

// Questionnaire answers are one response digit, except the code questions
// (high school Q13, major Q22, transfer college Q24) and the topic list Q21.
int questionWidth(int n) {
  // For example, questions(13, 13) gives "Q13,C,4,0;" and questions(14, 14) gives "Q14,C,1,0;".
  switch (n) {
    case 13:
    case 22:
    case 24:
      return 4;
    case 21:
      return 21;
    default:
      return 1;
  }
}

std::string questions(int first, int last) {
  std::string fields;
  for (int n = first; n <= last; ++n) fields += text("Q" + std::to_string(n), questionWidth(n));
  return fields;
}

const std::string kSsn = text("SSN", 11);
const std::string kNames = text("LNAME", 30) + text("FNAME", 20) + text("MNAME", 1);
const std::string kAddress = text("STREET", 40) + text("CITY", 25) + text("STATE", 2) + text("ZIP", 10) + text("PHONE", 13);
const std::string kFlags = field("DUPLICATE", 'L', 1) + field("IDENTIFY", 'L', 1);
const std::string kSpecials = text("SPECIAL1", 10) + text("SPECIAL2", 10) + text("SPECIAL3", 10) + field("SPECIAL4", 'N', 4) +
                              field("SPECIAL5", 'L', 1) + text("SPECIAL6", 10) + text("SPECIAL7", 10) +
                              field("SPECIAL8", 'N', 4) + field("SPECIAL9", 'L', 1);
// AQ35 to AQ37 are single ten-wide fields here and in the registration record. The question
// session table instead spreads each of them over ten lettered fields, A to J.
const std::string kAdditionalQuestions =
    numbered("AQ", 1, 34, 1) + text("AQ35", 10) + text("AQ36", 10) + text("AQ37", 10) + text("AQ38", 11);

// TRANSF_SCR and PERCENTILE appear here and also in assessmentCounts with the same types and
// widths, so joining the two lists repeats both names.
std::string scoreFields() {
  return text("CODE", 7) + field("SCORE", 'N', 6) + field("CPT_SEM", 'N', 5) + field("CPT_RANK", 'N', 5) +
         field("TRANSF_SCR", 'N', 4) + field("PERCENTILE", 'N', 3) + text("GRPNUMBER", 7) + field("DATE", 'D', 8);
}

std::string assessmentCounts() {
  std::string fields = field("CORRECT", 'N', 3) + field("ATTEMPT", 'N', 3) + field("WRONG", 'N', 3) + field("OMIT", 'N', 3) +
                       field("LAST_ATMPT", 'N', 3) + field("TRANSF_SCR", 'N', 4) + field("ACCURACY", 'N', 3) +
                       field("PERCENTILE", 'N', 3);
  // Adds ten three-digit subscore fields, SS1 to SS10.
  for (int n = 1; n <= 10; ++n) fields += field("SS" + std::to_string(n), 'N', 3);
  return fields + text("RESPONSES", 100) + text("RETEST", 1);
}

// The print table joins score and assessment fields; a name in both is kept once.
std::string withoutRepeats(const std::string& fields) {
  std::string result;
  std::vector<std::string> names;
  std::size_t start = 0;
  // Walks the list one semicolon-ended field at a time. It relies on every field ending in ';',
  // which field() guarantees.
  while (start < fields.size()) {
    const std::size_t end = fields.find(';', start);
    const std::string one = fields.substr(start, end - start + 1);
    const std::string name = one.substr(0, one.find(','));
    // The name is the text before the first comma. When a name repeats, the first occurrence is
    // kept with its type and width, and later ones are dropped.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      names.push_back(name);
      result += one;
    }
    start = end + 1;
  }
  return result;
}

const TagSpec kSsnTag{"SSN", "SSN"};
const TagSpec kNameTag{"LNAME", "UPPER(LNAME+FNAME)"};
const TagSpec kSsnCodeTag{"SSNCODE", "SSN+CODE+DTOS(DATE)"};

}  // namespace

// The only tag built here with the unique flag set. Its key joins SSN with the three-wide TP
// field, which StudentLookupFields provides.
const TagSpec kStudentLookupTag{"SSNUNIQUE", "SSN+STR(TP,3)", true};

// Questions 1 to 35 are whole fields here, so Q21 is one field 21 wide. The question session table
// splits Q21 into lettered fields instead.
std::string RegistrationFields() {
  return kSsn + text("SSNCPT", 11) + text("TEMPFILE1", 12) + text("TEMPFILE2", 12) + text("TEMPFILE3", 12) +
         field("REGDATE", 'D', 8) + field("TP", 'N', 3) + kNames + field("BIRTHDATE", 'D', 8) + kAddress +
         text("EMAIL", 50) + field("CONSENT", 'L', 1) + field("ADDRCOMPLT", 'L', 1) + field("QUESCOMPLT", 'L', 1) +
         field("QUESLASTNO", 'N', 3) + text("MAJOR", 4) + text("VERSION", 1) + text("CODE", 7) + text("ADDQUES", 10) +
         kSpecials + questions(1, 35) + kAdditionalQuestions;
}

std::string TestRecordFields() {
  return field("REGDATE", 'D', 8) + field("TP", 'N', 3) + kSsn + text("CODE", 7) + field("DATE", 'D', 8) +
         field("TESTCOMPLT", 'L', 1) + field("TESTLASTNO", 'N', 3) + field("TESTTIME", 'N', 12, 8) +
         text("RESPONSES", 100) + text("ID", 11) + text("TESTCODE", 8) + field("TEST_NO", 'N', 2);
}

const std::vector<ExamineeTable>& ExamineeTables() {
  // The lambda runs once, and that static initialisation is thread-safe under C++11. The string
  // constants used inside it are defined earlier in this same file.
  static const std::vector<ExamineeTable> tables = [] {
    const std::string student = kSsn + kNames + field("BIRTHDATE", 'D', 8) + questions(1, 6) + text("IDNUMBER", 11) +
                                field("TESTDATE", 'D', 8) + kFlags + field("PG_2", 'L', 1) + text("VERSION", 1) +
                                field("CONSENT", 'L', 1) + text("MAJOR", 4) + kSpecials + text("CODE", 7) +
                                text("EMAIL", 50) + text("ADDQUES", 10);
    const std::string address = kSsn + kAddress + field("FORMDATE", 'D', 8) + kFlags;
    const std::string question = kSsn + questions(7, 20) + lettered("Q21", 'A', 'U') + questions(22, 35) +
                                 numbered("AQ", 1, 34, 1) + lettered("AQ35", 'A', 'J') + lettered("AQ36", 'A', 'J') +
                                 lettered("AQ37", 'A', 'J') + field("FORMDATE", 'D', 8) + kFlags;
    const std::string scores = kSsn + scoreFields() + kFlags;
    const std::string assess = kSsn + text("GRPNUMBER", 7) + text("CODE", 7) + field("DATE", 'D', 8) + assessmentCounts() +
                               kFlags + text("TESTCODE", 8);
    // Starts with the same REGDATE, TP, SSN, CODE, DATE and TESTCOMPLT fields as TestRecordFields.
    // It then adds PROMPT and TESTTIME, and ends with an 'M'-type ESSAY field.
    const std::string essay = field("REGDATE", 'D', 8) + field("TP", 'N', 3) + kSsn + text("CODE", 7) + field("DATE", 'D', 8) +
                              field("TESTCOMPLT", 'L', 1) + text("PROMPT", 2) + field("TESTTIME", 'N', 12, 8) +
                              field("ESSAY", 'M', 10);
    const std::string place = kSsn + text("CODE", 4) + field("DATE", 'D', 8) + field("IDENTIFY", 'L', 1);
    const std::string messages = kSsn + text("CODE", 7) + text("MESSAGE", 60) + field("DATE", 'D', 8) + kFlags;
    const std::string scan = kSsn + text("FORM", 7) + field("SCANDATE", 'D', 8) + text("RESPONSES", 100) + kFlags;
    const std::string printLabels = text("TEST", 40) + text("TESTABRV", 8) + text("FORM", 1) + field("ORDER", 'N', 2) +
                                    field("NO_ITEMS", 'N', 3);
    // The second TRANSF_SCR and PERCENTILE, from assessmentCounts, are dropped. The copies from
    // scoreFields stay, placed before the counts.
    const std::string assessPrint =
        withoutRepeats(kSsn + scoreFields() + kFlags + assessmentCounts() + text("TESTCODE", 8) + printLabels);
    // No name repeats between place and these extra fields, so no withoutRepeats pass is needed.
    const std::string placePrint = place + text("SUBJECTNA", 30) + text("PLACEMENT", 40) + text("COMMENT", 60) +
                                   field("ORDER", 'N', 2);
    // The two print tables set periodMaster to false and have no tags. MESSMAST and SCANMAST are
    // period masters that have no tags.
    return std::vector<ExamineeTable>{
        {"STUDMAST", "STUDENT", student, {kSsnTag, kNameTag}},
        {"ADDRMAST", "ADDRESS", address, {kSsnTag}},
        {"QUESMAST", "QUESTION", question, {kSsnTag}},
        {"SCORMAST", "SCORES", scores, {kSsnTag, kSsnCodeTag}},
        {"ASSEMAST", "ASSESS", assess, {kSsnTag, kSsnCodeTag}},
        {"ESSAMAST", "ESSAY", essay, {kSsnCodeTag}},
        {"PLACMAST", "PLACE", place, {kSsnCodeTag}},
        {"MESSMAST", "MESSMAST", messages, {}},
        {"SCANMAST", "SCAN", scan, {}},
        {"ASSE_PRN", "ASSE_PRN", assessPrint, {}, false},
        {"PLAC_PRN", "PLAC_PRN", placePrint, {}, false},
    };
  }();
  return tables;
}

// Holds just SSN, the three name fields and TP, which are the fields the SSNUNIQUE key reads from.
std::string StudentLookupFields() { return kSsn + kNames + field("TP", 'N', 3); }

}  // namespace democollege
