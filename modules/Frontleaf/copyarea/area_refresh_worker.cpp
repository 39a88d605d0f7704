// The refresh worker of the marked areas.
#include "copyarea/area_refresh_worker.h"

#include <cstdio>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "copyarea/area_copy.h"
#include "copyarea/area_page_load.h"
#include "copyarea/area_refresh.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_table.h"
#include "copyarea/area_write.h"
#include "dialog_place.h"
#include "drawing_size.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "view.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

AreaRefreshRunState g_run;

constexpr char kProgressTemplate[] = "IEC_61850_Blokk_Refresh_process_Box";
constexpr char kCopyGraphicsTitle[] = "System: Copy Graphics Data";

bool Marked(const CopyAreaRecord& r) { return (r.flags & (kAreaDelete | kAreaRefresh)) != 0; }

void Status(const char* format, int32_t page, int32_t identifier) {
  char text[96];
  std::snprintf(text, sizeof text, format, static_cast<int>(page), static_cast<int>(identifier));
  ProgressStatusText(text);
}

// What the record's block and marker are written with now.
CopyAreaFound FoundOf(const CopyAreaRecord& r) {
  CopyAreaFound f;
  f.item = r.item;
  f.item.singleLinePage = r.foundSingleLinePage;
  f.item.field = AreaPages().currentField;
  f.markerReference = r.foundMarkerReference;
  f.count = r.count;
  for (int32_t i = 0; i < r.count; ++i) f.outline[i] = r.outline[i];
  f.blockReference = r.foundBlockReference;
  f.blockAngle = r.foundAngle;
  return f;
}

// The page shown made ready for drawing on the screen: its plan data and title block
// texts, its drawing size and view.
void PageScreenPrepare(int32_t page) {
  LoadPlanDataList();
  StampFieldsPrepare();
  SetDrawingSize();
  ViewSet();
  Status("%3i. Loading page...", page, 0);
}

// The drawing took only part of a refreshed block: the designer is told which one.
void BlockNotWrittenBox(int32_t page, int32_t identifier) {
  const std::string format = cp1250::FromUtf8(
      "A(z) %i. címlapon a(z) %i. terület frissített blokkját a rajz nem tudta teljesen felvenni (a rajzterület "
      "megtelt): a blokk hiányos.");
  char text[512];
  std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(page), static_cast<int>(identifier));
  MessageBoxA(g_run.progressDialog, text, kCopyGraphicsTitle, MB_OK | MB_ICONHAND);
}

// The pages whose files kept their earlier state: the refresh is not done on them.
void PagesNotStoredBox(const std::vector<std::string>& files) {
  std::string text = cp1250::FromUtf8(
      "A területek frissítése nem fejeződött be: az alábbi fájlok nem írhatók, a lapok ezekben a "
      "fájlokban a frissítés előtti állapotukban maradtak:");
  for (const std::string& file : files) text += "\n" + file;
  text += cp1250::FromUtf8("\nSzüntesse meg az írás akadályát, majd futtassa újra a frissítést.");
  MessageBoxA(g_run.progressDialog, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

bool SingleLinePageValid(int32_t page) { return page >= 1 && page <= CopyAreaSingleLinePageCount(); }

// The single-line page of a marker's step shown. One that cannot be shown leaves the
// cover page current, whose block group carries the marker's code: the step must not run.
bool MarkerPageShow(int32_t page, int32_t identifier) {
  if (ShowSingleLinePageFromMemory(page)) return true;
  const std::string format = cp1250::FromUtf8("a(z) %i. terület jelölője ezen a lapon változatlan maradt.");
  char consequence[160];
  std::snprintf(consequence, sizeof consequence, format.c_str(), static_cast<int>(identifier));
  AreaPageNotShownBox(g_run.progressDialog, page, false, consequence);
  return false;
}

struct ChangedPages {
  std::vector<uint8_t> cover, single;
};

void PageChanged(std::vector<uint8_t>& pages, int32_t page) {
  if (page >= 1 && page <= static_cast<int32_t>(pages.size())) pages[static_cast<size_t>(page - 1)] = 1;
}

// The marker of the record on its single-line page (step 4) and an old marker of the
// same identifier on the page its item names (step 5).
void MarkerSteps(CopyAreaRecord& r, int32_t index, ChangedPages& changed) {
  const int32_t s = r.foundSingleLinePage;
  if (r.item.field != AreaPages().currentField || !SingleLinePageValid(s)) return;
  const bool rewrite = (r.flags & kAreaRefresh) &&
                       ((r.flags & (kAreaDuplicate | kAreaMarkerMoved)) || AreaSettingsChanged(r));
  if (rewrite) {
    if (MarkerPageShow(s, r.foundIdentifier)) {
      if (!(r.flags & kAreaDuplicate)) DeleteAreaMarker(r.foundIdentifier);
      RewriteAreaMarker(index);
      PageChanged(changed.single, s);
    }
  } else if (!(r.flags & kAreaRefresh) && (r.flags & kAreaDelete)) {
    if (MarkerPageShow(s, r.foundIdentifier)) {
      DeleteAreaMarker(r.foundIdentifier);
      PageChanged(changed.single, s);
    }
  }
  const int32_t stored = r.item.singleLinePage;
  if (SingleLinePageValid(stored) && stored != s && MarkerPageShow(stored, r.foundIdentifier)) {
    DeleteAreaMarker(r.foundIdentifier);
    PageChanged(changed.single, stored);
  }
}

}  // namespace

AreaRefreshRunState& AreaRefreshRun() { return g_run; }

void AreaPageNotShownBox(HWND owner, int32_t page, bool cover, const char* consequence) {
  const std::string format = cp1250::FromUtf8(cover ? "A(z) %i. címlap nem jeleníthető meg (a lap nincs a memóriában): %s"
                                                    : "A(z) %i. egyvonalas lap nem jeleníthető meg (a lap nincs a "
                                                      "memóriában): %s");
  char text[512];
  std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(page), consequence);
  MessageBoxA(owner, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONEXCLAMATION);
}

