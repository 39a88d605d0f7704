// The IEC 61850 check of the single-line pages.
#include "drawing/iec_check.h"
#include "base/monoline_module_state.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/page_fields.h"
#include "elements/iec_layers.h"
#include "plans/error_log.h"
#include "plans/log_job_options.h"
#include "plans/page_context.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "qualified_db.h"
#include "base/variants.h"
#include "paths.h"
#include "base_state.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"
#include "symbols/symbol_place.h"
#include "utilitymode/utility_mode.h"
#include "plans/page_progress.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A finding of an element off its IEC layer: the layer it stands on goes into the log.
IecCheckFinding LayerFinding(int32_t id, double x, double y) {
  const int32_t layer = get_record_layer();
  const LayerTable* layers = IecDrawingLayers();
  std::string name;
  if (layers && layer >= 1 && layer <= LAYER_COUNT)
    name.assign(layers->Names[layer - 1], strnlen(layers->Names[layer - 1], LAYER_NAME_SIZE));
  char line[96];
  std::snprintf(line, sizeof line, "   %s %s", "Réteg:.."_cp.c_str(), name.c_str());
  return {id, x, y, line};
}

constexpr int32_t kUnnamedBusWire = 2132, kBusBarLayer = 2310, kDeviceWithoutSymbol = 2162, kNoSymbolNumber = 2155;
constexpr int32_t kDeviceLayer = 2308, kDrawnTwice = 2156, kPlacementDiffers = 2157, kWithoutType = 2128;
constexpr int32_t kSymbolLayer = 2309;
constexpr int32_t kSymbolMissing = 2152, kSymbolUnnamed = 2153, kSymbolNameDiffers = 2154;
constexpr int32_t kPlainMissing = 2159, kPlainUnnamed = 2160, kPlainNameDiffers = 2161;
constexpr int32_t kSymbolDatabaseClosed = 2006, kDeviceDatabaseClosed = 2001;
// The device catalogue the check reads the devices' types from, beside the symbols.
constexpr int kDeviceDatabaseUnit = 2;
constexpr int32_t kCloseCaption = 153;   // electrical string
constexpr int32_t kTitle = 26002, kDone = 26001, kStopped = 25007, kErrorCount = 25008;
constexpr double kSamePlace = 0.01;
// The IEC layer names' order: field boundaries, field names, devices, bus bars, lines,
// bus bar junctions, line junctions, unidentified symbols.
constexpr int kOutlinesName = 0, kIdentifiersName = 1, kDevicesName = 2, kBusBarsName = 3, kLinesName = 4;
constexpr int kBusBarJunctionsName = 5, kLineJunctionsName = 6, kSymbolsName = 7;
constexpr int32_t kLineInNoField = 2171, kLineInTwoFields = 2172, kJunctionInNoField = 2173;
constexpr int32_t kJunctionTwice = 2168, kLineTwice = 2169, kBusBarTwice = 2170, kJunctionUnjoined = 2174;
constexpr int32_t kDeviceInNoField = 2140, kDeviceInOtherField = 2138, kDeviceNotMet = 2158;

std::atomic<int32_t> g_running{0};

// The drawing's layer of an IEC layer name (1-255), -1 when the drawing has none.
int32_t IecLayer(const int32_t* indices, int name) { return indices[name] >= 0 ? indices[name] + 1 : -1; }

// What the page's bus bars, connecting lines and junctions make of the substation
// model: a segment drawn twice and a junction set twice are faults of the model, and so
// is a junction that joins nothing.
struct PageModel {
  std::vector<std::pair<GeoPoint, GeoPoint>> busBars;
  std::vector<std::pair<GeoPoint, GeoPoint>> lines;
  std::vector<GeoPoint> junctions;
};

bool Near(GeoPoint a, GeoPoint b) { return std::hypot(a.x - b.x, a.y - b.y) <= kSamePlace; }

