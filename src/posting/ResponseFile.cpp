/*
 * Builds the examinee's response file. It copies the layout table from SetDir into a scratch
 * folder under OpenDir, fills one output row per ASSESS record, writes the rows as text into the
 * configured response folder and runs the optional user exit. Each output field is routed by its
 * name to a group, whose helper reads the matching session table in StationDir and renames or
 * joins fields where the layout differs. assignText then converts the text to the output field's
 * kind. The scratch folder is deleted whether the build ends normally or by an exception, which is
 * rethrown.
 */
#include "posting/ResponseFile.h"

#include <QDir>
#include <QFileInfo>

#include "core/ConversionError.h"
#include "core/FolderHelpers.h"
#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/OutsideProgram.h"
#include "core/SsnHelpers.h"
#include "core/TableDates.h"
#include "core/TextHelpers.h"
#include "core/ZoltTaSettings.h"
#include "platform/Clock.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "platform/FileError.h"
#include "posting/RegistrationTables.h"
#include "posting/TableTextWriter.h"
#include "xbase/field_list.h"
#include "xbase/table.h"

namespace posting {
namespace {

// ResponseFieldGroupOf checks these lists before the Q/AQ prefix rule, so Q1 to Q6 read from
// STUDENT, not QUESTION.
const QStringList kStudentFields = {QStringLiteral("SSN"),   QStringLiteral("LNAME"),     QStringLiteral("FNAME"),
                                    QStringLiteral("MNAME"), QStringLiteral("BIRTHDATE"), QStringLiteral("AGE"),
                                    QStringLiteral("IDNUMBER"), QStringLiteral("EMAIL"),  QStringLiteral("Q1"),
                                    QStringLiteral("Q2"),    QStringLiteral("Q3"),        QStringLiteral("Q4"),
                                    QStringLiteral("Q5"),    QStringLiteral("Q6")};
const QStringList kAddressFields = {QStringLiteral("STREET"), QStringLiteral("CITY"), QStringLiteral("STATE"),
                                    QStringLiteral("ZIP"), QStringLiteral("TELEPHONE")};
const QStringList kAssessmentFields = {QStringLiteral("CODE"),     QStringLiteral("TESTCODE"),  QStringLiteral("DATE"),
                                       QStringLiteral("CORRECT"),  QStringLiteral("ATTEMPT"),   QStringLiteral("ACCURACY"),
                                       QStringLiteral("PERCENTILE"), QStringLiteral("TRANSFORM"), QStringLiteral("SUBSCORES"),
                                       QStringLiteral("RESPONSES")};
// Each name is matched whole against the first two characters of the placement codes.
const QStringList kPlacementFields = {QStringLiteral("EA"), QStringLiteral("EB"), QStringLiteral("EC"), QStringLiteral("ED"),
                                      QStringLiteral("LA"), QStringLiteral("LB"), QStringLiteral("LC"), QStringLiteral("LD"),
                                      QStringLiteral("MA"), QStringLiteral("MB"), QStringLiteral("MC"), QStringLiteral("MD"),
                                      QStringLiteral("RA"), QStringLiteral("RB"), QStringLiteral("RC"), QStringLiteral("RD")};

// The session tables carry the telephone as PHONE and the transformed score
// as TRANSF_SCR; the layout names them TELEPHONE and TRANSFORM.
QString sourceFieldOf(const QString& outputName) {
  if (outputName == QLatin1String("TELEPHONE")) return QStringLiteral("PHONE");
  if (outputName == QLatin1String("TRANSFORM")) return QStringLiteral("TRANSF_SCR");
  return outputName;
}

// A field's value as text: character fields without trailing blanks, others
// trimmed (dates as yyyymmdd, logicals as T/F).
QString textOf(const xbase::Table& table, const QString& name) {
  const std::string field = name.toStdString();
  const int index = *table.fieldIndex(field);
  if (table.field(index).kind() == xbase::FieldKind::Logical) return table.getLogical(field) ? QStringLiteral("T") : QStringLiteral("F");
  const QString raw = QString::fromLatin1(table.getString(index).c_str());
  // Character fields keep their leading blanks, so "  12A  " gives "  12A"; other kinds lose
  // blanks on both sides.
  return table.field(index).kind() == xbase::FieldKind::Character ? core::RightTrim(raw) : raw.trimmed();
}

// The field's value or the table's error naming the field it lacks.
QString sourceValue(const xbase::Table& table, const QString& name) {
  // The ConversionError ends the whole build: the scratch folder is removed and the error
  // rethrown.
  if (!table.fieldIndex(name.toStdString()))
    throw core::ConversionError(QStringLiteral("Field '%1' not found").arg(name));
  return textOf(table, name);
}

// Assigns a text to an output field the way the table converts it.
void assignText(xbase::Table& table, int index, const QString& text) {
  const xbase::FieldDef& field = table.field(index);
  // Character and memo fields take the text untrimmed; the other kinds work on the trimmed text.
  const QString value = text.trimmed();
  switch (field.kind()) {
    case xbase::FieldKind::Character:
    case xbase::FieldKind::Memo: table.setString(field.name, text.toLatin1().toStdString()); return;
    case xbase::FieldKind::Date:
      // A blank date clears the field instead of failing.
      if (value.isEmpty()) return table.clearField(field.name);
      // Date text is read as yyyymmdd, the form textOf produces.
      table.setDate(field.name, xbase::Date::fromDtos(value.toStdString()));
      return;
    case xbase::FieldKind::Logical:
      // Text starting with T or Y in either case is true; anything else, blank included, is false.
      table.setLogical(field.name, value.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) ||
                                       value.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive));
      return;
    default: {
      // A blank number likewise clears the field.
      if (value.isEmpty()) return table.clearField(field.name);
      bool ok = false;
      const double number = value.toDouble(&ok);
      // Non-numeric text for a numeric field throws and ends the build.
      if (!ok) throw core::ConversionError(QStringLiteral("'%1' is not a valid number").arg(value));
      table.setDouble(field.name, number);
    }
  }
}

