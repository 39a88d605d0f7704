// The add-on modules and the application modules: the libraries that the base loads
// only while they are needed. The counted add-ons (picture, dimensioning, settings)
// stay loaded while a use runs; printing lives for one command; the symbol window
// is freed by the main window when it ends. Application modules come from a list
// file that the sub-system names and appear in the application-module menu.
#include "clipboard.h"
#include "addon_modules.h"
#include "designation.h"

#include <cstdio>
#include <cstring>

#include "drawing_settings.h"
#include "highlight.h"
#include "message_box.h"
#include "point_mouse.h"
#include "qv_dimens.h"
#include "qv_picture.h"
#include "qv_print.h"
#include "qv_settings.h"
#include "qv_symbol.h"
#include "shell_internal.h"
#include "shell_startup.h"
#include "subsystem_binding.h"
#include "text_draw.h"
#include "toolbar_state.h"
#include "view.h"
#include "window_redraw.h"
#include "../base/base.h"
#include "../command/command.h"
#include "../render/render.h"
#include "shell.h"
#include "base_command_ids.h"

using drawbase::Host;
using drawbase::SymbolWindow;

extern "C" {
// The floating selection cursor and the base clipboard live in units linked later.
}

using namespace drawshell;

namespace {

ApplModulEntry ApplModulList[APPL_MODUL_LIST_SIZE] = {};

constexpr int32_t kApplMenuPopup = 7;
constexpr int32_t kSettingsButton = 128001;
constexpr UINT_PTR kPendingFreeTimer = 29099;
// The list file is small; a bigger file is read up to this size.
constexpr DWORD kListFileMax = 64 * 1024;
constexpr size_t kFontTableSize = 336;
static_assert(sizeof(FontSlot) * 8 == kFontTableSize);

struct AddonLibrary {
  const char* path;  // root-relative
  const char* file;
  HMODULE module = nullptr;
  int32_t counter = 0;
};

AddonLibrary g_Picture{"\\TarvoWin32\\Qv_Picture.dll", "Qv_Picture.dll"};
AddonLibrary g_Dimens{"\\TarvoWin32\\Qv_Dimens.dll", "Qv_Dimens.dll"};
AddonLibrary g_Settings{"\\TarvoWin32\\Qv_Settings.dll", "Qv_Settings.dll"};
AddonLibrary g_Print{"\\TarvoWin32\\Qv_Print.dll", "Qv_Print.dll"};
AddonLibrary g_Symbol{"\\TarvoWin32\\Qv_Symbol.dll", "Qv_Symbol.dll"};

HMODULE g_ApplModule = nullptr;
// Libraries whose modules asked to be freed from their own code: they are unmapped
// once the call has returned into the base.
HMODULE g_PendingFree[16] = {};

HWND DrawingWindow() {
  ApplDllVezMu* host = Host();
  if (host->ActiveWindowRef && *host->ActiveWindowRef) return *host->ActiveWindowRef;
  return host->MainWindowHandle;
}

void LibraryFree(HMODULE module) {
  if (!module) return;
  FreeLibrary(module);
  DanglingHooksClear();
}

// Frees now the libraries whose modules asked to be freed.
void AddonPendingFree() {
  for (HMODULE& slot : g_PendingFree) {
    HMODULE module = slot;
    slot = nullptr;
    LibraryFree(module);
  }
}

void CALLBACK PendingFreeTimer(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  AddonPendingFree();
}

void FreeLater(HMODULE module) {
  for (HMODULE& slot : g_PendingFree) {
    if (slot) continue;
    slot = module;
    if (HWND main = Host()->MainWindowHandle)
      SetTimer(main, kPendingFreeTimer, 0, PendingFreeTimer);
    return;
  }
  // A full list (no message loop has run for long): freed at once, never lost.
  LibraryFree(module);
}

// Loads the library unless it is loaded; box 52 with the file name (or the full path)
// on failure.
bool AddonLoad(AddonLibrary& lib, bool fullPathInBox) {
  if (lib.module) return true;
  char path[MAX_PATH] = {};
  InsertDriveName(lib.path, path, sizeof path);
  lib.module = path[0] ? LoadLibraryA(path) : nullptr;
  if (!lib.module) BoxQuestion(52, fullPathInBox ? path : lib.file, 0);
  return lib.module != nullptr;
}

// The entry's address; box 52 with its name when the library lacks it.
template <typename Proc>
Proc AddonEntry(const AddonLibrary& lib, const char* name) {
  FARPROC proc = lib.module ? GetProcAddress(lib.module, name) : nullptr;
  if (!proc) BoxQuestion(52, name, 0);
  return reinterpret_cast<Proc>(proc);
}

void AddonUnload(AddonLibrary& lib) {
  HMODULE module = lib.module;
  lib.module = nullptr;
  if (module) FreeLater(module);
}

// The end of a use: the last one frees the library. True when it was freed.
bool UseEnd(AddonLibrary& lib) {
  if (lib.counter <= 0) return false;
  const int32_t was = lib.counter;
  lib.counter -= 1;
  if (was != 2) return false;
  AddonUnload(lib);
  lib.counter -= 1;
  return true;
}

// An entry that is missing leaves no use behind: the library goes when no use holds it.
void EntryMissing(AddonLibrary& lib) {
  if (lib.counter <= 0) AddonUnload(lib);
}

int32_t ModuleFreed(AddonLibrary& lib) {
  AddonUnload(lib);
  Host()->PointCancelHook = nullptr;
  if (lib.counter > 0) lib.counter -= 1;
  return lib.counter;
}

void FloatingCursorRemove() {
  const ApplDllVezMu* host = Host();
  if (host->GorgetoKerekZoom != 0 && (host->MouseModeBits & 0x3) == 0x1) DeleteFloatingDesignationCursor();
}

// A field of a list line up to its comma: asterisks dropped, cut to the limit.
// False when the line ends before the comma.
bool ListFieldTake(const char*& at, const char* end, char* out, size_t limit) {
  size_t n = 0;
  while (at < end && *at != ',') {
    if (*at != '*' && n < limit) out[n++] = *at;
    ++at;
  }
  out[n] = '\0';
  if (at >= end) return false;
  ++at;  // the comma
  while (at < end && *at == ' ') ++at;
  return true;
}

// A root-relative library path is taken only when every part of it is a plain name:
// no drive, no parent folder, nothing outside the installation.
bool ApplLibraryPathAcceptable(const char* path) {
  while (*path == '\\') ++path;
  if (!*path) return false;
  char part[sizeof ApplModulEntry{}.LibraryPath] = {};
  for (;;) {
    const char* slash = std::strchr(path, '\\');
    const size_t n = slash ? static_cast<size_t>(slash - path) : std::strlen(path);
    if (n >= sizeof part) return false;
    std::memcpy(part, path, n);
    part[n] = '\0';
    if (!LibraryNameAcceptable(part)) return false;
    if (!slash) return true;
    path = slash + 1;
  }
}

void ApplUnload() {
  ApplDllVezMu* host = Host();
  if (g_ApplModule) {
    LibraryFree(g_ApplModule);
    g_ApplModule = nullptr;
  }
  if (host->ApplModuleIndex >= 0) {
    if (HMENU menu = GetMenu(host->MainWindowHandle))
      CheckMenuItem(menu, APPL_MODUL_FIRST_COMMAND + host->ApplModuleIndex, MF_BYCOMMAND | MF_UNCHECKED);
    host->ApplModuleIndex = -1;
  }
}

// The list file's data into entries; the count taken.
int32_t ApplModulListParse(const char* data, size_t size, ApplModulEntry* entries, int32_t max) {
  const char* at = data;
  const char* end = data + size;
  int32_t count = 0;
  while (count < max && at < end) {
    const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    if (!lineEnd) lineEnd = end;
    const char* next = lineEnd < end ? lineEnd + 1 : end;
    const char* stop = lineEnd;
    if (stop > at && stop[-1] == '\r') --stop;
    if (stop == at) break;
    while (at < stop && static_cast<unsigned char>(*at) < '!') ++at;
    if (at < stop && *at == '#') break;
    ApplModulEntry entry{};
    if (!ListFieldTake(at, stop, entry.MenuText, 28) ||
        !ListFieldTake(at, stop, entry.LibraryPath, 38) ||
        !ListFieldTake(at, stop, entry.Third, 28))
      break;
    entries[count++] = entry;
    at = next;
  }
  return count;
}

}  // namespace

