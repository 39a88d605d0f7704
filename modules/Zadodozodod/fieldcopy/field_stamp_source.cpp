// The stamp source of a field and its own stamp files.
#include "fieldcopy/field_stamp_source.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "base/dialog_controls.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "fieldcopy/field_copy_groups.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "base/manager_state.h"
#include "list_control.h"
#include "plans/field_group_dialogs.h"
#include "frame/list_ctrl.h"
#include "moduleentry/dialog_tips.h"
#include "projects/project_create.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "base/zadodozodod_template_files.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPanel = 32110;
constexpr int kRemoveOwn = 32111;
constexpr int kLinkOther = 32112;
constexpr int kMakeOwn = 32113;
constexpr int kFieldList = 2025;
constexpr int kFolderChoice = 1111;
constexpr int kCopyLine = 1670;
// The module library and the archive keep 94, 96 and 97; the stamp messages have these.
constexpr int kMessageNoData = 14907;
constexpr int kMessageOwnLost = 14908;
constexpr int kQuestionRemoveOwn = 14909;
constexpr int kStopIcon = 16;
constexpr int kQuestionIcon = 32;
constexpr int kYesNo = 4;

int Index(int field) { return field - 1; }
bool Valid(int field) { return field >= 1 && field <= kCommonPart; }
bool HasData(int field) { return Valid(field) && ProjectFieldTitles().flag[Index(field)] == 2; }
int16_t& SourceOf(int field) { return StampSource().sources[Index(field)]; }

std::string Ident(int field) {
  if (!Valid(field)) return "";
  const char* d = ProjectFieldNames().designation[Index(field)];
  return std::string(d, strnlen(d, 17));
}

std::string Text(int id, const char* utf8) {
  char text[256];
  ManagerString(id, text, sizeof text, cp1250::FromUtf8(utf8).c_str());
  return text;
}

bool Editable() {
  const Ell* ell = ModuleEll();
  return ProjectEditable() && !(ell && ell->SingleLineProjectKind >= 1);
}

// The 16 stamp files and "Cegjel.dat" in the order the project is made with; whether
// each copy asks when it fails.
int StampFiles(TemplateFile* files, int capacity) {
  TemplateFile all[64];
  const int count = TemplateFileList(all, 64);
  int n = 0;
  for (int i = 0; i < count && n < capacity; ++i) {
    const std::string name = all[i].name;
    const bool stamp = name.size() > 4 && name.compare(name.size() - 4, 4, ".Emb") == 0;
    if (stamp || name == "Cegjel.dat") files[n++] = all[i];
  }
  return n;
}

std::string FieldFolder(int field) {
  char folder[kFieldPathSize];
  DataDirectoryGet(2, field, folder);
  return folder;
}

// The panel's text in the character set of the host's language.
BYTE PanelCharSet() {
  const ApplDllVezMu* host = ModuleHost();
  const char* language = host ? host->RcLanguageSuffix : "";
  if (std::strncmp(language, "Eng", 3) == 0) return ANSI_CHARSET;
  if (std::strncmp(language, "Rus", 3) == 0) return RUSSIAN_CHARSET;
  return EASTEUROPE_CHARSET;
}

// The field list of "FieldZiradadBox": the project manager's field rows with the owner
// column, and the stamp source of each field in the last two columns.
constexpr int kStampListColumns = 8;
constexpr int kSourcePictureColumn = 6;
constexpr int kDefaultWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths
// The default widths; the stored ones are read over them from UserList.ini.
constexpr int32_t kStampListWidths[kStampListColumns] = {40, 90, 150, 150, 80, 100, 26, 180};
ListControlDesc g_stampFields = {"SetFieldEmb", 0, kStampListColumns, 0, -1, 14940, kFieldList, {},
                                 {40, 90, 150, 150, 80, 100, 26, 180}, {40, 90, 150, 150, 80, 100, 26, 180}};
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
HWND g_stampList = nullptr;

