/*
 * Builds the course-selection screen and decides when it may close. ReadCourses loads every row of
 * the period's Courses.adt, and each row is shown in a fixed-width drop-down built by
 * CourseRowText, with the section stored as the item's data; the header line uses the same
 * formatting so its columns line up with the rows. The list starts with no row selected, so
 * courseCode() is empty until the examinee picks one. Next writes the section into the first
 * registration record and then goes through done, which keeps the screen open while SessionGo is
 * nonzero and no course is chosen. Keys are handled in keyPressEvent, where m_listJustClosed stops
 * the key that closed the popup from opening it again.
 */
#include "intake/ClassForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "intake/LoginErrForm.h"
#include "intake/ScreenButtons.h"
#include "intake/SetupText.h"
#include "platform/FileOps.h"
#include "platform/Timer.h"
#include "widgets/ControlSet.h"
#include "widgets/TitlePanel.h"

namespace intake {
namespace {

// The white panel's place on the screen; the header and list are centred within its 620-pixel
// width.
const QRect kPanel1(9, 32, 620, 395);
// Pixels added to the measured header width, so the list is a little wider than its header text.
constexpr int kListExtraWidth = 24;
// The header starts this many pixels right of the list's left edge and is narrowed by the same
// amount, so both end at the same right edge.
constexpr int kHeaderIndent = 3;
// AQ37 takes at most this many characters of the section.
constexpr int kSectionCapacity = 7;

// The drop-down list that tells when its list closes, so that the key that
// closed it does not open it again.
class CourseList : public QComboBox {
 public:
  CourseList(std::function<void()> closed, QWidget* parent) : QComboBox(parent), m_closed(std::move(closed)) {}

  // Runs on every close of the popup, by key or by click, and raises the callback only after the
  // base class has hidden the list.
  void hidePopup() override {
    QComboBox::hidePopup();
    if (m_closed) m_closed();
  }

 private:
  std::function<void()> m_closed;
};

// Every field comes from the station's settings in workDir, so the struct's defaults do not apply
// here.
CourseColumnSettings columnSettings(const QString& workDir) {
  using S = core::ZoltTaSettings;
  const S settings = S::in(workDir);
  CourseColumnSettings columns;
  columns.section = settings.get(S::DisplaySection);
  columns.course = settings.get(S::DisplayCourse);
  columns.instructor = settings.get(S::DisplayInstructor);
  columns.time = settings.get(S::DisplayTime);
  columns.order = settings.get(S::CourseListOrder);
  return columns;
}

}  // namespace

QList<CourseRecord> ReadCourses(const QString& setupFolder) {
  // A missing table gives an empty list, so hasCourses() is false and the caller does not show the
  // screen.
  if (!platform::fileExists(setupFolder + QStringLiteral("Courses.adt"))) return {};
  core::TableComponent table(setupFolder, QStringLiteral("Courses"), xbase::TableKind::Adt);
  // On failure this asks the retry question, and giving up throws core::ProgramTerminated, as
  // stated in the header.
  core::OpenTableOrTerminate(table);
  QList<CourseRecord> courses;
  const auto text = [&table](const char* field) { return QString::fromStdString(table->getTrimmed(field)); };
  // first() is false on an empty table, so the loop does not run and the list stays empty.
  for (bool more = table->first(); more; more = table->next())
    courses.append({text("Section"), text("Course"), text("Time"), text("Instructor")});
  return courses;
}

QString CourseInstruction(const QString& setDir) {
  // The default instruction is used when COURTEXT.TXT does not exist.
  return SetupText(setDir, QStringLiteral("COURTEXT.TXT"),
                   QStringLiteral("Select from the list the class you are currently enrolled in:"));
}

TClassForm::TClassForm(core::SessionState& state, widgets::KeyGuard keyGuard, HelpRequest help, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(state, std::move(keyGuard), Placement::FullScreen), parent),
      m_state(state),
      m_help(std::move(help)),
      TitlePanel(new widgets::TitlePanel(QStringLiteral("Course Information"),
                                         QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this)),
      Panel1(new QFrame(this)),
      lblInstructions(new QLabel(Panel1)),
      lblHeader(new QLabel(Panel1)),
      cbCourses(new CourseList(
          [this] {
            // The flag is cleared by a 1 ms timer instead of at once, so the same Enter or Space
            // that closed the popup still finds it set when it reaches keyPressEvent, and openList
            // does nothing.
            m_listJustClosed = true;
            platform::Timer::singleShot(1, this, [this] { m_listJustClosed = false; });
          },
          Panel1)) {
  setObjectName(QStringLiteral("ClassForm"));
  // Courses are read here, before the screen is shown, so the caller can check hasCourses() and
  // skip exec().
  m_courses = ReadCourses(core::SetupFolderOf(state, state.TestingPeriod));

  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  // The title panel spans the screen's full width.
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(kPanel1);
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);

  lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
  lblInstructions->setText(CourseInstruction(state.SetDir));
  lblInstructions->setWordWrap(true);
  lblInstructions->setGeometry(20, 20, Panel1->width() - 40, 80);