// Opens a session table of StationDir read-only and positions it on its first record.
core::TableComponent openSession(const QString& stationDir, const QString& name) {
  core::TableComponent table = core::OpenTableReadOnly(stationDir, name);
  // The result of first() is not kept: an empty table is left at eof, which the value helpers or
  // their callers check.
  table->first();
  return table;
}

QString studentValue(const xbase::Table& student, const QString& name) {
  if (student.eof()) return {};
  // The SSN loses its dashes; other student fields come as stored.
  if (name == QLatin1String("SSN")) return core::StripSsnDashes(textOf(student, name));
  if (name == QLatin1String("AGE")) {
    const QDate birth = core::FromXbaseDate(student.getDate("BIRTHDATE"));
    // AGE is worked out from BIRTHDATE on the clock's current date; an invalid birth date gives
    // "0".
    return birth.isValid() ? QString::number(AgeOn(birth, platform::Clock::current().now().date())) : QStringLiteral("0");
  }
  return sourceValue(student, name);
}

QString questionnaireValue(const xbase::Table& question, const QString& name) {
  if (question.eof()) return {};
  if (name == QLatin1String("Q21")) {
    QString joined;
    // Q21 joins the first character of each of the 21 fields Q21A to Q21U into one text.
    for (char option = 'A'; option <= 'U'; ++option) joined += sourceValue(question, QStringLiteral("Q21") + QLatin1Char(option)).left(1);
    return joined;
  }
  return sourceValue(question, name);
}

QString assessmentValue(const xbase::Table& assess, const QString& name) {
  if (name == QLatin1String("SUBSCORES")) {
    QString joined;
    // SUBSCORES joins SS1 to SS10, each formatted by StrZero to width 2.
    for (int i = 1; i <= 10; ++i)
      joined += core::StrZero(assess.getInteger(("SS" + std::to_string(i)).c_str()), 2);
    return joined;
  }
  return sourceValue(assess, sourceFieldOf(name));
}

