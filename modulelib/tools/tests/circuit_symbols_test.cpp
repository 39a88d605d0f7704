// The installation's circuit symbol database and the sample project's circuit
// catalogues: the shipped symbol database holds exactly what its generator writes; its
// index, groups and drawings read back through the module library's loaders; every
// circuit symbol has a frame whose connection points lie on its edges; every
// device type of the sample's device catalogue names a symbol that the project's own
// symbol database holds, and carries nominal data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "circuit_symbols.h"
#include "optical_data.h"
#include "qualified_databases.h"
#include "qualified_db.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "platform_paths.h"
#include "plans/box_layout_preview.h"
#include "stores/catalogues.h"
#include "stores/symbol_data_record.h"
#include "symbols/symbol_load.h"
#include "unit_contents.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
using Blob = std::vector<uint8_t>;

std::string Folder(const fs::path& file) { return Windows(file.parent_path()) + "\\"; }

// The records of a drawing: each one's type, after checking that each record's trailer
// repeats its length and that the last one is the terminator.
std::vector<int> RecordTypes(const Blob& bytes) {
  std::vector<int> types;
  size_t at = 0;
  while (at + 13 <= bytes.size()) {
    int16_t length = 0, trailer = 0;
    std::memcpy(&length, &bytes[at], 2);
    if (length < 13 || at + static_cast<size_t>(length) > bytes.size()) break;
    std::memcpy(&trailer, &bytes[at + static_cast<size_t>(length) - 2], 2);
    if (trailer != length) break;
    types.push_back(bytes[at + 3]);
    at += static_cast<size_t>(length);
  }
  EXPECT_EQ(at, bytes.size()) << "the records chain to the end";
  EXPECT_FALSE(types.empty());
  if (!types.empty()) {
    EXPECT_EQ(types.back(), 0) << "the terminator closes the drawing";
  }
  return types;
}

Blob Segment(int unit, int level, int element, int segment, int most = 128000) {
  Blob bytes(static_cast<size_t>(most));
  int got = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, bytes.data(), most, &got) != 0) got = 0;
  bytes.resize(static_cast<size_t>(got));
  return bytes;
}

class CircuitSymbolsTest : public SegbaseTest {
 protected:
  const fs::path shipped_ = SYMBOLS_SHIPPED;
  const fs::path project_ = fs::path(SAMPLE_PROJECT_SHIPPED);
};

TEST_F(CircuitSymbolsTest, ShippedDatabaseIsWhatTheGeneratorWrites) {
  ASSERT_EQ(CircuitSymbolDatabaseWrite(4, "C:\\Data\\"), 0);
  EXPECT_EQ(UnitContents(20, Linux("Rezevovo.Msf")), UnitContents(21, shipped_));
  // The project starts with the same set.
  EXPECT_EQ(UnitContents(20, project_ / "Rezevovo.Msf"), UnitContents(21, shipped_));
  // The single-line set: the circuit set's switching, protection, transformer, meter and
  // earthing symbols under their own numbers.
  ASSERT_EQ(SingleLineSymbolDatabaseWrite(5, "C:\\Data\\"), 0);
  const fs::path singleLine = fs::path(DATA_SHIPPED) / "Monoline.Msf";
  EXPECT_EQ(UnitContents(20, Linux("Monoline.Msf")), UnitContents(21, singleLine));
  ASSERT_EQ(DataBaseUnitOpen(5, Windows(singleLine).c_str(), 0), 0);
  char name[65] = {};
  ASSERT_EQ(DataBaseNameRead(5, 0, 1, name, 64), 0);
  EXPECT_STREQ(name, kSingleLineSymbolIdentification);
  EXPECT_EQ(Segment(5, 1, kSymbolCircuitBreaker, 1), SingleLineSymbolDrawing(kSymbolCircuitBreaker));
  EXPECT_TRUE(Segment(5, 1, kSymbolCoil, 1).empty());
  DataBaseUnitClose(5);
}

