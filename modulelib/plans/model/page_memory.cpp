// Page memory blocks and the page walk.
#include "plans/page_memory.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base_state.h"
#include "db_elem.h"
#include "moduleentry/module_entry.h"
#include "grafik_record.h"
#include "plandata/stamp.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "vector_geometry.h"
#include "view.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr char kStartText[] = "Inicial Memory Blocks...";
constexpr char kDoneText[] = "All operation is succesfull...";
constexpr char kLoadingFormat[] = "Loading %i. Plan pages: Plan Page...";
constexpr char kMemoryError[] = "Memory allocation error in loading pages!!! [Fatal ERROR:%s]";
constexpr char kPageChangedText[] = "[0010] Page was changed under function!";
constexpr char kPageChangedCaption[] = "TarvoCAD VOLMARK V8.50 system ERROR:";
// Bits of the host while a page is loaded into its block: no screen, no tool bar, and
// the page's own settings kept.
constexpr int32_t kLoadSystemBits = 0x10 | 0x2000;
constexpr int32_t kLoadModuleBits = 0x200;
// The host option bit that turns the font check after a load off.
constexpr int32_t kNoFontCheckBit = 0x80;

DrawingSettings* Settings() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

// The title block's own settings, kept where the pages keep settings of their own.
DrawingSettings* TitleWorkHeader() { return Stamp().perPageSettings ? Stamp().header : nullptr; }

DrawingDataPage* ViewRecord() {
  ApplDllVezMu* host = ModuleHost();
  return host ? static_cast<DrawingDataPage*>(host->DrawingDataPage) : nullptr;
}

void SettingsCopy(DrawingSettings* into, const DrawingSettings* from) {
  if (into && from && into != from) std::memcpy(into, from, sizeof(DrawingSettings));
}

void ViewRecordStore(DrawingDataPage& into) {
  if (const DrawingDataPage* view = ViewRecord()) into = *view;
}

void ViewRecordTake(const DrawingDataPage& from) {
  if (DrawingDataPage* view = ViewRecord()) *view = from;
}

int32_t MemoryError(HWND dialog, const char* code) {
  char text[128];
  std::snprintf(text, sizeof text, kMemoryError, code);
  EditAppendLine(dialog, 1, text);
  return 1;
}

void LoadingLine(HWND dialog, int32_t page) {
  char text[64];
  std::snprintf(text, sizeof text, kLoadingFormat, page);
  EditAppendLine(dialog, 1, text);
}

int32_t PageStateTake(HWND dialog, int32_t page) {
  PageMemoryState& m = PageMemory();
  void* block = nullptr;
  if (LockDrawMemory(&m.pageStateHandle[page - 1], &block) != 0) return MemoryError(dialog, "004");
  m.pageState[page - 1] = static_cast<DrawingSettings*>(block);
  return 0;
}

int32_t PageBufferTake(HWND dialog, int32_t page) {
  if (LockPageMemoryAll(&PageMemory().pages[page - 1].buffer, "PlanPage", page, kPageMemoryBytes, 0) != 0)
    return MemoryError(dialog, "003");
  return 0;
}

// The page loaded into its own buffer, made current; its view record kept.
void PageBufferLoad(int32_t page) {
  PageMemoryState& m = PageMemory();
  DrawingDataAdressExt(&m.pages[page - 1].buffer, 1);
  {
    const LayerDisplayOff layerDisplay;
    PageLoadIntoCurrent(page);
  }
  ViewRecordStore(m.views[page - 1]);
}

int32_t PageCount() { return PageList().currentCount; }

// The selection bit of the walk over every loaded page.
constexpr uint8_t kLoadedPageBit = 0x80;

// The buffer that is the drawing now (the current one is left as it was).
RecordBufferDesc* DrawingBuffer() {
  RecordBufferDesc* current = DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdressExt(current, 0);
  return drawing;
}

