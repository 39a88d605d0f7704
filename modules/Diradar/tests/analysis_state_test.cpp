// The analysis state file DiradarSys.Sta written and read byte for byte, a damaged file
// refused with the record kept, and the end-of-run sound setting read within its limits.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class AnalysisStateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<ApplDllVezMu>();
    std::memset(host_.get(), 0, sizeof(ApplDllVezMu));
    std::strcpy(host_->InstallationRoot, "C:\\");
    ModuleGlobalsRecord().host = host_.get();
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  std::vector<uint8_t> Bytes() {
    std::ifstream in(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta"), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  void Stored(const std::vector<uint8_t>& bytes) {
    std::ofstream(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(AnalysisStateFile, AMovedDialogIsWrittenAsTheSeventeenBytesAndReadBack) {
  // The analysis dialogs at (10, -20), the chart module's generation dialog at (300, 400).
  const DiradarSysSta moved{kSysStaMoved, 10, -20, 300, 400};
  ASSERT_EQ(DiradarSysStaWrite(moved, DiradarSysStaPath()), 0);
  const std::vector<uint8_t> expected = {0xFF, 10,  0, 0,    0, 0xEC, 0xFF, 0xFF, 0xFF,
                                         0x2C, 0x01, 0, 0, 0x90, 0x01, 0,    0};
  EXPECT_EQ(Bytes(), expected);
  DiradarSysSta read{kSysStaMoved, 1, 2, 3, 4};
  ASSERT_EQ(DiradarSysStaRead(read, DiradarSysStaPath()), 0);
  EXPECT_EQ(read.state, kSysStaUnchanged);
  EXPECT_EQ(read.analysisLeft, 10);
  EXPECT_EQ(read.analysisTop, -20);
  EXPECT_EQ(read.generationLeft, 300);
  EXPECT_EQ(read.generationTop, 400);
}

TEST_F(AnalysisStateFile, AnUnchangedRecordCreatesNoFile) {
  const DiradarSysSta unchanged{kSysStaUnchanged, 10, 20, 30, 40};
  EXPECT_EQ(DiradarSysStaWrite(unchanged, DiradarSysStaPath()), 0);
  EXPECT_FALSE(fs::exists(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta")));
}

TEST_F(AnalysisStateFile, AMissingShortOrLongFileLeavesTheRecordAsItWas) {
  const struct {
    const char* what;
    int size;  // -1: no file
  } cases[] = {{"missing", -1}, {"empty", 0}, {"short", 16}, {"long", 18}};
  for (const auto& c : cases) {
    fs::remove(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta"));
    if (c.size >= 0) Stored(std::vector<uint8_t>(static_cast<size_t>(c.size), 0x7F));
    DiradarSysSta record{kSysStaUnchanged, -16384, -16384, 5, 6};
    EXPECT_EQ(DiradarSysStaRead(record, DiradarSysStaPath()), 1) << c.what;
    EXPECT_EQ(record.analysisLeft, -16384) << c.what;
    EXPECT_EQ(record.analysisTop, -16384) << c.what;
    EXPECT_EQ(record.generationLeft, 5) << c.what;
    EXPECT_EQ(record.generationTop, 6) << c.what;
  }
}

TEST_F(AnalysisStateFile, TheSoundSettingIsReadWithinItsLimits) {
  const struct {
    const char* ini;
    int32_t expected;
  } cases[] = {{"[Sounds]\r\nAnalyze=5\r\n", 1}, {"[Sounds]\r\nAnalyze=0\r\n", 0}, {"", 1}, {"[Sounds]\r\nAnalyze=-3\r\n", 0}};
  for (const auto& c : cases) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary) << c.ini;
    Diradar().soundFlag = 7;
    AnalysisSoundRead();
    EXPECT_EQ(Diradar().soundFlag, c.expected) << c.ini;
  }
}

}  // namespace