bool writeResponseText(xbase::Table& output, const QString& hostPath, int fileType) {
  // Type 3 goes to the bar writer; every other type goes to WriteTableText, with the flag true
  // only for type 1.
  if (fileType == 3) return WriteTableBarText(output, hostPath, false);
  return WriteTableText(output, hostPath, fileType == 1);
}

// A folder the host cannot map (one that climbs out of its drive) is as
// missing as one that does not exist.
bool usableFolder(const QString& folder) {
  try {
    // folderExists can throw for a folder the host cannot map; that is caught below.
    return !folder.isEmpty() && platform::folderExists(folder);
  } catch (const platform::FileError&) {
    return false;
  }
}

QString hostPathOrText(const QString& driveText) {
  try {
    return platform::hostPath(driveText);
  } catch (const platform::FileError&) {
    // Falls back to the drive text so the user exit still gets a path.
    return driveText;
  }
}

// A user exit that cannot be run or does not end is reported and the closing
// goes on: the examinee's placement must not depend on the college's program.
void runUserExit(const core::ZoltTaSettings& settings, const QString& responseHostPath) {
  // The exit runs only when enabled and a program is set; the response file path is its only
  // argument.
  if (!settings.get(core::ZoltTaSettings::ExecuteUserExit)) return;
  const QString program = settings.get(core::ZoltTaSettings::ServerUserExitPath).trimmed();
  if (program.isEmpty()) return;
  // The time limit comes from the settings as well.
  core::RunOutsideProgram(program, {responseHostPath}, settings.get(core::ZoltTaSettings::OutsideProgramTimeLimit));
}

}  // namespace

int AgeOn(const QDate& birthDate, const QDate& today) {
  // A year counts only once the birthday is reached. Born 15 May 2000, the age is 19 on 14 May
  // 2020 and 20 on 15 May.
  int age = today.year() - birthDate.year();
  if (today.month() < birthDate.month() || (today.month() == birthDate.month() && today.day() < birthDate.day())) --age;
  // Negative ages (a birth date after today) and ages of 100 or more give 0.
  return age < 0 || age >= 100 ? 0 : age;
}

ResponseFieldGroup ResponseFieldGroupOf(const QString& fieldName) {
  // Upper-cased so layout names match in any case.
  const QString name = fieldName.toUpper();
  if (kStudentFields.contains(name)) return ResponseFieldGroup::Student;
  if (kAddressFields.contains(name)) return ResponseFieldGroup::Address;
  if (kAssessmentFields.contains(name)) return ResponseFieldGroup::Assessment;
  if (kPlacementFields.contains(name)) return ResponseFieldGroup::Placement;
  // Any name not in the lists that begins with Q or AQ reads from QUESTION.
  if (name.startsWith(QLatin1Char('Q')) || name.startsWith(QLatin1String("AQ"))) return ResponseFieldGroup::Questionnaire;
  return ResponseFieldGroup::None;
}

QString PlacementLevel(const QStringList& placementCodes, const QString& subject) {
  QString level;
  for (const QString& code : placementCodes)
    if (code.left(2).compare(subject, Qt::CaseInsensitive) == 0) level = code.mid(2, 2);
  return level;
}

