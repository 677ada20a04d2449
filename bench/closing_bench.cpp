// The closing step of one examinee against large period masters: the time of
// posting::ClosingRun kind 0 as the session driver runs it (the registration
// logged for the day, the session reassembled with its two item tests scored
// anew, the merge into the DATA002 masters, placement, response file, print
// tables) while the current period's masters and STUDLOOK hold 1,000 or
// 1,000,000 generated records. The two times should stay within a factor of
// two of each other: nothing in the closing step may walk a whole master.
//
// Beside it, the gather of the closing step's reports over earlier periods
// (kind 1) for the examinee the closing step has just merged: his records are
// picked out of the same masters through their SSN index.
//
// The masters are generated once per size; before every iteration the files
// the closing step changed are put back (outside the measured time), so each
// iteration appends the same examinee to the same masters.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include "ScriptedInteraction.h"
#include "core/OpenTableWithRetry.h"
#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "core/StationTables.h"
#include "core/TableDates.h"
#include "democollege/DemoCollege.h"
#include "democollege/DemoItems.h"
#include "democollege/DemoLayouts.h"
#include "generated_masters.h"
#include "platform/DrivePath.h"
#include "platform/HostConfig.h"
#include "platform/TestClock.h"
#include "posting/ClosingRun.h"
#include "posting/EarlierRecords.h"
#include "posting/RegistrationTables.h"
#include "restore_point.h"
#include "xbase/index_set.h"
#include "xbase/table.h"

namespace {

const QDate kToday{2026, 3, 10};
const QString kExaminee = QStringLiteral("555443333");
const char* const kExamineeKey = "555-44-3333";
const QString kPeriodFolder = QStringLiteral("DATA002\\");

// What a generated examinee's records hold; examinees with two records per
// master (scores, assessments, placements) take the codes in turn.
struct GeneratedLayout {
  const char* table;
  std::uint32_t recordsPerExaminee;
  bench::RecordFiller fill;
};

// Names spread over the name tag as real ones are, the measured examinee's among them.
std::string generatedLastName(std::uint32_t examinee) {
  static const char* const surnames[] = {"ABBOTT", "GARCIA", "NGUYEN", "OKAFOR", "SMITH", "ZIMMERMAN"};
  return surnames[examinee % std::size(surnames)] + std::to_string(examinee);
}

xbase::Date generatedDay(std::uint32_t index) {
  return xbase::Date{core::ToXbaseDate(kToday).julian - static_cast<std::int32_t>(index % 60)};
}

const std::vector<GeneratedLayout>& generatedLayouts() {
  static const std::vector<GeneratedLayout> layouts = {
      {"STUDMAST", 1,
       [](xbase::Table& t, std::uint32_t i) {
         t.setString("LNAME", generatedLastName(i));
         t.setString("FNAME", "ALEX");
         t.setDate("TESTDATE", generatedDay(i));
       }},
      {"ADDRMAST", 1,
       [](xbase::Table& t, std::uint32_t i) {
         t.setString("STREET", "1 College Road");
         t.setString("CITY", "Cedar Valley");
         t.setDate("FORMDATE", generatedDay(i));
       }},
      {"QUESMAST", 1,
       [](xbase::Table& t, std::uint32_t i) {
         t.setString("Q9", "2");
         t.setString("Q22", "MATH");
         t.setDate("FORMDATE", generatedDay(i));
       }},
      {"SCORMAST", 2,
       [](xbase::Table& t, std::uint32_t i) {
         t.setString("CODE", i % 2 == 0 ? "S21" : "S22");
         t.setDouble("SCORE", 400 + i % 500);
         t.setDate("DATE", generatedDay(i / 2));
       }},
      {"ASSEMAST", 2,
       [](xbase::Table& t, std::uint32_t i) {
         t.setString("CODE", i % 2 == 0 ? "ARD" : "EAD");
         t.setDouble("CORRECT", i % 30);
         t.setDate("DATE", generatedDay(i / 2));
       }},
      {"PLACMAST", 2,
       [](xbase::Table& t, std::uint32_t i) {
         t.setString("CODE", i % 2 == 0 ? "MA01" : "EA01");
         t.setDate("DATE", generatedDay(i / 2));
       }},
  };
  return layouts;
}

const democollege::ExamineeTable& examineeTable(const char* master) {
  for (const democollege::ExamineeTable& table : democollege::ExamineeTables())
    if (QLatin1String(table.master) == QLatin1String(master)) return table;
  throw std::invalid_argument(master);
}

std::unique_ptr<xbase::Table> openTable(const QString& folder, const QString& name,
                                        xbase::TableKind kind = xbase::TableKind::Cdx) {
  core::TableComponent component(folder, name, kind);
  return xbase::Table::open(platform::hostPath(component.fileText()).toStdString());
}

// A demo college whose current period's masters hold generated examinees, and
// a station at the end of one examinee's visit: a registration and two
// finished item tests waiting for the closing step.
class ClosingCollege {
 public:
  explicit ClosingCollege(std::uint32_t masterRecords)
      : m_masterRecords(masterRecords),
        m_config({{QStringLiteral("QEX_DRIVE_C"), m_root.filePath(QStringLiteral("c"))}},
                 m_root.filePath(QStringLiteral("drives"))),
        m_restore(m_root.filePath(QStringLiteral("restore")).toStdString()) {
    const auto started = std::chrono::steady_clock::now();
    QDir(m_root.path()).mkpath(QStringLiteral("c"));
    QDir(m_root.path()).mkpath(QStringLiteral("restore"));
    democollege::WriteDemoCollege({m_root.filePath(QStringLiteral("c/QEX")), QStringLiteral("C:\\ZOLTCPT\\"),
                                   m_root.filePath(QStringLiteral("c/ZOLTCPT")), kToday});
    m_state.ExeDir = QStringLiteral("C:\\QEX\\");
    m_state.WorkDir = QStringLiteral("C:\\QEX\\");
    m_state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    m_state.deriveFolders();
    m_state.ExamineeSSN = kExaminee;
    m_state.ExamineeID = kExaminee;
    m_state.TestDate = kToday;
    m_state.TestingPeriod = 2;
    m_state.PlaceOpt = 0;
    m_state.BasicRpt = 3;
    m_state.AskAddress = false;
    generateMasters();
    prepareVisit();
    keepRestorePoint();
    m_initial = m_state;
    m_setupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }

