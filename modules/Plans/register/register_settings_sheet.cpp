// The register settings sheet and its pages.
#include "register/register_settings_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "attribute_dialogs.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "docoutput/fixed_text.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "paths.h"
#include "register/plan_list_settings.h"
#include "register/volume_break_dialog.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTab = 1651;
constexpr int kHelp = 2082;
constexpr UINT kResetWidths = 1006;
constexpr int kListItem = 32120;   // the column and plan kind lists of their pages
constexpr COLORREF kSelectedBack = RGB(0, 0, 128);
constexpr COLORREF kFocusedBack = RGB(192, 192, 192);
constexpr COLORREF kOffBack = RGB(228, 228, 228);
constexpr COLORREF kPreviewInk = RGB(255, 0, 0);
constexpr int kPreview = 32111;

const char* const kTemplates[kSettingsTabs] = {"RajzLapBeallitBox", "RajzBeallitBox_I",  "RajzBeallitBox_II",
                                                "RajzBeallitBox_III", "RajzBeallitBox_IV", "RegistryBreakBox",
                                                "RajzTartalomBox",    "RajzListaSetBox"};

// The lists' column widths as built in, and their records kept in "UserList.ini".
const int32_t kColumnWidths[3] = {180, 90, 90};
const int32_t kKindWidths[2] = {120, 260};

struct Sheet {
  PlanListSettings kept{};
  TextAttrib hostText{};
  LineAttrib hostLine{};
  HWND sheet = nullptr;
  HWND page = nullptr;
  HWND list = nullptr;       // the list the rows are drawn in: the page's, or the order dialog's
  HWND pageList = nullptr;   // the page's list while an order dialog shows its own
  int pageIndex = -1;
  HBITMAP select = nullptr;
  int selectWidth = 13, selectHeight = 13;
  ListControlDesc columns = ListCtrlRecordMake("PlanContextList", 3, 850, kListItem, kColumnWidths);
  ListControlDesc kinds = ListCtrlRecordMake("PlanTypeContextList", 2, 853, kListItem, kKindWidths);
  bool filling = false;
  int dragFrom = -1;
};
Sheet g_s;
ToolTipList g_tips;

int g_tab = 0, g_columnRow = 0, g_kindRow = 0;

PlanListSettings& S() { return PlanList(); }

bool ProjectUsable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable;
}

void Enable(HWND page, int id, bool on) { EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE); }
void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Text(HWND page, int id, const char* text) {
  g_s.filling = true;
  SetDlgItemTextA(page, id, text);
  g_s.filling = false;
}
void Number(HWND page, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%-5.2f", value);
  Text(page, id, text);
}
double NumberRead(HWND page, int id, double fallback) {
  char text[32] = "";
  GetDlgItemTextA(page, id, text, sizeof text);
  for (char* c = text; *c; ++c)
    if (*c == ',') *c = '.';
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  return end == text ? fallback : v;
}
template <size_t N>
void TextRead(HWND page, int id, char (&field)[N], int limit) {
  char text[N] = "";
  GetDlgItemTextA(page, id, text, std::min<int>(limit + 1, static_cast<int>(N)));
  if (std::strcmp(text, field) == 0) return;
  std::memset(field, 0, N);
  std::memcpy(field, text, std::strlen(text));
}

// The settings' int fields by page item: the check boxes of the content switches and of
// the contents options.
struct Flag {
  int page, id;
  int32_t PlanListSettings::*field;
};
const Flag kFlags[] = {
    {1, 32101, &PlanListSettings::DuvezidoSzerel}, {1, 32102, &PlanListSettings::TervtipusKulon},
    {1, 32103, &PlanListSettings::MindenValtozas}, {1, 32104, &PlanListSettings::LeptekLapMeret},
    {1, 32105, &PlanListSettings::MindenLapMeret}, {1, 32106, &PlanListSettings::MindenLapArany},
    {1, 32107, &PlanListSettings::MindenMezoUjLap}, {5, 32101, &PlanListSettings::AutomatikBreak},
    {5, 32104, &PlanListSettings::showVolumeCount}, {5, 32112, &PlanListSettings::NexVolumeNewPage},
    {6, 32101, &PlanListSettings::ContextZiradad}, {6, 32102, &PlanListSettings::ContextRefresh},
    {6, 32103, &PlanListSettings::ContextName},
};
int32_t Get(int32_t PlanListSettings::*field) {
  int32_t v;
  std::memcpy(&v, &(S().*field), sizeof v);
  return v;
}
void Set(int32_t PlanListSettings::*field, int32_t v) { std::memcpy(&(S().*field), &v, sizeof v); }

