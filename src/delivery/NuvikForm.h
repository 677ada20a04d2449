#pragma once
// TNuvikForm, the bilingual test screen of the NUVIK 1-4 English-skills tests
// (and the ability-to-benefit forms 91-94) and the XOV Spanish placement
// tests A and B: pages of rich-text rows nested in panels on the passage
// screen's page layout, a tutorial in English or, for XOV, in Spanish, a timed
// practice, then the timed test. When the examinee chooses Spanish every text
// of the screen (labels, clock, quit dialog, help, list) follows. In testing
// mode every answer saves the answers, the question and the time left into
// the test record and its open-session copy.
//
// Controls (objectName): the page area pnlPage (PassagePageView's pnlLeft
// inside), lblPage and lblQuestion in the title bar, lblLegal and the Start
// Test control btnStartTest (shaped set) or pnlStartTest (picture set) in the
// toolbar, and the toolbar and title bar of TestScreen.h.

#include <QString>
#include <memory>
#include <optional>

#include "delivery/AnswerHighlight.h"
#include "delivery/BilingualContent.h"
#include "delivery/BilingualForms.h"
#include "delivery/ResponseRecord.h"
#include "delivery/ResponseRecordTable.h"
#include "delivery/TestScreen.h"

class QLabel;

namespace delivery {

class BilingualPage;
class PassagePageView;

class TNuvikForm : public TestScreen {
  Q_OBJECT

 public:
  // kind: 0-3 NUVIK 1-4, 4 XOV A, 5 XOV B. testingMode false: the maintenance
  // preview (nothing read from or written to the test record).
  TNuvikForm(core::SessionContext& session, int kind, bool testingMode, QWidget* parent = nullptr);
  ~TNuvikForm() override;

  // Content and record. false when the screen is not to be shown (the
  // message was given and SessionGo cleared).
  bool openTest();
  // Shows page 1, or the page of the record's last question.
  void startTest();

  const BilingualForm& form() const { return m_form; }
  int currentPage() const { return m_page; }
  int currentQuestion() const { return m_question; }
  const ResponseRecord& responses() const { return m_responses; }
  const QString& practiceAnswers() const { return m_practice; }
  BilingualLanguage language() const { return m_language; }
  const BilingualPage& page() const { return *m_pageLayout; }
  bool quitConfirmed() const { return m_quitConfirmed; }
  QString pageText() const;
  QString questionText() const;

  void goNext();
  void goBack();
  // The Start Test control: the clock starts afresh from the record.
  void startTestPressed();
  void showPage(int p);
  // Clicking choice k of question q ("Q" test, "X" practice; 100 for "00").
  void chooseAnswer(QChar prefix, int question, int choice);
  void setLanguage(BilingualLanguage language);
  void openList();
  void showHelp();
  void quitTest();
  // The test question's page.
  void goToQuestion(int question);

 protected:
  void saveState() override;
  void testTimedOut() override;
  bool inTutorial() const override { return m_newTest; }

 private:
  void applyToolbar();
  void applyClockPhase();
  void applyLanguage();
  void reapplyAnswers();
  QChar answerPrefix() const;
  QChar storedAnswer(QChar prefix, int question) const;
  void storeAnswer(QChar prefix, int question, QChar answer);
  void saveRecord(bool complete = false);
  void finish();
  void toolbarTriggered(ToolbarControl which);
  qint64 limitMs() const;
  bool spanish() const { return m_language == BilingualLanguage::Spanish; }

  const BilingualForm& m_form;
  bool m_testingMode;
  bool m_removeTimeButton = false;
  AnswerHighlight m_highlight;
  std::optional<BilingualContent> m_content;
  std::unique_ptr<ResponseRecordTable> m_record;
  ResponseRecord m_responses;
  QString m_practice = QString(kBilingualPracticeLength, u'0');
  BilingualLanguage m_language = BilingualLanguage::English;
  int m_page = 0;
  int m_question = 0;
  int m_resumePage = 1;
  qint64 m_resumeTimeMs = 0;
  bool m_newTest = true;
  bool m_clockRunning = false;
  bool m_quitConfirmed = false;
  QLabel* m_pageLabel = nullptr;
  QLabel* m_questionLabel = nullptr;
  QLabel* m_legal;
  QWidget* m_startTest;
  PassagePageView* m_view;
  BilingualPage* m_pageLayout;
};

}  // namespace delivery