  std::uint32_t masterRecords() const { return m_masterRecords; }
  double setupSeconds() const { return m_setupSeconds; }
  const qex::testing::ScriptedInteraction& boxes() const { return m_boxes; }

  void close() { posting::ClosingRun(m_session).run(posting::ClosingKind::SessionPosting); }
  void emptySessionTables() { posting::ClosingRun(m_session).EmptySessionTables(); }
  void gatherEarlierRecords() { posting::GatherEarlierRecords(m_state, std::nullopt); }

  std::uint32_t sessionRecords(const char* table) const {
    return openTable(m_state.StationDir, QString::fromLatin1(table))->recordCount();
  }

  void restore() {
    m_restore.restore();
    m_state = m_initial;
  }

  // The records of the measured examinee in a master of the current period,
  // through the SSN index.
  std::uint32_t examineeRecords(const char* master) const {
    auto table = openTable(m_state.DataDir + kPeriodFolder, QString::fromLatin1(master));
    table->indexes().setFilter(std::string("SSN=\"") + kExamineeKey + "\"");
    return table->visibleCount();
  }

  std::uint32_t recordCount(const char* master) const {
    return openTable(m_state.DataDir + kPeriodFolder, QString::fromLatin1(master))->recordCount();
  }
  std::uint32_t backupCount(const char* master) const {
    return openTable(m_state.DataDir + QStringLiteral("DATA000\\"), QString::fromLatin1(master), xbase::TableKind::Adt)
        ->recordCount();
  }

