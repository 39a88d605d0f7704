// The single-line pages compiled onto one page: the blocks collected on the pages and
// their places on the one page, the places cleared, the blocks pasted with their layers
// mapped by name, and the bus bar labels of the compiled drawing.
#include "belix/belix_page_compile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "base/belix_settings.h"
#include "elements/voltage_layers.h"
#include "belix/voltage_level_check.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "drawing_size.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "highlight.h"
#include "iec/page_fields.h"
#include "selection_lists.h"
#include "paste_buffer.h"
#include "plandata/stamp.h"
#include "plans/error_log.h"
#include "plans/main_window_title.h"
#include "record_api.h"
#include "record_render.h"
#include "pages/one_page_view.h"
#include "pages/page_buffers.h"
#include "base/single_line_settings.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "text_draw.h"
#include "text_measure.h"
#include "user_transform.h"
#include "view.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// Enter and Leave write these into the page kind of the field state, together with the page
// number.
constexpr int32_t kSingleLinePageKind = 6, kOnePageKind = 12;
// A bus bar's record type carries its wire: type 14001 is index 0 of the bus wire names, type
// 14255 is index 254.
constexpr int32_t kBusBarFirstType = 14001, kBusBarLastType = 14255;
constexpr size_t kBusBarNameChars = 10;   // of a label, whatever the record's field holds
constexpr int32_t kCopyCrossing = 12, kCutCrossing = 14, kPlaceMode = 3;
constexpr int32_t kScreenAndVirtual = 3;

// Gate for the drawing and window calls here. With it off the records are still collected, cut,
// pasted and written, only nothing is shown.
bool Graphics() { return BelixSettings().Graphics != 0; }

void Detail(const char* text) { HibaNaplo(kErrorContinuation, text); }

// Where a located log line sends the log viewer: a single-line page (level 3) or the one
// page, which is located as the field boundary checks locate it (level 6, flag 1), so
// that the viewer opens the compiled drawing and not single-line page 1.
struct Place {
  int32_t level, flag, page;
};
Place SingleLinePlace(int32_t page) { return {3, 0, page}; }
constexpr Place kOnePagePlace{6, 1, 1};

void Located(const char* text, const Place& place, double x, double y) {
  ErrorListAddLocation(text, place.level, FieldUnit().currentField, place.flag, place.page, x, y);
}

void PageLine(int32_t page) {
  char line[48];
  std::snprintf(line, sizeof line, " Lap=%i.", page);
  Detail(line);
}

void TextLine(const char* text) {
  char line[160];
  std::snprintf(line, sizeof line, "  Azonosító szöveg: '%s'"_cp, text);
  Detail(line);
}

// The format must take exactly two doubles, x then y, because it goes to snprintf unchecked by the
// compiler. A text longer than the buffer is cut off.
void PlaceLine(const char* format, const Place& page, double x, double y) {
  char line[128];
  std::snprintf(line, sizeof line, format, x, y);
  Located(line, page, x, y);
}

void TextPlaceLine(const Place& page, double x, double y) {
  PlaceLine("    Szöveg helye: X=%3.1f, Y=%3.1f"_cp, page, x, y);
}
void EarlierPlaceLine(const Place& page, double x, double y) {
  PlaceLine("    Korábbi helye: X=%3.1f, Y=%3.1f"_cp, page, x, y);
}
void ReferenceLine(const Place& page, double x, double y) {
  PlaceLine("    Referencia pont: X=%3.1f, Y=%3.1f", page, x, y);
}

void FrameLine(double x1, double y1, double x2, double y2) {
  char line[160];
  std::snprintf(line, sizeof line, "    Blokk határ: (%3.1f,%3.1f) --- (%3.1f,%3.1f,)"_cp, x1, y1, x2, y2);
  Detail(line);
}

void LayerMissing(int32_t id) {
  ErrorListAddMessage(id, -1, 0, 0);
  char line[160];
  std::snprintf(line, sizeof line, "Keresett ilesztési réteg neve: '%s'"_cp, BlockFittingLayerName());
  Detail(line);
}

// The fitting layer of the current drawing (1-255), 0 when it has none.
int32_t FittingLayer() { return LayerIndexByName(BlockFittingLayerName()) + 1; }

// The clearing loop and the pasting loop both use this test, so a place is cleared only for a
// block that can also be pasted there. One missing part on either side leaves the block out of
// both.
bool Complete(const PageBlockEntry& e) {
  return e.framed && e.referenced && e.targetTextFound && e.targetFramed && e.targetReferenced;
}

// Reads at most the size of the field, so a text that fills it without a closing zero is still
// handled.
std::string EntryText(const PageBlockEntry& e) { return std::string(e.text, strnlen(e.text, sizeof e.text)); }

