/*
 * Reads and writes the single record of ZOLTREGL or TEMPTEST in StationDir for the questionnaire
 * screen; the Kind picks the table. Every member goes through onRecord. It opens the table afresh,
 * moves to the first record and runs a lambda on it. For writes it then posts, closes and hands
 * the table name to the intake checkpoint. Readers fill a local through the lambda, so a missing
 * file or record leaves that local's default: 0, empty text or no width.
 */
#include "posting/QuestionnaireRecord.h"

#include <functional>

#include "core/OpenTableWithRetry.h"
#include "core/QuestionAnswers.h"
#include "platform/FileOps.h"
#include "posting/IntakeCheckpoint.h"

namespace posting {
namespace {

// Every field name and text reaches the table as Latin-1 bytes through this conversion.
std::string latin(const QString& value) { return value.toLatin1().toStdString(); }

}  // namespace

QuestionnaireRecord::QuestionnaireRecord(const core::SessionState& state, Kind kind) : m_state(state), m_kind(kind) {}

namespace {

// Background answers live in the registration record and Inventory answers in the test record.
QString tableOf(QuestionnaireRecord::Kind kind) {
  return kind == QuestionnaireRecord::Kind::Background ? QStringLiteral("ZOLTREGL") : QStringLiteral("TEMPTEST");
}

// Runs the action on the record, opened for writing or for reading; false
// when the table or its record is missing.
bool onRecord(const core::SessionState& state, QuestionnaireRecord::Kind kind, bool write,
              const std::function<void(xbase::Table&)>& action) {
  core::TableComponent table(state.StationDir, tableOf(kind));
  // A missing file is never opened, so the action is skipped and the caller gets false.
  if (!platform::fileExists(table.fileText())) return false;
  // Readers open read-only; writers keep the component's default access.
  if (!write) table.options().access = xbase::AccessMode::ReadOnly;
  // A table that cannot be opened after the retries throws rather than returning false.
  core::OpenTableOrTerminate(table);
  // Only the first record is ever used; an empty table gives false with no post and no checkpoint.
  if (!table->first()) return false;
  action(table.table());
  // Readers return here without posting.
  if (!write) return true;
  // Writers post, close and then checkpoint, so each single answer or counter change is saved and
  // checkpointed on its own.
  table->post();
  table.close();
  CheckpointIntakeRecord(state, tableOf(kind));
  return true;
}

const char* lastShownField(QuestionnaireRecord::Kind kind) {
  return kind == QuestionnaireRecord::Kind::Background ? "QUESLASTNO" : "TESTLASTNO";
}

}  // namespace

bool QuestionnaireRecord::exists() const {
  // The empty action leaves the answer to the file check and the first-record check alone.
  return onRecord(m_state, m_kind, false, [](xbase::Table&) {});
}

int QuestionnaireRecord::lastShown() const {
  // Stays 0 when the file or record is missing, which reads the same as no question shown yet.
  int shown = 0;
  onRecord(m_state, m_kind, false,
           [&](xbase::Table& table) { shown = static_cast<int>(table.getInteger(lastShownField(m_kind))); });
  return shown;
}

void QuestionnaireRecord::recordShown(int questionNumber) {
  onRecord(m_state, m_kind, true, [&](xbase::Table& table) { table.setInteger(lastShownField(m_kind), questionNumber); });
}

void QuestionnaireRecord::markComplete() {
  onRecord(m_state, m_kind, true, [&](xbase::Table& table) {
    table.setLogical(m_kind == Kind::Background ? "QUESCOMPLT" : "TESTCOMPLT", true);
  });
}

std::optional<int> QuestionnaireRecord::answerFieldWidth(const core::Question& question) const {
  // The width comes from the field definition, not the stored text; a missing field or record
  // gives no value.
  std::optional<int> width;
  onRecord(m_state, m_kind, false, [&](xbase::Table& table) {
    const std::optional<int> index = table.fieldIndex(latin(core::AnswerFieldName(question.id, question.type)));
    if (index) width = table.field(*index).length;
  });
  return width;
}

QString QuestionnaireRecord::storedAnswer(const core::Question& question, int n) const {
  QString answer;
  onRecord(m_state, m_kind, false, [&](xbase::Table& table) {
    // An inventory keeps every answer in RESPONSES.
    if (m_kind == Kind::Inventory) {
      const QString responses = QString::fromLatin1(table.getString("RESPONSES"));
      // A single-choice question reads its own character n; any other type reads the whole
      // RESPONSES, trimmed.
      answer = question.type == u'S' ? core::InventoryAnswer(responses, n) : responses.trimmed();
      return;
    }
    const std::string name = latin(core::AnswerFieldName(question.id, question.type));
    const std::optional<int> index = table.fieldIndex(name);
    // A question whose field the record lacks reads back as empty text.
    if (!index) return;
    // The field length is passed so the stored text can be read at the field's width.
    answer = core::AnswerFromFieldText(QString::fromLatin1(table.getString(name)), table.field(*index).length, question.type);
  });
  return answer;
}

void QuestionnaireRecord::writeAnswer(const core::Question& question, int n, const QString& answer) {
  onRecord(m_state, m_kind, true, [&](xbase::Table& table) {
    if (m_kind == Kind::Inventory) {
      const QString responses = QString::fromLatin1(table.getString("RESPONSES"));
      // Only single-choice questions keep one character each; another kind's
      // answer text stands for the whole inventory.
      const QString written = question.type == u'S' ? core::SpliceResponse(responses, n, answer) : answer;
      // Non-single-choice answers overwrite RESPONSES whole.
      table.setString("RESPONSES", latin(written));
      return;
    }
    const std::string name = latin(core::AnswerFieldName(question.id, question.type));
    const std::optional<int> index = table.fieldIndex(name);
    // An answer without a field is dropped, yet onRecord still posts and checkpoints the unchanged
    // record.
    if (!index) return;
    // The answer is shaped to the field's length before it is stored.
    table.setString(name, latin(core::FieldTextForAnswer(answer, table.field(*index).length)));
  });
}

QString QuestionnaireRecord::field(const char* name) const {
  QString value;
  onRecord(m_state, m_kind, false, [&](xbase::Table& table) {
    // A name the record lacks gives empty text instead of an error.
    if (table.fieldIndex(name)) value = QString::fromLatin1(table.getTrimmed(name));
  });
  return value;
}

void QuestionnaireRecord::writeVersionAndVariant(const QString& version, const QString& variant) {
  onRecord(m_state, m_kind, true, [&](xbase::Table& table) {
    // VERSION and Q35 go in the same post.
    table.setString("VERSION", latin(version));
    table.setString("Q35", latin(variant));
  });
}

}  // namespace posting
