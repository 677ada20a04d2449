#pragma once
// A remote station leaves a borrowed workstation as it found it: at exit it
// offers to erase every QEX file, telling how many examinee archives have
// not reached the server yet, since erasing loses them.

#include <QString>

namespace remote {

// "There is 1 data file ..." / "There are n data files ..." (nothing when
// none waits), then "Do you want to erase all QEX files from this workstation?".
QString EraseWorkstationQuestion(int waitingArchives);

// The desktop shortcuts of the Windows family, ZOLTCPT.INI in C:\WINDOWS and
// C:\WINNT, the tree C:\ZOLTCPT and, unless the program runs from a CD-ROM,
// the tree C:\QEXREMOT (leaving the marker DELQEX.DAT for the next start
// where the folder stays); the FCBS line goes too. Drives the host does not
// map are passed over.
void EraseWorkstation(bool runsFromCdRom);

// Asks the question for stationDir's waiting archives; Yes erases and says so.
// Answers whether the workstation was erased.
bool OfferToEraseWorkstation(const QString& stationDir, bool runsFromCdRom);

}  // namespace remote