// The loose records of the fitting layer, one callback each with the record read into
// the element work area; the drawing's current layer is the fitting layer meanwhile.
template <class Visit>
void FittingRecordsWalk(int32_t layer, uint8_t type, Visit visit) {
  ApplDllVezMu* host = ModuleHost();
  // Skip mode and active layer belong to the host and are shared with other code, so both are
  // noted here and put back after the walk. Without a host the walk still runs, with neither of
  // them set.
  const int32_t skipping = host ? host->GroupSkipMode : 0;
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  const int16_t active = settings ? settings->ActiveLayer : 0;
  if (settings) settings->ActiveLayer = static_cast<int16_t>(layer);
  if (host) host->GroupSkipMode = 1;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != type || get_record_layer() != layer) continue;
    // The position is noted before the visitor runs, since reading, drawing or logging may move
    // the current position or change the current buffer. Both are set again before the next record
    // is asked for.
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    const bool more = visit();
    DrawingDataAdress(1);
    set_record_adress(at);
    // Leaves the loop rather than the function, so that the host's values below are restored after
    // an early stop too.
    if (!more) break;
  }
  if (host) host->GroupSkipMode = skipping;
  if (settings) settings->ActiveLayer = active;
}

struct WorkText {
  std::string text;
  double x = 0, y = 0;
};

// Works on whatever record was last read into the work area, so record_data_read must come first.
// The texts of the pages and of the one page both pass through here and are cut at the same limit,
// which keeps their comparison by equality consistent.
WorkText WorkAreaText() {
  TextAttrib attrib{};
  int32_t count = 0;
  double at[2] = {};
  char characters[MAX_TEXT_CHARS + 1] = {};
  GetText(&attrib, &count, at, characters);
  WorkText t;
  t.text.assign(characters, strnlen(characters, kBlockTextLimit));
  t.x = at[0];
  t.y = at[1];
  return t;
}

// The reference points of the current drawing: 1 after message 2126 (the 129th).
int32_t ReferencePointsCollect(int32_t layer, int32_t page, FittingReferencePoints* points) {
  int32_t result = 0;
  FittingRecordsWalk(layer, REC_SYMBOL, [&] {
    // Tested before the point is stored, so the array is not overrun. The points gathered up to
    // then stay in it and the callers go on to use them.
    if (points->count == kFittingPoints) {
      ErrorListAddMessage(kTooManyReferencePoints, -1, 0, 0);
      char line[128];
      std::snprintf(line, sizeof line, "Az illesztési rétegen maximálisan '%i' referencia pont lehet"_cp, kFittingPoints);
      Detail(line);
      // The one page is passed as 0 and gets no page number line.
      if (page > 0) PageLine(page);
      result = 1;
      return false;
    }
    SymbolAttrib attrib{};
    double at[2] = {}, angle = 0;
    GetSymbol(&attrib, at, &angle);
    points->points[points->count][0] = at[0];
    points->points[points->count][1] = at[1];
    ++points->count;
    return true;
  });
  return result;
}

// Draws the text that is in the work area, so it has to be called before another record is read or
// set there. The normal drawing light is put back afterwards.
void TextHighlight() {
  if (!Graphics()) return;
  SetHighLight();
  set_draw_maszk(1);
  TextDraw(3);
  SetDrawLight();
}

// Logs a block text met a second time; the caller then drops the later one and the earlier entry
// stands. An earlier entry of the same page has no frame or reference point yet, since those are
// assigned after the text walk, so the last two lines appear only for entries of earlier pages.
void TwiceOnPages(const PageBlockTable& blocks, const PageBlockEntry& earlier, const WorkText& t, int32_t page) {
  ErrorListAddMessage(kBlockTextTwice, -1, 0, 0);
  PageLine(page);
  TextLine(t.text.c_str());
  TextPlaceLine(SingleLinePlace(page), t.x, t.y);
  if (earlier.page == page) {
    EarlierPlaceLine(SingleLinePlace(page), earlier.textX, earlier.textY);
  } else {
    char line[96];
    std::snprintf(line, sizeof line, " Az azonos szöveg korábbi lapon van! Lap=%i."_cp, earlier.page);
    Detail(line);
    EarlierPlaceLine(SingleLinePlace(earlier.page), earlier.textX, earlier.textY);
  }
  if (earlier.referenced) ReferenceLine(SingleLinePlace(earlier.page), earlier.referenceX, earlier.referenceY);
  if (earlier.framed) FrameLine(earlier.x1, earlier.y1, earlier.x2, earlier.y2);
  (void)blocks;
}


}  // namespace

