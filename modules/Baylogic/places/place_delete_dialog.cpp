// The dialog "SzerhelyDeleteBox" that shows the field's places and rails no device uses
// and deletes or renames them on OK, and the mounting-place dialog of the module with
// its button for it.
#include "places/place_delete_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/module_boxes.h"
#include "moduleentry/place_list.h"
#include "places/place_delete.h"
#include "plans/place_dialogs.h"
#include "baydevices/station_bus_run.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "plans/mounting_places.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPlaceList = 10201, kRailList = 10207;
// The place texts under the place list, one a column from the field to the status.
constexpr int kPlaceBarFirst = 13101;
constexpr int kPlaceStatus = 13107, kScanText = 1616, kRailName = 32111, kRailStatus = 32112;
constexpr int kHelpButton = 2082, kHelpContext = 100, kDefaultWidths = 1006;
constexpr int kDeleteButton = 1615, kDeleteTip = 4664, kFieldButton = 10202;
constexpr int kStopIcon = 16;
constexpr int kPlaceNotPlanned = 65;
constexpr int kPlacesNotWritten = 1003, kElementsNotDeleted = 1004;
constexpr int kFreeText = 25, kPanelFreeText = 1101, kUsedText = 1102, kSomethingToChange = 1001,
              kNothingToChange = 1002;
constexpr COLORREF kRed = RGB(255, 0, 0), kRailGround = 0xE6E6E6, kSelectedGround = 0x7F0000,
                   kUnselectedGround = 0x929292, kDisabledGround = 0xC0C0C0;
constexpr std::array<int32_t, 7> kPlaceWidths = {50, 70, 150, 70, 60, 50, 150};
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kProjectLevel = 255;

struct DeleteDialog {
  ListControlDesc places = ListCtrlRecordMake("SetPlaceDelList", 7, 24641, kPlaceList, kPlaceWidths.data());
  ListControlDesc rails =
      ListCtrlRecordMake("RowTermDelSet", 2, 24648, kRailList, std::array<int32_t, 2>{90, 190}.data());
  ListColumnEdits placeBar{};
  HWND placeList = nullptr;
  HWND railList = nullptr;
  std::vector<int32_t> rowPlace;   // the place (record index) of each row
  int32_t place = 1;               // selected place, 1-based
  int32_t rail = 0;
  bool firstDraw = true;
  bool wouldChange = false;
  std::string texts[3];            // strings 25, 1101, 1102
  HBITMAP icons = nullptr;
  int32_t keptPlace = 1, keptRail = 0;
};
DeleteDialog& D() {
  static DeleteDialog dialog;
  return dialog;
}

ToolTipList& Tips() {
  static ToolTipList tips;
  return tips;
}

const PlaceRecord* PlaceAt(int32_t index) {
  const PlaceStore& store = Places();
  if (index < 0 || index >= store.count || index >= static_cast<int32_t>(store.records.size())) return nullptr;
  return &store.records[static_cast<size_t>(index)];
}

bool RailUsed(int32_t index, int32_t rail) {
  return index >= 0 && index < kPlaceMaximum && PlaceUsage().cell[index][rail + 1] == kPlaceCellUsed;
}

std::string FreeMark() { return D().texts[0] + "!"; }

// The status of a place and its icon: 0 nothing to tell, 1 a change, 2 a change on a
// place whose named rails are in use.
std::string PlaceStatus(int32_t index, int32_t* icon) {
  *icon = 1;
  const PlaceRecord* place = PlaceAt(index);
  if (!place) return "";
  if (place->kind == 0) {
    const bool free = index >= kPlaceMaximum || PlaceUsage().cell[index][0] != kPlaceCellUsed;
    *icon = free ? 0 : 1;
    return free ? FreeMark() : "";
  }
  bool named = false, namedUsed = false;
  for (int r = 0; r < kPlaceRails; ++r) {
    if (RailNameEmpty(place->railName[r])) continue;
    named = true;
    namedUsed = namedUsed || RailUsed(index, r);
  }
  if (!named) *icon = 0;
  else if (D().wouldChange && namedUsed) *icon = 2;
  if (namedUsed && !D().wouldChange) return "";
  return namedUsed ? D().texts[1] : FreeMark();
}

