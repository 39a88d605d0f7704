// The symbol part exchange over the device dialogs' symbol grid. The placement of a part
// is the set of fields that say where and how it stands on a page; its geometry for the
// new rotation comes from the picked symbol's frame record.
#include "parts/part_exchange.h"

#include "devices/device_edit_fields.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "dialog_place.h"
#include "devices/device_edit_state.h"
#include "devices/device_lists.h"
#include "devices/part_renumber.h"
#include "devices/symbol_list_panel.h"
#include "devices/symbol_state_list.h"
#include "devices/type_change_match.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/logical_page_store.h"
#include "paths.h"
#include "qualified_db.h"
#include "plans/device_edit.h"
#include "plans/device_nominal.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "record_render.h"
#include "highlight.h"
#include "symbols/symbol_graphics.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_load.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSymbolUnit = 4;
constexpr int32_t kTemporaryPart = 60;
constexpr int32_t kQualifiedSymbolBase = 2048;
// The frame comparison's score above which two frames have the same surface and
// connection points.
constexpr int32_t kSameSurfaceScore = 131071;
constexpr int kFirstCell = 31000, kLastCell = 31015, kSlotCombo = 31102, kSelection = 1656, kHelpButton = 2082;
constexpr int kHelpTopic = 182, kExchanged = 1108, kPlaceSigns = 10504, kTypeText = 10409, kLogo = 4104;
constexpr int kNominalLabels[3] = {1628, 1629, 1630};

int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

// Where and how a part stands on its page.
struct Placement {
  int16_t placed = 0, page = 0, column = 0, row = 0, rotation = 0, place = 0;
  uint8_t rail = 0;
  int8_t designationMark = 0;
  uint8_t pageNumberMark = 0, labelBits = 0;
  uint8_t label[88] = {};
};

Placement PlacementOf(const ApparatusSymbolRecord& p) {
  Placement out;
  out.placed = p.placed;
  out.page = p.page;
  out.column = p.column;
  out.row = p.row;
  out.rotation = p.rotation;
  out.place = p.kept4;
  out.rail = p.kept6;
  out.designationMark = p.designationMark;
  out.pageNumberMark = p.pageNumberMark;
  out.labelBits = p.labelBits;
  std::memcpy(out.label, p.nominalText, sizeof out.label);
  return out;
}

void PlacementSet(ApparatusSymbolRecord& p, const Placement& from) {
  p.placed = from.placed;
  p.page = from.page;
  p.column = from.column;
  p.row = from.row;
  p.rotation = from.rotation;
  p.kept4 = from.place;
  p.kept6 = from.rail;
  p.designationMark = from.designationMark;
  p.pageNumberMark = from.pageNumberMark;
  p.labelBits = from.labelBits;
  std::memcpy(p.nominalText, from.label, sizeof from.label);
}

// The geometry of a part for its rotation, from the picked symbol's frame record.
void GeometryTake(ApparatusSymbolRecord& p) {
  const SymbolDataRecord& frame = CurrentSymbolData();
  p.terminalTextCount = static_cast<int16_t>(std::clamp<int>(frame.terminalCount, 0, 16));
  FrameGeometryTake(p, frame, p.rotation & 3);
}

// A part of a device without type that takes another symbol gets the picked symbol and
// a connection list of its own numbers.
void TypelessSymbolTake(ApparatusSymbolRecord& p, int32_t slot, int32_t symbol, const char* symbolName) {
  if (Apparatus().record.typeNumber > 0 || p.symbolNumber == symbol) return;
  p.symbolNumber = static_cast<int16_t>(symbol);
  std::string name(symbolName, strnlen(symbolName, 8));
  for (int k = 0; k < p.terminalTextCount; ++k) name += "," + std::to_string(10 * (slot + 1) + k);
  if (name.size() > 35) name.resize(35);
  std::memset(p.terminalList, 0, sizeof p.terminalList);
  std::memcpy(p.terminalList, name.data(), name.size());
}

