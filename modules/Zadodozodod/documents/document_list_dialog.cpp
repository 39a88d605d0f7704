// The documentation list dialog and the form of an older version.
#include "documents/document_list_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/dialog_controls.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "frame/combo_history.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "base/manager_state.h"
#include "moduleframe/module_frame.h"
#include "win32_gdi_shell.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "volmarkmain.h"
#include "base/document_dialog_places.h"
#include "documents/document_made_form.h"
#include "projects/fields.h"
#include "panels/dialog_panels.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTree = 8001;
constexpr int kList = 8002;
constexpr int kNewVersion = 7;
constexpr int kModify = 32120;
constexpr int kFilterNew = 32113;
constexpr int kFilterUnchanged = 32114;
constexpr int kNoVersions = 510;
constexpr int kUnchangedText = 534;
constexpr int kMissingTexts = 506;
constexpr int kMissingDate = 507;
constexpr int kMissingSortName = 508;
constexpr int kMissingDescription = 509;
constexpr int kNodeField = 14;
constexpr int kNodeGroup = 15;
constexpr int kWithoutGroup = 65;
constexpr int kHelp = 2082;
constexpr int kHelpList = 121;
constexpr int kHelpCheck = 124;
constexpr int kHelpModify = 122;
constexpr UINT kDefaultWidths = 1006;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kSortNameHistory[] = "DocumentSortName";
constexpr char kSortNameFile[] = "DokumentHandle.Ini";

// Column titles from string 14950 on.
ListControlDesc g_plans = {"DocumentsHandle", 0, 14, 0, -1, 14950, kList, {},
                           {70, 90, 70, 80, 90, 70, 80, 80, 80, 80, 80, 240, 80, 80},
                           {70, 90, 70, 80, 90, 70, 80, 80, 80, 80, 80, 240, 80, 80}};
// The check dialog keeps its own column widths and filter.
ListControlDesc g_checkPlans = {"DocumentsHandleD", 0, 14, 0, -1, 14950, kList, {},
                                {70, 90, 70, 80, 90, 70, 80, 80, 80, 80, 80, 240, 80, 80},
                                {70, 90, 70, 80, 90, 70, 80, 80, 80, 80, 80, 240, 80, 80}};

struct ListDialogState {
  HWND list = nullptr;
  int filter = 3;
  uint32_t lastKey = 0xFFFFFFFF;
  int group = 0, field = 0, kind = 0, subIndex = 0;
  ListControlDesc* desc = &g_plans;
};
ListDialogState g_dialog;
ListDialogState g_check;

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

bool Editable() { return FieldProject().versionCode == kCurrentVersionCode && ProjectEditable(); }

bool KindTaken(int entryKind, int kind) {
  if (entryKind == kDocumentKindFieldHeader || entryKind == kDocumentKindGroupHeader) return false;
  if (kind == 0) return true;
  if (kind == 9) return entryKind == 3 || entryKind == 4 || entryKind == 9;
  return entryKind == kind;
}

std::string KindName(int kind) {
  const PlanKindTable& kinds = Documents().kinds;
  if (kind >= 1 && kind <= kinds.count && kinds.names[kind - 1][0]) return Text(kinds.names[kind - 1], 72);
  char text[128] = "";
  ElSysString(317, text, sizeof text);
  return text;
}

std::string VersionNode(int n) {
  char number[8];
  DocumentVersionNumber(n, number, sizeof number);
  return std::string(number) + " -" + Text(Documents().header.sortName, 72);
}

