// The connection tables: their settings, drawing, items and search.
#include "connectiontables/connection_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "output_targets.h"
#include "packed_field.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/project_state.h"
#include "logicalnodes/table_kit.h"
#include "text_measure.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace connectiontables {

namespace {

ConnectionTableKind& KindSlot() {
  static ConnectionTableKind kind;
  return kind;
}
const char* Section() { return KindSlot().section; }
const char* Section2() { return KindSlot().section2; }
// Text alignment: the left end of the text, centred on its line.
constexpr int32_t kLeftMiddle = 3, kCentreMiddle = 4;

struct SettingsStore {
  bool read = false;
  ConnectionTableGeneral current;
  ConnectionTableGeneral saved;
};

SettingsStore& Store() {
  static SettingsStore store;
  return store;
}

double Scale() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* h = host ? host->DrawingSettingsRecord : nullptr;
  return h && h->DrawingScale > 0 ? h->DrawingScale : 1.0;
}

double TextLength(const TextAttrib& attrib, const char* text) {
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text, static_cast<int32_t>(std::strlen(text)));
}

void LineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void TextWrite(const TextAttrib& attrib, double x, double y, const char* text) {
  const size_t n = strnlen(text, MAX_RECORD_TEXT_CHARS);
  if (n == 0) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(n), position, text);
  record_write(REC_TEXT);
}

std::string NameOf(const ConnectionTableRow& row) { return std::string(row.name, strnlen(row.name, sizeof row.name)); }

// One field of the packed settings read with its saved copy, through locals.
template <typename T, typename ReadField>
void FieldRead(const char* section, ConnectionTableSettings& current, ConnectionTableSettings& saved,
               T ConnectionTableSettings::*field, ReadField read) {
  T value = PackedGet(current, field), kept = PackedGet(saved, field);
  read(section, &value, &kept);
  std::memcpy(&(current.*field), &value, sizeof value);
  std::memcpy(&(saved.*field), &kept, sizeof kept);
}

void Read(ConnectionTableGeneral& c, ConnectionTableGeneral& s) {
  ConnectionTableSettings& cs = c.settings;
  ConnectionTableSettings& ss = s.settings;
  const struct {
    const char* key;
    size_t offset;
    double minimum, maximum;
  } doubles[] = {{"HeadSize", offsetof(ConnectionTableSettings, headerHeight), kTableHeightMin, kTableHeightMax},
                 {"Rowsize", offsetof(ConnectionTableSettings, rowHeight), kTableHeightMin, kTableHeightMax},
                 {"Vonalhasabszelmm", offsetof(ConnectionTableSettings, lineColumnWidth), kTableWidthMin, kTableWidthMax},
                 {"Nevhasabszelmm", offsetof(ConnectionTableSettings, nameColumnWidth), kTableWidthMin, kTableWidthMax}};
  for (const auto& d : doubles) {
    auto* current = reinterpret_cast<uint8_t*>(&cs) + d.offset;
    auto* saved = reinterpret_cast<uint8_t*>(&ss) + d.offset;
    double value = 0, kept = PackedLoad<double>(saved);
    SettingDoubleRead(Section(), d.key, &value, &kept, d.minimum, d.maximum);
    PackedStore<double>(current, value);
    PackedStore<double>(saved, kept);
  }
  FieldRead(Section(), cs, ss, &ConnectionTableSettings::autoNameColumn,
            [](const char* section, int32_t* v, int32_t* k) { SettingIntRead(section, "Hasabszel", v, k, 0, 1); });
  FieldRead(Section(), cs, ss, &ConnectionTableSettings::ownSettings,
            [](const char* section, int32_t* v, int32_t* k) { SettingIntRead(section, "FeatureHandling", v, k, 0, 1); });
  SettingIntRead(Section(), "PlaceStyle", &c.placeStyle, &s.placeStyle, 0, 1);
  SettingTextRead(Section(), "HeaderText", cs.header, ss.header, sizeof cs.header);
  FieldRead(Section(), cs, ss, &ConnectionTableSettings::frameLine, LineAttribSettingsRead);
  FieldRead(Section2(), cs, ss, &ConnectionTableSettings::rowLine, LineAttribSettingsRead);
  FieldRead(Section(), cs, ss, &ConnectionTableSettings::headerText, TextAttribSettingsRead);
  FieldRead(Section2(), cs, ss, &ConnectionTableSettings::rowText, TextAttribSettingsRead);
}

}  // namespace

