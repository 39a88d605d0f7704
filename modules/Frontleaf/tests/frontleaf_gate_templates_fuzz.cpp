// Fuzzes the gate template reader (".Clc", an XML document under `Boolean`): whatever the
// bytes, the pin counts stay inside the name blocks, and a template read and written
// again reads back complete and, once its values are in their ranges, to the same
// document. A first run into an empty corpus folder seeds
// it with templates the writer makes.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "boolean/boolean_blocks.h"
#include "boolean/gate_templates.h"
#include "module_fuzz_base.h"

namespace {

std::string FileText(const std::string& relative) {
  std::ifstream in(module_fuzz::Started().Linux(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MakeSeeds(const std::string& corpus) {
  module_fuzz::ProjectOpenWithFieldOne();
  BooleanElementRecord r{};
  r.graphic = BooleanGraphicFactory();
  r.boolean.ElementType = kBooleanBox;
  BooleanTextSet(r.boolean.Name, "RETESZ");
  BooleanTextSet(r.boolean.Function, "Retesz & tilt\xE1s");
  BooleanTextSet(r.boolean.Type, "T-7");
  r.boolean.InputCount = 3;
  r.boolean.OutputCount = 2;
  BooleanTextSet(r.inputNames.names[0], "A<1");
  BooleanTextSet(r.inputNames.names[2], "C");
  BooleanTextSet(r.outputNames.names[0], "Q");
  BooleanTextSet(r.description.texts[0], "Kiold\xE1s");
  r.graphic.Flags |= kFlagHeader | kFlagInputOutput | kFlagDescrition | kFlagHeaderFill;
  if (TemplateWrite(nullptr, "C:\\Data\\", "Teljes", r) == 1) module_fuzz::CopyToCorpus(corpus, "Data/Teljes.Clc", "teljes.Clc");
  BooleanElementRecord bare{};
  bare.boolean.ElementType = kBooleanGate;
  if (TemplateWrite(nullptr, "C:\\Data\\", "Csupasz", bare) == 1)
    module_fuzz::CopyToCorpus(corpus, "Data/Csupasz.Clc", "csupasz.Clc");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return SeedEmptyCorpus(*argc, *argv, MakeSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  WriteDriveFile("Data/Fuzz.Clc", data, size);
  static BooleanElementRecord record;
  // 0 with the box type after a complete read, 1 for a file that ends early: both keep
  // what was read; 0 without it is a file that did not open or name a gate.
  if (TemplateRead(nullptr, "C:\\Data\\Fuzz.Clc", record) == 0 && record.boolean.ElementType != kBooleanBox)
    return 0;
  FUZZ_CHECK(record.boolean.InputCount >= 0 && record.boolean.InputCount <= 16);
  FUZZ_CHECK(record.boolean.OutputCount >= 0 && record.boolean.OutputCount <= 16);
  // A gate without a name is written as "<Name></Name>", which the reader takes for no
  // template: only named gates go round.
  if (!record.boolean.Name[0]) return 0;
  // The writer's document reads back complete; from the second round on (the first
  // brings the values that the reader limits into its ranges) it is written the same.
  std::string written[3];
  for (std::string& text : written) {
    FUZZ_CHECK(TemplateWrite(nullptr, "C:\\Data\\", "Vissza", record) == 1);
    text = FileText("Data/Vissza.Clc");
    FUZZ_CHECK(TemplateRead(nullptr, "C:\\Data\\Vissza.Clc", record) == 0);
    FUZZ_CHECK(record.boolean.ElementType == kBooleanBox);
  }
  FUZZ_CHECK(written[1] == written[2]);
  return 0;
}
