// The symbol placement command.
#include "symbols/symbol_place.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base_state.h"
#include "block_commands.h"
#include "catpicker.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "db_elem.h"
#include "drawing_settings_record.h"
#include "moduleentry/module_entry.h"
#include "frame/user_settings.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "paths.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "shape_draw.h"
#include "stores/catalogues.h"
#include "symbols/symbol_drawing.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace modulelib {

void PastePlaceElementAt(int32_t layer, double x, double y, double angle, bool screen) {
  DrawingDataAdress(0);
  BaseState* state = ModuleBaseState();
  double factors[2] = {1.0, 1.0};
  if (state) {
    std::memcpy(factors, state->PasteFactors, sizeof factors);
    state->PasteFactors[0] = state->PasteFactors[1] = 1.0;
  }
  // The placement writes every record on the active layer: the element's layer is the
  // active one while it goes in.
  const int32_t kept = GetWriteLayer();
  const int32_t active = ActiveLayerGet();
  SetActiveWriteLayer(layer);
  SetWriteLayer(layer);
  SetTranszform(0, &x, &y, &angle);
  set_draw_maszk(screen ? 1 : 0);
  if (screen) {
    PastePlaceScreenAndVirtual(20);
  } else {
    // Mode 20 keeps the records' graphic types, the group's among them.
    SetScreenDrawFlag(0);
    PastePlaceDraw(1, 20, 1);
    SetScreenDrawFlag(1);
  }
  set_draw_maszk(1);
  SetActiveWriteLayer(active);
  SetWriteLayer(kept);
  DrawingDataAdress(1);
  if (state) std::memcpy(state->PasteFactors, factors, sizeof factors);
}

namespace {

constexpr char kSection[] = "SymbolLine";
constexpr int32_t kLibraryMissingMessage = 11;
constexpr int32_t kPointPrompt = 352;
constexpr int32_t kPointDonePrompt = 114;
constexpr int32_t kStopIcon = 16;
constexpr int32_t kPlacementParameter = 10;
constexpr int32_t kCommandRunningBit = 0x80;
constexpr int32_t kRestartBit = 0x10;
constexpr char kManufacturerBlock[] = "Manufacturer";
constexpr char kDataFolder[] = "TarvoWin32\\Data\\";

const SymbolDatabase kDatabases[] = {
    {"Rezevovo", 2, "LogikalSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Monoline", 3, "SingleSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Duvezido", 4, "PlaceSymbolData for TarvoCAD VOLMARK V8.4"},
    {"Szekreny", 5, "FieldSymbolData for TarvoCAD VOLMARK V9.3"},
};

using SetTorzsMainProc = decltype(&SetTorzsMain);
using SetSzimbolProc = decltype(&SetSzimbol);

void LibraryMissing(HWND owner, const char* what) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kLibraryMissingMessage, what, kStopIcon, 0);
}

void ScalesKeep() {
  BaseState* state = ModuleBaseState();
  if (state == nullptr) return;
  double scales[2];
  std::memcpy(scales, state->PasteFactors, sizeof scales);
  std::memcpy(SymbolPlace().keptScales, scales, sizeof scales);
  const double one[2] = {1.0, 1.0};
  std::memcpy(state->PasteFactors, one, sizeof one);
}

// The view of the base state: its window rectangle, the drawing extent, the scales and
// the visible rectangle, which lie together in the record.
constexpr size_t kViewFirst = offsetof(BaseState, WindowRect);
constexpr size_t kViewEnd = offsetof(BaseState, MainClientRect);
struct ViewKept {
  bool kept = false;
  uint8_t bytes[kViewEnd - kViewFirst] = {};
};

ViewKept ViewKeep() {
  ViewKept view;
  if (BaseState* state = ModuleBaseState()) {
    std::memcpy(view.bytes, reinterpret_cast<const uint8_t*>(state) + kViewFirst, sizeof view.bytes);
    view.kept = true;
  }
  return view;
}

void ViewRestore(const ViewKept& view) {
  BaseState* state = ModuleBaseState();
  if (view.kept && state) std::memcpy(reinterpret_cast<uint8_t*>(state) + kViewFirst, view.bytes, sizeof view.bytes);
}