// The distances of the texts page: edit id, its buttons at +100 and +200, field, range.
struct Distance {
  int id;
  double PlanListSettings::*field;
  double low, high;
};
const Distance kDistances[] = {{32102, &PlanListSettings::HeaderDist, 1, 200}, {32104, &PlanListSettings::FieldDist, 1, 200},
                               {32106, &PlanListSettings::FieldDistXpl, 0, 200}, {32108, &PlanListSettings::MainDist, 1, 200},
                               {32110, &PlanListSettings::DataDist, 1, 200}};
double DGet(double PlanListSettings::*field) {
  double v;
  std::memcpy(&v, &(S().*field), sizeof v);
  return v;
}
void DSet(double PlanListSettings::*field, double v) { std::memcpy(&(S().*field), &v, sizeof v); }

// --- the lists ----------------------------------------------------------------------

bool ColumnsPage() { return g_s.pageIndex == 2; }
int Rows() { return ColumnsPage() ? kRegisterColumns : kRegisterKinds; }
int& SelectedRow() { return ColumnsPage() ? g_columnRow : g_kindRow; }
int RecordAt(int row) {
  const int order = ColumnsPage() ? S().columns[row].order : S().kinds[row].order;
  return std::clamp(order, 0, Rows() - 1);
}

void ListFill(HWND list) {
  if (!list) return;
  ListControlDesc& record = ColumnsPage() ? g_s.columns : g_s.kinds;
  ListCtrlRowsReset(list, &record, 0, -1);
  for (int row = 0; row < Rows(); ++row) ListCtrlRowAppend(list, &record, row);
  ListCtrlSelectRow(list, &record, SelectedRow(), 1);
}

void RowFieldsShow(HWND page) {
  const int r = RecordAt(SelectedRow());
  if (ColumnsPage()) {
    const PlanRegisterColumn& c = S().columns[r];
    Check(page, 32101, c.shown);
    Text(page, 32102, c.title);
    Number(page, 32103, c.width);
    Number(page, 32104, c.offset);
  } else {
    const PlanRegisterKind& k = S().kinds[r];
    Check(page, 32101, k.included);
    Text(page, 32102, k.heading);
  }
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->itemID >= static_cast<UINT>(Rows())) return;
  const int row = static_cast<int>(item->itemID);
  const int r = RecordAt(row);
  const bool on = ColumnsPage() ? S().columns[r].shown : S().kinds[r].included;
  COLORREF back = GetSysColor(COLOR_WINDOW), ink = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    back = kSelectedBack;
    ink = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = kFocusedBack;
  } else if (!on) {
    back = kOffBack;
  }
  HDC dc = item->hDC;
  RECT box = item->rcItem;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
  if (g_s.select) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, g_s.select);
    BitBlt(dc, box.left + 2, box.top + (box.bottom - box.top - g_s.selectHeight) / 2, g_s.selectWidth,
           g_s.selectHeight, memory, on ? g_s.selectWidth : 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  const ListControlDesc& record = ColumnsPage() ? g_s.columns : g_s.kinds;
  std::string cells[3];
  if (ColumnsPage()) {
    const PlanRegisterColumn& c = S().columns[r];
    cells[0] = docoutput::FixedText(c.title);
    char text[32];
    std::snprintf(text, sizeof text, "%5.2f [mm]", c.width);
    cells[1] = text;
    std::snprintf(text, sizeof text, "%5.2f [mm]", c.offset);
    cells[2] = text;
  } else {
    cells[0] = docoutput::FixedText(S().kinds[r].shortName);
    cells[1] = docoutput::FixedText(S().kinds[r].heading);
  }
  int x = box.left;
  for (int c = 0; c < record.columnCount && c < 3; ++c) {
    const int width = ListView_GetColumnWidth(item->hwndItem, c);
    RECT cell{x + (c == 0 ? g_s.selectWidth + 6 : 4), box.top, x + width - 2, box.bottom};
    char text[128];
    std::snprintf(text, sizeof text, "%s", cells[c].c_str());
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    x += width;
  }
}

