// The technical plans of a field as a page module works on them.
#include "plans/technical_plan_pages.h"

#include "appl_dll_vez_mu.h"
#include "drawing_settings_dialog.h"
#include "frame/module_globals.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;

namespace modulelib {

namespace {

// The field state's word of the last technical plan page (the int16 at 30).
constexpr int kTechnicalPlanPageWord = 0;
// Of the host's difference word: the difference drawing lies in front of the page.
constexpr int32_t kNotEditableInDifferences = 0x20;
// The drawing settings' kind of the technical plan pages.
constexpr int32_t kPageSetting = 2;

}  // namespace

int FieldTechnicalPlansOpen(HWND mainWindow) {
  if (OpenTechnicalPlanDatabase(mainWindow, 1, 1) != 0) return 1;
  FieldStateRecord& state = CurrentFieldState();
  ReadTechnicalPlanIndex(1);
  TechnicalPlanState& plans = TechnicalPlans();
  if (!TechnicalPlanInIndex(state.subNumber)) state.subNumber = plans.count > 0 ? plans.numbers[0] : 1;
  FieldTechnicalPlansReselect();
  return 0;
}

void FieldTechnicalPlansReselect() {
  FieldStateRecord& state = CurrentFieldState();
  SelectGeneralPlanPages(state.subNumber);
  TechnicalPlanSelect(state.subNumber);
  PageCountsLoad();
  const int16_t page = state.kept2[kTechnicalPlanPageWord];
  state.pageNumber = page >= 1 && page <= PageList().currentCount + 1 ? page : 1;
}

int32_t TechnicalPlanPageShow() {
  FieldStateRecord& state = CurrentFieldState();
  StampFileLoad(state.pageKind, state.pageNumber, 1);
  PageCountsLoad();
  LoadPlanDataList();
  const ApplDllVezMu* host = ModuleHost();
  int32_t editable = host ? host->EditAllowed : 0;
  if (IsDiffrent(4)) {
    if (host && (host->ModuleOptionBits & kNotEditableInDifferences)) editable = 0;
    DifferencePagesScan();
  }
  SetMainGrafikFunkction(reinterpret_cast<MainGrafikFunkction>(static_cast<intptr_t>(editable)));
  // The titles first: setting the page sets the page tool, which labels its tabs from
  // the titles it finds then.
  PageTitlesLoad();
  CurrentPageSet(state.pageNumber);
  return editable;
}

void TechnicalPlanDrawingSettings(HWND window, char* sizeText, size_t size) {
  if (SetDrawing(window, kPageSetting) == 0) return;
  WriteDrawigSizeText(sizeText, static_cast<int32_t>(size));
}

void FieldTechnicalPlansClose() {
  FieldStateRecord& state = CurrentFieldState();
  PageNumberRegister(state.pageNumber);
  state.kept2[kTechnicalPlanPageWord] = state.pageNumber;
  if (TechnicalPlans().databaseOpen && TechnicalPlans().count > 0) WriteTechnicalPlanIndex();
}

bool TitleBlockKindChanges(int32_t from, int32_t to) { return (from == 1) != (to == 1); }

bool PageJumpLeave(int32_t to) {
  const int32_t current = CurrentFieldState().pageNumber;
  // Only a jump that loads the other title block gives up the one in memory.
  const bool titleBlockChanges = to >= 1 && TitleBlockKindChanges(current, to);
  return PageLeaveStored(current, PageList().firstPage + current, titleBlockChanges, PageNumberRegister);
}

int32_t PageJumpBegin(int32_t to) {
  const int32_t current = CurrentFieldState().pageNumber;
  return PageJumpLeave(to) ? current : 0;
}

void PageJumpEnd(int32_t from, int32_t to) {
  FieldStateRecord& state = CurrentFieldState();
  if (TitleBlockKindChanges(from, to)) StampFileLoad(state.pageKind, to, 1);
  CurrentPageSet(to);
  state.changed = 1;
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  SetPageToolbarButtons();
}

bool TechnicalPlanPageJump(LPARAM target) {
  FieldStateRecord& state = CurrentFieldState();
  const int32_t plan = LOWORD(target);
  const int32_t page = HIWORD(target);
  const int32_t current = PageJumpBegin(page);
  if (!current) return false;
  if (plan > 0 && plan != state.subNumber && TechnicalPlanInIndex(plan)) {
    state.subNumber = static_cast<int16_t>(plan);
    SelectGeneralPlanPages(plan);
    TechnicalPlanSelect(plan);
    PageCountsLoad();
    LoadPlanDataList();
  }
  PageJumpEnd(current, page);
  return true;
}

}  // namespace modulelib
