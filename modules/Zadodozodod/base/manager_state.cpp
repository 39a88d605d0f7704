// The project manager's state and its small services.
#include "base/manager_state.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

// Where the system paths record keeps the project name and its changed byte.
constexpr int kPathsChanged = 0;
constexpr int kPathsProjectName = 1;
constexpr int kPathsProjectNameSize = 17;
// The libraries a module loads (the catalogue picker, the shell's own checks) read the
// project by the name at 848, which therefore names the project opened here too.
constexpr int kPathsLastProject = 848;
constexpr int kPathsLastProjectSize = 33;

uint8_t* SystemPaths() {
  Ell* ell = ModuleEll();
  return ell ? ell->SystemPaths : nullptr;
}


}  // namespace

namespace {
std::atomic<ManagerStepWatcher> g_stepWatcher{nullptr};
}  // namespace

void ManagerStepWatcherSet(ManagerStepWatcher watcher) { g_stepWatcher = watcher; }

void ManagerStepMade(const char* step) {
  if (ManagerStepWatcher watcher = g_stepWatcher) watcher(step);
}

// The one keep-running word of the module library's worker protocol, which the shared
// list runs poll too.
void KeepRunningSet(int value) { WorkerKeepRunningSet(value); }

bool KeepRunning() { return WorkerKeepRunning(); }

ManagerState& Manager() {
  static ManagerState state;
  return state;
}

int CurrentField() { return CurrentProjectSettings().currentField; }

void CurrentFieldSet(int field) {
  if (field < 0 || field > 255) field = 0;
  CurrentProjectSettings().currentField = static_cast<uint8_t>(field);
  FieldUnit().currentField = field;
}

const char* CurrentProjectName() {
  static char name[kPathsProjectNameSize] = "";
  const uint8_t* paths = SystemPaths();
  std::memset(name, 0, sizeof name);
  if (paths) std::memcpy(name, paths + kPathsProjectName, kPathsProjectNameSize - 1);
  return name;
}

void CurrentProjectNameSet(const char* name) {
  uint8_t* paths = SystemPaths();
  if (!paths) return;
  std::memset(paths + kPathsProjectName, 0, kPathsProjectNameSize);
  if (name) std::memcpy(paths + kPathsProjectName, name, strnlen(name, kPathsProjectNameSize - 1));
  std::memset(paths + kPathsLastProject, 0, kPathsLastProjectSize);
  if (name) std::memcpy(paths + kPathsLastProject, name, strnlen(name, kPathsProjectNameSize - 1));
}

void PathsChanged() {
  if (uint8_t* paths = SystemPaths()) paths[kPathsChanged] = 1;
}

void SettingsChanged() { CurrentProjectSettings().changed = 1; }

bool ProjectEditable() { return ProjectState().projectWritable != 0; }
bool ProjectIsOpen() { return ProjectState().projectOpen != 0; }
bool FieldIsOpen() { return FieldUnit().fieldOpen != 0; }

void OwnerBlockFromUser(char* owner, uint8_t* roles) {
  const Ell* ell = ModuleEll();
  if (!ell) return;
  const EllIdentification& user = ell->Identification;
  std::memset(owner, 0, 42);
  std::memcpy(owner, user.UserName, strnlen(user.UserName, 26));
  const char* names[4] = {user.Controller, user.FirstDesigner, user.Editor, user.Boss};
  for (int i = 0; i < 4; ++i) {
    std::memset(roles + 31 * i, 0, 31);
    std::memcpy(roles + 31 * i, names[i], strnlen(names[i], 26));
  }
}

int CurrentFieldOrBeep() {
  const int field = CurrentField();
  if (field >= 1 && field <= 255) return field;
  MessageBeep(0);
  return 0;
}

int ManagerMessage(int id, const char* argument, int icon, int type) {
  HWND owner = Manager().dialog;
  if (!owner && ModuleHost()) owner = ModuleHost()->MainWindowHandle;
  return VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, argument ? argument : "", icon, type);
}

void ManagerString(int id, char* buffer, int size, const char* fallback) {
  if (size <= 0) return;
  HINSTANCE resources = ModuleResourceInstance();
  if (!resources || LoadStringA(resources, static_cast<UINT>(id), buffer, size) <= 0)
    std::snprintf(buffer, static_cast<size_t>(size), "%s", fallback ? fallback : "");
}
