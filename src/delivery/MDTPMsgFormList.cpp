/*
 * Builds the tutorial's answer list: a fixed-size modal screen with one cell per practice item, an
 * explanation and a Return button, plus the cell geometry and cell text it shares with the item
 * answer list. Double-clicking a cell stores that item number and accepts. Return, or an
 * unmodified R in keyboard-only mode, rejects and leaves the stored number at 0.
 * ShowTutorialAnswerList runs the dialog to its end and turns that number into the page to show.
 */
#include "delivery/MDTPMsgFormList.h"

#include "core/screens/KeyGuard.h"
#include "delivery/AnswerListCellLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "core/screens/ExamineeConduct.h"
#include "delivery/TestDialogFrame.h"
#include "delivery/TutorialPages.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

// The explanation (y 395) and the Return button (x 399, y 405) are placed by hand to fit inside
// this fixed size.
constexpr QSize kListSize(530, 470);

class TutorialAnswerList : public widgets::ExamineeScreen {
 public:
  TutorialAnswerList(const QString& answers, const QString& title, const AnswerHighlight& highlight,
                     core::SessionContext& session, QWidget* parent)
      : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session),
                                             widgets::ExamineeScreen::Placement::Centred),
                       parent),
        m_keyboardOnly(session.state.KeyboardOnly) {
    setObjectName(QStringLiteral("MDTPListForm"));
    setFixedSize(kListSize);
    auto* titlePanel =
        new widgets::TitlePanel(QStringLiteral("Answer List for ") + title, TestDialogFrame::captionHeight(), this);
    titlePanel->setObjectName(QStringLiteral("TitlePanel"));
    titlePanel->setGeometry(0, 0, width(), titlePanel->height());
    const int top = titlePanel->height();
    for (int item = 1; item <= kTutorialPracticeItems; ++item) {
      // A shorter answers string counts the missing items as blank, so it never indexes past its
      // end.
      const QChar stored = item <= answers.size() ? answers.at(item - 1) : QLatin1Char(' ');
      auto* cell = new AnswerListCellLabel(item, kTutorialPracticeItems, stored, highlight, top, this);
      // Only a double-click sets m_chosen. Any other way of closing the list leaves it at 0, which
      // the caller reads as "stay".
      cell->onDoubleClick = [this](int chosen) {
        m_chosen = chosen;
        accept();
      };
    }
    auto* explanation = new QLabel(
        QStringLiteral("This list indicates which questions you have answered.  To go to any question, double click "
                       "in the box for that question number or click on \"Return to Tutorial\" to go back to where "
                       "you were."),
        this);
    explanation->setObjectName(QStringLiteral("lblExplanation"));
    explanation->setWordWrap(true);
    explanation->setGeometry(7, 395, 382, 60);
    auto* returnButton = new widgets::ShapeButton(QStringLiteral("&Return to Tutorial"), widgets::ShapeButton::Shape::RoundRect, this);
    returnButton->setObjectName(QStringLiteral("btnReturn"));
    returnButton->setGeometry(399, 405, 118, 41);
    returnButton->setFocusPolicy(Qt::NoFocus);
    connect(returnButton, &widgets::ShapeButton::clicked, this, &QDialog::reject);
  }

  int chosen() const { return m_chosen; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The base handler is not called, so every other key is dropped while the list is open.
    if (m_keyboardOnly && event->key() == Qt::Key_R && event->modifiers() == Qt::NoModifier) reject();
  }

 private:
  bool m_keyboardOnly;
  int m_chosen = 0;
};

}  // namespace

QRect answerListCell(int item, int itemCount) {
  // With fewer than 41 items the cells fill 8 rows per column, otherwise 10. For item 2 of 2:
  // index 1, column x = 12, y = 1*(39+10)+8 = 57, size 92 by 31. With 10 rows the cells are 39
  // apart and 25 high.
  const int rows = itemCount < 41 ? 8 : 10;
  const int index = item - 1;
  return {index / rows * 102 + 12, index % rows * (39 + 5 * (10 - rows)) + 8, 92, 25 + 3 * (10 - rows)};
}

QString answerListCellText(int item, QChar stored) {
  // Only '1' to '9' count as answered, so a '0' (left unanswered) and a blank both give just "N.".
  const bool answered = stored >= QLatin1Char('1') && stored <= QLatin1Char('9');
  return QString::number(item) + (answered ? QStringLiteral(".  Answered") : QStringLiteral("."));
}

int ShowTutorialAnswerList(const QString& practiceAnswers, int currentItem, const QString& title,
                           const AnswerHighlight& highlight, core::SessionContext& session, QWidget* parent) {
  TutorialAnswerList list(practiceAnswers, title, highlight, session, parent);
  list.exec();
  const int chosen = list.chosen();
  // Choosing the item already on screen gives 0, so the tutorial does not redraw it.
  return chosen == currentItem ? 0 : chosen;
}

}  // namespace delivery
