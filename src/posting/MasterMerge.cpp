#include "posting/MasterMerge.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "posting/CopyRules.h"
#include "xbase/index_set.h"
#include "xbase/scoped_file_system.h"

namespace posting {
namespace {

QString fieldText(const xbase::Table& table, const QString& name) {
  return QString::fromStdString(table.getString(name.toStdString()));
}

QStringList numberedNames(const QString& prefix, int first, int last) {
  QStringList names;
  for (int n = first; n <= last; ++n) names.append(prefix + QString::number(n));
  return names;
}

QStringList letteredNames(const QString& prefix, char first, char last) {
  QStringList names;
  for (char c = first; c <= last; ++c) names.append(prefix + QLatin1Char(c));
  return names;
}

// The telephone entry field leaves its mask behind when nothing was typed;
// that is no telephone number and must not replace one.
QString addressValue(const QString& field, const QString& value) {
  if (field == QLatin1String("PHONE") && value.trimmed() == QLatin1String("(   )   -")) return {};
  return value;
}

void copyAlways(const QStringList& fields, const xbase::Table& from, xbase::Table& to) {
  for (const QString& field : fields) {
    const std::string name = field.toStdString();
    to.setValue(name, from.getValue(name));
  }
}

void copyByBlankRule(const QStringList& fields, const xbase::Table& from, xbase::Table& to, bool update) {
  for (const QString& field : fields) {
    const QString source = addressValue(field, fieldText(from, field));
    if (blankRuleCopiesOnMerge(fieldText(to, field), source, update)) to.setString(field.toStdString(), source.toStdString());
  }
}

void copyByAnswerRule(const QStringList& fields, const xbase::Table& from, xbase::Table& to, bool update) {
  for (const QString& field : fields) {
    const QString source = fieldText(from, field);
    if (answerRuleCopiesOnMerge(fieldText(to, field), source, update)) to.setString(field.toStdString(), source.toStdString());
  }
}

void copyByOptionRule(const QStringList& fields, const xbase::Table& from, xbase::Table& to, bool update) {
  for (const QString& field : fields) {
    const QString source = fieldText(from, field);
    if (optionRuleCopiesOnMerge(fieldText(to, field), source, update)) to.setString(field.toStdString(), source.toStdString());
  }
}

// Posts the record being edited or appended. A post that fails is dropped:
// left pending, the table would post it again when it closes, behind the
// merge's back (an appended master record then has no backup copy).
void postOrDrop(xbase::Table& table) {
  try {
    table.post();
  } catch (...) {
    table.cancel();
    throw;
  }
}

// A new record of `to` taking every field of `from` by position. Blank
// source fields stay blank (a blank number is not a zero).
void appendByPosition(const xbase::Table& from, xbase::Table& to) {
  to.append();
  const int fields = std::min(from.fieldCount(), to.fieldCount());
  for (int i = 0; i < fields; ++i) {
    if (from.isBlank(from.field(i).name)) continue;
    to.setValue(i, from.getValue(i));
  }
  postOrDrop(to);
}

void updateStudent(const xbase::Table& session, xbase::Table& master, bool updateQuestionnaire) {
  static const QStringList always = {QStringLiteral("LNAME"), QStringLiteral("FNAME"), QStringLiteral("MNAME"),
                                     QStringLiteral("BIRTHDATE"), QStringLiteral("MAJOR")};
  static const QStringList blankRule = {QStringLiteral("IDNUMBER"), QStringLiteral("EMAIL"), QStringLiteral("SPECIAL3")};
  static const QStringList answerRule = numberedNames(QStringLiteral("Q"), 1, 6);
  copyAlways(always, session, master);
  copyByBlankRule(blankRule, session, master, updateQuestionnaire);
  copyByAnswerRule(answerRule, session, master, updateQuestionnaire);
}

void updateAddress(const xbase::Table& session, xbase::Table& master, bool updateAddressSwitch) {
  static const QStringList blankRule = {QStringLiteral("STREET"), QStringLiteral("CITY"), QStringLiteral("STATE"),
                                        QStringLiteral("ZIP"), QStringLiteral("PHONE")};
  copyByBlankRule(blankRule, session, master, updateAddressSwitch);
}

void updateQuestionnaire(const xbase::Table& session, xbase::Table& master, bool update) {
  static const QStringList answerRule = numberedNames(QStringLiteral("Q"), 7, 12) + numberedNames(QStringLiteral("Q"), 14, 20) +
                                        QStringList{QStringLiteral("Q23")} + numberedNames(QStringLiteral("Q"), 25, 29) +
                                        numberedNames(QStringLiteral("AQ"), 1, 15);
  static const QStringList blankRule = {QStringLiteral("Q13"), QStringLiteral("Q24")};
  static const QStringList optionRule = letteredNames(QStringLiteral("Q21"), 'A', 'U');
  copyAlways({QStringLiteral("Q22")}, session, master);
  copyByAnswerRule(answerRule, session, master, update);
  copyByBlankRule(blankRule, session, master, update);
  copyByOptionRule(optionRule, session, master, update);
}

// ---- the merge journal ----
//
// One master change at a time is announced in the journal before its first
// write, and the journal is removed after its last: a new master record
// together with its backup copy, or a record edited in place. A merge that
// finds a journal left behind finishes that change first: it adds the backup
// copy of a new master record that has none, and writes an edited record
// whole again (a write cut short leaves it half old, half new). A journal cut
// short itself announces a change that had not begun.

using FieldTexts = std::vector<std::pair<std::string, std::string>>;

struct JournalEntry {
  enum class Kind : char { NewRecord = 'A', Edit = 'E' };
  Kind kind = Kind::NewRecord;
  QString folder;  // the master's
  QString name;
  std::uint32_t number = 0;  // NewRecord: the master's record count before; Edit: the record
  FieldTexts key;            // the record's key fields, trimmed
  QString backupFolder;      // NewRecord on a local station: where its copy goes next
  QString backupName;
  std::uint32_t backupCount = 0;
  FieldTexts image;  // Edit: the text of every field but the memos, as it is to be
};

constexpr char kJournalEnd[] = "END";

QByteArray hex(const QString& text) { return text.toUtf8().toHex(); }
QString unhexText(const QByteArray& text) { return QString::fromUtf8(QByteArray::fromHex(text)); }

QByteArray fieldTextsText(const FieldTexts& fields) {
  QList<QByteArray> items;
  for (const auto& [name, value] : fields)
    items.append(QByteArray::fromStdString(name).toHex() + '=' + QByteArray::fromStdString(value).toHex());
  return items.join(',');
}

FieldTexts fieldTextsOf(const QByteArray& text) {
  FieldTexts fields;
  for (const QByteArray& item : text.split(',')) {
    const qsizetype at = item.indexOf('=');
    if (at < 0) continue;
    fields.emplace_back(QByteArray::fromHex(item.left(at)).toStdString(), QByteArray::fromHex(item.mid(at + 1)).toStdString());
  }
  return fields;
}

QByteArray journalText(const JournalEntry& entry) {
  const QList<QByteArray> tokens = {QByteArray(1, static_cast<char>(entry.kind)), hex(entry.folder), hex(entry.name),
                                    QByteArray::number(entry.number), fieldTextsText(entry.key), hex(entry.backupFolder),
                                    hex(entry.backupName), QByteArray::number(entry.backupCount),
                                    fieldTextsText(entry.image), kJournalEnd};
  return tokens.join('\t');
}

std::optional<JournalEntry> journalEntryOf(const QByteArray& text) {
  const QList<QByteArray> tokens = text.split('\t');
  if (tokens.size() != 10 || tokens.last() != kJournalEnd) return std::nullopt;
  JournalEntry entry;
  entry.kind = tokens[0] == "E" ? JournalEntry::Kind::Edit : JournalEntry::Kind::NewRecord;
  entry.folder = unhexText(tokens[1]);
  entry.name = unhexText(tokens[2]);
  entry.number = tokens[3].toUInt();
  entry.key = fieldTextsOf(tokens[4]);
  entry.backupFolder = unhexText(tokens[5]);
  entry.backupName = unhexText(tokens[6]);
  entry.backupCount = tokens[7].toUInt();
  entry.image = fieldTextsOf(tokens[8]);
  return entry;
}

// The journal of the station whose session tables are merged: beside them.
std::string journalPath(const xbase::Table& session) {
  return (std::filesystem::path(session.path()).parent_path() / kMergeJournalName).string();
}

// Written in order with the tables' own writes, as the engine orders them;
// like them, not forced to the disk one by one.
void writeJournal(const std::string& path, const JournalEntry& entry) {
  const QByteArray text = journalText(entry);
  auto file = xbase::defaultFileSystem().open(path, xbase::OpenMode::CreateTruncate);
  file->writeAt(0, text.constData(), static_cast<std::size_t>(text.size()));
}

std::optional<JournalEntry> readJournal(const std::string& path) {
  auto file = xbase::defaultFileSystem().open(path, xbase::OpenMode::ReadOnly);
  QByteArray text(static_cast<qsizetype>(file->size()), '\0');
  text.resize(static_cast<qsizetype>(file->readAt(0, text.data(), static_cast<std::size_t>(text.size()))));
  return journalEntryOf(text);
}

FieldTexts keyOf(const xbase::Table& record, const std::vector<std::string>& fields) {
  FieldTexts key;
  for (const std::string& field : fields) key.emplace_back(field, record.getTrimmed(field));
  return key;
}

bool hasKey(const xbase::Table& record, const FieldTexts& key) {
  return std::all_of(key.begin(), key.end(), [&](const auto& field) { return record.getTrimmed(field.first) == field.second; });
}

// Goes to the first record after record `after` that has the key; only the
// records appended since are looked at.
bool findAfter(xbase::Table& table, std::uint32_t after, const FieldTexts& key) {
  const std::uint32_t count = table.recordCount();
  for (std::uint32_t recno = after + 1; recno <= count; ++recno) {
    table.go(recno);
    if (hasKey(table, key)) return true;
  }
  return false;
}

FieldTexts imageOf(const xbase::Table& record) {
  FieldTexts image;
  for (const xbase::FieldDef& field : record.fields())
    if (!field.isMemo()) image.emplace_back(field.name, record.getString(field.name));
  return image;
}

bool scoreCodeBetween(const QString& code, const char* first, const char* last) {
  return code >= QLatin1String(first) && code <= QLatin1String(last);
}

}  // namespace

const MergeStep& MergeStepOf(int step) {
  static const std::array<MergeStep, 7> steps = {{
      {1, QStringLiteral("STUDENT"), QStringLiteral("STUDMAST"), QStringLiteral("TESTDATE"), QStringLiteral("SSN")},
      {2, QStringLiteral("ADDRESS"), QStringLiteral("ADDRMAST"), QStringLiteral("FORMDATE"), QStringLiteral("SSN")},
      {3, QStringLiteral("QUESTION"), QStringLiteral("QUESMAST"), QStringLiteral("FORMDATE"), QStringLiteral("SSN")},
      {4, QStringLiteral("SCORES"), QStringLiteral("SCORMAST"), QStringLiteral("DATE"), QStringLiteral("SSNCODE")},
      {5, QStringLiteral("ASSESS"), QStringLiteral("ASSEMAST"), QStringLiteral("DATE"), QStringLiteral("SSNCODE")},
      {6, QStringLiteral("ESSAY"), QStringLiteral("ESSAMAST"), QStringLiteral("DATE"), QStringLiteral("SSNCODE")},
      {7, QStringLiteral("PLACE"), QStringLiteral("PLACMAST"), QStringLiteral("DATE"), QStringLiteral("SSNCODE")},
  }};
  return steps.at(static_cast<std::size_t>(step - kFirstMergeStep));
}

bool ScoreCodeIsPosted(const QString& code, bool displayCptOptions, bool displayCompassOptions,
                       int questionnaireKind) {
  const QString c = code.trimmed();
  if (displayCptOptions && (scoreCodeBetween(c, "S21", "S28") || c == QLatin1String("S39"))) return true;
  if (displayCompassOptions && scoreCodeBetween(c, "S71", "S80")) return true;
  return questionnaireKind == 4 && c >= QLatin1String("S16");
}

MasterMerge::MasterMerge(MasterMergeOptions options) : m_options(std::move(options)) {}

MasterMerge::~MasterMerge() = default;

QString MasterMerge::masterFolder(int period) const {
  return m_options.dataDir + QStringLiteral("DATA%1\\").arg(period, 3, 10, QLatin1Char('0'));
}

xbase::Table& MasterMerge::table(const QString& folder, const QString& name, xbase::TableKind kind) {
  auto component = std::make_unique<core::TableComponent>(folder, name, kind);
  const QString key = component->fileText().toUpper();
  auto found = m_tables.find(key);
  if (found == m_tables.end()) {
    core::OpenTableOrTerminate(*component);
    found = m_tables.emplace(key, std::move(component)).first;
  }
  return found->second->table();
}

bool MasterMerge::seek(xbase::Table& master, const MergeStep& step, const xbase::Table& session) {
  std::vector<std::pair<std::string, xbase::Value>> keys = {{"SSN", session.getValue("SSN")}};
  if (step.seekTag == QLatin1String("SSNCODE")) {
    keys.emplace_back("CODE", session.getValue("CODE"));
    keys.emplace_back("DATE", session.getValue(step.dateField.toStdString()));
  }
  master.indexes().setOrder(step.seekTag.toStdString());
  return master.indexes().seekFields(keys);
}

bool MasterMerge::post(int step, const xbase::Table& session, int period) {
  const std::string journal = journalPath(session);
  settleJournal(journal);
  const MergeStep& merge = MergeStepOf(step);
  const QString folder = masterFolder(period);
  xbase::Table& master = table(folder, merge.master, xbase::TableKind::Cdx);
  const bool found = seek(master, merge, session);
  if (found) {
    // Only the student, address and questionnaire masters are updated in
    // place; a freshly appended record already holds every session value, so
    // the copy rules have nothing to do there.
    if (step <= 3) {
      master.edit();
      if (step == 1) updateStudent(session, master, m_options.updateQuestionnaire);
      if (step == 2) updateAddress(session, master, m_options.updateAddress);
      if (step == 3) updateQuestionnaire(session, master, m_options.updateQuestionnaire);
      postEdit(journal, folder, merge.master, {"SSN"}, master);
    }
  } else if (m_options.localStation) {
    appendWithBackup(journal, merge, folder, session, master);
  } else {
    appendByPosition(session, master);
  }
  if (step == 1 && m_options.localStation && period < m_options.studentLookupBelow)
    updateStudentLookup(journal, master, period);
  return !found;
}

bool MasterMerge::postAssessmentCopy(const xbase::Table& session, int period) {
  settleJournal(journalPath(session));
  const MergeStep& merge = MergeStepOf(5);
  xbase::Table& master = table(masterFolder(period), merge.master, xbase::TableKind::Cdx);
  if (seek(master, merge, session)) return false;
  appendByPosition(session, master);
  return true;
}

void MasterMerge::appendWithBackup(const std::string& journal, const MergeStep& merge, const QString& folder,
                                   const xbase::Table& session, xbase::Table& master) {
  const QString backupFolder = m_options.dataDir + QStringLiteral("DATA000\\");
  xbase::Table& backup = table(backupFolder, merge.master, xbase::TableKind::Adt);
  JournalEntry entry;
  entry.kind = JournalEntry::Kind::NewRecord;
  entry.folder = folder;
  entry.name = merge.master;
  entry.number = master.recordCount();
  std::vector<std::string> key = {"SSN"};
  if (merge.seekTag == QLatin1String("SSNCODE")) key.insert(key.end(), {"CODE", merge.dateField.toStdString()});
  entry.key = keyOf(session, key);
  entry.backupFolder = backupFolder;
  entry.backupName = merge.master;
  entry.backupCount = backup.recordCount();
  writeJournal(journal, entry);
  appendByPosition(session, master);
  appendByPosition(session, backup);
  xbase::defaultFileSystem().remove(journal);
}

void MasterMerge::postEdit(const std::string& journal, const QString& folder, const QString& name,
                           const std::vector<std::string>& key, xbase::Table& record) {
  JournalEntry entry;
  entry.kind = JournalEntry::Kind::Edit;
  entry.folder = folder;
  entry.name = name;
  entry.number = record.recno();
  entry.key = keyOf(record, key);
  entry.image = imageOf(record);
  try {
    writeJournal(journal, entry);
  } catch (...) {
    record.cancel();
    throw;
  }
  postOrDrop(record);
  xbase::defaultFileSystem().remove(journal);
}

void MasterMerge::settleJournal(const std::string& journal) {
  if (!xbase::defaultFileSystem().exists(journal)) return;
  if (const std::optional<JournalEntry> entry = readJournal(journal)) {
    xbase::Table& master = table(entry->folder, entry->name, xbase::TableKind::Cdx);
    if (entry->kind == JournalEntry::Kind::Edit) {
      // A record no longer where it was (the table was packed since) is left alone.
      if (entry->number >= 1 && entry->number <= master.recordCount()) {
        master.go(entry->number);
        if (hasKey(master, entry->key)) {
          master.edit();
          for (const auto& [field, text] : entry->image) master.setValue(field, text);
          postOrDrop(master);
        }
      }
    } else if (findAfter(master, entry->number, entry->key)) {
      xbase::Table& backup = table(entry->backupFolder, entry->backupName, xbase::TableKind::Adt);
      if (!findAfter(backup, entry->backupCount, entry->key)) appendByPosition(master, backup);
    }
  }
  xbase::defaultFileSystem().remove(journal);
}

void MasterMerge::updateStudentLookup(const std::string& journal, const xbase::Table& student, int period) {
  xbase::Table& lookup = table(m_options.dataDir, QStringLiteral("STUDLOOK"), xbase::TableKind::Cdx);
  lookup.indexes().setOrder("SSNUNIQUE");
  const xbase::Value ssn = student.getValue("SSN");
  static const QStringList names = {QStringLiteral("LNAME"), QStringLiteral("FNAME"), QStringLiteral("MNAME")};
  if (lookup.indexes().seekFields({{"SSN", ssn}, {"TP", static_cast<double>(period)}})) {
    lookup.edit();
    copyAlways(names, student, lookup);
    postEdit(journal, m_options.dataDir, QStringLiteral("STUDLOOK"), {"SSN", "TP"}, lookup);
    return;
  }
  lookup.append();
  lookup.setValue("SSN", ssn);
  lookup.setInteger("TP", period);
  copyAlways(names, student, lookup);
  postOrDrop(lookup);
}

}  // namespace posting
