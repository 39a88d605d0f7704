// The page buffers of the BELIX jobs and their loading.
#include "pages/page_buffers.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base/belix_settings.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "highlight.h"
#include "pages/page_marker.h"
#include "pages/fitting_checks.h"
#include "plandata/plan_data.h"
#include "plandata/stamp.h"
#include "plandata/technical_plan_database.h"
#include "plans/main_window_title.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "single_line_stamp.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "undo.h"
#include "undo_buffer_layout.h"
#include "view.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNoRedrawBit = 0x10;          // of the host's option word
constexpr int32_t kDifferencePageBit = 0x80;    // of its module option word
constexpr int32_t kSingleLinePageKind = 6, kOnePageKind = 12;

int32_t FieldPageCount() {
  const int32_t count = PageList().currentCount;
  return count < 0 ? 0 : (count > kSingleLinePageTable ? kSingleLinePageTable : count);
}

// The page made current in the current buffer, without a redraw unless `redraw`, as a
// difference page while the difference display is on.
void PageLoadQuiet(int32_t page, bool redraw) {
  ApplDllVezMu* host = ModuleHost();
  const bool difference = IsDiffrent(4) != 0;
  if (host) {
    if (!redraw) host->SystemOptionBits |= kNoRedrawBit;
    if (difference) host->ModuleOptionBits |= kDifferencePageBit;
  }
  CurrentPageSet(page);
  if (host) {
    host->SystemOptionBits &= ~kNoRedrawBit;
    host->ModuleOptionBits &= ~kDifferencePageBit;
  }
}

// A buffer lent to the title block as a copy of its descriptor takes back what the loan
// changed. The copy's position still is the owner's cursor, which the writes moved:
// that cursor stays, not the copy's stale one.
void LentBufferTakeBack(RecordBufferDesc& owner, const RecordBufferDesc& lent) {
  const RecordPosition cursor = lent.position != nullptr ? *lent.position : lent.cursor;
  owner = lent;
  owner.cursor = cursor;
  owner.position = &owner.cursor;
}

// The page just loaded drawn with the title block of its kind (the first page's or the
// following pages') and that kind's settings as the drawing's, in the view the dialog
// opened with; the module's own settings and title block references are put back
// afterwards.
void PageShow(int32_t page) {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  const int which = page == 1 ? 0 : 1;
  StampState& stamp = Stamp();
  const RecordBufferDesc keptStamp = stamp.buffer;
  const int keptAllocated = stamp.allocated;
  DrawingSettings* keptHeader = stamp.header;
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* drawing = host ? host->DrawingSettingsRecord : nullptr;
  std::unique_ptr<DrawingSettings> keptSettings;
  if (s.pageStamps[which].memoryHandle) {
    stamp.buffer = s.pageStamps[which];
    stamp.allocated = 1;
  }
  if (s.pageStampSettings[which]) {
    const DrawingSettings* settings = static_cast<DrawingSettings*>(s.pageStampSettings[which]);
    stamp.header = static_cast<DrawingSettings*>(s.pageStampSettings[which]);
    if (drawing) {
      keptSettings = std::make_unique<DrawingSettings>(*drawing);
      std::memcpy(static_cast<void*>(drawing), settings, sizeof(DrawingSettings));
    }
  }
  BaseState* state = ModuleBaseState();
  if (state && s.dialogView[2] > s.dialogView[0] && s.dialogView[3] > s.dialogView[1])
    std::memcpy(state->ViewRect, s.dialogView, sizeof s.dialogView);
  ViewSet();
  SetDrawLight();
  // The dialog switched the module's redraw hook off; the page's marks come with this
  // redraw all the same.
  HostDcHook keptHook = host ? host->PreRedrawHook : nullptr;
  if (host) host->PreRedrawHook = SingleLinePreRedrawHook;
  FastWindowRedraw();
  if (host) host->PreRedrawHook = keptHook;
  if (s.pageStamps[which].memoryHandle) LentBufferTakeBack(s.pageStamps[which], stamp.buffer);
  stamp.buffer = keptStamp;
  stamp.allocated = keptAllocated;
  stamp.header = keptHeader;
  if (keptSettings) std::memcpy(static_cast<void*>(drawing), keptSettings.get(), sizeof(DrawingSettings));
}

