// The pages the cable laying analysis makes anew over pages of an earlier run: the page
// of that number keeps its file until the new page replaces it whole, so a store that
// fails loses nothing.
#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "network/analysis_worker.h"
#include "network/network_page.h"
#include "platform_file_faults.h"

namespace {

class GeneratedPages : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
};

TEST_F(GeneratedPages, AnOldPageStaysWhenItsNewPageCannotBeStored) {
  for (int page = 1; page <= 2; ++page) {
    CurrentPageSet(page);
    DrawLine(10.0 * page);
    ASSERT_EQ(PageNumberRegister(page), 1);
  }
  CurrentPageSet(1);
  const std::vector<char> before = PageFileBytes(2);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(GeneratedPageStart(2, 0), 2);
  EXPECT_TRUE(Lines().empty()) << "the new page starts empty";
  DrawLine(55.0);
  PlatformFileFaultSet("Aram_2.Grf", ERROR_DISK_FULL, 0);
  const bool stored = GeneratedPageStore(2, 0);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_FALSE(stored);
  EXPECT_EQ(PageFileBytes(2), before) << "the page of the earlier run";

  // Stored, the new page replaces the old one.
  ASSERT_TRUE(GeneratedPageStore(2, 0));
  LoadPageDrawing(2);
  EXPECT_EQ(Lines(), std::vector<double>{55.0});
}

}  // namespace
