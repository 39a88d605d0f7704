// Fuzzes the IED library reader (".Lib", an XML document under `VOLMARK-Ied`): whatever
// the bytes, the IED name ends inside its field, the function table holds no more than
// its entries, and the document the writer makes of the tables read is read again.
#include <cstdint>
#include <cstring>

#include "iedlib/library_document.h"
#include "iedlib/library_tables.h"
#include "module_fuzz_base.h"

using namespace modulelib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  static uint8_t table[kFunctionTableSize];
  IedLibraryTables& lib = IedLibrary();
  lib.functionTable = table;
  WriteDriveFile("Data/Fuzz.Lib", data, size);
  IedLibraryRead(nullptr, "C:\\Data\\Fuzz.Lib");
  FUZZ_CHECK(Ended(lib.name));
  int32_t count = 0;
  std::memcpy(&count, table, sizeof count);
  FUZZ_CHECK(count >= 0 && count <= kFunctionEntries);
  char name[sizeof lib.name];
  std::memcpy(name, lib.name, sizeof name);
  FUZZ_CHECK(IedLibraryWrite(nullptr, "C:\\Data\\Back.Lib", name) == 1);
  FUZZ_CHECK(IedLibraryRead(nullptr, "C:\\Data\\Back.Lib"));
  IedLibraryTablesClear(lib);
  lib.functionTable = nullptr;
  return 0;
}
