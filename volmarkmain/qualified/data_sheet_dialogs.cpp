// The data sheet dialogs of the manufacturer and symbol databases (maker, texts, logo,
// current version and the version of the catalogue element that refers to it) and the
// version list dialog opened from them.
#include "data_sheet_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "list_control.h"
#include "manufacturer_logos.h"
#include "paths.h"
#include "qualified_db.h"
#include "volmarkmain_terminal_catalogue.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kLogoItem = 4104;
constexpr int32_t kLogoTimer = 4002;
constexpr int32_t kVersionList = 4105;
// "V-%04i" shows four digits; a data sheet claiming more versions is damaged.
constexpr int32_t kVersionsMax = 9999;
const char* const kAreaManufacturer = "Minősített gyártói adatbázis"_cp.c_str();
const char* const kUserListIni = "TarvoWin32\\UserSettings\\UserList.ini";

struct DataSheetState {
  ManufacturerReference reference{};
  int32_t kind = -1;
  int32_t slot = -1;
  int32_t unit = 0;
  uint8_t sheet[QUALIFIED_DATA_SHEET_SIZE] = {};
  char mark[11] = {};
  std::vector<QualifiedVersionEntry> versions;  // version number + 2 entries while open
  bool versionsRead = false;
  HWND anchor = nullptr;
  HBRUSH brush = nullptr;
};
DataSheetState g_sheet;
HWND g_versionAnchor = nullptr;

// The column record of the version list (version, date, context, service).
ListControlDesc g_versionColumns = {"DataVersionsList", 0, 4, 0, -1, 5960, kVersionList,
                                   {0, 0, 0, 0}, {60, 80, 300, 140}, {60, 80, 300, 140}};
HWND g_versionListWindow = nullptr;

// A text of the data sheet read up to its NUL but never past the next field.
std::string SheetText(int32_t offset, int32_t size) {
  const char* text = reinterpret_cast<const char*>(g_sheet.sheet + offset);
  return std::string(text, strnlen(text, static_cast<size_t>(size)));
}
template <size_t N>
std::string FieldText(const char (&field)[N]) { return std::string(field, strnlen(field, N)); }

int32_t SheetInt(int32_t offset) {
  int32_t value = 0;
  std::memcpy(&value, g_sheet.sheet + offset, 4);
  return value;
}
int32_t DatabaseVersion() { return SheetInt(QDS_VERSION_NUMBER); }
int32_t ElementVersion() { return g_sheet.reference.ElementVersion; }
bool ElementNewer() { return ElementVersion() > DatabaseVersion(); }
bool HasEntry(int32_t i) {
  return g_sheet.versionsRead && i >= 0 && i < DatabaseVersion() && static_cast<size_t>(i) < g_sheet.versions.size();
}

std::string VersionText(int32_t version) {
  char text[32];
  std::snprintf(text, sizeof text, "V-%04i", static_cast<int>(version));
  return text;
}

