// The page append of the circuit diagram module end to end through TarvoWin on a copy of
// the installation: the sample project opened in the project manager with field 3
// ("=N01", place "+N01", circuit wire "L123 0.4kV") current, its circuit page opened from
// the project tree, and both circuit pages of field 1 ("=J01", place "+J01", circuit
// wire "A-B-C") appended through the module's page append dialog: the source project
// and its field chosen, both pages chosen, the summary confirmed. Field 3's data file
// after the run tells: the new pages 2 and 3 with their logical rasters on field 3's new place made for them,
// the devices of the source pages copied with designations free in field 3, its own
// page and circuit wires as they were, field 1 left as it was. With "+J01" redirected to
// field 3's "+N01" in the append dialog, the pages stand on "+N01" and no place is made.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCells = 80 * 50;

struct FieldFile {
  std::vector<std::vector<int32_t>> flags;     // plane 1 of pages 1-3, empty when none
  std::vector<std::vector<int32_t>> contents;  // plane 3
  int16_t circuitPages = 0;
  std::string places;                        // the segment of the place records
  std::string busWires;
};

FieldFile ReadField(const Installation& install, const char* folder, const char* field) {
  FieldFile file;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\%s\\Mintaprojekt.All\\%s\\Mezo.Dat", folder, field);
  if (DataBaseUnitOpen(40, path, 0) >= 0) {
    for (int page = 1; page <= 3; ++page)
      for (auto [plane, planes] : {std::pair{1, &file.flags}, {3, &file.contents}}) {
        std::vector<int32_t> words(kCells);
        int read = 0;
        const bool ok =
            DataBaseSegmensRead(40, 4, page, plane, words.data(), kCells * 4, &read) == 0 && read == kCells * 4;
        planes->push_back(ok ? words : std::vector<int32_t>{});
      }
    int16_t counts[5] = {};
    int read = 0;
    if (DataBaseSegmensRead(40, 0, 5, 2, counts, sizeof counts, &read) == 0) file.circuitPages = counts[1];
    std::vector<char> buffer(1 << 20);
    if (DataBaseSegmensRead(40, 0, 2, 2, buffer.data(), static_cast<int>(buffer.size()), &read) == 0)
      file.places.assign(buffer.data(), static_cast<size_t>(read));
    if (DataBaseSegmensRead(40, 0, 3, 1, buffer.data(), static_cast<int>(buffer.size()), &read) == 0)
      file.busWires.assign(buffer.data(), static_cast<size_t>(read));
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return file;
}

int32_t PlaceOf(int32_t flags) { return (flags >> 2) & 0xFF; }

// Whether a place in use has the name: the records are 4722 bytes each, the order
// number (int32, above 0 in use) at 9 and the name (17 bytes) at 14.
bool HasPlace(const std::string& places, const std::string& name) {
  for (size_t at = 0; at + 4722 <= places.size(); at += 4722) {
    int32_t order = 0;
    std::memcpy(&order, places.data() + at + 9, sizeof order);
    if (order > 0 && std::string(places.data() + at + 14, strnlen(places.data() + at + 14, 17)) == name) return true;
  }
  return false;
}
int32_t DeviceOf(int32_t content) { return (content >> 9) & 0xFFF; }

// The cell where each source page gets a device's symbol: the free top right corner.
constexpr int kColumn = 70, kRow = 2;

template <typename T>
void Put(std::vector<char>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}
template <typename T>
T Get(const std::vector<char>& bytes, size_t at) {
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

std::vector<char> Segment(int unit, int level, int element, int segment) {
  std::vector<char> bytes(1 << 20);
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &read) != 0)
    read = 0;
  bytes.resize(static_cast<size_t>(read));
  return bytes;
}