// The picker's choice came from the qualified standard set of the kind (circuit or
// single-line symbols).
bool QualifiedSetChosen(int32_t kind) {
  if (kind != kSymbolCircuit && !(kind == kSymbolSingleLine && SymbolPlace().singleLineQualifiedNumbers)) return false;
  Ell* ell = ModuleEll();
  const auto* table = ell ? reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
  return table && table->Kind[kind - kSymbolCircuit].Qualified != 0;
}

void ScalesRestore() {
  if (BaseState* state = ModuleBaseState()) std::memcpy(state->PasteFactors, SymbolPlace().keptScales, sizeof(double) * 2);
}

void Extend(double* extent, double x, double y) {
  extent[0] = std::min(extent[0], x);
  extent[1] = std::min(extent[1], y);
  extent[2] = std::max(extent[2], x);
  extent[3] = std::max(extent[3], y);
}

// The outline of a record read into the work area, as the work-area polyline.
bool OutlinePoints(uint8_t type, std::vector<double>& points) {
  switch (type) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      break;
    case REC_ARC:
    case REC_FILLED_ARC:
      MadeLineFromArc(1, 0, 0);
      break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      MadeLineFromEllipse(0, 0);
      break;
    default:
      return false;
  }
  LineAttrib attrib{};
  int32_t count = 0;
  points.assign(2 * MAX_WORK_POINTS, 0.0);
  GetLine(&attrib, &count, points.data());
  points.resize(static_cast<size_t>(std::max(0, std::min(count, MAX_WORK_POINTS)) * 2));
  return true;
}

// The colour of a record's attribute in the work area becomes the symbol line colour.
// The records of a stored symbol drawing into the current buffer, in either stored
// layout, as far as they form a sound chain.
void SymbolDrawingToPaste(const uint8_t* bytes, int32_t length) {
  if (SymbolDrawingIntoBuffer(DrawingDataAdressExt(nullptr, 0), bytes, length) > 0) rewind_record();
}

}  // namespace

double ActiveTransformAngle() {
  BaseState* state = ModuleBaseState();
  if (state == nullptr) return 0;
  UserTransform transform;
  std::memcpy(&transform, &state->Transform, sizeof transform);
  return transform.level > 0 ? transform.entries[0].angle : 0;
}

void RecordColourSet(uint8_t type, int32_t colour) {
  switch (type) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      LineAttrib attrib{};
      int32_t count = 0;
      std::vector<double> points(2 * MAX_WORK_POINTS);
      GetLine(&attrib, &count, points.data());
      attrib.color = colour;
      SetLine(&attrib, count, points.data());
      if (type == REC_FILLED_POLYLINE) {
        BrushAttrib brush{};
        GetBrush(&brush);
        brush.color = colour;
        SetBrush(&brush);
      }
      break;
    }
    case REC_ARC:
    case REC_FILLED_ARC: {
      LineAttrib attrib{};
      double arc[8];
      GetArc(&attrib, arc);
      attrib.color = colour;
      SetArc(&attrib, arc);
      break;
    }
    case REC_SYMBOL:
    case REC_POINT_SYMBOL: {
      SymbolAttrib attrib{};
      double position[2], angle = 0;
      GetSymbol(&attrib, position, &angle);
      attrib.color = colour;
      SetSymbol(&attrib, position, &angle);
      break;
    }
    case REC_TEXT: {
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, position, characters);
      attrib.color = colour;
      SetText(&attrib, count, position, characters);
      break;
    }
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      if (BaseState* state = ModuleBaseState()) {
        LineAttrib attrib;
        std::memcpy(&attrib, &state->ElementLineAttrib, sizeof attrib);
        attrib.color = colour;
        std::memcpy(&state->ElementLineAttrib, &attrib, sizeof attrib);
      }
      break;
    default:
      break;
  }
}

