// The apparatus list dialog "MainAparatListBox" of the main apparatus table: the field's
// apparatus sorted into the groups A-Z and their texts edited, filtered by group, sign
// code or mounting place; OK writes what changed into the apparatus records.
#include "singleline/main_apparatus_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "singleline/element_edit_state.h"
#include "frame/combo_history.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/place_list.h"
#include "plans/device_signs.h"
#include "plans/device_edit.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

constexpr int kApparatusList = 1651, kPlaceList = 10201, kSignList = 10402, kText = 10409;
constexpr int kAssignBox = 1611, kFilterBox = 1612, kFilterHead = 1602, kAssignHead = 1603;
constexpr int kGiveAll = 2061, kClearAll = 2063, kGiveTexted = 1828, kHistoryWrite = 2071, kHistoryFront = 2072;
constexpr int kNoTextOnly = 32101, kColourOn = 32102, kColourButton = 32103, kModeAll = 32104, kModeSign = 32105,
              kModePlace = 32106, kSignLabel = 10405, kPlaceLabel = 10207, kHelp = 2082;
constexpr int kHelpTopic = 220;
constexpr int32_t kAllGroupsText = 362, kHeadLineTip = 364, kColourTip = 365, kEmptyListText = 142;
constexpr int32_t kHistoryWriteTip = 15001, kHistoryFrontTip = 15002;
constexpr int kApparatusColumns = 9, kPlaceColumns = 3, kSignColumns = 2;
constexpr int kApparatusTitles = 4760, kPlaceTitles = 4770, kSignTitles = 4775;
constexpr int32_t kApparatusWidths[kApparatusColumns] = {36, 90, 60, 90, 100, 120, 70, 70, 70};
constexpr int32_t kPlaceWidths[kPlaceColumns] = {40, 80, 110};
constexpr int32_t kSignWidths[kSignColumns] = {40, 50};
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr const char* kNameHistoryFile = "TerminalsName.Ini";
constexpr const char* kNameHistorySection = "AparatNames";
constexpr int kTextLength = 30;
constexpr int kImageSize = 16;
constexpr int32_t kStateAssign = 4, kStateFree = 3, kStateOther = 1;

// Kept while the module is loaded besides the filter mode and group of `MainAparat()`.
struct ListKeep {
  int32_t assignGroup = 0;   // 0..25
  char signCode[4] = "";
  int32_t place = 0;
};
ListKeep g_keep;

struct ListRun {
  std::vector<int32_t> rows;      // list row -> entry of the apparatus list
  std::vector<int32_t> signRows;  // sign list row -> letter code index
  std::vector<int32_t> placeRows; // place list row -> place record index
  HIMAGELIST images = nullptr;
  ToolTipList tips{};
};
ListRun g_run;

ListControlDesc& ApparatusRecord_() {
  static ListControlDesc record =
      ListCtrlRecordMake("SetMainApList", kApparatusColumns, kApparatusTitles, kApparatusList, kApparatusWidths);
  return record;
}
ListControlDesc& PlaceRecord_() {
  static ListControlDesc record =
      ListCtrlRecordMake("SetPlaceMainList", kPlaceColumns, kPlaceTitles, kPlaceList, kPlaceWidths);
  return record;
}
ListControlDesc& SignRecord_() {
  static ListControlDesc record = ListCtrlRecordMake("SetSignList", kSignColumns, kSignTitles, kSignList, kSignWidths);
  return record;
}

// The list emptied for `rows` rows to be appended: with none it shows its placeholder row.
void RowsStart(HWND list, ListControlDesc* record, size_t rows) {
  ListCtrlRowsReset(list, record, 0, -1);
  if (rows == 0) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
}