// Field 1's devices Q1 (1) and F1 (3) stand with their first symbol part on field 1's
// circuit pages 1 and 2 of the installation's sample, as placing them would leave them.
void SourceDevicesPlace(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  for (auto [page, device] : {std::pair{1, 1}, {2, 3}}) {
    for (int plane : {1, 3}) {
      std::vector<char> words = Segment(40, 4, page, plane);
      ASSERT_EQ(words.size(), size_t{kCells * 4});
      const size_t at = 4 * (kRow * 80 + kColumn);
      Put<int32_t>(words, at, plane == 1 ? Get<int32_t>(words, at) | 1 | (1 << 17) : (1 << 1) | (device << 9));
      ASSERT_EQ(DataBaseSegmensWrite(40, 4, page, plane, words.data(), static_cast<int>(words.size())), 0);
    }
    // The part record after the block's 6-byte head: placed (int16 at 2), its page (65).
    std::vector<char> parts = Segment(40, 3, device, 2);
    ASSERT_GE(parts.size(), 6u + 2546u);
    Put<int16_t>(parts, 6 + 2, 1);
    Put<int16_t>(parts, 6 + 65, static_cast<int16_t>(page));
    ASSERT_EQ(DataBaseSegmensWrite(40, 3, device, 2, parts.data(), static_cast<int>(parts.size())), 0);
  }
  DataBaseUnitClose(40);
  EXPECT_EQ(DataBaseStop(), 0);
}

// Field 3 of the sample holds eight devices: the pages appended into it copy Q1 as the
// ninth and, after S1 and S2 of the same page, F1 as the twelfth.
constexpr int kFirstCopy = 9, kF1Copy = 12;

struct DeviceRecord {
  std::string designation;
  int16_t place = 0;
  int16_t page = 0;  // of its first symbol part
};

DeviceRecord ReadDevice(const Installation& install, int device) {
  DeviceRecord record;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 0) >= 0) {
    const std::vector<char> main = Segment(40, 3, device, 1);
    if (main.size() > 33) {
      record.designation.assign(main.data() + 6, strnlen(main.data() + 6, 17));
      record.place = Get<int16_t>(main, 31);
    }
    const std::vector<char> parts = Segment(40, 3, device, 2);
    if (parts.size() > 6 + 67) record.page = Get<int16_t>(parts, 6 + 65);
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return record;
}

TEST(CircuitPageAppend, AppendsBothCircuitPagesOfAnotherFieldOntoTheTargetsNewPlace) {
  Installation install("VolmarkMain");
  SourceDevicesPlace(install);
  const FieldFile sourceBefore = ReadField(install, "Data", "MEZO__1");
  const FieldFile targetBefore = ReadField(install, "Data", "MEZO__3");
  ASSERT_EQ(targetBefore.circuitPages, 1);
  ASSERT_FALSE(sourceBefore.flags[1].empty());
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_APPEND_SCRIPT, "", 3));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const FieldFile target = ReadField(install, "Projects", "MEZO__3");
  EXPECT_EQ(target.circuitPages, 3) << run.log;
  const fs::path folder = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__3";
  EXPECT_TRUE(fs::exists(folder / "Aram_2.Grf"));
  EXPECT_TRUE(fs::exists(folder / "Aram_3.Grf"));
  // Field 1's place "+J01" is new in field 3 (its second place): every cell of the
  // appended pages stands on it, as every cell of the source pages stood on field 1's.
  ASSERT_FALSE(target.flags[1].empty());
  ASSERT_FALSE(target.flags[2].empty());
  for (int page : {1, 2}) {
    int onNewPlace = 0;
    for (int i = 0; i < kCells; ++i) onNewPlace += PlaceOf(target.flags[page][i]) == 2;
    EXPECT_EQ(onNewPlace, kCells) << "page " << page + 1;
  }
  EXPECT_EQ(target.flags[0], targetBefore.flags[0]);
  EXPECT_TRUE(HasPlace(target.places, "J01"));
  EXPECT_TRUE(HasPlace(target.places, "N01"));
  // Field 1's pages name no circuit wire: field 3's stay as they were.
  EXPECT_EQ(target.busWires, targetBefore.busWires);
  // Q1 and F1 are field 3's new devices 9 and 12 (it has eight: its three and the five
  // its circuit page places; S1 and S2 come between them on field 1's first page), on the
  // new place, their parts on the new pages; their designations are free in field 3 and
  // stay.
  EXPECT_EQ(DeviceOf(target.contents[1][kRow * 80 + kColumn]), kFirstCopy);
  EXPECT_EQ(DeviceOf(target.contents[2][kRow * 80 + kColumn]), kF1Copy);
  EXPECT_EQ(ReadDevice(install, kFirstCopy).designation, "Q1");
  EXPECT_EQ(ReadDevice(install, kFirstCopy).place, 2);
  EXPECT_EQ(ReadDevice(install, kFirstCopy).page, 2);
  EXPECT_EQ(ReadDevice(install, kF1Copy).designation, "F1");
  EXPECT_EQ(ReadDevice(install, kF1Copy).page, 3);
  EXPECT_EQ(ReadDevice(install, 1).designation, "Q10");
  // The source field is read only.
  const FieldFile source = ReadField(install, "Projects", "MEZO__1");
  EXPECT_EQ(source.flags, sourceBefore.flags);
  EXPECT_EQ(source.places.substr(0, 16), sourceBefore.places.substr(0, 16));
  EXPECT_TRUE(fs::exists(install.work() / "build/out/circuit_page_appended.png"));
}

