// The merge of one visit into the period masters with the disk failing at its
// 1st, 2nd, 3rd ... write, whole or cut short, once or for good (a power cut):
// whatever the failure left, every master, backup and STUDLOOK opens with
// sound indexes, holds no record twice and no record that is neither its old
// nor its merged self, and posting the visit again leaves exactly what a merge
// without failure leaves.

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "ScriptedInteraction.h"
#include "SendingFixture.h"
#include "core/OpenTableWithRetry.h"
#include "posting/MasterMerge.h"
#include "xbase/error.h"
#include "xbase/faulty_file_system.h"
#include "xbase/field_list.h"
#include "xbase/index_set.h"
#include "xbase/memory_file_system.h"
#include "xbase/scoped_file_system.h"

namespace posting::testing {
namespace {

namespace fs = std::filesystem;
using Cut = xbase::FaultyFileSystem::Cut;

const QString kVisitFolder = QStringLiteral("C:\\FAULTVISIT\\");
const std::string kExaminee = "271-82-8182";
constexpr int kPeriod = 2;
constexpr int kAuxiliaryPeriod = 3;
// The one test of the visit posted to an auxiliary period besides the main one.
constexpr const char* kAuxiliaryCode = "EA1";

xbase::Date earlierDay() { return day(2026, 2, 17); }

QString backupOf(const QString& master) { return kData + QStringLiteral("DATA000\\") + master + QStringLiteral(".ADT"); }
QString masterOf(const QString& master, int period) { return masters(period) + master + QStringLiteral(".DBF"); }
const QString kStudentLookup = kData + QStringLiteral("STUDLOOK.DBF");

// Every table the merge writes, with the fields that make a record's key.
struct MergedTable {
  QString driveText;
  std::vector<std::string> key;
  bool dbf;  // an independent DBF reader can read it (the backups are ADT)
};

std::vector<std::string> keyOfStep(int step) {
  if (MergeStepOf(step).seekTag == QLatin1String("SSN")) return {"SSN"};
  return {"SSN", "CODE", MergeStepOf(step).dateField.toStdString()};
}

const std::vector<MergedTable>& mergedTables() {
  static const std::vector<MergedTable> tables = [] {
    std::vector<MergedTable> all;
    for (int step = kFirstMergeStep; step <= kLastMergeStep; ++step) {
      all.push_back({masterOf(MergeStepOf(step).master, kPeriod), keyOfStep(step), true});
      all.push_back({backupOf(MergeStepOf(step).master), keyOfStep(step), false});
    }
    all.push_back({masterOf(QStringLiteral("ASSEMAST"), kAuxiliaryPeriod), keyOfStep(5), true});
    all.push_back({kStudentLookup, {"SSN", "TP"}, true});
    return all;
  }();
  return tables;
}

// The files of every merged table, as bytes, to put the college back before each run.
class MasterFiles {
 public:
  static MasterFiles take() {
    MasterFiles files;
    for (const fs::path& folder : folders())
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.m_bytes[entry.path()] = read(entry.path());
    const fs::path data = host(kData);
    for (const char* name : {"STUDLOOK.DBF", "STUDLOOK.CDX"}) files.m_bytes[data / name] = read(data / name);
    return files;
  }

