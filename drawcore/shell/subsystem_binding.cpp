// The sub-system library binding: the list of sub-systems in the main ini file, the
// load of the library from the installation folder, its start and its switch from the
// main menu, and the forwarders through which the base calls the library's entries.
#include "subsystem_binding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "drawing_file.h"
#include "drawing_size.h"
#include "message_box.h"
#include "record_api.h"
#include "shell_internal.h"
#include "shell_startup.h"
#include "subsystem_background.h"
#include "toolbar_state.h"
#include "user_state.h"
#include "../base/base.h"
#include "shell.h"

using drawbase::Host;
using drawbase::SymbolWindow;

using namespace drawshell;

namespace drawshell {
namespace {

constexpr int32_t kNameSize = 36;
constexpr int32_t kListKeySize = 73;

struct SubSystemState {
  SubSystemListEntry list[SUBSYSTEM_LIST_SIZE] = {};
  int32_t count = 0;
  int32_t current = 0;  // 1-based, 0 none
  char name[kNameSize] = {};
  HMODULE module = nullptr;
  bool loaded = false;
  bool startPending = false;
  int32_t paintCount = 0;
  // A switch names its library as the default only once the library's start finished.
  bool defaultPending = false;
  SubsSystemOkProc okProc = nullptr;
  bool okLookUp = true;
  SubsSystemHelpProc helpProc = nullptr;
  bool helpLookUp = true;
  HWND drawingWindow = nullptr;
};
SubSystemState g;

// While the symbol window is open only these commands reach the base.
constexpr int32_t kSymbolWindowCommands[] = {
    303,  304,  309,  313,  315,  316,  318,  319,   334,   335,   338,
    340,  397,  1005, 1006, 1015, 1101, 1105, 1107,  8001,  8002,  8003,
    8005, 8006, 8008, 29017, 29019, 29022, 31005, 31006, 31007};

// The entry's address, or null after box 52 with its name.
FARPROC EntryFind(const char* entry) {
  FARPROC proc = g.module ? GetProcAddress(g.module, entry) : nullptr;
  if (!proc) BoxQuestion(52, entry, 0);
  return proc;
}

template <typename Proc>
Proc Entry(const char* name) {
  return reinterpret_cast<Proc>(EntryFind(name));
}

// Copies a field of a list value: up to the first comma or blank. False when it does
// not fit the size: a cut library name could name another library.
bool ListField(const char*& from, char* out, size_t size) {
  size_t n = 0;
  bool fits = true;
  while (*from && *from != ',' && *from != ' ') {
    if (n + 1 < size)
      out[n++] = *from;
    else
      fits = false;
    ++from;
  }
  out[n] = '\0';
  return fits;
}

// "<root>TarvoWin32\<name>.dll"; false when the whole path does not fit.
bool LibraryPath(const char* name, char* path, size_t size) {
  const int n = std::snprintf(path, size, "%sTarvoWin32\\%s.dll", Host()->InstallationRoot, name);
  return n > 0 && static_cast<size_t>(n) < size;
}

bool LibraryFileExists(const char* library) {
  char path[MAX_PATH];
  if (!LibraryPath(library, path, sizeof path)) return false;
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA(path, &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}

void SpillFilesClose() {
  RecordBufferDesc* previous = DrawingDataAdress(0);
  CloseTmpFile();
  DrawingDataAdress(1);
  CloseTmpFile();
  DrawingDataAdressExt(previous, 0);
}

void ScrollBarsShow() {
  HWND main = Host()->MainWindowHandle;
  if (!main) return;
  for (int id : {2222, 4444})
    if (HWND bar = GetDlgItem(main, id)) ShowWindow(bar, SW_SHOW);
}

}  // namespace

bool SubSystemStartPending() { return g.loaded && g.startPending; }

bool LibraryNameAcceptable(const char* name) {
  return name[0] && !std::strpbrk(name, "\\/:") && std::strstr(name, "..") == nullptr;
}

}  // namespace drawshell

TARVO_EXPORT void SubSystemListIni(const char* defaultName) {
  std::snprintf(g.name, sizeof g.name, "%s", defaultName ? defaultName : "");
  std::memset(g.list, 0, sizeof g.list);
  g.count = 0;
  for (int k = 1; k <= SUBSYSTEM_LIST_SIZE; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "Modul%1i", k);
    char value[kListKeySize] = {};
    GetPrivateProfileStringA("subsystem", key, "0", value, sizeof value, Host()->MainIniPath);
    if (!value[0] || value[0] == '0') continue;
    SubSystemListEntry& entry = g.list[g.count];
    std::memset(&entry, 0, sizeof entry);
    const char* rest = value;
    ListField(rest, entry.MenuText, sizeof entry.MenuText);
    while (*rest == ',' || *rest == ' ') ++rest;
    const bool fits = ListField(rest, entry.LibraryName, sizeof entry.LibraryName);
    if (!fits || !LibraryNameAcceptable(entry.LibraryName) ||
        !LibraryFileExists(entry.LibraryName)) {
      std::memset(&entry, 0, sizeof entry);
      continue;
    }
    ++g.count;
  }
}

