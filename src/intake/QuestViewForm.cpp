/*
 * Runs one questionnaire a question at a time and writes each answer into the session's record as
 * the examinee moves on. The constructor builds the fixed widgets, then readQuestions loads the
 * question table and stores a refusal text on any problem; runQuestionnaire shows that text
 * instead of running the screen. On its first show the screen writes its opening values and goes
 * either to the introduction or to the last question shown. Next and Back go through move, then
 * acceptAnswer (which checks and writes the answer), then showQuestion (which skips, clears and
 * rebuilds the response labels or the code entry). m_chosen and m_pointer are shared by the mouse,
 * the keyboard and the highlight code. The Career Survey adds a clock that warns once and then
 * ends the survey.
 */
#include "intake/QuestViewForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <algorithm>

#include "core/BuildSettings.h"
#include "core/MessageBoxes.h"
#include "core/OpenTableWithRetry.h"
#include "core/QuestionAnswers.h"
#include "core/StdIdSettings.h"
#include "core/ZoltTaSettings.h"
#include "core/PeriodFolders.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "intake/ScreenButtons.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "widgets/TitlePanel.h"

namespace intake {
namespace {

// The vertical step, in pixels, for each line of a response; a two-line response pushes the next
// one down by 44.
constexpr int kRowSpacing = 22;
constexpr int kQuestionLeft = 100;
constexpr int kQuestionWidth = 500;
constexpr int kRightColumn = 350;
// Single-choice labels wider than this shift left by the excess so that they stay on the screen.
constexpr int kWidestLabel = 450;
constexpr int kBottomBar = 52;
// The typed code takes at most this many digits; its field is sized for two more.
constexpr int kCodeLength = 4;
// The number of rows the dropped-down code list shows at once.
constexpr int kListRows = 12;

const QString kAnswerRequired = QStringLiteral("You must enter an answer before you can\nleave this question");

// A response label: a press on it answers by mouse.
class ResponseLabel : public QLabel {
 public:
  ResponseLabel(const QString& text, std::function<void()> pressed, QWidget* parent)
      : QLabel(text, parent), m_pressed(std::move(pressed)) {}

 protected:
  // The callback runs before the base handler, and an empty callback is skipped.
  void mousePressEvent(QMouseEvent* event) override {
    if (m_pressed) m_pressed();
    QLabel::mousePressEvent(event);
  }

 private:
  std::function<void()> m_pressed;
};

// A code list that opens as soon as the examinee types in it and is searched
// by its order field: a list by code takes digits only, a list by name any
// character below code 127.
class CodeList : public QComboBox {
 public:
  CodeList(bool byCode, QWidget* parent) : QComboBox(parent), m_byCode(byCode) {}

 protected:
  // Non-printing keys, Alt combinations and multi-character text go to the combo box as usual, so
  // arrows and Enter keep working. A rejected character is accepted here so that the combo box's
  // own search never sees it. Accepted characters open the list and go to the view's
  // keyboardSearch, which joins characters typed in quick succession.
  void keyPressEvent(QKeyEvent* event) override {
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed.at(0).isPrint() && !(event->modifiers() & Qt::AltModifier);
    if (!character) {
      QComboBox::keyPressEvent(event);
      return;
    }
    const QChar c = typed.at(0);
    if (m_byCode ? !c.isDigit() : c.unicode() >= 127) {
      event->accept();
      return;
    }
    if (!view()->isVisible()) showPopup();
    view()->keyboardSearch(typed);
    event->accept();
  }