// --- application modules ------------------------------------------------------------

TARVO_EXPORT void ApplMenuIni(const char* listFile) {
  ApplDllVezMu* host = Host();
  // A module of the previous list would be left loaded with no entry to free it.
  ApplUnload();
  host->ApplModuleIndex = -1;
  host->ApplFunctionId = -1;
  host->ApplMenuCount = 0;
  char path[MAX_PATH] = {};
  InsertDriveName(listFile ? listFile : "", path, sizeof path);
  HMENU menu = GetMenu(host->MainWindowHandle);
  HANDLE file = path[0] ? CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)
                        : INVALID_HANDLE_VALUE;
  if (file == INVALID_HANDLE_VALUE) {
    if (menu) {
      EnableMenuItem(menu, kApplMenuPopup, MF_BYPOSITION | MF_GRAYED);
      DrawMenuBar(host->MainWindowHandle);
    }
    return;
  }
  DWORD size = GetFileSize(file, nullptr);
  if (size == INVALID_FILE_SIZE) size = 0;
  if (size > kListFileMax) size = kListFileMax;
  static char data[kListFileMax];
  DWORD read = 0;
  if (size > 0 && !ReadFile(file, data, size, &read, nullptr)) read = 0;
  CloseHandle(file);
  // The file ends with a line end that is not part of the list.
  const size_t used = read > 2 ? read - 2 : 0;
  const int32_t count = ApplModulListParse(data, used, ApplModulList, APPL_MODUL_LIST_SIZE);
  host->ApplMenuCount = count;
  HMENU popup = menu ? GetSubMenu(menu, kApplMenuPopup) : nullptr;
  if (!popup) return;
  // The popup holds the list alone: a list read again replaces the one before.
  while (GetMenuItemCount(popup) > 0) DeleteMenu(popup, 0, MF_BYPOSITION);
  for (int32_t i = 0; i < count; ++i) {
    if (ApplModulList[i].MenuText[0])
      AppendMenuA(popup, MF_STRING, APPL_MODUL_FIRST_COMMAND + i, ApplModulList[i].MenuText);
    else
      AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  }
  EnableMenuItem(menu, kApplMenuPopup, MF_BYPOSITION | (count > 0 ? MF_ENABLED : MF_GRAYED));
  DrawMenuBar(host->MainWindowHandle);
}

