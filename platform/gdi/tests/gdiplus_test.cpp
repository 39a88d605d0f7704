// The flat GDI+ subset: pictures loaded whole from the JPEG and PNG files that
// fixtures/make_pictures.py writes, damaged and foreign files refused, and pictures
// drawn into a device context unscaled, stretched and blended.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gdi_fixture.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_gdiplus.h"

namespace {

class GdiplusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("Képek"));
    for (const auto& entry : std::filesystem::directory_iterator(TARVO_TEST_FIXTURES)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 4 && (name.ends_with(".jpg") || name.ends_with(".png")))
        std::filesystem::copy_file(entry.path(), drive_.Linux("Képek/" + name));
    }
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(token_); }

  // A fixture by its name, through the Windows path of the drive.
  GpStatus Load(const std::string& name, GpImage** image) {
    std::u16string path = u"C:\\Képek\\";
    for (char c : name) path += char16_t(static_cast<unsigned char>(c));
    return GdipLoadImageFromFile(path.c_str(), image);
  }
  GpImage* Loaded(const std::string& name) {
    GpImage* image = nullptr;
    EXPECT_EQ(Load(name, &image), Ok) << name;
    return image;
  }
  void Draw(HDC dc, GpImage* image, int x, int y, int w, int h) {
    GpGraphics* graphics = nullptr;
    ASSERT_EQ(GdipCreateFromHDC(dc, &graphics), Ok);
    EXPECT_EQ(GdipDrawImageRectI(graphics, image, x, y, w, h), Ok);
    EXPECT_EQ(GdipDeleteGraphics(graphics), Ok);
  }

  TempDrive drive_;
  ULONG_PTR token_ = 0;
};

// One letter a pixel: R, G, B, W (white), K (black), '.' for anything else.
std::string Letters(const MemoryCanvas& canvas, int width, int height, int tolerance) {
  auto near = [&](COLORREF p, int r, int g, int b) {
    return std::abs(int(GetRValue(p)) - r) <= tolerance && std::abs(int(GetGValue(p)) - g) <= tolerance &&
           std::abs(int(GetBValue(p)) - b) <= tolerance;
  };
  std::string s;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF p = GetPixel(canvas.dc(), x, y);
      s += near(p, 255, 0, 0) ? 'R' : near(p, 0, 255, 0) ? 'G' : near(p, 0, 0, 255) ? 'B'
           : near(p, 255, 255, 255) ? 'W' : near(p, 0, 0, 0) ? 'K' : '.';
    }
    s += '\n';
  }
  return s;
}

TEST_F(GdiplusTest, PicturesLoadWithTheirSize) {
  const struct {
    const char* name;
    UINT width, height;
  } cases[] = {
      {"quadrants.jpg", 32, 16}, {"picture_400x300.jpg", 400, 300}, {"quadrants.png", 32, 16},
      {"gray.png", 3, 2},        {"translucent.png", 3, 1},
      // libjpeg warns of the stray bytes before a marker; the picture is whole.
      {"extra_bytes.jpg", 32, 16}, {"cmyk_adobe.jpg", 8, 8}, {"cmyk_plain.jpg", 8, 8},
  };
  for (const auto& c : cases) {
    GpImage* image = Loaded(c.name);
    ASSERT_NE(image, nullptr) << c.name;
    UINT width = 0, height = 0;
    EXPECT_EQ(GdipGetImageWidth(image, &width), Ok);
    EXPECT_EQ(GdipGetImageHeight(image, &height), Ok);
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
    EXPECT_EQ(GdipDisposeImage(image), Ok);
  }
}

TEST_F(GdiplusTest, ShortDamagedForeignAndMissingFilesGiveNoPicture) {
  std::filesystem::copy_file(drive_.Linux("Képek/not_a_picture.jpg"), drive_.Linux("Képek/empty.png"));
  std::filesystem::resize_file(drive_.Linux("Képek/empty.png"), 0);
  const struct {
    const char* name;
    GpStatus status;
  } cases[] = {
      {"short.jpg", OutOfMemory},       {"short.png", OutOfMemory},
      {"corrupt.jpg", OutOfMemory},     {"corrupt.png", OutOfMemory},
      {"not_a_picture.jpg", UnknownImageFormat}, {"empty.png", UnknownImageFormat},
      {"missing.jpg", Win32Error},
  };
  for (const auto& c : cases) {
    GpImage* image = reinterpret_cast<GpImage*>(1);
    EXPECT_EQ(Load(c.name, &image), c.status) << c.name;
    EXPECT_EQ(image, nullptr) << c.name;
  }
}

