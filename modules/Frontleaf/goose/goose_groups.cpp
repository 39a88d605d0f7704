// The publisher, input and bus-wire groups and the element callback of GOOSE groups.
#include "goose/goose_groups.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem.h"
#include "db_elem_group.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "iec/goose_graphics.h"
#include "goose/goose_lines.h"
#include "grafik_record.h"
#include "identify.h"
#include "message_box.h"
#include "output_targets.h"
#include "point_input.h"
#include "paste_buffer.h"
#include "planwise/element_graphics.h"
#include "record_api.h"
#include "record_render.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

template <size_t N>
void VersionSet(char (&field)[N], const char* version, size_t length) {
  std::memset(field, 0, N);
  std::memcpy(field, version, std::min(N, length));
}

template <size_t N>
bool VersionIs(const char (&field)[N], const char* version) {
  return strnlen(field, N) < N && std::strcmp(field, version) == 0;
}

void GroupForm(const char* name, double x1, double y1, double x2, double y2) {
  const double frame[4] = {x1, y1, x2, y2};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(name, "", "");
  RecordsToDbElem(kGooseGraphicType);
}

// The first polyline of the current group into the work polyline when it has exactly
// two points.
int BusWireLineRead() {
  WorkPolyline& work = WorkPolylineState();
  work.count = 0;
  if (ApplDllVezMu* host = ModuleHost()) host->GroupStartAddress = GetIndentJel();
  for (;;) {
    const uint8_t type = next_record(254, 1);
    if (type == 0 || type == REC_GROUP_END) return 4;
    if (type != REC_POLYLINE) continue;
    record_data_read(REC_POLYLINE);
    int32_t count = 0;
    auto points = std::make_unique<double[]>(2 * MAX_WORK_POINTS);
    GetLine(&work.attrib, &count, points.get());
    if (count == 2) {
      work.points[0] = {points[0], points[1]};
      work.points[1] = {points[2], points[3]};
      work.count = 2;
    }
    return 4;
  }
}

}  // namespace

void GooseGroupCodeSet(int32_t first, int32_t second) {
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_GROUP_START) continue;
    PlanwiseGroupNumbersSet(get_record_adress(1002), {first, second});
    return;
  }
}

void GoosePublisherElementCreate(double size[2], bool modifying, bool markPlaced) {
  GooseGraphicsState& g = GooseGraphics();
  Sort_grafik_layers_clear();
  GoosePublisherGraphicsBuild(size, true);
  const int32_t n = std::clamp(g.publisher.entryCount, 0, kGooseMaxEntries);
  if (markPlaced) {
    SubscriberCountsAndFirstTrack(modifying);
    g.publisher.flags |= kGooseElementLayoutFixed;
    for (int32_t i = 0; i < n; ++i) g.publisherData.entries[i].flags |= kGooseEntryPlaced;
  }
  DbElemHeaderReset();
  VersionSet(g.publisher.version, kGoosePublisherVersion, sizeof kGoosePublisherVersion);
  VersionSet(g.publisherData.version, kGoosePublisherVersion, sizeof kGoosePublisherVersion);
  JellDataAppend(kGoosePublisherItem, reinterpret_cast<const uint8_t*>(&g.publisher), sizeof g.publisher);
  JellDataAppend(kGoosePublisherDataItem, reinterpret_cast<const uint8_t*>(&g.publisherData),
                 GoosePublisherDataLength(n));
  GroupForm(kGoosePublisherItem, 0, 0, size[0], 45);
  GooseGroupCodeSet(g.publisher.logicalDevice.apparatusNumber, 0);
}

void GooseInputElementCreate(GooseInputRecord record, GooseInputData* data, double size[2], double xInMessage,
                             bool write, bool markPlaced) {
  Sort_grafik_layers_clear();
  GooseInputGraphicsBuild(&record, data, 0, 0, size, xInMessage, write);
  const int32_t n = std::clamp(record.entryCount, 0, kGooseMaxEntries);
  if (markPlaced) {
    record.flags |= kGooseElementLayoutFixed;
    for (int32_t i = 0; i < n; ++i) data->entries[i].flags |= kGooseEntryPlaced;
  }
  if (!write) return;
  DbElemHeaderReset();
  VersionSet(record.version, kGooseInputVersion, sizeof kGooseInputVersion);
  VersionSet(data->version, kGooseInputVersion, sizeof kGooseInputVersion);
  JellDataAppend(kGooseInputItem, reinterpret_cast<const uint8_t*>(&record), sizeof record);
  JellDataAppend(kGooseInputDataItem, reinterpret_cast<const uint8_t*>(data), GooseInputDataLength(n));
  GroupForm(kGooseInputItem, 0, 0, size[0], -30);
  GooseGroupCodeSet(record.logicalDevice.apparatusNumber, 0);
}

void GooseBusWireElementWrite(GooseBusWireRecord record, double xRight, double xLeft) {
  Sort_grafik_layers_clear();
  BusWireGraphicsFromRecord(record, xRight, xLeft);
  DbElemHeaderReset();
  VersionSet(record.version, kGooseBusWireVersion, sizeof kGooseBusWireVersion);
  JellDataAppend(kGooseBusWireItem, reinterpret_cast<const uint8_t*>(&record), sizeof record);
  GroupForm(kGooseBusWireItem, xLeft, -2.5, xRight, 2.5);
  GooseGroupCodeSet(record.dataId, 0);
}