  void restore() const {
    for (const fs::path& folder : folders())
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (!m_bytes.contains(entry.path())) fs::remove(entry.path());
    for (const auto& [path, bytes] : m_bytes) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

 private:
  static std::vector<fs::path> folders() {
    return {host(masters(kPeriod)), host(masters(kAuxiliaryPeriod)), host(kData + QStringLiteral("DATA000\\"))};
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::map<fs::path, std::string> m_bytes;
};

// A table as a later open finds it: the open rebuilds an index it finds out
// of step, as the station's next open of the master would.
struct TableState {
  std::vector<Row> rows;  // in record order; "*" is "1" for a deleted record
  std::optional<std::string> indexProblem;
  bool rebuiltAtOpen = false;
  bool refusedReadOnly = false;  // a read-only open (retest and name checks) fails
};

TableState stateOf(const QString& driveText) {
  TableState state;
  try {
    xbase::Table::open(host(driveText), {xbase::ShareMode::Shared, xbase::AccessMode::ReadOnly});
  } catch (const xbase::Error&) {
    state.refusedReadOnly = true;
  }
  auto table = xbase::Table::open(host(driveText));
  state.rebuiltAtOpen = !table->indexes().warnings().empty();
  state.indexProblem = table->indexes().verify();
  for (bool more = table->first(); more; more = table->next()) {
    Row row;
    for (const xbase::FieldDef& f : table->fields()) row[f.name] = table->getTrimmed(f.name);
    row["*"] = table->isDeleted() ? "1" : "0";
    state.rows.push_back(row);
  }
  return state;
}

std::vector<Row> sorted(std::vector<Row> rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::string keyText(const Row& row, const std::vector<std::string>& key) {
  std::string text;
  for (const std::string& field : key) text += row.at(field) + "|";
  return text;
}

// The records, deleted ones aside, as an independent reader reads them: the
// key, the code and the memo text of each, in record order.
std::vector<std::string> readerView(const std::vector<Row>& rows) {
  std::vector<std::string> view;
  for (const Row& row : rows) {
    if (row.at("*") == "1") continue;
    const auto field = [&](const char* name) { return row.contains(name) ? row.at(name) : std::string(); };
    view.push_back(field("SSN") + "|" + field("CODE") + "|" + field("ESSAY"));
  }
  return view;
}

// python3-dbfread, started once and asked for one table per line.
class IndependentReader {
 public:
  IndependentReader() {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript)});
  }
  ~IndependentReader() {
    m_process.closeWriteChannel();
    m_process.waitForFinished();
  }

  // One line per record (see readerView), or the reader's complaint.
  std::vector<std::string> read(const QString& driveText) {
    m_process.write((platform::hostPath(driveText) + QLatin1Char('\n')).toUtf8());
    std::vector<std::string> lines;
    for (;;) {
      while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(30000)) return {"no answer from the reader: " + m_process.readAll().toStdString()};
      std::string line = m_process.readLine().trimmed().toStdString();
      if (line == "END") return lines;
      lines.push_back(line.substr(line.find('>') + 1));
    }
  }

 private:
  // The records the header counts, read one by one: dbfread's own walk goes
  // on to the end of the file and would show a record written but not yet
  // counted, which no xBase engine shows.
  static constexpr const char* kScript = R"(
import sys, dbfread
from dbfread.field_parser import FieldParser
from dbfread.memo import FakeMemoFile, open_memofile
for line in sys.stdin:
    path = line.rstrip('\n')
    try:
        table = dbfread.DBF(path, char_decode_errors='strict')
        memo = open_memofile(table.memofilename, table.header.dbversion) if table.memofilename else FakeMemoFile(None)
        with open(path, 'rb') as data, memo:
            parse = FieldParser(table, memo).parse
            data.seek(table.header.headerlen)
            for _ in range(table.header.numrecords):
                flag = data.read(1)
                record = {field.name: parse(field, data.read(field.length)) for field in table.fields}
                if flag == b'*':
                    continue
                field = lambda name: str(record.get(name) or '').strip()
                print('>' + (field('SSN') + '|' + field('CODE') + '|' + field('ESSAY') if flag == b' ' else 'flag %r' % flag))
    except Exception as error:
        print('>unreadable: %s: %s' % (type(error).__name__, error))
    print('END', flush=True)
)";
  QProcess m_process;
};

