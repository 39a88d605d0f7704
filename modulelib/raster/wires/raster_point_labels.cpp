// The texts at raster points: point labels, point texts and texts of a given type.
#include "raster/wires/raster_point_labels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_settings.h"
#include "undo.h"
#include "work_area.h"

using namespace modulekit;

namespace raster {

namespace {

constexpr int32_t kCurrentAddress = 1002;
constexpr int32_t kEndAddress = 1001;
constexpr int32_t kAnyLiveRecord = 252;
constexpr double kLabelOffset = 3.0;
constexpr double kLabelReach = 2.5;
constexpr double kTextReach = 4.75;

struct RememberedLabels {
  int32_t address[2] = {-1, -1};
  double x[2] = {}, y[2] = {};
};
RememberedLabels& Remembered() {
  static RememberedLabels labels;
  return labels;
}

struct FoundText {
  int32_t address = 0;
  int32_t graphicType = 0;
  int32_t layer = 0;
  TextAttrib attrib{};
  double x = 0, y = 0;
  char chars[MAX_RECORD_TEXT_CHARS + 1] = {};
};

// Every live text record of the drawing, the record walk's group filter kept off; the
// visitor sees each in the work area.
template <class Visit>
void ForEachText(Visit visit) {
  DrawingDataAdress(1);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  rewind_record();
  for (uint8_t type = next_record(kAnyLiveRecord, 1); type != 0; type = next_record(kAnyLiveRecord, 1)) {
    if (type != REC_TEXT) continue;
    FoundText t;
    t.address = get_record_adress(kCurrentAddress);
    t.graphicType = GetGrafikType();
    t.layer = get_record_layer();
    record_data_read(REC_TEXT);
    int32_t count = 0;
    double position[2] = {};
    GetText(&t.attrib, &count, position, t.chars);
    t.chars[std::clamp<int32_t>(count, 0, MAX_RECORD_TEXT_CHARS)] = '\0';
    t.x = position[0];
    t.y = position[1];
    visit(t);
  }
  if (host) host->GroupSkipMode = skip;
}

void Show(int32_t address, int32_t target, bool erase, bool highlight) {
  if (address <= 0) return;
  if (erase) set_draw_maszk(0);
  if (highlight) SetHighLight();
  DrawRecordOnTargets(target, address);
  if (highlight) SetDrawLight();
  if (erase) set_draw_maszk(1);
}

void Remove(int32_t address) {
  CommandTypeChange();
  set_record_sign(0, address);
  set_command_arrow();
}

TextAttrib LabelAttrib(int32_t rotation) {
  TextAttrib attrib{};
  attrib.color = 1;
  attrib.width = 1.5;
  attrib.height = 2.5;
  if (const uint8_t* settings = ModuleSettingsRecord())
    std::memcpy(&attrib, settings + offsetof(ProjectSettingsRecord, wireText), sizeof attrib);
  attrib.alignment = (rotation == 1 || rotation == 2) ? 5 : 3;
  attrib.angle = (rotation == 0 || rotation == 2) ? 90.0 : 0.0;
  return attrib;
}

void LabelPositions(int32_t column, int32_t row, double x[2], double y[2]) {
  double px = 0, py = 0;
  GridCellToPoint(column, row, &px, &py);
  const int32_t rotation = (logical::LogicalWord(1, column, row) >> 18) & 3;
  const bool upright = rotation == 0 || rotation == 2;
  x[0] = upright ? px - kLabelOffset : px;
  y[0] = upright ? py : py + kLabelOffset;
  x[1] = upright ? px + kLabelOffset : px;
  y[1] = upright ? py : py - kLabelOffset;
}

void CopyOut(char* out, const char* text) {
  if (!out) return;
  std::strncpy(out, text, kPointLabelChars);
  out[kPointLabelChars] = '\0';
}

int32_t WriteLabel(int32_t column, int32_t row, int32_t which, const char* text, int32_t draw, int32_t target) {
  const int32_t count = static_cast<int32_t>(std::min<size_t>(std::strlen(text), kPointLabelChars));
  if (count == 0) return 0;
  RememberedLabels& labels = Remembered();
  const TextAttrib attrib = LabelAttrib((logical::LogicalWord(1, column, row) >> 18) & 3);
  const double position[2] = {labels.x[which], labels.y[which]};
  const int32_t layer = GetWriteLayer();
  SetWriteLayer(kPointLabelLayer);
  SetWriteGrafikType(which == 0 ? kPointLabelFirst : kPointLabelSecond);
  SetText(&attrib, count, position, text);
  DrawingDataAdress(1);
  // The new record goes to the end of the drawing.
  const int32_t address = get_record_adress(kEndAddress);
  const bool written = record_write(REC_TEXT) > 0;
  SetWriteGrafikType(0);
  SetWriteLayer(layer);
  labels.address[which] = written ? address : -1;
  if (draw && written) Show(address, target, false, false);
  return written ? 1 : 0;
}

// The cell's two labels, each the last text of its type near its place; none without the
// cell's label bit.
void FindLabels(int32_t column, int32_t row, FoundText (&found)[2]) {
  if (!(logical::LogicalWord(2, column, row) & kLinkPointLabels)) return;
  double x[2], y[2];
  LabelPositions(column, row, x, y);
  ForEachText([&](const FoundText& t) {
    for (int32_t which = 0; which < 2; ++which) {
      const int32_t own = which == 0 ? kPointLabelFirst : kPointLabelSecond;
      if (t.graphicType != kPointLabelOld && t.graphicType != own) continue;
      if (std::fabs(t.x - x[which]) <= kLabelReach && std::fabs(t.y - y[which]) <= kLabelReach) found[which] = t;
    }
  });
}

FoundText NearestPointText(int32_t column, int32_t row) {
  double px = 0, py = 0;
  GridCellToPoint(column, row, &px, &py);
  FoundText best;
  double bestDistance = 0;
  ForEachText([&](const FoundText& t) {
    if (t.graphicType != kPointText) return;
    const double dx = t.x - px, dy = t.y - py;
    if (std::fabs(dx) > kTextReach + 1e-9 || std::fabs(dy) > kTextReach + 1e-9) return;
    const double distance = dx * dx + dy * dy;
    if (best.address == 0 || distance < bestDistance) {
      best = t;
      bestDistance = distance;
    }
  });
  return best;
}

}  // namespace

int32_t& BlockInsertFlag() {
  static int32_t inserting = 0;
  return inserting;
}

int32_t RasterPointLabels(int32_t column, int32_t row, char* first, char* second, int32_t write, int32_t other,
                          int32_t draw, int32_t highlight, int32_t target) {
  if (BlockInsertFlag() || !logical::LogicalCellInside(column, row)) return 0;
  RememberedLabels& labels = Remembered();
  if (write) {
    if (other) {
      for (int32_t address : labels.address) Show(address, target, false, false);
      return 0;
    }
    for (int32_t& address : labels.address) {
      if (address <= 0) continue;
      if (draw) Show(address, target, true, false);
      Remove(address);
      address = -1;
    }
    LabelPositions(column, row, labels.x, labels.y);
    int32_t written = WriteLabel(column, row, 0, first ? first : "", draw, target);
    written += WriteLabel(column, row, 1, second ? second : "", draw, target);
    int32_t* links = logical::LogicalWordRef(2, column, row);
    const int32_t bit = written > 0 ? kLinkPointLabels : 0;
    if (links && (*links & kLinkPointLabels) != bit) {
      *links = (*links & ~kLinkPointLabels) | bit;
      logical::LogicalPageMarkChanged();
    }
    return written;
  }
  LabelPositions(column, row, labels.x, labels.y);
  labels.address[0] = labels.address[1] = -1;
  CopyOut(first, "");
  CopyOut(second, "");
  FoundText found[2];
  FindLabels(column, row, found);
  int32_t count = 0;
  for (int32_t which = 0; which < 2; ++which) {
    if (found[which].address <= 0) continue;
    ++count;
    if (other) {
      if (draw) Show(found[which].address, target, true, false);
      Remove(found[which].address);
      continue;
    }
    labels.address[which] = found[which].address;
    CopyOut(which == 0 ? first : second, found[which].chars);
    if (draw || highlight) Show(found[which].address, target, false, highlight != 0);
  }
  return count;
}

int32_t RasterPointLabelsRead(int32_t column, int32_t row, PointLabelText (&labels)[2]) {
  labels[0] = labels[1] = PointLabelText{};
  if (!logical::LogicalCellInside(column, row)) return 0;
  FoundText found[2];
  FindLabels(column, row, found);
  double px = 0, py = 0;
  GridCellToPoint(column, row, &px, &py);
  int32_t count = 0;
  for (int32_t which = 0; which < 2; ++which) {
    if (found[which].address <= 0) continue;
    ++count;
    CopyOut(labels[which].text, found[which].chars);
    labels[which].attrib = found[which].attrib;
    labels[which].dx = found[which].x - px;
    labels[which].dy = found[which].y - py;
  }
  return count;
}

int32_t FindNearestTextAtRaster(int32_t column, int32_t row, char* text, double* dx, double* dy, int32_t* layer,
                                TextAttrib* attrib, int32_t draw, int32_t highlight, int32_t target) {
  const FoundText found = NearestPointText(column, row);
  double px = 0, py = 0;
  GridCellToPoint(column, row, &px, &py);
  if (text) text[0] = '\0';
  if (layer) *layer = kPointLabelLayer;
  if (found.address == 0) return 0;
  if (text) {
    std::strncpy(text, found.chars, 63);
    text[63] = '\0';
  }
  if (dx) *dx = found.x - px;
  if (dy) *dy = found.y - py;
  if (layer) *layer = found.layer;
  if (attrib) *attrib = found.attrib;
  if (draw) Show(found.address, target, false, highlight != 0);
  return found.address;
}

int32_t DeleteNearestTextAtRaster(int32_t column, int32_t row, int32_t draw, int32_t deleteFlag) {
  const FoundText found = NearestPointText(column, row);
  if (found.address == 0) return 0;
  if (draw) Show(found.address, 1, deleteFlag != 0, false);
  if (deleteFlag) Remove(found.address);
  return found.address;
}

int32_t FindTextOfTypeAtRaster(int32_t column, int32_t row, char* text, int32_t graphicType, int32_t textSize,
                               int32_t highlight, double* dx, double* dy, int32_t* layer, TextAttrib* attrib,
                               int32_t target) {
  double px = 0, py = 0;
  GridCellToPoint(column, row, &px, &py);
  double reachX = kLabelReach, reachY = kLabelReach;
  FoundText best;
  ForEachText([&](const FoundText& t) {
    if (t.graphicType != graphicType) return;
    const double ax = std::fabs(t.x - px), ay = std::fabs(t.y - py);
    if (ax > reachX || ay > reachY) return;
    best = t;
    reachX = ax;
    reachY = ay;
  });
  if (text && textSize > 0) text[0] = '\0';
  if (dx) *dx = 0;
  if (dy) *dy = 0;
  if (layer) *layer = kPointLabelLayer;
  if (best.address == 0) return 0;
  if (text && textSize > 0) {
    std::strncpy(text, best.chars, static_cast<size_t>(textSize - 1));
    text[textSize - 1] = '\0';
  }
  if (dx) *dx = best.x - px;
  if (dy) *dy = best.y - py;
  if (layer) *layer = best.layer;
  if (attrib) *attrib = best.attrib;
  set_record_adress(best.address);
  record_data_read(REC_TEXT);
  if (highlight) Show(best.address, target, false, true);
  return best.address;
}

}  // namespace raster