void ConnectionTableKindSet(const ConnectionTableKind& kind) { KindSlot() = kind; }
const ConnectionTableKind& ConnectionTableKindOf() { return KindSlot(); }

bool operator==(const ConnectionTableRows& a, const ConnectionTableRows& b) {
  if (a.count != b.count) return false;
  const int32_t n = std::clamp(a.count, 0, kConnectionTableSlots);
  return std::memcmp(a.row, b.row, sizeof(ConnectionTableRow) * static_cast<size_t>(n)) == 0;
}

ConnectionTableSettings ConnectionTableDefaults() {
  ConnectionTableSettings s{};
  s.frameLine = LineAttrib{0, 0, 4};
  s.rowLine = LineAttrib{0, 0, 1};
  s.headerText.color = 0;
  s.headerText.alignment = kCentreMiddle;
  s.headerText.width = 1.5;
  s.headerText.height = 3.0;
  s.rowText.color = 1;
  s.rowText.alignment = kLeftMiddle;
  s.rowText.width = 1.5;
  s.rowText.height = 3.0;
  s.headerHeight = 5.0;
  s.rowHeight = 4.0;
  s.autoNameColumn = 1;
  s.lineColumnWidth = 50.0;
  s.nameColumnWidth = 20.0;
  const ConnectionTableKind& kind = KindSlot();
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(kind.headerTextId), s.header, sizeof s.header) <= 0 &&
      kind.headerDefault)
    std::snprintf(s.header, sizeof s.header, "%s", kind.headerDefault);
  s.ownSettings = 0;
  return s;
}

ConnectionTableGeneral& ConnectionTableSettingsRead() {
  SettingsStore& store = Store();
  if (store.read) return store.current;
  store.current.settings = ConnectionTableDefaults();
  store.current.placeStyle = 0;
  store.saved = store.current;
  Read(store.current, store.saved);
  store.read = true;
  return store.current;
}

void ConnectionTableSettingsWrite() {
  SettingsStore& store = Store();
  if (!store.read) return;
  ConnectionTableSettings& c = store.current.settings;
  ConnectionTableSettings& s = store.saved.settings;
  SettingDoubleWrite(Section(), "HeadSize", s.headerHeight, c.headerHeight);
  SettingDoubleWrite(Section(), "Rowsize", s.rowHeight, c.rowHeight);
  SettingIntWrite(Section(), "Hasabszel", s.autoNameColumn, c.autoNameColumn);
  SettingDoubleWrite(Section(), "Vonalhasabszelmm", s.lineColumnWidth, c.lineColumnWidth);
  SettingDoubleWrite(Section(), "Nevhasabszelmm", s.nameColumnWidth, c.nameColumnWidth);
  SettingTextWrite(Section(), "HeaderText", s.header, c.header);
  SettingIntWrite(Section(), "FeatureHandling", s.ownSettings, c.ownSettings);
  SettingIntWrite(Section(), "PlaceStyle", store.saved.placeStyle, store.current.placeStyle);
  const LineAttrib frame = s.frameLine, frameNow = c.frameLine, row = s.rowLine, rowNow = c.rowLine;
  LineAttribSettingsWrite(Section(), &frame, &frameNow);
  LineAttribSettingsWrite(Section2(), &row, &rowNow);
  const TextAttrib header = s.headerText, headerNow = c.headerText, text = s.rowText, textNow = c.rowText;
  TextAttribSettingsWrite(Section(), &header, &headerNow);
  TextAttribSettingsWrite(Section2(), &text, &textNow);
  store.saved = store.current;
}

void ConnectionTableSettingsForget() { Store() = SettingsStore{}; }

void ConnectionTableRowAppend(ConnectionTableRows& rows, const char* name, size_t nameSize, const LineAttrib& line) {
  if (rows.count < 0 || rows.count >= kConnectionTableSlots) return;
  ConnectionTableRow& row = rows.row[rows.count++];
  std::memset(row.name, 0, sizeof row.name);
  std::memcpy(row.name, name, std::min(nameSize, sizeof row.name - 1));
  row.line = line;
}

