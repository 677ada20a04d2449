#pragma once
// The working sample of the help screens' "How to Answer" page: a question
// and its choices that answer a click (or Space and Enter on the keyboard
// help) as a test screen does, drawn in the examinee's appearance options.
//
// Controls (objectName): lblSampleQuestion, lblChoice1-n, ImgArrow1-n,
// SampleFrame1-n.

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "delivery/AnswerHighlight.h"

class QLabel;

namespace delivery {

// The appearance the help screens draw their samples in: ZOLT_TA.ini in
// workDir, the item set for mode "U", the passage set for "W", the general
// set otherwise (the keyboard help reads its own keys of the item and passage
// sets). Picture buttons force the invert 0, the indicator an arrow and the
// method 0; an invert of 0 forces colour 3 and white text.
AnswerHighlight readHelpAppearance(QChar mode, const QString& workDir, bool pictureButtons, bool keyboardHelp);

// Where the sample frame stands behind a chosen choice: 1 up, 2 taller, 20
// further left and 22 wider (the multiple-answer sample: only 1 up and 2 taller).
QRect sampleFrameAround(const QRect& choice, bool multipleAnswers);

class HelpChoiceSample : public QWidget {
  Q_OBJECT

 public:
  HelpChoiceSample(const QString& question, const QStringList& choices, const AnswerHighlight& highlight,
                   bool multipleAnswers, QWidget* parent = nullptr);

  int choiceCount() const { return static_cast<int>(m_selected.size()); }
  // A click on choice i (from 1): chooses it, or clears it when it was chosen.
  void clickChoice(int choice);
  // The keyboard help: the arrow to the next choice (or the previous one),
  // wrapping 1-4, and Enter on the choice under the arrow.
  void moveArrow(int step);
  void toggleAtArrow();
  int arrowChoice() const { return m_arrowAt; }

  bool isChosen(int choice) const;
  QLabel* choiceLabel(int choice) const;
  QWidget* frame(int choice) const;
  QLabel* arrow(int choice) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redraw();

  AnswerHighlight m_highlight;
  bool m_multiple;
  std::vector<bool> m_selected;
  std::vector<QLabel*> m_choices;
  std::vector<QWidget*> m_frames;
  std::vector<QLabel*> m_arrows;
  int m_arrowAt = 1;
};

}  // namespace delivery
