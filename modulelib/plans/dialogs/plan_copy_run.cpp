// Plan copy between projects: marking the source plan's pages, and the run that copies
// them on the load and save worker into the target plan, carrying the page titles over
// and keeping the target plan's page count, plan data and plan index.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "moduleentry/module_entry.h"
#include "frame/worker.h"
#include "moduleentry/worker_start.h"
#include "plans/plan_copy.h"
#include "../model/plan_copy_target.h"
#include "plandata/plan_data.h"
#include "plans/plan_pages.h"
#include "plans/plan_preview.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/technical_plans.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kPageList = 1651, kRunList = 1651;
constexpr int kInvert = 1615, kMarkAll = 2061, kClearAll = 2065, kPrevious = 13004, kNext = 13005;
constexpr int kSourcePath = 1818, kTargetPath = 1824, kProgress = 2080;
constexpr int kNoFreePlan = 15015, kTooManyPages = 15016, kIntoCurrent = 15011, kOnePageAStart = 15013;
constexpr int kStopIcon = 16;
constexpr int32_t kTitleLimit = 0x10000;
constexpr int kNotMarked = 0, kMarked = 1, kCopied = 2;
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";

PlanCopyState& C() { return PlanCopy(); }
PlanCopyTarget& T() { return PlanCopyTargetState(); }

std::string Text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

void Show(HWND dialog, int id, const std::string& text) {
  if (dialog) SetDlgItemTextA(dialog, id, text.c_str());
}

void Message(HWND owner, int id) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, "", kStopIcon, 0); }

int SourcePages() { return std::clamp(PageList().currentCount, 0, kPageMaximum); }

// The target project, field and plan in the module's place while paths or the target's
// plan database are made; the source comes back at the end of the scope.
class TargetInPlace {
 public:
  explicit TargetInPlace(int plan) : project_(FieldProject()), field_(FieldUnit().currentField),
                                     settingsField_(CurrentProjectSettings().currentField),
                                     plan_(CurrentFieldState().subNumber) {
    const PlanCopyTarget& t = T();
    FieldProjectState& p = FieldProject();
    std::snprintf(p.projectName, sizeof p.projectName, "%s", t.projectName);
    std::snprintf(p.projectFolder, sizeof p.projectFolder, "%s", t.projectFolder);
    p.versionCode = t.versionCode;
    FieldUnit().currentField = t.field;
    CurrentProjectSettings().currentField = static_cast<uint8_t>(t.field);
    CurrentFieldState().subNumber = static_cast<int16_t>(plan);
  }
  ~TargetInPlace() {
    FieldProject() = project_;
    FieldUnit().currentField = field_;
    CurrentProjectSettings().currentField = settingsField_;
    CurrentFieldState().subNumber = plan_;
  }
  TargetInPlace(const TargetInPlace&) = delete;
  TargetInPlace& operator=(const TargetInPlace&) = delete;

 private:
  FieldProjectState project_;
  int field_;
  uint8_t settingsField_;
  int16_t plan_;
};

int FirstMarked() {
  for (int i = 0; i < SourcePages(); ++i)
    if (C().pageMarks[i] == kMarked) return i + 1;
  return 0;
}

const TechnicalPlanEntry* SourceEntry() {
  const TechnicalPlanState& s = TechnicalPlans();
  if (!s.list || s.currentRow < 0 || s.currentRow >= s.count) return nullptr;
  return &s.list[s.currentRow];
}

// The target plan's page count stored in its element of the target's plan database.
void TargetPageCountSave() {
  PlanCopyTarget& t = T();
  PageListState& list = PageList();
  const int sourceCount = list.currentCount;
  const int sourcePlan = TechnicalPlans().currentPlan;
  TechnicalPlanSelect(t.plan);
  list.currentCount = t.list[t.row].pageCount;
  PageCountsSave();
  TechnicalPlanSelect(sourcePlan);
  list.currentCount = sourceCount;
  list.counts[list.kindIndex] = static_cast<int16_t>(sourceCount);
}