// Page 1 has its own settings and all the others share the second set: pages 2, 3 and 7 give the
// same pointer. It may be null, which the callers test for.
const DrawingSettings* PageKindSettings(int32_t page) {
  return static_cast<const DrawingSettings*>(SingleLinePageBuffers().pageStampSettings[page == 1 ? 0 : 1]);
}

namespace {

void OnePageShow() {
  if (!Graphics()) return;
  StampFieldsPrepare();
  SetMainWindowTitle(1);
  SetDrawingSize();
  WindowRedraw();
}

// Page p's buffer current with the settings of its kind; false when it holds no page.
bool PageMake(int32_t page) {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  // Pages are numbered from 1 and the array from 0. The range is tested first, so that the handle
  // is not read outside the array.
  if (page < 1 || page > s.count || s.pages[page - 1].memoryHandle == nullptr) return false;
  DrawingDataAdressExt(&s.pages[page - 1], 1);
  ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* kind = PageKindSettings(page);
  // The content is copied into the host's record and the pointer stays, so later lookups of layer
  // names see the layers of this page.
  if (host && host->DrawingSettingsRecord && kind) std::memcpy(host->DrawingSettingsRecord, kind, sizeof(DrawingSettings));
  CurrentFieldState().pageNumber = static_cast<int16_t>(page);
  return true;
}

// Buffer 0 is the paste buffer and buffer 1 the drawing. The drawing is current again on return,
// which the callers rely on.
void PasteBufferEmpty() {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
}

// Takes over only the colours and line widths; the layer table of the one page stays its own. The
// record is marked modified only when a value really differs, so a repeated compilation with equal
// settings does not mark it.
void SettingsBlockTake(DrawingSettings* one, const DrawingSettings& following) {
  bool changed = false;
  for (int i = 0; i < 32; ++i) {
    const int32_t value = following.Colors[i];
    if (one->Colors[i] != value) {
      one->Colors[i] = value;
      changed = true;
    }
  }
  for (int i = 0; i < 8; ++i) {
    const double value = following.LineWidths[i];
    if (one->LineWidths[i] != value) {
      one->LineWidths[i] = value;
      changed = true;
    }
  }
  if (changed) one->Modified = 1;
}

void StatusLine(const char* format, int32_t page) {
  char line[128];
  std::snprintf(line, sizeof line, format, page);
  ProgressStatusText(line);
}

}  // namespace

// Notes only the pointer of the settings record and the stamp state. The content of the settings
// is saved by Enter, so the context can be made before the pages are visited, while PageMake goes
// on overwriting that record.
OnePageContext::OnePageContext()
    : host(ModuleHost()),
      keptSettings(host ? host->DrawingSettingsRecord : nullptr),
      keptStamp(Stamp().buffer),
      keptAllocated(Stamp().allocated),
      keptHeader(Stamp().header) {}

// Makes the one page current: its buffer, settings, stamp and field state. Enter and Leave are
// called in turn for each pasted block, and changes made in between survive because Leave writes
// the settings and stamp back. Returns false, with nothing switched, when there is no one page in
// memory.
bool OnePageContext::Enter() {
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  if (s.onePage.memoryHandle == nullptr) return false;
  entered = true;
  DrawingDataAdressExt(&s.onePage, 1);
  // The one page's settings go into the drawing's own record: the drawing database walks
  // and draws by that record's layer table, whatever the module's pointer shows.
  if (host && keptSettings && s.onePageSettings && !keptContent) {
    keptContent = std::make_shared<DrawingSettings>(*keptSettings);
    std::memcpy(static_cast<void*>(keptSettings), s.onePageSettings, sizeof(DrawingSettings));
    host->DrawingSettingsRecord = keptSettings;
  }
  StampState& stamp = Stamp();
  // Switched once per Enter and Leave pair; the flag tells Leave whether there is a stamp to hand
  // back.
  if (s.onePageStamp.memoryHandle && !stampSwitched) {
    stamp.buffer = s.onePageStamp;
    stamp.allocated = 1;
    if (s.onePageStampSettings) stamp.header = static_cast<DrawingSettings*>(s.onePageStampSettings);
    stampSwitched = true;
  }
  FieldStateRecord& field = CurrentFieldState();
  field.pageKind = kOnePageKind;
  field.pageNumber = 1;
  return true;
}

