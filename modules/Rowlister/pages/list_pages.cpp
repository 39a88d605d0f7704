// The page shell of the list pages.
#include "pages/rowlister_list_pages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "pages/list_page_moves.h"
#include "pages/list_page_store.h"
#include "pages/list_unit.h"
#include "marked_plans.h"
#include "plan_page_file.h"
#include "plandata/stamp.h"
#include "plans/page_buttons.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/main_window_title.h"
#include "plans/page_lock.h"
#include "plans/page_moves.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNoPending = -1;
constexpr int kOwnOriginKind = 12;
constexpr int kSheetSizeText = 14;
constexpr int kSheetSizeSlot = 71;

FieldStateRecord& Field() { return CurrentFieldState(); }
int Kind() { return Field().pageKind; }
int Current() { return Field().pageNumber; }
bool KindHasFiles() { return Kind() >= 1 && Kind() <= 20; }

ApplDllVezMu* Host() { return ModuleHost(); }
int32_t EditWord() { return Host() ? Host()->EditAllowed : 0; }
int32_t OptionBits() { return Host() ? Host()->SystemOptionBits : 0; }
bool ElementPending() { return Host() && Host()->ChangeCountWord != kNoPending; }
DrawingSettings* Header() { return Host() ? Host()->DrawingSettingsRecord : nullptr; }

// The page whose drawing was read last: the first view of a page is its whole sheet,
// the page read again keeps its view.
struct PageShown {
  int group = -1, page = -1;
  bool operator==(const PageShown&) const = default;
};
PageShown g_shown;
// The sheet the page had when it was shown: a page with a page record of its own whose
// sheet changed since is stored with it.
int16_t g_shownPaper[2] = {};
// What the last page load gave: a move tells an empty page from one it could not read.
int32_t g_lastRead = 0;

void ListUnitFlush() {
  const ListUnitState& u = ListUnit();
  if (u.pageDataUnit == kListUnit && u.writable) DataBaseUnitCloseOpen(kListUnit);
}

}  // namespace

void UpdatePageToolbarButtons() { PageToolbarButtonsSet(kListPageLast); }

void rowlister::PageShellReset() {
  g_shown = PageShown{};
  g_shownPaper[0] = g_shownPaper[1] = 0;
}

int rowlister::PageNumberRegister(int page) {
  if (EditWord() == 0) return 0;
  int result = 0;
  if (FieldUnit().fieldWritable && KindHasFiles() && static_cast<uint32_t>(page) <= kListPageParked) {
    const RecordBufferDesc* drawing = DrawingDataAdress(1);
    const DrawingSettings* h = Header();
    const bool changed =
        (drawing && drawing->position && drawing->position->changed) || ElementPending() || (h && h->Modified);
    PageListState& list = PageList();
    if (changed && page > list.currentCount && page <= kListPageLast) {
      list.currentCount = page;
      PageCountsSave();
    }
    if (SavePageDrawing(page) != 0) result = 1;
    else if (ElementPending() && ProjectServices().modulePageHook(page) == -1) result = 1;
  }
  ProjectServices().applPageToolSet(ListPageCount(), page, ListPageOffset());
  return result;
}

int32_t rowlister::SavePageDrawing(int32_t page) {
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  DrawingSettings* h = Header();
  const int perPage = Stamp().perPageSettings;
  if (perPage && h && page <= ListPageCount() && g_shown == PageShown{Field().subNumber, page} &&
      (h->PaperWidth != g_shownPaper[0] || h->PaperHeight != g_shownPaper[1]))
    h->Modified = 1;
  const bool changed = (drawing && drawing->position && drawing->position->changed) || (perPage && h && h->Modified);
  int32_t result = 0;
  std::string folder, name;
  if (changed && static_cast<uint32_t>(page) <= kListPageParked && rowlister::PageFileNameMake(page, &folder, &name)) {
    bool live = perPage != 0;
    if (!live) {
      rewind_record();
      live = next_record(252, 1) != 0;
    }
    if (live) {
      result = PageDrawingFileWrite(folder.c_str(), name.c_str(), perPage);
      if (result) FieldUnit().projectChanged = 1;
    } else {
      DeleteFileA((folder + name).c_str());
    }
  }
  if (!(OptionBits() & kOptionPageWalk)) UpdatePageToolbarButtons();
  return result;
}