void BlocksFree() {
  PageMemoryState& m = PageMemory();
  if (!m.loaded) return;
  auto settingsFree = [](HGLOBAL& handle, DrawingSettings*& block) {
    void* pointer = block;
    if (handle || pointer) UnLockDrawMemory(&handle, &pointer);
    handle = nullptr;
    block = nullptr;
  };
  for (int i = 0; i < 2; ++i) settingsFree(m.titleStateHandle[i], m.titleState[i]);
  for (int i = 0; i < kPageMemoryPages; ++i) settingsFree(m.pageStateHandle[i], m.pageState[i]);
  // The descriptors go with their blocks, so that a walk after the free finds no page
  // in memory rather than freed memory; the selection flags stay the callers'.
  for (PageDescriptor& page : m.pages) {
    if (page.buffer.data || page.buffer.memoryHandle) UnLockPageMemoryAll(&page.buffer);
    page.buffer = RecordBufferDesc{};
  }
  if (m.titleBlock.data || m.titleBlock.memoryHandle) UnLockPageMemoryAll(&m.titleBlock);
  m.titleBlock = RecordBufferDesc{};
}

}  // namespace

ViewStateKept::ViewStateKept() : state_(ModuleBaseState()) {
  if (!state_) return;
  std::memcpy(extent_, state_->DrawingExtent, sizeof extent_);
  std::memcpy(view_, state_->ViewRect, sizeof view_);
  ratio_ = state_->YXScaleRatio;
  x_ = state_->XScale;
  y_ = state_->YScale;
}

void ViewStateKept::Restore() const {
  if (!state_) return;
  std::memcpy(state_->DrawingExtent, extent_, sizeof extent_);
  std::memcpy(state_->ViewRect, view_, sizeof view_);
  state_->YXScaleRatio = ratio_;
  state_->XScale = x_;
  state_->YScale = y_;
}

void PageLoadIntoCurrent(int32_t page) { PageLoadWithOptionBits(page, kLoadSystemBits, kLoadModuleBits); }

void PageLoadWithOptionBits(int32_t page, int32_t systemBits, int32_t moduleBits) {
  ApplDllVezMu* host = ModuleHost();
  const int32_t system = host ? systemBits & ~host->SystemOptionBits : 0;
  const int32_t module = host ? moduleBits & ~host->ModuleOptionBits : 0;
  if (host) {
    host->SystemOptionBits |= system;
    host->ModuleOptionBits |= module;
  }
  CurrentPageSet(page);
  if (host) {
    host->SystemOptionBits &= ~system;
    host->ModuleOptionBits &= ~module;
  }
}

PageMemoryState& PageMemory() {
  static PageMemoryState state;
  return state;
}

void PageSelectionClear() {
  for (PageDescriptor& page : PageMemory().pages) page.selection = 0;
}