// Undoes Enter and makes the given single-line page current. Does nothing when the one page was
// not entered, so the closing call of the compilation can be made in every case.
void OnePageContext::Leave(int32_t page) {
  if (!entered) return;
  entered = false;
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  if (stampSwitched) {
    // The stamp buffer goes back to the page state before the kept one replaces it, so that what
    // changed in it meanwhile is not lost.
    s.onePageStamp = Stamp().buffer;
    Stamp().buffer = keptStamp;
    Stamp().allocated = keptAllocated;
    Stamp().header = keptHeader;
    stampSwitched = false;
  }
  if (host) host->DrawingSettingsRecord = keptSettings;
  if (keptContent && keptSettings) {
    // The order matters: the record holds the one page's settings here, with any layers added by
    // the pasting, and they must be stored before the kept content overwrites them.
    if (s.onePageSettings) std::memcpy(s.onePageSettings, static_cast<void*>(keptSettings), sizeof(DrawingSettings));
    std::memcpy(static_cast<void*>(keptSettings), keptContent.get(), sizeof(DrawingSettings));
  }
  keptContent.reset();
  const DrawingSettings* kind = PageKindSettings(page);
  // The settings of the page's kind go over the restored content, so the kept copy remains visible
  // only where that kind has no settings.
  if (host && keptSettings && kind) std::memcpy(keptSettings, kind, sizeof(DrawingSettings));
  FieldStateRecord& field = CurrentFieldState();
  field.pageKind = kSingleLinePageKind;
  field.pageNumber = static_cast<int16_t>(page);
  // A page number out of range, or a page without memory, leaves the current buffer as it is.
  if (page >= 1 && page <= s.count && s.pages[page - 1].memoryHandle) DrawingDataAdressExt(&s.pages[page - 1], 1);
}

ViewKept::ViewKept() {
  if (const BaseState* state = ModuleBaseState()) {
    std::memcpy(view_, state->ViewRect, sizeof view_);
    kept_ = true;
  }
}

// Does nothing when no view was kept at construction. Copying the rectangle back is not enough by
// itself; ViewSet then puts it into effect.
void ViewKept::Restore() const {
  BaseState* state = ModuleBaseState();
  if (!kept_ || state == nullptr) return;
  std::memcpy(state->ViewRect, view_, sizeof view_);
  ViewSet();
}

const char* BlockFittingLayerName() {
  // Converted once to code page 1250. The string is static, so the returned pointer stays valid
  // after the call.
  static const std::string name = cp1250::FromUtf8("Blokk illesztés");
  return name.c_str();
}

// Goes over the fitting layer three times: texts, frames, reference points. The texts must come
// first, because a text creates the entry that a frame and a point are then attached to. Faults of
// single blocks are logged and the work goes on; 1 is returned only when the table is full.
int32_t CollectPageBlocks(PageBlockTable* blocks, int32_t fittingLayer, int32_t page) {
  int32_t result = 0;
  FittingRecordsWalk(fittingLayer, REC_TEXT, [&] {
    const WorkText t = WorkAreaText();
    // The table spans all the pages, so the limit is on the blocks of the whole plan. It is tested
    // before the search for an equal text, so with a full table a repeated text also ends the
    // walk.
    if (blocks->count == kFittingPoints) {
      ErrorListAddMessage(kTooManyBlockTexts, -1, 0, 0);
      char line[128];
      std::snprintf(line, sizeof line, "Az illesztési rétegen maximálisan '%i' blokk név lehet"_cp, kFittingPoints);
      Detail(line);
      PageLine(page);
      result = 1;
      return false;
    }
    // Compares with the blocks of this page and of every page before it, so each text is in the
    // table once. The one page is matched by text alone and depends on that.
    for (int32_t i = 0; i < blocks->count; ++i)
      if (EntryText(blocks->entries[i]) == t.text) {
        TwiceOnPages(*blocks, blocks->entries[i], t, page);
        return true;
      }
    PageBlockEntry& e = blocks->entries[blocks->count++];
    // Clears the found and framed flags along with the rest; later passes set them one by one, and
    // Complete reads them.
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.page = page;
    std::snprintf(e.text, sizeof e.text, "%s", t.text.c_str());
    e.textX = t.x;
    e.textY = t.y;
    TextHighlight();
    return true;
  });
  // The frames of this page are not looked for then, so its entries stay unframed and are neither
  // cleared nor pasted. Blocks of earlier pages keep what they have.
  if (result != 0) return 1;
  FittingRecordsWalk(fittingLayer, REC_POLYLINE, [&] {
    BlockFrameAssign(blocks, page);
    return true;
  });
  for (int32_t i = 0; i < blocks->count; ++i) {
    const PageBlockEntry& e = blocks->entries[i];
    // Entries of earlier pages were reported when their own page was collected.
    if (e.page != page || e.framed) continue;
    ErrorListAddMessage(kBlockTextWithoutFrame, -1, 0, 0);
    PageLine(page);
    TextLine(e.text);
    TextPlaceLine(SingleLinePlace(page), e.textX, e.textY);
  }
  FittingReferencePoints points;
  // The result is not needed here: when there are too many points the message has been logged, and
  // the first ones are still assigned.
  ReferencePointsCollect(fittingLayer, page, &points);
  BlockReferencePointsAssign(blocks, page, points);
  return 0;
}

