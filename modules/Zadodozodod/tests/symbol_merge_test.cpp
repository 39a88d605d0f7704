// The symbol step of the catalogue merge: a circuit symbol is mapped to the target's
// symbol of its name only with an equal frame (trying the names with "*"), is mapped
// once per source number, and a copied symbol refers to an equal frame the target has.
#include "merge/symbol_merge.h"

#include <gtest/gtest.h>

#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "merge/catalogue_writers.h"
#include "stores/field_database.h"
#include "stores/places.h"
#include "merge_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class SymbolMergeTest : public MergeTest {
 protected:
  void SetUp() override {
    MergeTest::SetUp();
    ASSERT_TRUE(MergeTargetOpen(kMergeCircuitSymbols));
    target = MergeCatalogueOf(kMergeCircuitSymbols).targetUnit;
    SourceMake(kMergeCircuitSymbols, {8, 2048, 1024});
    source = MergeCatalogueOf(kMergeCircuitSymbols).sourceUnit;
    a.terminalCount = 2;
    a.x2[0] = 10;
    b = a;
    b.terminal[1].point[0][1] = 5;  // one point elsewhere: another frame
  }
  // Frames named "keret<number>" unless `names` gives theirs.
  void Frames(int unit, const std::vector<std::pair<int, SymbolDataRecord>>& frames,
              const std::vector<std::string>& names = {}) {
    std::vector<SymbolIndexEntry> index;
    for (size_t i = 0; i < frames.size(); ++i) {
      const auto& f = frames[i];
      const std::string name = i < names.size() ? names[i] : "keret" + std::to_string(f.first);
      Element(unit, 2, f.first, name, 1);
      Put(unit, 2, f.first, 1, &f.second, sizeof(SymbolDataRecord));
      SymbolIndexEntry entry{};
      entry.number = static_cast<int16_t>(f.first);
      std::snprintf(entry.name, sizeof entry.name, "%s", name.c_str());
      index.push_back(entry);
    }
    ASSERT_GE(SymbolIndexWrite(unit, 1, index.data(), static_cast<int>(index.size()), 0), 0);
  }
  struct Symbol {
    int number;
    std::string name;
    int16_t frame;
  };
  void Symbols(int unit, const std::vector<Symbol>& symbols) {
    std::vector<SymbolIndexEntry> index;
    for (const Symbol& s : symbols) {
      Element(unit, 1, s.number, s.name, 2);
      ASSERT_EQ(DataBaseJellemzoWrite(unit, 1, s.number, &s.frame, 1), 0);
      const std::string drawing = "rajz " + s.name;
      Put(unit, 1, s.number, 1, drawing.data(), static_cast<int>(drawing.size()));
      SymbolIndexEntry entry{};
      entry.number = static_cast<int16_t>(s.number);
      std::snprintf(entry.name, sizeof entry.name, "%s", s.name.c_str());
      index.push_back(entry);
    }
    ASSERT_GE(SymbolIndexWrite(unit, 2, index.data(), static_cast<int>(index.size()), 0), 0);
  }
  int Map(int number) {
    SymbolTableBuild(target, kSymbolFrame, MergeSymbolTable(kSymbolFrame));
    int16_t mapped = static_cast<int16_t>(number);
    int changed = 0;
    MergeSymbol(target, source, mapped, kSymbolCircuit, MergeSymbolTable(kSymbolCircuit), changed);
    return mapped;
  }
  int target = 0;
  int source = 0;
  SymbolDataRecord a{};
  SymbolDataRecord b{};
};

// Names of 34 characters and more: their starred forms reach the length where the star
// is not added again, so both the search and the unique name end.
TEST_F(SymbolMergeTest, ALongNameWhoseStarredFormsAreTakenEndsWithAHash) {
  const std::string name(34, 'A');
  SymbolDataRecord c = a;
  c.terminal[0].point[0][0] = 7;  // a third frame, equal to neither
  Frames(target, {{1, a}, {2, b}});
  Symbols(target, {{1, name, 1}, {2, name + "*", 2}});
  Frames(source, {{1, c}});
  Symbols(source, {{5, name, 1}});
  SymbolTableBuild(target, kSymbolCircuit, MergeSymbolTable(kSymbolCircuit));
  int made = 0;
  EndsWithin([&] { made = Map(5); });
  ASSERT_EQ(made, 5);
  EXPECT_EQ(Name(target, 1, made), name + "#");
  SymbolIndexEntry index[4] = {};
  ASSERT_EQ(SymbolIndexReadAll(target, 2, index, 4), 3);
  EXPECT_EQ(std::string(index[2].name), name + "#");
}

TEST_F(SymbolMergeTest, ALongFrameNameWhoseStarredFormIsTakenEndsWithAHash) {
  const std::string name(34, 'F');
  SymbolDataRecord c = a;
  c.terminal[0].point[0][0] = 7;
  Frames(target, {{1, a}, {2, b}}, {name, name + "*"});
  Frames(source, {{3, c}}, {name});
  SymbolTableBuild(target, kSymbolFrame, MergeSymbolTable(kSymbolFrame));
  int16_t frame = 3;
  int changed = 0;
  EndsWithin([&] { MergeSymbol(target, source, frame, kSymbolFrame, MergeSymbolTable(kSymbolFrame), changed); });
  ASSERT_EQ(frame, 3);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Name(target, 2, frame), name + "#");
}

