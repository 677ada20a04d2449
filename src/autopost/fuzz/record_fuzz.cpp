// Reads arbitrary bytes as a downloaded results record under both answer
// codings. A crash, a sanitizer report or a record outside the parser's
// bounds is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "autopost/DownloadedRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const int schFlag16 : {0, 2}) {
    const autopost::RecordParse parse = autopost::parseDownloadedRecord(bytes, schFlag16);
    if (!parse.record) {
      if (parse.message.isEmpty()) std::abort();
      continue;
    }
    const autopost::DownloadedRecord& record = *parse.record;
    if (record.fields.size() < autopost::kMinRecordFields || record.fields.size() > autopost::kMaxRecordFields ||
        record.subtests.size() != 11 || record.answerFields().size() != record.answerFieldCount)
      std::abort();
    for (int position = -5; position < 200; ++position) record.positionedAnswer(position);
    record.stateCode();
    record.registrationPhone();
  }
  return 0;
}
