// Block files: the layout written byte for byte and read back identically, the older
// layouts, damaged files refused without a half-loaded paste buffer, saves that keep
// the earlier file when they fail, and the remembered block file.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "block_file.h"
#include "drawing_fixture.h"
#include "drawing_settings.h"
#include "file_bytes.h"
#include "win32_automation.h"

namespace {

using Bytes = std::vector<uint8_t>;

int32_t Int32At(const Bytes& b, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, b.data() + offset, 4);
  return v;
}

double DoubleAt(const Bytes& b, size_t offset) {
  double v = 0;
  std::memcpy(&v, b.data() + offset, 8);
  return v;
}

void PutInt32(Bytes& b, size_t offset, int32_t v) { std::memcpy(b.data() + offset, &v, 4); }

class BlockFileTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Blokk"));
    std::memset(names_, 0, sizeof names_);
    host_->BlockLayerTableNames = names_;
    host_->BlockLayerTableCount = 0;
    AutomationSetMessageBoxPolicy(AnswerNo, nullptr);
  }

  static int AnswerNo(const char*, const char*, UINT type, void*) {
    return (type & 7) == MB_YESNO ? IDNO : IDOK;
  }

  // A block of two layers with lines and a text in the paste buffer and a filled header.
  void SampleBlock(int lines = 3) {
    BaseState& s = state();
    std::strcpy(s.BlockText, "Kapcsol\xF3szekr\xE9ny");
    const double frame[4] = {-1.5, -2.5, 30.25, 40.75};
    std::memcpy(s.PasteFrame, frame, sizeof frame);
    std::memcpy(s.BlockUnit, "cm", 3);
    s.BlockUnitFactor = 10.0;
    std::memset(s.BlockNote, ' ', sizeof s.BlockNote);
    std::strcpy(names_[0], "Alap");
    std::strcpy(names_[1], "Feliratok");
    host_->BlockLayerTableCount = 2;
    DrawingDataAdress(0);
    for (int i = 0; i < lines; ++i) ASSERT_EQ(WriteLine(1 + i % 2, 4, i), 1);
    ASSERT_EQ(WriteText(2, "Q1"), 1);
    DrawingDataAdress(1);
  }

  Bytes PasteData() {
    DrawingDataAdress(0);
    RecordBufferDesc* d = GetPasteDataAdress();
    Bytes out;
    const int32_t end = d->position->end + GRAFIK_RECORD_OVERHEAD;
    if (end <= d->memoryLimit) out.assign(d->data, d->data + end);
    DrawingDataAdress(1);
    return out;
  }

  int32_t PasteEnd() {
    DrawingDataAdress(0);
    const int32_t end = get_record_adress(1001);
    DrawingDataAdress(1);
    return end;
  }

  Bytes Header() {
    const auto* p = reinterpret_cast<const uint8_t*>(&state()) + offsetof(BaseState, BlockMarks);
    return Bytes(p, p + 156);
  }

  Bytes ReadLinux(const std::string& relative) { return ReadFileBytes(drive_.Linux(relative)); }
  void WriteLinux(const std::string& relative, const Bytes& b) { WriteFileBytes(drive_.Linux(relative), b); }

  char names_[255][32];
};

TEST_F(BlockFileTest, SavedBlockHasItsLayoutAndLoadsBackByteForByte) {
  SampleBlock();
  const Bytes records = PasteData();
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\a.Blk"), 0);
  const Bytes file = ReadLinux("Blokk/a.Blk");

  ASSERT_GT(file.size(), 196u + 64u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), "TarvoCAD for Windows V8.0:Blokk");
  EXPECT_EQ(file[31], 0);
  EXPECT_EQ(std::string(file.begin() + 32, file.begin() + 45), std::string(13, '#'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 45)), "Kapcsol\xF3szekr\xE9ny");
  EXPECT_EQ(DoubleAt(file, 95), -1.5);
  EXPECT_EQ(DoubleAt(file, 103), -2.5);
  EXPECT_EQ(DoubleAt(file, 111), 30.25);
  EXPECT_EQ(DoubleAt(file, 119), 40.75);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 127)), "cm");
  EXPECT_EQ(DoubleAt(file, 130), 10.0);
  EXPECT_EQ(std::string(file.begin() + 138, file.begin() + 188), std::string(50, ' '));
  EXPECT_EQ(Int32At(file, 188), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 192)), "Alap");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 224)), "Feliratok");
  EXPECT_EQ(Int32At(file, 256), static_cast<int32_t>(records.size()));
  EXPECT_EQ(Bytes(file.begin() + 260, file.begin() + 260 + records.size()), records);
  EXPECT_EQ(MessageBoxes(), 0);

  // Everything the file holds comes back, and saving it again gives the same bytes.
  const Bytes header = Header();
  std::memset(state().BlockText, 0, sizeof state().BlockText);
  state().BlockUnitFactor = 1.0;
  std::memset(names_, 0, sizeof names_);
  host_->BlockLayerTableCount = 0;
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);

  ASSERT_EQ(LoadBlokkData("C:\\Blokk\\a.Blk"), 0);
  EXPECT_EQ(Header(), header);
  EXPECT_EQ(host_->BlockLayerTableCount, 2);
  EXPECT_STREQ(names_[1], "Feliratok");
  EXPECT_EQ(PasteData(), records);
  EXPECT_EQ(GetPasteDataAdress()->position->changed, 0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), DrawingDataAdress(1));
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\b.Blk"), 0);
  EXPECT_EQ(ReadLinux("Blokk/b.Blk"), file);
}

