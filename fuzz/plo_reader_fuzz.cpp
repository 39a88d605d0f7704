// Fuzzes the old plotter drawings' conversion: the bytes are a ".PLO" file on a temporary
// drive, read block by block and record by record into a cleared drawing, whose records
// are then walked. A first run into an empty corpus folder seeds it with a file of every
// record kind, one whose records run over continued blocks, and one cut inside a record.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "drawcore_fuzz_base.h"
#include "plo_conversion.h"
#include "tests/plo_file_builder.h"

namespace {

using namespace drawcore_fuzz;

using Bytes = PloFields;

std::vector<uint8_t> Seed(bool longRecords) {
  PloFileBuilder out;
  out.Record(Bytes{}.F(0).F(0).F(200).F(100).F(0).F(0).b);
  const int n = longRecords ? 40 : 3;
  Bytes line;
  line.I16(21).I16(n);
  for (int i = 0; i < 2 * n; ++i) line.F(static_cast<float>(i));
  out.Record(Bytes{}.I16(1).b).Record(line.b);
  out.Record(Bytes{}.I16(2).b).Record(Bytes{}.I16(12).F(5).F(0).F(10).F(300).F(50).F(50).b);
  Bytes text;
  text.I16(3).I16(0).F(0).F(1.5f).I16(longRecords ? 140 : 6).F(1).F(1);
  for (int i = 0; i < (longRecords ? 140 : 6); ++i) text.b.push_back(static_cast<uint8_t>('A' + i % 26));
  out.Record(Bytes{}.I16(3).b).Record(text.b);
  Bytes polygon;
  polygon.I16(23).I16(n).I16(0);
  for (int i = 0; i < 2 * n; ++i) polygon.F(static_cast<float>(i % 7));
  out.Record(Bytes{}.I16(4).b).Record(polygon.b);
  out.Record(Bytes{}.I16(6).b).Record(Bytes{}.F(0).F(0).F(100).F(50).F(0).F(0).F(0).b);
  out.Record(Bytes{}.I16(10).b).Record(Bytes{}.I16(0).b);
  out.Record(Bytes{}.I16(9).b).Raw({130});
  return out.bytes();
}

void MakeSeeds(const std::string& corpus) {
  std::vector<uint8_t> cut = Seed(false);
  cut.resize(cut.size() / 2);
  const std::pair<const char*, std::vector<uint8_t>> seeds[] = {
      {"kinds.PLO", Seed(false)}, {"continued.PLO", Seed(true)}, {"cut.PLO", cut}};
  for (const auto& [name, bytes] : seeds) {
    WriteDriveFile(std::string("Rajz/") + name, bytes.data(), bytes.size());
    CopyToCorpus(corpus, std::string("Rajz/") + name, name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  return SeedEmptyCorpus(*argc, *argv, MakeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Started();
  if (!WriteDriveFile("Rajz/f.PLO", data, size)) abort();
  all_grafik_layers_clear();
  PloFileConvert("C:\\Rajz\\f.PLO");
  WalkBuffer();
  return 0;
}
