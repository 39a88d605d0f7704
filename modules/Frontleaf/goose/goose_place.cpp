// The placing, preview and fit check of a GOOSE message.
#include "goose/goose_place.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/sql_access.h"
#include "iec/goose_graphics.h"
#include "goose/goose_groups.h"
#include "goose/goose_lines.h"
#include "goose/goose_positions.h"
#include "iec/goose_records.h"
#include "iec/goose_work.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "undo.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kInputGap = 5;
constexpr int32_t kOptionPageFrame = 0x10000;

// A point of the message turned with it around the insertion point.
void MessagePoint(double x, double y, double angle, double dx, double dy, double* outX, double* outY) {
  const double r = angle * 3.14159265358979323846 / 180.0;
  *outX = x + dx * std::cos(r) - dy * std::sin(r);
  *outY = y + dx * std::sin(r) + dy * std::cos(r);
}

void PlaceAt(double x, double y, double angle, double dx, double dy) {
  double px = 0, py = 0;
  MessagePoint(x, y, angle, dx, dy, &px, &py);
  GooseBufferPlace(px, py, angle);
}

// The measured input row: widths of the boxes and the rising descriptions, without records.
void InputRowMeasure(std::vector<double>& widths) {
  GooseGraphicsState& g = GooseGraphics();
  widths.clear();
  double xOff = 0;
  for (size_t i = 0; i < g.inputRecords.size(); ++i) {
    double size[2] = {0, 0};
    GooseInputGraphicsBuild(&g.inputRecords[i], &g.inputRecordData[i], xOff, g.inputRowY, size, 0, false);
    widths.push_back(size[0]);
    xOff += size[0] + kInputGap;
  }
}

}  // namespace

void GooseWorkListsClear() {
  GooseGraphicsState& g = GooseGraphics();
  g.inputRecords.clear();
  g.inputRecordData.clear();
  g.inputLines.clear();
  g.publisherLineEnds.clear();
}

void GooseLayoutReset() {
  GooseGraphicsState& g = GooseGraphics();
  g.extents = GooseExtents{0, -200, 0, 0};
  g.inputRowY = -GooseInputRowDistance();
  g.publisherTextsLowest = g.inputTextsHighest = 0;
  g.inputColumnMinX = g.inputColumnMaxX = 0;
  g.inputColumnsSeen = false;
  g.publisherTrackShift = g.inputTrackShift = 0;
  g.publisherTrackShifted = g.inputTrackShifted = false;
  g.inputLines.clear();
  g.publisherLineEnds.clear();
  std::memset(g.busWireEnds, 0, sizeof g.busWireEnds);
}

void InputRecordsBuild(bool modifying) {
  GooseGraphicsState& g = GooseGraphics();
  GooseWorkListsClear();
  if (modifying)
    for (int32_t& count : g.subscriberCounts) count = 2;
  const int32_t publisherEntries = std::clamp(g.publisher.entryCount, 0, kGooseMaxEntries);
  std::vector<int32_t> collected;
  for (const GooseInputEntryRow& first : g.inputEntries) {
    const int32_t device = first.logicalDevice.id;
    if (std::find(collected.begin(), collected.end(), device) != collected.end()) continue;
    collected.push_back(device);
    GooseInputRecord record{};
    record.device = first.device;
    record.logicalDevice = first.logicalDevice;
    record.lln0 = first.lln0;
    GooseInputData data{};
    int32_t n = 0;
    bool beeped = false;
    for (const GooseInputEntryRow& row : g.inputEntries) {
      if (row.logicalDevice.id != device) continue;
      if (row.entryIndex < 0 || row.entryIndex >= publisherEntries) continue;
      if (n == kGooseMaxEntries) {
        if (!beeped) MessageBeep(MB_OK);
        beeped = true;
        continue;
      }
      const GooseDataEntry& source = g.publisherData.entries[row.entryIndex];
      GooseInputEntry& e = data.entries[n++];
      e.source = source.source;
      e.inputId = row.inputId;
      e.controlBlockId = source.controlBlockId;
    }
    record.entryCount = n;
    g.inputRecords.push_back(record);
    g.inputRecordData.push_back(data);
  }
}

void InputGraphicsBuildAll(double size[2], bool, bool write) {
  GooseGraphicsState& g = GooseGraphics();
  std::vector<double> widths;
  InputRowMeasure(widths);
  InputTrackFirstY(true, true);
  // The preview's grey boxes of the inputs follow this row, laid out anew each time.
  GoosePreviewSizeList& previewSizes = GooseWork().elementSizes;
  previewSizes.clear();
  double xOff = 0, total = 0;
  for (size_t i = 0; i < g.inputRecords.size(); ++i) {
    double box[2] = {0, 0};
    GooseInputGraphicsBuild(&g.inputRecords[i], &g.inputRecordData[i], xOff, g.inputRowY, box, 0, write);
    previewSizes.push_back({box[0], box[1]});
    InputConnectionLinesDraw(g.inputRecords[i], g.inputRecordData[i], xOff, write);
    total = xOff + box[0];
    xOff += box[0] + kInputGap;
  }
  size[0] = total;
  size[1] = -30;
}