// The nodes of the loaded version's list below its version node.
void VersionNodesAdd(HWND tree, HTREEITEM version, int n) {
  const DocumentList& list = Documents().list();
  HTREEITEM groupNode = nullptr, fieldNode = nullptr, kindNode = nullptr;
  uint32_t kindKey = 0xFFFFFFFF;
  for (int i = 0; i < list.count; ++i) {
    const DocumentListEntry& e = list.entries[i];
    if (e.kind == kDocumentKindGroupHeader) {
      std::string text = e.group >= kWithoutGroup ? Text(e.title4, 73) : Text(e.designation, 35) + ", " + Text(e.title4, 73);
      const bool grouped = e.group >= 1 && e.group < kWithoutGroup;
      groupNode = TreeItemAdd(tree, version, text, DocumentTreeKey(n, e.group, kNodeGroup, 0), grouped ? 21 : 23,
                              grouped ? 22 : 24);
      fieldNode = nullptr;
    } else if (e.kind == kDocumentKindFieldHeader) {
      const std::string text = Text(e.designation, 35) + ", " + Text(e.title4, 73) + ", " + Text(e.title5, 73);
      fieldNode = TreeItemAdd(tree, groupNode ? groupNode : version, text, DocumentTreeKey(n, e.field, kNodeField, 0), 1, 2);
      kindKey = 0xFFFFFFFF;
    } else {
      const int kind = (e.kind == 3 || e.kind == 4) && Documents().header.combinedFitting ? 9 : e.kind;
      const int sub = e.kind >= 10 ? e.subIndex : 0;
      const uint32_t key = DocumentTreeKey(n, e.field, kind, sub);
      // Plan kinds 3/4, layout and fitting kinds 5/6, attached documents 7/8.
      const int image = kind == 3 || kind == 4 || kind == 9 ? 5 : kind >= 10 ? 7 : 3;
      if (key != kindKey) kindNode = TreeItemAdd(tree, fieldNode ? fieldNode : version, KindName(kind), key, image, image + 1);
      kindKey = key;
      if ((e.kind == 3 || e.kind == 4) && e.subIndex)
        TreeItemAdd(tree, kindNode, Text(e.designation, 35) + " " + Text(e.placeDescription, 33),
                    DocumentTreeKey(n, e.field, kind, e.subIndex), 5, 6);
    }
  }
}

