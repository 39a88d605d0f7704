// Blocks of a DXF file: each block definition of the BLOCKS section collected in the
// system's paste buffer and written as a block file "_______0.dbl" into the work
// folder; INSERT and DIMENSION entities place such a file. Blocks that insert blocks
// defined after them are resolved by reading the section again.
#include <cmath>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_file.h"
#include "db_elem.h"
#include "drawing_settings.h"
#include "dxf_import.h"
#include "host_base_state.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_render.h"
#include "user_transform.h"
#include "work_area.h"

namespace {

void BlockPath(const char* file, char* out, size_t size) {
  std::snprintf(out, size, "%s%s", Dxf().host->WorkFolderPrefix, file);
}

void ClearCurrent() { all_grafik_layers_clear(); }

// The colour marker of one element's attributes replaced: "by block" by `color`, "by
// layer" on layer 0 by `layerColor`; false when it carries none.
template <class Attrib>
bool ResolveColour(Attrib& attrib, int32_t color, int32_t layerColor) {
  const int32_t marker = attrib.color & 0xFF;
  if (marker != kDxfByBlock && marker != kDxfByInsertLayer) return false;
  attrib.color = marker == kDxfByBlock ? color : layerColor;
  return true;
}

// The colour markers of the record in the work area resolved; false when it had none.
bool ResolveRecordColours(uint8_t t, int32_t color, int32_t layerColor) {
  bool hit = false;
  switch (t) {
    case REC_POINT_SYMBOL: case REC_SYMBOL: {
      SymbolAttrib s;
      double p[2], a;
      GetSymbol(&s, p, &a);
      if (ResolveColour(s, color, layerColor)) SetSymbol(&s, p, &a), hit = true;
      break;
    }
    case REC_POLYLINE: case REC_FILLED_POLYLINE: {
      // A record's length is an int16: no polyline holds more points than this.
      static double points[2 * 4096];
      LineAttrib l;
      int32_t count = 0;
      GetLine(&l, &count, points);
      if (t == REC_FILLED_POLYLINE) {
        BrushAttrib b;
        GetBrush(&b);
        if (ResolveColour(b, color, layerColor)) SetBrush(&b), hit = true;
      }
      if (ResolveColour(l, color, layerColor)) hit = true;
      if (hit) SetLine(&l, count, points);
      break;
    }
    case REC_ARC: case REC_FILLED_ARC: {
      LineAttrib l;
      double arc[8];
      GetArc(&l, arc);
      if (t == REC_FILLED_ARC) {
        BrushAttrib b;
        GetBrush(&b);
        if (ResolveColour(b, color, layerColor)) SetBrush(&b), hit = true;
      }
      if (ResolveColour(l, color, layerColor)) hit = true;
      if (hit) SetArc(&l, arc);
      break;
    }
    case REC_TEXT: {
      TextAttrib ta;
      int32_t count = 0;
      double p[2];
      char text[1024];
      GetText(&ta, &count, p, text);
      if (ResolveColour(ta, color, layerColor)) SetText(&ta, count, p, text), hit = true;
      break;
    }
    default: break;
  }
  return hit;
}

// The colour markers of the paste buffer's records replaced. A record is written again
// at the end of the buffer: a changed member written alone would land behind the end
// of its database element, which a load refuses. So once any record changes, every
// live record, group starts and ends among them, is written again in its order; the
// old ones go only once every copy is in.
void ResolveByBlockColours(int32_t color, int32_t layerColor) {
  DrawingDataAdress(0);
  const int32_t end = get_record_adress(1001);
  // The addresses first: every rewritten record is appended, which moves the cursor.
  std::vector<int32_t> addresses;
  bool marked = false;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_EMPTY) continue;
    addresses.push_back(get_record_adress(1002));
    if (marked || t == REC_GROUP_START || t == REC_GROUP_END) continue;
    record_data_read(t);
    marked = ResolveRecordColours(t, color, layerColor);
  }
  if (!marked) return;
  bool copied = true;
  for (const int32_t at : addresses) {
    if (!set_record_adress(at)) continue;
    const uint8_t t = get_record_type(at);
    record_data_read(t);
    if (t != REC_GROUP_START && t != REC_GROUP_END) ResolveRecordColours(t, color, layerColor);
    if (record_write(t) != 1) {
      copied = false;
      break;
    }
  }
  if (copied) {
    for (const int32_t at : addresses) set_record_sign(0, at);
  } else {
    // The buffer refused a copy: the block keeps its markers and its records as they
    // were, and the copies made so far go.
    std::vector<int32_t> copies;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t != REC_EMPTY && get_record_adress(1002) >= end) copies.push_back(get_record_adress(1002));
    for (const int32_t at : copies) set_record_sign(0, at);
  }
  grafik_data_order();
}