int32_t Rotation(int32_t column, int32_t row) {
  return static_cast<int32_t>((static_cast<uint32_t>(logical::LogicalWord(1, column, row)) >> 18) & 3);
}

std::string SlotText(int32_t slot) {
  const ApparatusSymbolRecord& p = Apparatus().symbols.symbol[slot];
  const std::string list(p.terminalList, strnlen(p.terminalList, sizeof p.terminalList));
  return list.substr(0, list.find(','));
}

bool SlotValid(int32_t slot) {
  return slot >= 0 && slot < std::clamp<int32_t>(Apparatus().record.symbolCount, 0, kApparatusSymbols);
}

void PaletteShow(HWND dialog) {
  RefreshSymbolGridCells(dialog);
  SetDeviceListScrollPos();
  HWND combo = GetDlgItem(dialog, kSlotCombo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const SymbolGridState& grid = DeviceSymbolGrid();
  const int32_t count = std::clamp<int32_t>(grid.rowCount, 0, kApparatusSymbols);
  for (int32_t i = 0; i < count; ++i)
    SendMessageA(combo, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(std::string(grid.rows[i].name, strnlen(grid.rows[i].name, sizeof grid.rows[i].name)).c_str()));
  const int32_t selected = PartExchange().selectedSlot;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected >= 0 && selected < count ? selected : -1), 0);
}

// The list's texts for the exchange around the chosen slot.
void ExchangeTextsBuild() {
  const PartExchangeState& x = PartExchange();
  const int32_t connections = SlotValid(x.exchangeSlot) ? Apparatus().symbols.symbol[x.exchangeSlot].terminalTextCount : 0;
  SymbolListTextsForExchange(x.selectedSlot, SlotValid(x.exchangeSlot) ? SlotText(x.exchangeSlot).c_str() : "",
                             connections, x.classes, x.exchangeSlot);
}

void SlotChoose(HWND dialog, int32_t slot) {
  if (!SlotValid(slot)) return void(MessageBeep(MB_OK));
  PartExchange().selectedSlot = slot;
  DeviceEdit().symbolRow = slot;
  ExchangeTextsBuild();
  ScrollSymbolGridTo(dialog, slot - slot % 4);
  PaletteShow(dialog);
  ExchangeSelectionShow(dialog);
}