std::string RailStatus(int32_t index, int32_t rail) {
  const PlaceRecord* place = PlaceAt(index);
  if (!place) return "";
  if (place->kind < 2) return std::string(baydevices::BaylogicDefaultText(237)) + "!!!";
  const bool empty = RailNameEmpty(place->railName[rail]);
  const bool used = RailUsed(index, rail);
  if (empty == !used) return "";
  return used ? D().texts[2] : FreeMark();
}

void IconDraw(HDC dc, int32_t x, const RECT& row, int32_t icon) {
  PanelTypeBitmapDraw(dc, x, row.top, row.right, row.bottom, icon);
}

void StatusCell(HDC dc, RECT* rest, int32_t index) {
  int32_t icon = 0;
  const std::string text = PlaceStatus(index, &icon);
  IconDraw(dc, rest->left + 2, *rest, icon);
  SetTextColor(dc, kRed);
  RECT cell = *rest;
  cell.left += 20;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void RailRowDraw(const DRAWITEMSTRUCT* item) {
  DeleteDialog& d = D();
  HDC dc = item->hDC;
  const int32_t index = d.place - 1;
  const int32_t rail = static_cast<int32_t>(item->itemData);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  COLORREF ground = kRailGround, ink = RGB(0, 0, 0);
  if (disabled) {
    ground = kDisabledGround;
  } else if (selected) {
    ground = PlaceAt(index) ? kSelectedGround : kUnselectedGround;
    ink = PlaceAt(index) ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  HBRUSH brush = CreateSolidBrush(ground);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  const PlaceRecord* place = PlaceAt(index);
  if (!place || rail < 0 || rail >= kPlaceRails) return;
  const int32_t first = static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, 0, 0));
  RECT cell = item->rcItem;
  cell.left += 2;
  cell.right = item->rcItem.left + first;
  SetTextColor(dc, ink);
  const std::string name(place->railName[rail], strnlen(place->railName[rail], sizeof place->railName[rail]));
  DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  IconDraw(dc, cell.right + 2, item->rcItem, RailUsed(index, rail) ? 2 : 0);
  cell.left = cell.right + 20;
  cell.right = item->rcItem.right;
  const std::string status = RailStatus(index, rail);
  SetTextColor(dc, kRed);
  DrawTextA(dc, status.c_str(), static_cast<int>(status.size()), &cell, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void RailTextsShow(HWND dialog) {
  DeleteDialog& d = D();
  const PlaceRecord* place = PlaceAt(d.place - 1);
  if (!place || place->kind < 2) {
    SetDlgItemTextA(dialog, kRailName, baydevices::BaylogicDefaultText(237));
    SetDlgItemTextA(dialog, kRailStatus, "-");
    return;
  }
  const std::string name(place->railName[d.rail], strnlen(place->railName[d.rail], sizeof place->railName[d.rail]));
  SetDlgItemTextA(dialog, kRailName, name.c_str());
  SetDlgItemTextA(dialog, kRailStatus, RailStatus(d.place - 1, d.rail).c_str());
}

void PlaceTextsShow(HWND dialog) {
  DeleteDialog& d = D();
  int32_t icon = 0;
  SetDlgItemTextA(dialog, kPlaceStatus, PlaceStatus(d.place - 1, &icon).c_str());
  PanelInfoShow(dialog);
  RailTextsShow(dialog);
}

void RailListFill() {
  DeleteDialog& d = D();
  const PlaceRecord* place = PlaceAt(d.place - 1);
  const int32_t rows = place && place->kind >= 2 ? kPlaceRails : 0;
  ListCtrlRowsReset(d.railList, &d.rails, 0, -1);
  for (int32_t r = 0; r < rows; ++r) ListCtrlRowAppend(d.railList, &d.rails, r);
  d.rails.currentRow = rows > 0 ? d.rail : -1;
  ListCtrlSelectionShow(d.railList, &d.rails);
}

void PlaceListFill() {
  DeleteDialog& d = D();
  PlaceOrderIndexBuild();
  const PlaceStore& store = Places();
  d.rowPlace.clear();
  for (int32_t n = 0; n < kPlaceMaximum; ++n)
    if (store.order[n] >= 0) d.rowPlace.push_back(store.order[n]);
  ListCtrlRowsReset(d.placeList, &d.places, 0, -1);
  int32_t current = -1;
  for (size_t i = 0; i < d.rowPlace.size(); ++i) {
    ListCtrlRowAppend(d.placeList, &d.places, static_cast<LPARAM>(i));
    if (d.rowPlace[i] == d.place - 1) current = static_cast<int32_t>(i);
  }
  d.places.currentRow = current;
  ListCtrlSelectionShow(d.placeList, &d.places);
}

void PlaceSelected(HWND dialog, int32_t row) {
  DeleteDialog& d = D();
  if (row < 0 || row >= static_cast<int32_t>(d.rowPlace.size())) {
    MessageBeep(MB_OK);
    return;
  }
  d.place = d.rowPlace[static_cast<size_t>(row)] + 1;
  d.rail = 0;
  Places().currentPlace = d.place;
  PlaceOrderIndexBuild();
  RailListFill();
  PlaceTextsShow(dialog);
}

void RailSelected(HWND dialog, int32_t row) {
  if (row < 0 || row >= kPlaceRails) {
    MessageBeep(MB_OK);
    return;
  }
  D().rail = row;
  RailTextsShow(dialog);
}

void DialogInit(HWND dialog) {
  DeleteDialog& d = D();
  SetDlgSysMenu(dialog);
  d.placeList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &d.places, kListIni);
  d.railList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &d.rails, kListIni);
  // The texts move in the dialog's client area, below its caption.
  ListCtrlButtonBarInit(dialog, &d.places, &d.placeBar, kPlaceBarFirst, 0);
  d.place = Places().currentPlace >= 1 ? Places().currentPlace : 1;
  d.rail = 0;
  d.wouldChange = false;
  PlaceListFill();
  RailListFill();
  PanelInfoShow(dialog);
  if (d.placeList) ListCtrlEditsPlace(d.placeList, &d.places, &d.placeBar);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  d.firstDraw = true;
}

}  // namespace

