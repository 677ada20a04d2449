#pragma once
// The background questionnaire ZOLTQUES: one record per line of text, first a
// question's lines, then its responses, then its caption for the counseling
// report. CPTCODE carries the Accuplacer answer codes of responses and, on a
// caption, the position of a question in the downloaded record.

#include <QString>
#include <QStringList>
#include <vector>

#include "democollege/DemoFolders.h"

namespace democollege {

struct DemoQuestion {
  QString id;        // the registration field that receives the answer
  char type;         // 'S' single, 'M' multiple, 'C' code
  QStringList text;  // question lines
  QStringList responses;
  QString caption;                 // counseling-report caption
  QStringList responseCodes = {};  // Accuplacer answer code per response ("" none)
  int omitResponse = 0;            // the response that means "omit", 0 none
  int downloadPosition = 0;        // position in the downloaded record, 0 none
  bool onCounselingReport = true;  // PRINT: the counselor sees the answer
};

const std::vector<DemoQuestion>& DemoQuestions();

void WriteQuestionnaire(const QString& testFolder);

}  // namespace democollege
