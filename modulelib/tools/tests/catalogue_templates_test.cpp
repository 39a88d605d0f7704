// The data folder's catalogues a new project starts with: the shipped files hold exactly
// what their generator writes, and each opens as its kind with its identification check
// and the element slots of its kind; the material catalogue holds the cable glands; the
// device, cable and terminal catalogues are the central folder's, which the materials
// lists read; the layout and cabinet symbol databases
// hold the shipped symbols, each with its drawing, drawing record and name, the cabinet
// with its material number, its side view and that view's drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "catalogue_templates.h"
#include "stores/catalogue_records.h"
#include "central_catalogue.h"
#include "layout_symbols.h"
#include "stores/place_symbol_record.h"
#include "stores/catalogues.h"
#include "optical_data.h"
#include "unit_contents.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class CatalogueTemplatesTest : public SegbaseTest {};

TEST_F(CatalogueTemplatesTest, ShippedTemplatesAreWhatTheGeneratorWritesAndOpenAsTheirKind) {
  ASSERT_EQ(DataFolderCataloguesWrite(20, "C:\\Data\\"), 0);
  ASSERT_EQ(LayoutSymbolsWrite(20, "C:\\Data\\"), 0);
  int count = 0;
  const CatalogueTemplate* templates = CatalogueTemplates(&count);
  ASSERT_EQ(count, 6);
  const fs::path shipped = DATA_SHIPPED;
  const std::string folder = Windows(shipped) + "\\";
  for (int i = 0; i < count; ++i) {
    const CatalogueTemplate& t = templates[i];
    const std::string file = std::string(t.base) + ".Msf";
    const bool symbols = std::string(t.base) == "Duvezido" || std::string(t.base) == "Szekreny";
    EXPECT_EQ(UnitContents(20, Linux(file)), UnitContents(21, shipped / file)) << file;
    const bool central = std::string(t.base) != "Anyagok" && !symbols;
    if (central) {
      EXPECT_EQ(UnitContents(21, shipped / file), UnitContents(23, fs::path(CENTRAL_SHIPPED) / file))
          << file << ": the central folder's catalogue";
    }
    ASSERT_EQ(MsfDataBaseOpen(22, folder.c_str(), t.kind, t.base, t.identification, 0), 0) << file;
    for (int level = 0; level < 5; ++level) {
      int size = 0;
      GetHiearcElems(22, level, &size);
      EXPECT_EQ(size, t.levels[level]) << file << " level " << level;
    }
    int elements = 0;
    int lengths[512];
    // Every one holds its items: the material catalogue its cable glands.
    EXPECT_TRUE(DataBaseGetSegmens(22, 1, 1, &elements, lengths, 512) == 0 && elements > 0) << file;
    if (std::string(t.base) == "Anyagok") {
      uint8_t properties[270] = {};
      ASSERT_EQ(LoadMaterialProperies(22, 1, properties), 0);
      MaterialProperties gland;
      std::memcpy(&gland, properties, sizeof gland);
      EXPECT_EQ(gland.type, 3) << "the first material is a gland";
      EXPECT_LT(gland.gland.minimumDiameter, gland.gland.maximumDiameter);
      EXPECT_GT(gland.gland.holeDiameter, gland.gland.maximumDiameter);
    }
    if (symbols) {
      int16_t indexed = 0;
      DataBaseJellemzoRead(22, 0, 1, &indexed, 1);
      EXPECT_EQ(indexed, std::string(t.base) == "Szekreny" ? 1 : int{kLayoutSymbolCount}) << file << ": the index";
    }
    if (symbols) {
      const bool cabinet = std::string(t.base) == "Szekreny";
      const int last = cabinet ? int{kCabinetCubicle} : int{kLayoutSymbolCount};
      for (int n = 1; n <= last; ++n) {
        ASSERT_EQ(DataBaseGetSegmens(22, 1, n, &elements, lengths, 512), 0) << file << " " << n;
        EXPECT_EQ(elements, cabinet ? 11 : 3);
        EXPECT_GT(lengths[0], 0) << "the drawing of " << file << " " << n;
        PlaceSymbolRecord record{};
        EXPECT_EQ(PlaceSymbolRecordRead(22, 1, n, 2, &record), 0);
        EXPECT_GT(record.sizeX, 0);
        EXPECT_GT(record.sizeZ, 0) << "the depth";
        EXPECT_EQ(record.outlineCount, 5);
        char name[40] = "";
        EXPECT_GE(DataBaseNameRead(22, 1, n, name, 36), 0);
        EXPECT_NE(name[0], 0);
      }
      if (cabinet) {
        EXPECT_EQ(lengths[3], 15) << "the material number";
        EXPECT_EQ(lengths[4], int{sizeof(CostDataRecord)}) << "the cost record";
        ASSERT_EQ(CostDataRead(22, 1, kCabinetCubicle, 5), 0);
        EXPECT_EQ(CatalogueRecords().cost.values[0], 3450000.0) << "the cubicle's price";
        EXPECT_EQ(lengths[9], 52163) << "the views";
        EXPECT_GT(lengths[10], 0) << "the side view's drawing";
      }
    }
    DataBaseUnitClose(22);
  }
  // A template that exists already is not written over.
  EXPECT_NE(DataFolderCataloguesWrite(20, "C:\\Data\\"), 0);
}

}  // namespace
