// The module kit's side of a module's entry: what the module's own frame supplies, the
// table of the base and shell calls of module start and end, and the module globals the
// whole library reads. The entry itself (check, chaining, end) is the module library's
// (module_entry.h).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "win32.h"

namespace modulekit {

// What the module's own frame supplies.
struct ModuleFrameProcs {
  HostWndProc applWndProc = nullptr;  // `ApplWndProc`, ends with `CallPreviousWndProc`
  void (*start)() = nullptr;          // `ModuleStart`: resource library, help, menu, data
  void (*release)() = nullptr;        // `ModuleRelease`: ends with `RemoveModuleMenu`
  // The module's own end before the running command is ended (its modeless dialogs).
  void (*closing)() = nullptr;
};
// The services of the electrical shell that the kit's tables need, given by whoever
// compiles the kit in: the shell's start its own functions, a module's entry
// VolmarkMain's exports. A table's entry for a service calls what is installed at the
// time of the call; a service not installed says so through the system's message box
// and answers 0.
struct ShellServices {
  // Module start and end.
  void (*lastCommand)(int32_t commandId);
  void (*logViewerClearDrawLogElem)();
  void (*checkModulRootBars)(int32_t flag);
  void (*disabledAllNonFunkcionTool)();
  void (*systemLog)(const char* text, const char* second);
  // The module's run has ended: the shell's menus no longer tick its entry.
  void (*moduleRunEnded)();
  // The project's stores.
  int32_t (*singleLineProjectIndent)();
  void (*loadPlanNatureState)(int32_t projectFlag, uint8_t* planNature);
  void (*applPageToolSet)(int32_t pageCount, int32_t page, int32_t firstPage);
  int32_t (*isDifferent)(int32_t query);
  void (*loadFieldMarkeredPlanState)(int32_t fieldUnit);
  void (*saveFieldMarkeredPlanState)(int32_t fieldUnit);
  void (*clearProjectTreePagesState)(int32_t field);
  int32_t (*logViewerGetPosition)(int32_t* field, int32_t* sheet, int32_t* page);
  int32_t (*viewerAddSerchElem)(int32_t code, int32_t mode, int32_t field, int32_t sheet, int32_t page);
  void (*logViewerDrawLogElem)(HDC dc, int32_t field, int32_t sheet, int32_t page);
  int32_t (*setBaseCheckMouseSkip)(int32_t count);
  // Once per run, the message that data of a newer program version were met.
  int32_t (*newVersionDetectedError)(HWND owner);
  // The project close: the V9.10 terminal tables, and the qualified database versions
  // recorded with the field's plans.
  void (*terminalTablesV910Close)();
  void (*savePlanQualifiedVersions)(int32_t fieldUnit);
  // The makers' reference of a terminal type of a V9.10 field (flags 1 terminals): 1
  // found, with type, code and both texts as the maker's database has them and the
  // 33-byte maker reference (its name in the first 24 bytes) in `maker`.
  int32_t (*terminalManufacturerFromV910)(int32_t* type, int32_t* code, char* typeName, char* codeText,
                                          uint8_t* maker, int32_t flags);
  // Whether a cable of these fibre and wavelength codes is optical.
  int32_t (*isThisCableOptical)(int32_t fiber, int32_t wave);
  // A state file could not be written: the designer learns it, once a file and session.
  // Without the shell (a tool, a test) the writer's result is all the caller gets.
  void (*stateFileWriteFailed)(const char* path);
};
void ShellServicesInstall(const ShellServices& services);
const ShellServices& InstalledShellServices();
// Says through the system's message box that the service was called before it was
// installed.
void ShellServiceUnfilled(const char* service);
// Calls the installed service, or says that there is none and answers 0.
template <class F, class... Args>
auto ShellServiceCall(F ShellServices::*service, const char* name, Args... args) {
  if (F f = InstalledShellServices().*service) return f(args...);
  ShellServiceUnfilled(name);
  using Result = std::invoke_result_t<F, Args...>;
  if constexpr (!std::is_void_v<Result>) return Result{};
}

// The base and shell calls of module start and end, one table that tests can replace.
// The base's entries are Drawcore32's exports, the shell's call the installed services.
struct ModuleShellProcs {
  int32_t (*messageBox)(HWND owner, const char* text, const char* caption, uint32_t flags);
  void (*lastCommand)(int32_t commandId);
  void (*clearGrafikAreaTools)();
  void (*destroyRunningCommand)();
  void (*logViewerClearDrawLogElem)();
  int32_t (*processClear)();
  void (*checkModulRootBars)(int32_t flag);
  void (*disabledAllNonFunkcionTool)();
  void (*systemLog)(const char* text, const char* second);
  void (*moduleRunEnded)();
};
ModuleShellProcs& ModuleShell();
// Puts every entry of the table back to its default.
void ModuleShellReset();

// Module globals, one set per module.
HINSTANCE ModuleInstance();
ApplDllVezMu* ModuleHost();
// The host's base state record; null while the module has no host record.
BaseState* ModuleBaseState();
Ell* ModuleEll();
uint8_t* ModuleSettingsRecord();
uint8_t* ModulePageFieldRecord();
// Words of the system paths record ("System.Sta" under `Ell`) that the settings box
// edits and the editing commands obey: the confirmation questions and the question
// before a changed device is saved. 0 while the module has no record.
constexpr int32_t kPathsConfirmQuestions = 324;
constexpr int32_t kPathsAskBeforeSave = 328;
int32_t SystemPathsWord(int32_t offset);
// Writes the word and marks the record changed, so the shell stores it.
void SystemPathsWordSet(int32_t offset, int32_t value);
// The text at byte `offset` of the electrical text block that `Ell` points to: the
// shell's short captions, loaded once from its string table into slots at fixed offsets.
// The wording `utf8` (UTF-8 here) while the module has no block or the slot is empty.
std::string ElectricalBlockText(int32_t offset, const char* utf8 = "");
// Set by the module's start routine once its data is set up; cleared by the shutdown.
int32_t& ModuleDataSetUp();
// The module's resource library and its menu in the host menu bar.
HINSTANCE& ModuleResourceInstance();
HMENU& ModuleMenu();
// The host menu bar the module's menu builder put its menu into (at position 1).
HMENU& ModuleHostMenuBar();
// The host's main window, which owns the module's dialogs and message boxes; null before
// the module has the host record.
HWND ModuleMainWindow();
// String `id` of the module's resource library, cut as a LoadStringA into a buffer of
// `bufferSize` bytes cuts it; `fallback` whole when the library or the string is missing.
constexpr int32_t kModuleStringBuffer = 512;
std::string ModuleString(int32_t id, const char* fallback = "", int32_t bufferSize = kModuleStringBuffer);
// The same into the caller's buffer of `size` bytes: the string as LoadStringA cuts it,
// else `fallback` cut to the buffer; nothing for a buffer of no bytes.
void ModuleStringCopy(int32_t id, char* out, int32_t size, const char* fallback);
// The same of the graphic base's resource library, the host record's resource instance:
// the texts the Parts call the host's.
void HostStringCopy(int32_t id, char* out, int32_t size, const char* fallback);

}  // namespace modulekit