int32_t RecordColourOf(uint8_t type) {
  switch (type) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      LineAttrib attrib{};
      int32_t count = 0;
      std::vector<double> points(2 * MAX_WORK_POINTS);
      GetLine(&attrib, &count, points.data());
      return attrib.color;
    }
    case REC_ARC:
    case REC_FILLED_ARC: {
      LineAttrib attrib{};
      double arc[8];
      GetArc(&attrib, arc);
      return attrib.color;
    }
    case REC_SYMBOL:
    case REC_POINT_SYMBOL: {
      SymbolAttrib attrib{};
      double position[2], angle = 0;
      GetSymbol(&attrib, position, &angle);
      return attrib.color;
    }
    case REC_TEXT: {
      TextAttrib attrib{};
      int32_t count = 0;
      double position[2];
      char characters[MAX_TEXT_CHARS + 1] = {};
      GetText(&attrib, &count, position, characters);
      return attrib.color;
    }
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
      if (BaseState* state = ModuleBaseState()) {
        LineAttrib attrib;
        std::memcpy(&attrib, &state->ElementLineAttrib, sizeof attrib);
        return attrib.color;
      }
      return -1;
    default:
      return -1;
  }
}

SymbolCoverPageProc& SymbolCoverPageHandOver() {
  static SymbolCoverPageProc proc = nullptr;
  return proc;
}

SymbolPlaceState& SymbolPlace() {
  static SymbolPlaceState state;
  return state;
}

const SymbolDatabase* SymbolDatabaseOf(int32_t kind) {
  if (kind < kSymbolCircuit || kind > kSymbolCabinet) return nullptr;
  return &kDatabases[kind - kSymbolCircuit];
}

void SymbolLineSettingsRead() {
  SymbolPlaceState& s = SymbolPlace();
  if (s.settingsRead) return;
  s.settingsRead = 1;
  SettingIntRead(kSection, "LineSet", &s.lineSet, &s.lineSetSaved, 0, 1);
  SettingIntRead(kSection, "Color", &s.line.color, &s.lineSaved.color, 0, 7);
  SettingIntRead(kSection, "Widht", &s.line.width, &s.lineSaved.width, 0, 7);
  SettingIntRead(kSection, "Style", &s.line.lineType, &s.lineSaved.lineType, 0, 7);
  SettingIntRead(kSection, "ExampleRotate", &s.exampleRotate, &s.exampleRotateSaved, 0, 1);
}

void SymbolLineSettingsWrite() {
  SymbolPlaceState& s = SymbolPlace();
  SettingIntWrite(kSection, "LineSet", s.lineSetSaved, s.lineSet);
  SettingIntWrite(kSection, "Color", s.lineSaved.color, s.line.color);
  SettingIntWrite(kSection, "Widht", s.lineSaved.width, s.line.width);
  SettingIntWrite(kSection, "Style", s.lineSaved.lineType, s.line.lineType);
  SettingIntWrite(kSection, "ExampleRotate", s.exampleRotateSaved, s.exampleRotate);
  s.lineSetSaved = s.lineSet;
  s.lineSaved = s.line;
  s.exampleRotateSaved = s.exampleRotate;
}

LineAttrib SymbolLineAttrib(const LineAttrib& line) { return LineAttrib{0, line.color, 4}; }

int32_t RotationCodeOf(double angle) {
  if (angle == 0) return 0;
  if (angle == 270) return 1;
  if (angle == 180) return 2;
  if (angle == 90) return 3;
  return -1;
}

namespace {

// Runs `use` on the unit and element of the symbol in its database, the single-line and
// circuit numbers above the qualified base in the electrical shell's qualified one;
// false when the database cannot be opened.
bool WithSymbolElement(int32_t kind, int32_t number, const std::function<void(int unit, int element)>& use) {
  const SymbolDatabase* database = SymbolDatabaseOf(kind);
  if (number < 1 || database == nullptr) return false;
  if (kind >= kSymbolPlace || number <= kQualifiedSymbolBase) {
    char folder[260];
    InsertDriveName(kDataFolder, folder, sizeof folder);
    if (MsfDataBaseOpen(kind, folder, database->kindCode, database->base, database->identification, 0) < 0)
      return false;
    use(kind, number);
    DataBaseUnitClose(kind);
    return true;
  }
  Ell* ell = ModuleEll();
  const int slot = kind - kSymbolCircuit;
  auto* table = ell ? reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
  int unit = table ? table->Symbol[slot].Unit : 0;
  if (table && unit < 17) {
    OpenQualifiedDataBase_Symbol(ModuleMainWindow(), slot);
    unit = table->Symbol[slot].Unit;
  }
  if (unit < 17 || unit > 127) return false;
  use(unit, number - kQualifiedSymbolBase);
  return true;
}

}  // namespace