// One visit: an examinee's registration, address and questionnaire, two item
// tests with scores, a writing sample and two placements.
std::map<QString, std::vector<Fields>> visitRecords() {
  const xbase::Date today = demoDay();
  const Fields flags = {{"DUPLICATE", false}, {"IDENTIFY", true}};
  const auto with = [](Fields fields, const Fields& more) {
    fields.insert(more.begin(), more.end());
    return fields;
  };
  return {
      {QStringLiteral("STUDENT"),
       {with(flags, {{"SSN", kExaminee}, {"LNAME", std::string("RIVERA")}, {"FNAME", std::string("ANA")},
                     {"MNAME", std::string("M")}, {"BIRTHDATE", day(1990, 4, 5)}, {"Q1", std::string("2")},
                     {"Q2", std::string("3")}, {"Q3", std::string("1")}, {"Q4", std::string("4")},
                     {"Q5", std::string("2")}, {"Q6", std::string("1")}, {"IDNUMBER", std::string("S20260310")},
                     {"TESTDATE", today}, {"PG_2", false}, {"VERSION", std::string("A")}, {"CONSENT", true},
                     {"MAJOR", std::string("BIOL")}, {"SPECIAL1", std::string("1")}, {"SPECIAL3", std::string("F1")},
                     {"CODE", std::string("CPT")}, {"EMAIL", std::string("ana.rivera@example.edu")}})}},
      {QStringLiteral("ADDRESS"),
       {with(flags, {{"SSN", kExaminee}, {"STREET", std::string("12 Elm St")}, {"CITY", std::string("Cedar Falls")},
                     {"STATE", std::string("IA")}, {"ZIP", std::string("50613")},
                     {"PHONE", std::string("(319)555-0101")}, {"FORMDATE", today}})}},
      {QStringLiteral("QUESTION"),
       {with(flags, {{"SSN", kExaminee}, {"Q7", std::string("3")}, {"Q8", std::string("1")}, {"Q9", std::string("2")},
                     {"Q13", std::string("1234")}, {"Q21A", std::string("1")}, {"Q21B", std::string("0")},
                     {"Q21C", std::string("1")}, {"Q22", std::string("BIOL")}, {"Q23", std::string("2")},
                     {"AQ1", std::string("4")}, {"AQ15", std::string("1")}, {"FORMDATE", today}})}},
      {QStringLiteral("SCORES"),
       {with(flags, {{"SSN", kExaminee}, {"CODE", std::string("S21")}, {"SCORE", 81.0}, {"DATE", today}}),
        with(flags, {{"SSN", kExaminee}, {"CODE", std::string("S39")}, {"SCORE", 12.0}, {"DATE", today}})}},
      {QStringLiteral("ASSESS"),
       {with(flags, {{"SSN", kExaminee}, {"CODE", std::string("AR1")}, {"GRPNUMBER", std::string("MAT101")},
                     {"CORRECT", 12.0}, {"ATTEMPT", 15.0}, {"WRONG", 3.0}, {"SS1", 5.0}, {"SS2", 7.0},
                     {"RESPONSES", std::string("ABCDABCDABCDDCBA")}, {"DATE", today}, {"TESTCODE", std::string("AR1")}}),
        with(flags, {{"SSN", kExaminee}, {"CODE", std::string(kAuxiliaryCode)}, {"CORRECT", 20.0}, {"ATTEMPT", 24.0},
                     {"WRONG", 4.0}, {"RESPONSES", std::string("CCBADDBACABD")}, {"DATE", today},
                     {"TESTCODE", std::string(kAuxiliaryCode)}})}},
      {QStringLiteral("ESSAY"),
       {{{"REGDATE", today}, {"TP", static_cast<double>(kPeriod)}, {"SSN", kExaminee}, {"CODE", std::string("WS1")},
         {"DATE", today}, {"TESTCOMPLT", true}, {"PROMPT", std::string("3")},
         {"ESSAY", std::string("Last summer I worked at my uncle's orchard. ") + std::string(300, 'x')}}}},
      {QStringLiteral("PLACE"),
       {{{"SSN", kExaminee}, {"CODE", std::string("MA02")}, {"DATE", today}, {"IDENTIFY", true}},
        {{"SSN", kExaminee}, {"CODE", std::string("EN01")}, {"DATE", today}, {"IDENTIFY", true}}}},
  };
}

