/*
 * Gathers what the counseling report prints about the examinee from the first record of the
 * station's QUESTION, STUDENT and ADDRESS tables, the background question table picked by
 * QUESTION's Q35 value, and the code tables of the setup and set folders. Gathering::run first
 * builds one caption for each question record marked PRINT, sorted by Q_NO. It then appends answer
 * text to those captions from STUDENT and QUESTION fields, and then builds the left (identity) and
 * right (address) blocks, which copy captions. That order matters, because the blocks read
 * captions that must already hold their answers. CollegeFlags::read supplies the setupsch.dbf
 * flags that steer the special forms, the ID display and the ethnicity wording.
 */
#include "reports/CounselingContent.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "core/OpenTableWithRetry.h"
#include "core/QuestionTable.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/ZoltTaSettings.h"
#include "platform/FileOps.h"
#include "reports/LetterParts.h"
#include "reports/TableText.h"

namespace reports {
namespace {

// Width at which InformationLines splits a topic over two lines.
constexpr int kInformationWidth = 22;
// Once the ethnic list grows past 41 characters it is cut to 38 plus "...", which is 41 again.
constexpr int kEthnicListLimit = 41;

struct QuestionLine {
  QString id;
  int response = 0;
  int line = 0;
  double order = 0;
  QString text;
  bool print = false;
};

// The background question table chosen by QUESTION.Q35, all its records.
std::vector<QuestionLine> readQuestionTable(const core::SessionState& state, const QString& variant) {
  std::vector<QuestionLine> lines;
  // An empty Q35 value falls back to variant "1".
  const core::QuestionnaireVariant chosen =
      core::ChooseQuestionnaireVariant(state.TestDir, variant.isEmpty() ? QStringLiteral("1") : variant);
  core::TableComponent table(state.TestDir, chosen.tableName, xbase::TableKind::Adt);
  // A missing table yields no lines, so nothing is captioned and every field counts as not
  // printable.
  if (!platform::fileExists(table.fileText())) return lines;
  table.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(table);
  const xbase::Table& t = table.table();
  for (bool more = table->first(); more; more = table->next()) {
    if (table->isDeleted()) continue;
    // print is false whenever fieldIndex("PRINT") yields zero, whatever the field holds.
    lines.push_back({FieldText(t, "Q_ID").toUpper(), static_cast<int>(FieldNumber(t, "R_NO")),
                     static_cast<int>(FieldNumber(t, "QLINE_NO")), FieldNumber(t, "Q_NO"), FieldText(t, "Q_R_STRING"),
                     t.fieldIndex("PRINT") && t.getLogical("PRINT")});
  }
  return lines;
}

// Returns the first record in table order with this id and response, so duplicates after it are
// ignored; nullptr when none matches.
const QuestionLine* findLine(const std::vector<QuestionLine>& lines, const QString& id, int response) {
  for (const QuestionLine& line : lines)
    if (line.id == id && line.response == response) return &line;
  return nullptr;
}

// Returns the first record with this id whatever its response, in table order.
const QuestionLine* firstOf(const std::vector<QuestionLine>& lines, const QString& id) {
  for (const QuestionLine& line : lines)
    if (line.id == id) return &line;
  return nullptr;
}

// One record as trimmed text keyed by upper-case field name; value() gives "" for a name the
// record lacks.
struct RecordFields {
  QStringList names;  // field order, upper case
  QHash<QString, QString> values;
  QString value(const char* name) const { return values.value(QLatin1String(name)); }
};

// Reads only the first record. A missing or empty table returns no fields, so every value() is "".
RecordFields readFirstRecord(const QString& folder, const QString& name) {
  RecordFields fields;
  core::TableComponent table(folder, name);
  if (!platform::fileExists(table.fileText())) return fields;
  table.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(table);
  if (!table->first()) return fields;
  const xbase::Table& t = table.table();
  for (int f = 0; f < t.fieldCount(); ++f) {
    // Upper-casing the names lets lookups such as "Q35" or "SSN" match whatever case the table
    // stores.
    const QString field = QString::fromLatin1(t.field(f).name.c_str()).toUpper();
    fields.names << field;
    fields.values.insert(field, QString::fromLatin1(t.getTrimmed(t.field(f).name).c_str()));
  }
  return fields;
}

// The name a code table gives the code, in upper case; "" when not found.
QString codeName(const QString& setupFolder, const char* table, const char* nameField, const QString& code) {
  // An empty code returns "" before the table is opened. Otherwise the table is scanned linearly
  // for the first undeleted CODE match.
  core::TableComponent codes(setupFolder, QLatin1String(table) + QStringLiteral(".dbf"));
  if (code.isEmpty() || !platform::fileExists(codes.fileText())) return {};
  codes.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(codes);
  for (bool more = codes->first(); more; more = codes->next())
    if (!codes->isDeleted() && FieldText(codes.table(), "CODE") == code) return FieldText(codes.table(), nameField).toUpper();
  return {};
}

// Same lookup as codeName, against COLLEGID.dbf in SetDir, returning COLLABBREV.
QString collegeAbbreviation(const QString& setDir, const QString& code) {
  core::TableComponent colleges(setDir, QStringLiteral("COLLEGID.dbf"));
  if (code.isEmpty() || !platform::fileExists(colleges.fileText())) return {};
  colleges.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(colleges);
  for (bool more = colleges->first(); more; more = colleges->next())
    if (!colleges->isDeleted() && FieldText(colleges.table(), "CODE") == code)
      return FieldText(colleges.table(), "COLLABBREV").toUpper();
  return {};
}

// Maps the first character 1 to 8 to a group name, so "4" gives "WHITE/NOT OF HISPANIC ORIGIN".
// Any other first character is returned as it is ("9" gives "9", "" gives "").
QString ethnicityOf(const QString& value) {
  static const char* const kNames[] = {"AMERICAN INDIAN OR ALASKAN NATIVE", "ASIAN/PACIFIC ISLANDER",
                                       "BLACK/NOT OF HISPANIC ORIGIN",      "WHITE/NOT OF HISPANIC ORIGIN",
                                       "MEXICAN AMERICAN",                  "OTHER HISPANIC",
                                       "MULTI-ETHNIC",                      "OTHER"};
  const int n = value.left(1).toInt();
  return n >= 1 && n <= 8 ? QLatin1String(kNames[n - 1]) : value.left(1);
}

// Used once per report. It holds a reference to the session state, which must outlive it.
class Gathering {
 public:
  Gathering(const core::SessionState& state, const QString& setupFolder, const CollegeFlags& flags)
      : m_state(state), m_setupFolder(setupFolder), m_flags(flags) {}