int ListColumnWidth(int column) {
  if (g_stampList) return static_cast<int>(SendMessageA(g_stampList, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  return g_stampFields.storedWidths[column] & 0xFFFF;
}

int PictureSide() {
  BITMAP strip{};
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->CheckBitmap && GetObjectA(host->CheckBitmap, sizeof strip, &strip)) return strip.bmHeight;
  return 16;
}

void PanelRedraw(HWND window) {
  InvalidateRect(GetDlgItem(window, kPanel), nullptr, TRUE);
  StampSourcePanelDraw(window, StampSource().fromList != 0);
}

}  // namespace

void StampSourceTipsAttach(ToolTipList* tips, HWND dialog) {
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(tips, dialog, kPanel, StampSourceTipText(), 0);
  SetToolTipWindow(tips, dialog, kRemoveOwn, 4504, 0);
  SetToolTipWindow(tips, dialog, kLinkOther, 4506, 0);
  SetToolTipWindow(tips, dialog, kMakeOwn, 4505, 0);
}

StampSourceState& StampSource() {
  static StampSourceState state;
  return state;
}

void StampSourcesTake() {
  StampSourceState& s = StampSource();
  std::memcpy(s.sources, ProjectFieldNames().titleBlockField, sizeof s.sources);
  std::memset(s.marks, 0, sizeof s.marks);
  const Ell* ell = ModuleEll();
  if (ell && ell->SingleLineProjectKind >= 1 && Valid(s.field)) SourceOf(s.field) = 0;
}

bool StampSourcesPutBack() {
  StampSourceState& s = StampSource();
  FieldNameTable& names = ProjectFieldNames();
  if (std::memcmp(names.titleBlockField, s.sources, sizeof s.sources) == 0) return false;
  std::memcpy(names.titleBlockField, s.sources, sizeof s.sources);
  Manager().namesChanged = 1;
  return true;
}

int StampSourceLinkResolve(int d, int b, bool bHasData, const int16_t* sources, int16_t& source) {
  if (!Valid(d) || !Valid(b)) return -1;
  const int a = sources[Index(d)];
  const bool aOther = a > 0 && a != d;
  if (b == d) {
    if (!aOther) return -1;
    source = 0;
    return 0;
  }
  if (!bHasData) {
    if (!aOther) return kMessageNoData;
    source = 0;
    return 0;
  }
  const int bSource = sources[Index(b)];
  if (bSource > 0) {
    // A field whose stamps are another's links to that other's.
    source = static_cast<int16_t>(bSource);
    return 0;
  }
  if (a == d) return kMessageOwnLost;
  if (a <= 0) return -1;
  source = 0;
  return 0;
}

void StampSourceLinkToSelected(HWND window) {
  StampSourceState& s = StampSource();
  int16_t source = 0;
  const int result = StampSourceLinkResolve(s.field, s.listed, HasData(s.listed), s.sources, source);
  if (result == 0) SourceOf(s.field) = source;
  else if (result == kMessageNoData) ManagerMessage(kMessageNoData, Ident(s.listed).c_str(), kStopIcon, 0);
  else if (result == kMessageOwnLost) ManagerMessage(kMessageOwnLost, Ident(s.field).c_str(), kStopIcon, 0);
  PanelRedraw(window);
}

void FieldStampFilesDelete() {
  const StampSourceState& s = StampSource();
  if (!Valid(s.field)) return;
  TemplateFile files[20];
  const int count = StampFiles(files, 20);
  const std::string folder = FieldFolder(s.field);
  for (int i = 0; i < count; ++i) DeleteFileA((folder + files[i].name).c_str());
}

void FieldOwnStampsDrop() {
  StampSourceState& s = StampSource();
  for (int f = 1; f <= kCommonPart; ++f)
    if (SourceOf(f) == s.field) SourceOf(f) = 0;
  FieldStampFilesDelete();
}

void FieldOwnStampsRemove(HWND window) {
  StampSourceState& s = StampSource();
  if (!Valid(s.field)) return;
  const int a = SourceOf(s.field);
  if (a > 0 && a != s.field) {
    SourceOf(s.field) = 0;
  } else if (ManagerMessage(kQuestionRemoveOwn, Ident(Valid(s.listed) ? s.listed : s.field).c_str(), kQuestionIcon,
                            kYesNo) == IDYES) {
    FieldOwnStampsDrop();
  }
  if (HWND list = GetDlgItem(window, kFieldList)) InvalidateRect(list, nullptr, TRUE);
  PanelRedraw(window);
}

