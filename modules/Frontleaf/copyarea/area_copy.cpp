// The new area: its outline, the copy made ready and the block and marker written.
#include "copyarea/area_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "copyarea/area_data.h"
#include "copyarea/area_place.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_write.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_services.h"
#include "undo.h"
#include "user_transform.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr double kClosedWithin = 1.1920928955078125e-06;
constexpr int32_t kPolygonMinimum = 3;
constexpr int32_t kSourceColours = 8, kKeptColoursFirst = 8, kKeptColoursLast = 21;

// The area's values as its block and its marker both carry them.
CopyAreaGroupValues AreaGroupValues(const NewAreaPlacement& placement) {
  const CopyAreaSettings& s = CopyAreaSettingsRecord();
  const MarkedCopyArea& area = MarkedArea();
  CopyAreaGroupValues v;
  v.identifier = NewAreaIdentifier();
  v.coverPage = placement.coverPage;
  v.sourcePage = area.page;
  v.reference = area.reference;
  v.insertion = placement.insertion;
  v.recolour = s.current.KeepColor;
  v.distortion[0] = s.current.DistortionX;
  v.distortion[1] = s.current.DistortionY;
  v.angle = area.angle;
  v.cuts = CopyAreaCurrentCuts();
  v.field = placement.field;
  v.count = area.count;
  v.points = area.points;
  return v;
}

// The slots the block elements are drawn with, each given its colour from the area's
// page: the recolour colour into slot 31, else the page's 0..7 into 22..29 and 8..21 kept
// in place; true when one of them changed.
template <class SetSlot>
bool AreaSlotsEach(const DrawingSettings* source, int32_t recolour, int32_t changeColour, SetSlot set) {
  if (recolour) return set(kAreaRecolourSlot, changeColour);
  if (!source) return false;
  bool changed = false;
  for (int32_t i = 0; i < kSourceColours; ++i) changed = set(kAreaMovedColoursFirst + i, source->Colors[i]) || changed;
  for (int32_t i = kKeptColoursFirst; i <= kKeptColoursLast; ++i) changed = set(i, source->Colors[i]) || changed;
  return changed;
}

// The difference display puts the drawing's colours back from its copy before each
// overlay: a slot the copy takes goes into that copy too.
constexpr int32_t kDifferenceSavedColours = ELL_DIFFERENCE_COLOUR_E - 32 * 4;

bool SlotSet(DrawingSettings& settings, BaseState* state, int32_t slot, int32_t colour) {
  if (state) state->ColorsInUse[slot] = static_cast<uint32_t>(colour);
  const Ell* ell = ModuleEll();
  if (ell && ell->DifferenceBlock && ProjectStepCall(ProjectServices().isDifferent, "IsDifferent", 4))
    std::memcpy(ell->DifferenceBlock + kDifferenceSavedColours + 4 * slot, &colour, sizeof colour);
  if (settings.Colors[slot] == colour) return false;
  settings.Colors[slot] = colour;
  return true;
}

// The page's write layer (its active layer, on which the paste buffer is placed) set to
// `number`; the one it had.
int32_t WriteLayerSet(int32_t number) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  const int32_t kept = settings ? settings->ActiveLayer : GetWriteLayer();
  if (settings) settings->ActiveLayer = static_cast<int16_t>(number);
  SetWriteLayer(number);
  return kept;
}

}  // namespace

void RectangleAreaOutline(double x1, double y1, double x2, double y2, int32_t page) {
  MarkedCopyArea& area = MarkedArea();
  const AreaPoint outline[5] = {{x2, y2}, {x1, y2}, {x1, y1}, {x2, y1}, {x2, y2}};
  std::copy(std::begin(outline), std::end(outline), area.points);
  area.count = 5;
  area.reference = outline[0];
  area.page = page;
}

bool PolygonAreaFinish(const AreaPoint* points, int32_t count, int32_t page) {
  if (!points || count <= kPolygonMinimum) {
    MessageBeep(0);
    return false;
  }
  MarkedCopyArea& area = MarkedArea();
  const int32_t n = std::min(count, kAreaOutlinePoints - 1);
  std::copy(points, points + n, area.points);
  area.count = n;
  const AreaPoint& first = points[0];
  const AreaPoint& last = points[n - 1];
  if (std::hypot(last.x - first.x, last.y - first.y) >= kClosedWithin) area.points[area.count++] = first;
  area.reference = first;
  area.page = page;
  return true;
}

bool PolygonClosingPoint(const AreaPoint& first, const AreaPoint& before, const AreaPoint& point, int32_t count) {
  const auto same = [&point](const AreaPoint& q) { return point.x == q.x && point.y == q.y; };
  return (count > 1 && same(before)) || (count > 4 && same(first));
}

int32_t NewAreaIdentifier() { return CopyAreaSettingsRecord().highestIdentifier + 1; }