// The qualified standard databases: as the generator writes them, with a head that the
// shell identifies (name, certification, data sheet naming the standard set).
TEST_F(CircuitSymbolsTest, QualifiedDatabasesAreWhatTheGeneratorWritesWithTheirHead) {
  const fs::path data = DATA_SHIPPED;
  ASSERT_EQ(QualifiedCircuitSymbolDatabaseWrite(4, "C:\\Data\\"), 0);
  ASSERT_EQ(QualifiedOpticalDatabaseWrite(4, "C:\\Data\\"), 0);
  ASSERT_EQ(QualifiedSingleLineSymbolDatabaseWrite(4, "C:\\Data\\"), 0);
  struct Case {
    const char* file;
    const char* identification;
  };
  for (const Case& c : {Case{"Tarvo-Standard-Rezevovo.Msf", kCircuitSymbolIdentification},
                        Case{"Tarvo-Standard-Optical.Msf", "OpticalData for TarvoCAD VOLMARK V9.3"},
                        Case{"Tarvo-Standard-Monoline.Msf", kSingleLineSymbolIdentification}}) {
    EXPECT_EQ(UnitContents(20, Linux(c.file)), UnitContents(21, data / c.file)) << c.file;
    ASSERT_EQ(DataBaseUnitOpen(4, Windows(data / c.file).c_str(), 0), 0);
    char name[65] = {};
    ASSERT_EQ(DataBaseNameRead(4, 0, 1, name, 64), 0);
    EXPECT_STREQ(name, c.identification);
    const Blob certification = Segment(4, 0, 1, 6);
    EXPECT_EQ(std::string(certification.begin(), certification.end()),
              std::string(QUALIFIED_CERTIFICATION, QUALIFIED_CERTIFICATION_SIZE));
    Blob sheet = Segment(4, 0, 1, 8);
    ASSERT_EQ(sheet.size(), static_cast<size_t>(QUALIFIED_DATA_SHEET_SIZE));
    EXPECT_STREQ(reinterpret_cast<const char*>(sheet.data()), QUALIFIED_DATA_SHEET_VERSION);
    ConvertString(reinterpret_cast<char*>(sheet.data() + QDS_IDENTIFICATION), QUALIFIED_NAME_SIZE, -1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sheet.data() + QDS_IDENTIFICATION), QUALIFIED_SYMBOL_NAME);
    DataBaseUnitClose(4);
  }
  // The qualified symbol set holds the installation's symbols; the optical tables their codes.
  ASSERT_EQ(DataBaseUnitOpen(4, Windows(data / "Tarvo-Standard-Rezevovo.Msf").c_str(), 0), 0);
  EXPECT_EQ(Segment(4, 1, kSymbolFuse, 1), CircuitSymbolDrawing(kSymbolFuse));
  DataBaseUnitClose(4);
  ASSERT_EQ(DataBaseUnitOpen(4, Windows(data / "Tarvo-Standard-Optical.Msf").c_str(), 0), 0);
  for (int segment = 1; segment <= 5; ++segment) {
    const Blob bytes = Segment(4, 0, 2, segment);
    ASSERT_EQ(bytes.size(), sizeof(OpticalTable));
    OpticalTable table{};
    std::memcpy(&table, bytes.data(), sizeof table);
    EXPECT_GE(+table.Count, 3) << table.Identification;
    EXPECT_NE(std::string(table.Identification).find("V9.00"), std::string::npos);
  }
  DataBaseUnitClose(4);
}

