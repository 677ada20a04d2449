/*
 * Checks OpenTableWithRetry against a table that another handle holds exclusively. A
 * CountingFileSystem, plugged into the component's options, counts each open of a data file and
 * stamps it with the test clock. A RecordingPresenter, current while it lives, answers each box
 * through a callback and records how many opens came before it and whether the wait cursor was
 * showing. Together they show the pattern: twelve silent tries with growing jittered pauses, then
 * an OK/Cancel question. OK starts another round, while Cancel shows a termination notice and
 * gives up. OpenTableOrTerminate turns giving up into ProgramTerminated.
 */
#include "core/OpenTableWithRetry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/Interaction.h"
#include "core/RetryPause.h"
#include "core/TemporaryDrives.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "platform/TestClock.h"
#include "xbase/field_list.h"

namespace core {
namespace {

// Counts the opens of data files and notes when each came, so a test sees how
// often and how far apart the table was tried.
class CountingFileSystem final : public xbase::FileSystem {
 public:
  // Only .DBF and .ADT paths count, in any letter case, so opens of index or memo files do not add
  // to the tally.
  std::unique_ptr<xbase::File> open(const std::string& path, xbase::OpenMode mode) override {
    if (QString::fromStdString(path).endsWith(".DBF", Qt::CaseInsensitive) ||
        QString::fromStdString(path).endsWith(".ADT", Qt::CaseInsensitive)) {
      ++dataOpens;
      // Inside the fixture the current clock is the test clock, so the pauses between tries show
      // up as differences between these stamps.
      openTimesMs.push_back(platform::Clock::current().elapsedMs());
    }
    // Every operation goes on to the host file system, so the tables really open or fail.
    return host().open(path, mode);
  }
  bool exists(const std::string& path) override { return host().exists(path); }
  void remove(const std::string& path) override { host().remove(path); }
  void rename(const std::string& from, const std::string& to) override { host().rename(from, to); }
  std::string resolveCase(const std::string& path) override { return host().resolveCase(path); }

  int dataOpens = 0;
  std::vector<qint64> openTimesMs;

 private:
  static xbase::FileSystem& host() { return xbase::hostFileSystem(); }
};

// Answers each box through a handler that sees how many opens came before it.
class RecordingPresenter final : public core::Interaction {
 public:
  struct Shown {
    QString text;
    core::MessageKind kind;
    core::MessageButtons buttons;
    int opensBefore;
    bool waitCursorShowing;
  };

  // m_scope is declared last and so is built last: the presenter becomes the current interaction
  // only once the file system and callback are in place.
  RecordingPresenter(CountingFileSystem& files, std::function<core::MessageAnswer(int)> answer)
      : m_files(files), m_answer(std::move(answer)), m_scope(*this) {}

  core::MessageAnswer message(const core::MessageRequest& request) override {
    shown.push_back({request.text, request.kind, request.buttons, m_files.dataOpens, m_busy});
    // The callback gets the 1-based number of this box, counting every box shown so far.
    return m_answer(static_cast<int>(shown.size()));
  }
  void setBusy(bool busy) override {
    m_busy = busy;
    // wasBusy stays true once the wait cursor has been shown, even after it is cleared.
    wasBusy = wasBusy || busy;
  }
  bool busy() const { return m_busy; }
  // The retry code should need none of these, so reaching one throws and fails the test.
  std::optional<QString> enterText(const core::TextRequest&) override { throw std::logic_error("no text entry here"); }
  void holdForAdministrator(core::SessionContext&) override { throw std::logic_error("no hold screen here"); }
  void interrupt(const core::DuplicateInterrupt&, core::SessionContext&) override {
    throw std::logic_error("no interrupt here");
  }
  void whileProcessing(const std::function<void()>&) override { throw std::logic_error("no progress window here"); }

  std::vector<Shown> shown;
  bool wasBusy = false;

 private:
  CountingFileSystem& m_files;
  std::function<core::MessageAnswer(int)> m_answer;
  bool m_busy = false;
  core::ScopedInteraction m_scope;
};

class OpenTableWithRetryTest : public ::testing::Test {
 protected:
  // The table is created and closed, then reopened exclusively and kept in holder. Until holder is
  // reset, every open by the component fails the way it would if another station held the table.
  OpenTableWithRetryTest() {
    drives.makeFolder("DATA");
    xbase::Table::create(platform::hostPath("C:\\DATA\\ZOLTREGL.DBF").toStdString(), xbase::parseFieldList("SSN,C,11,0;"))->close();
    holder = xbase::Table::open(platform::hostPath("C:\\DATA\\ZOLTREGL.DBF").toStdString(), {xbase::ShareMode::Exclusive});
    component.options().fileSystem = &files;
  }