TEST_F(SymbolMergeTest, ANameWithAnotherFrameIsPassedForTheStarredNameWithAnEqualOneAndMappedOnce) {
  Frames(target, {{1, a}, {2, b}});
  Symbols(target, {{1, "K", 1}, {2, "K*", 2}});
  Frames(source, {{1, b}});
  Symbols(source, {{5, "K", 1}});
  SymbolTableBuild(target, kSymbolCircuit, MergeSymbolTable(kSymbolCircuit));
  EXPECT_EQ(Map(5), 2);
  // The second use of the source symbol finds it by its source number.
  EXPECT_EQ(Map(5), 2);
  int16_t count = 0;
  DataBaseJellemzoRead(target, 0, 1, &count, 1);
  EXPECT_EQ(count, 2);
}

TEST_F(SymbolMergeTest, ACopiedSymbolRefersToAnEqualFrameOfTheTargetAndGetsAUniqueName) {
  Frames(target, {{1, a}, {2, b}});
  Symbols(target, {{1, "L", 1}});
  Frames(source, {{1, b}});
  Symbols(source, {{6, "L", 1}});
  SymbolTableBuild(target, kSymbolCircuit, MergeSymbolTable(kSymbolCircuit));
  const int made = Map(6);
  ASSERT_EQ(made, 6);  // the source number is free in the target
  EXPECT_EQ(Name(target, 1, made), "L*");
  int16_t frame = 0;
  DataBaseJellemzoRead(target, 1, made, &frame, 1);
  EXPECT_EQ(frame, 2);
  int16_t frames = 0;
  DataBaseJellemzoRead(target, 0, 2, &frames, 1);
  EXPECT_EQ(frames, 2);  // no frame was copied
  const std::vector<uint8_t> drawing = ReadSegment(target, 1, made, 1);
  EXPECT_EQ(std::string(drawing.begin(), drawing.end()), "rajz L");
  SymbolIndexEntry index[4] = {};
  ASSERT_EQ(SymbolIndexReadAll(target, 2, index, 4), 2);
  EXPECT_STREQ(index[1].name, "L*");
}

// The placed apparatus of the copied field's one place: the cabinet (entry 0) takes the
// target's cabinet symbol of its name; a placed device keeps its layout symbol while the
// layout units are not open, and an item of a manufacturer keeps its number.
TEST_F(SymbolMergeTest, ThePlacedCabinetTakesTheTargetsSymbolOfItsName) {
  // The cabinet catalogues take the units of the circuit symbols, closed by then.
  MergeUnitsClose(kMergeCircuitSymbols);
  ASSERT_TRUE(MergeTargetOpen(kMergeCabinetSymbols));
  const int cabinetTarget = MergeCatalogueOf(kMergeCabinetSymbols).targetUnit;
  SourceMake(kMergeCabinetSymbols, {8, 2048});
  const int cabinetSource = MergeCatalogueOf(kMergeCabinetSymbols).sourceUnit;
  const auto cabinet = [](int unit, int number, const char* name) {
    Element(unit, 1, number, name, 2);
    SymbolIndexEntry entry{};
    entry.number = static_cast<int16_t>(number);
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    ASSERT_GE(SymbolIndexWrite(unit, 2, &entry, 1, 0), 0);
  };
  cabinet(cabinetTarget, 1, "SZ-A");
  cabinet(cabinetSource, 3, "SZ-A");
  SymbolTableBuild(cabinetTarget, kSymbolCabinet, MergeSymbolTable(kSymbolCabinet));

  PlaceStore& places = Places();
  places.count = 1;
  places.records.assign(1, PlaceRecord{});
  places.records[0].valueA = 1;
  places.records[0].order = 1;
  char path[kFieldPathSize];
  FieldFilePathMake("PlaceAparat", ".Inf", path);
  const int16_t levels[5] = {1, 8, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(15, path, levels), 0);
  ASSERT_EQ(DataBaseNameWrite(15, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
  ASSERT_EQ(DataBaseSetSegmens(15, 1, 1, 2), 0);
  ReadFieldPlaceAparats(1, 1, 2);
  PlaceAparatTable& table = PlaceAparats();
  table.count = 3;
  table.entries[0].symbolNumber = 3;
  table.entries[1].symbolNumber = 3;
  table.entries[2].symbolNumber = 3;
  table.entries[2].manufacturer[0] = 'W';
  PlaceAparatsChangedSet();
  WriteFieldPlaceAparats(1, 2);
  DataBaseUnitClose(15);

  MergeCabinetPlaceSymbols(true, false);
  EXPECT_EQ(Merge().failed, 0);
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  ReadFieldPlaceAparats(1, 0, 2);
  EXPECT_EQ(+PlaceAparats().entries[0].symbolNumber, 1);
  EXPECT_EQ(+PlaceAparats().entries[1].symbolNumber, 3);
  EXPECT_EQ(+PlaceAparats().entries[2].symbolNumber, 3);
  DataBaseUnitClose(15);
}

}  // namespace
