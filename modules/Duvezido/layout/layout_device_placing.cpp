// The device symbol placement.
#include "layout/layout_device_placing.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/duvezido_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "block_commands.h"
#include "command_sequencer.h"
#include "base/duvezido_module_state.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "layout/layout_list_window.h"
#include "layout/layout_removal.h"
#include "cableentry/layout_group.h"
#include "base/layout_table.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "qualified_db.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/place_symbol_record.h"
#include "stores/project_state.h"
#include "symbols/symbol_drawing.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "symbols/symbol_place.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPlacePrompt = 503, kPlacedQuestion = 508, kNoFrontView = 509, kDonePrompt = 114;
constexpr int32_t kYesNo = 4, kQuestionIcon = 32, kStopIcon = 16;
// These values of an entry's symbolNumber decide where SourceOpen looks: 5000 and 10000 stand for
// the two pictures of the device catalogue, while 5001 to 7048 in an entry with the own-catalogue
// byte set become elements 1 to 2048.
constexpr int16_t kTypePicture = 5000, kNominalPicture = 10000, kOwnFirst = 5001, kOwnLast = 7048;
constexpr int32_t kDeviceCatalogueUnit = 2, kLayoutSymbolUnit = 6;
constexpr int32_t kDeviceCatalogueKind = 5, kLayoutSymbolKind = 3;
constexpr int32_t kPlacementParameter = 10;
constexpr int32_t kLayoutSymbolKindCode = 4;
constexpr int32_t kLayoutSymbolTool = IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE, kCatalogueTool = 128001;
constexpr int32_t kRestartBit = 0x2;
constexpr int32_t kOtherSymbolButton = 10323;
constexpr char kDataFolder[] = "TarvoWin32\\Data\\";

// The placement running: the device's row, whether option A hid the window, and the
// symbol's drawing record read with it.
struct Placement {
  // Counts from 0 in the layout table; the steps that run later compare it with
  // LayoutDeviceCount() before they touch the entry.
  int row = 0;
  bool hidden = false;
  int32_t number = 0;  // the symbol number of the placement (as the entry keeps it)
};
// One placement at a time: it starts in PlaceDeviceSymbol and ends in DevicePlaceStep, which the
// command sequencer calls later, so the state has to outlive the first call.
Placement& P() {
  static Placement p;
  return p;
}

HWND Window() { return LayoutModule().layoutListWindow; }

// The entry's text fields may fill their whole array without a terminating zero, so the length is
// bounded by the field's size.
std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// Copies instead of casting, since the bytes may lie unaligned in the entry; the caller's field
// must hold at least sizeof(ManufacturerReference) bytes.
ManufacturerReference Reference(const void* bytes) {
  ManufacturerReference r{};
  std::memcpy(&r, bytes, sizeof r);
  return r;
}

std::string DataFolder() { return std::string(ModuleInstallRoot()) + kDataFolder; }

// Where a symbol lies: its unit, level, element, drawing and record segments, and
// whether the unit was opened for it (and is closed after).
struct SymbolSource {
  int32_t unit = -1, level = 1, element = 0, drawing = 1, record = 2;
  bool opened = false;
};

