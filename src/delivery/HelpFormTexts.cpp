/*
 * Text lookups for the help window and the keyboard help. Each function builds fresh strings from
 * the language, the button style, a mode letter or a sample, and the functions share no state.
 * Spanish branches are tested first where they exist; the other paths return English.
 * keyboardAnswerPageText starts from the English answer page and replaces only its lines, so its
 * heading, question and choices match the mouse version.
 */
#include "delivery/HelpFormTexts.h"

namespace delivery {

// In Spanish the wording argument has no effect: Next and Back always speak of pages.
ToolExplanations toolExplanations(HelpLanguage language, ToolWording wording) {
  if (language == HelpLanguage::Spanish) {
    // The braces fill ToolExplanations in field order (next, back, list, time, help, quit), so the
    // strings must keep that order.
    return {QStringLiteral("Pulse para ir a la siguiente página."),
            QStringLiteral("Pulse para para regresar a la página anterior."),
            QStringLiteral("Esta lista contiene todas las preguntas de la evaluación que usted ha respondido o aún "
                           "tiene que responder.  Desde aqui puede regresar al lugar donde se encontraba en la "
                           "evaluación, o bien oprimir sobre otra pregunta para ir a esa preguntsa."),
            QStringLiteral("Este botón hace que aparezca o desaparezca el cronómetro que controla el tiempo que le "
                           "queda para completar esta evaluación."),
            QStringLiteral("Pulse para regresar a esta página donde puede optener ayuda o información."),
            QStringLiteral("Pulse para terminar la evaluación. Se le preguntará si está seguro(a) de querer terminar "
                           "esta evaluación.")};
  }
  // The wording only changes the next and back texts; the other four are the same for both
  // wordings.
  const bool questions = wording == ToolWording::Questions;
  return {questions ? QStringLiteral("Clicking on this will take you to the next question of the test.")
                    : QStringLiteral("Clicking on this will take you to the next page of the test."),
          questions ? QStringLiteral("Clicking on this will take you back to the previous question of the test.")
                    : QStringLiteral("Clicking on this will take you back to the previous page of the test."),
          QStringLiteral("Clicking on this will give you a List of all of the questions on the test, showing which "
                         "questions you have answered.  You can either return to where you left the test or double "
                         "click on a question number to go directly to that question."),
          QStringLiteral("Clicking on this will turn off (or turn on) the display of Time Remaining to take the test."),
          QStringLiteral("Clicking on this will bring you to Help.  From Help you can get more information on "
                         "different topics (directions, testing tools, etc.) by clicking on any of the icons on the "
                         "right."),
          QStringLiteral("Clicking on this will allow you to Quit the test.  You will be asked if you are sure this "
                         "is what you want to do.")};
}

std::optional<AnswerSample> answerSampleForMode(QChar mode) {
  // Upper-casing makes lower-case letters work; S and U share one sample, and any other letter
  // yields nullopt, which callers must check.
  switch (mode.toUpper().unicode()) {
    case 'S':
    case 'U': return AnswerSample::ChooseOneItem;
    case 'W': return AnswerSample::ChooseOnePassage;
    case 'C': return AnswerSample::EnterCode;
    case 'M': return AnswerSample::SelectAll;
    case 'T': return AnswerSample::EnterAnswer;
    case 'D': return AnswerSample::SelectCode;
    case 'E': return AnswerSample::SelectTopic;
    default: return std::nullopt;
  }
}

// Only W (either case) offers scrolling; every other letter, unknown ones included, returns false.
bool modeOffersScrolling(QChar mode) { return mode.toUpper() == QLatin1Char('W'); }

AnswerPageText answerPageText(AnswerSample sample, HelpLanguage language) {
  // Only ChooseOneItem has a Spanish text; every other sample ignores the language and returns
  // English.
  switch (sample) {
    case AnswerSample::ChooseOneItem:
      if (language == HelpLanguage::Spanish) {
        return {QStringLiteral("Para seleccionar una resuesta"),
                {QStringLiteral("El ejemplo que sigue requiere que se seleccione una opción."),
                 QStringLiteral("Para responder, oprima una opción.  El color y la pequena flecha indican la "
                                "respuesta que usted seleccionó."),
                 QStringLiteral("Para cambiar su respuesta, oprima otra opción.  El cambio de color indica que esta "
                                "es su nueva respuesta.")},
                QStringLiteral("8 + 7 ="),
                {QStringLiteral("   1"), QStringLiteral("   5"), QStringLiteral("  15"), QStringLiteral("  56")}};
      }
      // The English text adds a sentence that a second click takes the answer back, which matches
      // clickChoice clearing a chosen answer.
      return {QStringLiteral("How to Answer"),
              {QStringLiteral("The example below asks you to choose one answer."),
               QStringLiteral("To answer, click on a choice.  The colour and the small arrow show the answer you "
                              "chose."),
               QStringLiteral("To change your answer, click on another choice.  The change of colour shows that it "
                              "is your new answer.  Clicking on your answer again takes it back.")},
              QStringLiteral("8 + 7 ="),
              {QStringLiteral("   1"), QStringLiteral("   5"), QStringLiteral("  15"), QStringLiteral("  56")}};
    case AnswerSample::ChooseOnePassage:
      return {QStringLiteral("How to Answer"),
              {QStringLiteral("The example below asks you to choose the word that best completes the sentence."),
               QStringLiteral("To answer, click on a choice.  The colour and the small arrow show the answer you "
                              "chose."),
               QStringLiteral("To change your answer, click on another choice.")},
              QStringLiteral("Water is __________ for life."),
              {QStringLiteral("A.  necessary"), QStringLiteral("B.  cold"), QStringLiteral("C.  river"),
               QStringLiteral("D.  talk")}};
    case AnswerSample::EnterCode:
      return {QStringLiteral("Enter a Code"),
              {QStringLiteral("Some questions ask for a code from a list, such as the code of your high school."),
               QStringLiteral("Type the 4-digit code in the box.  Try it in the box below.")},
              QStringLiteral("Code:"),
              {}};
    case AnswerSample::SelectAll:
      return {QStringLiteral("Select All That Apply"),
              {QStringLiteral("Some questions let you choose more than one answer."),
               QStringLiteral("Click on every answer that applies to you.  Click on a chosen answer again to take it "
                              "back.")},
              QStringLiteral("Which of these subjects did you take in high school?"),
              {QStringLiteral("Algebra"), QStringLiteral("Geometry"), QStringLiteral("Chemistry"),
               QStringLiteral("Biology")}};
    case AnswerSample::EnterAnswer:
      return {QStringLiteral("Enter Your Answer"),
              {QStringLiteral("Some questions ask you to type your answer."),
               QStringLiteral("Click in the box and type your answer.  Try it in the box below.")},
              QStringLiteral("Your answer:"),
              {}};
    case AnswerSample::SelectCode:
      return {QStringLiteral("Select a Code"),
              {QStringLiteral("Some questions offer their codes in a drop-down list."),
               QStringLiteral("Click on the arrow at the right of the box, then click on the line you want.")},
              QStringLiteral("Code:"),
              {QStringLiteral("0001  First choice"), QStringLiteral("0002  Second choice"),
               QStringLiteral("0003  Third choice")}};
    case AnswerSample::SelectTopic:
      return {QStringLiteral("Select a Topic"),
              {QStringLiteral("Some questions ask you to choose a topic from a list."),
               QStringLiteral("Click on the topic you want.  The topic you chose is highlighted.")},
              QStringLiteral("Topic:"),
              {QStringLiteral("Arts"), QStringLiteral("Business"), QStringLiteral("Health"),
               QStringLiteral("Technology")}};
  }
  // Reached only for a value outside the enum, since every listed case returns; it yields an empty
  // heading, lines and sample.
  return {};
}

AnswerPageText keyboardAnswerPageText(AnswerSample sample) {
  // The English page is the base, so the keyboard help has no Spanish text.
  AnswerPageText text = answerPageText(sample, HelpLanguage::English);
  switch (sample) {
    case AnswerSample::ChooseOneItem:
    case AnswerSample::ChooseOnePassage:
      // Both single-choice samples get the same lines, although their mouse pages differ.
      text.lines = {QStringLiteral("The example below asks you to choose one answer."),
                    QStringLiteral("Press the Space bar to move the arrow to the next choice (hold Shift to move it "
                                   "back).  Press Enter to choose the answer the arrow points at."),
                    QStringLiteral("Pressing Enter on your answer again takes it back.")};
      break;
    case AnswerSample::SelectAll:
      text.lines = {QStringLiteral("Some questions let you choose more than one answer."),
                    QStringLiteral("Press the Space bar to move to the next answer and Enter to choose it or take it "
                                   "back.")};
      break;
    case AnswerSample::SelectCode:
    case AnswerSample::SelectTopic:
      // value(0) gives an empty string instead of failing if the base page had no lines; for
      // SelectCode the first line stays "Some questions offer their codes in a drop-down list."
      text.lines = {text.lines.value(0),
                    QStringLiteral("Use the up and down arrow keys to move to the line you want, then press Enter.")};
      break;
    case AnswerSample::EnterCode:
    case AnswerSample::EnterAnswer:
      // Both typed samples share one keyboard line after their own first line.
      text.lines = {text.lines.value(0), QStringLiteral("Type your answer in the box, then press Enter.")};
      break;
  }
  return text;
}

QString testingToolsHeading(HelpLanguage language) {
  return language == HelpLanguage::Spanish ? QStringLiteral("Herramientas de Navegación")
                                           : QStringLiteral("Testing Tools");
}

QStringList scrollingPageLines() {
  // English only, since the function takes no language; the first entry is the page heading and
  // the rest are its lines.
  return {QStringLiteral("How to Scroll"),
          QStringLiteral("When a passage is longer than its box, a scroll bar stands at the right of the box."),
          QStringLiteral("Click on the arrows at the ends of the bar to move the text a line at a time, or drag the "
                         "slider to move it further.  Try it on the bar below.")};
}

QString sectionButtonsCaption(HelpLanguage language, bool pictureButtons) {
  // The Spanish caption ignores the button style; only English tells icons from buttons.
  if (language == HelpLanguage::Spanish) return QStringLiteral("Para más información, oprima cualquiera de estos botones");
  return pictureButtons ? QStringLiteral("For other information click on one of the icons below")
                        : QStringLiteral("For other information click on one of the buttons below");
}

QString sectionButtonText(HelpSection section, HelpLanguage language, bool pictureButtons) {
  const bool spanish = language == HelpLanguage::Spanish;
  switch (section) {
    case HelpSection::TestingTools:
      // Spanish texts break at tabs; the English shaped-button texts use \n breaks and an & before
      // the mnemonic letter, as Qt button text does.
      if (spanish) return QStringLiteral("Herramientas\tde\tNavegación");
      return pictureButtons ? QStringLiteral("Testing Tools") : QStringLiteral("&Navigation\nTools");
    case HelpSection::HowToAnswer:
      if (spanish) return QStringLiteral("Cómo\tresponder");
      return pictureButtons ? QStringLiteral("How to Answer") : QStringLiteral("How to\n&Answer");
    case HelpSection::HowToScroll:
      // HowToScroll has no Spanish branch, so both languages get these English texts.
      return pictureButtons ? QStringLiteral("How to Scroll") : QStringLiteral("How to\n&Scroll");
  }
  // Reached only for a value outside the enum.
  return {};
}

QString returnButtonText(HelpLanguage language, bool pictureButtons) {
  if (language == HelpLanguage::Spanish) return QStringLiteral("Regresar");
  // The shaped return button breaks into three lines, while the picture style uses one line with
  // no mnemonic.
  return pictureButtons ? QStringLiteral("Return to where I was") : QStringLiteral("&Return to\nwhere I \nwas");
}

}  // namespace delivery
