// Command 13761: the field's attached documents in "CsatoltDokumentumBox", with the
// sort boxes "DocumentSortBox" and "DocumentSortABCBox". The dialog maps its controls
// onto the list's edits (attached_document_list.h).
#include "attached_document_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "attached_document_list.h"
#include "cp1250.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "plandata/plan_data.h"
#include "plans/plan_data_dialog.h"
#include "plans_frame.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"
#include "frame/ell.h"
#include "list_control.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

enum : int {
  kList = 1651, kTitle = 1656, kTitleAdd = 32103, kTitleSave = 32104, kPlacement = 10205,
  kPages = 1823, kPagesDown = 1852, kPagesUp = 1853, kAdd = 1515, kReplace = 1616,
  kDelete = 12003, kSort = 1514, kTitleData = 1516, kOpen = 1819, kSmallIcons = 32101,
  kLargeIcons = 32102, kInformation = 15006, kHelp = 2082, kCellEdit = 32120, kCellChoice = 32121,
};
constexpr int kHelpTopic = 102;
constexpr size_t kTitleRoom = 30;
constexpr int kQuestionIcon = 32;
constexpr const char* kHistoryFile = "TervNevLista.ini";
constexpr const char* kHistorySection = "Dokuments";
constexpr int kColumnCount = 13;
constexpr int kColumnTitles = 2320;  // the list's column titles, strings 2320-2332
constexpr int32_t kColumnWidths[kColumnCount] = {160, 90, 140, 80, 160, 100, 50, 80, 80, 70, 140, 140, 140};
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";
// The rows' height with small and large icons.
constexpr int kSmallRow = 18, kLargeRow = 36;
constexpr int kSmallIcon = 16, kLargeIcon = 32;

struct DialogState {
  int iconSize = 0;
  bool filling = false;
  int dragFrom = -1;
  ToolTipList* tips = nullptr;
  std::string pageWord;
  HWND cellEditor = nullptr;  // the in-place editor of a cell of the current row
  int cellColumn = -1;
};
DialogState g_dialog;

// The list's columns, their widths kept by the designer in UserList.ini for the life of
// the module.
ListControlDesc& Columns() {
  static ListControlDesc columns = ListCtrlRecordMake("SetDocumentList", kColumnCount, kColumnTitles, 1651,
                                                      kColumnWidths);
  return columns;
}

DocumentListState& L() { return DocumentList(); }
bool HasCurrent() { return L().current >= 0 && L().current < static_cast<int>(L().entries.size()); }
DocumentEntry& Current() { return L().entries[static_cast<size_t>(L().current)]; }

std::string Text(int id, const char* fallback) { return ModuleString(id, fallback); }
// The shell's word for pages, read once a dialog.
std::string PageWord() {
  if (g_dialog.pageWord.empty()) {
    char text[64] = "";
    ElSysString(101, text, sizeof text);
    g_dialog.pageWord = text[0] ? text : "lap..."_cp;
  }
  return g_dialog.pageWord;
}

std::string PlacementText(int placement) {
  if (placement == kDocumentPlacementAfter) return Text(2308, "Tervek után!..."_cp);
  if (placement == kDocumentPlacementLeftOut) return Text(2313, "Kimarad!..."_cp);
  return Text(2307, "Tervek előtt!..."_cp);
}

