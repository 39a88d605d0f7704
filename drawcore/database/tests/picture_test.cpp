// Pictures: loading ".bm_" work files into the picture memory with its strips and
// screen bitmaps, the refusals of damaged pictures, freeing, and the picture section
// written and read back byte for byte.
#include <fstream>
#include <iterator>

#include "drawing_fixture.h"
#include "file_bytes.h"
#include "le_bytes.h"
#include "picture.h"
#include "win32_automation.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void Put32(Bytes& b, size_t at, uint32_t v) { le::PutU32(b.data() + at, v); }

// A bottom-up BMP of 8 bits per pixel with a grey colour table; pixel (x, row) =
// pixel(x, row).
template <typename F>
Bytes Bmp8(int32_t width, int32_t height, F pixel, int32_t rowPad = 0) {
  const int32_t stride = (width + 3) / 4 * 4 + rowPad;
  const int32_t rows = height < 0 ? -height : height;
  Bytes b(14 + 40 + 1024 + static_cast<size_t>(stride) * rows, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 14 + 40 + 1024);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = 8;
  Put32(b, 38, 2835);
  Put32(b, 42, 3780);
  for (int i = 0; i < 256; ++i) {
    b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = static_cast<uint8_t>(i);
  }
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t x = 0; x < width; ++x)
      b[1078 + static_cast<size_t>(r) * stride + x] = pixel(x, r);
  return b;
}

Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < AutomationLogCount(); ++i) {
    AutomationEvent e{};
    if (AutomationLogGet(i, &e) && e.kind == AUTOMATION_MESSAGE_BOX)
      texts.push_back(std::string(e.caption) + "|" + e.text);
  }
  return texts;
}

class PictureTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    host_->BitmapSliceSize = 1 << 20;
    host_->BmpNeed = 2.0;
    host_->WorkAreaRect = RECT{0, 0, 100, 80};
  }
  void TearDown() override {
    BitmapMemShutdown();
    DrawingTest::TearDown();
  }

  std::string Work(const std::string& file) { return drive_.Linux("TarvoWin32/Tmp/" + file); }

  void PutPicture(const std::string& name, const Bytes& bmp) {
    WriteBytes(Work(name.substr(0, name.size() - 1) + "_"), QvHufOf(bmp, name.c_str()));
  }

  void SelectPicture(const std::string& name) {
    PictureBlock p{};
    std::snprintf(p.name, sizeof p.name, "%s", name.c_str());
    p.width = 40;
    p.height = 30;
    p.refX = 5;
    p.refY = 6;
    state().Picture = p;
  }

  int32_t WritePicture(const std::string& name) {
    SelectPicture(name);
    SetWriteLayer(1);
    return record_write(REC_PICTURE);
  }

  BitmapStripTable* Strips(int32_t slot) {
    auto* info = static_cast<BitmapInfoBlock*>(GlobalLock(host_->BitmapMemTable[slot].InfoHandle));
    GlobalUnlock(host_->BitmapMemTable[slot].InfoHandle);
    auto* table = static_cast<BitmapStripTable*>(GlobalLock(info->stripTable));
    GlobalUnlock(info->stripTable);
    return table;
  }
};