void ShowDocumentVersionHeader(HWND dialog, int version) {
  const DocumentState& s = Documents();
  char number[8];
  DocumentVersionNumber(version, number, sizeof number);
  SetDlgItemTextA(dialog, 32103, number);
  SetDlgItemTextA(dialog, 32105, Text(s.header.date, 20).c_str());
  SetDlgItemTextA(dialog, 32107, Text(s.header.userName, 26).c_str());
  SetDlgItemTextA(dialog, 32110, Text(s.header.sortName, 72).c_str());
  SetDlgItemTextA(dialog, 32112, version > 0 ? s.description : "");
  CheckDlgButton(dialog, kFilterNew, (g_dialog.filter & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kFilterUnchanged, (g_dialog.filter & 2) ? BST_CHECKED : BST_UNCHECKED);
  const Ell* ell = ModuleEll();
  const std::string user = ell ? Text(ell->Identification.UserName, 26) : "";
  Enable(dialog, kModify, Editable() && version > 0 && Text(s.header.userName, 26) == user);
  Enable(dialog, kNewVersion, Editable() && version == s.versionCount);
}

void ListFill(ListDialogState& view = g_dialog) {
  FillDocumentList(view.list, view.desc, view.group, view.field, view.kind, view.subIndex, view.filter);
}

// The filter of a tree node's key: a group node its group, a field node its field, the
// others their field, kind and place.
void FilterFromKey(ListDialogState& view, uint32_t key) {
  const int field = static_cast<int>((key >> 10) & 0xFF), sub = static_cast<int>((key >> 18) & 0xFF);
  const int kind = static_cast<int>((key >> 26) & 0xF);
  view.group = kind == kNodeGroup ? field : 0;
  view.field = kind == kNodeGroup ? 0 : field;
  view.kind = kind == kNodeGroup || kind == kNodeField ? 0 : kind;
  view.subIndex = kind == kNodeGroup || kind == kNodeField ? 0 : sub;
}

void FillDocumentVersionTree(HWND dialog) {
  HWND tree = GetDlgItem(dialog, kTree);
  TreeView_DeleteAllItems(tree);
  DocumentState& s = Documents();
  s.versionCount = 0;
  s.shownVersion = -1;
  g_dialog.lastKey = 0xFFFFFFFF;
  Enable(dialog, kModify, false);
  Enable(dialog, kNewVersion, Editable());
  HTREEITEM last = nullptr;
  const int count = DocumentVersionsCount();
  for (int n = 1; n <= count; ++n) {
    if (LoadDocumentVersion(n) != 0 || !s.header.version[0]) continue;
    HTREEITEM node = TreeItemAdd(tree, TVI_ROOT, VersionNode(n), DocumentTreeKey(n, 0, 0, 0), 0, 20);
    VersionNodesAdd(tree, node, n);
    last = node;
  }
  s.versionCount = count;
  if (!last) {
    char text[256] = "";
    ManagerString(kNoVersions, text, sizeof text, "");
    TreeItemAdd(tree, TVI_ROOT, text, 0, 9, 9);
    LoadDocumentVersion(0);
    ListFill();
    return;
  }
  LoadDocumentVersion(count);
  s.shownVersion = count;
  ShowDocumentVersionHeader(dialog, count);
  TreeView_SelectItem(tree, last);
  TreeView_Expand(tree, last, TVE_EXPAND);
}

void OnDocumentTreeSelect(HWND dialog, uint32_t key) {
  if (key == g_dialog.lastKey) return;
  g_dialog.lastKey = key;
  const int version = static_cast<int>(key & 0x3FF);
  if (version == 0) return;
  DocumentState& s = Documents();
  if (version != s.shownVersion) {
    LoadDocumentVersion(version);
    s.shownVersion = version;
    ShowDocumentVersionHeader(dialog, version);
  }
  FilterFromKey(g_dialog, key);
  ListFill();
}

// The list just made, under the node of the version it is to become (the last one when
// it is re-made).
void FillCheckDocumentTree(HWND dialog) {
  const DocumentState& s = Documents();
  const int n = s.modify ? s.versionCount : s.versionCount + 1;
  HWND tree = GetDlgItem(dialog, kTree);
  HTREEITEM node = TreeItemAdd(tree, TVI_ROOT, VersionNode(n), DocumentTreeKey(n, 0, 0, 0), 0, 20);
  VersionNodesAdd(tree, node, n);
  TreeView_SelectItem(tree, node);
  TreeView_Expand(tree, node, TVE_EXPAND);
}

// The check dialog's list follows its tree without loading a version: the list shown is
// the one not stored yet.
void OnCheckDocumentTreeSelect(uint32_t key) {
  if (key == g_check.lastKey) return;
  g_check.lastKey = key;
  FilterFromKey(g_check, key);
  ListFill(g_check);
}

// The cells of a plan row in column order.
std::vector<std::string> RowCells(const DocumentListEntry& e) {
  if (e.kind == kDocumentKindFieldHeader)
    return {Text(e.designation, 35), Text(e.title4, 73) + ", " + Text(e.title5, 73)};
  if (e.kind == kDocumentKindGroupHeader) return {Text(e.designation, 35), Text(e.title4, 73)};
  char pages[16], state[64] = "";
  std::snprintf(pages, sizeof pages, "%i.", e.pages);
  if (e.unchanged) ManagerString(kUnchangedText, state, sizeof state, "Változatlan...."_cp.c_str());
  else ElSysString(254, state, sizeof state);
  return {Text(e.designation, 35),     Text(e.placeDescription, 33), Text(e.title1, 25),     KindName(e.kind),
          Text(e.title2, 25),          Text(e.title3, 16),           Text(e.title4, 73),     Text(e.title5, 73),
          Text(e.title6, 73),          Text(e.changeMark, 4),        Text(e.changeDate, 16), Text(e.changeDescription, 73),
          pages,                       state};
}

void DrawDocumentListItem(const DRAWITEMSTRUCT* item, const ListDialogState& view = g_dialog) {
  if (!item) return;
  const int index = static_cast<int>(item->itemData);
  const DocumentList& list = Documents().list();
  if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW || index < 0 || index >= list.count) {
    ListCtrlRowDraw(item, view.list, view.desc, 0);
    return;
  }
  const DocumentListEntry& e = list.entries[index];
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF text = 0, back = GetSysColor(COLOR_WINDOW);
  if (e.kind == kDocumentKindFieldHeader) {
    text = selected ? 0xFFEBD7 : 0x6C3600;
    back = selected ? 0x6C3600 : 0xFFEBD7;
  } else if (e.kind == kDocumentKindGroupHeader) {
    text = selected ? 0xFFEBD7 : e.group >= kWithoutGroup ? 0x0000FF : 0x000000;
    back = selected ? 0x969660 : e.group >= kWithoutGroup ? 0xAEAE82 : 0xC6C6A4;
  } else if (selected) {
    text = 0xFFFFFF;
    back = 0x7F0000;
  } else if (e.unchanged) {
    back = 0xADF1C0;
  }
  if ((item->itemState & ODS_FOCUS) && !selected) {
    text = 0x000000;
    back = 0x7F7F7F;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, text);
  const std::vector<std::string> cells = RowCells(e);
  RECT cell = item->rcItem;
  const bool header = cells.size() == 2;
  for (size_t c = 0; c < cells.size() && c < 14; ++c) {
    cell.right = header && c == 1 ? item->rcItem.right : cell.left + view.desc->currentWidths[c];
    RECT inner{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
    DrawTextA(item->hDC, cells[c].c_str(), -1, &inner, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                                                         (c >= 12 ? DT_RIGHT : DT_LEFT));
    cell.left = cell.right;
  }
}

void TreeNodeTextSet(HWND dialog, int version, const std::string& text) {
  HWND tree = GetDlgItem(dialog, kTree);
  for (HTREEITEM node = TreeView_GetRoot(tree); node; node = TreeView_GetNextItem(tree, node, TVGN_NEXT)) {
    TVITEMA item{};
    item.mask = TVIF_PARAM;
    item.hItem = node;
    if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) ||
        static_cast<int>(item.lParam & 0x3FF) != version)
      continue;
    item.mask = TVIF_TEXT;
    item.pszText = const_cast<char*>(text.c_str());
    SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

// An older version's texts written back into its header and description.
void ModifyDocumentVersion(HWND dialog) {
  DocumentState& s = Documents();
  if (s.shownVersion == s.versionCount) {
    ShowDocumentRemakeDlg(dialog);
    return;
  }
  if (DialogBoxParamA(ModuleResourceInstance(), "DokumentModifyBox", dialog, DocumentModifyDlgProc, 0) <= 0) return;
  const int n = s.shownVersion;
  if (n <= 0 || n > s.versionCount) {
    MessageBeep(0);
    return;
  }
  if (DataBaseSegmensWrite(kProjectUnit, 3, n, 1, &s.header, sizeof s.header) != 0) return;
  DataBaseSegmensWrite(kProjectUnit, 3, n, 2, s.description, static_cast<int>(std::strlen(s.description)) + 1);
  TreeNodeTextSet(dialog, n, VersionNode(n));
  ShowDocumentVersionHeader(dialog, n);
}

BOOL ListCommand(HWND dialog, int id) {
  switch (id) {
    case kNewVersion: ShowDocumentMadeDlg(dialog); return TRUE;
    case kModify: ModifyDocumentVersion(dialog); return TRUE;
    case kFilterNew: case kFilterUnchanged:
      g_dialog.filter ^= id == kFilterNew ? 1 : 2;
      ListFill();
      return TRUE;
    case IDOK: case IDCANCEL:
      ListCtrlColumnWidthsSave(&g_dialog.list, &g_plans, kListIni);
      DocumentDialogPlaceKeep(dialog, DocumentPlaces().list);
      SaveDocumentDialogPlaces();
      TreeImagesRelease(dialog);
      EndDialog(dialog, id == IDOK);
      return TRUE;
    case kHelp: ModuleHelpTopicShow(dialog, kHelpList); return TRUE;
    default: return FALSE;
  }
}

// The system menu's entry that gives the list its default column widths back.
void DefaultWidthsEntryAdd(HWND dialog) {
  AppendMenuA(GetSystemMenu(dialog, FALSE), MF_SEPARATOR, 0, nullptr);
  AppendMenuA(GetSystemMenu(dialog, FALSE), MF_STRING, kDefaultWidths,
              "Alapértelmezett oszlopszélességek"_cp.c_str());
}

BOOL SizeOrSystemCommand(HWND dialog, UINT message, WPARAM wParam, ListDialogState& view, int32_t share) {
  if (message == WM_SIZE) {
    if (&view == &g_check) LayoutCheckDocumentListDlg(dialog);
    else LayoutDocumentListDlg(dialog, share);
    return TRUE;
  }
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == (kDefaultWidths & 0xFFF0)) {
    ListCtrlColumnWidthsSet(view.list, view.desc->storedWidths, view.desc->columnCount);
    return TRUE;
  }
  return FALSE;
}

