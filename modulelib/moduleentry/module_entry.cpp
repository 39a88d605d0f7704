// Module entry and end: the record checks, the module globals, the window procedure
// chain and the end sequence every electrical module runs.
#include "moduleentry/module_entry.h"

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "base_state.h"
#include "frame/element_hooks.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/module_words.h"
#include "frame/worker.h"
#include "host_base_state.h"
#include "marked_plans.h"
#include "optical_data.h"
#include "plan_nature.h"
#include "qualified_db.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_database.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "terminal_v910_exports.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kHostRecordLength = 10009;
constexpr const char* kHostVersion = "V9.11";
constexpr const char* kSystemErrorCaption = "TarvoCAD VOLMARK V10.0 system ERROR:";
constexpr uint32_t kStopIcon = 16;
constexpr int32_t kNoModuleRunBit = 0x100;
constexpr int32_t kModuleStartCommand = 105;

ModuleGlobals& Globals() { return ModuleGlobalsRecord(); }

// Calls into the previous procedure in progress, all threads and this thread. The end
// waits only for other threads: a call of its own thread further up the stack cannot
// return before the end does.
int32_t g_nesting = 0;  // under g_nestingMutex
thread_local int32_t t_nesting = 0;
std::mutex g_nestingMutex;
std::condition_variable g_nestingDone;

// Installed by the module's library at its load, as its frame is.
void (*g_endAlways)() = nullptr;

LRESULT ModuleWndProcTrampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HostWndProc proc = Globals().frame.applWndProc;
  if (proc) return proc(window, message, wParam, lParam);
  return CallPreviousWndProc(window, message, wParam, lParam);
}

int32_t RecordRefused(const char* text, HWND owner = GetFocus()) {
  ModuleShell().messageBox(owner, text, kSystemErrorCaption, kStopIcon);
  return 1;
}

// The library's report sinks, installation root and shared words become those of the
// shell and the records for as long as the module runs.
void BindModuleWords(ApplDllVezMu* host, Ell* ell) {
  ModuleInstallRootSet(host->InstallationRoot);
  ModuleSystemLogSet(ModuleShell().systemLog);
  ModuleWordsBind(&ell->FieldDataWritable, &host->EditAllowed, &ell->ProjectChanged,
                  &ell->ProjectWritable);
}

int32_t SingleLineProjectIndent() { return GetSingleLineProjectIndent(); }
void PlanNatureLoad(int32_t which, uint8_t* record) {
  LoadPlanNatureState(which, reinterpret_cast<PlanNatureRecord*>(record));
}
// The module asks only for the field, sheet and page of the viewer's finding.
int32_t ViewerFindingPlace(int32_t* field, int32_t* sheet, int32_t* page) {
  int32_t kind = 0;
  double x = 0, y = 0;
  return LogViewerGetPosition(&kind, field, sheet, page, &x, &y);
}

// The field's plans keep the newest versions of every qualified symbol database in use
// with them: the record stored so far, raised to the installed ones.
void PlanVersionsSave(int32_t unit) {
  QualifiedVersionsRecord record{};
  LoadPlanQualifiedVersions(unit, &record);
  SavePlanQualifiedVersions(0, 1, 2, unit, record);
}

// The kit's lists show the shell's placeholder text.
void ListPlaceholderGive() {
  char text[260] = {};
  ElSysString(142, text, sizeof text);
  ListCtrlPlaceholderTextSet(text);
}

}  // namespace

void ModuleFrameSet(const ModuleFrameProcs& procs) { Globals().frame = procs; }
void ModuleEndAlwaysSet(void (*end)()) { g_endAlways = end; }

BOOL ModuleDllEntry(HINSTANCE instance, DWORD, void*) {
  Globals().instance = instance;
  return TRUE;
}