int FieldStampFilesRefresh(HWND window, const std::string& sourceFolder) {
  StampSourceState& s = StampSource();
  if (!Valid(s.field)) return 1;
  const std::string target = FieldFolder(s.field);
  CreateDirectoryA(target.substr(0, target.size() - 1).c_str(), nullptr);
  TemplateFile files[20];
  const int count = StampFiles(files, 20);
  for (int i = 0; i < count; ++i) {
    const std::string to = target + files[i].name;
    SetDlgItemTextA(window, kCopyLine, to.c_str());
    if (FileCopyWithQuestion(window, (sourceFolder + files[i].name).c_str(), to.c_str(), files[i].asks ? 1 : 0) != 0)
      return 1;
  }
  SourceOf(s.field) = static_cast<int16_t>(s.field);
  return 0;
}

INT_PTR CALLBACK FieldStampRefreshDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  StampSourceState& s = StampSource();
  switch (message) {
    case WM_INITDIALOG:
      DialogBoxKozepre(GetParent(dialog), dialog);
      SendDlgItemMessageA(dialog, kFolderChoice, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(Text(404, "A munkamappa bélyegzői").c_str()));
      SendDlgItemMessageA(dialog, kFolderChoice, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(Text(405, "A központi mappa bélyegzői").c_str()));
      SendDlgItemMessageA(dialog, kFolderChoice, CB_SETCURSEL, s.refreshSource ? 1 : 0, 0);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        s.refreshSource = SendDlgItemMessageA(dialog, kFolderChoice, CB_GETCURSEL, 0, 0) == 1 ? 1 : 0;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

void FieldStampRefreshCommand(HWND window) {
  StampSourceState& s = StampSource();
  const datasources::DataHandleSettings settings = DataHandleSettingsRead();
  bool central = false;
  if (settings.isCenter && settings.isWork) {
    int32_t saved = s.refreshSource;
    SettingIntRead("FieldStampRefresh", "DataBase", &s.refreshSource, &saved, 0, 1);
    if (DialogBoxParamA(ModuleResourceInstance(), "EmbelmaFreshBox", window, FieldStampRefreshDlgProc, 0) != IDOK)
      return;
    SettingIntWrite("FieldStampRefresh", "DataBase", saved, s.refreshSource);
    central = s.refreshSource == 1;
  } else {
    central = settings.isCenter != 0;
  }
  FieldStampFilesRefresh(window, TemplateFolder(central));
  if (HWND list = GetDlgItem(window, kFieldList)) InvalidateRect(list, nullptr, TRUE);
  PanelRedraw(window);
}

void StampSourceColumnDraw(HDC dc, const RECT* cell, int fieldIndex, int) {
  if (!dc || !cell) return;
  StampSourceState& s = StampSource();
  const int field = fieldIndex >= 0 && fieldIndex < kCommonPart ? fieldIndex + 1 : 1;
  const int source = s.sources[Index(field)];
  const int picture = source == field ? 1 : source > 0 ? 4 : 0;
  // The picture in the source column, the text in the column after it.
  int left = 0;
  for (int c = 0; c < kSourcePictureColumn; ++c) left += ListColumnWidth(c);
  const int side = PictureSide();
  CheckPictureBlt(dc, left + 5, cell->top + (cell->bottom - cell->top - side) / 2, picture * side, side);
  const int textLeft = left + ListColumnWidth(kSourcePictureColumn);
  RECT text{textLeft + 2, cell->top, textLeft + ListColumnWidth(kSourcePictureColumn + 1), cell->bottom};
  const std::string line = StampSourceText(field);
  DrawTextA(dc, line.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

int StampSourceTipText() {
  const StampSourceState& s = StampSource();
  const int source = Valid(s.field) ? s.sources[Index(s.field)] : 0;
  if (Valid(s.field) && source == s.field) return 4502;
  return source > 0 ? 4503 : 4501;
}

std::string StampSourceText(int field) {
  if (!Valid(field)) field = 1;
  const int source = SourceOf(field);
  if (source == field) return Text(14904, "Saját mezőben........");
  if (source <= 0 || !Valid(source)) return Text(14906, "Létesítményben.......");
  char text[96];
  std::snprintf(text, sizeof text, "[%i.] =%s %s", source, Ident(source).c_str(), Text(14905, "mezőben.......").c_str());
  return text;
}

void StampSourceToggle(HWND window) {
  StampSourceState& s = StampSource();
  if (!Valid(s.field)) return;
  const int source = SourceOf(s.field);
  if (source == 0 && s.listed == s.field) FieldStampRefreshCommand(window);
  else if (source == s.field) FieldOwnStampsRemove(window);
  else StampSourceLinkToSelected(window);
}

void StampSourcePanelDraw(HWND dialog, bool fromList) {
  StampSourceState& s = StampSource();
  HWND panel = GetDlgItem(dialog, kPanel);
  if (panel) {
    HDC dc = GetDC(panel);
    RECT box{};
    GetClientRect(panel, &box);
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &box, window);
    DeleteObject(window);
    HBRUSH black = CreateSolidBrush(0);
    FrameRect(dc, &box, black);
    DeleteObject(black);
    SetBkMode(dc, TRANSPARENT);
    // The source's picture: 0 the project's stamps, 1 the field's own, 4 another field's.
    const int source = Valid(s.field) ? SourceOf(s.field) : 0;
    const int picture = source == s.field ? 1 : source > 0 ? 4 : 0;
    BITMAP strip{};
    const ApplDllVezMu* host = ModuleHost();
    if (host && host->CheckBitmap && GetObjectA(host->CheckBitmap, sizeof strip, &strip)) {
      const int side = strip.bmHeight;
      CheckPictureBlt(dc, box.left + 2, box.top + (box.bottom - box.top - side) / 2, picture * side, side);
    }
    const std::string text = StampSourceText(s.field);
    RECT line{box.left + 20, box.top, box.right - 2, box.bottom};
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, PanelCharSet(), 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ keptFont = SelectObject(dc, font);
    DrawTextA(dc, text.c_str(), -1, &line, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, keptFont);
    DeleteObject(font);
    ReleaseDC(panel, dc);
  }
  const bool editable = Editable() && Valid(s.field);
  const int source = Valid(s.field) ? SourceOf(s.field) : 0;
  EnableWindow(GetDlgItem(dialog, kMakeOwn), editable && source != s.field ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kRemoveOwn), editable && source != 0 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kLinkOther), editable && (!fromList || s.listed != s.field) ? TRUE : FALSE);
}

