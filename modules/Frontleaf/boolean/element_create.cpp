// Drawing and creating a Boolean element group.
#include "boolean/element_create.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "iec/boolean_element_drawing.h"
#include "iec/boolean_element_writer.h"
#include "iec/boolean_rows.h"
#include "iec/cross_links.h"
#include "message_box.h"
#include "planwise/element_graphics.h"
#include "record_api.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "text_measure.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kMessageTextId = 32000;

double Width(TextAttrib attrib, const char* text, size_t size) {
  const int32_t n = static_cast<int32_t>(strnlen(text, size));
  return n == 0 ? 0 : TxtBefHosszUserKiszamol(&attrib, text, n);
}

void ExtentStore(double x1, double y1, double x2, double y2) {
  if (!ModuleBaseState()) return;
  BaseState& base = *ModuleBaseState();
  base.PasteFrame[0] = x1;
  base.PasteFrame[1] = y1;
  base.PasteFrame[2] = x2;
  base.PasteFrame[3] = y2;
}

void FilledRectangle(const BrushAttrib& brush, const LineAttrib& outline, double x1, double y1, double x2,
                     double y2) {
  const double points[10] = {x1, y1, x1, y2, x2, y2, x2, y1, x1, y1};
  SetLine(&outline, 5, points);
  SetBrush(&brush);
  record_write(REC_FILLED_POLYLINE);
}

void Line(const LineAttrib& line, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&line, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
}

void Text(TextAttrib attrib, int32_t alignment, double x, double y, const char* text, size_t size) {
  const std::string t(text, strnlen(text, size));
  if (t.empty()) return;
  attrib.alignment = alignment;
  TextRecordWrite(&attrib, x, y, 0, 0, t.c_str());
}

BooleanRowsBlock RowsBlock(const BooleanBlock& b) {
  BooleanRowsBlock r;
  std::memcpy(&r, &b, sizeof r);
  return r;
}
BooleanRowsAttrib RowsAttrib(const GraphicBlock& g) {
  BooleanRowsAttrib r;
  std::memcpy(&r, &g, sizeof r);
  return r;
}

BooleanPieceBlocks Pieces(const BooleanElementRecord& r) {
  BooleanPieceBlocks p;
  std::memcpy(p.boolean, &r.boolean, sizeof p.boolean);
  std::memcpy(p.attrib, &r.graphic, sizeof p.attrib);
  std::memcpy(p.physical, &r.physical, sizeof p.physical);
  std::memcpy(p.goose, &r.goose, sizeof p.goose);
  std::memcpy(p.inBoard, &r.inBoard, sizeof p.inBoard);
  std::memcpy(p.connect, &r.connect, sizeof p.connect);
  std::memcpy(p.inputNames, &r.inputNames, sizeof p.inputNames);
  std::memcpy(p.outputNames, &r.outputNames, sizeof p.outputNames);
  std::memcpy(p.description, &r.description, sizeof p.description);
  return p;
}

void Append(const char* name, const void* block, int32_t length) {
  if (length > 0) JellDataAppend(name, static_cast<const uint8_t*>(block), length);
}

void LinkUpdate(const BooleanElementRecord& r, double x, double y) {
  const BooleanBlock& b = r.boolean;
  const ConnectBlock& c = r.connect;
  const int32_t field = CurrentProjectSettings().currentField;
  std::string fieldName;
  if (field >= 1 && field <= kFieldSlots) {
    const char* n = ProjectFieldNames().designation[field - 1];
    fieldName.assign(n, strnlen(n, sizeof ProjectFieldNames().designation[0]));
  }
  const std::string description(c.ConnectionDescription, strnlen(c.ConnectionDescription, 128));
  int32_t state = b.ElementType == kBooleanOutput ? 1 : 0;
  int32_t targetField = c.TargetField, device = b.DeviceNumber, part = r.physical.SymbolNumber,
          connection = r.physical.ConnectPoint;
  const char* planType = "CURRENT-LOGICAL";
  if (b.Kind == 1) {
    planType = "CURRENT-COVER";
    device = r.goose.controlBlock.id;
    part = r.goose.data.id;
    connection = r.goose.attribute.id;
    if (device == 0 && part == 0 && connection == 0 && b.DeviceField > 0 && b.DeviceNumber > 0) {
      state |= 2;
      targetField = b.DeviceField;
      device = b.DeviceNumber;
    }
  }
  const bool failed = LinkSave(planType, fieldName, description, state, targetField, c.TargetPage, c.TargetX,
                               c.TargetY, device, part, connection, b.ElementId, field,
                               CurrentFieldState().pageNumber, x + c.LinkOffsetX, y);
  if (failed) {
    SetMessageText("Logical Link Creation/update Error!!!");
    MessageLine(kMessageTextId, nullptr);
  }
}

}  // namespace

void BooleanDrawnExtent(double out[4]) {
  if (!ModuleBaseState()) {
    std::fill(out, out + 4, 0.0);
    return;
  }
  const BaseState& base = *ModuleBaseState();
  for (int i = 0; i < 4; ++i) out[i] = base.PasteFrame[i];
}