// Finds the place of each collected block on the one page: its text by equality, then the frame
// and reference point around it. Blocks already faulty on their own page take no part, and a text
// here that matches no block is passed over without a message.
void CollectOnePageBlocks(PageBlockTable* blocks, int32_t fittingLayer) {
  FittingRecordsWalk(fittingLayer, REC_TEXT, [&] {
    const WorkText t = WorkAreaText();
    for (int32_t i = 0; i < blocks->count; ++i) {
      PageBlockEntry& e = blocks->entries[i];
      if (!e.framed || !e.referenced || EntryText(e) != t.text) continue;
      // The first place found stands; a second one with the same text is only logged.
      if (e.targetTextFound) {
        ErrorListAddMessage(kOnePageTextTwice, -1, 0, 0);
        TextLine(t.text.c_str());
        TextPlaceLine(kOnePagePlace, t.x, t.y);
        EarlierPlaceLine(kOnePagePlace, e.targetTextX, e.targetTextY);
      } else {
        e.targetTextFound = 1;
        e.targetTextX = t.x;
        e.targetTextY = t.y;
        TextHighlight();
      }
      // No other entry can have this text, so the search ends at the first match.
      break;
    }
    return true;
  });
  for (int32_t i = 0; i < blocks->count; ++i) {
    const PageBlockEntry& e = blocks->entries[i];
    if (!e.framed || !e.referenced || e.targetTextFound) continue;
    ErrorListAddMessage(kBlockWithoutPlace, -1, 0, 0);
    char line[64];
    std::snprintf(line, sizeof line, " Egyvonalas tervlap=%i.", e.page);
    Detail(line);
    TextPlaceLine(SingleLinePlace(e.page), e.textX, e.textY);
    ReferenceLine(SingleLinePlace(e.page), e.referenceX, e.referenceY);
    FrameLine(e.x1, e.y1, e.x2, e.y2);
  }
  // The target rectangles and reference points by the field boundary rules, over the
  // blocks whose text the one page shows.
  FittingRecordsWalk(fittingLayer, REC_POLYLINE, [&] {
    FieldBoundaryCheck(blocks);
    return true;
  });
  for (int32_t i = 0; i < blocks->count; ++i) {
    const PageBlockEntry& e = blocks->entries[i];
    if (!e.targetTextFound || e.targetFramed) continue;
    ErrorListAddMessage(kTargetWithoutFrame, -1, 0, 0);
    TextPlaceLine(kOnePagePlace, e.targetTextX, e.targetTextY);
  }
  FittingReferencePoints points;
  ReferencePointsCollect(fittingLayer, 0, &points);
  FieldReferencePointCheck(blocks, points);
}

