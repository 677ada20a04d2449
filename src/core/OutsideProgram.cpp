/*
 * Runs an outside program through platform::runAndWait with a time limit, turning the platform's
 * callback and errors into the administrator's boxes: the keepWaiting callback asks whether to
 * wait on, and a FileError from running the program becomes an error box and a false answer.
 */
#include "core/OutsideProgram.h"

#include "core/MessageBoxes.h"
#include "platform/FileError.h"
#include "platform/RunProgram.h"

namespace core {

bool RunOutsideProgram(const QString& program, const QStringList& arguments, int timeLimitSeconds) {
  platform::ProgramPatience patience;
  // Example: 30 seconds gives a 30000 ms limit; 0 or a negative value gives 0, no limit.
  patience.limitMs = timeLimitSeconds > 0 ? timeLimitSeconds * 1000 : 0;
  patience.keepWaiting = [&] {
    const QString question = QStringLiteral("The program ") + program + QStringLiteral(" is still running after ") +
                             QString::number(timeLimitSeconds) + QStringLiteral(" seconds.") + QStringLiteral("\r\n") +
                             QStringLiteral("OK to wait for it?  Cancel stops it and goes on.");
    return MessageBoxes::show(MessageKind::Warning, question, MessageButtons::OkCancel) == MessageAnswer::Ok;
  };
  try {
    return !platform::runAndWait(program, arguments, patience).stopped;
  } catch (const platform::FileError& error) {
    MessageBoxes::error(QStringLiteral("Unable to run the program ") + program + QStringLiteral(".") +
                        QStringLiteral("\r\n(Message: ") + error.message() + QStringLiteral(")"));
    return false;
  }
}

}  // namespace core