void BooleanElementGraphicsDraw(int32_t fill, BooleanBlock b, GraphicBlock g, PinNameBlock inputs,
                                PinNameBlock outputs, DescriptionBlock description) {
  const double G = g.Grid > 0 ? g.Grid : 2.5;
  const int32_t inCount = std::clamp(b.InputCount, 1, kBooleanMaxPins);
  const int32_t outCount = std::clamp(b.OutputCount, 1, kBooleanMaxPins);
  const int32_t n = std::max(inCount, outCount);
  const bool header = (g.Flags & kFlagHeader) != 0, names = (g.Flags & kFlagInputOutput) != 0;
  const double P = (g.Flags & kFlagOutSideGate) ? G : 0;
  const double Hb = G + (n - 1) * 2 * G;
  const double Hh = header ? g.HeaderY * G : 0;
  const BooleanRowsAttrib rowsAttrib = RowsAttrib(g);
  const BooleanRowsBlock rowsBlock = RowsBlock(b);
  const double T = G + Hh + BooleanRowsHeight(rowsAttrib);
  TextAttrib headerText = g.HeaderText;
  headerText.alignment = 4;
  double W;
  if (g.Flags & kFlagXSizeFixid) {
    W = g.XSize * G;
  } else {
    double m = header ? Width(headerText, b.Name, sizeof b.Name) : 0;
    if (names) {
      for (int32_t i = 0; i < std::max(inCount, outCount); ++i) {
        const double in = i < inCount ? Width(g.InputText, inputs.names[i], 16) : 0;
        const double out = i < outCount ? Width(g.InputText, outputs.names[i], 16) : 0;
        m = std::max(m, in + out + 1);
      }
    }
    BooleanRowsWidestText(m, rowsBlock, rowsAttrib);
    W = static_cast<int64_t>((m + 1) / G) * G;
    if (W < m + 1) W += G;
  }
  ExtentStore(0, -Hb, W + 2 * P, T);
  if ((g.Flags & kFlagBodyFill) && fill) FilledRectangle(g.BodyBrush, g.BoardLine, P, -Hb, P + W, G);
  if (header) {
    if ((g.Flags & kFlagHeaderFill) && fill) FilledRectangle(g.HeaderBrush, g.HeaderLine, P, G, P + W, T);
    Line(g.HeaderLine, P, G, P + W, G);
  }
  WorkPolylineRectangle(&g.BoardLine, P, -Hb, W, T + Hb);
  WorkPolylineWrite(0, 0);
  if (header) Text(headerText, 4, P + W / 2, G + Hh / 2, b.Name, sizeof b.Name);
  BooleanRowsDraw(P, W, T, rowsBlock, rowsAttrib);
  for (int32_t i = 0; i < inCount; ++i) {
    const double y = -2 * G * i;
    Line(g.SLine, 0, y, P + 0.5, y);
    if (names) Text(g.InputText, 3, P + 1, y, inputs.names[i], 16);
  }
  for (int32_t j = 0; j < outCount; ++j) {
    const double y = -2 * G * j;
    Line(g.SLine, W + 2 * P, y, W + P - 0.5, y);
    if (names) Text(g.InputText, 5, W + P - 1, y, outputs.names[j], 16);
    if (g.Flags & kFlagDescrition) Text(g.OutputText, 0, W + 2 * P + 1, y, description.texts[j], 128);
  }
}

void BooleanElementDraw(int32_t fill, BooleanElementRecord& r) {
  const int32_t type = r.boolean.ElementType, kind = r.boolean.Kind;
  if (type == kBooleanBox) {
    BooleanElementGraphicsDraw(fill, r.boolean, r.graphic, r.inputNames, r.outputNames, r.description);
    return;
  }
  const BooleanPieceBlocks pieces = Pieces(r);
  if (type == kBooleanGate) {
    BooleanGateDraw(pieces, fill);
    return;
  }
  if (type != kBooleanInput && type != kBooleanOutput) return;
  r.connect.LinkOffsetX = BooleanPinElementDraw(pieces, type == kBooleanInput, kind, fill);
}

void BooleanElementCreate(int32_t linkFlag, double x, double y, BooleanElementRecord r) {
  DrawingDataAdress(0);
  DbElemHeaderReset();
  BooleanVersionsStamp(r);
  r.boolean.InputCount = std::clamp(r.boolean.InputCount, 1, kBooleanMaxPins);
  r.boolean.OutputCount = std::clamp(r.boolean.OutputCount, 1, kBooleanMaxPins);
  const int32_t type = r.boolean.ElementType;
  if (type == kBooleanInput || type == kBooleanOutput) {
    if (linkFlag && (r.boolean.Kind == 0 || r.boolean.Kind == 1)) LinkUpdate(r, x, y);
    BooleanPinBlocksAppend(Pieces(r), r.boolean.Kind);
  } else {
    Append("Boolean", &r.boolean, sizeof r.boolean);
    Append("Attrib", &r.graphic, sizeof r.graphic);
    if (type == kBooleanBox) {
      Append("Input", &r.inputNames, PinNameItemLength(r.inputNames, r.boolean.InputCount));
      Append("Output", &r.outputNames, PinNameItemLength(r.outputNames, r.boolean.OutputCount));
    }
    if (type == kBooleanGate || type == kBooleanBox)
      Append("Description", &r.description, DescriptionItemLength(r.description, r.boolean.OutputCount));
  }
  BooleanElementGroupClose(r.boolean.ElementId, r.connect.TargetElementId);
  DrawingDataAdress(1);
}