namespace {

std::string HeaderOf(const ConnectionTableSettings& w) { return std::string(w.header, strnlen(w.header, sizeof w.header)); }

void FrameWrite(const LineAttrib& line, double w, double h) {
  const double frame[10] = {0, 0, 0, h, w, h, w, 0, 0, 0};
  SetLine(&line, 5, frame);
  record_write(REC_POLYLINE);
}

// The legend of the wires: the names at the left, their line samples in the column
// after them, a margin of 2 on paper around both; the header
// centred over the whole width. The table's width and height.
void NamesFirstDraw(const ConnectionTableSettings& w, const ConnectionTableRows& rows, int32_t n, double& total,
                    double& h) {
  const double scale = Scale();
  const double hs = w.headerHeight / scale, rs = w.rowHeight / scale, lw = w.lineColumnWidth / scale;
  const double p = 2.0 / scale;
  TextAttrib rowText = w.rowText, headerText = w.headerText;
  rowText.alignment = kLeftMiddle;
  headerText.alignment = kCentreMiddle;
  double nw = w.nameColumnWidth / scale;
  if (w.autoNameColumn) {
    nw = 0.0;
    for (int32_t i = 0; i < n; ++i) nw = std::max(nw, TextLength(rowText, NameOf(rows.row[i]).c_str()));
  }
  const std::string headerString = HeaderOf(w);
  const char* header = headerString.c_str();
  h = n * rs + hs;
  total = std::max(TextLength(headerText, header), nw + lw);
  const LineAttrib frameLine = w.frameLine, rowLine = w.rowLine;
  FrameWrite(frameLine, total, h);
  // Without rows the table is its header: no head line along its frame, no column.
  if (n > 0) {
    LineWrite(frameLine, 0, h - hs, total, h - hs);
    LineWrite(rowLine, nw + p, 0, nw + p, h - hs);
  }
  TextWrite(headerText, total / 2, h - hs / 2, header);
  for (int32_t i = 1; i < n; ++i) LineWrite(rowLine, 0, h - hs - i * rs, total, h - hs - i * rs);
  for (int32_t j = 0; j < n; ++j) {
    const double middle = h - hs - rs / 2 - j * rs;
    TextWrite(rowText, p, middle, NameOf(rows.row[j]).c_str());
    LineWrite(rows.row[j].line, nw + 2 * p, middle, total - p, middle);
  }
}

}  // namespace

void ConnectionTableBuild(const ConnectionTableSettings& settings, const ConnectionTableRows& rows) {
  const int32_t n = std::clamp(rows.count, 0, kConnectionTableSlots);
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  double total = 0, h = 0;
  NamesFirstDraw(settings, rows, n, total, h);
  DbElemHeaderReset();
  const ConnectionTableKind& kind = KindSlot();
  JellDataAppend(kind.typeName, reinterpret_cast<const uint8_t*>(kConnectionTableVersion),
                 sizeof kConnectionTableVersion);
  JellDataAppend(kind.settingsItem, reinterpret_cast<const uint8_t*>(&settings), sizeof settings);
  std::vector<uint8_t> data(sizeof(int32_t) + sizeof(ConnectionTableRow) * static_cast<size_t>(n));
  std::memcpy(data.data(), &n, sizeof n);
  std::memcpy(data.data() + sizeof n, rows.row, sizeof(ConnectionTableRow) * static_cast<size_t>(n));
  JellDataAppend(kind.rowsItem, data.data(), static_cast<int32_t>(data.size()));
  const double extent[4] = {0, 0, total, h};
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(extent, reference);
  DbElemNamesSet(kind.typeName, "", "");
  RecordsToDbElem(kind.graphicType);
  if (ModuleBaseState()) {
    BaseState* s = ModuleBaseState();
    s->PasteFrame[0] = 0.0;
    s->PasteFrame[1] = 0.0;
    s->PasteFrame[2] = total;
    s->PasteFrame[3] = h;
  }
  DrawingDataAdress(1);
}