// Examinees merged before this visit, in every master the visit touches.
void seedOtherExaminees() {
  for (int other = 1; other <= 3; ++other) {
    const std::string ssn = "100-00-000" + std::to_string(other);
    const std::string name = "OTHER" + std::to_string(other);
    appendRecord(masterOf(QStringLiteral("STUDMAST"), kPeriod), {{"SSN", ssn}, {"LNAME", name}, {"TESTDATE", earlierDay()}});
    appendRecord(masterOf(QStringLiteral("ADDRMAST"), kPeriod), {{"SSN", ssn}, {"STREET", std::string("1 Main St")}, {"FORMDATE", earlierDay()}});
    appendRecord(masterOf(QStringLiteral("QUESMAST"), kPeriod), {{"SSN", ssn}, {"Q7", std::string("1")}, {"FORMDATE", earlierDay()}});
    for (const char* master : {"SCORMAST", "ASSEMAST", "ESSAMAST", "PLACMAST"})
      appendRecord(masterOf(QString::fromLatin1(master), kPeriod), {{"SSN", ssn}, {"CODE", std::string("AR1")}, {"DATE", earlierDay()}});
    appendRecord(masterOf(QStringLiteral("ASSEMAST"), kAuxiliaryPeriod), {{"SSN", ssn}, {"CODE", std::string("EA1")}, {"DATE", earlierDay()}});
    appendRecord(kStudentLookup, {{"SSN", ssn}, {"LNAME", name}, {"TP", static_cast<double>(kPeriod)}});
  }
}

// The examinee's records from a visit in the same period a few weeks ago: the
// merge updates them in place by the copy rules.
void seedEarlierVisit() {
  appendRecord(masterOf(QStringLiteral("STUDMAST"), kPeriod),
               {{"SSN", kExaminee}, {"LNAME", std::string("RIVERA")}, {"FNAME", std::string("ANNA")},
                {"Q1", std::string("2")}, {"Q3", std::string("4")}, {"MAJOR", std::string("MATH")}, {"TESTDATE", earlierDay()}});
  appendRecord(masterOf(QStringLiteral("ADDRMAST"), kPeriod),
               {{"SSN", kExaminee}, {"CITY", std::string("Waterloo")}, {"FORMDATE", earlierDay()}});
  appendRecord(masterOf(QStringLiteral("QUESMAST"), kPeriod),
               {{"SSN", kExaminee}, {"Q8", std::string("4")}, {"Q21A", std::string("0")}, {"Q22", std::string("MATH")},
                {"FORMDATE", earlierDay()}});
  appendRecord(kStudentLookup, {{"SSN", kExaminee}, {"LNAME", std::string("RIVERA")}, {"FNAME", std::string("ANNA")},
                                {"TP", static_cast<double>(kPeriod)}});
}

MasterMergeOptions mergeOptions() {
  MasterMergeOptions options;
  options.dataDir = kData;
  return options;
}

// The merge of the visit as the posting module runs it after sending: every
// session table from the first step to the last, record by record, the test
// posted to an auxiliary period besides the main one copied there first.
void mergeVisit() {
  MasterMerge merge(mergeOptions());
  for (int step = kFirstMergeStep; step <= kLastMergeStep; ++step) {
    core::TableComponent session = core::OpenTableReadOnly(kVisitFolder, MergeStepOf(step).session);
    for (bool more = session->first(); more; more = session->next()) {
      if (step == 5 && session->getTrimmed("CODE") == kAuxiliaryCode) merge.postAssessmentCopy(session.table(), kAuxiliaryPeriod);
      merge.post(step, session.table(), kPeriod);
    }
  }
}

// The demo college with the visit's session tables at a station, other
// examinees (and, for a returning examinee, an earlier visit) in the masters,
// and what the masters hold before the visit's merge and after it.
class MergeFaultFixture : public democollege::testing::DemoCollegeFixture {
 protected:
  static void SetUpTestSuite() {
    DemoCollegeFixture::SetUpTestSuite();
    demoMasters = std::make_unique<MasterFiles>(MasterFiles::take());
  }
  static void TearDownTestSuite() {
    demoMasters.reset();
    DemoCollegeFixture::TearDownTestSuite();
  }
  void TearDown() override { fs::remove_all(host(kVisitFolder)); }

