// The project's drawing settings put into the drawing system of the host record.
#include "stores/project_draw_settings.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "stores/project_records.h"
#include "stores/project_services.h"

namespace modulekit {

namespace {

constexpr int32_t kProjectBits = kOptionProjectFonts | kOptionProjectPens | kOptionProjectWidths;
constexpr int kPens = 8;
constexpr int kPenWords = 4;

}  // namespace

void ProjectDrawSettingsClear() {
  ApplDllVezMu* host = ModuleHost();
  if (host == nullptr) return;
  if (host->TranslationSettingsRecord)
    std::memset(host->TranslationSettingsRecord, 0, sizeof(TranslationSettings));
  host->SystemOptionBits &= ~kProjectBits;
}

void ProjectSettingsApply(const ProjectDrawSettings& settings) {
  ApplDllVezMu* host = ModuleHost();
  if (host == nullptr) return;
  if (host->TranslationSettingsRecord)
    std::memcpy(host->TranslationSettingsRecord, settings.drawSettings, sizeof(TranslationSettings));
  const int32_t bits[3] = {kOptionProjectFonts, kOptionProjectPens, kOptionProjectWidths};
  for (int i = 0; i < 3; ++i)
    if (settings.switches[i] != 0) host->SystemOptionBits |= bits[i];
  ProjectDrawAttributesCopy(settings);
  if (host->SystemOptionBits & kOptionProjectFonts) ProjectServices().fontsCheck(1);
  if (host->SystemOptionBits & kOptionProjectPens) ProjectServices().drawLightSet();
}

void ProjectDrawAttributesCopy(const ProjectDrawSettings& settings) {
  ApplDllVezMu* host = ModuleHost();
  if (host == nullptr) return;
  DrawingSettings* drawing = host->DrawingSettingsRecord;
  const int32_t options = host->SystemOptionBits;
  if ((options & kOptionProjectFonts) && drawing)
    std::memcpy(drawing->Fonts, settings.font, sizeof settings.font);
  if ((options & kOptionProjectPens) && host->PenStyleTable)
    std::memcpy(host->PenStyleTable, settings.pen, sizeof(int32_t) * kPens * kPenWords);
  if ((options & kOptionProjectWidths) && drawing)
    std::memcpy(drawing->LineWidths, settings.value, sizeof settings.value);
}

}  // namespace modulekit
