// A small electrical module built only for the tests: it follows the module entry
// contract (checks the host record and `Ell`, keeps them, chains its window procedure
// in front of the host's, adds its menu popup to the main window's menu bar) and takes
// all of it back when it is unloaded. The file "TestModule.log" beside it in the
// installation's Volmark folder gets one line per start and per unload, and the
// module refuses to start while the file "TestModule.refuse" exists there.
//
// Like a plan module it hands the marker commands to the shell and notes the shell's
// callbacks. When the file "TestModule.field" names a field data file, the module
// stands on page 1 of that field: it loads the field's marker state at its start and
// stores it at its unload; command 13002 notes the marker kinds of the page in list
// order.
//
// Command 13004 installs a post-redraw and a command-cleared hook of the module and
// leaves them installed when the module ends, as a module may leave the hooks of what
// it opened (the project manager the redraw hook of the project).
//
// Command 13005 ends the module as the module kit ends one: its procedure leaves the
// chain, "no module run" goes into the host's second option word, the host's module-ended
// flag is set and the shell is told; the library stays loaded until the next start.
//
// Command 13003 stands for the cabinet layout's plate plan: the shell's default plate
// with a few cut-outs is opened in the shell's plate dialog, its plan is drawn into the
// paste buffer and placed into the drawing beside the paper, and the number of the
// plan's records is noted ("plate plan N records").
#include <cstdio>
#include <cstring>
#include <iterator>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "marked_plans.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plate_cutout.h"
#include "record_api.h"
#include "record_render.h"
#include "segbase.h"
#include "tarvo_export.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32.h"

using namespace modulekit;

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

constexpr int kFieldUnit = 30;
bool g_FieldOpen = false;

template <class F>
F Shell(const char* name) {
  char path[MAX_PATH + 64];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\VolmarkMain.dll", g_Host->InstallationRoot);
  HMODULE shell = GetModuleHandleA(path);
  return shell ? reinterpret_cast<F>(GetProcAddress(shell, name)) : nullptr;
}

void MarkerCallback(int32_t changes) {
  char line[48];
  std::snprintf(line, sizeof line, "marker callback %d", static_cast<int>(changes));
  Note(line);
}

// The kinds 2-29 of the current page in list order.
void MarkerKindsNote() {
  const auto rewind = Shell<decltype(&RewindMarkeredList)>("RewindMarkeredList");
  const auto next = Shell<decltype(&NextMarkeredList)>("NextMarkeredList");
  if (!rewind || !next) return;
  char line[256] = "marker kinds";
  if (rewind(static_cast<uint32_t>(g_Ell->PageMarkerWords[0]))) {
    for (int32_t kind = 0; next(&kind);) {
      const size_t used = std::strlen(line);
      std::snprintf(line + used, sizeof line - used, " %d", static_cast<int>(kind));
    }
  }
  Note(line);
}

void FieldOpen() {
  char path[MAX_PATH + 64];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\Volmark\\TestModule.field", g_Host->InstallationRoot);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  char field[MAX_PATH] = {};
  DWORD read = 0;
  ReadFile(file, field, sizeof field - 1, &read, nullptr);
  CloseHandle(file);
  // The manager runs once a project was opened; the module starts it otherwise.
  if (DataBaseSetNoError(-1) != 0) {
    char folder[MAX_PATH + 64];
    std::snprintf(folder, sizeof folder, "%sTarvoWin32\\", g_Host->InstallationRoot);
    DataBaseStart(g_Host->MainWindowHandle, "", folder);
  }
  if (DataBaseUnitOpen(kFieldUnit, field, 1) != 0) return;
  g_FieldOpen = true;
  if (g_Ell->PageFieldRecord) {
    const int16_t page = 1;
    std::memcpy(g_Ell->PageFieldRecord + 11, &page, sizeof page);
  }
  if (auto load = Shell<decltype(&LoadFieldMarkeredPlanState)>("LoadFieldMarkeredPlanState")) load(kFieldUnit);
  const MarkerState* state = reinterpret_cast<const MarkerState*>(g_Ell->MarkerState);
  char line[48];
  std::snprintf(line, sizeof line, "field marker kind %d", state ? static_cast<int>(state->SelectedKind) : -99);
  Note(line);
}

// The plate the shell starts with: the second block of its database state record.
bool PlateDefaults(PlateCutoutAttrib* plate) {
  constexpr size_t kStateSize = 955, kPlateBlock = 497;
  static_assert(kPlateBlock + sizeof(PlateCutoutAttrib) == kStateSize);
  const auto defaults = Shell<decltype(&LoadDataGrafState)>("LoadDataGrafState");
  if (!defaults) return false;
  uint8_t state[kStateSize];
  defaults(state);
  std::memcpy(plate, state + kPlateBlock, sizeof *plate);
  return true;
}

// Cut-outs of four sizes (hole, space taken), numbered from 101.
void PlateHoles(PlateCutoutList* list) {
  static const double kHoles[][2] = {{42, 66}, {42, 66}, {32, 56}, {22, 40}, {16, 28}, {16, 28}};
  std::memset(list, 0, sizeof *list);
  std::memcpy(list->part.version, "V10.0", 6);
  list->part.count = static_cast<uint16_t>(std::size(kHoles));
  for (size_t k = 0; k < std::size(kHoles); ++k)
    list->entries[k] = PlateCutoutData{static_cast<int32_t>(k), static_cast<int32_t>(101 + k), kHoles[k][0], kHoles[k][1]};
}