  CounselingContent run() {
    const RecordFields question = readFirstRecord(m_state.StationDir, QStringLiteral("QUESTION"));
    m_lines = readQuestionTable(m_state, question.value("Q35"));
    // Only caption records with PRINT set become captions. stable_sort keeps table order among
    // equal Q_NO values.
    std::vector<const QuestionLine*> captions;
    for (const QuestionLine& line : m_lines)
      if (line.line == 0 && line.response == 0 && line.print) captions.push_back(&line);
    std::stable_sort(captions.begin(), captions.end(),
                     [](const QuestionLine* a, const QuestionLine* b) { return a->order < b->order; });
    // Each caption starts as the question text plus ":"; answers and code names are appended to it
    // later.
    for (const QuestionLine* line : captions) m_content.captions.append({line->id, line->text + QLatin1Char(':')});

    const RecordFields student = readFirstRecord(m_state.StationDir, QStringLiteral("STUDENT"));
    for (const QString& field : student.names) {
      // A field without a caption is skipped entirely, including the Q4 and Q1 extras below.
      if (!m_content.printable(field)) continue;
      answer(field, student.values.value(field));
      // With specialForms 2, Q4's caption also gets the college abbreviation named by SPECIAL3,
      // after the answer.
      if (field == QLatin1String("Q4") && m_flags.specialForms == 2) {
        const QString abbreviation = collegeAbbreviation(m_state.SetDir, student.value("SPECIAL3"));
        if (!abbreviation.isEmpty()) append(field, QLatin1Char(' ') + abbreviation);
      }
      // With specialForms 2, ethnicity() overwrites the Q1 caption, answer included.
      if (field == QLatin1String("Q1") && m_flags.specialForms == 2) ethnicity(student);
    }
    // Runs after the STUDENT answers because it copies the finished Q2, Q1 and Q5 captions.
    leftBlock(student);

    for (const QString& field : question.names) {
      const QString value = question.values.value(field);
      if (m_content.printable(field)) answer(field, value);
      // Four-character Q21 fields set to "1" (for example "Q21A") add information lines even when
      // the field is not printable, because this check comes before the continue.
      if (field.startsWith(QLatin1String("Q21")) && field.size() == 4 && value == QLatin1String("1")) {
        if (const QuestionLine* topic = firstOf(m_lines, field)) m_content.information += InformationLines(topic->text);
      }
      if (!m_content.printable(field)) continue;
      // Printable Q13, Q22 and Q24 get the name their code table gives the stored code, for
      // example HSCODE.dbf's HIGHSCHOOL field for Q13.
      static const std::map<QString, std::pair<const char*, const char*>> kCodeTables = {
          {QStringLiteral("Q13"), {"HSCODE", "HIGHSCHOOL"}},
          {QStringLiteral("Q22"), {"MAJORCOD", "MAJOR"}},
          {QStringLiteral("Q24"), {"TRANCODE", "TRANSFER"}}};
      if (const auto table = kCodeTables.find(field); table != kCodeTables.end()) {
        const QString name = codeName(m_setupFolder, table->second.first, table->second.second, value);
        if (!name.isEmpty()) append(field, QLatin1Char(' ') + name);
      }
    }
    // Runs last because it copies the Q3, Q4 and Q6 captions and may insert a line into the left
    // block.
    rightBlock(readFirstRecord(m_state.StationDir, QStringLiteral("ADDRESS")));
    return m_content;
  }

