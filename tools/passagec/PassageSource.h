#pragma once
// The readable source of a passage test's content: one text file per form,
// its pages and their elements in order, each element a header line (kind,
// name, area, place and size) followed by its body lines ("| " text), with
// automatic positions where the source gives none. docs/passage-source.md
// describes the format.

#include <QString>
#include <stdexcept>
#include <vector>

#include "delivery/PassageContentTable.h"

namespace passagec {

class PassageSourceError : public std::runtime_error {
 public:
  PassageSourceError(int line, const QString& message)
      : std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(message).toStdString()), m_line(line) {}
  int line() const { return m_line; }

 private:
  int m_line;
};

struct PassageSource {
  QString formName;  // the "form" line; "" when the source has none
  std::vector<delivery::PassageRow> rows;
};

// Reads a source text. Pictures named by the source are read from
// pictureFolder. Measuring automatic heights needs a QGuiApplication.
// Throws PassageSourceError.
PassageSource ParsePassageSource(const QString& text, const QString& pictureFolder);

}  // namespace passagec
