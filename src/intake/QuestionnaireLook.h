#pragma once
// How the questionnaire screen takes and marks answers: the input mode, the
// button style and the highlight, read when the screen opens. In testing mode
// from the testing options in force (ZOLTCPT.ini [Current Testing Options]:
// Mouse_Key, CPT Buttons and the GENE keys), in preview mode from ZOLTTA.ini
// [Test Options]; both in StationDir.

#include <QColor>
#include <QString>

namespace intake {

struct QuestionnaireLook {
  bool keyboardOnly = false;
  bool noCptButtons = false;
  int indicatorMethod = 2;  // 0 one moving arrow, 1 an arrow at the chosen response, 2 an arrow per response
  int colour = 0;           // 0 silver, 1 aqua, 2 yellow, 3 black, others white
  int outline = 0;          // 1 solid, 2 dashed, others none
  int invert = 1;           // 0: a black highlight with white text
  QString variant = QStringLiteral("1");  // Rept_No5, its first character

  QColor highlight() const;
  // Whether Space and Enter answer: keyboard-only, or shaped buttons with
  // one moving arrow.
  bool keysAnswer() const { return keyboardOnly || (!noCptButtons && indicatorMethod == 0); }
};

QuestionnaireLook ReadQuestionnaireLook(const QString& stationDir, bool preview);

}  // namespace intake
