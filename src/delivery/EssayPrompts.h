#pragma once
// The prompt table of the writing sample (Prompts.ADT in TestDir): the pages
// of directions (rows with a Page number, in Page order) and the prompts
// (rows with a Number), each a rich text.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <optional>
#include <vector>

#include "core/SessionState.h"
#include "delivery/EssayPromptTable.h"

namespace delivery {

class EssayPrompts {
 public:
  // Opens Prompts.ADT in TestDir. Throws xbase::Error, platform::FileError;
  // a missing table gives std::nullopt.
  static std::optional<EssayPrompts> open(const core::SessionState& state);
  explicit EssayPrompts(std::vector<EssayPromptRow> rows);

  // The directions' texts in page order (rows whose Page lies from the first
  // to the last page number found).
  const QList<QByteArray>& directions() const { return m_directions; }
  // The prompt whose Number is given; std::nullopt when none is.
  std::optional<QByteArray> prompt(int number) const;

 private:
  QList<QByteArray> m_directions;
  QMap<int, QByteArray> m_prompts;
};

}  // namespace delivery
