// The page steps of page-walking jobs.
#include "plans/page_progress.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "plans/page_titles.h"
#include "plans/plan_pages.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kLoadStatusString = 149;
constexpr int kSaveStatusString = 150;
constexpr int32_t kOptionNoScreen = 0x10;
constexpr int32_t kOptionDifference = 0x80;
constexpr int32_t kDifferenceQuery = 4;
constexpr double kSecondLineGap = 0.25;

char g_loadStatus[18];
char g_saveStatus[16];
int32_t g_keptWriteLayer = 1;

void StatusTextLoad(char* buffer, int size, int id, const char* fallback) {
  if (buffer[0] != 0) return;
  ElSysString(id, buffer, size);
  if (buffer[0] == 0) BoundedStrCopy(buffer, fallback, static_cast<size_t>(size));
}

void ViewLayerSet(int32_t layer) {
  SetWriteLayer(layer);
  ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) host->DrawingSettingsRecord->ActiveLayer = static_cast<int16_t>(layer);
}

void GrafikTypeSet(int32_t type) { SetWriteGrafikType(type); }

// Sets option bits of the host for a step and gives back those that were not set.
int32_t OptionBitsSet(int32_t ApplDllVezMu::*word, int32_t bits) {
  ApplDllVezMu* host = ModuleHost();
  if (host == nullptr) return 0;
  const int32_t added = bits & ~(host->*word);
  host->*word |= bits;
  return added;
}

void OptionBitsClear(int32_t ApplDllVezMu::*word, int32_t bits) {
  if (ApplDllVezMu* host = ModuleHost()) host->*word &= ~bits;
}

// The placeholder as the page's own records take it. A title block drawn on paper over a
// page of another scale (a 1:50 cable laying plan) holds it in paper millimetres: the
// title goes to the same spot of the sheet, in the letters the placeholder has there,
// or it would stand shrunk by the page's scale near the sheet's origin.
AutoTitlePlaceholder TitlePlaceOnPage() {
  AutoTitlePlaceholder place = AutoTitlePlace();
  const double scale = StampPaperScale();
  if (scale <= 0 || scale == 1.0) return place;
  place.x /= scale;
  place.y /= scale;
  // A size already on paper is kept there by the text itself at any scale.
  if (!place.attrib.paperSize) {
    place.attrib.width = place.attrib.width / scale;
    place.attrib.height = place.attrib.height / scale;
  }
  return place;
}

void TitleTextWrite(const AutoTitlePlaceholder& place, const std::string& text, double x) {
  TextRecordWrite(&place.attrib, x, place.y, place.attrib.angle, 0, text.c_str());
  record_wiew(REC_TEXT);
}

}  // namespace

AutoTitlePlaceholder& AutoTitlePlace() {
  static AutoTitlePlaceholder place;
  return place;
}

void FindAutoTitlePlaceholder() {
  AutoTitlePlaceholder& place = AutoTitlePlace();
  place.found = 0;
  // Reading the placeholder makes its layer and graphic type the ones written next: the
  // job's own are set again after the walk, else its tables would land on the
  // placeholder's layer under the placeholder's type.
  const int32_t writeLayer = GetWriteLayer();
  RecordBufferDesc* previous = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdress(1);
  StampState& stamp = Stamp();
  if (stamp.allocated) DrawingDataAdressExt(&stamp.buffer, 0);
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != 0; type = next_record(254, 1)) {
    if (type != REC_TEXT || GetGrafikType() != kAutoTitlePlaceholderType) continue;
    record_data_read(type);
    int32_t count = 0;
    double position[2] = {};
    char characters[MAX_TEXT_CHARS + 1] = {};
    GetText(&place.attrib, &count, position, characters);
    place.x = position[0];
    place.y = position[1];
    place.found = 1;
  }
  if (previous) DrawingDataAdressExt(previous, 0);
  if (place.found) SetWriteLayer(writeLayer);
}

namespace {

void PageLoad(int page, bool screen) {
  WorkerState& worker = Worker();
  StatusTextLoad(g_loadStatus, sizeof g_loadStatus, kLoadStatusString, "Lap betöltés!...."_cp);
  char number[16];
  std::snprintf(number, sizeof number, "%3i.", page);
  SetDlgItemTextA(worker.progressDialog, kProgressPageItem, number);
  ProgressStatusText(g_loadStatus);
  if (screen && ProgressOption(kOptionShowPages) && !ProgressOption(kOptionPagesShown)) {
    ProgressOptionSet(kOptionPagesShown, 1);
    if (worker.owner && GetDlgItem(worker.owner, kProgressShowPagesItem))
      CheckDlgButton(worker.owner, kProgressShowPagesItem, BST_CHECKED);
  }
  FieldStateRecord& state = CurrentFieldState();
  state.pageNumber = static_cast<int16_t>(page);
  ApplDllVezMu* host = ModuleHost();
  if (host && (host->SystemOptionBits & kOptionNoScreen)) {
    StampFileLoad(state.pageKind, page, 1);
    host->SystemOptionBits &= ~kOptionNoScreen;
  }
  const bool shown = screen && ProgressOption(kOptionPagesShown) != 0;
  const int32_t noScreen = shown ? 0 : OptionBitsSet(&ApplDllVezMu::SystemOptionBits, kOptionNoScreen);
  const int32_t difference = ProjectServices().isDifferent(kDifferenceQuery)
                                 ? OptionBitsSet(&ApplDllVezMu::ModuleOptionBits, kOptionDifference)
                                 : 0;
  CurrentPageSet(page);
  OptionBitsClear(&ApplDllVezMu::SystemOptionBits, noScreen);
  OptionBitsClear(&ApplDllVezMu::ModuleOptionBits, difference);

  FindAutoTitlePlaceholder();
  AutoTitle() = AutoTitleState{};
  grafik_layer_clear(kPageJobLayer, 0);
  if (shown) {
    set_draw_maszk(1);
    ViewSet();
    SetSrollButtom();
    FastWindowRedraw();
  }
  g_keptWriteLayer = GetWriteLayer();
  GrafikTypeSet(0);
  ViewLayerSet(kPageJobLayer);
}

}  // namespace

