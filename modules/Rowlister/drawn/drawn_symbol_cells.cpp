// The cells of the frame, circuit symbol, single-line and layout symbol lists.
#include "drawn/drawn_symbol_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "drawn/drawn_list_pages.h"
#include "frame/module_shell.h"
#include "frame/geometry.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "paste_buffer.h"
#include "plate_cutout.h"
#include "plans/symbol_data.h"
#include "plans/page_titles.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/place_symbol_record.h"
#include "symbol_draw.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_graphics.h"
#include "symbols/symbol_load.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "text_draw.h"
#include "user_transform.h"
#include "work_area.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kSquare = 50, kTextColumn = 47;
constexpr double kPictureX = 25, kPictureY = -27;

CatalogueWalkState& W() { return CatalogueWalk(); }
const ListSettingsRecord& S() { return ListSettings(); }

template <typename T>
T StateField(size_t at) {
  T value;
  std::memcpy(&value, ListUnit().databaseState + at, sizeof value);
  return value;
}

std::string StateText(size_t at, size_t width, const char* fallback) {
  const char* t = reinterpret_cast<const char*>(ListUnit().databaseState + at);
  std::string text(t, strnlen(t, width));
  return text.empty() ? std::string(fallback) : text;
}

std::string Format(const char* format, double a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

std::string FormatInt(const char* format, int a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  return text;
}

// The element of the walk's index entry; 0 for an entry that names none.
int ElementOf(int index) {
  if (index < 0 || index >= terminalcatalogue::SymbolIndexCount()) return 0;
  return terminalcatalogue::SymbolIndexEntries()[index].number;
}

void TextPlaced(const TextAttrib& look, SymbolTextPlace place, double x, double y, const std::string& text) {
  if (text.empty()) return;
  TextAttrib a = look;
  a.alignment = std::clamp<int>(place.alignment, 0, 8);
  TextRecordWrite(&a, x + place.x, y + place.y, place.angle, 0, text.c_str());
  if (ListPagesShown()) TextDraw(3);
}

// The cell's name at its top, cut to the list's name length, also the page's title.
void CellName(int level, int element, int length, double x, double y) {
  char name[40] = "";
  DataBaseNameRead(W().unit, level, element, name, 36);
  name[36] = 0;
  ProgressStatusText(name);
  std::string text(name, strnlen(name, static_cast<size_t>(std::clamp(length, 0, 255))));
  ListText(1, x + 2, y - 4, text);
  AppendAutoTitleName(name);
}

// The element's drawing into the paste buffer; false when it has none.
bool DrawingToPaste(int element) { return SymbolDrawingToPaste(W().unit, element); }

}  // namespace

bool SymbolDrawingToPaste(int unit, int element) {
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[CIRCUIT_SYMBOL_MOST_BYTES]());
  const int read = std::min(CircuitSymbolLoad(unit, element, bytes.get()), CIRCUIT_SYMBOL_MOST_BYTES);
  DrawingDataAdress(0);
  RecordBufferDesc* paste = GetPasteDataAdress();
  grafik_layers_clear();
  const bool loaded = read > GRAFIK_RECORD_OVERHEAD && paste && SymbolDrawingIntoBuffer(paste, bytes.get(), read) > 0;
  DrawingDataAdress(1);
  return loaded;
}

bool DrawingSegmentToPaste(int unit, int level, int element, int segment) {
  DrawingDataAdress(0);
  RecordBufferDesc* paste = GetPasteDataAdress();
  grafik_layers_clear();
  if (paste) terminalcatalogue::DrawingSegmentRead(unit, level, element, segment, paste);
  // A read that finds no drawing leaves only the empty records it writes before reading.
  const bool loaded = paste && paste->position && paste->position->end > 2 * GRAFIK_RECORD_OVERHEAD;
  if (!loaded) grafik_layers_clear();
  DrawingDataAdress(1);
  return loaded;
}

void PasteBufferEmpty() {
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
}

