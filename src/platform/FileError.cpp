/*
 * Keeps the message twice: as the runtime_error text and as a QString for message().
 */
#include "platform/FileError.h"

namespace platform {

FileError::FileError(FileErrorKind kind, const QString& message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message) {}

}  // namespace platform
