// Qv_Expand on files: streaming in pieces, the slot rules, whole-file expansion, and
// refusal of short, damaged and hostile files without a crash or a hang.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "huffman_file.h"
#include "le_bytes.h"
#include "qv_compress.h"
#include "qv_expand.h"
#include "qvhuf_files.h"
#include "win32_file.h"

namespace {

class QvExpandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    source = SampleSource(50000);
    PutFile(drive, "pic.bmp", source);
    ASSERT_EQ(QvCompress("C:\\pic.bmp", "C:\\pic.bm_"), 0);
    packed = GetFile(drive, "pic.bm_");
  }
  void TearDown() override {
    QvExpClose();
    AutomationReset();
  }
  // Reads the open stream in pieces of the given sizes (the last one repeating).
  Bytes ReadAll(std::vector<int> pieces) {
    Bytes out;
    for (size_t i = 0;; ++i) {
      const int want = pieces[std::min(i, pieces.size() - 1)];
      Bytes piece(want);
      const int got = QvExpRead(piece.data(), want);
      if (got == 0) break;
      EXPECT_LE(got, want);
      out.insert(out.end(), piece.begin(), piece.begin() + got);
    }
    return out;
  }
  // The compressed file with bytes changed from offset at; resized when size is given.
  void PutDamaged(const Bytes& bytes, size_t at, size_t size = SIZE_MAX) {
    Bytes damaged = packed;
    std::copy(bytes.begin(), bytes.end(), damaged.begin() + at);
    if (size != SIZE_MAX) damaged.resize(size);
    PutFile(drive, "bad.bm_", damaged);
  }

  TempDrive drive;
  Bytes source;
  Bytes packed;
};

TEST_F(QvExpandTest, StreamReadsTheSameInAnyPieces) {
  for (const std::vector<int>& pieces :
       std::vector<std::vector<int>>{{32767}, {1}, {14, 40, 16384}, {7, 3000, 13}}) {
    ASSERT_EQ(QvExpOpen("C:\\pic.bm_"), 0);
    EXPECT_EQ(ReadAll(pieces), source);
    uint8_t more[8];
    EXPECT_EQ(QvExpRead(more, 8), 0);  // nothing past the uncompressed length
    QvExpClose();
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(QvExpandTest, LastReadStopsAtTheLength) {
  PutFile(drive, "aab.txt", {0x41, 0x41, 0x42});
  ASSERT_EQ(QvCompress("C:\\aab.txt", "C:\\aab.bm_"), 0);
  ASSERT_EQ(QvExpOpen("C:\\aab.bm_"), 0);
  uint8_t buffer[16] = {};
  EXPECT_EQ(QvExpRead(buffer, 2), 2);
  EXPECT_EQ(QvExpRead(buffer + 2, 16), 1);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{0x41, 0x41, 0x42, 0}));
}

TEST_F(QvExpandTest, ReadLengthCountsOnlyItsLow16Bits) {
  uint8_t buffer[32] = {};
  EXPECT_EQ(QvExpRead(buffer, 10), 0);  // no stream
  ASSERT_EQ(QvExpOpen("C:\\pic.bm_"), 0);
  for (int length : {0, -1, 0x10000, 0x8000, 0x18000})
    EXPECT_EQ(QvExpRead(buffer, length), 0) << std::hex << length;
  EXPECT_EQ(QvExpRead(buffer, 0x10005), 5);
  EXPECT_EQ(Bytes(buffer, buffer + 5), Bytes(source.begin(), source.begin() + 5));
  EXPECT_EQ(QvExpRead(buffer, 3), 3);
  EXPECT_EQ(Bytes(buffer, buffer + 3), Bytes(source.begin() + 5, source.begin() + 8));
}

TEST_F(QvExpandTest, OneStreamAtATime) {
  EXPECT_EQ(QvExpIni(), 0);
  ASSERT_EQ(QvExpOpen("C:\\pic.bm_"), 0);
  EXPECT_EQ(QvExpIni(), -1);
  uint8_t head[14];
  ASSERT_EQ(QvExpRead(head, 14), 14);
  EXPECT_EQ(QvExpOpen("C:\\pic.bm_"), -1);
  Bytes rest = ReadAll({16384});
  rest.insert(rest.begin(), head, head + 14);
  EXPECT_EQ(rest, source);
  QvExpClose();
  EXPECT_EQ(QvExpIni(), 0);
  QvExpClose();  // nothing open: nothing happens
  EXPECT_TRUE(Messages().empty());
}