// Opens the database of the entry's symbol; unit -1 when it cannot be opened. The data
// folder's layout symbols are taken as they are when the caller holds their unit open.
SymbolSource SourceOpen(const PlaceAparatEntry& e, int32_t heldLayoutUnit) {
  SymbolSource s;
  const int16_t n = e.symbolNumber;
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&e);
  // The picture numbers are tested before the own-catalogue byte, so they lead to the device
  // catalogue whatever that byte holds. With 5000 the element comes from typeElement at level 3,
  // with 10000 from secondElement at level 4, each with its own pair of segments.
  if (n == kTypePicture || n == kNominalPicture) {
    s.level = n == kTypePicture ? 3 : 4;
    s.element = n == kTypePicture ? e.typeElement : e.secondElement;
    s.drawing = n == kTypePicture ? 10 : 8;
    s.record = n == kTypePicture ? 9 : 7;
    if (e.manufacturer[0] == 0) {
      if (MsfDataBaseOpen(kDeviceCatalogueUnit, DataFolder().c_str(), kCatalogueApparatus, "Keszulek",
                          "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) < 0)
        return s;
      s.unit = kDeviceCatalogueUnit;
      s.opened = true;
      return s;
    }
    const int32_t unit = UnitNumber_From_ManufacturerName(ModuleMainWindow(), e.manufacturer, kDeviceCatalogueUnit,
                                                          kDeviceCatalogueKind);
    // Only units 17 to 127 count as an opened manufacturer database; any other answer leaves unit
    // at -1, which callers take as failure. opened stays false, so SourceClose leaves such a unit
    // open.
    if (unit >= 17 && unit <= 127) s.unit = unit;
    return s;
  }
  const bool own = bytes[layout_entry::kOwnCatalogue] != 0;
  // An own symbol numbered 5003 is element 3 of its manufacturer's layout symbols; a number
  // outside 5001 to 7048, or one without the own-catalogue byte, is the element itself.
  s.element = own && n >= kOwnFirst && n <= kOwnLast ? n - kTypePicture : n;
  // The manufacturer's name comes from a different field for an own symbol than for one picked in
  // the layout catalogue. An empty name leads to the data folder's symbols below.
  const char* named = own ? e.manufacturer : reinterpret_cast<const char*>(e.texts234);
  if (named[0] != 0) {
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(ModuleMainWindow(), kLayoutSymbolKind, named, 1);
    if (unit >= 17 && unit <= 127) s.unit = unit;
    return s;
  }
  // Opened stays false here, so the caller that holds the unit open still has it after
  // SourceClose.
  if (heldLayoutUnit == kLayoutSymbolUnit) {
    s.unit = kLayoutSymbolUnit;
    return s;
  }
  if (MsfDataBaseOpen(kLayoutSymbolUnit, DataFolder().c_str(), kLayoutSymbolKindCode, "Duvezido",
                      "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 0) < 0)
    return s;
  s.unit = kLayoutSymbolUnit;
  s.opened = true;
  return s;
}

// Closes only what SourceOpen opened itself; a held unit or a manufacturer's unit is left as it
// is, so each successful SourceOpen can be paired with this call without a check.
void SourceClose(const SymbolSource& s) {
  if (s.opened) DataBaseUnitCloseQuiet(s.unit);
}

// The symbol's drawing as its database keeps it; empty when nothing was read.
std::vector<uint8_t> DrawingRead(const SymbolSource& s) {
  // Room for the largest drawing is taken first and the vector is then cut to the bytes really
  // read, so its size is the drawing's length.
  std::vector<uint8_t> drawing(kSymbolDrawingMost);
  int read = 0;
  if (DataBaseSegmensRead(s.unit, s.level, s.element, s.drawing, drawing.data(), kSymbolDrawingMost, &read) != 0 ||
      read <= 0)
    return {};
  drawing.resize(static_cast<size_t>(read));
  return drawing;
}

// The symbol's drawing into the paste buffer and its name; false when nothing was read.
bool DrawingLoad(const SymbolSource& s, char* name, size_t size) {
  if (!SymbolDrawingToPaste(s.unit, s.level, s.element, s.drawing)) return false;
  // Only level 1 elements have their name read here. For a catalogue picture the buffer keeps what
  // the caller put in it, which is why callers start with an empty string.
  if (s.level == 1) DataBaseNameRead(s.unit, 1, s.element, name, static_cast<int>(size) - 1);
  return true;
}

// The device's group from the placement state, with the symbol the placement holds now
// (a symbol picked in the position dialog takes the place of the entry's).
void DeviceGroupBuild(uint8_t) {
  const SymbolPlaceState& s = SymbolPlace();
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  g.symbolNumber = s.number;
  g.manufacturer = s.manufacturer;
  std::snprintf(g.symbolName, sizeof g.symbolName, "%.36s", s.name);
  // Called last because it is given only the graphic type: symbol number, manufacturer and name
  // have to stand in the placement state before it.
  cableentry::MakeDrawingGroupElement(0, LayoutList().deviceGraphicType);
}

// The build the symbol position dialog asks for. Another symbol picked: the group takes
// its drawing and drawing record. A pick that chose nothing leaves the picker's last
// symbol in the buffer and no number: the symbol placed so far is loaded again. A group
// already made (a mirror or line change) stays as it is.
void DeviceGroupRebuild(uint8_t mirror) {
  SymbolPlaceState& s = SymbolPlace();
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  if (s.number <= 0) {
    // The record read with the picker's last symbol does not belong to the symbol being restored,
    // so its mark is dropped before anything else.
    s.placeRecordRead = 0;
    // With no earlier symbol, or a row no longer in the table, there is nothing to go back to and
    // the number stays unset.
    if (g.symbolNumber <= 0 || P().row >= LayoutDeviceCount()) return;
    s.number = g.symbolNumber;
    s.manufacturer = g.manufacturer;
    std::snprintf(s.name, sizeof s.name, "%.36s", g.symbolName);
    // Works on a copy of the entry, so restoring a symbol never changes the layout table.
    PlaceAparatEntry placed = LayoutDeviceEntry(P().row);
    if (placed.symbolNumber != g.symbolNumber) {  // a symbol picked before in this dialog
      placed.symbolNumber = static_cast<int16_t>(g.symbolNumber);
      std::memcpy(placed.texts234, &g.manufacturer, sizeof placed.texts234);
      // A symbol picked in the dialog comes from the layout catalogue. With the byte cleared,
      // SourceOpen takes the manufacturer from texts234 and the number as the element without
      // subtracting 5000.
      reinterpret_cast<uint8_t*>(&placed)[layout_entry::kOwnCatalogue] = 0;
    }
    char name[64] = "";
    PlaceSymbolRecord record{};
    // The group's record is replaced only when the drawing was loaded; otherwise the former one
    // stays.
    if (DeviceSymbolLoad(placed, name, sizeof name, &record)) g.record = record;
    DeviceGroupBuild(mirror);
    return;
  }
  if (cableentry::LayoutGroupInPasteBuffer(LayoutList().deviceGraphicType)) return;
  // The record is moved over before the group is built, so the group and its drawing record belong
  // to the same picked symbol.
  LayoutPickedRecordTake();
  DeviceGroupBuild(mirror);
}

// The symbol position dialog; a device whose symbol comes from its own catalogue keeps
// it, so the choice of another symbol is not offered.
bool g_symbolFixed = false;
// The common dialog procedure runs first and its result is passed on unchanged; the button is
// hidden only after that procedure has done its own WM_INITDIALOG work.
INT_PTR CALLBACK LayoutPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = SymbolPositionDlgProc(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG && g_symbolFixed)
    if (HWND other = GetDlgItem(dialog, kOtherSymbolButton)) ShowWindow(other, SW_HIDE);
  return result;
}

void WindowBack() { LayoutWindowBack(P().hidden); }

// The common way out of PlaceDeviceSymbol once the window may be hidden: it shows the window
// again, clears the dialog's callbacks, refreshes the device's state and gives 0 for the caller to
// return.
int Failed() {
  WindowBack();
  ShowDeviceState(Window(), P().row, 1);
  return 0;
}

}  // namespace

// Replaces the paste buffer's content with the segment's drawing. DrawingDataAdress(0) and the
// closing DrawingDataAdress(1) enclose the work on both outcomes, and the result tells whether the
// segment held any bytes.
bool SymbolDrawingToPaste(int32_t unit, int32_t level, int32_t element, int32_t segment) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  RecordBufferDesc* paste = DrawingDataAdressExt(nullptr, 0);
  terminalcatalogue::DrawingSegmentRead(unit, level, element, segment, paste);
  const int32_t used = paste && paste->position ? paste->position->end : 0;
  if (used > 0) {
    // SymbolDrawingIntoBuffer writes into the same paste buffer its source was read to, so the
    // bytes, head included, are copied out first.
    const std::vector<uint8_t> read(paste->data, paste->data + used + terminalcatalogue::kDrawingSegmentHead);
    if (SymbolDrawingIntoBuffer(paste, read.data(), static_cast<int32_t>(read.size())) > 0) rewind_record();
  }
  DrawingDataAdress(1);
  return used > 0;
}

