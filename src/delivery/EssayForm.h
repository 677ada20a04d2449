#pragma once
// TEssayForm, the writing sample ("Writing Sample"): pages of directions, then
// the prompt chosen by the branching profile above the writing box, under a
// time limit without a one-minute warning. In testing mode the record
// TEMPESSA keeps the time left at every key press and the essay's text every
// few seconds (and at the close), in the station and in the open-session
// copy, so that a visit broken off, even by a crash, resumes in the writing
// phase with its text and its time.
//
// Controls (objectName): pgDirections with memoDirections, pgWriting with
// memoPrompt and memoEssay (EssayEditor.h), lblNotice, btnTopic ("&Hide
// Topic") and the Start Test control btnStartTest in the toolbar, and the
// toolbar and title bar of TestScreen.h.

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "delivery/EssayPrompts.h"
#include "delivery/EssayRecordTable.h"
#include "delivery/TestScreen.h"
#include "platform/Timer.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace delivery {

class EssayEditor;

class TEssayForm : public TestScreen {
  Q_OBJECT

 public:
  // The text is written to the record and its open-session copy at most
  // this long after it was typed.
  static constexpr int kSaveIntervalMs = 3000;

  enum class Phase { Directions = 1, Writing = 2 };

  // testingMode false: the maintenance preview (nothing recorded);
  // setupPreview: placeholder texts for an empty prompt table.
  TEssayForm(core::SessionContext& session, int promptNumber, bool testingMode, bool setupPreview = false,
             QWidget* parent = nullptr);
  ~TEssayForm() override;

  // Prompt table and record. false when the screen is not to be shown (the
  // message was given and SessionGo cleared).
  bool openTest();
  // Shows the directions, or the writing phase of a resumed essay.
  void startTest();

  Phase phase() const { return m_phase; }
  int directionsPage() const { return m_directionsPage; }
  int directionsPageCount() const { return static_cast<int>(m_directions.size()); }
  EssayEditor* editor() const { return m_editor; }
  QString promptText() const;
  QString directionsText() const;
  QString notice() const;
  bool topicHidden() const { return m_topicHidden; }
  bool quitConfirmed() const { return m_quitConfirmed; }

  void goNext();
  void goBack();
  void startWriting();
  void toggleTopic();
  void quitTest();

 protected:
  void saveState() override;
  void testTimedOut() override;
  void done(int result) override;

 private:
  void showDirections(int page);
  void applyToolbar();
  void saveTime();
  void saveText();
  void toolbarTriggered(ToolbarControl which);
  bool eventFilter(QObject* watched, QEvent* event) override;

  int m_promptNumber;
  bool m_testingMode;
  bool m_setupPreview;
  bool m_removeTimeButton = false;
  int m_limitMinutes = 0;
  qint64 m_availableMs = 0;
  std::optional<EssayPrompts> m_prompts;
  QList<QByteArray> m_directions;
  std::unique_ptr<EssayRecordTable> m_record;
  Phase m_phase = Phase::Directions;
  int m_directionsPage = 0;
  bool m_promptLocated = false;
  bool m_clockStarted = false;
  bool m_topicHidden = false;
  bool m_quitConfirmed = false;
  bool m_closing = false;
  QString m_savedText;
  // Before any widget: the screen filters the application's events, and
  // its filter looks at the prompt.
  QTextEdit* m_directionsView = nullptr;
  QTextEdit* m_promptView = nullptr;
  EssayEditor* m_editor = nullptr;
  QStackedWidget* m_pages;
  QLabel* m_notice;
  QPushButton* m_topic;
  QPushButton* m_startTest;
  platform::Timer m_saveTimer;
};

}  // namespace delivery
