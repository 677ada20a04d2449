/*
 * Reads the robot's options from left to right, stopping at "--", after which everything goes
 * unchanged to the station. Each of --script and --log takes the next argument and may appear
 * once. A script is required unless help was asked for.
 */
#include "robot/ProgramArguments.h"

namespace robot {

ParsedProgramArguments parseProgramArguments(const QStringList& arguments) {
  ParsedProgramArguments parsed;
  // Returns a copy with the error set, along with whatever was parsed up to that point.
  auto fail = [&parsed](const QString& why) {
    parsed.error = why;
    return parsed;
  };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument == u"--") {
      parsed.arguments.stationParameters = arguments.mid(i + 1);
      break;
    }
    // Help returns at once, so the checks after it, including the one for a script, do not apply.
    if (argument == u"--help" || argument == u"-h") {
      parsed.arguments.help = true;
      return parsed;
    }
    // value points at the field the option fills; an unknown option leaves it null.
    QString* value = argument == u"--script" ? &parsed.arguments.scriptPath
                     : argument == u"--log"  ? &parsed.arguments.logPath
                                             : nullptr;
    if (!value) return fail(QStringLiteral("unknown argument \"%1\" (station parameters go after \"--\")").arg(argument));
    if (!value->isEmpty()) return fail(argument + QStringLiteral(" given twice"));
    // A missing or empty next argument counts as no file.
    if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) return fail(argument + QStringLiteral(" needs a file"));
    *value = arguments.at(++i);
  }
  // Also reached when "--" comes before any --script.
  if (parsed.arguments.scriptPath.isEmpty()) return fail(QStringLiteral("no --script given"));
  return parsed;
}

}  // namespace robot
