// The logical-node table's dialog "IEC_61850_Table": its settings edited with a live
// preview, the collection over the field's pages at its first drawing, the state of
// the table already placed, its position and size kept in the user settings.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "appl_dll_vez_mu.h"
#include "block_dialogs.h"
#include "dialog_place.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "logicalnodes/logical_node_table.h"
#include "moduleentry/dialog_tips.h"
#include "packed_field.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "logicalnodes/table_kit.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr char kSection[] = "lNodeTable";
constexpr char kHistorySection[] = "HeaderName";
constexpr char kHistoryFile[] = "Planwise.Ini";
constexpr int32_t kClassColumn = 2001, kBoxCentred = 2002, kOneLine = 2003, kThreeLines = 2005;
constexpr int32_t kHistoryAdd = 2071, kHistoryRemove = 2072, kHelpButton = 2082, kHelpTopic = 318;
constexpr int32_t kDefaults = 4001, kPlaceNew = 4002, kReplace = 4003, kIndividualOn = 4004, kIndividualOff = 4005;
constexpr int32_t kToCommon = 4006, kFromCommon = 4007;
constexpr int32_t kHeaderBox = 10409, kStatusText = 10502, kGoToPage = 10504, kPreview = 1673;
constexpr int32_t kColumnsAuto = 12009, kColumnsFixed = 12010, kWidthAuto = 12014, kWidthFixed = 12015;
constexpr int32_t kFrameLine = 12019, kRowLine = 12020, kHeaderAttrib = 12021, kRowAttrib = 12022;
constexpr int32_t kPlaceButton = 6;
constexpr int32_t kOriginalSize = 397;
// Texts of the electrical string table.
constexpr int32_t kOriginalSizeText = 1536, kSame = 1537, kNoTable = 1538, kDataChanged = 1539,
                  kSettingsDiffer = 1540, kBothDiffer = 1541, kOtherPage = 1544, kThisPage = 1545,
                  kPlaceText = 1547, kReplaceText = 1548;
// Tooltips of the module's string table.
constexpr int32_t kGoToTip = 1546, kFromCommonTip = 1552, kToCommonTip = 1553;
constexpr uint8_t kElectricalSource = 1;
constexpr int32_t kIconOk = 1, kIconHand = 2, kIconStop = 3, kIconQuest = 4;
constexpr TableHeaderBox kHeader = {kHeaderBox, kHistoryAdd, kHistoryRemove, kHistorySection, kHistoryFile,
                                    kLogicalNodeTableHeaderBytes};
static_assert(sizeof(LnodeTableAtribb::header) == kLogicalNodeTableHeaderBytes);

constexpr TableValueControl kValues[] = {{kTableColumnCount, 12011, 12012, 12013},
                                    {kTableDescriptionWidth, 12016, 12017, 12018},
                                    {kTableHeadSize, 12024, 12025, 12026},
                                    {kTableRowSize, 12027, 12028, 12029}};

// `moved` and `sized` are heard while the dialog's frame is being made, before
// WM_INITDIALOG, and are cleared when it is destroyed; `open` is set once the dialog has
// read its place, which it tracks only from then on.
struct DialogData : TableDialogCommon {
  bool posRead = false;
  bool open = false;
  bool moved = false, sized = false, painted = false;
  bool collected = false;
};

DialogData& Data() {
  static DialogData data;
  return data;
}

LnodeTableAtribb& Current() { return LogicalNodeTableState().current; }

std::string ElectricalText(int32_t id) {
  char text[256] = {};
  ElSysString(id, text, sizeof text);
  return text;
}