TARVO_EXPORT void ApplModulStart(int32_t commandId) {
  ApplDllVezMu* host = Host();
  const int32_t n = commandId - APPL_MODUL_FIRST_COMMAND;
  if (n < 0 || n >= host->ApplMenuCount || n >= APPL_MODUL_LIST_SIZE) return;
  if (host->ApplModuleIndex == n && g_ApplModule) return;
  if (host->ApplModuleIndex >= 0) {
    FreeAppl();
    // A running function of the sub-system keeps no module: the loaded one goes anyway.
    ApplUnload();
  }
  const ApplModulEntry& entry = ApplModulList[n];
  if (!entry.LibraryPath[0]) return;
  char path[MAX_PATH] = {};
  InsertDriveName(entry.LibraryPath, path, sizeof path);
  if (!ApplLibraryPathAcceptable(entry.LibraryPath)) {
    BoxQuestion(160, path, 0);
    return;
  }
  HMODULE module = path[0] ? LoadLibraryA(path) : nullptr;
  if (!module) {
    BoxQuestion(160, path, 0);
    return;
  }
  auto main = reinterpret_cast<ApplMainProc>(GetProcAddress(module, "ApplMain"));
  if (!main) {
    LibraryFree(module);
    BoxQuestion(52, "ApplMain", 0);
    return;
  }
  if (main(host) != 0) {
    LibraryFree(module);
    return;
  }
  g_ApplModule = module;
  host->ApplModuleIndex = n;
  if (HMENU menu = GetMenu(host->MainWindowHandle))
    CheckMenuItem(menu, APPL_MODUL_FIRST_COMMAND + n, MF_BYCOMMAND | MF_CHECKED);
}