TEST(CircuitPageAppend, ASourcePlaceRedirectedInTheDialogPutsThePagesOnTheTargetsOwnPlace) {
  Installation install("VolmarkMain");
  SourceDevicesPlace(install);
  const FieldFile targetBefore = ReadField(install, "Data", "MEZO__3");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_APPEND_REDIRECT_SCRIPT, "", 3));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const FieldFile target = ReadField(install, "Projects", "MEZO__3");
  ASSERT_EQ(target.circuitPages, 3) << run.log;
  ASSERT_FALSE(target.flags[1].empty());
  ASSERT_FALSE(target.flags[2].empty());
  // Every cell of both appended pages stands on "+N01", field 3's first place, and no
  // place was made for "+J01".
  for (int page : {1, 2}) {
    int onOwnPlace = 0;
    for (int i = 0; i < kCells; ++i) onOwnPlace += PlaceOf(target.flags[page][i]) == 1;
    EXPECT_EQ(onOwnPlace, kCells) << "page " << page + 1;
  }
  EXPECT_FALSE(HasPlace(target.places, "J01"));
  EXPECT_TRUE(HasPlace(target.places, "N01"));
  EXPECT_EQ(ReadDevice(install, kFirstCopy).designation, "Q1");
  EXPECT_EQ(ReadDevice(install, kFirstCopy).place, 1);
  EXPECT_EQ(target.busWires, targetBefore.busWires);
}

// Field 1's cable 1 marked with its first core on field 1's first circuit page.
constexpr int kCableColumn = 40, kCableRow = 20;
void SourceCableMark(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  const size_t at = 4 * (kCableRow * 80 + kCableColumn);
  for (int plane : {1, 3, 4}) {
    std::vector<char> words = Segment(40, 4, 1, plane);
    ASSERT_EQ(words.size(), size_t{kCells * 4});
    const int32_t word = plane == 1 ? Get<int32_t>(words, at) | 1 | (1 << 17)
                         : plane == 3 ? 252 << 1
                                      : (1 << 15) | 4 | (1 << 9);  // cable 1, with core 1
    Put<int32_t>(words, at, word);
    ASSERT_EQ(DataBaseSegmensWrite(40, 4, 1, plane, words.data(), static_cast<int>(words.size())), 0);
  }
  DataBaseUnitClose(40);
  EXPECT_EQ(DataBaseStop(), 0);
}

