/*
 * Fills a returning examinee's registration record from three period master tables, each opened
 * read-only and sought on its SSN tag with the formatted ID. A Prefill object pairs the
 * registration record with one master record and applies the copy rules to each field: the blank
 * rule, the answer rule with the omit list, joining lettered one-character fields, and taking
 * another field when the target is empty. Once the masters have been read, the completion flags
 * are set from which masters had a record. A questionnaire of another form than the settings ask
 * for is marked not done, and Q35 is given the current form.
 */
#include "posting/ReturningExamineePrefill.h"

#include <QStringList>

#include "core/OpenTableWithRetry.h"
#include "core/TextHelpers.h"
#include "xbase/index_set.h"

namespace posting {
namespace {

// Both ends are included, so ("Q", 1, 6) gives Q1 to Q6; the list is empty when first is greater
// than last.
QStringList numbered(const QString& prefix, int first, int last) {
  QStringList names;
  for (int n = first; n <= last; ++n) names.append(prefix + QString::number(n));
  return names;
}

// Letters run from 'A' through last, so ("Q21", 'U') gives the 21 names Q21A to Q21U.
QStringList lettered(const QString& prefix, char last) {
  QStringList names;
  for (char letter = 'A'; letter <= last; ++letter) names.append(prefix + QLatin1Char(letter));
  return names;
}

// A field as the copy rules see it: the trimmed text, or "" for a field that
// was never given a value (a new record's logical and numeric fields).
QString ruleText(const xbase::Table& table, const QString& field) {
  const std::string name = field.toStdString();
  // The blank test comes before the trimmed text, so a field that was never set counts as empty to
  // the rules.
  if (table.isBlank(name)) return QString();
  return QString::fromLatin1(table.getTrimmed(name));
}

class Prefill {
 public:
  // Holds references only, so the target, source and omit list must outlive the object; here each
  // one lives inside a single fromMaster callback.
  Prefill(xbase::Table& target, const xbase::Table& source, const OmitList& omits)
      : m_target(target), m_source(source), m_omits(omits) {}

  // The decision uses the trimmed rule texts, but the copy takes the source's raw value, keeping
  // its field type.
  void blankRule(const QStringList& fields) {
    for (const QString& field : fields) {
      if (!blankRuleCopiesOnPrefill(ruleText(m_target, field), ruleText(m_source, field))) continue;
      const std::string name = field.toStdString();
      m_target.setValue(name, m_source.getValue(name));
    }
  }

  // answerRulePrefill decides from the field name, both texts and the omit list; the target is
  // overwritten only when it yields a value.
  void answerRule(const QStringList& fields) {
    for (const QString& field : fields) {
      const std::optional<QString> value =
          answerRulePrefill(field, ruleText(m_target, field), ruleText(m_source, field), m_omits);
      if (value) m_target.setString(field.toStdString(), value->toLatin1().toStdString());
    }
  }

  // The target, when empty, gets the source's one-character fields joined.
  void joined(const QString& field, const QStringList& parts) {
    // The parts are read untrimmed and joined in list order, so twenty-one one-character parts
    // Q21A to Q21U give a 21-character Q21.
    if (!ruleText(m_target, field).isEmpty()) return;
    std::string value;
    for (const QString& part : parts) value += m_source.getString(part.toStdString());
    m_target.setString(field.toStdString(), value);
  }

  // The target, when empty, takes another field of the source.
  void whenEmpty(const char* field, const char* sourceField) {
    // The target and source field names differ; the value is copied raw.
    if (!ruleText(m_target, QString::fromLatin1(field)).isEmpty()) return;
    m_target.setValue(field, m_source.getValue(sourceField));
  }