SymbolElementLook SymbolElementCheck(int32_t kind, int32_t number) {
  SymbolElementLook look;
  look.opened = WithSymbolElement(kind, number, [&](int unit, int element) {
    std::vector<uint8_t> drawing(kSymbolDrawingMost);
    int read = 0;
    look.drawing = DataBaseSegmensRead(unit, 1, element, 1, drawing.data(), kSymbolDrawingMost, &read) == 0 &&
                   read >= 2;
    char name[sizeof look.name] = {};
    if (DataBaseNameRead(unit, 1, element, name, sizeof name - 1) == 0)
      std::memcpy(look.name, name, sizeof look.name - 1);
  });
  return look;
}

bool PlaceFieldSymbolDataRead() {
  SymbolPlaceState& s = SymbolPlace();
  std::vector<uint8_t> drawing(kSymbolDrawingMost);
  int read = 0;
  bool loaded = false;
  WithSymbolElement(s.kind, s.number, [&](int unit, int element) {
    loaded = DataBaseSegmensRead(unit, 1, element, 1, drawing.data(), kSymbolDrawingMost, &read) == 0;
  });
  // A database that cannot be read leaves the paste buffer as it was.
  if (!loaded || read <= 0) return false;
  DrawingDataAdress(0);
  grafik_layers_clear();
  SymbolDrawingToPaste(drawing.data(), read);
  DrawingDataAdress(1);
  return true;
}

namespace {

// The outline (filled, when asked for) and the label of a place record, written among
// the group's members.
void PlaceRecordPartsWrite(const SymbolPlaceState& s) {
  const PlaceSymbolRecord& r = s.placeRecord;
  const int points = std::min<int>(r.outlineCount, kPlaceSymbolOutlineMost);
  if (s.addOutline && points > 1) {
    std::vector<double> flat;
    for (int i = 0; i < points; ++i) {
      const double x = r.outline[i][0], y = r.outline[i][1];
      flat.push_back(x);
      flat.push_back(y);
    }
    SetBrush(&s.placeLook.fill);
    SetLine(&s.placeLook.outline, points, flat.data());
    record_write(REC_FILLED_POLYLINE);
  }
  const std::string label(s.placeLook.labelText, strnlen(s.placeLook.labelText, sizeof s.placeLook.labelText));
  if (!label.empty()) {
    TextAttrib attrib = s.placeLook.label;
    attrib.angle = r.labelAngle;
    attrib.alignment = r.labelAlignment;
    const double at[2] = {r.labelX, r.labelY};
    SetText(&attrib, static_cast<int32_t>(label.size()), at, label.c_str());
    record_write(REC_TEXT);
  }
}

// Marks every record of layer 2 of the current buffer deleted.
void Layer2Clear() {
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1))
    if (t != REC_EMPTY && get_record_layer() == 2) set_record_sign(0, get_record_adress(1002));
}

}  // namespace

int32_t PlaceSymbolRecordLoad(int32_t unit) {
  SymbolPlaceState& s = SymbolPlace();
  s.placeRecordRead = 0;
  std::memset(&s.placeRecord, 0, sizeof s.placeRecord);
  if (s.number <= 0 || (s.kind != kSymbolPlace && s.kind != kSymbolCabinet)) return 0;
  int result = -1;
  if (unit == 12) {
    const SymbolDatabase* database = SymbolDatabaseOf(s.kind);
    char folder[260];
    InsertDriveName(kDataFolder, folder, sizeof folder);
    if (database && MsfDataBaseOpen(s.kind, folder, database->kindCode, database->base, database->identification, 0) >= 0) {
      result = PlaceSymbolRecordRead(s.kind, 1, s.number, 2, &s.placeRecord);
      DataBaseUnitClose(s.kind);
    }
  } else if (unit >= 17 && unit <= 127) {
    result = PlaceSymbolRecordRead(unit, 1, s.number, 2, &s.placeRecord);
  }
  if (result < 0) std::memset(&s.placeRecord, 0, sizeof s.placeRecord);
  s.placeRecordRead = result >= 0 ? 1 : 0;
  // The label is placed as the module's settings align it.
  if (s.placeRecordRead) s.placeRecord.labelAlignment = static_cast<int16_t>(s.placeLook.label.alignment);
  return s.placeRecordRead;
}