TEST_F(BlockFileTest, BlockLargerThanThePasteMemorySpillsAndComesBack) {
  SampleBlock(900);
  ASSERT_TRUE(GetPasteDataAdress()->spillOpen);
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\big.Blk"), 0);
  const Bytes file = ReadLinux("Blokk/big.Blk");
  const int32_t end = PasteEnd();
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  ASSERT_EQ(LoadBlokkData("C:\\Blokk\\big.Blk"), 0);
  EXPECT_EQ(PasteEnd(), end);
  EXPECT_TRUE(GetPasteDataAdress()->spillOpen);
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\big2.Blk"), 0);
  EXPECT_EQ(ReadLinux("Blokk/big2.Blk"), file);
}

TEST_F(BlockFileTest, OlderLayoutsLoadTheirNamesOrNone) {
  SampleBlock();
  const Bytes records = PasteData();
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\a.Blk"), 0);
  const Bytes v8 = ReadLinux("Blokk/a.Blk");
  const Bytes head(v8.begin(), v8.begin() + 188);
  const Bytes data(v8.begin() + 256, v8.end());

  // V7.0: 25-byte names into 32-byte slots.
  Bytes v7 = head;
  std::memcpy(v7.data() + 21, "V7.0", 4);
  Bytes count(4);
  PutInt32(count, 0, 2);
  v7.insert(v7.end(), count.begin(), count.end());
  Bytes name(25, 0);
  std::memcpy(name.data(), "Egy 25 bajtos reteg neve", 24);
  v7.insert(v7.end(), name.begin(), name.end());
  std::fill(name.begin(), name.end(), 0);
  std::memcpy(name.data(), "Masik", 5);
  v7.insert(v7.end(), name.begin(), name.end());
  v7.insert(v7.end(), data.begin(), data.end());
  WriteLinux("Blokk/v7.Blk", v7);
  std::memset(names_[0], 'x', sizeof names_[0]);
  ASSERT_EQ(LoadBlokkData("C:\\Blokk\\v7.Blk"), 0);
  EXPECT_EQ(host_->BlockLayerTableCount, 2);
  EXPECT_STREQ(names_[0], "Egy 25 bajtos reteg neve");
  EXPECT_STREQ(names_[1], "Masik");
  EXPECT_EQ(PasteData(), records);

  // V3.0 and the data variant: no layer table at all.
  for (const char* signature : {"TarvoCAD for Windows V3.0:Blokk", "TarvoCAD for Windows V3.0:Data."}) {
    Bytes v3 = head;
    std::memcpy(v3.data(), signature, 31);
    v3.insert(v3.end(), data.begin(), data.end());
    WriteLinux("Blokk/v3.Blk", v3);
    ASSERT_EQ(LoadBlokkData("C:\\Blokk\\v3.Blk"), 0) << signature;
    EXPECT_EQ(host_->BlockLayerTableCount, 0);
    EXPECT_EQ(PasteData(), records);
  }

  // A count above 255 keeps 255 names and skips the rest.
  Bytes many = head;
  PutInt32(count, 0, 300);
  many.insert(many.end(), count.begin(), count.end());
  for (int i = 0; i < 300; ++i) {
    Bytes slot(32, 0);
    slot[0] = static_cast<uint8_t>('A' + i % 26);
    many.insert(many.end(), slot.begin(), slot.end());
  }
  many.insert(many.end(), data.begin(), data.end());
  WriteLinux("Blokk/many.Blk", many);
  ASSERT_EQ(LoadBlokkData("C:\\Blokk\\many.Blk"), 0);
  EXPECT_EQ(host_->BlockLayerTableCount, 255);
  EXPECT_STREQ(names_[254], "U");
  EXPECT_EQ(PasteData(), records);

  // A host without a block layer table takes the records and no names, with a beep.
  host_->BlockLayerTableNames = nullptr;
  ASSERT_EQ(LoadBlokkData("C:\\Blokk\\a.Blk"), 0);
  EXPECT_EQ(host_->BlockLayerTableCount, 0);
  EXPECT_EQ(PasteData(), records);
}

