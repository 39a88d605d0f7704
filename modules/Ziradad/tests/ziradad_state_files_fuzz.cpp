// Fuzzes the readers of the stamp editor's own files: the bytes are its state records
// "Segbase.Sta" and "ZiradadSys.Sta" and the company sign "Cegjel.dat" of the data
// folder. Whatever the bytes, a record read takes no byte beyond its size, the kind and
// the field it names are clamped into their ranges before use, and the company sign's
// three texts stay within their buffers.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "docoutput/company_sign.h"
#include "docoutput/doc_output_state.h"
#include "module_fuzz_base.h"
#include "stamp/stamp_fields.h"
#include "volmarkmain.h"
#include "ziradad_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  for (const char* file : {"TarvoWin32/Volmark/Segbase.Sta", "TarvoWin32/Volmark/ZiradadSys.Sta", "Data/Cegjel.dat"})
    WriteDriveFile(file, data, size);

  struct {
    datasources::DataSourceState source;
    uint8_t guard[8];
  } source{};
  std::memset(source.guard, 0xA5, sizeof source.guard);
  source.source = datasources::DataSourceStateDefaults();
  LoadDataState("C:\\TarvoWin32\\Volmark\\Segbase.Sta", &source.source, sizeof source.source);
  struct {
    ZiradadSysState sys;
    uint8_t guard[8];
  } sys{};
  std::memset(sys.guard, 0xA5, sizeof sys.guard);
  LoadDataState("C:\\TarvoWin32\\Volmark\\ZiradadSys.Sta", &sys.sys, sizeof sys.sys);
  for (uint8_t b : source.guard) FUZZ_CHECK(b == 0xA5);
  for (uint8_t b : sys.guard) FUZZ_CHECK(b == 0xA5);

  ZiradadModule().source = source.source;
  const int kind = ZiradadKind();
  FUZZ_CHECK(kind >= 1 && kind <= kStampKinds);
  const int field = StampFieldClamp(kind, sys.sys.selectedField);
  FUZZ_CHECK(field >= 0 && field < kStampFields);
  FUZZ_CHECK(StampFieldOfListPosition(kind, StampFieldListOf(kind).count) == -1);

  std::snprintf(docoutput::DocumentProject().dataFolder, sizeof docoutput::DocumentProject().dataFolder, "C:\\Data\\");
  docoutput::ReadCompanySign();
  const docoutput::CompanySignRecord& sign = docoutput::CompanySign();
  for (const char (*text)[21] : {&sign.name, &sign.line1, &sign.line2}) FUZZ_CHECK(docoutput::CompanySignText(*text).size() <= 21);
  return 0;
}