namespace {

ToolTipList g_listTips;

void ListFill() {
  if (g_stampList) FieldListFill(g_stampList, &g_stampFields, 1, StampSource().field);
}

// A group picked in the group window beside the list: its fields listed.
void StampFieldGroupChanged(int, int) { ListFill(); }

void ListRowsRefresh(HWND) {
  if (g_stampList) InvalidateRect(g_stampList, nullptr, TRUE);
}

// A field's number, prefix, identifier, two texts, state caption and owner into the
// seven controls given.
struct FieldInfo {
  int field;
  std::string ident, title, title2, owner;
  int state;
};

void FieldInfoShow(HWND dialog, const int (&ids)[7], const FieldInfo& info) {
  char number[16];
  if (info.field == kCommonPart) std::snprintf(number, sizeof number, "-");
  else std::snprintf(number, sizeof number, "%i.", info.field);
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  const int state = info.state >= 0 && info.state <= 2 ? info.state : 0;
  const std::string texts[7] = {number, prefix, info.ident, info.title, info.title2, Manager().stateCaption[state],
                                state == 2 && !info.owner.empty() ? info.owner : std::string(" -")};
  for (int i = 0; i < 7; ++i) SetDlgItemTextA(dialog, ids[i], texts[i].c_str());
}

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The stamp dialog's field, from its header, above the list.
void FieldStampHeaderShow(HWND dialog) {
  const FieldHeaderRecord& header = CurrentFieldHeader();
  constexpr int kIds[7] = {32101, 32102, 32103, 32104, 32105, 32106, 32107};
  FieldInfoShow(dialog, kIds,
                {StampSource().field, Fixed(header.designation, sizeof header.designation),
                 Fixed(header.title, sizeof header.title), Fixed(header.title2, sizeof header.title2),
                 Fixed(header.text3, sizeof header.text3), header.state});
}

// The listed field, from the project's field tables, beside the list.
void ListedFieldShow(HWND dialog) {
  const int field = StampSource().listed;
  if (!Valid(field)) return;
  const FieldTitleTable& titles = ProjectFieldTitles();
  const int t = Index(field);
  constexpr int kIds[7] = {2021, 2033, 2032, 2022, 2023, 2024, 2008};
  FieldInfoShow(dialog, kIds,
                {field, Ident(field), Fixed(titles.title[t], sizeof titles.title[t]),
                 Fixed(titles.title2[t], sizeof titles.title2[t]), Fixed(titles.text3[t], sizeof titles.text3[t]),
                 titles.flag[t]});
}

// Row data: the field's index, 0..254; the rows of the groups are beyond.
void ListRowPicked(HWND dialog, intptr_t data) {
  if (data < 0 || data >= kCommonPart) {
    MessageBeep(0);
    return;
  }
  StampSource().listed = static_cast<int>(data) + 1;
  ListedFieldShow(dialog);
  StampSourcePanelDraw(dialog, true);
}

void ListDoubleClick(HWND dialog) {
  StampSourceToggle(dialog);
  ListRowsRefresh(dialog);
}

void ListInit(HWND dialog) {
  DialogBoxKozepre(GetParent(dialog), dialog);
  SetDlgSysMenu(dialog);
  StampSource().listed = StampSource().field;
  StampSource().fromList = 1;
  FieldCopyGroupWindowShow(dialog, StampFieldGroupChanged);
  FieldCopyGroupWindowPlace(dialog, kFieldList);
  FieldStampHeaderShow(dialog);
  g_stampList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_stampFields, kListIni);
  ListFill();
  ListedFieldShow(dialog);
}

