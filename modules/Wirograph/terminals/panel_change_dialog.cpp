// The panel change dialogs.
#include "terminals/panel_change_dialog.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "raster/base/module_texts.h"
#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"
#include "moduleentry/module_boxes.h"
#include "moduleentry/place_list.h"
#include "stores/project_state.h"
#include "toolbar_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kCommand = 22026;
constexpr int kPlaceList = 10201;
constexpr int kPanelList = 10207;
constexpr int kKindText = 10206;
constexpr int kPanelName = 31002;
constexpr int kPanelChangeText = 31003;
constexpr int kChangeButton = 31004;
constexpr int kUndoButton = 31005;
constexpr int kRestoreColumns = 1006;
constexpr int kPlaceChangeText = 13107;
constexpr int kKindSwitch = 10214;
constexpr int kHelpButton = 2082, kPanelChangeHelp = 154;
constexpr int kUnnamedPanel = 418;

struct PanelChangeState {
  std::vector<PanelChangeRecord> records;
  int panel = 0;           // the current panel slot, 0-61
  HWND list = nullptr;
  int chosenKind = 4;      // of the panel choice's switch
  ToolTipList tips{};
};
PanelChangeState& State() {
  static PanelChangeState state;
  return state;
}

bool Panelled(int kind) { return kind == 2 || kind == 4; }

ListControlDesc& PlaceChangeListRecord() {
  static const int32_t widths[7] = {70, 90, 150, 70, 70, 60, 130};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceChangeList", 7, 20101, kPlaceList, widths);
  return record;
}

int CurrentIndex() { return Places().currentPlace - 1; }

PanelChangeRecord* CurrentRecord() {
  const int index = CurrentIndex();
  std::vector<PanelChangeRecord>& records = State().records;
  return index >= 0 && index < static_cast<int>(records.size()) ? &records[index] : nullptr;
}

const PlaceRecord* CurrentPlace() {
  const int index = CurrentIndex();
  const PlaceStore& places = Places();
  return index >= 0 && index < static_cast<int>(places.records.size()) ? &places.records[index] : nullptr;
}

std::string Arrow(raster::CircuitText text) { return std::string("-->") + raster::CircuitTextGet(text); }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void PlaceChangeColumnDraw(HDC dc, RECT* rect, int32_t placeIndex) {
  const std::vector<PanelChangeRecord>& records = State().records;
  if (placeIndex < 0 || placeIndex >= static_cast<int>(records.size())) return;
  std::string text = PanelChangePlaceText(records[placeIndex]);
  if (text.empty()) return;
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  TextDrawFitted(dc, buffer.data(), static_cast<int32_t>(text.size()), static_cast<int32_t>(buffer.size()), rect,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void PanelListFill(HWND dialog) {
  HWND box = GetDlgItem(dialog, kPanelList);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  const PanelChangeRecord* record = CurrentRecord();
  const PlaceRecord* place = CurrentPlace();
  if (!record || !place) return;
  PanelChangeState& state = State();
  if (!Panelled(record->oldKind)) {
    EnableWindow(box, FALSE);
    SetDlgItemTextA(dialog, kKindText, raster::CircuitTextGet(raster::kTextNotPanelled));
    const bool becomes = record->newKind != 0;
    SetDlgItemTextA(dialog, kPanelName, becomes ? raster::CircuitTextGet(raster::kTextNotPanelled) : "");
    SetDlgItemTextA(dialog, kPanelChangeText,
                    becomes ? ("--> " + PanelAutoLetters(record->newNumber[0]) + " panel").c_str() : "");
    return;
  }
  EnableWindow(box, TRUE);
  for (int slot = 0; slot < kPlaceRails; ++slot)
    SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PanelChangePanelText(*place, *record, slot).c_str()));
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(state.panel), 0);
  SetDlgItemTextA(dialog, kKindText, raster::CircuitTextGet(record->oldKind == 4 ? raster::kTextSmallPanel : raster::kTextPanelled));
  SetDlgItemTextA(dialog, kPanelName, Bounded(place->railName[state.panel], sizeof place->railName[0]).c_str());
  const std::string line = PanelChangePanelText(*place, *record, state.panel);
  SetDlgItemTextA(dialog, kPanelChangeText, line.substr(line.find('\t') + 1).c_str());
}