TARVO_EXPORT int32_t SubSysMenuModific(int32_t check) {
  HWND main = Host()->MainWindowHandle;
  HMENU popup = main ? GetSubMenu(GetMenu(main), 2) : nullptr;
  if (popup) {
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  }
  for (int32_t i = 0; i < g.count; ++i) {
    const SubSystemListEntry& entry = g.list[i];
    const UINT id = static_cast<UINT>(SUBSYSTEM_FIRST_COMMAND + i);
    if (popup) {
      if (entry.MenuText[0])
        AppendMenuA(popup, MF_STRING, id, entry.MenuText);
      else
        AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    }
    if (_stricmp(entry.LibraryName, g.name) != 0) continue;
    g.current = i + 1;
    if (popup && check) CheckMenuItem(popup, id, MF_BYCOMMAND | MF_CHECKED);
  }
  return 1;
}

TARVO_EXPORT int32_t SubSystemLoad(const char* name) {
  if (!name || !LibraryNameAcceptable(name)) {
    BoxQuestion(160, name ? name : "", 0);
    return 0;
  }
  char path[MAX_PATH] = {};
  if (!LibraryPath(name, path, sizeof path)) path[0] = '\0';
  // A library loaded before is given back first: the base holds one at a time.
  if (g.module) SubSystemUnload();
  g.startPending = true;
  g.paintCount = 0;
  g.module = path[0] ? LoadLibraryA(path) : nullptr;
  if (!g.module) {
    BoxQuestion(160, name, 0);
    return 0;
  }
  g.okProc = nullptr;
  g.helpProc = nullptr;
  auto main = Entry<SubSystemMainProc>("SubSystemMain");
  if (!main) return 0;
  if (!main(Host())) return 0;
  g.loaded = true;
  g.okLookUp = true;
  g.helpLookUp = true;
  return 1;
}

TARVO_EXPORT int32_t SubSystemStart(const char* defaultName) {
  ApplDllVezMu* host = Host();
  g.drawingWindow = host->MainWindowHandle;
  host->ActiveWindowRef = &g.drawingWindow;
  if (!host->MainIniPath[0]) {
    BaseMessageBox(host->MainWindowHandle, "SubSystemName from Q_WIN.INI", "TarvoCAD ERROR",
                   MB_ICONSTOP);
    return 0;
  }
  const char* name = defaultName ? defaultName : "";
  SubSystemListIni(name);
  SubSysMenuModific(0);
  if (name[0] && name[0] != '0') return SubSystemLoad(name);
  BoxQuestion(52, name, 0);
  return 0;
}

namespace drawshell {

// Every hook of the host record that points into a library no longer loaded (the
// sub-system or a library it brought along) is emptied, so that nothing calls into
// freed code; an empty window procedure chain is the base's own procedure.
void DanglingHooksClear() {
  ApplDllVezMu* host = Host();
  auto dangling = [](const void* address) {
    HMODULE owner = nullptr;
    return address && !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                          static_cast<LPCSTR>(address), &owner);
  };
  auto clear = [&](auto& hook) {
    if (dangling(reinterpret_cast<const void*>(hook))) hook = nullptr;
  };
  clear(host->PreRedrawHook);
  clear(host->PostRedrawHook);
  clear(host->CommandRedrawHook);
  clear(host->PreviewPrePaintHook);
  clear(host->PreviewPostPaintHook);
  clear(host->CommandClearedHook);
  clear(host->PointCancelHook);
  clear(host->CoordinateTextProc);
  clear(host->AttribCommandHook);
  clear(host->EnableToolbarProc);
  clear(host->PressedToolbarProc);
  clear(host->DragProc);
  clear(host->ToolbarCommandProc);
  clear(host->ToolbarRelayoutProc);
  clear(host->DisableToolbarProc);
  clear(host->StepHook);
  clear(host->FloatingMenuHook);
  clear(host->PointInputMenuHook);
  clear(host->ApplicationHook);
  clear(host->PageToolHook);
  clear(host->AttribListHook);
  clear(host->ElementCommandHook);
  if (!host->EnableToolbarProc || !host->PressedToolbarProc || !host->DisableToolbarProc)
    host->ToolbarCallbacksOn = 0;
  clear(host->ApplWndProcChain);
}