// Overwrites the paste buffer. An unreadable record is given back zeroed and does not make the
// call fail; when the database cannot be opened, name and record stay untouched.
bool DeviceSymbolLoad(const PlaceAparatEntry& e, char* name, size_t size, PlaceSymbolRecord* record,
                      int32_t heldLayoutUnit) {
  const SymbolSource source = SourceOpen(e, heldLayoutUnit);
  if (source.unit < 0) return false;
  const bool loaded = DrawingLoad(source, name, size);
  if (PlaceSymbolRecordRead(source.unit, source.level, source.element, source.record, record) < 0)
    *record = PlaceSymbolRecord{};
  SourceClose(source);
  return loaded;
}

// Reads the record and, for level 1, the name without loading the drawing. The result depends on
// the record alone.
bool DeviceSymbolRecordRead(const PlaceAparatEntry& e, PlaceSymbolRecord* record, char* name, size_t size) {
  const SymbolSource source = SourceOpen(e, -1);
  if (source.unit < 0) return false;
  const bool read = PlaceSymbolRecordRead(source.unit, source.level, source.element, source.record, record) >= 0;
  if (source.level == 1) DataBaseNameRead(source.unit, 1, source.element, name, static_cast<int>(size) - 1);
  SourceClose(source);
  return read;
}