struct CableEntry {
  int32_t offset = 0;
  int16_t breakNumber = 0;
};
CableEntry ReadCableEntry(const Installation& install, int number) {
  std::FILE* file = std::fopen((install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__3/Kabelok.3").c_str(), "rb");
  CableEntry entry;
  if (!file) return entry;
  std::vector<char> bytes(41 + 25 * 1023);
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (read < bytes.size()) return entry;
  const size_t at = 41 + 25 * static_cast<size_t>(number - 1);
  entry.offset = Get<int32_t>(bytes, at);
  entry.breakNumber = Get<int16_t>(bytes, at + 20);
  return entry;
}

TEST(CircuitPageAppend, ARedirectedPlaceAndAPageCablesNumberAndBreakGivenInTheDialogsStand) {
  Installation install("VolmarkMain");
  SourceDevicesPlace(install);
  SourceCableMark(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_APPEND_CABLES_SCRIPT, "", 3));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const FieldFile target = ReadField(install, "Projects", "MEZO__3");
  ASSERT_EQ(target.circuitPages, 3) << run.log;
  // Field 3 holds cables 1 and 2: the append gave the page cable 3, the user the next
  // free number 4 and the break "C" (3).
  const CableEntry cable = ReadCableEntry(install, 4);
  EXPECT_GT(cable.offset, 0) << run.log;
  EXPECT_EQ(cable.breakNumber, 3);
  EXPECT_EQ(ReadCableEntry(install, 3).offset, 0);
  // The pages stand on "+N01", the place "+J01" was redirected to, and the appended
  // page's cable mark names the new number.
  ASSERT_FALSE(target.flags[1].empty());
  EXPECT_EQ(PlaceOf(target.flags[1][kCableRow * 80 + kCableColumn]), 1);
  EXPECT_FALSE(HasPlace(target.places, "J01"));
  const std::vector<char> marks = [&] {
    EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
    EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    std::vector<char> words;
    if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__3\\Mezo.Dat", 0) >= 0) {
      words = Segment(40, 4, 2, 4);
      DataBaseUnitClose(40);
    }
    EXPECT_EQ(DataBaseStop(), 0);
    return words;
  }();
  ASSERT_EQ(marks.size(), size_t{kCells * 4});
  EXPECT_EQ((Get<int32_t>(marks, 4 * (kCableRow * 80 + kCableColumn)) >> 15) & 0x3FF, 4);
}

// Before field 3's current page 1: the two appended pages are pages 1 and 2 on the new
// place, field 3's own page is page 3 with its raster as it was, the copied devices' parts
// are on pages 1 and 2.
TEST(CircuitPageAppend, InsertedBeforeTheCurrentPageTheTargetsOwnPageMovesBehind) {
  Installation install("VolmarkMain");
  SourceDevicesPlace(install);
  const FieldFile targetBefore = ReadField(install, "Data", "MEZO__3");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_APPEND_INSERT_SCRIPT, "", 3));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const FieldFile target = ReadField(install, "Projects", "MEZO__3");
  EXPECT_EQ(target.circuitPages, 3) << run.log;
  const fs::path folder = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__3";
  for (const char* page : {"Aram_1.Grf", "Aram_2.Grf", "Aram_3.Grf"})
    EXPECT_TRUE(fs::exists(folder / page)) << page;
  for (int page : {0, 1}) {
    ASSERT_FALSE(target.flags[page].empty());
    int onNewPlace = 0;
    for (int i = 0; i < kCells; ++i) onNewPlace += PlaceOf(target.flags[page][i]) == 2;
    EXPECT_EQ(onNewPlace, kCells) << "page " << page + 1;
  }
  EXPECT_EQ(target.flags[2], targetBefore.flags[0]);
  EXPECT_EQ(target.contents[2], targetBefore.contents[0]);
  EXPECT_EQ(DeviceOf(target.contents[0][kRow * 80 + kColumn]), kFirstCopy);
  EXPECT_EQ(DeviceOf(target.contents[1][kRow * 80 + kColumn]), kF1Copy);
  EXPECT_EQ(ReadDevice(install, kFirstCopy).page, 1);
  EXPECT_EQ(ReadDevice(install, kF1Copy).page, 2);
}

// Cancel stops the run before a page is stored; the places it wrote at its start stay.
TEST(CircuitPageAppend, CancelInTheProgressDialogStoresNoPageButKeepsThePlacesWritten) {
  Installation install("VolmarkMain");
  SourceDevicesPlace(install);
  const FieldFile before = ReadField(install, "Data", "MEZO__3");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PAGE_APPEND_CANCEL_SCRIPT, "", 3));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const FieldFile target = ReadField(install, "Projects", "MEZO__3");
  EXPECT_EQ(target.circuitPages, 1) << run.log;
  EXPECT_EQ(target.flags, before.flags);
  EXPECT_TRUE(HasPlace(target.places, "J01"));
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__3/Aram_2.Grf"));
}

}  // namespace
