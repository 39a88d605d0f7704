// The fitting module's share of "DiradarSys.Sta": the stored progress dialog position is
// taken at the start, and a moved dialog writes back only its own half, so the analysis
// dialog's position stays as the analysis module stored it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "fittingplans/fitting_plans.h"
#include "title_blocks.h"
#include "vizazave_frame.h"

using namespace modulekit;

namespace {

class FittingStateFile : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fittingplans::FittingSysSta() = DiradarSysSta{};
  }
  std::vector<uint8_t> File() {
    std::ifstream in(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool FileThere() { return std::filesystem::exists(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta")); }
};

TEST_F(FittingStateFile, StoredPositionIsTakenAndTheAnalysisHalfSurvivesAMove) {
  std::vector<uint8_t> stored(17, 0);
  stored[0] = 2;
  PutI32(stored, 1, 11);
  PutI32(stored, 5, 22);
  PutI32(stored, 9, 333);
  PutI32(stored, 13, 444);
  std::ofstream(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta"), std::ios::binary)
      .write(reinterpret_cast<const char*>(stored.data()), 17);

  DiradarSysStaLoad();
  const DiradarSysSta loaded = fittingplans::FittingSysSta();
  EXPECT_EQ(loaded.generationLeft, 333);
  EXPECT_EQ(loaded.generationTop, 444);
  EXPECT_EQ(loaded.state, kSysStaUnchanged);

  fittingplans::FittingSysSta().generationLeft = 555;
  fittingplans::FittingSysSta().state = kSysStaMoved;
  DiradarSysStaSave();
  const std::vector<uint8_t> written = File();
  ASSERT_EQ(written.size(), 17u);
  EXPECT_EQ(I32(written, 1), 11);
  EXPECT_EQ(I32(written, 5), 22);
  EXPECT_EQ(I32(written, 9), 555);
  EXPECT_EQ(I32(written, 13), 444);
}

TEST_F(FittingStateFile, MissingFileKeepsTheDefaultsAndIsNotCreatedWithoutAMove) {
  DiradarSysStaLoad();
  const DiradarSysSta loaded = fittingplans::FittingSysSta();
  EXPECT_EQ(loaded.generationLeft, 100);
  EXPECT_EQ(loaded.generationTop, 50);
  DiradarSysStaSave();
  EXPECT_FALSE(FileThere());
}

}  // namespace
