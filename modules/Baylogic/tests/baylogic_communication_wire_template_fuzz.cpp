// Fuzzes the reader of the communication wire template files "*.Kls": the bytes, behind
// the file's stamp, are a template read into the module's communication wire list as
// the list dialog's load button reads it, once into the built-in list and once into a
// list already full. Whatever the bytes, the list keeps its count within its slots and
// names ended inside their fields, and its order lists each wire once.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "module_fuzz_base.h"
#include "baydevices/communication_wires.h"

namespace {

void CheckList(const baydevices::CommunicationWireRecord& list) {
  FUZZ_CHECK(list.slotCount <= baydevices::kCommunicationWireSlots + 1);
  FUZZ_CHECK(baydevices::WireSlotsInUse(list) <= baydevices::kCommunicationWireSlots);
  for (const baydevices::CommunicationWireEntry& e : list.slots) FUZZ_CHECK(module_fuzz::Ended(e.name));
  static baydevices::CommunicationWireOrder order;
  baydevices::WireOrderBuild(list, order);
  FUZZ_CHECK(order.rows >= 0 && order.rows <= baydevices::kCommunicationWireSlots);
  std::set<int32_t> seen;
  for (int32_t row = 0; row < order.rows; ++row)
    FUZZ_CHECK(order.slot[row] >= 0 && order.slot[row] < baydevices::kCommunicationWireSlots && seen.insert(order.slot[row]).second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  Started();
  std::string file(baydevices::kCommunicationWireStamp, sizeof baydevices::kCommunicationWireStamp);
  file.append(reinterpret_cast<const char*>(data), size);
  WriteDriveFile("Data/Vezetekek.Kls", reinterpret_cast<const uint8_t*>(file.data()), file.size());
  static baydevices::CommunicationWireRecord list;
  std::memset(&list, 0, sizeof list);
  baydevices::WireAppend(list, "Ethernet", LineAttrib{1, 2, 3});
  baydevices::WireAppend(list, "Optika", LineAttrib{2, 3, 4});
  const int32_t result = baydevices::WireTemplateRead(list, "C:\\Data\\Vezetekek.Kls");
  FUZZ_CHECK(result == 0 || result == baydevices::kWireTemplateFull);
  CheckList(list);
  // Full: a name the list lacks finds no slot.
  std::memset(&list, 0, sizeof list);
  for (int32_t i = 0; i < baydevices::kCommunicationWireSlots; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "W%i", int(i));
    FUZZ_CHECK(baydevices::WireAppend(list, name, LineAttrib{1, 1, 1}) == i);
  }
  baydevices::WireTemplateRead(list, "C:\\Data\\Vezetekek.Kls");
  CheckList(list);
  return 0;
}
