// The start of the outside integration tool on the project's SQLite database: page C of
// the SSD dialog, the search for the program, and the thread that closes the database,
// runs the program, waits for its end and opens the database again.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

constexpr int kIntegrationNotice = 1670;
inline constexpr char kIntegrationToolName[] = "\\Tarvo Linkmaster\\Linkmaster.exe";

// The page "IEC_61850_SSD_Dlg_Box_C".
INT_PTR CALLBACK IntegrationToolPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// 1 with the full file name when "TarvoWin32\Linkmaster.exe" is under the installation
// root; 0 with the program-files folder (the registry's "ProgramFilesDir", or
// "c:\Program Files (x86)") when it is not. `out` holds 520 bytes.
int32_t FindIntegrationToolPath(char* out);
// " -linkmaster " and the project database "<folder><name>.All\<name>.sqlite", quoted
// and escaped so that the started program takes it as one argument whatever it holds.
std::string IntegrationToolCommandLine();
DWORD WINAPI StartIntegrationToolThread(LPVOID);
