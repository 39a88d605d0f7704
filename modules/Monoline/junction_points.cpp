// Junction points of the single-line diagram.
#include "junction_points.h"

#include <cstring>

#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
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
#include "work_area.h"

namespace {

constexpr int32_t kJunctionPrompt = 596;
constexpr int32_t kDoneMessage = 114;

// The user's symbol attributes as the command found them, given back when it ends.
SymbolAttrib g_saved{};

BaseState* State() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseStateRecord : nullptr;
}

// The connecting-line junction set of the settings record takes the attributes used.
void JunctionSetRemember(const SymbolAttrib& attrib) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  uint8_t* set = reinterpret_cast<uint8_t*>(&settings) + kConnectingJunctionSet;
  if (std::memcmp(set, &attrib, sizeof attrib) == 0) return;
  std::memcpy(set, &attrib, sizeof attrib);
  settings.changed = 1;
}

bool SymbolAttribGiven(const SymbolAttrib& attrib) { return attrib.sizeX > 0 && attrib.sizeY > 0; }

SymbolAttrib JunctionSetKept() {
  SymbolAttrib kept{};
  std::memcpy(&kept, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kConnectingJunctionSet,
              sizeof kept);
  return kept;
}

// The point input of the command, started again after each point: the attributes saved at
// the command's start stay the user's, to come back when the command ends.
void JunctionPointRestart() {
  BaseState* state = State();
  if (!state) return;
  const SymbolAttrib start = JunctionSymbolStart(state->SymbolAttribSetting, JunctionSetKept());
  state->SymbolAttribSetting = JunctionSymbolClamped(start);
  PressedToolBar(kJunctionCommand);
  ProcessClear();
  ProcessItem(Point, rubber_no, kJunctionPrompt, ModuleResourceInstance(), 0);
  ProcessItem(JunctionPointStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

}  // namespace

SymbolAttrib JunctionSymbolStart(const SymbolAttrib& work, const SymbolAttrib& kept) {
  if (SymbolAttribGiven(work)) return work;
  if (SymbolAttribGiven(kept)) return kept;
  // Kind 0, number 14 (the filled circle), pen 0, colour 7, width 0, size 1 by 1.
  return SymbolAttrib{0, 14, 0, 7, 0, 1.0, 1.0};
}

SymbolAttrib JunctionSymbolClamped(const SymbolAttrib& attrib) {
  SymbolAttrib a = attrib;
  if (a.number < 1 || a.number > 36) a.number = 1;
  if (a.kind < 0 || a.kind > 5) a.kind = 0;
  return a;
}

void JunctionPointCommand() {
  BaseState* state = State();
  if (!state) return;
  g_saved = state->SymbolAttribSetting;
  JunctionPointRestart();
}

int32_t JunctionPointStep() {
  BaseState* state = State();
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  if (!state) return 0;
  if (status != 1) {
    state->SymbolAttribSetting = g_saved;
    MessageLine(kDoneMessage, ModuleResourceInstance());
    EnabledToolBarAll();
    return 0;
  }
  const SymbolAttrib attrib = state->SymbolAttribSetting;
  JunctionSetRemember(attrib);
  const double angle = 0;
  SetSymbol(&attrib, history, &angle);
  SetWriteLayer(GetWriteLayer());
  set_draw_maszk(1);
  CommandTypeChange();
  record_write(REC_SYMBOL);
  SymDraw(3);
  JunctionPointRestart();
  return 0;
}