namespace {

// The paste buffer placed into the page with its origin at (x, y), turned by `angle`.


// The sizes and the IP rating of a place record, a row each 4 below `y` (left on the
// last); the cabinets give their height first.

// The paste buffer placed at (px, py) at a scale, its layer 2 left out unless shown.
void PastePictureScaled(double px, double py, double scale, bool layer2) {
  BaseState* base = ModuleBaseState();
  double kept[2] = {1, 1};
  if (base) {
    std::memcpy(kept, base->PasteFactors, sizeof kept);
    base->PasteFactors[0] = base->PasteFactors[1] = scale;
  }
  if (!layer2) {
    DrawingDataAdress(0);
    grafik_layer_clear(2, 0);
    DrawingDataAdress(1);
  }
  PastePlace(px, py, 0);
  if (base) std::memcpy(base->PasteFactors, kept, sizeof kept);
}


}  // namespace

void ColumnLabel(double column, double y, const char* label, const std::string& value, double valueGap) {
  ListText(3, column + 2, y, label);
  ListText(2, column + 2 + valueGap, y, value);
}

void SizeTextsWrite(double c, double& y, const PlaceSymbolRecord& place, bool heightFirst, const char* depth,
                    double valueGap) {
  const float width = place.sizeX, height = place.sizeY;
  const float sizes[3] = {heightFirst ? height : width, heightFirst ? width : height, place.sizeZ};
  const char* labels[3] = {heightFirst ? "Magasság:" : "Szélesség:", heightFirst ? "Szélesség:" : "Magasság:", depth};
  for (int i = 0; i < 3; ++i) {
    y -= 4;
    ColumnLabel(c, y, cp1250::FromUtf8(labels[i]).c_str(), Format("%6.1f [mm]", sizes[i]), valueGap);
  }
  char ip[16] = "";
  IPTextSet(place.ipRating, ip, sizeof ip);
  y -= 4;
  ColumnLabel(c, y, cp1250::FromUtf8("IP védettség:").c_str(), ip, valueGap);
}

void PastePlace(double x, double y, double angle) {
  SetTranszform(0, &x, &y, &angle);
  PastePlaceDraw(1, 1, ListPagesShown() ? 1 : 0);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(1);
}

ListGrid& DrawnListGrid() {
  static ListGrid grid;
  return grid;
}

void FrameRotationDraw(const SymbolDataRecord& f, int r, double x, double y) {
  const LineAttrib outline = StateField<LineAttrib>(1), circle = StateField<LineAttrib>(29);
  const TextAttrib labels = StateField<TextAttrib>(41), designation = StateField<TextAttrib>(98),
                   reference = StateField<TextAttrib>(312), third = StateField<TextAttrib>(413);
  WorkPolylineRectangle(&outline, f.x1[r], f.y1[r], f.x2[r] - f.x1[r], f.y2[r] - f.y1[r]);
  WritePolylineAt(x, y);
  TextPlaced(designation, f.designation[r], x, y, StateText(150, 17, "-TTTTT"));
  const std::string number = StateText(364, 9, "[") + "24" + StateText(373, 9, ".]");
  TextPlaced(reference, f.reference[r], x, y, number);
  const char* t = reinterpret_cast<const char*>(ListUnit().databaseState + 465);
  TextPlaced(third, f.typeText[r], x, y, std::string(t, strnlen(t, 32)));
  const std::string suffix = StateText(404, 9, "");
  const int count = std::clamp<int>(f.terminalCount, 0, 16);
  for (int j = 0; j < count; ++j) {
    const SymbolTerminalPlaces c = f.terminal[j];  // copied out of the packed record
    TextPlaced(labels, c.label[r], x, y, FormatInt(":%i", j + 1) + suffix);
    ArcRecordWrite(&circle, x + c.point[r][0], y + c.point[r][1], 0.75);
    if (ListPagesShown()) LineDraw(3);
  }
}

namespace {

bool RotationShown(int r, int32_t r90, int32_t r180, int32_t r270) {
  return r == 0 || (r == 1 && r90) || (r == 2 && r180) || (r == 3 && r270);
}

void CellDone() {
  if (ListRunGoesOn()) PageProgressAdvance(1);
}

// The symbol cell's start: its room and outline, its name from `level` cut to
// `length`; false when the entry names no element or the run is to stop.
struct SymbolCellStart {
  int element = 0;
  double x0 = 0, top = 0;
};
bool SymbolCellBegin(int index, int level, int length, SymbolCellStart& c) {
  c.element = ElementOf(index);
  if (c.element < 1) return false;
  const ListGrid& g = DrawnListGrid();
  ReserveListCell(g.cellHeight, g.cellWidth);
  if (!ListRunGoesOn()) return false;
  CellOutline(g.cellWidth, g.cellHeight);
  c.x0 = CellX();
  c.top = CellY();
  CellName(level, c.element, length, c.x0, c.top);
  return true;
}

}  // namespace