  void prepareVisit(bool returningExaminee) {
    demoMasters->restore();
    for (const auto& [name, records] : visitRecords()) sessionTable(kVisitFolder + name + QStringLiteral(".DBF"), name, records);
    seedOtherExaminees();
    if (returningExaminee) seedEarlierVisit();
    m_before = MasterFiles::take();
    for (const MergedTable& table : mergedTables()) m_oldRows[table.driveText] = stateOf(table.driveText).rows;
    mergeVisit();
    for (const MergedTable& table : mergedTables()) m_mergedRows[table.driveText] = stateOf(table.driveText).rows;
    restoreMasters();
  }

  // The masters as before the visit's merge, and no journal at the station.
  void restoreMasters() {
    m_before.restore();
    fs::remove(journalFile());
  }
  static fs::path journalFile() { return fs::path(host(kVisitFolder)) / kMergeJournalName; }

  struct FaultyMerge {
    bool reached = false;  // the merge came to the failing write
    std::string failure;   // what stopped it
  };
  static FaultyMerge mergeVisitFailingAt(std::uint64_t position, bool powerCut, Cut cut) {
    xbase::FaultyFileSystem faulty(xbase::hostFileSystem());
    FaultyMerge merge;
    {
      const xbase::ScopedFileSystem underTheMerge(faulty);
      powerCut ? faulty.crashAtChange(position, cut) : faulty.failChange(position, cut);
      try {
        mergeVisit();
      } catch (const xbase::Error& error) {
        EXPECT_EQ(error.kind(), xbase::ErrorKind::Io) << error.what();
        merge.failure = error.what();
      }
    }
    merge.reached = faulty.changes() >= position;
    return merge;
  }

  // The position of the merge's first write to `file` (the end of its path).
  std::uint64_t firstWriteTo(const std::string& file) {
    for (std::uint64_t position = 1;; ++position) {
      const FaultyMerge merge = mergeVisitFailingAt(position, true, Cut::Nothing);
      restoreMasters();
      if (merge.failure.ends_with(file)) return position;
      if (!merge.reached) {
        ADD_FAILURE() << "the merge writes nothing to " << file;
        return 0;
      }
    }
  }

  // The station's next merge, for another examinee: one placement record.
  static void mergeAnotherExaminee() {
    const std::unique_ptr<xbase::Table> next = sessionTable(
        kVisitFolder + QStringLiteral("NEXTPLAC.DBF"), QStringLiteral("PLACE"),
        {{{"SSN", std::string("300-00-0001")}, {"CODE", std::string("MA01")}, {"DATE", demoDay()}, {"IDENTIFY", true}}});
    MasterMerge(mergeOptions()).post(7, *next, kPeriod);
  }

  std::vector<Row> examineeRows(const QString& driveText) const {
    std::vector<Row> rows;
    for (const Row& row : stateOf(driveText).rows)
      if (row.at("SSN") == kExaminee) rows.push_back(row);
    return rows;
  }
  std::vector<Row> mergedExamineeRows(const QString& driveText) const {
    std::vector<Row> rows;
    for (const Row& row : m_mergedRows.at(driveText))
      if (row.at("SSN") == kExaminee) rows.push_back(row);
    return rows;
  }

  // What the interrupted merge left: sound indexes, each key once, each
  // record its old or its merged self, and the same records for the
  // independent reader.
  void expectConsistent(std::uint64_t position) {
    for (const MergedTable& table : mergedTables()) {
      SCOPED_TRACE(table.driveText.toStdString());
      const TableState state = stateOf(table.driveText);
      EXPECT_EQ(state.indexProblem, std::nullopt);
      if (state.rebuiltAtOpen) m_rebuilt.insert(position);
      if (state.refusedReadOnly) m_refusedReadOnly.insert(position);
      std::set<std::string> keys;
      const std::vector<Row>& oldRows = m_oldRows.at(table.driveText);
      const std::vector<Row>& mergedRows = m_mergedRows.at(table.driveText);
      for (const Row& row : state.rows) {
        EXPECT_TRUE(keys.insert(keyText(row, table.key)).second) << "doubled: " << keyText(row, table.key);
        const bool known = std::find(oldRows.begin(), oldRows.end(), row) != oldRows.end() ||
                           std::find(mergedRows.begin(), mergedRows.end(), row) != mergedRows.end();
        // A record updated in place may be caught half written; the journal
        // names it, and the next merge writes it whole.
        EXPECT_TRUE(known || fs::exists(journalFile())) << "half written: " << keyText(row, table.key);
      }
      if (table.dbf) {
        EXPECT_EQ(m_reader.read(table.driveText), readerView(state.rows));
      }
    }
  }