// The device: designation, field and place, type with its nominal data and maker.
void HeaderShow(HWND dialog) {
  const ApparatusRecord& r = Apparatus().record;
  ShowDeviceHeader(dialog);
  SetDlgItemTextA(dialog, kPlaceSigns, (DeviceFieldSign(r.place) + DevicePlaceSign(r.place, r.rail)).c_str());
  SetDlgItemTextA(dialog, kTypeText, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
  SetNominalDataLabels(dialog, r.nominalFieldName, kNominalLabels);
  ShowNominalDataValues(dialog, r.typeNumber, r.nominal);
}

void Help() {
  char help[MAX_PATH];
  SetSystemHelpName("Logical", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
}

}  // namespace

namespace {

// The catalogue id of a symbol: its own number for one of the qualified database, else
// its qualified equivalent (or its own number without one); -1 when the lookup failed.
int32_t CatalogueIdOf(int32_t symbol) {
  if (symbol > kQualifiedSymbolBase) return symbol;
  return EffectiveSymbolNumber(kSymbolUnit, 1, symbol);
}

int32_t FrameSettings() {
  TypeChangeSettingsRead();
  return TypeChangeMatchState().settings;
}

// What the frame classes compare of a symbol: its frame element, the frame's catalogue
// reference and its frame record.
struct FrameOf {
  int32_t frame = -1;
  int32_t reference = -1;
  bool loaded = false;
  SymbolDataRecord record{};
};

FrameOf FrameOfSymbol(int32_t symbol) {
  FrameOf f;
  if (CircuitSymbolFrameElementLoad(kSymbolUnit, symbol, &f.frame) != 0) f.frame = -1;
  if (symbol <= kQualifiedSymbolBase && f.frame > 0) f.reference = EffectiveSymbolNumber(kSymbolUnit, 2, f.frame);
  if (f.frame > 0 && SymbolFrameRecordLoad(kSymbolUnit, symbol) == 0) {
    f.record = CurrentSymbolData();
    f.loaded = true;
  }
  return f;
}

// The same frame drawing or frame reference: 2; the same frame surface and connection
// points: 4; else none.
uint8_t FrameClass(const FrameOf& picked, const FrameOf& other) {
  if (picked.frame > 0 && picked.frame == other.frame) return kExchangeSameFrame;
  if (picked.reference > 0 && picked.reference == other.reference) return kExchangeSameFrame;
  if (picked.loaded && other.loaded && CompareSymbolRecords(picked.record, other.record) > kSameSurfaceScore)
    return kExchangeSameSurface;
  return kExchangeNone;
}

}  // namespace

PartExchangeState& PartExchange() {
  static PartExchangeState state;
  return state;
}

void ExchangeCandidatesPrepare(HWND dialog) {
  PartExchangeState& x = PartExchange();
  const ApparatusStore& s = Apparatus();
  std::fill(std::begin(x.classes), std::end(x.classes), kExchangeNone);
  x.selectedSlot = -1;
  const int32_t count = std::clamp<int32_t>(s.record.symbolCount, 0, kApparatusSymbols);
  const int32_t picked = CatalogueIdOf(x.symbol);
  bool others = false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t c = s.symbols.symbol[i].symbolNumber;
    if (c <= 0) continue;
    if (c == x.symbol || (picked > 0 && CatalogueIdOf(c) == picked))
      x.classes[i] = kExchangeSameSymbol;
    else
      others = true;
  }
  if (others && (FrameSettings() & kMatchFrameId)) {
    const SymbolDataRecord kept = CurrentSymbolData();
    const FrameOf mine = FrameOfSymbol(x.symbol);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t c = s.symbols.symbol[i].symbolNumber;
      if (c <= 0 || x.classes[i] == kExchangeSameSymbol) continue;
      x.classes[i] = FrameClass(mine, FrameOfSymbol(c));
    }
    CurrentSymbolData() = kept;
  }
  for (int32_t i = 0; i < count && x.selectedSlot < 0; ++i) {
    const ApparatusSymbolRecord& p = s.symbols.symbol[i];
    if (p.placed <= 0 && (p.symbolNumber <= 0 || p.symbolNumber == x.symbol)) x.selectedSlot = i;
  }
  if (dialog) ExchangeSelectionShow(dialog);
}

