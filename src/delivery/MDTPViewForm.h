#pragma once
// TMDTPViewForm, the item test screen: one multiple-choice item at a time
// (question, figure and up to five response pictures), answered by mouse or
// keyboard, with Next, Back, the answer list, Help, Time and Quit. In testing
// mode every move and key press saves the answers, the item and the time left
// into the test record and its open-session copy, so the test resumes where
// it stopped.
//
// Controls (objectName): pnlInstruction, the item area pnlItem
// (ItemLayoutView.h), the toolbar (Toolbar.h), the title bar (TestScreen.h).

#include <memory>

#include "core/OpenTableWithRetry.h"
#include "core/TestCatalogue.h"
#include "delivery/AnswerHighlight.h"
#include "delivery/ResponseRecord.h"
#include "delivery/ResponseRecordTable.h"
#include "delivery/TestScreen.h"

namespace delivery {

class ItemLayoutView;

// The appearance of the item screen: the control set and input mode after
// the item screen's own rules (picture buttons: inverted highlight, one arrow,
// method 0; shaped buttons: a method other than 0 leaves the keyboard mode).
struct ItemScreenLook {
  bool keyboardOnly = false;
  bool noCptButtons = false;
  AnswerHighlight highlight;
  bool keyboardHelp = false;       // Help opens the keyboard help
  bool keyboardResponses = false;  // Space and Enter choose responses
  bool mouseResponses = true;

  widgets::ControlSet controlSet() const { return widgets::controlSetFor(noCptButtons, keyboardOnly); }
};
ItemScreenLook itemScreenLook(bool keyboardOnly, bool noCptButtons, AnswerHighlight highlight);
// Testing mode: the input mode and button style of the testing options in
// force (ZOLTCPT.ini in StationDir) go into the state first; the preview keeps
// the session's. The item screen's rules are applied to the state as well.
ItemScreenLook readItemScreenLook(core::SessionState& state, bool testingMode);

class TMDTPViewForm : public TestScreen {
  Q_OBJECT

 public:
  // testingMode false: the preview (nothing read or written in the record).
  TMDTPViewForm(core::SessionContext& session, bool testingMode, QWidget* parent = nullptr);
  ~TMDTPViewForm() override;

  // The opening: options, content table, record. false when the screen is
  // not to be shown (the table is missing or could not be opened; the
  // message was given).
  bool openTest();
  // Whether the tutorial comes first (a new test in testing mode).
  bool tutorialFirst() const { return m_tutorialFirst; }
  // Arms the clock and draws the first item (the resume item).
  void startTest();

  int currentItem() const { return m_item; }
  int itemCount() const { return m_rowCount; }
  const ResponseRecord& responses() const { return m_responses; }
  ItemLayoutView* itemView() const { return m_view; }
  const ItemScreenLook& look() const { return m_look; }
  bool quitConfirmed() const { return m_quitConfirmed; }

  void goNext();
  void goBack();
  void goToItem(int number);
  void openList();
  void quitTest();

 protected:
  void saveState() override;
  void keyPressEvent(QKeyEvent* event) override;
  void testTimedOut() override;

 private:
  TMDTPViewForm(core::SessionContext& session, bool testingMode, const ItemScreenLook& look, QWidget* parent);
  void arrangeToolbar();
  void drawItem(int number);
  // Stores the current item's choice and, in testing mode, writes the record.
  void saveItem(bool complete = false);
  void toolbarTriggered(ToolbarControl which);
  void showHelp();
  // The preview's Print: the screen image on the station's printer.
  void printScreen();
  void finishAfterQuit();

  bool m_testingMode;
  ItemScreenLook m_look;
  core::TestCatalogue m_catalogue;
  int m_catalogueItems = 0;
  int m_choiceCount = 5;
  QString m_testName;
  std::unique_ptr<core::TableComponent> m_content;
  std::unique_ptr<ResponseRecordTable> m_record;
  ResponseRecord m_responses;
  int m_rowCount = 0;
  int m_item = 0;
  int m_resumeItem = 1;
  qint64 m_resumeTimeMs = 0;
  bool m_tutorialFirst = false;
  bool m_quitConfirmed = false;
  bool m_timed = false;
  ItemLayoutView* m_view;
};

}  // namespace delivery