void Enable(HWND dialog, int control, bool on) {
  if (HWND item = GetDlgItem(dialog, control)) EnableWindow(item, on ? TRUE : FALSE);
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int32_t SignGroupOf(const char* code) {
  const LetterListStore& lists = LetterLists();
  for (int i = 0; i < lists.codeCount; ++i)
    if (Bounded(lists.codes[i].code, 4) == Bounded(code, 4)) return lists.codes[i].group;
  return -1;
}

int32_t SelectedRow(HWND list) {
  return static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

MainAparatEntry* RowEntry(int32_t row) {
  MainAparatData& d = MainAparat();
  if (row < 0 || row >= static_cast<int32_t>(g_run.rows.size())) return nullptr;
  const int32_t index = g_run.rows[static_cast<size_t>(row)];
  return index >= 0 && index < d.count ? &d.list[index] : nullptr;
}

void ButtonsEnable(HWND dialog) {
  const MainAparatData& d = MainAparat();
  bool free = false, lettered = false, freeTexted = false;
  for (int32_t index : g_run.rows) {
    const MainAparatEntry& e = d.list[index];
    const bool hasLetter = e.group >= 1 && e.group <= kMainAparatGroups;
    if (!hasLetter) free = true;
    if (hasLetter) lettered = true;
    if (!hasLetter && e.text[0] && e.text[0] != '?') freeTexted = true;
  }
  Enable(dialog, kGiveAll, free);
  Enable(dialog, kClearAll, lettered);
  Enable(dialog, kGiveTexted, freeTexted);
  const bool any = !g_run.rows.empty();
  for (int id : {kText, kHistoryWrite, kHistoryFront}) Enable(dialog, id, any);
  if (!any) SetDlgItemTextA(dialog, kText, "-");
  Enable(dialog, kColourButton, !d.isListNoText && d.isListColor);
  Enable(dialog, kSignList, d.listFilter == 1);
  Enable(dialog, kSignLabel, d.listFilter == 1);
  Enable(dialog, kPlaceList, d.listFilter == 2);
  Enable(dialog, kPlaceLabel, d.listFilter == 2);
  const bool filtered = d.filterGroup >= 1 && d.filterGroup <= kMainAparatGroups;
  Enable(dialog, kAssignBox, !filtered);
  Enable(dialog, kAssignHead, !filtered);
  Enable(dialog, kFilterHead, filtered);
}

void SelectedTextShow(HWND dialog) {
  HWND list = GetDlgItem(dialog, kApparatusList);
  const MainAparatEntry* e = RowEntry(SelectedRow(list));
  if (e) SetDlgItemTextA(dialog, kText, Bounded(e->text, sizeof e->text).c_str());
}

// The apparatus list filled again by the listing rule; the first listed row selected.
void ApparatusFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kApparatusList);
  ListControlDesc& record = ApparatusRecord_();
  const MainAparatData& d = MainAparat();
  g_run.rows.clear();
  const int32_t signGroup = SignGroupOf(g_keep.signCode);
  for (int32_t i = 0; i < d.count; ++i)
    if (MainAparatListFilter(d.list[i], signGroup, g_keep.place)) g_run.rows.push_back(i);
  RowsStart(list, &record, g_run.rows.size());
  for (size_t r = 0; r < g_run.rows.size(); ++r) ListCtrlRowAppend(list, &record, static_cast<LPARAM>(r));
  record.rowCount = static_cast<int32_t>(g_run.rows.size());
  if (!g_run.rows.empty()) ListCtrlSelectRow(list, &record, 0, 1);
  SelectedTextShow(dialog);
  ButtonsEnable(dialog);
}

void SignListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kSignList);
  ListControlDesc& record = SignRecord_();
  const LetterListStore& lists = LetterLists();
  g_run.signRows.clear();
  RowsStart(list, &record, static_cast<size_t>(std::max(lists.codeCount, 0)));
  int32_t selected = -1;
  for (int i = 0; i < lists.codeCount; ++i) {
    if (Bounded(lists.codes[i].code, 4) == Bounded(g_keep.signCode, 4)) selected = i;
    g_run.signRows.push_back(i);
    ListCtrlRowAppend(list, &record, i);
    LVITEMA item{};
    const std::string code = Bounded(lists.codes[i].code, 4);
    item.iSubItem = 0;
    item.pszText = const_cast<char*>(code.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  record.rowCount = lists.codeCount;
  if (selected >= 0) ListCtrlSelectRow(list, &record, selected, 1);
}

void PlaceListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPlaceList);
  ListControlDesc& record = PlaceRecord_();
  const PlaceStore& places = Places();
  g_run.placeRows.clear();
  for (int order = 0; order < kPlaceMaximum; ++order) {
    const int32_t index = places.order[order];
    if (index >= 0 && index < places.count && index < static_cast<int32_t>(places.records.size()))
      g_run.placeRows.push_back(index);
  }
  const std::vector<int32_t> rows = g_run.placeRows;
  g_run.placeRows.clear();
  RowsStart(list, &record, rows.size());
  int32_t selected = -1;
  for (int order = 0; order < kPlaceMaximum; ++order) {
    const int32_t index = places.order[order];
    if (index < 0 || index >= places.count || index >= static_cast<int32_t>(places.records.size())) continue;
    if (index + 1 == g_keep.place) selected = static_cast<int32_t>(g_run.placeRows.size());
    g_run.placeRows.push_back(index);
    ListCtrlRowAppend(list, &record, static_cast<LPARAM>(g_run.placeRows.size() - 1));
  }
  record.rowCount = static_cast<int32_t>(g_run.placeRows.size());
  if (selected >= 0) ListCtrlSelectRow(list, &record, selected, 1);
}