 private:
  // The period masters with their tags, their backups in DATA000 (which
  // hold every period's records, so they are at least as large) and STUDLOOK.
  void generateMasters() {
    const QString backups = m_state.DataDir + QStringLiteral("DATA000\\");
    for (const GeneratedLayout& layout : generatedLayouts()) {
      const democollege::ExamineeTable& table = examineeTable(layout.table);
      const QString name = QString::fromLatin1(layout.table);
      const std::uint32_t perExaminee = layout.recordsPerExaminee;
      const bench::RecordFiller fill = [&layout, perExaminee](xbase::Table& t, std::uint32_t i) {
        t.setString("SSN", bench::GeneratedSsn(i / perExaminee));
        layout.fill(t, i);
      };
      generate(m_state.DataDir + kPeriodFolder + name + QStringLiteral(".DBF"), table.fields, table.masterTags, fill);
      generate(backups + name + QStringLiteral(".ADT"), table.fields, {}, fill);
    }
    generate(m_state.DataDir + QStringLiteral("STUDLOOK.DBF"), democollege::StudentLookupFields(),
             {democollege::kStudentLookupTag}, [](xbase::Table& t, std::uint32_t i) {
               t.setString("SSN", bench::GeneratedSsn(i));
               t.setString("LNAME", generatedLastName(i));
               t.setString("FNAME", "ALEX");
               t.setInteger("TP", 2);
             });
  }

  void generate(const QString& fileText, const std::string& fields, const std::vector<democollege::TagSpec>& tags,
                const bench::RecordFiller& fill) {
    const std::string hostPath = platform::hostPath(fileText).toStdString();
    bench::WriteGeneratedMaster(hostPath, fields, tags, m_masterRecords, fill);
    m_generated.push_back(hostPath);
  }

  void prepareVisit() {
    const QString station = m_state.StationDir;
    core::PrepareStationTables(m_state.DataDir, station);
    for (const QString& name : core::SessionTableNames()) posting::EmptyTable(station, name);
    const QString templates = m_state.DataDir + kPeriodFolder;
    posting::CreateFromTemplate(templates, QStringLiteral("ZOLTREGT"), station, QStringLiteral("ZOLTREGL.DBF"));
    posting::CreateFromTemplate(templates, QStringLiteral("ZOLTTSTT"), station, QStringLiteral("ZOLTTSTL.DBF"));
    posting::CreateFromTemplate(templates, QStringLiteral("ZOLTREGT"), station + QStringLiteral("DATA\\"),
                                QStringLiteral("ZOLTREGD.DBF"));
    auto registration = openTable(station, QStringLiteral("ZOLTREGL"));
    registration->append();
    registration->setString("SSN", kExaminee.toStdString());
    registration->setString("SSNCPT", kExaminee.toStdString());
    registration->setString("LNAME", "OKAFOR");
    registration->setString("FNAME", "CHIDI");
    registration->setString("STREET", "9 Birch Lane");
    registration->setString("CITY", "Cedar Valley");
    registration->setString("Q9", "2");
    registration->setDate("REGDATE", core::ToXbaseDate(kToday));
    registration->post();
    registration->close();
    finishedTest(QStringLiteral("EAD"), 12);
    finishedTest(QStringLiteral("ARD"), 9);
  }

  // A finished test with the first `right` items answered as keyed.
  void finishedTest(const QString& code, int right) {
    const democollege::DemoItemTest& test = democollege::DemoItemTestByCode(code);
    QString responses;
    for (int i = 0; i < right; ++i) responses += QChar(test.answerKey()[i].unicode() - 16);  // "A" is stored as "1"
    auto tests = openTable(m_state.StationDir, QStringLiteral("ZOLTTSTL"));
    tests->append();
    tests->setString("SSN", kExaminee.toStdString());
    tests->setString("CODE", code.toStdString());
    tests->setDate("DATE", core::ToXbaseDate(kToday));
    tests->setLogical("TESTCOMPLT", true);
    tests->setString("RESPONSES", responses.toStdString());
    tests->post();
  }