void PlaceUsageScan(HWND dialog) {
  DeleteDialog& d = D();
  std::vector<std::string> devices;
  const bool complete = PlaceUsageCollect(FieldUnit().unit, PlaceUsage(), &devices);
  std::string shown;
  for (const std::string& device : devices) shown += device + " ";
  SetDlgItemTextA(dialog, kScanText, shown.c_str());
  if (!complete) {
    d.wouldChange = false;
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    return;
  }
  d.wouldChange = PlaceDeleteApply(0) != 0;
  SetDlgItemTextA(dialog, kScanText, ModuleString(d.wouldChange ? kSomethingToChange : kNothingToChange).c_str());
  EnableWindow(GetDlgItem(dialog, IDOK), d.wouldChange ? TRUE : FALSE);
}

INT_PTR CALLBACK SetPlaceDelListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DeleteDialog& d = D();
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return TRUE;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 18;
      return TRUE;
    case WM_DRAWITEM: {
      if (d.firstDraw) {
        d.firstDraw = false;
        PlaceUsageScan(dialog);
        PlaceTextsShow(dialog);
        InvalidateRect(d.placeList, nullptr, FALSE);
      }
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kPlaceList)) {
        const PlaceStore& store = Places();
        PanelListRowDraw(item, &d.places, store.records.data(), d.rowPlace.data(),
                         static_cast<int32_t>(d.rowPlace.size()), StatusCell, kPlaceRowCurrent);
      } else if (item->CtlID == static_cast<UINT>(kRailList)) {
        RailRowDraw(item);
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // A resized column or a scrolled list moves the place texts with it.
      ListCtrlEditsPlace(d.placeList, &d.places, &d.placeBar);
      if (header->code != LVN_ITEMCHANGED) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      const UINT chosen = LVIS_SELECTED | LVIS_FOCUSED;
      if ((change->uNewState & chosen) != chosen || (change->uOldState & chosen) == chosen) return FALSE;
      if (header->idFrom == static_cast<UINT_PTR>(kPlaceList)) PlaceSelected(dialog, change->iItem);
      else if (header->idFrom == static_cast<UINT_PTR>(kRailList)) RailSelected(dialog, change->iItem);
      return TRUE;
    }
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), baydevices::StationBusRun().helpFile, HH_HELP_CONTEXT, kHelpContext);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == static_cast<WPARAM>(kDefaultWidths)) {
        ListCtrlColumnWidthsSet(d.placeList, kPlaceWidths.data(), static_cast<int32_t>(kPlaceWidths.size()));
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const PlaceRecord* place = PlaceAt(d.place - 1);
          if (place && place->planned != 0) {
            EndDialog(dialog, 1);
          } else {
            ModuleMessageBox(dialog, kPlaceNotPlanned, "", kStopIcon, MB_OK);
          }
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kHelpButton:
          HtmlHelpA(GetDesktopWindow(), baydevices::StationBusRun().helpFile, HH_HELP_CONTEXT, kHelpContext);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&d.placeList, &d.places, kListIni);
      ListCtrlColumnWidthsSave(&d.railList, &d.rails, kListIni);
      return FALSE;
    default:
      return FALSE;
  }
}

