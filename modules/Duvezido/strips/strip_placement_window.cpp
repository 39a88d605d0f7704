// The terminal strip placement window: the place's rails in its combo, the strip parts
// of the selected rail, and the terminal strip editor on the place's strips, whose
// changed strips the window keeps for the place while it is open.
#include "strips/strip_placement_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/duvezido_command_ids.h"
#include "cableentry/cableentry_command_ids.h"
#include "moduleframe/page_module_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "block_dialogs.h"
#include "cableentry/dialog_point.h"
#include "cableentry/gland_table.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "base/duvezido_module_state.h"
#include "floating_menus.h"
#include "frame/frame_utils.h"
#include "frame/list_routines.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "base/layout_table.h"
#include "message_box.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "pointfiles/field_settings.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_list_build.h"
#include "terminalcatalogue/strip_list_dialog.h"
#include "terminalcatalogue/strip_list_model.h"
#include "strips/strip_place_lists.h"
#include "terminalcatalogue/strip_settings_save.h"
#include "terminalcatalogue/terminal_makers.h"
#include "strips/terminal_row_drawing.h"
#include "strips/terminal_row_pages.h"
#include "strips/terminal_row_placing.h"
#include "strips/terminal_row_state.h"
#include "toolbar_state.h"
#include "page_memory_ext.h"
#include "record_api.h"
#include "undo.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

enum : int32_t {
  kRailCombo = 10207, kPartList = 1652, kListButton = 1651, kEditorButton = 1828, kHelpButton = 2082, kTabs = 1633,
  kPreview = 1673, kCaption = 1670,
};
// The terminal and device catalogues of the data folder stay open on these units while
// the dialog is open: the strip lists are built from the terminal types and the devices'
// records found there, and the strip editor reads its entries there.
constexpr int kTerminalCatalogueUnit = 9, kDeviceCatalogueUnit = 2;
bool g_cataloguesOpen = false;

void CataloguesClose() {
  if (!g_cataloguesOpen) return;
  DataBaseUnitCloseQuiet(kDeviceCatalogueUnit);
  DataBaseUnitCloseQuiet(kTerminalCatalogueUnit);
  g_cataloguesOpen = false;
}

