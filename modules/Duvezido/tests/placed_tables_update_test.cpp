// The update of placed tables in place on the field's pages held in memory: a divided
// table is written again part by part where its parts lie, and a part the table no longer
// has is left out instead of being written as the whole table.
#include "../../../modulelib/plans/tests/field_pages_fixture.h"

#include <vector>

#include "tables/placed_tables.h"
#include "plans/page_memory.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A table kind that notes what the update asks of it.
struct Asked {
  std::vector<int32_t> partsBuilt;
  int wholeBuilt = 0, written = 0, ended = 0;
  int32_t partPages[2] = {1, 1};
  int32_t current = 0;
  bool removeFirst = true;
};
Asked& A() {
  static Asked asked;
  return asked;
}
int32_t TwoParts() { return 2; }
int32_t& PartPage(int32_t n) { return A().partPages[n]; }
int32_t& CurrentPart() { return A().current; }
void PartBuild(int32_t n) { A().partsBuilt.push_back(n); }
void WholeBuild(const PlacedTable&) { ++A().wholeBuilt; }
void Write(int32_t, double, double, double, int32_t) { ++A().written; }
bool& RemoveFirst() { return A().removeFirst; }
double NoScale() { return 0; }
void Nothing() {}
void End() { ++A().ended; }

const PlacedTableKind kTwoParts = {13704, 700010, 0, TwoParts, PartPage, CurrentPart, PartBuild, WholeBuild,
                                   Write, RemoveFirst, NoScale, Nothing, End};

class PlacedTablesUpdateTest : public FieldPagesTest {
 protected:
  void SetUp() override { FieldPagesSetUp(nullptr); }
  void TearDown() override {
    PageMemoryFree();
    FieldPagesTest::TearDown();
  }
};

TEST_F(PlacedTablesUpdateTest, APartTheTableNoLongerHasIsLeftOut) {
  DrawLine(10.0);
  ASSERT_EQ(PageNumberRegister(1), 1);
  PageList().currentCount = 1;
  ASSERT_EQ(PageMemoryInit(nullptr, 1, nullptr, nullptr), 0);
  A() = Asked{};
  std::vector<PlacedTable> placed(3);
  for (size_t i = 0; i < placed.size(); ++i) {
    placed[i].page = 1;
    placed[i].x = 20.0 * static_cast<double>(i);
  }
  placed[1].part = 1;
  placed[2].part = 4;  // the table had five parts when it was placed
  PlacedTablesUpdate(kTwoParts, placed);
  EXPECT_EQ(A().partsBuilt, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(A().wholeBuilt, 0) << "no part is written as the whole table";
  EXPECT_EQ(A().written, 2);
  EXPECT_EQ(A().ended, 1) << "every part has its page: the command ends";
}

}  // namespace