void FrameCell(int index) {
  const ListSettingsRecord& s = S();
  SymbolCellStart start;
  if (!SymbolCellBegin(index, 2, s.frameTextSize, start)) return;
  const int element = start.element;
  const double x0 = start.x0, top = start.top;
  SymbolDataRecord frame{};
  SymbolDataRecordRead(W().unit, element, frame);
  const bool texts = s.frameIdentifierTexts || s.frameSurfaceText || s.frameConnectionsText;
  double c = x0;
  for (int r = 0; r < 4 && ListRunGoesOn(); ++r) {
    if (!RotationShown(r, s.frameRotated90, s.frameRotated180, s.frameRotated270)) continue;
    FrameRotationDraw(frame, r, c + kPictureX, top + kPictureY);
    const double column = c + kSquare;
    double y = top - 8;
    if (s.frameIdentifierTexts)
      ColumnLabel(column, top - 8, ListLabel(r == 0 ? 28 : 29), r == 0 ? FormatInt("%-4i", element) : RotationText(90 * r));
    if (s.frameSurfaceText) {
      char surface[96];
      std::snprintf(surface, sizeof surface, "%4.1f,%4.1f; %4.1f,%4.1f", frame.x1[r], frame.y1[r], frame.x2[r], frame.y2[r]);
      ColumnLabel(column, top - 12, ListLabel(31), surface);
      y = top - 12;
    }
    if (s.frameConnectionsText) {
      y = top - 16;
      ListText(3, column + 2, y, ListLabel(32));
      const int count = std::clamp<int>(frame.terminalCount, 0, 16);
      if (count == 0) ListText(2, column + 22, y, "Nincs");
      for (int j = 0; j < count; ++j) {
        const double row = top - 16 - 3 * j;
        ListText(2, column + 22, row, FormatInt("(%i.)", j + 1));
        ListText(4, column + 32, row, Format("%4.1f,", frame.terminal[j].point[r][0]));
        ListText(4, column + 40, row, Format("%4.1f", frame.terminal[j].point[r][1]));
        y = row;
      }
    }
    if (r == 0 && s.frameIdentifierTexts &&
        !AssignedGroupsWrite(W().unit, kWalkFrames, element, cp1250::FromUtf8("Hozzárendelve:").c_str(), column + 2, column + 22, y))
      return;
    c += kSquare + (texts ? kTextColumn : 0);
  }
  CellDone();
}