int32_t DuvezidoesFeluletRajz() {
  const SymbolPlaceState& s = SymbolPlace();
  return PlaceSymbolRecordDraw(s.placeRecord, s.placeLook);
}

void SymbolGroupBuildNow(uint8_t mirror) {
  const SymbolPlaceState& s = SymbolPlace();
  if (s.groupBuild) s.groupBuild(mirror);
  else SymbolBlockBuild(mirror);
}

void SymbolBlockBuild(uint8_t mirror) {
  SymbolPlaceState& s = SymbolPlace();
  DrawingDataAdress(0);
  if (s.clearLayer2) Layer2Clear();
  const int32_t end = get_record_adress(1001);
  double extent[4] = {1e10, 1e10, -1e10, -1e10};
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0 && get_record_adress(1002) < end; t = next_record(254, 1)) {
    if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    std::vector<double> points;
    if (OutlinePoints(t, points)) {
      for (size_t i = 0; i + 1 < points.size(); i += 2) {
        double x = points[i], y = points[i + 1];
        PointMirrored(x, y, mirror);
        Extend(extent, x, y);
      }
    }
    set_record_adress(at);
  }
  // A drawing without outlines (texts only) keeps the extents it started from, 1e10 and
  // -1e10, in its group: a frame of zeros would claim an outline at the origin.

  // The members in their final form: colour and mirror, each written anew.
  const bool colour = s.kind == kSymbolSingleLine && s.lineSet;
  SetDbElemHosszEllFlag(0);
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at >= end) break;
    if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_EMPTY) continue;
    if (!colour && mirror == 0) continue;
    record_data_read(t);
    if (colour) {
      const int32_t chosen = SymbolLineAttrib(s.line).color;
      RecordColourSet(t, s.memberColour ? s.memberColour(t, chosen) : chosen);
    }
    if (mirror) RecordMirror(t, mirror);
    if (record_write(t) == 1) set_record_sign(0, at);
    set_record_adress(at);
  }
  if (s.placeRecordRead) PlaceRecordPartsWrite(s);
  if (s.nameTextOn && s.name[0]) {
    char text[MAX_RECORD_TEXT_CHARS + 1];
    std::snprintf(text, sizeof text, "%.31s%.63s", s.namePrefix, s.name);
    SetText(&s.nameAttrib, static_cast<int32_t>(std::strlen(text)), s.namePosition, text);
    record_write(REC_TEXT);
  }
  grafik_data_order();

  DbElemHeaderReset();
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(extent, reference);
  DbElemNamesSet(s.name, "", "");
  const LineAttrib line = SymbolLineAttrib(s.line);
  SymbolGroupItem item{s.kind,
                       s.number,
                       s.angleWord,
                       static_cast<uint8_t>(s.kind == kSymbolCabinet ? s.optionByte : 0),
                       static_cast<uint8_t>(s.kind == kSymbolSingleLine ? s.mirror : 0),
                       static_cast<uint8_t>(s.kind == kSymbolSingleLine ? s.lineSet : 0),
                       static_cast<uint8_t>(s.kind == kSymbolSingleLine ? line.lineType : 0),
                       static_cast<uint8_t>(s.kind == kSymbolSingleLine ? line.color : 0),
                       static_cast<uint8_t>(s.kind == kSymbolSingleLine ? line.width : 0)};
  JellDataAppend(kSymbolItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
  if ((s.kind == kSymbolPlace || s.kind == kSymbolCabinet) && s.manufacturer.Name[0] != 0)
    JellDataAppend(kManufacturerBlock, reinterpret_cast<const uint8_t*>(&s.manufacturer), sizeof s.manufacturer);
  if (s.groupDataAppend) s.groupDataAppend();
  RecordsToDbElem(s.groupGraphicType);
  DrawingDataAdress(1);
  SetDbElemHosszEllFlag(1);
}