std::string Grouped(int32_t value) {
  const std::string digits = std::to_string(value < 0 ? 0 : value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

std::string DateText(const FILETIME& time) {
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return "";
  FILETIME local{};
  SYSTEMTIME t{};
  FileTimeToLocalFileTime(&time, &local);
  FileTimeToSystemTime(&local, &t);
  char text[40];
  std::snprintf(text, sizeof text, "%04u.%02u.%02u %02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  return text;
}

std::string PagesText(int16_t pages) { return std::to_string(pages) + "." + PageWord(); }

std::string FolderShown(const DocumentEntry& e) {
  return e.relative ? Text(2309, "<Létesítmény>"_cp) + "\\" + e.folder : e.folder;
}

std::string Cell(const DocumentEntry& e, int column) {
  switch (column) {
    case 0: return e.title;
    case 1: return PlacementText(e.placement);
    case 2: return e.fileName;
    case 3: return e.size > 0 ? Grouped(e.size) + " byte" : e.description;
    case 4: return FolderShown(e);
    case 5: return DateText(e.written);
    case 6: return PagesText(e.pageCount);
    case 7: return e.planNumber;
    case 8: return e.drawingCode;
    case 9: return e.date;
    default: return e.texts[column - 10];
  }
}

// The row's text colour: a missing file red, a kind without a program grey, an absolute
// folder brownish, a document left out of the register pink.
COLORREF RowColour(const DocumentEntry& e, bool selected) {
  if (selected) return GetSysColor(COLOR_HIGHLIGHTTEXT);
  if (e.size <= 0) return RGB(255, 0, 0);
  if (!e.registered) return RGB(96, 96, 96);
  if (e.placement == kDocumentPlacementLeftOut) return RGB(255, 130, 130);
  if (!e.relative) return RGB(128, 88, 88);
  return GetSysColor(COLOR_WINDOWTEXT);
}

void DocumentRowDraw(const DRAWITEMSTRUCT* item) {
  const int row = static_cast<int>(item->itemID);
  if (row < 0 || row >= static_cast<int>(L().entries.size())) return;
  const DocumentEntry& e = L().entries[static_cast<size_t>(row)];
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HDC dc = item->hDC;
  HBRUSH back = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(dc, &item->rcItem, back);
  DeleteObject(back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RowColour(e, selected));
  int left = item->rcItem.left;
  const int iconSide = g_dialog.iconSize ? kLargeIcon : kSmallIcon;
  if (HICON icon = g_dialog.iconSize ? e.largeIcon : e.smallIcon) {
    const int top = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - iconSide) / 2;
    DrawIconEx(dc, left + 2, top, icon, iconSide, iconSide, 0, nullptr, DI_NORMAL);
  }
  for (int c = 0; c < kColumnCount; ++c) {
    const int width = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    // The title stands right of the icon.
    const int indent = c == 0 ? iconSide + 4 : 2;
    RECT cell{left + indent, item->rcItem.top, left + width - 2, item->rcItem.bottom};
    const std::string text = Cell(e, c);
    DrawTextA(dc, text.c_str(), -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    left += width;
  }
  if (g_dialog.iconSize) {
    // Large rows are told apart by a dashed grey line under each.
    HPEN pen = CreatePen(PS_DASH, 1, RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, item->rcItem.left, item->rcItem.bottom - 1, nullptr);
    LineTo(dc, item->rcItem.right, item->rcItem.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

// The sort box's list: the columns in the widths of the dialog's list.
void ColumnsMake(HWND list) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (int c = 0; c < kColumnCount; ++c) {
    const std::string title = Text(kColumnTitles + c, "");
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = Columns().currentWidths[c] > 0 ? Columns().currentWidths[c] : kColumnWidths[c];
    column.pszText = const_cast<char*>(title.c_str());
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
}

void RowSet(HWND list, int row, bool insert) {
  const DocumentEntry& e = L().entries[static_cast<size_t>(row)];
  for (int c = 0; c < kColumnCount; ++c) {
    const std::string text = Cell(e, c);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = c;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, c == 0 && insert ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
  }
}

void ListFill(HWND list, int selected) {
  g_dialog.filling = true;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (int row = 0; row < static_cast<int>(L().entries.size()); ++row) RowSet(list, row, true);
  if (selected >= 0 && selected < static_cast<int>(L().entries.size())) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&state));
  }
  g_dialog.filling = false;
}

void EnablesSet(HWND dialog) {
  const int count = static_cast<int>(L().entries.size());
  const bool writable = L().writable != 0;
  EnableWindow(GetDlgItem(dialog, kAdd), count < docoutput::kAttachedDocumentMaximum && writable);
  EnableWindow(GetDlgItem(dialog, kSort), count >= 2 && writable);
  for (int id : {kDelete, kReplace, kPlacement, kTitle, kPages, kPagesDown, kPagesUp, kTitleAdd, kTitleSave})
    EnableWindow(GetDlgItem(dialog, id), count >= 1 && writable);
  EnableWindow(GetDlgItem(dialog, kTitleData), count >= 1);
  EnableWindow(GetDlgItem(dialog, kOpen), count >= 1);
  EnableWindow(GetDlgItem(dialog, IDCANCEL), !L().deleted);
  EnableWindow(GetDlgItem(dialog, IDOK), L().deleted || (count >= 1 && writable));
}

// The current row's fields and the information line.
void FieldsShow(HWND dialog) {
  g_dialog.filling = true;
  if (HasCurrent()) {
    const DocumentEntry& e = Current();
    SetDlgItemTextA(dialog, kTitle, e.title.c_str());
    SendDlgItemMessageA(dialog, kPlacement, CB_SETCURSEL, static_cast<WPARAM>(e.placement), 0);
    SetDlgItemTextA(dialog, kPages, PagesText(e.pageCount).c_str());
    const std::string information = FolderShown(e) + e.fileName + "  " + Grouped(e.size) + " byte,  " +
                                    DateText(e.written);
    SetDlgItemTextA(dialog, kInformation, information.c_str());
  } else {
    SetDlgItemTextA(dialog, kTitle, "");
    SendDlgItemMessageA(dialog, kPlacement, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemTextA(dialog, kPages, "");
    SetDlgItemTextA(dialog, kInformation, "");
  }
  g_dialog.filling = false;
  EnablesSet(dialog);
}

void Refresh(HWND dialog) {
  ListFill(GetDlgItem(dialog, kList), L().current);
  FieldsShow(dialog);
}

void RowChanged(HWND dialog) {
  if (HasCurrent()) RowSet(GetDlgItem(dialog, kList), L().current, false);
  L().recordChanged = 1;
}

// 1 when a file was chosen, its full path in `path`.
int DocumentFileSelect(HWND dialog, const DocumentEntry* entry, std::string& path) {
  char name[MAX_PATH] = "";
  char folder[MAX_PATH] = "";
  if (entry) {
    std::snprintf(name, sizeof name, "%s", entry->fileName.c_str());
    std::snprintf(folder, sizeof folder, "%s",
                  ((entry->relative ? L().projectFolder : std::string()) + entry->folder).c_str());
  } else {
    std::snprintf(folder, sizeof folder, "%s", L().projectFolder.c_str());
  }
  // The text separates descriptions and patterns with '|'; the dialog takes them
  // separated by zeros and ended by an empty text.
  std::string filter = Text(2303, "Word dokumentumok(*.Doc)|*.Doc|"_cp);
  std::replace(filter.begin(), filter.end(), '|', '\0');
  filter.append(2, '\0');
  const std::string title = Text(2304, "Csatolt dokumentum kijelölése:"_cp);
  char button[64] = "";
  ElSysString(1832, button, sizeof button);
  if (!button[0]) std::snprintf(button, sizeof button, "%s", "Rendben.........");
  if (!OpenFileDialogShow(dialog, name, folder, sizeof name, filter.c_str(), 6, "*.*", title.c_str(), button))
    return 0;
  path = std::string(folder) + name;
  DocumentEntry probe;
  DocumentPathStore(probe, path);
  if (!probe.relative &&
      VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 2312, path.c_str(), kQuestionIcon, 1) != IDOK)
    return 0;
  return 1;
}

void DocumentAdd(HWND dialog) {
  if (static_cast<int>(L().entries.size()) >= docoutput::kAttachedDocumentMaximum || !L().writable) {
    MessageBeep(0);
    return;
  }
  std::string path;
  if (!DocumentFileSelect(dialog, nullptr, path)) return;
  if (DocumentAddFile(path) != 0) {
    MessageBeep(0);
    return;
  }
  Refresh(dialog);
}

void DocumentReplace(HWND dialog) {
  if (!HasCurrent()) return;
  std::string path;
  if (!DocumentFileSelect(dialog, &Current(), path)) return;
  DocumentPathStore(Current(), path);
  GetDocumentIcon(Current());
  RowChanged(dialog);
  FieldsShow(dialog);
}

void DocumentDelete(HWND dialog) {
  if (!HasCurrent() || !L().writable) {
    MessageBeep(0);
    return;
  }
  const DocumentEntry& e = Current();
  if (e.planNumber != "?" && e.pageCount > 0 &&
      VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 2302, e.planNumber.c_str(), kQuestionIcon, 4) != IDYES)
    return;
  DocumentRemoveCurrent();
  Refresh(dialog);
}

void DocumentRowSelect(HWND dialog, int row) {
  if (row == L().current || row < 0 || row >= static_cast<int>(L().entries.size())) return;
  DocumentRecordWrite();
  L().current = row;
  FieldsShow(dialog);
}

void DocumentTitleDataEdit(HWND dialog) {
  if (!HasCurrent()) return;
  PlanData().address = PlanDataAddress{docoutput::kAttachedDocumentUnit, Current().element, 1, 2};
  CurrentPageStoreSelector().level = Current().element;
  LoadPlanDataList();
  // The title block dialog edits as far as the document database lets it, whatever the
  // field's own pages allow.
  const int32_t keptField = FieldUnit().fieldWritable;
  const int32_t keptProject = ProjectState().projectWritable;
  FieldUnit().fieldWritable = L().writable;
  ProjectState().projectWritable = L().writable;
  // A record the database refused is told by the dialog's end, naming the database: the
  // entry keeps the texts the database holds.
  const std::string file = DocumentDatabaseFile();
  const INT_PTR answer = PlanDataListBox(dialog, 0, file.c_str());
  FieldUnit().fieldWritable = keptField;
  ProjectState().projectWritable = keptProject;
  if (answer == IDOK && PlanDataDialog().changed) {
    DocumentTitleTextsTake(Current(), PlanData().record);
    RowSet(GetDlgItem(dialog, kList), L().current, false);
    L().listChanged = 1;
  }
}

void PagesStep(HWND dialog, int delta) {
  if (!HasCurrent()) return;
  DocumentEntry& e = Current();
  e.pageCount = static_cast<int16_t>(std::clamp(e.pageCount + delta, 0, 9999));
  SetDlgItemTextA(dialog, kPages, PagesText(e.pageCount).c_str());
  RowChanged(dialog);
}

void PagesTyped(HWND dialog) {
  if (!HasCurrent() || g_dialog.filling) return;
  char text[16] = "";
  GetDlgItemTextA(dialog, kPages, text, sizeof text);
  Current().pageCount = static_cast<int16_t>(std::clamp(std::atoi(text), 0, 9999));
  RowChanged(dialog);
}

void TitleTyped(HWND dialog, bool fromList) {
  if (!HasCurrent() || g_dialog.filling) return;
  std::string text;
  if (fromList) {
    // The history lines come from a file anyone may edit: the buffer is as long as the
    // line, which is then cut to the title's room.
    const LRESULT at = SendDlgItemMessageA(dialog, kTitle, CB_GETCURSEL, 0, 0);
    const LRESULT length = at >= 0 ? SendDlgItemMessageA(dialog, kTitle, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0)
                                   : CB_ERR;
    if (length >= 0) {
      text.assign(static_cast<size_t>(length) + 1, '\0');
      SendDlgItemMessageA(dialog, kTitle, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
      text.resize(std::strlen(text.c_str()));
    }
  } else {
    char typed[64] = "";
    GetDlgItemTextA(dialog, kTitle, typed, sizeof typed);
    text = typed;
  }
  if (text.size() > kTitleRoom) text.resize(kTitleRoom);
  Current().title = text;
  RowChanged(dialog);
}

// The row under a point of the dialog's client area; -1 outside the rows.
int RowAt(HWND list, HWND dialog, LPARAM position) {
  POINT at{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(dialog, &at);
  ScreenToClient(list, &at);
  LVHITTESTINFO hit{};
  hit.pt = at;
  return static_cast<int>(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// The in-place editors of the current row's cells: the title (30 characters), the
// placement (a choice of the three) and the page count (4 digits), over their cell.
void CellEditorOpen(HWND dialog, int column) {
  if (!HasCurrent() || !L().writable || g_dialog.cellEditor) return;
  HWND list = GetDlgItem(dialog, kList);
  const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  if (width <= 5) return;
  RECT cell{};
  cell.top = column;
  cell.left = LVIR_BOUNDS;
  if (!SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(L().current), reinterpret_cast<LPARAM>(&cell)))
    return;
  cell.right = cell.left + width;
  if (column == 0) cell.left += (g_dialog.iconSize ? kLargeIcon : kSmallIcon) + 2;
  MapWindowPoints(list, dialog, reinterpret_cast<POINT*>(&cell), 2);
  const DocumentEntry& e = Current();
  const auto font = static_cast<WPARAM>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HWND editor = nullptr;
  if (column == 1) {
    editor = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, cell.left,
                             cell.top, cell.right - cell.left, 80, dialog,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(kCellChoice)), nullptr, nullptr);
    if (!editor) return;
    SendMessageA(editor, WM_SETFONT, font, FALSE);
    for (int placement = 0; placement < 3; ++placement) {
      const std::string text = PlacementText(placement);
      SendMessageA(editor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageA(editor, CB_SETCURSEL, static_cast<WPARAM>(e.placement), 0);
  } else {
    const std::string text = column == 0 ? e.title : std::to_string(e.pageCount);
    editor = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell.left,
                             cell.top, cell.right - cell.left, cell.bottom - cell.top, dialog,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(kCellEdit)), nullptr, nullptr);
    if (!editor) return;
    SendMessageA(editor, WM_SETFONT, font, FALSE);
    SendMessageA(editor, EM_LIMITTEXT, column == 0 ? kTitleRoom : 4, 0);
    SendMessageA(editor, EM_SETSEL, 0, -1);
  }
  SetWindowPos(editor, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  g_dialog.cellEditor = editor;
  g_dialog.cellColumn = column;
  SetFocus(editor);
}

// Ends the editor, taking its value into the current row when `keep`.
void CellEditorClose(HWND dialog, bool keep) {
  HWND editor = g_dialog.cellEditor;
  if (!editor) return;
  g_dialog.cellEditor = nullptr;  // the focus leaving it as it goes ends nothing twice
  if (keep && HasCurrent()) {
    DocumentEntry& e = Current();
    if (g_dialog.cellColumn == 1) {
      const LRESULT at = SendMessageA(editor, CB_GETCURSEL, 0, 0);
      if (at >= 0 && at <= 2) e.placement = static_cast<int16_t>(at);
    } else {
      char text[64] = "";
      GetWindowTextA(editor, text, sizeof text);
      if (g_dialog.cellColumn == 0) {
        e.title = text;
        if (e.title.size() > kTitleRoom) e.title.resize(kTitleRoom);
      } else {
        e.pageCount = static_cast<int16_t>(std::clamp(std::atoi(text), 0, 9999));
      }
    }
    RowChanged(dialog);
  }
  DestroyWindow(editor);
  SetFocus(GetDlgItem(dialog, kList));
  FieldsShow(dialog);
}

// A double click on a cell of a row: the icon opens the document, the title, placement
// and page count cells get their editors, the file name and folder choose another file,
// the title block cells open the title block data.
void DocumentCellClick(HWND dialog, const NMITEMACTIVATE* click) {
  if (click->iItem >= 0) DocumentRowSelect(dialog, click->iItem);
  if (!HasCurrent()) return;
  const int column = click->iSubItem;
  const int iconSide = g_dialog.iconSize ? kLargeIcon : kSmallIcon;
  if (column == 0 && click->ptAction.x < iconSide + 4) OpenAttachedDocument(dialog);
  else if (column == 0 || column == 1 || column == 6) CellEditorOpen(dialog, column);
  else if (column == 2 || column == 4) DocumentReplace(dialog);
  else if (column >= 7) DocumentTitleDataEdit(dialog);
  else OpenAttachedDocument(dialog);
}

// The list's rows are as high as their icons.
INT_PTR RowMeasure(LPARAM lParam) {
  auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (!item || static_cast<int>(item->CtlID) != kList) return FALSE;
  item->itemHeight = g_dialog.iconSize ? kLargeRow : kSmallRow;
  return TRUE;
}

// The sort boxes work on the list itself; Cancel puts back the copy taken first.
INT_PTR CALLBACK DocumentSortABCDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CheckRadioButton(dialog, 32101, 32108, 32101);
    CheckRadioButton(dialog, 32109, 32110, 32109);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    int key = 0;
    for (int id = 32101; id <= 32108; ++id)
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) key = id - 32101;
    DocumentSortByKey(key, IsDlgButtonChecked(dialog, 32110) != BST_CHECKED);
    EndDialog(dialog, IDOK);
  } else if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

INT_PTR CALLBACK DocumentSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: return RowMeasure(lParam);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kList) return FALSE;
      DocumentRowDraw(item);
      return TRUE;
    }
    case WM_INITDIALOG:
      ColumnsMake(GetDlgItem(dialog, kList));
      ListFill(GetDlgItem(dialog, kList), 0);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kList && header->code == LVN_BEGINDRAG) {
        g_dialog.dragFrom = reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
        SetCapture(dialog);
      }
      return TRUE;
    }
    case WM_LBUTTONUP:
      if (g_dialog.dragFrom >= 0) {
        ReleaseCapture();
        const int to = RowAt(GetDlgItem(dialog, kList), dialog, lParam);
        if (to >= 0) DocumentMove(g_dialog.dragFrom, to);
        g_dialog.dragFrom = -1;
        ListFill(GetDlgItem(dialog, kList), L().current);
      }
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kSort &&
          DialogBoxParamA(ModuleResourceInstance(), "DocumentSortABCBox", dialog, DocumentSortABCDlgProc, 0) == IDOK)
        ListFill(GetDlgItem(dialog, kList), 0);
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