  // After posting the visit again: what a merge without failure leaves.
  void expectMerged() {
    for (const MergedTable& table : mergedTables()) {
      SCOPED_TRACE(table.driveText.toStdString());
      const TableState state = stateOf(table.driveText);
      EXPECT_EQ(state.indexProblem, std::nullopt);
      EXPECT_EQ(sorted(state.rows), sorted(m_mergedRows.at(table.driveText)));
    }
  }

  static inline std::unique_ptr<MasterFiles> demoMasters;
  MasterFiles m_before;
  std::map<QString, std::vector<Row>> m_oldRows;
  std::map<QString, std::vector<Row>> m_mergedRows;
  IndependentReader m_reader;
  std::set<std::uint64_t> m_rebuilt;
  std::set<std::uint64_t> m_refusedReadOnly;
};

struct FaultMode {
  const char* name;
  bool returningExaminee;  // steps 1 to 3 update the earlier visit's records in place
  bool powerCut;           // every write from the failing one on is lost, not only that one
  Cut cut;
};

class MergeFaultTest : public MergeFaultFixture, public ::testing::WithParamInterface<FaultMode> {
 protected:
  void SetUp() override { prepareVisit(GetParam().returningExaminee); }
};

TEST_P(MergeFaultTest, EveryInterruptedWriteLeavesSoundMastersThatASecondPostingCompletesOnce) {
  const FaultMode& mode = GetParam();
  // A master that will not open is asked about; the proctor gives up at once.
  qex::testing::ScriptedInteraction boxes;
  for (int box = 0; box < 3; ++box) boxes.answerNext(core::MessageAnswer::Cancel);
  std::uint64_t position = 1;
  for (;; ++position) {
    SCOPED_TRACE("write " + std::to_string(position));
    restoreMasters();
    const FaultyMerge merge = mergeVisitFailingAt(position, mode.powerCut, mode.cut);
    if (!merge.reached) {
      EXPECT_EQ(merge.failure, "");
      expectMerged();
      break;  // the merge is done before the failing write: every write has failed once
    }
    expectConsistent(position);
    mergeVisit();
    expectMerged();
    if (::testing::Test::HasFailure()) break;  // the first position that goes wrong tells the story
  }
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownTexts().join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(position, 20u);  // the visit's merge writes a good many times
  std::printf("[ %s ] %llu write positions; indexes rebuilt at open after %zu; read-only open refused after %zu\n",
              mode.name, static_cast<unsigned long long>(position - 1), m_rebuilt.size(), m_refusedReadOnly.size());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MergeFaultTest,
    ::testing::Values(FaultMode{"NewExamineeFailedWrite", false, false, Cut::Nothing},
                      FaultMode{"NewExamineeCutWrite", false, false, Cut::FirstHalf},
                      FaultMode{"NewExamineePowerCut", false, true, Cut::Nothing},
                      FaultMode{"NewExamineePowerCutMidWrite", false, true, Cut::FirstHalf},
                      FaultMode{"ReturningExamineeFailedWrite", true, false, Cut::Nothing},
                      FaultMode{"ReturningExamineeCutWrite", true, false, Cut::FirstHalf},
                      FaultMode{"ReturningExamineePowerCut", true, true, Cut::Nothing},
                      FaultMode{"ReturningExamineePowerCutMidWrite", true, true, Cut::FirstHalf}),
    [](const ::testing::TestParamInfo<FaultMode>& mode) { return std::string(mode.param.name); });

// Each fault the loop above found, on its own.
class MergeRepairTest : public MergeFaultFixture {};

