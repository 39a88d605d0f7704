// Fuzzes the reader of the circuit module's logical block files: the signature, the
// plane sections of both versions and the XML groups over any bytes. A read that
// succeeds leaves an extent within the page; one that fails leaves the block empty.
#include <cstdint>
#include <cstring>

#include "blockfiles/block_data_groups.h"
#include "blockfiles/block_redirect.h"
#include "blocks/block_work.h"
#include "blocks/logical_block_file.h"
#include "frame/module_log.h"
#include "frame/xml_file.h"

using namespace modulekit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace circuit;
  static const bool ready = [] {
    ModuleSystemLogSet([](const char*, const char*) {});
    ModuleErrorListSet([](int, const char*) {});
    return BlockPlanesAllocate(BlockWork().planes);
  }();
  if (!ready) return 0;
  BlockWorkState& w = BlockWork();
  int32_t old = 0;
  const int32_t result = BlockFileBytesRead(data, size, &old);
  if (result == 0 && (w.lastColumnIndex < 0 || w.lastColumnIndex >= logical::kLogicalColumns || w.lastRowIndex < 0 ||
                      w.lastRowIndex >= logical::kLogicalRows))
    __builtin_trap();
  if (result == 2 && (w.lastColumnIndex != 0 || w.planes.At(1, 0, 0) != 0)) __builtin_trap();
  if (xml::XmlOpenCount() != 0) __builtin_trap();
  const BlockRedirectState& b = BlockRedirect();
  if (b.placeCount > kBlockPlaces || b.busWireCount > kBlockBusWires || b.busGroupCount > kBusWireGroups ||
      b.terminalTypeCount > kTerminalTypes || b.wireTypeCount > kBlockWireTypes)
    __builtin_trap();
  if (b.placeCount > 0 && !b.places) __builtin_trap();
  for (int32_t k = 0; k < b.placeCount; ++k)
    if (strnlen(b.places[k].name, sizeof b.places[k].name) == sizeof b.places[k].name) __builtin_trap();
  return 0;
}
