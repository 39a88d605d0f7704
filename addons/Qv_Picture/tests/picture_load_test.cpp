// BMP files loaded into the picture memory: a sound picture gets its slot, strips and
// size in drawing units; short, damaged or hostile headers are refused with the
// system's message and leave no picture behind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "drawing_settings.h"
#include "picture.h"
#include "picture_load.h"
#include "platform_file_faults.h"
#include "record_api.h"
#include "shell_startup.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

void Put16(std::string& s, size_t at, uint16_t v) { std::memcpy(&s[at], &v, 2); }
void Put32(std::string& s, size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); }

// A bottom-up picture of `width` x `height` pixels with `bits` per pixel, its colour
// table of 2^bits entries for 8 bits and fewer.
std::string Bmp(int32_t width, int32_t height, uint16_t bits, int32_t ppm = 3780) {
  const uint32_t table = bits <= 8 ? (1u << bits) * 4 : 0;
  const uint32_t row = ((uint32_t(width) * bits + 31) / 32) * 4;
  const uint32_t rows = uint32_t(height < 0 ? -height : height);
  std::string s(14 + 40 + table + row * rows, '\0');
  s[0] = 'B', s[1] = 'M';
  Put32(s, 2, uint32_t(s.size()));
  Put32(s, 10, 14 + 40 + table);
  Put32(s, 14, 40);
  Put32(s, 18, uint32_t(width));
  Put32(s, 22, uint32_t(height));
  Put16(s, 26, 1);
  Put16(s, 28, bits);
  Put32(s, 38, uint32_t(ppm));
  Put32(s, 42, uint32_t(ppm));
  for (size_t i = 14 + 40 + table; i < s.size(); ++i) s[i] = char(i * 7);
  return s;
}

class PictureLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("Kepek"));
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    host_->BitmapSliceSize = 1 << 20;
    host_->DrawingSettingsRecord->DrawingScale = 1.0;
    host_->DrawingSettingsRecord->ActiveLayer = 1;
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_PictureRc.dll",
                               drive_.Linux("TarvoWin32/Qv_PictureRc.dll"));
    Picture() = PictureModuleState{};
    Picture().host = host_.get();
    Picture().resources = LoadLibraryA("C:\\TarvoWin32\\Qv_PictureRc.dll");
    ASSERT_NE(Picture().resources, nullptr);
  }
  void TearDown() override {
    for (int i = 0; i < 128; ++i) PictureSlotFree(i);
    FreeLibrary(Picture().resources);
    SystemShutdown();
  }

  std::string Put(const std::string& name, const std::string& bytes) {
    std::ofstream(drive_.Linux("Kepek/" + name), std::ios::binary) << bytes;
    return "C:\\Kepek\\" + name;
  }

  int32_t StripCount(int32_t slot) {
    auto* info = static_cast<BitmapInfoBlock*>(GlobalLock(host_->BitmapMemTable[slot].InfoHandle));
    auto* table = static_cast<BitmapStripTable*>(GlobalLock(info->stripTable));
    const int32_t n = table->stripCount;
    last_rows_ = table->strips[n - 1].rowCount;
    GlobalUnlock(info->stripTable);
    GlobalUnlock(host_->BitmapMemTable[slot].InfoHandle);
    return n;
  }

  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  int32_t last_rows_ = 0;
};

TEST_F(PictureLoadTest, ASoundPictureGetsItsSlotStripsAndSize) {
  const std::string path = Put("kep.bmp", Bmp(100, 50, 24));
  const int32_t slot = PictureSlotLoad(nullptr, "kep.Bmp", path.c_str());
  ASSERT_EQ(slot, 0);
  EXPECT_STREQ(host_->BitmapMemTable[0].PictureName, "kep.Bmp");
  EXPECT_EQ(StripCount(0), 1);
  std::snprintf(Picture().state.name, sizeof Picture().state.name, "kep.Bmp");
  PictureSizeSet();
  EXPECT_NEAR(Picture().ownWidth, 26.455, 0.001);
  EXPECT_NEAR(Picture().ownHeight, 13.228, 0.001);
  EXPECT_TRUE(Picture().loaded);
  // The same name again takes the same slot.
  EXPECT_EQ(PictureSlotLoad(nullptr, "kep.Bmp", path.c_str()), 0);
  // Rows beyond the largest block go into several strips; the last holds the rest.
  host_->BitmapSliceSize = 300 * 7 + 8;
  EXPECT_EQ(PictureSlotLoad(nullptr, "kep2.Bmp", Put("kep2.bmp", Bmp(100, 50, 24)).c_str()), 1);
  EXPECT_EQ(StripCount(1), 8);
  EXPECT_EQ(last_rows_, 50 - 7 * 7);
  // A resolution of 0 counts as 3790 pixels per metre.
  ASSERT_EQ(PictureSlotLoad(nullptr, "nulla.Bmp", Put("nulla.bmp", Bmp(379, 10, 8, 0)).c_str()), 2);
  PictureSizeSet();
  EXPECT_NEAR(Picture().ownWidth, 100.0, 1e-9);
}