TEST_F(GdiplusTest, CallsNeedAStartedSessionOfVersionOne) {
  GdiplusStartupInput second;
  second.GdiplusVersion = 2;
  ULONG_PTR other = 0;
  EXPECT_EQ(GdiplusStartup(&other, &second, nullptr), UnsupportedGdiplusVersion);
  GdiplusStartupInput first;
  ASSERT_EQ(GdiplusStartup(&other, &first, nullptr), Ok);
  EXPECT_NE(other, token_);
  GdiplusShutdown(other);
  GpImage* image = Loaded("gray.png");  // the fixture's own token is still out
  GdipDisposeImage(image);
  GdiplusShutdown(token_);
  EXPECT_EQ(Load("gray.png", &image), GdiplusNotInitialized);
  EXPECT_EQ(image, nullptr);
  ASSERT_EQ(GdiplusStartup(&token_, &first, nullptr), Ok);
  EXPECT_EQ(GdipGetImageWidth(nullptr, nullptr), InvalidParameter);
  GpGraphics* graphics = nullptr;
  EXPECT_NE(GdipCreateFromHDC(nullptr, &graphics), Ok);
  EXPECT_EQ(graphics, nullptr);
}

TEST_F(GdiplusTest, APictureIsDrawnUnscaledIntoItsRectangle) {
  for (const char* name : {"quadrants.png", "quadrants.jpg"}) {
    MemoryCanvas canvas(36, 20);
    GpImage* image = Loaded(name);
    ASSERT_NE(image, nullptr);
    Draw(canvas.dc(), image, 2, 1, 32, 16);
    GdipDisposeImage(image);
    std::string expected = std::string(36, 'W') + "\n";
    for (int y = 0; y < 16; ++y)
      expected += "WW" + std::string(16, y < 8 ? 'R' : 'B') + std::string(16, y < 8 ? 'G' : 'W') + "WW\n";
    expected += std::string(36, 'W') + "\n" + std::string(36, 'W') + "\n" + std::string(36, 'W') + "\n";
    EXPECT_EQ(Letters(canvas, 36, 20, 6), expected) << name;
  }
}

TEST_F(GdiplusTest, APictureIsStretchedAndMirroredToTheRectangle) {
  MemoryCanvas canvas(10, 6);
  GpImage* image = Loaded("quadrants.png");
  ASSERT_NE(image, nullptr);
  Draw(canvas.dc(), image, 1, 1, 8, 4);
  EXPECT_EQ(Letters(canvas, 10, 6, 0),
            "WWWWWWWWWW\n"
            "WRRRRGGGGW\n"
            "WRRRRGGGGW\n"
            "WBBBBWWWWW\n"
            "WBBBBWWWWW\n"
            "WWWWWWWWWW\n");
  canvas.Clear(RGB(0, 0, 0));
  Draw(canvas.dc(), image, 9, 5, -8, -4);  // both sides negative: turned half round
  EXPECT_EQ(Letters(canvas, 10, 6, 0),
            "KKKKKKKKKK\n"
            "KWWWWBBBBK\n"
            "KWWWWBBBBK\n"
            "KGGGGRRRRK\n"
            "KGGGGRRRRK\n"
            "KKKKKKKKKK\n");
  GdipDisposeImage(image);
}

TEST_F(GdiplusTest, ATranslucentPictureIsBlendedOverWhatItCovers) {
  MemoryCanvas canvas(3, 1);
  canvas.Clear(RGB(200, 100, 50));
  GpImage* image = Loaded("translucent.png");
  ASSERT_NE(image, nullptr);
  Draw(canvas.dc(), image, 0, 0, 3, 1);
  GdipDisposeImage(image);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(200, 100, 50));  // alpha 0
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), RGB(100, 50, 25));   // alpha 128 of black
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 0), RGB(0, 0, 0));       // alpha 255
}