TEST_F(CircuitSymbolsTest, IndexGroupsAndDrawingsReadBack) {
  ASSERT_GE(MsfDataBaseOpen(4, Folder(shipped_).c_str(), kCatalogueCircuitSymbols, kCircuitSymbolBase,
                            kCircuitSymbolIdentification, 0),
            0);
  int16_t count = 0;
  ASSERT_EQ(DataBaseJellemzoRead(4, 0, 1, &count, 1), 0);
  ASSERT_GE(count, 25);
  const Blob index = Segment(4, 0, 1, 1);
  ASSERT_EQ(index.size(), static_cast<size_t>(count) * 38);
  const Blob groups = Segment(4, 0, 1, 3);
  ASSERT_EQ(groups.size(), 64u * 36);
  EXPECT_STREQ(reinterpret_cast<const char*>(&groups[0]), "Érintkezők"_cp.c_str());
  const Blob links = Segment(4, 0, 1, 4);
  ASSERT_EQ(links.size(), static_cast<size_t>(count) * 8);
  std::map<std::string, int> byName;
  int ungrouped = 0;
  for (int i = 0; i < count; ++i) {
    int16_t number = 0;
    std::memcpy(&number, &index[38 * static_cast<size_t>(i)], 2);
    const std::string name = reinterpret_cast<const char*>(&index[38 * static_cast<size_t>(i) + 2]);
    byName[cp1250::ToUtf8(name.c_str())] = number;
    char stored[37] = {};
    ASSERT_EQ(DataBaseNameRead(4, 1, number, stored, 36), 0);
    EXPECT_EQ(name, stored) << number;
    uint32_t link[2] = {};
    std::memcpy(link, &links[8 * static_cast<size_t>(i)], 8);
    if (link[0] == 0 && link[1] == 0) ++ungrouped;
    // The symbol's own header repeats its link.
    const Blob header = Segment(4, 1, number, 3);
    ASSERT_EQ(header.size(), 10u);
    EXPECT_EQ(std::memcmp(header.data(), link, 8), 0) << number;
    // The module library's circuit loader takes the drawing whole.
    Blob drawing(128000);
    const int read = CircuitSymbolLoad(4, number, drawing.data());
    ASSERT_GT(read, 13) << number;
    drawing.resize(static_cast<size_t>(read));
    EXPECT_EQ(drawing, CircuitSymbolDrawing(number)) << number;
    const std::vector<int> types = RecordTypes(drawing);
    EXPECT_GE(types.size(), 3u) << name << ": drawn as records, not a placeholder";
  }
  EXPECT_EQ(ungrouped, 2) << "two symbols stand in no group";
  for (const char* name : {"Záróérintkező", "Nyitóérintkező", "Relé tekercs", "Megszakító", "Szakaszoló",
                           "Olvadóbiztosító", "Transzformátor tekercs", "Jelzőlámpa", "Sorkapocs", "Földelés"})
    EXPECT_TRUE(byName.count(name)) << name;
  EXPECT_EQ(byName["Megszakító"], kSymbolCircuitBreaker);
  DataBaseUnitClose(4);
}

// Every circuit symbol has its own frame, as the frame loaders read it: the symbol's
// first value names frame element (2, number) under the symbol's name, listed in the
// frames' index; its corners lie on the 5-unit raster, each quarter turn is the first
// one turned, and every connection point is a raster point on the frame's edge, where
// a wire meets the symbol.
TEST_F(CircuitSymbolsTest, EveryCircuitSymbolHasAFrameWithItsConnectionPointsOnItsEdges) {
  ASSERT_EQ(CircuitSymbolDatabaseWrite(4, "C:\\Data\\"), 0);
  ASSERT_EQ(DataBaseUnitOpen(4, Path("Rezevovo.Msf").c_str(), 0), 0);
  int16_t count = 0, frames = 0;
  ASSERT_EQ(DataBaseJellemzoRead(4, 0, 1, &count, 1), 0);
  ASSERT_EQ(DataBaseJellemzoRead(4, 0, 2, &frames, 1), 0);
  EXPECT_EQ(frames, count);
  const Blob index = Segment(4, 0, 1, 1);
  EXPECT_EQ(Segment(4, 0, 2, 1), index) << "one frame per symbol, under its number and name";
  const auto onRaster = [](float v) { return std::fabs(v / 5 - std::round(v / 5)) < 1e-6; };
  for (int i = 0; i < count; ++i) {
    int16_t number = 0;
    std::memcpy(&number, &index[38 * static_cast<size_t>(i)], 2);
    SCOPED_TRACE(CircuitSymbolName(number));
    int32_t element = -1;
    ASSERT_EQ(CircuitSymbolFrameElementLoad(4, number, &element), 0);
    EXPECT_EQ(element, number);
    char name[37] = {};
    ASSERT_EQ(DataBaseNameRead(4, 2, element, name, 36), 0);
    EXPECT_STREQ(name, CircuitSymbolName(number));
    SymbolDataRecord r{};
    ASSERT_EQ(CircuitSymbolFrameLoad(4, 1, number, &r), 1);
    ASSERT_GE(r.terminalCount, 1);
    for (int v = 0; v < 4; ++v) {
      SCOPED_TRACE(v);
      EXPECT_LT(r.x1[v], r.x2[v]);
      EXPECT_LT(r.y1[v], r.y2[v]);
      for (float corner : {r.x1[v], r.y1[v], r.x2[v], r.y2[v]}) EXPECT_TRUE(onRaster(corner)) << corner;
      // A quarter turn counterclockwise: (x, y) -> (-y, x).
      const int w = (v + 1) % 4;
      EXPECT_FLOAT_EQ(r.x1[w], -r.y2[v]);
      EXPECT_FLOAT_EQ(r.x2[w], -r.y1[v]);
      EXPECT_FLOAT_EQ(r.y1[w], r.x1[v]);
      EXPECT_FLOAT_EQ(r.y2[w], r.x2[v]);
      for (int k = 0; k < r.terminalCount; ++k) {
        const float x = r.terminal[k].point[v][0], y = r.terminal[k].point[v][1];
        EXPECT_TRUE(onRaster(x) && onRaster(y)) << k << ": " << x << ", " << y;
        EXPECT_TRUE(x >= r.x1[v] && x <= r.x2[v] && y >= r.y1[v] && y <= r.y2[v]) << k;
        EXPECT_TRUE(x == r.x1[v] || x == r.x2[v] || y == r.y1[v] || y == r.y2[v]) << k << ": on an edge";
        EXPECT_FLOAT_EQ(r.terminal[k].point[w][0], -y);
        EXPECT_FLOAT_EQ(r.terminal[k].point[w][1], x);
      }
    }
  }
  DataBaseUnitClose(4);
  // The single-line set has no frames.
  ASSERT_EQ(SingleLineSymbolDatabaseWrite(5, "C:\\Data\\"), 0);
  ASSERT_EQ(DataBaseUnitOpen(5, Path("Monoline.Msf").c_str(), 0), 0);
  SymbolDataRecord none{};
  EXPECT_EQ(CircuitSymbolFrameLoad(5, 1, kSymbolCircuitBreaker, &none), 0);
  DataBaseUnitClose(5);
}