void ShellServicesFromVolmarkMain() {
  ShellServices s{};
  s.lastCommand = LastCommand;
  s.logViewerClearDrawLogElem = LogViewerClearDrawLogElem;
  s.checkModulRootBars = CheckModulRootBars;
  s.disabledAllNonFunkcionTool = DisabledAllNonFunkcionTool;
  s.systemLog = SystemLogMap;
  s.moduleRunEnded = ModuleRunEnded;
  s.singleLineProjectIndent = SingleLineProjectIndent;
  s.loadPlanNatureState = PlanNatureLoad;
  s.applPageToolSet = ApplPageToolSet;
  s.isDifferent = IsDiffrent;
  s.loadFieldMarkeredPlanState = LoadFieldMarkeredPlanState;
  s.saveFieldMarkeredPlanState = SaveFieldMarkeredPlanState;
  s.clearProjectTreePagesState = ClearProjectTreePagesState;
  s.logViewerGetPosition = ViewerFindingPlace;
  s.viewerAddSerchElem = ViewerAddSerchElem;
  s.logViewerDrawLogElem = LogViewerDrawLogElem;
  s.setBaseCheckMouseSkip = SetBaseCheckMouseSkip;
  s.newVersionDetectedError = NewVersionDetectedError;
  s.terminalTablesV910Close = GetTerminalManufacturerFrom_V910_Close;
  s.savePlanQualifiedVersions = PlanVersionsSave;
  s.terminalManufacturerFromV910 = [](int32_t* type, int32_t* code, char* typeName, char* codeText, uint8_t* maker,
                                      int32_t flags) {
    ManufacturerReference reference{};
    const int32_t found = GetTerminalManufacturerFrom_V910(type, code, typeName, codeText, &reference, flags);
    std::memcpy(maker, &reference, sizeof reference);
    return found;
  };
  s.isThisCableOptical = IsThisCableOptical;
  s.stateFileWriteFailed = StateFileWriteFailed;
  ShellServicesInstall(s);
}

int32_t GenerationRecordsAccepted(ApplDllVezMu* host, Ell* ell, HWND owner) {
  ShellServicesFromVolmarkMain();
  ModuleGlobals& g = Globals();
  g.host = host;
  if (!host || strncmp(host->VersionText, kHostVersion, sizeof(host->VersionText)) != 0)
    return RecordRefused("System Data version error! ('ApplDllVezMu' structura)", owner);
  if (host->RecordLength != kHostRecordLength)
    return RecordRefused("System Data long error! ('ApplDllVezMu' structura)", owner);
  g.ell = ell;
  if (!ell || strncmp(ell->VersionText, ELL_VERSION, sizeof(ell->VersionText)) != 0)
    return RecordRefused("System Data version error! ('Ell' structura)", owner);
  if (ell->RecordLength != ELL_LENGTH) return RecordRefused("System Data long error! ('Ell' structura)", owner);
  g.settings = ell->MainSettings;
  g.pageField = ell->PageFieldRecord;
  BindModuleWords(host, ell);
  return 0;
}

void GenerationFieldTakeOver(const PlaceRecord* places, int32_t placeCount, const char* fieldNames) {
  if (places && placeCount > 0 && placeCount <= kPlaceMaximum) {
    PlaceStore& store = Places();
    store.records.assign(places, places + placeCount);
    store.records.push_back(PlaceRecord{});
    store.count = placeCount;
  }
  // The driver hands the field name table from its start: field f's designation at
  // 6 + 17 (f - 1), after the table's version text.
  if (fieldNames)
    std::memcpy(ProjectFieldNames().designation, fieldNames + offsetof(FieldNameTable, designation),
                sizeof ProjectFieldNames().designation);
  const uint8_t* settings = Globals().settings;
  if (settings && settings[13] > 0) {
    FieldUnit().currentField = settings[13];
    FieldUnit().fieldOpen = 1;
  }
  PlaceOrderIndexBuild();
}

extern "C" TARVO_EXPORT int32_t EllApplMain(ApplDllVezMu* host, Ell* ell) {
  ShellServicesFromVolmarkMain();
  ListPlaceholderGive();
  ModuleGlobals& g = Globals();
  g.host = host;
  if (!host) return 1;
  // Whole texts are compared: "V9.11x" is another version.
  if (strncmp(host->VersionText, kHostVersion, sizeof(host->VersionText)) != 0)
    return RecordRefused("System Data version error! ('ApplDllVezMu' structura)");
  if (host->RecordLength != kHostRecordLength)
    return RecordRefused("System Data long error! ('ApplDllVezMu' structura)");
  g.ell = ell;
  if (!ell || strncmp(ell->VersionText, ELL_VERSION, sizeof(ell->VersionText)) != 0)
    return RecordRefused("System Data version error! ('Ell' structura)");
  if (ell->RecordLength != ELL_LENGTH)
    return RecordRefused("System Data long error! ('Ell' structura)");
  g.settings = ell->MainSettings;
  g.pageField = ell->PageFieldRecord;
  ell->ProjectChanged = 0;
  ModuleShell().lastCommand(kModuleStartCommand);
  HookApplWndProc();
  ell->ProjectWritable = 0;
  ell->FieldDataWritable = 0;
  ell->ReservedWord = 0;
  host->EditAllowed = 0;
  BindModuleWords(host, ell);
  if (g.frame.start) g.frame.start();
  return 0;
}

