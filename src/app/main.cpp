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

  // Qt gets the program name only: the command line is the station's, and
  // none of Qt's own options (-platform, -style, -reverse ...) may take a
  // parameter from it, change the station or end it.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  station::nameApplication();
  return station::runStation(parameters);
}
