// The template libraries' folder and file, their first reading from the user state file,
// and the four load and save commands around the file dialogs.
#include "templates/template_libraries.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "stores/record_text.h"
#include "templates/box_templates.h"
#include "templates/function_templates.h"
#include "templates/template_dialogs.h"
#include "templates/template_lists.h"
#include "win32_user_commdlg.h"

using namespace modulekit;

namespace {

constexpr DWORD kDialogFlags =
    OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_EXTENSIONDIFFERENT;
static_assert(kDialogFlags == 0x80464);

struct Kept {
  std::string path, file;
};

Kept Remember(const TemplateLibrary& library) { return {library.path, library.file}; }

void Restore(TemplateLibrary& library, const Kept& kept) {
  RecordTextSet(library.path, kept.path.c_str());
  RecordTextSet(library.file, kept.file.c_str());
}

void WriteWhenChanged(const TemplateLibrary& library, const Kept& kept) {
  const char* ini = TemplateLibraryIniFile();
  if (kept.path != library.path) WritePrivateProfileStringA(library.section, "Path", library.path, ini);
  if (kept.file != library.file) WritePrivateProfileStringA(library.section, "File", library.file, ini);
}

std::string Filter(const char* description) {
  std::string filter = description;
  filter += '\0';
  filter += "*.Csv";
  filter += '\0';
  filter += "Minden fájl (*.*)"_cp;
  filter += '\0';
  filter += "*.*";
  filter += '\0';
  return filter;
}

// Runs the open or save dialog of the library with its template and hook; the current
// folder is kept across it.
bool FileDialogRun(HWND owner, TemplateLibrary& library, const char* title, const char* filterText,
                   const char* templateName, LPOFNHOOKPROC hook, bool save) {
  char fullName[260] = {};
  TemplateLibraryFullName(library, fullName, sizeof fullName);
  char file[260] = {};
  RecordTextSet(file, library.file);
  char initial[260] = {};
  RecordTextSet(initial, library.path);
  const std::string caption = std::string(title) + (save ? " -" : " ") + fullName;
  const std::string filter = Filter(filterText);
  char currentFolder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof currentFolder, currentFolder);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = ModuleResourceInstance();
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrFileTitle = fullName;
  ofn.nMaxFileTitle = sizeof fullName;
  ofn.lpstrInitialDir = initial;
  ofn.lpstrTitle = caption.c_str();
  ofn.Flags = kDialogFlags;
  ofn.lpstrDefExt = "Csv";
  ofn.lpfnHook = hook;
  ofn.lpTemplateName = templateName;
  const BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (currentFolder[0]) SetCurrentDirectoryA(currentFolder);
  return chosen != FALSE;
}

// The largest terminal count of the device's parts, at least 8: the row height of the
// hook's part lists.
void PartRowsMeasure() {
  int32_t largest = 8;
  const int32_t parts = std::clamp<int32_t>(TemplateDevice().record.symbolCount, 0, kApparatusSymbols);
  for (int32_t p = 0; p < parts; ++p) largest = std::max<int32_t>(largest, SymbolPartsWork()[p].terminalTextCount);
  TemplatePartRowTerminals() = std::min<int32_t>(largest, 16);
}

}  // namespace

TemplateLibrary& BoxConnectsLibrary() {
  static TemplateLibrary library{{}, {}, false, "DeviceConnectsLibrary", "DeviceConnects\\", "Box.Csv"};
  return library;
}

TemplateLibrary& DeviceFunctionsLibrary() {
  static TemplateLibrary library{{}, {}, false, "DeviceFunctionsLibrary", "DeviceFunctions\\", "Functions.Csv"};
  return library;
}

void TemplateLibraryFullName(const TemplateLibrary& library, char* out, int32_t size) {
  if (size <= 0) return;
  const int n = std::snprintf(out, static_cast<size_t>(size), "%s%s", library.path, library.file);
  // A name cut to the buffer would be another file: none instead.
  if (n < 0 || n >= size) out[0] = 0;
}

