/*
 * Builds and runs the modal answer list for the item test. TMDTPListForm sizes itself from
 * answerListFrame and lays out a title, one cell per item, an explanation and a return button; the
 * keyboard-only mode also gets a "Go to" box. m_chosen starts as the current item and changes only
 * on the list's own paths: Return to Test or R set it to 0, while a double-clicked cell or the
 * number typed in the box sets it to that item. ShowItemAnswerList runs the dialog modally and
 * hands back whatever m_chosen holds when exec returns.
 */
#include "delivery/MDTPViewFormList.h"

#include "core/screens/KeyGuard.h"
#include "delivery/AnswerListCellLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "core/screens/ExamineeConduct.h"
#include "delivery/MDTPMsgFormList.h"
#include "delivery/TestDialogFrame.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

// The window height stays the same for every test size; only the width comes from answerListFrame.
constexpr int kListHeight = 470;

class TMDTPListForm : public widgets::ExamineeScreen {
 public:
  TMDTPListForm(const QString& responses, int itemCount, int currentItem, const AnswerHighlight& highlight,
                core::SessionContext& session, QWidget* parent)
      : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session),
                                             widgets::ExamineeScreen::Placement::Centred),
                       parent),
        m_keyboardOnly(session.state.KeyboardOnly),
        m_chosen(currentItem) {
    setObjectName(QStringLiteral("MDTPListForm"));
    const AnswerListFrame frame = answerListFrame(itemCount);
    setFixedSize(frame.width, kListHeight);
    auto* title = new widgets::TitlePanel(QStringLiteral("VUVU Answer List"), TestDialogFrame::captionHeight(), this);
    title->setGeometry(0, 0, width(), title->height());
    const int top = title->height();
    // Cells are numbered from 1, and cell n shows the character at index n-1 of responses.
    for (int item = 1; item <= itemCount; ++item) addCell(item, responses, itemCount, highlight, top);

    auto* explanation = new QLabel(this);
    explanation->setObjectName(QStringLiteral("lblExplanation"));
    explanation->setWordWrap(true);
    auto* returnButton = new widgets::ShapeButton(QStringLiteral("&Return to Test"), widgets::ShapeButton::Shape::RoundRect, this);
    returnButton->setObjectName(QStringLiteral("btnReturn"));
    // With no focus of its own, the button leaves keyboard focus in the "Go to" box.
    returnButton->setFocusPolicy(Qt::NoFocus);
    connect(returnButton, &widgets::ShapeButton::clicked, this, [this] {
      m_chosen = 0;
      reject();
    });
    // Keyboard-only mode gets the Go To box and a smaller return button. The mouse mode gets a
    // larger button and no box, and its cells take double clicks instead.
    if (m_keyboardOnly) {
      explanation->setText(QStringLiteral(
          "This list indicates which questions you have answered. To go to any question, enter the question number "
          "in the \"Go To\" box and press the  \"Enter\" key. Press \"R\" to go back to where you were."));
      explanation->setGeometry(frame.textLeft, 392, 382, 70);
      returnButton->setGeometry(frame.returnLeft, 422, 109, 28);
      auto* goToLabel = new QLabel(QStringLiteral("&Go to:"), this);
      goToLabel->setObjectName(QStringLiteral("lblGoTo"));
      goToLabel->setGeometry(frame.returnLeft, 394, 50, 22);
      m_goTo = new QLineEdit(this);
      m_goTo->setObjectName(QStringLiteral("edGoTo"));
      m_goTo->setMaxLength(3);
      // The validator and the length limit accept up to three digits, so 0 to 999 can be typed. An
      // empty box is also accepted, and it later reads as 0.
      m_goTo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_goTo));
      m_goTo->setGeometry(frame.returnLeft + 52, 394, 50, 22);
      goToLabel->setBuddy(m_goTo);
      m_goTo->setFocus();
    } else {
      explanation->setText(QStringLiteral(
          "This list indicates which questions you have answered. To go to any question, double click in the box "
          "for that question number or click on \"Return to Test\" to go back to where you were."));
      explanation->setGeometry(frame.textLeft, 392, 382, 70);
      returnButton->setGeometry(frame.returnLeft, 405, 118, 41);
    }
  }

  int chosen() const { return m_chosen; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // In mouse mode every key is dropped here without reaching the base class, so keys neither
    // choose nor close the list.
    if (!m_keyboardOnly) return;
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::NoModifier) {
      m_chosen = 0;
      reject();
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_goTo) {
      // toInt gives 0 for an empty box, so Enter on an empty box reports "went back". A number
      // above itemCount, such as 250 on a 40-item test, is passed on unchanged.
      m_chosen = m_goTo->text().toInt();
      accept();
    }
  }

 private:
  void addCell(int item, const QString& responses, int itemCount, const AnswerHighlight& highlight, int top) {
    // A response string shorter than itemCount shows blanks for the missing items instead of
    // reading past its end.
    const QChar stored = item <= responses.size() ? responses.at(item - 1) : QLatin1Char(' ');
    auto* cell = new AnswerListCellLabel(item, itemCount, stored, highlight, top, this);
    if (!m_keyboardOnly)
      cell->onDoubleClick = [this](int chosen) {
        m_chosen = chosen;
        accept();
      };
  }

  bool m_keyboardOnly;
  int m_chosen;
  QLineEdit* m_goTo = nullptr;
};

}  // namespace

AnswerListFrame answerListFrame(int itemCount) {
  // Worked example: 40 items gives 8 rows and 5 columns, so the window is 530 wide. 51 items gives
  // 10 rows and 6 columns, so it is 632 wide. Six or more columns can only occur with 10 rows and
  // more than 50 items.
  const int rows = itemCount < 41 ? 8 : 10;
  const int columns = (itemCount + rows - 1) / rows;
  if (columns >= 6) return {columns, 632, 48, 473};
  return {columns, 530, 7, 401};
}

int ShowItemAnswerList(const QString& responses, int itemCount, int currentItem, const AnswerHighlight& highlight,
                       core::SessionContext& session, QWidget* parent) {
  // The dialog lives on the stack. exec blocks until accept or reject, and chosen is read
  // afterwards.
  TMDTPListForm list(responses, itemCount, currentItem, highlight, session, parent);
  list.exec();
  return list.chosen();
}

}  // namespace delivery
