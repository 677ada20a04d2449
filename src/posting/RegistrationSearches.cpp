/*
 * Read-only lookups in the period masters of each given folder: STUDMAST by name for the duplicate
 * check, SCORMAST and ASSEMAST by ID for the retest counts. openMaster gives each search its own
 * read-only component ordered on a tag. forEachRecordOf seeks the SSN tag and walks on while the
 * trimmed SSN still matches. CountRetests builds one counter per distinct retest code and adds to
 * it from every folder, so attempts in several periods add up.
 */
#include "posting/RegistrationSearches.h"

#include "core/OpenTableWithRetry.h"
#include "core/TextHelpers.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace posting {
namespace {

QString fieldText(const xbase::Table& table, const char* field) {
  return QString::fromLatin1(table.getTrimmed(field));
}

// The master opened shared and read-only in the given tag order, or nothing
// when its file is missing.
std::optional<core::TableComponent> openMaster(const QString& folder, const QString& name, const char* tag) {
  core::TableComponent master(folder, name);
  if (!platform::fileExists(master.fileText())) return std::nullopt;
  master.options().access = xbase::AccessMode::ReadOnly;
  core::OpenTableOrTerminate(master);
  master->indexes().setOrder(tag);
  return master;
}

// Calls visit for every record of the examinee in the master, in tag SSN order.
template <typename Visit>
void forEachRecordOf(const QString& folder, const QString& name, const QString& formattedId, Visit visit) {
  std::optional<core::TableComponent> master = openMaster(folder, name, "SSN");
  if (!master) return;
  xbase::Table& table = master->table();
  // A failed seek means no visits; afterwards the walk stops at the first record whose trimmed SSN
  // differs, so only the examinee's run in SSN order is visited.
  if (!table.indexes().seekFields({{"SSN", formattedId.toStdString()}})) return;
  for (; !table.eof() && fieldText(table, "SSN") == formattedId.trimmed(); table.next()) visit(table);
}

// The LNAME tag's key for the names: each padded to its field's width, as
// the key expression joins them.
std::string nameKey(const xbase::Table& table, const QString& last, const QString& first) {
  // value() throws when LNAME or FNAME is absent. Padding makes the text match the key's joined
  // layout: with an LNAME width of 20, "SMITH" gets 15 blanks before the first name.
  const auto width = [&](const char* field) { return table.field(table.fieldIndex(field).value()).length; };
  return (core::PadRight(last, width("LNAME")) + core::PadRight(first, width("FNAME"))).toLatin1().toStdString();
}

// Answers -1 when no counter has the code.
int indexOfCount(const QList<RetestCount>& counts, const QString& code) {
  for (int i = 0; i < counts.size(); ++i)
    if (counts[i].code == code) return i;
  return -1;
}

}  // namespace

bool SameNameOtherIdFound(const QStringList& masterFolders, const QString& lastName, const QString& firstName,
                          const QString& formattedId) {
  // Trimmed and upper-cased to match both the key and the upper-cased field texts compared below.
  const QString last = lastName.trimmed().toUpper();
  const QString first = firstName.trimmed().toUpper();
  const QString ownId = formattedId.trimmed();
  bool otherSeen = false;
  for (const QString& folder : masterFolders) {
    std::optional<core::TableComponent> master = openMaster(folder, QStringLiteral("STUDMAST"), "LNAME");
    if (!master) continue;
    xbase::Table& table = master->table();
    // A failed seek passes on to the next folder.
    if (!table.indexes().seek(nameKey(table, last, first))) continue;
    for (; !table.eof(); table.next()) {
      // The walk leaves the run of equal names at the first record with another name.
      if (fieldText(table, "LNAME").toUpper() != last || fieldText(table, "FNAME").toUpper() != first) break;
      // The examinee's own ID anywhere answers false at once, even if another ID under the name
      // was already seen in this or an earlier folder.
      if (fieldText(table, "SSN") == ownId) return false;
      otherSeen = true;
    }
  }
  // True only when a folder showed the name under another ID and no folder reached showed it under
  // the examinee's own.
  return otherSeen;
}

QList<RetestCount> CountRetests(const QStringList& masterFolders, const QString& formattedId,
                                const core::SessionState& state, const QString& chosenCode) {
  QList<RetestCount> counts;
  for (int i = 0; i < state.RetestCodes.size(); ++i) {
    const QString code = state.RetestCodes[i].trimmed();
    // A repeated code keeps its first counter and allowed number.
    if (indexOfCount(counts, code) >= 0) continue;
    // A code without a RetestNumbers entry gets allowed 0. For example, codes {"MATH","MATH"} with
    // numbers {"2","3"} give one counter, allowed 2.
    counts.append({code, i < state.RetestNumbers.size() ? state.RetestNumbers[i].trimmed().toInt() : 0, 0});
  }
  // A blank chosenCode means the call comes from registration.
  const bool atRegistration = chosenCode.trimmed().isEmpty();

  const auto countsAssessment = [&](const QString& code) {
    const int test = static_cast<int>(state.ProfileCodes.indexOf(code));
    // Codes outside the profile are never counted from ASSEMAST.
    if (test < 0) return false;
    // A missing status entry reads as empty, which at registration counts as a test given to
    // everyone.
    const QString status = test < state.ProfileStatus.size() ? state.ProfileStatus[test].trimmed() : QString();
    if (atRegistration) return status != QLatin1String("1") && status != QLatin1String("2");
    return status == QLatin1String("1") && code == chosenCode.trimmed();
  };

  for (const QString& folder : masterFolders) {
    // SCORMAST is searched only at registration; before a chosen test only ASSEMAST counts.
    if (atRegistration) {
      forEachRecordOf(folder, QStringLiteral("SCORMAST"), formattedId, [&](const xbase::Table& table) {
        const int counter = indexOfCount(counts, fieldText(table, "CODE"));
        if (counter >= 0) ++counts[counter].found;
      });
    }
    forEachRecordOf(folder, QStringLiteral("ASSEMAST"), formattedId, [&](const xbase::Table& table) {
      const QString code = fieldText(table, "CODE");
      const int counter = indexOfCount(counts, code);
      // Codes without a counter are ignored in both tables.
      if (counter >= 0 && countsAssessment(code)) ++counts[counter].found;
    });
  }
  return counts;
}

bool RetestLimitReached(const QList<RetestCount>& counts) {
  for (const RetestCount& count : counts)
    if (count.found > 0 && count.found >= count.allowed) return true;
  return false;
}

}  // namespace posting
