// The plan pages of the open field.
#include "plans/plan_pages.h"
#include "plans/page_buttons.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "plan_page_file.h"
#include "plans/page_lock.h"
#include "plans/marker_shell.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kCommonPart = 255;
constexpr int kSingleLineCommonKind = 6;
constexpr int kOwnOriginKind = 12;
constexpr int kSheetSizeText = 14;
constexpr int kSheetSizeSlot = 71;

FieldStateRecord& Field() { return CurrentFieldState(); }

// The paper the page had when it was shown: a page with drawing settings of its own
// whose paper changed since is stored with its new settings.
struct ShownPaper {
  int16_t width = 0, height = 0;
};
ShownPaper g_shownPaper;
int Kind() { return Field().pageKind; }
int Current() { return Field().pageNumber; }
int Count() { return PageList().currentCount; }

bool KindHasFiles() { return Kind() >= 1 && Kind() <= 20; }

int32_t OptionBits() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->SystemOptionBits : 0;
}

int32_t EditWord() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->EditAllowed : 0;
}

DrawingSettings* Header() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

DrawingDataPage* CommonPageRecord() {
  ApplDllVezMu* host = ModuleHost();
  if (!host || Kind() != kSingleLineCommonKind || FieldUnit().currentField != kCommonPart) return nullptr;
  return static_cast<DrawingDataPage*>(host->DrawingDataPage);
}

// The single-line pages of the common part take their sheet from the page record.
void CommonPageSheetTake(const DrawingDataPage& page) {
  DrawingSettings* h = Header();
  if (!h) return;
  const bool sized = h->PaperWidth != page.PaperWidth || h->PaperHeight != page.PaperHeight;
  h->PaperWidth = page.PaperWidth;
  h->PaperHeight = page.PaperHeight;
  if (h->DrawingScale != page.DrawingScale) {
    h->DrawingScale = page.DrawingScale;
    h->ScaleFactor = page.ScaleFactor;
    h->OriginX = page.OriginX;
    h->OriginY = page.OriginY;
    std::memcpy(h->ScaleText, page.ScaleText, sizeof page.ScaleText);
    SetDrawingSize();
  } else if (sized) {
    SetDrawingSize();
  }
}

// Leaves the current page (stored, its title block stored, the field data flushed) and
// shows the target. A new page after the last one takes the other title block only when
// it leaves page 1.
void EnterPage(int target, bool appended = false) {
  ProjectServiceProcs& services = ProjectServices();
  const int current = Current();
  const bool variantChanges = (current == 1 && target > 1) || (!appended && current > 1 && target == 1);
  if (!PageLeaveStored(current, PageList().firstPage + current, variantChanges, PageNumberRegister)) return;
  if (FieldUnit().fieldOpen) DataBaseUnitCloseOpen(FieldUnit().unit);
  if (variantChanges) ProjectStepCall(services.stampFileLoad, "StampFileLoad", Kind(), target, 1);
  CurrentPageSet(target);
  Field().changed = 1;
  services.viewSet();
  services.scrollBarsSet();
  services.windowRedraw();
  SetPageToolbarButtons();
  // The marker buttons follow the page now shown.
  MarkerShell().markeredDisabledToolBar(0, 0);
}

}  // namespace

void PlanPagesServices(ProjectServiceProcs& procs) {
  procs.loadPageDrawing = [](int32_t page) { LoadPageDrawing(page); };
  procs.savePageDrawing = SavePageDrawing;
  procs.releasePageLock = ReleasePageLock;
  procs.setPageToolbarButtons = SetPageToolbarButtons;
  procs.drawDifferenceOverlay = DrawDifferenceOverlay;
}

const char* PlanPageSignature() { return "TarvoCAD VOLMARK Grafikai Tervlap: V 8.00.----"; }

const char* PageSheetSizeText() { return StampSlotBuffer(kSheetSizeSlot); }

int32_t& PageLayerDisplay() {
  static int32_t display = 1;
  return display;
}

