// The dBASE list module's state: the 80-byte record of "Dbflister.Sta" (which lists,
// where, under which names) and what a run keeps beside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32_base.h"

#pragma pack(push, 1)
struct [[gnu::packed]] DbflisterStateRecord {
  uint8_t changed;          // 255 unchanged (set by the loader), 2 changed
  int32_t devicesOn;
  int32_t cablesOn;
  int32_t terminalsOn;
  int32_t target;           // 1 each field's folder, 0 the project's folder
  char deviceName[21];
  char cableName[21];
  char terminalName[21];
};
#pragma pack(pop)
static_assert(sizeof(DbflisterStateRecord) == 80);
static_assert(offsetof(DbflisterStateRecord, target) == 13);
static_assert(offsetof(DbflisterStateRecord, deviceName) == 17);
static_assert(offsetof(DbflisterStateRecord, cableName) == 38);
static_assert(offsetof(DbflisterStateRecord, terminalName) == 59);

// The three lists, in the order a run writes them.
enum DbfListKind { kDeviceList = 1, kCableList = 2, kTerminalList = 3, kAllLists = 1000 };

DbflisterStateRecord& DbflisterState();
// The defaults, the file names from the resource library when one is given (strings
// 507-509, the built-in names without it), marked unchanged.
void DbflisterStateDefaults(HINSTANCE names);
// The state file over the record as it stands (the changed mark 255).
void DbflisterStateLoad();
// Writes the file when an edit marked the record changed.
void DbflisterStateSave();
// The path of "TarvoWin32\Volmark\Dbflister.Sta" under the installation root.
void DbflisterStatePath(char* out, size_t size);
bool DbfListOn(int kind);
const char* DbfListName(int kind);