void HookApplWndProc() {
  ModuleGlobals& g = Globals();
  if (!g.host || g.host->ChainedModuleCount != 0) return;
  g.previousProc = g.host->ApplWndProcChain;
  g.host->ApplWndProcChain = ModuleWndProcTrampoline;
  g.host->ChainedModuleCount++;
}

int32_t CallPreviousWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HostWndProc previous = Globals().previousProc;
  if (!previous) return 0;
  {
    std::lock_guard<std::mutex> lock(g_nestingMutex);
    g_nesting++;
  }
  t_nesting++;
  const int32_t result = static_cast<int32_t>(previous(window, message, wParam, lParam));
  t_nesting--;
  {
    // Lowered under the lock, so that the end cannot miss the wake-up between its check
    // and its wait.
    std::lock_guard<std::mutex> lock(g_nestingMutex);
    g_nesting--;
  }
  g_nestingDone.notify_all();
  return result;
}

void UnhookApplWndProc() {
  ModuleGlobals& g = Globals();
  ModuleShell().logViewerClearDrawLogElem();
  {
    std::unique_lock<std::mutex> lock(g_nestingMutex);
    g_nestingDone.wait(lock, [] { return g_nesting - t_nesting <= 0; });
  }
  if (!g.host || g.host->ChainedModuleCount <= 0) return;
  g.host->ApplWndProcChain = g.previousProc;
  g.host->ChainedModuleCount--;
  g.host->UnchainedFlag = 1;
}

void ModuleUnloadDetach() {
  ModuleGlobals& g = Globals();
  ModuleElementHooksRemove();
  // A module freed without its end closes the project's database it opened: the
  // connection and its prepared statements are held by the module's own globals.
  if (ProjectState().projectOpen) ProjectSqlClose();
  if (!g.host || g.host->ApplWndProcChain != ModuleWndProcTrampoline) return;
  g.host->ApplWndProcChain = g.previousProc;
  if (g.host->ChainedModuleCount > 0) g.host->ChainedModuleCount--;
}

void ModuleEndNotify() {
  if (Globals().host) Globals().host->ModuleEndedFlag = 1;
}

void ModuleShutdown() {
  ModuleGlobals& g = Globals();
  // A worker its dialog did not wait for must not return through code that the host
  // frees once the end is through, nor find its data released.
  WorkerThreadsAllRelease();
  ModuleShell().clearGrafikAreaTools();
  if (g.host) g.host->MouseModeBits |= kNoModuleRunBit;
  if (g.dataSetUp && g.frame.closing) g.frame.closing();
  ModuleShell().destroyRunningCommand();
  if (g.dataSetUp) {
    g.dataSetUp = 0;
    if (g.frame.release) g.frame.release();
  }
  if (g_endAlways) g_endAlways();
  ModuleElementHooksRemove();
  if (g.resource) {
    FreeLibrary(g.resource);
    g.resource = nullptr;
  }
}

void RemoveModuleMenu() {
  ModuleGlobals& g = Globals();
  if (g.hostMenuBar) DeleteMenu(g.hostMenuBar, 1, MF_BYPOSITION);
  if (g.menu) DestroyMenu(g.menu);
  g.menu = nullptr;
  if (g.host && g.host->MainWindowHandle) DrawMenuBar(g.host->MainWindowHandle);
}

void ModuleClose() {
  ModuleGlobals& g = Globals();
  ModuleShell().processClear();
  ModuleShell().checkModulRootBars(1);
  if (BaseState* base = HostBaseState(g.host)) base->InputPointCount = 0;
  ModuleShell().disabledAllNonFunkcionTool();
  UnhookApplWndProc();
  ModuleEndNotify();
  // The designer reads a ticked module entry as the module that runs now; the library of
  // an ended module stays loaded until the next start, so the tick goes here, at the end.
  ModuleShell().moduleRunEnded();
}

}  // namespace modulelib
