// The passes over a DXF file: the check of the whole file before anything is written,
// the paper-space viewport scan, the counting pass and the main pass over the
// sections, the three table readers and the log at the end of the file.
#include <cmath>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "dxf_import.h"

namespace {

// Reads one pair; a pair that cannot be read refuses the file with message 10107.
bool Pair() {
  DxfImportState& g = Dxf();
  if (g.failed) return false;
  if (ReadDxfGroup() != 0) {
    DxfLogf(10107, "%li, ", g.lineNumber);
    g.failed = true;
    return false;
  }
  return true;
}

// Stores the pair; a value that is no number where one is due refuses the file.
int32_t Store() {
  const int32_t r = StoreDxfGroup();
  if (r == 3) {
    DxfLogf(10107, "%li, ", Dxf().lineNumber);
    Dxf().failed = true;
  }
  return r;
}

bool Rewind() {
  DxfImportState& g = Dxf();
  g.lineNumber = 0;
  g.suppliedEof = false;
  g.inSection = false;
  g.vertexListMode = g.vertexListStarted = g.pendingVertexX = false;
  g.variablePending = false;
  return DxfSeek(0);
}

void EndOfFileLog() {
  DxfImportState& g = Dxf();
  if (g.counting || g.validating) return;
  // Writers mark an empty drawing with the extents 1e20 and -1e20: only a real box
  // replaces what the file's coordinates gave.
  if (g.hasExtMin && g.hasExtMax && g.extMin[0] <= g.extMax[0] && g.extMin[1] <= g.extMax[1] &&
      std::fabs(g.extMin[0]) < 1e20 && std::fabs(g.extMin[1]) < 1e20 && std::fabs(g.extMax[0]) < 1e20 &&
      std::fabs(g.extMax[1]) < 1e20) {
    g.minX = g.extMin[0], g.minY = g.extMin[1];
    g.maxX = g.extMax[0], g.maxY = g.extMax[1];
  }
  DxfLogf(10108, "%10.2f,  %10.2f,  ", g.minX, g.minY);
  DxfLogf(10109, "%10.2f,  %10.2f,  ", g.maxX, g.maxY);
  DxfLogf(10113, "%3i ", g.layersInUse);
  if (g.splines) DxfLog(10141, "");
  if (g.mlines) DxfLog(10142, "");
  DxfLog(10106, "");
}

// One table: entries start at a code 0 pair naming the table; "ENDTAB" ends it.
void ReadTable(const char* table) {
  DxfImportState& g = Dxf();
  const bool layer = std::strcmp(table, "LAYER") == 0;
  const bool style = std::strcmp(table, "STYLE") == 0;
  bool entry = false;
  auto finish = [&]() {
    if (!entry) return;
    if (layer) {
      if (!g.opt.skipEmptyLayers) {
        if (g.counting) ++g.layerCount;
        else FinishDxfLayerEntry();
      }
    } else if (style) {
      if (g.counting) ++g.styleCount;
      else FinishDxfStyleEntry();
    } else if (g.counting) {
      ++g.lineTypeCount;
    }
  };
  while (!g.cancelled && Pair()) {
    if (g.code == 0 && std::strstr(g.value, "ENDTAB")) {
      finish();
      ClearDxfAccumulator();
      return;
    }
    if (g.code == 0 && std::strstr(g.value, "EOF")) return;
    if (g.code == 0) {
      finish();
      ClearDxfAccumulator();
      entry = std::strstr(g.value, table) != nullptr;
      continue;
    }
    if (!g.counting || g.validating) {
      if (Store() == 1 || g.failed) return;
    }
  }
}

void ViewportScan() {
  DxfImportState& g = Dxf();
  bool inViewport = false, skip = false;
  while (!g.cancelled && Pair()) {
    if (g.code == 0) {
      if (std::strstr(g.value, "EOF")) return;
      ClearDxfAccumulator();
      inViewport = std::strstr(g.value, "VIEWPORT") != nullptr;
      skip = false;
      continue;
    }
    if (!inViewport || skip) continue;
    if (g.code == 1010 || g.code == 1020) {
      if (!g.acc.hasViewportId || g.acc.viewportId != 1) {
        skip = true;
        continue;
      }
      double d = std::strtod(g.value, nullptr);
      if (!std::isfinite(d)) d = 0;
      if (g.code == 1010) {
        g.modelPoint[0] = d;
      } else {
        g.modelPoint[1] = d;
        if (g.acc.hasX[0] && g.acc.hasY[0]) {
          g.paperCentre[0] = g.acc.x[0], g.paperCentre[1] = g.acc.y[0];
          g.paperMapping = true;
          return;
        }
      }
      continue;
    }
    if (Store() == 3) return;
  }
}

void PaperSpaceMapping() {
  DxfImportState& g = Dxf();
  g.paperSpaceFactor = g.opt.paperFactorSetting / g.paperFactor;
  if (g.paperMapping) {
    g.paperOffset[0] = (g.modelPoint[0] - g.paperCentre[0] * g.paperSpaceFactor) * g.opt.userRateX + g.opt.userX;
    g.paperOffset[1] = (g.modelPoint[1] - g.paperCentre[1] * g.paperSpaceFactor) * g.opt.userRateY + g.opt.userY;
  } else {
    g.paperOffset[0] = g.host->DrawingSettingsRecord->OriginX;
    g.paperOffset[1] = g.host->DrawingSettingsRecord->OriginY;
  }
}

// The end of the file: a file that ends inside a section was cut short and is refused.
bool EndOfFile() {
  DxfImportState& g = Dxf();
  if (g.suppliedEof && g.inSection) {
    DxfLogf(10107, "%li, ", g.lineNumber);
    g.failed = true;
    return false;
  }
  EndOfFileLog();
  return true;
}

bool AllocateTables() {
  DxfImportState& g = Dxf();
  DxfLogf(10113, " ~ (%3i) ", g.layerCount);
  DxfLogf(10114, "%3i ", g.lineTypeCount);
  DxfLogf(10115, "%3i ", g.styleCount);
  DxfLogf(10116, "%3i ", g.blockCount);
  if (g.styleCount > kDxfTableEntriesMax) {
    DxfLog(10118, "");
    return false;
  }
  if (g.blockCount > kDxfTableEntriesMax) {
    DxfLog(10119, "");
    return false;
  }
  g.styles.assign(size_t(g.styleCount), DxfImportStyle{});
  g.blocks.assign(size_t(g.blockCount), DxfBlockEntry{});
  g.styleCount = g.blockCount = 0;  // filled again by the main pass
  DxfLog(10125, "");
  return true;
}

// The section loop of one pass: 0 at the end of the file, 1 when the entities phase of
// the counting pass starts, -1 on a refusal or cancel.
int32_t SectionLoop() {
  DxfImportState& g = Dxf();
  for (;;) {
    if (g.cancelled) return -1;
    if (!Pair()) return -1;
    if (g.code == 0) {
      if (std::strstr(g.value, "EOF")) {
        if (!EndOfFile()) return -1;
        return 0;
      }
      if (std::strstr(g.value, "ENDSEC")) {
        g.inSection = false;
        continue;
      }
      if (std::strstr(g.value, "SECTION")) {
        g.inSection = true;
        if (!Pair()) return -1;
        if (g.code != 2) continue;
        if (std::strcmp(g.value, "ENTITIES") == 0) {
          g.minX = g.minY = 1e8;
          g.maxX = g.maxY = -1e8;
          if (g.counting && !g.validating) return 1;
          if (g.cancelBox) SendMessageA(g.cancelBox, 1125, 1, 0);
          g.lastPercent = -1;
          for (;;) {
            if (g.cancelled || !Pair()) return -1;
            const int32_t r = Store();
            if (g.failed) return -1;
            if (r == 1) {
              if (!EndOfFile()) return -1;
              return 0;
            }
            if (r == 2) {
              g.inSection = false;
              break;
            }
          }
        } else if (std::strcmp(g.value, "BLOCKS") == 0 && g.opt.readTables) {
          g.blocksPosition = DxfPairPosition();
          if (ReadDxfBlocks() != 0) return -1;
          if (g.suppliedEof) {
            if (!EndOfFile()) return -1;
            return 0;
          }
          g.inSection = false;
        }
        continue;
      }
      if (std::strstr(g.value, "TABLE") && g.opt.readTables && !std::strstr(g.value, "ENDTAB")) {
        if (!Pair()) return -1;
        if (std::strcmp(g.value, "LAYER") == 0 || std::strcmp(g.value, "LTYPE") == 0 ||
            std::strcmp(g.value, "STYLE") == 0) {
          char table[8];
          std::snprintf(table, sizeof table, "%.7s", g.value);
          ReadTable(table);
          if (g.failed) return -1;
        }
        continue;
      }
    }
    if (g.variablePending || g.code == 9) {
      if (Store() == 3) return -1;
    }
  }
}

}  // namespace