 private:
  xbase::Table& m_target;
  const xbase::Table& m_source;
  const OmitList& m_omits;
};

// Runs fill on the master's record of the examinee; answers whether there was one.
template <typename Fill>
bool fromMaster(const QString& masterFolder, const char* master, const QString& formattedId, Fill fill) {
  core::TableComponent table = core::OpenTableReadOnly(masterFolder, QString::fromLatin1(master));
  table->indexes().setOrder("SSN");
  // Without a record, fill is never called and the registration keeps its current values.
  if (!table->indexes().seekFields({{"SSN", formattedId.toStdString()}})) return false;
  fill(table.table());
  return true;
}

// An empty text compares below a single blank, so an empty or blank form counts as no form.
bool aboveBlank(const QString& value) { return QString::compare(value, QStringLiteral(" ")) > 0; }

}  // namespace

PrefillResult PrefillReturningExaminee(xbase::Table& registration, const QString& masterFolder,
                                       const QString& formattedId, const PrefillSettings& settings,
                                       const OmitList& omits) {
  PrefillResult result;

  fromMaster(masterFolder, "STUDMAST", formattedId, [&](const xbase::Table& student) {
    Prefill prefill(registration, student, omits);
    prefill.answerRule(numbered(QStringLiteral("Q"), 1, 6));
    prefill.blankRule({QStringLiteral("VERSION"), QStringLiteral("CONSENT"), QStringLiteral("MAJOR")});
    prefill.whenEmpty("AQ38", "IDNUMBER");
    prefill.blankRule(QStringList{QStringLiteral("EMAIL"), QStringLiteral("CODE"), QStringLiteral("ADDQUES")} +
                      numbered(QStringLiteral("SPECIAL"), 1, 9));
  });
  // Runs whether or not STUDMAST had a record, so it always replaces any SPECIAL1 copied just
  // above.
  registration.setString("SPECIAL1", settings.registrationCode.toLatin1().toStdString());

  result.addressDone = fromMaster(masterFolder, "ADDRMAST", formattedId, [&](const xbase::Table& address) {
    Prefill(registration, address, omits)
        .blankRule({QStringLiteral("STREET"), QStringLiteral("CITY"), QStringLiteral("STATE"), QStringLiteral("ZIP"),
                    QStringLiteral("PHONE")});
  });
  // Only a missing address clears ADDRCOMPLT; when a record is found, the flag is left as it was.
  if (!result.addressDone) registration.setLogical("ADDRCOMPLT", false);

  // Q13, Q22 and Q24 take the blank rule, Q21 and AQ35 to AQ37 are joined from lettered parts, and
  // the rest take the answer rule, in questionnaire order.
  const bool questionnaireFound = fromMaster(masterFolder, "QUESMAST", formattedId, [&](const xbase::Table& answers) {
    Prefill prefill(registration, answers, omits);
    prefill.answerRule(numbered(QStringLiteral("Q"), 7, 12));
    prefill.blankRule({QStringLiteral("Q13")});
    prefill.answerRule(numbered(QStringLiteral("Q"), 14, 20));
    prefill.joined(QStringLiteral("Q21"), lettered(QStringLiteral("Q21"), 'U'));
    prefill.blankRule({QStringLiteral("Q22")});
    prefill.answerRule({QStringLiteral("Q23")});
    prefill.blankRule({QStringLiteral("Q24")});
    prefill.answerRule(numbered(QStringLiteral("Q"), 25, 35) + numbered(QStringLiteral("AQ"), 1, 34));
    // Each of AQ35, AQ36 and AQ37 is joined from its ten parts A to J.
    for (const QString& field : {QStringLiteral("AQ35"), QStringLiteral("AQ36"), QStringLiteral("AQ37")})
      prefill.joined(field, lettered(field, 'J'));
  });

  // A questionnaire of another form than the options ask for is answered again.
  const QString form = core::RightTrim(settings.questionnaireForm);
  // Read after the QUESMAST copy, so this is the master's form whenever a questionnaire was found.
  const QString storedForm = core::RightTrim(QString::fromLatin1(registration.getString("Q35")));
  // Both forms must be non-blank: form "1" against stored "2" is another form, while an empty
  // stored form is not.
  const bool otherForm = aboveBlank(form) && aboveBlank(storedForm) && form != storedForm;
  result.questionnaireDone = questionnaireFound && !otherForm;
  registration.setLogical("QUESCOMPLT", result.questionnaireDone);
  registration.setInteger("QUESLASTNO", result.questionnaireDone ? 1 : 0);
  // Q35 is rewritten only for a found questionnaire of another form; with no record, Q35 is left
  // untouched.
  if (questionnaireFound && otherForm) registration.setString("Q35", form.toLatin1().toStdString());
  return result;
}

}  // namespace posting
