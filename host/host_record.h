// The host's part of the host record: the fields the host program fills before it
// hands the record to Drawcore32, and the base resource library it loads for it.
#pragma once

#include "appl_dll_vez_mu.h"

// The main ini file of an installation, on the installation drive.
#define HOST_MAIN_INI_PATH "C:\\TarvoWin32\\Q_win.ini"
// The installation root the base appends root-relative paths to ("TarvoWin32\Tmp\").
#define HOST_INSTALLATION_ROOT "C:\\"

// Zeroes the record and fills the host's own fields: length and version text, no
// main window yet, the base resource library (0 when the installation has none), no
// language suffix or help language folder, the installation root, the main ini path
// and the option words.
void HostRecordInit(ApplDllVezMu* record);

// Loads the base resource library of the installation: root + "TarvoWin32\Drawcore32"
// + language suffix + "Rc.dll". Null when the file is not there or cannot be loaded.
HINSTANCE HostBaseResourceLoad(const ApplDllVezMu* record);
