// The automatic download end to end on the demo college: a station started in
// the download mode ("TRUE TRUE FALSE", the demo's saved choices ACCUDOWN.CPR
// and DOWNLOAD.COP) polls its delivery folder; the demo's three records (95,
// 96 and 121 fields) are dropped there once the station is up, and the robot
// takes each examinee through the session the record starts. A station killed
// (SIGKILL) in the middle of such a session and started again in the mode
// takes the record again and posts its examinee once.

#include <QFile>
#include <QProcess>

#include "StationProcess.h"
#include "VisitFixture.h"
#include "VisitScripts.h"
#include "core/SsnHelpers.h"

namespace e2e {
namespace {

struct DownloadedExaminee {
  const char* file;
  const char* id;         // the record's examinee ID
  const char* studentId;  // typed on the student ID screen
  bool algebraTest;       // the returned algebra score asks for the diagnostic
  QStringList returnedCodes;
  const char* email;  // brought by the record; empty: the e-mail screen asks
};

const DownloadedExaminee kExaminees[] = {
    {"AC100231.TXT", "501234567", "5501231", true, {"S21", "S22", "S23", "S24"}, "astrid.lindgren@example.net"},
    {"AC100232.TXT", "C0045821", "5501232", false, {"S26", "S39"}, ""},
    {"AC100233.TXT", "512908833", "5501233", false, {"S21", "S22", "S23", "S24", "S25"}, "jlwhitfield@example.org"},
};

const QStringList kDownloadStart{QStringLiteral("TRUE"), QStringLiteral("TRUE"), QStringLiteral("FALSE")};

QString studentIdScreen(const DownloadedExaminee& e) {
  return QStringLiteral("wait TDiscForm\ncheck rbYes on\nclick btnNext\nwait TIDForm\ntype edID \"%1\"\nclick btnNext\n")
      .arg(QString::fromLatin1(e.studentId));
}

// The algebra diagnostic when the record asks for it, the score report printed,
// the diagnostic letter of a test given, and the finish page.
QString testsAndClosing(const DownloadedExaminee& e) {
  QString script;
  if (e.algebraTest)
    script += mathTest(choose(2) + QStringLiteral("click btnQuit\nwait QuitTestForm\nclick btnQuit\n"));
  script += QStringLiteral("wait TResultsForm\nclick btnPrint\nclick btnNext\n");
  if (e.algebraTest) script += QStringLiteral("wait TVuvuLetterForm\nclick btnNext\n");
  return script + nextPage() /* the finish page */;
}

// One downloaded examinee's session: the identity from the record confirmed,
// the privacy notice, student ID and (when the record brought no address)
// e-mail screens the demo college still asks between the intake pages, then
// the tests and the closing step.
QString downloadedSession(const DownloadedExaminee& e) {
  const QString emailScreen = *e.email ? QString() : QStringLiteral("wait TEmailForm\nclick btnNext\n");
  return QStringLiteral("log \"%1\"\n").arg(QString::fromLatin1(e.file)) + confirmIdentity() +
         nextPage() /* before the intake */ + studentIdScreen(e) + emailScreen + nextPage() /* after the intake */ +
         testsAndClosing(e);
}

class AutoPostVisitTest : public VisitFixture {
 protected:
  void SetUp() override {
    VisitFixture::SetUp();
    // The records arrive only once the station is up.
    QDir().mkpath(incoming());
    for (const DownloadedExaminee& e : kExaminees)
      ASSERT_TRUE(QFile::rename(download() + u'/' + QLatin1String(e.file), incoming() + u'/' + QLatin1String(e.file)));
  }