int32_t RefreshAreaBlock(int32_t index, int32_t graphics) {
  CopyAreaTable& table = AreaTable();
  if (index < 0 || index >= static_cast<int32_t>(table.records.size())) return 1;
  CopyAreaRecord& r = table.records[static_cast<size_t>(index)];
  if (!r.singleBlokk.buffer.memoryHandle) return 1;
  if (!AreaGraphicsToPaste(g_run.progressDialog, g_run.refreshDialog, r.singleBlokk)) return 1;
  return RefreshAreaBlock(FoundOf(r), ShownCoverPage(), SingleLinePageSettings(r.foundSingleLinePage), graphics);
}

int32_t RewriteAreaMarker(int32_t index) {
  CopyAreaTable& table = AreaTable();
  if (index < 0 || index >= static_cast<int32_t>(table.records.size())) return 1;
  const CopyAreaRecord& r = table.records[static_cast<size_t>(index)];
  const CopyAreaData& d = r.item;
  CopyAreaGroupValues v;
  v.identifier = d.identifier;
  v.coverPage = r.foundCoverPage;
  v.sourcePage = r.foundSingleLinePage;
  v.reference = r.foundMarkerReference;
  v.insertion = r.foundBlockReference;
  v.placement = r.foundMarkerReference;
  v.recolour = d.recolour;
  v.distortion[0] = d.distortion[0];
  v.distortion[1] = d.distortion[1];
  v.angle = r.foundAngle;
  v.cuts = {d.lineCut, d.textCut, d.symbolCut, d.pictureCut, d.groupCut};
  v.field = AreaPages().currentField;
  v.count = r.count;
  v.points = r.outline;
  return AreaMarkerWrite(v);
}

