// The canvas of the drawn lists.
#include "drawn/drawn_list_pages.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "drawn/drawn_list_title.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "line_draw.h"
#include "pages/list_page_moves.h"
#include "pages/list_page_store.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "base/list_page_area.h"
#include "moduleentry/progress_dialogs.h"
#include "plans/error_log.h"
#include "plans/page_context.h"
#include "plans/page_progress.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "text_draw.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPageLimitMessage = 502;
constexpr int kGroupsMost = 64;
constexpr int kGroupNameBytes = 36;

constexpr LineAttrib kThin{0, 7, 0}, kColourTwo{0, 2, 0}, kThick{0, 0, 2};

struct TextStyle {
  int32_t color, alignment;
  double width, height, angle;
};
// Width 0.7 e and height 1.3 e c of the size factors e and c of each style.
constexpr TextStyle kStyles[11] = {
    {1, 3, 2.1, 3.9, 0},  {0, 3, 1.4, 3.12, 0},  {7, 3, 1.4, 3.12, 0}, {7, 5, 1.4, 3.12, 0},
    {7, 1, 1.4, 3.12, 0}, {7, 7, 1.4, 3.12, 90}, {1, 4, 2.8, 6.24, 0}, {7, 3, 1.4, 3.12, 90},
    {7, 4, 1.4, 3.12, 0}, {0, 3, 1.2, 3.6, 0},   {7, 3, 1.2, 3.6, 0},
};

struct Label {
  int id;
  const char* fallback;
  int size;
  char text[48];
};
Label g_labels[] = {
    {28, "Azonosító:...   ", 17, ""},  {29, "Forgatott:...   ", 17, ""},  {30, "fok..   ", 5, ""},
    {31, "Felület:...   ", 15, ""},    {32, "Csatlakozás:...   ", 19, ""}, {33, "Keretnév:...   ", 16, ""},
    {34, "Keretszám:...   ", 17, ""},  {35, "Tervjelek:...   ", 17, ""},  {36, "Tervjel:...   ", 15, ""},
    {37, "Magasság:...   ", 16, ""},   {38, "Felfogás:...   ", 16, ""},   {39, "Készülék:...   ", 16, ""},
    {40, "Sorkapocs tulajdonságú készülék!.....   ", 41, ""},
    {41, "Nem sorkapocs tulajdonságú......   ", 36, ""},
    {42, "Anyagszám:....   ", 18, ""}, {43, "Főcsoport....    ", 18, ""}, {44, "Csoport....   ", 15, ""},
    {45, "Készülék....   ", 16, ""},   {46, "Tervjel....   ", 15, ""},    {47, "Jellemző 1....   ", 18, ""},
    {48, "Jellemző 2....   ", 18, ""}, {49, "Jellemző 3....   ", 18, ""}, {50, "Típus....   ", 13, ""},
    {179, "lapszám:....   ", 16, ""},  {52, "Készülék tartalomjegyzék:......   ", 35, ""},
};
bool g_labelsLoaded = false;

struct GroupTable {
  bool loaded = false;
  int count = 0;
  char names[kGroupsMost][kGroupNameBytes + 1] = {};
};
GroupTable g_groups;

double g_cellX = 0, g_cellY = 0;

ListCellFlow& F() { return CellFlow(); }

void CornerSet() {
  g_cellX = ListPageAreaOf().firstCellX + F().left;
  g_cellY = kListTopOrigin - F().top;
}

}  // namespace

ListCellFlow& CellFlow() {
  static ListCellFlow flow;
  return flow;
}

double CellX() { return g_cellX; }
double CellY() { return g_cellY; }

const LineAttrib& ThinLine() { return kThin; }
const LineAttrib& ColourTwoLine() { return kColourTwo; }
const LineAttrib& ThickLine() { return kThick; }

TextAttrib ListTextStyle(int style) {
  const TextStyle& s = kStyles[style >= 1 && style <= 11 ? style - 1 : 0];
  TextAttrib a{};
  a.color = s.color;
  a.alignment = s.alignment;
  a.width = s.width;
  a.height = s.height;
  a.angle = s.angle;
  return a;
}

void LoadListLabels() {
  if (g_labelsLoaded) return;
  for (Label& l : g_labels) {
    std::snprintf(l.text, sizeof l.text, "%s", cp1250::FromUtf8(l.fallback).c_str());
    char text[sizeof l.text] = "";
    PlanString(l.id, text, l.size);
    if (text[0]) std::snprintf(l.text, sizeof l.text, "%s", text);
  }
  g_labelsLoaded = true;
}

const char* ListLabel(int id) {
  // The buffers hold the code page's texts only once loaded.
  LoadListLabels();
  for (const Label& l : g_labels)
    if (l.id == id) return l.text;
  return "";
}

std::string RotationText(int degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%-3i%.4s", degrees, ListLabel(30));
  return text;
}

bool ListRunGoesOn() { return WorkerKeepRunning(); }
bool ListPagesShown() { return ProgressOption(kOptionPagesShown) != 0; }