void Enable(HWND dialog, int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

bool ValueFixed(const LnodeTableAtribb& c, int32_t value) {
  if (value == kTableColumnCount) return c.columnsAutomatic == 0;
  if (value == kTableDescriptionWidth) return c.descriptionAutomatic == 0;
  return true;
}

void ValueShow(HWND dialog, const TableValueControl& v) {
  const std::string text = TableValueText(LogicalNodeTableValueGet(Current(), v.value), v.value == kTableColumnCount);
  Data().showing = true;
  SetDlgItemTextA(dialog, v.edit, text.c_str());
  Data().showing = false;
}

void ValueButtonsEnable(HWND dialog, const TableValueControl& v) {
  LnodeTableAtribb probe = Current();
  const bool on = ValueFixed(Current(), v.value);
  Enable(dialog, v.edit, on);
  Enable(dialog, v.up, on && LogicalNodeTableValueStep(probe, v.value, 1));
  probe = Current();
  Enable(dialog, v.down, on && LogicalNodeTableValueStep(probe, v.value, -1));
}

void Fill(HWND dialog) {
  const LnodeTableAtribb& c = Current();
  for (const TableValueControl& v : kValues) {
    ValueShow(dialog, v);
    ValueButtonsEnable(dialog, v);
  }
  CheckRadioButton(dialog, kColumnsAuto, kColumnsFixed, c.columnsAutomatic ? kColumnsAuto : kColumnsFixed);
  CheckRadioButton(dialog, kWidthAuto, kWidthFixed, c.descriptionAutomatic ? kWidthAuto : kWidthFixed);
  CheckRadioButton(dialog, kIndividualOn, kIndividualOff, c.individual == 1 ? kIndividualOn : kIndividualOff);
  const int32_t lines = c.descriptionLines;
  CheckRadioButton(dialog, kOneLine, kThreeLines, kOneLine + (lines < 1 ? 0 : (lines > 3 ? 2 : lines - 1)));
  CheckDlgButton(dialog, kClassColumn, c.classColumn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kBoxCentred, c.boxCentred ? BST_CHECKED : BST_UNCHECKED);
  Enable(dialog, kToCommon, c.individual == 1);
  Enable(dialog, kFromCommon, c.individual == 1);
  TableHeaderBoxShow(dialog, kHeader, c.header, Data().showing);
}

void Changed(HWND dialog) {
  ShowLogicalNodeTableStatus(dialog, &Data().tips);
  InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE);
}

void PlaceButtonShow(HWND dialog) {
  const LogicalNodeTableSettings& s = LogicalNodeTableState();
  const bool found = LogicalNodeTableLastRun().table.found;
  Enable(dialog, kReplace, found);
  CheckRadioButton(dialog, kPlaceNew, kReplace, s.placeStyle == 0 && found ? kReplace : kPlaceNew);
  SetDlgItemTextA(dialog, kPlaceButton, ElectricalText(s.placeStyle == 1 || !found ? kPlaceText : kReplaceText).c_str());
}

void GoToButtonShow(HWND dialog) {
  const LogicalNodeTableFound& t = LogicalNodeTableLastRun().table;
  if (!t.found) return;
  if (t.page == CurrentFieldState().pageNumber) {
    SetDlgItemTextA(dialog, kGoToPage, ElectricalText(kThisPage).c_str());
    Enable(dialog, kGoToPage, false);
    return;
  }
  char text[256];
  std::snprintf(text, sizeof text, ElectricalText(kOtherPage).c_str(), t.page);
  SetDlgItemTextA(dialog, kGoToPage, text);
  Enable(dialog, kGoToPage, true);
}

// The collection, once, when the dialog has been moved, sized and painted. Run only as
// the dialog closes (closed before it was ever drawn), it takes the table's own settings
// in place of none the user saw: what the user set stays.
void Collect(HWND dialog, bool closing = false) {
  DialogData& d = Data();
  if (d.collected) return;
  d.collected = true;
  LogicalNodeTableSettings& s = LogicalNodeTableState();
  if (!CollectLogicalNodes(dialog)) return;
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  PlaceButtonShow(dialog);
  if (run.table.found && !closing) {
    if (s.individual.individual == 1) {
      s.current = s.individual;
      Fill(dialog);
    } else {
      s.individual = s.current;
    }
  }
  ShowWindow(GetDlgItem(dialog, kPageMemoryLogItem), SW_HIDE);
  if (run.table.found && run.table.page == CurrentFieldState().pageNumber) LogicalNodeTablesHighlight(true);
  GoToButtonShow(dialog);
  Changed(dialog);
}