TEST_F(PictureLoadTest, ShortDamagedAndHostileHeadersAreRefused) {
  const std::string good = Bmp(16, 16, 8);
  auto with32 = [&](size_t at, uint32_t v) {
    std::string s = good;
    Put32(s, at, v);
    return s;
  };
  auto with16 = [&](size_t at, uint16_t v) {
    std::string s = good;
    Put16(s, at, v);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* shown;  // a text of the box that refuses it
  } cases[] = {
      {"empty", "", "BMP"},
      {"short_file_header", good.substr(0, 10), "BMP"},
      {"not_bm", "XY" + good.substr(2), "BMP"},
      {"short_info_header", good.substr(0, 30), "fejl"},
      {"old_header", with32(14, 12), "fejl"},
      {"height_zero", with32(22, 0), "[003]"},
      {"width_negative", with32(18, uint32_t(-5)), "[003]"},
      {"huge_width", with32(18, 0x7FFFFFFF), "[003]"},
      {"table_beyond_file", with32(46, 256).substr(0, 14 + 40 + 100), "[003]"},
      {"table_above_256", with32(46, 300), "[003]"},
      {"bits_unknown", with16(28, 7), "[003]"},
      {"pixels_beyond_file", with32(10, 1u << 30), "[003]"},
      {"truncated_pixels", good.substr(0, good.size() - 20), "[003]"},
      {"size_word_lies", with32(2, 60), "[003]"},
      {"compressed", with32(30, 1), "[003]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutomationReset();
    const std::string path = Put(std::string(c.name) + ".bmp", c.bytes);
    EXPECT_EQ(PictureSlotLoad(nullptr, "x.Bmp", path.c_str()), -1);
    EXPECT_EQ(host_->BitmapMemTable[0].InfoHandle, nullptr);
    EXPECT_FALSE(Picture().loaded);
    EXPECT_GE(AutomationLogFind(0, c.shown, 0), 0);
  }
}

TEST_F(PictureLoadTest, TheStateFileKeepsFolderNameAndItsReservedValues) {
  ReadPictureState();
  EXPECT_EQ(Picture().state.folder[0], 0);
  EXPECT_EQ(+Picture().state.reserved1, 1.0);
  std::snprintf(Picture().state.folder, sizeof Picture().state.folder, "C:\\Kepek\\");
  std::snprintf(Picture().state.name, sizeof Picture().state.name, "kep.Bmp");
  ASSERT_EQ(WritePictureState(), 0);
  EXPECT_EQ(std::filesystem::file_size(drive_.Linux("TarvoWin32/Bitminta.Sta")), 165u);
  Picture().state = PictureStateFile{};
  ReadPictureState();
  EXPECT_STREQ(Picture().state.folder, "C:\\Kepek\\");
  EXPECT_STREQ(Picture().state.name, "kep.Bmp");
  // A full disk keeps the state saved before whole, and the box names the file.
  const auto bytes = [&] {
    std::ifstream in(drive_.Linux("TarvoWin32/Bitminta.Sta"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string saved = bytes();
  std::snprintf(Picture().state.folder, sizeof Picture().state.folder, "C:\\Masik\\");
  for (const DWORD before : {0u, 80u}) {
    AutomationLogClear();
    PlatformFileFaultSet("Bitminta.Sta", ERROR_DISK_FULL, before);
    EXPECT_EQ(WritePictureState(), 1) << before;
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(bytes(), saved) << before;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Bitminta.Sta", 0), 0) << before;
  }
  char work[300];
  PictureWorkFileName("a.very.long.picture.Bmp", work, sizeof work);
  EXPECT_STREQ(work, "C:\\TarvoWin32\\Tmp\\a.very.long.pictu.bm_");
}

}  // namespace