int32_t rowlister::LastPageDrawingRead() { return g_lastRead; }

int32_t rowlister::LoadPageDrawing() {
  g_lastRead = 0;
  const int page = Current();
  if (!KindHasFiles() || static_cast<uint16_t>(page) > kListPageParked) return 0;
  std::string folder, name;
  if (!rowlister::PageFileNameMake(page, &folder, &name)) return 0;
  const int perPage = Stamp().perPageSettings;
  ProjectServiceProcs& services = ProjectServices();
  // In difference editing the page is read into the difference store's companion, the
  // deviation drawing into the drawing.
  const PageDifferenceState& difference = PageDifference();
  const bool switched = services.isDifferent(4) && (DifferenceWord() & kDifferenceInFront) && difference.buffer;
  RecordBufferDesc* previous = switched ? DrawingDataAdressExt(difference.buffer, 1) : nullptr;
  const int32_t read = LoadVolmarkTervlap(0, PlanPageSignature(), folder.c_str(), name.c_str(), perPage,
                                          PageLayerDisplay());
  if (switched) DrawingDataAdressExt(previous, 1);
  g_lastRead = read;
  DrawingSettings* h = Header();
  if (perPage) {
    if (!read) {
      // The blank page record of a missing page: the new drawing's sheet, origin kind 2.
      DefaultDrawingSettings();
      TitleBlockOriginSet(h);
      SetDrawingSize();
      if (h) h->Modified = 0;
      services.viewSet();
      services.scrollBarsSet();
    }
    ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());
  }
  if (Kind() != kOwnOriginKind) TitleBlockOriginSet(h);
  const PageShown now{Field().subNumber, page};
  if (!(now == g_shown)) SetDrawingSize();
  g_shown = now;
  if (h) {
    g_shownPaper[0] = h->PaperWidth;
    g_shownPaper[1] = h->PaperHeight;
  }
  WriteDrawigSizeText(StampSlotBuffer(kSheetSizeSlot), kSheetSizeText);
  services.setMainWindowTitle(1);
  LoadDifferenceDrawing();
  return read;
}

void rowlister::PageSwitch(int target, bool appended) {
  ProjectServiceProcs& services = ProjectServices();
  const int current = Current();
  const bool variantChanges = (current == 1 && target > 1) || (!appended && current > 1 && target == 1);
  if (!PageLeaveStored(current, current + ListPageOffset(), variantChanges, rowlister::PageNumberRegister)) return;
  ListUnitFlush();
  if (variantChanges) services.stampFileLoad(Kind(), target, 1);
  CurrentPageSet(target);
  Field().changed = 1;
  services.viewSet();
  services.scrollBarsSet();
  services.windowRedraw();
  UpdatePageToolbarButtons();
  MarkeredDisabledVOLMARKToolBar(0, 0);
}

void rowlister::AppendNewPage() {
  if (ListPageCount() >= kListPageLast) {
    MessageBeep(MB_OK);
    return;
  }
  PageChoice().chosenPage = ListPageCount() + 1;
  PageSwitch(PageChoice().chosenPage, true);
}

void rowlister::StepPage(int direction) {
  const int current = Current();
  if (direction == 0 ? current <= 1 : (current > ListPageCount() || current >= kListPageLast)) {
    MessageBeep(MB_OK);
    return;
  }
  PageSwitch(direction == 0 ? current - 1 : current + 1, false);
}

void rowlister::GoToPage(int page) {
  if (page < 1 || page > ListPageCount()) {
    MessageBeep(MB_OK);
    return;
  }
  if (page != Current()) PageSwitch(page, false);
}

int rowlister::SelectPageDlg(int value) {
  PageTitlesLoad();
  ListPageMoves().listChanged = 0;
  PageChoice().editButtons = 1;
  InitCommonControls();
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  if (DialogBoxParamA(resources, "LapKijelolBox", Host() ? Host()->MainWindowHandle : nullptr, LapKijelolDlg, 0) != 1)
    return value;
  int chosen = PageChoice().chosenPage;
  if (chosen == Current()) {
    UpdatePageToolbarButtons();
    return value;
  }
  if (chosen >= kListPageParked) chosen = ListPageCount();
  if (chosen < 1) return value;
  PageChoice().chosenPage = chosen;
  PageSwitch(chosen, chosen == ListPageCount() + 1);
  return chosen;
}