 private:
  // The returned pointer stays usable because the captions list is not resized after run's first
  // loop.
  QuestionCaption* captionOf(const QString& id) {
    for (QuestionCaption& caption : m_content.captions)
      if (caption.id == id) return &caption;
    return nullptr;
  }
  // Text for an id without a caption is dropped silently.
  void append(const QString& id, const QString& text) {
    if (QuestionCaption* caption = captionOf(id)) caption->text += text;
  }

  // Only the first character counts, and it must be a digit above 0. "3" picks the response-3
  // text; "", "0" and "A" add nothing.
  void answer(const QString& field, const QString& value) {
    const QChar response = value.isEmpty() ? QChar() : value.at(0);
    if (response <= QLatin1Char('0') || !response.isDigit()) return;
    if (const QuestionLine* line = findLine(m_lines, field, response.digitValue()))
      append(field, QLatin1Char(' ') + line->text.toUpper());
  }

  // The Q30 caption is "" when Q30 is not printable, so the text then starts with a blank.
  void ethnicity(const RecordFields& student) {
    QuestionCaption* caption = captionOf(QStringLiteral("Q1"));
    if (!caption) return;
    const QString groups = student.value("SPECIAL6");
    if (m_flags.ethnicity > 1 && !groups.isEmpty())
      caption->text = m_content.caption(QStringLiteral("Q30")) + QLatin1Char(' ') + EthnicGroups(groups);
    else
      caption->text = QStringLiteral("Ethnicity: ") + ethnicityOf(student.value("Q1"));
  }

