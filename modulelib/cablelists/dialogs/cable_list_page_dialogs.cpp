// The tabbed option dialogs of the HTML page and the Excel workbook: font, colours and
// grid on the dialog, the switches and widths of every list's columns on pages made when
// their tab is chosen. Both edit one working copy of the record; OK keeps their part.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "cable_list_option_dialogs.h"
#include "cablelists/cable_list_settings.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/step_buttons.h"
#include "docoutput/list_choosers.h"
#include "volmarkmain.h"
#include "win32_excel.h"

using namespace modulekit;

namespace cablelists {

namespace {

constexpr char kHelpName[] = "CablePlan";
constexpr int kTabs = 1651, kFontFace = 29559, kFontSize = 29560, kFontButton = 1616, kGrid = 29561;
constexpr int kTableHeader = 32101, kHeaderColour = 29562, kHeadLineColour = 29563, kDataColour = 29564;
constexpr int kCheckBase = 32100, kUpBase = 32200, kDownBase = 32300, kWidthBase = 32400;
// The pages' step buttons: up and down for columns 1..11.
constexpr StepButtonIds kPageStepButtons{kUpBase + 1, kUpBase + 11, kDownBase + 1, kDownBase + 11};

// ---- the working copy: fields reached by their offset, the record being packed ----

CableListSettings g_work;

int32_t WorkInt(ptrdiff_t at) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&g_work) + at, sizeof v);
  return v;
}
void WorkIntSet(ptrdiff_t at, int32_t v) { std::memcpy(reinterpret_cast<uint8_t*>(&g_work) + at, &v, sizeof v); }

// ---- the pages ----

// One column of a page: the n of its controls, its switch (-1: always written) and its
// width (-1: none).
struct ColumnControl {
  int n;
  ptrdiff_t switchAt, widthAt;
};

struct PageLayout {
  const ColumnControl* columns;
  int count;
  int32_t minimum, maximum;
  bool placeTable;
};

constexpr ptrdiff_t At(size_t base, int index) { return static_cast<ptrdiff_t>(base) + 4 * index; }
#define FIELD(name) offsetof(CableListSettings, name)

constexpr ColumnControl kPlaceColumns[] = {
    {2, At(FIELD(placeSwitch), kPlaceCableNumber), At(FIELD(placeWidth), 0)},
    {3, At(FIELD(placeSwitch), kPlaceCableIndent), At(FIELD(placeWidth), 1)},
    {4, -1, At(FIELD(placeWidth), 2)},
    {5, -1, At(FIELD(placeWidth), 3)},
    {6, At(FIELD(placeSwitch), kPlacePalceComment), At(FIELD(placeWidth), 4)},
    {7, At(FIELD(placeSwitch), kPlaceCableABC), At(FIELD(placeWidth), 5)},
    {8, At(FIELD(placeSwitch), kPlaceCableType), At(FIELD(placeWidth), 6)},
    {9, At(FIELD(placeSwitch), kPlaceCableConstruct), At(FIELD(placeWidth), 7)},
    {10, At(FIELD(placeSwitch), kPlaceCableLonge), At(FIELD(placeWidth), 8)},
    {11, At(FIELD(placeSwitch), kPlaceCableComment), At(FIELD(placeWidth), 9)},
    {15, At(FIELD(placeSwitch), kPlaceFieldAndPalce), -1}};

// The cable list's columns of one group (switches and widths at these offsets).
#define LIST_COLUMNS(sw, w)                                                                          \
  {{1, At(FIELD(sw), kSwitchList), At(FIELD(w), kWidthList)},                                         \
   {2, At(FIELD(sw), kSwitchCableNumber), At(FIELD(w), kWidthCableNumber)},                           \
   {3, -1, At(FIELD(w), kWidthCableIndent)},                                                          \
   {4, -1, At(FIELD(w), kWidthCableField)},                                                           \
   {5, -1, At(FIELD(w), kWidthCablePlace)},                                                           \
   {6, At(FIELD(sw), kSwitchPalceComment), At(FIELD(w), kWidthPalceComment)},                         \
   {7, At(FIELD(sw), kSwitchCableABC), At(FIELD(w), kWidthCableABC)},                                 \
   {8, At(FIELD(sw), kSwitchCableType), At(FIELD(w), kWidthCableType)},                               \
   {9, At(FIELD(sw), kSwitchCableConstruct), At(FIELD(w), kWidthCableConstruct)},                     \
   {10, At(FIELD(sw), kSwitchCableLonge), At(FIELD(w), kWidthCableLonge)},                            \
   {11, At(FIELD(sw), kSwitchCableComment), At(FIELD(w), kWidthCableComment)},                        \
   {15, At(FIELD(sw), kSwitchFieldAndPalce), -1}}