// Rewrites the paste buffer's records from the layer numbers of the source page to those of the
// one page, matching by name. It needs the one page entered, so that names are looked up and added
// in its table, and the paste buffer still holding the block. The drawing is the current buffer on
// every return after the buffer was switched.
void MapPastedLayers(PageBlockTable* blocks, int32_t page, int32_t block, const DrawingSettings* source) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* one = host ? host->DrawingSettingsRecord : nullptr;
  if (one == nullptr || source == nullptr) return;
  bool used[LAYER_COUNT + 1] = {};
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t != REC_EMPTY) used[get_record_layer()] = true;
  int32_t map[LAYER_COUNT + 1];
  for (int32_t layer = 0; layer <= LAYER_COUNT; ++layer) map[layer] = layer;
  bool remap = false;
  for (int32_t layer = 1; layer <= LAYER_COUNT; ++layer) {
    // Only layers that hold a record of the block are mapped, so unused ones take no free slot in
    // the one page's table.
    if (!used[layer]) continue;
    const char* name = source->Layers.Names[layer - 1];
    // Without a name there is nothing to match by. The block keeps all its layer numbers as they
    // are, since the rewriting below is not reached.
    if (name[0] == 0) {
      ErrorListAddMessage(kPastedLayerUnnamed, -1, 0, 0);
      PageLine(page);
      TextLine(blocks->entries[block].text);
      DrawingDataAdress(1);
      return;
    }
    // A name may fill its field without a closing zero, so the copy has one character more,
    // already zero.
    char wanted[LAYER_NAME_SIZE + 1] = {};
    std::memcpy(wanted, name, LAYER_NAME_SIZE);
    int32_t found = LayerIndexByName(wanted);
    if (found < 0) {
      // A name the one page does not have goes into the first nameless slot, with the state it has
      // on the source page. The next block with that name finds it there.
      for (int32_t i = 0; i < LAYER_COUNT && found < 0; ++i)
        if (one->Layers.Names[i][0] == 0) found = i;
      if (found >= 0) {
        std::memcpy(one->Layers.Names[found], source->Layers.Names[layer - 1], LAYER_NAME_SIZE);
        one->Layers.States[found] = source->Layers.States[layer - 1];
        one->Modified = 1;
      } else {
        ErrorListAddMessage(kOnePageLayersFull, -1, 0, 0);
        char line[160];
        std::snprintf(line, sizeof line, "  Új réteg: '%s'"_cp, wanted);
        Detail(line);
        char first[LAYER_NAME_SIZE + 1] = {};
        std::memcpy(first, one->Layers.Names[0], LAYER_NAME_SIZE);
        std::snprintf(line, sizeof line, "  Az elem a '%s' rétegre lesz elhelyezve"_cp, first);
        Detail(line);
        // With no free slot the records go to index 0, which is layer 1, the one named in the
        // message.
        found = 0;
      }
    }
    // The index counts from 0 and layers from 1. If source layer 7 has its name at index 3, then
    // map[7] is 4 and the records have to be rewritten; if each used layer maps to itself they are
    // left alone.
    map[layer] = found + 1;
    if (map[layer] != layer) remap = true;
  }
  if (remap) {
    // The records are written again in their order, so that groups stay whole; the old
    // ones are left dead behind them.
    DrawingDataAdress(0);
    // New records are appended behind this address. The walk must stop there, or it would come
    // upon its own copies and rewrite them again without end.
    const int32_t end = get_record_adress(1001);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      const int32_t at = get_record_adress(1002);
      if (at >= end) break;
      if (t == REC_EMPTY) continue;
      const int32_t layer = get_record_layer();
      record_data_read(t);
      // Set after the record is read and before it is written, as it changes the layer of the
      // record in the work area.
      SetWriteLayer_KeepGType(map[layer]);
      record_write(t);
      DrawingDataAdress(0);
      set_record_sign(0, at);
      // Writing moved the position to the end of the buffer, so it is set back to the old record
      // for next_record to go on from there.
      set_record_adress(at);
    }
  }
  DrawingDataAdress(1);
}

// Places a label at the start of a bus bar's first section. Returns false when the text is longer
// than the section, and leaves the output untouched.
bool BusBarLabelPlaceOf(double x1, double y1, double x2, double y2, double textLength,
                        const BusBarLabelSettings& offsets, BusBarLabelPlace* out) {
  const double dx = x2 - x1, dy = y2 - y1;
  if (textLength > std::hypot(dx, dy)) return false;
  BusBarLabelPlace p;
  const double h = offsets.horizontalOffset, v = offsets.verticalOffset;
  if (std::fabs(dx) <= kFittingTolerance) {
    p.angle = 90;
    // Upwards from (10,20) with horizontal offset 2 and vertical offset 1 the text stands at
    // (11,22): on a vertical section the two offsets change axes.
    if (dy > 0) {
      p.x = x1 + v;
      p.y = y1 + h;
      p.alignment = 3;
    } else {
      p.x = x1;
      p.y = y1 - v;
      p.alignment = 5;
    }
  } else if (std::fabs(dy) <= kFittingTolerance) {
    p.angle = 0;
    // The offset goes in the direction of drawing. From (50,20) to the left with offsets 2 and 1
    // the text is at (48,21) with alignment 5; to the right it would be at (52,21) with alignment
    // 3.
    p.x = dx > 0 ? x1 + h : x1 - h;
    p.y = y1 + v;
    p.alignment = dx > 0 ? 3 : 5;
  } else {
    const double angle = std::atan2(dy, dx);
    // The horizontal offset is measured along the section and the vertical one at right angles to
    // it. From (0,0) to (30,40) the cosine is 0.6 and the sine 0.8, so offsets 5 and 10 give x = 3
    // - 8 = -5 and y = 4 + 6 = 10.
    p.x = x1 + h * std::cos(angle) - v * std::sin(angle);
    p.y = y1 + h * std::sin(angle) + v * std::cos(angle);
    p.angle = -angle * 180.0 / M_PI;
    p.alignment = 3;
  }
  *out = p;
  return true;
}