 private:
  bool m_byCode;
};

// The frame laid behind a chosen single-choice response.
class FrameBehind : public QFrame {
 public:
  using QFrame::QFrame;
  // Outline 1 draws a solid line, 2 a dashed line, and any other value no outline; update()
  // repaints with the new look.
  void setLook(const QColor& fill, int outline) {
    m_fill = fill;
    m_outline = outline;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), m_fill);
    if (m_outline != 1 && m_outline != 2) return;
    QPen pen(Qt::black);
    pen.setStyle(m_outline == 2 ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    // The adjustment keeps the right and bottom edges of the outline inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor m_fill;
  int m_outline = 0;
};

// A 12 by 12 transparent picture of a filled triangle pointing right, used for both the single
// indicator and the per-response arrows.
QPixmap arrowPicture() {
  QPixmap arrow(12, 12);
  arrow.fill(Qt::transparent);
  QPainter painter(&arrow);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(1, 1);
  path.lineTo(11, 6);
  path.lineTo(1, 11);
  path.closeSubpath();
  painter.fillPath(path, Qt::black);
  return arrow;
}

// A response's text as the label shows it: its lines joined, a tab after a
// run of three or more blanks so that the text after it lines up, and the
// padding of the indicator method.
QString responseText(const core::QuestionResponse& response, int indicatorMethod) {
  // Indicator method 2 reserves six blanks on each side for its per-response arrows; other methods
  // use two. Example with method 0: the line "Yes   No" becomes "  Yes   \tNo  ", because the
  // captured run of blanks is put back followed by a tab. The loop variable is a copy, so the
  // response itself is not changed.
  const QString pad(indicatorMethod == 2 ? 6 : 2, QLatin1Char(' '));
  QStringList lines;
  static const QRegularExpression blanks(QStringLiteral("( {3,})"));
  for (QString line : response.lines) lines.append(pad + line.replace(blanks, QStringLiteral("\\1\t")) + pad);
  return lines.join(QLatin1Char('\n'));
}

// Only kinds 1, 2 and 4 have an introduction; any other kind gives empty text. The college name is
// escaped because the label renders rich text.
QString introductionText(int kind, const QString& college) {
  switch (kind) {
    case 1:
      return QStringLiteral("<h2 align=center>OBRU Index</h2>"
                            "<p align=center>The questions that follow ask how you approach learning.</p>"
                            "<p align=center>Click Next to begin.</p>");
    case 2:
      return QStringLiteral("<h2 align=center>%1</h2><h3 align=center>Career Survey</h3>"
                            "<p>This survey asks about the kinds of work and study that interest you.  Your answers "
                            "help your advisor suggest programs that fit you.</p>"
                            "<p>You have 10 minutes to answer its 35 questions.  Choose the answer that is right for "
                            "you, then click Next.</p>")
          .arg(college.toHtmlEscaped());
    case 4:
      return QStringLiteral("<h2 align=center>%1</h2><h3 align=center>Study Skills Inventory</h3>"
                            "<p>The questions that follow ask how you study.  There are no right or wrong answers: "
                            "please answer all questions honestly.</p>"
                            "<p>Click Next to begin.</p>")
          .arg(college.toHtmlEscaped());
    default:
      return {};
  }
}

// VERSION of the registration record: "4" for a college set up for the
// fourth edition (Setupsch SchFlag16 = 2 and SchFlag27 above 1), else empty.
QString registrationVersion(const QString& setDir) {
  // A missing setupsch.dbf, an empty table or a missing field each give an empty version. Example:
  // SCHFLAG16 = 2 with SCHFLAG27 = 3 gives "4", while SCHFLAG27 = 1 gives empty.
  if (!platform::fileExists(setDir + QStringLiteral("setupsch.dbf"))) return {};
  core::TableComponent setup = core::OpenTableReadOnly(setDir, QStringLiteral("setupsch"));
  if (!setup->first() || !setup->fieldIndex("SCHFLAG16") || !setup->fieldIndex("SCHFLAG27")) return {};
  return setup->getInteger("SCHFLAG16") == 2 && setup->getInteger("SCHFLAG27") > 1 ? QStringLiteral("4") : QString();
}

}  // namespace

// Kinds 0, 1, 2 and 4 each map to a table, a title and three flags, and kind 0 alone has all three
// flags false. Any other kind gives nullopt, and the constructor then falls back to a
// default-constructed info.
std::optional<QuestionnaireKindInfo> QuestionnaireKindOf(int kind) {
  switch (kind) {
    case 0:
      return QuestionnaireKindInfo{QStringLiteral("ZOLTQUES"), QStringLiteral("ZOLT Background Information"), false, false,
                                   false};
    case 1:
      return QuestionnaireKindInfo{QStringLiteral("OBRUQUES"), QStringLiteral("OBRU Index"), true, true, false};
    case 2:
      return QuestionnaireKindInfo{QStringLiteral("VRCAREER"), QStringLiteral("Career Survey"), true, false, true};
    case 4:
      return QuestionnaireKindInfo{QStringLiteral("KDWSTUDY"), QStringLiteral("Study Skills Inventory"), true, false, true};
    default:
      return std::nullopt;
  }
}

// True only when all four conditions hold together: position 25, id Q24, table version "3" and the
// stored answer to Q23 is "2".
bool SkipsQuestion(int n, const QString& questionId, const QString& tableVersion, const QString& q23) {
  return n == 25 && questionId == QLatin1String("Q24") && tableVersion == QLatin1String("3") && q23 == QLatin1String("2");
}

TQuestViewForm::TQuestViewForm(core::SessionState& state, int kind, CodeMethods methods, bool preview,
                               widgets::KeyGuard keyGuard, Dialogs dialogs, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(state, std::move(keyGuard)), parent),
      m_state(state),
      m_kind(kind),
      m_info(QuestionnaireKindOf(kind).value_or(QuestionnaireKindInfo{})),
      m_methods(std::move(methods)),
      m_preview(preview),
      m_dialogs(std::move(dialogs)),
      m_look(ReadQuestionnaireLook(state.StationDir, preview)),
      m_record(state, m_info.inventory ? posting::QuestionnaireRecord::Kind::Inventory
                                       : posting::QuestionnaireRecord::Kind::Background),
      TitlePanel(new widgets::TitlePanel(m_info.title, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), this)),
      lblIntro(new QLabel(this)),
      memQuestion(new QLabel(this)),
      AnswerIndicator(new QLabel(this)),
      SelectionFrame(new FrameBehind(this)),
      lblDirections(new QLabel(this)),
      lblTimeRemaining(new QLabel(TitlePanel)),
      m_clock(this) {
  setObjectName(QStringLiteral("QuestViewForm"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());

  auto* bottomBar = new QFrame(this);
  bottomBar->setObjectName(QStringLiteral("pnlBottom"));
  bottomBar->setGeometry(0, height() - kBottomBar, width(), kBottomBar);
  bottomBar->setAutoFillBackground(true);
  QPalette grey = bottomBar->palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  bottomBar->setPalette(grey);

  lblIntro->setObjectName(QStringLiteral("rtIntro"));
  lblIntro->setGeometry(40, TitlePanel->height() + 30, width() - 80, height() - TitlePanel->height() - kBottomBar - 60);
  lblIntro->setWordWrap(true);
  lblIntro->setTextFormat(Qt::RichText);
  lblIntro->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  lblIntro->hide();

  memQuestion->setObjectName(QStringLiteral("memQuestion"));
  memQuestion->setFocusPolicy(Qt::NoFocus);
  memQuestion->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  QFont questionFont = memQuestion->font();
  questionFont.setPixelSize(14);
  questionFont.setBold(true);
  memQuestion->setFont(questionFont);

  AnswerIndicator->setObjectName(QStringLiteral("AnswerIndicator"));
  AnswerIndicator->setPixmap(arrowPicture());
  AnswerIndicator->resize(12, 12);
  AnswerIndicator->hide();
  SelectionFrame->setObjectName(QStringLiteral("SelectionFrame"));
  static_cast<FrameBehind*>(SelectionFrame)->setLook(m_look.highlight(), m_look.outline);
  SelectionFrame->hide();

  // The look decides which kind of buttons the screen gets, and the Back button is built from the
  // same control set.
  const widgets::ControlSet controls = widgets::controlSetFor(m_look.noCptButtons, m_look.keyboardOnly);
  const NextAndHelp buttons = NextAndHelpButtons(controls, this);
  btnNext = buttons.next;
  btnHelp = buttons.help;
  btnBack = NamedButton(ToolbarButton(QStringLiteral("&Back"), widgets::ShapeButton::Shape::LeftArrow,
                                      widgets::ToolbarRole::Back, QStringLiteral("Alt+P"), controls, this),
                        "btnBack");
  const int barMiddle = height() - kBottomBar / 2;
  // Every button is first centred vertically in the bottom bar. Then Next goes to the right edge,
  // Back just left of Next, and Help to the left edge.
  for (QAbstractButton* button : {btnNext, btnBack, btnHelp}) button->move(0, barMiddle - button->height() / 2);
  btnNext->move(width() - btnNext->width() - 12, btnNext->y());
  btnBack->move(btnNext->x() - btnBack->width() - 12, btnBack->y());
  btnHelp->move(12, btnHelp->y());
  connect(btnNext, &QAbstractButton::clicked, this, &TQuestViewForm::btnNextClick);
  connect(btnBack, &QAbstractButton::clicked, this, &TQuestViewForm::btnBackClick);
  connect(btnHelp, &QAbstractButton::clicked, this, &TQuestViewForm::btnHelpClick);
  // The Career Survey goes forward only; its picture panel stays, doing nothing.
  if (m_kind == 2 && controls == widgets::ControlSet::ShapedButtons) btnBack->hide();
  if (m_preview) {
    btnQuitPreview = NamedButton(
        new widgets::ShapeButton(QStringLiteral("&Quit Preview"), widgets::ShapeButton::Shape::RoundRect, this),
        "btnQuitPreview");
    btnQuitPreview->move(btnHelp->x() + btnHelp->width() + 24, barMiddle - btnQuitPreview->height() / 2);
    // Quitting closes as Rejected, so finished() stays false.
    connect(btnQuitPreview, &QAbstractButton::clicked, this, [this] { QDialog::done(Rejected); });
  }

  lblDirections->setObjectName(QStringLiteral("lblDirections"));
  lblDirections->setTextFormat(Qt::RichText);
  lblDirections->setText(QStringLiteral("<b>Directions:</b> Choose an answer that is right for you."));
  lblDirections->setGeometry(kQuestionLeft, TitlePanel->height() + 30, kQuestionWidth, 24);
  lblDirections->hide();
  // The rule under the directions.
  auto* rule = new QFrame(lblDirections);
  rule->setFrameShape(QFrame::HLine);
  rule->setGeometry(0, lblDirections->height() - 2, lblDirections->width(), 2);
  lblTimeRemaining->setObjectName(QStringLiteral("lblTimeRemaining"));
  lblTimeRemaining->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
  lblTimeRemaining->setGeometry(width() / 2 - 120, 0, 240, TitlePanel->height());
  lblTimeRemaining->setAlignment(Qt::AlignCenter);
  lblTimeRemaining->hide();
  // The clock ticks once a second, but only after armClock has started it.
  m_clock.setInterval(1000);
  connect(&m_clock, &platform::Timer::timeout, this, &TQuestViewForm::clockTick);

  // Loading the questions here lets the caller check refusal() before the screen is ever shown.
  readQuestions();
}

TQuestViewForm::~TQuestViewForm() = default;

// A background questionnaire picks its table variant and stores the chosen variant back into the
// look, so that it can be written later. Each failure stores a refusal and returns, leaving the
// later checks undone. Outside testing the record is never consulted.
void TQuestViewForm::readQuestions() {
  core::QuestionTableSource source{m_state.TestDir, m_info.table, QString(), !m_info.inventory};
  if (!m_info.inventory) {
    const core::QuestionnaireVariant variant = core::ChooseQuestionnaireVariant(m_state.TestDir, m_look.variant);
    source.name = variant.tableName;
    m_look.variant = variant.variant;
  }
  if (m_info.encrypted) source.password = core::BuildSettings().contentTablePassword();
  m_tableName = source.name;
  if (!core::QuestionTableExists(source)) {
    m_refusal = QStringLiteral("File: ") + source.name + QStringLiteral(" is not installed");
    return;
  }
  const core::QuestionTableResult read = core::ReadQuestionTable(source);
  if (!read.ok()) {
    m_refusal = read.error;
    return;
  }
  m_questions = read.content.questions;
  m_tableVersion = read.content.version;
  if (m_questions.isEmpty()) {
    m_refusal = QStringLiteral("The question table ") + source.name + QStringLiteral(".adt is damaged: it holds no question.");
    return;
  }
  if (!testing()) return;
  if (!m_record.exists()) {
    m_refusal = (m_info.inventory ? QStringLiteral("The test record TEMPTEST") : QStringLiteral("The registration record ZOLTREGL")) +
                QStringLiteral(" is missing; the questionnaire cannot be given.");
    return;
  }
  // Every answer must have its place before the first is written.
  if (!m_info.inventory)
    for (const core::Question& question : m_questions)
      if (!m_record.answerFieldWidth(question)) {
        m_refusal = QStringLiteral("The question table ") + source.name + QStringLiteral(".adt is damaged: its question ") +
                    question.id + QStringLiteral(" has no field in the registration table ZOLTREGL.");
        // The questions are cleared as well, so that nothing can be shown past this refusal.
        m_questions.clear();
        return;
      }
}

// m_n counts from 1; 0 means the introduction and gives nullptr, as does any position past the
// end.
const core::Question* TQuestViewForm::currentQuestion() const {
  return m_n >= 1 && m_n <= m_questions.size() ? &m_questions.at(m_n - 1) : nullptr;
}

// Only a background questionnaire being tested writes the version and variant, once, when the
// screen is first shown.
void TQuestViewForm::writeOpeningValues() {
  if (!testing() || m_info.inventory) return;
  m_record.writeVersionAndVariant(registrationVersion(m_state.SetDir), m_look.variant);
}

void TQuestViewForm::showEvent(QShowEvent* event) {
  ExamineeScreen::showEvent(event);
  // The body runs once per screen, and never when there is a refusal. An inventory with nothing
  // shown yet opens on its introduction; otherwise the screen resumes at the last question shown,
  // clamped so that 0 becomes 1 and a value past the end becomes the last question.
  if (m_started || !m_refusal.isEmpty()) return;
  m_started = true;
  writeOpeningValues();
  const int last = testing() ? m_record.lastShown() : 0;
  if (m_info.inventory && last == 0)
    showIntroduction();
  else
    showQuestion(std::clamp(last, 1, questionCount()), +1);
}

// Setting m_n to 0 makes move(+1) start at question 1 and makes Back do nothing.
void TQuestViewForm::showIntroduction() {
  clearQuestion();
  m_n = 0;
  TitlePanel->setRightText(QString());
  const QString college = core::ZoltTaSettings::in(m_state.WorkDir).institution().name;
  lblIntro->setText(introductionText(m_kind, college));
  lblIntro->show();
  btnBack->setEnabled(false);
}

// Every widget built for a question is deleted and every piece of answer state is reset. The
// pointers are nulled so that enteredCode cannot read a control that is gone.
void TQuestViewForm::clearQuestion() {
  qDeleteAll(m_responseLabels);
  m_responseLabels.clear();
  qDeleteAll(m_indicators);
  m_indicators.clear();
  // Called from the buttons only, never from a signal of these controls.
  for (QWidget* code : std::initializer_list<QWidget*>{edCode, cbCode, edCodeName}) delete code;
  edCode = nullptr;
  cbCode = nullptr;
  edCodeName = nullptr;
  m_chosen.clear();
  m_pointer = 0;
  m_lookup = {};
  m_storedCode.clear();
  AnswerIndicator->hide();
  SelectionFrame->hide();
  memQuestion->clear();
  lblIntro->hide();
}

// The skip loop steps in the travel direction: going forward from a skipped 25 lands on 26, going
// back lands on 24. Moving past the last question finishes the survey: in testing it marks the
// record complete, then sets m_finished and accepts the screen.
void TQuestViewForm::showQuestion(int n, int direction) {
  while (testing() && n >= 1 && n <= questionCount() &&
         SkipsQuestion(n, m_questions.at(n - 1).id, m_tableVersion, m_record.field("Q23")))
    n += direction;
  if (n < 1) n = 1;
  if (n > questionCount()) {
    if (testing()) m_record.markComplete();
    m_finished = true;
    QDialog::done(Accepted);
    return;
  }
  clearQuestion();
  m_n = n;
  const core::Question& question = m_questions.at(n - 1);
  TitlePanel->setRightText(QStringLiteral("%1 of %2").arg(n).arg(questionCount()));
  btnBack->setEnabled(n > 1);
  QString stored;
  if (testing()) {
    // The position is recorded before the stored answer is read, so that a resumed session returns
    // to this question.
    m_record.recordShown(n);
    stored = m_record.storedAnswer(question, n);
  }

  // The directions and the clock belong to the Career Survey's first question only. Each time that
  // question is shown, the clock is armed again with a fresh deadline.
  lblDirections->setVisible(m_kind == 2 && n == 1);
  if (m_kind == 2 && n == 1) armClock();

  const int lineHeight = QFontMetrics(memQuestion->font()).lineSpacing();
  const int top = m_info.lowered ? 120 : 70;
  memQuestion->setText(question.text.join(QLatin1Char('\n')));
  memQuestion->setGeometry(kQuestionLeft, top, kQuestionWidth, static_cast<int>(question.text.size()) * lineHeight + 20);

  // Type 'C' gets a code entry; every other type gets clickable response labels with the stored
  // answer restored.
  if (question.type == u'C')
    buildCodeEntry(question, stored);
  else {
    buildResponses(question);
    applyStoredAnswer(question, stored);
  }
}

// Example: a question of 2 lines with a line spacing of 17 puts the first row at 124; a lowered
// layout adds 120 and an inventory adds 10. In two-column questions, responses flagged rightColumn
// go to x 350 and the others to x 100, and each column counts its own rows. A single column sits
// at singleLeft.
void TQuestViewForm::buildResponses(const core::Question& question) {
  const int lineHeight = QFontMetrics(memQuestion->font()).lineSpacing();
  int firstRow = static_cast<int>(question.text.size()) * lineHeight + 90;
  int singleLeft = 150;
  if (m_info.lowered) {
    firstRow += 120;
    singleLeft = 210;
  }
  if (m_info.inventory) {
    firstRow += 10;
    singleLeft += 35;
  }
  QFont font(QStringLiteral("Sans Serif"));
  font.setPixelSize(13);
  const int lineBox = m_look.invert == 1 ? 18 : 16;
  int rows[2] = {0, 0};
  int widest = 0;
  for (int k = 0; k < question.responses.size(); ++k) {
    const core::QuestionResponse& response = question.responses.at(k);
    // The callback captures the response index. With a keyboard-only look, mouse presses answer
    // nothing.
    auto* label = new ResponseLabel(responseText(response, m_look.indicatorMethod), [this, k] {
      if (!m_look.keyboardOnly) toggleResponse(k);
    }, this);
    label->setObjectName(QStringLiteral("Response%1").arg(k + 1));
    label->setFont(font);
    label->setAutoFillBackground(true);
    const int column = question.twoColumns && response.rightColumn ? 1 : 0;
    const int left = question.twoColumns ? (column == 1 ? kRightColumn : kQuestionLeft) : singleLeft;
    const int lines = static_cast<int>(response.lines.size());
    int labelWidth = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
      labelWidth = std::max(labelWidth, QFontMetrics(font).horizontalAdvance(line) + 8);
    label->setGeometry(left, firstRow + rows[column] * kRowSpacing, labelWidth, lineBox * lines);
    rows[column] += lines;
    widest = std::max(widest, labelWidth);
    label->show();
    m_responseLabels.append(label);
    m_chosen.append(false);
  }
  // Example: a widest label of 480 moves every label 30 pixels left.
  if (question.type == u'S' && widest > kWidestLabel)
    for (QLabel* label : m_responseLabels) label->move(label->x() - (widest - kWidestLabel), label->y());
  // Method 2 gives each response its own arrow, placed 16 pixels to its left and centred on its
  // height.
  if (m_look.indicatorMethod == 2)
    for (int k = 0; k < m_responseLabels.size(); ++k) {
      auto* arrow = new QLabel(this);
      arrow->setObjectName(QStringLiteral("AnswerIndicator%1").arg(k + 1));
      arrow->setPixmap(arrowPicture());
      arrow->resize(12, 12);
      const QLabel* label = m_responseLabels.at(k);
      arrow->move(label->x() - 16, label->y() + (label->height() - arrow->height()) / 2);
      arrow->show();
      m_indicators.append(arrow);
    }
}

// A parse error is shown as a warning, but the parsed choices are still applied. For single choice
// the pointer starts on the chosen response, otherwise on the first response.
void TQuestViewForm::applyStoredAnswer(const core::Question& question, const QString& stored) {
  const core::StoredAnswer answer = core::ParseStoredAnswer(question.type, static_cast<int>(question.responses.size()),
                                                            stored, m_n);
  if (!answer.error.isEmpty()) core::MessageBoxes::warning(answer.error);
  m_chosen = answer.chosen;
  const qsizetype first = m_chosen.indexOf(true);
  m_pointer = question.type == u'S' && first >= 0 ? static_cast<int>(first) : 0;
  refreshHighlight();
}

// Q13, Q22 and Q24 take their methods from the settings and Q4 is fixed at 4; any other id keeps
// the default method. A question with no code table is returned untouched. A missing table, or one
// with a read error, drops the layout and sets method 0, so the code is then typed freely.
TQuestViewForm::CodeLookup TQuestViewForm::lookupFor(const core::Question& question) const {
  CodeLookup lookup;
  lookup.layout = core::CodeTableFor(question.id);
  if (!lookup.layout) return lookup;
  if (question.id == QLatin1String("Q13")) lookup.method = m_methods.highSchool;
  if (question.id == QLatin1String("Q22")) lookup.method = m_methods.major;
  if (question.id == QLatin1String("Q24")) lookup.method = m_methods.transfer;
  if (question.id == QLatin1String("Q4")) lookup.method = 4;
  const QString folder = lookup.layout->inSetDir ? m_state.SetDir : m_methods.periodSetupFolder;
  const core::CodeTableRead read = core::ReadCodeTable(folder, *lookup.layout);
  if (!read.error.isEmpty()) core::MessageBoxes::error(read.error + QStringLiteral("\r\n\r\nThe code is taken as typed."));
  if (read.missing || !read.error.isEmpty()) {
    lookup.layout.reset();
    lookup.method = 0;
    return lookup;
  }
  lookup.entries = read.entries;
  return lookup;
}

void TQuestViewForm::buildCodeEntry(const core::Question& question, const QString& stored) {
  m_lookup = lookupFor(question);
  m_storedCode = stored.trimmed();
  const int lineHeight = QFontMetrics(memQuestion->font()).lineSpacing();
  const int top = static_cast<int>(question.text.size()) * lineHeight + 90 + (m_info.lowered ? 120 : 0);
  QFont fixed(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setPixelSize(13);
  const QFontMetrics metrics(fixed);

  // Every method whose kind is not List gets a digit-only field. The field is sized for six zeros
  // plus 12 pixels, centred, and filled with the stored code.
  if (core::LookupKindOf(m_lookup.method) != core::LookupKind::List) {
    edCode = new QLineEdit(this);
    edCode->setObjectName(QStringLiteral("edCode"));
    edCode->setFont(fixed);
    edCode->setMaxLength(kCodeLength);
    edCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCode));
    const int fieldWidth = metrics.horizontalAdvance(QString(kCodeLength + 2, QLatin1Char('0'))) + 12;
    edCode->setGeometry((width() - fieldWidth) / 2, top, fieldWidth, edCode->sizeHint().height());
    edCode->setText(m_storedCode);
    edCode->show();
    edCode->setFocus();
    return;
  }

  const QList<core::CodeEntry> ordered = core::ListOrder(m_lookup.entries, m_lookup.method);
  // The list's columns, with their titles: code and name (3), the name (4),
  // name and code (5 and above). The closed list shows the first column.
  const QString code = QStringLiteral("Code");
  const QString name = m_lookup.layout->columnTitle;
  const QStringList titles = m_lookup.method == 3 ? QStringList{code, name}
                             : m_lookup.method == 4 ? QStringList{name}
                                                    : QStringList{name, code};
  auto* model = new QStandardItemModel(static_cast<int>(ordered.size()), static_cast<int>(titles.size()), this);
  model->setHorizontalHeaderLabels(titles);
  for (int row = 0; row < ordered.size(); ++row)
    for (int column = 0; column < titles.size(); ++column) {
      const core::CodeEntry& entry = ordered.at(row);
      auto* item = new QStandardItem(titles.at(column) == code ? entry.code : entry.name);
      // Every cell carries its row's code, so currentData() gives the code whichever column the
      // closed box shows. findData returns -1 for an unknown stored code, which leaves the box
      // with no selection.
      item->setData(entry.code, Qt::UserRole);
      model->setItem(row, column, item);
    }
  auto* table = new QTableView;
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setShowGrid(false);
  table->setFont(fixed);
  // Only method 3, whose closed box shows the code, restricts typing to digits.
  cbCode = new CodeList(m_lookup.method == 3, this);
  cbCode->setObjectName(QStringLiteral("cbCode"));
  cbCode->setFont(fixed);
  cbCode->setMaxVisibleItems(kListRows);
  // A list that drops below the box, leaving the question in sight.
  cbCode->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  cbCode->setModel(model);
  cbCode->setView(table);
  // Making the combo box the model's parent means that deleting the box in clearQuestion also
  // frees the model.
  model->setParent(cbCode);
  int popupWidth = 24;
  for (int column = 0; column < titles.size(); ++column) {
    const int columnWidth = titles.at(column) == code ? metrics.horizontalAdvance(QStringLiteral("Code  "))
                                                      : metrics.horizontalAdvance(QString(m_lookup.layout->columnWidth, QLatin1Char('n')));
    table->setColumnWidth(column, columnWidth);
    popupWidth += columnWidth;
  }
  table->setMinimumWidth(std::min(popupWidth, width() - 40));
  cbCode->setCurrentIndex(cbCode->findData(m_storedCode));

  int listWidth = 0;
  for (const core::CodeEntry& entry : ordered) listWidth = std::max(listWidth, metrics.horizontalAdvance(entry.name));
  if (m_lookup.method == 3) {
    // The list shows the codes; the box beside it names the chosen one.
    listWidth = 58 + 40;
    const int nameWidth = metrics.horizontalAdvance(QString(m_lookup.layout->columnWidth, QLatin1Char('n')));
    edCodeName = new QLineEdit(this);
    edCodeName->setObjectName(QStringLiteral("edCodeName"));
    edCodeName->setReadOnly(true);
    edCodeName->setFocusPolicy(Qt::NoFocus);
    edCodeName->setFont(fixed);
    const int left = std::max(20, (width() - listWidth - nameWidth - 8) / 2);
    cbCode->setGeometry(left, top, listWidth, cbCode->sizeHint().height());
    edCodeName->setGeometry(cbCode->x() + listWidth + 8, top, std::min(nameWidth, width() - left - listWidth - 28),
                            cbCode->height());
    // A code that is not found, or no selection at all, empties the name box.
    const auto showName = [this] {
      const std::optional<core::CodeEntry> entry = core::FindCode(m_lookup.entries, cbCode->currentData().toString());
      edCodeName->setText(entry ? entry->name : QString());
    };
    connect(cbCode, &QComboBox::currentIndexChanged, this, showName);
    showName();
    edCodeName->show();
  } else {
    // Other list methods show names, so the box is as wide as the widest name plus 60, capped at
    // the screen width less 40, and centred.
    listWidth = std::min(listWidth + 60, width() - 40);
    cbCode->setGeometry((width() - listWidth) / 2, top, listWidth, cbCode->sizeHint().height());
  }
  // The question lines up with the list of the code questions.
  memQuestion->move(cbCode->x(), memQuestion->y());
  cbCode->show();
  cbCode->setFocus();
}