void CircuitSymbolCell(int index) {
  const ListSettingsRecord& s = S();
  SymbolCellStart start;
  if (!SymbolCellBegin(index, 1, s.circuitTextSize, start)) return;
  const int element = start.element, unit = W().unit;
  const double x0 = start.x0, top = start.top;
  uint8_t marks[kCircuitSymbolMarkBytes] = {};
  CircuitSymbolMarkLoad(unit, 1, element, marks);
  int32_t frameNumber = -1;
  CircuitSymbolFrameElementLoad(unit, element, &frameNumber);
  SymbolDataRecord frame{};
  const bool framed = s.circuitFrameDrawn && frameNumber > 0;
  if (framed) {
    SymbolDataDefaults(frame);
    SymbolDataRecordRead(unit, frameNumber, frame);
  }
  const bool picture = DrawingToPaste(element);
  const bool texts = s.circuitIdentifierTexts || s.circuitFrameNameText || s.circuitPlanMarksText;
  double c = x0;
  for (int r = 0; r < 4 && ListRunGoesOn(); ++r) {
    if (!RotationShown(r, s.circuitRotated90, s.circuitRotated180, s.circuitRotated270)) continue;
    if (framed) FrameRotationDraw(frame, r, c + kPictureX, top + kPictureY);
    if (picture) PastePlace(c + kPictureX, top + kPictureY, -90.0 * r);
    const double column = c + kSquare;
    double y = top - 8;
    if (s.circuitIdentifierTexts)
      ColumnLabel(column, y, ListLabel(r == 0 ? 28 : 29), r == 0 ? FormatInt("%-4i", element) : RotationText(90 * r));
    double width = kTextColumn;
    if (r == 0 && s.circuitFrameNameText) {
      y = top - 12;
      std::string name = "Nincs...  ";
      if (frameNumber > 0) {
        char text[40] = "";
        DataBaseNameRead(unit, 2, frameNumber, text, 36);
        text[36] = 0;
        name.assign(text, strnlen(text, std::min<size_t>(s.circuitFrameNameSize, 255)));
      }
      ColumnLabel(column, y, ListLabel(33), name);
      if (s.circuitFrameNumberText) {
        y = top - 16;
        ColumnLabel(column, y, ListLabel(34), FormatInt("%-4i", frameNumber));
      }
      width = std::max(width, 2.0 * s.circuitFrameNameSize + 12);
    }
    if (r == 0 && s.circuitPlanMarksText) {
      y -= 4;
      ListText(3, column + 2, y, ListLabel(35));
      int16_t count = 0;
      std::memcpy(&count, marks, sizeof count);
      count = static_cast<int16_t>(std::clamp<int>(count, 0, (kCircuitSymbolMarkBytes - 2) / 4));
      for (int m = 0; m < count; ++m) {
        if (m > 0 && m % 3 == 0) y -= 4;
        char mark[4] = "";
        std::memcpy(mark, marks + 2 + 4 * m, 3);
        ListText(2, column + 22 + 10 * (m % 3), y, mark);
      }
    }
    if (r == 0 && s.circuitIdentifierTexts &&
        !AssignedGroupsWrite(unit, kWalkCircuitSymbols, element, cp1250::FromUtf8("Hozzárendelve:").c_str(), column + 2, column + 22, y))
      return;
    c += kSquare + (texts ? width : 0);
  }
  CellDone();
}

void SingleLineSymbolCell(int index) {
  const ListSettingsRecord& s = S();
  SymbolCellStart start;
  if (!SymbolCellBegin(index, 1, s.singleLineTextSize, start)) return;
  const int element = start.element;
  const double x0 = start.x0, top = start.top;
  if (DrawingToPaste(element)) PastePlace(x0 + kPictureX, top + kPictureY, 0);
  if (s.singleLineTexts) {
    const double column = x0 + kSquare;
    double y = top - 8;
    ColumnLabel(column, y, ListLabel(28), FormatInt("%-4i", element));
    uint8_t header[10] = {};
    if (terminalcatalogue::SymbolElementHeaderRead(W().unit, kWalkSingleLine, element, header) != 0) return;
    int16_t phases = 0;
    std::memcpy(&phases, header + 8, sizeof phases);
    if (phases != 0) {
      y = top - 12;
      ColumnLabel(column, y, cp1250::FromUtf8("Beépítve:").c_str(), FormatInt(cp1250::FromUtf8("%i fázisban").c_str(), phases));
    }
    if (!AssignedGroupsWrite(W().unit, kWalkSingleLine, element, cp1250::FromUtf8("Hozzárendelve:").c_str(), column + 2,
                             column + 22, y))
      return;
  }
  CellDone();
}

double LayoutPictureScale(bool fixedScale, double listScale, const float extent[4], double widthLimit,
                          double heightLimit) {
  if (fixedScale || extent[0] == extent[1] || extent[2] == extent[3]) return listScale;
  const double tighter = std::max(extent[1] / widthLimit, extent[3] / heightLimit);
  return tighter > 0 ? 1.0 / tighter : listScale;
}

