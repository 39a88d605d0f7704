// Archiving and restoring a project or a field with the user's packer programs: the
// packer rows and the file filter of "SaveMod.Ini", the file dialog with the mode's
// added template (a save dialog for an archive, an open dialog for a restore), and the
// packer started with its arguments and its outcome told. Each argument is quoted
// as the program's argument vector is read from a command line, so that a folder or a
// name can never add or split an argument, and a command line too long for the packer
// is refused rather than cut.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

// Mode ids of the five buttons; also the ids of the added dialog templates.
constexpr int kArchiveRestoreNewName = 1532;
constexpr int kArchiveProject = 1533;
constexpr int kArchiveRestoreProject = 1534;
constexpr int kArchiveField = 1535;
constexpr int kArchiveRestoreField = 1536;

void ArchiveDlg(HWND dialog, int mode, const char* section);
UINT_PTR CALLBACK ArchiveOpenFileHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "SaveMod.Ini" of the user settings folder: the filter pieces joined with every '@' a
// zero byte, and a mode section's last folder and packer rows (at most 8).
std::string SaveModFilterRead();
struct SaveModSection {
  std::string folder;
  std::vector<std::string> packers;
};
SaveModSection SaveModSectionRead(const char* section);

// The packer's arguments after its program: "YES" or "REN", base name, scope, project
// name, folder, project folder without its drive, the drive, the installation root.
// The whole line with each argument quoted where it needs it; empty when it would be
// longer than the packer takes (255 characters).
std::string PackerCommandLine(const std::string& program, const std::vector<std::string>& arguments);

// The file pattern of a packer row: the "(*.zip)" its display text names, else the
// pattern of the archive kind (0 ARJ, 1 ZIP, 2 RAR).
std::string PackerRowPattern(const std::string& row, int kind);

// The exit codes by which the installation's packers (TarvoWin32\Packers) say why
// they did nothing; the designer is told each in words, any other failure as such.
constexpr unsigned kPackerProgramsMissing = 3;  // zip or unzip is not installed
constexpr unsigned kPackerArchiveMissing = 4;   // no such archive, project or folder
constexpr unsigned kPackerEntriesOutside = 5;   // an entry would land outside its folder
constexpr unsigned kPackerProjectExists = 6;    // the new name's project exists already
