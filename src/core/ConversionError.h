#pragma once
// A text that cannot be turned into a number (too large, not a number): the
// station's "conversion error", which callers that can meet such input catch.

#include <QString>
#include <stdexcept>

namespace core {

class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace core