namespace {

// The catalogue picker loaded and started on the module's host: the library (null when it
// is missing) and, in `select`, its symbol pick (null when the start refused or the entry
// is missing). A missing library or entry is reported with the system's message over
// `owner`.
HMODULE CatalogueSymbolPickerOpen(HWND owner, SetSzimbolProc* select) {
  *select = nullptr;
  char path[260];
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (library == nullptr) {
    LibraryMissing(owner, "Catpicker.Dll");
  } else if (auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain")); !start) {
    LibraryMissing(owner, "Proc: SetTorzsMain");
  } else if (start(ModuleHost(), ModuleEll()) != 0) {
    *select = reinterpret_cast<SetSzimbolProc>(GetProcAddress(library, "SetSzimbol"));
    if (*select == nullptr) LibraryMissing(owner, "Proc: SetSzimbol");
  }
  return library;
}

// The picker draws its previews through the base, which leaves the view of the last
// preview behind: the page's view comes back, so that the drawing shows and the point
// input takes the mouse where the page is.
void PickerViewBack(const ViewKept& view) {
  ViewRestore(view);
  ViewSet();
}

}  // namespace

int32_t PlaceSymbolSelectViaCatpicker(HWND owner, int32_t mode, intptr_t value1, intptr_t value2, intptr_t value3,
                                      int32_t flag) {
  SymbolPlaceState& s = SymbolPlace();
  int32_t result = 0;
  SetSzimbolProc select = nullptr;
  HMODULE library = CatalogueSymbolPickerOpen(owner, &select);
  bool chosen = false;
  if (select != nullptr) {
    const ViewKept view = ViewKeep();
    // The callers' values are the picker's group, the address of its view result and its
    // sources.
    chosen = select(owner, s.kind, &s.number, s.name, mode, static_cast<int32_t>(value1),
                    reinterpret_cast<int32_t*>(value2), static_cast<int32_t>(value3), flag) != 0;
    if (chosen) {
      s.placeRecordRead = 0;
      if (s.kind == kSymbolPlace || s.kind == kSymbolCabinet) {
        const int32_t unit = GetSelectedQualifiedDataBase_ManufacturerUnit(
            ModuleMainWindow(), s.kind == kSymbolPlace ? 3 : 4, &s.manufacturer);
        // Without a maker's database selected nothing is picked; the view, the line
        // settings and the block still come back as after any pick.
        if (unit < 12)
          chosen = false;
        else if (s.readPlaceRecord)
          PlaceSymbolRecordLoad(unit);
      } else {
        std::memset(&s.manufacturer, 0, sizeof s.manufacturer);
        if (QualifiedSetChosen(s.kind) && s.number <= kQualifiedSymbolBase) s.number += kQualifiedSymbolBase;
      }
      result = chosen ? 1 : 0;
    }
    PickerViewBack(view);
  }
  s.lineSet = s.lineSetSaved;
  s.line = SymbolLineAttrib(s.lineSaved);
  if (chosen) PlaceFieldSymbolDataRead();
  SymbolGroupBuildNow(s.mirror);
  if (library) FreeLibrary(library);
  return result;
}

int32_t CatalogueCabinetSymbolPick(HWND owner, int32_t* number, char* name) {
  SetSzimbolProc select = nullptr;
  HMODULE library = CatalogueSymbolPickerOpen(owner, &select);
  int32_t picked = 0;
  if (select != nullptr) {
    const ViewKept view = ViewKeep();
    // A material list names the cabinet, not one of its views: no view is asked for.
    picked = select(owner, kSymbolCabinet, number, name, 1, 0, nullptr, 0, 0) != 0;
    if (picked) {
      // A pick counts only with a cabinet database to take it from, as for the placing.
      ManufacturerReference maker{};
      if (GetSelectedQualifiedDataBase_ManufacturerUnit(owner, 4, &maker) < 12) picked = 0;
    }
    PickerViewBack(view);
  }
  if (library) FreeLibrary(library);
  return picked;
}