TEST_F(PictureTest, LoadsIntoStripsThatHoldTheRowsExactly) {
  const Bytes bmp = Bmp8(10, 7, [](int x, int r) { return static_cast<uint8_t>(x * 16 + r); });
  PutPicture("kep.bmp", bmp);
  // 12-byte rows; 3 rows and the spare bytes fit into one strip.
  host_->BitmapSliceSize = 3 * 12 + 8;
  SelectPicture("kep.bmp");
  ASSERT_EQ(BitmapMemInd(1), 0);
  EXPECT_EQ(BitmapMemInd(0), 0) << "a second record of the same picture shares the slot";
  const BitmapMemSlot& slot = host_->BitmapMemTable[0];
  EXPECT_STREQ(slot.PictureName, "kep.bmp");
  EXPECT_EQ(slot.BitsSize, static_cast<int32_t>(bmp.size() - 14));
  EXPECT_EQ(0, std::memcmp(slot.FileHeader, bmp.data(), 14));
  int32_t w = 0, h = 0, xp = 0, yp = 0;
  BitmapMemSize(0, &w, &h);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 7);
  EXPECT_EQ(BitmapMemInfo(0, &xp, &yp), 8);
  EXPECT_EQ(xp, 2835);
  EXPECT_EQ(yp, 3780);

  BitmapStripTable* t = Strips(0);
  ASSERT_EQ(t->stripCount, 3);
  Bytes rows;
  for (int i = 0; i < t->stripCount; ++i) {
    EXPECT_EQ(t->strips[i].rowCount, i < 2 ? 3 : 1);
    EXPECT_GE(GlobalSize(t->strips[i].rows), static_cast<SIZE_T>(t->strips[i].rowCount * 12 + 8));
    auto* p = static_cast<uint8_t*>(GlobalLock(t->strips[i].rows));
    rows.insert(rows.end(), p, p + t->strips[i].rowCount * 12);
    GlobalUnlock(t->strips[i].rows);
  }
  EXPECT_EQ(rows, Bytes(bmp.begin() + 1078, bmp.end()));
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PictureTest, ScreenBitmapsAreMonochromeFullAndReduced) {
  // Left half black, right half white, 64 x 32; the window is 16 pixels wide, so the
  // width ratio is 4 and the reduction factor 2.
  host_->WorkAreaRect = RECT{0, 0, 16, 10};
  host_->GyorsBmp = 1;
  PutPicture("felek.bmp", Bmp8(64, 32, [](int x, int) { return x < 32 ? 0 : 255; }));
  SelectPicture("felek.bmp");
  ASSERT_EQ(BitmapMemInd(1), 0);
  BitmapStripTable* t = Strips(0);
  ASSERT_EQ(t->cache[0].valid, 1);
  ASSERT_EQ(t->cache[1].valid, 1);
  EXPECT_DOUBLE_EQ(t->cache[0].reduction, 1.0);
  EXPECT_DOUBLE_EQ(t->cache[1].reduction, 2.0);
  BITMAP full{}, reduced{};
  GetObjectA(t->cache[0].bitmap, sizeof full, &full);
  GetObjectA(t->cache[1].bitmap, sizeof reduced, &reduced);
  EXPECT_EQ(full.bmWidth, 64);
  EXPECT_EQ(full.bmHeight, 32);
  EXPECT_EQ(full.bmBitsPixel, 1);
  EXPECT_EQ(reduced.bmWidth, 32);
  EXPECT_EQ(reduced.bmHeight, 16);
  EXPECT_EQ(GetPixel(t->cache[1].dc, 3, 3), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(t->cache[1].dc, 28, 12), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(t->cache[0].dc, 31, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(t->cache[0].dc, 32, 31), RGB(255, 255, 255));
}

TEST_F(PictureTest, ASmallPictureGetsNoReducedBitmapAndAOnePixelWindowDividesNothing) {
  host_->WorkAreaRect = RECT{5, 5, 5, 5};
  PutPicture("kicsi.bmp", Bmp8(4, 4, [](int, int) { return 0; }));
  host_->BmpNeed = 100.0;
  SelectPicture("kicsi.bmp");
  ASSERT_EQ(BitmapMemInd(1), 0);
  EXPECT_EQ(Strips(0)->cache[1].valid, 0);
  EXPECT_EQ(Strips(0)->cache[0].valid, 0);
}

TEST_F(PictureTest, DamagedPicturesAreRefusedWithTheirBoxAndLeaveTheSlotFree) {
  struct Case {
    const char* what;
    Bytes bmp;
    int32_t sliceSize;
    const char* box;
  };
  auto flat = [](int, int) -> uint8_t { return 7; };
  Bytes hugeSize = Bmp8(8, 8, flat);
  Put32(hugeSize, 2, 0x7FFFFFF0u);
  Bytes hugeTable = Bmp8(8, 8, flat);
  Put32(hugeTable, 46, 0x40000000u);  // colours used
  Bytes intMinHeight = Bmp8(8, 8, flat);
  Put32(intMinHeight, 22, 0x80000000u);
  Bytes coreHeader = Bmp8(8, 8, flat);
  Put32(coreHeader, 14, 12);
  const std::vector<Case> cases = {
      {"row length 9", Bmp8(9, 4, flat, -3), 1 << 20, "[004] Bitmap error!"},
      {"no rows", Bmp8(8, 0, flat), 1 << 20, "[003] Bitmap error!"},
      {"strip limit below one row", Bmp8(8, 4, flat), 8 + 7, "[005] Bitmap error!"},
      {"rows missing", Bmp8(40, 10, flat), 1 << 20, "[008] Bitmap error!"},
      {"size beyond the data", hugeSize, 1 << 20, "[004] Bitmap error!"},
      {"colour table beyond the data", hugeTable, 1 << 20, "[004] Bitmap error!"},
      {"height of -2^31", intMinHeight, 1 << 20, "[004] Bitmap error!"},
      {"core header", coreHeader, 1 << 20, "[004] Bitmap error!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AutomationLogClear();
    host_->BitmapSliceSize = c.sliceSize;
    PutPicture("hibas.bmp", c.bmp);
    if (c.box[3] == '8') {
      // The compressed stream ends before the data its header announces.
      Bytes packed = FileBytes(Work("hibas.bm_"));
      ASSERT_GT(packed.size(), 17u);
      packed.erase(packed.end() - 17, packed.end());
      WriteBytes(Work("hibas.bm_"), packed);
    }
    SelectPicture("hibas.bmp");
    EXPECT_EQ(BitmapMemInd(1), -1);
    EXPECT_EQ(host_->BitmapMemTable[0].InfoHandle, nullptr);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string("Error:|") + c.box});
  }
  // Every refusal closed the expander again, so the next picture loads.
  host_->BitmapSliceSize = 1 << 20;
  PutPicture("jo.bmp", Bmp8(8, 2, flat));
  SelectPicture("jo.bmp");
  EXPECT_EQ(BitmapMemInd(1), 0);
  // A missing work file fails silently.
  AutomationLogClear();
  SelectPicture("nincs.bmp");
  EXPECT_EQ(BitmapMemInd(1), -1);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PictureTest, APictureMissingTheTailThatEarlierSectionsCutOffStillLoads) {
  const Bytes bmp = Bmp8(8, 4, [](int, int) { return 0xAB; });
  PutPicture("regi.bmp", bmp);
  Bytes packed = FileBytes(Work("regi.bm_"));
  ASSERT_GT(packed.size(), 2u);
  packed.erase(packed.end() - 2, packed.end());
  WriteBytes(Work("regi.bm_"), packed);
  SelectPicture("regi.bmp");
  ASSERT_EQ(BitmapMemInd(1), 0);
  BitmapStripTable* t = Strips(0);
  ASSERT_EQ(t->stripCount, 1);
  const auto* rows = static_cast<const uint8_t*>(GlobalLock(t->strips[0].rows));
  const Bytes expected = Bytes(bmp.begin() + 1078, bmp.end() - 2) + Bytes{0, 0};
  EXPECT_EQ(Bytes(rows, rows + 32), expected)
      << "the rows that were read are kept, the lost tail is zero";
  GlobalUnlock(t->strips[0].rows);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PictureTest, The129thPictureFindsNoSlot) {
  const Bytes bmp = Bmp8(4, 1, [](int, int) { return 1; });
  auto name = [](int i) { return std::string(1, 'p').append(std::to_string(i)).append(".bmp"); };
  for (int i = 0; i <= 128; ++i) PutPicture(name(i), bmp);
  for (int i = 0; i < 128; ++i) {
    SelectPicture(name(i));
    ASSERT_EQ(BitmapMemInd(1), i);
  }
  SelectPicture("p128.bmp");
  EXPECT_EQ(BitmapMemInd(1), -1);
  BitmapMemFreeAll();
  for (const auto& slot : host_->BitmapMemTable) EXPECT_EQ(slot.InfoHandle, nullptr);
  EXPECT_EQ(BitmapMemInd(1), 0);
}

