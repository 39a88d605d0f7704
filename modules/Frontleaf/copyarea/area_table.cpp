// The refresh dialog's area table, its collecting passes and the analysis.
#include "copyarea/area_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "copyarea/area_page_load.h"
#include "copyarea/area_refresh.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_write.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "plans/page_memory.h"
#include "record_api.h"
#include "user_transform.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

CopyAreaTable g_table;

constexpr int32_t kGraphicsSlack = 13;
constexpr char kTooLong[] = "Too Long Graphics Size!";
constexpr char kTooLongPaste[] = "Too Long Graphics Size! Set Larger Block Memory Size in Setup!";
constexpr char kSizeTitle[] = "System: Copy Graphics Data";
constexpr double kTolerance = 0.001;

void SizeBox(HWND owner, const char* text) { MessageBoxA(owner, text, kSizeTitle, MB_OK | MB_ICONHAND); }

int32_t UsedOf(const RecordBufferDesc& desc) { return desc.position ? desc.position->end : 0; }

// Every live record of `from` copied untransformed into `to`, emptied first; the drawing
// and paste buffers are the same afterwards.
void RecordsCopy(RecordBufferDesc* from, RecordBufferDesc* to) {
  BaseState* s = ModuleBaseState();
  if (!from || !to || !s) return;
  DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  RecordBufferDesc* paste = GetPasteDataAdress();
  const double factors[2] = {s->PasteFactors[0], s->PasteFactors[1]};
  s->PasteFactors[0] = s->PasteFactors[1] = 1;
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  // The clear and the copy take the records of the shown layers, and the page shown is
  // not always the one the records came from (a single-line page's cut-out is kept while
  // the cover page is shown): every layer is shown meanwhile, so none is left behind.
  DrawingSettings* settings = ModuleHost() ? ModuleHost()->DrawingSettingsRecord : nullptr;
  int16_t states[LAYER_COUNT] = {};
  if (settings) {
    std::memcpy(states, settings->Layers.States, sizeof states);
    for (size_t i = 0; i < LAYER_COUNT; ++i) settings->Layers.States[i] = 1;
  }
  PasteDataAdressExt(to, 1);
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdressExt(from, 1);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  DrawFromDrawToPaste();
  host->GroupSkipMode = skipMode;
  if (settings) std::memcpy(settings->Layers.States, states, sizeof states);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdressExt(drawing, 1);
  s->PasteFactors[0] = factors[0];
  s->PasteFactors[1] = factors[1];
}

bool AllocGraphics(AreaPageBlock* block, const char* name, int32_t number) {
  return AllocPageMemoryBlock(block, name, number, kAreaPageBytes) == 0;
}

void RecordFree(CopyAreaRecord& r) {
  AreaPageBlockFree(&r.singleBlokk);
  AreaPageBlockFree(&r.firstPageBlokk);
  AreaPageBlockFree(&r.differenceBlokk);
}

// The group start at `at` read: its header's reference point and third reference value.
void GroupReference(int32_t at, AreaPoint* reference, double* angle) {
  double values[3] = {};
  AreaGroupHeaderReference(at, values);
  *reference = {values[0], values[1]};
  if (angle) *angle = values[2];
}

bool FullTable() {
  if (static_cast<int32_t>(g_table.records.size()) < g_table.capacity) return false;
  MessageBeep(0);
  return true;
}

CopyAreaRecord* AppendRecord(const CopyAreaData& item) {
  if (FullTable()) return nullptr;
  g_table.records.emplace_back();
  CopyAreaRecord& r = g_table.records.back();
  r.item = item;
  r.foundIdentifier = item.identifier;
  r.foundRecolour = item.recolour;
  r.foundCuts = {item.lineCut, item.textCut, item.symbolCut, item.pictureCut, item.groupCut};
  const int32_t number = static_cast<int32_t>(g_table.records.size());
  AllocGraphics(&r.firstPageBlokk, "FirstPageBlokk", number);
  AllocGraphics(&r.differenceBlokk, "DifferenceBlokk", number);
  return &r;
}

int32_t NextIdentifier() { return ++CopyAreaSettingsRecord().highestIdentifier; }

void SourceDataSet(CopyAreaRecord& r, int32_t page, int32_t at) {
  r.item.field = AreaPages().currentField;
  r.foundSingleLinePage = page;
  GroupReference(at, &r.foundMarkerReference, nullptr);
  int32_t count = 0;
  if (AreaGroupOutline(at, &count, r.outline)) r.count = count;
  if (!r.singleBlokk.buffer.memoryHandle)
    AllocGraphics(&r.singleBlokk, "SingleBlokk", static_cast<int32_t>(&r - g_table.records.data()) + 1);
}