bool AreaRefreshWorker() {
  CopyAreaTable& table = AreaTable();
  ChangedPages changed;
  changed.cover.assign(static_cast<size_t>(CopyAreaCoverPageCount()), 0);
  changed.single.assign(static_cast<size_t>(CopyAreaSingleLinePageCount()), 0);
  // The page a shown page was last made ready for drawing.
  int32_t prepared = 0;
  for (int32_t p = 1; p <= CopyAreaCoverPageCount(); ++p) {
    bool told = false;
    for (size_t i = 0; i < table.records.size(); ++i) {
      CopyAreaRecord& r = table.records[i];
      if (!Marked(r) || r.foundCoverPage != p) continue;
      if (ShownCoverPage() != p) {
        // Not shown, the blocks of this page would be deleted and written on another.
        if (!ShowCoverPageFromMemory(p)) {
          if (!told) {
            AreaPageNotShownBox(g_run.progressDialog, p, true,
                                cp1250::FromUtf8("a rajta lévő területek blokkjai és jelölőik változatlanok maradtak.").c_str());
            told = true;
          }
          PageProgressAdvance(1);
          continue;
        }
        prepared = 0;
        char page[16];
        std::snprintf(page, sizeof page, "%3i.", static_cast<int>(p));
        SetDlgItemTextA(g_run.progressDialog, kProgressPageItem, page);
      }
      // The progress dialog's check box may switch the drawing on and off as it goes.
      const int32_t graphics = ProgressOption(kOptionShowPages) ? 1 : 0;
      if (graphics && prepared != p) {
        PageScreenPrepare(p);
        prepared = p;
      }
      const bool refresh = (r.flags & kAreaRefresh) != 0;
      // Fresh graphics that do not fit were named to the designer by the copy's boxes:
      // the old block and its marker stay as they are.
      if (refresh && !AreaGraphicsToPaste(g_run.progressDialog, g_run.refreshDialog, r.singleBlokk)) {
        PageProgressAdvance(1);
        continue;
      }
      DeleteAreaBlock(r.foundIdentifier, graphics);
      PageChanged(changed.cover, p);
      Status("%3i. Delete block area...%i", p, r.foundIdentifier);
      if (refresh) {
        if (RefreshAreaBlock(static_cast<int32_t>(i), graphics) == 0) Status("%3i. Refresh block graphics...%i", p, r.item.identifier);
        else BlockNotWrittenBox(p, r.item.identifier);
      }
      MarkerSteps(r, static_cast<int32_t>(i), changed);
      PageProgressAdvance(1);
    }
  }
  std::vector<std::string> notWritten;
  for (int32_t s = 1; s <= static_cast<int32_t>(changed.single.size()); ++s) {
    if (!changed.single[static_cast<size_t>(s - 1)]) continue;
    std::string file;
    if (SingleLinePageStore(s, g_run.progressDialog, &file) < 0) notWritten.push_back(file);
  }
  for (int32_t p = 1; p <= static_cast<int32_t>(changed.cover.size()); ++p) {
    if (!changed.cover[static_cast<size_t>(p - 1)]) continue;
    std::string file;
    if (CoverPageStore(p, g_run.progressDialog, &file) < 0) notWritten.push_back(file);
    // The edited cover page shows what it holds now, stored or not: one that could not
    // be stored keeps its changes for the next store.
    if (p == AreaPages().currentCoverPage) g_run.coverChanged = 1;
  }
  ShowCurrentCoverPage();
  g_run.notStored = !notWritten.empty();
  if (g_run.notStored) PagesNotStoredBox(notWritten);
  return !g_run.notStored;
}

DWORD WINAPI AreaRefreshThread(LPVOID) {
  g_run.progressDialog = Worker().progressDialog;
  Worker().count = 0;
  int32_t total = 0;
  for (const CopyAreaRecord& r : AreaTable().records) total += Marked(r) ? 1 : 0;
  Worker().total = total;
  DialogBoxKozepre(g_run.refreshDialog, g_run.progressDialog);
  const bool done = AreaRefreshWorker();
  // Not stopped by the designer: the dialog's Cancel turns into its close button and
  // the dialog is told that the job ended. A stopped job's dialog closes by itself. A run
  // whose pages could not all be stored is not shown as finished: its box has said so.
  if (!done && WorkerKeepRunning()) {
    WorkerFinish(kWorkerEndedCommand);
  } else if (WorkerKeepRunning()) {
    char close[64] = "";
    ElSysString(153, close, sizeof close);
    SetDlgItemTextA(g_run.progressDialog, IDCANCEL, close[0] ? close : cp1250::FromUtf8("Bezárás").c_str());
    WorkerFinish(kWorkerEndedCommand);
  } else {
    Worker().busy = 0;
  }
  return 0;
}

bool AreaRefreshStart(HWND dialog) {
  if (g_run.busy || Worker().busy) {
    MessageBeep(0);
    return false;
  }
  g_run.notStored = false;
  CopyAreaSettings& s = CopyAreaSettingsRecord();
  g_run.refreshDialog = dialog;
  const int32_t keptPages = ProgressOption(kOptionShowPages);
  const int32_t keptTexts = ProgressOption(kOptionShowTexts);
  ProgressOptionSet(kOptionShowPages, s.current.Graphics);
  ProgressOptionSet(kOptionShowTexts, s.current.Message ? 1 : 0);
  WorkerState& worker = Worker();
  worker.savedPosition = POINT{s.progressPos[0], s.progressPos[1]};
  // Busy from here, so that no paint of the dialogs meanwhile draws a page.
  g_run.busy = 1;
  PageJobRun(dialog, kProgressTemplate, AreaRefreshThread, PageProgressDlgProc);
  g_run.busy = 0;
  if (worker.savedPosition.x != kProgressUnset) {
    s.progressPos[0] = worker.savedPosition.x;
    s.progressPos[1] = worker.savedPosition.y;
  }
  s.current.Graphics = ProgressOption(kOptionShowPages) ? 1 : 0;
  s.current.Message = ProgressOption(kOptionShowTexts) ? (s.current.Message ? s.current.Message : 1) : 0;
  ProgressOptionSet(kOptionShowPages, keptPages);
  ProgressOptionSet(kOptionShowTexts, keptTexts);
  return !g_run.notStored;
}
