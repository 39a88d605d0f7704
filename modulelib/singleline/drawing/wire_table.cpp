// The wire table's settings in the user settings file, the table drawn into the paste
// buffer from the field's wire types, its preview, and the step that places it with one
// point.
#include "singleline/wire_table.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "drawing_settings_record.h"
#include "singleline/element_edit_state.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "stores/field_records.h"
#include "symbols/symbol_place.h"
#include "singleline/table_drawing.h"
#include "text_measure.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;

namespace singleline {

namespace {

constexpr int32_t kPlanHeadLine = 186;
constexpr int32_t kCommandEnded = 114;
constexpr double kRealMinimum = 1.0, kRealMaximum = 200.0;
// The name column's margin and the sample line's inset from the column's edges.
constexpr double kNameInset = 1.5, kNameMargin = 3.0, kSampleInset = 5.0;

struct RealKey {
  const char* key;
  size_t offset;
};
constexpr RealKey kRealKeys[] = {
    {"WireNameWidht", offsetof(SinglWireTableSettings, nameWidth)},
    {"WireSignWidht", offsetof(SinglWireTableSettings, signWidth)},
    {"HeaderHeight", offsetof(SinglWireTableSettings, headerHeight)},
    {"DataHeight", offsetof(SinglWireTableSettings, dataHeight)},
};

double RealAt(const SinglWireTableSettings& s, size_t offset) {
  double v = 0;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&s) + offset, sizeof v);
  return v;
}
void RealSet(SinglWireTableSettings& s, size_t offset, double v) {
  std::memcpy(reinterpret_cast<uint8_t*>(&s) + offset, &v, sizeof v);
}

// A single-line row's mark: a sample line in its type's own line attribute.
void SampleLineDraw(int at, double left, double right, double y) {
  const FieldRecordStore& f = FieldRecords();
  if (at < 0 || at >= kWireTypesMaximum) return;
  LineAttrib line{};
  std::memcpy(&line, f.wireTypes.entry[at].lineAttribute, sizeof line);
  TableLineWrite(line, left + kSampleInset, y, right - kSampleInset, y);
}

void SingleLineHelp(HWND dialog) { SingleLineElementHelp(dialog, 200); }

int32_t PlaceEnd() {
  ProcessClear();
  if (const ApplDllVezMu* host = ModuleHost()) MessageLine(kCommandEnded, host->BaseResourceInstance);
  return 0;
}

}  // namespace

const WireTableKind& SingleLineWireTable() {
  static const WireTableKind kind{"SinglWireTable", "SinglWireTableHeadTxt", "SinglWireTableDataTxt",
                                  "SinglWireTableFrLine", "SinglWireTableDtLine", 80.0, false,
                                  SampleLineDraw, nullptr, nullptr, SingleLineHelp};
  return kind;
}

SinglWireData& SinglWire() {
  static SinglWireData data;
  return data;
}

void SinglWireBuiltInSettings(SinglWireTableSettings& s) {
  std::memset(&s, 0, sizeof s);
  s.dialogX = 76;
  s.dialogY = 82;
  s.autoNameWidth = 1;
  s.nameWidth = 50.0;
  s.signWidth = SinglWire().kind->signWidth;
  s.headerHeight = 5.0;
  s.dataHeight = 5.0;
  s.headText = TableTextAttrib(0, 1, 4, 2.25, 6.0);
  s.dataText = TableTextAttrib(2, 0, 3, 1.5, 5.0);
  s.frameLine = LineAttrib{0, 0, 4};
  s.dataLine = LineAttrib{0, 7, 1};
  s.valueDelta = 0.5;
}

void SinglWireBuiltInReset() {
  SinglWireData& d = SinglWire();
  SinglWireBuiltInSettings(d.settings);
  d.onlyThisPlace = 1;
}

