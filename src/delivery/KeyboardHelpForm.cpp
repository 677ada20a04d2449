/*
 * Builds the keyboard help window for one answer mode and handles its keys. The constructor picks
 * the page text for the mode, falling back to the choose-one sample when the mode has none. It
 * lays out a heading, the text, and either a working HelpChoiceSample or a plain prompt. It adds a
 * Return control: a key-cap panel closed by R for keyboard-only examinees, or a clickable button
 * otherwise. keyPressEvent drives the sample with Space and Enter.
 */
#include "delivery/KeyboardHelpForm.h"

#include <QKeyEvent>
#include <QLabel>

#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "delivery/HelpFormSample.h"
#include "delivery/HelpFormTexts.h"
#include "delivery/TestDialogFrame.h"
#include "widgets/CaptionPanel.h"
#include "widgets/KeyCapPicture.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {

// Only kinds 0 and 1 have titles of their own; any other kind gets "Help".
QString keyboardHelpTitle(int questionnaireKind, const QString& inventoryTitle) {
  if (questionnaireKind == 0) return QStringLiteral("ZOLT Background Information");
  if (questionnaireKind == 1) return inventoryTitle;
  return QStringLiteral("Help");
}

// KeyboardOnly is copied once here, so later changes to the session state do not affect this
// window.
THelpKeyboardForm::THelpKeyboardForm(QChar mode, const AnswerHighlight& highlight, core::SessionContext& session,
                                     const QString& inventoryTitle, QWidget* parent)
    : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session)), parent),
      m_keyboardOnly(session.state.KeyboardOnly) {
  setObjectName(QStringLiteral("HelpKeyboardForm"));
  setFocusPolicy(Qt::StrongFocus);
  TitlePanel = new widgets::TitlePanel(keyboardHelpTitle(session.state.QuestionnaireKind, inventoryTitle),
                                       TestDialogFrame::captionHeight(), this);
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());
  // The content starts 10 pixels below the title panel.
  const int top = TitlePanel->height() + 10;

  const AnswerSample sample = answerSampleForMode(mode).value_or(AnswerSample::ChooseOneItem);
  const AnswerPageText text = keyboardAnswerPageText(sample);
  auto* heading = new QLabel(text.heading, this);
  heading->setObjectName(QStringLiteral("lblAnswerHeading"));
  QFont bold = heading->font();
  bold.setPointSize(13);
  bold.setBold(true);
  heading->setFont(bold);
  heading->setGeometry(20, top, 600, 28);
  // The lines are joined with a blank line between them, so each reads as its own paragraph.
  auto* lines = new QLabel(text.lines.join(QStringLiteral("\n\n")), this);
  lines->setObjectName(QStringLiteral("lblAnswerText"));
  lines->setWordWrap(true);
  lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lines->setGeometry(20, top + 36, 600, 120);
  // The sample exists only when the page has choices. Otherwise m_sample stays null, and Space and
  // Enter do nothing.
  if (!text.sampleChoices.isEmpty()) {
    // SelectAll makes the sample accept several choices instead of one.
    m_sample = new HelpChoiceSample(text.sampleQuestion, text.sampleChoices, highlight,
                                    sample == AnswerSample::SelectAll, this);
    m_sample->move(20, top + 170);
  } else {
    auto* prompt = new QLabel(text.sampleQuestion, this);
    prompt->setObjectName(QStringLiteral("lblSampleQuestion"));
    prompt->setGeometry(20, top + 170, 600, 22);
  }

  if (m_keyboardOnly) {
    // The leading spaces leave room for the key-cap picture drawn at (7, 5).
    auto* panel = new widgets::CaptionPanel(QStringLiteral("          Return"), widgets::CaptionPanel::Look::Raised, this);
    panel->setObjectName(QStringLiteral("PanelReturn"));
    panel->setPicture(widgets::keyCapPicture(QStringLiteral("R")), QPoint(7, 5));
    // Placed from the window height at construction time, 50 pixels above the bottom.
    panel->setGeometry(480, height() - 50, 140, 34);
  } else {
    auto* button = new widgets::ShapeButton(QStringLiteral("&Return"), widgets::ShapeButton::Shape::RoundRect, this);
    button->setObjectName(QStringLiteral("btnReturn"));
    // With no focus, Space and Enter reach keyPressEvent instead of pressing the button.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(480, height() - 50, 124, 34);
    connect(button, &widgets::ShapeButton::clicked, this, &QDialog::accept);
  }
}

// Keys not handled here are dropped, because the base handler is never called.
void THelpKeyboardForm::keyPressEvent(QKeyEvent* event) {
  // The keypad bit is removed, so the no-modifier test treats keypad keys like main keys.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // R closes the window only in keyboard-only mode and only without modifiers; with the mouse, R
  // is ignored.
  if (m_keyboardOnly && event->key() == Qt::Key_R && modifiers == Qt::NoModifier) {
    accept();
    return;
  }
  if (m_sample && event->key() == Qt::Key_Space) {
    // Any of Shift, Alt or Ctrl moves backwards; Space alone moves forwards.
    const bool backwards = modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    m_sample->moveArrow(backwards ? -1 : 1);
    return;
  }
  if (m_sample && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    m_sample->toggleAtArrow();
    return;
  }
}

}  // namespace delivery