// Both catalogues or neither: a missing one has been named by the database manager.
bool CataloguesOpen() {
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  if (MsfDataBaseOpen(kTerminalCatalogueUnit, folder.c_str(), kCatalogueSwitchingPoints, "Sorkapoc",
                      "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 0) < 0)
    return false;
  if (MsfDataBaseOpen(kDeviceCatalogueUnit, folder.c_str(), kCatalogueApparatus, "Keszulek",
                      "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) < 0) {
    DataBaseUnitCloseQuiet(kTerminalCatalogueUnit);
    return false;
  }
  g_cataloguesOpen = true;
  return true;
}

// The place symbol database and the record buffer the device symbols of the rows are
// read into, with its own undo buffer.
constexpr int kPlaceSymbolUnit = 6, kPlaceSymbolKind = 4, kSegbaseFileOpenError = 10;
constexpr size_t kSymbolBufferBytes = 128000;
struct PlaceSymbolBuffer {
  RecordBufferDesc records{};
  bool made = false;
  bool unitOpen = false;
};
PlaceSymbolBuffer& SymbolBuffer() {
  static PlaceSymbolBuffer buffer;
  return buffer;
}

constexpr int32_t kWindowCommand = IDM_DUVEZIDO_TERMINAL_STRIPS_PLACE, kHelpTopic = 106, kStopIcon = 16;
constexpr int32_t kListsNotStored = 315, kPageWordText = 490, kCaptionText = 512, kListsChanged = 498;
constexpr int32_t kYesNo = 4, kNamesMost = 256;
// The host's mouse mode bit that tells the drawing a terminal row window is open.
constexpr int32_t kStripWindowMouseBit = 0x100;
constexpr int32_t kFirstTabTitle = 800, kFirstTabTip = 7520, kOkTip = 7510, kCancelTip = 370, kEditorTip = 371;
// The window's corner in the system paths record.
constexpr int32_t kPathsWindowX = 306, kOffScreenInset = 80;
constexpr const char* kPageTemplates[kTerminalRowPages] = {"SorLec_A", "SorLec_B", "SorLec_C",
                                                           "SorLec_D", "SorLec_E", "SorLec_F"};
constexpr DLGPROC kPageProcs[kTerminalRowPages] = {PlaceModePageProc,  StripPartPageProc, OrientationPageProc,
                                                   LabelPageProc,      LinesFillsPageProc, DevicePageProc};
// The rail length of the automatic division, a double of the project settings.
constexpr size_t kRailLengthAt = 3548;
// The electrical toolbar buttons held while the window is open.
constexpr int32_t kHeldButtons[] = {
    IDM_DUVEZIDO_DEVICES_PLACE, IDM_DUVEZIDO_OTHER_DEVICES_PLACE, IDM_DUVEZIDO_DEVICE_STAMP,
    IDM_CABLEENTRY_TERMINAL_STAMP, IDM_DUVEZIDO_PLACE_SELECT, IDM_CABLEENTRY_CABLE_GLANDS,
    IDM_DUVEZIDO_INSCRIPTION_TABLE, IDM_CATALOGUE_MOUNTING_PLACE_SYMBOL_PLACE};

struct StripPlacement {
  HWND tabs = nullptr, page = nullptr;
  bool previewDrawn = false, placed = false;
  // The rails are read at the preview's first paint, so that the window is seen while
  // they load.
  bool firstPaint = true;
  // Whether the place's terminal types come from known manufacturers' catalogues, as the
  // opening found.
  bool makers = false;
  ToolTipList tips{};
};
StripPlacement& P() {
  static StripPlacement placement;
  return placement;
}

// The module's current terminal record as it was before the window read the rails into
// it: the module's other work finds it again when the window closes.
std::unique_ptr<ConnectionPointTable>& KeptTerminals() {
  static std::unique_ptr<ConnectionPointTable> kept;
  return kept;
}
void KeptTerminalsBack() {
  if (KeptTerminals()) ConnectionPoints() = *KeptTerminals();
  KeptTerminals().reset();
}

int32_t SelectedRail() { return terminalcatalogue::StripEditorPlaceData().rail; }

// The page word of the part list ("lap...").
const char* PageWord() {
  static char word[16] = "";
  if (!word[0]) {
    std::snprintf(word, sizeof word, "%s", static_cast<const char*>("lap..."_cp));
    LoadStringA(ModuleResourceInstance(), kPageWordText, word, sizeof word);
  }
  return word;
}

// The placement mode and page, and the common look when it changed, kept for the next
// opening.
void TerminalRowLookKeep() {
  TerminalModSave();
  TerminalRowTable& t = TerminalRows();
  if (t.ownerRail >= 0 && t.ownerPart >= 0 && t.entries[t.ownerRail][t.ownerPart].ownState) t.edited = t.common;
  else t.common = t.edited;
  if (std::memcmp(&t.common, &t.atOpen, sizeof t.common) != 0) TerminalRowStateToSettings(t.common);
}

// The placed-apparatus table of the place, whose devices a rebuilt list may have moved
// on their rails.
void PlaceAparatsStore(int32_t place) {
  // The window holds the file while it is open. A field without it had no placed
  // apparatus to read; a table changed meanwhile cannot be stored, which is told.
  PlaceAparatsStoreTold(ModuleMainWindow(), place, 1);
}

// The place's own table of its devices, which the rails count and the close stores:
// what the module's buffer held before (another place's table, the other devices, a
// copy put back by another command) is not this place's. A field without the file has
// no placed apparatus: nothing to count, nothing to store.
void PlaceAparatsTake(int32_t place) {
  if (StripPlaceAparatsHeld()) {
    ReadFieldPlaceAparats(place, 0, 1);
    return;
  }
  std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
  PlaceAparatsChangedRestore(false);
}

// The changed strips stored; the user is told of those that could not be.
void PlaceListsStore(HWND owner) {
  if (StripPlaceListsWrite() == 0) return;
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kListsNotStored, path, kStopIcon, 0);
}

// The devices of the place's layout table mounted on each rail, which the rail combo
// shows beside its terminals; a negative rail position marks a device off the rails.
void RailDevicesCountIn(terminalcatalogue::StripEditorPlace& place) {
  for (terminalcatalogue::StripPlaceRail& rail : place.rails) rail.devices = 0;
  for (int row = 0; row < LayoutDeviceCount(); ++row) {
    const PlaceAparatEntry& device = LayoutDeviceEntry(row);
    if (device.deviceNumber > 0 && device.railPosition >= 0 && device.railNumber >= 1 &&
        device.railNumber <= terminalcatalogue::kStripsOfPlace)
      ++place.rails[device.railNumber - 1].devices;
  }
}

// The place's rails as the editor works on them: the strip lists and connection points
// read from the field's units. A rail whose list could not be read is handed over
// without one, so that the editor leaves its stored accessories alone.
void PlaceRailsTake() {
  terminalcatalogue::StripEditorPlace& place = terminalcatalogue::StripEditorPlaceData();
  const int32_t rail = place.rail;
  place = terminalcatalogue::StripEditorPlace{};
  place.rail = rail >= 0 && rail < terminalcatalogue::kStripsOfPlace ? rail : 0;
  place.place = Places().currentPlace;
  const PlaceStore& places = Places();
  if (place.place >= 1 && static_cast<size_t>(place.place) <= places.records.size()) {
    const int field = places.records[static_cast<size_t>(place.place) - 1].field;
    place.field = field == 0 ? 1 : field;
  }
  // The strip settings of the place: the strip check and the strip settings dialog work
  // on this record, and closing the window stores it.
  LoadFieldSettingsRecord(place.place);
  // The field's terminal types, whose makers and accessories the editor's tables, its
  // check and the strip settings dialog take.
  TerminalTypesRead();
}

void PlaceRailsRelease() {
  StripPlaceListsRelease();
  const int32_t rail = terminalcatalogue::StripEditorPlaceData().rail;
  terminalcatalogue::StripEditorPlaceData() = terminalcatalogue::StripEditorPlace{};
  terminalcatalogue::StripEditorPlaceData().rail = rail;
}

// The designation of row `row` of the list, empty for a part without rows.
std::string RowDesignation(const connectionplace::TerminalStripRowList& list, int32_t row, const terminalcatalogue::TerminalStripPart& part) {
  if (part.lastRow < part.firstRow || row < 0 || row >= std::min(list.count, connectionplace::kStripRowListMost)) return "";
  return std::string(list.rows[row].designation, strnlen(list.rows[row].designation, sizeof list.rows[row].designation));
}


// The manufacturer strip editor. It keeps the strips' accessory records in the
// connection place unit while it runs; without that unit it does not open, so that no
// edit is lost. What it handed back on OK is stored at once; a list that could not be
// written keeps its changed mark and is tried again when the window closes. A unit that
// cannot be had has told the user so (message 314).
void ManufacturerEditorRun(HWND dialog) {
  if (StripAccessoryUnitOpen(dialog) != 0) return;
  const int32_t result = terminalcatalogue::TerminalStripEditor(dialog, 1, 0);
  StripAccessoryUnitClose();
  if (result == 1) PlaceListsStore(dialog);
}

// The strip list dialog: the rails it changed keep their marks and are stored when the
// window closes.
void StripListRun(HWND) { terminalcatalogue::TerminalStripListDlg(); }

// One of the strip editors runs over the window, which waits disabled meanwhile; then
// the rails, the parts and the placement state are shown anew.
void StripEditorRun(HWND dialog, void (*run)(HWND)) {
  TerminalRowDialogBusy& busy = TerminalRowBusy();
  if (busy.editor) {
    MessageBeep(0);
    return;
  }
  busy.editor = true;
  const bool okWas = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  for (int32_t id : {int32_t{IDCANCEL}, int32_t{IDOK}, int32_t{kListButton}, int32_t{kEditorButton}}) EnableWindow(GetDlgItem(dialog, id), FALSE);
  EnableWindow(dialog, FALSE);
  run(dialog);
  SetNewHwnd(dialog);
  EnableWindow(dialog, TRUE);
  EnableWindow(GetDlgItem(dialog, kListButton), TRUE);
  EnableWindow(GetDlgItem(dialog, kEditorButton), TRUE);
  if (!busy.Attribute()) {
    EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
    if (okWas) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  }
  TerminalRowTableFill(dialog);
  RailSelect(dialog);
  TerminalRowDialogRefresh(dialog);
  busy.editor = false;
}

void HelpShow(HWND dialog) {
  HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  // Every action of the window first ends a running placement's point input (a control
  // only losing the focus to the page is none).
  const bool acts = id == kRailCombo ? code == CBN_SELCHANGE : id == kPartList ? code == LBN_SELCHANGE : code == BN_CLICKED;
  if (TerminalRowPlacing() && id != IDOK && acts) DestroyRunningCommand();
  switch (id) {
    case IDOK: TerminalRowOkPressed(dialog); return true;
    case IDCANCEL:
      if (TerminalRowBusy().editor || TerminalRowBusy().Attribute()) MessageBeep(0);
      else TerminalRowDialogClose();
      return true;
    case kEditorButton: StripEditorRun(dialog, ManufacturerEditorRun); return true;
    case kListButton: StripEditorRun(dialog, StripListRun); return true;
    case kRailCombo: {
      if (code != CBN_SELCHANGE) return false;
      const auto rail = static_cast<int32_t>(SendDlgItemMessageA(dialog, kRailCombo, CB_GETCURSEL, 0, 0));
      if (rail < 0 || rail >= terminalcatalogue::kStripsOfPlace) {
        MessageBeep(0);
        return true;
      }
      terminalcatalogue::StripEditorPlaceData().rail = rail;
      TerminalRowSelectedPart() = 0;
      RailSelect(dialog);
      TerminalRowDialogRefresh(dialog);
      return true;
    }
    case kPartList: {
      if (code != LBN_SELCHANGE) return false;
      const auto part = static_cast<int32_t>(SendDlgItemMessageA(dialog, kPartList, LB_GETCURSEL, 0, 0));
      if (part < 0 || part >= TerminalRowCurrent().parts.count) {
        MessageBeep(0);
        return true;
      }
      TerminalRowSelectedPart() = part;
      TerminalRowStateSwitch(SelectedRail(), part);
      TerminalRowDialogRefresh(dialog);
      return true;
    }
    case kHelpButton: HelpShow(dialog); return true;
    default: return false;
  }
}

void DialogInit(HWND dialog) {
  StripPlacement& p = P();
  TerminalRowTable& t = TerminalRows();
  SetNewHwnd(dialog);
  p.tabs = TabItemsInsert(dialog, ModuleResourceInstance(), kTabs, kTerminalRowPages, kFirstTabTitle);
  if (t.tabNumber < 0 || t.tabNumber >= kTerminalRowPages) t.tabNumber = 0;
  if (p.tabs) SendMessageA(p.tabs, TCM_SETCURSEL, static_cast<WPARAM>(t.tabNumber), 0);
  p.page = TerminalRowPageCreate(p.tabs, t.tabNumber);
  // One of the two strip editors: the manufacturer editor when the place's terminals
  // come from known manufacturers' catalogues.
  ShowWindow(GetDlgItem(dialog, p.makers ? kListButton : kEditorButton), SW_HIDE);
  const int tabs[2] = {60, 130};
  SendDlgItemMessageA(dialog, kPartList, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
  TerminalRowBusy() = TerminalRowDialogBusy{};
  p.previewDrawn = false;
  cableentry::DialogAtStoredPoint(dialog, kPathsWindowX, kOffScreenInset);
  p.placed = true;
  p.tips = ToolTipList{};
  SetToolTipWindow(&p.tips, dialog, IDOK, kOkTip + t.placeMode, 0);
  SetToolTipWindow(&p.tips, dialog, IDCANCEL, kCancelTip, 0);
  SetToolTipWindow(&p.tips, dialog, kListButton, kEditorTip, 0);
  SetToolTipWindow(&p.tips, dialog, kEditorButton, kEditorTip, 0);
  terminalcatalogue::MakerBitmapsLoad(ModuleResourceInstance());
  p.firstPaint = true;
}

// The first paint of the preview: the rails read and checked, then listed with the
// selected one's parts, the placed drawings found and the selected part previewed.
void RailsFirstShow(HWND dialog) {
  StripPlacement& p = P();
  terminalcatalogue::TerminalTypeUnitsOpen(dialog);
  RailDevicesCount();
  RailsLoadAndCheck(dialog);
  terminalcatalogue::RailComboFill(GetDlgItem(dialog, kRailCombo), 1);
  SendDlgItemMessageA(dialog, kRailCombo, CB_SETCURSEL, static_cast<WPARAM>(SelectedRail()), 0);
  TerminalRowTableFill(dialog);
  RailSelect(dialog);
  TerminalRowPreviewRefresh(dialog, kPreview);
  PlaceButtonEnable(dialog);
  if (TerminalRows().tabNumber == 0) PlaceModeButtonsEnable(p.page);
}

}  // namespace

bool TerminalRowPreviewDrawn() { return P().previewDrawn; }

void TerminalRowDialogRefresh(HWND dialog) {
  PlaceButtonEnable(dialog);
  StripPlacement& p = P();
  if (TerminalRows().tabNumber == 0) PlaceModeButtonsEnable(p.page);
  if (p.previewDrawn) InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void TerminalRowShownPageRefresh() {
  StripPlacement& p = P();
  if (TerminalRows().tabNumber == 0) PlaceModeButtonsEnable(p.page);
  else if (TerminalRows().tabNumber == 1) StripPartInfoShow(p.page);
}

HWND TerminalRowPageCreate(HWND tabs, int32_t page) {
  if (!tabs || page < 0 || page >= kTerminalRowPages) return nullptr;
  HWND window = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[page], tabs, kPageProcs[page], 0);
  if (window) TabPagePlace(tabs, window);
  return window;
}

void TerminalRowToolbarLock() {
  PressedToolBar(-kWindowCommand);
  for (int32_t id : kHeldButtons) DisabledVOLMARKToolBar(id, 1);
}

void TerminalRowToolbarRelease() {
  EnabledToolBarExact(kWindowCommand);
  for (int32_t id : kHeldButtons) DisabledVOLMARKToolBar(id, 0);
}

void RailDevicesCount() { RailDevicesCountIn(terminalcatalogue::StripEditorPlaceData()); }

void RailsLoadAndCheck(HWND dialog) {
  terminalcatalogue::StripEditorPlace& place = terminalcatalogue::StripEditorPlaceData();
  LoadFieldSettingsRecord(place.place);
  StripPlaceListsLoad(place.place);
  double railLength = 0.0;
  std::memcpy(&railLength, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kRailLengthAt,
              sizeof railLength);
  if (!(railLength >= 50.0 && railLength <= 2200.0)) railLength = 2200.0;
  HWND owner = dialog ? dialog : ModuleMainWindow();
  // With the manufacturers' data a changed terminal type is rebuilt without a word.
  const int32_t silently = P().makers ? 1 : 0;
  // A rail without terminals is checked against an empty record, which needs no memory
  // taken (the window could not go on without it).
  static const ConnectionPointTable noTerminals{};
  const auto terminalsOf = [&](const terminalcatalogue::StripPlaceRail& rail) -> const ConnectionPointTable& {
    return rail.points ? *rail.points : noTerminals;
  };
  // A stored list is brought up to its rail; one that no longer matches it is built anew
  // when the user agrees. A rail without a list but with terminals or devices gets one.
  bool rebuild[terminalcatalogue::kStripsOfPlace] = {};
  std::vector<int32_t> outdated;
  for (int32_t r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) {
    terminalcatalogue::StripPlaceRail& rail = place.rails[r];
    if (!rail.stored) continue;
    if (rail.stored->count > 0) {
      if (rail.points) terminalcatalogue::SeparatorBridgeMarksSet(*rail.points, *rail.stored);
      uint8_t typesChanged = 0;
      if (terminalcatalogue::RefreshTerminalStripList(rail.stored, terminalsOf(rail), r, &rail.changed, &typesChanged, silently))
        outdated.push_back(r);
    } else if (rail.pointCount > 0 || rail.devices > 0) {
      rebuild[r] = true;
    }
  }
  if (!outdated.empty()) {
    const PlaceRecord* record = terminalcatalogue::StripEditorPlaceRecord();
    std::string names;
    for (int32_t r : outdated) {
      char name[64] = "";
      AppendDevicePrefix(name);
      if (record) std::strncat(name, record->stripName[r], strnlen(record->stripName[r], sizeof record->stripName[r]));
      const std::string item = (names.empty() ? "" : ", ") + std::string(name);
      if (names.size() + item.size() > static_cast<size_t>(kNamesMost)) break;
      names += item;
    }
    if (VolmarkBoxQuestion(owner, ModuleResourceInstance(), kListsChanged, names.c_str(), kStopIcon, kYesNo) == IDYES)
      for (int32_t r : outdated) rebuild[r] = true;
  }
  for (int32_t r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) {
    terminalcatalogue::StripPlaceRail& rail = place.rails[r];
    if (!rebuild[r]) continue;
    terminalcatalogue::BuildTerminalStripList(owner, r, rail.stored, terminalsOf(rail), 1);
    terminalcatalogue::TerminalStripAutoDivide(owner, *rail.stored, railLength);
    rail.changed = 1;
  }
  // The selected rail stays when it has rows, else the first rail with rows.
  auto rows = [&](int32_t r) { return place.rails[r].stored && place.rails[r].stored->count > 0; };
  if (!rows(place.rail)) {
    int32_t first = 0;
    while (first < terminalcatalogue::kStripsOfPlace && !rows(first)) ++first;
    place.rail = first < terminalcatalogue::kStripsOfPlace ? first : 0;
  }
  const terminalcatalogue::StripPlaceRail& chosen = place.rails[place.rail];
  if (chosen.pointCount < 1 && chosen.devices < 1) place.rail = 0;
}

int32_t PlaceSymbolBufferCreate() {
  PlaceSymbolBuffer& b = SymbolBuffer();
  PlaceSymbolBufferFree();
  // Memory and its undo buffer or neither; only the memory is worth a word.
  if (LockPageMemoryAllExt(&b.records, "PlaceSym", 1, static_cast<int32_t>(kSymbolBufferBytes), 1, "PlaceMemLock 01",
                           "PlaceMemLock 01") != 0) {
    b.records = RecordBufferDesc{};
    return 0;
  }
  // Emptied by each device before its symbol is read into it.
  b.made = true;
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  // Without the database the rows' devices go without their symbols, and no word.
  DataBaseSetNoError(kSegbaseFileOpenError);
  b.unitOpen = MsfDataBaseOpen(kPlaceSymbolUnit, folder.c_str(), kPlaceSymbolKind, "Duvezido",
                               "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 0) >= 0;
  return 1;
}

void PlaceSymbolBufferFree() {
  PlaceSymbolBuffer& b = SymbolBuffer();
  if (b.made) UnLockPageMemoryAll(&b.records);
  b.records = RecordBufferDesc{};
  b.made = false;
  if (b.unitOpen) DataBaseUnitCloseQuiet(kPlaceSymbolUnit);
  b.unitOpen = false;
}

RecordBufferDesc* PlaceSymbolRecords() {
  PlaceSymbolBuffer& b = SymbolBuffer();
  return b.made ? &b.records : nullptr;
}

void RailSelect(HWND dialog) {
  const int32_t rail = SelectedRail();
  SendDlgItemMessageA(dialog, kRailCombo, CB_SETCURSEL, static_cast<WPARAM>(rail), 0);
  TerminalRowRailTake(rail);
  const int32_t part = TerminalRowSelectedPart();
  TerminalRowStateSwitch(rail, part >= 0 ? part : 0);
  StripPartListFill(dialog);
  const terminalcatalogue::StripPlaceRail& r = terminalcatalogue::StripEditorPlaceData().rails[rail];
  if (P().makers && r.stored) terminalcatalogue::RailMakerBitmapShow(dialog, kEditorButton, *r.stored);
}

void TerminalRowPreviewRefresh(HWND dialog, int32_t control) {
  StripPlacement& p = P();
  const TerminalRowTable& t = TerminalRows();
  char format[64] = "";
  std::snprintf(format, sizeof format, "%s", static_cast<const char*>("A sorkapocsléc része: %s"_cp));
  LoadStringA(ModuleResourceInstance(), kCaptionText, format, 41);
  char caption[256] = "";
  std::snprintf(caption, sizeof caption, std::strstr(format, "%s") ? format : "%s", TerminalRowPartText().c_str());
  SetDlgItemTextA(dialog, kCaption, caption);
  const int32_t part = TerminalRowSelectedPart();
  GenerateTerminalRowDrawing(SelectedRail(), part);
  switch (t.tabNumber) {
    case 0: PlaceModeButtonsEnable(p.page); break;
    case 1: StripPartInfoShow(p.page); break;
    case 2: OrientationPageShow(p.page); break;
    case 3:
      LabelPageShow(p.page);
      if (p.page) InvalidateRect(p.page, nullptr, TRUE);
      break;
    case 4: FillPageShow(p.page); break;
    case 5: DevicePageShow(p.page); break;
    default: break;
  }
  // The paste buffer as it will be placed: at its own size, the view given back after.
  PasteScaleKept one(1.0);
  BlokkExamplePaint(dialog, control, 1);
}

void StripPartListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPartList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // The parts as the window took them for the rail, which the placement and the part's
  // pages work on too.
  const TerminalRowSource& src = TerminalRowCurrent();
  const int32_t rail = SelectedRail();
  for (TerminalRowPlacement& entry : TerminalRows().entries[rail]) entry.rows = 0;
  const int32_t parts = src.list && src.list->count > 0 ? std::min(src.parts.count, terminalcatalogue::kStripPartsMost) : 0;
  if (parts == 0) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TerminalRows().noStripText.c_str()));
    EnableWindow(list, FALSE);
    return;
  }
  // One item per strip part: its first and last terminal, and where its drawing lies.
  for (int32_t p = 0; p < parts; ++p) {
    const terminalcatalogue::TerminalStripPart& part = src.parts.parts[p];
    TerminalRowPlacement& entry = TerminalRows().entries[rail][p];
    entry.rows = std::max(part.lastRow - part.firstRow + 1, 0);
    std::string item = RowDesignation(*src.list, part.firstTerminal, part) + "\t<->  " +
                       RowDesignation(*src.list, part.lastTerminal, part);
    if (entry.page > 0) {
      char placed[48] = "";
      std::snprintf(placed, sizeof placed, "\t-> %i.%s", static_cast<int>(entry.page), PageWord());
      item += placed;
    }
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  const int32_t selected = TerminalRowSelectedPart();
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected >= 0 && selected < parts ? selected : 0), 0);
  EnableWindow(list, TRUE);
}

