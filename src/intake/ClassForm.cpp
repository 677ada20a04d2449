#include "intake/ClassForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "intake/LoginErrForm.h"
#include "platform/DrivePath.h"
#include "platform/FileOps.h"
#include "platform/Timer.h"
#include "widgets/ControlSet.h"
#include "widgets/PictureButton.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"
#include "widgets/ToolbarPictures.h"
#include "widgets/Windows1252.h"

namespace intake {
namespace {

const QRect kPanel1(9, 32, 620, 395);
constexpr int kListExtraWidth = 24;
constexpr int kHeaderIndent = 3;
constexpr int kSectionCapacity = 7;

// The drop-down list that tells when its list closes, so that the key that
// closed it does not open it again.
class CourseList : public QComboBox {
 public:
  CourseList(std::function<void()> closed, QWidget* parent) : QComboBox(parent), m_closed(std::move(closed)) {}

  void hidePopup() override {
    QComboBox::hidePopup();
    if (m_closed) m_closed();
  }

 private:
  std::function<void()> m_closed;
};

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

QAbstractButton* toolbarButton(const QString& caption, widgets::ShapeButton::Shape shape, widgets::ToolbarRole role,
                               const QString& keyName, widgets::ControlSet controls, QWidget* parent) {
  switch (controls) {
    case widgets::ControlSet::ShapedButtons:
      return new widgets::ShapeButton(caption, shape, parent);
    case widgets::ControlSet::MousePanels:
      return new widgets::PictureButton(widgets::toolbarPicture(role), parent);
    case widgets::ControlSet::KeyboardPanels: {
      auto* button = new widgets::PictureButton(widgets::toolbarKeyboardPicture(role, keyName), parent);
      button->setMouseEnabled(false);
      return button;
    }
  }
  return nullptr;
}

}  // namespace

QList<CourseRecord> ReadCourses(const QString& setupFolder) {
  if (!platform::fileExists(setupFolder + QStringLiteral("Courses.adt"))) return {};
  core::TableComponent table(setupFolder, QStringLiteral("Courses"), xbase::TableKind::Adt);
  core::OpenTableOrTerminate(table);
  QList<CourseRecord> courses;
  const auto text = [&table](const char* field) { return QString::fromStdString(table->getTrimmed(field)); };
  for (bool more = table->first(); more; more = table->next())
    courses.append({text("Section"), text("Course"), text("Time"), text("Instructor")});
  return courses;
}

QString CourseInstruction(const QString& setDir) {
  QFile file(platform::hostPath(setDir + QStringLiteral("COURTEXT.TXT")));
  if (!platform::fileExists(setDir + QStringLiteral("COURTEXT.TXT")) || !file.open(QIODevice::ReadOnly))
    return QStringLiteral("Select from the list the class you are currently enrolled in:");
  QStringList lines = widgets::decodeWindows1252(file.readAll()).split(QLatin1Char('\n'));
  for (QString& line : lines) line.remove(QLatin1Char('\r'));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines.join(QLatin1Char('\n'));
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
            m_listJustClosed = true;
            platform::Timer::singleShot(1, this, [this] { m_listJustClosed = false; });
          },
          Panel1)) {
  setObjectName(QStringLiteral("ClassForm"));
  m_courses = ReadCourses(core::SetupFolderOf(state, state.TestingPeriod));

  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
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

  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const CourseColumnSettings columns = columnSettings(state.WorkDir);
  lblHeader->setObjectName(QStringLiteral("lblHeader"));
  lblHeader->setFont(fixed);
  lblHeader->setText(CourseHeaderText(columns));
  cbCourses->setObjectName(QStringLiteral("cbCourses"));
  cbCourses->setFont(fixed);
  cbCourses->setMaxVisibleItems(kListRows);
  for (const CourseRecord& course : m_courses) cbCourses->addItem(CourseRowText(course, columns), course.section);
  cbCourses->setCurrentIndex(-1);

  const int listWidth = QFontMetrics(fixed).horizontalAdvance(lblHeader->text()) + kListExtraWidth;
  const int listLeft = (Panel1->width() - listWidth) / 2;
  lblHeader->setGeometry(listLeft + kHeaderIndent, 130, listWidth - kHeaderIndent, lblHeader->sizeHint().height());
  cbCourses->setGeometry(listLeft, 130 + lblHeader->height() + 4, listWidth, cbCourses->sizeHint().height());

  const widgets::ControlSet controls = widgets::controlSetFor(state.NoCptButtons, state.KeyboardOnly);
  btnNext = toolbarButton(QStringLiteral("&Next"), widgets::ShapeButton::Shape::RightArrow, widgets::ToolbarRole::Next,
                          QStringLiteral("Alt+N"), controls, this);
  btnHelp = toolbarButton(QStringLiteral("&Help"), widgets::ShapeButton::Shape::LeftArrow, widgets::ToolbarRole::Help,
                          QStringLiteral("Alt+H"), controls, this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnHelp->setObjectName(QStringLiteral("btnHelp"));
  for (QAbstractButton* button : {btnNext, btnHelp}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->resize(button->sizeHint());
  }
  btnNext->move(width() - btnNext->width() - 12, height() - btnNext->height() - 8);
  btnHelp->move(12, height() - btnHelp->height() - 8);
  connect(btnNext, &QAbstractButton::clicked, this, &TClassForm::btnNextClick);
  connect(btnHelp, &QAbstractButton::clicked, this, &TClassForm::btnHelpClick);
  cbCourses->setFocus();
}

QString TClassForm::courseCode() const { return cbCourses->currentData().toString(); }

void TClassForm::setCourseCode(const QString& section) {
  const int row = cbCourses->findData(section.trimmed());
  if (row >= 0) cbCourses->setCurrentIndex(row);
}

void TClassForm::storeCourse() {
  core::TableComponent registration(m_state.StationDir, QStringLiteral("ZOLTREGL"));
  core::OpenTableOrTerminate(registration);
  if (!registration->first()) return;
  registration->setString("AQ37", courseCode().left(kSectionCapacity).toStdString());
  registration->post();
}

void TClassForm::btnNextClick() {
  storeCourse();
  done(Accepted);
}

void TClassForm::btnHelpClick() {
  if (m_help) m_help(kHelpTopic);
}

void TClassForm::openList() {
  if (m_listJustClosed || cbCourses->view()->isVisible()) return;
  cbCourses->showPopup();
}

// Every way out of the screen comes here: while the session goes on, only a
// chosen course lets it close.
void TClassForm::done(int result) {
  if (m_state.SessionGo != 0 && courseCode().isEmpty()) {
    ShowLoginError(QStringLiteral("You must select a course."), this);
    cbCourses->setFocus();
    return;
  }
  ExamineeScreen::done(m_state.SessionGo != 0 ? result : Rejected);
}

void TClassForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (event->modifiers() & Qt::AltModifier) {
    if (key == Qt::Key_N) btnNextClick();
    if (key == Qt::Key_H) btnHelpClick();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    openList();
  }
  // Escape and Enter must not close the screen the way they close a dialog.
  event->accept();
}

}  // namespace intake