namespace {

// The page whose drawing was read last, by field, kind and number.
struct PageShown {
  int field = -1, kind = -1, page = -1;
  bool operator==(const PageShown&) const = default;
};

PageShown& LastPageShown() {
  static PageShown shown;
  return shown;
}

}  // namespace

int32_t LoadPageDrawing(int32_t page) {
  if (!KindHasFiles() || static_cast<uint32_t>(page) > kPlanPageParked) return 0;
  char folder[kFieldPathSize];
  char name[kFieldPathSize];
  if (!PageFileNameMake(page, folder, name)) return 0;
  ProjectServiceProcs& services = ProjectServices();
  PageDifferenceState& difference = PageDifference();
  RecordBufferDesc* previous = nullptr;
  const bool switched = services.isDifferent(4) && (DifferenceWord() & kDifferenceInFront) && difference.buffer;
  if (switched) previous = DrawingDataAdressExt(difference.buffer, 1);
  DrawingDataPage* common = CommonPageRecord();
  if (common) SetOriginalDrawingVOLMARKDataPage(common);
  const int perPage = Stamp().perPageSettings;
  const int32_t read = LoadVolmarkTervlap(0, PlanPageSignature(), folder, name, perPage, PageLayerDisplay());
  if (common) CommonPageSheetTake(*common);
  if (switched) DrawingDataAdressExt(previous, 1);
  DrawingSettings* h = Header();
  if (perPage) {
    if (!read) {
      // A new page takes the sheet, scale and origin its title block brought; before any
      // title block was read there is none, and the page starts as a new drawing.
      const DrawingSettings* block = Stamp().header;
      if (h && block && block->PaperWidth > 0 && block->PaperHeight > 0 && block->DrawingScale != 0.0)
        *h = *block;
      else
        DefaultDrawingSettings();
      SetDrawingSize();
      if (h) h->Modified = 0;
      services.viewSet();
      services.scrollBarsSet();
    }
    ProjectDrawAttributesCopy(ProjectDrawSettingsBlock());
  }
  if (Kind() != kOwnOriginKind) TitleBlockOriginSet(h);
  // The load fitted the sheet, if at all, before the page took its origin and sheet (a
  // page without settings of its own fits nothing): the first view of every page is the
  // whole sheet with its title block. The page shown read again keeps its view.
  PageShown& shown = LastPageShown();
  const PageShown now{FieldUnit().currentField, Kind(), page};
  if (!(now == shown)) SetDrawingSize();
  shown = now;
  if (h) g_shownPaper = {h->PaperWidth, h->PaperHeight};
  WriteDrawigSizeText(StampSlotBuffer(kSheetSizeSlot), kSheetSizeText);
  ProjectStepCall(services.setMainWindowTitle, "SetMainWindowTitle", 1);
  LoadDifferenceDrawing();
  return read;
}

int32_t SavePageDrawing(int32_t page) {
  RecordBufferDesc* desc = DrawingDataAdress(1);
  DrawingSettings* h = Header();
  const int perPage = Stamp().perPageSettings;
  // A sheet other than the one the page was shown with is a change of that page; a page
  // this module never loaded has no sheet to compare, and the drawing is not its.
  const bool shown = LastPageShown() == PageShown{FieldUnit().currentField, Kind(), page};
  if (perPage && h && shown && page <= Count() &&
      (h->PaperWidth != g_shownPaper.width || h->PaperHeight != g_shownPaper.height))
    h->Modified = 1;
  const bool changed = (desc && desc->position && desc->position->changed) || (perPage && h && h->Modified);
  int32_t result = 0;
  if (changed && KindHasFiles() && page >= 1 && page <= kPlanPageParked) {
    char folder[kFieldPathSize];
    char name[kFieldPathSize];
    if (PageFileNameMake(page, folder, name)) {
      bool live = perPage != 0;
      if (!live) {
        rewind_record();
        live = next_record(252, 1) != 0;
      }
      // The writer puts the page beside its file and renames it into place only when
      // it is whole; a failure keeps the page stored before and is no store here.
      if (live) {
        result = PageDrawingFileWrite(folder, name, perPage);
      } else {
        DeleteFileA((std::string(folder) + name).c_str());
      }
      if (result) {
        FieldUnit().projectChanged = 1;
        if (h) g_shownPaper = {h->PaperWidth, h->PaperHeight};
      }
    }
  }
  if (!(OptionBits() & kOptionPageWalk)) SetPageToolbarButtons();
  return result;
}

