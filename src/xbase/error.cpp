/*
 * Maps each error kind to a short lower-case phrase for messages; a value outside the listed kinds
 * falls out of the switch and gets the generic word "error".
 */
#include "xbase/error.h"

namespace xbase {

const char* errorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::NotFound: return "not found";
    case ErrorKind::Locked: return "locked";
    case ErrorKind::Corrupt: return "corrupt";
    case ErrorKind::BadExpression: return "bad expression";
    case ErrorKind::InvalidArgument: return "invalid argument";
    case ErrorKind::Io: return "i/o error";
    case ErrorKind::WrongPassword: return "wrong password";
    case ErrorKind::ReadOnly: return "read-only";
  }
  return "error";
}

}  // namespace xbase
