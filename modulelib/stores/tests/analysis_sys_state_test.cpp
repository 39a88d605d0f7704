// The shared analysis state record: only a file of exactly its 17 bytes is taken; a
// missing, short or long one leaves the record, and either way it is marked unchanged.
#include "stores/analysis_sys_state.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "title_blocks.h"

using namespace modulekit;

namespace {

class AnalysisSysStateTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  }
  void Store(size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    for (size_t at = 1; at + 4 <= size; at += 4) PutI32(bytes, at, static_cast<int32_t>(at * 10));
    std::ofstream(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
  }
};

TEST_F(AnalysisSysStateTest, OnlyAWholeRecordIsTaken) {
  struct Case {
    const char* what;
    int size;  // -1 no file
    int32_t loaded;
    int32_t generationLeft;
  };
  const Case cases[] = {{"no file", -1, 0, 100}, {"whole", 17, 1, 90}, {"short", 12, 0, 100}, {"long", 21, 0, 100}};
  for (const Case& c : cases) {
    std::filesystem::remove(drive_.Linux("TarvoWin32/Volmark/DiradarSys.Sta"));
    if (c.size >= 0) Store(static_cast<size_t>(c.size));
    DiradarSysSta record{};
    record.state = kSysStaMoved;
    EXPECT_EQ(AnalysisSysStateLoad(record), c.loaded) << c.what;
    EXPECT_EQ(record.generationLeft, c.generationLeft) << c.what;
    EXPECT_EQ(record.state, kSysStaUnchanged) << c.what;
  }
}

}  // namespace
