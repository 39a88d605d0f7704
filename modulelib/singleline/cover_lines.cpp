// The cover page's line command: its start with the remembered line attribute, the step
// after each point input and the rubber line from the last point.
#include "cover_lines.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "output_targets.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"

namespace {

constexpr int32_t kFirstPointPrompt = 581, kNextPointPrompt = 582;
constexpr uint8_t kPointGiven = 1, kLineEnd = 2, kTakeBack = 101, kEndAndGoOn = 105, kDropAndGoOn = 106;
// The sequencer's option bits of a polyline input (the last one once points are given),
// and the second command word's bit of a line that goes on after its end.
constexpr uint32_t kPolylineOptionBits = 0x80000000u | 0x02000000u | 0x1u;
constexpr int32_t kPointsGivenBit = 0x100;
constexpr int32_t kGoesOnBit = 0x2;

LineAttrib g_saved{};   // the host's line while the command runs

BaseState* State() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseStateRecord : nullptr;
}

bool SamePoint(const double* a, const double* b) { return a[0] == b[0] && a[1] == b[1]; }

// The line the designer chose while drawing is the line of the next ones.
void AttribRemember() {
  const BaseState* s = State();
  if (!s) return;
  ProjectSettingsRecord& r = CurrentProjectSettings();
  if (std::memcmp(&r.coverLine, &s->LineAttribSetting, sizeof r.coverLine) == 0) return;
  r.coverLine = s->LineAttribSetting;
  r.changed = 1;
}

void AttribRestore() {
  if (BaseState* s = State()) s->LineAttribSetting = g_saved;
}

// The points given, drawn (mask 1) or erased (mask 0) in the line being drawn.
void PointsDraw(int32_t mask) {
  const std::vector<double>& p = CoverLinePoints();
  const BaseState* s = State();
  if (p.size() < 4 || !s) return;
  SetLine(&s->LineAttribSetting, static_cast<int32_t>(p.size() / 2), p.data());
  set_draw_maszk(mask);
  LineDraw(3);
  set_draw_maszk(1);
}

// The points given written as one polyline, drawn, and the list emptied.
void PolylineWrite() {
  std::vector<double>& p = CoverLinePoints();
  const BaseState* s = State();
  if (p.size() >= 4 && s) {
    CommandTypeChange();
    SetLine(&s->LineAttribSetting, static_cast<int32_t>(p.size() / 2), p.data());
    SetWriteLayer(GetWriteLayer());
    record_write(REC_POLYLINE);
    set_draw_maszk(1);
    LineDraw(3);
  }
  p.clear();
}

int32_t GoOn(bool secondWordBit) {
  AttribRestore();
  if (secondWordBit)
    if (ApplDllVezMu* host = ModuleHost()) host->InteractionBits |= kGoesOnBit;
  CoverLineCommand();
  return 1;
}

int32_t End() {
  AttribRestore();
  ProcessClear();
  EnabledToolBarAll();
  return 0;
}

}  // namespace

std::vector<double>& CoverLinePoints() {
  static std::vector<double> points;
  return points;
}

void CoverLineCommand() {
  BaseState* s = State();
  if (s) {
    g_saved = s->LineAttribSetting;
    s->LineAttribSetting = CurrentProjectSettings().coverLine;
  }
  ProcessClear();
  PressedToolBar(kCoverLineCommand);
  const bool given = !CoverLinePoints().empty();
  if (given) ProcessItem(Point, CoverLineRubber, kNextPointPrompt, ModuleResourceInstance(), 0);
  else ProcessItem(Point, nullptr, kFirstPointPrompt, ModuleResourceInstance(), 0);
  ProcessItem(PolylineStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= static_cast<int32_t>(kPolylineOptionBits);
    if (given) host->CommandMenuBits |= kPointsGivenBit;
  }
  CommandProcessing();
}

int32_t PolylineStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  std::vector<double>& p = CoverLinePoints();
  switch (status) {
    case kPointGiven: {
      AttribRemember();
      // A point given again ends the line (a double click).
      if (p.size() >= 2 && SamePoint(&p[p.size() - 2], point)) {
        PolylineWrite();
        return GoOn(false);
      }
      p.push_back(point[0]);
      p.push_back(point[1]);
      if (p.size() / 2 >= kCoverLineMostPoints) {
        PolylineWrite();
      } else if (p.size() >= 4) {
        // The new segment alone.
        if (const BaseState* s = State()) {
          SetLine(&s->LineAttribSetting, 2, &p[p.size() - 4]);
          set_draw_maszk(1);
          LineDraw(3);
        }
      }
      return GoOn(false);
    }
    case kLineEnd:
    case kEndAndGoOn:
      AttribRemember();
      PolylineWrite();
      if (status == kLineEnd) return End();
      return GoOn(true);
    case kTakeBack:
      PointsDraw(0);
      if (p.size() >= 2) p.resize(p.size() - 2);
      PointsDraw(1);
      if (p.size() >= 2) SetPointInputFirstCurPos(&p[p.size() - 2]);
      return GoOn(false);
    default:
      PointsDraw(0);
      p.clear();
      if (status == kDropAndGoOn) {
        AttribRemember();
        return GoOn(true);
      }
      return End();
  }
}

void CoverLineRubber(int32_t flags) {
  if (!(flags & 6)) {
    GumiModHiba("030.024");
    return;
  }
  rubber_single_line(flags);
}
