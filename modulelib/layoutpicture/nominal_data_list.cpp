// The nominal data list "NominalDataWiewBox" of the layout picture view: every nominal
// data row of the device type with its values and the layout symbol the row uses, so
// the designer sees which variant of the type draws which picture.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "layoutpicture/layout_picture.h"
#include "layout_picture_load.h"
#include "moduleframe/module_frame.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace layoutpicture {

namespace {

enum : int { kList = 1828, kHelpCommand = 2082, kDefaultWidthsCommand = 1006, kHelpTopic = 108 };

constexpr int32_t kColumns = 4;
constexpr char kNominalTag[] = "NominalList_V10.0";
constexpr int kNominalTagLength = sizeof kNominalTag;
constexpr int kNominalMost = 128;
constexpr int kNominalBuffer = kNominalTagLength + kNominalMost * static_cast<int>(sizeof(NominalListEntry));

int32_t g_defaultWidths[kColumns] = {90, 90, 90, 260};
bool g_defaultsTaken = false;
HWND g_list = nullptr;

ListControlDesc& Record() {
  static ListControlDesc record = ListCtrlRecordMake("NominalDataList", kColumns, 0, kList, g_defaultWidths);
  return record;
}

bool NameMissing(const char* name) { return name[0] == 0 || name[0] == '?'; }

// The name of layout symbol `number`: from the manufacturer's place symbol database
// while those are in use, else from the project's (unit 6).
std::string SymbolName(int32_t number) {
  const LayoutPictureState& s = LayoutPicture();
  int32_t unit = kLayoutSymbolUnit;
  if (s.source == kLayoutSourceQualified) {
    if (s.qualifiedUnit <= 16) return "Nincs elnevezve..."_cp.c_str();
    unit = s.qualifiedUnit;
  }
  char name[kLayoutSymbolNameSize + 1] = {};
  DataBaseNameRead(unit, 1, number, name, kLayoutSymbolNameSize);
  name[kLayoutSymbolNameSize] = 0;
  return name;
}

std::string Formatted(const std::string& format, const std::string& name, int32_t number) {
  char text[200];
  std::snprintf(text, sizeof text, format.c_str(), name.c_str(), number);
  return text;
}

void ColumnTitlesSet(HWND list) {
  for (int i = 0; i < kColumns; ++i) {
    const char* name = i < 3 ? CatalogueRecords().attributes[i] : "";
    char title[40];
    if (i == 3) std::snprintf(title, sizeof title, "%s", "Elrendezési szimbólum"_cp.c_str());
    else std::snprintf(title, sizeof title, "%s", NameMissing(name) ? "-" : name);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
}

void CellSet(HWND list, int row, int column, const char* text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// A nominal row's own layout symbol, 0 when it has none. The catalogue keeps it as
// 5001-7048, or as 1-2048 that the level-4 reader counts from 10001: both name the
// same symbol, and the view shows the row's own symbol for either.
int32_t NominalOwnSymbol(int16_t own) {
  if (own >= kLayoutPictureOwnFirst && own <= kLayoutPictureOwnLast) return own - kLayoutPictureType;
  if (own > kLayoutPictureNominal && own <= kLayoutPictureNominal + kLayoutPictureSymbolLast)
    return own - kLayoutPictureNominal;
  return 0;
}

std::string NominalSymbolText(int16_t own, int16_t type, const char* ownName, const char* typeName) {
  if (own == kLayoutPictureNominal) return "Névleges adathoz szerkesztve!"_cp.c_str();
  if (int32_t number = NominalOwnSymbol(own))
    return Formatted("Névleges adathoz rendelt szimbólum: %s [%i]"_cp.c_str(), ownName ? ownName : "", number);
  if (type >= 1 && type <= kLayoutPictureSymbolLast)
    return Formatted("Típushoz rendelt szimbólum: %s [%i]"_cp.c_str(), typeName ? typeName : "", type);
  if (type == kLayoutPictureType) return "Típushoz szerkesztve!"_cp.c_str();
  return "Nincs elrendezési kép megadva!"_cp.c_str();
}

void NominalDataListFill(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  ListView_DeleteAllItems(list);
  record->rowCount = 0;
  record->currentRow = -1;
  const LayoutPictureDevice& d = LayoutPicture().device;
  const auto& names = CatalogueRecords().attributes;
  int values = NameMissing(names[0]) ? 0 : 1;
  if (values && !NameMissing(names[1])) ++values;
  if (values && !NameMissing(names[2])) ++values;

  int16_t type = -1;
  ElementSymbolNumberRead(d.unit, d.typeElement, 0, &type);
  const std::string typeName = type >= 1 && type <= kLayoutPictureSymbolLast ? SymbolName(type) : std::string();

  std::vector<uint8_t> buffer(kNominalBuffer);
  int count = 0;
  DataNameListBE_Version(d.unit, 3, kNominalBuffer, sizeof(NominalListEntry), kNominalMost, buffer.data(),
                         d.typeElement, &count, kNominalTag, kNominalTagLength);
  for (int i = 0; i < count; ++i) {
    NominalListEntry entry;
    std::memcpy(&entry, buffer.data() + kNominalTagLength + i * sizeof entry, sizeof entry);
    entry.text[sizeof entry.text - 1] = 0;
    ListCtrlRowAppend(list, record, i);
    const int row = record->rowCount - 1;
    if (entry.element == d.nominalElement) record->currentRow = row;
    char parts[3][21];
    TabTextSplit3(entry.text, parts[0], parts[1], parts[2]);
    for (int c = 0; c < values; ++c) CellSet(list, row, c, parts[c]);
    const int16_t own = ElementSymbolNumberLevel4(d.unit, entry.element);
    const int32_t ownSymbol = NominalOwnSymbol(own);
    const std::string ownName = ownSymbol ? SymbolName(ownSymbol) : "";
    CellSet(list, row, 3, NominalSymbolText(own, type, ownName.c_str(), typeName.c_str()).c_str());
  }
  if (record->currentRow >= 0) ListCtrlSelectRow(list, record, record->currentRow, 1);
  ListCtrlSelectionShow(list, record);
}

INT_PTR CALLBACK NominalDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      if (!g_defaultsTaken) {
        std::memcpy(g_defaultWidths, Record().storedWidths, sizeof g_defaultWidths);
        g_defaultsTaken = true;
      }
      SetDlgSysMenu(dialog);
      g_list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserListIni);
      NominalDataListFill(g_list, &Record());
      if (g_list) ColumnTitlesSet(g_list);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kList) return FALSE;
      ListCtrlRowDraw(item, g_list, &Record(), 1);
      return TRUE;
    }
    case WM_HELP:
      ModuleHelpTopicShow(dialog, kHelpTopic);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidthsCommand) return FALSE;
      ListCtrlColumnWidthsSet(g_list, g_defaultWidths, kColumns);
      return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_list, &Record(), kUserListIni);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kHelpCommand:
          ModuleHelpTopicShow(dialog, kHelpTopic);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace layoutpicture
