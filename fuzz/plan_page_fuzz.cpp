// Fuzzes the plan-page and title-block reader: the bytes are a file on a temporary drive,
// loaded through LoadVolmarkTervlap under both signatures (with the settings and layer
// refresh of a title block, without them for a plan page), then the loaded records are
// walked and read. A first run into an empty corpus folder seeds it with saved files.
#include <cstdint>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "drawcore_fuzz_base.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "picture.h"
#include "text_draw.h"

namespace {

using namespace drawcore_fuzz;

constexpr auto kPlanPage = "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----"_cp;
constexpr auto kTitleBlock = "TarvoCAD VOLMARK Tervlap Embléma : V 8.00.----"_cp;

void MakeSeeds(const std::string& corpus) {
  Base& base = Started();
  DrawingDataAdress(1);
  grafik_layers_clear();
  SetOriginalDrawingVOLMARKDataPage(&base.page);
  DefaultDrawingSettings();
  FontEllenorzes(0);
  WriteSampleRecords(3);
  if (SaveVolmarkTervlap(kPlanPage, "C:\\Rajz\\", "nincs.lap", 0) == 0)
    CopyToCorpus(corpus, "Rajz/nincs.lap", "nincs.lap");
  base.page.PageDataFlag = 1;
  if (SaveVolmarkTervlap(kPlanPage, "C:\\Rajz\\", "van.lap", 0) == 0)
    CopyToCorpus(corpus, "Rajz/van.lap", "van.lap");
  WriteSampleRecords(900);
  if (SaveVolmarkTervlap(kTitleBlock, "C:\\Rajz\\", "cim.emb", 1) == 0)
    CopyToCorpus(corpus, "Rajz/cim.emb", "cim.emb");
  base.page.PageDataFlag = 0;
  grafik_layers_clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  return SeedEmptyCorpus(*argc, *argv, MakeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Base& base = Started();
  if (!WriteDriveFile("Rajz/f.lap", data, size)) abort();
  DrawingDataAdress(1);
  grafik_layers_clear();
  base.page.PageDataFlag = 0;
  LoadVolmarkTervlap(0, kPlanPage, "C:\\Rajz\\", "f.lap", 0, 0);
  WalkBuffer();
  grafik_layers_clear();
  LoadVolmarkTervlap(1, kTitleBlock, "C:\\Rajz\\", "f.lap", 1, 1);
  WalkBuffer();
  BitmapMemFreeAll();
  return 0;
}