  // The pauses between tries move this clock instead of holding the test.
  platform::TestClock clock;
  // clock is declared first, so it exists before this scope puts it in place.
  platform::ScopedClock clockScope{clock};
  testing::TemporaryDrives drives;
  std::unique_ptr<xbase::Table> holder;  // another station holding the table exclusively
  CountingFileSystem files;
  // A table of the default kind; for it the question names the .CDX file, as kQuestion shows.
  TableComponent component{QStringLiteral("C:\\DATA\\"), QStringLiteral("ZOLTREGL")};
};

const QString kQuestion = QStringLiteral("Unable to open Table: C:\\DATA\\ZOLTREGL.CDX.\r\nOK to retry?");

// Box 1 gets Ok and box 2 gets Cancel. Twelve failed opens come before the first question and
// twelve more before the second; Cancel then brings the Ok-only termination notice as box 3, for
// 24 opens in all.
TEST_F(OpenTableWithRetryTest, AsksOnlyAfterTwelveFailuresAndAgainAfterTwelveMoreWhenOkIsChosen) {
  RecordingPresenter boxes(files, [](int n) { return n == 1 ? core::MessageAnswer::Ok : core::MessageAnswer::Cancel; });

  EXPECT_FALSE(OpenTableWithRetry(component));

  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].text, kQuestion);
  EXPECT_EQ(boxes.shown[0].kind, core::MessageKind::Error);
  EXPECT_EQ(boxes.shown[0].buttons, core::MessageButtons::OkCancel);
  EXPECT_EQ(boxes.shown[0].opensBefore, 12);
  EXPECT_EQ(boxes.shown[1].text, kQuestion);
  EXPECT_EQ(boxes.shown[1].opensBefore, 24);
  EXPECT_EQ(boxes.shown[2].text, "Cancelled.  The program will be terminated.");
  EXPECT_EQ(boxes.shown[2].kind, core::MessageKind::Error);
  EXPECT_EQ(boxes.shown[2].buttons, core::MessageButtons::Ok);
  EXPECT_EQ(files.dataOpens, 24);
  EXPECT_FALSE(component.isOpen());
}

// The wait cursor is on during the silent tries, off while the question is up, and off again once
// the call returns.
TEST_F(OpenTableWithRetryTest, TheWaitCursorShowsDuringTheRetriesButNotDuringTheQuestion) {
  RecordingPresenter boxes(files, [](int) { return core::MessageAnswer::Cancel; });
  EXPECT_FALSE(OpenTableWithRetry(component));
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_TRUE(boxes.wasBusy);
  EXPECT_FALSE(boxes.shown[0].waitCursorShowing);
  EXPECT_FALSE(boxes.busy());
}

// The callback frees the table before answering Ok, so the first try of the new round succeeds: 12
// failures plus 1 success makes 13 opens.
TEST_F(OpenTableWithRetryTest, OpensOnceTheOtherStationLetsGoAndRetryIsChosen) {
  RecordingPresenter boxes(files, [this](int) {
    holder.reset();
    return core::MessageAnswer::Ok;
  });
  EXPECT_TRUE(OpenTableWithRetry(component));
  EXPECT_TRUE(component.isOpen());
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(files.dataOpens, 13);
  EXPECT_FALSE(boxes.busy());
  EXPECT_EQ(component->fieldCount(), 1);
}

TEST_F(OpenTableWithRetryTest, AFreeTableOpensWithoutAQuestion) {
  // With no holder, the first open succeeds, so no box is shown and only one open is made.
  holder.reset();
  RecordingPresenter boxes(files, [](int) { return core::MessageAnswer::Cancel; });
  EXPECT_TRUE(OpenTableWithRetry(component));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(files.dataOpens, 1);
}

TEST_F(OpenTableWithRetryTest, GivingUpEndsTheProgramForCallersThatCannotGoOn) {
  RecordingPresenter boxes(files, [](int) { return core::MessageAnswer::Cancel; });
  // The same failure as above, but this variant throws ProgramTerminated rather than returning
  // false.
  EXPECT_THROW(OpenTableOrTerminate(component), ProgramTerminated);
}

