// The routines of the cable list dialogs: the list files, the painting of the editor's
// rows and captions, its buttons, the material pick and the log controls.
#include "cablelists/cable_list_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_output.h"
#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/catalogue_loaders.h"
#include "plandata/field_groups.h"
#include "plans/error_log.h"
#include "plans/field_group_dialogs.h"
#include "stores/cable_end_text.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "frame/ell.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

namespace {

constexpr int32_t kMaterialType = 1302;
constexpr int32_t kMaterialName = 1221;

std::string DataPath(const char* name) { return std::string(CableListDataFolder()) + name; }

bool LanguageHungarian() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return true;
  const char* language = host->RcLanguageSuffix;
  return language[0] == 0 || std::strncmp(language, "HUN", sizeof host->RcLanguageSuffix) == 0;
}

// The captions: the cable ones as the list first had them, the mode last shown.
struct CaptionStore {
  char cable[kCableListColumns + 1][18] = {};
  bool stored = false;
  int32_t mode = -1;
  char other[4][13] = {};
  bool otherLoaded = false;
};
CaptionStore& Captions() {
  static CaptionStore store;
  return store;
}

bool CaptionGet(HWND list, int32_t column, char* text) {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = text;
  c.cchTextMax = 18;
  return SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)) != 0;
}

bool CaptionSet(HWND list, int32_t column, const char* text) {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = const_cast<char*>(text);
  return SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c)) != 0;
}

bool ProjectOpenNow() { return ProjectState().projectOpen != 0; }

std::string EndCell(const CableListRecord& r, const CableEnd& e) {
  std::string text;
  if (IsErrorRow(r) || IsCommonCableRow(r)) text = std::string(e.fieldText, strnlen(e.fieldText, 18));
  return text + std::string(e.endText, strnlen(e.endText, 35));
}

std::string SourceText(const CableEnd& e) {
  char text[128];
  std::snprintf(text, sizeof text, " ---> %s  (%i)  [%s  (%i)]", CableFieldName(e.cableFileField).c_str(),
                e.cableFileField, CableFieldName(e.partnerField).c_str(), e.partnerField);
  return text;
}

}  // namespace

void KabFileBaseName(char* path) {
  const size_t length = std::strlen(path);
  if (length > 0 && path[length - 1] == '\\') return;
  const char* slash = std::strrchr(path, '\\');
  std::string name = slash ? slash + 1 : path;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  if (name.size() > 16) name.resize(16);
  std::memmove(path, name.c_str(), name.size() + 1);
}

void KabFilesDelete(HWND dialog, const char* pattern, const char* firstExtension, const char* secondExtension) {
  char typed[17] = {};
  GetDlgItemTextA(dialog, kKabNameEdit, typed, sizeof typed);
  if (LanguageHungarian()) OemToCharA(typed, typed);
  KabFileBaseName(typed);
  if (!firstExtension || !*firstExtension) return;
  // A name that names another folder is never deleted.
  if (std::strpbrk(typed, "\\/:") || typed[0] == 0) return;
  DeleteFileA(DataPath((std::string(typed) + firstExtension).c_str()).c_str());
  if (secondExtension && *secondExtension) DeleteFileA(DataPath((std::string(typed) + secondExtension).c_str()).c_str());
  KabFileListFill(dialog, pattern);
}