TEST_F(QvExpandTest, ForeignAndMissingFilesAreRefusedSilently) {
  PutFile(drive, "foreign.bm_", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Bytes wrongCount = packed;
  wrongCount[6] = 0xFF;
  PutFile(drive, "count.bm_", wrongCount);
  const std::string tooLong = "C:\\" + std::string(73, 'p') + ".bm_";  // 80 characters
  PutFile(drive, tooLong.substr(3), packed);
  const std::string fits = "C:\\" + std::string(72, 'p') + ".bm_";
  PutFile(drive, fits.substr(3), packed);
  EXPECT_EQ(QvExpOpen(fits.c_str()), 0);
  QvExpClose();
  for (const std::string& path : {std::string("C:\\none.bm_"), std::string("C:\\foreign.bm_"),
                                   std::string("C:\\count.bm_"), tooLong}) {
    EXPECT_EQ(QvExpOpen(path.c_str()), -1) << path;
    EXPECT_EQ(QvExpIni(), 0);
    EXPECT_EQ(QvExpandFileRename(path.c_str(), "C:\\out.bmp"), 1) << path;
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(HasFile(drive, "out.bmp"));
}

TEST_F(QvExpandTest, ShortAndDamagedFilesAreRefusedWithTheirMessage) {
  const size_t tableEnd = sizeof(HuffmanFile) + 6 * (le::I16(&packed[21]) + 1);
  struct Case {
    const char* what;
    Bytes bytes;
    size_t at;
    size_t size;
    const char* message;
  } cases[] = {
      {"short name", {}, 0, 15, "QvExp: Eredeti file nev kiolv. hiba C:\\bad.bm_-bol\n"},
      {"no node count", {}, 0, 21, "QvExp: Tomb elemszam kiolv. hiba C:\\bad.bm_-bol\n"},
      {"no length", {}, 0, 25, "QvExp: Eredeti hossz olv. hiba C:\\bad.bm_-bol\n"},
      {"short table", {}, 0, tableEnd - 1, "QvExp: Dekod tabla olv. hiba C:\\bad.bm_-bol\n"},
      {"512 nodes", {0x00, 0x02}, 21, SIZE_MAX, "QvExp: Dekod tabla olv. hiba C:\\bad.bm_-bol\n"},
      {"negative count", {0xFF, 0xFF}, 21, SIZE_MAX, "QvExp: Dekod tabla olv. hiba C:\\bad.bm_-bol\n"},
      {"right child outside", {0x40, 0, 1, 0, 0x00, 0x10}, 27, SIZE_MAX,
       "QvExp: Dekod tabla olv. hiba C:\\bad.bm_-bol\n"},
      {"right child back to the root", {0x40, 0, 1, 0, 0, 0}, 27, SIZE_MAX,
       "QvExp: Dekod tabla olv. hiba C:\\bad.bm_-bol\n"},
      {"left child skips ahead", {0x40, 0, 3, 0}, 27, SIZE_MAX,
       "QvExp: Dekod tabla olv. hiba C:\\bad.bm_-bol\n"},
  };
  for (const Case& c : cases) {
    PutDamaged(c.bytes, c.at, c.size);
    AutomationReset();
    EXPECT_EQ(QvExpOpen("C:\\bad.bm_"), -1) << c.what;
    EXPECT_EQ(QvExpIni(), 0) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
    AutomationReset();
    EXPECT_EQ(QvExpandFileRename("C:\\bad.bm_", "C:\\out.bmp"), 1) << c.what;
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.what;
  }
  EXPECT_FALSE(HasFile(drive, "out.bmp"));
}

TEST_F(QvExpandTest, FileEndingEarlyEndsTheRead) {
  PutDamaged({}, 0, packed.size() / 2);
  ASSERT_EQ(QvExpOpen("C:\\bad.bm_"), 0);
  const Bytes got = ReadAll({16384});
  EXPECT_GT(got.size(), 0u);
  EXPECT_LT(got.size(), source.size());
  EXPECT_EQ(got, Bytes(source.begin(), source.begin() + got.size()));
  QvExpClose();
  EXPECT_EQ(QvExpandFileRename("C:\\bad.bm_", "C:\\out.bmp"), 1);
  EXPECT_FALSE(HasFile(drive, "out.bmp"));
}

TEST_F(QvExpandTest, WholeFileExpansion) {
  EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", "C:\\copy.bmp"), 0);
  EXPECT_EQ(GetFile(drive, "copy.bmp"), source);

  // Into the stored name, in the current folder; a stream left open is closed.
  ASSERT_TRUE(std::filesystem::create_directory(drive.Linux("work")));
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\work"));
  ASSERT_EQ(QvExpOpen("C:\\pic.bm_"), 0);
  EXPECT_EQ(QvExpandFile("C:\\pic.bm_"), 0);
  EXPECT_EQ(QvExpIni(), 0);
  EXPECT_EQ(GetFile(drive, "work/pic.bmp"), source);

  // A stored name that leaves the current folder is refused.
  for (const char* name : {"..\\evil.dll", "C:evil.dll", "/tmp/evil", ""}) {
    Bytes hostile(13, 0);
    std::memcpy(hostile.data(), name, std::strlen(name));
    PutDamaged(hostile, 8);
    AutomationReset();
    EXPECT_EQ(QvExpandFile("C:\\bad.bm_"), 1) << name;
    EXPECT_EQ(Messages(), std::vector<std::string>{"QvExpandFile: File megnyit hiba: " +
                                                   std::string(name) + "\n"});
  }
  EXPECT_FALSE(HasFile(drive, "evil.dll"));

  AutomationReset();
  EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", "C:\\nofolder\\x.bmp"), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"QvExpandFile: File megnyit hiba: C:\\nofolder\\x.bmp\n"});
  SetCurrentDirectoryA("C:\\");
}

TEST_F(QvExpandTest, FailedWriteLeavesNoTarget) {
  {
    const FileSizeLimit limit(20000);
    EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", "C:\\copy.bmp"), 1);
  }
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"QvExpandFile: Irasi hiba, lehet, hogy megtelt a lemez?"});
  EXPECT_FALSE(HasFile(drive, "copy.bmp"));
  EXPECT_EQ(QvExpIni(), 0);
}

