// The cover page's point symbol command: its start with the remembered attribute, the
// placing step and the symbol drawn under the cursor.
#include "palette/point_symbol.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbol_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kPointPrompt = 596, kCommandEnded = 114;
constexpr int32_t kSymbolOptionBit = 0x10;
constexpr int32_t kLastKind = 5, kLastNumber = 36;

SymbolAttrib g_saved{};  // the base's symbol while the command runs, for a Cancel

}  // namespace

void PointSymbolCommand() {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  g_saved = s->SymbolAttribSetting;
  const SymbolAttrib& remembered = CurrentProjectSettings().coverPointSymbol;
  // A project that never placed a point symbol starts from the base's symbol.
  const SymbolAttrib never{};
  if (std::memcmp(&remembered, &never, sizeof never) != 0) s->SymbolAttribSetting = remembered;
  PointSymbolCommandStart();
}

void PointSymbolCommandStart() {
  ProcessClear();
  PressedToolBar(kPointSymbolCommand);
  if (BaseState* s = ModuleBaseState()) {
    SymbolAttrib& a = s->SymbolAttribSetting;
    if (a.kind < 0 || a.kind > kLastKind) a.kind = 0;
    if (a.number < 1 || a.number > kLastNumber) a.number = 1;
  }
  ProcessItem(Point, PointSymbolRubber, kPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(PointSymbolPlaceStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kSymbolOptionBit;
  CommandProcessing();
}

int32_t PointSymbolPlaceStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  BaseState* s = ModuleBaseState();
  if (status != 1 || !s) {
    if (s) s->SymbolAttribSetting = g_saved;
    ProcessClear();
    const ApplDllVezMu* host = ModuleHost();
    MessageLine(kCommandEnded, host ? host->BaseResourceInstance : nullptr);
    EnabledToolBarAll();
    return 0;
  }
  SymbolAttrib& remembered = CurrentProjectSettings().coverPointSymbol;
  if (std::memcmp(&remembered, &s->SymbolAttribSetting, sizeof remembered) != 0) {
    remembered = s->SymbolAttribSetting;
    CurrentProjectSettings().changed = 1;
  }
  const double zero = 0.0;
  SetSymbol(&s->SymbolAttribSetting, point, &zero);
  CommandTypeChange();
  SetWriteLayer(GetWriteLayer());
  set_draw_maszk(1);
  record_write(REC_SYMBOL);
  SetTranszform(0, &zero, &zero, &zero);
  SymDraw(3);
  PointSymbolCommandStart();
  return 1;
}

void PointSymbolRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("P01.001");
    return;
  }
  // The base's symbol rubber draws the element symbol: the command's symbol is that one.
  if (BaseState* s = ModuleBaseState()) s->ElementSymbolAttrib = s->SymbolAttribSetting;
  rubber_symbol(flags);
}