bool Move(int from, int to, bool columns) {
  const int n = columns ? kRegisterColumns : kRegisterKinds;
  if (from < 0 || from >= n || to < 0 || to >= n) {
    MessageBeep(MB_OK);
    return false;
  }
  int32_t order[kRegisterColumns];
  for (int i = 0; i < n; ++i) order[i] = columns ? S().columns[i].order : S().kinds[i].order;
  const int32_t moved = order[from];
  if (from < to)
    for (int i = from; i < to; ++i) order[i] = order[i + 1];
  else
    for (int i = from; i > to; --i) order[i] = order[i - 1];
  order[to] = moved;
  for (int i = 0; i < n; ++i) {
    if (columns)
      S().columns[i].order = order[i];
    else
      S().kinds[i].order = order[i];
  }
  return true;
}

// A row dragged to another position of its list.
void DragEnd(HWND owner, HWND list, LPARAM position) {
  ReleaseCapture();
  const int from = g_s.dragFrom;
  g_s.dragFrom = -1;
  POINT p{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  MapWindowPoints(owner, list, &p, 1);
  LVHITTESTINFO hit{};
  hit.pt = p;
  const int to = ListView_HitTest(list, &hit);
  if (!Move(from, to, ColumnsPage())) return;
  SelectedRow() = to;
  ListFill(list);
}

// A click in the check cell switches the row's column or kind on or off.
void CheckCellClick(HWND page, const NMITEMACTIVATE* click) {
  if (!click || click->iItem < 0 || click->ptAction.x > g_s.selectWidth + 6) return;
  const int r = RecordAt(click->iItem);
  if (ColumnsPage())
    S().columns[r].shown = S().columns[r].shown ? 0 : 1;
  else
    S().kinds[r].included = S().kinds[r].included ? 0 : 1;
  RowFieldsShow(page);
  ListCtrlRedrawVisible(g_s.list);
}

// A double click in a text cell edits it in place: the page's edit of the cell follows
// the typing, and its change takes the text into the settings as a typed one does.
struct CellEditor {
  int column;
  int item;   // the page's edit of the cell
  int size;   // the text's buffer: its length and the zero
};
const CellEditor kColumnCells[] = {{0, 32102, 17}, {1, 32103, 15}, {2, 32104, 11}};
const CellEditor kKindCells[] = {{1, 32102, 72}};

void CellEdit(HWND page, const NMITEMACTIVATE* click) {
  if (!click || click->iItem < 0 || click->iItem >= Rows() || !g_s.list) return;
  if (click->iSubItem == 0 && click->ptAction.x <= g_s.selectWidth + 6) return;  // the check cell
  const CellEditor* cells = ColumnsPage() ? kColumnCells : kKindCells;
  const int count = ColumnsPage() ? 3 : 1;
  for (int i = 0; i < count; ++i) {
    if (cells[i].column != click->iSubItem) continue;
    if (click->iItem != SelectedRow()) {
      SelectedRow() = click->iItem;
      RowFieldsShow(page);
    }
    ListControlDesc& record = ColumnsPage() ? g_s.columns : g_s.kinds;
    record.currentRow = SelectedRow();
    record.rowCount = Rows();
    char text[72] = "";
    GetDlgItemTextA(page, cells[i].item, text, cells[i].size);
    int32_t move = 0;
    ListCtrlTextEditorRun(page, g_s.list, &record, cells[i].column, text, cells[i].size, cells[i].item, 1, nullptr,
                          &move);
    ListCtrlRedrawVisible(g_s.list);
    return;
  }
}

bool ListNotify(HWND page, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != kListItem) return false;
  if (n->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if ((change->uNewState & LVIS_SELECTED) && change->iItem >= 0 && change->iItem < Rows()) {
      SelectedRow() = change->iItem;
      RowFieldsShow(page);
    }
    return true;
  }
  if (n->code == NM_CLICK) {
    CheckCellClick(page, reinterpret_cast<const NMITEMACTIVATE*>(n));
    return true;
  }
  if (n->code == NM_DBLCLK) {
    CellEdit(page, reinterpret_cast<const NMITEMACTIVATE*>(n));
    return true;
  }
  if (n->code == LVN_BEGINDRAG) {
    g_s.dragFrom = reinterpret_cast<const NMLISTVIEW*>(n)->iItem;
    SetCapture(page);
    return true;
  }
  return false;
}