// Places the loaded paste buffer at (x, y) turned by `rotation` degrees.
void PlaceBlock(double x, double y, double rotation, double fx, double fy, bool paper) {
  DxfImportState& g = Dxf();
  BaseState& s = *HostBaseState(g.host);
  if (g.blockMode) SetScreenDrawFlag(0);
  else if (g.drawOnScreen) ScreenON();
  rotation = std::fmod(rotation, 360.0);
  if (rotation < 0) rotation += 360;
  SetTranszform(0, &x, &y, &rotation);
  const double saved[2] = {s.PasteFactors[0], s.PasteFactors[1]};
  s.PasteFactors[0] = fx, s.PasteFactors[1] = fy;
  if (!g.blockMode) {
    s.PasteFactors[0] *= g.opt.userRateX, s.PasteFactors[1] *= g.opt.userRateY;
    if (paper) s.PasteFactors[0] *= g.paperSpaceFactor, s.PasteFactors[1] *= g.paperSpaceFactor;
  }
  SelectDxfLayer();
  if (!g.blockMode) {
    const int32_t layerColor = g.layers[g.currentLayer].color;
    ResolveByBlockColours(g.acc.hasColor ? g.acc.color : layerColor, layerColor);
  }
  DrawingDataAdress(0);
  PastePlaceDraw(1, 1, 1);
  s.PasteFactors[0] = saved[0], s.PasteFactors[1] = saved[1];
  if (g.blockMode) SetScreenDrawFlag(1);
  else if (g.drawOnScreen) ScreenOFF();
  DrawingDataAdress(1);
}

// The block's records in the paste buffer made one database element named after the
// block, framed by the extent of its lines, arcs and fills, with reference point (0, 0).
void MakeBlockElement(const char* name) {
  DrawingDataAdress(0);
  double frame[4] = {1e300, 1e300, -1e300, -1e300};
  auto widen = [&](double x, double y) {
    frame[0] = std::fmin(frame[0], x), frame[1] = std::fmin(frame[1], y);
    frame[2] = std::fmax(frame[2], x), frame[3] = std::fmax(frame[3], y);
  };
  static double points[2 * 4096];
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t == REC_POLYLINE || t == REC_FILLED_POLYLINE) {
      record_data_read(t);
      LineAttrib l;
      int32_t n = 0;
      GetLine(&l, &n, points);
      for (int32_t i = 0; i < n && i < 4096; ++i) widen(points[2 * i], points[2 * i + 1]);
    } else if (t == REC_ARC || t == REC_FILLED_ARC) {
      record_data_read(t);
      LineAttrib l;
      double arc[8];
      GetArc(&l, arc);
      widen(arc[0], arc[1]);
      widen(arc[2], arc[3]);
    }
  }
  if (frame[0] > frame[2]) frame[0] = frame[1] = frame[2] = frame[3] = 0;
  const double reference[3] = {0, 0, 0};
  DbElemHeaderReset();
  DbElemNamesSet(name, "", "");
  DbElemFrameSet(frame, reference);
  // Imported blocks may be longer than a group's length check allows; it stays off.
  SetDbElemHosszEllFlag(0);
  RecordsToDbElem(0);
  // The extent of the file read so far starts again behind the block.
  Dxf().minX = Dxf().minY = 1e8;
  Dxf().maxX = Dxf().maxY = -1e8;
}

// The block collected in the paste buffer written as the block file of `index`.
void FinishBlock() {
  DxfImportState& g = Dxf();
  DxfNormalMode();
  if (g.unresolvedBlock && g.pass < g.opt.maxBlockPasses) {
    ++g.blockIndex2;
    g.unresolvedBlock = false;
    DrawingDataAdress(0);
    ClearCurrent();
    DrawingDataAdress(1);
    DxfBlockMode();
    return;
  }
  g.unresolvedBlock = false;
  if (g.opt.blockAsElement && g.blockIndex2 < int32_t(g.blocks.size())) {
    MakeBlockElement(g.blocks[size_t(g.blockIndex2)].name);
  } else {
    DrawingDataAdress(0);
    grafik_data_order();
  }
  DrawingDataAdress(1);
  if (g.blockIndex2 < int32_t(g.blocks.size())) {
    DxfBlockEntry& e = g.blocks[size_t(g.blockIndex2)];
    char file[21], path[MAX_PATH + 32];
    std::snprintf(file, sizeof file, "%8i.dbl", int(g.blockIndex2));
    for (char* p = file; *p == ' '; ++p) *p = '_';
    BlockPath(file, path, sizeof path);
    if (SaveBlokkData(path) != 0) {
      DxfLogf(10120, "%s,  %s", e.name, file);
      e.file[0] = 0;
    } else {
      std::snprintf(e.file, sizeof e.file, "%s", file);
      ++g.blocksWrittenLastPass;
    }
  }
  g.blockBase = false;
  ++g.blockIndex2;
  DrawingDataAdress(0);
  ClearCurrent();
  DrawingDataAdress(1);
  DxfBlockMode();
}