void LayoutPictureDraw(const PlaceSymbolRecord& place, bool pasted, double px, double py, double scale,
                       const ListCellOptions& o, const ListCellSizes& z) {
  if (pasted) PastePictureScaled(px, py, scale, o.pictureLayer2 != 0);
  if (o.placeText) {
    TextAttrib a = StateField<TextAttrib>(219);
    a.width *= scale;
    a.height *= scale;
    a.alignment = std::clamp<int>(place.labelAlignment, 0, 8);
    const std::string text = StateText(283, 17, "+HHHHH");
    TextRecordWrite(&a, px + place.labelX * scale, py + place.labelY * scale, place.labelAngle, 0, text.c_str());
    if (ListPagesShown()) TextDraw(3);
  }
  if (o.fixingMarks) {
    SymbolAttrib fixing = StateField<SymbolAttrib>(183);
    fixing.sizeX *= 1.4 * scale;
    fixing.sizeY *= 1.4 * scale;
    const double zero = 0;
    const int count = std::clamp<int>(place.fixingCount, 0, kPlaceSymbolFixingMost);
    for (int i = 0; i < count; ++i) {
      const double at[2] = {px + place.fixingX[i] * scale, py + place.fixingY[i] * scale};
      SetSymbol(&fixing, at, &zero);
      record_write(REC_SYMBOL);
      if (ListPagesShown()) SymDraw(3);
    }
  }
  if (o.dimensionLines) {
    double xmin = 10000, xmax = -10000, ymin = 10000, ymax = -10000;
    const int points = std::clamp<int>(place.outlineCount, 0, kPlaceSymbolOutlineMost);
    for (int j = 0; j < points; ++j) {
      double p[2];
      std::memcpy(p, place.outline[j], sizeof p);
      xmin = std::min(xmin, p[0]);
      xmax = std::max(xmax, p[0]);
      ymin = std::min(ymin, p[1]);
      ymax = std::max(ymax, p[1]);
    }
    if (xmax - xmin >= 0.01 && ymax - ymin >= 0.01) {
      const double xd = px + z.firstDimension + xmax * scale;
      WorkPolylineAddPoint(&ThinLine(), xd, py + ymin * scale - 1);
      WorkPolylineAddPoint(nullptr, xd, py + ymax * scale + 1);
      WritePolylineAt(0, 0);
      for (double yy : {py + ymin * scale, py + ymax * scale}) {
        WorkPolylineAddPoint(&ColourTwoLine(), xd - 1.5, yy);
        WorkPolylineAddPoint(nullptr, xd + 1.5, yy);
        WritePolylineAt(0, 0);
      }
      ListText(6, xd + 1, py + (ymin + ymax) * scale / 2, Format("%-.1f", ymax - ymin));
      const double yd = py + z.secondDimension + ymax * scale;
      WorkPolylineAddPoint(&ThinLine(), px + xmin * scale - 1, yd);
      WorkPolylineAddPoint(nullptr, px + xmax * scale + 1, yd);
      WritePolylineAt(0, 0);
      for (double xx : {px + xmin * scale, px + xmax * scale}) {
        WorkPolylineAddPoint(&ColourTwoLine(), xx, yd - 1.5);
        WorkPolylineAddPoint(nullptr, xx, yd + 1.5);
        WritePolylineAt(0, 0);
      }
      ListText(5, px + (xmin + xmax) * scale / 2, yd + 1, Format("%-.1f", xmax - xmin));
    }
  }
}

void LayoutSymbolCell(int index) {
  const int element = ElementOf(index);
  if (element < 1) return;
  const ListGrid& g = DrawnListGrid();
  const ListSettingsRecord& s = S();
  const ListCellOptions& o = s.layoutOptions;
  const ListCellSizes& z = s.layoutSizes;
  const int unit = W().unit;
  PlaceSymbolRecord place{};
  PlaceSymbolRecordRead(unit, 1, element, 2, &place);
  const double scale = LayoutPictureScale(o.scaled != 0, z.scale, place.extent, g.pictureWidth, g.pictureHeight);
  ReserveListCell(g.cellHeight, g.cellWidth);
  if (!ListRunGoesOn()) return;
  const ListCellFlow& f = CellFlow();
  if (!(g.cellHeight > f.usableHeight / 2 && g.cellWidth > f.usableWidth / 2)) CellOutline(g.cellWidth, g.cellHeight);
  const double x0 = CellX(), y0 = CellY();
  const double px = x0 + g.offsetX, py = y0 - g.cellHeight + g.offsetY;
  CellName(1, element, s.layoutTextSize, x0, y0);
  LayoutPictureDraw(place, DrawingToPaste(element), px, py, scale, o, z);
  const double c = x0 + g.pictureColumn;
  double y = y0 - 8;
  if (o.identifierText) ColumnLabel(c, y, ListLabel(28), FormatInt("%-4i", element));
  if (o.sizeTexts) SizeTextsWrite(c, y, place, false);
  if (o.fixingCoordinates) {
    y -= 4;
    ListText(3, c + 2, y, ListLabel(38));
    const int count = std::clamp<int>(place.fixingCount, 0, kPlaceSymbolFixingMost);
    for (int i = 0; i < count; ++i) {
      const double row = y - 4 * i;
      ListText(4, c + 32, row, Format("%4.1f,", place.fixingX[i]));
      ListText(4, c + 44, row, Format("%4.1f", place.fixingY[i]));
    }
  }
  CellDone();
}