namespace {

// Calls `onGroup` with the address of each live table group of the current drawing.
template <typename OnGroup>
void TableGroupsWalk(OnGroup onGroup) {
  ApplDllVezMu* host = ModuleHost();
  const std::vector<int32_t> groups = logicalnodes::TableGroupsOfType(KindSlot().graphicType);
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  for (int32_t address : groups)
    if (!onGroup(address)) break;
  if (host) host->GroupSkipMode = skip;
}

// Another module's element may share the graphic type: only the type name makes it ours.
bool IsConnectionTableAt(int32_t address) {
  if (!DbElemReadAt(address)) return false;
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  return std::strcmp(name, KindSlot().typeName) == 0;
}

}  // namespace

bool ConnectionTableScanPage(ConnectionTableFound& found) {
  bool any = false;
  TableGroupsWalk([&](int32_t address) {
    if (!IsConnectionTableAt(address)) return true;
    set_record_adress(address);
    found.layer = get_record_layer();
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    found.position[0] = reference[0];
    found.position[1] = reference[1];
    found.angle = reference[2];
    ConnectionTableSettings settings{};
    found.hasSettings = JellOlvAdat_Nev(KindSlot().settingsItem, reinterpret_cast<uint8_t*>(&settings),
                                        sizeof settings) == static_cast<int32_t>(sizeof settings);
    if (found.hasSettings) found.settings = settings;
    found.rows = ConnectionTableRows{};
    std::vector<uint8_t> data(sizeof(int32_t) + sizeof found.rows.row);
    const int32_t length = JellOlvAdat_Nev(KindSlot().rowsItem, data.data(), static_cast<int32_t>(data.size()));
    int32_t count = 0;
    if (length >= static_cast<int32_t>(sizeof count)) std::memcpy(&count, data.data(), sizeof count);
    // A count that its rows do not follow is no count.
    const int32_t whole = (length - static_cast<int32_t>(sizeof count)) / static_cast<int32_t>(sizeof(ConnectionTableRow));
    if (count >= 0 && count <= kConnectionTableSlots && count <= whole) {
      found.rows.count = count;
      std::memcpy(found.rows.row, data.data() + sizeof count, sizeof(ConnectionTableRow) * static_cast<size_t>(count));
    }
    any = true;
    return false;
  });
  return any;
}

int32_t ConnectionTableRemoveFromPage() {
  std::vector<logicalnodes::TableMember> members;
  logicalnodes::TableGroupMembers(KindSlot().graphicType, members);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  int32_t removed = 0, depth = 0;
  bool ours = false;
  for (const logicalnodes::TableMember& m : members) {
    if (depth == 0) {
      ours = IsConnectionTableAt(m.address);
      removed += ours ? 1 : 0;
    }
    if (m.type == REC_GROUP_START) ++depth;
    if (m.type == REC_GROUP_END) --depth;
    if (ours) set_record_sign(0, m.address);
  }
  if (host) host->GroupSkipMode = skip;
  return removed;
}

void ConnectionTableHighlight(bool on) { logicalnodes::TableGroupsHighlight(KindSlot().graphicType, on); }

void ConnectionTableMarkWires(uint8_t* marks) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t slot = GetGrafikType() - kConnectionTableWireType;
    if (slot >= 0 && slot < kConnectionTableSlots) marks[slot] = 1;
  }
  if (host) host->GroupSkipMode = skip;
}

namespace {

ConnectionTableSearch* g_search = nullptr;
int32_t g_removed = 0;

void SearchOnPage(int32_t pageIndex, int32_t) {
  ConnectionTableSearch& search = *g_search;
  ConnectionTableMarkWires(search.marks);
  if (search.table.page != 0) return;
  ConnectionTableFound found;
  if (!ConnectionTableScanPage(found)) return;
  found.page = pageIndex + 1;
  search.table = found;
}

void RemoveOnPage(int32_t pageIndex, int32_t) {
  const int32_t removed = ConnectionTableRemoveFromPage();
  if (removed == 0) return;
  g_removed += removed;
  const int32_t page = pageIndex + 1;
  if (page == CurrentFieldState().pageNumber) {
    CurrentFieldState().changed = 1;
  } else {
    SavePageDrawing(page);
  }
}

}  // namespace

void ConnectionTableSearchLoaded(ConnectionTableSearch& search) {
  search = ConnectionTableSearch{};
  g_search = &search;
  ForEachPageInMemory(SearchOnPage);
  g_search = nullptr;
}