namespace {

struct TitleWords {
  char page[16] = "lap...";
  char databaseList[24] = {};
  char pageLabel[16] = "TervLap..";
  bool loaded = false;
  TitleWords() { std::snprintf(databaseList, sizeof databaseList, "%s", "Adatbázislista:..."_cp.c_str()); }
};

TitleWords& Words() {
  static TitleWords words;
  if (!words.loaded && ModuleEll() != nullptr) {
    ElSysString(104, words.page, sizeof words.page);
    ElSysString(107, words.databaseList, sizeof words.databaseList);
    ElSysString(108, words.pageLabel, sizeof words.pageLabel);
    words.loaded = true;
  }
  return words;
}

}  // namespace

void rowlister::SetMainWindowTitle(int32_t withPage) {
  // Only the list pages are numbered to 2,048; any other page kind is titled as the
  // module library titles it.
  if (Kind() != kListPageKind) {
    modulelib::SetMainWindowTitle(withPage);
    return;
  }
  ApplDllVezMu* host = Host();
  if (host && (host->SystemOptionBits & kOptionTitleKept)) return;
  const TitleWords& words = Words();
  const int page = Current();
  std::string pagePart;
  if (page >= 1 && page <= kListPageLast) {
    char text[96];
    std::snprintf(text, sizeof text, " %2i. %s", page + ListPageOffset(), words.page);
    pagePart = text;
  }
  std::string title = std::string("TarvoCAD VOLMARK V10.1") + " - " + words.databaseList + ListUnit().title;
  if (withPage == 0) title += " - - - ";
  else title += pagePart;
  if (!host) return;
  SetWindowTextA(host->MainWindowHandle, title.c_str());
  if (BaseState* base = ModuleBaseState()) std::snprintf(base->PageName, sizeof base->PageName, "%s", words.pageLabel);
  std::snprintf(host->PageCaption, sizeof host->PageCaption, "%s%s", ListUnit().title, pagePart.c_str());
}

void rowlister::ListPagesInstall() {
  // The deviation drawings, page locks and open logs of the list pages reach the parked
  // page and lie beside the pages in the list folder.
  DifferencePages() = DifferencePageRange{0, kListPageParked, [](int page, char* folder, char* name) {
    std::string f, n;
    if (!rowlister::PageFileNameMake(page, &f, &n) || f.size() >= kFieldPathSize || n.size() >= kFieldPathSize)
      return false;
    std::snprintf(folder, kFieldPathSize, "%s", f.c_str());
    std::snprintf(name, kFieldPathSize, "%s", n.c_str());
    return true;
  }};
  ProjectServiceProcs& services = ProjectServices();
  services.loadPageDrawing = [](int32_t) { rowlister::LoadPageDrawing(); };
  services.savePageDrawing = rowlister::SavePageDrawing;
  services.pageNumberRegister = rowlister::PageNumberRegister;
  services.setPageToolbarButtons = UpdatePageToolbarButtons;
  services.setMainWindowTitle = rowlister::SetMainWindowTitle;
  // The title blocks of the list pages are the module library's, in the title block
  // memory the module start allocates.
  services.stampFileLoad = [](int32_t kind, int32_t page, int32_t switchBuffer) {
    if (Stamp().allocated) StampFileLoad(kind, page, switchBuffer);
  };
  services.stampFileSave = [](int32_t kind, int32_t page, int32_t switchBuffer) {
    if (Stamp().allocated) StampFileSave(kind, page, switchBuffer);
  };
  // The list's pages are refreshed and moved whatever the edit word says; the moves
  // themselves ask for it where they change pages.
  PageListActions& actions = PageListModuleActions();
  actions.insert = rowlister::ShowPageInsertDialog;
  actions.swap = rowlister::ShowPageSelectDialog;
  actions.remove = DeleteCurrentPage;
  actions.step = rowlister::StepPage;
  actions.pageLast = kListPageLast;
  actions.movesNeedEditWord = false;
  rowlister::ListPageMovesInstall();
}
