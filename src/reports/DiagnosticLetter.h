#pragma once
// The diagnostic letter's content and its page: how an item test went topic
// by topic (mastered, close to mastery, in need of substantial review) from
// the test catalogue and the session's ASSESS record, drawn in the print
// layout (Times New Roman 12, for paper) or the screen layout (11 points,
// columns 0.88 inch further left, for the examinee's screen).

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/SessionState.h"
#include "reports/PageDocument.h"

namespace reports {

struct DiagnosticTopic {
  QString name;
  int score = 0;
  int mastery = 0;
  int items = 0;
};

struct DiagnosticLetterData {
  QString name;        // "Ana Rivera"
  QString id;          // 3-2-4 form
  QString testCode;    // catalogue text 3, for the footer
  QString testName;    // catalogue text 5
  QDate testDate;
  int correct = 0;
  int items = 0;
  QList<DiagnosticTopic> topics;
  QString variant;     // SPECIAL1, for the closing text
  bool preview = false;

  // CORRECT x 100 / items, halves to the even neighbour; 0 without items.
  int percentage() const;
};

// The letter of the session's test TestNumber / TestCode for TestDate;
// nothing when ASSESS holds no record of the test on that day.
std::optional<DiagnosticLetterData> ReadDiagnosticLetterData(const core::SessionState& state);

// The letter of a previewed item test: the catalogue's names and topic sizes
// with the preview run's count, number of items and topic scores, for "Your
// Name", 999-99-9999 and today.
DiagnosticLetterData PreviewDiagnosticLetterData(const core::SessionState& state, int testNumber, int correct, int items,
                                                 const QList<int>& topicScores);

enum class DiagnosticLayout { Print, Screen };

// The page description. Placements and the closing text are printed only in
// the print layout.
PageDocument DiagnosticLetterDocument(const core::SessionState& state, const std::optional<DiagnosticLetterData>& data,
                                      DiagnosticLayout layout);

}  // namespace reports
