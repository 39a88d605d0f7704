// The copy-area dialogs' redraw hooks.
#include "copyarea/area_redraw.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "copyarea/area_page_load.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_place.h"
#include "copyarea/area_preview.h"
#include "copyarea/area_refresh_worker.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_table.h"
#include "designation.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "shape_draw.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int32_t kPasteDrawKind = 252;
// The designation point's kinds: a vertex, and the reference point in its own colours.
constexpr int32_t kVertexMark = 1, kReferenceMark = 0;

// The hooks the slots held when the dialog's were put there.
struct KeptHooks {
  bool installed = false;
  HostDcHook pre = nullptr;
  HostVoidHook post = nullptr;
};
KeptHooks g_hooks;

// While the refresh worker changes the pages nothing of them is drawn: the overlays switch
// the drawing buffers under it.
bool PagesDrawable() { return g_hooks.installed && !AreaRefreshRun().busy; }

bool RefreshDialog() { return AreaPages().refreshDialog != 0; }

// The area the refresh dialog works on (its current record), 0 without one.
int32_t SelectedAreaIdentifier() {
  const CopyAreaTable& t = AreaTable();
  if (t.current < 0 || t.current >= static_cast<int32_t>(t.records.size())) return 0;
  return t.records[static_cast<size_t>(t.current)].foundIdentifier;
}

// The copy dialog's marked area when it lies on the single-line page shown.
const MarkedCopyArea* MarkedAreaShown() {
  const MarkedCopyArea& area = MarkedArea();
  if (area.page < 1 || area.count < 2 || area.page != CurrentSingleLinePage()) return nullptr;
  return &area;
}

// The marked outline in the work line, in the settings' line.
int32_t MarkedOutlineSet(const MarkedCopyArea& area) {
  const int32_t count = std::min(area.count, kAreaOutlinePoints);
  double flat[2 * kAreaOutlinePoints] = {};
  for (int32_t i = 0; i < count; ++i) {
    flat[2 * i] = area.points[i].x;
    flat[2 * i + 1] = area.points[i].y;
  }
  SetLine(&CopyAreaSettingsRecord().current.Outline, count, flat);
  return count;
}

// The marked outline filled with BlokkColor through colour slot 31.
void MarkedAreaFill(BaseState& s) {
  const MarkedCopyArea* area = MarkedAreaShown();
  if (!area) return;
  const uint32_t kept = s.ColorsInUse[kAreaRecolourSlot];
  s.ColorsInUse[kAreaRecolourSlot] = static_cast<uint32_t>(CopyAreaSettingsRecord().current.BlokkColor);
  const BrushAttrib brush{0, kAreaRecolourSlot, 0, 0};
  SetBrush(&brush);
  MarkedOutlineSet(*area);
  FillLineDraw(0);
  s.ColorsInUse[kAreaRecolourSlot] = kept;
}

// What the copy takes of the page, in RefresColor over the page: the clipped copy, which
// lies relative to the reference point, drawn there over what it was cut from; the
// outline with a point at each vertex (the last closes it) and the reference point marked.
void MarkedAreaOverlay(BaseState& s) {
  const MarkedCopyArea* area = MarkedAreaShown();
  if (!area) return;
  uint32_t kept[32];
  std::memcpy(kept, s.ColorsInUse, sizeof kept);
  const uint32_t colour = static_cast<uint32_t>(CopyAreaSettingsRecord().current.RefresColor);
  for (int32_t i = 0; i < 32; ++i) s.ColorsInUse[i] = colour;
  // Unscaled: the paste factors are the designer's for the placing of blocks.
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = s.PasteFactors[1] = 1;
  const double x = area->reference.x, y = area->reference.y, zero = 0;
  SetTranszform(0, &x, &y, &zero);
  PasteRedraw(1, 1, kPasteDrawKind);
  SetTranszform(0, &zero, &zero, &zero);
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
  DrawingDataAdress(1);
  const int32_t count = MarkedOutlineSet(*area);
  LineDraw(0);
  for (int32_t i = 0; i + 1 < count; ++i) DrawDesignationPoint(area->points[i].x, area->points[i].y, kVertexMark, 0);
  DrawDesignationPoint(x, y, kReferenceMark, 0);
  std::memcpy(s.ColorsInUse, kept, sizeof kept);
}