// The value fields' buttons follow every change of a value.
void ValueChanged(HWND dialog) {
  for (const TableValueControl& v : kValues) ValueButtonsEnable(dialog, v);
  Changed(dialog);
}

const TableValueActions kValueActions =
    TableValueActionsOf<LnodeTableAtribb, Current, LogicalNodeTableValueGet, LogicalNodeTableValueSet,
                        LogicalNodeTableValueClamp, LogicalNodeTableValueStep>(ValueShow, ValueChanged);

void IndividualSet(HWND dialog, bool on) {
  LogicalNodeTableSettings& s = LogicalNodeTableState();
  const bool was = s.current.individual == 1;
  if (on && !was) {
    s.common = s.current;
    s.current = s.individual;
  } else if (!on && was) {
    s.individual = s.current;
    s.current = s.common;
  }
  s.current.individual = on ? 1 : 0;
  Fill(dialog);
  Changed(dialog);
}

void GoToTable(HWND dialog) {
  const LogicalNodeTableFound& t = LogicalNodeTableLastRun().table;
  const int32_t current = CurrentFieldState().pageNumber;
  if (!t.found || t.page == current) {
    MessageBeep(MB_OK);
    return;
  }
  ProjectStepCall(ProjectServices().savePageDrawing, "SavePageDrawing", current);
  // The first page has a title block of its own.
  if ((current == 1) != (t.page == 1) && ProjectServices().stampFileLoad)
    ProjectServices().stampFileLoad(CurrentFieldState().pageKind, t.page, 0);
  CurrentPageSet(t.page);
  ProjectServiceProcs& services = ProjectServices();
  if (services.setDrawingSize) services.setDrawingSize();
  if (services.viewSet) services.viewSet();
  if (services.scrollBarsSet) services.scrollBarsSet();
  if (services.windowRedraw) services.windowRedraw();
  SetPageToolbarButtons();
  // The pages held were loaded around the page left: they are loaded again around this
  // one, so that the placement's walks start from the page shown. What the user edited
  // stays.
  LogicalNodeTableSettings& s = LogicalNodeTableState();
  const LnodeTableAtribb edited = s.current, individual = s.individual;
  PageMemoryFree();
  CollectLogicalNodes(dialog);
  s.current = edited;
  s.individual = individual;
  ShowWindow(GetDlgItem(dialog, kPageMemoryLogItem), SW_HIDE);
  LogicalNodeTablesHighlight(true);
  SetDlgItemTextA(dialog, kGoToPage, ElectricalText(kThisPage).c_str());
  Enable(dialog, kGoToPage, false);
}

void Help() {
  HtmlHelpA(GetDesktopWindow(), LogicalNodeTableHelpFile(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic));
}

void End(HWND dialog, INT_PTR result) {
  // What the placement works on is known only after the collection; a close without
  // placing walks no page.
  if (result == kPlaceButton) Collect(dialog, true);
  LogicalNodeTableSettings& s = LogicalNodeTableState();
  if (result == IDCANCEL) {
    s.current = s.backup;
  } else {
    SaveLogicalNodeTableSettings();
  }
  EndDialog(dialog, result == kPlaceButton ? 1 : 0);
}