void StartDrawnList(int32_t kind) {
  ListCellFlow& f = F();
  f = ListCellFlow{};
  f.kind = kind;
  ListSettings().shownDrawnList = static_cast<uint8_t>(kind);
  FieldStateRecord& page = CurrentFieldState();
  page.subNumber = static_cast<int16_t>(kind);
  page.pageKind = static_cast<uint8_t>(kListPageKind);
  // The group's own page count: the pages the list writes raise it, and those above the
  // list's last page are the surplus.
  rowlister::PageStoreSelect();
  rowlister::PageCountsLoad();
  const ListPageArea& area = ListPageAreaOf();
  f.usableWidth = area.usableWidth;
  f.usableHeight = area.usableHeight - area.firstPageBand;
  AssignedGroupsForget();
  FillListTitleData();
}

int ReserveListCell(double h, double w) {
  ListCellFlow& f = F();
  if (f.pageCount > 0) {
    if (f.usableWidth + 0.1 >= f.left + f.cellWidth + w) {
      f.left += f.cellWidth;
      f.cellWidth = w;
      f.rowHeight = h;
      CornerSet();
      return -1;
    }
    if (f.top + f.rowHeight + h <= f.usableHeight) {
      f.top += f.rowHeight;
      f.left = 0;
      f.rowHeight = h;
      f.cellWidth = w;
      CornerSet();
      return -1;
    }
    PageSaveWithProgress(CurrentFieldState().pageNumber, 1);
  }
  if (f.pageCount >= kListPageLast) {
    ErrorListAddMessageFrom(ModuleResourceInstance(), kPageLimitMessage, -1, -1, -1);
    WorkerKeepRunningSet(0);
    return 2;
  }
  ++f.pageCount;
  PageLoadWithProgress(f.pageCount);
  const ListPageArea& area = ListPageAreaOf();
  f.top = f.left = 0;
  f.rowHeight = h;
  f.cellWidth = w;
  f.usableWidth = area.usableWidth;
  f.usableHeight = area.usableHeight - (CurrentFieldState().pageNumber == 1 ? area.firstPageBand : 0);
  CornerSet();
  return 2;
}

void WritePolylineAt(double x, double y) {
  WorkPolylineWrite(x, y);
  if (ListPagesShown()) LineDraw(3);
}

void ListText(int style, double x, double y, const std::string& text) {
  if (text.empty() || text[0] == '?') return;
  const TextAttrib a = ListTextStyle(style);
  TextRecordWrite(&a, x, y, a.angle, 0, text.c_str());
  if (ListPagesShown()) TextDraw(3);
}

void CellOutline(double w, double h) {
  WorkPolylineAddPoint(&kThin, 0, 0);
  WorkPolylineAddPoint(nullptr, 0, -h);
  WorkPolylineAddPoint(nullptr, w, -h);
  WorkPolylineAddPoint(nullptr, w, 0);
  WritePolylineAt(g_cellX, g_cellY);
}

void AssignedGroupsForget() { g_groups = GroupTable{}; }

bool AssignedGroupsWrite(int unit, int kind, int element, const char* label, double labelX, double valueX, double& y) {
  if (!g_groups.loaded) {
    if (terminalcatalogue::SymbolIndexGroupsRead(unit, kind) != 0 || terminalcatalogue::SymbolIndexLinksRead(unit, kind) != 0) return false;
    const uint8_t* table = terminalcatalogue::SymbolIndexGroups();
    g_groups.count = 0;
    for (int i = 0; i < kGroupsMost && table[i * kGroupNameBytes]; ++i) {
      std::memcpy(g_groups.names[i], table + i * kGroupNameBytes, kGroupNameBytes);
      g_groups.names[i][kGroupNameBytes] = 0;
      g_groups.count = i + 1;
    }
    g_groups.loaded = true;
  }
  uint8_t header[10] = {};
  if (terminalcatalogue::SymbolElementHeaderRead(unit, kind, element, header) != 0) return false;
  uint32_t words[2];
  std::memcpy(words, header, sizeof words);
  bool first = true;
  for (int i = 0; i < g_groups.count; ++i) {
    if (((words[i / 32] >> (i % 32)) & 1U) == 0) continue;
    if (first) {
      y -= 4;
      ListText(3, labelX, y, label);
      first = false;
    } else {
      y -= 3;
    }
    ListText(2, valueX, y, g_groups.names[i]);
  }
  return true;
}

namespace {

// The group's page files above the page the list ended on: a list that gave fewer
// pages than before leaves none of the older ones behind.
void SurplusListPagesDelete() {
  PageListState& list = PageList();
  const int current = CurrentFieldState().pageNumber;
  if (current >= list.currentCount) return;
  for (int page = current + 1; page <= list.currentCount && page <= kListPageLast; ++page) {
    std::string folder, name;
    if (rowlister::PageFileNameMake(page, &folder, &name)) DeleteFileA((folder + name).c_str());
  }
  list.currentCount = current < 0 ? 0 : current;
  rowlister::PageCountsSave();
}

}  // namespace

void DrawnListEnd() {
  // A list that opened no page (its database missing or empty) leaves the group's pages
  // as they were: saving the page in the window would store another group's drawing
  // under this group, and deleting would lose the pages of a database that could not be
  // opened this time.
  if (F().pageCount == 0) return;
  PageSaveWithProgress(CurrentFieldState().pageNumber, 1);
  // A list unit that may not be written keeps its titles in memory only.
  SaveMarkerContextList(FieldUnit().fieldWritable != 0);
  SurplusListPagesDelete();
}