// Reads the drawing into a temporary vector instead of the paste buffer, so a drawing waiting
// there is not replaced by the test.
bool DeviceSymbolReadable(const PlaceAparatEntry& e, int32_t heldLayoutUnit) {
  const SymbolSource source = SourceOpen(e, heldLayoutUnit);
  if (source.unit < 0) return false;
  const bool readable = !DrawingRead(source).empty();
  SourceClose(source);
  return readable;
}

void LayoutPickedRecordTake() {
  SymbolPlaceState& s = SymbolPlace();
  // Without a freshly read record the group gets a zeroed one, not the record of the symbol
  // before. Clearing the mark afterwards makes each read record count once.
  cableentry::LayoutPlacement().record = s.placeRecordRead ? s.placeRecord : PlaceSymbolRecord{};
  s.placeRecordRead = 0;
}

void LayoutPlacementBegin() {
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  // The whole state is reset before the text and outline settings are copied in, so callers fill
  // their own fields after this call. PlaceDeviceSymbol relies on the designation being empty,
  // since it appends to it.
  g = cableentry::LayoutPlacementState{};
  std::memcpy(&g.nameText, terminalcatalogue::CatalogueDatabaseState() + terminalcatalogue::kDatabaseStatePlaceText,
              sizeof g.nameText);
  std::memcpy(&g.frameLine,
              terminalcatalogue::CatalogueDatabaseState() + terminalcatalogue::kDatabaseStatePlaceOutline,
              sizeof g.frameLine);
}

// True only when the window was really hidden here. The caller keeps the answer and hands it to
// LayoutWindowBack, so a window that stayed visible is not shown anew.
bool LayoutWindowHide() {
  HWND window = Window();
  if (!window || !LayoutList().optionA) return false;
  ShowWindow(window, SW_HIDE);
  InvalidateRect(ModuleMainWindow(), nullptr, TRUE);
  return true;
}

// Clears the flag through the reference, so a second call does not show the window again. The
// dialog's callbacks and group type are reset even when nothing was hidden, so they do not outlast
// this placement.
void LayoutWindowBack(bool& hidden) {
  if (hidden && Window()) ShowWindow(Window(), SW_SHOWNORMAL);
  hidden = false;
  SymbolPlace().groupGraphicType = 0;
  SymbolPlace().positionStep = nullptr;
  SymbolPlace().groupBuild = nullptr;
}

