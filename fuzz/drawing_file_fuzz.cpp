// Fuzzes the drawing file reader: the bytes are a ".Raj" file on a temporary drive,
// loaded through LoadDrawingData (sections, older versions, record data that spills
// into the buffer's tail file, picture section), then every loaded record is walked and
// read. A first run into an empty corpus folder seeds it with files the saver writes.
#include <cstdint>
#include <cstring>
#include <string>

#include "drawcore_fuzz_base.h"
#include "drawing_file.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "picture.h"
#include "text_draw.h"

namespace {

using namespace drawcore_fuzz;

void SetDrawingPath(const char* name) {
  ApplDllVezMu& host = Started().host;
  std::snprintf(host.DrawingFileName, sizeof host.DrawingFileName, "%s", name);
  std::snprintf(host.DrawingPath, sizeof host.DrawingPath, "C:\\Rajz\\%s", name);
}

// Saves the current drawing as Rajz/<name> and copies it into the corpus.
void Seed(const std::string& corpus, const char* name) {
  SetDrawingPath(name);
  if (SaveDrawingData() == 0) CopyToCorpus(corpus, std::string("Rajz/") + name, name);
}

void MakeSeeds(const std::string& corpus) {
  Started();
  DrawingDataAdress(1);
  grafik_layers_clear();
  DefaultDrawingSettings();
  FontEllenorzes(0);
  Seed(corpus, "ures.RAJ");
  DrawingSettings& d = *Started().host.DrawingSettingsRecord;
  std::strcpy(d.Title, "Al\xE1llom\xE1s");
  std::strcpy(d.Layers.Names[0], "Alap");
  std::strcpy(d.Layers.Names[1], "K\xE1\x62\x65lek");
  d.Layers.Angle[1] = 30.0;
  WriteSampleRecords(3);
  Seed(corpus, "kicsi.RAJ");
  // Over the 70,000 bytes of the drawing memory: the load fills the spill file.
  WriteSampleRecords(900);
  Seed(corpus, "nagy.RAJ");
  grafik_layers_clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  return SeedEmptyCorpus(*argc, *argv, MakeSeeds);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Started();
  if (!WriteDriveFile("Rajz/f.RAJ", data, size)) abort();
  DrawingDataAdress(1);
  grafik_layers_clear();
  SetDrawingPath("f.RAJ");
  LoadDrawingData();
  WalkBuffer();
  // A loaded drawing is saved again as the user would; a sound save must load back.
  SetDrawingPath("g.RAJ");
  if (SaveDrawingData() == 0) {
    const int32_t end = DrawingDataAdress(1)->position->end;
    grafik_layers_clear();
    LoadDrawingData();
    if (DrawingDataAdress(1)->position->end != end) abort();
    WalkBuffer();
  }
  BitmapMemFreeAll();
  return 0;
}
