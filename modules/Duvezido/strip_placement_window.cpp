// The terminal strip placement window: the place's rails in its combo, the strip parts
// of the selected rail, and the terminal strip editor on the place's strips, whose
// changed strips the window keeps for the place while it is open.
#include "strip_placement_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "duvezido_frame.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "layout_table.h"
#include "pointfiles/field_settings.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "strip_editor.h"
#include "strip_list_build.h"
#include "strip_list_dialog.h"
#include "strip_list_model.h"
#include "strip_place_lists.h"
#include "strip_settings_save.h"
#include "floating_menus.h"
#include "terminal_row_drawing.h"
#include "terminal_row_placing.h"
#include "terminal_row_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

namespace {

enum : int32_t { kRailCombo = 10207, kPartList = 1652, kListButton = 1651, kEditorButton = 1828, kHelpButton = 2082 };
// The terminal catalogue of the data folder stays open on this unit while the dialog is
// open: the strip editor reads the field's terminal types that name its entries there.
constexpr int kTerminalCatalogueUnit = 9;
bool g_terminalCatalogueOpen = false;

void TerminalCatalogueOpen() {
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  g_terminalCatalogueOpen = MsfDataBaseOpen(kTerminalCatalogueUnit, folder.c_str(), kCatalogueSwitchingPoints,
                                            "Sorkapoc", "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 0) >= 0;
}

void TerminalCatalogueClose() {
  if (g_terminalCatalogueOpen) DataBaseUnitCloseQuiet(kTerminalCatalogueUnit);
  g_terminalCatalogueOpen = false;
}

constexpr int32_t kWindowCommand = 13705, kNoStripText = 489, kHelpTopic = 106, kStopIcon = 16;
constexpr int32_t kListsNotStored = 315, kPageWordText = 490;
// The rail length of the automatic division, a double of the project settings.
constexpr size_t kRailLengthAt = 3548;
// The electrical toolbar buttons held while the window is open.
constexpr int32_t kHeldButtons[] = {13702, 13703, 13704, 13405, 13403, 14661, 14651, 13015};

struct StripPlacement {
  bool editorBusy = false;
};
StripPlacement& P() {
  static StripPlacement placement;
  return placement;
}

int32_t SelectedRail() { return StripEditorPlaceData().rail; }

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

// The changed strips stored; the user is told of those that could not be.
void PlaceListsStore(HWND owner) {
  if (StripPlaceListsWrite() == 0) return;
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), kListsNotStored, path, kStopIcon, 0);
}

void TerminalRowToolbarLock() {
  PressedToolBar(-kWindowCommand);
  for (int32_t id : kHeldButtons) DisabledVOLMARKToolBar(id, 1);
}

void TerminalRowToolbarRelease() {
  EnabledToolBarExact(kWindowCommand);
  for (int32_t id : kHeldButtons) DisabledVOLMARKToolBar(id, 0);
}

// The devices of the place's layout table mounted on each rail, which the rail combo
// shows beside its terminals.
void RailDevicesCount() {
  StripEditorPlace& place = StripEditorPlaceData();
  for (StripPlaceRail& rail : place.rails) rail.devices = 0;
  for (int row = 0; row < LayoutDeviceCount(); ++row) {
    const PlaceAparatEntry& device = LayoutDeviceEntry(row);
    if (device.deviceNumber > 0 && device.railPosition < 0 && device.railNumber >= 1 &&
        device.railNumber <= kStripsOfPlace)
      ++place.rails[device.railNumber - 1].devices;
  }
}

// A rail whose stored list is empty but which has terminals is built from them and
// divided by the rail length setting; closing the window stores it.
void RailsLoadAndCheck() {
  StripEditorPlace& place = StripEditorPlaceData();
  double railLength = 0.0;
  std::memcpy(&railLength, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kRailLengthAt,
              sizeof railLength);
  if (!(railLength >= 50.0 && railLength <= 2200.0)) railLength = 2200.0;
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    StripPlaceRail& rail = place.rails[r];
    if (!rail.stored || rail.stored->count > 0 || !rail.points || rail.pointCount < 1) continue;
    BuildTerminalStripList(ModuleMainWindow(), r, rail.stored, *rail.points, 1);
    TerminalStripAutoDivide(ModuleMainWindow(), *rail.stored, railLength);
    rail.changed = 1;
  }
}

