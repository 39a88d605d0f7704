// The refresh of one area block.
#include "copyarea/area_refresh.h"

#include <algorithm>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base_utils.h"
#include "copyarea/area_clip.h"
#include "copyarea/area_copy.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_write.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace {


void AreaGroupSearch(int32_t identifier, CopyAreaData* item, int32_t* address) {
  struct Search {
    int32_t identifier;
    CopyAreaData* item;
    int32_t* address;
  } search{identifier, item, address};
  CopyAreasOfDrawingWalk(
      [](const CopyAreaData& found, int32_t at, void* context) {
        Search& s = *static_cast<Search*>(context);
        if (*s.address >= 0 || found.identifier != s.identifier) return;
        *s.item = found;
        *s.address = at;
      },
      &search);
}

// The group start of area `identifier` on the current drawing, read, with its item;
// -1 when there is none.
int32_t AreaGroupAt(int32_t identifier, CopyAreaData* item) {
  int32_t at = -1;
  AreaGroupSearch(identifier, item, &at);
  return at;
}

// The group of area `identifier` on the current drawing: its item and its header's
// reference point and angle; -1 when there is none.
int32_t AreaGroupReference(int32_t identifier, CopyAreaData* item, double reference[3]) {
  const int32_t at = AreaGroupAt(identifier, item);
  if (at >= 0) AreaGroupHeaderReference(at, reference);
  return at;
}

}  // namespace

void AreaGroupHeaderReference(int32_t at, double reference[3]) {
  set_record_adress(at);
  record_data_read(REC_GROUP_START);
  double frame[4] = {};
  DbElemFrameGet(frame, reference);
  set_record_adress(at);
}

bool AreaGroupOutline(int32_t at, int32_t* count, AreaPoint* outline) {
  // The outline is the polyline that follows the group start. The walk goes into the group from the start, so that it knows it is inside.
  ApplDllVezMu* host = ModuleHost();
  if (!host || !count || !outline) return false;
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  rewind_record();
  uint8_t type = next_record(254, 1);
  while (type != REC_TERMINATOR && get_record_adress(1002) != at) type = next_record(254, 1);
  if (type != REC_TERMINATOR) type = next_record(254, 1);
  while (type == REC_EMPTY || type == REC_CHARACTERISTIC) type = next_record(254, 1);
  *count = 0;
  if (type == REC_POLYLINE) {
    record_data_read(REC_POLYLINE);
    LineAttrib attrib{};
    int32_t n = 0;
    std::vector<double> flat(2 * MAX_WORK_POINTS);
    GetLine(&attrib, &n, flat.data());
    *count = std::clamp(n, 0, kAreaOutlinePoints);
    for (int32_t i = 0; i < *count; ++i) outline[i] = {flat[2 * i], flat[2 * i + 1]};
  }
  host->GroupSkipMode = skipMode;
  set_record_adress(at);
  return *count >= 2;
}

bool AreaMarkerFind(int32_t identifier, CopyAreaFound* found) {
  if (!found) return false;
  double reference[3] = {};
  const int32_t at = AreaGroupReference(identifier, &found->item, reference);
  if (at < 0) return false;
  found->markerReference = {reference[0], reference[1]};
  found->marker = AreaGroupOutline(at, &found->count, found->outline);
  return found->marker;
}

bool AreaBlockFind(int32_t identifier, CopyAreaFound* found) {
  if (!found) return false;
  CopyAreaData item{};
  double reference[3] = {};
  if (AreaGroupReference(identifier, &item, reference) < 0) return false;
  found->blockReference = {reference[0], reference[1]};
  found->blockAngle = reference[2];
  found->block = true;
  return true;
}

void AreaFreshGraphics(const CopyAreaFound& found) {
  const CopyAreaData& d = found.item;
  ClipAreaToPaste(d.lineCut, d.textCut, d.symbolCut, d.pictureCut, d.groupCut, found.markerReference.x,
                  found.markerReference.y, found.count, found.outline);
  BusWireNameTextsAdd(d.recolour);
}

int32_t DeleteAreaBlock(int32_t identifier, int32_t erase) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return 0;
  int32_t removed = 0;
  CopyAreaData item{};
  const int32_t group = AreaGroupAt(identifier, &item);
  if (erase) ScreenON();
  if (group >= 0) {
    set_record_adress(group);
    DelNextDataBase(erase);
    ++removed;
  }
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  // The block's elements painted over in the background as they go.
  if (erase) set_draw_maszk(0);
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (type == REC_EMPTY || type == REC_CHARACTERISTIC || type == REC_GROUP_START || type == REC_GROUP_END) continue;
    const int32_t graphicType = GetGrafikType();
    if (AreaIdentifierOfGraphicType(graphicType) != identifier) continue;
    const int32_t address = get_record_adress(1002);
    if (erase) {
      record_data_read(type);
      record_wiew(type);
      set_record_adress(address);
    }
    set_record_sign(0, address);
    ++removed;
  }
  if (erase) {
    set_draw_maszk(1);
    ScreenOFF();
  }
  host->GroupSkipMode = skipMode;
  return removed;
}

int32_t DeleteAreaMarker(int32_t identifier) {
  CopyAreaData item{};
  const int32_t group = AreaGroupAt(identifier, &item);
  if (group < 0) return 0;
  set_record_adress(group);
  DelNextDataBase(0);
  return 1;
}

int32_t RefreshAreaBlock(const CopyAreaFound& found, int32_t coverPage, const DrawingSettings* source,
                         int32_t graphics) {
  const CopyAreaData& d = found.item;
  PasteToBlockElements(d.recolour, d.identifier);
  CopyAreaGroupValues v;
  v.identifier = d.identifier;
  v.coverPage = coverPage;
  v.sourcePage = d.singleLinePage;
  v.reference = found.markerReference;
  v.insertion = v.placement = found.blockReference;
  v.recolour = d.recolour;
  v.distortion[0] = d.distortion[0];
  v.distortion[1] = d.distortion[1];
  v.angle = found.blockAngle;
  v.cuts = {d.lineCut, d.textCut, d.symbolCut, d.pictureCut, d.groupCut};
  v.field = d.field;
  v.scaled = 1;
  v.count = found.count;
  v.points = found.outline;
  return AreaBlockWrite(v, source, CopyAreaSettingsRecord().current.ChangeColor,
                        graphics ? AreaBlockDrawing::Screen : AreaBlockDrawing::None);
}