void PanelChangeInfoShow(HWND dialog) {
  PanelInfoShow(dialog);
  const PanelChangeRecord* record = CurrentRecord();
  SetDlgItemTextA(dialog, kPlaceChangeText, record ? PanelChangePlaceText(*record).c_str() : "");
  EnableWindow(GetDlgItem(dialog, kUndoButton), record && PanelChangePlaceChanged(*record));
  PanelListFill(dialog);
}

void PlaceRowRepaint() { InvalidateRect(State().list, nullptr, FALSE); }

void PlaceUndo(PanelChangeRecord& record) {
  record.newKind = record.oldKind;
  std::memcpy(record.newNumber, record.oldNumber, sizeof record.newNumber);
}

}  // namespace

INT_PTR PanelChangeDialog(HWND owner) {
  if (Places().count < 1) return 0;
  const PanelChangeRecord* record = CurrentRecord();
  const PlaceRecord* place = CurrentPlace();
  if (!record || !place) return 0;
  if (Panelled(record->oldKind) && record->oldNumber[State().panel] == 0) {
    ModuleMessageBox(owner, kUnnamedPanel, "", 16, 0);
    return 0;
  }
  return DialogBoxParamA(ModuleResourceInstance(), "PanelCsereBox", owner, PanelCsereDlg, 0);
}

std::string PanelChangePlaceText(const PanelChangeRecord& record) {
  if (Panelled(record.oldKind)) {
    if (record.newKind == 0) return Arrow(raster::kTextNotPanelled);
    return PanelChangePlaceChanged(record) ? Arrow(raster::kTextExchange) : std::string();
  }
  if (record.newKind == 4) return Arrow(raster::kTextSmallPanel);
  if (record.newKind == 2) return Arrow(raster::kTextPanelled);
  return {};
}

std::string PanelChangePanelText(const PlaceRecord& place, const PanelChangeRecord& record, int slot) {
  std::string line = Bounded(place.railName[slot], sizeof place.railName[0]) + "\t";
  if (record.newKind == 0) {
    if (record.oldNumber[slot] != 0) line += Arrow(raster::kTextNotPanelled);
    return line;
  }
  const int moved = record.newNumber[slot];
  if (moved == record.oldNumber[slot] || moved < 1 || moved > kPlaceRails) return line;
  const char* name = place.railName[moved - 1];
  const bool unnamed = name[0] == 0 || name[0] == '.';
  line += "--> " + (unnamed ? PanelAutoLetters(moved) : Bounded(name, sizeof place.railName[0])) + " panel";
  return line;
}

