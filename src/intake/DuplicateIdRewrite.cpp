/*
 * Moves an examinee's records to another ID in a period's masters and corrects stored names.
 * recordsOf finds the record numbers of an ID, through the SSN tag when the table has one or by a
 * full walk otherwise. RewriteMasterIds and ApplyRecordEdit then go to each number and edit it.
 * ApplyRecordEdit writes the names first, looking STUDMAST and STUDLOOK up by the old ID, and
 * moves the ID only afterwards, because after the move before.id no longer finds those records.
 */
#include "intake/DuplicateIdRewrite.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/OpenTableWithRetry.h"
#include "core/PeriodFolders.h"
#include "intake/DuplicateSearches.h"
#include "platform/FileOps.h"
#include "xbase/index_set.h"

namespace intake {
namespace {

QString text(const xbase::Table& table, const char* field) {
  return QString::fromLatin1(table.getTrimmed(field));
}

std::string latin1(const QString& value) { return value.toLatin1().toStdString(); }

// The record numbers whose SSN is the ID. Collected before any is changed,
// because changing the key moves a record out of the walk.
std::vector<std::uint32_t> recordsOf(xbase::Table& table, const QString& id) {
  std::vector<std::uint32_t> found;
  const std::vector<std::string> tags = table.indexes().tagNames();
  const bool hasSsnTag = std::find(tags.begin(), tags.end(), "SSN") != tags.end();
  if (hasSsnTag) {
    table.indexes().setOrder("SSN");
    // The seek lands on the first key at or after the ID, and the loop stops at the first record
    // with another SSN, so an ID with no records yields an empty list.
    table.indexes().seekFields({{"SSN", xbase::Value(latin1(id))}});
    for (; !table.eof() && text(table, "SSN") == id; table.next()) found.push_back(table.recno());
  } else {
    // Without the tag, every record is read in physical order and each match is kept.
    for (bool more = table.first(); more; more = table.next()) {
      if (text(table, "SSN") == id) found.push_back(table.recno());
    }
  }
  return found;
}

// The STUDLOOK entry of the ID for the period, opened and current; nothing
// when STUDLOOK or the entry is missing.
std::optional<core::TableComponent> studentLookupEntry(const QString& dataDir, const QString& id, int period) {
  core::TableComponent lookup(dataDir, QStringLiteral("STUDLOOK"));
  if (!platform::fileExists(lookup.fileText())) return std::nullopt;
  core::OpenTableOrTerminate(lookup);
  lookup->indexes().setOrder("SSNUNIQUE");
  // SSNUNIQUE is sought on the SSN and the period number together, so only this period's entry can
  // be found.
  if (!lookup->indexes().seekFields({{"SSN", xbase::Value(latin1(id))}, {"TP", xbase::Value(double(period))}})) {
    return std::nullopt;
  }
  return lookup;
}

// Writes to whatever record is current, so callers must position the table first.
void setNames(xbase::Table& table, const RecordIdentity& names) {
  table.edit();
  table.setString("LNAME", latin1(names.lastName));
  table.setString("FNAME", latin1(names.firstName));
  table.setString("MNAME", latin1(names.middleInitial));
  table.post();
}

}  // namespace

const QStringList& PeriodMasterNames() {
  static const QStringList names = {QStringLiteral("STUDMAST"), QStringLiteral("ADDRMAST"), QStringLiteral("QUESMAST"),
                                    QStringLiteral("ASSEMAST"), QStringLiteral("SCORMAST"), QStringLiteral("ESSAMAST"),
                                    QStringLiteral("SCANMAST"), QStringLiteral("PLACMAST"), QStringLiteral("MESSMAST")};
  return names;
}

int RewriteMasterIds(const QString& masterFolder, const QString& oldId, const QString& newId) {
  int moved = 0;
  for (const QString& name : PeriodMasterNames()) {
    core::TableComponent master(masterFolder, name);
    const QString indexFile = masterFolder + name + QStringLiteral(".CDX");
    // The test is on the .CDX file, not the table file: a master lacking its index keeps the old
    // IDs.
    if (!platform::fileExists(indexFile)) continue;
    core::OpenTableOrTerminate(master);
    xbase::Table& table = master.table();
    if (!table.fieldIndex("SSN")) continue;
    // Each edited record counts once; for example, two STUDMAST and three SCORMAST records answer
    // 5.
    for (std::uint32_t recno : recordsOf(table, oldId)) {
      table.go(recno);
      table.edit();
      table.setString("SSN", latin1(newId));
      table.post();
      ++moved;
    }
  }
  return moved;
}

void ApplyRecordEdit(const core::SessionState& state, const RecordIdentity& before, const RecordIdentity& after) {
  const QString folder = core::MasterFolderOf(state, state.TestingPeriod);
  if (!before.sameNames(after)) {
    core::TableComponent students(folder, QStringLiteral("STUDMAST"));
    if (platform::fileExists(students.fileText())) {
      core::OpenTableOrTerminate(students);
      const std::vector<std::uint32_t> records = recordsOf(students.table(), before.id);
      // Only the first STUDMAST record of the old ID gets the new names.
      if (!records.empty()) {
        students->go(records.front());
        setNames(students.table(), after);
      }
    }
    if (auto entry = studentLookupEntry(state.DataDir, before.id, state.TestingPeriod)) setNames(entry->table(), after);
  }
  if (before.id != after.id) {
    RewriteMasterIds(folder, before.id, after.id);
    if (auto entry = studentLookupEntry(state.DataDir, before.id, state.TestingPeriod)) {
      entry->table().edit();
      entry->table().setString("SSN", latin1(after.id));
      entry->table().post();
    }
  }
}

}  // namespace intake