constexpr ColumnControl kHtmlColumns[] = LIST_COLUMNS(htmlSwitch, htmlWidth);
constexpr ColumnControl kXlsColumns[] = LIST_COLUMNS(xlsSwitch, xlsWidth);
#undef LIST_COLUMNS

constexpr ptrdiff_t Summary(size_t group, size_t member, int index) {
  return static_cast<ptrdiff_t>(group + member) + 4 * index;
}
#define SUMMARY(group, member, i) Summary(FIELD(group), offsetof(CableListSummaryWidths, member), i)
#define THREE_WIDTHS(group, member) \
  {{1, -1, SUMMARY(group, member, 0)}, {2, -1, SUMMARY(group, member, 1)}, {3, -1, SUMMARY(group, member, 2)}}
constexpr ColumnControl kHtmlQuantity[] = THREE_WIDTHS(htmlSummary, quantity);
constexpr ColumnControl kXlsQuantity[] = THREE_WIDTHS(xlsSummary, quantity);
constexpr ColumnControl kHtmlEnds[] = THREE_WIDTHS(htmlSummary, ends);
constexpr ColumnControl kXlsEnds[] = THREE_WIDTHS(xlsSummary, ends);
#undef THREE_WIDTHS
#define OPTICAL(group)                                                                               \
  {{1, -1, SUMMARY(group, optical, 0)},                                                              \
   {2, -1, SUMMARY(group, optical, 1)},                                                              \
   {3, Summary(FIELD(group), offsetof(CableListSummaryWidths, steckerDescription), 0), SUMMARY(group, optical, 2)}, \
   {4, -1, SUMMARY(group, optical, 3)}}
constexpr ColumnControl kHtmlOptical[] = OPTICAL(htmlSummary);
constexpr ColumnControl kXlsOptical[] = OPTICAL(xlsSummary);
#undef OPTICAL
#undef SUMMARY
#undef FIELD

constexpr int32_t kHtmlMin = 20, kHtmlMax = 500, kXlsMin = 10, kXlsMax = 200;

template <size_t N>
constexpr PageLayout Page(const ColumnControl (&columns)[N], bool html, bool placeTable = false) {
  return {columns, static_cast<int>(N), html ? kHtmlMin : kXlsMin, html ? kHtmlMax : kXlsMax, placeTable};
}

const ColumnControl* Column(const PageLayout& layout, int n) {
  for (int i = 0; i < layout.count; ++i)
    if (layout.columns[i].n == n) return &layout.columns[i];
  return nullptr;
}

bool SwitchedOn(const ColumnControl& c) { return c.switchAt < 0 || WorkInt(c.switchAt) != 0; }

// The width shown in its edit, the edit and its spin buttons enabled together, the
// buttons only while the value can still move their way.
void WidthShow(HWND page, const PageLayout& layout, const ColumnControl& c, bool enabled) {
  if (c.widthAt < 0) return;
  const int32_t value = WorkInt(c.widthAt);
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  SetDlgItemTextA(page, kWidthBase + c.n, text);
  EnableWindow(GetDlgItem(page, kWidthBase + c.n), enabled ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kUpBase + c.n), enabled && value < layout.maximum ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kDownBase + c.n), enabled && value > layout.minimum ? TRUE : FALSE);
}

void PageInit(HWND page, const PageLayout& layout) {
  for (int i = 0; i < layout.count; ++i) {
    const ColumnControl& c = layout.columns[i];
    CheckDlgButton(page, kCheckBase + c.n, SwitchedOn(c) ? BST_CHECKED : BST_UNCHECKED);
    if (c.switchAt < 0) EnableWindow(GetDlgItem(page, kCheckBase + c.n), FALSE);
    // The designation's width of the mounting place table can be set whatever its switch.
    WidthShow(page, layout, c, SwitchedOn(c) || (layout.placeTable && c.n == 3));
  }
}

void SwitchSet(HWND page, const PageLayout& layout, const ColumnControl& c, bool on) {
  WorkIntSet(c.switchAt, on ? 1 : 0);
  CheckDlgButton(page, kCheckBase + c.n, on ? BST_CHECKED : BST_UNCHECKED);
  WidthShow(page, layout, c, on);
}