void DocumentSortDialog(HWND dialog) {
  DocumentRecordWrite();
  const std::vector<DocumentEntry> kept = L().entries;
  const int keptChanged = L().listChanged;
  if (DialogBoxParamA(ModuleResourceInstance(), "DocumentSortBox", dialog, DocumentSortDlgProc, 0) != IDOK) {
    L().entries = kept;
    L().listChanged = keptChanged;
  }
  L().current = 0;
  Refresh(dialog);
}

// The list anew for a new row height: the owner-drawn list asks its row height once,
// when it is made. The widths the designer set go with it.
void ListRebuild(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  if (!list) return;
  RECT place{};
  GetWindowRect(list, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(list, GWL_STYLE));
  const DWORD extended = static_cast<DWORD>(GetWindowLongA(list, GWL_EXSTYLE));
  HWND before = GetWindow(list, GW_HWNDPREV);
  const auto font = static_cast<WPARAM>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  ListCtrlColumnWidthsSave(&list, &Columns(), kUserList);
  list = CreateWindowExA(extended, WC_LISTVIEWA, "", style, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(kList)),
                         ModuleResourceInstance(), nullptr);
  if (!list) return;
  SendMessageA(list, WM_SETFONT, font, FALSE);
  SetWindowPos(list, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Columns(), kUserList);
}