void PageLoadWithProgress(int page) { PageLoad(page, true); }

void PageLoadScreenOff(int page) { PageLoad(page, false); }

bool PageSaveWithProgress(int page, int titleFlag) {
  StatusTextLoad(g_saveStatus, sizeof g_saveStatus, kSaveStatusString, "Lap mentés!...."_cp);
  ProgressStatusText(g_saveStatus);
  AutoTitleState& title = AutoTitle();
  if (titleFlag && AutoTitlePlace().found && !title.first.empty()) {
    const AutoTitlePlaceholder place = TitlePlaceOnPage();
    GrafikTypeSet(kAutoTitleGrafikType);
    ViewLayerSet(kPageJobLayer);
    TitleTextWrite(place, title.first, place.x);
    if (title.overflow && !title.second.empty()) {
      TextAttrib attrib = place.attrib;
      const double width =
          TxtBefHosszUserKiszamol(&attrib, title.first.c_str(), static_cast<int32_t>(title.first.size()));
      TitleTextWrite(place, title.second, place.x + width + kSecondLineGap);
    }
    GrafikTypeSet(0);
    ViewLayerSet(kPageJobLayer);
  }
  PageTitleListAppend();
  ViewLayerSet(g_keptWriteLayer);
  const int32_t noScreen = ProgressOption(kOptionPagesShown)
                               ? 0
                               : OptionBitsSet(&ApplDllVezMu::SystemOptionBits, kOptionNoScreen);
  PageStoreFailureTake();
  ProjectServices().pageNumberRegister(page);
  const bool failed = PageStoreFailureTake();
  OptionBitsClear(&ApplDllVezMu::SystemOptionBits, noScreen);
  return !failed;
}

void PageTitleListAppendText(const std::string& text) {
  PageListState& list = PageList();
  int32_t at = list.titleLength < 0 ? 0 : list.titleLength;
  // One byte stays for the closing zero of the list.
  for (char c : text) {
    if (at >= kPageTitleArea - 1) break;
    list.titles[static_cast<size_t>(at++)] = c;
  }
  list.titles[static_cast<size_t>(at)] = 0;
  list.titleLength = at;
}

void PageTitleListAppend() {
  AutoTitleState& title = AutoTitle();
  PageTitleListAppendText(title.first + "\n");
  title.first.clear();
  title.second.clear();
}

void PageJobPageShow(int kind, int page) {
  StampFileLoad(kind, page, 1);
  const int32_t difference = ProjectServices().isDifferent(kDifferenceQuery)
                                 ? OptionBitsSet(&ApplDllVezMu::ModuleOptionBits, kOptionDifference)
                                 : 0;
  CurrentPageSet(page);
  OptionBitsClear(&ApplDllVezMu::ModuleOptionBits, difference);
  set_draw_maszk(1);
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->MainWindowHandle) InvalidateRect(host->MainWindowHandle, nullptr, TRUE);
  SetPageToolbarButtons();
}

int SurplusPageFilesDelete() {
  PageListState& list = PageList();
  const int current = CurrentFieldState().pageNumber;
  if (current >= list.currentCount) return 0;
  for (int page = current + 1; page <= list.currentCount && page <= kPageMaximum; ++page) {
    char path[512];
    BuildPageFilePath(page, path);
    if (path[0]) DeleteFileA(path);
  }
  list.currentCount = current < 0 ? 0 : current;
  PageCountsSave();
  return 1;
}

namespace {

std::string ShellText(int32_t id, const char* fallback) {
  char text[200] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

}  // namespace

int32_t PageJobEndTexts() {
  HWND dialog = Worker().progressDialog;
  const Ell* ell = ModuleEll();
  const int32_t errors = ell ? ell->RunErrorCount : 0;
  SetDlgItemTextA(dialog, kProgressInfoItem, ShellText(151, "A generálás befejeződött.").c_str());
  char count[200];
  std::snprintf(count, sizeof count, "%s  %i.", ShellText(152, "Hibák száma:").c_str(), static_cast<int>(errors));
  SetDlgItemTextA(dialog, kProgressStatusItem, count);
  SetDlgItemTextA(dialog, IDCANCEL, ShellText(153, "Bezárás").c_str());
  return errors;
}

void PageJobLoadShown(int page, const char* name) {
  // Page 1 has a title block of its own: a job that crosses between it and the other
  // pages stores each page's layer table with that page's title block. A missing file
  // stops the job with no box; the page takes a new drawing's settings.
  const int kind = CurrentFieldState().pageKind;
  if (Stamp().allocated && !StampHeldFor(kind, page)) StampFileLoad(kind, page, 1, false);
  PageLoadWithProgress(page);
  PageJobLayerShow(name);
}

void PageJobLayerShow(const char* name) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  if (!d || d->Layers.States[kPageJobLayer - 1] != 0) return;
  if (d->Layers.Names[kPageJobLayer - 1][0] == 0)
    std::snprintf(d->Layers.Names[kPageJobLayer - 1], LAYER_NAME_SIZE, "%s", cp1250::FromUtf8(name).c_str());
  d->Layers.States[kPageJobLayer - 1] = 1;
  d->Modified = 1;
  const FieldStateRecord& page = CurrentFieldState();
  StampFileSave(page.pageKind, page.pageNumber, 1);
}

}  // namespace modulelib