void ModifyInit(HWND dialog) {
  const DocumentState& s = Documents();
  DialogBoxKozepre(GetParent(dialog), dialog);
  ComboHistoryLoad(dialog, 1617, kSortNameHistory, kSortNameFile);
  SendDlgItemMessageA(dialog, 32104, EM_LIMITTEXT, 19, 0);
  SendDlgItemMessageA(dialog, 1617, CB_LIMITTEXT, 71, 0);
  SendDlgItemMessageA(dialog, 32108, EM_LIMITTEXT, 4095, 0);
  char number[8];
  DocumentVersionNumber(s.shownVersion, number, sizeof number);
  SetDlgItemTextA(dialog, 32102, (std::string(number) + ".").c_str());
  SetDlgItemTextA(dialog, 32104, Text(s.header.date, 20).c_str());
  SetDlgItemTextA(dialog, 1617, Text(s.header.sortName, 72).c_str());
  SetDlgItemTextA(dialog, 32108, s.description);
  SetDlgItemTextA(dialog, 32112, Text(s.header.userName, 26).c_str());
  SetDlgItemTextA(dialog, 32113, Text(s.header.installation, 37).c_str());
}

void ModifyOk(HWND dialog) {
  char date[20] = "", sortName[72] = "";
  static char description[4096];
  GetDlgItemTextA(dialog, 32104, date, sizeof date);
  GetDlgItemTextA(dialog, 1617, sortName, sizeof sortName);
  GetDlgItemTextA(dialog, 32108, description, sizeof description);
  if (DocumentFormCheck(dialog, description, sortName, date)) return;
  DocumentState& s = Documents();
  std::memset(s.header.date, 0, sizeof s.header.date);
  std::memcpy(s.header.date, date, strnlen(date, sizeof s.header.date - 1));
  std::memset(s.header.sortName, 0, sizeof s.header.sortName);
  std::memcpy(s.header.sortName, sortName, strnlen(sortName, sizeof s.header.sortName - 1));
  std::memcpy(s.description, description, sizeof s.description);
  EndDialog(dialog, 1);
}

}  // namespace