// Gives the trimmed typed text or the chosen row's code. When neither control exists, as on
// non-code questions, the result is empty.
QString TQuestViewForm::enteredCode() const {
  if (edCode) return edCode->text().trimmed();
  if (cbCode) return cbCode->currentData().toString();
  return {};
}

QString TQuestViewForm::answerText() const {
  const core::Question* question = currentQuestion();
  if (!question) return {};
  if (question->type == u'C') return enteredCode();
  return core::AnswerText(question->type, m_chosen);
}

// Choosing the same response again unchooses it. Single choice clears the others first, so at most
// one response is chosen. An index out of range is ignored.
void TQuestViewForm::toggleResponse(int index) {
  const core::Question* question = currentQuestion();
  if (!question || index < 0 || index >= m_chosen.size()) return;
  m_pointer = index;
  const bool chosen = !m_chosen.at(index);
  if (question->type == u'S') m_chosen.fill(false);
  m_chosen[index] = chosen;
  refreshHighlight();
}

void TQuestViewForm::refreshHighlight() {
  const core::Question* question = currentQuestion();
  SelectionFrame->hide();
  for (int k = 0; k < m_responseLabels.size(); ++k) {
    QLabel* label = m_responseLabels.at(k);
    QPalette look = label->palette();
    const bool chosen = m_chosen.value(k);
    // With invert 1 a chosen single-choice response gets no filled background, so the frame behind
    // it shows through. Chosen responses otherwise take the highlight fill under invert 1, or
    // white text on black under invert 0.
    const bool framed = chosen && question && question->type == u'S' && m_look.invert == 1;
    look.setColor(QPalette::Window, chosen ? (m_look.invert == 1 ? m_look.highlight() : Qt::black) : Qt::white);
    look.setColor(QPalette::WindowText, chosen && m_look.invert == 0 ? Qt::white : Qt::black);
    label->setPalette(look);
    label->setAutoFillBackground(!framed);
    if (framed) {
      // The frame reaches 16 pixels left of the label so that it covers the indicator arrow as
      // well.
      SelectionFrame->setGeometry(label->x() - 16, label->y(), label->width() + 18, label->height() + 1);
      SelectionFrame->show();
      SelectionFrame->stackUnder(label);
    }
  }
  placeIndicator();
}