int32_t ExchangeMismatchQuestion(HWND owner, int32_t slot) {
  const PartExchangeState& x = PartExchange();
  if (!SlotValid(slot)) return 0;
  const int32_t symbol = Apparatus().symbols.symbol[slot].symbolNumber;
  if (symbol <= 0 || symbol == x.symbol) return 0;
  std::string text = "A kijelölt szimbólum NEM azonos a cserélendő szimbólummal!"_cp.c_str();
  const uint8_t kind = x.classes[slot];
  if (kind == kExchangeSameFrame || kind == kExchangeSameSurface) {
    text += "\n\n";
    text += kind == kExchangeSameFrame ? "De a szimbólumok keretei azonosak!"_cp.c_str()
                                       : "De a keretek felülete, és a csatlakozó pontjaik helye azonosak!"_cp.c_str();
    text += "\n\nEzzel az eltéréssel is elvégzed a cserét? [Igen]"_cp.c_str();
    text += "\nMásik szimbólum választása: [Nem]"_cp.c_str();
    text += "\nKilépés a funkcióból: [Mégsem]\n"_cp.c_str();
    if (text.size() > 259) text.resize(259);
    const int32_t answer =
        ModuleShell().messageBox(owner, text.c_str(), "TarvoCAD VOLMARK", MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDNO ? 4 : answer;
  }
  text += "\n\nMásik szimbólum választása: [Igen]"_cp.c_str();
  text += "\nÚj készülék választása: [Nem]"_cp.c_str();
  text += "\nKilépés a funkcióból: [Mégsem]\n"_cp.c_str();
  if (text.size() > 259) text.resize(259);
  const int32_t answer = ModuleShell().messageBox(owner, text.c_str(), "TarvoCAD VOLMARK", MB_YESNOCANCEL | MB_ICONQUESTION);
  return answer == IDYES ? 4 : answer;
}

void ExchangeSelectionShow(HWND dialog) {
  const PartExchangeState& x = PartExchange();
  std::string text = "- !!!";
  bool ok = false;
  if (SlotValid(x.selectedSlot)) {
    text = SlotText(x.selectedSlot);
    if (x.selectedSlot == x.exchangeSlot) text += " - !!!";
    else ok = true;
  }
  SetDlgItemTextA(dialog, kSelection, text.c_str());
  EnableWindow(GetDlgItem(dialog, IDOK), ok ? TRUE : FALSE);
}

int32_t ExchangePlacements(int32_t column, int32_t row, int32_t device, int32_t x, int32_t s) {
  if (!SlotValid(x) || !SlotValid(s) || x == s) return 1;
  ApparatusSymbolBlock& symbols = Apparatus().symbols;
  ApparatusSymbolRecord& partX = symbols.symbol[x];
  ApparatusSymbolRecord& partS = symbols.symbol[s];
  const PartExchangeState& state = PartExchange();
  Placement fromX = PlacementOf(partX);
  const Placement fromS = PlacementOf(partS);
  const bool sPlaced = partS.placed > 0;
  const int32_t current = CurrentPage();
  fromX.placed = partS.symbolNumber != state.symbol ? partX.placed : static_cast<int16_t>(device);
  const std::string symbolName = SlotText(x);
  // S stands where X stood.
  PlacementSet(partS, fromX);
  partS.rotation = static_cast<int16_t>(Rotation(column, row));
  // The connections come with the geometry, so the typeless name is built after it.
  GeometryTake(partS);
  TypelessSymbolTake(partS, s, state.symbol, symbolName.c_str());
  ApparatusSymbolDraw(device, s);
  const bool sHere = sPlaced && fromS.page == current;
  if (sHere) raster::RasterSymbolReassign(fromS.column, fromS.row, device, s + 1, device, kTemporaryPart, 0);
  raster::RasterSymbolReassign(column, row, device, x + 1, device, s + 1, 0);
  // X stands where S stood, or nowhere.
  if (!sPlaced) {
    PlacementSet(partX, Placement{});
    DeviceGraphicsSegmentEmpty(device, circuit::kDeviceSymbolGraphicsSegment + x);
  } else {
    PlacementSet(partX, fromS);
    if (sHere) {
      raster::RasterSymbolReassign(fromS.column, fromS.row, device, kTemporaryPart, device, x + 1, 0);
      partX.rotation = static_cast<int16_t>(Rotation(fromS.column, fromS.row));
    } else {
      logical::LogicalPageWrite(current);
      if (fromS.page > 0 && logical::LogicalPageRead(fromS.page) == -1) {
        raster::RasterSymbolReassign(fromS.column, fromS.row, device, s + 1, device, x + 1, 0);
        partX.rotation = static_cast<int16_t>(Rotation(fromS.column, fromS.row));
        logical::LogicalPageMarkChanged();
        logical::LogicalPageWrite(fromS.page);
      }
      logical::LogicalPageRead(current);
    }
    GeometryTake(partX);
    TypelessSymbolTake(partX, x, state.symbol, symbolName.c_str());
    ApparatusSymbolDraw(device, x);
  }
  logical::LogicalPageMarkChanged();
  return ApparatusRecordWrite(FieldUnit().unit, device, 0, 1, 0) < 0 ? 1 : 0;
}

INT_PTR CALLBACK SymbolPartExchangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PartExchangeState& x = PartExchange();
  switch (message) {
    case WM_INITDIALOG: {
      POINT cursor{};
      GetCursorPos(&cursor);
      const int32_t gap[2] = {64, 64};
      DialogBoxPontMelleIgazit(dialog, &cursor, gap, nullptr);
      ReloadCurrentDeviceState(nullptr, 0, 1, 0, 0);
      ExchangeCandidatesPrepare(dialog);
      ExchangeTextsBuild();
      PaletteShow(dialog);
      HeaderShow(dialog);
      if (SlotValid(x.exchangeSlot)) SetDlgItemTextA(dialog, kExchanged, SlotText(x.exchangeSlot).c_str());
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK) {
        if (!SlotValid(x.selectedSlot)) return EndDialog(dialog, 0), TRUE;
        const int32_t answer = ExchangeMismatchQuestion(dialog, x.selectedSlot);
        if (answer == 4) return TRUE;
        EndDialog(dialog, answer == 2 ? 0 : (answer == 7 ? IDCANCEL : IDOK));
        return TRUE;
      }
      if (id == IDCANCEL) return EndDialog(dialog, IDCANCEL), TRUE;
      if (id == kHelpButton) return Help(), TRUE;
      if (id == kSlotCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        SlotChoose(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kSlotCombo, CB_GETCURSEL, 0, 0)));
        return TRUE;
      }
      if (id >= kFirstCell && id <= kLastCell) {
        SlotChoose(dialog, DeviceSymbolGrid().firstRow + (id - kFirstCell));
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kLogo)) {
        ManufacturerReference reference{};
        std::memcpy(&reference, Apparatus().record.manufacturer, sizeof reference);
        DrawManufacturerLogoButton(dialog, kLogo, reference, 5, Apparatus().record.typeNumber);
        return TRUE;
      }
      if (item && item->CtlID == static_cast<UINT>(kSlotCombo)) {
        DeviceSymbolStateList(item, kListExchange, x.classes, x.exchangeSlot);
        return TRUE;
      }
      if (!item || item->CtlID < static_cast<UINT>(kFirstCell) || item->CtlID > static_cast<UINT>(kLastCell)) return FALSE;
      DeviceSymbolGridCellDraw(dialog, static_cast<int32_t>(item->CtlID), static_cast<int32_t>(item->CtlID) - kFirstCell);
      return TRUE;
    }
    case WM_VSCROLL: ScrollSymbolGrid(LOWORD(wParam), dialog); return TRUE;
    case WM_HELP: Help(); return TRUE;
    default: return FALSE;
  }
}