void TakeHeader() {
  DxfImportState& g = Dxf();
  const DxfAccumulator& a = g.acc;
  g.headerPending = false;
  if (g.blockIndex2 < int32_t(g.blocks.size()))
    std::snprintf(g.blocks[size_t(g.blockIndex2)].name, sizeof g.blocks[0].name, "%.29s", a.hasName ? a.name : "");
  if (a.hasInteger[0] && a.integer[0] == 1) {
    g.base[0] = g.base[1] = 0;
    g.blockBase = false;
    return;
  }
  // The base point was stored raw: nothing was subtracted before the flag was on.
  g.base[0] = a.hasX[0] ? a.x[0] : 0;
  g.base[1] = a.hasY[0] ? a.y[0] : 0;
  g.blockBase = true;
}

// One pass over the BLOCKS section: 0 at its end, 1 on a refusal.
int32_t BlocksPass() {
  DxfImportState& g = Dxf();
  const bool main = !g.counting && !g.validating;
  for (;;) {
    if (g.cancelled) return 1;
    if (ReadDxfGroup() != 0) {
      DxfLogf(10107, "%li, ", g.lineNumber);
      g.failed = true;
      return 1;
    }
    if (g.code == 0 && std::strstr(g.value, "ENDSEC")) {
      if (main) StoreDxfGroup();
      g.inBlockDefinition = false;
      return 0;
    }
    if (g.code == 0 && std::strstr(g.value, "EOF")) return 0;
    if (g.code == 0 && std::strstr(g.value, "ENDBLK")) {
      if (g.validating) {
        StoreDxfGroup();
        if (g.blockStarted) ++g.blockCount;
        g.blockStarted = false;
        continue;
      }
      if (g.counting) {
        if (g.blockStarted) ++g.blockCount;
        g.blockStarted = false;
        g.blockBase = false;
        continue;
      }
      if (g.headerPending) TakeHeader();
      if (g.blockStarted) {
        StoreDxfGroup();
        FinishBlock();
      }
      g.blockStarted = false;
      g.base[0] = g.base[1] = 0;
      g.blockBase = false;
      continue;
    }
    if (g.code == 0 && std::strstr(g.value, "BLOCK") && !std::strstr(g.value, "ENDBLK")) {
      if (main) StoreDxfGroup();
      ClearDxfAccumulator();
      g.base[0] = g.base[1] = 0;
      g.blockBase = false;
      g.blockStarted = true;
      g.headerPending = true;
      continue;
    }
    if (g.counting && !g.validating) continue;
    if (main && g.code == 0 && g.headerPending) TakeHeader();
    const int32_t r = StoreDxfGroup();
    if (r == 3) {
      DxfLogf(10107, "%li, ", g.lineNumber);
      g.failed = true;
      return 1;
    }
    if (r == 1) return 0;
  }
}

}  // namespace

void DxfNormalMode(void) {
  DxfImportState& g = Dxf();
  g.blockMode = false;
  PasteDataAdressExt(g.systemPaste, 1);
  DrawingDataAdressExt(g.systemDrawing, 1);
}

void DxfBlockMode(void) {
  DxfImportState& g = Dxf();
  g.blockMode = true;
  PasteDataAdressExt(&g.blockBuffer, 1);
  DrawingDataAdressExt(g.systemPaste, 1);
}

namespace {

int32_t BlockBufferMake(int32_t bytes) {
  DxfImportState& g = Dxf();
  char prefix[300];
  std::snprintf(prefix, sizeof prefix, "%sDxfBlk", g.host->WorkFolderPrefix);
  if (LockPageMemoryAll(&g.blockBuffer, prefix, 0, bytes, 1) != 0) return 1;
  g.blockBufferReady = true;
  // Clearing works on the current buffer: the block buffer is made current for it.
  DrawingDataAdressExt(&g.blockBuffer, 0);
  ClearCurrent();
  DrawingDataAdress(1);
  return 0;
}

// A block file loaded for an insert inside a block definition must fit the block
// buffer: a larger one gets a buffer of its size (its records came from the paste
// buffer, so the system can hold them), in place of the fixed one.
bool BlockBufferFits(const char* path) {
  DxfImportState& g = Dxf();
  if (!g.blockMode) return true;
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  CloseHandle(file);
  const int64_t bytes = (int64_t(high) << 32) | low;
  if (bytes + 1024 <= g.blockBuffer.size) return true;
  if (bytes > INT32_MAX / 2) return false;
  UnLockPageMemoryAll(&g.blockBuffer);
  g.blockBufferReady = false;
  if (BlockBufferMake(int32_t(bytes) * 2 + 1024) != 0) return false;
  DxfBlockMode();
  return true;
}

}  // namespace

