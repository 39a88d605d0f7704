// Fuzzes the readers of the redirection templates ("BlocksDevices.Block" and
// "BlocksSymbols.Block"): the bytes are both files, read over tables of 50 types, 10 data
// entries and 2048 symbols. Whatever the bytes, every redirection read names an entry of
// its own table, and the templates written from them read back to the same ones.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "blocks/redirect_catalogue.h"
#include "blocks/redirect_templates.h"
#include "frame/module_globals.h"
#include "module_fuzz_base.h"

using namespace modulekit;

using namespace circuit;

namespace {

template <class Entries>
std::vector<int32_t> Redirects(const Entries& entries) {
  std::vector<int32_t> targets;
  for (const auto& e : entries) {
    FUZZ_CHECK(e.redirect >= 0 && static_cast<size_t>(e.redirect) <= entries.size());
    FUZZ_CHECK(e.redirect == e.redirectAtLoad);
    targets.push_back(e.redirect);
  }
  return targets;
}

void Fresh() {
  RedirectCatalogue& c = RedirectCache();
  c = RedirectCatalogue{};
  c.types.resize(50);
  c.datas.resize(10);
  c.symbols.resize(2048);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  static ApplDllVezMu host{};
  std::strcpy(host.InstallationRoot, "C:\\");
  ModuleGlobalsRecord().host = &host;
  std::filesystem::create_directories(Started().Linux("TarvoWin32/Template"));
  WriteDriveFile("TarvoWin32/Template/BlocksDevices.Block", data, size);
  WriteDriveFile("TarvoWin32/Template/BlocksSymbols.Block", data, size);
  Fresh();
  DeviceTemplateRead();
  SymbolTemplateRead();
  const RedirectCatalogue& c = RedirectCache();
  const std::vector<int32_t> types = Redirects(c.types), datas = Redirects(c.datas), symbols = Redirects(c.symbols);
  DeviceTemplateWrite();
  SymbolTemplateWrite();
  Fresh();
  DeviceTemplateRead();
  SymbolTemplateRead();
  FUZZ_CHECK(Redirects(c.types) == types && Redirects(c.datas) == datas && Redirects(c.symbols) == symbols);
  RedirectCache() = RedirectCatalogue{};
  ModuleGlobalsRecord().host = nullptr;
  return 0;
}