// The single arrow is used for every method except 2, and it follows m_pointer. Method 0 always
// shows it; other methods show it only once some response is chosen.
void TQuestViewForm::placeIndicator() {
  if (m_look.indicatorMethod == 2 || m_responseLabels.isEmpty()) {
    AnswerIndicator->hide();
    return;
  }
  const QLabel* label = m_responseLabels.value(m_pointer);
  AnswerIndicator->move(label->x() - 14, label->y() + (label->height() - AnswerIndicator->height()) / 2);
  AnswerIndicator->setVisible(m_look.indicatorMethod == 0 || m_chosen.contains(true));
  AnswerIndicator->raise();
}

// A false result keeps the examinee on the question. An answer text of "0" counts as nothing
// chosen on single choice. An empty code may be left going back but not going forward. The last
// argument tells the check whether the code differs from the stored one. Only testing writes the
// answer; the introduction always passes.
bool TQuestViewForm::acceptAnswer(int direction) {
  const core::Question* question = currentQuestion();
  if (!question) return true;
  const QString answer = answerText();
  if (question->type == u'S' && answer == QLatin1String("0")) {
    if (m_dialogs.answerRequired) m_dialogs.answerRequired(kAnswerRequired);
    return false;
  }
  if (question->type == u'C') {
    if (answer.isEmpty()) {
      if (direction < 0) return true;
      if (m_dialogs.answerRequired) m_dialogs.answerRequired(kAnswerRequired);
      return false;
    }
    if (core::LookupKindOf(m_lookup.method) == core::LookupKind::TypedCode &&
        !core::CheckTypedCode(m_lookup.method, m_lookup.entries, answer, answer != m_storedCode)) {
      edCode->setFocus();
      edCode->selectAll();
      return false;
    }
  }
  if (testing()) m_record.writeAnswer(*question, m_n, answer);
  return true;
}

