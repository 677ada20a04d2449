// passagec: compiles passage-test sources into content tables.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "core/BuildSettings.h"
#include "passagec/PassageCompile.h"

int main(int argc, char** argv) {
  // Automatic heights are measured with the system's fonts; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Needed for the font measurement that automatic heights rely on.
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("passagec"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Compiles the readable source of a passage test (docs/passage-source.md) into its content table:\n"
      "NAME.adt encrypted with the station's content-table password, or with --dbf a plain NAME.dbf with\n"
      "its .fpt memos and .cdx tags for review in other xBase programs. NAME is the source's \"form\" line."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("sources"), QStringLiteral("The source files."), QStringLiteral("SOURCE..."));
  const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("Output folder (default: .)."),
                                  QStringLiteral("folder"), QStringLiteral("."));
  const QCommandLineOption dbf(QStringLiteral("dbf"), QStringLiteral("Write a plain DBF table instead."));
  parser.addOption(output);
  parser.addOption(dbf);
  // Handles --help and command-line errors itself by printing and exiting.
  parser.process(app);
  // With no source named, the help is printed and the program exits with code 2.
  if (parser.positionalArguments().isEmpty()) parser.showHelp(2);

  const auto kind = parser.isSet(dbf) ? passagec::OutputKind::PlainDbf : passagec::OutputKind::EncryptedAdt;
  // The password is read once and used for every source.
  const QString password = core::BuildSettings().contentTablePassword();
  int failures = 0;
  // Each source compiles on its own. A failure is reported on stderr and the rest still run, and
  // each written file's path goes to stdout.
  for (const QString& source : parser.positionalArguments()) {
    try {
      const QString written = passagec::CompilePassageFile(source, parser.value(output), kind, password);
      std::printf("%s\n", qPrintable(written));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "passagec: %s\n", error.what());
      ++failures;
    }
  }
  // Exits with 1 when even one source failed.
  return failures == 0 ? 0 : 1;
}
