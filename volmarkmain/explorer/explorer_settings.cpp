// The explorer's user settings ("Explorer.ini", read once per process and written at
// the close) and the explorer file of the current group.
#include <cstdio>
#include <cstring>
#include <mutex>

#include "explorer_internal.h"
#include "context/shell_context.h"
#include "paths.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

// The start thread reads the settings, the setup dialog may ask for them first on the
// window thread: whichever comes first reads them, the other waits for it.
std::mutex g_loadLock;
bool g_loaded = false;

const char* Root() { return ShellHost() ? ShellHost()->InstallationRoot : ""; }

void SettingsPath(char* out, size_t size) {
  InsertDriveName("\\TarvoWin32\\UserSettings\\Explorer.ini", out, static_cast<int32_t>(size));
}

void GroupPath(char* out, size_t size) {
  char relative[80];
  std::snprintf(relative, sizeof relative, "\\TarvoWin32\\Explorer\\%.32s.Ini", Explorer().group);
  InsertDriveName(relative, out, static_cast<int32_t>(size));
}

}  // namespace

void ExplorerSettingsLoad() {
  std::lock_guard<std::mutex> hold(g_loadLock);
  if (g_loaded || !ExplorerAvailable()) return;
  g_loaded = true;
  ExplorerSettings defaults;
  ExplorerSettingsDefault(defaults, Root());
  Explorer() = defaults;
  ExplorerSaved() = defaults;
  char path[MAX_PATH];
  SettingsPath(path, sizeof path);
  ExplorerSettingsRead(path, Explorer());
  ExplorerSettings& saved = ExplorerSaved();
  // What the file held is what the close compares with.
  saved.mode = Explorer().mode;
  saved.draw = Explorer().draw;
  saved.activeBrush = Explorer().activeBrush;
  saved.inactiveBrush = Explorer().inactiveBrush;
  saved.fieldBrush = Explorer().fieldBrush;
  std::memcpy(saved.group, Explorer().group, sizeof saved.group);
  ExplorerFileRead();
}

void ExplorerSettingsLoadWait() { std::lock_guard<std::mutex> hold(g_loadLock); }

void ExplorerSettingsSave() {
  if (!g_loaded) return;
  ExplorerClose();
  char path[MAX_PATH];
  SettingsPath(path, sizeof path);
  ExplorerSettingsWrite(path, Explorer(), ExplorerSaved());
  ExplorerSaved() = Explorer();
}

void ExplorerFileRead() {
  char path[MAX_PATH];
  GroupPath(path, sizeof path);
  ExplorerGroupFileRead(path, ExplorerSaved().mapFile, Explorer(), ExplorerStations());
}

void ExplorerFileWrite() {
  char path[MAX_PATH];
  GroupPath(path, sizeof path);
  ExplorerGroupFileWrite(path, Explorer(), ExplorerStations());
}

}  // namespace volmark