INT_PTR CALLBACK PanelCsereDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  PanelChangeState& state = State();
  PanelChangeRecord* record = CurrentRecord();
  const PlaceRecord* place = CurrentPlace();
  switch (message) {
    case WM_INITDIALOG: {
      if (!record || !place) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      HWND box = GetDlgItem(dialog, kPanelList);
      for (int slot = 0; slot < kPlaceRails; ++slot)
        SendMessageA(box, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Bounded(place->railName[slot], sizeof place->railName[0]).c_str()));
      SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(state.panel), 0);
      state.chosenKind = Panelled(record->oldKind) ? record->oldKind : 4;
      CheckDlgButton(dialog, kKindSwitch, state.chosenKind == 4 ? BST_CHECKED : BST_UNCHECKED);
      EnableWindow(GetDlgItem(dialog, kKindSwitch), !Panelled(record->oldKind));
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kKindSwitch:
          state.chosenKind = IsDlgButtonChecked(dialog, kKindSwitch) == BST_CHECKED ? 4 : 2;
          return TRUE;
        case kPanelList:
          if (HIWORD(wParam) != LBN_DBLCLK) return FALSE;
          [[fallthrough]];
        case IDOK: {
          const LRESULT chosen = SendDlgItemMessageA(dialog, kPanelList, LB_GETCURSEL, 0, 0);
          if (record && chosen >= 0 && chosen < kPlaceRails) {
            record->newKind = static_cast<uint8_t>(state.chosenKind);
            record->newNumber[state.panel] = static_cast<uint8_t>(chosen + 1);
          }
          EndDialog(dialog, 1);
          return TRUE;
        }
        case kUndoButton:
          if (record) {
            PlaceUndo(*record);
            record->newKind = 0;
          }
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK SzerhelyPanelCsereDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PanelChangeState& state = State();
  PlaceStore& places = Places();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&state.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      SetModulRc(ModuleResourceInstance());
      state.tips = ToolTipList{};
      SetToolTipWindow(&state.tips, dialog, kChangeButton, 4636, 0);
      SetToolTipWindow(&state.tips, dialog, kUndoButton, 4637, 0);
      state.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PlaceChangeListRecord(), kUserList);
      ListCtrlItemsFill(state.list, &PlaceChangeListRecord(), places.order, places.inUse, places.currentPlace - 1);
      {
        static int32_t tabStop = 61;
        SendDlgItemMessageA(dialog, kPanelList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
      }
      PanelChangeInfoShow(dialog);
      return TRUE;
    case WM_DRAWITEM:
      PanelListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &PlaceChangeListRecord(),
                       places.records.data(), places.order, places.inUse, PlaceChangeColumnDraw, kPlaceRowPlain);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != static_cast<UINT_PTR>(kPlaceList) || header->code != NM_CLICK) return FALSE;
      const int row = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
      if (row < 0 || row >= places.inUse || places.order[row] < 0) {
        MessageBeep(0);
        return TRUE;
      }
      places.currentPlace = places.order[row] + 1;
      state.panel = 0;
      PlaceOrderIndexBuild();
      PanelChangeInfoShow(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPanelList: {
          const int code = HIWORD(wParam);
          if (code == LBN_DBLCLK) {
            if (PanelChangeDialog(dialog)) PanelChangeInfoShow(dialog);
            PlaceRowRepaint();
            return TRUE;
          }
          if (code != LBN_SELCHANGE) return FALSE;
          const LRESULT chosen = SendDlgItemMessageA(dialog, kPanelList, LB_GETCURSEL, 0, 0);
          if (chosen < 0 || chosen >= kPlaceRails) {
            MessageBeep(0);
            return TRUE;
          }
          state.panel = static_cast<int>(chosen);
          PanelListFill(dialog);
          return TRUE;
        }
        case kChangeButton:
          if (PanelChangeDialog(dialog)) PanelChangeInfoShow(dialog);
          PlaceRowRepaint();
          return TRUE;
        case kUndoButton:
          if (PanelChangeRecord* record = CurrentRecord()) PlaceUndo(*record);
          PanelChangeInfoShow(dialog);
          PlaceRowRepaint();
          return TRUE;
        case IDOK:
          if (PanelChangeApply(dialog, state.records) == 2) return TRUE;
          ListCtrlColumnWidthsSave(&state.list, &PlaceChangeListRecord(), kUserList);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          ListCtrlColumnWidthsSave(&state.list, &PlaceChangeListRecord(), kUserList);
          EndDialog(dialog, 0);
          return TRUE;
        case kHelpButton:
          raster::CircuitHelpTopicShow(kPanelChangeHelp);
          return TRUE;
      }
      return FALSE;
    case WM_HELP:
      raster::CircuitHelpTopicShow(kPanelChangeHelp);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreColumns) return FALSE;
      ListCtrlColumnWidthsSet(state.list, PlaceChangeListRecord().storedWidths, PlaceChangeListRecord().columnCount);
      return TRUE;
    default:
      return FALSE;
  }
}

void PanelChangeCommand() {
  PressedToolBar(kCommand);
  PlaceStore& places = Places();
  if (places.count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  PanelChangeState& state = State();
  state.records = PanelChangeRecordsMake();
  const PlaceRecord* place = CurrentPlace();
  state.panel = place && Panelled(place->kind) && places.selectionMark > 0 ? places.selectionMark - 1 : 0;
  PlaceOrderIndexBuild();
  DialogBoxParamA(ModuleResourceInstance(), "SzerhelyPanelCsereBox", ModuleMainWindow(), SzerhelyPanelCsereDlg, 0);
  if (places.count < 1) places.currentPlace = 1;
  place = CurrentPlace();
  places.selectionMark = place && Panelled(place->kind) ? state.panel + 1 : 0;
  state.records.clear();
  EnabledToolBarAll();
}