// The polyline's segments into the list, each one that coincides with a listed one
// reported; nothing is added when every segment did.
void ChainAdd(std::vector<std::pair<GeoPoint, GeoPoint>>& list, const std::vector<double>& points, int32_t count,
              int32_t id, std::vector<IecCheckFinding>& out) {
  std::vector<std::pair<GeoPoint, GeoPoint>> added;
  for (int32_t i = 0; i + 1 < count; ++i) {
    const GeoPoint a{points[2 * i], points[2 * i + 1]}, b{points[2 * i + 2], points[2 * i + 3]};
    bool twice = false;
    for (const auto& [p, q] : list) twice = twice || (Near(a, p) && Near(b, q)) || (Near(a, q) && Near(b, p));
    if (twice)
      out.push_back({id, a.x, a.y});
    else
      added.emplace_back(a, b);
  }
  list.insert(list.end(), added.begin(), added.end());
}

bool OnAny(const std::vector<std::pair<GeoPoint, GeoPoint>>& list, GeoPoint p) {
  for (const auto& [a, b] : list) {
    GeoPoint foot;
    if (PointNearSegment(a, b, p, foot, kSamePlace)) return true;
  }
  return false;
}

void BusBarCheck(int32_t type, std::vector<IecCheckFinding>& out, const int32_t* indices, PageModel& model) {
  LineAttrib attrib{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, &count, points.data());
  ChainAdd(model.busBars, points, count, kBusBarTwice, out);
  const double x = count > 0 ? points[0] : 0, y = count > 0 ? points[1] : 0;
  const int32_t wire = type - kBusBarTypeFirst;
  const BusWireRecord& wires = FieldRecords().busWires;
  const std::string name(wires.name[wire], strnlen(wires.name[wire], sizeof wires.name[wire]));
  if (name.empty() || name == "?" || wires.order[wire] == 0) out.push_back({kUnnamedBusWire, x, y});
  if (get_record_layer() != IecLayer(indices, kBusBarsName)) out.push_back(LayerFinding(kBusBarLayer, x, y));
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The symbol in its database against the name it was drawn or recorded with: missing,
// without a name, or named otherwise.
void SymbolNameCheck(int32_t symbol, const std::string& recorded, const int32_t* ids, IecSymbolNameProc nameOf,
                     double x, double y, std::vector<IecCheckFinding>& out) {
  char name[37] = {};
  if (!nameOf || nameOf(symbol, name) != 0) {
    out.push_back({ids[0], x, y});
    return;
  }
  const std::string stored = Text(name, 36);
  if (stored.empty())
    out.push_back({ids[1], x, y});
  else if (stored != recorded)
    out.push_back({ids[2], x, y});
}

void DeviceCheck(int32_t page, uint8_t* seen, std::vector<IecCheckFinding>& out, const int32_t* indices,
                 IecSymbolNameProc nameOf) {
  const int32_t layer = get_record_layer();
  SingleLinePlacementData placing{};
  JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
  const double x = placing.x, y = placing.y;
  if (layer != IecLayer(indices, kDevicesName)) out.push_back(LayerFinding(kDeviceLayer, x, y));
  const int32_t device = placing.device;
  if (device < 1 || device > kIecCheckDevices || ApparatusRecordRead(FieldUnit().unit, device, 0, 0) < 0) {
    out.push_back({kDeviceWithoutSymbol, x, y});
    return;
  }
  const ApparatusRecord& r = Apparatus().record;
  if (r.singleLineSymbol < 1) {
    out.push_back({kDeviceWithoutSymbol, x, y});
    out.push_back({kNoSymbolNumber, x, y});
  } else {
    static const int32_t kIds[3] = {kSymbolMissing, kSymbolUnnamed, kSymbolNameDiffers};
    SymbolNameCheck(r.singleLineSymbol, Text(r.singleLineSymbolName, sizeof r.singleLineSymbolName), kIds, nameOf,
                    x, y, out);
  }
  if (seen[device] == 2) out.push_back({kDrawnTwice, x, y});
  seen[device] = 2;
  if (r.singleLinePage != page || std::fabs(r.singleLineX - x) > kSamePlace || std::fabs(r.singleLineY - y) > kSamePlace ||
      std::fabs(r.singleLineAngle - placing.angle) > kSamePlace)
    out.push_back({kPlacementDiffers, x, y});
  const int32_t field = FindVectorItemAtPoint(x, y);
  if (field < 0)
    out.push_back({kDeviceInNoField, x, y});
  else if (r.place > 0 && PlaceFieldIndex(r.place - 1) != field)
    out.push_back({kDeviceInOtherField, x, y});
  if (r.typeNumber < 1) out.push_back({kWithoutType, x, y});
}

// The field's designation up to its first '.': fields whose names agree so far are one.
std::string FieldStem(int32_t field) {
  const char* name = ProjectFieldNames().designation[field];
  const std::string whole(name, strnlen(name, sizeof ProjectFieldNames().designation[field]));
  return whole.substr(0, whole.find('.'));
}

// A connecting line joins elements of one field: one of its points lies in a field, and
// all that do lie in the same one.
void ConnectingLineCheck(std::vector<IecCheckFinding>& out, PageModel& model) {
  LineAttrib attrib{};
  int32_t count = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  GetLine(&attrib, &count, points.data());
  if (count < 1) return;
  ChainAdd(model.lines, points, count, kLineTwice, out);
  std::string stem;
  bool found = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t field = FindVectorItemAtPoint(points[2 * i], points[2 * i + 1]);
    if (field < 0) continue;
    if (found && FieldStem(field) != stem) {
      out.push_back({kLineInTwoFields, points[0], points[1]});
      return;
    }
    found = true;
    stem = FieldStem(field);
  }
  if (!found) out.push_back({kLineInNoField, points[0], points[1]});
}