// The inks are inverted only where the Adobe marker says the file stores them so.
TEST_F(GdiplusTest, CmykPicturesKeepTheirColoursWithAndWithoutTheAdobeMarker) {
  for (const char* name : {"cmyk_adobe.jpg", "cmyk_plain.jpg"}) {
    MemoryCanvas canvas(8, 8);
    GpImage* image = Loaded(name);
    ASSERT_NE(image, nullptr);
    Draw(canvas.dc(), image, 0, 0, 8, 8);
    GdipDisposeImage(image);
    std::string red;
    for (int y = 0; y < 8; ++y) red += "RRRRRRRR\n";
    EXPECT_EQ(Letters(canvas, 8, 8, 6), red) << name;
  }
}

// A header of a few hundred bytes declaring 8192 x 8192 pixels is refused before any
// pixel memory is taken (the process's peak resident size stays where it was).
TEST_F(GdiplusTest, AHugeHeaderOfASmallFileIsRefusedWithoutTakingItsMemory) {
  auto peakKb = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  const long before = peakKb();
  GpImage* image = reinterpret_cast<GpImage*>(1);
  EXPECT_EQ(Load("huge_header.jpg", &image), OutOfMemory);
  EXPECT_EQ(image, nullptr);
  EXPECT_LT(peakKb() - before, 32L * 1024);
}

// Pixels that cannot be allocated are answered OutOfMemory, as GDI+ does, and the
// process goes on (the address space is held to a little above what it uses for the load
// of a 64 MB picture).
TEST_F(GdiplusTest, APictureWhosePixelsCannotBeAllocatedIsRefused) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs address space of its own for every allocation";
#endif
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  statm >> pages;
  ASSERT_GT(pages, 0);
  rlimit kept{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &kept), 0);
  rlimit held = kept;
  held.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (32u << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &held), 0);
  GpImage* image = reinterpret_cast<GpImage*>(1);
  const GpStatus status = Load("tall_header.jpg", &image);
  setrlimit(RLIMIT_AS, &kept);
  EXPECT_EQ(status, OutOfMemory);
  EXPECT_EQ(image, nullptr);
}

TEST_F(GdiplusTest, GreyPicturesKeepTheirLevels) {
  MemoryCanvas canvas(3, 2);
  GpImage* image = Loaded("gray.png");
  ASSERT_NE(image, nullptr);
  Draw(canvas.dc(), image, 0, 0, 3, 2);
  GdipDisposeImage(image);
  const int levels[6] = {0, 128, 255, 255, 128, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetPixel(canvas.dc(), i % 3, i / 3), RGB(levels[i], levels[i], levels[i]));
}

}  // namespace

namespace {

// Every cut of the fixtures and a few hundred damaged copies: each load either gives a
// picture that draws or fails with no picture (the sanitizer build sees that nothing
// reads past the file).
TEST_F(GdiplusTest, CutAndDamagedFilesAreReadWholeOrRefused) {
  for (const char* name : {"quadrants.jpg", "quadrants.png", "gray.png"}) {
    std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/" + name, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(whole.empty());
    const std::string damaged = drive_.Linux(std::string("Képek/damaged_") + name);
    auto check = [&](const std::string& bytes, const std::string& what) {
      std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
      GpImage* image = nullptr;
      const GpStatus status = Load(std::string("damaged_") + name, &image);
      if (status != Ok) {
        EXPECT_EQ(image, nullptr) << what;
        return;
      }
      ASSERT_NE(image, nullptr) << what;
      MemoryCanvas canvas(8, 8);
      Draw(canvas.dc(), image, 0, 0, 8, 8);
      GdipDisposeImage(image);
    };
    for (size_t cut = 0; cut < whole.size(); ++cut) check(whole.substr(0, cut), name + std::to_string(cut));
    uint32_t seed = 20270101;
    for (int round = 0; round < 300; ++round) {
      std::string bytes = whole;
      for (int flips = 0; flips < 3; ++flips) {
        seed = seed * 1664525u + 1013904223u;
        bytes[(seed >> 8) % bytes.size()] = static_cast<char>(seed >> 24);
      }
      check(bytes, std::string(name) + " round " + std::to_string(round));
    }
  }
}

}  // namespace
