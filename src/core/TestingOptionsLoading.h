#pragma once
// Putting a testing-options definition in force for the next examinee: the
// values the intake, the screens and the closing step act on, and the copy in
// StationDir + "ZOLTCPT.ini" [Current Testing Options] that the closing step,
// the open-session review and outside programs read back.

#include <QString>

namespace core {

struct SessionState;

// Reads the definition named optionsFile (a "*.COP" or older "*.OPT" name; its
// section in SetDir + "ZOLTOpts.ini" is the name without folder) and sets
// TestingOptionsFile, KeyboardOnly, NoCptButtons, AskAddress,
// AskQuestionnaire, AskInventory, ShowMessages, PlaceOpt, BasicRpt, BasicNo,
// PrintReport, ReportCopies, ClassDiagnostics (only with Display Class
// Diagnostics Options) and ShowCourseSelection (the course screen needs class
// diagnostics). An empty name, or a name the file does not define, loads every
// default. Then rewrites [Current Testing Options].
//
// REQUIRES: state.SetDir, state.StationDir and state.WorkDir are set.
// Throws platform::AtomicFileError when the copy cannot be written.
void LoadTestingOptions(SessionState& state, const QString& optionsFile);

}  // namespace core