// A record's graphics in one colour: placed at the block's found place, angle and
// distortions, or as they lie (unscaled).
void GraphicsDraw(BaseState& s, const AreaPageBlock& block, uint32_t colour, bool placed, const CopyAreaRecord& r) {
  if (AreaGraphicsEmpty(block)) return;
  uint32_t kept[32];
  std::memcpy(kept, s.ColorsInUse, sizeof kept);
  for (int32_t i = 0; i < 32; ++i) s.ColorsInUse[i] = colour;
  RecordBufferDesc* paste = GetPasteDataAdress();
  PasteDataAdressExt(const_cast<RecordBufferDesc*>(&block.buffer), 1);
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  const double zero = 0;
  DrawingDataAdress(0);
  s.PasteFactors[0] = placed ? r.item.distortion[0] : 1;
  s.PasteFactors[1] = placed ? r.item.distortion[1] : 1;
  if (placed) SetTranszform(0, &r.foundBlockReference.x, &r.foundBlockReference.y, &r.foundAngle);
  else SetTranszform(0, &zero, &zero, &zero);
  PasteRedraw(1, 1, kPasteDrawKind);
  SetTranszform(0, &zero, &zero, &zero);
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
  std::memcpy(s.ColorsInUse, kept, sizeof kept);
}

// The refresh over the cover page shown: what goes (deleted or refreshed) in
// DeletedColor, the fresh graphics where they will stand in RefresColor, the elements
// they add in DifferenceElemColor.
void RefreshPreviewDraw(BaseState& s) {
  const int32_t page = ShownCoverPage();
  if (!CopyAreaSettingsRecord().previewShowsCover || page < 1) return;
  const CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  const auto& records = AreaTable().records;
  for (const CopyAreaRecord& r : records)
    if (r.foundCoverPage == page && (r.flags & (kAreaDelete | kAreaRefresh)))
      GraphicsDraw(s, r.firstPageBlokk, static_cast<uint32_t>(c.DeletedColor), false, r);
  for (const CopyAreaRecord& r : records)
    if (r.foundCoverPage == page && (r.flags & kAreaRefresh))
      GraphicsDraw(s, r.singleBlokk, static_cast<uint32_t>(c.RefresColor), true, r);
  for (const CopyAreaRecord& r : records)
    if (r.foundCoverPage == page && (r.flags & kAreaRefresh))
      GraphicsDraw(s, r.differenceBlokk, static_cast<uint32_t>(c.DifferenceElemColor), false, r);
}

}  // namespace

void CopyAreaPreRedraw(HDC dc) {
  if (g_hooks.pre) g_hooks.pre(dc);
  BaseState* s = ModuleBaseState();
  if (!s || !PagesDrawable()) return;
  if (RefreshDialog()) {
    AreaOutlinesFill(SelectedAreaIdentifier());
    return;
  }
  AreaOutlinesFill(0);
  MarkedAreaFill(*s);
}

void CopyAreaPostRedraw() {
  if (g_hooks.post) g_hooks.post();
  BaseState* s = ModuleBaseState();
  if (!s || !PagesDrawable()) return;
  if (RefreshDialog()) RefreshPreviewDraw(*s);
  else MarkedAreaOverlay(*s);
}

void CopyAreaRedrawHooksInstall() {
  ApplDllVezMu* host = ModuleHost();
  if (!host || g_hooks.installed) return;
  g_hooks.pre = host->PreRedrawHook;
  g_hooks.post = host->PostRedrawHook;
  host->PreRedrawHook = CopyAreaPreRedraw;
  host->PostRedrawHook = CopyAreaPostRedraw;
  g_hooks.installed = true;
}

void CopyAreaRedrawHooksRemove() {
  if (!g_hooks.installed) return;
  if (ApplDllVezMu* host = ModuleHost()) {
    if (host->PreRedrawHook == CopyAreaPreRedraw) host->PreRedrawHook = g_hooks.pre;
    if (host->PostRedrawHook == CopyAreaPostRedraw) host->PostRedrawHook = g_hooks.post;
  }
  g_hooks = KeptHooks{};
}