void PlaceCatalogueSymbolCommand(int32_t kind) {
  SymbolPlaceState& s = SymbolPlace();
  if (kind >= kSymbolCircuit && kind <= kSymbolCabinet) s.toolId = kSymbolToolFirst + kind - kSymbolCircuit;
  PressedToolBar(s.toolId);
  s.kind = kind;
  s.nameTextOn = 0;
  s.coverPageMode = 0;
  s.angleWord = 0;
  s.positionDialog = nullptr;
  s.positionStep = nullptr;
  s.pointCheck = nullptr;
  s.groupBuild = s.moduleGroupBuild;
  if (PlaceSymbolSelectViaCatpicker(ModuleMainWindow(), 1, 0, 0, 0, 1))
    SymbolPlaceCommand(0);
  else
    EnabledToolBarAll();
}

void SymbolPlaceEndHook() {
  ScalesRestore();
  // The preview and the placement place the paste buffer through the user
  // transformation; once the command ends, the drawing's own coordinates hold again, or
  // every later redraw and print of the pages would be shifted and turned by the last
  // placement.
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  if (ApplDllVezMu* host = ModuleHost()) host->CommandClearedHook = nullptr;
}

int32_t SymbolPlaceStart() {
  ScalesKeep();
  if (ApplDllVezMu* host = ModuleHost()) host->CommandClearedHook = SymbolPlaceEndHook;
  ProcessItem(Point, rubber_paste, kPointPrompt, ModuleResourceInstance(), 1);
  return 0;
}

void SymbolPlaceCommand(int32_t restart) {
  SymbolPlaceState& s = SymbolPlace();
  ProcessClear();
  PressedToolBar(s.toolId);
  if (BaseState* state = ModuleBaseState()) {
    double frame[4];
    std::memcpy(frame, state->PasteFrame, sizeof frame);
    SetBlokkRubberSize(frame[0], frame[1], frame[2], frame[3]);
  }
  SymbolPlaceStart();
  ProcessItem(s.positionStep ? s.positionStep : SymbolPositionStep, nullptr, 0, nullptr, 0);
  const double origin = 0;
  SetTranszform(0, &origin, &origin, &s.angle);
  ProcessParam(kPlacementParameter);
  if (ApplDllVezMu* host = ModuleHost()) {
    host->CommandMenuBits |= kCommandRunningBit;
    host->CommandMenuId = s.toolId;
    if (restart) host->InteractionBits |= kRestartBit;
  }
  CommandProcessing();
}

void SymbolPasteDrawAtPoint() {
  SymbolPlaceState& s = SymbolPlace();
  s.rubberAngle = s.angle - ActiveTransformAngle();
  PasteBlockRubberDraw(s.point[0], s.point[1], s.rubberAngle);
}

void SymbolPositionRubber(int32_t flags) {
  (void)flags;
  ApplDllVezMu* host = ModuleHost();
  HostIntHook hook = host ? host->CommandRedrawHook : nullptr;
  if (host) host->CommandRedrawHook = nullptr;
  SymbolPasteDrawAtPoint();
  if (host) host->CommandRedrawHook = hook;
}

void SymbolPositionRedraw(HDC dc) {
  (void)dc;
  SymbolPlaceState& s = SymbolPlace();
  DrawingDataAdress(0);
  SetTranszform(0, &s.point[0], &s.point[1], &s.rubberAngle);
  set_draw_maszk(2);
  PasteRedraw(2, 0, 252);
  set_draw_maszk(1);
  DrawingDataAdress(1);
}

void PastePlaceScreenAndVirtual(int32_t mode) {
  ScreenON();
  PastePlaceDraw(1, mode, 1);
  ScreenOFF();
  VirtON();
  DrawingDataAdress(0);
  PastePlaceDraw(1, mode, 0);
}