void GroupBoxesFill(HWND dialog) {
  const MainAparatData& d = MainAparat();
  SendDlgItemMessageA(dialog, kAssignBox, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dialog, kFilterBox, CB_RESETCONTENT, 0, 0);
  const std::string all = ModuleString(kAllGroupsText, "", 42);
  SendDlgItemMessageA(dialog, kFilterBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(all.c_str()));
  for (int group = 0; group < kMainAparatGroups; ++group) {
    const std::string row = MainAparatGroupRow(group);
    SendDlgItemMessageA(dialog, kAssignBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    SendDlgItemMessageA(dialog, kFilterBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  SendDlgItemMessageA(dialog, kAssignBox, CB_SETCURSEL, static_cast<WPARAM>(g_keep.assignGroup), 0);
  SendDlgItemMessageA(dialog, kFilterBox, CB_SETCURSEL, static_cast<WPARAM>(d.filterGroup), 0);
}

void ModeShow(HWND dialog) {
  const MainAparatData& d = MainAparat();
  CheckRadioButton(dialog, kModeAll, kModePlace, kModeAll + d.listFilter);
  CheckDlgButton(dialog, kNoTextOnly, d.isListNoText ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kColourOn, d.isListColor ? BST_CHECKED : BST_UNCHECKED);
}

void Init(HWND dialog) {
  MainAparatData& d = MainAparat();
  const HINSTANCE resources = ModuleGlobalsRecord().resource;
  for (int id : {kFilterHead, kAssignHead})
    SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_ICON,
                        reinterpret_cast<LPARAM>(LoadIconA(resources, "ArrowsIco")));
  g_run.images = ImageList_LoadBitmap(resources, "TableState", kImageSize, 0, RGB(255, 255, 255));
  SignCodesRead(FieldUnit().unit);
  // The field's current sign code and place are the filters the dialog opens with.
  if (DeviceEdit().signCode[0]) RecordTextSet(g_keep.signCode, DeviceEdit().signCode);
  if (Places().currentPlace >= 1) g_keep.place = Places().currentPlace;
  if (LetterLists().codeCount <= 0) {
    if (d.listFilter == 1) d.listFilter = 0;
    Enable(dialog, kModeSign, false);
  }
  if (Places().count <= 0) {
    if (d.listFilter == 2) d.listFilter = 0;
    Enable(dialog, kModePlace, false);
  }
  if (d.filterGroup >= 1 && d.filterGroup <= kMainAparatGroups) g_keep.assignGroup = d.filterGroup - 1;
  GroupBoxesFill(dialog);
  ComboHistoryLoad(dialog, kText, kNameHistorySection, kNameHistoryFile);
  SendDlgItemMessageA(dialog, kText, CB_LIMITTEXT, 31, 0);
  ListCtrlColumnsCreate(dialog, resources, &ApparatusRecord_(), kUserList);
  ListCtrlColumnsCreate(dialog, resources, &PlaceRecord_(), kUserList);
  ListCtrlColumnsCreate(dialog, resources, &SignRecord_(), kUserList);
  ModeShow(dialog);
  SignListFill(dialog);
  PlaceListFill(dialog);
  ApparatusFill(dialog);
  SetModulRc(resources);
  g_run.tips = ToolTipList{};
  const struct {
    int control;
    int32_t text;
    int32_t source;
  } tips[] = {{kColourButton, kColourTip, 0}, {kFilterHead, kHeadLineTip, 0}, {kAssignHead, kHeadLineTip, 0},
              {kHistoryFront, kHistoryFrontTip, 1}, {kHistoryWrite, kHistoryWriteTip, 1}};
  for (const auto& tip : tips) SetToolTipWindow(&g_run.tips, dialog, tip.control, tip.text, tip.source);
  const ApplDllVezMu* host = ModuleHost();
  DialogBoxKozepre(host ? host->MainWindowHandle : nullptr, dialog);
}

// A row clicked: in the text column the text editor opens over it, elsewhere the row's
// letter turns between the assign group and none.
void RowClicked(HWND dialog, int32_t row, int32_t column) {
  MainAparatEntry* e = RowEntry(row);
  if (!e) return;
  HWND list = GetDlgItem(dialog, kApparatusList);
  if (column == 5) {
    ListControlDesc& record = ApparatusRecord_();
    record.currentRow = row;
    for (int c = 0; c < kApparatusColumns; ++c) record.currentWidths[c] = ListView_GetColumnWidth(list, c);
    char text[32] = {};
    std::memcpy(text, e->text, strnlen(e->text, kTextLength));
    int32_t move = 0;
    ListCtrlTextEditorRun(dialog, list, &record, column, text, kTextLength, kText, 1, nullptr, &move);
    std::memset(e->text, 0, sizeof e->text);
    std::memcpy(e->text, text, strnlen(text, kTextLength));
  } else {
    const uint8_t letter = static_cast<uint8_t>(g_keep.assignGroup + 1);
    e->group = e->group == letter ? 0 : letter;
  }
  ListView_RedrawItems(list, row, row);
  ButtonsEnable(dialog);
}

void EveryListed(HWND dialog, int control) {
  MainAparatData& d = MainAparat();
  const uint8_t letter = static_cast<uint8_t>(g_keep.assignGroup + 1);
  for (int32_t index : g_run.rows) {
    MainAparatEntry& e = d.list[index];
    const bool hasLetter = e.group >= 1 && e.group <= kMainAparatGroups;
    if (control == kGiveAll) e.group = letter;
    else if (control == kClearAll && hasLetter && (d.filterGroup == 0 || e.group == d.filterGroup)) e.group = 0;
    else if (control == kGiveTexted && e.text[0] && e.text[0] != '?' && !hasLetter) e.group = letter;
  }
  ListCtrlRedrawVisible(GetDlgItem(dialog, kApparatusList));
  ButtonsEnable(dialog);
}

void TextTyped(HWND dialog, int code) {
  char text[64] = {};
  if (code == CBN_SELCHANGE) {
    const LRESULT at = SendDlgItemMessageA(dialog, kText, CB_GETCURSEL, 0, 0);
    if (at >= 0) SendDlgItemMessageA(dialog, kText, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  } else {
    GetDlgItemTextA(dialog, kText, text, sizeof text);
  }
  HWND list = GetDlgItem(dialog, kApparatusList);
  const int32_t row = SelectedRow(list);
  MainAparatEntry* e = RowEntry(row);
  if (!e) return;
  std::memset(e->text, 0, sizeof e->text);
  std::memcpy(e->text, text, strnlen(text, kTextLength));
  ListView_RedrawItems(list, row, row);
  ButtonsEnable(dialog);
}

void Ok(HWND dialog) {
  RecordTextSet(DeviceEdit().signCode, g_keep.signCode);
  if (g_keep.place >= 1) Places().currentPlace = g_keep.place;
  MainAparatListApply();
  EndDialog(dialog, 1);
}

bool Command(HWND dialog, int control, int code) {
  MainAparatData& d = MainAparat();
  switch (control) {
    case IDOK: Ok(dialog); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kHelp: SingleLineElementHelp(dialog, kHelpTopic); return true;
    case kGiveAll:
    case kClearAll:
    case kGiveTexted: EveryListed(dialog, control); return true;
    case kText:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) TextTyped(dialog, code);
      return true;
    case kHistoryWrite: {
      int written = 0;
      ComboHistoryWrite(dialog, kText, kNameHistorySection, kNameHistoryFile, 31, &written);
      return true;
    }
    case kHistoryFront: {
      int added = 0;
      ComboHistoryAddText(dialog, kText, kNameHistorySection, kNameHistoryFile, 31, &added);
      return true;
    }
    case kAssignBox: {
      if (code != CBN_SELCHANGE) return true;
      const LRESULT group = SendDlgItemMessageA(dialog, kAssignBox, CB_GETCURSEL, 0, 0);
      if (group < 0 || group >= kMainAparatGroups) {
        MessageBeep(MB_OK);
        return true;
      }
      g_keep.assignGroup = static_cast<int32_t>(group);
      if (d.headLines[group][0]) {
        std::memset(d.work.headLine, 0, sizeof d.work.headLine);
        std::memcpy(d.work.headLine, d.headLines[group], strnlen(d.headLines[group], kMainAparatHeadLineBytes));
      }
      ListCtrlRedrawVisible(GetDlgItem(dialog, kApparatusList));
      return true;
    }
    case kFilterBox: {
      if (code != CBN_SELCHANGE) return true;
      const LRESULT group = SendDlgItemMessageA(dialog, kFilterBox, CB_GETCURSEL, 0, 0);
      if (group < 0 || group > kMainAparatGroups) {
        MessageBeep(MB_OK);
        return true;
      }
      d.filterGroup = static_cast<int32_t>(group);
      if (group >= 1) {
        g_keep.assignGroup = static_cast<int32_t>(group) - 1;
        SendDlgItemMessageA(dialog, kAssignBox, CB_SETCURSEL, static_cast<WPARAM>(g_keep.assignGroup), 0);
      }
      ApparatusFill(dialog);
      return true;
    }
    case kFilterHead:
    case kAssignHead: {
      const int32_t group = control == kFilterHead ? d.filterGroup - 1 : g_keep.assignGroup;
      if (group < 0 || group >= kMainAparatGroups) {
        MessageBeep(MB_OK);
        return true;
      }
      // The box writes the head line into the working state too: that stays the current
      // group's own when another group's head line is edited.
      const int32_t kept = d.currentGroup;
      char keptHead[sizeof d.work.headLine];
      std::memcpy(keptHead, d.work.headLine, sizeof keptHead);
      d.currentGroup = group;
      if (GroupNameEdit(dialog, GetDlgItem(dialog, control)) == 1) GroupBoxesFill(dialog);
      d.currentGroup = kept;
      if (group != kept) std::memcpy(d.work.headLine, keptHead, sizeof keptHead);
      return true;
    }
    case kNoTextOnly:
      d.isListNoText = IsDlgButtonChecked(dialog, kNoTextOnly) == BST_CHECKED ? 1 : 0;
      ApparatusFill(dialog);
      return true;
    case kColourOn:
      d.isListColor = IsDlgButtonChecked(dialog, kColourOn) == BST_CHECKED ? 1 : 0;
      ListCtrlRedrawVisible(GetDlgItem(dialog, kApparatusList));
      ButtonsEnable(dialog);
      return true;
    case kColourButton: {
      int32_t colour = d.noTextColor;
      if (SetColor(dialog, &colour, 0) == 0) {
        d.noTextColor = colour;
        InvalidateRect(GetDlgItem(dialog, kColourButton), nullptr, TRUE);
        ListCtrlRedrawVisible(GetDlgItem(dialog, kApparatusList));
      }
      return true;
    }
    case kModeAll:
    case kModeSign:
    case kModePlace:
      d.listFilter = control - kModeAll;
      ApparatusFill(dialog);
      ListCtrlRedrawVisible(GetDlgItem(dialog, kSignList));
      ListCtrlRedrawVisible(GetDlgItem(dialog, kPlaceList));
      return true;
    default: return false;
  }
}

void SignChosen(HWND dialog, intptr_t row) {
  if (row == LIST_MODULE_PLACEHOLDER_ROW) return;
  const LetterListStore& lists = LetterLists();
  if (row < 0 || row >= lists.codeCount) {
    MessageBeep(MB_OK);
    return;
  }
  RecordTextSet(g_keep.signCode, Bounded(lists.codes[row].code, 4).c_str());
  ApparatusFill(dialog);
}

void PlaceChosen(HWND dialog, intptr_t row) {
  if (row == LIST_MODULE_PLACEHOLDER_ROW) return;
  if (row < 0 || row >= static_cast<intptr_t>(g_run.placeRows.size())) {
    MessageBeep(MB_OK);
    return;
  }
  g_keep.place = g_run.placeRows[static_cast<size_t>(row)] + 1;
  ApparatusFill(dialog);
}

void ApparatusChosen(HWND dialog, intptr_t row) {
  if (row < 0 || row >= static_cast<intptr_t>(g_run.rows.size())) return;
  SelectedTextShow(dialog);
}

bool Notify(HWND dialog, const NMHDR* header) {
  if (!header) return false;
  if (header->idFrom == static_cast<UINT_PTR>(kApparatusList) && header->code == NM_CLICK) {
    const NMITEMACTIVATE* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    RowClicked(dialog, click->iItem, click->iSubItem);
    return true;
  }
  if (header->idFrom == static_cast<UINT_PTR>(kApparatusList))
    return ListControlNotify(dialog, kApparatusList, header, &ApparatusRecord_(), ApparatusChosen, nullptr, nullptr,
                             nullptr, nullptr, 0) != 0;
  if (header->idFrom == static_cast<UINT_PTR>(kSignList))
    return ListControlNotify(dialog, kSignList, header, &SignRecord_(), SignChosen, nullptr, nullptr, nullptr,
                             nullptr, 0) != 0;
  if (header->idFrom == static_cast<UINT_PTR>(kPlaceList))
    return ListControlNotify(dialog, kPlaceList, header, &PlaceRecord_(), PlaceChosen, nullptr, nullptr, nullptr,
                             nullptr, 0) != 0;
  return false;
}

void TextIn(HDC dc, RECT rect, const std::string& text, UINT format) {
  rect.left += 2;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool Present(const char* text) { return text[0] != 0 && text[0] != '?'; }

}  // namespace

std::string MainAparatListRowText(const MainAparatEntry& e, int32_t column) {
  switch (column) {
    case 1: return Bounded(e.fieldText, sizeof e.fieldText) + Bounded(e.placeText, sizeof e.placeText);
    case 2: return Bounded(e.deviceText, sizeof e.deviceText);
    case 3: return Bounded(e.catalogueName, sizeof e.catalogueName);
    case 4: return Bounded(e.typeText, sizeof e.typeText);
    case 5: return Bounded(e.text, sizeof e.text);
    case 6:
    case 7:
    case 8: {
      const int k = column - 6;
      std::string text = Bounded(e.attrName[k], sizeof e.attrName[k]);
      if (Present(e.attrName[k]) && Present(e.attrValue[k])) {
        text.push_back('=');
        text.append(e.attrValue[k], strnlen(e.attrValue[k], sizeof e.attrValue[k]));
      }
      return text;
    }
    default: return "";
  }
}

int32_t MainAparatRowState(const MainAparatEntry& e, int32_t assignGroup) {
  if (e.group == assignGroup + 1) return kStateAssign;
  if (e.group < 1 || e.group > kMainAparatGroups) return kStateFree;
  return kStateOther;
}

bool MainAparatListFilter(const MainAparatEntry& e, int32_t signGroup, int32_t place) {
  const MainAparatData& d = MainAparat();
  if (d.isListNoText && !Present(e.text)) return false;
  const bool hasLetter = e.group >= 1 && e.group <= kMainAparatGroups;
  if (hasLetter && d.filterGroup >= 1 && e.group != d.filterGroup) return false;
  if (d.listFilter == 1) return e.signCode == signGroup;
  if (d.listFilter == 2) return e.place == place;
  return true;
}

void MainAparatListRowDraw(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  const MainAparatData& d = MainAparat();
  HDC dc = item->hDC;
  const bool placeholder = item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW);
  const MainAparatEntry* e = placeholder ? nullptr : RowEntry(static_cast<int32_t>(item->itemData));
  COLORREF back = GetSysColor(COLOR_WINDOW), ink = RGB(0, 0, 0);
  if (placeholder) {
    back = RGB(224, 224, 224);
    ink = RGB(192, 0, 0);
  } else if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 128);
    ink = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(192, 192, 192);
  } else if (e && d.isListColor && !Present(e->text)) {
    back = static_cast<COLORREF>(d.noTextColor);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  if (placeholder) {
    char text[128] = "";
    ElSysString(kEmptyListText, text, sizeof text);
    TextIn(dc, item->rcItem, text, DT_LEFT);
    return;
  }
  if (!e) return;
  HWND list = item->hwndItem;
  RECT cell = item->rcItem;
  for (int c = 0; c < kApparatusColumns; ++c) {
    cell.right = cell.left + ListView_GetColumnWidth(list, c);
    if (c == 0) {
      if (g_run.images)
        ImageList_Draw(g_run.images, MainAparatRowState(*e, g_keep.assignGroup), dc, cell.left + 1, cell.top,
                       ILD_NORMAL);
      if (e->group >= 1 && e->group <= kMainAparatGroups) {
        RECT letter = cell;
        letter.left += kImageSize;
        TextIn(dc, letter, std::string(1, static_cast<char>('A' + e->group - 1)), DT_CENTER);
      }
    } else {
      TextIn(dc, cell, MainAparatListRowText(*e, c), DT_LEFT | DT_END_ELLIPSIS);
    }
    cell.left = cell.right;
  }
}

