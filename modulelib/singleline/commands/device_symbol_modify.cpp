// The modify driver of a device's single-line symbol: the device's record and the group
// loaded into the edit state, the modify dialog run over them, and what the user changed
// written back, the group placed again when its look changed.
#include "singleline/device_symbol_modify.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_edit_state.h"
#include "singleline/element_entry_dialog.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "plans/device_edit.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/mounting_places.h"
#include "record_api.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "undo.h"
#include "win32_user.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

// The group's device: its placement item names it (0 when it names none).
int32_t PlacedDevice(int32_t* symbol) {
  SingleLinePlacementData placing{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) <
      static_cast<int32_t>(sizeof placing))
    return 0;
  *symbol = placing.symbol;
  return placing.device;
}

void EditStateLoad(int32_t device, int32_t placedSymbol, const double reference[3]) {
  const ApparatusRecord& r = Apparatus().record;
  SingleLineElementEdit& e = SingleLineElement();
  e.device = device;
  e.symbol = r.singleLineSymbol > 0 ? r.singleLineSymbol : placedSymbol;
  e.drawnSymbol = e.symbol;
  e.page = r.singleLinePage;
  e.x = reference[0];
  e.y = reference[1];
  e.angle = ElementAngleIn360(reference[2] + ElementViewRotation());
  e.workingAngle = e.angle;
  e.offsetX = r.singleLineValue1;
  e.offsetY = r.singleLineValue2;
  e.text = r.singleLineText;
  e.lineSet = r.mirrorBits & 1;
  e.line = LineAttrib{static_cast<uint8_t>(r.enclosureValues[2]), static_cast<uint8_t>(r.enclosureValues[0]),
                      static_cast<uint8_t>(r.enclosureValues[1])};
  e.mirror = static_cast<uint8_t>(((r.mirrorBits >> 1) & 1) | (((r.mirrorBits >> 2) & 1) << 1));
  e.templateLink = static_cast<uint8_t>(r.singleLinePosition);
  e.place = r.place;
  e.subPlace = r.rail;
  e.textChanged = 0;
  e.templateApplied = 0;

  DeviceEditState& d = DeviceEdit();
  d = DeviceEditState{};
  d.device = device;
  const char prefix = CurrentProjectSettings().designationChars[2];
  if (prefix > ' ') d.devicePrefix = prefix;
  LoadDeviceEditFields(nullptr);
}

// The edit state written over the record: only what differs changes a byte.
void EditStateStore(ApparatusRecord& r) {
  SingleLineElementEdit& e = SingleLineElement();
  const DeviceEditState& d = DeviceEdit();
  if (e.templateApplied) {
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    settings.singleLineText = e.text;
    settings.singleLineOffsetX = e.offsetX;
    settings.singleLineOffsetY = e.offsetY;
    settings.changed = 1;
  }
  // The label as the dialog left it: its offsets and attribute are the user's edit too.
  r.singleLineText = e.text;
  r.singleLineValue1 = e.offsetX;
  r.singleLineValue2 = e.offsetY;
  e.angle = e.workingAngle;
  r.singleLineX = e.x;
  r.singleLineY = e.y;
  r.singleLineAngle = ElementAngleIn360(e.angle - ElementViewRotation());
  r.singleLineSymbol = static_cast<int16_t>(e.symbol);
  r.state = d.state;
  std::memset(r.comment, 0, sizeof r.comment);
  std::memcpy(r.comment, d.naming, strnlen(d.naming, sizeof r.comment));
  r.mirrorBits = static_cast<uint8_t>((r.mirrorBits & ~7) | (e.lineSet ? 1 : 0) | ((e.mirror & 1) << 1) |
                                      ((e.mirror & 2) << 1));
  r.enclosureValues[0] = static_cast<int8_t>(e.line.color);
  r.enclosureValues[1] = static_cast<int8_t>(e.line.width);
  r.enclosureValues[2] = static_cast<int8_t>(e.line.lineType);
  r.singleLinePage = static_cast<int16_t>(CurrentFieldState().pageNumber);
  r.singleLinePosition = static_cast<char>(e.templateLink);
  StoreDeviceDesignation();
  if (e.place != r.place || e.subPlace != r.rail) {
    DevicePlaceSet(e.device, e.place, e.subPlace);
    AutoNameSubPlace();
  }
}

// The edited symbol placed on the layer as the plain symbol it now is.
void PlainSymbolPlace(int32_t layer) {
  const SingleLineElementEdit& e = SingleLineElement();
  SymbolPlaceState& s = SymbolPlace();
  const int32_t keptType = s.groupGraphicType;
  void (*const keptAppend)() = s.groupDataAppend;
  s.groupGraphicType = kUnboundSingleLineGroup;
  s.groupDataAppend = nullptr;
  s.kind = kSymbolSingleLine;
  s.number = e.symbol;
  s.mirror = e.mirror;
  s.lineSet = e.lineSet;
  s.line = e.line;
  // The paste buffer holds the edited symbol as the dialog showed it, mirrored already:
  // it is grouped again as a plain symbol of its own.
  DrawingDataAdress(0);
  DbElemUngroupPaste();
  DrawingDataAdress(1);
  SymbolGroupBuildNow(0);
  const int32_t keptWrite = GetWriteLayer();
  const int32_t keptActive = ActiveLayerGet();
  if (layer >= 1 && layer <= 255) SetActiveWriteLayer(layer);
  const double point[2] = {e.x, e.y};
  SymbolPlaceDraw(kSymbolSingleLine, e.symbol, e.workingAngle, point);
  SetActiveWriteLayer(keptActive);
  SetWriteLayer(keptWrite);
  s.groupGraphicType = keptType;
  s.groupDataAppend = keptAppend;
}

}  // namespace