INT_PTR CALLBACK TerminalRowDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  StripPlacement& p = P();
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!TabNotifyHandle(&p.page, ModuleResourceInstance(), kTabs, n, &TerminalRows().tabNumber,
                           TerminalRowPageCreate, kFirstTabTip))
        return FALSE;
      if (n->code == TCN_SELCHANGE && TerminalRowPlacing()) DestroyRunningCommand();
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != static_cast<UINT>(kPreview)) return FALSE;
      if (p.firstPaint) {
        p.firstPaint = false;
        RailsFirstShow(dialog);
      } else {
        TerminalRowPreviewRefresh(dialog, kPreview);
      }
      p.previewDrawn = true;
      return TRUE;
    }
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_MOVE:
      if (p.placed) cableentry::DialogPointStore(dialog, kPathsWindowX);
      return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      if (!TerminalRowPlacing())
        SetToolTipWindowTextId(&p.tips, GetDlgItem(dialog, IDOK), kOkTip + TerminalRows().placeMode);
      CallTimerToolTipWindow(&p.tips, dialog);
      return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&p.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&p.tips, dialog); return FALSE;
    case WM_HELP: HelpShow(dialog); return TRUE;
    case WM_DESTROY:
      SetNewHwnd(ModuleMainWindow());
      DestroyToolTipWindow(&p.tips, dialog);
      terminalcatalogue::MakerBitmapsFree();
      p.placed = false;
      p.previewDrawn = false;
      p.firstPaint = true;
      p.page = p.tabs = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