  void leftBlock(const RecordFields& student) {
    QStringList& left = m_content.left;
    left << QStringLiteral("Name: ") + student.value("LNAME") + QStringLiteral(", ") + student.value("FNAME") +
                QLatin1Char(' ') + student.value("MNAME");
    const core::ZoltTaSettings settings = core::ZoltTaSettings::in(m_state.WorkDir);
    // The label becomes "ID: " when either the ZoltTa setting or idLabel 6 asks for it; otherwise
    // it is "Soc.Sec.#: ".
    const bool idLabel = settings.get(core::ZoltTaSettings::RemoveReferencesToSsn) || m_flags.idLabel == 6;
    QString id = student.value("SSN");
    // Dashes are stripped before the last-four cut, so "123-45-6789" with idShown 6 gives "6789"
    // either way. idShown 7 keeps the label but shows no number.
    if (settings.get(core::ZoltTaSettings::RemoveStudentIdDashes) || m_flags.specialForms == 5) id = core::StripSsnDashes(id);
    if (m_flags.idShown == 6) id = id.right(4);
    if (m_flags.idShown == 7) id.clear();
    m_content.idLine = (idLabel ? QStringLiteral("ID: ") : QStringLiteral("Soc.Sec.#: ")) + id;
    left << m_content.idLine;
    // Remembered so that rightBlock can add a matching blank row.
    m_idNumberLine = m_flags.idNumberLine >= 2 && m_flags.idNumberLine <= 4;
    if (m_idNumberLine) left << QStringLiteral("ID Number: ") + student.value("IDNUMBER");
    // An unparsable BIRTHDATE is shown as stored and AgeOn then gives 0. An empty one leaves the
    // age blank.
    const QString birthDate = birthDateText(student.value("BIRTHDATE"));
    const QString birth = QStringLiteral("Birthdate: ") + birthDate + QStringLiteral("    Age: ") +
                          (birthDate.isEmpty() ? QString() : QString::number(AgeOn(birthDate, Today())));
    // When Q4 is printable, the blank goes above the birth line and an empty row stands in for an
    // unprinted Q2; otherwise the blank goes below it.
    const bool q4 = m_content.printable(QStringLiteral("Q4"));
    if (q4) left << QStringLiteral(" ");
    left << birth;
    if (!q4) left << QStringLiteral(" ");
    if (m_content.printable(QStringLiteral("Q2"))) left << m_content.caption(QStringLiteral("Q2"));
    else if (q4) left << QString();
    if (m_content.printable(QStringLiteral("Q1"))) left << m_content.caption(QStringLiteral("Q1"));
    else if (m_content.printable(QStringLiteral("Q6"))) left << QString();
    if (m_content.printable(QStringLiteral("Q5"))) left << m_content.caption(QStringLiteral("Q5"));
  }

  // STUDENT's BIRTHDATE as read is "yyyymmdd"; the report shows "mm/dd/yyyy".
  static QString birthDateText(const QString& stored) {
    // For example "19900215" becomes "02/15/1990".
    const QDate date = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : stored;
  }

  void rightBlock(const RecordFields& address) {
    QStringList& right = m_content.right;
    const QString street = address.value("STREET");
    right << (street.isEmpty() ? QStringLiteral(" ") : street);
    right << address.value("CITY") + QStringLiteral(", ") + address.value("STATE") + QStringLiteral("  ") + address.value("ZIP");
    const QString phone = address.value("PHONE");
    // A phone shorter than 10 characters prints a blank row instead.
    const bool telephone = phone.size() >= 10;
    right << (telephone ? QStringLiteral("Telephone: ") + phone : QStringLiteral(" "));
    // Without an ID Number line, a shown telephone adds a blank at index 3 of the left block,
    // below the name, the ID and the line after them. Left always has at least four lines by then.
    if (m_idNumberLine) {
      right << QStringLiteral(" ");
    } else if (telephone) {
      right << QStringLiteral(" ");
      m_content.left.insert(3, QStringLiteral(" "));
    }
    // caption() returns "" for an unprinted question, so these three rows are always present,
    // blank when unprinted.
    for (const char* id : {"Q3", "Q4", "Q6"}) right << m_content.caption(QLatin1String(id));
    right << QStringLiteral(" ");
  }