void ItemText(HWND dialog, int32_t id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

void AnchorPlace(HWND dialog, HWND anchor) {
  if (!anchor) return;
  RECT a{};
  GetWindowRect(anchor, &a);
  SetWindowPos(dialog, nullptr, a.right, a.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void DataSheetFill(HWND dialog) {
  const int32_t element = ElementVersion();
  const int32_t database = DatabaseVersion();
  if (element >= 0) {
    ItemText(dialog, 32121, VersionText(element) + (element > database ? " - !!!" : ""));
    std::string context;
    if (element == database)
      context = SheetText(QDS_CONTEXT, QDS_LOGO_LENGTH - QDS_CONTEXT);
    else if (element > database)
      context = "Az elem változata újabb, mint az adatbázisé! Ez hibát okozhat! Frissíteni kell!"_cp.c_str();
    else if (HasEntry(element))
      context = FieldText(g_sheet.versions[static_cast<size_t>(element)].Context);
    ItemText(dialog, 32123, context);
  }
  ItemText(dialog, 1617, SheetText(QDS_IDENTIFICATION, QUALIFIED_NAME_SIZE));
  char path[MAX_PATH] = {};
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, g_sheet.reference.Name, QUALIFIED_NAME_SIZE);
  SetQualifiedDataBase_Name(dialog, g_sheet.kind, name, path, sizeof path);
  ItemText(dialog, 1846, path);
  ItemText(dialog, 1668, SheetText(QDS_FIRST_TEXT, 128));
  if (element < -1) return;
  ItemText(dialog, 32101, SheetText(QDS_SECOND_TEXT, 128));
  ItemText(dialog, 32102, SheetText(QDS_EXTRA_TEXT, QDS_TEXTS - QDS_EXTRA_TEXT));
  for (int32_t i = 0; i < 6; ++i) ItemText(dialog, 32103 + i, SheetText(QDS_TEXTS + QDS_TEXT_STEP * i, QDS_TEXT_STEP));
  ItemText(dialog, 32109, SheetText(QDS_SERVICE, QDS_TEXT_758 - QDS_SERVICE));
  ItemText(dialog, 32110, SheetText(QDS_TEXT_758, QDS_TEXT_830 - QDS_TEXT_758));
  ItemText(dialog, 32111, SheetText(QDS_TEXT_830, QDS_VERSION_NUMBER - QDS_TEXT_830));
  ItemText(dialog, 3200, std::string(g_sheet.mark, strnlen(g_sheet.mark, QUALIFIED_MARK_SIZE)));
  ItemText(dialog, 32112, VersionText(database));
  ItemText(dialog, 32115, SheetText(QDS_DATE, QDS_CONTEXT - QDS_DATE));
  ItemText(dialog, 32117, SheetText(QDS_CONTEXT, QDS_LOGO_LENGTH - QDS_CONTEXT));
  EnableWindow(GetDlgItem(dialog, 32114), database > 0);
  EnableWindow(GetDlgItem(dialog, 32122), database > 0);
}

void LogoTimer(HWND dialog) {
  KillTimer(dialog, kLogoTimer);
  HWND progress = GetDlgItem(dialog, 4001);
  EnableWindow(progress, FALSE);
  ShowWindow(progress, SW_HIDE);
  if (g_sheet.kind == 5)
    CheckQualifiedPlanVersions(dialog, 0, 1, 2, g_sheet.unit, nullptr);
  else if (g_sheet.kind == 6 || g_sheet.kind == 7)
    CheckQualifiedPlanVersions(dialog, -1, -1, 2, g_sheet.unit, nullptr);
}

void HelpShow(HWND dialog) {
  char file[MAX_PATH] = {};
  SetSystemHelpName("Database", file, sizeof file);
  HtmlHelpA(dialog, file, HH_HELP_CONTEXT, g_sheet.kind >= 0 && g_sheet.kind <= 2 ? 148 : 147);
}

INT_PTR CALLBACK DataSheetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      AnchorPlace(dialog, g_sheet.anchor);
      if (ElementNewer()) g_sheet.brush = CreateSolidBrush(RGB(255, 255, 255));
      DataSheetFill(dialog);
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const int32_t id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
      if (!g_sheet.brush || (id != 32121 && id != 32123)) return FALSE;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, RGB(255, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      return reinterpret_cast<INT_PTR>(g_sheet.brush);
    }
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) != kLogoItem || g_sheet.slot < 0 || g_sheet.slot >= QUALIFIED_SLOTS) return FALSE;
      ManufacturerLogoBMPDrawInButton(dialog, kLogoItem, g_sheet.kind, g_sheet.slot);
      SetTimer(dialog, kLogoTimer, 10, nullptr);
      return TRUE;
    case WM_TIMER:
      if (static_cast<int32_t>(wParam) != kLogoTimer) return FALSE;
      LogoTimer(dialog);
      return TRUE;
    case WM_HELP:
      HelpShow(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2082: HelpShow(dialog); return TRUE;
        case 32114:
        case 32122: QualifiedVersionsBoxShow(dialog, LOWORD(wParam)); return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (g_sheet.brush) DeleteObject(g_sheet.brush);
      g_sheet.brush = nullptr;
      return FALSE;
  }
  return FALSE;
}