QString BuildResponseFile(const core::SessionState& state, const QStringList& placementCodes) {
  const core::ZoltTaSettings settings = core::ZoltTaSettings::in(state.WorkDir);
  // The four session tables open read-only. Only ASSESS moves in the loop, so every row carries
  // the same student, address and questionnaire values.
  core::TableComponent student = openSession(state.StationDir, QStringLiteral("STUDENT"));
  core::TableComponent address = openSession(state.StationDir, QStringLiteral("ADDRESS"));
  core::TableComponent question = openSession(state.StationDir, QStringLiteral("QUESTION"));
  core::TableComponent assess = openSession(state.StationDir, QStringLiteral("ASSESS"));

  // The open-session folder holds the scratch folder; a station without an
  // open session yet has none.
  platform::makeFolders(state.OpenDir);
  // A scratch folder that was not made means no build and an empty answer.
  const QString scratch = core::MakeTempFolder(state.OpenDir);
  if (!platform::folderExists(scratch)) return {};
  QString written;
  try {
    // ResponseFileFields 1 picks the layout table Response; any other value picks RespSelt.
    const QString layoutName =
        settings.get(core::ZoltTaSettings::ResponseFileFields) == 1 ? QStringLiteral("Response") : QStringLiteral("RespSelt");
    core::TableComponent layout(state.SetDir, layoutName);
    if (!platform::fileExists(layout.fileText()))
      xbase::Table::create(platform::hostPath(layout.fileText()).toStdString(), xbase::parseFieldList("SSN,   C, 11,0;"))->close();
    core::OpenTableOrTerminate(layout);
    // Output rows go into a copy in the scratch folder; the layout in SetDir is only read.
    layout->copyTo(platform::hostPath(scratch + QStringLiteral("Output.dbf")).toStdString());
    layout.close();

    core::TableComponent output(scratch, QStringLiteral("Output"));
    output.options().share = xbase::ShareMode::Exclusive;
    core::OpenTableOrTerminate(output);
    int appended = 0;
    // One output row per ASSESS record; an empty ASSESS gives no rows and therefore no response
    // file.
    for (bool more = assess->first(); more; more = assess->next()) {
      output->append();
      for (int i = 0; i < output->fieldCount(); ++i) {
        const QString name = QString::fromStdString(output->field(i).name).toUpper();
        QString value;
        switch (ResponseFieldGroupOf(name)) {
          case ResponseFieldGroup::Student: value = studentValue(student.table(), name); break;
          case ResponseFieldGroup::Questionnaire: value = questionnaireValue(question.table(), name); break;
          case ResponseFieldGroup::Address:
            if (!address->eof()) value = sourceValue(address.table(), sourceFieldOf(name));
            break;
          case ResponseFieldGroup::Assessment: value = assessmentValue(assess.table(), name); break;
          case ResponseFieldGroup::Placement: value = PlacementLevel(placementCodes, name); break;
          // Fields outside every group skip assignText and keep what append left.
          case ResponseFieldGroup::None: continue;
        }
        // Empty values from an exhausted session table still go through here. They clear dates and
        // numbers and store empty text in character fields.
        assignText(output.table(), i, value);
      }
      output->post();
      ++appended;
    }

    // Written only when the settings want a response file in this mode and at least one row
    // exists.
    if (settings.prepareResponseFile(state.RemoteMode) && appended > 0) {
      const QString folder = core::AddBackslash(settings.get(core::ZoltTaSettings::ResponseFileDirectory).trimmed());
      const QString ssn = student->eof() ? QString() : textOf(student.table(), QStringLiteral("SSN"));
      // Named by OpenSessionFolderName from the student's SSN with .RSP added; without a student
      // record that SSN is empty.
      const QString fileText = folder + core::OpenSessionFolderName(ssn) + QStringLiteral(".RSP");
      // A missing or unmappable folder is reported and the user exit still runs, but the answer
      // stays empty.
      if (!usableFolder(folder)) {
        core::MessageBoxes::error(QStringLiteral("Unable to write response file. Path: ") + folder +
                                     QStringLiteral(" does not exist.") + QStringLiteral("\r\n") +
                                     QStringLiteral("Check the Directory for Response File under Customize -> Response File Setup."));
        runUserExit(settings, hostPathOrText(fileText));
      } else {
        const QString hostPath = platform::hostPath(fileText);
        // written holds the host path only when the writer succeeds; the user exit runs either
        // way.
        if (writeResponseText(output.table(), hostPath, settings.get(core::ZoltTaSettings::ResponseFileType))) written = hostPath;
        runUserExit(settings, hostPath);
      }
    }
    // The output is closed before the scratch folder is deleted.
    output.close();
  } catch (...) {
    // On any exception the scratch folder is deleted too and the exception is passed on.
    core::DeleteFolderTree(scratch);
    throw;
  }
  core::DeleteFolderTree(scratch);
  return written;
}

}  // namespace posting