void Open(HWND dialog) {
  DialogData& d = Data();
  const ToolTipList tips{};
  d.tips = tips;
  d.painted = d.collected = false;
  LoadLogicalNodeTableSettings();
  LoadLogicalNodeTableWindowPos();
  d.open = true;
  LogicalNodeTableSettings& s = LogicalNodeTableState();
  LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  run.data = LnodeTableData{};
  run.table = LogicalNodeTableFound{};
  s.backup = s.current;
  s.individual = s.current;
  Fill(dialog);
  TableHeaderBoxOpen(dialog, kHeader);
  char header[kLogicalNodeTableHeaderBytes + 1] = {};
  std::memcpy(header, s.current.header, sizeof s.current.header);
  SetDlgItemTextA(dialog, kHeaderBox, header);
  TableGeneralButtonsIcons(dialog, kToCommon, kFromCommon);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kOriginalSize, ElectricalText(kOriginalSizeText).c_str());
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
  GetWindowRect(dialog, &d.place.first);
  DialogRestoreLayout(dialog, d.place.pos.x, d.place.pos.y, d.place.pos.width, d.place.pos.height);
  d.tipsOn = true;
  SetToolTipWindow(&d.tips, dialog, kFromCommon, kFromCommonTip, 0);
  SetToolTipWindow(&d.tips, dialog, kToCommon, kToCommonTip, 0);
  SetToolTipWindow(&d.tips, dialog, kPreview, kSame, kElectricalSource);
  SetToolTipWindow(&d.tips, dialog, kStatusIconItem, kSame, kElectricalSource);
  SetToolTipWindow(&d.tips, dialog, kGoToPage, kGoToTip, 0);
  Enable(dialog, kGoToPage, false);
  PlaceButtonShow(dialog);
  ShowLogicalNodeTableStatus(dialog, &d.tips);
}

}  // namespace

char* LogicalNodeTableHelpFile() {
  static char file[MAX_PATH] = {};
  return file;
}

void LoadLogicalNodeTableWindowPos() {
  DialogData& d = Data();
  if (d.posRead) return;
  d.posRead = true;
  DialogPosRead(kSection, &d.place.written, &d.place.pos);
  DialogSizeRead(kSection, &d.place.written, &d.place.pos);
  // Left of or above the virtual screen, and negative sizes, are unset.
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  if (d.place.pos.x < left) d.place.pos.x = DIALOG_POS_UNSET;
  if (d.place.pos.y < top) d.place.pos.y = DIALOG_POS_UNSET;
  if (d.place.pos.width < 0) d.place.pos.width = DIALOG_POS_UNSET;
  if (d.place.pos.height < 0) d.place.pos.height = DIALOG_POS_UNSET;
}

void SaveLogicalNodeTableWindowPos() {
  DialogData& d = Data();
  TableDialogPlaceWrite(kSection, d.place);
}

int32_t LogicalNodeTableStatusText() {
  const LogicalNodeTableRun& run = LogicalNodeTableLastRun();
  if (!run.table.found) return kNoTable;
  const bool sameSettings = std::memcmp(&run.table.stored, &LogicalNodeTableState().current, sizeof run.table.stored) == 0;
  if (run.table.sameData) return sameSettings ? kSame : kSettingsDiffer;
  return sameSettings ? kDataChanged : kBothDiffer;
}

void ShowLogicalNodeTableStatus(HWND dialog, void* tips) {
  const int32_t text = LogicalNodeTableStatusText();
  SetDlgItemTextA(dialog, kStatusText, ElectricalText(text).c_str());
  if (auto* list = static_cast<ToolTipList*>(tips)) {
    SetToolTipWindowTextKind(list, GetDlgItem(dialog, kPreview), text, kElectricalSource);
    SetToolTipWindowTextKind(list, GetDlgItem(dialog, kStatusIconItem), text, kElectricalSource);
  }
  InvalidateRect(GetDlgItem(dialog, kStatusIconItem), nullptr, TRUE);
}