// A file larger than the pieces the whole-file expansion reads and writes: a longer
// earlier target is replaced whole, a cut after the first pieces and a disk that
// fills after them both leave no target.
TEST_F(QvExpandTest, LargeFileAcrossManyPieces) {
  const Bytes large = SampleSource(5000000);
  PutFile(drive, "large.bmp", large);
  ASSERT_EQ(QvCompress("C:\\large.bmp", "C:\\large.bm_"), 0);
  const Bytes largePacked = GetFile(drive, "large.bm_");
  ASSERT_GT(largePacked.size(), 2200000u);
  PutFile(drive, "copy.bmp", Bytes(large.size() + 12345, 0x33));
  EXPECT_EQ(QvExpandFileRename("C:\\large.bm_", "C:\\copy.bmp"), 0);
  EXPECT_TRUE(GetFile(drive, "copy.bmp") == large);

  PutFile(drive, "cut.bm_", Bytes(largePacked.begin(), largePacked.begin() + largePacked.size() * 9 / 10));
  EXPECT_EQ(QvExpandFileRename("C:\\cut.bm_", "C:\\copy.bmp"), 1);
  EXPECT_FALSE(HasFile(drive, "copy.bmp"));
  {
    const FileSizeLimit limit(3500000);
    EXPECT_EQ(QvExpandFileRename("C:\\large.bm_", "C:\\copy.bmp"), 1);
  }
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"QvExpandFile: Irasi hiba, lehet, hogy megtelt a lemez?"});
  EXPECT_FALSE(HasFile(drive, "copy.bmp"));
}

