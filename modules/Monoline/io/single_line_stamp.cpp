// The single-line title block load and the voltage colours of the drawing.
#include "single_line_stamp.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "host_base_state.h"
#include "iec/voltage_levels.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSingleLineProjectKind = 6;
constexpr int kProjectLevel = 255;
constexpr int32_t kPeloMode = 2;
constexpr int32_t kIecOption = 0x400;
// The title block lies 13 and 37 mm inside the sheet's lower left corner.
constexpr double kStampOriginX = 13.0;
constexpr double kStampOriginY = 37.0;

constexpr int32_t kPageTitleString = 241;
constexpr int kListKinds = 14;

// A list page without a title block of its own takes the single-line one, and its page
// title says which variant it is.
bool OwnFileMissing(int kind, int page) {
  if (kind <= kListKinds) return false;
  char name[40];
  if (!StampFileNameMake(kind, page, name, sizeof name)) return false;
  StampFolderMake(Stamp().folder, sizeof Stamp().folder);
  const std::string path = std::string(Stamp().folder) + name;
  return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

void PageTitleSet(ApplDllVezMu* host, int kind, int page) {
  if (HostBaseState(host) == nullptr) return;
  char format[51] = "";
  ElSysString(kPageTitleString, format, sizeof format);
  if (format[0] == 0) return;
  const int variant = (kind >= 2 && kind <= 4) || page > 1 ? 2 : 1;
  char text[64];
  std::snprintf(text, sizeof text, format, variant);
  std::snprintf(HostBaseState(host)->PageName, sizeof HostBaseState(host)->PageName, "%.20s", text);
}

void StampOriginSet(DrawingSettings& settings) {
  const double scale = settings.DrawingScale > 0 ? +settings.DrawingScale : 1.0;
  settings.OriginX = -kStampOriginX / scale;
  settings.OriginY = -kStampOriginY / scale;
  settings.OriginSpare = 0;
  settings.OriginType = 2;
}

}  // namespace

int SingleLineStampFileLoad(int kind, int page, int switchBuffer) {
  StampState& stamp = Stamp();
  RecordBufferDesc* previous = nullptr;
  if (switchBuffer && stamp.allocated) previous = DrawingDataAdressExt(&stamp.buffer, 0);
  const bool fallback = OwnFileMissing(kind, page);
  const int loaded = StampFileLoad(kind, page, 0);
  ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());
  ApplDllVezMu* host = ModuleHost();
  if (fallback && loaded) PageTitleSet(host, kind, page);
  if (host != nullptr && host->DrawingSettingsRecord != nullptr) StampOriginSet(*host->DrawingSettingsRecord);
  // The colours go into the title block's drawing settings, before the page's buffer
  // is current again.
  const Ell* ell = ModuleEll();
  if (kind == kSingleLineProjectKind && FieldUnit().currentField == kProjectLevel && ell != nullptr) {
    if (ell->SingleLineProjectKind == kPeloMode)
      PeloVoltageLetterColoursApply();
    else if (host != nullptr && (host->SystemOptionBits & kIecOption) != 0)
      VoltageColoursApply(IecVoltageLevelColours());
  }
  if (previous != nullptr) DrawingDataAdressExt(previous, 0);
  return loaded;
}

int VoltageColoursApply(const int32_t* levelColours) {
  ApplDllVezMu* host = ModuleHost();
  if (levelColours == nullptr || host == nullptr || host->DrawingSettingsRecord == nullptr) return 0;
  DrawingSettings& settings = *host->DrawingSettingsRecord;
  int changed = 0;
  for (int level = 0; level < kVoltageLevelCount; ++level) {
    if (settings.Colors[kVoltageColourSlot + level] == levelColours[level]) continue;
    settings.Colors[kVoltageColourSlot + level] = levelColours[level];
    changed = 1;
  }
  if (!changed) return 0;
  settings.Modified = 1;
  // While differences are shown the difference display paints from its own copy of
  // the colours, which must follow.
  if (IsDiffrent(4)) {
    ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());
    if (ModuleBaseState() != nullptr)
      std::memcpy(ModuleBaseState()->ColorsInUse, settings.Colors, sizeof settings.Colors);
  }
  return 1;
}

const int32_t* IecVoltageLevelColours() {
  static int32_t colours[kVoltageLevelCount];
  static_assert(kVoltageLevelCount == kIecVoltageLevelCount);
  const IecVoltageLevels& levels = IecVoltageLevelsWorking();
  for (int level = 0; level < kVoltageLevelCount; ++level)
    colours[level] = static_cast<int32_t>(+levels.level[level].colour);
  return colours;
}
