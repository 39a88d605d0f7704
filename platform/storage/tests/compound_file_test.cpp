// Compound files written and read back, checked by an independent reader (olefile),
// and damaged files refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "le_bytes.h"
#include "temp_drive.h"
#include "win32_storage.h"

namespace {

// The name is in code page 1250 bytes and is passed on through c_str(); the data goes with its
// length, so it may hold zero bytes.
struct NamedStream {
  std::string name;
  std::string data;
};

// Without the i >> 9 term the bytes would repeat every 256, making all 512-byte sectors alike.
// With it, neighbouring sectors differ: for seed 1, byte 0 is 17 and byte 512 is 18, so a swapped
// sector shows.
std::string Pattern(size_t size, int seed) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + seed * 17 + (i >> 9)) & 0xFF);
  return s;
}

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // caller opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

bool Save(const std::vector<NamedStream>& streams, const char* path) {
  HCOMPOUND f = CompoundFileCreate();
  for (const NamedStream& s : streams)
    if (!CompoundFileAddStream(f, s.name.c_str(), s.data.data(), static_cast<DWORD>(s.data.size()))) return false;
  const BOOL ok = CompoundFileSave(f, path);
  CompoundFileClose(f);
  return ok;
}

class CompoundFileTest : public ::testing::Test {
 protected:
  // Linux("x") gives the host path of the file that the storage calls name C:\x.
  TempDrive drive_;
};

