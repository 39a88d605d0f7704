// Fuzzes compression of a damaged unit: it must end with a code, never leave the
// source changed, and a copy it calls complete must open and read back cleanly.
#include <vector>

#include "segbase_fuzz_unit.h"

namespace {

std::vector<uint8_t> Contents(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* in = std::fopen(path.substr(2).c_str(), "rb");
  if (!in) return bytes;
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(in);
  return bytes;
}

// Every element of a complete copy reads without an error.
void CheckCopy(const std::string& path, std::vector<uint8_t>& buffer) {
  if (DataBaseUnitOpen(9, path.c_str(), 0) != 0) abort();
  for (int level = 0; level < 5; ++level) {
    int size = 0;
    if (GetHiearcElems(9, level, &size) != 0) abort();
    for (int element = 1; element <= size; ++element) {
      int count = 0, lengths[512];
      if (DataBaseGetSegmens(9, level, element, &count, lengths, 512) != 0) abort();
      for (int segment = 1; segment <= count; ++segment) {
        int length = 0;
        if (DataBaseSegmensRead(9, level, element, segment, buffer.data(),
                                static_cast<int>(buffer.size()), &length) != 0)
          abort();
      }
    }
  }
  DataBaseUnitClose(9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace segbase_fuzz;
  const std::string source = WriteImage("compress.Msf", data, size);
  const std::string target = Folder() + "compress.Tmp";
  Remove(target);
  if (DataBaseUnitOpen(8, source.c_str(), 1) != 0) {
    DataBaseUnitClose(8);
    return 0;
  }
  const std::vector<uint8_t> before = Contents(source);
  static std::vector<uint8_t> buffer(2097152);
  // A small buffer on some inputs: segments then go through it in pieces.
  const int bufferLength = size % 3 == 0 ? 1000 : static_cast<int>(buffer.size());
  const int code = DataBaseCompress(8, 10, target.c_str(), buffer.data(), bufferLength, nullptr);
  DataBaseUnitClose(8);
  DataBaseUnitClose(10);
  // The source's header may carry a new close stamp; its data never changes.
  const std::vector<uint8_t> after = Contents(source);
  if (after.size() != before.size() ||
      std::memcmp(after.data() + 237, before.data() + 237, after.size() > 237 ? after.size() - 237 : 0))
    abort();
  if (code == 0) CheckCopy(target, buffer);
  return 0;
}