TEST_F(BlockFileTest, DamagedFilesAreRefusedWithoutAHalfLoadedBlock) {
  SampleBlock();
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\a.Blk"), 0);
  const Bytes good = ReadLinux("Blokk/a.Blk");
  const size_t data = 260;

  struct Damage {
    const char* what;
    Bytes bytes;
    int boxes;
  };
  std::vector<Damage> cases;
  cases.push_back({"unknown signature", good, 1});
  cases.back().bytes[22] = '9';
  cases.push_back({"no NUL in the signature", good, 1});
  cases.back().bytes[31] = 'X';
  for (size_t cut : {size_t{10}, size_t{100}, size_t{190}, size_t{230}, data - 2, data + 20, good.size() - 1})
    cases.push_back({"cut", Bytes(good.begin(), good.begin() + cut), 1});
  cases.push_back({"negative layer count", good, 1});
  PutInt32(cases.back().bytes, 188, -1);
  cases.push_back({"layer count past the end", good, 1});
  PutInt32(cases.back().bytes, 188, 1000000);
  cases.push_back({"record data length past the end", good, 1});
  PutInt32(cases.back().bytes, 256, Int32At(good, 256) + 40);
  cases.push_back({"record data length too short", good, 1});
  PutInt32(cases.back().bytes, 256, 13);
  cases.push_back({"record data longer than any buffer", good, 1});
  PutInt32(cases.back().bytes, 256, 0x7FFFFFF0);
  cases.push_back({"record length below 13", good, 1});
  cases.back().bytes[data + 13] = 5;
  cases.back().bytes[data + 14] = 0;
  cases.push_back({"trailing length differs", good, 1});
  {
    int16_t first = 0;
    std::memcpy(&first, good.data() + data + 13, 2);
    cases.back().bytes[data + 13 + first - 2] ^= 0x40;
  }

  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLinux("Blokk/bad.Blk", c.bytes);
    // What the earlier block set stays, and the paste buffer is empty, never half full.
    const Bytes header = Header();
    std::strcpy(names_[0], "Marad");
    host_->BlockLayerTableCount = 1;
    AutomationLogClear();
    EXPECT_EQ(LoadBlokkData("C:\\Blokk\\bad.Blk"), 1);
    EXPECT_EQ(MessageBoxes(), c.boxes);
    EXPECT_EQ(PasteEnd(), GRAFIK_RECORD_OVERHEAD);
    EXPECT_EQ(Header(), header);
    EXPECT_EQ(host_->BlockLayerTableCount, 1);
    EXPECT_STREQ(names_[0], "Marad");
    EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), DrawingDataAdress(1));
  }

  // A file that is not there: refused without a message.
  AutomationLogClear();
  EXPECT_EQ(LoadBlokkData("C:\\Blokk\\nincs.Blk"), 1);
  EXPECT_EQ(MessageBoxes(), 0);
  EXPECT_EQ(LoadBlokkData("C:\\Blokk\\a.Blk"), 0);
}

TEST_F(BlockFileTest, EachSaveHasItsOwnTemporaryAndAFullDiskKeepsTheOldFile) {
  SampleBlock();
  ExpectSavesKeepOtherRunsAndTheOldFile("Blokk/a.Blk", [] { return SaveBlokkData("C:\\Blokk\\a.Blk"); });
}

TEST_F(BlockFileTest, FailedSaveLeavesTheEarlierFileWhole) {
  SampleBlock();
  ASSERT_EQ(SaveBlokkData("C:\\Blokk\\a.Blk"), 0);
  const Bytes before = ReadLinux("Blokk/a.Blk");
  DrawingDataAdress(0);
  ASSERT_EQ(WriteLine(1, 5), 1);
  DrawingDataAdress(1);

  SetFileAttributesA("C:\\Blokk\\a.Blk", FILE_ATTRIBUTE_READONLY);
  AutomationLogClear();
  EXPECT_EQ(SaveBlokkData("C:\\Blokk\\a.Blk"), 1);
  EXPECT_EQ(MessageBoxes(), 1);
  EXPECT_EQ(ReadLinux("Blokk/a.Blk"), before);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Blokk/a.Blk~")));
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), DrawingDataAdress(1));

  // A folder that does not exist cannot take a block either.
  EXPECT_EQ(SaveBlokkData("C:\\Nincs\\a.Blk"), 1);
  SetFileAttributesA("C:\\Blokk\\a.Blk", FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(SaveBlokkData("C:\\Blokk\\a.Blk"), 0);
  EXPECT_NE(ReadLinux("Blokk/a.Blk"), before);
}

TEST_F(BlockFileTest, BlockFileNameIsRememberedInTheUserState) {
  std::strcpy(host_->InstallationRoot, "C:\\");
  IniLastBlkFName();
  EXPECT_STREQ(host_->BlockFolder, "C:\\TarvoWin32\\Blocks\\");
  EXPECT_STREQ(host_->BlockFileName, "TarvoWin.Blk");
  EXPECT_STREQ(host_->BlockPath, "C:\\TarvoWin32\\Blocks\\TarvoWin.Blk");

  std::strcpy(host_->BlockFolder, "C:\\Blokk\\");
  std::strcpy(host_->BlockFileName, "Szekreny.Blk");
  SaveBlkFName();
  std::memset(host_->BlockPath, 0, sizeof host_->BlockPath);
  IniLastBlkFName();
  EXPECT_STREQ(host_->BlockPath, "C:\\Blokk\\Szekreny.Blk");
}

}  // namespace