BOOL ListNotify(HWND dialog, const NMHDR* header) {
  if (!header || header->idFrom != kFieldList) return FALSE;
  ListControlNotify(dialog, kFieldList, header, &g_stampFields, ListRowPicked, nullptr, nullptr, ListDoubleClick,
                    nullptr, 0);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK FieldZiradadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) SetToolTipWindowTextId(&g_listTips, GetDlgItem(dialog, kPanel), StampSourceTipText());
  if (DialogToolTipMessage(&g_listTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      ListInit(dialog);
      StampSourceTipsAttach(&g_listTips, dialog);
      return TRUE;
    case WM_PAINT: StampSourcePanelDraw(dialog, true); return FALSE;
    case WM_NOTIFY: return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MEASUREITEM:
      if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam); measure && measure->CtlID == kFieldList) {
        measure->itemHeight = static_cast<UINT>(PictureSide() + 2);
        return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM:
      if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam); item && item->CtlID == kFieldList) {
        FieldListItemDraw(item, &g_stampFields, 0, 1, StampSourceColumnDraw);
        return TRUE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      if (wParam == static_cast<WPARAM>(kDefaultWidthsCommand)) {
        ListCtrlColumnWidthsSet(g_stampList, kStampListWidths, kStampListColumns);
        return TRUE;
      }
      return FALSE;
    case WM_MOVE: FieldCopyGroupWindowPlace(dialog, kFieldList); return FALSE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_stampList, &g_stampFields, kListIni);
      DestroyToolTipWindow(&g_listTips, dialog);
      CloseFieldGroupCopyWindow();
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRemoveOwn: FieldOwnStampsRemove(dialog); ListRowsRefresh(dialog); return TRUE;
        case kLinkOther: StampSourceLinkToSelected(dialog); ListRowsRefresh(dialog); return TRUE;
        case kMakeOwn: FieldStampRefreshCommand(dialog); ListRowsRefresh(dialog); return TRUE;
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void FieldZiradadDlgShow(HWND stampDialog) {
  StampSourceState& s = StampSource();
  if (!Valid(s.field)) {
    MessageBeep(0);
    return;
  }
  const int16_t kept = SourceOf(s.field);
  if (DialogBoxParamA(ModuleResourceInstance(), "FieldZiradadBox", stampDialog, FieldZiradadDlgProc, 0) != IDOK)
    SourceOf(s.field) = kept;
  s.fromList = 0;
  s.listed = s.field;
  PanelRedraw(stampDialog);
}