int32_t CheckDxfFile(void) {
  DxfImportState& g = Dxf();
  // An empty file would read as a supplied "EOF" alone: a new drawing would be made
  // of nothing without a word.
  if (g.fileSize == 0) {
    DxfLog(10127, "");
    return 1;
  }
  g.failed = false;
  g.cancelled = false;
  g.validating = true;
  g.counting = true;
  const int32_t readTables = g.opt.readTables;
  g.opt.readTables = 1;
  Rewind();
  int32_t r = SectionLoop();
  // Tables are kept in memory, one record per entry: a file that declares more than a
  // drawing can use is refused before anything is prepared for it.
  if (r >= 0 && !g.failed && g.styleCount > kDxfTableEntriesMax) {
    DxfLog(10118, "");
    r = -1;
  }
  if (r >= 0 && !g.failed && g.blockCount > kDxfTableEntriesMax) {
    DxfLog(10119, "");
    r = -1;
  }
  g.opt.readTables = readTables;
  g.validating = false;
  g.counting = false;
  g.splines = g.mlines = 0;
  g.layerCount = g.lineTypeCount = g.styleCount = g.blockCount = 0;
  ClearDxfAccumulator();
  return (r < 0 || g.failed) ? 1 : 0;
}

int32_t ReadDxfSections(HWND dialog) {
  DxfImportState& g = Dxf();
  (void)dialog;
  g.cancelled = false;
  g.failed = false;
  if (g.cancelBox) SendMessageA(g.cancelBox, 1125, 0, 0);

  const bool readTables = g.opt.readTables;
  int32_t r = 0;
  if (readTables) {
    FreeDxfTables();
    g.counting = true;
    g.layerCount = g.lineTypeCount = g.styleCount = g.blockCount = 0;
  }
  g.minX = g.minY = 1e8;
  g.maxX = g.maxY = -1e8;
  g.paperMapping = false;
  Rewind();
  ViewportScan();
  if (g.failed) return 1;
  PaperSpaceMapping();
  Rewind();
  r = SectionLoop();
  if (r == 1) {
    if (!AllocateTables()) return 1;
    g.counting = false;
    g.conversionLock = false;
    g.tablesBuilt = true;
    Rewind();
    r = SectionLoop();
  }
  ClearDxfAccumulator();
  return (r < 0 || g.failed || g.cancelled) ? 1 : 0;
}
