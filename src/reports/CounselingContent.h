#pragma once
// What the counseling report prints about the examinee, gathered from the
// session tables (STUDENT, QUESTION, ADDRESS), the background question table
// and the college's code tables: the identity block, the address block, the
// captions of the questions the college marked for printing with their
// answers, and the information topics asked for.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/SessionState.h"

namespace reports {

// setupsch.dbf of SetDir (all 0 when missing).
struct CollegeFlags {
  QString title;  // SchTitle, first 60 characters
  int idNumberLine = 0;   // SchFlag2: 2-4 adds "ID Number"
  int majorFooter = 0;    // SchFlag5: 5 prints the major's statement as footer
  int idLabel = 0;        // SchFlag11: 6 labels the ID "ID: "
  int specialForms = 0;   // SchFlag16: 2 special Q4/Q1, 5 ID without dashes
  int idShown = 0;        // SchFlag17: 6 last four characters, 7 none
  int ethnicity = 0;      // SchFlag27: above 1 takes it from SPECIAL6
  static CollegeFlags read(const QString& setDir);
};

struct QuestionCaption {
  QString id;
  QString text;  // Q_R_STRING + ":", then the answer
};

struct CounselingContent {
  QList<QuestionCaption> captions;  // printable questions, question order
  QStringList left;                 // identity
  QStringList right;                // address
  QStringList information;          // information lines, from the top
  QString idLine;                   // the left block's ID line (running header)

  bool printable(const QString& id) const;
  QString caption(const QString& id) const;  // "" when not printable
};

// The ethnicity list of SPECIAL6 ("110000" ...): the chosen groups joined by
// ", ", short forms when more than one, cut to 38 characters + "..." when it
// grows beyond 41.
QString EthnicGroups(const QString& special6);

// An information topic as one or two lines: up to 22 characters in upper case;
// longer, split after the last blank within the first 22 (the second line
// indented by five blanks).
QStringList InformationLines(const QString& topic);

// Age in whole years on the day given; birthDate "mm/dd/yyyy".
int AgeOn(const QString& birthDate, const QDate& day);

CounselingContent GatherCounselingContent(const core::SessionState& state, const QString& setupFolder,
                                          const CollegeFlags& flags);

}  // namespace reports
