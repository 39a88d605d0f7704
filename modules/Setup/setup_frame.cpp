// The settings module's start and end around the shared frame.
#include "setup_frame.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kProjectToolbarButton = 32101;
constexpr int32_t kDeviationAvailable = 1;

template <size_t N>
void FromStringTable(int32_t id, char (&buffer)[N]) {
  ElSysString(id, buffer, static_cast<int32_t>(N));
}

}  // namespace

SetupState& Setup() {
  static SetupState state;
  return state;
}

int32_t SetupModuleStart() {
  SetupState& setup = Setup();
  setup.buttonGuard = 1;
  CheckVOLMARKToolBar(kProjectToolbarButton, 0);
  SetProjectPagesProhibid(1);
  FromStringTable(121, setup.noneText);
  FromStringTable(122, setup.unnamedText);
  FromStringTable(109, setup.noTypeText);
  FromStringTable(180, setup.emptyText);
  FromStringTable(181, setup.markShownText);
  FromStringTable(182, setup.markHiddenText);
  FromStringTable(183, setup.noMarkText);
  // The boxes draw their previews into the paste buffer, untransformed.
  set_draw_maszk(1);
  DrawingDataAdress(0);
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  Sort_grafik_layers_clear();
  ApplDllVezMu* host = ModuleHost();
  if (BaseState* base = ModuleBaseState()) std::memcpy(setup.viewRect, base->ViewRect, sizeof setup.viewRect);
  // Previews are drawn at scale 1; the drawing's own scale comes back at the end, so
  // that a drawing saved after the settings keeps the scale it was made with.
  if (host && host->DrawingSettingsRecord) {
    setup.drawingScale = host->DrawingSettingsRecord->DrawingScale;
    setup.scaleSaved = 1;
    host->DrawingSettingsRecord->DrawingScale = 1.0;
  }
  return 0;
}

void SetupModuleEnd() {
  SetupState& setup = Setup();
  ApplDllVezMu* host = ModuleHost();
  if (ModuleBaseState()) {
    BaseState* state = ModuleBaseState();
    std::memcpy(state->ViewRect, setup.viewRect, sizeof setup.viewRect);
    const RECT& area = host->WorkAreaRect;
    const int32_t rect[4] = {area.left, area.top, area.right, area.bottom};
    std::memcpy(state->WindowRect, rect, sizeof rect);
  }
  if (host && host->DrawingSettingsRecord && setup.scaleSaved) host->DrawingSettingsRecord->DrawingScale = setup.drawingScale;
  setup.scaleSaved = 0;
  DrawingDataAdress(1);
  CheckVOLMARKToolBar(kProjectToolbarButton, 1);
  SetProjectPagesProhibid(0);
}

void SetupDialogTemplateName(char* buffer) {
  const ApplDllVezMu* host = ModuleHost();
  std::strcpy(buffer, host && (host->ModuleOptionBits & kDeviationAvailable) ? "ApplDialogBoxExt" : "ApplDialogBox");
}