void SwitchToggle(HWND page, const PageLayout& layout, const ColumnControl& c) {
  if (c.switchAt < 0) return;
  const bool on = WorkInt(c.switchAt) == 0;
  SwitchSet(page, layout, c, on);
  // The mounting place table names its cables by number or designation, at least one.
  if (on || !layout.placeTable || (c.n != 2 && c.n != 3)) return;
  const ColumnControl* other = Column(layout, c.n == 2 ? 3 : 2);
  if (other && WorkInt(other->switchAt) == 0) SwitchSet(page, layout, *other, true);
}

int32_t Typed(HWND page, int edit) {
  char text[16] = "";
  GetDlgItemTextA(page, edit, text, sizeof text);
  return std::atoi(text);
}

// Typing keeps the number as it stands; leaving the edit brings it to the range, with a
// beep at its upper bound as above it.
void WidthEdited(HWND page, const PageLayout& layout, const ColumnControl& c, int code) {
  if (c.widthAt < 0) return;
  if (code == EN_CHANGE) {
    WorkIntSet(c.widthAt, Typed(page, kWidthBase + c.n));
    return;
  }
  if (code != EN_KILLFOCUS) return;
  int32_t value = Typed(page, kWidthBase + c.n);
  if (value < layout.minimum || value >= layout.maximum) {
    value = value < layout.minimum ? layout.minimum : layout.maximum;
    MessageBeep(0);
  }
  WorkIntSet(c.widthAt, value);
  WidthShow(page, layout, c, true);
}

void WidthStep(HWND page, const PageLayout& layout, const ColumnControl& c, int direction) {
  if (c.widthAt < 0) return;
  const int32_t step = std::clamp<int32_t>(g_work.StepDelta, 1, 10);
  const int32_t value = std::clamp(WorkInt(c.widthAt) + direction * step, layout.minimum, layout.maximum);
  WorkIntSet(c.widthAt, value);
  WidthShow(page, layout, c, true);
}

INT_PTR PageProc(const PageLayout& layout, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: PageInit(page, layout); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (const ColumnControl* c = Column(layout, id - kCheckBase)) SwitchToggle(page, layout, *c);
      else if (const ColumnControl* w = Column(layout, id - kWidthBase)) WidthEdited(page, layout, *w, HIWORD(wParam));
      else if (const ColumnControl* u = Column(layout, id - kUpBase)) WidthStep(page, layout, *u, 1);
      else if (const ColumnControl* d = Column(layout, id - kDownBase)) WidthStep(page, layout, *d, -1);
      return TRUE;
    }
    default: return StepButtonsMessage(page, message, wParam, lParam, kPageStepButtons) ? TRUE : FALSE;
  }
}

// ---- the two dialogs ----

struct PageTab {
  const char* templateName;
  DLGPROC procedure;
};
constexpr PageTab kHtmlPages[] = {{"SetCableList_Set0_HTMLBox", PlaceTablePageProc},
                                  {"SetCableList_Set1_XLSBox", HtmlColumnsPageProc},
                                  {"SetCableList_Set2_XLSBox", HtmlQuantityPageProc},
                                  {"SetCableList_Set3_XLSBox", HtmlEndsPageProc},
                                  {"SetCableList_Set4_XLSBox", HtmlOpticalPageProc}};
constexpr PageTab kXlsPages[] = {{"SetCableList_Set1_XLSBox", XlsColumnsPageProc},
                                 {"SetCableList_Set2_XLSBox", XlsQuantityPageProc},
                                 {"SetCableList_Set3_XLSBox", XlsEndsPageProc},
                                 {"SetCableList_Set4_XLSBox", XlsOpticalPageProc}};

struct DialogLayout {
  bool html;
  int tabs;
  int32_t firstTitle, firstTip, helpTopic;
  int32_t& (*rememberedTab)();
  TabPageCreate create;
  size_t from, to;  // the record's part the dialog edits
};

const DialogLayout kHtmlDialog{true, 5, 839, 849, 203, HtmlListRememberedTab, CreateHtmlListPage,
                             offsetof(CableListSettings, htmlFontName), offsetof(CableListSettings, xlsFontName)};
const DialogLayout kXlsDialog{false, 4, 840, 850, 202, XlsListRememberedTab, CreateXlsListPage,
                            offsetof(CableListSettings, xlsFontName), offsetof(CableListSettings, csvDelemiter)};