void EditAppendLine(HWND dialog, int32_t newLine, const char* text) {
  HWND edit = GetDlgItem(dialog, kPageMemoryLogItem);
  if (edit == nullptr || text == nullptr) return;
  const int length = GetWindowTextLengthA(edit);
  std::string all(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(edit, all.data(), length + 1);
  all.resize(static_cast<size_t>(length));
  if (newLine && length > 0) all += "\r\n";
  all += text;
  SetWindowTextA(edit, all.c_str());
}

namespace {

// The load itself: the draw state blocks, the start page, the title block of
// the other page variant and every other page. 1 after a memory error (logged), with
// what was allocated left for PageMemoryFree.
int32_t PagesLoad(HWND dialog, PageMemoryLoadedProc loaded, void* userData) {
  PageMemoryState& m = PageMemory();
  void* block = nullptr;
  if (LockDrawMemory(&m.titleStateHandle[0], &block) != 0) return MemoryError(dialog, "001");
  m.titleState[0] = static_cast<DrawingSettings*>(block);
  if (LockDrawMemory(&m.titleStateHandle[1], &block) != 0) return MemoryError(dialog, "002");
  m.titleState[1] = static_cast<DrawingSettings*>(block);
  const int32_t start = m.startPage;
  const bool startHeld = start >= 1 && start <= kPageMemoryPages;
  // The title state of the start page's variant, and of the other one.
  DrawingSettings* own = m.titleState[start == 1 ? 0 : 1];
  DrawingSettings* other = m.titleState[start == 1 ? 1 : 0];
  SettingsCopy(own, TitleWorkHeader());
  LoadingLine(dialog, start);

  if (m.loadCurrent && startHeld) {
    PageNumberRegister(start);
    if (PageBufferTake(dialog, start) != 0) return 1;
    PageBufferLoad(start);
  }
  if (startHeld) {
    if (PageStateTake(dialog, start) != 0) return 1;
    SettingsCopy(m.pageState[start - 1], Settings());
    ViewRecordStore(m.titleBlockView);
    if (!m.loadCurrent) ViewRecordStore(m.views[start - 1]);
    if (loaded) loaded(dialog, userData, start - 1);
  }

  // The title block of the other page variant: page 1 has a title block of its own. It
  // is read into the buffer current now (the title page buffer), not the title block's.
  m.titleBlockVariant = start == 1 ? 2 : 1;
  if (LockPageMemoryAll(&m.titleBlock, "ZiradadPage", m.titleBlockVariant, kPageMemoryBytes, 0) != 0)
    return MemoryError(dialog, "E03");
  RecordBufferDesc* startBuffer = DrawingDataAdressExt(&m.titleBlock, 0);
  StampFileLoad(CurrentFieldState().pageKind, m.titleBlockVariant, 0);
  SettingsCopy(other, TitleWorkHeader());
  DrawingDataAdressExt(startBuffer, 0);
  SettingsCopy(TitleWorkHeader(), own);

  // The page count may change under a caller's function: it is read again after each.
  // The first of the following pages loaded (page 2, or page 3 after a start on page 2)
  // gives their shared draw state.
  const int32_t firstFollowing = start == 2 ? 3 : 2;
  for (int32_t page = 1; page <= PageCount() && page <= kPageMemoryPages; ++page) {
    if (page == start) continue;
    LoadingLine(dialog, page);
    if (PageBufferTake(dialog, page) != 0 || PageStateTake(dialog, page) != 0) return 1;
    PageBufferLoad(page);
    SettingsCopy(m.pageState[page - 1], Settings());
    if (page == firstFollowing) SettingsCopy(m.titleState[1], TitleWorkHeader());
    if (loaded) loaded(dialog, userData, page - 1);
  }
  return 0;
}

}  // namespace

int32_t PageMemoryInit(HWND dialog, int32_t loadCurrent, PageMemoryLoadedProc loaded, void* userData) {
  PageMemoryState& m = PageMemory();
  RecordBufferDesc* kept = DrawingDataAdressExt(nullptr, 0);
  RecordBufferDesc* drawing = DrawingBuffer();
  SetDlgItemTextA(dialog, kPageMemoryLogItem, kStartText);
  m.loadCurrent = loadCurrent;
  m.loaded = 0;
  m.startPage = CurrentFieldState().pageNumber;
  if (PageCount() <= 1 && m.startPage == 1) {
    if (loaded) loaded(dialog, userData, 0);
    EditAppendLine(dialog, 1, kDoneText);
    return 0;
  }

  m.loaded = 1;
  const ViewStateKept view;
  DrawingDataPage keptView{};
  ViewRecordStore(keptView);
  for (PageDescriptor& page : m.pages) page = PageDescriptor{};
  for (DrawingDataPage& record : m.views) record = DrawingDataPage{};
  for (int i = 0; i < kPageMemoryPages; ++i) {
    m.pageStateHandle[i] = nullptr;
    m.pageState[i] = nullptr;
  }
  for (int i = 0; i < 2; ++i) {
    m.titleStateHandle[i] = nullptr;
    m.titleState[i] = nullptr;
  }
  m.titleBlock = RecordBufferDesc{};
  DrawingDataAdress(1);

  const int32_t failed = PagesLoad(dialog, loaded, userData);

  // Back to the start page, after a memory error too: the blocks that PageMemoryFree
  // gives back must not be the drawing the graphic base shows. Its number, title state,
  // settings and view record (the one kept at the start when the error came before the
  // page's own was kept).
  const int32_t start = m.startPage;
  const bool startHeld = start >= 1 && start <= kPageMemoryPages;
  CurrentFieldState().pageNumber = static_cast<int16_t>(start);
  SettingsCopy(TitleWorkHeader(), m.titleState[start == 1 ? 0 : 1]);
  if (startHeld && start <= PageCount() && m.pageState[start - 1])
    SettingsCopy(Settings(), m.pageState[start - 1]);
  else if (!failed)
    SettingsCopy(Settings(), TitleWorkHeader());
  if (failed)
    ViewRecordTake(keptView);
  else if (startHeld)
    ViewRecordTake(m.views[start - 1]);
  if (!failed && ModuleHost() && (ModuleHost()->SystemOptionBits & kNoFontCheckBit) == 0)
    FontEllenorzes(1);
  DrawingDataAdressExt(drawing, 1);
  DrawingDataAdressExt(kept, 0);
  StampFieldsPrepare();
  view.Restore();
  ViewSet();
  if (!failed) EditAppendLine(dialog, 1, kDoneText);
  return failed;
}

void PagesForEach(HWND owner, PageWalkProc function, int32_t mask) {
  PageMemoryState& m = PageMemory();
  if (function == nullptr) return;
  const int32_t current = CurrentFieldState().pageNumber;
  if (!m.loaded) {
    if (m.startPage == 1 && (m.pages[0].selection & mask) && current > 1) {
      {
        const LayerDisplayOff layerDisplay;
        PageLoadIntoCurrent(1);
      }
      function(0, mask);
      const LayerDisplayOff layerDisplay;
      PageLoadIntoCurrent(current);
    } else if (PageCount() <= 1) {
      function(0, mask);
    }
    return;
  }
  const ViewStateKept view;
  RecordBufferDesc* kept = DrawingDataAdressExt(nullptr, 0);
  RecordBufferDesc* drawing = DrawingBuffer();
  DrawingDataPage keptView{};
  ViewRecordStore(keptView);
  std::unique_ptr<DrawingSettings> keptSettings;
  if (Settings()) keptSettings = std::make_unique<DrawingSettings>(*Settings());
  const int32_t start = m.startPage;
  if (start >= 1 && start <= kPageMemoryPages && start != current && (m.pages[start - 1].selection & mask) &&
      !m.loadCurrent)
    ModuleShell().messageBox(owner ? owner : (ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr),
                             kPageChangedText, kPageChangedCaption, MB_ICONSTOP);
  // The page count may change under the function: it is read again after each page.
  for (int32_t index = 0; index < PageCount() && index < kPageMemoryPages; ++index) {
    if ((m.pages[index].selection & mask) == 0) continue;
    const int32_t page = index + 1;
    const bool inDrawing = (page == start && !m.loadCurrent) || (page == current && m.loadCurrent);
    if (inDrawing || m.pages[index].buffer.data == nullptr) {
      DrawingDataAdressExt(drawing, 1);
      ViewRecordTake(keptView);
      SettingsCopy(Settings(), keptSettings.get());
    } else {
      DrawingDataAdressExt(&m.pages[index].buffer, 1);
      ViewRecordTake(m.views[index]);
      SettingsCopy(Settings(), m.pageState[index] ? m.pageState[index] : keptSettings.get());
    }
    SettingsCopy(TitleWorkHeader(), m.titleState[index == 0 ? 0 : 1]);
    function(index, mask);
  }
  SettingsCopy(TitleWorkHeader(), m.titleState[current == 1 ? 0 : 1]);
  SettingsCopy(Settings(), keptSettings.get());
  ViewRecordTake(keptView);
  DrawingDataAdressExt(drawing, 1);
  DrawingDataAdressExt(kept, 0);
  view.Restore();
  ViewSet();
}

void ForEachPageInMemory(PageWalkProc function) {
  PageMemoryState& m = PageMemory();
  for (PageDescriptor& page : m.pages) page.selection |= kLoadedPageBit;
  PagesForEach(nullptr, function, kLoadedPageBit);
  for (PageDescriptor& page : m.pages) page.selection &= static_cast<uint8_t>(~kLoadedPageBit);
}

void PageMemoryFree() {
  BlocksFree();
  // No page is held, and none was the start of a load.
  PageMemory().loaded = 0;
  PageMemory().startPage = 0;
}

RecordBufferDesc* PageMemoryTitleBlockOf(int32_t pageVariant) {
  PageMemoryState& m = PageMemory();
  if (m.titleBlock.data == nullptr) return nullptr;
  const bool fits = (pageVariant == 1 && m.titleBlockVariant == 1) || (pageVariant > 1 && m.titleBlockVariant == 2);
  return fits ? &m.titleBlock : nullptr;
}

int32_t BlockPlacementCheck(int32_t graphicType, int32_t pageVariant) {
  // Every line of the title block of the page variant counts, inside its element
  // groups too; when none fits, the lines of the page itself, whose element groups (the
  // block's own among them) hold no lines of the page.
  RecordBufferDesc* titleBlock = PageMemoryTitleBlockOf(pageVariant);
  BlockLines lines;
  lines.drawing = titleBlock ? titleBlock : DrawingDataAdressExt(nullptr, 0);
  lines.groupMembers = titleBlock != nullptr;
  return BlockPlacementCheckOver(graphicType, lines);
}

int32_t BlockPlacementCheckOver(int32_t graphicType, const BlockLines& lines) {
  RecordBufferDesc* kept = DrawingDataAdressExt(nullptr, 0);
  rewind_record();
  bool found = false;
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
    if (t == REC_GROUP_START && GetGrafikType() == graphicType) {
      found = true;
      break;
    }
  }
  if (!found) return 0;
  double corners[8];
  DbElemCornersGet(corners);
  const DrawingDataPage* view = ViewRecord();
  const double factor = view && view->DrawingScale != 0 ? view->DrawingScale : 1.0;
  if (view) {
    const double right = view->OriginX + view->PaperWidth / factor;
    const double top = view->OriginY + view->PaperHeight / factor;
    for (int i = 0; i < 4; ++i) {
      const double x = corners[2 * i], y = corners[2 * i + 1];
      if (!(view->OriginX < x && x < right && view->OriginY < y && y < top)) return kBlockOffSheet;
    }
  }
  double outline[10];
  std::memcpy(outline, corners, sizeof corners);
  outline[8] = corners[0];
  outline[9] = corners[1];
  int32_t result = 0;
  if (lines.drawing) {
    DrawingDataAdressExt(lines.drawing, 0);
    rewind_record();
    int32_t depth = 0;
    for (uint8_t t = next_record(254, 1); t != 0 && result == 0; t = next_record(254, 1)) {
      if (t == REC_GROUP_START) ++depth;
      if (t == REC_GROUP_END && depth > 0) --depth;
      if (t != REC_POLYLINE || (depth > 0 && !lines.groupMembers)) continue;
      const int32_t at = get_record_adress(1002);
      record_data_read(t);
      if (lines.shift) lines.shift();
      LineAttrib attrib{};
      int32_t count = 0;
      double points[2 * MAX_WORK_POINTS];
      GetLine(&attrib, &count, points);
      for (int32_t i = 0; i < 2 * count; ++i) points[i] /= factor;
      SetLine(&attrib, count, points);
      if (IsLineIn(outline, corners[0], corners[1], corners[4], corners[5], 0, 0, 0)) result = kBlockOffSheet;
      set_record_adress(at);
    }
    DrawingDataAdressExt(kept, 0);
  }
  if (result) return result;
  return IsBlockElementCover(graphicType) ? kBlockCovered : 0;
}

}  // namespace modulelib
