/*
 * Writes sample Accuplacer result records for the station's download mode. writeDownloadOptions
 * first derives the DOWNLOAD.COP options section from the STANDARD.COP one, writes a marker file
 * under the same name, and points the station's settings at the download profile and options.
 * WriteDownloadRecords then creates the download folder with its backup subfolder and writes one
 * record file per examinee. examinees() supplies the data. recordText puts each part at fixed
 * field positions, which move by two for records of 96 fields or more.
 */
#include "democollege/DemoDownloads.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/ZoltCptSettings.h"
#include "core/ZoltOptsSettings.h"

namespace democollege {
namespace {

// One subtest's name, score, standard error and percentile, written as four consecutive fields. An
// empty text leaves its field blank.
struct Subtest {
  const char* name;
  const char* score;
  const char* standardError;
  const char* percentile;
};

struct DownloadedExaminee {
  const char* file;
  int fieldCount;  // 95, 96, or 97 and more
  QStringList identity;  // fields 0-13; the test date (14) is a few days before today
  QStringList answerCodes;  // fields 15-20
  std::vector<Subtest> subtests;
  QStringList answers;  // fields 69 + s on
};

QString s(const char* text) { return QString::fromUtf8(text); }

// Starts from fieldCount empty fields and overwrites fixed positions. block is incremented before
// use, so the first subtest block starts at field 25. In a 95-field record the four subtests fill
// fields 25 to 40 and the answers start at 69. With 96 or more fields, shift moves both by two:
// the first block starts at 27 and the answers at 71.
QByteArray recordText(const DownloadedExaminee& e, QDate testDate) {
  QStringList fields(e.fieldCount, QString());
  const int shift = e.fieldCount >= 96 ? 2 : 0;
  for (int i = 0; i < e.identity.size(); ++i) fields[i] = e.identity[i];
  // The test date always comes from the caller, not from identity, in year-month-day form.
  fields[14] = testDate.toString(QStringLiteral("yyyy-MM-dd"));
  for (int i = 0; i < e.answerCodes.size(); ++i) fields[15 + i] = e.answerCodes[i];
  int block = 0;
  for (const Subtest& t : e.subtests) {
    ++block;
    const int first = 21 + shift + 4 * block;
    fields[first] = s(t.name);
    fields[first + 1] = s(t.score);
    fields[first + 2] = s(t.standardError);
    fields[first + 3] = s(t.percentile);
  }
  for (int i = 0; i < e.answers.size(); ++i) fields[69 + shift + i] = e.answers[i];
  // A TAB between the fields; the CR of the CR LF that ends the record ends the
  // last one, so the record has exactly its field count (a TAB before the CR
  // would make one more, empty field and move a 95-field record's subtests).
  QByteArray text;
  for (qsizetype i = 0; i < fields.size(); ++i)
    text += fields.at(i).toLatin1() + (i + 1 < fields.size() ? "\t" : "\r\n");
  return text;
}

// Three records, one of each length the station reads: 95, 96 and 121 fields.
std::vector<DownloadedExaminee> examinees() {
  return {
      {"AC100231.TXT", 95,
       {s("CEDARVALLEY"), s("501234567"), s("Lindgren"), s("Astrid"), s("M"), s("2218 Birchwood Lane"), s(""), s("Millbrook"),
        s("Wisconsin"), s("53990"), s("608-555-0187"), s(""), s("4100"), s("2006-03-14")},
       {s("0"), s("0"), s(""), s("1")},
       {{"READING COMPREHENSION", "84", "4.1", "72"}, {"SENTENCE SKILLS", "91", "3.8", "80"}, {"ARITHMETIC", "67", "5.2", "41"},
        {"ELEMENTARY ALGEBRA", "48", "6.0", "30"}},
       {s("3101"), s("4100"), s("BFG"), s("MALG2"), s("MLAST1"), s("ENGYES"), s("TRYES"), s("astrid.lindgren@example.net")}},
      {"AC100232.TXT", 96,
       {s("CEDARVALLEY"), s("C0045821"), s("Ortega Ruiz"), s("Mateo"), s(""), s("77 Harbor View Apt 3"), s(""), s("Cedar Falls"),
        s("new york"), s("53991"), s("555 0199"), s(""), s("2300"), s("1998-11-02")},
       {s("1"), s("6"), s(""), s("0")},
       {{"ESL READING SKILLS", "72", "5.5", "38"}, {"ESL LISTENING", "7.25", "0.4", "55"}, {"WRITEPLACER ESL", "5", "", ""},
        {"ARITHMETIC", "N/A", "", ""}},
       {s("9999"), s("2300"), s("AP"), s("MPRE"), s("MLAST5"), s("ENGNO"), s("TRNO")}},
      {"AC100233.TXT", 121,
       {s("CEDARVALLEY"), s("512908833"), s("Whitfield"), s("Jordan"), s("Lee"), s("905 Prairie Road"), s(""), s("Millbrook"),
        s("WI"), s("53990-1204"), s("(608) 555-0123"), s(""), s("3100"), s("2005-07-21")},
       {s("2"), s("3"), s(""), s("1")},
       {{"READING COMPREHENSION", "96", "3.2", "88"}, {"SENTENCE SKILLS", "88", "3.9", "75"}, {"ARITHMETIC", "79", "4.6", "63"},
        {"ELEMENTARY ALGEBRA", "81", "4.4", "70"}, {"COLLEGE LEVEL MATH", "52", "6.3", "45"},
        {"WRITEPLACER PLUS ELECTRONIC SCORING", "6", "", ""}},
       {s("3115"), s("3100"), s("ACLU"), s("MPREC"), s("MLAST0"), s("ENGYES"), s("TRMAY"), s("jlwhitfield@example.org")}},
  };
}

// The standard options with the address and the questionnaire left to the record.
void writeDownloadOptions(const DemoFolders& folders) {
  // Copies every entry of the STANDARD.COP section but sets Address and Questions to 0. It then
  // stores the result as the DOWNLOAD.COP section, replacing any section of that name.
  const core::ZoltOptsSettings options(folders.in(folders.setDir(), QString::fromLatin1(core::ZoltOptsSettings::kFileName)));
  platform::ProfileFile::Entries entries =
      options.profile().readSection(core::ZoltOptsSettings::sectionFor(QStringLiteral("STANDARD.COP")));
  for (auto& [key, value] : entries)
    if (key == QLatin1String(core::ZoltOptsSettings::Address.name) ||
        key == QLatin1String(core::ZoltOptsSettings::Questions.name))
      value = QStringLiteral("0");
  options.profile().replaceSection(core::ZoltOptsSettings::sectionFor(QString::fromLatin1(kDownloadOptions)), entries);
  // A file named after the download options, placed in the program folder, holding a one-line
  // description of them.
  QFile marker(folders.in(folders.program, QString::fromLatin1(kDownloadOptions)));
  marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
  marker.write("Testing options: Accuplacer Online download, address and answers from the record\r\n");

  // Selects ACCUDOWN.CPR and DOWNLOAD.COP in the station settings, so the options section written
  // above must exist under that same name.
  const core::ZoltCptSettings station(folders.in(folders.station, QString::fromLatin1(core::ZoltCptSettings::kFileName)));
  station.set(core::ZoltCptSettings::AccuplacerBranchingProfile, QString::fromLatin1(kDownloadProfile));
  station.set(core::ZoltCptSettings::AccuplacerTestingOptions, QString::fromLatin1(kDownloadOptions));
}

}  // namespace

void WriteDownloadRecords(const DemoFolders& folders, const DemoCalendar& calendar) {
  // The options are written before the records. mkpath creates the whole chain down to
  // download/backup before any record file is opened in the download folder.
  writeDownloadOptions(folders);
  const QDir download(folders.downloadDir());
  QDir().mkpath(download.filePath(QStringLiteral("backup")));
  int daysAgo = 0;
  for (const DownloadedExaminee& e : examinees()) {
    QFile file(download.filePath(QString::fromLatin1(e.file)));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // daysAgo is decremented before use, so the records are dated one, two and three days before
    // today, in list order.
    file.write(recordText(e, calendar.today().addDays(--daysAgo)));
  }
}

}  // namespace democollege