void JunctionCheck(std::vector<IecCheckFinding>& out, PageModel& model) {
  SymbolAttrib attrib{};
  double at[2] = {}, angle = 0;
  GetSymbol(&attrib, at, &angle);
  const GeoPoint p{at[0], at[1]};
  if (FindVectorItemAtPoint(p.x, p.y) < 0) {
    out.push_back({kJunctionInNoField, p.x, p.y});
    return;
  }
  for (const GeoPoint& q : model.junctions)
    if (Near(p, q)) {
      out.push_back({kJunctionTwice, p.x, p.y});
      return;
    }
  model.junctions.push_back(p);
}

void SymbolCheck(std::vector<IecCheckFinding>& out, const int32_t* indices, IecSymbolNameProc nameOf) {
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) <
          static_cast<int32_t>(sizeof item) ||
      item.kind != kSymbolSingleLine || item.number < 1)
    return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  if (get_record_layer() != IecLayer(indices, kSymbolsName))
    out.push_back(LayerFinding(kSymbolLayer, reference[0], reference[1]));
  static const int32_t kIds[3] = {kPlainMissing, kPlainUnnamed, kPlainNameDiffers};
  SymbolNameCheck(item.number, Text(name, 36), kIds, nameOf, reference[0], reference[1], out);
}

// The names of the module's own symbol database (unit 5) and of the qualified one.
int DatabaseSymbolName(int32_t symbol, char* name) {
  const SingleLineSymbolSource source = SingleLineSymbolSourceOf(symbol);
  int unit = kSingleLineSymbolUnit;
  if (source.qualified) {
    Ell* ell = ModuleEll();
    auto* table = ell ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
    unit = table ? table->Symbol[kSymbolSingleLine - kSymbolCircuit].Unit : 0;
    if (unit < 17 || unit > 127) return -1;
  }
  return DataBaseNameRead(unit, 1, source.element, name, 36) == 0 ? 0 : -1;
}

// Segbase's complaints during the check go into the log, not into boxes of the worker.
void ErrorsIntoLog(int, const char* message) { ErrorLogAppendText(message ? message : ""); }

// A finding in the log: its message, the page and position as detail lines, and the
// location the log viewer opens in the single-line module (plan kind 3).
void ReportAt(int32_t id, int32_t page, double x, double y, const std::string& detail = {}) {
  constexpr int32_t kSingleLinePlanKind = 3;
  ErrorListAddMessage(id, -1, 0, 0);
  char line[128];
  std::snprintf(line, sizeof line, "   %s %i.%s [X=%6.2f, Y=%6.2f]", "Hely:", page, "lap..", x, y);
  HibaNaplo(kErrorContinuation, line);
  if (!detail.empty()) HibaNaplo(kErrorContinuation, detail.c_str());
  char place[256];
  ErrorPointRefFormat(page, x, y, place, sizeof place);
  ErrorListAddLocation(place, kSingleLinePlanKind, FieldUnit().currentField, 0, page, x, y);
}

