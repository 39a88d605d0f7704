// Fuzzes the reader of the wire template files "*.Wls": the bytes, behind the file's
// signature, are a template read into the field's wire type list as the wire type
// editor's load button reads it. Whatever the bytes, the list keeps its types in its
// slots with names ended inside their fields, each listed once in the display order.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "module_fuzz_base.h"
#include "stores/field_records.h"
#include "raster/wires/wire_type_list.h"
#include "raster/wires/wire_type_usage.h"

using namespace modulekit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  static const bool ready = [] {
    ProjectOpenWithFieldOne();
    return raster::WireUsageTableAlloc() == 0;
  }();
  if (!ready) abort();
  Started();
  std::string file(raster::kWireTemplateSignature, sizeof raster::kWireTemplateSignature);
  file.append(reinterpret_cast<const char*>(data), size);
  WriteDriveFile("Data/Wires.Wls", reinterpret_cast<const uint8_t*>(file.data()), file.size());
  FieldRecordStore& s = FieldRecords();
  const uint8_t line[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::memcpy(s.wireLineAttribute, line, sizeof line);
  WireTypesDefault(s.wireTypes, s.wireLineAttribute);
  s.currentWireType = 0;
  raster::WireTypeEditor() = raster::WireTypeEditorState{};
  FUZZ_CHECK(raster::WireTemplateRead(nullptr, "C:\\Data\\Wires.Wls") == 0);
  FUZZ_CHECK(s.wireTypes.count >= 0 && s.wireTypes.count <= kWireTypesMaximum);
  int32_t slots[raster::kWireTypeEditorSlots];
  const int32_t n = raster::WireTypeDisplayOrder(slots, raster::kWireTypeEditorSlots);
  FUZZ_CHECK(n >= 0 && n <= raster::kWireTypeEditorSlots);
  std::set<int32_t> seen;
  for (int32_t i = 0; i < n; ++i) {
    FUZZ_CHECK(slots[i] >= 0 && slots[i] < kWireTypesMaximum && seen.insert(slots[i]).second);
    FUZZ_CHECK(Ended(s.wireTypes.entry[slots[i]].name));
  }
  return 0;
}