namespace {

constexpr int kCabinetViewsBytes = 52163;
constexpr int kViewEntryBytes = 4338;
constexpr int kCabinetViewsMost = 12;

template <typename T>
T At(const uint8_t* bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

struct CabinetView {
  int element;
  std::string name, title;
  int further, view;  // the further views' count, this view (0 the front view)
  bool plate;
  double scale;
};

// A drawing of the cabinet's element (item `segment`) into the paste buffer.
void CabinetDrawingToPaste(int element, int segment) { DrawingSegmentToPaste(W().unit, 1, element, segment); }

// The mounting plate's cut-out plan into the paste buffer, at the list scale, with the
// three sample cut-outs.
void PlateCutOutDraw(const PlaceSymbolRecord& place, const uint8_t* views, double s) {
  // Emptied first: a plan that cannot be drawn must not leave the previous view's drawing.
  PasteBufferEmpty();
  PlateCutoutAttrib plate{};
  std::memcpy(&plate, ListUnit().databaseState + 497, sizeof plate);
  plate.width = place.sizeX * s;
  plate.height = place.sizeZ * s;
  plate.top = At<double>(views, 52067) * s;
  plate.bottom = At<double>(views, 52075) * s;
  plate.right = At<double>(views, 52083) * s;
  plate.left = At<double>(views, 52091) * s;
  plate.gap = plate.gap * s;
  std::unique_ptr<PlateCutoutList> list(new (std::nothrow) PlateCutoutList{});
  if (!list) return;
  list->part.count = 3;
  const PlateCutoutData samples[3] = {{0, 11, 40 * s, 66 * s}, {1, 22, 30 * s, 44 * s}, {2, 33, 16 * s, 22 * s}};
  std::copy(std::begin(samples), std::end(samples), list->entries);
  LemezKivagasGraphfic(&plate, list.get(), 0, 1 / s);
}

void CabinetViewCell(const CabinetView& v, const PlaceSymbolRecord& place, const uint8_t* views) {
  const ListGrid& g = DrawnListGrid();
  const ListSettingsRecord& s = S();
  std::string status = v.name + "-" + v.title;
  if (v.plate) status += cp1250::FromUtf8(" -Lemez kivágásterv");
  ProgressStatusText(status.c_str());
  const int opened = ReserveListCell(g.cellHeight, g.cellWidth);
  if (!ListRunGoesOn()) return;
  if (v.view == 0 || opened == 2) AppendAutoTitleName(v.name.c_str());
  AppendAutoTitleName(v.title.c_str());
  if (v.plate) AppendAutoTitleName(cp1250::FromUtf8("Lemez kivágásterv").c_str());
  const ListCellFlow& f = CellFlow();
  if (!(g.cellHeight > f.usableHeight / 2 && g.cellWidth > f.usableWidth / 2)) CellOutline(g.cellWidth, g.cellHeight);
  const double x0 = CellX(), y0 = CellY();
  double nameX = x0 + 2;
  if (v.view > 0) {
    static constexpr double kArrow[9][2] = {{0, 0}, {0, 0.5}, {6, 0.5}, {5, 2}, {8, 0}, {5, -2}, {6, -0.5}, {0, -0.5}, {0, 0}};
    WorkPolylineAddPoint(&ColourTwoLine(), kArrow[0][0], kArrow[0][1]);
    for (int i = 1; i < 9; ++i) WorkPolylineAddPoint(nullptr, kArrow[i][0], kArrow[i][1]);
    WritePolylineAt(x0 + 2, y0 - 4);
    nameX += 10;
  }
  ListText(1, nameX, y0 - 4, v.name);
  const double px = x0 + g.offsetX, py = y0 - g.cellHeight + g.offsetY;
  PastePictureScaled(px, py, v.scale, s.cabinetPictureLayer2 != 0);
  if (s.cabinetPlaceText && !v.plate) {
    const TextAttrib a = StateField<TextAttrib>(219);
    TextAttrib placed = a;
    placed.alignment = std::clamp<int>(place.labelAlignment, 0, 8);
    const std::string text = StateText(283, 17, "+HHHHH");
    TextRecordWrite(&placed, px + place.labelX * v.scale, py + place.labelY * v.scale, place.labelAngle, 0, text.c_str());
    if (ListPagesShown()) TextDraw(3);
  }
  const double c = x0 + g.pictureColumn;
  double y = y0 - 8;
  char counter[48];
  std::snprintf(counter, sizeof counter, cp1250::FromUtf8("Nézet: [%i./%i.]:").c_str(), v.view + 1, v.further + 1);
  ListText(3, c + 2, y, counter);
  ListText(1, c + 22, y, v.title);
  if (s.cabinetIdentifierText) {
    y -= 4;
    ColumnLabel(c, y, ListLabel(28), FormatInt("%-4i", v.element));
  }
  if (s.cabinetSizeTexts) {
    SizeTextsWrite(c, y, place, true);
    if (v.plate) {
      y -= 4;
      ListText(1, c + 2, y, cp1250::FromUtf8("Lemez kivágásterv:"));
      const struct {
        const char* label;
        size_t offset;
      } margins[] = {{"Bal oldal:", 52091}, {"Jobb oldal:", 52083}, {"Hátul:", 52067}, {"Elől:", 52075}};
      for (const auto& m : margins) {
        y -= 4;
        ColumnLabel(c, y, cp1250::FromUtf8(m.label).c_str(), Format("%.1f [mm]", At<double>(views, m.offset)));
      }
    }
  }
  if (s.cabinetIdentifierText && v.view == 0)
    AssignedGroupsWrite(W().unit, kWalkCabinets, v.element, "Csoport:", c + 2, c + 22, y);
}

}  // namespace

void CabinetCell(int index) {
  const int element = ElementOf(index);
  if (element < 1) return;
  const int unit = W().unit;
  std::unique_ptr<uint8_t[]> views(new uint8_t[kCabinetViewsBytes]());
  terminalcatalogue::SymbolDataV10Read(unit, 1, element, views.get());
  PlaceSymbolRecord place{};
  PlaceSymbolRecordRead(unit, 1, element, 2, &place);
  char name[40] = "";
  DataBaseNameRead(unit, 1, element, name, 36);
  name[36] = 0;
  // The name length is held to the name's 36 characters.
  ListSettingsRecord& settings = ListSettings();
  if (settings.cabinetTextSize > 36) settings.cabinetTextSize = 36;
  const std::string shown(name, strnlen(name, settings.cabinetTextSize));
  const ListGrid& g = DrawnListGrid();
  const ListCellSizes& z = settings.cabinetSizes;
  const int further = std::clamp(At<int32_t>(views.get(), 6), 0, kCabinetViewsMost);
  const int plateView = views[52066];
  CabinetDrawingToPaste(element, 1);
  const double front = LayoutPictureScale(settings.cabinetScaled != 0, z.scale, place.extent, g.pictureWidth, g.pictureHeight);
  CabinetViewCell({element, shown, cp1250::FromUtf8("[Elől nézet]"), further, 0, false, front}, place, views.get());
  for (int i = 0; i < further && ListRunGoesOn(); ++i) {
    const uint8_t* entry = views.get() + 10 + static_cast<size_t>(kViewEntryBytes) * i;
    const bool plate = plateView == i + 2;
    if (plate) PlateCutOutDraw(place, views.get(), z.scale);
    else CabinetDrawingToPaste(element, 11 + i);
    PlaceSymbolRecord view = place;
    view.extent[0] = view.extent[1] = At<float>(entry, 68);
    view.extent[2] = At<float>(entry, 72);
    view.extent[3] = At<float>(entry, 76);
    view.labelX = At<float>(entry, 92);
    view.labelY = At<float>(entry, 96);
    view.labelAngle = At<float>(entry, 100);
    view.labelAlignment = At<int16_t>(entry, 104);
    char title[72] = "";
    std::memcpy(title, entry, 67);
    CabinetViewCell({element, shown, "[" + std::string(title) + "]", further, i + 1, plate, plate ? 1.0 : z.scale}, view,
                    views.get());
  }
  if (ListRunGoesOn()) PageProgressAdvance(1);
}