// --- the pages ----------------------------------------------------------------------

void PreviewShow(HWND page) { Text(page, kPreview, VolumePreviewText().c_str()); }

// The volume heading preview: red on white.
INT_PTR PreviewColours(HDC dc, HWND control) {
  if (g_s.pageIndex != 5 || GetDlgCtrlID(control) != kPreview) return 0;
  SetTextColor(dc, kPreviewInk);
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
}

// The lists' rows are as high as the check image.
bool RowMeasure(MEASUREITEMSTRUCT* measure) {
  if (!measure || measure->CtlType != ODT_LISTVIEW) return false;
  measure->itemHeight = static_cast<UINT>(g_s.selectHeight);
  return true;
}

void BreakPageEnable(HWND page) {
  const bool automatic = S().AutomatikBreak != 0;
  Enable(page, 32102, automatic);
  Enable(page, 32103, automatic);
  Enable(page, 32203, automatic && S().MaxVolumePages < 5000);
  Enable(page, 32303, automatic && S().MaxVolumePages > 50);
  Enable(page, 32105, S().showVolumeCount != 0);
  Enable(page, 32106, S().showVolumeCount != 0);
}

void PagesVolumeShow(HWND page) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(S().MaxVolumePages));
  Text(page, 32103, text);
  BreakPageEnable(page);
}

void PageEnable(HWND page) {
  switch (g_s.pageIndex) {
    case 0: {
      const bool turned = S().PageScape == 0 && ProjectUsable();
      Enable(page, 32103, turned);
      Enable(page, 32104, turned);
      break;
    }
    case 1:
      Enable(page, 32111, S().DuvezidoSzerel != 0);
      Enable(page, 32112, S().DuvezidoSzerel != 0);
      break;
    case 5: BreakPageEnable(page); break;
    default: break;
  }
}