// From the introduction only Next moves, and Back on question 1 does nothing. The answer must be
// accepted before the screen leaves the question.
void TQuestViewForm::move(int direction) {
  if (m_n == 0) {
    if (direction > 0) showQuestion(1, +1);
    return;
  }
  if (direction < 0 && m_n == 1) return;
  if (!acceptAnswer(direction)) return;
  showQuestion(m_n + direction, direction);
}

void TQuestViewForm::armClock() {
  m_deadline = platform::Clock::current().now().addMSecs(kCareerSurveyMs);
  m_warned = false;
  showTimeRemaining(kCareerSurveyMs);
  lblTimeRemaining->show();
  m_clock.start();
}

// Example: 95000 ms shows "1 min 35 sec"; a negative time shows 0 min 0 sec.
void TQuestViewForm::showTimeRemaining(qint64 ms) {
  const qint64 seconds = std::max<qint64>(0, ms / 1000);
  lblTimeRemaining->setText(QStringLiteral("Time Remaining: %1 min %2 sec").arg(seconds / 60).arg(seconds % 60));
}

// There are two phases. Below one minute, the first tick stops the clock while the warning is
// shown, then gives a fresh 61 seconds counted from the moment the warning closes. Once warned,
// reaching zero stops and hides the clock, pushes the deadline far ahead so no later tick acts
// again, shows the closing message and rejects.
void TQuestViewForm::clockTick() {
  const qint64 left = platform::Clock::current().now().msecsTo(m_deadline);
  showTimeRemaining(left);
  if (!m_warned && left < 60 * 1000) {
    m_clock.stop();
    m_warned = true;
    if (m_dialogs.clockMessage)
      m_dialogs.clockMessage(QStringLiteral("Time Remaining"),
                             QStringLiteral("You have 1 minute remaining to\nfinish the Career Survey."),
                             QStringLiteral("Return to Career Survey"));
    m_deadline = platform::Clock::current().now().addMSecs(61 * 1000);
    m_clock.start();
    return;
  }
  if (m_warned && left <= 0) {
    m_clock.stop();
    lblTimeRemaining->hide();
    m_deadline = m_deadline.addSecs(11 * 3600 + 59 * 60 + 59);
    if (m_dialogs.clockMessage)
      m_dialogs.clockMessage(QStringLiteral("Career Survey"), QStringLiteral("The Career Survey is over now.\n"),
                             QStringLiteral("Return"));
    // Over without TESTCOMPLT: the survey was not finished.
    QDialog::done(Rejected);
  }
}