bool MarkedAreaClip() {
  const MarkedCopyArea& area = MarkedArea();
  if (area.page < 1 || area.count < 2) return false;
  const CopyAreaCuts cuts = CopyAreaCurrentCuts();
  ClipAreaToPaste(cuts.line, cuts.text, cuts.symbol, cuts.picture, cuts.group, area.reference.x, area.reference.y,
                  area.count, area.points);
  return true;
}

void AreaCopyAccept() {
  if (!MarkedAreaClip()) return;
  const CopyAreaStoredSettings& s = CopyAreaSettingsRecord().current;
  PasteToBlockElements(s.KeepColor, NewAreaIdentifier());
  // The placement's rubber band draws the block elements on the cover page in the colours
  // they will have there: the drawing's slots only, the page takes them when it is placed.
  ApplDllVezMu* host = ModuleHost();
  BaseState* state = ModuleBaseState();
  if (!state) return;
  AreaSlotsEach(host->DrawingSettingsRecord, s.KeepColor, s.ChangeColor, [state](int32_t slot, int32_t colour) {
    state->ColorsInUse[slot] = static_cast<uint32_t>(colour);
    return true;
  });
}

bool AreaColoursTake(const DrawingSettings* source, int32_t recolour, int32_t changeColour) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  if (!settings) return false;
  BaseState* state = ModuleBaseState();
  const bool changed = AreaSlotsEach(source, recolour, changeColour, [&](int32_t slot, int32_t colour) {
    return SlotSet(*settings, state, slot, colour);
  });
  if (changed) settings->Modified = 1;
  return changed;
}

void AreaColoursRestore(const int32_t* colours, int16_t modified) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  if (!settings || !colours) return;
  for (int32_t slot = 0; slot < 32; ++slot)
    if (settings->Colors[slot] != colours[slot]) SlotSet(*settings, ModuleBaseState(), slot, colours[slot]);
  settings->Modified = modified;
}

int32_t AreaBlockWrite(CopyAreaGroupValues v, const DrawingSettings* source, int32_t changeColour,
                       AreaBlockDrawing drawing) {
  ApplDllVezMu* host = ModuleHost();
  if (!ModuleBaseState()) return 1;
  BaseState& s = *ModuleBaseState();
  // The block's colours first: it is drawn with them.
  AreaColoursTake(source, v.recolour, changeColour);

  // The copied graphics at the placement point, scaled and turned, their types kept.
  const int32_t keptLayer = WriteLayerSet(CopyAreaLayerNumber(kCopiedGraphicsLayerName));
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = v.distortion[0];
  s.PasteFactors[1] = v.distortion[1];
  DrawingDataAdress(0);
  set_draw_maszk(1);
  SetTranszform(0, &v.placement.x, &v.placement.y, &v.angle);
  DrawingDataAdress(1);
  const bool screen = drawing == AreaBlockDrawing::Screen;
  if (screen) ScreenON();
  int32_t refused = PastePlaceDraw(1, 20, 1);
  if (screen) ScreenOFF();
  // A new block is painted into the virtual screen as well, from which the window is
  // painted again.
  if (!refused && drawing == AreaBlockDrawing::Copy && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
    DrawingDataAdress(1);
  }
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];

  v.scaled = 1;
  const int32_t areas = CopyAreaLayerNumber(kCopyAreaLayerName);
  WriteLayerSet(areas);
  if (drawing == AreaBlockDrawing::Copy) {
    // The outline shows where its layer is switched on.
    const DrawingSettings* settings = host->DrawingSettingsRecord;
    v.onScreen = settings && areas >= 1 && areas <= LAYER_COUNT && settings->Layers.States[areas - 1] == 1;
  } else {
    v.onScreen = screen ? 1 : 0;
  }
  // The refresh keeps the outline off the virtual screen: the page is painted anew after it.
  const int32_t virtualKept = host->VirtualDisplayOn;
  if (drawing != AreaBlockDrawing::Copy) host->VirtualDisplayOn = 0;
  refused |= WriteCopyAreaGroup(v);
  host->VirtualDisplayOn = virtualKept;
  WriteLayerSet(keptLayer);
  return refused;
}

int32_t PlaceNewAreaBlock(const NewAreaPlacement& placement) {
  CopyAreaGroupValues v = AreaGroupValues(placement);
  v.placement = placement.insertion;
  // The block is an undo step of its own, apart from what the designer drew before.
  CommandTypeChange();
  return AreaBlockWrite(v, placement.source, CopyAreaSettingsRecord().current.ChangeColor, AreaBlockDrawing::Copy);
}

int32_t WriteNewAreaMarker(const NewAreaPlacement& placement) {
  CopyAreaGroupValues v = AreaGroupValues(placement);
  v.placement = MarkedArea().reference;
  return AreaMarkerWrite(v);
}

int32_t AreaMarkerWrite(CopyAreaGroupValues v) {
  v.scaled = 0;
  v.onScreen = 0;
  const int32_t keptLayer = WriteLayerSet(CopyAreaLayerNumber(kCopyAreaLayerName));
  const int32_t refused = WriteCopyAreaGroup(v);
  WriteLayerSet(keptLayer);
  return refused;
}
