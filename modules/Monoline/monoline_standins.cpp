// The module's stand-ins: each tells the user that the feature is not in this build.
#include "monoline_standins.h"

#include <cstring>

#include "frame/module_shell.h"
#include "utility_data_windows.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 901;
constexpr int32_t kInformationIcon = 64;

void NotInThisBuild() {
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kNotInThisBuild, "",
                     kInformationIcon, 0);
}

}  // namespace

int32_t UtilityDataMode() { return 0; }
int32_t VoltageIndexOfDevice(int32_t) { return 0; }

void SingleLineElementCommandStandIn(int32_t) { NotInThisBuild(); }
void UtilityDialogStandIn(int32_t) { NotInThisBuild(); }

int32_t DeviceOperatingDataRead(int32_t, OperatingDataBlocks* blocks) {
  if (blocks) std::memset(blocks, 0, sizeof *blocks);
  return 0;
}
const char* PeloOperatingDataName(int32_t) { return ""; }
const char* PeloExtendedDataName(int32_t, int32_t) { return ""; }
int32_t ExtendedNominalValuesRead(int32_t, char (*values)[72], int32_t rows) {
  if (values && rows > 0) std::memset(values, 0, sizeof(*values) * static_cast<size_t>(rows));
  return 0;
}
int32_t SymbolFieldLocate(const double*, double, int32_t colours[3]) {
  for (int i = 0; i < 3; ++i) colours[i] = -1;
  return -1;
}
