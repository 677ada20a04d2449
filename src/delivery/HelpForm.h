#pragma once
// The help window THelpForm: the toolbar explained button by button, the way
// the calling screen takes answers with a working sample, and (passage screen
// only) how to scroll. Section buttons on the right switch between them; the
// chosen section's button is disabled.
//
// Controls (objectName): TitlePanel, lblButtonsCaption, the section buttons
// btnTools, btnAnswer, btnScroll, btnReturn (shaped) or PanelTools,
// PanelAnswer, PanelScroll, PanelReturn (picture-button style); the pages
// pnlTools (ImgTool<Role>, lblTool<Role>), pnlAnswer (lblAnswerHeading,
// lblAnswerText, the sample) and pnlScroll (lblScrollText, sbScrollSample).

#include <QChar>
#include <map>

#include "core/SessionContext.h"
#include "delivery/AnswerHighlight.h"
#include "delivery/HelpFormTexts.h"
#include "delivery/HelpScreens.h"
#include "widgets/ExamineeScreen.h"

class QAbstractButton;
class QFrame;
class QLabel;

namespace widgets {
class CaptionPanel;
class TitlePanel;
}  // namespace widgets

namespace delivery {

class HelpChoiceSample;

// What the help window takes from the settings and the session.
struct HelpFormOptions {
  bool pictureButtons = false;
  bool keyboardOnly = false;
  bool removeTimeButton = false;
  AnswerHighlight highlight;
};
HelpFormOptions readHelpFormOptions(const HelpRequest& request, const core::SessionState& state);

class THelpForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  // REQUIRES: session outlives the window.
  THelpForm(const HelpRequest& request, const HelpFormOptions& options, core::SessionContext& session,
            QWidget* parent = nullptr);

  HelpSection section() const { return m_section; }
  void showSection(HelpSection section);
  // The control that opens a section (or returns), in the style in force.
  QWidget* sectionControl(HelpSection section) const { return m_sectionControls.at(section); }
  QWidget* returnControl() const { return m_return; }
  // The "How to Answer" sample with choices; null for the typed samples.
  HelpChoiceSample* choiceSample() const { return m_sample; }

 private:
  QWidget* makeSectionControl(const QString& name, const QString& text, int top, bool picture);
  void buildToolsPage(const HelpRequest& request);
  void buildAnswerPage(const HelpRequest& request);
  void buildScrollPage();

  HelpFormOptions m_options;
  HelpLanguage m_language;
  HelpSection m_section = HelpSection::HowToAnswer;
  std::map<HelpSection, QWidget*> m_sectionControls;
  std::map<HelpSection, QFrame*> m_pages;
  QWidget* m_return = nullptr;
  HelpChoiceSample* m_sample = nullptr;

  widgets::TitlePanel* TitlePanel;
  QLabel* lblButtonsCaption;
};

}  // namespace delivery