int32_t ConnectionTableRemoveFromLoaded() {
  g_removed = 0;
  ForEachPageInMemory(RemoveOnPage);
  return g_removed;
}

void ConnectionTableEditOpen(ConnectionTableEdit& edit, const ConnectionTableSettings& general) {
  edit = ConnectionTableEdit{};
  edit.general = general;
  edit.start = general;
  edit.defaults = ConnectionTableDefaults();
  edit.current = general;
  edit.current.ownSettings = 0;
  edit.own = edit.current;
  edit.read = edit.current;
}

void ConnectionTableEditTableFound(ConnectionTableEdit& edit, const ConnectionTableSettings& table) {
  edit.tableExists = true;
  edit.read = table;
  if (table.ownSettings == 1) {
    edit.own = table;
    edit.current = table;
  } else {
    edit.own = edit.current;
  }
}

void ConnectionTableEditOwn(ConnectionTableEdit& edit, bool own) {
  if (own == (edit.current.ownSettings == 1)) return;
  if (own) {
    edit.general = edit.current;
    edit.current = edit.own;
    edit.current.ownSettings = 1;
  } else {
    edit.own = edit.current;
    edit.current = edit.general;
    edit.current.ownSettings = 0;
  }
}

void ConnectionTableEditCancel(ConnectionTableEdit& edit) { edit.general = edit.start; }

void ConnectionTableEditEnd(ConnectionTableEdit& edit) {
  if (edit.current.ownSettings == 1) {
    edit.own = edit.current;
  } else {
    edit.general = edit.current;
  }
}

namespace {

size_t OffsetOf(int32_t value) {
  switch (value) {
    case kRowHeight: return offsetof(ConnectionTableSettings, rowHeight);
    case kLineColumn: return offsetof(ConnectionTableSettings, lineColumnWidth);
    case kNameColumn: return offsetof(ConnectionTableSettings, nameColumnWidth);
    default: return offsetof(ConnectionTableSettings, headerHeight);
  }
}

}  // namespace

double ConnectionTableValueGet(const ConnectionTableSettings& settings, int32_t value) {
  return PackedLoad<double>(reinterpret_cast<const uint8_t*>(&settings) + OffsetOf(value));
}

void ConnectionTableValueSet(ConnectionTableSettings& settings, int32_t value, double number) {
  PackedStore<double>(reinterpret_cast<uint8_t*>(&settings) + OffsetOf(value), number);
}

namespace {

struct Limits {
  double minimum, maximum;
  bool heightRule;   // a step to 30.5 or more is refused
};

Limits LimitsOf(int32_t value) {
  return value == kHeaderHeight || value == kRowHeight ? Limits{kTableHeightMin, kTableHeightMax, true}
                                                       : Limits{kTableWidthMin, kTableWidthMax, false};
}

double Get(const ConnectionTableSettings& settings, int32_t value) { return ConnectionTableValueGet(settings, value); }
void Set(ConnectionTableSettings& settings, int32_t value, double number) { ConnectionTableValueSet(settings, value, number); }

}  // namespace

bool ConnectionTableStepAllowed(const ConnectionTableSettings& settings, int32_t value, int32_t direction) {
  const Limits limits = LimitsOf(value);
  const double next = Get(settings, value) + (direction > 0 ? kTableStep : -kTableStep);
  if (next < limits.minimum - 1e-9) return false;
  return limits.heightRule ? next < limits.maximum + kTableStep - 1e-9 : next <= limits.maximum + 1e-9;
}

bool ConnectionTableValueStep(ConnectionTableSettings& settings, int32_t value, int32_t direction) {
  if (!ConnectionTableStepAllowed(settings, value, direction)) return false;
  const Limits limits = LimitsOf(value);
  Set(settings, value, std::clamp(Get(settings, value) + (direction > 0 ? kTableStep : -kTableStep), limits.minimum,
                                  limits.maximum));
  return true;
}

bool ConnectionTableValueCorrect(ConnectionTableSettings& settings, int32_t value) {
  const Limits limits = LimitsOf(value);
  const double now = Get(settings, value);
  const double corrected = std::clamp(now, limits.minimum, limits.maximum);
  if (corrected == now) return false;
  Set(settings, value, corrected);
  return true;
}

}  // namespace connectiontables
