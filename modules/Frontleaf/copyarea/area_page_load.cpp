// The copy dialog's pages in memory.
#include "copyarea/area_page_load.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_table.h"
#include "docfiles/plan_kinds.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "plans/page_memory.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"

namespace {

// Bits of the host while a page is loaded into its block: no screen, no tool bar, and
// the settings of the page taken as they stand.
constexpr int32_t kLoadSystemBits = 0x10 | 0x2000;
constexpr int32_t kLoadModuleBits = 0x200;

// What the load leaves to come back to.
struct CoverPageKept {
  bool loaded = false;
  RecordBufferDesc* coverBuffer = nullptr;
  std::unique_ptr<PageListState> list;
  uint8_t pageKind = 0;
  int16_t pageNumber = 0;
  DrawingSettings coverSettings{};
  std::vector<DrawingSettings> pageSettings;  // of each single-line page as loaded
  std::vector<DrawingSettings> coverPageSettings;  // of the other cover pages (refresh dialog)
  int32_t singleLineCount = 0;
  int32_t coverCount = 0;
  int32_t shown = 0;  // the page current now: 0 a cover page, else the single-line page
  int32_t shownCover = 0;  // the cover page current while `shown` is 0
  int32_t lastSingle = 1;  // the single-line page shown last
  std::unique_ptr<BusWireRecord> busWires;
};
CoverPageKept g_kept;

DrawingSettings* Settings() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

// The settings of the page being left kept with it: the copy appends layers and takes
// colours on the page it writes on.
void ShownSettingsKeep() {
  const DrawingSettings* settings = Settings();
  if (!settings) return;
  if (g_kept.shown == 0 && g_kept.shownCover != AreaPages().currentCoverPage) {
    if (g_kept.shownCover >= 1 && g_kept.shownCover <= static_cast<int32_t>(g_kept.coverPageSettings.size()))
      g_kept.coverPageSettings[static_cast<size_t>(g_kept.shownCover - 1)] = *settings;
  } else if (g_kept.shown == 0) g_kept.coverSettings = *settings;
  else if (g_kept.shown <= static_cast<int32_t>(g_kept.pageSettings.size()))
    g_kept.pageSettings[static_cast<size_t>(g_kept.shown - 1)] = *settings;
}

// The page kind and page list of the single-line plan for the time of a load or store.
void SingleLineKindEnter() {
  SelectSingleLinePlanPages();
  PageCountsLoad();
}

void CoverKindBack() {
  if (g_kept.list) PageList() = *g_kept.list;
  CurrentFieldState().pageKind = g_kept.pageKind;
  CurrentFieldState().pageNumber = g_kept.pageNumber;
}

// The refresh dialog's other cover pages of the field, each in a block of its own with
// its settings as loaded; 0 when a block could not be had.
int32_t CoverPagesLoad() {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = Settings();
  CopyAreaPages& pages = AreaPages();
  g_kept.coverCount = std::clamp(PageList().currentCount, 0, kAreaPages);
  if (pages.currentCoverPage > g_kept.coverCount) g_kept.coverCount = std::min(pages.currentCoverPage, kAreaPages);
  g_kept.coverPageSettings.assign(static_cast<size_t>(g_kept.coverCount), g_kept.coverSettings);
  for (int32_t page = 1; page <= g_kept.coverCount; ++page) {
    if (page == pages.currentCoverPage) continue;
    AreaPageBlock& block = pages.cover[page - 1];
    if (AllocPageMemoryBlock(&block, "FirstPage", page, kAreaPageBytes) != 0) return 0;
    DrawingDataAdressExt(&block.buffer, 1);
    all_grafik_layers_clear();
    PageLoadWithOptionBits(page, kLoadSystemBits, kLoadModuleBits);
    if (const auto* view = static_cast<const DrawingDataPage*>(host->DrawingDataPage)) block.page = *view;
    g_kept.coverPageSettings[static_cast<size_t>(page - 1)] = *settings;
    CountAreaBlocksOnCoverPage(page - 1);
    *settings = g_kept.coverSettings;
  }
  DrawingDataAdressExt(g_kept.coverBuffer, 1);
  CurrentFieldState().pageNumber = g_kept.pageNumber;
  return 1;
}

}  // namespace

