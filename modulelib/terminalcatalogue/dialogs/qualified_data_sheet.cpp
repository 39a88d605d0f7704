// The data sheet of the module's chosen qualified database: the sheet read from the
// module's catalogue unit with its logo and earlier versions, shown in the data sheet
// dialog, the versions listed on request.
#include "qualified_data_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/dialog_pos.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "qualified_db.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

enum : int {
  kLogo = 4104, kName = 1617, kPath = 1846, kMark = 3200, kHidden = 1614, kVersion = 32112, kVersionList = 32114,
  kDate = 32115, kToday = 32116, kContext = 32117, kHelpButton = 2082, kVersionsList = 4105,
};
constexpr int32_t kSymbolHelp = 148, kDatabaseHelp = 147, kLogoMost = 104, kLogoTallShown = 18;

// The texts of the sheet and the control each is shown in.
struct SheetText {
  int32_t offset, size, control;
};
constexpr SheetText kTexts[] = {
    {30, 128, 1668},  {158, 128, 32101}, {286, 20, 32102}, {306, 72, 32103}, {378, 72, 32104}, {450, 72, 32105},
    {522, 72, 32106}, {594, 72, 32107},  {666, 20, 32108}, {686, 72, 32109}, {758, 72, 32110}, {830, 20, 32111},
    {870, 20, 32115}, {890, 72, 32117},  {962, 33, 32118}, {995, 6, 32119},
};

struct SheetState {
  uint8_t sheet[QUALIFIED_DATA_SHEET_SIZE] = {};
  char mark[16] = {};
  char name[QUALIFIED_NAME_SIZE + 1] = {};
  HBITMAP logo = nullptr;
  HGLOBAL versionsHandle = nullptr;
  QualifiedVersionEntry* versions = nullptr;
  int32_t versionCount = 0;
};
SheetState& Sheet() {
  static SheetState s;
  return s;
}

int32_t VersionCount() {
  int32_t count = 0;
  std::memcpy(&count, Sheet().sheet + QDS_VERSION_NUMBER, sizeof count);
  return std::max(count, 0);
}

std::string SheetField(int32_t offset, int32_t size) {
  const char* at = reinterpret_cast<const char*>(Sheet().sheet + offset);
  return std::string(at, strnlen(at, static_cast<size_t>(size)));
}

bool SymbolKind() {
  const int32_t kind = CatalogueSourceModuleKind();
  return kind == 1 || kind == 2 || kind == 3 || kind == 12;
}

void DataSheetDlgInit(HWND dialog) {
  SheetState& s = Sheet();
  SetDlgItemTextA(dialog, kName, s.name);
  char path[MAX_PATH] = "";
  SetQualifiedDataBase_Name(dialog, CatalogueSource().qualifiedKind, s.name, path, sizeof path);
  SetDlgItemTextA(dialog, kPath, path);
  SetDlgItemTextA(dialog, kMark, std::string(s.mark, strnlen(s.mark, QUALIFIED_MARK_SIZE)).c_str());
  for (const SheetText& t : kTexts) SetDlgItemTextA(dialog, t.control, SheetField(t.offset, t.size).c_str());
  char version[16];
  std::snprintf(version, sizeof version, "V-%04i", static_cast<int>(VersionCount()));
  SetDlgItemTextA(dialog, kVersion, version);
  EnableWindow(GetDlgItem(dialog, kVersionList), VersionCount() > 0 ? TRUE : FALSE);
  ShowWindow(GetDlgItem(dialog, kHidden), SW_HIDE);
}

void HelpShow(HWND dialog) {
  char help[MAX_PATH] = "";
  SetSystemHelpName("Database", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, SymbolKind() ? kSymbolHelp : kDatabaseHelp);
}

constexpr int32_t kVersionWidths[4] = {60, 90, 220, 220};
ListControlDesc g_versions = ListCtrlRecordMake("DataVersionsLists", 4, 7021, kVersionsList, kVersionWidths);
HWND g_versionList = nullptr;
// Where the version list was left, kept in the user settings under its list's name.
constexpr char kVersionListSection[] = "DataVersionsLists";
DialogPosRecord g_versionListWritten{DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET, DIALOG_POS_UNSET};
DialogPosRecord g_versionListPos = g_versionListWritten;

}  // namespace

void DataSheetLogoShownSize(int32_t width, int32_t height, int32_t* shownWidth, int32_t* shownHeight) {
  *shownWidth = std::min(width, kLogoMost);
  *shownHeight = height > kLogoMost ? kLogoTallShown : height;
}