TARVO_EXPORT void FreeAppl(void) {
  ApplDllVezMu* host = Host();
  if (host->ApplFunctionId >= 32001) {
    SubSystemFukctionCall(31999);
    return;
  }
  host->UnchainedFlag = 0;
  ApplUnload();
}

// --- counted add-ons ------------------------------------------------------------------

TARVO_EXPORT int32_t PictureModulCommand(int32_t commandId) {
  ApplDllVezMu* host = Host();
  if (commandId == 611) {
    if (UseEnd(g_Picture)) EnabledToolBarExact(610);
    host->PointCancelHook = nullptr;
    return 0;
  }
  if (commandId != IDM_BASE_PICTURE_PLACE) return 0;
  if (!AddonLoad(g_Picture, false)) return 0;
  PressedToolBar(610);
  auto main = AddonEntry<decltype(&BitPictureApplMain)>(g_Picture, "BitPictureApplMain");
  if (!main) {
    EntryMissing(g_Picture);
    return 0;
  }
  // Counted before the call: the module may end its use before it returns.
  g_Picture.counter += 2;
  return main(host);
}

TARVO_EXPORT int32_t DimensModulCommand(int32_t commandId) {
  ApplDllVezMu* host = Host();
  if (commandId == 19100) {
    UseEnd(g_Dimens);
    host->PointCancelHook = nullptr;
    return 0;
  }
  if (!AddonLoad(g_Dimens, false)) return 0;
  host->LastCommandId = commandId;
  auto main = AddonEntry<decltype(&DimensionMain)>(g_Dimens, "DimensionMain");
  if (!main) {
    EntryMissing(g_Dimens);
    return 0;
  }
  g_Dimens.counter += 2;
  return main(host, commandId);
}

TARVO_EXPORT void PrintModulCommand(int32_t commandId) {
  ApplDllVezMu* host = Host();
  if (commandId != IDM_BASE_PRINT && commandId != IDM_BASE_PRINTER_SETUP) return;
  if (!AddonLoad(g_Print, true)) return;
  HWND window = DrawingWindow();
  host->LastCommandId = commandId;
  PressedToolBar(commandId);
  if (commandId == IDM_BASE_PRINT) {
    if (auto print = AddonEntry<decltype(&PrintDraw)>(g_Print, "PrintDraw")) {
      print(window, host);
      if (host->GorgetoKerekZoom != 0 && (host->MouseModeBits & 0x1)) RajzFrissitVirtKeprol();
      SetSrollButtom();
    }
  } else if (auto printer = AddonEntry<decltype(&SetTarvoPrinter)>(g_Print, "SetTarvoPrinter")) {
    printer(window, host);
  }
  EnabledToolBarExact(commandId);
  // The print entries have returned: nothing of the library runs any more.
  LibraryFree(g_Print.module);
  g_Print.module = nullptr;
}

