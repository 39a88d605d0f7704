#include "dbflister_state.h"

#include <cstdio>
#include <cstring>

#include "moduleentry/module_entry.h"
#include "paths.h"
#include "volmarkmain.h"
#include "win32.h"

namespace {

DbflisterStateRecord g_State;

}  // namespace

DbflisterStateRecord& DbflisterState() { return g_State; }

void DbflisterStatePath(char* out, size_t size) {
  InsertDriveName("\\TarvoWin32\\Volmark\\Dbflister.Sta", out, static_cast<int32_t>(size));
}

void DbflisterStateDefaults(HINSTANCE names) {
  DbflisterStateRecord& s = g_State;
  std::memset(&s, 0, sizeof s);
  s.devicesOn = s.cablesOn = s.terminalsOn = 1;
  s.target = 1;
  std::strcpy(s.deviceName, "Keszulek");
  std::strcpy(s.cableName, "Kabel");
  std::strcpy(s.terminalName, "Sorkapocs");
  s.changed = 255;
  if (!names) return;
  // The resource library's names (507-509) stand in for the built-in ones.
  const struct {
    UINT id;
    char* name;
  } texts[] = {{507, s.deviceName}, {508, s.cableName}, {509, s.terminalName}};
  for (const auto& t : texts) {
    char text[sizeof s.deviceName] = "";
    if (LoadStringA(names, t.id, text, sizeof text) > 0) std::strcpy(t.name, text);
  }
}

void DbflisterStateLoad() {
  DbflisterStateRecord& s = g_State;
  char path[260];
  DbflisterStatePath(path, sizeof path);
  DbflisterStateRecord read = s;
  if (LoadDataState(path, &read, sizeof read) == 1) {
    // The names are texts of the file: each keeps its end.
    read.deviceName[20] = read.cableName[20] = read.terminalName[20] = 0;
    s = read;
  }
  s.changed = 255;
}

void DbflisterStateSave() {
  if (g_State.changed == 255) return;
  char path[260];
  DbflisterStatePath(path, sizeof path);
  SaveDataState(path, &g_State, sizeof g_State);
  g_State.changed = 255;
}

bool DbfListOn(int kind) {
  switch (kind) {
    case kDeviceList: return g_State.devicesOn != 0;
    case kCableList: return g_State.cablesOn != 0;
    case kTerminalList: return g_State.terminalsOn != 0;
    default: return false;
  }
}

const char* DbfListName(int kind) {
  switch (kind) {
    case kDeviceList: return g_State.deviceName;
    case kCableList: return g_State.cableName;
    default: return g_State.terminalName;
  }
}
