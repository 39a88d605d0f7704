// A small electrical module built only for the tests: it follows the module entry
// contract (checks the host record and `Ell`, keeps them, chains its window procedure
// in front of the host's, adds its menu popup to the main window's menu bar) and takes
// all of it back when it is unloaded. The file "TestModule.log" beside it in the
// installation's Volmark folder gets one line per start and per unload, and the
// module refuses to start while the file "TestModule.refuse" exists there.
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "ell.h"
#include "tarvo_export.h"
#include "win32.h"

namespace {

ApplDllVezMu* g_Host = nullptr;
Ell* g_Ell = nullptr;
HostWndProc g_Previous = nullptr;
HMENU g_Popup = nullptr;

void Note(const char* text) {
  if (!g_Host) return;
  char path[MAX_PATH + 64];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\Volmark\\TestModule.log", g_Host->InstallationRoot);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  DWORD written = 0;
  WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
  WriteFile(file, "\n", 1, &written, nullptr);
  CloseHandle(file);
}

bool RefuseAsked() {
  char path[MAX_PATH + 64];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\Volmark\\TestModule.refuse", g_Host->InstallationRoot);
  return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == 13001) {
    Note("command 13001");
    return 0;
  }
  return g_Previous ? g_Previous(window, message, wParam, lParam) : 0;
}

}  // namespace

extern "C" TARVO_EXPORT int32_t EllApplMain(ApplDllVezMu* host, Ell* ell) {
  if (!host || host->RecordLength != APPL_DLL_VEZ_MU_LENGTH || std::strcmp(host->VersionText, APPL_DLL_VEZ_MU_VERSION))
    return 1;
  if (!ell || ell->RecordLength != ELL_LENGTH || std::strcmp(ell->VersionText, ELL_VERSION)) return 1;
  g_Host = host;
  g_Ell = ell;
  char line[64];
  std::snprintf(line, sizeof line, "start %d", ell->ModuleNumber);
  Note(line);
  if (RefuseAsked()) return 1;
  ell->ProjectChanged = 0;
  g_Previous = host->ApplWndProcChain;
  host->ApplWndProcChain = ApplWndProc;
  if (HMENU bar = GetMenu(host->MainWindowHandle)) {
    g_Popup = CreatePopupMenu();
    AppendMenuA(g_Popup, MF_STRING, 13001, "Próba parancs");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(g_Popup), "Próba modul");
  }
  return 0;
}

// The unload takes back what the start put into the host's window and record.
__attribute__((destructor)) static void TestModuleDetach() {
  if (!g_Host) return;
  if (g_Host->ApplWndProcChain == ApplWndProc) g_Host->ApplWndProcChain = g_Previous;
  if (HMENU bar = GetMenu(g_Host->MainWindowHandle)) {
    for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i)
      if (GetSubMenu(bar, i) == g_Popup) RemoveMenu(bar, static_cast<UINT>(i), MF_BYPOSITION);
  }
  if (g_Popup) DestroyMenu(g_Popup);
  Note("unload");
}