void PageInit(HWND page) {
  PlanListSettings& s = S();
  for (const Flag& f : kFlags)
    if (f.page == g_s.pageIndex) Check(page, f.id, Get(f.field) != 0);
  switch (g_s.pageIndex) {
    case 0:
      CheckRadioButton(page, 32101, 32102, s.PageScape ? 32102 : 32101);
      CheckRadioButton(page, 32103, 32104, s.PageStep ? 32104 : 32103);
      break;
    case 1:
      SendDlgItemMessageA(page, 32110, EM_LIMITTEXT, 71, 0);
      SendDlgItemMessageA(page, 32112, EM_LIMITTEXT, 71, 0);
      Text(page, 32110, s.HeadLine);
      Text(page, 32112, s.FittingPlans);
      break;
    case 2:
    case 4: {
      ListControlDesc& record = ColumnsPage() ? g_s.columns : g_s.kinds;
      g_s.list = ListCtrlColumnsCreate(page, ModuleResourceInstance(), &record, kUserListIni);
      SendDlgItemMessageA(page, 32102, EM_LIMITTEXT, ColumnsPage() ? 16 : 71, 0);
      if (ColumnsPage()) {
        SendDlgItemMessageA(page, 32103, EM_LIMITTEXT, 14, 0);
        SendDlgItemMessageA(page, 32104, EM_LIMITTEXT, 10, 0);
      }
      ListFill(g_s.list);
      RowFieldsShow(page);
      break;
    }
    case 3:
      for (const Distance& d : kDistances) {
        SendDlgItemMessageA(page, d.id, EM_LIMITTEXT, 6, 0);
        Number(page, d.id, DGet(d.field));
      }
      break;
    case 5:
      SendDlgItemMessageA(page, 32103, EM_LIMITTEXT, 4, 0);
      SendDlgItemMessageA(page, 32106, EM_LIMITTEXT, 20, 0);
      SendDlgItemMessageA(page, 32108, EM_LIMITTEXT, 71, 0);
      SendDlgItemMessageA(page, 32110, EM_LIMITTEXT, 71, 0);
      Text(page, 32106, s.BreakSeparator);
      Text(page, 32108, s.BreakPreText);
      Text(page, 32110, s.BreakPostText);
      PagesVolumeShow(page);
      PreviewShow(page);
      break;
    case 7:
      SendDlgItemMessageA(page, 32102, EM_LIMITTEXT, 6, 0);
      Number(page, 32102, PlanListValueDelta());
      g_tips = ToolTipList{};
      SetToolTipWindow(&g_tips, page, 32110, 22801, 1);
      SetToolTipWindow(&g_tips, page, 32111, 22802, 1);
      break;
    default: break;
  }
  PageEnable(page);
}

// The distances and the step validated into their ranges as the page closes.
void PageClose(HWND page) {
  if (g_s.pageIndex == 3)
    for (const Distance& d : kDistances) DSet(d.field, std::clamp(NumberRead(page, d.id, DGet(d.field)), d.low, d.high));
  if (g_s.pageIndex == 7) PlanListValueDelta() = std::clamp(NumberRead(page, 32102, PlanListValueDelta()), 0.05, 100.0);
  if ((g_s.pageIndex == 2 || g_s.pageIndex == 4) && g_s.list) ListCtrlColumnWidthsSave(&g_s.list, ColumnsPage() ? &g_s.columns : &g_s.kinds, kUserListIni);
  g_s.list = nullptr;
}

void ColumnNumberStep(HWND page, int edit, double PlanRegisterColumn::*field, double step) {
  PlanRegisterColumn& c = S().columns[RecordAt(SelectedRow())];
  double v;
  std::memcpy(&v, &(c.*field), sizeof v);
  v = std::clamp(std::clamp(NumberRead(page, edit, v), 0.0, 200.0) + step, 0.0, 200.0);
  std::memcpy(&(c.*field), &v, sizeof v);
  Number(page, edit, v);
  ListCtrlRedrawVisible(g_s.list);
}

void AttributeEdit(HWND page, int id) {
  PlanListSettings& s = S();
  TextAttrib* texts[] = {&s.headerText, &s.fieldText, &s.mainText, &s.dataText};
  const int textIds[] = {32101, 32103, 32107, 32109};
  for (int i = 0; i < 4; ++i) {
    if (textIds[i] != id) continue;
    TextAttrib a;
    std::memcpy(&a, texts[i], sizeof a);
    PutTextAttrib(&a);
    if (SetTextAttrib(page) != 0) {
      GetTextAttrib(&a);
      std::memcpy(texts[i], &a, sizeof a);
    }
    return;
  }
  LineAttrib* line = id == 32111 ? &s.headingLine : &s.rowLine;
  LineAttrib a;
  std::memcpy(&a, line, sizeof a);
  PutLineAttrib(&a);
  if (SetLineAttrib(page) != 0) {
    GetLineAttrib(&a);
    std::memcpy(line, &a, sizeof a);
  }
}