void SinglWireSettingsRead() {
  SinglWireData& d = SinglWire();
  const WireTableKind& kind = *d.kind;
  const char* kSection = kind.section;
  if (d.settingsRead) return;
  d.settingsRead = true;
  char head[64] = {};
  PlanString(kPlanHeadLine, head, sizeof head);
  const std::string text = head[0] ? std::string(head) : std::string("Vezetékek:......"_cp.c_str());
  std::memset(d.headLine, 0, sizeof d.headLine);
  std::memcpy(d.headLine, text.data(), std::min<size_t>(text.size(), kSinglWireHeadLineMost));
  SinglWireTableSettings& s = d.settings;
  SinglWireBuiltInSettings(s);
  d.read = s;
  SinglWireTableSettings& r = d.read;
  auto valueDeltaRead = [&] {
    double delta = s.valueDelta, deltaKept = r.valueDelta;
    SettingDoubleRead(kSection, "ValueDelta", &delta, &deltaKept, 0.1, 5.0);
    s.valueDelta = delta;
    r.valueDelta = deltaKept;
  };
  if (kind.valueDeltaFirst) valueDeltaRead();
  SettingIntRead(kSection, "WireDlgX", &s.dialogX, &r.dialogX, 0, 4048);
  SettingIntRead(kSection, "WireDlgY", &s.dialogY, &r.dialogY, 0, 4048);
  SettingIntRead(kSection, "AutColumnWidht", &s.autoNameWidth, &r.autoNameWidth, 0, 1);
  for (const RealKey& k : kRealKeys) {
    double value = RealAt(s, k.offset), kept = RealAt(r, k.offset);
    SettingDoubleRead(kSection, k.key, &value, &kept, kRealMinimum, kRealMaximum);
    RealSet(s, k.offset, value);
    RealSet(r, k.offset, kept);
  }
  TextAttrib text1 = s.headText, kept1 = r.headText, text2 = s.dataText, kept2 = r.dataText;
  TextAttribSettingsRead(kind.headTextSection, &text1, &kept1);
  TextAttribSettingsRead(kind.dataTextSection, &text2, &kept2);
  s.headText = text1;
  r.headText = kept1;
  s.dataText = text2;
  r.dataText = kept2;
  LineAttrib line1 = s.frameLine, lkept1 = r.frameLine, line2 = s.dataLine, lkept2 = r.dataLine;
  LineAttribSettingsRead(kind.frameLineSection, &line1, &lkept1);
  LineAttribSettingsRead(kind.dataLineSection, &line2, &lkept2);
  s.frameLine = line1;
  r.frameLine = lkept1;
  s.dataLine = line2;
  r.dataLine = lkept2;
  if (!kind.valueDeltaFirst) valueDeltaRead();
  d.onlyThisPlace = d.onlyThisPlaceRead = 1;
  if (kind.placeUsageKnown)
    SettingIntRead(kSection, "OnlyThisPlace", &d.onlyThisPlace, &d.onlyThisPlaceRead, 0, 1);
}

void SinglWireSettingsWrite() {
  SinglWireData& d = SinglWire();
  const WireTableKind& kind = *d.kind;
  const char* kSection = kind.section;
  const SinglWireTableSettings& s = d.settings;
  const SinglWireTableSettings& r = d.read;
  if (kind.valueDeltaFirst) SettingDoubleWrite(kSection, "ValueDelta", r.valueDelta, s.valueDelta);
  SettingIntWrite(kSection, "WireDlgX", r.dialogX, s.dialogX);
  SettingIntWrite(kSection, "WireDlgY", r.dialogY, s.dialogY);
  SettingIntWrite(kSection, "AutColumnWidht", r.autoNameWidth, s.autoNameWidth);
  for (const RealKey& k : kRealKeys) SettingDoubleWrite(kSection, k.key, RealAt(r, k.offset), RealAt(s, k.offset));
  const TextAttrib head = s.headText, headRead = r.headText, data = s.dataText, dataRead = r.dataText;
  TextAttribSettingsWrite(kind.headTextSection, &headRead, &head);
  TextAttribSettingsWrite(kind.dataTextSection, &dataRead, &data);
  const LineAttrib frame = s.frameLine, frameRead = r.frameLine, row = s.dataLine, rowRead = r.dataLine;
  LineAttribSettingsWrite(kind.frameLineSection, &frameRead, &frame);
  LineAttribSettingsWrite(kind.dataLineSection, &rowRead, &row);
  if (!kind.valueDeltaFirst) SettingDoubleWrite(kSection, "ValueDelta", r.valueDelta, s.valueDelta);
  if (kind.placeUsageKnown) SettingIntWrite(kSection, "OnlyThisPlace", d.onlyThisPlaceRead, d.onlyThisPlace);
  d.read = d.settings;
  d.onlyThisPlaceRead = d.onlyThisPlace;
}