// The topic is the question's type letter, or 'S' on the introduction. Code questions shown as a
// list use 'D' for method 3 and 'E' for other methods; a typed code keeps 'C'.
void TQuestViewForm::btnHelpClick() {
  if (!m_dialogs.help) return;
  const core::Question* question = currentQuestion();
  QChar topic = question ? question->type : QLatin1Char('S');
  if (question && question->type == u'C' && cbCode) topic = m_lookup.method == 3 ? QLatin1Char('D') : QLatin1Char('E');
  m_dialogs.help(topic);
}

// Alt+N, Alt+P and Alt+H work like the buttons, and Alt+P only while Back is enabled. Example with
// 4 responses: a plain Space moves the pointer from 3 to 0, and Space with exactly one of Shift,
// Alt or Ctrl moves it from 0 to 3. Space on a chosen single-choice response unchooses it, and
// Enter toggles the response under the pointer.
void TQuestViewForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  const core::Question* question = currentQuestion();
  if (modifiers == Qt::AltModifier && (key == Qt::Key_N || key == Qt::Key_P || key == Qt::Key_H)) {
    if (key == Qt::Key_N) btnNextClick();
    if (key == Qt::Key_P && btnBack->isEnabled()) btnBackClick();
    if (key == Qt::Key_H) btnHelpClick();
  } else if (question && question->type != u'C' && m_look.keysAnswer() && !m_chosen.isEmpty()) {
    const int count = static_cast<int>(m_chosen.size());
    const bool one = modifiers == Qt::ShiftModifier || modifiers == Qt::AltModifier || modifiers == Qt::ControlModifier;
    if (key == Qt::Key_Space && question->type == u'S' && modifiers == Qt::NoModifier && m_chosen.at(m_pointer)) {
      m_chosen[m_pointer] = false;
    } else if (key == Qt::Key_Space && modifiers == Qt::NoModifier) {
      m_pointer = (m_pointer + 1) % count;
    } else if (key == Qt::Key_Space && one) {
      m_pointer = (m_pointer + count - 1) % count;
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      toggleResponse(m_pointer);
    }
    refreshHighlight();
  }
  // Escape and Enter must not close the screen the way they close a dialog.
  event->accept();
}