// The place's rails as the editor works on them: the strip lists and connection points
// read from the field's units. A rail whose list could not be read is handed over
// without one, so that the editor leaves its stored accessories alone.
void PlaceRailsTake() {
  StripEditorPlace& place = StripEditorPlaceData();
  const int32_t rail = place.rail;
  place = StripEditorPlace{};
  place.rail = rail >= 0 && rail < kStripsOfPlace ? rail : 0;
  place.place = Places().currentPlace;
  const PlaceStore& places = Places();
  if (place.place >= 1 && static_cast<size_t>(place.place) <= places.records.size()) {
    const int field = places.records[static_cast<size_t>(place.place) - 1].field;
    place.field = field == 0 ? 1 : field;
  }
  StripPlaceListsLoad(place.place);
  RailDevicesCount();
  // The strip settings of the place: the strip check and the strip settings dialog work
  // on this record, and closing the window stores it.
  LoadFieldSettingsRecord(place.place);
  // The field's terminal types, whose makers and accessories the editor's tables, its
  // check and the strip settings dialog take.
  TerminalTypesRead();
  RailsLoadAndCheck();
}

void PlaceRailsRelease() {
  StripPlaceListsRelease();
  const int32_t rail = StripEditorPlaceData().rail;
  StripEditorPlaceData() = StripEditorPlace{};
  StripEditorPlaceData().rail = rail;
}

std::string TerminalDesignation(const TerminalStripRowList& list, int32_t from, int32_t to, int32_t step) {
  for (int32_t r = from; r != to; r += step)
    if (list.rows[r].kind == kRowTerminal) return std::string(list.rows[r].designation, strnlen(list.rows[r].designation, 14));
  return "";
}

void RailSelect(HWND dialog) {
  SendDlgItemMessageA(dialog, kRailCombo, CB_SETCURSEL, static_cast<WPARAM>(SelectedRail()), 0);
  StripPartListFill(dialog);
}

// The manufacturer strip editor. It keeps the strips' accessory records in the
// connection place unit while it runs; without that unit it does not open, so that no
// edit is lost. What it handed back on OK is stored at once; a list that could not be
// written keeps its changed mark and is tried again when the window closes. A unit that
// cannot be had has told the user so (message 314).
void ManufacturerEditorRun(HWND dialog) {
  if (StripAccessoryUnitOpen(dialog) != 0) return;
  const int32_t result = TerminalStripEditor(dialog, 1, 0);
  StripAccessoryUnitClose();
  if (result == 1) PlaceListsStore(dialog);
}

// The strip list dialog: the rails it changed keep their marks and are stored when the
// window closes.
void StripListRun(HWND) { TerminalStripListDlg(); }

// One of the strip editors runs over the window, which waits disabled meanwhile; then
// the rails, the parts and the placement state are shown anew.
void StripEditorRun(HWND dialog, void (*run)(HWND)) {
  StripPlacement& p = P();
  if (p.editorBusy) {
    MessageBeep(0);
    return;
  }
  p.editorBusy = true;
  constexpr int32_t kHeld[] = {IDCANCEL, IDOK, kListButton, kEditorButton};
  for (int32_t id : kHeld) EnableWindow(GetDlgItem(dialog, id), FALSE);
  EnableWindow(dialog, FALSE);
  run(dialog);
  SetNewHwnd(dialog);
  EnableWindow(dialog, TRUE);
  for (int32_t id : kHeld) EnableWindow(GetDlgItem(dialog, id), TRUE);
  TerminalRowTableFill(dialog);
  RailSelect(dialog);
  PlaceButtonEnable(dialog);
  p.editorBusy = false;
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  // Every action of the window first ends a running placement's point input (a control
  // only losing the focus to the page is none).
  const bool acts = id == kRailCombo ? code == CBN_SELCHANGE : id == kPartList ? code == LBN_SELCHANGE : code == BN_CLICKED;
  if (TerminalRowPlacing() && id != IDOK && acts) DestroyRunningCommand();
  switch (id) {
    case IDOK: TerminalRowOkPressed(dialog); return true;
    case IDCANCEL:
      if (P().editorBusy) MessageBeep(0);
      else TerminalStripPlacementClose();
      return true;
    case kEditorButton: StripEditorRun(dialog, ManufacturerEditorRun); return true;
    case kListButton: StripEditorRun(dialog, StripListRun); return true;
    case kRailCombo: {
      if (code != CBN_SELCHANGE) return false;
      const auto rail = static_cast<int32_t>(SendDlgItemMessageA(dialog, kRailCombo, CB_GETCURSEL, 0, 0));
      if (rail < 0 || rail >= kStripsOfPlace) {
        MessageBeep(0);
        return true;
      }
      StripEditorPlaceData().rail = rail;
      TerminalRowSelectedPart() = 0;
      StripPartListFill(dialog);
      TerminalRowRailTake(rail);
      TerminalRowStateSwitch(rail, 0);
      PlaceButtonEnable(dialog);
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
      PlaceButtonEnable(dialog);
      return true;
    }
    case kHelpButton:
      HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
      return true;
    default: return false;
  }
}

}  // namespace

void StripPartListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPartList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const TerminalStripRowList* rows = StripEditorPlaceData().rails[SelectedRail()].stored;
  const int32_t count = rows ? std::min(std::max(rows->count, 0), kStripRowListMost) : 0;
  if (count == 0) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%s", static_cast<const char*>("Nincs sorkapocsléc.."_cp));
    LoadStringA(ModuleResourceInstance(), kNoStripText, text, sizeof text);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    EnableWindow(list, FALSE);
    return;
  }
  // One item per strip part: its first and last terminal.
  int32_t part = 0;
  for (int32_t first = 0; first < count;) {
    int32_t end = first;
    while (end < count && rows->rows[end].kind != kRowPartEnd) ++end;
    std::string item =
        TerminalDesignation(*rows, first, end, 1) + "\t<->  " + TerminalDesignation(*rows, end - 1, first - 1, -1);
    // Where the part's drawing lies.
    const int32_t rail = SelectedRail();
    if (part < kStripPartsMost && TerminalRows().entries[rail][part].page > 0) {
      char placed[48] = "";
      std::snprintf(placed, sizeof placed, "\t-> %i.%s", static_cast<int>(TerminalRows().entries[rail][part].page),
                    PageWord());
      item += placed;
    }
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    first = end + 1;
    ++part;
  }
  const int32_t selected = TerminalRowSelectedPart();
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected >= 0 && selected < part ? selected : 0), 0);
  EnableWindow(list, TRUE);
}

INT_PTR CALLBACK TerminalRowDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SetNewHwnd(dialog);
      const int tabs[2] = {60, 130};
      SendDlgItemMessageA(dialog, kPartList, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
      RailComboFill(GetDlgItem(dialog, kRailCombo), 1);
      TerminalRowTableFill(dialog);
      RailSelect(dialog);
      PlaceButtonEnable(dialog);
      return TRUE;
    }
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP:
      HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
      return TRUE;
    case WM_DESTROY: SetNewHwnd(ModuleMainWindow()); return FALSE;
    default: return FALSE;
  }
}

void TerminalStripPlacementOpen() {
  LayoutModuleState& m = LayoutModule();
  if (m.stripWindow) {
    MessageBeep(0);
    return;
  }
  PlaceRailsTake();
  TerminalRowStateInit();
  TerminalRowSelectedPart() = 0;
  TerminalCatalogueOpen();
  m.openWindowCommand = -kWindowCommand;
  TerminalRowToolbarLock();
  HWND window = CreateDialogParamA(ModuleResourceInstance(), "SorkapocsElhelyezBox", ModuleMainWindow(),
                                   TerminalRowDlgProc, 0);
  if (!window) {  // nothing of the opening stays
    TerminalRowToolbarRelease();
    m.openWindowCommand = 0;
    PlaceRailsRelease();
    TerminalCatalogueClose();
    MessageBeep(0);
    return;
  }
  m.stripWindow = window;
  ShowWindow(window, SW_SHOW);
}

void TerminalStripPlacementClose() {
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
  PlaceListsStore(ModuleMainWindow());
  SaveStripSettingsRecord(StripEditorPlaceData().place);
  PlaceRailsRelease();
  TerminalCatalogueClose();
  SetForegroundWindow(ModuleMainWindow());
  SetFocus(ModuleMainWindow());
}