// Queues the point input with the rubber frame and then `step`, after clearing whatever was
// queued. It does not start them: the caller does so with CommandProcessing. s.angle must already
// be set, as the transform is given it here.
void LayoutPlaceCommandSetUp(int32_t prompt, int32_t (*step)()) {
  SymbolPlaceState& s = SymbolPlace();
  ProcessClear();
  PressedToolBar(LayoutModule().openWindowCommand);
  if (BaseState* state = ModuleBaseState()) {
    double frame[4];
    std::memcpy(frame, state->PasteFrame, sizeof frame);
    SetBlokkRubberSize(frame[0], frame[1], frame[2], frame[3]);
  }
  ProcessItem(Point, rubber_paste, prompt, ModuleResourceInstance(), 0);
  ProcessItem(step, nullptr, 0, nullptr, 0);
  const double origin = 0;
  SetTranszform(0, &origin, &origin, &s.angle);
  ProcessParam(kPlacementParameter);
}

// Puts the cursor where the user would expect to go on: at the removed instance's point when there
// was one on the page, otherwise at the OK button. With neither, the cursor stays where it is.
void LayoutRubberStart(int onPage, HWND window) {
  POINT at{};
  if (onPage) {
    int32_t column = 0, row = 0;
    DrawingToWindowPoint(LastLayoutRemoval().x, LastLayoutRemoval().y, &column, &row);
    at = {column, row};
    ClientToScreen(ModuleMainWindow(), &at);
  } else if (HWND ok = window ? GetDlgItem(window, IDOK) : nullptr) {
    RECT r;
    GetWindowRect(ok, &r);
    // The middle of the button's lower edge: with left 400, right 480 and bottom 620 the cursor
    // goes to (440, 620). A hidden window still has a rectangle, so this also works with option A.
    at = {(r.left + r.right) / 2, r.bottom};
  } else {
    return;
  }
  SetCursorPos(at.x, at.y);
}

// Takes the point, shows the symbol there and runs the position dialog. The caller gets one of
// three answers: place it, ended, or restarted, where the command is already queued again and the
// caller must not finish the placement.
int LayoutPlaceStepBegin(int32_t prompt, int32_t (*step)(), bool symbolFixed) {
  SymbolPlaceState& s = SymbolPlace();
  double history[8] = {};
  // The point and its status are fetched before ProcessClear empties the queue that delivered
  // them.
  const uint8_t status = GetPoint(history);
  ProcessClear();
  PressedToolBar(LayoutModule().openWindowCommand);
  if (status != 1) return kLayoutStepEnded;
  s.point[0] = history[0];
  s.point[1] = history[1];
  SymbolPasteDrawAtPoint();
  ApplDllVezMu* host = ModuleHost();
  // The host's redraw hook is swapped only while the modal dialog runs, so that a repaint of the
  // page also draws the symbol's preview; the former hook is put back right after.
  const HostDcHook pageHook = host ? host->PreRedrawHook : nullptr;
  if (host) host->PreRedrawHook = SymbolPositionRedraw;
  // Set before the dialog opens, so one that closes without a choice, or cannot be created,
  // matches neither of the results tested below and ends the placement.
  s.result = kSymbolDialogOpen;
  g_symbolFixed = symbolFixed;
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "SzimbolPozicioBox", ModuleMainWindow(),
                                         LayoutPositionDlgProc, 0);
  if (host) host->PreRedrawHook = pageHook;
  // The page is drawn again without what the dialog's preview drew over it.
  PasteRubberReDraw(4);
  if (answer == 1 && s.result == kSymbolDialogNewPoint) {
    LayoutPlaceCommandSetUp(prompt, step);
    if (host) host->InteractionBits |= kRestartBit;
    CommandProcessing();
    return kLayoutStepRestarted;
  }
  return answer == 1 && s.result == kSymbolDialogPlace ? kLayoutStepPlace : kLayoutStepEnded;
}

namespace {

// The entry takes the placed symbol's sizes and rating from its drawing record.
void SizesTake(PlaceAparatEntry& e) {
  // Needs the entry's symbol number and manufacturer to be written already, as they decide which
  // database is opened. If that or the record read fails, the entry keeps the sizes and rating it
  // has.
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&e);
  const SymbolSource source = SourceOpen(e, -1);
  if (source.unit < 0) return;
  PlaceSymbolRecord record{};
  if (PlaceSymbolRecordRead(source.unit, source.level, source.element, source.record, &record) >= 0) {
    e.value192 = record.sizeZ;
    const double size1 = record.sizeX, size2 = record.sizeY;
    std::memcpy(bytes + layout_entry::kSize1, &size1, sizeof size1);
    std::memcpy(bytes + layout_entry::kSize2, &size2, sizeof size2);
    std::memcpy(bytes + layout_entry::kRating, &record.ipRating, sizeof record.ipRating);
  }
  SourceClose(source);
}