// While a row is dragged: the sort cursor over the list, the delete cursor outside it.
void DragCursorSet(HWND dialog, LPARAM position) {
  const Ell* ell = ModuleEll();
  if (!ell) return;
  POINT at{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(dialog, &at);
  RECT bounds{};
  GetWindowRect(GetDlgItem(dialog, kList), &bounds);
  const bool inside = at.x >= bounds.left && at.x < bounds.right && at.y >= bounds.top && at.y < bounds.bottom;
  if (HCURSOR cursor = inside ? ell->CursorSort : ell->CursorDel) SetCursor(cursor);
}

void DialogInit(HWND dialog) {
  g_dialog.pageWord.clear();
  g_dialog.cellEditor = nullptr;
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Columns(), kUserList);
  ComboHistoryLoad(dialog, kTitle, kHistorySection, kHistoryFile);
  SendDlgItemMessageA(dialog, kTitle, CB_LIMITTEXT, 30, 0);
  SendDlgItemMessageA(dialog, kPages, EM_LIMITTEXT, 8, 0);
  for (int placement = 0; placement < 3; ++placement) {
    const std::string text = PlacementText(placement);
    SendDlgItemMessageA(dialog, kPlacement, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  CheckRadioButton(dialog, kSmallIcons, kLargeIcons, g_dialog.iconSize ? kLargeIcons : kSmallIcons);
  static ToolTipList tips{};
  g_dialog.tips = &tips;
  SetToolTipWindow(&tips, dialog, kTitleAdd, 15002, 1);
  SetToolTipWindow(&tips, dialog, kTitleSave, 15001, 1);
  L().current = 0;
  Refresh(dialog);
}

void Command(HWND dialog, int id, int code) {
  // Enter and Escape end a cell's editor, not the dialog.
  if (g_dialog.cellEditor && (id == IDOK || id == IDCANCEL)) {
    CellEditorClose(dialog, id == IDOK);
    return;
  }
  switch (id) {
    case kCellEdit:
      if (code == EN_KILLFOCUS) CellEditorClose(dialog, true);
      break;
    case kCellChoice:
      if (code == CBN_SELENDOK || code == CBN_KILLFOCUS) CellEditorClose(dialog, true);
      break;
    case kAdd: DocumentAdd(dialog); break;
    case kReplace: DocumentReplace(dialog); break;
    case kDelete: DocumentDelete(dialog); break;
    case kSort: DocumentSortDialog(dialog); break;
    case kTitleData: DocumentTitleDataEdit(dialog); break;
    case kOpen: OpenAttachedDocument(dialog); break;
    case kPagesDown: PagesStep(dialog, -1); break;
    case kPagesUp: PagesStep(dialog, 1); break;
    case kTitleAdd: ComboHistoryAddText(dialog, kTitle, kHistorySection, kHistoryFile, 30, nullptr); break;
    case kTitleSave: ComboHistoryWrite(dialog, kTitle, kHistorySection, kHistoryFile, 30, nullptr); break;
    case kSmallIcons: case kLargeIcons:
      if (g_dialog.iconSize == (id == kLargeIcons)) break;
      g_dialog.iconSize = id == kLargeIcons;
      ListRebuild(dialog);
      Refresh(dialog);
      break;
    case kPlacement:
      if (code == CBN_SELCHANGE && HasCurrent()) {
        const LRESULT at = SendDlgItemMessageA(dialog, kPlacement, CB_GETCURSEL, 0, 0);
        if (at >= 0 && at <= 2) Current().placement = static_cast<int16_t>(at);
        RowChanged(dialog);
      }
      break;
    case kTitle:
      if (code == CBN_EDITCHANGE) TitleTyped(dialog, false);
      if (code == CBN_SELCHANGE) TitleTyped(dialog, true);
      break;
    case kPages:
      if (code == EN_CHANGE) PagesTyped(dialog);
      break;
    case kHelp: PlansHelpTopic(dialog, kHelpTopic); break;
    case IDOK:
      // A list that could not be written was told, and the old one stays: the dialog
      // ends either way, as the designer cannot go back to before a deletion.
      EndDialog(dialog, DocumentListCommit(dialog, GetDlgItem(dialog, kInformation)) == 0 ? IDOK : 0);
      break;
    case IDCANCEL:
      DocumentDatabaseTidy();
      EndDialog(dialog, 0);
      break;
    default: break;
  }
}

void Notify(HWND dialog, const NMHDR* header) {
  if (!header || header->idFrom != kList) return;
  const NMLISTVIEW* row = reinterpret_cast<const NMLISTVIEW*>(header);
  if (header->code == LVN_ITEMCHANGED && !g_dialog.filling && (row->uNewState & LVIS_SELECTED))
    DocumentRowSelect(dialog, row->iItem);
  else if (header->code == LVN_KEYDOWN) {
    const NMLVKEYDOWN* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
    if (key->wVKey == VK_DELETE) DocumentDelete(dialog);
    if (key->wVKey == VK_INSERT) DocumentAdd(dialog);
  } else if (header->code == LVN_BEGINDRAG && L().writable) {
    g_dialog.dragFrom = row->iItem;
    SetCapture(dialog);
    if (const Ell* ell = ModuleEll(); ell && ell->CursorSort) SetCursor(ell->CursorSort);
  } else if (header->code == NM_DBLCLK) {
    DocumentCellClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(header));
  }
}

// A dragged row dropped on another moves there; dropped outside the list it is deleted.
void RowDrop(HWND dialog, LPARAM position) {
  if (g_dialog.dragFrom < 0) return;
  ReleaseCapture();
  const int from = g_dialog.dragFrom;
  g_dialog.dragFrom = -1;
  HWND list = GetDlgItem(dialog, kList);
  POINT at{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(dialog, &at);
  RECT bounds{};
  GetWindowRect(list, &bounds);
  DocumentRowSelect(dialog, from);
  if (at.x < bounds.left || at.x >= bounds.right || at.y < bounds.top || at.y >= bounds.bottom) {
    DocumentDelete(dialog);
    return;
  }
  const int to = RowAt(list, dialog, position);
  if (to < 0) return;
  DocumentRecordWrite();
  DocumentMove(from, to);
  Refresh(dialog);
}

}  // namespace

INT_PTR CALLBACK AttachedDocumentDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_dialog.tips && DialogToolTipMessage(g_dialog.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kList) return FALSE;
      DocumentRowDraw(item);
      return TRUE;
    }
    case WM_MEASUREITEM: return RowMeasure(lParam);
    case WM_MOUSEMOVE:
      if (g_dialog.dragFrom >= 0) DragCursorSet(dialog, lParam);
      return FALSE;
    case WM_DESTROY: {
      if (g_dialog.tips) DestroyToolTipWindow(g_dialog.tips, dialog);
      g_dialog.tips = nullptr;
      HWND list = GetDlgItem(dialog, kList);
      ListCtrlColumnWidthsSave(&list, &Columns(), kUserList);
      return FALSE;
    }
    case WM_INITDIALOG: DialogInit(dialog); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_NOTIFY: Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_HELP: PlansHelpTopic(dialog, kHelpTopic); return TRUE;
    case WM_LBUTTONUP: RowDrop(dialog, lParam); return TRUE;
    default: return FALSE;
  }
}

void AttachedDocumentsCommand(HWND owner) {
  const PlanDataAddress keptAddress = PlanData().address;
  const PageStoreSelector keptSelector = CurrentPageStoreSelector();
  if (DocumentListLoad() == 0) {
    const std::string settings = UserSettingsPath("User.ini");
    g_dialog.iconSize = GetPrivateProfileIntA("DocumentConnect", "IconSize", 0, settings.c_str()) != 0;
    DialogBoxParamA(ModuleResourceInstance(), "CsatoltDokumentumBox", owner, AttachedDocumentDlgProc, 0);
    WritePrivateProfileStringA("DocumentConnect", "IconSize", g_dialog.iconSize ? "1" : "0", settings.c_str());
  }
  DocumentListClose();
  PlanData().address = keptAddress;
  CurrentPageStoreSelector() = keptSelector;
  LoadPlanDataList();
}