bool EditChange(HWND page, int id) {
  PlanListSettings& s = S();
  switch (g_s.pageIndex) {
    case 1:
      if (id == 32110) TextRead(page, id, s.HeadLine, 71);
      if (id == 32112) TextRead(page, id, s.FittingPlans, 71);
      return true;
    case 2: {
      PlanRegisterColumn& c = s.columns[RecordAt(SelectedRow())];
      if (id == 32102) TextRead(page, id, c.title, 16);
      if (id == 32103) c.width = std::clamp(NumberRead(page, id, c.width), 0.0, 200.0);
      if (id == 32104) c.offset = std::clamp(NumberRead(page, id, c.offset), 0.0, 200.0);
      ListCtrlRedrawVisible(g_s.list);
      return true;
    }
    case 4:
      if (id == 32102) TextRead(page, id, s.kinds[RecordAt(SelectedRow())].heading, 71);
      ListCtrlRedrawVisible(g_s.list);
      return true;
    case 5: {
      const std::string before = VolumePreviewText();
      if (id == 32103) s.MaxVolumePages = std::clamp(static_cast<int32_t>(NumberRead(page, id, s.MaxVolumePages)), 50, 5000);
      if (id == 32106) TextRead(page, id, s.BreakSeparator, 20);
      if (id == 32108) TextRead(page, id, s.BreakPreText, 71);
      if (id == 32110) TextRead(page, id, s.BreakPostText, 71);
      if (VolumePreviewText() != before) PreviewShow(page);
      BreakPageEnable(page);
      return true;
    }
    default: return false;
  }
}