void PlacementRecord(PlaceAparatEntry& e, const SymbolPlaceState& s) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&e);
  e.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
  e.x = s.point[0];
  e.y = s.point[1];
  e.value179 = s.angle;
  e.symbolNumber = static_cast<int16_t>(s.number);
  std::memcpy(e.texts234, &s.manufacturer, sizeof e.texts234);
  // Zeroed first and copied with at most size - 1 characters, so the name always ends with a zero
  // and no rest of a longer former name remains.
  std::memset(e.text267, 0, sizeof e.text267);
  std::memcpy(e.text267, s.name, strnlen(s.name, sizeof e.text267 - 1));
  bytes[layout_entry::kPlacedOption] = LayoutList().optionB ? 1 : 0;
  e.value191 = 1;
  // The sizes and rating are cleared before SizesTake, so a symbol without a readable record
  // leaves zeros and not the values of the symbol before.
  e.value192 = 0;
  std::memset(bytes + layout_entry::kSize1, 0, 16);
  std::memset(bytes + layout_entry::kRating, 0, 4);
  SizesTake(e);
}

}  // namespace

// Checks the row, loads the symbol, removes an old instance and starts the point input; the entry
// gets its new placement only in DevicePlaceStep. Returns 1 when the command was started, 0 when
// it was refused or failed.
int PlaceDeviceSymbol() {
  LayoutListState& list = LayoutList();
  HWND window = Window();
  P() = Placement{};
  P().row = list.selectedRow;
  if (list.selectedRow < 0 || list.selectedRow >= LayoutDeviceCount()) {
    MessageBeep(0);
    return 0;
  }
  PlaceAparatEntry& e = LayoutDeviceEntry(list.selectedRow);
  // A device with a rail position from 0 up is not placed by this command.
  if (e.railPosition >= 0) {
    MessageBeep(0);
    return 0;
  }
  if (list.kind == 1 && !CabinetViewPlaced(kFrontView)) {
    VolmarkBoxQuestion(window, ModuleResourceInstance(), kNoFrontView, "", kStopIcon, 0);
    return 0;
  }
  // A page above 0 means the device is already placed; any answer but Yes leaves it as it stands.
  if (e.page > 0) {
    char text[256];
    DevicePlacementText(e, text, sizeof text, LayoutModule().pageText);
    if (VolmarkBoxQuestion(window, ModuleResourceInstance(), kPlacedQuestion, text, kQuestionIcon, kYesNo) != IDYES)
      return 0;
  }
  // From here on failures leave through Failed(), because the window may be hidden and the
  // callbacks set.
  P().hidden = LayoutWindowHide();
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolPlace;
  s.number = e.symbolNumber;
  s.manufacturer = Reference(e.texts234);
  s.groupGraphicType = list.deviceGraphicType;
  s.nameTextOn = 0;
  s.addOutline = 0;
  s.optionByte = list.optionB ? 0 : 1;
  s.positionStep = DevicePlaceStep;
  s.groupBuild = DeviceGroupRebuild;
  s.readPlaceRecord = 1;
  s.placeRecordRead = 0;
  LayoutPlacementBegin();
  cableentry::LayoutPlacementState& g = cableentry::LayoutPlacement();
  g.groupKind = cableentry::kLayoutGroupDevice;
  g.elementNumber = e.deviceNumber;
  g.viewNumber = 0;
  g.groupFlag = list.optionB ? 0 : 1;
  g.nameFlag = 1;
  g.frameFlag = 1;
  AppendDevicePrefix(g.designation);
  std::strncat(g.designation, Fixed(e.designation, sizeof e.designation).c_str(),
               sizeof g.designation - std::strlen(g.designation) - 1);
  ShowDeviceState(window, 0, 0);
  // The symbol to load: the entry's, or for a device without one the layout symbol the
  // user picks in the catalogue.
  PlaceAparatEntry symbol = e;
  if (e.symbolNumber <= 0) {
    PressedToolBar(-kLayoutSymbolTool);
    PressedToolBar(kCatalogueTool);
    int32_t view = kFrontView;
    const int32_t picked =
        PlaceSymbolSelectViaCatpicker(ModuleMainWindow(), 1, 0, reinterpret_cast<intptr_t>(&view), 0, 1);
    EnabledToolBarAll();
    if (!picked || s.number <= 0) {
      PressedToolBar(LayoutModule().openWindowCommand);
      return Failed();
    }
    symbol.symbolNumber = static_cast<int16_t>(s.number);
    std::memcpy(symbol.texts234, &s.manufacturer, sizeof symbol.texts234);
    reinterpret_cast<uint8_t*>(&symbol)[layout_entry::kOwnCatalogue] = 0;
  }
  const SymbolSource source = SourceOpen(symbol, -1);
  if (source.unit < 0) return Failed();
  char name[64] = "";
  const bool loaded = DrawingLoad(source, name, sizeof name);
  if (PlaceSymbolRecordRead(source.unit, source.level, source.element, source.record, &g.record) < 0)
    g.record = PlaceSymbolRecord{};
  SourceClose(source);
  // Tested before the old instance is removed, so a symbol that cannot be loaded leaves the placed
  // one on its page.
  if (!loaded) {
    MessageBeep(0);
    return Failed();
  }
  std::snprintf(s.name, sizeof s.name, "%s", name[0] ? name : Fixed(symbol.text267, sizeof symbol.text267).c_str());
  s.manufacturer = Reference(symbol.texts234);
  DeviceGroupBuild(0);
  // The old instance goes first; the new placement starts from its point and angle.
  int onPage = 0;
  if (e.page > 0) {
    // The removal counts rows from 1, so table row 0 is passed as 1.
    onPage = RemovePlacedLayoutItem(list.selectedRow + 1, list.deviceGraphicType, e.deviceNumber);
    s.angle = LastLayoutRemoval().angle;
    const int32_t rotation = RotationCodeOf(s.angle);
    // An angle without a rotation code gives a negative value; the code is then left alone while
    // s.angle still holds the exact angle.
    if (rotation >= 0) s.rotationCode = rotation;
  }
  LayoutOptionsStore();
  LayoutPlaceCommandSetUp(kPlacePrompt, DevicePlaceStep);
  LayoutRubberStart(onPage, window);
  CommandProcessing();
  return 1;
}

