// Fuzzes the reader of the function type catalogue ("ANSIFunctions.Msf", an XML document
// under `FunctionTypes`): whatever the bytes, the image holds its count inside its
// capacity with every text ending in its field, and the catalogue written back reads
// again to the same entries.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/function_catalogue.h"
#include "frame/module_root.h"
#include "module_fuzz_base.h"

using namespace modulekit;

namespace {

void EntriesCheck(const FunctionCatalogueImage& image) {
  FUZZ_CHECK(image.count >= 0 && image.count <= image.capacity);
  FUZZ_CHECK(static_cast<size_t>(image.capacity) <= image.entries.size());
  for (int32_t i = 0; i < image.count; ++i) {
    const logicalnodes::FunctionTypeEntry& e = image.entries[static_cast<size_t>(i)];
    FUZZ_CHECK(module_fuzz::Ended(e.ANSICode) && module_fuzz::Ended(e.ANSIText));
    FUZZ_CHECK(module_fuzz::Ended(e.Text) && module_fuzz::Ended(e.IEClNode));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  ModuleInstallRootSet("C:\\");
  std::filesystem::create_directories(Started().Linux("TarvoWin32/Central"));
  WriteDriveFile("TarvoWin32/Central/ANSIFunctions.Msf", data, size);
  if (FunctionCatalogueRead(nullptr) != 0) {
    FunctionCatalogueClose();
    return 0;
  }
  const FunctionCatalogueImage& image = FunctionCatalogue();
  EntriesCheck(image);
  FUZZ_CHECK(FunctionCatalogueWritable() == 1);
  const std::vector<logicalnodes::FunctionTypeEntry> read(image.entries.begin(), image.entries.begin() + image.count);
  FunctionCatalogueWrite();
  FunctionCatalogueClose();
  FUZZ_CHECK(FunctionCatalogueRead(nullptr) == 0);
  EntriesCheck(FunctionCatalogue());
  FUZZ_CHECK(FunctionCatalogue().count == static_cast<int32_t>(read.size()));
  for (size_t i = 0; i < read.size(); ++i) {
    const logicalnodes::FunctionTypeEntry& a = read[i];
    const logicalnodes::FunctionTypeEntry& b = FunctionCatalogue().entries[i];
    FUZZ_CHECK(std::strcmp(a.ANSICode, b.ANSICode) == 0 && std::strcmp(a.ANSIText, b.ANSIText) == 0);
    FUZZ_CHECK(std::strcmp(a.Text, b.Text) == 0 && std::strcmp(a.IEClNode, b.IEClNode) == 0);
  }
  FunctionCatalogueClose();
  return 0;
}
