#pragma once
// "Quit the Test?": the examinee confirms quitting a test, or goes back to it.
// The dialog shows one of the three control sets (shaped buttons, keyboard
// panels, mouse panels), acts on Q in every input mode and on R in the
// keyboard-only mode, and returns to the test by itself after 20 seconds on
// the platform clock, so that it never holds up a timed test. On practice
// pages it only explains the Quit button (the explanation forms).

#include <QStringList>

#include "core/SessionState.h"
#include "delivery/TestDialogFrame.h"

class QLabel;
class QPlainTextEdit;

namespace widgets {
class CaptionPanel;
class DialogAutoClose;
class ShapeButton;
}  // namespace widgets

namespace delivery {

// How a caller adjusts the dialog for its use.
struct QuitDialogUse {
  enum class Form {
    Question,             // the question with the return and the quit controls
    Explanation,          // a practice page: the explanation and the return control only (left 94/94/109)
    TutorialExplanation,  // the item tutorial's practice pages (left 102/107/112)
  };
  Form form = Form::Question;
  QStringList lines;         // Question: Label1, Label2, Label3 in turn; an empty list keeps the initial texts
  QStringList explanation;   // explanation forms: Memo1's lines; empty keeps the initial eight
  int explanationLeft = 22;  // Memo1's left edge
  QString returnCaption;     // btnReturn; empty keeps the initial caption
  QString quitCaption;       // btnQuit; empty keeps the initial caption

  // The item engine's Next past the last item.
  static QuitDialogUse endOfItems();
  // The practice pages of the passage, bilingual and item tutorial screens.
  static QuitDialogUse practicePage();
  static QuitDialogUse tutorialPage();
};

class TQuitTestForm : public TestDialogFrame {
  Q_OBJECT

 public:
  static constexpr int kAutoCloseMs = 20000;

  // Chooses the control set from the state's NoCptButtons and KeyboardOnly and
  // starts the 20-second count.
  explicit TQuitTestForm(const core::SessionState& state, QWidget* parent = nullptr);

  void applyUse(const QuitDialogUse& use);

  // 1 after a quit (or end) choice, 0 otherwise.
  bool QuitChosen() const { return m_quitChosen; }

 protected:
  // The return and quit captions of each set.
  struct Captions {
    QString returnButton, returnMouse, returnKeyboard;
    QString quitButton, quitMouse, quitKeyboard;
  };
  TQuitTestForm(const core::SessionState& state, const Captions& captions, QWidget* parent);

  bool dialogKey(const QKeyEvent& event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPlainTextEdit* Memo1;
  widgets::ShapeButton* btnReturn;
  widgets::ShapeButton* btnQuit;
  widgets::CaptionPanel* PanelRMouse;
  widgets::CaptionPanel* PanelQMouse;
  widgets::CaptionPanel* PanelRKeyboard;
  widgets::CaptionPanel* PanelQKeyboard;

 private:
  void choose(bool quit);
  void showExplanation(int panelLeft, int mousePanelLeft, int buttonLeft);

  widgets::ControlSet m_controlSet;
  widgets::DialogAutoClose* Timer1;
  bool m_quitChosen = false;
};

// Shows the dialog as the use asks; true when the examinee chose to quit.
// Explanation forms: a Q still answers true, which practice pages ignore.
bool ConfirmQuitTest(const core::SessionState& state, QWidget* parent = nullptr, const QuitDialogUse& use = {});

}  // namespace delivery
