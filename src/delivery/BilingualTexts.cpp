/*
 * Picks the bilingual screen's clock, warning and quit-dialog strings by language. Spanish gets
 * the Spanish text, and any other language gets English. bilingualQuitUse builds on QuitDialogUse.
 * On a test page, English keeps the default lines and captions unchanged, while Spanish replaces
 * the lines and both captions. On a practice page it starts from QuitDialogUse::practicePage() and
 * sets the explanation's lines, its left offset and the return caption for the language.
 */
#include "delivery/BilingualTexts.h"

namespace delivery {
namespace {

bool spanish(BilingualLanguage language) { return language == BilingualLanguage::Spanish; }

}  // namespace

QString bilingualClockLead(BilingualLanguage language) {
  return spanish(language) ? QStringLiteral("Tiempo restante: ") : QStringLiteral("Time Remaining: ");
}

QString bilingualClockSeconds(BilingualLanguage language) {
  return spanish(language) ? QStringLiteral(" seg") : QStringLiteral(" sec");
}

// The four texts follow the order of TestScreen::WarningTexts' members, and both branches must
// keep that order.
TestScreen::WarningTexts bilingualWarning(BilingualLanguage language) {
  if (spanish(language))
    return {QStringLiteral("Tiempo restante"), QStringLiteral("Le queda 1 minuto para"),
            QStringLiteral("terminar la evaluación."), QStringLiteral("Regresar")};
  return {QStringLiteral("Time Remaining"), QStringLiteral("You have 1 minute remaining to"),
          QStringLiteral("finish this part of the test."), QStringLiteral("Return to Test")};
}

QuitDialogUse bilingualQuitUse(BilingualLanguage language, bool practicePage) {
  // An English test page returns a default-constructed QuitDialogUse untouched.
  if (!practicePage) {
    QuitDialogUse use;
    if (spanish(language)) {
      use.lines = {QStringLiteral("¿Está seguro(a) de que quiere terminar?"),
                   QStringLiteral("Si termina ahora no se permitirá hacer más cambios.")};
      use.returnCaption = QStringLiteral("Regresar");
      // Only the quit caption carries an accelerator on the Spanish test page.
      use.quitCaption = QStringLiteral("&Terminar");
    }
    return use;
  }
  // The practice-page dialog explains the Quit button rather than asking to quit; only its
  // explanation and return caption change here.
  QuitDialogUse use = QuitDialogUse::practicePage();
  if (spanish(language)) {
    // The Spanish explanation starts 15 from the left and the English one 25.
    use.explanationLeft = 15;
    use.explanation = {QStringLiteral("Ha oprimido el botón \"Quit\".  Durante la evaluación,"),
                       QStringLiteral("si oprime este botón, se le permitirá terminar la"),
                       QStringLiteral("evaluación.  Se espera que usted sólo oprima este"),
                       QStringLiteral("botón cuando haya acabado.  Una vez oprima este botón,"),
                       QStringLiteral("no podrá regresar a la evaluación."),
                       QString(),
                       QStringLiteral("Si realmente quiere terminar la evaluación, llame al (la)"),
                       QStringLiteral("encargado(a) de este centro o a su examinador(a).")};
    use.returnCaption = QStringLiteral("&Regresar");
  } else {
    use.explanationLeft = 25;
    use.explanation = {QStringLiteral("You clicked on the Quit Test button.  During the"),
                       QStringLiteral("actual test, clicking on this button will allow you"),
                       QStringLiteral("to quit the test at any time.  You normally do not"),
                       QStringLiteral("click on it until you finish.  Once you have quit"),
                       QStringLiteral("the test, you cannot go back."),
                       QString(),
                       QStringLiteral("If you really want to quit the test now, contact a"),
                       QStringLiteral("test worker.")};
    use.returnCaption = QStringLiteral("&Return to Test");
  }
  return use;
}

}  // namespace delivery
