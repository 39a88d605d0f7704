// The automatic title texts of a new chart page: written over the placeholders the page's
// title block carries, and no further than the first one missing.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "chart_page_records.h"
#include "chart_pages.h"
#include "grafik_record.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

class ChartPageTitles : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    chart_tests::NewProjectSettings(*ell_);
  }
};

// The texts of the loaded page with their graphic types, in record order.
std::vector<std::pair<int32_t, std::string>> TypedTexts() {
  std::vector<std::pair<int32_t, std::string>> out;
  for (const TextSeen& t : PageJobTest::Texts()) out.emplace_back(t.type, t.text);
  return out;
}

void Placeholder(int32_t graphicType, const char* text) {
  TextAttrib attrib{};
  attrib.height = 2.5;
  attrib.width = 2;
  const double position[2] = {300, 20};
  SetText(&attrib, static_cast<int32_t>(std::strlen(text)), position, text);
  SetWriteGrafikType(graphicType);
  record_write(REC_TEXT);
  SetWriteGrafikType(0);
}

// Without the field placeholder a page gets no title text at all; with it but without
// the group's, only the field prefix and name; with the group's the field mark and the
// group's short name. Every live record is looked at, whether its layer is shown or not.
TEST_F(ChartPageTitles, TheTitleTextsStopAtTheFirstMissingPlaceholder) {
  FieldNameTable& names = ProjectFieldNames();
  std::memset(names.designation[0], 0, sizeof names.designation[0]);
  std::memcpy(names.designation[0], "H01", 3);
  uint8_t* table = reinterpret_cast<uint8_t*>(&names);
  const int32_t groups = 1;
  const int16_t group = 1;
  std::memcpy(table + 6891, &groups, sizeof groups);
  std::memcpy(table + 5873, &group, sizeof group);
  std::memset(table + 6814 + 83, 0, 83);
  std::memcpy(table + 6814 + 83, "GR1", 3);
  const std::string mark(1, CurrentProjectSettings().fieldMark);
  const struct {
    std::vector<int32_t> placeholders;
    std::vector<std::string> written;
  } cases[] = {
      {{}, {}},
      {{660004}, {"=H01"}},
      {{660004, 660104}, {"=H01", mark + "GR1"}},
  };
  for (const auto& c : cases) {
    PageLoadWithProgress(1);
    DrawingDataAdress(1);
    // The sample page's own placeholders left out: only those of the case.
    const size_t before = TypedTexts().size();
    for (const int32_t type : {660004, 660104, 660103})
      ASSERT_TRUE(std::none_of(TypedTexts().begin(), TypedTexts().end(), [&](const auto& t) { return t.first == type; }))
          << type;
    for (const int32_t type : c.placeholders) Placeholder(type, "????");
    PageTitleTextsWrite();
    const std::vector<std::pair<int32_t, std::string>> texts = TypedTexts();
    std::vector<std::string> written;
    for (size_t i = before + c.placeholders.size(); i < texts.size(); ++i) written.push_back(texts[i].second);
    EXPECT_EQ(written, c.written) << c.placeholders.size();
  }
}

}  // namespace
