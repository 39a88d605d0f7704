// The empty catalogue templates a new project starts with: the shipped files hold exactly
// what their generator writes, and each opens as its kind with its identification check
// and the element slots of its kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "catalogue_templates.h"
#include "stores/catalogues.h"
#include "unit_contents.h"

namespace {

namespace fs = std::filesystem;

class CatalogueTemplatesTest : public SegbaseTest {};

TEST_F(CatalogueTemplatesTest, ShippedTemplatesAreWhatTheGeneratorWritesAndOpenAsTheirKind) {
  ASSERT_EQ(CatalogueTemplatesWrite(20, "C:\\Data\\"), 0);
  int count = 0;
  const CatalogueTemplate* templates = CatalogueTemplates(&count);
  ASSERT_EQ(count, 6);
  const fs::path shipped = DATA_SHIPPED;
  const std::string folder = Windows(shipped) + "\\";
  for (int i = 0; i < count; ++i) {
    const CatalogueTemplate& t = templates[i];
    const std::string file = std::string(t.base) + ".Msf";
    EXPECT_EQ(UnitContents(20, Linux(file)), UnitContents(21, shipped / file)) << file;
    ASSERT_EQ(MsfDataBaseOpen(22, folder.c_str(), t.kind, t.base, t.identification, 0), 0) << file;
    for (int level = 0; level < 5; ++level) {
      int size = 0;
      GetHiearcElems(22, level, &size);
      EXPECT_EQ(size, t.levels[level]) << file << " level " << level;
    }
    int elements = 0;
    int lengths[512];
    EXPECT_EQ(DataBaseGetSegmens(22, 1, 1, &elements, lengths, 512) == 0 && elements > 0, false)
        << file << ": a template holds no entries";
    DataBaseUnitClose(22);
  }
  // A template that exists already is not written over.
  EXPECT_NE(CatalogueTemplatesWrite(20, "C:\\Data\\"), 0);
}

}  // namespace