void Report(int32_t page, const std::vector<IecCheckFinding>& findings) {
  for (const IecCheckFinding& f : findings) ReportAt(f.id, page, f.x, f.y, f.detail);
}

}  // namespace

std::vector<IecCheckFinding> IecSingleLinePageFindings(int32_t page, uint8_t* seen, IecSymbolNameProc nameOf) {
  std::vector<IecCheckFinding> out;
  int32_t indices[kIecSingleLineLayers];
  IecLayerIndicesResolve(indices);
  // First the page's fields, which the elements are then found in.
  // Lines and texts of the drawing's first layer are taken as outlines and identifiers too.
  const PageFieldLayers fieldLayers{{1, IecLayer(indices, kOutlinesName)}, {IecLayer(indices, kIdentifiersName)}};
  for (const PageFieldFinding& f : PageFieldFindingsCollect(fieldLayers)) out.push_back({f.id, f.x, f.y});
  const int32_t lineLayer = IecLayer(indices, kLinesName);
  PageModel model;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_SYMBOL) {
      const int32_t layer = get_record_layer();
      if (layer > 0 && (layer == IecLayer(indices, kBusBarJunctionsName) || layer == IecLayer(indices, kLineJunctionsName))) {
        record_data_read(t);
        JunctionCheck(out, model);
      }
      continue;
    }
    if (t != REC_POLYLINE && t != REC_GROUP_START) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    const int32_t type = GetGrafikType();
    if (t == REC_POLYLINE && type >= kBusBarTypeFirst && type <= kBusBarTypeLast)
      BusBarCheck(type, out, indices, model);
    else if (t == REC_POLYLINE && lineLayer > 0 && get_record_layer() == lineLayer)
      ConnectingLineCheck(out, model);
    else if (t == REC_GROUP_START && type == kBoundSingleLineGroup)
      DeviceCheck(page, seen, out, indices, nameOf);
    else if (t == REC_GROUP_START && type == kUnboundSingleLineGroup)
      SymbolCheck(out, indices, nameOf);
    DrawingDataAdress(1);
    set_record_adress(at);
  }
  // A junction lies on a bus bar or on a connecting line, or it joins nothing.
  for (const GeoPoint& p : model.junctions)
    if (!OnAny(model.busBars, p) && !OnAny(model.lines, p)) out.push_back({kJunctionUnjoined, p.x, p.y});
  return out;
}

