/*
 * Drives a DownloadFolderPoller with a test clock against a temporary station drive, and checks
 * which delivered files get a session, in what order, and where each file ends up. The fixture's
 * runSession callback records each session as the file's last path part plus the examinee id. It
 * then runs an optional test hook and returns sessionSends as the session's outcome. Time moves
 * only when a test advances m_clock. So each test calls start(), then advances by kTickMs for the
 * first sighting and by kSettleMs for a file to count as settled. Results are read back from the
 * download folder, its backup folder, the File.dat marker and AUTOPOST.LOG.
 */
#include "autopost/DownloadFolderPoller.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "autopost/RecordFixture.h"
#include "platform/TempDrives.h"
#include "platform/TestClock.h"

namespace autopost {
namespace {

using testing::record;

// The poller is handed this Windows form, and the marker lines expected below use it too, while
// the test itself reaches the same folders through m_drives.folder(u'c').
const QString kStationDir = QStringLiteral("C:\\ZOLTCPT\\");

// A station folder with its delivery and backup folders, a test clock and a
// poller whose sessions are recorded and answered by the test.
class DownloadFolderPollerTest : public ::testing::Test {
 protected:
  // mkpath also creates the download folder, and both exist before the poller is built; the test
  // that needs no backup folder removes it afterwards.
  DownloadFolderPollerTest() {
    QDir().mkpath(downloadHost() + QStringLiteral("/backup"));
    m_poller = makePoller();
  }

  std::unique_ptr<DownloadFolderPoller> makePoller() {
    PollerSetup setup;
    setup.stationDir = kStationDir;
    // Held at zero, because answer coding is not under test here.
    setup.schFlag16 = [] { return 0; };
    // section(u'\\', -1) keeps the text after the last backslash, so a session on
    // "C:\\ZOLTCPT\\download\\A.TXT" is recorded as "A.TXT 100000001".
    setup.runSession = [this](const QString& path, const DownloadedRecord& r) {
      sessions.append(path.section(u'\\', -1) + u' ' + r.examineeId);
      if (duringSession) duringSession(path);
      // False stands for a session that ended without sending the scores; the tests expect the
      // poller to leave that file in place and stop polling.
      return sessionSends;
    };
    return std::make_unique<DownloadFolderPoller>(setup, AutoPostLog(kStationDir + QStringLiteral("AUTOPOST.LOG")));
  }