TEST_F(PictureTest, FreeingByNameDeletesThePictureAndItsWorkFile) {
  PutPicture("torol.bmp", Bmp8(4, 2, [](int, int) { return 3; }));
  WriteBytes(Work("torol.bmp"), {1, 2, 3});
  PutPicture("marad.bmp", Bmp8(4, 2, [](int, int) { return 3; }));
  SelectPicture("torol.bmp");
  ASSERT_EQ(BitmapMemInd(1), 0);
  SelectPicture("marad.bmp");
  ASSERT_EQ(BitmapMemInd(1), 1);
  char name[] = "torol.bmp";
  BmpMemAdatTorol_NevSzerint(name, 1);
  EXPECT_EQ(host_->BitmapMemTable[0].InfoHandle, nullptr);
  EXPECT_EQ(host_->BitmapMemTable[0].PictureName[0], 0);
  EXPECT_NE(host_->BitmapMemTable[1].InfoHandle, nullptr);
  EXPECT_FALSE(std::filesystem::exists(Work("torol.bmp")));
  EXPECT_FALSE(std::filesystem::exists(Work("torol.bm_")));
  EXPECT_TRUE(std::filesystem::exists(Work("marad.bm_")));

  // A name reaching out of the work folder deletes nothing there.
  WriteBytes(drive_.Linux("TarvoWin32/kint.bm_"), {1});
  char outside[] = "..\\kint.bmp";
  BmpMemAdatTorol_NevSzerint(outside, 1);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/kint.bm_")));

  BitmapMemShutdown();
  EXPECT_EQ(host_->BitmapMemTable[1].InfoHandle, nullptr);
  EXPECT_FALSE(std::filesystem::exists(Work("marad.bm_")));
}