// The version list buffer: the entries of the earlier versions when the sheet has some.
void VersionsLoad() {
  g_sheet.versions.clear();
  g_sheet.versionsRead = false;
  const int32_t count = DatabaseVersion();
  if (count <= 0 || count > kVersionsMax) return;
  g_sheet.versions.assign(static_cast<size_t>(count) + 2, QualifiedVersionEntry{});
  g_sheet.versionsRead = LoadQualifiedDataBase_ManufacturerData_Versions(g_sheet.unit, count,
                                                                         g_sheet.versions.data()) == 0;
}

void DataSheetReset(int32_t kind) {
  if (g_sheet.brush) DeleteObject(g_sheet.brush);
  g_sheet = DataSheetState{};
  g_sheet.kind = kind;
}

INT_PTR DataSheetShow(HWND window, const char* templateName) {
  const INT_PTR result = DialogBoxParamA(ShellResources(), templateName, window, DataSheetDlgProc, 0);
  g_sheet.versions.clear();
  g_sheet.versions.shrink_to_fit();
  g_sheet.versionsRead = false;
  return result;
}

// The three texts of a row of the version list.
void VersionRowTexts(int32_t row, std::string texts[3]) {
  const int32_t database = DatabaseVersion();
  if (row < database) {
    if (HasEntry(row)) {
      const QualifiedVersionEntry& e = g_sheet.versions[static_cast<size_t>(row)];
      texts[0] = FieldText(e.Date);
      texts[1] = FieldText(e.Context);
      texts[2] = FieldText(e.Service);
    } else {
      texts[0] = "<Date>";
      texts[1] = "<Context>";
      texts[2] = "<Service>";
    }
  } else if (row == database) {
    texts[0] = SheetText(QDS_DATE, QDS_CONTEXT - QDS_DATE);
    texts[1] = SheetText(QDS_CONTEXT, QDS_LOGO_LENGTH - QDS_CONTEXT);
    texts[2] = SheetText(QDS_SERVICE, QDS_TEXT_758 - QDS_SERVICE);
  } else {
    texts[0] = "Ismeretlen!"_cp.c_str();
    texts[1] = "Ez változat nincs az adatbázisban! Az adatbázist frissíteni kell!"_cp.c_str();
    texts[2] = "Ismeretlen!"_cp.c_str();
  }
}

void VersionListOpen(HWND dialog) {
  AnchorPlace(dialog, g_versionAnchor);
  g_versionListWindow = ListCtrlColumnsCreate(dialog, ShellResources(), &g_versionColumns, kUserListIni);
  if (!g_versionListWindow) return;
  const int32_t rows = VersionListRowCount(DatabaseVersion(), ElementVersion());
  const int32_t element = ElementVersion();
  ListCtrlRowsReset(g_versionListWindow, &g_versionColumns, rows, element >= 0 && element < rows ? element : -1);
  for (int32_t row = 0; row < rows; ++row) {
    std::string texts[3];
    VersionRowTexts(row, texts);
    std::string version = VersionText(row);
    ListView_SetItemText(g_versionListWindow, row, 0, version.data());
    for (int32_t c = 0; c < 3; ++c) ListView_SetItemText(g_versionListWindow, row, c + 1, texts[c].data());
  }
  ListCtrlSelectionShow(g_versionListWindow, &g_versionColumns);
}

void VersionRowDraw(const DRAWITEMSTRUCT* item) {
  if (static_cast<int32_t>(item->CtlID) != kVersionList || static_cast<int32_t>(item->itemID) < 0) return;
  ListColumnWidthsGet(item, &g_versionColumns);
  HDC dc = item->hDC;
  const int32_t row = static_cast<int32_t>(item->itemID);
  COLORREF back = GetSysColor(COLOR_WINDOW);
  COLORREF fore = GetSysColor(COLOR_WINDOWTEXT);
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    fore = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  }
  if (row > DatabaseVersion()) fore = RGB(255, 0, 0);
  HBRUSH brush = CreateSolidBrush(back);
  RECT r = item->rcItem;
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  int32_t x = item->rcItem.left;
  for (int32_t c = 0; c < g_versionColumns.columnCount; ++c) {
    char text[300] = {};
    ListView_GetItemText(item->hwndItem, row, c, text, sizeof text - 1);
    const int32_t width = g_versionColumns.currentWidths[c];
    RECT cell{x + 2, item->rcItem.top, x + width - 2, item->rcItem.bottom};
    const int32_t align = g_versionColumns.alignment[c];
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                        (align == 0 ? DT_LEFT : align == 1 ? DT_CENTER : DT_RIGHT);
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell, format);
    x += width;
  }
}

}  // namespace

