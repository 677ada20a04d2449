#include "core/OpenTableWithRetry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <functional>

#include "core/TemporaryDrives.h"
#include "platform/DrivePath.h"
#include "platform/FileError.h"
#include "widgets/MessageBoxes.h"
#include "xbase/field_list.h"

namespace core {
namespace {

// Counts the opens of data files, so a test sees how often the table was tried.
class CountingFileSystem final : public xbase::FileSystem {
 public:
  std::unique_ptr<xbase::File> open(const std::string& path, xbase::OpenMode mode) override {
    if (QString::fromStdString(path).endsWith(".DBF", Qt::CaseInsensitive) ||
        QString::fromStdString(path).endsWith(".ADT", Qt::CaseInsensitive))
      ++dataOpens;
    return host().open(path, mode);
  }
  bool exists(const std::string& path) override { return host().exists(path); }
  void remove(const std::string& path) override { host().remove(path); }
  void rename(const std::string& from, const std::string& to) override { host().rename(from, to); }
  std::string resolveCase(const std::string& path) override { return host().resolveCase(path); }

  int dataOpens = 0;

 private:
  static xbase::FileSystem& host() { return xbase::hostFileSystem(); }
};

// Answers each box through a handler that sees how many opens came before it.
class RecordingPresenter final : public widgets::MessagePresenter {
 public:
  struct Shown {
    QString text;
    widgets::MessageKind kind;
    widgets::MessageButtons buttons;
    int opensBefore;
    bool waitCursorShowing;
  };

  RecordingPresenter(CountingFileSystem& files, std::function<widgets::MessageAnswer(int)> answer)
      : m_files(files), m_answer(std::move(answer)), m_scope(*this) {}

  widgets::MessageAnswer present(const widgets::MessageRequest& request) override {
    shown.push_back({request.text, request.kind, request.buttons, m_files.dataOpens, QGuiApplication::overrideCursor() != nullptr});
    return m_answer(static_cast<int>(shown.size()));
  }

  std::vector<Shown> shown;

 private:
  CountingFileSystem& m_files;
  std::function<widgets::MessageAnswer(int)> m_answer;
  widgets::ScopedMessagePresenter m_scope;
};

class OpenTableWithRetryTest : public ::testing::Test {
 protected:
  OpenTableWithRetryTest() {
    drives.makeFolder("DATA");
    xbase::Table::create(platform::hostPath("C:\\DATA\\ZOLTREGL.DBF").toStdString(), xbase::parseFieldList("SSN,C,11,0;"))->close();
    holder = xbase::Table::open(platform::hostPath("C:\\DATA\\ZOLTREGL.DBF").toStdString(), {xbase::ShareMode::Exclusive});
    component.options().fileSystem = &files;
  }

  testing::TemporaryDrives drives;
  std::unique_ptr<xbase::Table> holder;  // another station holding the table exclusively
  CountingFileSystem files;
  TableComponent component{QStringLiteral("C:\\DATA\\"), QStringLiteral("ZOLTREGL")};
};

const QString kQuestion = QStringLiteral("Unable to open Table: C:\\DATA\\ZOLTREGL.CDX.\r\nOK to retry?");

TEST_F(OpenTableWithRetryTest, AsksOnlyAfterTwelveFailuresAndAgainAfterTwelveMoreWhenOkIsChosen) {
  RecordingPresenter boxes(files, [](int n) { return n == 1 ? widgets::MessageAnswer::Ok : widgets::MessageAnswer::Cancel; });

  EXPECT_FALSE(OpenTableWithRetry(component));

  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[0].text, kQuestion);
  EXPECT_EQ(boxes.shown[0].kind, widgets::MessageKind::Error);
  EXPECT_EQ(boxes.shown[0].buttons, widgets::MessageButtons::OkCancel);
  EXPECT_EQ(boxes.shown[0].opensBefore, 12);
  EXPECT_EQ(boxes.shown[1].text, kQuestion);
  EXPECT_EQ(boxes.shown[1].opensBefore, 24);
  EXPECT_EQ(boxes.shown[2].text, "Cancelled.  The program will be terminated.");
  EXPECT_EQ(boxes.shown[2].kind, widgets::MessageKind::Error);
  EXPECT_EQ(boxes.shown[2].buttons, widgets::MessageButtons::Ok);
  EXPECT_EQ(files.dataOpens, 24);
  EXPECT_FALSE(component.isOpen());
}

TEST_F(OpenTableWithRetryTest, TheWaitCursorShowsDuringTheRetriesButNotDuringTheQuestion) {
  RecordingPresenter boxes(files, [](int) { return widgets::MessageAnswer::Cancel; });
  EXPECT_FALSE(OpenTableWithRetry(component));
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_FALSE(boxes.shown[0].waitCursorShowing);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(OpenTableWithRetryTest, OpensOnceTheOtherStationLetsGoAndRetryIsChosen) {
  RecordingPresenter boxes(files, [this](int) {
    holder.reset();
    return widgets::MessageAnswer::Ok;
  });
  EXPECT_TRUE(OpenTableWithRetry(component));
  EXPECT_TRUE(component.isOpen());
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(files.dataOpens, 13);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(component->fieldCount(), 1);
}

TEST_F(OpenTableWithRetryTest, AFreeTableOpensWithoutAQuestion) {
  holder.reset();
  RecordingPresenter boxes(files, [](int) { return widgets::MessageAnswer::Cancel; });
  EXPECT_TRUE(OpenTableWithRetry(component));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(files.dataOpens, 1);
}

TEST_F(OpenTableWithRetryTest, GivingUpEndsTheProgramForCallersThatCannotGoOn) {
  RecordingPresenter boxes(files, [](int) { return widgets::MessageAnswer::Cancel; });
  EXPECT_THROW(OpenTableOrTerminate(component), ProgramTerminated);
}

TEST(OpenTableWithRetry, TheQuestionNamesAnAdtTableByItsKind) {
  testing::TemporaryDrives drives;
  drives.makeFolder("DATA");
  xbase::Table::create(platform::hostPath("C:\\DATA\\ZoltInfo.adt").toStdString(), xbase::parseFieldList("NAME,C,15,0;"))->close();
  const auto holder =
      xbase::Table::open(platform::hostPath("C:\\DATA\\ZoltInfo.adt").toStdString(), {xbase::ShareMode::Exclusive});
  CountingFileSystem files;
  TableComponent component(QStringLiteral("C:\\DATA\\"), QStringLiteral("ZoltInfo"), xbase::TableKind::Adt);
  component.options().fileSystem = &files;
  RecordingPresenter boxes(files, [](int) { return widgets::MessageAnswer::Cancel; });
  EXPECT_FALSE(OpenTableWithRetry(component));
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].text, "Unable to open Table: C:\\DATA\\ZoltInfo.ADT.\r\nOK to retry?");
}

TEST(OpenTableWithRetry, ErrorsOtherThanTheDatabasesArePassedOnAtOnce) {
  testing::TemporaryDrives drives;
  CountingFileSystem files;
  TableComponent component(QStringLiteral("C:\\..\\..\\"), QStringLiteral("ZOLTTP"));
  RecordingPresenter boxes(files, [](int) { return widgets::MessageAnswer::Cancel; });
  EXPECT_THROW(OpenTableWithRetry(component), platform::FileError);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace core
