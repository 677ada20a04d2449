#pragma once
// Every failure of the table engine is an xbase::Error with a kind, so the
// station can tell "held by another station, ask to retry" from "damaged file".

#include <stdexcept>
#include <string>

namespace xbase {

enum class ErrorKind {
  NotFound,         // file, table, field, tag or record does not exist
  Locked,           // another process holds the file or record
  Corrupt,          // the file's bytes contradict its own structure
  BadExpression,    // a key, filter or SQL text that does not compile or evaluate
  InvalidArgument,  // a call the engine cannot honour (wrong type, bad field list ...)
  Io,               // the operating system refused a read, write or open
  WrongPassword,    // an encrypted table opened without its password
  ReadOnly,         // a write on a table opened read-only
};

const char* errorKindName(ErrorKind kind);

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

}  // namespace xbase
