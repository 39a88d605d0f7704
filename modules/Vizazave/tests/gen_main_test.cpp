// The prepare of total generation: the analysis has opened the field before it calls
// the module, and the module stores its pages under the permission the field really
// has, writable or (for a read-only project) not.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_words.h"
#include "gen_main.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_list_build.h"
#include "title_blocks.h"

using namespace modulekit;

namespace {

class FittingPrepare : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    std::memset(ell_.get(), 0, sizeof(Ell));
    std::memcpy(ell_->VersionText, "V10.0", 6);
    ell_->RecordLength = 287375;
    FieldUnit() = FieldUnitState{};
  }
  void TearDown() override {
    FittingGenMain(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    ModuleWordsBind(nullptr, nullptr, nullptr, nullptr);
    ModuleGlobalsRecord().host = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    SegbaseTest::TearDown();
  }
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

TEST_F(FittingPrepare, TheFieldAndProjectKeepThePermissionTheAnalysisOpenedThemWith) {
  struct Case {
    int32_t fieldWritable;
    int32_t projectWritable;
  };
  for (const Case c : {Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.fieldWritable);
    // The module's own words hold the other value before the run.
    ModuleWordsBind(nullptr, nullptr, nullptr, nullptr);
    FieldUnit().fieldWritable = 1 - c.fieldWritable;
    ProjectState().projectWritable = 1 - c.projectWritable;
    ell_->FieldDataWritable = c.fieldWritable;
    ell_->ProjectWritable = c.projectWritable;
    FittingGenMain(1, TitleBlockHost(), ell_.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(static_cast<int32_t>(FieldUnit().fieldWritable), c.fieldWritable);
    EXPECT_EQ(static_cast<int32_t>(ProjectState().projectWritable), c.projectWritable);
    // What the run learns of the field (data of a newer program) is the analysis's too.
    FieldUnit().fieldWritable = 0;
    EXPECT_EQ(ell_->FieldDataWritable, 0);
    FittingGenMain(0, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
}

// The terminal sizes the generation read from the catalogue are its run's: after the
// run the designer changes the catalogue, and the next run draws the new sizes.
TEST_F(FittingPrepare, TheNextRunReadsTheTerminalSizesAnew) {
  constexpr int32_t kCatalogue = 9;  // a type without a manufacturer is read from the central catalogue
  const int16_t levels[5] = {4, 16, 16, 16, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(kCatalogue, "C:\\Data\\Sorkapocs.Msf", levels), 0);
  auto sizesWrite = [&](float width, float height) {
    uint8_t record[316] = {};  // the type data record: width at +33, height at +37
    std::memcpy(record + 33, &width, sizeof width);
    std::memcpy(record + 37, &height, sizeof height);
    int count = 0, lengths[8] = {};
    DataBaseGetSegmens(kCatalogue, 2, 6, &count, lengths, 8);
    if (count < 3) {
      ASSERT_EQ(DataBaseSetSegmens(kCatalogue, 2, 6, 3), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, 2, 6, 3, record, sizeof record), 0);
  };
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  const TerminalTypesRecord kept = types;
  types = TerminalTypesRecord{};
  const int32_t item = 6;
  std::memcpy(&types.catalogueId1[2], &item, sizeof item);
  terminalcatalogue::TerminalTypeSizesRelease();  // whatever an earlier test left

  sizesWrite(5.2f, 47.0f);
  terminalcatalogue::TerminalTypeSizesLoad();
  sizesWrite(6.1f, 52.5f);
  terminalcatalogue::TerminalTypeSizesLoad();
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeWidth(2), 5.2f) << "read once while the run lasts";
  FittingGenMain(0, nullptr, nullptr, nullptr, nullptr, nullptr);
  terminalcatalogue::TerminalTypeSizesLoad();
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeWidth(2), 6.1f);
  EXPECT_FLOAT_EQ(terminalcatalogue::TerminalTypeHeight(2), 52.5f);
  types = kept;
  terminalcatalogue::TerminalTypeSizesRelease();
  DataBaseUnitClose(kCatalogue);
}

}  // namespace
