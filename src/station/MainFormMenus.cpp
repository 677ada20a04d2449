/*
 * Turns the station's settings into the show and enable flags of the main window's menu items and
 * tool buttons, with no state of its own.
 */
#include "station/MainFormMenus.h"

namespace station {

MainMenuVisibility MainMenuVisibilityFor(const MainMenuSettings& settings) {
  MainMenuVisibility v;
  // Only an interactive start checks the period's name; when it is unset, Start Testing, its
  // button, the tool bar and Open Sessions all go.
  const bool periodMissing = settings.interactiveStart && !settings.testingPeriodNameSet;
  v.startTestingEnabled = !periodMissing;
  v.startTestingButton = !periodMissing;
  v.toolBar = !periodMissing;
  v.accuplacerDownload = settings.displayCptOptions;
  v.openSessionButtonMoved = !settings.displayCptOptions;
  v.openSessions = settings.includeOpenSession && !periodMissing;
  v.previewTests = settings.includePreviewTests && !settings.remoteMode;
  v.restoreFromLocalBackup = !settings.remoteMode;
  v.eraseFilesFromWorkstation = settings.displayRemoteTestingOptions && settings.suppressConfirmation;
  v.uploadRemoteDataFiles = settings.displayRemoteTestingOptions;
  return v;
}

}  // namespace station