// An earlier target, longer or shorter than the expansion, holds exactly the expansion
// afterwards and is still the same file (a second link to it sees the new bytes); a
// refusal after the target was opened leaves no target, whichever was there.
TEST_F(QvExpandTest, EarlierTargetIsReplacedOrGone) {
  PutDamaged({}, 0, packed.size() / 2);
  Bytes foreign = packed;
  foreign[0] = 'B';
  PutFile(drive, "foreign.bm_", foreign);
  struct Earlier {
    const char* what;
    size_t size;
  } earliers[] = {{"longer", source.size() + 20000}, {"shorter", source.size() / 3},
                  {"as long", source.size()}, {"empty", 0}};
  for (const Earlier& earlier : earliers) {
    const Bytes before(earlier.size, 0x5A);
    PutFile(drive, "copy.bmp", before);
    std::filesystem::remove(drive.Linux("link.bmp"));
    ASSERT_EQ(link(drive.Linux("copy.bmp").c_str(), drive.Linux("link.bmp").c_str()), 0);
    AutomationReset();
    EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", "C:\\copy.bmp"), 0) << earlier.what;
    EXPECT_TRUE(GetFile(drive, "copy.bmp") == source) << earlier.what;
    EXPECT_TRUE(GetFile(drive, "link.bmp") == source) << earlier.what;
    EXPECT_TRUE(Messages().empty()) << earlier.what;

    // A packed file refused at its header never reaches the target.
    PutFile(drive, "copy.bmp", before);
    EXPECT_EQ(QvExpandFileRename("C:\\foreign.bm_", "C:\\copy.bmp"), 1) << earlier.what;
    EXPECT_TRUE(GetFile(drive, "copy.bmp") == before) << earlier.what;

    EXPECT_EQ(QvExpandFileRename("C:\\bad.bm_", "C:\\copy.bmp"), 1) << earlier.what;
    EXPECT_FALSE(HasFile(drive, "copy.bmp")) << earlier.what;
    PutFile(drive, "copy.bmp", before);
    AutomationReset();
    {
      const FileSizeLimit limit(20000);
      EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", "C:\\copy.bmp"), 1) << earlier.what;
    }
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"QvExpandFile: Irasi hiba, lehet, hogy megtelt a lemez?"})
        << earlier.what;
    EXPECT_FALSE(HasFile(drive, "copy.bmp")) << earlier.what;
  }
}

// A target that is the packed file itself (under any spelling of its name) cannot be
// opened for writing while the packed file is being read: refused, the packed file kept.
TEST_F(QvExpandTest, TargetThatIsTheSourceIsRefused) {
  for (const char* target : {"C:\\pic.bm_", "C:\\PIC.BM_", "C:\\.\\pic.bm_"}) {
    AutomationReset();
    EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", target), 1) << target;
    EXPECT_EQ(Messages(), std::vector<std::string>{"QvExpandFile: File megnyit hiba: " +
                                                   std::string(target) + "\n"});
    EXPECT_TRUE(GetFile(drive, "pic.bm_") == packed) << target;
  }
  // The stored name is the packed file's own in its folder.
  PutFile(drive, "pic.bmp", source);
  ASSERT_EQ(QvCompress("C:\\pic.bmp", "C:\\pic.bmp.tmp"), 0);
  std::filesystem::rename(drive.Linux("pic.bmp.tmp"), drive.Linux("pic.bmp"));
  const Bytes self = GetFile(drive, "pic.bmp");
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  AutomationReset();
  EXPECT_EQ(QvExpandFile("C:\\pic.bmp"), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"QvExpandFile: File megnyit hiba: pic.bmp\n"});
  EXPECT_TRUE(GetFile(drive, "pic.bmp") == self);
}

// A hidden or system file is not replaced by a plain one: refused, and left as it was.
TEST_F(QvExpandTest, HiddenOrSystemTargetIsKept) {
  const Bytes before(source.size() + 100, 0x5A);
  for (DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM}}) {
    PutFile(drive, "copy.bmp", before);
    ASSERT_TRUE(SetFileAttributesA("C:\\copy.bmp", attributes));
    AutomationReset();
    EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", "C:\\copy.bmp"), 1) << attributes;
    EXPECT_EQ(Messages(), std::vector<std::string>{"QvExpandFile: File megnyit hiba: C:\\copy.bmp\n"});
    EXPECT_TRUE(GetFile(drive, "copy.bmp") == before) << attributes;
    EXPECT_EQ(GetFileAttributesA("C:\\copy.bmp") & attributes, attributes);
    ASSERT_TRUE(SetFileAttributesA("C:\\copy.bmp", FILE_ATTRIBUTE_NORMAL));
  }
  EXPECT_EQ(QvExpandFileRename("C:\\pic.bm_", "C:\\copy.bmp"), 0);
  EXPECT_TRUE(GetFile(drive, "copy.bmp") == source);
}

}  // namespace