void TerminalRowCommand() {
  LayoutModuleState& m = LayoutModule();
  if (m.stripWindow) {
    MessageBeep(0);
    return;
  }
  KeptTerminals().reset(new (std::nothrow) ConnectionPointTable(ConnectionPoints()));
  if (!KeptTerminals()) {
    TarvoMemError(1);
    return;
  }
  TerminalRowStateInit();
  TerminalRowSelectedPart() = 0;
  PlaceRailsTake();
  if (!CataloguesOpen()) {
    PlaceRailsRelease();
    KeptTerminalsBack();
    return;
  }
  // The manufacturer tables built from the field's types of now: the first paint opens
  // their units.
  P().makers = terminalcatalogue::TerminalTypeMakersUsed() != 0;
  // A file of the field that cannot be read keeps the window shut: its rails would be
  // checked against no terminals and their lists rebuilt empty.
  if (!StripPlaceUnitsOpen()) {
    CataloguesClose();
    PlaceRailsRelease();
    KeptTerminalsBack();
    return;
  }
  PlaceAparatsTake(terminalcatalogue::StripEditorPlaceData().place);
  PlaceSymbolBufferCreate();
  m.openWindowCommand = -kWindowCommand;
  TerminalRowToolbarLock();
  ApplDllVezMu* host = ModuleHost();
  if (host) host->MouseModeBits |= kStripWindowMouseBit;
  HWND window = CreateDialogParamA(ModuleResourceInstance(), "SorkapocsElhelyezBox", ModuleMainWindow(),
                                   TerminalRowDlgProc, 0);
  if (!window) {  // nothing of the opening stays
    TerminalRowToolbarRelease();
    if (host) host->MouseModeBits &= ~kStripWindowMouseBit;
    m.openWindowCommand = 0;
    PlaceRailsRelease();
    StripPlaceUnitsClose();
    PlaceSymbolBufferFree();
    CataloguesClose();
    KeptTerminalsBack();
    MessageBeep(0);
    return;
  }
  m.stripWindow = window;
  ShowWindow(window, SW_SHOW);
}

