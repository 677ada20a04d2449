// The course screen on a fresh demo college: its rows and header in each
// column order, the section stored in the registration record and handed to
// the session, the refusal without a course, and the periods without courses.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include "democollege/DemoCollegeFixture.h"
#include "intake/ClassForm.h"
#include "intake/CourseColumns.h"
#include "intake/CourseSelection.h"
#include "intake/LoginErrForm.h"
#include "platform/DrivePath.h"
#include "xbase/table.h"

namespace {

using intake::CourseColumnSettings;
using intake::CourseRecord;

// QTimer::singleShot(0) queues the action on the event loop. Queued before exec(), it runs once
// the modal loop has started, when the dialog is the active modal widget.
void whenShown(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

// Orders 0 to 3 choose the column sequence: only order 0 puts the section first, and the other
// orders put it last. Turning the section switch off drops its column. Orders outside 0 to 3 give
// an empty row.
TEST(CourseColumns, EachOrderAndDisplaySwitchGivesItsRow) {
  const CourseRecord record{QStringLiteral("MAT098B"), QStringLiteral("Elementary Algebra"), QStringLiteral("TR 18:00-19:15"),
                            QStringLiteral("S. Marchetti")};
  // With truncate set, leftJustified both pads and cuts. For example, "MAT098B" in width 9 becomes
  // "MAT098B" plus two spaces.
  const auto col = [](const char* text, int width) { return QString::fromLatin1(text).leftJustified(width, QLatin1Char(' '), true); };
  const QString section = col("MAT098B", 9);
  const QString course = col("Elementary Algebra", 21);
  const QString instructor = col("S. Marchetti", 21);
  const QString time = col("TR 18:00-19:15", 21);
  const struct {
    int order;
    bool showSection;
    QString row;
  } cases[] = {
      {0, true, section + course + instructor + time},
      {1, true, course + instructor + time + section},
      {2, true, instructor + course + time + section},
      {3, true, time + course + instructor + section},
      {0, false, course + instructor + time},
      {4, true, QString()},
      {-1, true, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.order << " " << c.showSection);
    CourseColumnSettings settings;
    settings.order = c.order;
    settings.section = c.showSection;
    EXPECT_EQ(intake::CourseRowText(record, settings), c.row);
  }
}

// Turning the instructor off removes that column, and order 1 puts the course first. The course is
// cut to 21 characters, "A course name longer ". The empty time becomes 21 spaces, and the
// 9-character section fills its column with no padding.
TEST(CourseColumns, LongValuesAreCutAndTheHeaderFollowsTheColumns) {
  CourseColumnSettings settings;
  settings.instructor = false;
  settings.order = 1;
  const CourseRecord record{QStringLiteral("SECTION12"), QStringLiteral("A course name longer than its column"), {}, {}};
  EXPECT_EQ(intake::CourseRowText(record, settings),
            QStringLiteral("A course name longer ") + QString(21, QLatin1Char(' ')) + QStringLiteral("SECTION12"));
  // The header uses the same titles, widths and sequence as the row for the same settings.
  EXPECT_EQ(intake::CourseHeaderText(settings), QStringLiteral("Course").leftJustified(21) +
                                                   QStringLiteral("Time").leftJustified(21) +
                                                   QStringLiteral("Section").leftJustified(9));
}

class CourseScreen : public democollege::testing::DemoCollegeFixture {
 protected:
  void SetUp() override {
    state.WorkDir = QStringLiteral("C:\\QEX\\");
    // DataDir and SetDir are used below but never set here, so the fixture relies on this call to
    // supply them.
    state.deriveFolders();
    state.StationDir = QStringLiteral("C:\\ZOLTCPT\\");
    state.TestDate = democollege::testing::kToday;
    state.ClassDiagnostics = true;
    state.TestingPeriod = 901;  // the class-diagnostics period, as the course selection step sets it
    freshRegistrationRecord();
  }

  static std::string host(const QString& driveText) { return platform::hostPath(driveText).toStdString(); }

  // Copies only the structure of the ZOLTREGT template into an empty ZOLTREGL at the station, then
  // appends one record. This gives the course screen a registration record to store AQ37 in.
  void freshRegistrationRecord() {
    xbase::Table::open(host(state.DataDir + QStringLiteral("ZOLTREGT.DBF")))
        ->copyStructureTo(host(state.StationDir + QStringLiteral("ZOLTREGL.DBF")));
    auto registration = xbase::Table::open(host(state.StationDir + QStringLiteral("ZOLTREGL.DBF")));
    registration->append();
    registration->setString("SSN", "123456789");
    registration->post();
  }

  // Reads the single registration record's AQ37 field, which is where the chosen section is
  // stored.
  std::string storedCourse() {
    auto registration = xbase::Table::open(host(state.StationDir + QStringLiteral("ZOLTREGL.DBF")));
    registration->first();
    return registration->getTrimmed("AQ37");
  }

  core::SessionState state;
};

// The demo college's period 901 offers five courses. Item data holds the section code, and the
// text begins with the padded section column. No course is preselected because CourseCode is
// empty. The header begins "Section  Course" because the section column is 9 wide.
TEST_F(CourseScreen, OffersThePeriodsCoursesWithTheCollegesInstruction) {
  intake::TClassForm form(state, {}, {});
  ASSERT_TRUE(form.hasCourses());
  auto* list = form.findChild<QComboBox*>(QStringLiteral("cbCourses"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 5);
  EXPECT_EQ(list->itemData(0).toString(), QStringLiteral("MAT090A"));
  EXPECT_TRUE(list->itemText(2).startsWith(QStringLiteral("MAT098B  Elementary Algebra")));
  EXPECT_EQ(list->maxVisibleItems(), 8);
  EXPECT_TRUE(form.courseCode().isEmpty());
  EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lblHeader"))->text().startsWith(QStringLiteral("Section  Course")));
  EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lblInstructions"))
                  ->text()
                  .startsWith(QStringLiteral("Select the mathematics class you are enrolled in this term.\nYour section")));
}

TEST_F(CourseScreen, NextStoresTheSectionAndTheSessionTakesIt) {
  core::SessionContext session{state, {}};
  // Period 2 and MAT110A are set before the screen opens. Afterwards the test expects the period
  // back at 901, and MAT110A to have been preselected.
  state.TestingPeriod = 2;
  state.CourseCode = QStringLiteral("MAT110A");
  QString preselected;
  whenShown([&] {
    auto* form = qobject_cast<intake::TClassForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    preselected = form->courseCode();
    // Row 1 is MAT098A, between MAT090A at row 0 and MAT098B at row 2.
    form->findChild<QComboBox*>(QStringLiteral("cbCourses"))->setCurrentIndex(1);
    form->findChild<QAbstractButton*>(QStringLiteral("btnNext"))->click();
  });
  EXPECT_TRUE(intake::ShowCourseSelection(session));
  EXPECT_EQ(state.TestingPeriod, 901) << "the visit's class-diagnostics period";
  EXPECT_EQ(preselected, QStringLiteral("MAT110A"));
  EXPECT_EQ(state.CourseCode, QStringLiteral("MAT098A"));
  EXPECT_EQ(storedCourse(), "MAT098A");
}

TEST_F(CourseScreen, NextWithoutACourseIsRefusedUntilOneIsChosen) {
  intake::TClassForm form(state, {}, {});
  QString refusal;
  bool stayedOpen = false;
  whenShown([&] {
    // The inner action is queued before the first click, so it runs inside the refusal box's own
    // modal loop. It reads the message and accepts the box, and only then does click() return.
    whenShown([&refusal] {
      auto* dialog = qobject_cast<intake::TLoginErrForm*>(QApplication::activeModalWidget());
      if (!dialog) return;
      refusal = dialog->message();
      dialog->accept();
    });
    form.findChild<QAbstractButton*>(QStringLiteral("btnNext"))->click();
    // The refusal box has closed by this point, so visibility shows whether the course screen
    // itself stayed open.
    stayedOpen = form.isVisible();
    form.setCourseCode(QStringLiteral("MAT140A"));
    form.findChild<QAbstractButton*>(QStringLiteral("btnNext"))->click();
  });
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(refusal, QStringLiteral("You must select a course."));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(storedCourse(), "MAT140A");
}

TEST_F(CourseScreen, AStoppedSessionClosesTheScreenWithoutACourse) {
  intake::TClassForm form(state, {}, {});
  whenShown([&] {
    state.SessionGo = 0;
    // An accept while SessionGo is 0 ends the screen as Rejected.
    form.done(QDialog::Accepted);
  });
  EXPECT_EQ(form.exec(), QDialog::Rejected);
}

TEST_F(CourseScreen, HelpOpensTopicT) {
  QList<QChar> topics;
  // The third constructor argument receives the help topic that each Help press asks for.
  intake::TClassForm form(state, {}, [&topics](QChar topic) { topics << topic; });
  form.findChild<QAbstractButton*>(QStringLiteral("btnHelp"))->click();
  EXPECT_EQ(topics, QList<QChar>({QLatin1Char('T')}));
}

TEST_F(CourseScreen, APeriodWithoutCoursesShowsNoScreen) {
  core::SessionContext session{state, {}};
  // An empty course table.
  QDir(onC(QString())).mkpath(QStringLiteral("NOCOURSE/ZOLTSET/SETUP901"));
  xbase::Table::open(host(state.SetDir + QStringLiteral("SETUP901\\Courses.adt")))
      ->copyStructureTo(host(QStringLiteral("C:\\NOCOURSE\\ZOLTSET\\SETUP901\\Courses.adt")));
  QFile::copy(platform::hostPath(state.SetDir + QStringLiteral("ZOLTTP.DBF")), onC(QStringLiteral("NOCOURSE/ZOLTSET/ZOLTTP.DBF")));
  QFile::copy(platform::hostPath(state.SetDir + QStringLiteral("ZOLTTP.CDX")), onC(QStringLiteral("NOCOURSE/ZOLTSET/ZOLTTP.CDX")));
  state.SetDir = QStringLiteral("C:\\NOCOURSE\\ZOLTSET\\");
  EXPECT_FALSE(intake::TClassForm(state, {}, {}).hasCourses());
  EXPECT_FALSE(intake::ShowCourseSelection(session));
  // No course table at all: an ordinary period without a setup folder here.
  state.ClassDiagnostics = false;
  EXPECT_FALSE(intake::ShowCourseSelection(session));
  EXPECT_TRUE(state.CourseCode.isEmpty());
}

}  // namespace