bool PageCommand(HWND page, int id, int code) {
  PlanListSettings& s = S();
  if (code == EN_CHANGE) return g_s.filling ? true : EditChange(page, id);
  for (const Flag& f : kFlags) {
    if (f.page != g_s.pageIndex || f.id != id) continue;
    Set(f.field, Get(f.field) ? 0 : 1);
    Check(page, id, Get(f.field) != 0);
    if (g_s.pageIndex == 5 && id == 32104) PreviewShow(page);
    PageEnable(page);
    return true;
  }
  switch (g_s.pageIndex) {
    case 0:
      if (id == 32101 || id == 32102) s.PageScape = id == 32102 ? 1 : 0;
      if (id == 32103 || id == 32104) s.PageStep = id == 32104 ? 1 : 0;
      PageEnable(page);
      return true;
    case 2:
      if (id == 32101) {
        PlanRegisterColumn& c = s.columns[RecordAt(SelectedRow())];
        c.shown = c.shown ? 0 : 1;
        ListCtrlRedrawVisible(g_s.list);
        return true;
      }
      if (id == 32203 || id == 32303)
        ColumnNumberStep(page, 32103, &PlanRegisterColumn::width, id == 32203 ? PlanListValueDelta() : -PlanListValueDelta());
      if (id == 32204 || id == 32304)
        ColumnNumberStep(page, 32104, &PlanRegisterColumn::offset, id == 32204 ? PlanListValueDelta() : -PlanListValueDelta());
      if (id == 32105) {
        const int kept = g_columnRow;
        if (DialogBoxParamA(ModuleResourceInstance(), "ListaRendezesBox", page, ColumnOrderDlgProc, 0) != IDOK)
          g_columnRow = kept;
        ListFill(g_s.list);
        RowFieldsShow(page);
      }
      return true;
    case 3:
      if (id == 32101 || id == 32103 || id == 32107 || id == 32109 || id == 32111 || id == 32112) {
        AttributeEdit(page, id);
        return true;
      }
      for (const Distance& d : kDistances) {
        if (id != d.id + 100 && id != d.id + 200) continue;
        const double step = id == d.id + 100 ? PlanListValueDelta() : -PlanListValueDelta();
        const double v = std::clamp(std::clamp(NumberRead(page, d.id, DGet(d.field)), d.low, d.high) + step, d.low, d.high);
        DSet(d.field, v);
        Number(page, d.id, v);
        return true;
      }
      return false;
    case 4:
      if (id == 32101) {
        PlanRegisterKind& k = s.kinds[RecordAt(SelectedRow())];
        k.included = k.included ? 0 : 1;
        ListCtrlRedrawVisible(g_s.list);
        return true;
      }
      if (id == 32105) {
        const int kept = g_kindRow;
        if (DialogBoxParamA(ModuleResourceInstance(), "TypeRendezesBox", page, PlanTypeOrderDlgProc, 0) != IDOK)
          g_kindRow = kept;
        ListFill(g_s.list);
        RowFieldsShow(page);
      }
      return true;
    case 5:
      if (id == 32203 || id == 32303) {
        s.MaxVolumePages = std::clamp(s.MaxVolumePages + (id == 32203 ? 1 : -1), 50, 5000);
        PagesVolumeShow(page);
      }
      if (id == 32113) VolumeBreakDialog(page);
      return true;
    case 7:
      if (id == 32202 || id == 32302) {
        PlanListValueDelta() = std::clamp(NumberRead(page, 32102, PlanListValueDelta()) + (id == 32202 ? 0.5 : -0.5), 0.05, 100.0);
        Number(page, 32102, PlanListValueDelta());
      }
      if (id == 32101) PlanListSettingsReset();
      if (id == 32110) PlanRegisterTemplateFile(page, 1831);
      if (id == 32111) PlanRegisterTemplateFile(page, 1830);
      return true;
    default: return false;
  }
}

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_s.pageIndex == 7 && message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, page, message, wParam, lParam))
    return FALSE;
  switch (message) {
    case WM_INITDIALOG: PageInit(page); return TRUE;
    case WM_COMMAND: return PageCommand(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return ListNotify(page, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_MEASUREITEM: return RowMeasure(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_CTLCOLORSTATIC: return PreviewColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_LBUTTONUP:
      if (g_s.dragFrom >= 0 && g_s.list) DragEnd(page, g_s.list, lParam);
      return TRUE;
    case WM_DESTROY: PageClose(page); return FALSE;
    default: return FALSE;
  }
}

void PageShow(HWND sheet, int index) {
  if (g_s.page) DestroyWindow(g_s.page);
  g_s.page = CreatePlanSettingsPages(GetDlgItem(sheet, kTab), index);
  g_tab = index;
}

void SheetHelp() {
  char help[260] = "";
  SetSystemHelpName("Register", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(g_tab + 1));
}

void SheetEnd(HWND dialog, bool ok) {
  if (g_s.page) DestroyWindow(g_s.page);
  g_s.page = nullptr;
  PutTextAttrib(&g_s.hostText);
  PutLineAttrib(&g_s.hostLine);
  if (!ok) PlanList() = g_s.kept;
  if (g_s.select) DeleteObject(g_s.select);
  g_s.select = nullptr;
  EndDialog(dialog, ok ? IDOK : 0);
}

// The order dialogs: the list alone for dragging.
INT_PTR OrderDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, int pageIndex) {
  switch (message) {
    case WM_INITDIALOG: {
      g_s.pageIndex = pageIndex;
      ListControlDesc& record = ColumnsPage() ? g_s.columns : g_s.kinds;
      g_s.pageList = g_s.list;
      g_s.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserListIni);
      ListFill(g_s.list);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && static_cast<int>(n->idFrom) == kListItem && n->code == LVN_BEGINDRAG) {
        g_s.dragFrom = reinterpret_cast<const NMLISTVIEW*>(n)->iItem;
        SetCapture(dialog);
        return TRUE;
      }
      if (n && static_cast<int>(n->idFrom) == kListItem && n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if ((change->uNewState & LVIS_SELECTED) && change->iItem >= 0) SelectedRow() = change->iItem;
        return TRUE;
      }
      return FALSE;
    }
    case WM_DRAWITEM: RowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_MEASUREITEM: return RowMeasure(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_LBUTTONUP:
      if (g_s.dragFrom >= 0 && g_s.list) DragEnd(dialog, g_s.list, lParam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ListCtrlColumnWidthsSave(&g_s.list, ColumnsPage() ? &g_s.columns : &g_s.kinds, kUserListIni);
        // The page's list is the sheet's again.
        g_s.list = g_s.pageList;
        g_s.pageList = nullptr;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

int& SettingsSheetTab() { return g_tab; }

std::string VolumePreviewText() {
  const PlanListSettings& s = S();
  std::string text = docoutput::FixedText(s.BreakPreText) + "x";
  if (s.showVolumeCount) text += docoutput::FixedText(s.BreakSeparator) + "y";
  return text + docoutput::FixedText(s.BreakPostText);
}

bool ColumnMove(int from, int to) { return Move(from, to, true); }
bool PlanTypeMove(int from, int to) { return Move(from, to, false); }

void ColumnRowDraw(const DRAWITEMSTRUCT* item) {
  g_s.pageIndex = 2;
  RowDraw(item);
}
void PlanTypeRowDraw(const DRAWITEMSTRUCT* item) {
  g_s.pageIndex = 4;
  RowDraw(item);
}

HWND CreatePlanSettingsPages(HWND tab, int index) {
  if (index < 0 || index >= kSettingsTabs) return nullptr;
  g_s.pageIndex = index;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), kTemplates[index], tab, SettingsPageProc, 0);
  TabPagePlace(tab, page);
  return page;
}

INT_PTR CALLBACK ColumnOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const int kept = g_s.pageIndex;
  const INT_PTR result = OrderDialog(dialog, message, wParam, lParam, 2);
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) g_s.pageIndex = kept;
  return result;
}