void TerminalRowDialogClose() {
  LayoutModuleState& m = LayoutModule();
  if (!m.stripWindow) return;
  // A placement still asking for a point ends first: it draws from the rails' lists,
  // which go with the window.
  if (TerminalRowPlacing()) DestroyRunningCommand();
  TerminalRowCurrent() = TerminalRowSource{};
  HWND window = m.stripWindow;
  m.stripWindow = nullptr;
  if (IsWindow(window)) DestroyWindow(window);
  if (m.openWindowCommand == -kWindowCommand) m.openWindowCommand = 0;
  TerminalRowToolbarRelease();
  TerminalRowLookKeep();
  PlaceAparatsStore(terminalcatalogue::StripEditorPlaceData().place);
  PlaceListsStore(ModuleMainWindow());
  // Only a record the dialogs marked changed is stored (and its scope asked for).
  if (CurrentFieldSettings().changed == 2) terminalcatalogue::SaveStripSettingsRecord(terminalcatalogue::StripEditorPlaceData().place);
  PlaceRailsRelease();
  StripPlaceUnitsClose();
  terminalcatalogue::TerminalTypeUnitsClose();
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits &= ~kStripWindowMouseBit;
  PlaceSymbolBufferFree();
  CataloguesClose();
  KeptTerminalsBack();
  SetForegroundWindow(ModuleMainWindow());
  SetFocus(ModuleMainWindow());
}
