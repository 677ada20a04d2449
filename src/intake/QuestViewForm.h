#pragma once
// TQuestViewForm, "Questionnaire Form": one table-driven screen for every
// questionnaire of the station, the background questionnaire
// (QuestionnaireKind 0) and the three inventories (1 OBRU Index, 2 Career
// Survey, 4 Study Skills Inventory). It shows one question at a time, takes
// the answer by mouse or keyboard, checks it, and writes it at once into the
// registration record or the inventory's test record, so that a visit
// stopped anywhere resumes at the question where it stopped with every
// earlier answer kept. Code questions look their codes up in the college's
// code tables. In preview mode nothing is written and "Quit Preview" closes
// the screen.

#include <QChar>
#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

#include "core/CodeTables.h"
#include "core/QuestionTable.h"
#include "core/SessionContext.h"
#include "core/SessionState.h"
#include "intake/QuestionnaireLook.h"
#include "posting/QuestionnaireRecord.h"
#include "platform/Timer.h"
#include "widgets/ExamineeScreen.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QFrame;

namespace widgets {
class TitlePanel;
}  // namespace widgets

namespace intake {

// The three lookup methods of STDID.ini [Options], and where the period's
// code tables lie (the setup folder of the period of today's date).
struct CodeMethods {
  int highSchool = 3;
  int major = 3;
  int transfer = 3;
  QString periodSetupFolder;
};

// Which questionnaire a kind gives: its table, title and record.
struct QuestionnaireKindInfo {
  QString table;  // the inventories' tables; the background table depends on the variant
  QString title;
  bool inventory = false;
  bool encrypted = false;  // opened with the test-content password
  bool lowered = false;    // the Career Survey and the Study Skills Inventory start 50 pixels lower
};
// Nothing for a kind that is no questionnaire (3).
std::optional<QuestionnaireKindInfo> QuestionnaireKindOf(int kind);

// The skip rule of the background questionnaire's third edition: question 25
// (Q24, the transfer college) is not asked of an examinee who answered Q23
// with 2 (no transfer).
bool SkipsQuestion(int n, const QString& questionId, const QString& tableVersion, const QString& q23);

class TQuestViewForm : public widgets::ExamineeScreen {
  Q_OBJECT

 public:
  struct Dialogs {
    std::function<void(QChar topic)> help;                  // S, M, C; D a method-3 list, E another list
    std::function<void(const QString& lines)> answerRequired;
    // The Career Survey's clock messages: the box's title, its two lines and
    // the caption of its return control.
    std::function<void(const QString& title, const QString& lines, const QString& returnCaption)> clockMessage;
  };

  // The Career Survey's time: 10 minutes and a second from question 1.
  static constexpr qint64 kCareerSurveyMs = 10 * 60 * 1000 + 1000;

  // Reads the question table (and, for the background questionnaire, the
  // variant and the code tables). REQUIRES: state outlives the screen.
  TQuestViewForm(core::SessionState& state, int kind, CodeMethods methods, bool preview, widgets::KeyGuard keyGuard,
                 Dialogs dialogs, QWidget* parent = nullptr);
  ~TQuestViewForm() override;

  // Empty when the screen can be shown; otherwise what to tell the person
  // (a table not installed, a damaged table), and the screen is not shown.
  const QString& refusal() const { return m_refusal; }

  // 0 the introduction page of an inventory.
  int questionNumber() const { return m_n; }
  int questionCount() const { return static_cast<int>(m_questions.size()); }
  const core::Question* currentQuestion() const;
  // The answer text of the question on display.
  QString answerText() const;
  // Whether the examinee moved past the last question.
  bool finished() const { return m_finished; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct CodeLookup {
    int method = 0;
    std::optional<core::CodeTableLayout> layout;
    QList<core::CodeEntry> entries;
  };

  void readQuestions();
  void writeOpeningValues();
  void showIntroduction();
  void showQuestion(int n, int direction);
  void clearQuestion();
  void buildResponses(const core::Question& question);
  void buildCodeEntry(const core::Question& question, const QString& stored);
  void applyStoredAnswer(const core::Question& question, const QString& stored);
  void toggleResponse(int index);
  void refreshHighlight();
  void placeIndicator();
  bool acceptAnswer(int direction);
  QString enteredCode() const;
  void move(int direction);
  void btnNextClick() { move(+1); }
  void btnBackClick() { move(-1); }
  void btnHelpClick();
  CodeLookup lookupFor(const core::Question& question) const;
  bool testing() const { return !m_preview; }
  // The Career Survey's clock: armed at question 1, a warning with under a
  // minute left, the end of the survey when the time is up.
  void armClock();
  void clockTick();
  void showTimeRemaining(qint64 ms);

  core::SessionState& m_state;
  int m_kind;
  QuestionnaireKindInfo m_info;
  CodeMethods m_methods;
  bool m_preview;
  Dialogs m_dialogs;
  QuestionnaireLook m_look;
  posting::QuestionnaireRecord m_record;
  QString m_refusal;
  QString m_tableName;
  QString m_tableVersion;
  QList<core::Question> m_questions;
  int m_n = 0;
  bool m_started = false;
  bool m_finished = false;

  // The question on display.
  QList<bool> m_chosen;
  int m_pointer = 0;
  CodeLookup m_lookup;
  QString m_storedCode;

  widgets::TitlePanel* TitlePanel;
  QLabel* lblIntro;
  QLabel* memQuestion;
  QList<QLabel*> m_responseLabels;
  QList<QLabel*> m_indicators;
  QLabel* AnswerIndicator;
  QFrame* SelectionFrame;
  QLineEdit* edCode = nullptr;
  QComboBox* cbCode = nullptr;
  QLineEdit* edCodeName = nullptr;
  QAbstractButton* btnNext;
  QAbstractButton* btnBack;
  QAbstractButton* btnHelp;
  QAbstractButton* btnQuitPreview = nullptr;
  QLabel* lblDirections;
  QLabel* lblTimeRemaining;
  platform::Timer m_clock;
  QDateTime m_deadline;
  bool m_warned = false;
};

// The background questionnaire's lookup methods from STDID.ini, and the
// setup folder of the visit's period.
CodeMethods ReadCodeMethods(core::SessionContext& session);

// Shows the questionnaire of state.QuestionnaireKind; a table that is not
// installed or is damaged is reported and nothing is shown. Answers whether
// the examinee moved past the last question.
bool ShowQuestionnaire(core::SessionContext& session, const TQuestViewForm::Dialogs& dialogs = {});
// The maintenance preview: the same screen for any of the four kinds, writing
// nothing.
void ShowQuestionnairePreview(core::SessionContext& session, int kind, const TQuestViewForm::Dialogs& dialogs = {});

}  // namespace intake
