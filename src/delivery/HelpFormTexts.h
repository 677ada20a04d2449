#pragma once
// The words of the help window and the keyboard help: the explanations of the
// toolbar buttons in English and Spanish, the section buttons of each button
// style, and the "How to Answer" page of each mode.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace delivery {

enum class HelpLanguage { English, Spanish };
// Next and Back move between pages (passage screen) or questions (item screens).
enum class ToolWording { Pages, Questions };

struct ToolExplanations {
  QString next, back, list, time, help, quit;
};
ToolExplanations toolExplanations(HelpLanguage language, ToolWording wording = ToolWording::Pages);

// The sections of the help window, in the order of its buttons.
enum class HelpSection { TestingTools, HowToAnswer, HowToScroll };

// Which sample the "How to Answer" page of a mode carries.
enum class AnswerSample {
  ChooseOneItem,     // "S", "U": "8 + 7 ="
  ChooseOnePassage,  // "W": "Water is __________ for life."
  EnterCode,         // "C"
  SelectAll,         // "M"
  EnterAnswer,       // "T"
  SelectCode,        // "D"
  SelectTopic,       // "E"
};
// Nothing for a letter that names no mode.
std::optional<AnswerSample> answerSampleForMode(QChar mode);
bool modeOffersScrolling(QChar mode);  // "W" only

// The "How to Answer" page: its heading, the lines above the sample, the
// sample's question and choices (empty for the typed samples).
struct AnswerPageText {
  QString heading;
  QStringList lines;
  QString sampleQuestion;
  QStringList sampleChoices;
};
AnswerPageText answerPageText(AnswerSample sample, HelpLanguage language);
// The keyboard help's page of the same sample: Space and Enter instead of clicks.
AnswerPageText keyboardAnswerPageText(AnswerSample sample);

QString testingToolsHeading(HelpLanguage language);
QStringList scrollingPageLines();

// The caption over the section buttons and the buttons' texts, by button
// style (picture buttons: one line; shaped buttons: lines as they break).
QString sectionButtonsCaption(HelpLanguage language, bool pictureButtons);
QString sectionButtonText(HelpSection section, HelpLanguage language, bool pictureButtons);
QString returnButtonText(HelpLanguage language, bool pictureButtons);

}  // namespace delivery