TEST_F(CompoundFileTest, StreamsOfEverySizeReadBackAsWrittenAndOpenInAnotherReader) {
  struct Case {
    const char* what;
    std::vector<NamedStream> streams;
  };
  // Streams under 4096 bytes live in the mini stream in 64-byte units: 64 bytes fill one, 65 need
  // two. In the last case 8 MiB takes 16384 sectors of 512 bytes; at 128 entries per FAT sector
  // that is at least 128 FAT sectors.
  const std::vector<Case> cases = {
      {"one empty stream", {{"Workbook", ""}}},
      {"mini stream sizes", {{"A", Pattern(1, 1)}, {"B", Pattern(64, 2)}, {"C", Pattern(65, 3)}, {"D", Pattern(4095, 4)}}},
      {"at and over the cutoff", {{"Workbook", Pattern(4096, 5)}, {"Second", Pattern(5000, 6)}, {"x", Pattern(10, 7)}}},
      {"many names", {{"Zeta", Pattern(700, 8)}, {"alpha", Pattern(9000, 9)}, {"Beta", Pattern(3, 10)},
                      {"\005SummaryInformation", Pattern(200, 11)}, {std::string("Ékezetes név"_cp), Pattern(33, 12)},
                      {"gamma", Pattern(70000, 13)}, {"Delta2", Pattern(1, 14)}}},
      // Over 109 FAT sectors: the FAT's sector list continues in DIFAT sectors.
      {"difat", {{"Workbook", Pattern(8u << 20, 15)}, {"tail", Pattern(100, 16)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Save(c.streams, "C:\\book.xls"));
    HCOMPOUND f = CompoundFileOpen("C:\\book.xls");
    ASSERT_NE(f, nullptr);
    for (size_t i = 0; i < c.streams.size(); ++i) {
      char name[64];
      ASSERT_TRUE(CompoundFileStreamName(f, static_cast<int>(i), name, sizeof name));
      // Streams are listed in the order they were added, not by name: index 0 of "many names" is
      // Zeta.
      EXPECT_EQ(name, c.streams[i].name);
      const std::string& want = c.streams[i].data;
      ASSERT_EQ(CompoundFileStreamSize(f, name), want.size());
      std::string got(want.size(), '\0');
      EXPECT_EQ(CompoundFileStreamRead(f, name, got.data(), static_cast<DWORD>(got.size())), want.size());
      EXPECT_TRUE(got == want);
    }
    EXPECT_FALSE(CompoundFileStreamName(f, static_cast<int>(c.streams.size()), nullptr, 0));
    // A missing stream gives 0xFFFFFFFF, which keeps it apart from an empty one, whose size is 0.
    EXPECT_EQ(CompoundFileStreamSize(f, "missing"), static_cast<DWORD>(-1));
    CompoundFileClose(f);

    // olefile lists the same streams with the same sizes and a checksum of their bytes.
    const std::string out = drive_.Linux("ole.txt");
    // Names are printed as hex so that the control byte and accented letters survive as plain
    // ASCII. Python's errors go to the same file, which the assertion below shows.
    const std::string cmd = "/usr/bin/python3 -c \"import olefile,sys,zlib; o=olefile.OleFileIO(sys.argv[1]); "
                            "[print(e[0].encode('cp1250').hex(), o.get_size(e[0]), zlib.crc32(o.openstream(e[0]).read())) "
                            "for e in sorted(o.listdir())]\" " + drive_.Linux("book.xls") + " > " + out + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out);
    std::vector<NamedStream> sorted = c.streams;
    std::string expect;
    std::vector<std::string> lines;
    for (const NamedStream& s : sorted) {
      std::string hex;
      char b[3];
      // The unsigned type matters: a negative char would widen to ffffffxx and be cut to "ff".
      for (unsigned char ch : s.name) { std::snprintf(b, sizeof b, "%02x", ch); hex += b; }
      std::ostringstream line;
      // zlib's CRC-32 of the stream, computed the same way here.
      uint32_t crc = 0xFFFFFFFFu;
      for (unsigned char ch : s.data) {
        crc ^= ch;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
      }
      // An empty "Workbook" gives "576f726b626f6f6b 0 0".
      line << hex << " " << s.data.size() << " " << (crc ^ 0xFFFFFFFFu);
      lines.push_back(line.str());
    }
    const std::string shown = ReadAll(out);
    // Each line is searched for separately, so olefile's sorted order need not match the order of
    // adding.
    for (const std::string& l : lines) EXPECT_NE(shown.find(l), std::string::npos) << l << "\n" << shown;
  }
}

TEST_F(CompoundFileTest, AStreamAddedTwiceKeepsItsLastBytesAndBadNamesAreRefused) {
  HCOMPOUND f = CompoundFileCreate();
  EXPECT_TRUE(CompoundFileAddStream(f, "Workbook", "old", 3));
  // Names are compared without regard to case, so this replaces the first stream.
  EXPECT_TRUE(CompoundFileAddStream(f, "WORKBOOK", "new!", 4));
  EXPECT_FALSE(CompoundFileAddStream(f, "", "x", 1));
  // A directory entry has room for 32 UTF-16 units including the closing zero, so 31 characters is
  // the longest name.
  EXPECT_FALSE(CompoundFileAddStream(f, std::string(32, 'n').c_str(), "x", 1));
  ASSERT_TRUE(CompoundFileSave(f, "C:\\two.xls"));
  // A folder that is not there: refused, nothing written.
  EXPECT_FALSE(CompoundFileSave(f, "C:\\nincs\\two.xls"));
  CompoundFileClose(f);
  HCOMPOUND r = CompoundFileOpen("C:\\two.xls");
  ASSERT_NE(r, nullptr);
  char buf[8] = {};
  // Only four of the eight zeroed bytes are filled, which leaves the terminator EXPECT_STREQ
  // needs.
  EXPECT_EQ(CompoundFileStreamRead(r, "workbook", buf, sizeof buf), 4u);
  EXPECT_STREQ(buf, "new!");
  EXPECT_FALSE(CompoundFileStreamName(r, 1, buf, sizeof buf));
  CompoundFileClose(r);
}

TEST_F(CompoundFileTest, DamagedFilesAreRefused) {
  ASSERT_TRUE(Save({{"Workbook", Pattern(20000, 1)}, {"small", Pattern(300, 2)}}, "C:\\good.xls"));
  const std::string good = ReadAll(drive_.Linux("good.xls"));
  // The header holds the first FAT sector's number at offset 76 and the directory's first sector
  // at 48.
  const uint32_t firstFat = le::U32(good.data() + 76);
  const uint32_t dirStart = le::U32(good.data() + 48);
  // Sector s starts at (s + 1) * 512 because the header takes the first 512 bytes. Only the first
  // FAT sector is reached, so s must be below 128; this small file stays within that.
  auto fatEntry = [&](std::string& b, uint32_t s) { return &b[(firstFat + 1) * 512 + 4 * s]; };
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  cases.push_back({"short header", good.substr(0, 300)});
  std::string sig = good;
  sig[0] = 'X';
  cases.push_back({"foreign signature", sig});
  cases.push_back({"cut short", good.substr(0, good.size() - 2048)});
  std::string loop = good;
  le::PutU32(fatEntry(loop, dirStart), dirStart);  // the directory's chain points at itself
  cases.push_back({"looping chain", loop});
  std::string outside = good;
  // An ordinary sector number, not a reserved marker, but about 8 GiB into the file.
  le::PutU32(fatEntry(outside, dirStart), 0x00FFFFFF);
  cases.push_back({"chain outside the file", outside});
  std::string child = good;
  le::PutU32(&child[(dirStart + 1) * 512 + 76], 77);  // the root's child past the directory
  cases.push_back({"directory entry out of range", child});
  std::string size = good;
  // Directory entries are 128 bytes: this skips the root and reaches the size field at offset 120
  // of the next entry.
  le::PutU32(&size[(dirStart + 1) * 512 + 128 + 120], 0x7FFFFF00);  // a stream longer than the file
  cases.push_back({"stream longer than the file", size});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(drive_.Linux("bad.xls"), c.bytes);
    // Cleared so that the previous case's error code cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(CompoundFileOpen("C:\\bad.xls"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_CORRUPT));
  }
  SetLastError(0);
  EXPECT_EQ(CompoundFileOpen("C:\\none.xls"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