INT_PTR CALLBACK MainAparatListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_run.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_HELP: SingleLineElementHelp(dialog, kHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const MainAparatData& d = MainAparat();
      if (item->CtlID == static_cast<UINT>(kApparatusList)) {
        MainAparatListRowDraw(item);
      } else if (item->CtlID == static_cast<UINT>(kPlaceList)) {
        const PlaceStore& places = Places();
        PanelListRowDraw(item, &PlaceRecord_(), places.records.data(), g_run.placeRows.data(),
                         static_cast<int32_t>(g_run.placeRows.size()), nullptr,
                         d.listFilter == 2 ? kPlaceRowCurrent : kPlaceRowPlain);
      } else if (item->CtlID == static_cast<UINT>(kSignList)) {
        ListCtrlRowDraw(item, item->hwndItem, &SignRecord_(), d.listFilter == 1 ? 1 : 0);
      } else if (item->CtlID == static_cast<UINT>(kColourButton)) {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(d.noTextColor));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      } else {
        return FALSE;
      }
      return TRUE;
    }
    case WM_DESTROY: {
      for (auto [id, record] : {std::pair{kApparatusList, &ApparatusRecord_()}, std::pair{kPlaceList, &PlaceRecord_()},
                                std::pair{kSignList, &SignRecord_()}}) {
        HWND list = GetDlgItem(dialog, id);
        ListCtrlColumnWidthsSave(&list, record, kUserList);
      }
      if (g_run.images) ImageList_Destroy(g_run.images);
      g_run.images = nullptr;
      return FALSE;
    }
    default: return FALSE;
  }
}