int32_t& EmptyFunctionRead() {
  static int32_t on = 0;
  return on;
}

int32_t& EmptyFunctionWrite() {
  static int32_t on = 0;
  return on;
}

uint8_t& TemplateLoadMode() {
  static uint8_t mode = 0;
  return mode;
}

const char* TemplateLibraryIniFile() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->MainIniPath : "";
}

void TemplateLibraryStart(TemplateLibrary& library) {
  if (library.read) return;
  const char* ini = TemplateLibraryIniFile();
  GetPrivateProfileStringA(library.section, "Path", ".", library.path, sizeof library.path, ini);
  GetPrivateProfileStringA(library.section, "File", library.defaultFile, library.file, sizeof library.file, ini);
  if (!library.path[0] || library.path[0] == '.') {
    char folder[260];
    std::snprintf(folder, sizeof folder, "%sTarvoWin32\\Template\\", ModuleInstallRoot());
    CreateDirectoryA(folder, nullptr);
    std::snprintf(library.path, sizeof library.path, "%s%s", folder, library.folder);
    CreateDirectoryA(library.path, nullptr);
  }
  const size_t length = std::strlen(library.path);
  if (length > 0 && library.path[length - 1] != '\\' && length + 1 < sizeof library.path) {
    library.path[length] = '\\';
    library.path[length + 1] = 0;
  }
  library.read = true;
}

int32_t ReadDeviceConnectsLibrary(HWND owner) {
  TemplateLoadMode() = 1;
  BoxTemplateClear();
  TemplateLibrary& library = BoxConnectsLibrary();
  TemplateLibraryStart(library);
  const Kept kept = Remember(library);
  if (!FileDialogRun(owner, library, "Doboz készülék kapocspontok betöltése:"_cp, "Doboz kapocspont sablonok (*.Csv)",
                     "BoxDeviceConnectsFromLibraryBox", LoadBoxConnectTemplateCsv, false)) {
    Restore(library, kept);
    BoxTemplateClear();
    return 0;
  }
  int32_t result = 0;
  const std::vector<TemplateTerminalEntry>& entries = BoxConnectsTemplate().entries;
  TerminalPointRecord* work = BoxTerminalsWork();
  const int32_t n = std::min<int32_t>(TemplateBoxTerminalCount(), static_cast<int32_t>(entries.size()));
  for (int32_t i = 0; i < n; ++i) {
    const TemplateTerminalEntry& e = entries[static_cast<size_t>(i)];
    if (e.flag & kEntryNameDiffers) {
      RecordTextCopyChars(work[i].number, sizeof work[i].number, e.name, 8);
      result = 1;
    }
    if (e.flag & kEntryTextDiffers) {
      std::memset(work[i].label, 0, 73);
      RecordTextCopyChars(work[i].label, 73, e.text, 72);
      result = 1;
    }
  }
  WriteWhenChanged(library, kept);
  BoxTemplateClear();
  return result;
}

void WriteDeviceConnectsLibrary(HWND owner) {
  TemplateLoadMode() = 0;
  BoxTemplateClear();
  TemplateLibrary& library = BoxConnectsLibrary();
  TemplateLibraryStart(library);
  const Kept kept = Remember(library);
  BoxTemplateFromDevice();
  if (FileDialogRun(owner, library, "Doboz készülék kapocspontok mentése:"_cp, "Doboz kapocspont sablonok (*.Csv)",
                    "BoxDeviceConnectsToLibraryBox", SaveBoxConnectTemplateCsv, true))
    WriteWhenChanged(library, kept);
  else
    Restore(library, kept);
  BoxTemplateClear();
}

