#pragma once
// Which menu items and tool buttons of the main window the station's settings
// and its start allow. Exit, Display Resolution and About are always there.

namespace station {

struct MainMenuSettings {
  bool remoteMode = false;
  // Started from the administrator's desktop (no parameters) or as a remote
  // station: only then is the current testing period's name checked.
  bool interactiveStart = true;
  bool testingPeriodNameSet = true;
  bool displayCptOptions = false;                // ZOLT_TA.ini "Display CPT Options"
  bool includePreviewTests = false;              // "Include Preview Tests in QEX"
  bool includeOpenSession = true;                // "Include Open Session in QEX"
  bool displayRemoteTestingOptions = false;      // "Display Remote Testing Options"
  bool suppressConfirmation = false;             // [Remote Testing] "Suppress Confirmation"
};

struct MainMenuVisibility {
  bool startTestingEnabled = true;  // StartTesting1
  bool startTestingButton = true;   // sbtnStartTesting
  bool toolBar = true;              // pnlMainForm
  bool accuplacerDownload = false;  // AccuplacerOnlineAutomaticDownload1, sbtnCPTImport
  bool openSessions = true;         // OpenSessions1, sbtnOpenSession
  bool previewTests = false;        // ViewTest1
  bool restoreFromLocalBackup = true;
  bool eraseFilesFromWorkstation = false;
  bool uploadRemoteDataFiles = false;  // SendDataFilestoFTPSite1
  // The Open Sessions button moves into the place of the hidden download button.
  bool openSessionButtonMoved = false;
};

MainMenuVisibility MainMenuVisibilityFor(const MainMenuSettings& settings);

}  // namespace station