// The plan data and the index entry of the target plan at the first page of a run.
void TargetPlanMake() {
  PlanCopyState& c = C();
  PlanCopyTarget& t = T();
  TechnicalPlanState& s = TechnicalPlans();
  const int sourcePlan = s.currentPlan;
  PlanDataRecord& record = PlanData().record;
  char drawingNumber[sizeof record.drawingNumber];
  std::memcpy(drawingNumber, record.drawingNumber, sizeof drawingNumber);
  if (c.plansAppend || t.reuse) {
    if (c.plansAppend && !t.reuse) DataBaseSetSegmens(kPlanDatabaseUnit, 1, t.plan, 4);
    std::memset(record.drawingNumber, 0, sizeof record.drawingNumber);
    std::memcpy(record.drawingNumber, t.drawingNumber, std::min(sizeof record.drawingNumber, sizeof t.drawingNumber));
    TechnicalPlanEntryFromRecord(record, t.list[t.row]);
    TechnicalPlanSelect(t.plan);
    SavePlanDataList();
    TechnicalPlanSelect(sourcePlan);
    std::memcpy(record.drawingNumber, drawingNumber, sizeof drawingNumber);
    if (c.plansAppend) {
      t.numbers[t.row] = static_cast<int16_t>(t.plan);
      if (!t.reuse) ++t.count;
      // The index written is the target's; the source's is what the module shows.
      const int16_t count = s.count;
      int16_t numbers[kTechnicalPlanMaximum];
      std::memcpy(numbers, s.numbers, sizeof numbers);
      s.count = t.count;
      std::memcpy(s.numbers, t.numbers, sizeof numbers);
      WriteTechnicalPlanIndex();
      s.count = count;
      std::memcpy(s.numbers, numbers, sizeof numbers);
      s.indexChanged = s.planDeleted = 0;
    }
  }
  // The target plan's titles take the place of the source's in the page context list.
  PageListState& list = PageList();
  c.sourceTitles.assign(list.titles.begin(), list.titles.end());
  std::memcpy(c.sourceTitleStart, list.titleStart, sizeof c.sourceTitleStart);
  TechnicalPlanSelect(t.plan);
  PageTitlesLoad();
  TechnicalPlanSelect(sourcePlan);
  c.titlesCarried = 1;
}

void TitleCarry(int page) {
  PlanCopyState& c = C();
  if (!c.titlesCarried || page < 1 || page > kPageMaximum) return;
  const int32_t start = c.sourceTitleStart[page - 1];
  std::string title;
  if (start >= 0 && start < static_cast<int32_t>(c.sourceTitles.size())) {
    for (int32_t i = start; i < static_cast<int32_t>(c.sourceTitles.size()) && title.size() < 255; ++i) {
      const char ch = c.sourceTitles[i];
      if (ch == 0 || ch == '\n') break;
      title += ch;
    }
  }
  char* titles = PageList().titles.data();
  BoundedStrCat(titles, title.c_str(), kTitleLimit);
  BoundedStrCat(titles, "\n", kTitleLimit);
}

// The carried titles stored as the target plan's, and the source's back in their place.
void TitlesStore() {
  PlanCopyState& c = C();
  if (!c.titlesCarried) return;
  const int sourcePlan = TechnicalPlans().currentPlan;
  TechnicalPlanSelect(T().plan);
  SaveMarkerContextList();
  TechnicalPlanSelect(sourcePlan);
  PageListState& list = PageList();
  std::copy(c.sourceTitles.begin(), c.sourceTitles.end(), list.titles.begin());
  std::memcpy(list.titleStart, c.sourceTitleStart, sizeof list.titleStart);
  list.titleLength = static_cast<int32_t>(strnlen(list.titles.data(), list.titles.size()));
  c.sourceTitles.clear();
  c.titlesCarried = 0;
}

void RunListSelect(int page) {
  HWND list = C().runDialog ? GetDlgItem(C().runDialog, kRunList) : nullptr;
  if (!list) return;
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    if (ListRowData(list, row) != page - 1) continue;
    ListRowFocus(list, row);
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), 0);
    return;
  }
}

void PathsShow(HWND dialog) {
  char source[512] = {}, target[512] = {};
  BuildPageFilePath(CurrentFieldState().pageNumber, source);
  CopyTargetPagePath(target);
  Show(dialog, kSourcePath, source);
  Show(dialog, kTargetPath, target);
}

HBITMAP& Marks() {
  static HBITMAP strip = nullptr;
  return strip;
}

ListControlDesc& PagesRecord();
ListControlDesc& RunRecord();

