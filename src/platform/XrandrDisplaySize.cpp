/*
 * Reads and sets the X display size by running xrandr, adding "--display" when a display is given.
 * Each run waits up to 15 s to start and up to 15 s more to end. It throws DisplayError when
 * xrandr cannot start, does not end in time, crashes or exits nonzero, quoting xrandr's error
 * output. current parses the first screen line of the output.
 */
#include "platform/XrandrDisplaySize.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

constexpr int kXrandrTimeoutMs = 15000;

}  // namespace

std::optional<QSize> parseXrandrCurrentSize(const QString& output) {
  static const QRegularExpression screenLine(
      QStringLiteral(R"(^Screen \d+:.*\bcurrent\s+(\d+)\s*x\s*(\d+))"),
      QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = screenLine.match(output);
  if (!match.hasMatch()) return std::nullopt;
  return QSize(match.captured(1).toInt(), match.captured(2).toInt());
}

QString XrandrDisplaySize::runXrandr(const QStringList& arguments) const {
  QStringList all;
  if (!m_display.isEmpty()) all << QStringLiteral("--display") << m_display;
  all << arguments;

  QProcess process;
  process.setStandardInputFile(QProcess::nullDevice());
  process.start(QStringLiteral("xrandr"), all);
  if (!process.waitForStarted(kXrandrTimeoutMs)) {
    throw DisplayError(QStringLiteral("xrandr could not be started: %1").arg(process.errorString()));
  }
  if (!process.waitForFinished(kXrandrTimeoutMs)) {
    process.kill();
    // Waits for the killed process to end before throwing.
    process.waitForFinished();
    throw DisplayError(QStringLiteral("xrandr did not answer"));
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    throw DisplayError(QStringLiteral("xrandr %1 failed: %2").arg(arguments.join(u' '), reason));
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QSize XrandrDisplaySize::current() {
  const QString output = runXrandr({QStringLiteral("--current")});
  const std::optional<QSize> size = parseXrandrCurrentSize(output);
  if (!size) throw DisplayError(QStringLiteral("xrandr did not tell the screen size"));
  return *size;
}

void XrandrDisplaySize::set(const QSize& size) {
  // The size 1024 by 768 becomes "-s 1024x768".
  runXrandr({QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())});
}

}  // namespace platform