TEST_F(PictureTest, TheColourTableLengthFollowsTheHeaderKind) {
  struct Case {
    uint32_t size;
    uint16_t bits;
    uint32_t used;
    int32_t length;
  };
  const Case cases[] = {
      {40, 8, 0, 40 + 1024}, {40, 1, 0, 48},    {40, 24, 0, 40}, {40, 4, 3, 52},
      {40, 24, 2, 48},       {124, 8, 0, 1148}, {12, 8, 0, 780}, {12, 24, 0, 12},
  };
  for (const auto& c : cases) {
    uint8_t raw[64] = {};
    BITMAPINFOHEADER h{};
    h.biSize = c.size;
    h.biBitCount = c.bits;
    h.biClrUsed = c.used;
    std::memcpy(raw, &h, sizeof h);
    if (c.size == 12) std::memcpy(raw + 10, &c.bits, 2);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(raw);
    EXPECT_EQ(GetBmihdLen(header), c.length) << c.size << "/" << c.bits << "/" << c.used;
    int32_t tableLength = 0;
    EXPECT_EQ(DibColourTable(header, &tableLength), raw + c.size);
    EXPECT_EQ(tableLength, c.length - static_cast<int32_t>(c.size));
    EXPECT_EQ(DibBits(header), raw + c.length);
  }
}