void MarkerCollect(int32_t page, const CopyAreaData& item, int32_t at) {
  const int32_t field = AreaPages().currentField;
  auto& records = g_table.records;
  CopyAreaRecord* r = nullptr;
  if (item.field != field) {
    // Copied with its page out of another field: the area is this field's own from now.
    for (CopyAreaRecord& x : records)
      if (x.foundIdentifier == item.identifier && x.item.field == item.field) r = &x;
    if (!r) return;
    r->item.identifier = NextIdentifier();
    r->flags |= kAreaDuplicate;
  } else {
    for (CopyAreaRecord& x : records)
      if (!r && x.foundIdentifier == item.identifier && x.foundCoverPage == item.coverPage) r = &x;
    for (CopyAreaRecord& x : records)
      if (!r && x.foundIdentifier == item.identifier) r = &x;
    if (!r) {
      r = AppendRecord(item);
      if (!r) return;
      r->foundCoverPage = item.coverPage;
      r->foundBlockReference = {item.insertion[0], item.insertion[1]};
      r->foundAngle = item.angle;
      r->flags |= kAreaBlockMissing;
    }
  }
  SourceDataSet(*r, page, at);
  const int32_t identifier = r->foundIdentifier;
  for (CopyAreaRecord& x : records) {
    if (&x == r || x.foundIdentifier != identifier || x.foundSingleLinePage != 0) continue;
    x.item.identifier = NextIdentifier();
    x.flags |= kAreaDuplicate;
    SourceDataSet(x, page, at);
  }
}

struct RecordShape {
  uint8_t type = 0;
  std::vector<double> numbers;
  std::vector<int32_t> attributes;
  std::string text;
};

// What equality compares of a record just read, colours left out: the block's colours
// were moved to other slots.
RecordShape ShapeOf(uint8_t type) {
  RecordShape shape;
  shape.type = type;
  BaseState* s = ModuleBaseState();
  switch (type) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: {
      LineAttrib line{};
      int32_t n = 0;
      std::vector<double> points(2 * MAX_WORK_POINTS);
      GetLine(&line, &n, points.data());
      n = std::clamp(n, 0, static_cast<int32_t>(MAX_WORK_POINTS));
      shape.numbers.assign(points.begin(), points.begin() + 2 * n);
      if (type == REC_POLYLINE) {
        shape.attributes = {n, line.lineType, line.width};
      } else {
        BrushAttrib brush{};
        GetBrush(&brush);
        shape.attributes = {n, brush.kind, brush.pattern};
      }
      break;
    }
    case REC_ARC:
    case REC_FILLED_ARC: {
      LineAttrib line{};
      double arc[8] = {};
      GetArc(&line, arc);
      shape.numbers.assign(arc, arc + 8);
      if (type == REC_ARC) {
        shape.attributes = {line.lineType, line.width};
      } else {
        BrushAttrib brush{};
        GetBrush(&brush);
        shape.attributes = {brush.kind, brush.pattern, brush.arcFillMode};
      }
      break;
    }
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: {
      if (!s) break;
      const EllipseBlock& e = s->Ellipse;
      LineAttrib line{};
      GetLineAttrib(&line);
      BrushAttrib brush{};
      GetBrush(&brush);
      shape.attributes = {e.flags, line.lineType, line.width, brush.kind, brush.pattern};
      shape.numbers = {e.centerX, e.centerY, e.semiAxisA, e.axisRatio, e.rotation};
      if (e.flags & 1) shape.numbers.insert(shape.numbers.end(), {e.startAngle, e.endAngle});
      break;
    }
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: {
      SymbolAttrib symbol{};
      double position[2] = {}, angle = 0;
      GetSymbol(&symbol, position, &angle);
      shape.attributes = {symbol.kind, symbol.number, symbol.lineType, symbol.width};
      shape.numbers = {symbol.sizeX, symbol.sizeY, angle, position[0], position[1]};
      break;
    }
    case REC_TEXT: {
      TextAttrib attrib{};
      int32_t n = 0;
      double position[3] = {};
      std::vector<char> characters(4096);
      GetText(&attrib, &n, position, characters.data());
      n = std::clamp(n, 0, static_cast<int32_t>(characters.size()));
      shape.text.assign(characters.data(), static_cast<size_t>(n));
      attrib.color = 0;
      shape.attributes = {n, attrib.italic, attrib.bold, attrib.underline, attrib.alignment, attrib.paperSize,
                          attrib.opaque, attrib.keepUpsideDown, attrib.fontSlot, attrib.translation};
      shape.numbers = {attrib.width, attrib.height, position[0], position[1], position[2]};
      break;
    }
    default: break;
  }
  return shape;
}