INT_PTR CALLBACK PlanTypeOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const int kept = g_s.pageIndex;
  const INT_PTR result = OrderDialog(dialog, message, wParam, lParam, 4);
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) g_s.pageIndex = kept;
  return result;
}

INT_PTR CALLBACK PlanSettingsSheetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_s.sheet = dialog;
      g_s.kept = PlanList();
      GetTextAttrib(&g_s.hostText);
      GetLineAttrib(&g_s.hostLine);
      g_s.select = LoadBitmapA(ModuleResourceInstance(), "Select");
      BITMAP b{};
      if (g_s.select && GetObjectA(g_s.select, sizeof b, &b)) {
        g_s.selectWidth = b.bmWidth / 2;
        g_s.selectHeight = b.bmHeight;
      }
      SetDlgSysMenu(dialog);
      TabItemsInsert(dialog, ModuleResourceInstance(), kTab, kSettingsTabs, 800);
      SendDlgItemMessageA(dialog, kTab, TCM_SETCURSEL, static_cast<WPARAM>(g_tab), 0);
      PageShow(dialog, g_tab);
      return TRUE;
    }
    case WM_NOTIFY: {
      // The page of the tab chosen, and the tab's tooltip: the module's string 810 on.
      TabNotifyHandle(&g_s.page, ModuleResourceInstance(), kTab, reinterpret_cast<const NMHDR*>(lParam), &g_tab,
                      CreatePlanSettingsPages, 810);
      return TRUE;
    }
    case WM_HELP: SheetHelp(); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kResetWidths || wParam == kResetWidths) {
        if (g_s.list && g_tab == 2) ListCtrlColumnWidthsSet(g_s.list, kColumnWidths, 3);
        if (g_s.list && g_tab == 4) ListCtrlColumnWidthsSet(g_s.list, kKindWidths, 2);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kHelp: SheetHelp(); return TRUE;
        case IDOK: SheetEnd(dialog, true); return TRUE;
        case IDCANCEL: SheetEnd(dialog, false); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR RegisterSettingsSheet(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "GeneralasBeallitBox", owner, PlanSettingsSheetDlgProc, 0);
}
