// The add-ons' tests start the graphic base on a test drive as the host starts it: the
// memory settings in Q_win.ini, the host record filled and handed over, the start-up
// read. The caller lays out the drive's other files first.
#pragma once

#include <cstring>
#include <fstream>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "system_memory.h"
#include "temp_drive.h"

// True when the base took the record and started.
inline bool StartBaseOnDrive(const TempDrive& drive, std::unique_ptr<ApplDllVezMu>& host, HWND main = nullptr) {
  std::ofstream(drive.Linux("TarvoWin32/Q_win.ini"))
      << "[mem]\r\nRecBuffMem=20000\r\nRajzMem=70000\r\nPasteMem=70000\r\n";
  host = std::make_unique<ApplDllVezMu>();
  host->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
  std::strcpy(host->VersionText, APPL_DLL_VEZ_MU_VERSION);
  std::strcpy(host->InstallationRoot, "C:\\");
  std::strcpy(host->WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
  std::strcpy(host->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
  host->MainWindowHandle = main;
  return SetSubMainAdress(host.get()) == 0 && GetSystemData() == 0;
}