int32_t ReadDeviceFunctionsLibrary(HWND owner) {
  TemplateLoadMode() = 1;
  FunctionTemplateClear();
  TemplateLibrary& library = DeviceFunctionsLibrary();
  if (!library.read)
    IniFlagExchange(TemplateLibraryIniFile(), library.section, "EmptyFunctionRead", 0, &EmptyFunctionRead(), 1);
  TemplateLibraryStart(library);
  const Kept kept = Remember(library);
  if (!TemplateMapsAllocate()) return 0;
  PartRowsMeasure();
  const bool chosen = FileDialogRun(owner, library, "Készülék funkcióleírások betöltése:"_cp,
                                    "Készülék funkcióleírás sablonok (*.Csv)"_cp, "DeviceFunctionsFromLibraryBox",
                                    LoadDeviceFunctionsCsv, false);
  int32_t result = 0;
  if (chosen) {
    const std::vector<TemplateTerminalEntry>& entries = FunctionsTemplate().entries;
    const TemplateMatchMaps& maps = TemplateMaps();
    const auto usable = [&](int32_t t, int32_t bit) -> const TemplateTerminalEntry* {
      if (t <= 0 || t > static_cast<int32_t>(entries.size())) return nullptr;
      const TemplateTerminalEntry& e = entries[static_cast<size_t>(t - 1)];
      if (!(e.flag & bit)) return nullptr;
      if (!EmptyFunctionRead() && (e.flag & kEntryTextEmpty)) return nullptr;
      return &e;
    };
    ApparatusStore& device = TemplateDevice();
    ApparatusSymbolRecord* parts = SymbolPartsWork();
    const int32_t partCount = std::clamp<int32_t>(device.record.symbolCount, 0, kApparatusSymbols);
    for (int32_t p = 0; p < partCount; ++p) {
      const int32_t terminals = std::clamp<int32_t>(parts[p].terminalTextCount, 0, 16);
      for (int32_t i = 0; i < terminals; ++i) {
        const TemplateTerminalEntry* e = usable(maps.symbol[p * 16 + i], kEntrySymbolMatch);
        if (!e) continue;
        char* function = parts[p].terminalLabel[i];
        if (std::strncmp(function, e->text, 73) != 0) result |= 1;
        std::memset(function, 0, 73);
        std::memcpy(function, e->text, 73);
      }
    }
    const int32_t boxCount = std::clamp<int32_t>(device.record.terminalCount, 0, kApparatusTerminals);
    for (int32_t b = 0; b < boxCount; ++b) {
      const TemplateTerminalEntry* e = usable(maps.box[b], kEntryBoxMatch);
      if (!e) continue;
      char* function = device.terminals.point[b].secondLabel;
      if (std::strncmp(function, e->text, 73) != 0) result |= 2;
      std::memset(function, 0, 73);
      std::memcpy(function, e->text, 73);
    }
  }
  TemplateMapsFree();
  if (chosen) {
    WriteWhenChanged(library, kept);
    IniFlagExchange(TemplateLibraryIniFile(), library.section, "EmptyFunctionRead", 0, &EmptyFunctionRead(), 0);
  } else {
    Restore(library, kept);
  }
  FunctionTemplateClear();
  return result;
}

void WriteDeviceFunctionsLibrary(HWND owner) {
  TemplateLoadMode() = 0;
  FunctionTemplateClear();
  TemplateLibrary& library = DeviceFunctionsLibrary();
  if (!library.read)
    IniFlagExchange(TemplateLibraryIniFile(), library.section, "EmptyFunctionWrite", 0, &EmptyFunctionWrite(), 1);
  TemplateLibraryStart(library);
  const Kept kept = Remember(library);
  if (!TemplateMapsAllocate()) return;
  FunctionTemplateFromDevice();
  PartRowsMeasure();
  const bool chosen = FileDialogRun(owner, library, "Készülék funkcióleírások mentése:"_cp,
                                    "Készülék funkcióleírás sablonok (*.Csv)"_cp, "DeviceFunctionsToLibraryBox",
                                    SaveDeviceFunctionsCsv, true);
  TemplateMapsFree();
  if (chosen) {
    WriteWhenChanged(library, kept);
    IniFlagExchange(TemplateLibraryIniFile(), library.section, "EmptyFunctionWrite", 0, &EmptyFunctionWrite(), 0);
  } else {
    Restore(library, kept);
  }
  FunctionTemplateClear();
}
