// The base symbol table's file: read whole over the table at start-up, written back on
// request.
#include "symbol_table.h"

#include <cstdio>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "database.h"
#include "file_replace.h"
#include "message_box.h"
#include "paths.h"

using drawbase::Host;

using namespace drawbase;

namespace {

char g_SymbolFile[MAX_PATH];

// A table whose indexes reach outside its stroke data would send the symbol drawing
// past the table.
bool SymbolTableSound(const BaseSymbolTable& t) {
  if (t.FirstFree < 0 || t.FirstFree > 5000) return false;
  for (int k = 0; k < 216; ++k)
    if (t.Start[k] < -1 || t.Start[k] >= 5000) return false;
  return true;
}

}  // namespace

TARVO_EXPORT int32_t LoadTarvoSimbolTable(const char* path) {
  if (!path) return 1;
  std::snprintf(g_SymbolFile, sizeof g_SymbolFile, "%s", path);
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path, 0);
    return 1;
  }
  // Read into a copy: a short or damaged file leaves the table as it was.
  static BaseSymbolTable read;
  DWORD got = 0;
  const BOOL ok = ReadFile(file, &read, sizeof read, &got, nullptr);
  CloseHandle(file);
  auto* table = static_cast<BaseSymbolTable*>(Host()->BaseSymbolTable);
  if (!ok || got != sizeof read || !SymbolTableSound(read) || !table) {
    BoxQuestion(25, path, 0);
    return 1;
  }
  std::memcpy(table, &read, sizeof read);
  return 0;
}

TARVO_EXPORT void SaveTarvoSimbolTable(void) {
  const void* table = Host()->BaseSymbolTable;
  if (!table || !g_SymbolFile[0]) return;
  BaseFileReplace(g_SymbolFile, table, sizeof(BaseSymbolTable), nullptr, 0);
}

namespace drawdb {

void SymbolTableDefaults() {
  static BaseSymbolTable table;
  SymbolTableDefaultFill(&table);
  Host()->BaseSymbolTable = &table;
}

void SymbolTableStartLoad() {
  char path[MAX_PATH];
  InsertDriveName("\\TarvoWin32\\QvSymbl.dat", path, sizeof path);
  LoadTarvoSimbolTable(path);
}

}  // namespace drawdb
