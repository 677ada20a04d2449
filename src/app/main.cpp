// qex: the testing station program.

#include <QApplication>

#include "station/StationProgram.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  station::nameApplication();
  QStringList parameters = QApplication::arguments();
  parameters.removeFirst();
  return station::runStation(parameters);
}
