// Fuzzes the unit file reads (header, slot tables, element records, segment tables,
// segment data) and the writes that follow them: whatever the bytes, every call must
// end with a code, inside its buffers.
#include <vector>

#include "segbase_fuzz_unit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace segbase_fuzz;
  const std::string path = WriteImage("read.Msf", data, size);
  const int unit = 7;
  const int opened = DataBaseUnitOpen(unit, path.c_str(), 1);
  if (opened != 0 && opened != 200) return 0;

  static std::vector<uint8_t> buffer(2097152);
  char name[64];
  int16_t values[96];
  int lengths[512];
  for (int level = 0; level < 5; ++level) {
    int levelSize = 0;
    GetHiearcElems(unit, level, &levelSize);
    int free = 0;
    DataBaseFirstEmpty(unit, level, 1, &free);
    for (int element = 1; element <= levelSize && element <= 6; ++element) {
      DataBaseNameRead(unit, level, element, name, sizeof name);
      DataBaseJellemzoRead(unit, level, element, values, 96);
      int count = 0;
      DataBaseGetSegmens(unit, level, element, &count, lengths, 512);
      for (int segment = 1; segment <= count && segment <= 6; ++segment) {
        int length = 0;
        DataBaseSegmensRead(unit, level, element, segment, buffer.data(),
                            static_cast<int>(buffer.size()), &length);
        if (length < 0 || length > static_cast<int>(buffer.size())) abort();
      }
      SYSTEMTIME created, changed;
      DataBaseGetElemTime(unit, level, element, &created, &changed);
    }
    // Writes over whatever the file holds: in place, moved, counted lost, deleted.
    if (levelSize > 0) {
      const int element = 1 + (size % levelSize);
      DataBaseSegmensWrite(unit, level, element, 1, buffer.data(), 16);
      DataBaseSetSegmens(unit, level, element, 3);
      DataBaseSegmensWrite(unit, level, element, 2, buffer.data(), 3000);
      DataBaseNameWrite(unit, level, element, "fuzz");
      DataBaseDeleteElem(unit, level, 1);
    }
  }
  int lost = 0, fileSize = 0;
  DataBaseGetLostSpace(unit, &lost, &fileSize);
  SYSTEMTIME a, b, c;
  DataBaseGetTime(unit, &a, &b, &c);
  DataBaseUnitClose(unit);
  return 0;
}