int32_t PasteRecordCount() {
  DrawingDataAdress(0);
  rewind_record();
  int32_t count = 0;
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1))
    if (t != REC_EMPTY) ++count;
  DrawingDataAdress(1);
  return count;
}

void PlatePlan(HWND window) {
  const auto dialog = Shell<decltype(&SetPlateCutOutWiew)>("SetPlateCutOutWiew");
  const auto graphic = Shell<decltype(&LemezKivagasGraphfic)>("LemezKivagasGraphfic");
  PlateCutoutAttrib plate{};
  if (!dialog || !graphic || !PlateDefaults(&plate)) {
    Note("plate plan missing");
    return;
  }
  static PlateCutoutList list;
  PlateHoles(&list);
  char line[64];
  std::snprintf(line, sizeof line, "plate dialog %d", static_cast<int>(dialog(window, &plate, &list)));
  Note(line);
  graphic(&plate, &list, 0, 1.0);
  const int32_t records = PasteRecordCount();
  // Placed as the base places a block, one undo step, drawn as it is written. The plan
  // is in drawing units already: the paste scale is 1 while it is placed.
  BaseState* state = g_Host->BaseStateRecord;
  double factors[2];
  std::memcpy(factors, state->PasteFactors, sizeof factors);
  const double one[2] = {1.0, 1.0};
  std::memcpy(state->PasteFactors, one, sizeof one);
  // Beside the paper, 400 paper millimetres right of its lower right corner.
  const DrawingSettings* drawing = g_Host->DrawingSettingsRecord;
  const double scale = drawing->DrawingScale > 0.0 ? drawing->DrawingScale : 1.0;
  const double x = drawing->OriginX + (drawing->PaperWidth + 400.0) / scale, y = drawing->OriginY, angle = 0.0;
  CommandTypeChange();
  set_draw_maszk(1);
  ScreenON();
  SetTranszform(0, &x, &y, &angle);
  DrawingDataAdress(0);
  const int32_t refused = PastePlaceDraw(1, 1, 1);
  ScreenOFF();
  DrawingDataAdress(1);
  std::memcpy(state->PasteFactors, factors, sizeof factors);
  std::snprintf(line, sizeof line, "plate plan %d records", static_cast<int>(records));
  Note(refused ? "plate plan refused" : line);
}

void LeftPostRedrawHook() { Note("post-redraw hook"); }
void LeftCommandClearedHook() { Note("command cleared hook"); }

LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == 13001) {
    Note("command 13001");
    return 0;
  }
  const uint32_t id = LOWORD(wParam);
  if (message == WM_COMMAND && id >= 31724 && id <= 31736 && id != 31730) {
    if (auto execute = Shell<decltype(&ExecuteMarkeredCommand)>("ExecuteMarkeredCommand")) execute(id, MarkerCallback);
    return 0;
  }
  if (message == WM_COMMAND && id == 13002) {
    MarkerKindsNote();
    return 0;
  }
  if (message == WM_COMMAND && id == 13003) {
    PlatePlan(window);
    return 0;
  }
  if (message == WM_COMMAND && id == 13005) {
    if (g_Host->ApplWndProcChain == ApplWndProc) g_Host->ApplWndProcChain = g_Previous;
    g_Host->MouseModeBits |= 0x100;
    g_Host->ModuleEndedFlag = 1;
    if (auto ended = Shell<decltype(&ModuleRunEnded)>("ModuleRunEnded")) ended();
    Note("end");
    return 0;
  }
  if (message == WM_COMMAND && id == 13004) {
    g_Host->PostRedrawHook = LeftPostRedrawHook;
    g_Host->CommandClearedHook = LeftCommandClearedHook;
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
  // As every module's start: the words are the module's own open's to set.
  ell->ProjectWritable = 0;
  ell->FieldDataWritable = 0;
  FieldOpen();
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
  if (g_FieldOpen) {
    if (auto save = Shell<decltype(&SaveFieldMarkeredPlanState)>("SaveFieldMarkeredPlanState")) save(kFieldUnit);
    // What the field now holds, read back.
    if (auto load = Shell<decltype(&LoadFieldMarkeredPlanState)>("LoadFieldMarkeredPlanState")) load(kFieldUnit);
    const MarkerState* state = reinterpret_cast<const MarkerState*>(g_Ell->MarkerState);
    char line[48];
    std::snprintf(line, sizeof line, "field marker kind saved %d", state ? static_cast<int>(state->SelectedKind) : -99);
    Note(line);
    DataBaseUnitClose(kFieldUnit);
    g_FieldOpen = false;
  }
  if (g_Host->ApplWndProcChain == ApplWndProc) g_Host->ApplWndProcChain = g_Previous;
  if (HMENU bar = GetMenu(g_Host->MainWindowHandle)) {
    for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i)
      if (GetSubMenu(bar, i) == g_Popup) RemoveMenu(bar, static_cast<UINT>(i), MF_BYPOSITION);
  }
  if (g_Popup) DestroyMenu(g_Popup);
  Note("unload");
}