  // The generated tables only grow, and their indexes are copied whole; the
  // station folder and the other DATA000 backups are small and copied whole.
  void keepRestorePoint() {
    namespace fs = std::filesystem;
    m_restore.keepFolder(platform::hostPath(m_state.StationDir).toStdString());
    std::set<fs::path> kept;
    for (const std::string& generated : m_generated) {
      m_restore.keepAppendOnly(generated);
      kept.insert(generated);
      for (const char* index : {".CDX", ".ADI"}) {
        const fs::path indexFile = fs::path(generated).replace_extension(index);
        if (fs::exists(indexFile)) m_restore.keepFile(indexFile);
      }
    }
    const fs::path backups = platform::hostPath(m_state.DataDir + QStringLiteral("DATA000\\")).toStdString();
    for (const fs::directory_entry& file : fs::directory_iterator(backups))
      if (!kept.contains(file.path())) m_restore.keepFile(file.path());
  }

  std::uint32_t m_masterRecords;
  std::vector<std::string> m_generated;  // host paths of the generated data files
  double m_setupSeconds = 0;
  QTemporaryDir m_root;
  platform::HostConfig m_config;
  platform::ScopedHostConfig m_scope{m_config};
  platform::TestClock m_clock{QDateTime(kToday, QTime(11, 0))};
  platform::ScopedClock m_scopedClock{m_clock};
  qex::testing::ScriptedInteraction m_boxes;
  core::SessionState m_state;
  core::SessionState m_initial;
  core::SessionContext m_session{m_state, {}};
  bench::RestorePoint m_restore;
};

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "closing_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// One college on disk at a time: a million-record college is about a gigabyte.
ClosingCollege& collegeWith(std::uint32_t masterRecords) {
  application();
  static std::unique_ptr<ClosingCollege> college;
  if (!college || college->masterRecords() != masterRecords) {
    college.reset();
    college = std::make_unique<ClosingCollege>(masterRecords);
  }
  return *college;
}

// Whether one closing step merged the examinee (and nothing asked), and the
// restore took every merged record out again.
std::string checkedRoundTrip(ClosingCollege& college) {
  college.restore();
  college.close();
  if (!college.boxes().shownTexts().isEmpty())
    return "the closing step showed: " + college.boxes().shownTexts().join(QStringLiteral(" | ")).toStdString();
  if (college.examineeRecords("STUDMAST") != 1 || college.examineeRecords("ASSEMAST") != 2 ||
      college.backupCount("ASSEMAST") != college.masterRecords() + 2)
    return "the closing step did not merge the examinee";
  college.restore();
  for (const GeneratedLayout& layout : generatedLayouts()) {
    if (college.recordCount(layout.table) != college.masterRecords() || college.examineeRecords(layout.table) != 0 ||
        college.backupCount(layout.table) != college.masterRecords())
      return std::string("the restore left records in ") + layout.table;
  }
  return {};
}

void BM_ClosingStep(benchmark::State& state) {
  ClosingCollege& college = collegeWith(static_cast<std::uint32_t>(state.range(0)));
  if (const std::string problem = checkedRoundTrip(college); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    college.restore();
    state.ResumeTiming();
    college.close();
  }
  state.counters["master_records"] = static_cast<double>(college.masterRecords());
  state.counters["setup_s"] = college.setupSeconds();
}

void BM_GatherEarlierRecords(benchmark::State& state) {
  ClosingCollege& college = collegeWith(static_cast<std::uint32_t>(state.range(0)));
  if (const std::string problem = checkedRoundTrip(college); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  college.restore();
  college.close();
  for (auto _ : state) {
    state.PauseTiming();
    college.emptySessionTables();
    state.ResumeTiming();
    college.gatherEarlierRecords();
  }
  if (college.sessionRecords("STUDENT") != 1 || college.sessionRecords("ASSESS") != 2)
    state.SkipWithError("the gather missed the examinee's records");
  state.counters["master_records"] = static_cast<double>(college.masterRecords());
}

// Both sizes of one benchmark after the other would generate the large
// masters twice.
BENCHMARK(BM_ClosingStep)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherEarlierRecords)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClosingStep)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherEarlierRecords)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
