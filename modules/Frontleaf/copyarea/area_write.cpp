// The copy-area group written and a block's elements taken back into the paste buffer.
#include "copyarea/area_write.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "copyarea/area_clip.h"
#include "copyarea/area_settings.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace {


void PasteEmpty() {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
}

}  // namespace

CopyAreaData CopyAreaDataMake(const CopyAreaGroupValues& v) {
  CopyAreaData d{};
  std::memcpy(d.version, kCopyAreaVersion, 6);
  d.identifier = v.identifier;
  d.singleLinePage = v.sourcePage;
  d.reference[0] = v.reference.x;
  d.reference[1] = v.reference.y;
  d.field = v.field;
  d.coverPage = v.coverPage;
  d.insertion[0] = v.insertion.x;
  d.insertion[1] = v.insertion.y;
  d.angle = v.angle;
  d.recolour = v.recolour;
  d.distortion[0] = v.distortion[0];
  d.distortion[1] = v.distortion[1];
  d.lineCut = v.cuts.line;
  d.textCut = v.cuts.text;
  d.symbolCut = v.cuts.symbol;
  d.pictureCut = v.cuts.picture;
  d.groupCut = v.cuts.group;
  return d;
}

int32_t WriteCopyAreaGroup(const CopyAreaGroupValues& v) {
  ApplDllVezMu* host = ModuleHost();
  if (!ModuleBaseState() || v.count < 2 || !v.points) return 1;
  const CopyAreaData item = CopyAreaDataMake(v);
  BaseState& s = *ModuleBaseState();
  // The base's placement scales by the paste factors: the distortions for a block.
  const double factors[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = v.scaled ? v.distortion[0] : 1.0;
  s.PasteFactors[1] = v.scaled ? v.distortion[1] : 1.0;

  // The outline relative to the reference point; its frame as the block shows it.
  const int32_t n = std::min(v.count, kAreaOutlinePoints);
  std::vector<double> flat(static_cast<size_t>(2 * n));
  double box[4] = {1e300, 1e300, -1e300, -1e300};
  for (int32_t i = 0; i < n; ++i) {
    const double x = v.points[i].x - v.reference.x, y = v.points[i].y - v.reference.y;
    flat[static_cast<size_t>(2 * i)] = x;
    flat[static_cast<size_t>(2 * i + 1)] = y;
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  }
  const int32_t layer = GetWriteLayer();
  PasteEmpty();
  SetWriteLayer(layer);
  SetLine(&CopyAreaSettingsRecord().current.Outline, n, flat.data());
  record_write(REC_POLYLINE);
  DbElemHeaderReset();
  char code[9];
  CopyAreaCode(v.identifier, code);
  DbElemNamesSet(kCopyAreaGroupName, code, "");
  JellDataAppend(kCopyAreaItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
  const double reference[3] = {0, 0, 0};
  const double frame[4] = {box[0] * s.PasteFactors[0], box[1] * s.PasteFactors[1], box[2] * s.PasteFactors[0],
                           box[3] * s.PasteFactors[1]};
  DbElemFrameSet(frame, reference);
  RecordsToDbElem(0);

  // A marker stays as the area was marked; only the block turns.
  const double angle = v.scaled ? v.angle : 0;
  SetTranszform(0, &v.placement.x, &v.placement.y, &angle);
  DrawingDataAdress(1);
  SetWriteLayer(layer);
  // Off the screen the records are only written.
  SetScreenDrawFlag(v.onScreen ? 1 : 0);
  if (v.onScreen) ScreenON();
  const int32_t refused = PastePlaceDraw(1, 1, 1);
  if (v.onScreen) ScreenOFF();
  if (!refused && v.onScreen && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
    DrawingDataAdress(1);
  }
  SetScreenDrawFlag(1);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  PasteEmpty();
  DrawingDataAdress(1);
  SetWriteLayer(layer);
  s.PasteFactors[0] = factors[0];
  s.PasteFactors[1] = factors[1];
  return refused;
}

void CopyBlockElementsToPaste(int32_t identifier) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  PasteEmpty();
  DrawingDataAdress(1);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (type == REC_EMPTY || type == REC_CHARACTERISTIC || type == REC_GROUP_START || type == REC_GROUP_END) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(type);
    const int32_t graphicType = GetGrafikType();
    if (AreaIdentifierOfGraphicType(graphicType) != identifier) continue;
    DrawingDataAdress(0);
    record_write(type);
    DrawingDataAdress(1);
    set_record_adress(address);
  }
  host->GroupSkipMode = skipMode;
}