void LabelCompiledBusBars(int32_t) {
  ApplDllVezMu* host = ModuleHost();
  const SingleLineSettingsRecord& settings = SingleLineSettings();
  TextAttrib base = settings.busBarText;
  const BusBarLabelSettings offsets{settings.busBarTextOffsetX, settings.busBarTextOffsetY};
  const BusWireRecord& wires = FieldRecords().busWires;
  struct Label {
    TextAttrib attrib;
    double at[2];
    std::string text;
  };
  // The labels are gathered first and written after the walk, since writing a text adds records to
  // the buffer being walked and uses the same work area.
  std::vector<Label> labels;
  const int32_t skipping = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 1;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_POLYLINE) continue;
    const int32_t at = get_record_adress(1002);
    record_data_read(t);
    const int32_t type = GetGrafikType();
    if (type >= kBusBarFirstType && type <= kBusBarLastType) {
      int32_t count = 0;
      std::vector<double> points(2 * MAX_WORK_POINTS);
      LineAttrib line{};
      GetLine(&line, &count, points.data());
      const int32_t wire = type - kBusBarFirstType;
      const std::string name(wires.name[wire], strnlen(wires.name[wire], kBusBarNameChars));
      BusBarLabelPlace place;
      const double length =
          name.empty() ? 0.0 : TxtBefHosszUserKiszamol(&base, name.c_str(), static_cast<int32_t>(name.size()));
      // Only the first two points count, so a bar of several sections gets one label, on its first
      // section. A bar without a name, or with a first section shorter than the text, gets none.
      if (count >= 2 && !name.empty() &&
          BusBarLabelPlaceOf(points[0], points[1], points[2], points[3], length, offsets, &place)) {
        Label label{base, {place.x, place.y}, name};
        label.attrib.angle = place.angle;
        label.attrib.alignment = place.alignment;
        label.attrib.color = BusWireVoltageIndex(wire, base.color);
        labels.push_back(label);
      }
    }
    DrawingDataAdress(1);
    set_record_adress(at);
  }
  if (host) host->GroupSkipMode = skipping;
  for (const Label& l : labels) {
    SetText(&l.attrib, static_cast<int32_t>(l.text.size()), l.at, l.text.c_str());
    SetWriteLayer(GetWriteLayer());
    record_write(REC_TEXT);
    TextHighlight();
  }
}