int32_t CopyAreaPagesLoad(HWND dialog) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = Settings();
  if (!host || !settings) return 0;
  if (g_kept.loaded) return 1;
  CopyAreaSettingsLoad();
  CopyAreaPages& pages = AreaPages();
  pages.currentField = FieldUnit().currentField;
  pages.currentCoverPage = CurrentFieldState().pageNumber;
  pages.refreshDialog = CopyAreaSettingsRecord().refreshMode ? 1 : 0;
  g_kept.loaded = true;
  g_kept.shownCover = pages.currentCoverPage;
  g_kept.list = std::make_unique<PageListState>(PageList());
  g_kept.pageKind = CurrentFieldState().pageKind;
  g_kept.pageNumber = CurrentFieldState().pageNumber;
  g_kept.coverSettings = *settings;
  CopyAreaSettingsRecord().highestIdentifier = 0;
  CopyAreaSettingsRecord().tableCapacity = 0;
  CountAreaBlocksOnCoverPage(std::clamp(pages.currentCoverPage, 1, kAreaPages) - 1);
  DrawingDataAdress(1);
  g_kept.coverBuffer = DrawingDataAdressExt(nullptr, 0);
  int32_t result = 1;
  if (pages.refreshDialog) {
    EditAppendLine(dialog, 1, "Inicial Memory Blocks...");
    result = CoverPagesLoad();
  }

  SingleLineKindEnter();
  BusWireDataRead();
  g_kept.busWires = std::make_unique<BusWireRecord>(FieldRecords().busWires);
  pages.busWires = g_kept.busWires.get();
  g_kept.singleLineCount = std::clamp(PageList().currentCount, 0, kAreaPages);
  const int32_t blocks = std::max(g_kept.singleLineCount, 1);
  g_kept.pageSettings.assign(static_cast<size_t>(blocks), g_kept.coverSettings);
  if (pages.refreshDialog) EditAppendLine(dialog, 1, "Inicial Singleline Plan Pages...");
  for (int32_t page = 1; page <= blocks && result; ++page) {
    AreaPageBlock& block = pages.singleLine[page - 1];
    if (AllocPageMemoryBlock(&block, "SinglPage", page, kAreaPageBytes) != 0) {
      result = 0;
      break;
    }
    DrawingDataAdressExt(&block.buffer, 1);
    all_grafik_layers_clear();
    if (page <= g_kept.singleLineCount) PageLoadWithOptionBits(page, kLoadSystemBits, kLoadModuleBits);
    if (const auto* view = static_cast<const DrawingDataPage*>(host->DrawingDataPage)) block.page = *view;
    g_kept.pageSettings[static_cast<size_t>(page - 1)] = *settings;
    CountAreaMarkersOnSingleLinePage(page - 1);
    *settings = g_kept.coverSettings;
  }
  CoverKindBack();
  ShowCurrentCoverPage();
  if (result && pages.refreshDialog) {
    AreaTableAllocate(CopyAreaSettingsRecord().tableCapacity);
    AnalyseCopyAreas(dialog);
    if (CopyAreaSettingsRecord().previewShowsCover) ShowCurrentCoverPage();
    else ShowSingleLinePageFromMemory(g_kept.lastSingle);
  }
  if (result) EditAppendLine(dialog, 1, "All operation is succesfull...");
  return result;
}

int32_t CopyAreaCoverPageCount() { return g_kept.coverCount ? g_kept.coverCount : AreaPages().currentCoverPage; }

