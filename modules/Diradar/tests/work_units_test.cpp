// The work units of the analysis phases on field 1 of the sample project: a reset phase
// opens its unit for the page passes, and the phase that ends those passes gives it back,
// so that a later phase or generation of the same run can open the unit again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis_page_fixture.h"
#include "runs/analysis_phases.h"
#include "equipment/work_files.h"
#include "segbase.h"

namespace {

using WorkUnitsTest = analysis_page::AnalysisPageTest;

TEST_F(WorkUnitsTest, TheEndPhasesCloseTheUnitsTheirResetsOpened) {
  struct Case {
    AnalysisStep reset, end;
    int unit;
    const char* base;
  };
  for (const Case& c : {Case{kStepTerminalReset, kStepTerminalOptimise, 13, "Conection"},
                        Case{kStepDeviceReferenceReset, kStepDeviceReferenceClose, 14, "Aparat"}}) {
    AnalysisStepCall(c.reset, 0);
    const std::string path = EquipmentFieldFile(c.base, ".Inf");
    ASSERT_LT(DataBaseUnitOpen(c.unit, path.c_str(), 1), 0) << c.base << ": the reset holds the unit";
    AnalysisStepCall(c.end, 0);
    EXPECT_GE(DataBaseUnitOpen(c.unit, path.c_str(), 1), 0) << c.base;
    DataBaseUnitClose(c.unit);
  }
}

}  // namespace
