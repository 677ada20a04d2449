#include "posting/MasterMerge.h"

#include <algorithm>
#include <array>
#include <utility>

#include "posting/CopyRules.h"
#include "xbase/index_set.h"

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

// A new record of `to` taking every field of `from` by position. Blank
// source fields stay blank (a blank number is not a zero).
void appendByPosition(const xbase::Table& from, xbase::Table& to) {
  to.append();
  const int fields = std::min(from.fieldCount(), to.fieldCount());
  for (int i = 0; i < fields; ++i) {
    if (from.isBlank(from.field(i).name)) continue;
    to.setValue(i, from.getValue(i));
  }
  to.post();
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
  const MergeStep& merge = MergeStepOf(step);
  xbase::Table& master = table(masterFolder(period), merge.master, xbase::TableKind::Cdx);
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
      master.post();
    }
  } else {
    appendByPosition(session, master);
    if (m_options.localStation) appendBackup(merge.master, session);
  }
  if (step == 1 && m_options.localStation && period < m_options.studentLookupBelow) updateStudentLookup(master, period);
  return !found;
}

bool MasterMerge::postAssessmentCopy(const xbase::Table& session, int period) {
  const MergeStep& merge = MergeStepOf(5);
  xbase::Table& master = table(masterFolder(period), merge.master, xbase::TableKind::Cdx);
  if (seek(master, merge, session)) return false;
  appendByPosition(session, master);
  return true;
}

void MasterMerge::appendBackup(const QString& master, const xbase::Table& record) {
  appendByPosition(record, table(m_options.dataDir + QStringLiteral("DATA000\\"), master, xbase::TableKind::Adt));
}

void MasterMerge::updateStudentLookup(const xbase::Table& student, int period) {
  xbase::Table& lookup = table(m_options.dataDir, QStringLiteral("STUDLOOK"), xbase::TableKind::Cdx);
  lookup.indexes().setOrder("SSNUNIQUE");
  const xbase::Value ssn = student.getValue("SSN");
  if (lookup.indexes().seekFields({{"SSN", ssn}, {"TP", static_cast<double>(period)}})) {
    lookup.edit();
  } else {
    lookup.append();
    lookup.setValue("SSN", ssn);
    lookup.setInteger("TP", period);
  }
  copyAlways({QStringLiteral("LNAME"), QStringLiteral("FNAME"), QStringLiteral("MNAME")}, student, lookup);
  lookup.post();
}

}  // namespace posting