int GooseElementCallback(int event) {
  if (GetGrafikType() != kGooseGraphicType) return 0;
  GooseGraphicsState& g = GooseGraphics();
  if (event == REC_POLYLINE) {
    WorkPolyline& work = WorkPolylineState();
    int32_t count = 0;
    auto points = std::make_unique<double[]>(2 * MAX_WORK_POINTS);
    GetLine(&work.attrib, &count, points.get());
    work.count = std::clamp<int32_t>(count, 0, kWorkPolylineMaximum);
    for (int i = 0; i < work.count; ++i) work.points[i] = {points[2 * i], points[2 * i + 1]};
    return 1;
  }
  if (event != REC_GROUP_START) return 0;
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  if (std::strcmp(name, kGoosePublisherItem) == 0) {
    std::memset(&g.publisher, 0, sizeof g.publisher);
    std::memset(&g.publisherData, 0, sizeof g.publisherData);
    JellOlvAdat_Nev(kGoosePublisherItem, reinterpret_cast<uint8_t*>(&g.publisher), sizeof g.publisher);
    if (!VersionIs(g.publisher.version, kGoosePublisherVersion)) return 0;
    const int32_t n = std::clamp(g.publisher.entryCount, 0, kGooseMaxEntries);
    JellOlvAdat_Nev(kGoosePublisherDataItem, reinterpret_cast<uint8_t*>(&g.publisherData),
                    GoosePublisherDataLength(n));
    return 2;
  }
  if (std::strcmp(name, kGooseInputItem) == 0) {
    std::memset(&g.input, 0, sizeof g.input);
    std::memset(&g.inputData, 0, sizeof g.inputData);
    JellOlvAdat_Nev(kGooseInputItem, reinterpret_cast<uint8_t*>(&g.input), sizeof g.input);
    if (!VersionIs(g.input.version, kGooseInputVersion)) return 0;
    const int32_t n = std::clamp(g.input.entryCount, 0, kGooseMaxEntries);
    JellOlvAdat_Nev(kGooseInputDataItem, reinterpret_cast<uint8_t*>(&g.inputData), GooseInputDataLength(n));
    return 3;
  }
  if (std::strcmp(name, kGooseBusWireItem) == 0) {
    std::memset(&g.busWire, 0, sizeof g.busWire);
    JellOlvAdat_Nev(kGooseBusWireItem, reinterpret_cast<uint8_t*>(&g.busWire), sizeof g.busWire);
    if (!VersionIs(g.busWire.version, kGooseBusWireVersion)) return 0;
    return BusWireLineRead();
  }
  return 0;
}

void GooseBufferPlace(double x, double y, double angle) {
  DrawingDataAdress(0);
  set_draw_maszk(1);
  SetWriteGrafikType(kGooseGraphicType);
  SetTranszform(0, &x, &y, &angle);
  ScreenON();
  PastePlaceDraw(1, 1, 1);
  ScreenOFF();
  VirtON();
  PastePlaceDraw(1, 1, 0);
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(0);
  grafik_layers_clear();
}

GooseGroupSpot GooseIdentifiedGroupSpot() {
  GooseGroupSpot spot;
  DbElemReadAt(GetIndentJel());
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  spot.x = reference[0];
  spot.y = reference[1];
  spot.angle = reference[2];
  spot.layer = get_record_layer();
  return spot;
}

void GooseGroupReplace(const GooseGroupSpot& spot, const std::function<void()>& afterDelete,
                       const std::function<void()>& build) {
  BaseState* base = ModuleBaseState();
  double keptFactors[2] = {1.0, 1.0};
  if (base) {
    std::memcpy(keptFactors, base->PasteFactors, sizeof keptFactors);
    const double one[2] = {1.0, 1.0};
    std::memcpy(base->PasteFactors, one, sizeof one);
  }
  const int32_t keptLayer = GetWriteLayer();
  SetWriteLayer(spot.layer);
  DbEDelFromDraw(251);
  if (afterDelete) afterDelete();
  DrawingDataAdress(0);
  grafik_layers_clear();
  build();
  GooseBufferPlace(spot.x, spot.y, spot.angle);
  DrawingDataAdress(1);
  SetWriteLayer(keptLayer);
  SetWriteGrafikType(0);
  if (base) std::memcpy(base->PasteFactors, keptFactors, sizeof keptFactors);
}

namespace {

constexpr int32_t kNoElementQuestion = 2014, kDoneMessage = 114;
constexpr int32_t kQuestionIcon = 16;

}  // namespace

int32_t GoosePickCommandStart(int32_t command, int32_t prompt, int32_t (*step)()) {
  ProcessClear();
  PressedToolBar(command);
  ProcessItem(Point, nullptr, prompt, ModuleResourceInstance(), POINT_MODE_PICK);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  return CommandProcessing();
}

bool GoosePickedElement(int32_t command, double point[2], int* kind) {
  double entered[8] = {};
  const uint8_t status = GetPoint(entered);
  ProcessClear();
  // The graphic base's message clears the prompt of the finished step.
  const ApplDllVezMu* host = ModuleHost();
  MessageLine(kDoneMessage, host ? host->BaseResourceInstance : nullptr);
  if (status != 1) return false;
  PressedToolBar(command);
  point[0] = entered[0];
  point[1] = entered[1];
  const uint8_t found = IdSearchExistItem();
  *kind = found ? GooseElementCallback(found) : 0;
  return true;
}

bool GoosePickNothingGoesOn() {
  if (!SystemPathsWord(kPathsAskBeforeSave)) {
    MessageBeep(0);
    return true;
  }
  if (VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoElementQuestion, "", kQuestionIcon, 1) ==
      IDCANCEL) {
    EnabledToolBarAll();
    return false;
  }
  return true;
}