int32_t PlaceDeleteRun(HWND owner) {
  const int32_t field = CurrentProjectSettings().currentField;
  if (field != 0 && field != kProjectLevel) {
    MessageBeep(MB_OK);
    return 0;
  }
  DeleteDialog& d = D();
  d.texts[0] = ModuleString(kFreeText, "", 17);
  d.texts[1] = ModuleString(kPanelFreeText, "", 24);
  d.texts[2] = ModuleString(kUsedText, "", 15);
  d.keptPlace = Places().currentPlace;
  d.keptRail = PlaceEditor().currentSubPlace;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SzerhelyDeleteBox", owner, SetPlaceDelListDlgProc, 0);
  if (result != 1) {
    Places().currentPlace = d.keptPlace;
    PlaceEditor().currentPlace = d.keptPlace;
    PlaceEditor().currentSubPlace = d.keptRail;
    PlaceOrderIndexBuild();
    return 0;
  }
  const int32_t stored = PlaceDeleteStore(Places(), PlaceUsage(), FieldUnit().unit, [] { return PlacesWrite(0); });
  if (stored < 0) {
    char path[MAX_PATH];
    FieldFilePathMake("Mezo", ".Dat", path);
    ModuleMessageBox(owner, stored == -1 ? kPlacesNotWritten : kElementsNotDeleted, path, kStopIcon, MB_OK);
    if (stored == -1) {
      PlaceOrderIndexBuild();
      return 0;
    }
  }
  // Place 1 becomes current while it is in use; when the tidying deleted it, the first
  // place of the list, and when none is left in use, no place, so that the editor offers
  // no deleted record to edit.
  PlaceOrderIndexBuild();
  const std::vector<int> inUse = PlaceOrderList();
  const bool placeOneInUse = std::find(inUse.begin(), inUse.end(), 0) != inUse.end();
  const int32_t first = placeOneInUse ? 1 : inUse.empty() ? 0 : inUse.front() + 1;
  Places().currentPlace = first;
  PlaceEditor().currentPlace = first;
  PlaceEditor().currentSubPlace = 0;
  PlaceEditorShow(owner);
  return 1;
}

namespace {

bool FieldIsCurrent() {
  const int32_t field = CurrentProjectSettings().currentField;
  return field >= 1 && field <= 254;
}

int32_t PlacesInUse() {
  int32_t count = 0;
  const PlaceStore& store = Places();
  for (int i = 0; i < store.count && i < static_cast<int>(store.records.size()); ++i)
    count += store.records[static_cast<size_t>(i)].order >= 1;
  return count;
}

}  // namespace

INT_PTR CALLBACK IecSzerhelyMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&Tips(), dialog, message, wParam, lParam)) return FALSE;
  if (message == WM_COMMAND && LOWORD(wParam) == kDeleteButton) {
    if (PlaceDeleteRun(dialog) != 0) {
      // The deletion is stored: the dialog can only be left with OK now.
      EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
      PlaceDefinitionListRefill(dialog);
    }
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kFieldButton) {
    PlaceFieldMove(dialog, false);
    return TRUE;
  }
  const INT_PTR handled = SzerhelyMegadDlg(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    EnableWindow(GetDlgItem(dialog, kDeleteButton), !FieldIsCurrent() && PlacesInUse() > 0);
    SetToolTipWindow(&Tips(), dialog, kDeleteButton, kDeleteTip, 0);
  }
  return handled;
}

const char* MountingPlacesTemplate() { return FieldIsCurrent() ? "SzerhelyMegadBox" : "SzerhelyMegadRootBox"; }

int32_t MountingPlacesEdit(HWND window) {
  return MountingPlacesEditBox(window, MountingPlacesTemplate(), IecSzerhelyMegadDlg);
}

void IecMountingPlaceCommand() { ChooseCurrentMountingPlace(MountingPlacesTemplate(), IecSzerhelyMegadDlg); }
