// The IEC 61850 single-line settings, layers and word, and the write layer of an element.
#include "elements/iec_layers.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "iec/page_fields.h"
#include "iec/voltage_levels.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "base/monoline_module_state.h"
#include "elements/voltage_layers.h"
#include "plans/error_log.h"
#include "record_api.h"
#include "single_line_stamp.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr const char* kSettingsFile = "IEC-Planwise.Ini";
constexpr const char* kSection = "IEC-SingleLine";
constexpr size_t kIecWordOffset = 9192;

std::string SettingsPath() { return UserSettingsPath(kSettingsFile); }

int32_t* IecWord() {
  return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + kIecWordOffset);
}

}  // namespace

IecSingleLineSettings& IecSingleLine() {
  static IecSingleLineSettings settings;
  return settings;
}

void IecSingleLineSettingsExchange(int read) {
  IecSingleLineSettings& s = IecSingleLine();
  static const IecSingleLineSettings kBuiltIn{};
  const std::string path = SettingsPath();
  const char* file = path.c_str();
  LogJobOptionsExchange(file, kSection, kBuiltIn, s, read);
  RECT work{0, 0, 1024, 768};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int32_t right = work.right - work.left - 50, bottom = work.bottom - work.top - 20;
  IniIntExchange(file, kSection, "MainDlgPoint.X", -1, &s.mainX, -1, right, read);
  IniIntExchange(file, kSection, "MainDlgPoint.Y", -1, &s.mainY, -1, bottom, read);
  IniIntExchange(file, kSection, "GenDlgPoint.X", -1, &s.genX, -1, right, read);
  IniIntExchange(file, kSection, "GenDlgPoint.Y", -1, &s.genY, -1, bottom, read);
  // The levels' colours may have changed on the voltage-levels page: the drawing follows.
  if (!read && VoltageColoursApply(IecVoltageLevelColours())) FastWindowRedraw();
}

LayerTable* IecDrawingLayers() {
  ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord ? &host->DrawingSettingsRecord->Layers : nullptr;
}

void IecLayerIndicesResolve(int32_t* indices) {
  const SingleLineModuleState& m = SingleLineModule();
  for (int i = 0; i < kIecSingleLineLayers; ++i) indices[i] = LayerIndexByName(m.iecLayerNames[i]);
}

int32_t LayerNameAdd(const char* name) { return LayerCreateByName(name); }

void IecLayersCreateMissing() {
  int32_t indices[kIecSingleLineLayers];
  IecLayerIndicesResolve(indices);
  for (int i = 0; i < kIecSingleLineLayers; ++i)
    if (indices[i] < 0) LayerNameAdd(SingleLineModule().iecLayerNames[i]);
}

int32_t IecSingleLineWordGet() {
  int32_t word = 0;
  std::memcpy(&word, IecWord(), sizeof word);
  return word;
}

void IecSingleLineWordSet(int32_t value) {
  std::memcpy(IecWord(), &value, sizeof value);
  CurrentProjectSettings().changed = 1;
}

bool IecElementRules(SingleLineElementKind kind) {
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  if (in.currentField != kProjectLevelField || !in.iecOption || in.utilityMode != 0) return false;
  const bool needsWord = kind == SingleLineElementKind::kBusBar || kind == SingleLineElementKind::kConnectingLine ||
                         kind == SingleLineElementKind::kFieldName;
  return !needsWord || IecSingleLineWordGet() != 0;
}

int32_t SingleLineElementWriteLayer(SingleLineElementKind kind, uint32_t field) {
  if (utilitymode::UtilityMode().mode == utilitymode::kUtilityModeBelix || utilitymode::UtilityMode().mode == utilitymode::kUtilityModePelo)
    return VoltageLevelLayer(static_cast<int32_t>(kind), field, GetWriteLayer());
  // The element kinds in the order of the IEC layer names (string ids 24501-24508).
  static const int kNameOfKind[7] = {0, 3, 1, 2, 4, 5, 6};
  if (!IecElementRules(kind)) return GetWriteLayer();
  const int32_t index = LayerIndexByName(SingleLineModule().iecLayerNames[kNameOfKind[static_cast<int>(kind)]]);
  return index >= 0 ? index + 1 : GetWriteLayer();
}