bool ShowCoverPageFromMemory(int32_t page) {
  DrawingSettings* settings = Settings();
  CopyAreaPages& pages = AreaPages();
  if (!g_kept.loaded || !g_kept.coverBuffer || !settings) return false;
  if (page == pages.currentCoverPage) {
    ShowCurrentCoverPage();
    return true;
  }
  if (page < 1 || page > static_cast<int32_t>(g_kept.coverPageSettings.size())) return false;
  AreaPageBlock& block = pages.cover[page - 1];
  if (!block.buffer.memoryHandle) return false;
  ShownSettingsKeep();
  DrawingDataAdressExt(&block.buffer, 1);
  *settings = g_kept.coverPageSettings[static_cast<size_t>(page - 1)];
  g_kept.shown = 0;
  g_kept.shownCover = page;
  return true;
}

int32_t ShownCoverPage() { return g_kept.shown == 0 ? g_kept.shownCover : 0; }
int32_t ShownSingleLinePage() { return g_kept.lastSingle; }
void ShownSingleLinePageSet(int32_t page) {
  if (page >= 1) g_kept.lastSingle = page;
}

const DrawingSettings* SingleLinePageSettings(int32_t page) {
  if (page < 1 || page > static_cast<int32_t>(g_kept.pageSettings.size())) return nullptr;
  if (g_kept.shown == page && Settings()) return Settings();
  return &g_kept.pageSettings[static_cast<size_t>(page - 1)];
}

int32_t CoverPageStore(int32_t page) {
  if (!ShowCoverPageFromMemory(page)) return 0;
  CoverKindBack();
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  const int32_t stored = PageNumberRegister(page);
  if (DrawingSettings* settings = Settings()) {
    if (page == AreaPages().currentCoverPage) g_kept.coverSettings = *settings;
    else g_kept.coverPageSettings[static_cast<size_t>(page - 1)] = *settings;
  }
  CoverKindBack();
  ShowCurrentCoverPage();
  return stored;
}

int32_t CopyAreaSingleLinePageCount() { return g_kept.singleLineCount; }

bool ShowSingleLinePageFromMemory(int32_t page) {
  DrawingSettings* settings = Settings();
  if (!g_kept.loaded || page < 1 || page > static_cast<int32_t>(g_kept.pageSettings.size()) || !settings) return false;
  AreaPageBlock& block = AreaPages().singleLine[page - 1];
  if (!block.buffer.memoryHandle) return false;
  ShownSettingsKeep();
  DrawingDataAdressExt(&block.buffer, 1);
  *settings = g_kept.pageSettings[static_cast<size_t>(page - 1)];
  g_kept.shown = page;
  g_kept.lastSingle = page;
  return true;
}

void ShowCurrentCoverPage() {
  DrawingSettings* settings = Settings();
  if (!g_kept.loaded || !g_kept.coverBuffer) return;
  ShownSettingsKeep();
  DrawingDataAdressExt(g_kept.coverBuffer, 1);
  if (settings) *settings = g_kept.coverSettings;
  g_kept.shown = 0;
  g_kept.shownCover = AreaPages().currentCoverPage;
}

int32_t SingleLinePageStore(int32_t page) {
  DrawingSettings* settings = Settings();
  if (!settings) return 0;
  if (!ShowSingleLinePageFromMemory(page)) {
    ShowCurrentCoverPage();
    return 0;
  }
  SingleLineKindEnter();
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  const int32_t stored = PageNumberRegister(page);
  g_kept.pageSettings[static_cast<size_t>(page - 1)] = *settings;
  if (page > g_kept.singleLineCount && stored) g_kept.singleLineCount = page;
  CoverKindBack();
  ShowCurrentCoverPage();
  return stored;
}

void CopyAreaPagesRelease() {
  if (!g_kept.loaded) return;
  ShowCurrentCoverPage();
  CopyAreaPages& pages = AreaPages();
  AreaTableRelease();
  for (AreaPageBlock& block : pages.singleLine) AreaPageBlockFree(&block);
  for (AreaPageBlock& block : pages.cover) AreaPageBlockFree(&block);
  pages.busWires = nullptr;
  CoverKindBack();
  g_kept = CoverPageKept{};
}
