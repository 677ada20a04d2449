// Table::checkMemos: every memo read, and blocks that two memos claim.

#include <algorithm>

#include <fmt/format.h>

#include "fpt_format.h"
#include "memo_file.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {

namespace {

struct MemoUse {
  std::uint32_t first;
  std::uint32_t end;  // one past its last block
  std::uint32_t recno;
  int field;
};

}  // namespace

std::vector<std::string> Table::checkMemos() {
  checkBrowse();
  std::vector<std::string> problems;
  if (!memo_) return problems;
  std::vector<MemoUse> uses;
  scan([&](std::uint32_t recno) {
    for (int index = 0; index < fieldCount(); ++index) {
      if (!fields_[index].isMemo()) continue;
      try {
        const std::uint32_t block = memoPointer(index, record_);
        if (block == 0) continue;
        const std::string data = readMemo(index, record_);
        uses.push_back({block, block + memo_->blocksTaken(data.size()), recno, index});
        if (const std::uint32_t type = memo_->typeAt(block); type > fpt::kTypeObject) {
          problems.push_back(fmt::format("{}: record {}: field {}: memo block {} has no memo header (type word {:#x})",
                                         memo_->file().path(), recno, fields_[index].name, block, type));
        }
      } catch (const Error& e) {
        if (e.kind() != ErrorKind::Corrupt) throw;
        problems.push_back(e.what());
      }
    }
  });
  std::sort(uses.begin(), uses.end(), [](const MemoUse& a, const MemoUse& b) { return a.first < b.first; });
  // Sorted by first block, a memo overlaps an earlier one exactly when it starts
  // before the furthest end seen so far.
  const MemoUse* furthest = nullptr;
  for (const MemoUse& use : uses) {
    if (furthest != nullptr && use.first < furthest->end) {
      problems.push_back(fmt::format("{}: record {}: field {}: memo block {} is shared with record {} field {}",
                                     memo_->file().path(), use.recno, fields_[use.field].name, use.first,
                                     furthest->recno, fields_[furthest->field].name));
    }
    if (furthest == nullptr || use.end > furthest->end) furthest = &use;
  }
  return problems;
}

}  // namespace xbase