bool ShapesEqual(const RecordShape& a, const RecordShape& b) {
  if (a.type != b.type || a.attributes != b.attributes || a.text != b.text || a.numbers.size() != b.numbers.size())
    return false;
  for (size_t i = 0; i < a.numbers.size(); ++i)
    if (std::fabs(a.numbers[i] - b.numbers[i]) > kTolerance) return false;
  return true;
}

bool Compared(uint8_t type) {
  return (type >= REC_POINT_SYMBOL && type <= REC_FILLED_ARC) || type == REC_ELLIPSE || type == REC_FILLED_ELLIPSE;
}

struct LiveRecord {
  int32_t address;
  RecordShape shape;
};

// The compared records of the current buffer.
std::vector<LiveRecord> LiveRecords() {
  std::vector<LiveRecord> out;
  rewind_record();
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR; type = next_record(254, 1)) {
    if (!Compared(type)) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(type);
    out.push_back({address, ShapeOf(type)});
    set_record_adress(address);
  }
  return out;
}

}  // namespace

CopyAreaTable& AreaTable() { return g_table; }

void AreaTableAllocate(int32_t capacity) {
  AreaTableRelease();
  g_table.present = true;
  g_table.capacity = std::max(capacity, 0);
  g_table.records.reserve(static_cast<size_t>(g_table.capacity));
}

void AreaTableRelease() {
  for (CopyAreaRecord& r : g_table.records) RecordFree(r);
  g_table = CopyAreaTable{};
}

void CollectAreaBlocksOfCoverPage(int32_t page) {
  if (!g_table.present) return;
  CopyAreasOfDrawing([&](const CopyAreaData& item, int32_t at) {
    CopyAreaRecord* r = AppendRecord(item);
    if (!r) return;
    r->foundCoverPage = page;
    GroupReference(at, &r->foundBlockReference, &r->foundAngle);
  });
}

void CollectAreaMarkersOfSingleLinePage(int32_t page) {
  if (!g_table.present) return;
  struct Marker {
    CopyAreaData item;
    int32_t at;
  };
  std::vector<Marker> markers;
  CopyAreasOfDrawing([&](const CopyAreaData& item, int32_t at) { markers.push_back({item, at}); });
  for (const Marker& m : markers) MarkerCollect(page, m.item, m.at);
}

void StoreCurrentBlockGraphics(int32_t page) {
  for (CopyAreaRecord& r : g_table.records) {
    if (r.foundCoverPage != page || !r.firstPageBlokk.buffer.memoryHandle || (r.flags & kAreaBlockMissing)) continue;
    CopyBlockElementsToPaste(r.foundIdentifier);
    PasteToAreaGraphics(ModuleMainWindow(), &r.firstPageBlokk);
  }
}

void StoreFreshAreaGraphics(int32_t page) {
  for (CopyAreaRecord& r : g_table.records) {
    if (r.foundSingleLinePage != page || !r.singleBlokk.buffer.memoryHandle) continue;
    const CopyAreaCuts& c = r.foundCuts;
    ClipAreaToPaste(c.line, c.text, c.symbol, c.picture, c.group, r.foundMarkerReference.x, r.foundMarkerReference.y,
                    r.count, r.outline);
    BusWireNameTextsAdd(r.item.recolour);
    PasteToAreaGraphics(ModuleMainWindow(), &r.singleBlokk);
  }
}

void AreaFlagsAnalyse() {
  for (CopyAreaRecord& r : g_table.records) {
    if (r.foundCoverPage < 1 || r.foundSingleLinePage < 1) {
      r.flags |= kAreaNotRefreshable | kAreaDelete;
      continue;
    }
    const CopyAreaData& d = r.item;
    if (d.reference[0] != r.foundMarkerReference.x || d.reference[1] != r.foundMarkerReference.y)
      r.flags |= kAreaMarkerMoved | kAreaRefresh;
    if (d.coverPage != r.foundCoverPage || d.insertion[0] != r.foundBlockReference.x ||
        d.insertion[1] != r.foundBlockReference.y)
      r.flags |= kAreaBlockMoved | kAreaRefresh;
    if (d.angle != r.foundAngle) r.flags |= kAreaBlockTurned | kAreaRefresh;
    if (r.flags & (kAreaGraphicsChanged | kAreaDuplicate)) r.flags |= kAreaRefresh;
  }
}