// The three code methods come from the workDir settings. The period folder is the setup folder of
// the session's ordinary period.
CodeMethods ReadCodeMethods(core::SessionContext& session) {
  const core::StdIdSettings settings = core::StdIdSettings::in(session.state.WorkDir);
  CodeMethods methods;
  methods.highSchool = settings.get(core::StdIdSettings::HsCodeMethod);
  methods.major = settings.get(core::StdIdSettings::MajorCodeMethod);
  methods.transfer = settings.get(core::StdIdSettings::TransferCodeMethod);
  methods.periodSetupFolder = core::SetupFolderOf(session.state, session.periods().ordinary);
  return methods;
}

namespace {

// Only kind 0 reads code methods, and a preview runs with an empty key guard. A refusal is shown
// as information and gives false. Otherwise the result is true only when the examinee moved past
// the last question.
bool runQuestionnaire(core::SessionContext& session, int kind, bool preview, const TQuestViewForm::Dialogs& dialogs) {
  const CodeMethods methods = kind == 0 ? ReadCodeMethods(session) : CodeMethods{};
  const widgets::KeyGuard guard = preview ? widgets::KeyGuard{} : core::makeKeyGuard(session);
  TQuestViewForm form(session.state, kind, methods, preview, guard, dialogs);
  if (!form.refusal().isEmpty()) {
    core::MessageBoxes::information(form.refusal());
    return false;
  }
  form.exec();
  return form.finished();
}

}  // namespace

bool ShowQuestionnaire(core::SessionContext& session, const TQuestViewForm::Dialogs& dialogs) {
  return runQuestionnaire(session, session.state.QuestionnaireKind, false, dialogs);
}

// The session's kind is set for the run and restored afterwards, so the preview leaves the
// examinee's own kind unchanged.
void ShowQuestionnairePreview(core::SessionContext& session, int kind, const TQuestViewForm::Dialogs& dialogs) {
  const int previous = session.state.QuestionnaireKind;
  session.state.QuestionnaireKind = kind;
  runQuestionnaire(session, kind, true, dialogs);
  session.state.QuestionnaireKind = previous;
}

}  // namespace intake