bool SinglWireTypesTake() {
  SinglWireData& d = SinglWire();
  d.typeNames.clear();
  d.typeAt.clear();
  WireTypesRead();
  WireTypesIndexBuild();
  const FieldRecordStore& f = FieldRecords();
  const int count = std::clamp<int>(f.wireTypes.count, 0, kWireTypesMaximum - 1);
  // The rows in the order of the types' numbers.
  for (int number = 1; number <= count; ++number) {
    const int at = f.wireTypeTable[number];
    if (at < 0 || at >= kWireTypesMaximum) continue;
    const WireTypeEntry& e = f.wireTypes.entry[at];
    d.typeNames.emplace_back(e.name, strnlen(e.name, sizeof e.name));
    d.typeAt.push_back(at);
  }
  d.typesTaken = true;
  return true;
}

void SinglWireTypesFree() {
  SinglWireData& d = SinglWire();
  d.typeNames.clear();
  d.typeAt.clear();
  d.typesTaken = false;
}

std::vector<size_t> SinglWireRowsListed() {
  const SinglWireData& d = SinglWire();
  const WireTableKind& kind = *d.kind;
  const bool placeOnly = kind.placeUsageKnown && d.onlyThisPlace && kind.placeUsageKnown();
  std::vector<size_t> rows;
  for (size_t i = 0; i < d.typeNames.size(); ++i)
    if (!placeOnly || kind.usedAtPlace(d.typeAt[i])) rows.push_back(i);
  return rows;
}

void SinglWireTableBuild() {
  SinglWireData& d = SinglWire();
  const SinglWireTableSettings& s = d.settings;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  SetWriteLayer(ActiveLayerGet());
  const std::vector<size_t> rows = SinglWireRowsListed();
  const int n = static_cast<int>(rows.size());
  double a = s.nameWidth;
  if (s.autoNameWidth) {
    a = kNameMargin;
    for (const size_t i : rows) a = std::max(a, kNameMargin + TableTextLength(s.dataText, d.typeNames[i]));
  }
  const double b = a + s.signWidth;
  const double v = s.headerHeight, u = s.dataHeight;
  const double height = -(n * u + v);
  d.tableWidth = b;
  d.tableHeight = height;
  if (BaseState* st = ModuleBaseState()) {
    st->PasteFrame[0] = 0.0;
    st->PasteFrame[1] = height;
    st->PasteFrame[2] = b;
    st->PasteFrame[3] = 0.0;
  }
  const double rectangle[10] = {0, 0, b, 0, b, height, 0, height, 0, 0};
  SetLine(&s.frameLine, 5, rectangle);
  record_write(REC_POLYLINE);
  TableLineWrite(s.frameLine, 0, -v, b, -v);
  TableLineWrite(s.dataLine, a, -v, a, height);
  for (int k = 1; k < n; ++k) TableLineWrite(s.dataLine, 0, -v - k * u, b, -v - k * u);
  TextAttrib head = s.headText;
  head.alignment = 4;
  TableTextWrite(head, b / 2, -v / 2, std::string(d.headLine, strnlen(d.headLine, sizeof d.headLine)));
  TextAttrib row = s.dataText;
  row.alignment = 3;
  for (int k = 0; k < n; ++k) {
    const double y = -v - u * (k + 0.5);
    const size_t i = rows[static_cast<size_t>(k)];
    TableTextWrite(row, kNameInset, y, d.typeNames[i]);
    d.kind->markDraw(d.typeAt[i], a, a + s.signWidth, y);
  }
  DrawingDataAdress(1);
}

void SinglWirePreview(HWND dialog, int32_t control) {
  if (control != kSinglWirePreviewControl) return;
  BaseState* st = ModuleBaseState();
  double factors[2] = {1.0, 1.0};
  if (st) {
    std::memcpy(factors, st->PasteFactors, sizeof factors);
    st->PasteFactors[0] = st->PasteFactors[1] = 1.0;
  }
  SinglWireTableBuild();
  BlokkExamplePaint(dialog, control, 1);
  if (st) std::memcpy(st->PasteFactors, factors, sizeof factors);
}

int32_t SinglWirePlaceStep() {
  double point[8] = {};
  if (GetPoint(point) == 1) TablePastePlace(point);
  return PlaceEnd();
}

}  // namespace singleline
