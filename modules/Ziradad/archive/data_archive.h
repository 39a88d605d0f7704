// The data archive of the stamp dialog: the current source's stamp data folder packed
// into an archive, or restored from one, by the packer program the installation
// configures in "SaveMod.Ini" ("DataSaveMod", "DataLoadMod"). The module packs nothing
// itself: the designer chooses the folder, the name and the packer in a file dialog,
// and the packer runs with its arguments while the module waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

constexpr int kArchiveSaveTemplate = 1535;
constexpr int kArchiveLoadTemplate = 1536;

// The file dialog's filter from section "Filter": the pieces joined, every "@" within
// the first 299 bytes a zero byte, closed by a double zero; at most 300 bytes.
std::string ArchiveFilterRead();
// The folder ("DataSave") and the packer commands ("Modul0".."Modul7") of a section.
struct ArchiveCommands {
  std::string folder;
  std::vector<std::string> commands;
};
ArchiveCommands ArchiveCommandsRead(const char* section);

// What the command line is made of.
struct ArchiveLine {
  std::string root;         // the installation root
  std::string command;      // the chosen command's whole text (display text ">" command)
  std::string folder;       // the chosen folder
  std::string stampFolder;  // the source's stamp data folder
  char currentDrive = 'C';
  std::string name;         // the archive's name as typed
};
// The program and its arguments as the packer is started: the root without its last "\"
// and the command after its first ">" (its first word the program, the rest its fixed
// switches), then the folder without its last "\", the stamp folder without its drive,
// the drive ("D:") and the name cut at its first "." and to 20 characters. Each argument
// is one word of the line however it is spelt; empty when the line would be longer than
// 255 characters.
std::string ArchiveCommandLine(const ArchiveLine& parts);
// The name as the archive takes it: cut at its first "." and to 20 characters.
std::string ArchiveName(const std::string& typed);

// The whole save (template 1535, section "DataSaveMod") or load (1536, "DataLoadMod").
void ArchiveDataDlg(HWND owner, int templateId, const char* section);
UINT_PTR CALLBACK ArchiveDlgHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
