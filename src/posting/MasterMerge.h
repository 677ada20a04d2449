#pragma once
// The merge of session records into the college's period masters: one record
// at a time, sought in the step's master by its key, updated in place by the
// copy rules when found (student, address and questionnaire masters only),
// appended otherwise. A record is never appended twice for the same key.
// On a local station every new master record also goes to the backup table
// of the same name in DATA000 (ADT), and a merged student keeps its one
// STUDLOOK record per testing period up to date.
//
// The master tables stay open (shared) while the merge lives; no lock is held
// between records, so several stations merge into one period at a time.
//
// A merge cut off by a failing disk or a power cut is finished by the next
// one at the station: each new master record with its backup copy, and each
// record updated in place, is announced in the merge journal (a file beside
// the session tables) before its first write, and a journal left behind is
// settled before anything else is merged. Posting the session again then
// leaves the masters as one uninterrupted merge would have.

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/OpenTableWithRetry.h"
#include "xbase/table.h"

namespace posting {

// The seven merge steps, session table to master table.
struct MergeStep {
  int number = 0;
  QString session;    // in StationDir ("STUDENT")
  QString master;     // in the period master folder ("STUDMAST")
  QString dateField;  // the record's own date ("TESTDATE")
  QString seekTag;    // "SSN" keyed on SSN, or "SSNCODE" keyed on SSN, CODE and DATE
};

// The merge journal's file name, in the folder of the session tables.
inline constexpr char kMergeJournalName[] = "MERGE.JNL";

constexpr int kFirstMergeStep = 1;
constexpr int kLastMergeStep = 7;

// REQUIRES: kFirstMergeStep <= step <= kLastMergeStep.
const MergeStep& MergeStepOf(int step);

// Step 4 posts only the score codes the station reports: the CPT codes S21 to
// S28 and S39 when DisplayCptOptions, the COMPASS codes S71 to S80 when
// DisplayCompassOptions, and every code from S16 on after the study-skills
// inventory (QuestionnaireKind 4).
bool ScoreCodeIsPosted(const QString& code, bool displayCptOptions, bool displayCompassOptions,
                       int questionnaireKind);

struct MasterMergeOptions {
  QString dataDir;                 // drive text ending in "\"
  bool localStation = true;        // not RemoteMode: DATA000 backups and STUDLOOK
  bool updateQuestionnaire = false;
  bool updateAddress = false;
  // STUDLOOK is kept for the periods below this number: class-diagnostics
  // periods (900 and above) have none during the session.
  int studentLookupBelow = 900;
};

class MasterMerge {
 public:
  explicit MasterMerge(MasterMergeOptions options);
  ~MasterMerge();
  MasterMerge(const MasterMerge&) = delete;
  MasterMerge& operator=(const MasterMerge&) = delete;

  // Merges the current record of `session`, a table of the step's session
  // layout, into the step's master of `period`. Answers whether a new master
  // record was appended. Throws core::ProgramTerminated when a master cannot
  // be opened, xbase::Error for the engine's other failures.
  bool post(int step, const xbase::Table& session, int period);

  // The assessment record into ASSEMAST of `period` as well (a test posted to
  // an auxiliary period besides the main one): appended when its key is not
  // there, without a backup copy.
  bool postAssessmentCopy(const xbase::Table& session, int period);

  // DataDir + "DATA" + the period in three digits + "\".
  QString masterFolder(int period) const;

 private:
  xbase::Table& table(const QString& folder, const QString& name, xbase::TableKind kind);
  bool seek(xbase::Table& master, const MergeStep& step, const xbase::Table& session);
  // The session record as a new record of `master` (in `folder`) and of its
  // backup, under the journal.
  void appendWithBackup(const std::string& journal, const MergeStep& step, const QString& folder,
                        const xbase::Table& session, xbase::Table& master);
  // Posts the edit of `record` (table `name` in `folder`) under the journal;
  // `key`: the fields that tell the record.
  void postEdit(const std::string& journal, const QString& folder, const QString& name,
                const std::vector<std::string>& key, xbase::Table& record);
  // Finishes the change a journal left behind announces, and removes it.
  void settleJournal(const std::string& journal);
  void updateStudentLookup(const std::string& journal, const xbase::Table& student, int period);

  MasterMergeOptions m_options;
  std::map<QString, std::unique_ptr<core::TableComponent>> m_tables;  // by upper-case file text
};

}  // namespace posting