void AnalyseCopyAreas(HWND dialog) {
  CopyAreaPages& pages = AreaPages();
  char line[96];
  const int32_t covers = CopyAreaCoverPageCount();
  for (int32_t i = 1; i <= covers; ++i) {
    if (!pages.cover[i - 1].ofThisCover) continue;
    std::snprintf(line, sizeof line, "Madeing blocks on %i. Firstpages Plan Page...", static_cast<int>(i));
    EditAppendLine(dialog, 1, line);
    if (!ShowCoverPageFromMemory(i)) continue;
    CollectAreaBlocksOfCoverPage(i);
    StoreCurrentBlockGraphics(i);
  }
  ShowCoverPageFromMemory(pages.currentCoverPage);
  const int32_t singles = CopyAreaSingleLinePageCount();
  const int32_t shown = ShownSingleLinePage();
  for (int32_t i = 1; i <= singles; ++i) {
    const AreaPageBlock& b = pages.singleLine[i - 1];
    if (!b.ofThisCover && !b.ofOtherCover && !b.ofOtherField) continue;
    std::snprintf(line, sizeof line, "Madeing blocks on %i. Singleline Plan Page...", static_cast<int>(i));
    EditAppendLine(dialog, 1, line);
    if (!ShowSingleLinePageFromMemory(i)) continue;
    CollectAreaMarkersOfSingleLinePage(i);
    StoreFreshAreaGraphics(i);
  }
  ShowCoverPageFromMemory(pages.currentCoverPage);
  ShownSingleLinePageSet(shown);
  BuildDifferenceDrawings(dialog);
  AreaFlagsAnalyse();
}

bool PasteToAreaGraphics(HWND owner, AreaPageBlock* block) {
  RecordBufferDesc* paste = GetPasteDataAdress();
  if (!block || !block->buffer.memoryHandle || !paste) return false;
  if (UsedOf(*paste) + kGraphicsSlack > block->buffer.memoryCapacity) {
    SizeBox(owner, kTooLong);
    return false;
  }
  RecordsCopy(paste, &block->buffer);
  return true;
}

bool AreaGraphicsToPaste(HWND recordOwner, HWND pasteOwner, const AreaPageBlock& block) {
  RecordBufferDesc* paste = GetPasteDataAdress();
  if (!block.buffer.memoryHandle || !paste) return false;
  const int32_t used = UsedOf(block.buffer) + kGraphicsSlack;
  if (used > block.buffer.memoryCapacity) {
    SizeBox(recordOwner, kTooLong);
    return false;
  }
  if (used > paste->memoryCapacity) {
    SizeBox(pasteOwner, kTooLongPaste);
    return false;
  }
  RecordsCopy(const_cast<RecordBufferDesc*>(&block.buffer), paste);
  return true;
}

bool AreaGraphicsEmpty(const AreaPageBlock& block) {
  if (!block.buffer.memoryHandle) return true;
  DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdressExt(const_cast<RecordBufferDesc*>(&block.buffer), 1);
  rewind_record();
  bool empty = true;
  for (uint8_t type = next_record(254, 1); type != REC_TERMINATOR && empty; type = next_record(254, 1))
    empty = type == REC_EMPTY;
  DrawingDataAdressExt(drawing, 1);
  return empty;
}

bool CompareWithPaste() {
  std::vector<LiveRecord> drawing = LiveRecords();
  DrawingDataAdress(0);
  std::vector<LiveRecord> paste = LiveRecords();
  std::vector<bool> pasteUsed(paste.size(), false);
  bool difference = false;
  for (LiveRecord& d : drawing) {
    size_t match = paste.size();
    for (size_t i = 0; i < paste.size() && match == paste.size(); ++i)
      if (!pasteUsed[i] && ShapesEqual(d.shape, paste[i].shape)) match = i;
    if (match == paste.size()) {
      difference = true;
      d.address = -1;
      continue;
    }
    pasteUsed[match] = true;
    set_record_sign(0, paste[match].address);
  }
  DrawingDataAdress(1);
  for (const LiveRecord& d : drawing)
    if (d.address >= 0) set_record_sign(0, d.address);
  grafik_data_order();
  for (size_t i = 0; i < paste.size(); ++i)
    if (!pasteUsed[i]) difference = true;
  return difference;
}