  QString download() const { return onC(QStringLiteral("ZOLTCPT/download")); }
  QString incoming() const { return root.filePath(QStringLiteral("incoming")); }
  void drop(const DownloadedExaminee& e) const {
    ASSERT_TRUE(QFile::rename(incoming() + u'/' + QLatin1String(e.file), download() + u'/' + QLatin1String(e.file)));
  }
  QStringList files(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
  QString marker() const {
    QFile file(download() + QStringLiteral("/backup/File.dat"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
  }
  static QString formatted(const DownloadedExaminee& e) { return core::FormatSsn(QLatin1String(e.id)).trimmed(); }
  QString master(const char* table) const { return periodFolder() + u'/' + QLatin1String(table) + QStringLiteral(".DBF"); }
  QStringList codesOf(const char* table, const DownloadedExaminee& e) const {
    QStringList codes;
    for (const Record& r : records(master(table), "SSN", formatted(e))) codes << QString::fromStdString(r.at("CODE"));
    codes.sort();
    return codes;
  }
};

TEST_F(AutoPostVisitTest, ThreeRecordsDroppedWhileTheModePollsBecomeThreePostedExaminees) {
  bool dropped = false;
  windowFound = [&](QWidget* window) {
    if (dropped || window->objectName() != u"MainForm") return;
    for (const DownloadedExaminee& e : kExaminees) drop(e);
    dropped = true;
  };
  QString script = QStringLiteral("timeout 60\nwait TMainForm\n");
  for (const DownloadedExaminee& e : kExaminees) script += downloadedSession(e);
  script += QStringLiteral("wait TMainForm\nclick btnClose\n");
  const StationRun run = play(kDownloadStart, script);
  ASSERT_TRUE(run.started);
  expectFinished(run);
  EXPECT_TRUE(run.ended) << "closing a mode entered from the command line ends the program";

  for (const DownloadedExaminee& e : kExaminees) {
    SCOPED_TRACE(e.file);
    const std::vector<Record> student = records(master("STUDMAST"), "SSN", formatted(e));
    ASSERT_EQ(student.size(), 1u);
    EXPECT_EQ(student.front().at("EMAIL"), e.email) << "the record's e-mail address kept";
    const QStringList scores = codesOf("SCORMAST", e);
    for (const QString& code : e.returnedCodes) EXPECT_TRUE(scores.contains(code)) << code.toStdString();
  }
  // The demo college places the mathematics, reading and English scores.
  EXPECT_EQ(codesOf("PLACMAST", kExaminees[0]), (QStringList{"EA02", "MA02", "RA02"}));
  EXPECT_EQ(codesOf("PLACMAST", kExaminees[2]), (QStringList{"EA02", "MA03", "RA02"}));
  const std::vector<Record> listening = records(master("SCORMAST"), "SSN", formatted(kExaminees[1]));
  const auto s39 = std::find_if(listening.begin(), listening.end(), [](const Record& r) { return r.at("CODE") == "S39"; });
  ASSERT_NE(s39, listening.end());
  EXPECT_EQ(s39->at("SCORE"), "73");
  EXPECT_EQ(s39->at("CPT_RANK"), "550");

  EXPECT_TRUE(files(download()).isEmpty());
  EXPECT_EQ(files(download() + QStringLiteral("/backup")),
            (QStringList{"AC100231.TXT", "AC100232.TXT", "AC100233.TXT", "File.dat"}));
  EXPECT_EQ(marker(), "C:\\ZOLTCPT\\download\\AC100233.TXT");
  // A score report for each examinee at least.
  EXPECT_GE(QDir(reportsFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 3)
      << QDir(reportsFolder()).entryList().join(' ').toStdString();
}

// The robot's program in a process of its own, which the test can kill.
class KilledDownloadTest : public AutoPostVisitTest {
 protected:
  void start(QProcess& station, const QString& script, const QString& name) {
    logFile = StartRobotProcess(station, QDir(root.path()), hostSettings(), script, name, kDownloadStart);
  }
  QString log() const { return ReadRobotLog(logFile); }

  QString logFile;
};

TEST_F(KilledDownloadTest, AStationKilledInTheSessionTakesTheRecordAgainAndPostsTheExamineeOnce) {
  const DownloadedExaminee& e = kExaminees[0];
  drop(e);
  QProcess first;
  // Up to the student ID screen: the registration is made and the returned scores sent.
  start(first, QStringLiteral("timeout 60\nwait TMainForm\n") + confirmIdentity() + nextPage() +
                   QStringLiteral("wait TDiscForm\ncheck rbYes on\nclick btnNext\nwait TIDForm\n"
                                  "log \"at the student ID screen\"\nwait NoSuchScreen\n"),
        QStringLiteral("first"));
  ASSERT_TRUE(KillStationWhen(first, [this] { return log().contains(QStringLiteral("at the student ID screen")); }))
      << log().toStdString();
  EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(files(download()), QStringList{QLatin1String(e.file)}) << "the record is not lost";
  EXPECT_EQ(countRecords(master("STUDMAST"), "SSN", formatted(e)), 0);

  QProcess resumed;
  // The record is taken again. The killed station left the session marked
  // active: the administrator lets it go on, and the examinee continues where
  // the intake stopped (the e-mail came with the record).
  start(resumed,
        QStringLiteral("timeout 60\nwait TMainForm\n") + confirmIdentity() + QStringLiteral("wait DuplForm\n") +
            administratorCombination(stationCombination()) + QStringLiteral("wait TActiveNameForm\nclick btnOK\n") +
            studentIdScreen(e) + testsAndClosing(e) + QStringLiteral("wait TMainForm\nclick btnClose\nwait-exit\n"),
        QStringLiteral("resumed"));
  ASSERT_TRUE(resumed.waitForFinished(180000)) << log().toStdString();
  EXPECT_EQ(resumed.exitStatus(), QProcess::NormalExit);
  EXPECT_TRUE(log().contains(QStringLiteral("robot: script finished"))) << log().toStdString();

  const std::vector<Record> student = records(master("STUDMAST"), "SSN", formatted(e));
  ASSERT_EQ(student.size(), 1u);
  EXPECT_EQ(student.front().at("EMAIL"), e.email);
  QStringList scores = codesOf("SCORMAST", e);
  scores.removeDuplicates();
  EXPECT_EQ(scores, codesOf("SCORMAST", e)) << "each returned score once";
  EXPECT_EQ(scores, (QStringList{"S21", "S22", "S23", "S24"}));
  EXPECT_TRUE(files(download()).isEmpty());
  EXPECT_TRUE(files(download() + QStringLiteral("/backup")).contains(QLatin1String(e.file)));
  EXPECT_EQ(marker(), QStringLiteral("C:\\ZOLTCPT\\download\\") + QLatin1String(e.file));
}

}  // namespace
}  // namespace e2e
