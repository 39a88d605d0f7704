// A circuit page printed through Leafprint names the target pages of its connectors as
// the fields number them, from the page counts the caller's open project holds.
#include "leafprint_page_context.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/logical/tests/draw_recorder.h"
#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "stores/field_page_offsets.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace {

constexpr int kCells = 80 * 50;

class LeafprintPageNumberingTest : public page_jobs::PageJobTest {
 protected:
  std::vector<uint8_t> settings_ = std::vector<uint8_t>(15423, 0);
  std::vector<uint8_t> pageField_ = std::vector<uint8_t>(64, 0);
  std::vector<std::vector<int32_t>> planes_ = std::vector<std::vector<int32_t>>(5, std::vector<int32_t>(kCells));

  void SetUp() override {
    PageJobTest::SetUp();
    // The caller holds the project's data file open, as it does while it prints.
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 0), 0);
    ell_->ProjectDataVersion = kCurrentProjectVersion;
    settings_[13] = 1;
    std::memset(ProjectFieldTitles().flag, 0, sizeof ProjectFieldTitles().flag);
  }
  void TearDown() override {
    LeafContextRelease();
    DataBaseUnitClose(0);
    PageJobTest::TearDown();
  }
  // The field's data file counts `covers` circuit cover pages before its circuit pages.
  static void CoverPages(int field, int16_t covers) {
    const std::string path = "C:\\Data\\Mintaprojekt.All\\MEZO__" + std::to_string(field) + "\\Mezo.Dat";
    const int unit = field == 1 ? 1 : 20;
    if (field != 1) {
      ASSERT_GE(DataBaseUnitOpen(unit, path.c_str(), 1), 0) << path;
    }
    int16_t counts[5] = {};
    int32_t read = 0;
    ASSERT_EQ(DataBaseSegmensRead(unit, 0, 5, 2, counts, sizeof counts, &read), 0);
    counts[0] = covers;
    EXPECT_EQ(DataBaseSegmensWrite(unit, 0, 5, 2, counts, read > 0 ? read : sizeof counts), 0);
    if (field != 1) DataBaseUnitClose(unit);
  }
  void Take(int kind) {
    pageField_[7] = static_cast<uint8_t>(kind);
    int32_t* const planes[5] = {planes_[0].data(), planes_[1].data(), planes_[2].data(), planes_[3].data(),
                                planes_[4].data()};
    LeafContextTake(TitleBlockHost(), ell_.get(), 0, nullptr, nullptr, RecordBufferDesc{}, nullptr, settings_.data(),
                    pageField_.data(), planes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 4, 0, nullptr,
                    1, 0);
  }
  // A page connector at (30, 20) to page `page`, column 40, row 20 of field `field`.
  static void Connector(int field, int page) {
    *logical::LogicalWordRef(1, 0, 0) = 1 << 2;  // no field-name mark
    *logical::LogicalWordRef(1, 30, 20) = static_cast<int32_t>(1u | (1u << 17));
    *logical::LogicalWordRef(3, 30, 20) = static_cast<int32_t>(static_cast<uint32_t>(logical::kKindPageConnector) << 1);
    const uint32_t target = static_cast<uint32_t>(field & 0x7F) | (static_cast<uint32_t>(page) << 7) | (40u << 16) |
                            (20u << 24);
    *logical::LogicalWordRef(4, 30, 20) = static_cast<int32_t>(target);
  }
  static std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (const DrawnItem& d : Drawn())
      if (d.op == "text") texts.push_back(d.text);
    return texts;
  }
};

// Field 1 counts 2 cover pages and field 2 three: a connector of field 1's circuit page
// to page 1 of field 2 names page 4, one to its own page 3 names page 5; the page
// print draws the connectors of its logical page as here.
TEST_F(LeafprintPageNumberingTest, AConnectorNamesItsTargetPageAsTheTargetsFieldNumbersIt) {
  CoverPages(1, 2);
  CoverPages(2, 3);
  const struct {
    int field;
    int page;
    const char* text;
  } cases[] = {{2, 1, "4/"}, {1, 3, "5/"}, {0, 3, "5/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    Take(2);
    Connector(c.field, c.page);
    DrawRecorderInstall();
    logical::LogicalPageDrawMarkedCells(0);
    const std::vector<std::string> texts = DrawnTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(0, std::strlen(c.text)), c.text);
    LeafContextRelease();
  }
}

// The caller's page count of the field is kept: the counts read for the numbering do
// not replace it.
TEST_F(LeafprintPageNumberingTest, TheCallersPageCountIsKept) {
  CoverPages(1, 2);
  Take(2);
  EXPECT_EQ(PageList().currentCount, 4);
  EXPECT_EQ(PageList().firstPage, 2);
}

}  // namespace