void BuildDifferenceDrawings(HWND owner) {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  AreaPageBlock work;
  if (AllocPageMemoryBlock(&work, "DiffrenceDraw", 0, kAreaPageBytes) != 0) return;
  DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  RecordBufferDesc* paste = GetPasteDataAdress();
  const double factors[2] = {s->PasteFactors[0], s->PasteFactors[1]};
  ScreenOFF();
  for (CopyAreaRecord& r : g_table.records) {
    DrawingDataAdressExt(&work.buffer, 1);
    all_grafik_layers_clear();
    if (r.singleBlokk.buffer.memoryHandle) {
      PasteDataAdressExt(&r.singleBlokk.buffer, 1);
      s->PasteFactors[0] = r.item.distortion[0];
      s->PasteFactors[1] = r.item.distortion[1];
      DrawingDataAdress(0);
      SetTranszform(0, &r.foundBlockReference.x, &r.foundBlockReference.y, &r.foundAngle);
      DrawingDataAdress(1);
      PastePlaceDraw(1, 20, 1);
      const double zero = 0;
      SetTranszform(0, &zero, &zero, &zero);
      s->PasteFactors[0] = factors[0];
      s->PasteFactors[1] = factors[1];
      PasteDataAdressExt(paste, 1);
    }
    if (AreaGraphicsEmpty(r.firstPageBlokk)) {
      r.flags |= kAreaGraphicsChanged;
    } else if (AreaGraphicsToPaste(owner, owner, r.firstPageBlokk)) {
      DrawingDataAdressExt(&work.buffer, 1);
      if (CompareWithPaste()) r.flags |= kAreaGraphicsChanged;
    }
    if (r.differenceBlokk.buffer.memoryHandle) {
      if (UsedOf(work.buffer) + kGraphicsSlack > r.differenceBlokk.buffer.memoryCapacity) SizeBox(owner, kTooLong);
      else RecordsCopy(&work.buffer, &r.differenceBlokk.buffer);
    }
  }
  PasteDataAdressExt(paste, 1);
  DrawingDataAdressExt(drawing, 1);
  ScreenON();
  s->PasteFactors[0] = factors[0];
  s->PasteFactors[1] = factors[1];
  AreaPageBlockFree(&work);
}

bool AreaRefreshMarkToggle(CopyAreaRecord& r) {
  if (r.flags & kAreaNotRefreshable) return false;
  if (r.flags & kAreaRefresh) {
    r.flags &= ~kAreaRefresh;
    if (r.flags & kAreaDuplicate) r.flags |= kAreaDelete;
  } else {
    r.flags |= kAreaRefresh;
    r.flags &= ~kAreaDelete;
  }
  return true;
}

bool AreaDeleteMarkToggle(CopyAreaRecord& r) {
  if (r.flags & kAreaNotRefreshable) return false;
  if (r.flags & kAreaDelete) {
    r.flags &= ~kAreaDelete;
    if (r.flags & kAreaDuplicate) r.flags |= kAreaRefresh;
  } else {
    r.flags |= kAreaDelete;
    r.flags &= ~kAreaRefresh;
  }
  return true;
}

void AreaMarkAll() {
  for (CopyAreaRecord& r : g_table.records) {
    if (r.flags & (kAreaNotRefreshable | kAreaRefresh)) continue;
    r.flags |= kAreaRefresh;
    r.flags &= ~kAreaDelete;
  }
}

void AreaUnmarkAll() {
  for (CopyAreaRecord& r : g_table.records)
    if ((r.flags & kAreaRefresh) && !(r.flags & kAreaDuplicate)) r.flags &= ~kAreaRefresh;
}

bool AreaAnyMarked() {
  for (const CopyAreaRecord& r : g_table.records)
    if (r.flags & (kAreaDelete | kAreaRefresh)) return true;
  return false;
}

bool AreaSettingsChanged(const CopyAreaRecord& r) {
  const CopyAreaData& d = r.item;
  const CopyAreaCuts& c = r.foundCuts;
  return d.recolour != r.foundRecolour || d.lineCut != c.line || d.textCut != c.text || d.symbolCut != c.symbol ||
         d.pictureCut != c.picture || d.groupCut != c.group;
}
