/*
 * Builds and runs the modal XOV answer sheet. ShowBilingualList creates a TBilingualListForm, runs
 * it with exec and then reads its chosen field. That field holds the double-clicked cell's
 * question, or 0 when Return closed the sheet. The form stacks a title panel, the explanation and
 * a column-major grid of cells from the content's list, with the Return button beside the
 * explanation. It then fixes its own height from the grid's bottom. bilingualListCellText supplies
 * each cell's text.
 */
#include "delivery/BilingualListForm.h"

#include <QLabel>

#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "delivery/AnswerListCellLabel.h"
#include "delivery/TestDialogFrame.h"
#include "widgets/ExamineeScreen.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

constexpr int kWidth = 640;
constexpr int kGridHeight = 393;
// Cells fill a column of ten top to bottom before moving right, so the column count grows with the
// number of cells.
constexpr int kCellsPerColumn = 10;
constexpr int kRowPitch = 38;
constexpr int kColumnPitch = 62;
constexpr int kCellMargin = 13;
const QSize kCell(52, 25);

QString explanation(bool spanish) {
  if (spanish)
    return QStringLiteral(
        "Esta lista contiene todas las preguntas respondidas o por responder.  Para ir a una pregunta en particular, "
        "oprima dos veces sobre esa pregunta.  Oprima  REGRESAR  si desea regresar a la evaluación.");
  return QStringLiteral(
      "This list holds all of the questions, answered or not yet answered.  To go to a question, double-click on "
      "that question.  Click  RETURN TO TEST  to go back to the test.");
}

class TBilingualListForm : public widgets::ExamineeScreen {
 public:
  TBilingualListForm(const BilingualListContent& content, core::SessionContext& session, QWidget* parent)
      : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session),
                                             widgets::ExamineeScreen::Placement::Centred),
                       parent) {
    setObjectName(QStringLiteral("RAVKListForm"));
    auto* title = new widgets::TitlePanel(QStringLiteral("XOV - Spanish Answer Sheet"), TestDialogFrame::captionHeight(), this);
    title->setObjectName(QStringLiteral("TitlePanel"));
    const int top = title->height();
    auto* text = new QLabel(explanation(content.spanish), this);
    text->setObjectName(QStringLiteral("lblExplanation"));
    text->setWordWrap(true);
    text->setGeometry(21, top + 4, 430, 44);
    const int gridTop = top + 48;
    // Cell i goes to column i / 10 and row i % 10. For example, i = 23 gives x = 2 * 62 + 13 = 137
    // and y = gridTop + 3 * 38 + 13 = gridTop + 127.
    for (int i = 0; i < content.cells.size(); ++i) {
      const BilingualListCell& cell = content.cells.at(i);
      const QRect place(QPoint(i / kCellsPerColumn * kColumnPitch + kCellMargin, gridTop + i % kCellsPerColumn * kRowPitch + kCellMargin), kCell);
      // Only a stored '1' to '4' counts as answered; a blank or any other character leaves the
      // cell unanswered.
      const bool answered = cell.stored >= u'1' && cell.stored <= u'4';
      auto* label = new AnswerListCellLabel(cell.question, place, bilingualListCellText(cell.question, cell.stored), answered,
                                            content.highlight, this);
      label->setObjectName(QStringLiteral("lblItem%1").arg(cell.question));
      // The background is painted only with autoFillBackground on, so the selection's Window
      // colour would not show without it.
      if (cell.question == content.current) {
        label->setAutoFillBackground(true);
        QPalette selection = label->palette();
        selection.setColor(QPalette::Window, selection.color(QPalette::Highlight));
        selection.setColor(QPalette::WindowText, selection.color(QPalette::HighlightedText));
        label->setPalette(selection);
      }
      // The question is stored before accept(), so exec has returned by the time ShowBilingualList
      // reads chosen().
      label->onDoubleClick = [this](int question) {
        m_chosen = question;
        accept();
      };
    }
    const QString caption = content.spanish ? QStringLiteral("REGRESAR") : QStringLiteral("RETURN TO TEST");
    auto* back = new widgets::ShapeButton(caption, widgets::ShapeButton::Shape::RoundRect, this);
    back->setObjectName(QStringLiteral("btnReturn"));
    back->setFocusPolicy(Qt::NoFocus);
    // The window's height follows the title panel's height, because gridTop is measured from it.
    const int height = gridTop + kGridHeight;
    back->setGeometry(470, top + 8, 140, 36);
    connect(back, &widgets::ShapeButton::clicked, this, [this] {
      // Return always reports 0, even if a cell was double-clicked before.
      m_chosen = 0;
      reject();
    });
    setFixedSize(kWidth, height);
    title->setGeometry(0, 0, kWidth, top);
  }

  int chosen() const { return m_chosen; }

 private:
  int m_chosen = 0;
};

}  // namespace

// The padding width shrinks as the number grows, so the letters of questions 1 to 999 land in the
// same column. For example, 7 and '1' gives "7." plus "a" right-aligned in 4 characters.
QString bilingualListCellText(int question, QChar stored) {
  QString text = QString::number(question) + u'.';
  if (stored < u'1' || stored > u'4') return text;
  const int width = question < 10 ? 4 : question < 100 ? 3 : 2;
  return text + QStringLiteral("%1").arg(QChar(u'a' + (stored.unicode() - u'1')), width);
}

// exec blocks until the sheet is accepted or rejected, and the form lives on the stack only for
// this call.
int ShowBilingualList(const BilingualListContent& content, core::SessionContext& session, QWidget* parent) {
  TBilingualListForm list(content, session, parent);
  list.exec();
  return list.chosen();
}

}  // namespace delivery
