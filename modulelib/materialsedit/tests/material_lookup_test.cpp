// The material lookup by number in the open material catalogue (unit 10): a cached
// element that still holds the number is kept without the index, one that changed is
// replaced by the index's entry or by 0; and the symbol index buffer's release.
#include "../material_lookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "stores/catalogues.h"
#include "../../../segbase/tests/segbase_fixture.h"

using namespace modulekit;

namespace {

constexpr int kUnit = 10;

class MaterialLookupTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    const int16_t levels[5] = {4, 4, 4, 8, 4};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, Path("Anyagok.Msf").c_str(), levels), 0);
    for (int element = 1; element <= 3; ++element) Number(element, "A-10" + std::to_string(element));
    MaterialIndexBuild(kUnit);
  }
  void TearDown() override {
    MaterialIndexFree();
    DataBaseUnitClose(kUnit);
    SegbaseTest::TearDown();
  }
  // The catalogue keeps a material's number in a 15-byte field.
  static void Number(int element, const std::string& number) {
    char field[15] = {};
    std::memcpy(field, number.data(), number.size());
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 3, element, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 3, element, 1, field, sizeof field), 0);
  }
};

TEST_F(MaterialLookupTest, ACachedElementIsKeptWhileItsNumberMatchesElseTheIndexDecides) {
  const struct {
    const char* number;
    int32_t cached;
    int result;
    int32_t element;
  } cases[] = {
      {"A-102", 2, 0, 2},   // still the same material
      {"A-103", 0, 0, 3},   // nothing cached: the index
      {"A-103", 1, 0, 3},   // the cached one holds another number
      {"a-103", 0, 1, 0},   // the number is compared as it stands
      {"B-1", 2, 1, 0},     // not in the catalogue
  };
  for (const auto& c : cases) {
    int32_t element = c.cached;
    EXPECT_EQ(materialsedit::MaterialFindByName(c.number, &element), c.result) << c.number << " " << c.cached;
    EXPECT_EQ(element, c.element) << c.number << " " << c.cached;
  }
  // Without the index a cached element that matches is still found; nothing else is.
  MaterialIndexFree();
  int32_t element = 2;
  EXPECT_EQ(materialsedit::MaterialFindByName("A-102", &element), 0);
  EXPECT_EQ(element, 2);
  element = 0;
  EXPECT_EQ(materialsedit::MaterialFindByName("A-103", &element), 1);
  EXPECT_EQ(element, 0);
}

}  // namespace