HWND g_page = nullptr;

HWND PageCreate(HWND tabControl, int32_t tab, const PageTab* pages, int count) {
  if (!tabControl || tab < 0 || tab >= count) return nullptr;
  HWND page = CreateDialogParamA(ModuleResourceInstance(), pages[tab].templateName, tabControl, pages[tab].procedure, 0);
  TabPagePlace(tabControl, page);
  return page;
}

void FontShow(HWND dialog, const DialogLayout& layout) {
  char face[33] = {};
  std::memcpy(face, layout.html ? g_work.htmlFontName : g_work.xlsFontName, 32);
  SetDlgItemTextA(dialog, kFontFace, face);
  char size[8];
  std::snprintf(size, sizeof size, "%i", layout.html ? g_work.htmlFontSize : g_work.xlsFontSize);
  SetDlgItemTextA(dialog, kFontSize, size);
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void DialogInit(HWND dialog, const DialogLayout& layout) {
  DialogPlaceRightOfAnchor(dialog);
  g_work = CableListSet();
  FontShow(dialog, layout);
  Check(dialog, kGrid, (layout.html ? g_work.htmlGrid : g_work.xlsGrid) != 0);
  if (layout.html) Check(dialog, kTableHeader, g_work.htmlTableHeader != 0);
  HWND tabs = TabItemsInsert(dialog, CableListResources(), kTabs, layout.tabs, layout.firstTitle);
  int32_t& tab = layout.rememberedTab();
  if (tab < 0 || tab >= layout.tabs) tab = 0;
  TabCtrl_SetCurSel(tabs, tab);
  g_page = layout.create(tabs, tab);
}

// The HTML colours are RGB values of the record, the Excel ones palette entries.
uint32_t HtmlColour(int id) {
  return id == kHeaderColour ? g_work.htmlHeaderColor : id == kHeadLineColour ? g_work.htmlHeadLineColor
                                                                                : g_work.htmlDataColor;
}

void HtmlColourChoose(HWND dialog, int id) {
  int32_t colour = static_cast<int32_t>(HtmlColour(id));
  if (SetColor(dialog, &colour, 0) != 0) return;
  const auto chosen = static_cast<uint32_t>(colour);
  if (id == kHeaderColour) g_work.htmlHeaderColor = chosen;
  else if (id == kHeadLineColour) g_work.htmlHeadLineColor = chosen;
  else g_work.htmlDataColor = chosen;
  InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

// The system font chooser over the dialog's face name and size.
void FontChoose(HWND dialog, const DialogLayout& layout) {
  char face[32];
  std::memcpy(face, layout.html ? g_work.htmlFontName : g_work.xlsFontName, sizeof face);
  int8_t size = static_cast<int8_t>(layout.html ? g_work.htmlFontSize : g_work.xlsFontSize);
  if (!docoutput::ChooseFontDialog(dialog, face, &size)) return;
  std::memcpy(layout.html ? g_work.htmlFontName : g_work.xlsFontName, face, sizeof face);
  (layout.html ? g_work.htmlFontSize : g_work.xlsFontSize) = static_cast<uint8_t>(size);
}

// The palette chooser over the header's or the data's cell colour. The record keeps
// "no colour" as the first number past the palette, the chooser as -1.
void XlsColourChoose(HWND dialog, int id) {
  const int32_t kept = id == kHeaderColour ? g_work.xlsHeaderColor : g_work.xlsDataColor;
  int32_t colour = kept >= 0 && kept < kXlsNoColour ? kept : -1;
  if (docoutput::ShowExcelColorDialog(dialog, ModuleResourceInstance(), &colour) != 1) return;
  if (colour < 0) colour = kXlsNoColour;
  if (id == kHeaderColour) g_work.xlsHeaderColor = colour;
  else g_work.xlsDataColor = colour;
  InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

COLORREF XlsColour(int id) {
  return docoutput::ExcelPaletteColour(id == kHeaderColour ? g_work.xlsHeaderColor : g_work.xlsDataColor);
}

// A framed sample of the button's colour, greyed with the button.
void ColourSamplePaint(const DRAWITEMSTRUCT* item, COLORREF colour) {
  RECT r = item->rcItem;
  HBRUSH frame = CreateSolidBrush((item->itemState & ODS_DISABLED) ? 0x808080 : 0);
  FrameRect(item->hDC, &r, frame);
  DeleteObject(frame);
  const LONG inset = (item->itemState & ODS_SELECTED) ? 3 : 2;
  r = {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  HBRUSH fill = CreateSolidBrush(colour);
  FillRect(item->hDC, &r, fill);
  DeleteObject(fill);
}

bool ColourButton(const DialogLayout& layout, int id) {
  return id == kHeaderColour || id == kDataColour || (layout.html && id == kHeadLineColour);
}

void DialogCommand(HWND dialog, const DialogLayout& layout, int id) {
  if (ColourButton(layout, id)) {
    if (layout.html) HtmlColourChoose(dialog, id);
    else XlsColourChoose(dialog, id);
    return;
  }
  switch (id) {
    case kFontButton:
      FontChoose(dialog, layout);
      FontShow(dialog, layout);
      return;
    case kGrid:
      if (layout.html) g_work.htmlGrid = g_work.htmlGrid ? 0 : 1;
      else g_work.xlsGrid = g_work.xlsGrid ? 0 : 1;
      Check(dialog, kGrid, (layout.html ? g_work.htmlGrid : g_work.xlsGrid) != 0);
      return;
    case kTableHeader:
      if (!layout.html) return;
      g_work.htmlTableHeader = g_work.htmlTableHeader ? 0 : 1;
      Check(dialog, kTableHeader, g_work.htmlTableHeader != 0);
      return;
    case 2082: SystemHelpShow(dialog, kHelpName, layout.helpTopic); return;
    case IDOK:
      // Enter in a width edit leaves it first, so that its number is brought into range
      // as a click on OK does.
      SetFocus(GetDlgItem(dialog, IDOK));
      std::memcpy(reinterpret_cast<uint8_t*>(&CableListSet()) + layout.from,
                  reinterpret_cast<const uint8_t*>(&g_work) + layout.from, layout.to - layout.from);
      EndDialog(dialog, 1);
      return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    default: return;
  }
}

INT_PTR DialogProc(const DialogLayout& layout, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogInit(dialog, layout); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, layout.helpTopic); return TRUE;
    case WM_COMMAND: DialogCommand(dialog, layout, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY:
      return TabNotifyHandle(&g_page, CableListResources(), kTabs, reinterpret_cast<const NMHDR*>(lParam),
                             &layout.rememberedTab(), layout.create, layout.firstTip) != 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!ColourButton(layout, static_cast<int>(item->CtlID))) return FALSE;
      const int id = static_cast<int>(item->CtlID);
      ColourSamplePaint(item, layout.html ? HtmlColour(id) : XlsColour(id));
      return TRUE;
    }
    case WM_TIMER: return StepButtonsMessage(dialog, message, wParam, lParam, StepButtonIds{}) ? TRUE : FALSE;
    case WM_DESTROY:
      StepButtonsMessage(dialog, message, wParam, lParam, StepButtonIds{});
      if (g_page) DestroyWindow(g_page);
      g_page = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

int32_t& HtmlListRememberedTab() {
  static int32_t tab = 0;
  return tab;
}
int32_t& XlsListRememberedTab() {
  static int32_t tab = 0;
  return tab;
}

HWND CreateHtmlListPage(HWND tabControl, int32_t tab) {
  return PageCreate(tabControl, tab, kHtmlPages, static_cast<int>(std::size(kHtmlPages)));
}
HWND CreateXlsListPage(HWND tabControl, int32_t tab) {
  return PageCreate(tabControl, tab, kXlsPages, static_cast<int>(std::size(kXlsPages)));
}

INT_PTR CALLBACK HtmlListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProc(kHtmlDialog, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK XlsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogProc(kXlsDialog, dialog, message, wParam, lParam);
}

INT_PTR CALLBACK PlaceTablePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kPlaceColumns, true, true);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK HtmlColumnsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kHtmlColumns, true);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK XlsColumnsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kXlsColumns, false);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK HtmlQuantityPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kHtmlQuantity, true);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK XlsQuantityPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kXlsQuantity, false);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK HtmlEndsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kHtmlEnds, true);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK XlsEndsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kXlsEnds, false);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK HtmlOpticalPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kHtmlOptical, true);
  return PageProc(layout, page, message, wParam, lParam);
}

INT_PTR CALLBACK XlsOpticalPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static constexpr PageLayout layout = Page(kXlsOptical, false);
  return PageProc(layout, page, message, wParam, lParam);
}

}  // namespace cablelists