void FillDocumentList(HWND list, ListControlDesc* columns, int group, int field, int kind, int subIndex, int filter) {
  DocumentListFill(list, columns, DocumentListRows(Documents().list(), group, field, kind, subIndex, filter));
}

void DocumentListFill(HWND list, ListControlDesc* desc, const std::vector<int>& rows) {
  ListCtrlRowsReset(list, desc, 0, -1);
  // The reset leaves the placeholder row of an empty list, which rows replace.
  if (!rows.empty()) SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (int r : rows) ListCtrlRowAppend(list, desc, r);
  ListCtrlSelectionShow(list, desc);
}

std::string DocumentToday() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[64] = "";
  DateString(date, now, 5);
  return date;
}

void DocumentVersionNumber(int version, char* buffer, int size) {
  std::snprintf(buffer, static_cast<size_t>(size), "D%03i", version < 0 ? 0 : version % 1000);
}

std::vector<int> DocumentListRows(const DocumentList& list, int group, int field, int kind, int subIndex, int filter) {
  const int count = list.count < 0 ? 0 : list.count > kDocumentListMax ? kDocumentListMax : list.count;
  std::vector<int> rows;
  int groupHeader = -1, fieldHeader = -1;
  bool groupShown = false, fieldShown = false;
  for (int i = 0; i < count; ++i) {
    const DocumentListEntry& e = list.entries[i];
    const int entryGroup = e.group == 0 ? kWithoutGroup : e.group;
    if (group > 0 && entryGroup != group && !(group >= kWithoutGroup && entryGroup >= kWithoutGroup)) continue;
    if (e.kind == kDocumentKindGroupHeader) {
      groupHeader = i;
      groupShown = false;
      continue;
    }
    if (e.kind == kDocumentKindFieldHeader) {
      fieldHeader = i;
      fieldShown = false;
      continue;
    }
    if (group <= 0 && field > 0 && e.field != field) continue;
    if (!KindTaken(e.kind, kind) || (subIndex != 0 && e.subIndex != subIndex)) continue;
    if (!((e.unchanged ? 2 : 1) & filter)) continue;
    if (groupHeader >= 0 && !groupShown) {
      rows.push_back(groupHeader);
      groupShown = true;
    }
    if (fieldHeader >= 0 && !fieldShown && list.entries[fieldHeader].field == e.field) {
      rows.push_back(fieldHeader);
      fieldShown = true;
    }
    rows.push_back(i);
  }
  return rows;
}