  // A fixed-width font on both the header and the list, so columns padded to 9 and 21 characters
  // line up character for character.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const CourseColumnSettings columns = columnSettings(state.WorkDir);
  lblHeader->setObjectName(QStringLiteral("lblHeader"));
  lblHeader->setFont(fixed);
  lblHeader->setText(CourseHeaderText(columns));
  cbCourses->setObjectName(QStringLiteral("cbCourses"));
  cbCourses->setFont(fixed);
  cbCourses->setMaxVisibleItems(kListRows);
  // The section is stored as item data: courseCode() reads it back and setCourseCode() searches
  // for it.
  for (const CourseRecord& course : m_courses) cbCourses->addItem(CourseRowText(course, columns), course.section);
  // No row is preselected, so the examinee has to make an explicit choice.
  cbCourses->setCurrentIndex(-1);

  // The width follows the header text. For example, with all four columns the header is 9 + 3×21 =
  // 72 characters; at 7 px a character that gives 504 + 24 = 528 px, and listLeft is (620 − 528) /
  // 2 = 46.
  const int listWidth = QFontMetrics(fixed).horizontalAdvance(lblHeader->text()) + kListExtraWidth;
  const int listLeft = (Panel1->width() - listWidth) / 2;
  lblHeader->setGeometry(listLeft + kHeaderIndent, 130, listWidth - kHeaderIndent, lblHeader->sizeHint().height());
  // The list sits 4 px below the header, with the same left edge and width the header was measured
  // with.
  cbCourses->setGeometry(listLeft, 130 + lblHeader->height() + 4, listWidth, cbCourses->sizeHint().height());

  // Which kind of buttons is used depends on the state's NoCptButtons and KeyboardOnly.
  const NextAndHelp buttons = NextAndHelpButtons(widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly), this);
  btnNext = buttons.next;
  btnHelp = buttons.help;
  // Next goes at the bottom right and Help at the bottom left, 12 px from the sides and 8 px from
  // the bottom.
  btnNext->move(width() - btnNext->width() - 12, height() - btnNext->height() - 8);
  btnHelp->move(12, height() - btnHelp->height() - 8);
  connect(btnNext, &QAbstractButton::clicked, this, &TClassForm::btnNextClick);
  connect(btnHelp, &QAbstractButton::clicked, this, &TClassForm::btnHelpClick);
  cbCourses->setFocus();
}

// With no row selected the current data is an invalid QVariant, which gives "".
QString TClassForm::courseCode() const { return cbCourses->currentData().toString(); }

void TClassForm::setCourseCode(const QString& section) {
  // Blanks around the stored section are removed before an exact match on item data; when there is
  // no match the selection is left as it was.
  const int row = cbCourses->findData(section.trimmed());
  if (row >= 0) cbCourses->setCurrentIndex(row);
}

void TClassForm::storeCourse() {
  // The registration table lives in the station's folder, not in the setup folder.
  core::TableComponent registration(m_state.StationDir, QStringLiteral("ZOLTREGL"));
  core::OpenTableOrTerminate(registration);
  // An empty registration table leaves nothing to update, so nothing is written.
  if (!registration->first()) return;
  // The section is cut to 7 characters; for example "ABCDEFGHIJ" becomes "ABCDEFG".
  registration->setString("AQ37", courseCode().left(kSectionCapacity).toStdString());
  registration->post();
}

void TClassForm::btnNextClick() {
  // The section is written first, and then done decides whether the screen may close.
  storeCourse();
  done(Accepted);
}

void TClassForm::btnHelpClick() {
  // With no help callback set, the Help button does nothing.
  if (m_help) m_help(kHelpTopic);
}

void TClassForm::openList() {
  // The list does not open again when it has just closed or is already showing.
  if (m_listJustClosed || cbCourses->view()->isVisible()) return;
  cbCourses->showPopup();
}

// Every way out of the screen comes here: while the session goes on, only a
// chosen course lets it close.
void TClassForm::done(int result) {
  // A nonzero SessionGo means the session is still going on, and then an empty selection keeps the
  // screen open.
  if (m_state.SessionGo != 0 && courseCode().isEmpty()) {
    ShowLoginError(QStringLiteral("You must select a course."), this);
    cbCourses->setFocus();
    return;
  }
  // Once the session has stopped, any close becomes Rejected, and ShowCourseSelection then leaves
  // CourseCode unchanged.
  ExamineeScreen::done(m_state.SessionGo != 0 ? result : Rejected);
}

void TClassForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // With Alt held, N and H act like the Next and Help buttons; any other key is ignored.
  if (event->modifiers() & Qt::AltModifier) {
    if (key == Qt::Key_N) btnNextClick();
    if (key == Qt::Key_H) btnHelpClick();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    // Without Alt, Return, Enter and Space open the drop-down list instead of pressing a button.
    openList();
  }
  // Escape and Enter must not close the screen the way they close a dialog.
  event->accept();
}

}  // namespace intake
