// Fuzzes the picture insertion module's BMP loader: the bytes are a BMP file on a
// temporary drive, loaded into a slot of the picture memory with small strips, then
// measured and freed. A first run into an empty corpus folder seeds it with pictures
// of every colour depth.
#include <cstdint>
#include <cstring>
#include <string>

#include "drawcore_fuzz_base.h"
#include "picture.h"
#include "picture_load.h"

namespace {

using namespace drawcore_fuzz;

std::string Bmp(int32_t width, int32_t height, uint16_t bits) {
  const uint32_t table = bits <= 8 ? (1u << bits) * 4 : 0;
  const uint32_t row = ((uint32_t(width) * bits + 31) / 32) * 4;
  std::string s(14 + 40 + table + row * uint32_t(height), '\x55');
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&s[at], &v, 2); };
  s[0] = 'B', s[1] = 'M';
  put32(2, uint32_t(s.size()));
  put16(6, 0), put16(8, 0);
  put32(10, 14 + 40 + table);
  put32(14, 40), put32(18, uint32_t(width)), put32(22, uint32_t(height));
  put16(26, 1), put16(28, bits);
  put32(30, 0), put32(34, 0), put32(38, 3780), put32(42, 3780), put32(46, 0), put32(50, 0);
  return s;
}

void MakeSeeds(const std::string& corpus) {
  const struct {
    const char* name;
    int32_t w, h;
    uint16_t bits;
  } seeds[] = {{"mono.bmp", 33, 7, 1}, {"c16.bmp", 9, 5, 4}, {"c256.bmp", 13, 6, 8}, {"rgb.bmp", 10, 10, 24},
               {"rgba.bmp", 4, 3, 32}};
  for (const auto& s : seeds) {
    const std::string b = Bmp(s.w, s.h, s.bits);
    WriteDriveFile(std::string("Rajz/") + s.name, reinterpret_cast<const uint8_t*>(b.data()), b.size());
    CopyToCorpus(corpus, std::string("Rajz/") + s.name, s.name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  return SeedEmptyCorpus(*argc, *argv, MakeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Base& base = Started();
  if (!WriteDriveFile("Rajz/f.bmp", data, size)) abort();
  Picture().host = &base.host;
  // Small strips, so that pictures of a few rows already take several.
  base.host.BitmapSliceSize = 512;
  std::strcpy(Picture().state.name, "f.Bmp");
  const int32_t slot = PictureSlotLoad(nullptr, "f.Bmp", "C:\\Rajz\\f.bmp");
  if (slot >= 0) {
    int32_t w = 0, h = 0;
    BitmapMemSize(slot, &w, &h);
    PictureSizeSet();
    PictureSlotFree(slot);
  }
  base.host.BitmapSliceSize = 1 << 20;
  return 0;
}