void PastePlaceAtPoint(int32_t layer, double x, double y, int32_t screen, double factor) {
  BaseState* base = ModuleBaseState();
  double factors[2] = {1.0, 1.0};
  if (base) {
    std::memcpy(factors, base->PasteFactors, sizeof factors);
    base->PasteFactors[0] = base->PasteFactors[1] = factor;
  }
  const int32_t active = ActiveLayerGet();
  SetActiveWriteLayer(layer);
  DrawingDataAdress(0);
  const double angle = 0.0;
  SetTranszform(0, &x, &y, &angle);
  set_draw_maszk(1);
  if (screen) {
    PastePlaceScreenAndVirtual(1);
  } else {
    SetScreenDrawFlag(0);
    PastePlaceDraw(1, 1, 1);
    SetScreenDrawFlag(1);
  }
  SetActiveWriteLayer(active);
  DrawingDataAdress(1);
  if (base) std::memcpy(base->PasteFactors, factors, sizeof factors);
}

namespace {

void SymbolPasteWrite(double angle, const double* point, bool targets) {
  ScalesKeep();
  CommandTypeChange();
  DrawingDataAdress(0);
  set_draw_maszk(1);
  // The paste buffer's limit word of the host is the paste buffer's own memory limit
  // here: the placement leaves it alone rather than setting and clearing it.
  double x = point[0], y = point[1];
  SetTranszform(0, &x, &y, &angle);
  // A module's own kind of group keeps its graphic type on the page (mode 20 places as
  // mode 1 does but leaves the records' types as built).
  const int32_t mode = SymbolPlace().groupGraphicType != 0 ? 20 : 1;
  if (targets) {
    PastePlaceScreenAndVirtual(mode);
  } else {
    PastePlaceDraw(1, mode, 1);
    DrawingDataAdress(0);
    PastePlaceDraw(1, mode, 0);
  }
  DrawingDataAdress(1);
  ScalesRestore();
}

}  // namespace

void SymbolPlaceDraw(int32_t kind, int32_t number, double angle, const double* point) {
  (void)kind;
  (void)number;
  SymbolPasteWrite(angle, point, false);
}

void SymbolPlaceDrawScreenAndVirtual(double angle, const double* point) { SymbolPasteWrite(angle, point, true); }

int32_t SymbolPlacementBox() {
  SymbolPlaceState& s = SymbolPlace();
  ApplDllVezMu* host = ModuleHost();
  // The module's own pre-redraw hook (the title block of its page) comes back after the
  // dialog.
  const HostDcHook pageHook = host ? host->PreRedrawHook : nullptr;
  if (host) host->PreRedrawHook = SymbolPositionRedraw;
  s.result = kSymbolDialogOpen;
  const INT_PTR answer =
      DialogBoxParamA(ModuleResourceInstance(), "SzimbolPozicioBox", ModuleMainWindow(),
                      s.positionDialog ? s.positionDialog : SymbolPositionDlgProc, 0);
  if (host) host->PreRedrawHook = pageHook;
  return answer == 1 && s.result != kSymbolDialogOpen ? s.result : 0;
}

int32_t SymbolPositionStep() {
  SymbolPlaceState& s = SymbolPlace();
  double history[8] = {};
  const uint8_t status = GetPoint(history);
  ProcessClear();
  MessageLine(kPointDonePrompt, ModuleResourceInstance());
  if (status != 1) {
    EnabledToolBarAll();
    return 0;
  }
  s.point[0] = history[0];
  s.point[1] = history[1];
  PressedToolBar(s.toolId);
  SymbolPasteDrawAtPoint();
  if (s.pointCheck && s.pointCheck() == 0) {
    ViewSet();
    EnabledToolBarAll();
    return 0;
  }
  const int32_t answer = SymbolPlacementBox();
  if (answer == 0) {
    ViewSet();
    EnabledToolBarAll();
    return 0;
  }
  switch (s.result) {
    case kSymbolDialogPlace:
      SymbolPlaceDraw(s.kind, s.number, s.angle, s.point);
      SymbolPlaceCommand(1);
      break;
    case kSymbolDialogCoverPage:
      if (SymbolCoverPageHandOver() && SymbolCoverPageHandOver()(s.number, s.angle, s.point) != 0)
        EnabledToolBarAll();
      else
        SymbolPlaceCommand(1);
      break;
    case kSymbolDialogNewPoint:
      SymbolPlaceCommand(0);
      break;
    default:
      EnabledToolBarAll();
      break;
  }
  return 0;
}

}  // namespace modulelib