DWORD WINAPI IecSingleLineCheckWorker(LPVOID) {
  WorkerState& worker = Worker();
  g_running = 1;
  const int32_t kept = CurrentFieldState().pageNumber;
  const bool graphics = IecSingleLine().graphics != 0;
  const std::string title = ModuleString(kTitle);
  if (WriteErrorLogHeader(worker.progressDialog, FieldUnit().currentField, IecSingleLine().errorFile,
                          (title + ".").c_str()) == 0) {
    ErrorLogWriteStartTime();
    const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(ErrorsIntoLog);
    ErrorLogHeaderLine("");
    ErrorLogHeaderLine((title + ":").c_str());
    // Without its symbol or device database the check says so and checks no page.
    // Both come from the module's catalogue folder, the one the project's opening set.
    const char* folder = utilitymode::CatalogueDataFolder();
    const bool symbols = MsfDataBaseOpen(kSingleLineSymbolUnit, folder, 3, "Monoline",
                                         "SingleSymbolData for TarvoCAD VOLMARK V8.4", 0) >= 0;
    if (!symbols) ErrorListAddMessage(kSymbolDatabaseClosed, 0, 0, 0);
    const bool devices = symbols && MsfDataBaseOpen(kDeviceDatabaseUnit, folder, 6, "Keszulek",
                                                    "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) >= 0;
    if (symbols && !devices) ErrorListAddMessage(kDeviceDatabaseClosed, 0, 0, 0);
    // The walk loads every page into the drawing: the page shown is stored first, so that
    // its unsaved edits come back with it, and the view the user had is kept.
    PageNumberRegister(kept);
    double view[4] = {};
    BaseState* base = ModuleBaseState();
    if (base) std::memcpy(view, base->ViewRect, sizeof view);  // the base state is packed
    std::vector<uint8_t> seen(kIecCheckDevices + 1, 0);
    const int32_t pages = symbols && devices ? PageList().currentCount : 0;
    const char* fieldLabel = SingleLineDefaultText(106);
    worker.total = 8 * pages + 8;
    int32_t errors = 0;
    for (int32_t page = 1; page <= pages && WorkerKeepRunning(); ++page) {
      char text[160];
      std::snprintf(text, sizeof text, "%s: %s%i.", title.c_str(), fieldLabel, static_cast<int>(page));
      ProgressInfoText(text);
      // With Graphics the page is drawn at once, so the user sees what is checked.
      if (graphics)
        PageLoadWithProgress(page);
      else
        PageLoadWithoutLock(page);
      errors += ReportIecSingleLineCheck(page, seen.data(), DatabaseSymbolName);
      PageProgressAdvance(8);
    }
    if (WorkerKeepRunning() && symbols && devices) errors += DevicesNotMetReport(seen.data());
    PageProgressAdvance(8);
    if (!WorkerKeepRunning()) ErrorLogAppendText(ModuleString(kStopped).c_str());
    char count[160];
    std::snprintf(count, sizeof count, "%s: %i.", ModuleString(kErrorCount).c_str(), static_cast<int>(errors));
    ProgressStatusText(count);
    ProgressInfoText(ModuleString(kDone).c_str());
    // The check is over: the button that stopped it now only closes the window.
    char close[64] = "";
    ElSysString(kCloseCaption, close, sizeof close);
    if (close[0] && worker.progressDialog) SetDlgItemTextA(worker.progressDialog, IDCANCEL, close);
    if (symbols) DataBaseUnitClose(kSingleLineSymbolUnit);
    if (devices) DataBaseUnitClose(kDeviceDatabaseUnit);
    ErrorLogClose();
    DataBaseSetErrorMapping(reporting);
    PageLoadWithoutLock(kept);
    if (base) std::memcpy(base->ViewRect, view, sizeof view);
    if (graphics) FastWindowRedraw();
  }
  g_running = 0;
  // A finished check leaves its window open with the result and the close button; only a
  // check the user stopped closes it.
  if (WorkerKeepRunning())
    Worker().busy = 0;
  else
    WorkerFinish(kWorkerEndedCommand);
  return 0;
}

int32_t DevicesNotMetReport(const uint8_t* seen) {
  return SingleLineDevicesNotMet(seen + 1, kIecCheckDevices, [](int32_t, const ApparatusRecord& r) {
    if (r.singleLinePage < 1) return false;
    ReportAt(kDeviceNotMet, r.singleLinePage, r.singleLineX, r.singleLineY);
    return true;
  });
}

int32_t ReportIecSingleLineCheck(int32_t page, uint8_t* seen, IecSymbolNameProc nameOf) {
  const std::vector<IecCheckFinding> findings = IecSingleLinePageFindings(page, seen, nameOf);
  Report(page, findings);
  return static_cast<int32_t>(findings.size());
}

void IecSingleLineCheckRun(HWND page) {
  if (g_running) {
    MessageBeep(MB_OK);
    return;
  }
  // The check's log goes into the field's folder: a field another instance holds is
  // refused before anything of it is written.
  if (!FieldWritableOrTell(page ? page : ModuleMainWindow(), ModuleString(kTitle).c_str())) return;
  IecSingleLineSettings& s = IecSingleLine();
  POINT position{s.genX, s.genY};
  LogJobRun(page, s, position, "IEC_SingleLine_Check_Box", IecSingleLineCheckWorker);
  if (position.x >= 0) {
    s.genX = position.x;
    s.genY = position.y;
  }
}