void MainAparatListApply() {
  MainAparatData& d = MainAparat();
  const int unit = FieldUnit().unit;
  HCURSOR kept = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  for (int32_t i = 0; i < d.count; ++i) {
    MainAparatEntry& e = d.list[i];
    const bool letter = e.group != e.groupRead;
    const bool text = std::strncmp(e.text, e.textRead, sizeof e.text) != 0;
    if (!letter && !text) continue;
    if (ApparatusRecordRead(unit, e.apparatus, 0, 0) != 0) continue;
    ApparatusRecord& r = Apparatus().record;
    if (letter) {
      r.mainTableFlag = e.group;
      e.groupRead = e.group;
    }
    if (text) {
      std::memset(r.comment, 0, sizeof r.comment);
      std::memcpy(r.comment, e.text, strnlen(e.text, sizeof r.comment));
      std::memcpy(e.textRead, e.text, sizeof e.textRead);
    }
    ApparatusRecordWrite(unit, e.apparatus, 1, 0, 0);
  }
  SetCursor(kept);
}

int32_t MainAparatListDialog(HWND parent) {
  MainAparatData& d = MainAparat();
  if (!d.list) return 0;
  std::vector<MainAparatEntry> copy;
  try {
    copy.assign(d.list, d.list + d.count);
  } catch (...) {
    return 0;
  }
  PlaceOrderIndexBuild();
  const INT_PTR result =
      DialogBoxParamA(ModuleGlobalsRecord().resource, "MainAparatListBox", parent, MainAparatListDlgProc, 0);
  if (result != 1) std::copy(copy.begin(), copy.end(), d.list);
  return static_cast<int32_t>(result);
}

}  // namespace singleline
