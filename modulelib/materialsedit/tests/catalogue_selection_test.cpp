// The catalogue picks with no catalogue picker installed: each gives 0 and leaves the
// caller's numbers and texts as they were.
#include "../editor/catalogue_selection.h"

#include <gtest/gtest.h>

#include <cstring>

#include "temp_drive.h"

namespace {

TEST(CatalogueSelection, WithoutThePickerEveryPickIsCancelledAndChangesNothing) {
  TempDrive drive;
  int32_t type = 7, data = 9;
  char typeText[37] = "MY4", b[21] = "24 V", c[21] = "", d[21] = "", maker[24] = "";
  EXPECT_EQ(materialsedit::CatalogueDeviceTypeSelect(nullptr, &type, &data, typeText, b, c, d, maker), 0);
  EXPECT_EQ(materialsedit::CatalogueDeviceDataSelect(nullptr, type, &data, b, c, d, maker), 0);
  EXPECT_EQ(materialsedit::CatalogueTerminalTypeSelect(nullptr, &type, &data, typeText, b, maker), 0);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(data, 9);
  EXPECT_STREQ(typeText, "MY4");
  EXPECT_STREQ(b, "24 V");
}

}  // namespace