void PaintDataSheetLogo(HWND dialog) {
  HWND control = GetDlgItem(dialog, kLogo);
  if (!control) return;
  HDC dc = GetDC(control);
  if (!dc) return;
  RECT r{};
  GetClientRect(control, &r);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto edge = [&](COLORREF colour, int inset, bool topLeft) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    if (topLeft) {
      MoveToEx(dc, r.left + inset, r.bottom - 1 - inset, nullptr);
      LineTo(dc, r.left + inset, r.top + inset);
      LineTo(dc, r.right - inset, r.top + inset);
    } else {
      MoveToEx(dc, r.left + inset, r.bottom - 1 - inset, nullptr);
      LineTo(dc, r.right - 1 - inset, r.bottom - 1 - inset);
      LineTo(dc, r.right - 1 - inset, r.top + inset - 1);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  edge(RGB(160, 160, 160), 0, true);
  edge(RGB(105, 105, 105), 1, true);
  edge(RGB(227, 227, 227), 0, false);
  if (HBITMAP logo = Sheet().logo) {
    BITMAP b{};
    if (GetObjectA(logo, sizeof b, &b)) {
      int32_t w = 0, h = 0;
      DataSheetLogoShownSize(b.bmWidth, b.bmHeight, &w, &h);
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, logo);
      BitBlt(dc, (r.right - r.left - w) / 2 + 2, 3, w, h, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
  }
  ReleaseDC(control, dc);
}

INT_PTR ShowQualifiedDataSheetDialog(HWND window) {
  SheetState& s = Sheet();
  std::memset(s.sheet, 0, sizeof s.sheet);
  std::memset(s.mark, 0, sizeof s.mark);
  std::memset(s.name, 0, sizeof s.name);
  const int32_t unit = CatalogueSource().unit;
  if (unit < 1 || LoadQualifiedDataBase_ManufacturerData(window, unit, s.mark, s.sheet) != 0) return 0;
  std::memcpy(s.name, s.sheet + QDS_IDENTIFICATION, QUALIFIED_NAME_SIZE);
  int32_t logoLength = 0;
  std::memcpy(&logoLength, s.sheet + QDS_LOGO_LENGTH, sizeof logoLength);
  s.logo = logoLength > 0 ? LoadLogoQualifiedDataBase_Manufacturer(window, unit, s.name, logoLength) : nullptr;
  const int32_t count = VersionCount();
  void* block = TarvoMemLock(&s.versionsHandle, static_cast<size_t>(count + 2) * sizeof(QualifiedVersionEntry));
  s.versions = static_cast<QualifiedVersionEntry*>(block);
  s.versionCount = 0;
  if (s.versions && count > 0 && LoadQualifiedDataBase_ManufacturerData_Versions(unit, count, s.versions) == 0)
    s.versionCount = count;
  const char* name = SymbolKind() ? "QualifiedSymbolsBox" : "QualifiedDataBaseBox";
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), name, window, DataVersionDlgProc, 0);
  if (s.versionsHandle) TarvoMemFree(&s.versionsHandle);
  s.versions = nullptr;
  s.versionCount = 0;
  return result;
}

INT_PTR CALLBACK DataVersionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DataSheetDlgInit(dialog);
      return TRUE;
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID != static_cast<UINT>(kLogo)) return FALSE;
      PaintDataSheetLogo(dialog);
      return TRUE;
    case WM_DESTROY:
      if (Sheet().logo) DeleteObject(Sheet().logo);
      Sheet().logo = nullptr;
      return FALSE;
    case WM_HELP: HelpShow(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: HelpShow(dialog); return TRUE;
        case kVersionList: ShowDataVersionList(dialog, kVersionList); return TRUE;
        case kToday: {
          SYSTEMTIME now{};
          GetLocalTime(&now);
          char date[32] = "";
          DateString(date, now, 4);
          SetDlgItemTextA(dialog, kDate, date);
          return TRUE;
        }
        case 32113:
        case kContext: MessageBeep(MB_OK); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void ShowDataVersionList(HWND window, int32_t controlId) {
  DialogAnchorControl() = GetDlgItem(window, controlId);
  DialogBoxParamA(ModuleResourceInstance(), "QualifiedDataBaseVersionsBox", window, DataVersionListDlgProc, 0);
}

void FillDataVersionList(HWND list, ListControlDesc* record) {
  const SheetState& s = Sheet();
  const int32_t rows = VersionCount();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (int32_t i = 0; i < rows; ++i) {
    char version[16];
    std::snprintf(version, sizeof version, "V-%04i", static_cast<int>(i));
    const bool known = s.versions && i < s.versionCount;
    auto field = [&](const char* text, size_t size, const char* none) {
      return known ? std::string(text, strnlen(text, size)) : std::string(none);
    };
    const QualifiedVersionEntry* e = known ? &s.versions[i] : nullptr;
    const std::string cells[4] = {version, field(e ? e->Date : "", sizeof e->Date, "<Date>"),
                                  field(e ? e->Context : "", sizeof e->Context, "<Context>"),
                                  field(e ? e->Service : "", sizeof e->Service, "<Service>")};
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<char*>(cells[0].c_str());
    const int32_t at = static_cast<int32_t>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    for (int32_t c = 1; c < 4; ++c) {
      LVITEMA sub{};
      sub.iSubItem = c;
      sub.pszText = const_cast<char*>(cells[c].c_str());
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
    }
  }
  record->rowCount = rows;
  if (record->currentRow >= 0 && record->currentRow < rows) {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(record->currentRow), reinterpret_cast<LPARAM>(&state));
  }
}

INT_PTR CALLBACK DataVersionListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      DialogPosRead(kVersionListSection, &g_versionListWritten, &g_versionListPos);
      if (g_versionListPos.x != DIALOG_POS_UNSET && g_versionListPos.y != DIALOG_POS_UNSET)
        WindowMoveToSaved(dialog, g_versionListPos.x, g_versionListPos.y);
      else
        DialogPlaceBelowAnchor(dialog);
      g_versionList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_versions, kUserListIni);
      if (g_versionList) FillDataVersionList(g_versionList, &g_versions);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      EndDialog(dialog, 0);
      return TRUE;
    case WM_DESTROY:
      if (g_versionList) {
        const int32_t focused =
            static_cast<int32_t>(SendMessageA(g_versionList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        if (focused >= 0) g_versions.currentRow = focused;
        ListCtrlColumnWidthsSave(&g_versionList, &g_versions, kUserListIni);
      }
      {
        RECT r{};
        GetWindowRect(dialog, &r);
        g_versionListPos.x = r.left;
        g_versionListPos.y = r.top;
        DialogPosWrite(kVersionListSection, &g_versionListWritten, &g_versionListPos);
        g_versionListWritten = g_versionListPos;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace terminalcatalogue