void GooseMessagePlace(HWND owner, int16_t layer, double x, double y, double angle, int32_t controlBlockId,
                       bool modifying) {
  GooseGraphicsState& g = GooseGraphics();
  // Every placement writes on the drawing's current layer: it is the message's for the
  // run, and both of the user's layers come back after.
  const int32_t keptActive = ActiveLayerGet();
  const int32_t keptWrite = GetWriteLayer();
  SetActiveWriteLayer(layer);
  BaseState* state = ModuleBaseState();
  double keptScales[2] = {1.0, 1.0};
  if (state) {
    std::memcpy(keptScales, state->PasteFactors, sizeof keptScales);
    const double one[2] = {1.0, 1.0};
    std::memcpy(state->PasteFactors, one, sizeof one);
  }
  CommandTypeChange();
  DrawingDataAdress(0);
  grafik_layers_clear();
  SqlBegin(0);
  GooseLayoutReset();
  GooseInsertion() = {x, y};

  double publisherSize[2] = {g.publisher.width, 45};
  if (!modifying) {
    GoosePublisherElementCreate(publisherSize, false, true);
    PlaceAt(x, y, angle, 0, 0);
  }
  InputRecordsBuild(modifying);

  // The rising descriptions of every input decide the input-side tracks.
  std::vector<double> widths;
  InputRowMeasure(widths);
  InputTrackFirstY(true, true);
  double xOff = 0, rowWidth = 0;
  for (size_t i = 0; i < g.inputRecords.size(); ++i) {
    InputObjectsSave(owner, g.inputRecords[i], &g.inputRecordData[i], controlBlockId);
    double box[2] = {0, 0};
    GooseInputElementCreate(g.inputRecords[i], &g.inputRecordData[i], box, xOff, true, true);
    widths[i] = box[0];
    PlaceAt(x, y, angle, xOff, g.inputRowY);
    InputPositionsUpdate(owner, g.inputRecords[i], &g.inputRecordData[i], xOff, g.inputRowY);
    rowWidth = xOff + box[0];
    xOff += box[0] + kInputGap;
  }

  const double inputsSize[2] = {rowWidth, -30};
  if (!modifying) {
    BusWireElementsCreate(publisherSize, inputsSize, x, y, angle, true, true);
    Sort_grafik_layers_clear();
    PublisherDataLinesDraw(true, false);
    PlaceAt(x, y, angle, 0, 0);
  } else {
    BusWireElementsRebuild(publisherSize, inputsSize, x, y, angle, true, true);
  }
  xOff = 0;
  for (size_t i = 0; i < g.inputRecords.size(); ++i) {
    Sort_grafik_layers_clear();
    InputConnectionLinesDraw(g.inputRecords[i], g.inputRecordData[i], xOff, true);
    PlaceAt(x, y, angle, 0, 0);
    xOff += widths[i] + kInputGap;
  }
  GooseWorkListsClear();
  if (!modifying) PublisherPositionsSave(owner);

  SqlCommit(0);
  DrawingDataAdress(1);
  SetActiveWriteLayer(keptActive);
  SetWriteLayer(keptWrite);
  if (state) std::memcpy(state->PasteFactors, keptScales, sizeof keptScales);
  SetWriteGrafikType(0);
}

void GooseMessagePreviewBuild(double size[2], bool write, bool modifying) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
  GooseLayoutReset();
  double inputs[2] = {0, 0};
  if (!modifying) {
    GoosePublisherGraphicsBuild(size, write);
    SubscriberCountsAndFirstTrack(false);
    InputRecordsBuild(false);
    InputGraphicsBuildAll(inputs, false, write);
    BusWireElementsCreate(size, inputs, 0, 0, 0, write, false);
    PublisherDataLinesDraw(write, false);
  } else {
    size[0] = size[1] = 0;
    InputRecordsBuild(true);
    InputGraphicsBuildAll(inputs, true, write);
    BusWireElementsRebuild(size, inputs, 0, 0, 0, write, false);
  }
  GooseWorkListsClear();
  DrawingDataAdress(1);
}

int GooseMessageFitCheck(bool skipTextCheck) {
  const GooseGraphicsState& g = GooseGraphics();
  if (g.publisher.entryCount <= 0 || g.publisherData.entries[0].controlBlockId == 0) return 0;
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* page = host ? host->DrawingSettingsRecord : nullptr;
  const double scale = page && page->DrawingScale > 0 ? page->DrawingScale : 1.0;
  const double originX = page ? page->OriginX : 0, originY = page ? page->OriginY : 0;
  const double paperWidth = page ? page->PaperWidth : 420, paperHeight = page ? page->PaperHeight : 297;
  const bool first = CurrentFieldState().pageNumber <= 1;
  double left = 0, bottom = first ? 45 : 23;
  const StampAreaRecord* frame = host ? host->StampArea : nullptr;
  if (frame && ((host->SystemOptionBits & kOptionPageFrame) || (frame->Flags & 1))) {
    left = first ? frame->FirstX : frame->FollowX;
    bottom = first ? frame->FirstY : frame->FollowY;
  }
  const double areaLeft = originX + (left + 7) / scale, areaBottom = originY + (bottom + 7) / scale;
  const double areaRight = originX + (paperWidth - 7) / scale, areaTop = originY + (paperHeight - 7) / scale;
  const double m = 15 / scale;

  if (!skipTextCheck) {
    if (g.publisherTextsLowest < g.inputRowY + 1) return 6;
    if (g.inputRowY + g.inputTextsHighest + 1 > g.publisherTextsLowest) return 6;
  }
  const GooseExtents& e = g.extents;
  const double width = e.maxX - e.minX, height = e.maxY - e.minY;
  if (width > areaRight - areaLeft || height > areaTop - areaBottom) return 2;
  if (width > areaRight - areaLeft - 2 * m) return 3;
  const GooseInsertionPoint at = GooseInsertion();
  const double x1 = at.x + e.minX, x2 = at.x + e.maxX, y1 = at.y + e.minY, y2 = at.y + e.maxY;
  if (x1 < areaLeft || x2 > areaRight || y1 < areaBottom || y2 > areaTop) return 5;
  if (x1 < areaLeft + m || x2 > areaRight - m) return 4;
  return 1;
}
