// qex: the testing station program.

#include <QApplication>
#include <cstdio>

#include "station/FirstRun.h"
#include "station/StationProgram.h"

int main(int argc, char** argv) {
  // Answered before Qt opens a display, which it cannot do without one.
  QStringList parameters;
  for (int i = 1; i < argc; ++i) parameters << QString::fromLocal8Bit(argv[i]);
  if (const auto refusal = station::refuseBeforeStart(parameters, QProcessEnvironment::systemEnvironment())) {
    std::fputs(qPrintable(refusal->text), refusal->isHelp ? stdout : stderr);
    return refusal->exitCode;
  }

  QApplication app(argc, argv);
  station::nameApplication();
  parameters = QApplication::arguments();
  parameters.removeFirst();
  return station::runStation(parameters);
}