void KabFileListFill(HWND dialog, const char* pattern) {
  HWND list = GetDlgItem(dialog, kKabFileList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA(DataPath(pattern).c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (found.dwFileAttributes == FILE_ATTRIBUTE_NORMAL || found.dwFileAttributes == FILE_ATTRIBUTE_ARCHIVE)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  const char* name = CableListState().listName;
  SetDlgItemTextA(dialog, kKabNameEdit, name);
  const char* extension = std::strrchr(pattern, '.');
  const std::string wanted = std::string(name) + (extension ? extension : "");
  const LRESULT at = SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
  if (at != LB_ERR) SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

CableListEditorView& CableListEditor() {
  static CableListEditorView view;
  return view;
}

CableRowColours CableListRowColours(int32_t row, bool selected, bool focused, bool current) {
  if (selected) return {current ? RGB(0, 0, 127) : RGB(0, 0, 196), RGB(255, 255, 255)};
  if (focused) return {RGB(127, 127, 127), RGB(0, 0, 0)};
  if (row == LIST_MODULE_PLACEHOLDER_ROW || row < 0 || row >= CableListCount())
    return {RGB(192, 192, 192), RGB(255, 0, 0)};
  const CableListRecord& r = CableListRow(row);
  switch (r.origin) {
    case 1: return {GetSysColor(COLOR_WINDOW), IsErrorRow(r) ? RGB(255, 0, 0) : RGB(0, 0, 0)};
    case 2: return {RGB(255, 230, 216), IsErrorRow(r) ? RGB(255, 0, 0) : RGB(0, 0, 0)};
    default: return {IsOtherMaterialRow(r) ? RGB(214, 214, 255) : RGB(214, 255, 214), RGB(0, 0, 0)};
  }
}

void CableListRowCells(int32_t row, char cells[kCableListColumns][128]) {
  for (int32_t c = 0; c < kCableListColumns; ++c) cells[c][0] = 0;
  const CableListRecord& r = CableListRow(row);
  auto put = [&](int32_t column, const std::string& text) {
    BoundedStrCopy(cells[column - 1], text.c_str(), sizeof cells[0]);
  };
  put(1, std::to_string(row + 1) + ".");
  std::string field(r.fieldText, strnlen(r.fieldText, 18));
  const bool other = IsOtherMaterialRow(r);
  if (!other && (r.origin == 1 || r.origin == 2) && CableListEditor().placeInfoOption) {
    field += SourceText(r.endA);
    if (r.endB.cableFileField && r.endB.partnerField) field += SourceText(r.endB);
  }
  put(2, field);
  char maker[64] = {};
  GetManufacturerNameText(r.catalogue, r.catalogueEntry, maker, sizeof maker);
  if (other) {
    put(4, maker);
    put(5, std::string(r.type, strnlen(r.type, 42)));
    put(9, std::string(r.construction, strnlen(r.construction, 59)));
  } else {
    put(3, std::to_string(r.serial) + ".");
    put(4, std::string(r.designation, strnlen(r.designation, 17)));
    put(5, EndCell(r, r.endA));
    put(6, EndCell(r, r.endB));
    char sign[8] = {};
    CableSignText(r.signCode, sign, sizeof sign);
    put(7, sign);
    put(8, maker);
    put(9, std::string(r.type, strnlen(r.type, 25)));
    put(10, std::string(r.construction, strnlen(r.construction, 28)));
    put(11, std::string(r.name, strnlen(r.name, 31)));
  }
  const uint8_t cost = r.costCode;
  if (cost >= 1 && cost <= 4) put(12, CableListTexts().cost[cost - 1]);
  char length[48];
  // A unit text that fills its field has no zero of its own.
  std::snprintf(length, sizeof length, "%10.2f %.*s", (r.lengthFlags & 1) ? r.pathLength : r.length,
                static_cast<int>(strnlen(r.unit, sizeof r.unit)), r.unit);
  put(13, length);
}

void CableListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* d) {
  if (!item || !d || static_cast<int32_t>(item->CtlID) != d->controlId) return;
  ListColumnWidthsGet(item, d);
  const int32_t row = item->itemData == LIST_MODULE_PLACEHOLDER_ROW ? LIST_MODULE_PLACEHOLDER_ROW
                                                                     : static_cast<int32_t>(item->itemID);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const CableRowColours colours = CableListRowColours(row, selected, focused, row == d->currentRow);
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  HBRUSH brush = CreateSolidBrush(colours.background);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colours.text);
  if (row == LIST_MODULE_PLACEHOLDER_ROW || row >= CableListCount()) {
    char text[64] = {};
    BoundedStrCopy(text, CableListEditor().emptyText ? CableListEditor().emptyText
                                                       : "Nincsenek lista elemek!....."_cp.c_str(), sizeof text);
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  char cells[kCableListColumns][128];
  CableListRowCells(row, cells);
  const CableListRecord& rec = CableListRow(row);
  const bool other = IsOtherMaterialRow(rec);
  int32_t left = r.left;
  for (int32_t c = 0; c < kCableListColumns && c < d->columnCount; ++c) {
    int32_t width = d->currentWidths[c];
    // The material's texts run over the columns they span.
    int32_t span = 1;
    if (other && (c == 4 || c == 8)) span = c == 4 ? 4 : 3;
    for (int32_t s = 1; s < span && c + s < d->columnCount; ++s) width += d->currentWidths[c + s];
    RECT cell{left + 2, r.top, left + width - 2, r.bottom};
    UINT format = DT_VCENTER | DT_SINGLELINE | (c == kCableListColumns - 1 ? DT_RIGHT : DT_LEFT);
    if (c == kCableListColumns - 1 && (rec.lengthFlags & 1) && !selected) SetTextColor(dc, RGB(0, 128, 0));
    TextDrawFitted(dc, cells[c], static_cast<int32_t>(std::strlen(cells[c])), sizeof cells[c], &cell, format);
    left += width;
    c += span - 1;
  }
}

void CableListColumnTitles(HWND list, ListControlDesc*, int32_t mode, int32_t force) {
  CaptionStore& s = Captions();
  if (mode == s.mode && !force) return;
  char text[18];
  if (!s.stored) {
    for (int32_t c = 2; c <= kCableListColumns; ++c) {
      text[0] = 0;
      if (!CaptionGet(list, c - 1, text)) break;
      BoundedStrCopy(s.cable[c], text, sizeof s.cable[c]);
    }
    s.stored = true;
  }
  if (mode && !s.otherLoaded) {
    ModuleStringCopy(20041, s.other[0], 9, "Egyéb..."_cp.c_str());
    ModuleStringCopy(20042, s.other[1], 11, "Csoport..."_cp.c_str());
    ModuleStringCopy(20043, s.other[2], 9, "Anyag..."_cp.c_str());
    ModuleStringCopy(20044, s.other[3], 13, "Mennyiség..."_cp.c_str());
    s.otherLoaded = true;
  }
  for (int32_t c = 2; c <= kCableListColumns; ++c) {
    const char* caption = s.cable[c];
    if (mode) {
      caption = " ";
      if (c == 2) caption = s.other[0];
      if (c == 4) caption = s.cable[4];
      if (c == 5) caption = s.other[1];
      if (c == 9) caption = s.other[2];
      if (c == 13) caption = s.other[3];
    }
    if (!CaptionGet(list, c - 1, text) || !CaptionSet(list, c - 1, caption)) break;
  }
  s.mode = mode;
}

void CableListButtonsEnable(HWND dialog) {
  const int32_t n = CableListCount();
  const bool p = CurrentProjectDatabase();
  EnableWindow(GetDlgItem(dialog, 1625), n > 0);
  EnableWindow(GetDlgItem(dialog, 1615), p && n > 0);
  EnableWindow(GetDlgItem(dialog, 10215), p && n > 1);
  EnableWindow(GetDlgItem(dialog, 1835), p);
  EnableWindow(GetDlgItem(dialog, 1836), p);
}

void RowMaterialPick(HWND dialog, RowMaterialValues* v) {
  v->picked = 0;
  if (SelectMaterialFromCatalogue(dialog, &v->subgroup, &v->material, v->subgroupName, v->materialName, v->code,
                                  v->costUnit, 1, &v->manufacturer, 0, 0) != 1)
    return;
  SetDlgItemTextA(dialog, kMaterialType, v->subgroupName);
  SetDlgItemTextA(dialog, kMaterialName, v->materialName);
  v->picked = 1;
}

void LogNameRead(HWND dialog) {
  char name[21] = {};
  GetDlgItemTextA(dialog, kLogNameEdit, name, sizeof name);
  CableListStateRecord& s = CableListState();
  if (std::strncmp(name, s.logName, sizeof s.logName) == 0) return;
  BoundedStrCopy(s.logName, name, sizeof s.logName);
  s.state = 2;
}

void LogOptionsShow(HWND dialog) {
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  const int32_t progress = settings.moduleSwitches[1], echo = settings.moduleSwitches[2],
                log = settings.moduleSwitches[3], fresh = settings.moduleSwitches[5];
  CheckDlgButton(dialog, 1811, progress ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 1812, echo ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 1813, log ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 1814, fresh ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kLogNameEdit, CableListState().logName);
  const bool open = ProjectOpenNow();
  EnableWindow(GetDlgItem(dialog, kLogNameEdit), open && log);
  EnableWindow(GetDlgItem(dialog, 1814), open && log);
  for (int32_t id : {1811, 1812, 1813}) EnableWindow(GetDlgItem(dialog, id), open);
  LoadErrorListOptions(dialog, "KabelListSumm");
  EnableErrorListOptions(dialog);
}

void FieldGroupChangedRefill(HWND dialog, ListControlDesc* fieldList) {
  const int32_t field = FieldInSelectedGroup(FieldUnit().currentField);
  FieldListFill(GetDlgItem(dialog, fieldList ? fieldList->controlId : 0), fieldList, 0, field);
}

bool CurrentProjectDatabase() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectDataVersion == 39;
}

}  // namespace cablelists
