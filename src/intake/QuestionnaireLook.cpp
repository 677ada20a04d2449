/*
 * Fills a QuestionnaireLook from one of two setting sources, then makes its fields agree. Preview
 * reads the station's ZOLTTA settings, and testing reads ZOLTCPT and its current testing-options
 * section. After that, the variant is cut to one character, the button style limits the indicator
 * and keyboard modes, and a non-inverted highlight forces black.
 */
#include "intake/QuestionnaireLook.h"

#include "core/ZoltCptSettings.h"
#include "core/ZoltOptsSettings.h"
#include "core/ZoltTaIniSettings.h"
#include "delivery/AnswerHighlightColour.h"

namespace intake {

QColor QuestionnaireLook::highlight() const { return delivery::highlightColour(colour); }

QuestionnaireLook ReadQuestionnaireLook(const QString& stationDir, bool preview) {
  QuestionnaireLook look;
  if (preview) {
    const core::ZoltTaIniSettings settings = core::ZoltTaIniSettings::in(stationDir);
    const core::Appearance appearance = settings.get(core::ZoltTaIniSettings::TestScreens);
    look.indicatorMethod = appearance.indicatorMethod;
    look.colour = appearance.backgroundColor;
    look.outline = appearance.itemOutline;
    look.invert = appearance.itemInvert;
    look.variant = settings.get(core::ZoltTaIniSettings::QuestionnaireVersion);
  } else {
    using S = core::ZoltCptSettings;
    const S settings = S::in(stationDir);
    const core::SettingsSection options = settings.section(QString::fromLatin1(S::kCurrentTestingOptions));
    const core::FamilyAppearanceKeys& keys = core::ZoltOptsSettings::Gene;
    // A Mouse_Key of 0 means keyboard only; CPT Buttons of 0 means plain buttons.
    look.keyboardOnly = settings.get(S::CurrentMouseKey) == 0;
    look.noCptButtons = settings.get(S::CurrentCptButtons) == 0;
    look.indicatorMethod = options.get(keys.indicator);
    look.colour = options.get(keys.color);
    look.outline = options.get(keys.outline);
    look.invert = options.get(keys.invert);
    look.variant = settings.get(S::CurrentQuestionnaireVersion);
  }
  // A value of " 3b" becomes "3"; an empty setting stays empty.
  look.variant = look.variant.trimmed().left(1);
  // Plain buttons have no arrows or inversion. Any arrow method other than the single moving one
  // turns keyboard-only off, so keysAnswer() then returns false.
  if (look.noCptButtons) {
    look.invert = 0;
    look.indicatorMethod = 0;
  } else if (look.indicatorMethod != 0) {
    look.keyboardOnly = false;
  }
  // This runs after the button rule, so plain buttons always end with colour 3 (black).
  if (look.invert == 0) look.colour = 3;
  return look;
}

}  // namespace intake