INT_PTR CALLBACK LogicalNodeTableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogData& d = Data();
  if (d.tipsOn && DialogToolTipMessage(&d.tips, dialog, message, wParam, lParam)) return TRUE;
  if (TableValueMessage(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_MOVE:
      d.moved = true;
      if (d.open) TableDialogPlaceTrack(dialog, d.place);
      return FALSE;
    case WM_SIZE:
      d.sized = true;
      if (d.open) TableDialogPlaceTrack(dialog, d.place);
      return FALSE;
    case WM_PAINT: d.painted = true; return FALSE;
    case WM_GETMINMAXINFO: return SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != static_cast<WPARAM>(kOriginalSize) && wParam != static_cast<WPARAM>(kOriginalSize))
        return FALSE;
      TableDialogOriginalSize(dialog, d.place);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return TRUE;
      if (d.moved && d.sized && d.painted) Collect(dialog);
      if (item->CtlID == static_cast<UINT>(kPreview)) {
        BuildLogicalNodeTable();
        BlokkExamplePaint(dialog, kPreview, 1);
        return TRUE;
      }
      if (item->CtlID == static_cast<UINT>(kStatusIconItem)) {
        const int32_t text = LogicalNodeTableStatusText();
        StatusIconDraw(dialog, text == kNoTable ? kIconQuest
                               : text == kSame ? kIconOk
                               : text == kSettingsDiffer ? kIconHand
                                                         : kIconStop);
        return TRUE;
      }
      TableValueDrawItem(dialog, item, kValues, std::size(kValues));
      return TRUE;
    }
    case WM_HELP: Help(); return TRUE;
    case WM_DESTROY:
      d.tipsOn = false;
      DestroyToolTipWindow(&d.tips, dialog);
      SaveLogicalNodeTableWindowPos();
      d.open = d.moved = d.sized = d.painted = false;
      return TRUE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  if (TableValueCommand(dialog, id, code, kValues, std::size(kValues), kValueActions, d.showing)) return TRUE;
  LnodeTableAtribb& c = Current();
  if (TableHeaderBoxCommand(dialog, id, code, kHeader, c.header, d.showing, Changed)) return TRUE;
  LogicalNodeTableSettings& s = LogicalNodeTableState();
  switch (id) {
    case kClassColumn:
      c.classColumn = IsDlgButtonChecked(dialog, kClassColumn) == BST_CHECKED ? 1 : 0;
      Changed(dialog);
      return TRUE;
    case kBoxCentred:
      c.boxCentred = IsDlgButtonChecked(dialog, kBoxCentred) == BST_CHECKED ? 1 : 0;
      Changed(dialog);
      return TRUE;
    case kOneLine:
    case kOneLine + 1:
    case kThreeLines:
      c.descriptionLines = id - kOneLine + 1;
      Changed(dialog);
      return TRUE;
    case kColumnsAuto:
    case kColumnsFixed:
      c.columnsAutomatic = id == kColumnsAuto ? 1 : 0;
      Fill(dialog);
      Changed(dialog);
      return TRUE;
    case kWidthAuto:
    case kWidthFixed:
      c.descriptionAutomatic = id == kWidthAuto ? 1 : 0;
      Fill(dialog);
      Changed(dialog);
      return TRUE;
    case kPlaceNew:
    case kReplace:
      s.placeStyle = id == kPlaceNew ? 1 : 0;
      PlaceButtonShow(dialog);
      return TRUE;
    case kIndividualOn:
    case kIndividualOff: IndividualSet(dialog, id == kIndividualOn); return TRUE;
    case kToCommon:
      if (c.individual != 1) return TRUE;
      s.common = c;
      s.common.individual = 0;
      return TRUE;
    case kFromCommon:
      if (c.individual != 1) return TRUE;
      c = s.common;
      c.individual = 1;
      Fill(dialog);
      Changed(dialog);
      return TRUE;
    case kDefaults: {
      const int32_t individual = c.individual;
      c = s.defaults;
      c.individual = individual;
      Fill(dialog);
      Changed(dialog);
      return TRUE;
    }
    case kFrameLine:
    case kRowLine:
      if (TableLineAttribEdit(dialog, id == kFrameLine ? c.frameLine : c.rowLine)) Changed(dialog);
      return TRUE;
    case kHeaderAttrib:
    case kRowAttrib:
      if (TableTextAttribEdit(dialog, id == kHeaderAttrib ? c.headerAttrib : c.rowAttrib)) Changed(dialog);
      return TRUE;
    case kGoToPage: GoToTable(dialog); return TRUE;
    case kHelpButton: Help(); return TRUE;
    case kPlaceButton: End(dialog, kPlaceButton); return TRUE;
    case IDOK: End(dialog, IDOK); return TRUE;
    case IDCANCEL: End(dialog, IDCANCEL); return TRUE;
  }
  return FALSE;
}

}  // namespace logicalnodes
