// A small electrical module built only for the catalogue pick tests: it starts as every
// module does (host record and `Ell` checked and kept, its window procedure chained in
// front of the host's) and on its two commands lets the user pick from the master data
// the way the circuit-diagram module does: 13101 a device type with its nominal data
// (Catpicker's "SetKeszulekTipus" over the project's and the manufacturers' device
// catalogues, then the names read from the catalogue it leaves open), 13102 a circuit
// symbol ("SetSzimbol", the drawing then waits in the paste buffer), 13103 a cable
// construction with its cores ("SetKabelTipus"), 13104 a terminal type and code
// ("SetSorkapocsTipus"). Catpicker is loaded
// by path for each pick and freed after it. What came back is written, one line per
// value, to "PickerModule.log" beside the module.
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "catpicker.h"
#include "frame/ell.h"
#include "segbase.h"
#include "tarvo_export.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr int kDeviceCommand = 13101;
constexpr int kSymbolCommand = 13102;
constexpr int kCableCommand = 13103;
constexpr int kTerminalCommand = 13104;
constexpr int kOwnCatalogueUnit = 12;
constexpr int kTypeLevel = 3, kNominalLevel = 4;
constexpr int kCircuitSymbols = 4;
constexpr int32_t kProjectAndManufacturers = 34;

using SetTorzsMainProc = decltype(&SetTorzsMain);
using SetKeszulekTipusProc = decltype(&SetKeszulekTipus);
using SetKabelTipusProc = decltype(&SetKabelTipus);
using SetSorkapocsTipusProc = decltype(&SetSorkapocsTipus);
using SetSzimbolProc = decltype(&SetSzimbol);

ApplDllVezMu* g_Host = nullptr;
Ell* g_Ell = nullptr;
HostWndProc g_Previous = nullptr;

void Note(const std::string& text) {
  char path[MAX_PATH + 64];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\Volmark\\PickerModule.log", g_Host->InstallationRoot);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  DWORD written = 0;
  const std::string line = text + "\n";
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

// Catpicker loaded and bound; null (noted) when it cannot be.
HMODULE PickerBind() {
  char path[MAX_PATH + 64];
  std::snprintf(path, sizeof path, "%sTarvoWin32\\Volmark\\Catpicker.dll", g_Host->InstallationRoot);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    Note("missing Catpicker.Dll");
    return nullptr;
  }
  auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain"));
  if (!start || start(g_Host, g_Ell) == 0) {
    Note("refused");
    FreeLibrary(library);
    return nullptr;
  }
  return library;
}

void DevicePick(HWND owner) {
  HMODULE library = PickerBind();
  if (!library) return;
  auto pick = reinterpret_cast<SetKeszulekTipusProc>(GetProcAddress(library, "SetKeszulekTipus"));
  int32_t type = 0, nominal = 0, terminal = 0;
  char sign[5] = "Q";
  const int32_t taken = pick ? pick(owner, sign, -1, &type, &nominal, &terminal, kProjectAndManufacturers, nullptr) : 0;
  Note("device " + std::to_string(taken));
  if (taken) {
    // The chosen catalogue is the caller's to read and, being the project's, to close.
    char typeName[40] = {}, values[64] = {};
    DataBaseNameRead(kOwnCatalogueUnit, kTypeLevel, type, typeName, 36);
    if (nominal > 0) DataBaseNameRead(kOwnCatalogueUnit, kNominalLevel, nominal, values, 63);
    DataBaseUnitClose(kOwnCatalogueUnit);
    Note("type " + std::to_string(type) + " " + typeName);
    Note("nominal " + std::to_string(nominal) + " " + values);
    Note("terminal " + std::to_string(terminal));
  }
  FreeLibrary(library);
}

void SymbolPick(HWND owner) {
  HMODULE library = PickerBind();
  if (!library) return;
  auto pick = reinterpret_cast<SetSzimbolProc>(GetProcAddress(library, "SetSzimbol"));
  int32_t symbol = 0;
  char name[36] = {};
  const int32_t taken = pick ? pick(owner, kCircuitSymbols, &symbol, name, 1, 0, nullptr, 0, 0) : 0;
  Note("symbol " + std::to_string(taken));
  if (taken) Note("picked " + std::to_string(symbol) + " " + name);
  FreeLibrary(library);
}

void CablePick(HWND owner) {
  HMODULE library = PickerBind();
  if (!library) return;
  auto pick = reinterpret_cast<SetKabelTipusProc>(GetProcAddress(library, "SetKabelTipus"));
  int32_t type = 0, construction = 0, cores = 0;
  char typeName[28] = {}, constructionName[28] = {};
  static char coreNames[126 * 32];
  uint8_t optical[54] = {};
  const int32_t taken = pick ? pick(owner, &type, &construction, &cores, typeName, constructionName, coreNames,
                                    optical, kProjectAndManufacturers, nullptr)
                             : 0;
  Note("cable " + std::to_string(taken));
  if (taken) {
    Note("type " + std::to_string(type) + " " + typeName);
    Note("construction " + std::to_string(construction) + " " + constructionName);
    std::string names;
    for (int32_t i = 0; i < cores && i < 126; ++i) names += std::string(i ? "," : "") + (coreNames + 32 * i);
    Note("cores " + std::to_string(cores) + " " + names);
  }
  FreeLibrary(library);
}

// As the circuit module does for a row of the field's terminal types: no accessories,
// with the jack code and level data.
void TerminalPick(HWND owner) {
  HMODULE library = PickerBind();
  if (!library) return;
  auto pick = reinterpret_cast<SetSorkapocsTipusProc>(GetProcAddress(library, "SetSorkapocsTipus"));
  int32_t type = -1, code = -1;
  char typeName[21] = {}, codeName[21] = {};
  uint8_t jack[12] = {}, levels[9] = {};
  const int32_t taken =
      pick ? pick(owner, &type, &code, typeName, codeName, jack, levels, 0, kProjectAndManufacturers, nullptr) : 0;
  Note("terminal pick " + std::to_string(taken));
  if (taken) {
    Note("type " + std::to_string(type) + " " + typeName);
    Note("code " + std::to_string(code) + " " + codeName);
  }
  FreeLibrary(library);
}

LRESULT ApplWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kTerminalCommand) {
    TerminalPick(window);
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kCableCommand) {
    CablePick(window);
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kDeviceCommand) {
    DevicePick(window);
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kSymbolCommand) {
    SymbolPick(window);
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
  // The module works on the catalogues through the segment database, which it starts
  // for itself as every module does.
  char folder[MAX_PATH + 16];
  std::snprintf(folder, sizeof folder, "%sTarvoWin32\\", host->InstallationRoot);
  if (DataBaseStart(host->MainWindowHandle, host->RcLanguageSuffix, folder) < 0) return 1;
  g_Previous = host->ApplWndProcChain;
  host->ApplWndProcChain = ApplWndProc;
  Note("start");
  return 0;
}

__attribute__((destructor)) static void PickerModuleDetach() {
  if (!g_Host) return;
  if (g_Host->ApplWndProcChain == ApplWndProc) g_Host->ApplWndProcChain = g_Previous;
  DataBaseStop();
}
