// Fuzzes the cable list file reader (".Kab": the current layout and the four older ones
// it converts): whatever the bytes, the list holds no more rows than its memory, and what
// the writer makes of the list read reads back as the same rows.
#include <cstdint>
#include <cstring>
#include <vector>

#include "cablelists/cable_list.h"
#include "module_fuzz_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  WriteDriveFile("Data/Minta.All/MEZO__1/Fuzz.Kab", data, size);
  cablelists::ReadKabFile("C:\\Data\\Minta.All\\MEZO__1\\Fuzz.Kab");
  const cablelists::CableListStore& list = cablelists::CableList();
  FUZZ_CHECK(list.header.count >= 0);
  FUZZ_CHECK(list.header.count == 0 || (list.rows && list.header.count <= list.capacity));
  const int32_t count = list.header.count;
  const std::vector<cablelists::CableListRecord> rows(list.rows, list.rows + count);
  FUZZ_CHECK(cablelists::WriteKabFile("C:\\Data\\Minta.All\\MEZO__1\\Back.Kab") == 1);
  FUZZ_CHECK(cablelists::ReadKabFile("C:\\Data\\Minta.All\\MEZO__1\\Back.Kab") == 1);
  FUZZ_CHECK(cablelists::CableList().header.count == count);
  FUZZ_CHECK(count == 0 || std::memcmp(cablelists::CableList().rows, rows.data(), count * sizeof(cablelists::CableListRecord)) == 0);
  cablelists::CableListMemoryFree();
  return 0;
}