// The first column of a page row: the page's mark picture (the run list shows only the
// copied ones) and the page number beside it.
void MarkDraw(HDC dc, const RECT* row, int32_t page, bool copiedOnly) {
  if (!dc || !row || page < 0 || page >= kPageMaximum) return;
  const ListControlDesc& record = copiedOnly ? RunRecord() : PagesRecord();
  RECT cell{row->left, row->top, row->left + record.currentWidths[0], row->bottom};
  const int mark = C().pageMarks[page];
  BITMAP info{};
  int side = 0;
  if (Marks() && GetObjectA(Marks(), sizeof info, &info) != 0 && info.bmHeight > 0) side = info.bmHeight;
  if (side > 0 && (!copiedOnly || mark == kCopied)) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, Marks());
    BitBlt(dc, cell.left + 2, cell.top + (cell.bottom - cell.top - side) / 2, side, side, memory,
           std::clamp(mark, 0, 2) * side, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  char number[64] = {};
  PageRowTexts(page, number, sizeof number, nullptr, 0);
  cell.left += side + 6;
  DrawTextA(dc, number, -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}
void PageMarkDraw(HDC dc, const RECT* cell, int32_t row) { MarkDraw(dc, cell, row, false); }
void CopiedMarkDraw(HDC dc, const RECT* cell, int32_t row) { MarkDraw(dc, cell, row, true); }

void PageRowsFill(HWND list, bool markedOnly) {
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const PageListState& pages = PageList();
  int row = 0;
  for (int page = 1; page <= SourcePages(); ++page) {
    if (markedOnly && C().pageMarks[page - 1] == kNotMarked) continue;
    std::string texts[2] = {std::to_string(page) + ".", ""};
    const int32_t start = pages.titleStart[page - 1];
    if (start >= 0 && start < static_cast<int32_t>(pages.titles.size())) {
      const char* title = pages.titles.data() + start;
      texts[1] = std::string(title, strcspn(title, "\n"));
    }
    ListRowTextsInsert(list, row, page - 1, texts, 2);
    ++row;
  }
}

ListControlDesc& PagesRecord() {
  static const int32_t widths[2] = {110, 300};
  static ListControlDesc record = ListCtrlRecordMake("CopyPageList", 2, 15033, kPageList, widths);
  return record;
}
ListControlDesc& RunRecord() {
  static const int32_t widths[2] = {110, 300};
  static ListControlDesc record = ListCtrlRecordMake("CopyDPageList", 2, 15033, kRunList, widths);
  return record;
}

void PageButtonsUpdate(HWND dialog) {
  int marked = 0, unmarked = 0;
  for (int i = 0; i < SourcePages(); ++i) (C().pageMarks[i] == kMarked ? marked : unmarked)++;
  EnableWindow(GetDlgItem(dialog, kClearAll), marked > 0);
  EnableWindow(GetDlgItem(dialog, IDOK), marked > 0);
  EnableWindow(GetDlgItem(dialog, kMarkAll), unmarked > 0);
  EnableWindow(GetDlgItem(dialog, kInvert), SourcePages() > 1);
}

void MarkInvert(int page) {
  uint8_t& mark = C().pageMarks[page - 1];
  mark = mark == kNotMarked ? kMarked : kNotMarked;
}

void PagesRefresh(HWND dialog) {
  PageRowsFill(GetDlgItem(dialog, kPageList), false);
  const int page = CurrentFieldState().pageNumber;
  HWND list = GetDlgItem(dialog, kPageList);
  if (page >= 1) ListRowFocus(list, page - 1);
  PageButtonsUpdate(dialog);
}

}  // namespace

void CopyPagesOpen(HWND owner) {
  PageTitlesLoad();
  DialogBoxParamA(ModuleResourceInstance(), "CopyPagesDlgBox", PreviewOwner() ? PreviewOwner() : owner,
                  CopyPagesDlgProc, 0);
}

namespace {

ToolTipList& PagesTips() {
  static ToolTipList tips{};
  return tips;
}

}  // namespace