  const core::SessionState& m_state;
  QString m_setupFolder;
  CollegeFlags m_flags;
  std::vector<QuestionLine> m_lines;
  CounselingContent m_content;
  bool m_idNumberLine = false;
};

}  // namespace

// Reads only the first record. A missing file or an empty table leaves every flag 0 and the title
// empty.
CollegeFlags CollegeFlags::read(const QString& setDir) {
  CollegeFlags flags;
  core::TableComponent table(setDir, QStringLiteral("setupsch.dbf"));
  if (!platform::fileExists(table.fileText())) return flags;
  table.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(table);
  if (!table->first()) return flags;
  const xbase::Table& t = table.table();
  flags.title = FieldText(t, "SCHTITLE").left(60);
  flags.idNumberLine = static_cast<int>(FieldNumber(t, "SCHFLAG2"));
  flags.majorFooter = static_cast<int>(FieldNumber(t, "SCHFLAG5"));
  flags.idLabel = static_cast<int>(FieldNumber(t, "SCHFLAG11"));
  flags.specialForms = static_cast<int>(FieldNumber(t, "SCHFLAG16"));
  flags.idShown = static_cast<int>(FieldNumber(t, "SCHFLAG17"));
  flags.ethnicity = static_cast<int>(FieldNumber(t, "SCHFLAG27"));
  return flags;
}

// True exactly when the id got a caption, that is, when its caption record had PRINT set.
bool CounselingContent::printable(const QString& id) const {
  return std::any_of(captions.begin(), captions.end(), [&id](const QuestionCaption& c) { return c.id == id; });
}

QString CounselingContent::caption(const QString& id) const {
  for (const QuestionCaption& c : captions)
    if (c.id == id) return c.text;
  return {};
}

// Character i of the first six being '1' selects group i. "110000" picks two groups, so the short
// forms are used: "AM INDIAN/ALASKAN NATIVE, ASIAN", 31 characters.
QString EthnicGroups(const QString& special6) {
  const int chosen = static_cast<int>(special6.left(6).count(QLatin1Char('1')));
  const QString names[] = {chosen > 1 ? QStringLiteral("AM INDIAN/ALASKAN NATIVE") : QStringLiteral("AMERICAN INDIAN OR ALASKAN NATIVE"),
                           QStringLiteral("ASIAN"), QStringLiteral("BLACK"),
                           chosen > 1 ? QStringLiteral("NATIVE HAWAIIAN/PAC ISLANDER")
                                      : QStringLiteral("NATIVE HAWAIIAN / OTHER PACIFIC ISLANDER"),
                           QStringLiteral("WHITE"), QStringLiteral("HISPANIC")};
  QString list;
  for (int i = 0; i < 6 && i < special6.size(); ++i) {
    if (special6.at(i) != QLatin1Char('1')) continue;
    list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + names[i];
    // The cut is checked after each append. Once it has fired, any later group pushes the list
    // past 41 again and is cut away, so the list stays 41 characters.
    if (list.size() > kEthnicListLimit) list = list.left(38) + QStringLiteral("...");
  }
  return list;
}

// "Financial aid and scholarships" has its last blank inside the first 22 characters at index 17.
// It splits into "FINANCIAL AID AND " and "     SCHOLARSHIPS".
QStringList InformationLines(const QString& topic) {
  if (topic.size() <= kInformationWidth) return {topic.toUpper()};
  const int blank = static_cast<int>(topic.left(kInformationWidth).lastIndexOf(QLatin1Char(' ')));
  // With no blank in the first 22 characters the split is 0, so the first line is empty and the
  // whole topic goes on the indented second line.
  const int split = blank < 0 ? 0 : blank + 1;  // the first line keeps its blank
  return {topic.left(split).toUpper(), QStringLiteral("     ") + topic.mid(split).toUpper()};
}

int AgeOn(const QString& birthDate, const QDate& day) {
  const QDate born = QDate::fromString(birthDate, QStringLiteral("MM/dd/yyyy"));
  if (!born.isValid()) return 0;
  int age = day.year() - born.year();
  // One year comes off when the birthday has not yet come this year. Born in March and counted on
  // a February day 20 years later gives 19.
  if (day.month() < born.month() || (day.month() == born.month() && day.day() < born.day())) --age;
  return age;
}

// A temporary Gathering does all the work; the content is returned by value.
CounselingContent GatherCounselingContent(const core::SessionState& state, const QString& setupFolder,
                                          const CollegeFlags& flags) {
  return Gathering(state, setupFolder, flags).run();
}

}  // namespace reports
