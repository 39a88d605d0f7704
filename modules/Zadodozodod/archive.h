// Archiving and restoring a project or a field with the user's packer programs: the
// packer rows and the file filter of "SaveMod.Ini", the open-file dialog with the mode's
// added template, and the packer started with its arguments. Each argument is quoted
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
// One argument as a command line carries it (blanks and quotes kept inside it).
std::string CommandLineArgument(const std::string& argument);