INT_PTR CALLBACK CopyPagesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&PagesTips(), dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      PagesTips() = ToolTipList{};
      SetToolTipWindow(&PagesTips(), dialog, kPrevious, 15004, 0);
      SetToolTipWindow(&PagesTips(), dialog, kNext, 15005, 0);
      if (!Marks()) Marks() = LoadBitmapA(ModuleResourceInstance(), "CopyMarks");
      ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PagesRecord(), kListIni);
      PagesRefresh(dialog);
      PreviewPageButtonsUpdate(dialog);
      return TRUE;
    case WM_DRAWITEM:
      DrawPageListRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &PagesRecord(), PageMarkDraw, 0);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kPageList)) return FALSE;
      // Only a click carries an item; the focus notifications send a bare header.
      if (n->code != NM_CLICK && n->code != NM_DBLCLK) return TRUE;
      const int row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
      if (n->code == NM_CLICK && row >= 0) PreviewPageRowSelect(dialog, row);
      if (n->code == NM_DBLCLK && row >= 0 && row < SourcePages()) {
        MarkInvert(row + 1);
        PagesRefresh(dialog);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (CopyRunOpen(dialog) != 0) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kInvert: {
          HWND list = GetDlgItem(dialog, kPageList);
          for (int row = 0; row < SourcePages(); ++row)
            if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED)
              MarkInvert(row + 1);
          PagesRefresh(dialog);
          return TRUE;
        }
        case kMarkAll:
          for (int i = 0; i < SourcePages(); ++i)
            if (C().pageMarks[i] == kNotMarked) C().pageMarks[i] = kMarked;
          PagesRefresh(dialog);
          return TRUE;
        case kClearAll:
          std::memset(C().pageMarks, 0, sizeof C().pageMarks);
          PagesRefresh(dialog);
          return TRUE;
        case kPrevious:
        case kNext:
          PreviewPageStep(LOWORD(wParam) == kNext ? 1 : 0);
          PagesRefresh(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY: {
      HWND list = GetDlgItem(dialog, kPageList);
      ListCtrlColumnWidthsSave(&list, &PagesRecord(), kListIni);
      if (Marks()) DeleteObject(Marks());
      Marks() = nullptr;
      return FALSE;
    }
    default:
      return FALSE;
  }
}

int CopyTargetPagePath(char* out) {
  const PlanCopyTarget& t = T();
  const int page = (t.row >= 0 && t.row <= kTechnicalPlanMaximum ? t.list[t.row].pageCount : 0) + 1;
  TargetInPlace target(t.plan);
  BuildPageFilePath(page, out);
  return page;
}

int CopyTargetPrepare(HWND dialog) {
  PlanCopyState& c = C();
  PlanCopyTarget& t = T();
  c.marked = 0;
  for (int i = 0; i < SourcePages(); ++i)
    if (c.pageMarks[i] != kNotMarked) ++c.marked;
  Worker().count = 0;
  Worker().total = c.marked;
  const int first = FirstMarked();
  if (first > 0) CurrentFieldState().pageNumber = static_cast<int16_t>(first);
  const TechnicalPlanEntry* source = SourceEntry();
  TechnicalPlanEntry none{};
  const TechnicalPlanEntry& entry = source ? *source : none;
  Show(dialog, 12001, Text(entry.drawingNumber, sizeof entry.drawingNumber));
  Show(dialog, 12002, Text(entry.drawingCode, sizeof entry.drawingCode));
  Show(dialog, 2002, FieldProject().projectName);
  Show(dialog, 32101, t.projectName);
  char field[16];
  std::snprintf(field, sizeof field, "(%i.)", t.field);
  Show(dialog, 32105, t.field == 255 ? "-" : field);
  std::snprintf(field, sizeof field, "(%i.)", +CurrentProjectSettings().currentField);
  Show(dialog, 2021, CurrentProjectSettings().currentField == 255 ? "-" : field);
  const int warning = CopyTargetChoose(t, entry, c.plansAppend);
  if (t.plan < 0) {
    Show(dialog, 32108, std::string(24, '!'));
    Show(dialog, 32109, std::string(24, '!'));
  } else if (c.plansAppend || t.reuse) {
    Show(dialog, 32108, t.drawingNumber);
    Show(dialog, 32109, Text(entry.drawingCode, sizeof entry.drawingCode));
  } else if (t.row >= 0 && t.row < t.count) {
    Show(dialog, 32108, Text(t.list[t.row].drawingNumber, 25));
    Show(dialog, 32109, Text(t.list[t.row].drawingCode, 25));
  }
  if (!c.plansAppend) Show(dialog, 32110, ModuleString(kIntoCurrent));
  if (!c.stepMode) Show(dialog, 32111, ModuleString(kOnePageAStart));
  if (t.plan >= 0) PathsShow(dialog);
  return warning;
}