TARVO_EXPORT int32_t SettingsModulCommand(int32_t commandId) {
  ApplDllVezMu* host = Host();
  if (commandId == 29050) {
    UseEnd(g_Settings);
    return 0;
  }
  if (!AddonLoad(g_Settings, false)) return 0;
  g_Settings.counter += 2;
  HWND window = DrawingWindow();
  DrawingSettings* settings = host->DrawingSettingsRecord;
  int32_t result = 0;
  switch (commandId) {
    case IDM_BASE_ACCENT_CONVERSION: {
      // The conversion answers nothing; it runs in its own window and frees the library
      // when it ends.
      auto proc = AddonEntry<decltype(&EkezetKonvMain)>(g_Settings, "EkezetKonvMain");
      if (!proc) break;
      PressedToolBar(kSettingsButton);
      proc(window, host);
      EnabledToolBarExact(kSettingsButton);
      return 0;
    }
    case IDM_BASE_USER_PROFILE: {
      PressedToolBar(399);
      FloatingCursorRemove();
      host->LastCommandId = 399;
      auto proc = AddonEntry<decltype(&SetUserProfile)>(g_Settings, "SetUserProfile");
      if (proc) result = proc(window, host);
      EnabledToolBarExact(399);
      if (result) WindowRedraw();
      break;
    }
    case IDM_BASE_COLOURS_AND_WIDTHS: {
      auto proc = AddonEntry<decltype(&SetLineColorWidht)>(g_Settings, "SetLineColorWidht");
      if (!proc || !settings) break;
      auto* record = reinterpret_cast<uint8_t*>(settings);
      PressedToolBar(kSettingsButton);
      // The add-on reads and writes the two packed tables through unaligned loads.
      result = proc(window, host, reinterpret_cast<int32_t*>(record + offsetof(DrawingSettings, Colors)),
                    reinterpret_cast<double*>(record + offsetof(DrawingSettings, LineWidths)));
      EnabledToolBarExact(kSettingsButton);
      if (result) {
        SetDrawLight();
        WindowRedraw();
        settings->Modified = 1;
      }
      break;
    }
    case IDM_BASE_OLD_DRAWINGS_CONVERT: {
      // The conversion answers nothing.
      auto proc = AddonEntry<decltype(&OldTarvoKonverzio)>(g_Settings, "OldTarvoKonverzio");
      if (!proc) break;
      PressedToolBar(kSettingsButton);
      proc(window, host);
      EnabledToolBarExact(kSettingsButton);
      break;
    }
    case IDM_BASE_FONTS: {
      auto proc = AddonEntry<decltype(&SetFontType)>(g_Settings, "SetFontType");
      if (!proc || !settings) break;
      uint8_t fonts[kFontTableSize];
      auto* record = reinterpret_cast<uint8_t*>(settings);
      std::memcpy(fonts, record + offsetof(DrawingSettings, Fonts), sizeof fonts);
      PressedToolBar(kSettingsButton);
      result = proc(window, host, fonts, window);
      EnabledToolBarExact(kSettingsButton);
      if (result) {
        std::memcpy(record + offsetof(DrawingSettings, Fonts), fonts, sizeof fonts);
        settings->Modified = 1;
        TarvoIniGetTextExtent();
        WindowRedraw();
      }
      break;
    }
    case IDM_BASE_TRANSLATION_SETTINGS: {
      auto proc = AddonEntry<decltype(&TranslationSetUp)>(g_Settings, "TranslationSetUp");
      if (!proc) break;
      PressedToolBar(kSettingsButton);
      proc(window, window, host);
      EnabledToolBarExact(kSettingsButton);
      break;
    }
    default:
      break;
  }
  UseEnd(g_Settings);
  host->PointCancelHook = nullptr;
  return result;
}

TARVO_EXPORT void SymbolModulStart(void) {
  ApplDllVezMu* host = Host();
  g_Symbol.module = nullptr;
  if (!AddonLoad(g_Symbol, false)) return;
  auto main = AddonEntry<decltype(&SzimbolMain)>(g_Symbol, "SzimbolMain");
  if (!main) {
    AddonUnload(g_Symbol);
    return;
  }
  EnabledToolBarAll();
  FloatingCursorRemove();
  PressedToolBar(11010);
  SetRegisterBaseFormat("Tarvo Szimbols Grafiks V8.20");
  // From here on the main window owns the library: the window's end message frees it.
  g_Symbol.module = nullptr;
  SymbolWindow() = main(host);
}

// --- the modules' own calls -------------------------------------------------------------

TARVO_EXPORT int32_t PictureLibFree(void) { return ModuleFreed(g_Picture); }
TARVO_EXPORT int32_t DimensLibFree(void) { return ModuleFreed(g_Dimens); }
TARVO_EXPORT int32_t SetupLibFree(void) { return ModuleFreed(g_Settings); }

TARVO_EXPORT HWND SetBaseSymbolTableWorks(int32_t state, HWND window) {
  // The base treats the symbol window as open exactly while it holds its handle.
  SymbolWindow() = state ? window : nullptr;
  return window;
}