namespace {

// The module whose code holds the address, null when no loaded module holds it.
HMODULE CodeOwner(const void* address) {
  HMODULE owner = nullptr;
  if (!address || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                          GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                      static_cast<LPCSTR>(address), &owner))
    return nullptr;
  return owner;
}

BOOL CALLBACK WindowCollect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Every window of the process, each top-level window before its children.
std::vector<HWND> WindowsAll() {
  std::vector<HWND> tops;
  EnumWindows(WindowCollect, reinterpret_cast<LPARAM>(&tops));
  std::vector<HWND> all;
  for (HWND top : tops) {
    all.push_back(top);
    EnumChildWindows(top, WindowCollect, reinterpret_cast<LPARAM>(&all));
  }
  return all;
}

// The code a window's messages run: its procedure, and a dialog's own procedure
// behind the dialog manager's.
struct WindowCode {
  const void* procedure;
  const void* dialogProcedure;
};

WindowCode CodeOf(HWND window) {
  const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
  const void* dialog = procedure == DefDlgProcA
                           ? reinterpret_cast<const void*>(GetWindowLongPtrA(window, DWLP_DLGPROC))
                           : nullptr;
  return {reinterpret_cast<const void*>(procedure), dialog};
}

// The windows the library made (its tool windows, the hidden ones a close only hides,
// its modeless dialogs) end before it is freed, and their timers with them: a message
// sent to one later (a title asked by the display) would run freed code. The main
// window stays; it belongs to the host.
void LibraryWindowsDestroy(HMODULE module) {
  HWND main = Host()->MainWindowHandle;
  for (HWND window : WindowsAll()) {
    if (window == main || !IsWindow(window)) continue;
    const WindowCode code = CodeOf(window);
    if (CodeOwner(code.procedure) == module || CodeOwner(code.dialogProcedure) == module)
      DestroyWindow(window);
  }
}

}  // namespace
}  // namespace drawshell

TARVO_EXPORT void SubSystemUnload(void) {
  if (!g.module) return;
  // A start that never got its second paint is finished before the library goes.
  if (g.loaded && g.startPending) {
    g.paintCount = 1;
    SubSystemDestroyCall();
  }
  LibraryWindowsDestroy(g.module);
  FreeLibrary(g.module);
  g.module = nullptr;
  g.loaded = false;
  g.startPending = false;
  g.okProc = nullptr;
  g.helpProc = nullptr;
  // Hooks the library left in the host record would point into unloaded code.
  ApplDllVezMu* host = Host();
  host->PageToolHook = nullptr;
  host->FloatingMenuHook = nullptr;
  host->PointInputMenuHook = nullptr;
  DanglingHooksClear();
}

