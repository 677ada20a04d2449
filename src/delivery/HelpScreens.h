#pragma once
// The help window and the keyboard help, opened by the test screens, the item
// tutorial and the intake and questionnaire screens.

#include <QChar>
#include <QString>

#include "core/SessionContext.h"

class QWidget;

namespace delivery {

// What the caller of the help window may adjust.
struct HelpRequest {
  // "S" choosing one answer (bilingual and intake screens), "U" the same in the
  // item screen's options (item screen and tutorial), "W" passage style (the
  // only mode with "How to Scroll"), "C" enter a code, "M" select all that
  // apply, "T" enter your answer, "D" select a code, "E" select a topic.
  QChar mode = QLatin1Char('S');
  QString title;            // empty: "Help"
  QString nextCaption;      // empty: the toolbar's own; the passage screen: "&Next Page"
  QString backCaption;      // the passage screen: "&Prev Page"
  QString nextExplanation;  // empty: the page wording; the item screens: the question wording
  QString backExplanation;
  bool spanish = false;     // the bilingual screen in Spanish
};

// The Next and Back explanations of the item screens and the item tutorial.
HelpRequest itemScreenHelpRequest();

// The help window THelpForm, modal; opens on "How to Answer".
void ShowHelpScreen(const HelpRequest& request, core::SessionContext& session, QWidget* parent = nullptr);

// The keyboard help THelpKeyboardForm in mode "S", "C", "M", "T", "D", "E" (or
// "U" / "W" for the item and passage appearance). Its title follows
// state.QuestionnaireKind: 0 "ZOLT Background Information", 1 inventoryTitle,
// otherwise "Help".
void ShowKeyboardHelpScreen(QChar mode, core::SessionContext& session, const QString& inventoryTitle = {},
                            QWidget* parent = nullptr);

}  // namespace delivery
