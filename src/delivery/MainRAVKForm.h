#pragma once
// TMainRAVKForm, the passage test screen of the English placement tests (the
// RAVK tests, the HOLM placement and ESL sections, the BOWR ESL tests): pages
// of positioned rich-text elements in a left and a right scrolling area, a
// tutorial with a timed practice section, then the timed test. Answers are
// chosen by clicking a choice (or its indicator) or by keys; in testing mode
// every answer and key press saves the answers, the question and the time
// left into the test record and its open-session copy, so that a visit broken
// off resumes at the page of its last question.
//
// Controls (objectName): pnlDirections, the areas pnlLeft and pnlRight
// (PassagePageView.h), lblPassage and lblQuestion in the title bar,
// lblContinuedLeft and lblContinuedRight and the Start Test control
// btnStartTest (shaped set) or pnlStartTest (picture set) in the toolbar, and
// the toolbar and title bar of TestScreen.h.

#include <QString>
#include <memory>
#include <optional>

#include "delivery/AnswerHighlight.h"
#include "delivery/PassageContent.h"
#include "delivery/PassageForms.h"
#include "delivery/PassagePaging.h"
#include "delivery/ResponseRecord.h"
#include "delivery/ResponseRecordTable.h"
#include "delivery/TestScreen.h"

class QLabel;

namespace delivery {

class PassagePageView;

class TMainRAVKForm : public TestScreen {
  Q_OBJECT

 public:
  static constexpr int kPracticeLength = 7;

  // testingMode false: the maintenance preview (nothing read from or written
  // to the test record, the shaped buttons, the clock from the catalogue
  // limit). passageTestCount: 1 for the session's first passage test.
  TMainRAVKForm(core::SessionContext& session, int formType, int passageTestCount, bool testingMode,
                QWidget* parent = nullptr);
  ~TMainRAVKForm() override;

  // Catalogue, content and record. false when the screen is not to be shown
  // (the message was given).
  bool openTest();
  // Shows the start page, or the page of the record's last question.
  void startTest();

  const PassageForm& form() const { return m_form; }
  int currentPage() const { return m_page; }
  int currentQuestion() const { return m_question; }
  const ResponseRecord& responses() const { return m_responses; }
  const QString& practiceAnswers() const { return m_practice; }
  PassagePageView* pageView() const { return m_view; }
  const AnswerHighlight& highlight() const { return m_highlight; }
  bool quitConfirmed() const { return m_quitConfirmed; }
  bool completed() const { return m_completed; }
  QString passageText() const;
  QString questionText() const;
  QString directionsText() const;

  void goNext();
  void goPrev();
  // Builds page p with the right area scrolled to rightScroll.
  void showPage(int p, int rightScroll = 0);
  // Clicking choice k of question q ("Q" test, "X" practice).
  void chooseAnswer(QChar prefix, int question, int choice);
  void openList();
  void showHelp();
  void quitTest();
  // The question's page, with the question in view.
  void goToQuestion(int question, bool practice);

 protected:
  void saveState() override;
  void keyPressEvent(QKeyEvent* event) override;
  void testTimedOut() override;
  bool inTutorial() const override { return m_newTest; }

 private:
  void arrangeToolbar();
  void applyToolbar();
  void armClock(qint64 remainingMs);
  void applyClockPhase();
  void applyTitles(const std::vector<const PassageRow*>& rows);
  void reapplyAnswers(const std::vector<const PassageRow*>& rows);
  void updateContinued();
  QChar answerPrefix() const;
  QChar storedAnswer(QChar prefix, int question) const;
  void storeAnswer(QChar prefix, int question, QChar answer);
  // The page's questions of the kind its answers are kept as.
  QList<int> pageQuestions() const;
  void answerByKey(int choice);
  void moveCurrentQuestion(int step);
  void saveRecord(bool complete = false);
  void finish(bool complete);
  void toolbarTriggered(ToolbarControl which);
  qint64 limitMs() const;

  const PassageForm& m_form;
  PassagePaging m_paging;
  bool m_testingMode;
  bool m_removeTimeButton = false;
  AnswerHighlight m_highlight;
  std::optional<PassageContent> m_content;
  std::unique_ptr<ResponseRecordTable> m_record;
  ResponseRecord m_responses;
  QString m_practice = QString(kPracticeLength, u'0');
  int m_page = 0;
  int m_question = 0;
  int m_resumePage = 0;
  int m_resumeQuestion = 0;
  qint64 m_resumeTimeMs = 0;
  bool m_newTest = true;
  bool m_clockRunning = false;
  bool m_testClockArmed = false;
  bool m_quitConfirmed = false;
  bool m_completed = false;
  QLabel* m_directions;
  QLabel* m_passageLabel;
  QLabel* m_questionLabel;
  QLabel* m_continuedLeft;
  QLabel* m_continuedRight;
  QWidget* m_startTest;
  PassagePageView* m_view;
};

}  // namespace delivery