TARVO_EXPORT void SubSystemSwitch(int32_t commandId) {
  const int32_t index = commandId - SUBSYSTEM_FIRST_COMMAND;
  if (index < 0 || index >= g.count) return;
  if (g.current == index + 1) {
    MessageBeep(MB_OK);
    return;
  }
  HWND main = Host()->MainWindowHandle;
  // A library that runs although the list does not name it (its entry is missing or
  // cannot be read) is current all the same: it is saved and closed before it goes.
  if (g.current || g.loaded) {
    if (SubSystemSaveCall(1) != 0) return;
    PostMessageA(main, WM_COMMAND, 21002, 0);
    SubSystemCloseCall();
    SubSystemUnload();
  } else {
    SystemStateSave();
  }
  g.current = 0;
  g.defaultPending = false;
  SystemStateLoad();
  const SubSystemListEntry& entry = g.list[index];
  // A name longer than the current name can hold is not taken (it could not be kept).
  const size_t length = strnlen(entry.LibraryName, sizeof entry.LibraryName);
  if (length > 0 && length < sizeof g.name && SubSystemLoad(entry.LibraryName)) {
    std::memcpy(g.name, entry.LibraryName, length);
    g.name[length] = '\0';
    SubSystemStartLoadCall();
    g.defaultPending = true;
  } else {
    LoadDrawingData();
    RajzlapOrigoTipusVizsgal();
  }
  if (main) {
    InvalidateRect(main, nullptr, TRUE);
    UpdateWindow(main);
    ShowWindow(main, SW_SHOWMAXIMIZED);
  }
}

TARVO_EXPORT void SubSystemStartLoadCall(void) {
  if (!g.loaded) return;
  if (auto proc = Entry<SubSystemVoidProc>("SubSystemStartLoad")) proc();
}

TARVO_EXPORT int32_t SubSystemBackgroundWorkCall(void) {
  if (!g.loaded || !g.module) return 0;
  auto proc = reinterpret_cast<SubSystemBackgroundWorkProc>(GetProcAddress(g.module, "SubSystemBackgroundWork"));
  return proc ? proc() : 0;
}

TARVO_EXPORT int32_t SubSystemSaveCall(int32_t ask) {
  if (!g.loaded) return 0;
  auto proc = Entry<SubSystemSaveProc>("SubSystemSave");
  if (proc) {
    const int32_t refused = proc(ask);
    if (refused) return refused;
  }
  SpillFilesClose();
  return 0;
}

TARVO_EXPORT void SubSystemCloseCall(void) {
  if (!g.loaded) return;
  if (auto proc = Entry<SubSystemVoidProc>("SubSystemClose")) proc();
}

TARVO_EXPORT void SubSystemSessionEndCall(void) {
  if (!g.loaded || !g.module) return;
  if (auto proc = reinterpret_cast<SubSystemVoidProc>(GetProcAddress(g.module, "SubSystemSessionEnd"))) proc();
}

TARVO_EXPORT void SubSystemFukctionCall(int32_t commandId) {
  if (!g.loaded) return;
  if (auto proc = Entry<SubSystemFukctionProc>("SubSystemFukction")) proc(commandId);
}

TARVO_EXPORT int32_t SubsSystemOkCall(WPARAM commandId, LPARAM lParam) {
  if (SymbolWindow()) {
    const int32_t id = static_cast<int32_t>(LOWORD(commandId));
    return std::find(std::begin(kSymbolWindowCommands), std::end(kSymbolWindowCommands), id) ==
                   std::end(kSymbolWindowCommands)
               ? 1
               : 0;
  }
  if (!g.loaded) return 0;
  if (g.okLookUp) {
    g.okLookUp = false;
    g.okProc = Entry<SubsSystemOkProc>("SubsSystemOk");
  }
  return g.okProc ? g.okProc(commandId, lParam) : 0;
}

TARVO_EXPORT int32_t SubsSystemHelpCall(void) {
  if (!g.loaded) return 1;
  if (g.helpLookUp) {
    g.helpLookUp = false;
    g.helpProc = Entry<SubsSystemHelpProc>("SubsSystemHelp");
  }
  return g.helpProc ? g.helpProc() : 1;
}

TARVO_EXPORT int32_t SubSystemLogViewerMessage(WPARAM commandId, LPARAM lParam) {
  if (!g.loaded) return 0;
  auto proc = Entry<LogViewerMessageProc>("LogViewerMessage");
  return proc ? proc(commandId, lParam) : 0;
}

TARVO_EXPORT void SubSystemDestroyCall(void) {
  if (!g.loaded || !g.startPending) return;
  if (g.paintCount++ == 0) return;
  g.startPending = false;
  g.paintCount = 0;
  ScrollBarsShow();
  if (auto proc = Entry<SubSystemVoidProc>("SubSystemDestroy")) proc();
  EnabledToolBarAll();
  if (g.defaultPending) {
    g.defaultPending = false;
    WritePrivateProfileStringA("subsystem", "DefModul", g.name, Host()->MainIniPath);
  }
}