int32_t SymbolPartExchange(int32_t column, int32_t row, int32_t device, int32_t part) {
  PartExchangeState& x = PartExchange();
  x = PartExchangeState{};
  x.device = device;
  x.exchangeSlot = x.selectedSlot = part - 1;
  DeviceEdit().device = device;
  if (device <= 0 || ApparatusRecordRead(FieldUnit().unit, device, 1, 0) < 0 || !SlotValid(x.exchangeSlot)) return 0;
  x.symbol = Apparatus().symbols.symbol[x.exchangeSlot].symbolNumber;
  // The module library's designation and edit buffers name the device for its header.
  circuit::LoadEditFields(nullptr);
  if (SymbolFrameRecordLoad(kSymbolUnit, x.symbol) != 0) return 0;
  SetHighLight();
  logical::LogicalCellRedraw(3, column, row);
  SetDrawLight();
  if (InitDeviceSymbolExample() != 0) {
    logical::LogicalCellRedraw(3, column, row);
    return 0;
  }
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SzimbolReszCsereBox", ModuleMainWindow(),
                                         SymbolPartExchangeDlgProc, 0);
  logical::LogicalCellRedraw(3, column, row);
  if (result == 0) return 0;
  if (result == IDCANCEL) return IDCANCEL;
  if (!SlotValid(x.selectedSlot) || x.selectedSlot == x.exchangeSlot) return static_cast<int32_t>(result);
  // The frame of the picked symbol again: the grid's pictures loaded others meanwhile.
  SymbolFrameRecordLoad(kSymbolUnit, x.symbol);
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, column, row);
  ExchangePlacements(column, row, device, x.exchangeSlot, x.selectedSlot);
  PageNumberRegister(CurrentPage());
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, column, row);
  return static_cast<int32_t>(result);
}