namespace {

constexpr int kPageNotStoredText = 1286;
constexpr int kTitleBlockNotStoredText = 1287;
bool g_pageStoreFailed = false;

}  // namespace

int32_t PageDrawingFileWrite(const char* folder, const char* name, int32_t withSettings) {
  const bool written = SaveVolmarkTervlap(PlanPageSignature(), folder, name, withSettings) == 0;
  if (!written) g_pageStoreFailed = true;
  return written ? 1 : 0;
}

bool PageStoreFailureTake() {
  const bool failed = g_pageStoreFailed;
  g_pageStoreFailed = false;
  return failed;
}

bool PageLeaveStored(int page, int displayNumber, bool titleBlockChanges, int (*registerPage)(int)) {
  g_pageStoreFailed = false;
  registerPage(page);
  int text = g_pageStoreFailed ? kPageNotStoredText : 0;
  if (!text) {
    StampState& stamp = Stamp();
    stamp.saveFailed = 0;
    ProjectStepCall(ProjectServices().stampFileSave, "StampFileSave", Kind(), page, 1);
    // A title block that stays loaded keeps its changes for the next store.
    if (titleBlockChanges && stamp.saveFailed) text = kTitleBlockNotStoredText;
  }
  if (!text) return true;
  const std::string fallback = text == kPageNotStoredText
                                   ? cp1250::FromUtf8("A(z) %i. lap nem tárolható: a lapváltás elmaradt.")
                                   : cp1250::FromUtf8("A(z) %i. lap pecsétje nem tárolható: a lapváltás elmaradt.");
  char message[640];
  std::snprintf(message, sizeof message, ModuleString(text, fallback.c_str()).c_str(), displayNumber);
  ModuleShell().messageBox(ModuleMainWindow(), message, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
  return false;
}

void BuildPageFilePath(int page, char* out) {
  char folder[kFieldPathSize];
  char name[kFieldPathSize];
  PageFileNameMake(page, folder, name);
  std::snprintf(out, 512, "%s%s", folder, name);
}

void GoToPage(int page) {
  if (page < 1 || page > Count()) {
    MessageBeep(MB_OK);
    return;
  }
  EnterPage(page);
}

void StepPage(int direction) {
  const int current = Current();
  if (direction == 0 ? current <= 1 : (current > Count() || current >= kPlanPageLast)) {
    MessageBeep(MB_OK);
    return;
  }
  EnterPage(direction == 0 ? current - 1 : current + 1);
}

void AppendNewPage() {
  if (Count() >= kPlanPageLast) {
    MessageBeep(MB_OK);
    return;
  }
  EnterPage(Count() + 1, true);
}

void SetPageToolbarButtons() { PageToolbarButtonsSet(kPlanPageLast); }

void PageToolbarButtonsSet(int pageLast) {
  const int count = Count();
  const int current = Current();
  const bool newPage = !(count >= pageLast || count < current || EditWord() == 0);
  const bool previous = current > 1;
  const bool next = current <= count && current < pageLast;
  DisabledVOLMARKToolBar(1001, newPage ? 0 : 1);
  DisabledVOLMARKToolBar(13004, previous ? 0 : 1);
  DisabledVOLMARKToolBar(13005, next ? 0 : 1);
  SetMainVOLMARKPageBars(newPage, previous, next);
  EnableDifferenceToolbarButtons();
}

void PlanPagesInstall() {
  ShellServicesFromVolmarkMain();
  ProjectServicesDefaultsExtend(PlanPagesServices);
}

}  // namespace modulelib
