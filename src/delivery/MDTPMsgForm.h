#pragma once
// The item tutorial TMDTPMsgForm: eleven instruction pages whose texts follow
// the tutorial kind, the two practice items of TU02T00 drawn as the item
// screen draws items, and the tutorial's own clock, which starts on the
// practice page and ends the tutorial when it runs out. Start Test on the
// last page closes it; the tutorial cannot be quit.
//
// Controls (objectName): TitlePanel with lblTimeRemaining; pnlPage with
// lblPageTitle, lblHeading, lblPageText, lblSmallPrint, pnlToolbarPage (page
// 5: ImgTool<Role> and lblTool<Role>), pnlPractice (lblInstruction and the
// item area ItemArea), btnYes, btnNo; the toolbar pnlToolbar (Toolbar.h);
// btnStartTest or PanelStartTest.

#include <QString>
#include <array>
#include <functional>

#include "core/SessionContext.h"
#include "delivery/ItemLayoutContent.h"
#include "delivery/MDTPViewForm.h"
#include "delivery/TestScreenClock.h"
#include "delivery/Toolbar.h"
#include "delivery/TutorialPages.h"
#include "widgets/ExamineeScreen.h"

class QFrame;
class QLabel;
class QPushButton;

namespace widgets {
class CaptionPanel;
class TitlePanel;
}  // namespace widgets

namespace delivery {

class ItemLayoutView;

// The item screen's look (options, control set, keys) and the two switches
// of ZOLT_TA.ini in WorkDir that change the tutorial's pages.
struct ItemTutorialOptions {
  ItemScreenLook look;
  bool removeTimeButton = false;
  bool removePpReferences = false;
};
ItemTutorialOptions readItemTutorialOptions(core::SessionState& state, bool testingMode);

// The practice items and the kind, title and first page the tutorial shows.
struct ItemTutorialContent {
  int kind = 0;
  QString title;
  int firstPage = 0;
  std::array<ItemContent, kTutorialPracticeItems> practiceItems{};
  int choiceCount = 4;
};

class TMDTPMsgForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  static constexpr int kPracticeAnswerLength = 100;

  // The dialogs the tutorial opens; empty: the station's own.
  struct Dialogs {
    std::function<void()> help;
    std::function<void()> keyboardHelp;
    std::function<void()> quitExplanation;
    // Answers the practice item to show (1 or 2), or 0 to stay.
    std::function<int(const QString& practiceAnswers, int currentItem)> answerList;
  };

  // REQUIRES: session outlives the screen.
  TMDTPMsgForm(const ItemTutorialContent& content, const ItemTutorialOptions& options, core::SessionContext& session,
               Dialogs dialogs = {}, QWidget* parent = nullptr);
  ~TMDTPMsgForm() override;

  const TutorialPosition& position() const { return m_navigation.position(); }
  // One character per practice item: blank never shown, "0" left unanswered,
  // else the response chosen. Never written to the response record.
  const QString& practiceAnswers() const { return m_practiceAnswers; }
  const TestScreenClock& clock() const { return m_clock; }
  // Whether Start Test (rather than the clock) closed the tutorial.
  bool startTestChosen() const { return m_startTestChosen; }

  // The controls' actions.
  void btnNextClick();
  void btnBackClick();
  void btnYesClick();
  void btnNoClick();
  void btnStartTestClick();
  void btnQuitClick();
  void btnHelpClick();
  void btnTimeClick();
  void btnListClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildPage();
  void buildToolbarPage();
  void buildToolbar();
  bool isScreenKey(const widgets::ExamineeKey& key) const;
  void toolbarTriggered(ToolbarControl control);
  void showPage();
  void showPracticeItem(bool applyStoredAnswer);
  void storePracticeAnswer();
  void showWarning();
  void showTimeOut();

  core::SessionContext& m_session;
  ItemTutorialContent m_content;
  ItemTutorialOptions m_options;
  Dialogs m_dialogs;
  TutorialNavigation m_navigation;
  TutorialSettings m_settings;
  QString m_practiceAnswers;
  TestScreenClock m_clock;
  bool m_startTestChosen = false;

  widgets::TitlePanel* TitlePanel;
  QLabel* lblTimeRemaining;
  QFrame* pnlPage;
  QLabel* lblPageTitle;
  QLabel* lblHeading;
  QLabel* lblPageText;
  QLabel* lblSmallPrint;
  QFrame* pnlToolbarPage;
  QFrame* pnlPractice;
  QLabel* lblInstruction;
  ItemLayoutView* ItemArea;
  QPushButton* btnYes;
  QPushButton* btnNo;
  TestToolbar* pnlToolbar;
  QPushButton* btnStartTest;
  widgets::CaptionPanel* PanelStartTest;
};

}  // namespace delivery