DWORD WINAPI PageCopyWorker(LPVOID) {
  PlanCopyState& c = C();
  PlanCopyTarget& t = T();
  HWND dialog = c.runDialog;
  c.running = 1;
  for (;;) {
    int page = CurrentFieldState().pageNumber;
    char source[512] = {}, target[512] = {};
    BuildPageFilePath(page, source);
    const int targetPage = CopyTargetPagePath(target);
    Show(dialog, kSourcePath, source);
    Show(dialog, kTargetPath, target);
    if (targetPage > kPageMaximum) {
      Message(dialog, kTooManyPages);
      break;
    }
    c.somethingCopied = 1;
    if (c.firstPending) {
      TargetPlanMake();
      c.firstPending = 0;
    }
    if (FileCopyAsk(dialog, source, target, 1) == 1) {
      c.running = 0;
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    PageProgressAdvance(1);
    c.pageMarks[page - 1] = kCopied;
    ++t.list[t.row].pageCount;
    TargetPageCountSave();
    TitleCarry(page);
    page = FirstMarked();
    if (page == 0) break;
    CurrentFieldState().pageNumber = static_cast<int16_t>(page);
    RunListSelect(page);
    PathsShow(dialog);
    if (!WorkerKeepRunning()) {
      c.running = 0;
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    if (!c.stepMode) {
      c.running = 0;
      return 0;
    }
  }
  TitlesStore();
  c.running = 0;
  PostMessageA(dialog, WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

INT_PTR CALLBACK CopyRunDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PlanCopyState& c = C();
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgSysMenu(dialog);
      c.runDialog = dialog;
      Worker().owner = dialog;
      Worker().progressDialog = dialog;
      Worker().progressBar = GetDlgItem(dialog, kProgress);
      WorkerKeepRunningSet(1);
      SendDlgItemMessageA(dialog, kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
      SendDlgItemMessageA(dialog, kProgress, PBM_SETSTEP, 1, 0);
      T().warning = CopyTargetPrepare(dialog);
      ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &RunRecord(), kListIni);
      PageRowsFill(GetDlgItem(dialog, kRunList), true);
      RunListSelect(CurrentFieldState().pageNumber);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (c.running) return TRUE;
          if (T().plan < 0) {
            Message(dialog, kNoFreePlan);
            EndDialog(dialog, 1);
            return TRUE;
          }
          // One page a start: the thread of the last page has signalled its end, and its
          // handle goes before the next one is kept in its place.
          WorkerThreadRelease();
          Worker().entry = PageCopyWorker;
          if (LoadSaveThreadStart() == 0) c.running = 1;
          return TRUE;
        case IDCANCEL:
          WorkerKeepRunningSet(0);
          if (!c.running) EndDialog(dialog, 0);
          return TRUE;
        case kWorkerEndedCommand:
          if (c.running) {
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
          } else {
            EndDialog(dialog, 1);
          }
          return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM:
      DrawPageListRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &RunRecord(), CopiedMarkDraw, 0);
      return TRUE;
    case WM_DESTROY: {
      HWND list = GetDlgItem(dialog, kRunList);
      ListCtrlColumnWidthsSave(&list, &RunRecord(), kListIni);
      c.runDialog = nullptr;
      return FALSE;
    }
    default:
      return FALSE;
  }
}

int CopyRunOpen(HWND dialog) {
  PlanCopyState& c = C();
  PlanCopyTarget& t = T();
  if (c.running || FirstMarked() == 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  CloseTechnicalPlanDatabase();
  {
    TargetInPlace target(CurrentFieldState().subNumber);
    OpenTechnicalPlanDatabase(dialog, 1, 1);
  }
  c.firstPending = 1;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "MadePlansCopyBox", dialog, CopyRunDlgProc, 0);
  WorkerThreadRelease();
  // Titles carried by a run closed between two pages still belong to the pages copied.
  TitlesStore();
  CloseTechnicalPlanDatabase();
  OpenTechnicalPlanDatabase(dialog, 0, 0);
  if (dialog) PagesRefresh(dialog);
  TechnicalPlanState& s = TechnicalPlans();
  if (c.somethingCopied && std::strcmp(t.projectName, FieldProject().projectName) == 0 &&
      t.field == FieldUnit().currentField && s.list) {
    std::memcpy(s.list, t.list, sizeof(TechnicalPlanEntry) * (kTechnicalPlanMaximum + 1));
    s.count = t.count;
    std::memcpy(s.numbers, t.numbers, sizeof s.numbers);
  }
  return static_cast<int>(result);
}

}  // namespace modulelib