// Runs in a fixed order: collect from the pages, match on the one page, clear all the places,
// paste all the blocks, label the bus bars. Faulty blocks and missing layers are logged and do not
// change the result; 1 comes back only when the run was stopped or the table could not be
// allocated.
int32_t CompileSinglePagesOnOne() {
  ProgressInfoText("Egyvonalas terv egylapos összeállítása."_cp);
  HibaNaplo(kErrorPlainText, "");
  HibaNaplo(kErrorPlainText, "--- Egyvonalas tervek összeállításának egy lapon megkezdése:"_cp);
  HGLOBAL tableHandle = nullptr;
  auto* table = static_cast<PageBlockTable*>(TarvoMemLock(&tableHandle, sizeof(PageBlockTable)));
  if (table == nullptr) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  // Holds the handle by reference and frees the table on every return from here on.
  struct TableFree {
    HGLOBAL& handle;
    ~TableFree() { TarvoMemFree(&handle); }
  } tableFree{tableHandle};
  PageBlockTable* const blocks = table;
  SingleLinePageBufferState& s = SingleLinePageBuffers();
  FieldStateRecord& field = CurrentFieldState();
  const FieldStateRecord kept = field;
  RecordBufferDesc* working = DrawingDataAdressExt(nullptr, 0);
  const ViewKept view;
  const int32_t pages = s.count;
  OnePageContext one;

  // The blocks of every page; pages after the second share its layer table.
  // Every page counts its steps, one skipped or left when the collection ends early
  // too, so that the run's count reaches its total.
  int32_t secondLayer = 0;
  int32_t counted = 0;
  // Each page is worth 8 steps in the collection and 8 more in the pasting.
  const auto pageCounted = [&counted] {
    PageProgressAdvance(8);
    ++counted;
  };
  bool collecting = true;
  for (int32_t page = 1; page <= pages && collecting && WorkerKeepRunning(); ++page) {
    StatusLine("A %i. egyvonalas tervlapon a blokk illesztések keresése."_cp, page);
    if (!PageMake(page)) {
      pageCounted();
      continue;
    }
    if (Graphics()) SingleLinePageShow(page);
    // Must follow PageMake, which puts the page's layer names where the lookup reads them. From
    // page 3 on the number found on page 2 is used.
    int32_t layer = page <= 2 ? FittingLayer() : secondLayer;
    if (page == 1 && layer == 0) {
      LayerMissing(kFirstPageWithoutFitting);
      pageCounted();
      // Page 1 has a layer table of its own, so the others can still be collected without it.
      continue;
    }
    if (page == 2) {
      secondLayer = layer;
      if (layer == 0) {
        LayerMissing(kSecondPageWithoutFitting);
        // The pages that follow share this layer table, so they could not have the layer either.
        // Blocks already taken from page 1 are kept.
        break;
      }
    }
    // The layer is 0 here when page 2 held no page and was skipped; the later pages then count
    // their steps without being searched.
    if (layer != 0 && CollectPageBlocks(blocks, layer, page) != 0) collecting = false;
    pageCounted();
  }
  // With 5 pages and the layer missing on page 2 only page 1 was counted, so 8 * 4 = 32 steps are
  // added and the collection comes to 40.
  if (WorkerKeepRunning() && counted < pages) PageProgressAdvance(8 * (pages - counted));

  const bool onePage = one.Enter();
  if (onePage) OnePageShow();
  const int32_t oneLayer = onePage ? FittingLayer() : 0;
  if (oneLayer == 0) {
    LayerMissing(kOnePageWithoutFitting);
  } else if (WorkerKeepRunning()) {
    CollectOnePageBlocks(blocks, oneLayer);
    ApplDllVezMu* host = ModuleHost();
    DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
    if (settings) {
      if (const DrawingSettings* following = PageKindSettings(2)) SettingsBlockTake(settings, *following);
      settings->Layers.States[oneLayer - 1] = 1;
    }
    OnePageShow();

    // The places of the blocks cleared on the one page.
    for (int32_t page = 1; page <= pages && WorkerKeepRunning(); ++page)
      for (int32_t i = 0; i < blocks->count && WorkerKeepRunning(); ++i) {
        PageBlockEntry& e = blocks->entries[i];
        if (e.page != page || !Complete(e)) continue;
        StatusLine("A %i. egyvonalas tervlap blokk helyének törlése."_cp, page);
        // MadePaste takes these by address, so it is given copies and the entry keeps its values.
        double x1 = e.targetX1, y1 = e.targetY1, x2 = e.targetX2, y2 = e.targetY2;
        double rx = e.targetReferenceX, ry = e.targetReferenceY;
        PasteBufferEmpty();
        MadePaste(&x1, &y1, &x2, &y2, &rx, &ry, kCutCrossing, Graphics() ? kScreenAndVirtual : 0);
        ModificationListaReset();
        // What was cut out is thrown away; only the emptied place is wanted.
        PasteBufferEmpty();
      }
    // What is left on the one page on a layer without a name.
    if (WorkerKeepRunning()) UnnamedLayerCheck();

    // The blocks pasted, each on its place.
    for (int32_t page = 1; page <= pages && WorkerKeepRunning(); ++page) {
      for (int32_t i = 0; i < blocks->count && WorkerKeepRunning(); ++i) {
        PageBlockEntry& e = blocks->entries[i];
        if (e.page != page || !Complete(e)) continue;
        // The one page is current at the start of each turn. Leaving it makes the block's own page
        // the source of the copy, and Enter below switches back before the paste.
        one.Leave(page);
        const DrawingSettings* kind = PageKindSettings(page);
        const DrawingSettings source = kind ? *kind : DrawingSettings{};
        double x1 = e.x1, y1 = e.y1, x2 = e.x2, y2 = e.y2;
        double rx = e.referenceX, ry = e.referenceY;
        PasteBufferEmpty();
        MadePaste(&x1, &y1, &x2, &y2, &rx, &ry, kCopyCrossing, 0);
        ModificationListaReset();
        one.Enter();
        // Comes after Enter, because the block's layers are sought in the one page's table, and
        // before the paste, which keeps the layers the records carry.
        MapPastedLayers(blocks, page, i, &source);
        double tx = e.targetReferenceX, ty = e.targetReferenceY;
        const double angle = SingleLineSettings().rotation;
        // The transformation has to be set before the paste is placed: the block was copied by its
        // own reference point and now goes to the target's, turned by the set rotation.
        SetTranszform(0, &tx, &ty, &angle);
        DrawingDataAdress(0);
        PastePlaceDraw_KeepLayer(Graphics() ? 1 : 0, kPlaceMode, 1);
        DrawingDataAdress(1);
        StatusLine("A %i. egyvonalas tervlap blokkjának beillesztése."_cp, page);
      }
      PageProgressAdvance(8);
    }
    if (WorkerKeepRunning()) {
      // Done after the last paste, when the bus bars of all the blocks are on the one page, which
      // is still the current drawing.
      LabelCompiledBusBars(pages);
      PageProgressAdvance(8);
      PageNumberRegister(1);
      PageProgressAdvance(4);
      HibaNaplo(kErrorPlainText, "--- Egyvonalas tervek összeállításának egy lapon befejezése:"_cp);
    }
  }

  // Everything as it was before the compilation.
  one.Leave(kept.pageNumber);
  SetDrawLight();
  view.Restore();
  field = kept;
  if (working != nullptr) DrawingDataAdressExt(working, 1);
  if (Graphics()) {
    StampFieldsPrepare();
    SetMainWindowTitle(1);
  }
  return WorkerKeepRunning() ? 0 : 1;
}
