// A channel's drawing records, made from its record every time it changes: the fill
// through the joined ends, the two side lines with their gaps and caps, the axis; and
// the element placed at its start point and angle.
#include "channels/channel_drawing.h"

#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "identify.h"
#include "frame/module_shell.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr int kMostPoints = 256;

// A polyline being gathered; written when it holds points.
struct Run {
  std::vector<double> xy;
  void Add(double x, double y) {
    if (xy.size() / 2 < kMostPoints) {
      xy.push_back(x);
      xy.push_back(y);
    }
  }
  void Add(const ChanelPoint& p) { Add(p.x, p.y); }
  void Write(const LineAttrib& line, int type) {
    if (!xy.empty()) {
      SetLine(&line, static_cast<int32_t>(xy.size() / 2), xy.data());
      record_write(type);
    }
    xy.clear();
  }
};

// The outline attribute of the channel settings chosen for new channels.
const LineAttrib& CurrentOutline() { return ChannelStandards().current.planOutline; }

}  // namespace

void BuildChanelGraphics(const ChanelElement& c, int32_t withFillAndAxis) {
  grafik_layers_clear();
  const ChanelData& d = c.data;
  const ChanelPoint* p = d.p;
  const double L = d.length;
  const uint8_t fs = d.startFlags, fe = d.farFlags;
  const double yPos = PositiveLineY(c), yNeg = NegativeLineY(c);
  const int breaks = d.breakCount < 0 ? 0 : (d.breakCount > kChanelBreaksHeld ? kChanelBreaksHeld : d.breakCount);
  if (withFillAndAxis && c.settings.planFillOn) {
    Run fill;
    if (!(fs & kEndButts)) fill.Add(0, 0);
    if (fs & kEndPositiveCorner) fill.Add(p[3]);
    fill.Add(p[2]);
    fill.Add(p[6]);
    if (fe & kEndPositiveCorner) fill.Add(p[7]);
    if (!(fe & kEndButts)) fill.Add(L, 0);
    if (fe & kEndNegativeCorner) fill.Add(p[5]);
    fill.Add(p[4]);
    fill.Add(p[0]);
    if (fs & kEndNegativeCorner) fill.Add(p[1]);
    const BrushAttrib brush = c.settings.planFill;
    SetBrush(&brush);
    fill.Write(CurrentOutline(), REC_FILLED_POLYLINE);
  }
  const LineAttrib own = c.settings.planOutline;
  Run line;
  if (fs & kEndPositiveCap) line.Add(0, 0);
  if (fs & kEndPositiveCorner) line.Add(p[3]);
  line.Add(p[2]);
  for (int i = 0; i < breaks; ++i) {
    const ChanelBreak& b = d.breaks[i];
    if (!(b.open & 1) || !(b.kind & 2)) continue;
    line.Add(b.gapStart, yPos);
    line.Write(own, REC_POLYLINE);
    line.Add(b.gapEnd, yPos);
  }
  line.Add(p[6]);
  if (fe & kEndPositiveCorner) line.Add(p[7]);
  if (fe & kEndPositiveCap) {
    line.Add(L, 0);
    if (!(fe & kEndNegativeCap)) line.Write(own, REC_POLYLINE);
  } else {
    line.Write(own, REC_POLYLINE);
    if (fe & kEndNegativeCap) line.Add(L, 0);
  }
  if (fe & kEndNegativeCorner) line.Add(p[5]);
  line.Add(p[4]);
  for (int i = breaks - 1; i >= 0; --i) {
    const ChanelBreak& b = d.breaks[i];
    if (!(b.open & 1) || !(b.kind & 1)) continue;
    line.Add(b.gapEnd, yNeg);
    line.Write(own, REC_POLYLINE);
    line.Add(b.gapStart, yNeg);
  }
  line.Add(p[0]);
  if (fs & kEndNegativeCorner) line.Add(p[1]);
  if (fs & kEndNegativeCap) line.Add(0, 0);
  line.Write(own, REC_POLYLINE);
  if (withFillAndAxis) {
    const LineAttrib axis{3, 0, 0};
    line.Add(0, 0);
    line.Add(L, 0);
    line.Write(axis, REC_POLYLINE);
  }
}

void PlaceChanelElement(const ChanelElement& c) {
  BuildChanelGraphics(c, 1);
  WriteChannelElementData(c);
  double x = c.data.start[0], y = c.data.start[1], angle = c.data.angle;
  SetTranszform(0, &x, &y, &angle);
  constexpr int32_t kKeepTypes = 20;
  ScreenON();
  PastePlaceDraw(1, kKeepTypes, 1);
  ScreenOFF();
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->VirtualDisplayOn) {
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  }
}

namespace {

}  // namespace

PasteScaleOne::PasteScaleOne() {
  if (BaseState* b = ModuleBaseState()) {
    std::memcpy(kept_, b->PasteFactors, sizeof kept_);
    b->PasteFactors[0] = b->PasteFactors[1] = 1.0;
  }
}

PasteScaleOne::~PasteScaleOne() {
  if (BaseState* b = ModuleBaseState()) std::memcpy(b->PasteFactors, kept_, sizeof kept_);
}

void DrawnGroupDelete(int32_t address) {
  SetIndentJel(address);
  DbEDelFromDraw(251);
}