int32_t DevicePlaceStep() {
  SymbolPlaceState& s = SymbolPlace();
  // The row is checked again, since the table may have changed while the point was awaited. A
  // symbol from the device's own catalogue hides the dialog's button for choosing another.
  const bool fixed = P().row < LayoutDeviceCount() &&
                     reinterpret_cast<const uint8_t*>(&LayoutDeviceEntry(P().row))[layout_entry::kOwnCatalogue] != 0;
  const int choice = LayoutPlaceStepBegin(kPlacePrompt, DevicePlaceStep, fixed);
  // The placement goes on with a new point, so the window stays hidden and the callbacks stay set
  // for the next run of this step.
  if (choice == kLayoutStepRestarted) return 0;
  if (choice == kLayoutStepPlace && P().row < LayoutDeviceCount()) {
    // Drawn relative to the user's coordinate system, while the entry keeps the full angle: with
    // s.angle 90 and a system turned by 30, the symbol is drawn with 60 and 90 is recorded.
    SymbolPlaceDrawScreenAndVirtual(s.angle - UserSystemAngle(), s.point);
    PlaceAparatEntry& e = LayoutDeviceEntry(P().row);
    PlacementRecord(e, s);
    LayoutList().tableChanged = true;
  }
  // Reached both after a placement and after one that was ended; only the former has changed the
  // entry and marked the table.
  WindowBack();
  RefreshDeviceRow();
  MessageLine(kDonePrompt, nullptr);
  ShowDeviceState(Window(), P().row, 1);
  return 0;
}