TEST_F(PictureTest, TheSectionCarriesEachPictureOnceAndComesBackByteForByte) {
  PutPicture("elso.bmp", Bmp8(5, 3, [](int x, int r) { return static_cast<uint8_t>(x ^ r); }));
  PutPicture("masodik.bmp", Bmp8(6, 2, [](int x, int) { return static_cast<uint8_t>(x); }));
  const Bytes first = FileBytes(Work("elso.bm_"));
  const Bytes second = FileBytes(Work("masodik.bm_"));
  ASSERT_EQ(WritePicture("elso.bmp"), 1);
  ASSERT_EQ(WriteLine(1, 2), 1);
  ASSERT_EQ(WritePicture("masodik.bmp"), 1);
  ASSERT_EQ(WritePicture("elso.bmp"), 1);
  // A deleted picture record is not carried.
  PutPicture("torolt.bmp", Bmp8(4, 1, [](int, int) { return 0; }));
  const int32_t deleted = get_record_adress(1001);
  ASSERT_EQ(WritePicture("torolt.bmp"), 1);
  set_record_sign(0, deleted);
  SetWriteLayer(7);

  const std::string sectionPath = "C:\\TarvoWin32\\Tmp\\szakasz.dat";
  HANDLE f = CreateFileA(sectionPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  ASSERT_EQ(WriteFile(f, "RAJZ", 4, nullptr, nullptr), TRUE);
  EXPECT_EQ(BitmapFilesAppend(f), 1);
  CloseHandle(f);
  EXPECT_EQ(GetWriteLayer(), 7) << "the caller's write context is kept";

  const Bytes section = FileBytes(Work("szakasz.dat"));
  Bytes expected = {'R', 'A', 'J', 'Z'};
  for (const auto& [name, data] : {std::pair{"elso.bmp", first}, std::pair{"masodik.bmp", second}}) {
    Bytes header(43, 0);
    std::memcpy(header.data(), "BITMAP_FILEV", 13);
    std::memcpy(header.data() + 16, name, std::strlen(name));
    Put32(header, 39, static_cast<uint32_t>(data.size()));
    expected.insert(expected.end(), header.begin(), header.end());
    expected.insert(expected.end(), data.begin(), data.end());
  }
  ASSERT_EQ(section.size(), expected.size());
  for (size_t i = 0; i < section.size(); ++i) ASSERT_EQ(section[i], expected[i]) << "at " << i;

  std::filesystem::remove(Work("elso.bm_"));
  std::filesystem::remove(Work("masodik.bm_"));
  f = CreateFileA(sectionPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFilePointer(f, 4, nullptr, FILE_BEGIN);
  EXPECT_EQ(BitmapFilesExtract(f), 1);
  CloseHandle(f);
  EXPECT_EQ(FileBytes(Work("elso.bm_")), first);
  EXPECT_EQ(FileBytes(Work("masodik.bm_")), second);
  SelectPicture("masodik.bmp");
  EXPECT_GE(BitmapMemInd(1), 0) << "an extracted picture loads";
}

TEST_F(PictureTest, SectionReadingTakesEarlierEntriesAndRefusesDamagedOnes) {
  const Bytes data = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  auto entry = [&](const char* name, int32_t length, bool earlier, size_t dataBytes) {
    const size_t head = earlier ? 36 : 43;
    Bytes e(head + dataBytes, 0);
    std::memcpy(e.data(), earlier ? "BITMAP_FILE" : "BITMAP_FILEV", earlier ? 12 : 13);
    std::memcpy(e.data() + 16, name, std::strlen(name));
    Put32(e, earlier ? 32 : 39, static_cast<uint32_t>(length));
    std::copy(data.begin(), data.begin() + static_cast<long>(dataBytes), e.begin() + static_cast<long>(head));
    return e;
  };
  struct Case {
    const char* what;
    Bytes file;
    int32_t result;
    std::vector<std::string> made;
    size_t lastSize;  // of the last file made
  };
  Bytes two = entry("regi.bmp", 3, true, 3);
  const Bytes current = entry("uj.bmp", 10, false, 10);
  two.insert(two.end(), current.begin(), current.end());
  Bytes trailer = entry("vege.bmp", 2, false, 2);
  trailer.insert(trailer.end(), {'x', 'y', 'z'});
  const std::vector<Case> cases = {
      {"earlier then current", two, 1, {"regi.bm_", "uj.bm_"}, 10},
      {"earlier, empty, at the end", entry("ures.bmp", 0, true, 0), 1, {"ures.bm_"}, 0},
      {"foreign bytes end the section", trailer, 1, {"vege.bm_"}, 2},
      {"data shorter than the length", entry("rovid.bmp", 10, false, 4), 0, {}, 0},
      {"negative length", entry("neg.bmp", -5, false, 0), 0, {}, 0},
      {"name with a folder", entry("..\\kint.bmp", 2, false, 2), 0, {}, 0},
      {"name with a drive", entry("C:kint.bmp", 2, false, 2), 0, {}, 0},
      {"unterminated name", entry("abcdefghijklmnopqrstu", 2, false, 2), 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    WriteBytes(drive_.Linux("TarvoWin32/be.dat"), c.file);
    HANDLE f = CreateFileA("C:\\TarvoWin32\\be.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(BitmapFilesExtract(f), c.result);
    CloseHandle(f);
    std::vector<std::string> made;
    for (const auto& e : std::filesystem::directory_iterator(drive_.Linux("TarvoWin32/Tmp")))
      made.push_back(e.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, c.made);
    EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/kint.bm_")));
    if (!c.made.empty()) {
      EXPECT_EQ(FileBytes(Work(c.made.back())).size(), c.lastSize);
    }
  }
}

}  // namespace