int32_t ModifyDeviceSymbol(int32_t highlight) {
  const int32_t group = IdentifiedSingleLineGroup();
  SingleLineModifyResult& outcome = SingleLineModifyOutcome();
  outcome = SingleLineModifyResult{};
  DeviceEdit().recordChanged = DeviceEdit().symbolsChanged = DeviceEdit().terminalsChanged = 0;
  if (group <= 0 || DbElemReadAt(group) != 1) {
    MessageBeep(MB_OK);
    return 0;
  }
  const int32_t layer = get_record_layer();
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  int32_t placedSymbol = 0;
  const int32_t device = PlacedDevice(&placedSymbol);
  PlaceStore& places = Places();
  const int32_t keptPlace = places.currentPlace, keptSub = places.selectionMark;
  SymbolPlace().kind = kSymbolSingleLine;
  if (device <= 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  const int unit = FieldUnit().unit;
  if (ApparatusRecordRead(unit, device, 1, 1) < 0) return 0;
  EditStateLoad(device, placedSymbol, reference);
  SingleLineElementEdit& e = SingleLineElement();
  const int32_t loadedSymbol = e.symbol;
  if (!LoadSingleLineSymbol(e.symbol, e.mirror)) return 0;
  const ApparatusRecord before = Apparatus().record;
  if (highlight) SingleLineGroupShow(group, true);
  const ApplDllVezMu* host = ModuleHost();
  const INT_PTR answer = DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasModositBox",
                                         host ? host->MainWindowHandle : nullptr, SingleLineElementModifyDlgProc, 0);
  DrawingDataAdress(1);
  places.currentPlace = keptPlace;
  places.selectionMark = keptSub;
  if (highlight) SingleLineGroupShow(group, false);
  if (answer == 0) return 0;
  if (outcome.deleteRequested) {
    SingleLineGroupRemove(kDeviceSymbolElement, group, device);
    return static_cast<int32_t>(answer);
  }
  if (e.symbol != loadedSymbol) {
    CommandTypeChange();
    DbElemDeleteAt(group);
    IdentifiedSingleLineGroup() = 0;
    RemoveDeviceSymbol(device, -1, -1);
    SetCommandTypeBefore();
    PlainSymbolPlace(layer);
    WindowRedraw();
    return static_cast<int32_t>(answer);
  }
  ApparatusRecord& r = Apparatus().record;
  EditStateStore(r);
  const bool recordChanged = outcome.elementChanged || std::memcmp(&before, &r, sizeof r) != 0;
  if (!recordChanged && !outcome.symbolsChanged && !outcome.terminalsChanged) return static_cast<int32_t>(answer);
  ApparatusRecordWrite(unit, device, 1, outcome.symbolsChanged, outcome.terminalsChanged);
  if (recordChanged) {
    CommandTypeChange();
    DbElemDeleteAt(group);
    IdentifiedSingleLineGroup() = 0;
    SingleLineElementSymbolBuild();
    SingleLineElementPlace(0, layer);
  }
  return static_cast<int32_t>(answer);
}

int32_t ModifyPlainSingleLineSymbol(int32_t mode) {
  const int32_t group = IdentifiedSingleLineGroup();
  if (group <= 0 || DbElemReadAt(group) != 1) return 0;
  SymbolGroupItem item{};
  if (!PlainSymbolItemRead(&item)) return 0;
  SingleLineElementEdit& e = SingleLineElement();
  e.mirror = item.mirror;
  e.lineSet = item.lineSet ? 1 : 0;
  // The element's line is always plain and of width 4; its colour is the symbol's own
  // only when the symbol has one.
  e.line.lineType = 0;
  e.line.width = 4;
  if (e.lineSet) e.line.color = item.lineColour;
  double reference[3] = {};
  // The reference point and angle of the group just read.
  DbElemFrameGet(nullptr, reference);
  const double angle = reference[2] + ElementViewRotation();
  // The symbol's line seeds the entry; the user's own line defaults come back unless the
  // entry is confirmed.
  SymbolPlaceState& s = SymbolPlace();
  const int32_t keptLineSet = s.lineSet;
  const LineAttrib keptLine = s.line;
  s.lineSet = e.lineSet;
  s.line = e.line;
  const auto linesBack = [&] {
    s.lineSet = keptLineSet;
    s.line = keptLine;
  };
  if (!LoadSingleLineSymbol(item.number, item.mirror)) {
    linesBack();
    return 0;
  }
  IdentifiedSingleLineGroup() = group;
  const int entered = SingleLineElementEntryBox(mode, 1, item.number, angle, reference[0], reference[1]);
  if (entered != 0) linesBack();
  return entered == 0 ? 1 : 0;
}

}  // namespace singleline
