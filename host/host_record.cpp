// Filling the host's fields of the host record.
#include "host_record.h"

#include <cstdio>
#include <cstring>

void HostRecordInit(ApplDllVezMu* record) {
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  record->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
  std::strcpy(record->VersionText, APPL_DLL_VEZ_MU_VERSION);
  record->MainWindowHandle = nullptr;
  std::strcpy(record->InstallationRoot, HOST_INSTALLATION_ROOT);
  std::strcpy(record->MainIniPath, HOST_MAIN_INI_PATH);
  // The base language: no suffix on resource library names, no help language folder.
  record->RcLanguageSuffix[0] = '\0';
  record->HelpLanguageFolder[0] = '\0';
  record->SecondLanguageCode[0] = '\0';
  // Scroll bars in their ordinary places.
  record->SystemOptionBits = 0;
  record->SidePanelWidth = 0;
  record->BaseResourceInstance = HostBaseResourceLoad(record);
}

HINSTANCE HostBaseResourceLoad(const ApplDllVezMu* record) {
  char path[MAX_PATH];
  const int n = std::snprintf(path, sizeof path, "%sTarvoWin32\\Drawcore32%sRc.dll",
                              record->InstallationRoot, record->RcLanguageSuffix);
  if (n <= 0 || n >= static_cast<int>(sizeof path)) return nullptr;
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return nullptr;
  return LoadLibraryA(path);
}