TEST_F(CircuitSymbolsTest, EveryDeviceTypeOfTheSampleNamesAProjectSymbolAndHasNominalData) {
  const std::string all = Windows(project_) + "\\";
  ASSERT_GE(MsfDataBaseOpen(2, all.c_str(), kCatalogueApparatus, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3",
                            0),
            0);
  ASSERT_GE(MsfDataBaseOpen(4, all.c_str(), kCatalogueCircuitSymbols, kCircuitSymbolBase,
                            kCircuitSymbolIdentification, 0),
            0);
  // A child list: the buffer starts with the version text, the entries follow it.
  auto list = []<typename Entry>(int level, int element, const char* tag, Entry) {
    const int tagLength = static_cast<int>(std::strlen(tag)) + 1;
    Blob buffer(static_cast<size_t>(tagLength) + 128 * sizeof(Entry));
    int count = 0;
    DataNameListBE_Version(2, level, static_cast<int>(buffer.size()), sizeof(Entry), 128, buffer.data(), element,
                           &count, tag, tagLength);
    std::vector<Entry> entries(static_cast<size_t>(count > 0 ? count : 0));
    if (!entries.empty()) std::memcpy(entries.data(), buffer.data() + tagLength, entries.size() * sizeof(Entry));
    return entries;
  };
  auto names = [&](int level, int element) { return list(level, element, "NameList_V10.0", NameListEntry{}); };
  int types = 0, rows = 0;
  std::vector<std::string> mains;
  for (const NameListEntry& main : names(0, 1)) {
    mains.push_back(cp1250::ToUtf8(main.name));
    for (const NameListEntry& group : names(0, main.element)) {
      for (const NameListEntry& device : names(1, group.element)) {
        const std::vector<TypeListEntry> typeList = list(2, device.element, "TypeList_V10.0", TypeListEntry{});
        ASSERT_FALSE(typeList.empty()) << cp1250::ToUtf8(device.name);
        for (const TypeListEntry& entry : typeList) {
          ++types;
          const int16_t type = entry.element;
          const Blob symbols = Segment(2, 3, type, 4);
          ASSERT_EQ(symbols.size(), 10u + 346);
          int16_t symbol = 0;
          std::memcpy(&symbol, &symbols[10 + 214], 2);
          char symbolName[37] = {};
          EXPECT_EQ(DataBaseNameRead(4, 1, symbol, symbolName, 36), 0) << entry.name;
          RecordTypes(Segment(2, 3, type, 7));
          const std::vector<NominalListEntry> nominals = list(3, type, "NominalList_V10.0", NominalListEntry{});
          EXPECT_FALSE(nominals.empty()) << entry.name;
          for (const NominalListEntry& nominal : nominals) {
            char stored[64] = {};
            ASSERT_EQ(DataBaseNameRead(2, 4, nominal.element, stored, 63), 0);
            EXPECT_STREQ(stored, nominal.text);
            ++rows;
          }
        }
      }
    }
  }
  EXPECT_EQ(mains.front(), "Középfeszültségű kapcsolóberendezés");
  EXPECT_GE(types, 25);
  EXPECT_GE(rows, 35);
  DataBaseUnitClose(2);
  DataBaseUnitClose(4);
}

}  // namespace