int32_t DxfBlockBufferCreate(void) {
  if (Dxf().blockBufferReady) return 0;
  return BlockBufferMake(kBlockBufferBytes);
}

void DxfBlockBufferFree(void) {
  DxfImportState& g = Dxf();
  if (!g.blockBufferReady) return;
  UnLockPageMemoryAll(&g.blockBuffer);
  g.blockBufferReady = false;
}

int32_t ReadDxfBlocks(void) {
  DxfImportState& g = Dxf();
  const bool main = !g.counting && !g.validating;
  const DxfImportOptions saved = g.opt;
  const double savedPaper[2] = {g.paperOffset[0], g.paperOffset[1]};
  g.opt.userX = g.opt.userY = 0;
  g.opt.userRateX = g.opt.userRateY = 1;
  if (main) {
    const DrawingSettings& d = *g.host->DrawingSettingsRecord;
    g.paperOffset[0] = d.OriginX / g.paperSpaceFactor, g.paperOffset[1] = d.OriginY / g.paperSpaceFactor;
  }
  g.pass = 0;
  int32_t result = 0;
  for (;;) {
    g.blockIndex2 = 0;
    g.inBlockDefinition = true;
    g.unresolvedBlock = g.unresolvedPass = false;
    g.blockStarted = g.headerPending = false;
    g.blocksWrittenLastPass = 0;
    if (main) DxfBlockMode();
    result = BlocksPass();
    g.inBlockDefinition = false;
    g.blockBase = false;
    if (main) DxfNormalMode();
    if (result != 0 || !main || !g.unresolvedPass || g.pass >= g.opt.maxBlockPasses) break;
    if (!DxfSeek(g.blocksPosition)) break;
    ++g.pass;
  }
  const int32_t keepX = 0;
  (void)keepX;
  g.opt.userX = saved.userX, g.opt.userY = saved.userY;
  g.opt.userRateX = saved.userRateX, g.opt.userRateY = saved.userRateY;
  g.paperOffset[0] = savedPaper[0], g.paperOffset[1] = savedPaper[1];
  return result;
}

namespace {

// An INSERT and a DIMENSION place a block file alike; a dimension has no scale factors
// and no rotation, takes its point from (12, 22) and has its own message.
void BlockReferencePlace(bool dimension) {
  DxfImportState& g = Dxf();
  DxfAccumulator& a = g.acc;
  char name[30];
  std::snprintf(name, sizeof name, "%.29s", a.hasName ? a.name : "");
  const DxfBlockEntry* found = nullptr;
  for (const DxfBlockEntry& e : g.blocks)
    if (std::strcmp(e.name, name) == 0 && e.file[0]) found = &e;
  if (!found) {
    if (g.inBlockDefinition && g.pass < g.opt.maxBlockPasses) {
      g.unresolvedBlock = g.unresolvedPass = true;
      return;
    }
    DxfLog(dimension ? 10123 : 10121, name);
    return;
  }
  double fx = 1, fy = 1;
  if (!dimension) {
    if (a.hasReal[1] != a.hasReal[2] && ((a.hasReal[1] && a.real[1] < 0) || (a.hasReal[2] && a.real[2] < 0)))
      DxfLog(10126, name);
    if (a.hasReal[1] && a.real[1] != 0) fx = a.real[1];
    if (a.hasReal[2] && a.real[2] != 0) fy = a.real[2];
  }
  char path[MAX_PATH + 32];
  BlockPath(found->file, path, sizeof path);
  if (!BlockBufferFits(path)) {
    DxfLog(10149, name);
    return;
  }
  if (LoadBlokkData(path) != 0) return;
  double x, y;
  const bool paper = a.hasSpace && a.space == 1;
  if (dimension) {
    x = a.hasX[2] ? a.x[2] : 0, y = a.hasY[2] ? a.y[2] : 0;
  } else {
    x = a.hasX[0] ? a.x[0] : 0, y = a.hasY[0] ? a.y[0] : 0;
  }
  if (!dimension || !g.inBlockDefinition) TransformDxfPoint(&x, &y, paper);
  const double rotation = !dimension && a.hasAngle[0] ? -a.angle[0] : 0;
  PlaceBlock(x, y, rotation, fx, fy, paper);
}

}  // namespace

void InsertDxfBlock() { BlockReferencePlace(false); }

void InsertDimensionBlock() { BlockReferencePlace(true); }