void SettingsBlockFree(HGLOBAL& handle, void*& block) { UnLockDrawMemory(&handle, &block); }

}  // namespace

void SingleLinePageShow(int32_t page) { PageShow(page); }

SingleLinePageBufferState& SingleLinePageBuffers() {
  static SingleLinePageBufferState state;
  return state;
}

int32_t SingleLinePageBufferCreate(RecordBufferDesc* desc, const char* name, int32_t number, int32_t size) {
  if (desc == nullptr) return 1;
  if (LockPageMemoryAll(desc, name, number, size, 0) != 0) return 1;
  // A buffer without undo is still a page: the undo is taken only when it is sound.
  UndoBuffer* undo = CreateUndoBuffer();
  if (undo != nullptr && undo->tag == UNDO_BUFFER_TAG) {
    desc->ownedUndo = undo;
    desc->undo = undo;
  } else {
    ReleaseUndoBuffer(undo);
  }
  PageProgressAdvance(1);
  return 0;
}

int32_t CreateOnePageBuffers() {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  if (SingleLinePageBufferCreate(&s.onePage, "OnePage", 1, kOnePageBytes) != 0 ||
      LockDrawMemory(&s.onePageSettingsHandle, &s.onePageSettings) != 0 ||
      SingleLinePageBufferCreate(&s.onePageStamp, "OnePageEmb", 1, kOnePageStampBytes) != 0 ||
      LockDrawMemory(&s.onePageStampSettingsHandle, &s.onePageStampSettings) != 0) {
    ExportPagesMemoryRelease();
    return 1;
  }
  return 0;
}

int32_t CreateSingleLinePageBuffers() {
  ProgressInfoText("Egyvonalas tervlapok memória foglalása."_cp);
  if (!WorkerKeepRunning()) return 1;
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  s.count = FieldPageCount();
  for (int32_t page = 1; page <= s.count; ++page)
    if (SingleLinePageBufferCreate(&s.pages[page - 1], "SinglPage", page, kSingleLinePageBytes) != 0) return 1;
  return 0;
}

int32_t LoadSingleLinePages() {
  ProgressInfoText("Egyvonalas tervlapok betöltése."_cp);
  if (!WorkerKeepRunning()) return 1;
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  FieldStateRecord& state = CurrentFieldState();
  const int16_t keptPage = state.pageNumber;
  const bool graphics = BelixSettings().Graphics != 0;
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  int32_t result = 0;
  for (int32_t page = 1; page <= s.count; ++page) {
    if (!WorkerKeepRunning()) {
      result = 1;
      break;
    }
    // A page whose buffer was not made is not loaded over the working drawing.
    if (s.pages[page - 1].memoryHandle == nullptr) continue;
    char line[96];
    std::snprintf(line, sizeof line, "A %i. egyvonalas tervlap betöltése."_cp, page);
    ProgressStatusText(line);
    DrawingDataAdressExt(&s.pages[page - 1], 1);
    PageLoadQuiet(page, graphics);
    if (graphics) PageShow(page);
    PageProgressAdvance(4);
  }
  if (working != nullptr) DrawingDataAdressExt(working, 1);
  state.pageNumber = keptPage;
  if (!graphics) SetMainWindowTitle(1);
  return result;
}