int DocumentFormCheck(HWND owner, const char* description, const char* sortName, const char* date) {
  std::string missing;
  const struct {
    const char* text;
    int id;
    const char* fallback;
  } kTexts[] = {{description, kMissingDescription, "leírás"}, {sortName, kMissingSortName, "rendezési név"},
                {date, kMissingDate, "dátum"}};
  for (const auto& t : kTexts) {
    if (t.text && *t.text) continue;
    char name[128];
    ManagerString(t.id, name, sizeof name, cp1250::FromUtf8(t.fallback).c_str());
    missing += std::string("\n") + name;
  }
  if (missing.empty()) return 0;
  HWND was = Manager().dialog;
  Manager().dialog = owner ? owner : was;
  ManagerMessage(kMissingTexts, missing.c_str(), 16, 0);
  Manager().dialog = was;
  return 1;
}

INT_PTR CALLBACK DocumentListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgSysMenu(dialog);
      DialogBoxKozepre(GetParent(dialog), dialog);
      char title[128] = "";
      GetWindowTextA(dialog, title, sizeof title);
      const ProjectHeaderRecord& header = ProjectHeader();
      const std::string caption = std::string(title) + " " + Text(header.designation, 37) + ", " + Text(header.title, 41);
      SetWindowTextA(dialog, caption.c_str());
      g_dialog.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_plans, kListIni);
      DefaultWidthsEntryAdd(dialog);
      TreeImagesAttach(dialog);
      LoadDocumentDialogPlaces();
      DocumentDialogLayoutTake(dialog, DocumentPlaces().list);
      LayoutDocumentListDlg(dialog, DocumentPlaces().list.share);
      FillDocumentVersionTree(dialog);
      return TRUE;
    }
    case WM_SIZE: case WM_SYSCOMMAND:
      return SizeOrSystemCommand(dialog, message, wParam, g_dialog, DocumentPlaces().list.share);
    case WM_LBUTTONDOWN: case WM_MOUSEMOVE: case WM_LBUTTONUP:
      return DocumentSplitterMouse(dialog, message, lParam, DocumentPlaces().list.share) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kTree && header->code == TVN_SELCHANGEDA)
        OnDocumentTreeSelect(dialog, static_cast<uint32_t>(reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.lParam));
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam == kList) DrawDocumentListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND: return ListCommand(dialog, LOWORD(wParam));
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpList); return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK DocumentModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: ModifyInit(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 32104:
          if (HIWORD(wParam) == EN_CHANGE) {
            char date[20] = "";
            GetDlgItemTextA(dialog, 32104, date, sizeof date);
            Enable(dialog, 32105, DocumentToday() != date);
          }
          return TRUE;
        case 32105: SetDlgItemTextA(dialog, 32104, DocumentToday().c_str()); return TRUE;
        case 2071: case 2072: {
          int changed = 0;
          if (LOWORD(wParam) == 2071) ComboHistoryWrite(dialog, 1617, kSortNameHistory, kSortNameFile, 72, &changed);
          else ComboHistoryRemoveText(dialog, 1617, kSortNameHistory, kSortNameFile, 72, &changed);
          return TRUE;
        }
        case IDOK: ModifyOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: ModuleHelpTopicShow(dialog, kHelpModify); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpModify); return TRUE;
    default: return FALSE;
  }
}

