// QvCompress on files: the documented byte layouts, the stored name, and each refusal
// with its message; a failed write leaves no destination behind.
#include <gtest/gtest.h>

#include "qv_compress.h"
#include "qvhuf_files.h"

namespace {

class QvCompressTest : public ::testing::Test {
 protected:
  void SetUp() override { AutomationReset(); }
  void TearDown() override { AutomationReset(); }
  TempDrive drive;
};

Bytes Header(const char* name, uint8_t nodeCount, uint8_t length) {
  Bytes h = {'Q', 'v', 'H', 'u', 'f', 0, 0x00, 0x01};
  Bytes stored(13, 0);
  for (size_t i = 0; name[i] && i < 13; ++i) stored[i] = static_cast<uint8_t>(name[i]);
  h.insert(h.end(), stored.begin(), stored.end());
  h.insert(h.end(), {nodeCount, 0, length, 0, 0, 0});
  return h;
}

TEST_F(QvCompressTest, WritesTheDocumentedFiles) {
  const Bytes tableAB = {0x40, 0, 1, 0, 2, 0, 0x41, 0, 0, 0, 0, 0, 0x42, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const Bytes tableOne = {0x40, 0, 1, 0, 2, 0, 0x00, 0, 0, 0, 0, 0, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* source;
    Bytes content;
    const char* stored;
    Bytes table;
    Bytes stream;
  } cases[] = {
      {"aab.txt", {0x41, 0x41, 0x42}, "aab.txt", tableAB, {0xDF}},
      {"eight.bin", Bytes(8, 0x41), "eight.bin", tableOne, {0x00}},
      {"verylongname.bmp", {0x41, 0x41, 0x42}, "verylong.bmp", tableAB, {0xDF}},
      {"noextension", {0x41, 0x41, 0x42}, "noextens", tableAB, {0xDF}},
      {"picture.jpeg", {0x41, 0x41, 0x42}, "picture.jpeg", tableAB, {0xDF}},
      {"longstem.bitmap", {0x41, 0x41, 0x42}, "longstem.bitm", tableAB, {0xDF}},
  };
  for (const Case& c : cases) {
    PutFile(drive, c.source, c.content);
    ASSERT_EQ(QvCompress(("C:\\" + std::string(c.source)).c_str(), "C:\\out.bm_"), 0) << c.source;
    Bytes expected = Header(c.stored, 3, static_cast<uint8_t>(c.content.size()));
    expected.insert(expected.end(), c.table.begin(), c.table.end());
    expected.insert(expected.end(), c.stream.begin(), c.stream.end());
    EXPECT_EQ(GetFile(drive, "out.bm_"), expected) << c.source;
  }
  EXPECT_EQ(GetFile(drive, "out.bm_").size(), 52u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(QvCompressTest, EmptySourceIsReportedAndCreatesNothing) {
  PutFile(drive, "empty.bmp", {});
  EXPECT_EQ(QvCompress("C:\\empty.bmp", "C:\\empty.bm_"), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input file is empty, aborting."});
  EXPECT_FALSE(HasFile(drive, "empty.bm_"));
}

TEST_F(QvCompressTest, RefusalsShowTheirMessage) {
  PutFile(drive, "pic.bmp", {1, 2, 3});
  const std::string longPath = "C:\\" + std::string(91, 'a') + ".b";  // 96 characters
  struct Case {
    std::string source;
    std::string destination;
    std::string message;
  } cases[] = {
      {"C:\\missing.bmp", "C:\\out.bm_", "Unable to open C:\\missing.bmp.\n"},
      {"C:\\pic.bmp", "C:\\nofolder\\out.bm_",
       "QvCompress: Fájl megnyitási hiba C:\\nofolder\\out.bm_\n"},
      {longPath, "C:\\out.bm_", "Unable to open " + longPath + ".\n"},
      {"C:\\pic.bmp", longPath, "QvCompress: Fájl megnyitási hiba " + longPath + "\n"},
      // Onto itself: the source, open for reading, cannot be replaced meanwhile.
      {"C:\\pic.bmp", "C:\\PIC.BMP", "QvCompress: Fájl megnyitási hiba C:\\PIC.BMP\n"},
  };
  for (const Case& c : cases) {
    AutomationReset();
    EXPECT_EQ(QvCompress(c.source.c_str(), c.destination.c_str()), 1) << c.message;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
  EXPECT_FALSE(HasFile(drive, "out.bm_"));
  EXPECT_FALSE(HasFile(drive, longPath.substr(3)));
  EXPECT_EQ(GetFile(drive, "pic.bmp"), (Bytes{1, 2, 3}));
  // A path of 95 characters still fits.
  const std::string fits = "C:\\" + std::string(88, 'b') + ".bm_";
  EXPECT_EQ(QvCompress("C:\\pic.bmp", fits.c_str()), 0);
  EXPECT_TRUE(HasFile(drive, fits.substr(3)));
}

TEST_F(QvCompressTest, FailedWriteLeavesNoDestination) {
  PutFile(drive, "big.bmp", SampleSource(200000));
  PutFile(drive, "big.bm_", {'o', 'l', 'd'});
  {
    const FileSizeLimit limit(4096);  // the writes of the bit stream fail
    EXPECT_EQ(QvCompress("C:\\big.bmp", "C:\\big.bm_"), 1);
  }
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"QvCompress: Fájl írási hiba, lehet, hogy megtelt a lemez?"});
  EXPECT_FALSE(HasFile(drive, "big.bm_"));
}

}  // namespace