TEST_F(MergeRepairTest, AFailedAppendIsNotPostedBehindTheMergesBackWhenItsTablesClose) {
  prepareVisit(false);
  const QString studentMaster = masterOf(QStringLiteral("STUDMAST"), kPeriod);
  const std::uint64_t position = firstWriteTo("DATA002/STUDMAST.DBF");
  ASSERT_TRUE(mergeVisitFailingAt(position, false, Cut::Nothing).reached);
  // Posted again as the table closed, the record would be in the master
  // without its backup copy, and posting again would not add that.
  EXPECT_TRUE(examineeRows(studentMaster).empty());
  mergeVisit();
  expectMerged();
}

TEST_F(MergeRepairTest, ABackupCopyCutOffAfterItsMasterRecordIsAddedByTheStationsNextMerge) {
  prepareVisit(false);
  const QString scores = masterOf(QStringLiteral("SCORMAST"), kPeriod);
  const QString scoresBackup = backupOf(QStringLiteral("SCORMAST"));
  const std::uint64_t position = firstWriteTo("DATA000/SCORMAST.ADT");
  ASSERT_TRUE(mergeVisitFailingAt(position, true, Cut::FirstHalf).reached);
  ASSERT_EQ(examineeRows(scores).size(), 1u);
  EXPECT_TRUE(examineeRows(scoresBackup).empty());
  mergeAnotherExaminee();  // not this visit's: the journal, not a second posting, finishes it
  EXPECT_EQ(sorted(examineeRows(scoresBackup)), sorted(std::vector<Row>{mergedExamineeRows(scoresBackup).front()}));
  EXPECT_FALSE(fs::exists(journalFile()));
  mergeVisit();
  EXPECT_EQ(sorted(examineeRows(scoresBackup)), sorted(mergedExamineeRows(scoresBackup)));
}

TEST_F(MergeRepairTest, ARecordCaughtHalfWrittenInPlaceIsWrittenWholeByTheStationsNextMerge) {
  prepareVisit(true);
  const QString studentMaster = masterOf(QStringLiteral("STUDMAST"), kPeriod);
  const std::uint64_t position = firstWriteTo("DATA002/STUDMAST.DBF");
  ASSERT_TRUE(mergeVisitFailingAt(position, true, Cut::FirstHalf).reached);
  const std::vector<Row> caught = examineeRows(studentMaster);
  ASSERT_EQ(caught.size(), 1u);
  const std::vector<Row> merged = mergedExamineeRows(studentMaster);
  EXPECT_NE(caught, merged);
  for (const Row& old : m_oldRows.at(studentMaster)) {
    if (old.at("SSN") == kExaminee) {
      EXPECT_NE(caught.front(), old);  // half old, half new
    }
  }
  mergeAnotherExaminee();
  EXPECT_EQ(examineeRows(studentMaster), merged);
}

// The engine's part of the first fault: a master whose post failed for good
// (the disk gone) was closed with its change still pending; letting go of its
// indexes tried that post again inside a destructor and ended the program.
TEST(MergeFaultTableClose, ATableWhosePostFailsForGoodClosesWithTheErrorInsteadOfEndingTheProgram) {
  xbase::MemoryFileSystem disk;
  {
    xbase::OpenOptions options;
    options.fileSystem = &disk;
    options.share = xbase::ShareMode::Exclusive;
    xbase::Table::create("/m/STUDMAST.DBF", xbase::parseFieldList("SSN,C,11,0;LNAME,C,30,0;"), options)
        ->indexes()
        .createTag("SSN", "SSN");
  }
  xbase::FaultyFileSystem faulty(disk);
  auto table = xbase::Table::open("/m/STUDMAST.DBF", {xbase::ShareMode::Shared, xbase::AccessMode::ReadWrite, &faulty});
  table->indexes().setOrder("SSN");
  table->append();
  table->setString("SSN", kExaminee);
  faulty.crashAtChange(1);
  EXPECT_THROW(table->post(), xbase::Error);
  EXPECT_THROW(table->close(), xbase::Error);
  faulty.heal();
  auto reopened = xbase::Table::open("/m/STUDMAST.DBF", {xbase::ShareMode::Shared, xbase::AccessMode::ReadWrite, &disk});
  EXPECT_EQ(reopened->recordCount(), 0u);
  EXPECT_EQ(reopened->indexes().verify(), std::nullopt);
}

}  // namespace
}  // namespace posting::testing