void DocumentListTreeRefill(HWND dialog) {
  if (dialog) FillDocumentVersionTree(dialog);
}

INT_PTR CALLBACK CheckDocumentListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgSysMenu(dialog);
      DialogBoxKozepre(GetParent(dialog), dialog);
      g_check.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_checkPlans, kListIni);
      DefaultWidthsEntryAdd(dialog);
      TreeImagesAttach(dialog);
      LoadDocumentDialogPlaces();
      DocumentDialogLayoutTake(dialog, DocumentPlaces().check);
      LayoutCheckDocumentListDlg(dialog);
      CheckDlgButton(dialog, kFilterNew, (g_check.filter & 1) ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kFilterUnchanged, (g_check.filter & 2) ? BST_CHECKED : BST_UNCHECKED);
      FillCheckDocumentTree(dialog);
      ListFill(g_check);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kTree && header->code == TVN_SELCHANGEDA)
        OnCheckDocumentTreeSelect(static_cast<uint32_t>(reinterpret_cast<const NMTREEVIEWA*>(lParam)->itemNew.lParam));
      return TRUE;
    }
    case WM_DRAWITEM:
      if (wParam == kList) DrawDocumentListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_check);
      return TRUE;
    case WM_SIZE: case WM_SYSCOMMAND:
      return SizeOrSystemCommand(dialog, message, wParam, g_check, DocumentPlaces().check.share);
    case WM_LBUTTONDOWN: case WM_MOUSEMOVE: case WM_LBUTTONUP:
      return DocumentSplitterMouse(dialog, message, lParam, DocumentPlaces().check.share) ? TRUE : FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kFilterNew: case kFilterUnchanged:
          g_check.filter ^= LOWORD(wParam) == kFilterNew ? 1 : 2;
          ListFill(g_check);
          return TRUE;
        case IDOK: case IDCANCEL:
          ListCtrlColumnWidthsSave(&g_check.list, &g_checkPlans, kListIni);
          DocumentDialogPlaceKeep(dialog, DocumentPlaces().check);
          SaveDocumentDialogPlaces();
          TreeImagesRelease(dialog);
          EndDialog(dialog, LOWORD(wParam) == IDOK);
          return TRUE;
        case kHelp: ModuleHelpTopicShow(dialog, kHelpCheck); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpCheck); return TRUE;
    default: return FALSE;
  }
}

void ShowCheckDocumentListDlg(HWND owner) {
  const int filter = g_check.filter;
  g_check = ListDialogState{};
  g_check.filter = filter;
  g_check.desc = &g_checkPlans;
  DialogBoxParamA(ModuleResourceInstance(), "CheckDokumentListBox", owner, CheckDocumentListDlgProc, 0);
}

void ShowDocumentListDlg(HWND owner) {
  if (!ProjectIsOpen()) {
    MessageBeep(0);
    return;
  }
  g_dialog = ListDialogState{};
  // A new version may copy or rename the project: its field data file is closed meanwhile.
  const bool fieldOpen = FieldIsOpen();
  if (fieldOpen) FieldClose(owner, 1);
  const std::string before = FieldProject().projectName;
  DialogBoxParamA(ModuleResourceInstance(), "DokumentListBox", owner, DocumentListDlgProc, 0);
  if (before != FieldProject().projectName && owner) {
    // The project list shows the project under its new name (and a copy's original beside it).
    ProjectListRefill(owner);
    return;
  }
  if (fieldOpen) ReadFieldDataHeader(owner, CurrentField());
}