int32_t OnePageTitleBlockLoad(HWND owner) {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  FieldStateRecord& state = CurrentFieldState();
  const FieldStateRecord kept = state;
  const bool wasOpen = TechnicalPlans().databaseOpen != 0;
  state.pageKind = kOnePageKind;
  if (!wasOpen && OpenTechnicalPlanDatabase(owner, 1, 1) != 0) {
    state = kept;
    state.pageKind = kSingleLinePageKind;
    return 1;
  }
  LoadPlanDataList();
  if (!wasOpen) CloseTechnicalPlanDatabase();
  state = kept;

  // The one page and its title block in place of the module's own. A page of its plan
  // kind keeps settings of its own, which its file brings; the title block's go to the
  // title block's block. The page's load writes the drawing's own settings record, so
  // what it brought is taken into the one page's block and the single-line page's
  // settings are put back. The page is page 1 of the field's general plan: without one
  // chosen, of the first.
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* live = host ? host->DrawingSettingsRecord : nullptr;
  std::unique_ptr<DrawingSettings> keptSettings;
  if (live) keptSettings = std::make_unique<DrawingSettings>(*live);
  StampState& stamp = Stamp();
  const RecordBufferDesc keptStamp = stamp.buffer;
  const int keptAllocated = stamp.allocated;
  DrawingSettings* keptHeader = stamp.header;
  const int keptPerPage = stamp.perPageSettings;
  RecordBufferDesc* working = DrawingDataAdressExt(&s.onePage, 1);
  if (s.onePageStamp.memoryHandle) {
    stamp.buffer = s.onePageStamp;
    stamp.allocated = 1;
  }
  if (s.onePageStampSettings) stamp.header = static_cast<DrawingSettings*>(s.onePageStampSettings);
  stamp.perPageSettings = 1;
  state.pageKind = kOnePageKind;
  state.pageNumber = 1;
  if (state.subNumber < 1) state.subNumber = 1;
  SingleLineStampFileLoad(kOnePageKind, 1, 1);
  PageLoadQuiet(1, false);
  // The title block buffer's cursor stays with the one page's descriptor.
  if (s.onePageStamp.memoryHandle) LentBufferTakeBack(s.onePageStamp, stamp.buffer);
  stamp.buffer = keptStamp;
  stamp.allocated = keptAllocated;
  stamp.header = keptHeader;
  stamp.perPageSettings = keptPerPage;
  if (live && keptSettings) {
    if (s.onePageSettings) std::memcpy(s.onePageSettings, static_cast<void*>(live), sizeof(DrawingSettings));
    *live = *keptSettings;
  }
  if (working != nullptr) DrawingDataAdressExt(working, 1);
  state.pageKind = kSingleLinePageKind;
  state.pageNumber = kept.pageNumber;
  state.subNumber = kept.subNumber;
  SetMainWindowTitle(1);
  return 0;
}

void PageTableClear() {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  std::memset(static_cast<void*>(s.pages), 0, sizeof s.pages);
  s.count = 0;
}

void PageMemoryRelease(RecordBufferDesc& page) {
  // The block and the undo buffer made with it go together; an undo buffer held
  // without a block goes alone.
  if (page.memoryHandle != nullptr) {
    UnLockPageMemoryAll(&page);
  } else if (page.ownedUndo != nullptr) {
    ReleaseUndoBuffer(page.ownedUndo);
    page.ownedUndo = nullptr;
    page.undo = nullptr;
  }
  PageProgressAdvance(1);
}

int32_t SingleLinePagesMemoryRelease() {
  ProgressInfoText("Egyvonalas tervlapok memória felszabadítása."_cp);
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  for (int32_t page = 1; page <= s.count && page <= kSingleLinePageTable; ++page)
    if (s.pages[page - 1].memoryHandle != nullptr) PageMemoryRelease(s.pages[page - 1]);
  return 0;
}

int32_t ExportPagesMemoryRelease() {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  for (RecordBufferDesc* work : {&s.onePage, &s.onePageStamp})
    if (work->memoryHandle != nullptr) PageMemoryRelease(*work);
  SettingsBlockFree(s.onePageSettingsHandle, s.onePageSettings);
  SettingsBlockFree(s.onePageStampSettingsHandle, s.onePageStampSettings);
  return 0;
}

void PageMemoriesFree() {
  const SingleLinePageBufferState& s = SingleLinePageBuffers();
  for (int32_t i = 0; i < s.count; ++i)
    if (s.pages[i].memoryHandle != nullptr) {
      SingleLinePagesMemoryRelease();
      return;
    }
}