  QString downloadHost() const { return m_drives.folder(u'c') + QStringLiteral("/ZOLTCPT/download"); }
  // Appends rather than overwrites, so repeated calls on one name grow the file piece by piece, as
  // a file still being written would.
  void deliver(const QString& name, const QByteArray& bytes) const {
    QFile file(downloadHost() + u'/' + name);
    // A fatal assertion in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
  }
  QStringList delivered() const { return QDir(downloadHost()).entryList(QDir::Files, QDir::Name); }
  QStringList backedUp() const {
    // IgnoreCase puts "File.dat" after "b.txt" in the expected lists.
    return QDir(downloadHost() + QStringLiteral("/backup")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  }
  QString readHost(const QString& path) const {
    QFile file(path);
    // A missing file reads as an empty string, so marker() == "" also means there is no marker.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }
  QString marker() const { return readHost(downloadHost() + QStringLiteral("/backup/File.dat")); }
  QString log() const { return readHost(m_drives.folder(u'c') + QStringLiteral("/ZOLTCPT/AUTOPOST.LOG")); }

  platform::testing::TempDrives m_drives;
  platform::TestClock m_clock;
  // Installs m_clock for the poller. m_poller is declared last and is only assigned in the
  // constructor body, so the clock is in place before the poller exists, and the poller is
  // destroyed before the clock.
  platform::ScopedClock m_scope{m_clock};
  QStringList sessions;
  bool sessionSends = true;
  // Called inside each session with the record's path, which lets a test look at the state or move
  // the clock mid-session.
  std::function<void(const QString&)> duringSession;
  std::unique_ptr<DownloadFolderPoller> m_poller;
};

TEST_F(DownloadFolderPollerTest, TakesEachSettledRecordOnceInNameOrderAndMarksTheLast) {
  deliver("b.txt", record(96, {{1, "200000002"}}));
  deliver("A.TXT", record(95, {{1, "100000001"}}));
  m_poller->start();
  // One tick only sees the files; neither has yet kept its size for kSettleMs.
  m_clock.advance(DownloadFolderPoller::kTickMs);  // first seen
  EXPECT_TRUE(sessions.isEmpty());
  m_clock.advance(DownloadFolderPoller::kSettleMs);
  // Both settle on the same scan and run in name order, and each is recorded once.
  EXPECT_EQ(sessions, (QStringList{"A.TXT 100000001", "b.txt 200000002"}));
  EXPECT_TRUE(delivered().isEmpty());
  EXPECT_EQ(backedUp(), (QStringList{"A.TXT", "b.txt", "File.dat"}));
  // The marker holds the Windows path of the last record posted, ended by CR LF.
  EXPECT_EQ(marker(), "C:\\ZOLTCPT\\download\\b.txt\r\n");
  EXPECT_TRUE(log().contains("A.TXT: 100000001 OKAFOR posted"));
  // Ten more ticks add no session, because both files now sit in the backup folder.
  m_clock.advance(10 * DownloadFolderPoller::kTickMs);
  EXPECT_EQ(sessions.size(), 2);
  EXPECT_TRUE(m_poller->isPolling());
}

TEST_F(DownloadFolderPollerTest, AFileStillBeingWrittenWaitsUntilItsSizeHasSettled) {
  const QByteArray whole = record(121);
  // Integer division leaves a remainder, which the last mid(…, -1) takes: a 605-byte record gives
  // parts of 100 bytes, and the last call appends bytes 500 to 604.
  const qsizetype part = whole.size() / 6;
  deliver("late.txt", whole.left(part));
  m_poller->start();
  // Another part each second: a whole record only after the last.
  for (int i = 1; i <= 5; ++i) {
    m_clock.advance(DownloadFolderPoller::kTickMs);
    deliver("late.txt", whole.mid(part * i, i == 5 ? -1 : part));
  }
  // Whole from the next tick on, but taken only when it has kept its size for the settling time.
  m_clock.advance(DownloadFolderPoller::kSettleMs);
  EXPECT_TRUE(sessions.isEmpty());
  // Only this further tick counts as the settling time after the last append, and it finds the
  // record whole.
  m_clock.advance(DownloadFolderPoller::kTickMs);
  // 900123456 is the fixture's default examinee id.
  EXPECT_EQ(sessions, (QStringList{"late.txt 900123456"}));
}

TEST_F(DownloadFolderPollerTest, ASessionThatDoesNotSendTheScoresLeavesItsFileAndStopsPolling) {
  deliver("a.txt", record(95));
  // Not a .TXT name, so it is moved to the backup folder with no session, whatever sessionSends
  // says.
  deliver("b.dat", "not a record");
  sessionSends = false;
  m_poller->start();
  // A single advance covers both the first sighting and the settling time.
  m_clock.advance(DownloadFolderPoller::kTickMs + DownloadFolderPoller::kSettleMs);
  EXPECT_FALSE(m_poller->isPolling());
  EXPECT_EQ(delivered(), (QStringList{"a.txt"}));
  // The rest of the scan still ran.
  EXPECT_EQ(backedUp(), (QStringList{"b.dat"}));
  EXPECT_TRUE(log().contains("a.txt: the session of 900123456 OKAFOR ended without sending the scores"));
  // No session completed, so no marker was written.
  EXPECT_FALSE(QFile::exists(downloadHost() + QStringLiteral("/backup/File.dat")));
  // The next start takes it again.
  sessionSends = true;
  // A fresh start after polling stopped finds a.txt again and gives it a second session.
  m_poller->start();
  m_clock.advance(DownloadFolderPoller::kTickMs + DownloadFolderPoller::kSettleMs);
  EXPECT_EQ(sessions.size(), 2);
  EXPECT_TRUE(delivered().isEmpty());
}

TEST_F(DownloadFolderPollerTest, FilesThatAreNoUsableRecordAreSetAsideWithALogLineAndNoSession) {
  const QList<std::pair<QString, QByteArray>> files{{"empty.txt", QByteArray()},
                                                    {"garbage.txt", QByteArray("\x00\x01\x02\xff|\r", 6)},
                                                    {"short.txt", record(10)},
                                                    {"wide.txt", record(500)},
                                                    {"huge.txt", record(95, {{5, QString(100000, u'x')}})},
                                                    {"scores.csv", record(95)}};
  for (const auto& [name, bytes] : files) deliver(name, bytes);
  m_poller->start();
  m_clock.advance(DownloadFolderPoller::kTickMs + DownloadFolderPoller::kSettleMs);
  EXPECT_TRUE(sessions.isEmpty());
  EXPECT_TRUE(delivered().isEmpty());
  EXPECT_TRUE(m_poller->isPolling());
  const QString text = log();
  EXPECT_TRUE(text.contains("empty.txt: set aside in the backup folder, not posted: the record has no fields"));
  EXPECT_TRUE(text.contains("garbage.txt: set aside in the backup folder, not posted: not a text record"));
  EXPECT_TRUE(text.contains("short.txt: set aside in the backup folder, not posted: the record has 10 fields"));
  EXPECT_TRUE(text.contains("wide.txt: set aside in the backup folder, not posted: the record has 500 fields"));
  EXPECT_TRUE(text.contains("huge.txt: set aside in the backup folder, not posted: the file is longer than any record"));
  EXPECT_TRUE(text.contains("scores.csv: not a results record (.TXT), moved to the backup folder"));
  // Exactly one log line per file, so none of them was logged twice.
  EXPECT_EQ(text.count(u'\n'), files.size());
}

TEST_F(DownloadFolderPollerTest, TheMarkerIsWrittenOnlyAfterTheSessionCompleted) {
  deliver("a.txt", record(95));
  QString markerDuringSession = "not looked";
  duringSession = [this, &markerDuringSession](const QString&) { markerDuringSession = marker(); };
  m_poller->start();
  m_clock.advance(DownloadFolderPoller::kTickMs + DownloadFolderPoller::kSettleMs);
  // Empty means the marker was unreadable or empty while the session ran.
  EXPECT_EQ(markerDuringSession, "");
  EXPECT_EQ(marker(), "C:\\ZOLTCPT\\download\\a.txt\r\n");
}

TEST_F(DownloadFolderPollerTest, TicksDuringASessionDoNotStartAnotherScan) {
  deliver("a.txt", record(95, {{1, "100000001"}}));
  deliver("b.txt", record(95, {{1, "200000002"}}));
  // The examinee takes an hour on screen; the clock's ticks keep falling due meanwhile.
  duringSession = [this](const QString&) { m_clock.advance(3600 * 1000); };
  m_poller->start();
  m_clock.advance(DownloadFolderPoller::kTickMs + DownloadFolderPoller::kSettleMs);
  // Although each session jumps the clock by an hour and ticks fall due meanwhile, each record is
  // taken exactly once and in order.
  EXPECT_EQ(sessions, (QStringList{"a.txt 100000001", "b.txt 200000002"}));
}

TEST_F(DownloadFolderPollerTest, ARecordWhoseMoveFailedAfterItsSessionIsOnlyMovedLater) {
  // Removed after the constructor made it, so the move into the backup folder and the marker write
  // both fail.
  QDir(downloadHost() + QStringLiteral("/backup")).removeRecursively();
  deliver("a.txt", record(95));
  m_poller->start();
  m_clock.advance(DownloadFolderPoller::kTickMs + DownloadFolderPoller::kSettleMs);
  EXPECT_EQ(sessions.size(), 1);
  // No backup folder: the marker cannot be written either, so polling stops with the file in place.
  EXPECT_FALSE(m_poller->isPolling());
  EXPECT_EQ(delivered(), (QStringList{"a.txt"}));
  EXPECT_TRUE(log().contains("polling stopped"));

  // Had only the move failed, the marker of the completed session would be
  // there: the next scan moves the file without a second session.
  QDir().mkpath(downloadHost() + QStringLiteral("/backup"));
  // The line the poller itself would have written after the session completed.
  const QString markerText = "C:\\ZOLTCPT\\download\\a.txt\r\n";
  QFile markerFile(downloadHost() + QStringLiteral("/backup/File.dat"));
  ASSERT_TRUE(markerFile.open(QIODevice::WriteOnly));
  markerFile.write(markerText.toLatin1());
  markerFile.close();
  // With the marker naming a.txt, this scan moves the file without a session, so the count stays
  // at one.
  m_poller->start();
  m_clock.advance(DownloadFolderPoller::kTickMs + DownloadFolderPoller::kSettleMs);
  EXPECT_EQ(sessions.size(), 1);
  EXPECT_TRUE(delivered().isEmpty());
  EXPECT_TRUE(log().contains("a.txt: already posted, moved to the backup folder"));
}

}  // namespace
}  // namespace autopost