// Each gap must lie between half the current span and the span itself. The span starts at kFirstMs
// and doubles after each try up to kLongestMs, so with a first span of 100 the first three gaps
// fall in 50–100, 100–200 and 200–400.
TEST_F(OpenTableWithRetryTest, SilentTriesComeAfterShortGrowingJitteredPausesAndRetryStartsShortAgain) {
  RecordingPresenter boxes(files, [](int n) { return n == 1 ? core::MessageAnswer::Ok : core::MessageAnswer::Cancel; });
  EXPECT_FALSE(OpenTableWithRetry(component));
  ASSERT_EQ(files.openTimesMs.size(), 24u);

  // Each round: eleven pauses within their growing spans, none after the
  // twelfth failure (the question follows at once).
  for (int round = 0; round < 2; ++round) {
    int span = RetryPause::kFirstMs;
    for (int i = 1; i < 12; ++i) {
      const qint64 gap = files.openTimesMs[size_t(round * 12 + i)] - files.openTimesMs[size_t(round * 12 + i - 1)];
      EXPECT_GE(gap, span / 2) << "round " << round << " try " << i;
      EXPECT_LE(gap, span) << "round " << round << " try " << i;
      span = std::min(span * 2, RetryPause::kLongestMs);
    }
  }
  // No clock time passes between the twelfth failure and the next try, because the question
  // follows at once and is answered at once.
  EXPECT_LE(files.openTimesMs[12] - files.openTimesMs[11], 0) << "the question came between the rounds, not a pause";
  // Eleven pauses, each at most kLongestMs, bound a whole round.
  EXPECT_LE(files.openTimesMs[11] - files.openTimesMs[0], 11 * RetryPause::kLongestMs);
}

// Each seed gives its own series, and every draw stays within the doubling span. restart() brings
// the span back to kFirstMs.
TEST(RetryPause, PausesStayWithinTheirDoublingSpansAndDifferFromOneSeriesToAnother) {
  std::vector<std::vector<int>> series;
  for (const quint32 seed : {1u, 2u, 3u, 4u}) {
    RetryPause pause(seed);
    std::vector<int> drawn;
    int span = RetryPause::kFirstMs;
    for (int i = 0; i < 12; ++i) {
      drawn.push_back(pause.next());
      EXPECT_GE(drawn.back(), span / 2);
      EXPECT_LE(drawn.back(), span);
      span = std::min(span * 2, RetryPause::kLongestMs);
    }
    pause.restart();
    EXPECT_LE(pause.next(), RetryPause::kFirstMs);
    series.push_back(drawn);
  }
  // Stations that failed together must not try again in step.
  EXPECT_NE(series[0], series[1]);
  EXPECT_NE(series[2], series[3]);
}

// For an ADT table the question names the table file itself, with an upper-case extension,
// although the file on disk is written in lower case.
TEST(OpenTableWithRetry, TheQuestionNamesAnAdtTableByItsKind) {
  platform::TestClock clock;
  platform::ScopedClock clockScope(clock);
  testing::TemporaryDrives drives;
  drives.makeFolder("DATA");
  xbase::Table::create(platform::hostPath("C:\\DATA\\ZoltInfo.adt").toStdString(), xbase::parseFieldList("NAME,C,15,0;"))->close();
  const auto holder =
      xbase::Table::open(platform::hostPath("C:\\DATA\\ZoltInfo.adt").toStdString(), {xbase::ShareMode::Exclusive});
  CountingFileSystem files;
  TableComponent component(QStringLiteral("C:\\DATA\\"), QStringLiteral("ZoltInfo"), xbase::TableKind::Adt);
  component.options().fileSystem = &files;
  RecordingPresenter boxes(files, [](int) { return core::MessageAnswer::Cancel; });
  EXPECT_FALSE(OpenTableWithRetry(component));
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].text, "Unable to open Table: C:\\DATA\\ZoltInfo.ADT.\r\nOK to retry?");
}

// This folder path climbs above the drive, so the open throws FileError. That error is passed on
// at once, with no question.
TEST(OpenTableWithRetry, ErrorsOtherThanTheDatabasesArePassedOnAtOnce) {
  testing::TemporaryDrives drives;
  CountingFileSystem files;
  TableComponent component(QStringLiteral("C:\\..\\..\\"), QStringLiteral("ZOLTTP"));
  RecordingPresenter boxes(files, [](int) { return core::MessageAnswer::Cancel; });
  EXPECT_THROW(OpenTableWithRetry(component), platform::FileError);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace core