int32_t VersionListRowCount(int32_t databaseVersion, int32_t elementVersion) {
  if (databaseVersion < 0 || databaseVersion > kVersionsMax) return 0;
  const int32_t last = elementVersion > databaseVersion && elementVersion <= kVersionsMax ? elementVersion
                                                                                          : databaseVersion;
  return last + 1;
}

void VersionListAnchorSet(HWND anchor) { g_versionAnchor = anchor; }

INT_PTR CALLBACK VersionListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      VersionListOpen(dialog);
      return TRUE;
    case WM_DRAWITEM:
      VersionRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (static_cast<int32_t>(n->idFrom) != kVersionList) return FALSE;
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT,
                        ListControlNotify(dialog, kVersionList, n, &g_versionColumns, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, 0));
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ListCtrlColumnWidthsSave(&g_versionListWindow, &g_versionColumns, kUserListIni);
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (g_versionListWindow) ListCtrlColumnWidthsSave(&g_versionListWindow, &g_versionColumns, kUserListIni);
      return FALSE;
  }
  return FALSE;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void GetQualifiedDataBase_Property(HWND window, ManufacturerReference reference, int32_t kind,
                                                int32_t anchorId) {
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  std::memcpy(name, reference.Name, QUALIFIED_NAME_SIZE);
  if (!name[0]) return;
  DataSheetReset(kind);
  g_sheet.reference = reference;
  const int32_t unit = OpenQualifiedDataBase_Manufacturer(window, kind, name, 1);
  if (unit < 17 || unit > 127) {
    if (window) {
      char text[600];
      std::snprintf(text, sizeof text,
                    "A '%s'\ngyártói adatbázist nem lehet megnyitni!\nEllenőrizze a telepített gyártói adatbázisokat!\nVagy telepítse ide a gyártói adatbázisokat!"_cp.c_str(),
                    name);
      VolmarkBoxQuestion(window, nullptr, 0, text, 16, 0);
    }
    char detail[100];
    std::snprintf(detail, sizeof detail, "Adatbázis:%s!"_cp.c_str(), name);
    LogSystemError(55, nullptr, kAreaManufacturer, "adatbázis megnyitása"_cp.c_str(), detail);
    return;
  }
  g_sheet.unit = unit;
  if (DataSheetFromUnit(window, unit, g_sheet.mark, g_sheet.sheet) != 0) return;
  g_sheet.slot = GetQualifiedDataBase_Manufacturer_ListaNumber(window, kind, name);
  if (g_sheet.slot < 0 || g_sheet.slot >= QUALIFIED_SLOTS) return;
  g_sheet.anchor = GetDlgItem(window, anchorId);
  VersionsLoad();
  DataSheetShow(window, reference.ElementVersion < 0 ? "QualifiedDataBoxProperty" : "QualifiedDataBaseBoxProperty");
}

TARVO_EXPORT int32_t GetQualifiedSymbols_Property(HWND window, int32_t kind, int32_t anchorId) {
  DataSheetReset(kind);
  const int32_t unit = OpenQualifiedDataBase_Symbol(window, kind);
  if (unit < 17 || unit > 127) return unit;
  g_sheet.unit = unit;
  const int32_t loaded = DataSheetFromUnit(window, unit, g_sheet.mark, g_sheet.sheet);
  if (loaded != 0) return loaded;
  g_sheet.anchor = GetDlgItem(window, anchorId);
  VersionsLoad();
  DataSheetShow(window, "QualifiedSymbolsBox");
  return 0;
}
