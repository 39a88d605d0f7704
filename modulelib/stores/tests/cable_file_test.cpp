// The cable file: a new file, records and cores byte for byte, the V9.0 record and the
// old core layout converted, the Windows'95 file kind rewritten before its first write,
// counts clamped, end ordering and end designations from the cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "record_bytes.h"
#include "frame/module_shell.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class CableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("Proj/MEZO__3"));
    Cables().folder = "C:\\Proj\\MEZO__3";
    Cables().analysisMode = 0;
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
  }
  std::vector<uint8_t> File(int n) {
    std::ifstream in(drive_.Linux("Proj/MEZO__3/Kabelok." + std::to_string(n)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Store(int n, const std::vector<uint8_t>& bytes) {
    std::ofstream(drive_.Linux("Proj/MEZO__3/Kabelok." + std::to_string(n)), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static std::vector<uint8_t> EmptyFile(const char* header, size_t entries) {
    std::vector<uint8_t> f(41 + 25 * entries, 0);
    PutText(f, 0, header);
    return f;
  }
  static void Entry(std::vector<uint8_t>& f, int i, int32_t offset, int p1, int r1, int p2, int r2) {
    const size_t at = 41 + 25 * i;
    PutLe(f, at, offset, 4);
    PutLe(f, at + 4, p1, 2);
    PutLe(f, at + 6, r1, 2);
    PutLe(f, at + 8, p2, 2);
    PutLe(f, at + 10, r2, 2);
  }
  TempDrive drive_;
};

TEST_F(CableFileTest, MissingFileIsCreatedWithTheHeaderAndAnEmptyIndex) {
  EXPECT_EQ(CableFileRead(3), -1);
  const auto f = File(3);
  ASSERT_EQ(f.size(), 25616u);
  EXPECT_EQ(TextAt(f, 0), "TarvoCAD_VOLMARK Windows XP V8.00 Kabel:");
  for (size_t at = 41; at < f.size(); ++at) ASSERT_EQ(f[at], 0) << at;
  EXPECT_EQ(CableFileRead(3), 2);
}

TEST_F(CableFileTest, RecordWithCoresIsWrittenInItsLayoutAndReadBack) {
  ASSERT_EQ(CableFileRead(3), -1);
  Cables().index[4] = CableIndexEntry{0, 2, 1, 5, 3, {}};
  CableRecordDefaults();
  CableRecord& r = Cables().record;
  r.typeLevel1 = 3;
  r.typeLevel2 = 17;
  std::strcpy(r.end1Device, "=H01-Q1");
  std::strcpy(r.fieldText, "=H01");
  std::strcpy(r.typeName, "NYY-J 3x2,5");
  r.coreCount = 3;
  std::strcpy(r.core[2].designation, "zöld-sárga"_cp);
  r.core[2].end2Kind = -3;
  ASSERT_EQ(CableRecordWrite(4, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  const auto f = File(3);
  ASSERT_EQ(f.size(), 25616u + 1003 + 300);
  EXPECT_EQ(LeAt(f, 41 + 25 * 4, 4), 25616);
  const size_t at = 25616;
  EXPECT_EQ(TextAt(f, at), "##V9.3$$");
  EXPECT_EQ(LeAt(f, at + 38, 2), 3);
  EXPECT_EQ(LeAt(f, at + 40, 2), 17);
  EXPECT_EQ(TextAt(f, at + 42), "=H01-Q1");
  EXPECT_EQ(f[at + 76], 3);
  EXPECT_EQ(TextAt(f, at + 131), "=H01");
  EXPECT_EQ(TextAt(f, at + 156), "V8.00");
  EXPECT_EQ(TextAt(f, at + 847), "NYY-J 3x2,5");
  EXPECT_EQ(TextAt(f, at + 1003 + 200 + 32), "zöld-sárga"_cp.view());
  EXPECT_EQ(LeAt(f, at + 1003 + 200 + 16, 2), -3);

  ASSERT_EQ(CableFileRead(3), 2);
  ASSERT_EQ(CableRecordRead(4, 2), 2);
  EXPECT_EQ(Cables().record.coreCount, 3);
  EXPECT_STREQ(Cables().record.core[2].designation, "zöld-sárga"_cp);
  EXPECT_EQ(CableRecordConvertedGet(), 0);
  EXPECT_EQ(CableRecordRead(5, 2), -1);  // an entry without ends
}

TEST_F(CableFileTest, V90RecordAndOldCoresConvertAndMoveToTheEnd) {
  auto f = EmptyFile(kCableFileHeader, 1023);
  Entry(f, 0, static_cast<int32_t>(f.size()), 1, 0, 2, 0);
  std::vector<uint8_t> rec(700 + 100, 0);
  PutText(rec, 0, "##V9.0$$");
  PutText(rec, 9, "Erősáramú"_cp);          // group name, 13 characters at most
  PutText(rec, 22, "NAYY 4x95");            // type name
  rec[76] = 1;                              // one core
  PutText(rec, 156, "V7.00");               // cores of the layout before V8.00
  PutText(rec, 236 + 24, "K1");             // end 1, connection 1, 15-character text
  PutLe(rec, 236 + 24 + 36, 1234, 4);
  PutText(rec, 236 + 24 + 40, "Megjegyzés"_cp);
  PutText(rec, 236 + 168 + 96 + 15, "Vég2"_cp);  // end 2, connection 2, 21-character text
  uint8_t* core = rec.data() + 700;
  core[0] = 1;
  core[8] = 9;
  core[9] = 0x77;                           // unknown before V8.00: dropped
  PutLe(rec, 700 + 14, -3, 2);
  PutText(rec, 700 + 56, "=H01-K1");
  PutText(rec, 700 + 73, "=H02-K7");
  PutLe(rec, 700 + 90, 4242, 4);
  core[94] = 5;
  PutLe(rec, 700 + 95, -9, 4);
  core[99] = 6;
  f.insert(f.end(), rec.begin(), rec.end());
  Store(3, f);

  ASSERT_EQ(CableFileRead(3), 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(CableRecordConvertedGet(), 1);
  const CableRecord& r = Cables().record;
  EXPECT_STREQ(r.groupName, "Erősáramú"_cp);
  EXPECT_STREQ(r.typeName, "NAYY 4x95");
  EXPECT_EQ(std::string(r.end[0].connection[0].text15, 2), "K1");
  EXPECT_EQ(+r.end[0].connection[0].value, 1234);
  EXPECT_EQ(std::string(r.end[0].connection[0].text32), "Megjegyzés"_cp.view());
  EXPECT_EQ(std::string(r.end[1].connection[1].text21), "Vég2"_cp.view());
  for (int i = 9; i <= 37; ++i) EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r)[i], 0) << i;
  const CableCore& c = r.core[0];
  EXPECT_EQ(c.inUse, 1);
  EXPECT_EQ(c.column, 9);
  EXPECT_EQ(c.columnA, 0);
  EXPECT_EQ(c.end1Kind, -3);
  EXPECT_STREQ(c.end1Device, "=H01-K1");
  EXPECT_STREQ(c.end2Device, "=H02-K7");
  EXPECT_EQ(c.value82, 4242);
  EXPECT_EQ(c.value86, 5);
  EXPECT_EQ(+c.value91, -9);
  EXPECT_EQ(c.value95, 6);
  // Written again, the converted record goes to the file end.
  const size_t before = File(3).size();
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  EXPECT_EQ(Cables().index[0].offset, static_cast<int32_t>(before));
  EXPECT_EQ(File(3).size(), before + 1003 + 100);
}

TEST_F(CableFileTest, OldFileKindIsRewrittenBeforeItsFirstWrite) {
  auto f = EmptyFile(kCableFileHeaderOld, 510);
  Entry(f, 7, static_cast<int32_t>(f.size()), 1, 0, 1, 2);
  std::vector<uint8_t> rec(1003, 0);
  PutText(rec, 0, "##V9.3$$");
  PutText(rec, 156, "V8.00");
  PutText(rec, 131, "=H07");
  f.insert(f.end(), rec.begin(), rec.end());
  Store(3, f);
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(Cables().oldKind, 1);
  ASSERT_EQ(CableRecordRead(7, 2), 2);
  EXPECT_STREQ(Cables().record.fieldText, "=H07");
  ASSERT_EQ(CableRecordWrite(7, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  const auto now = File(3);
  EXPECT_EQ(TextAt(now, 0), kCableFileHeader);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Proj/MEZO__3/Kabelok.0")));
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(Cables().oldKind, 0);
  ASSERT_EQ(CableRecordRead(7, 2), 2);
  EXPECT_STREQ(Cables().record.fieldText, "=H07");
}

// An old-kind file whose rewrite the disk cannot take stays byte for byte, with no
// scratch file left and its records still read; the write fails and names the file.
TEST_F(CableFileTest, AnOldFileWhoseRewriteFailsStaysWhole) {
  auto f = EmptyFile(kCableFileHeaderOld, 510);
  Entry(f, 7, static_cast<int32_t>(f.size()), 1, 0, 1, 2);
  std::vector<uint8_t> rec(1003, 0);
  PutText(rec, 0, "##V9.3$$");
  PutText(rec, 156, "V8.00");
  PutText(rec, 131, "=H07");
  f.insert(f.end(), rec.begin(), rec.end());
  Store(3, f);
  ASSERT_EQ(CableFileRead(3), 2);
  ASSERT_EQ(CableRecordRead(7, 2), 2);
  for (const bool record : {true, false}) {
    SCOPED_TRACE(record ? "record" : "index");
    AutomationReset();
    Cables().boxesStopped = 0;
    // The scratch file's header and index go in; the moved record does not.
    PlatformFileFaultSet("MEZO__3/Kabelok.0", ERROR_DISK_FULL, 25616 + 100);
    EXPECT_EQ(record ? CableRecordWrite(7, 2) : CableFileCreate(), -1);
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(File(3), f);
    EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Proj/MEZO__3/Kabelok.0")));
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Kabelok.0", 0), 0) << "the designer is told";
    EXPECT_EQ(Cables().oldKind, 1);
    ASSERT_EQ(CableRecordRead(7, 2), 2);
    EXPECT_STREQ(Cables().record.fieldText, "=H07");
  }
}

TEST_F(CableFileTest, DamagedFilesAreRefusedOrClamped) {
  auto f = EmptyFile(kCableFileHeader, 1023);
  Entry(f, 0, static_cast<int32_t>(f.size()), 1, 0, 2, 0);
  Entry(f, 1, 999999, 1, 0, 2, 0);          // points past the end
  std::vector<uint8_t> rec(1003 + 100 * 130, 0);
  PutText(rec, 0, "##V9.3$$");
  PutText(rec, 156, "V8.00");
  rec[76] = 200;                            // more cores than the buffer holds
  f.resize(f.size() + rec.size());
  std::copy(rec.begin(), rec.end(), f.end() - static_cast<std::ptrdiff_t>(rec.size()));
  Store(3, f);
  Cables().analysisMode = 1;
  ASSERT_EQ(CableFileRead(3), 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.coreCount, 126);
  EXPECT_EQ(CableRecordRead(1, 2), -1);
  // A header of another kind is refused without a box; a short header is reported.
  Store(4, std::vector<uint8_t>(100, 'x'));
  EXPECT_EQ(CableFileRead(4), -1);
  Store(5, std::vector<uint8_t>(10, 'x'));
  EXPECT_EQ(CableFileRead(5), -1);
  // Cores of a newer program make the field read-only.
  PutText(f, 25616 + 156, "V9.01");
  Store(3, f);
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(CableRecordRead(0, 2), -1);
  EXPECT_EQ(FieldUnit().fieldWritable, 0);
}

// A cable file the system will not open for writing, or a disk that fills, fails the
// record write and the index write; the box names the file and says why, and a refused
// file keeps every byte it held.
TEST_F(CableFileTest, AFileThatCannotBeWrittenFailsTheWriteAndNamesTheFile) {
  ASSERT_EQ(CableFileRead(3), -1);
  Cables().index[4] = CableIndexEntry{0, 2, 1, 5, 3, {}};
  CableRecordDefaults();
  Cables().record.coreCount = 2;
  ASSERT_EQ(CableRecordWrite(4, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
  const auto before = File(3);
  struct Case {
    DWORD error;
    bool record;
    const char* why;
  };
  const Case cases[] = {{ERROR_ACCESS_DENIED, true, nullptr},
                        {ERROR_ACCESS_DENIED, false, nullptr},
                        {ERROR_DISK_FULL, true, "Megtelt a lemez."},
                        {ERROR_DISK_FULL, false, "Megtelt a lemez."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.error) + (c.record ? " record" : " index"));
    AutomationReset();
    Cables().boxesStopped = 0;
    PlatformFileFaultSet("MEZO__3/Kabelok.3", c.error, 0);
    const int result = c.record ? CableRecordWrite(4, 2) : CableFileCreate();
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(result, -1);
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Hiba a kábelfájl írásakor", 0);
    ASSERT_GE(box, 0) << "the designer is told";
    AutomationEvent event{};
    ASSERT_TRUE(AutomationLogGet(box, &event));
    const std::string text = event.text;
    EXPECT_NE(text.find("C:\\Proj\\MEZO__3\\Kabelok.3"), std::string::npos) << text;
    if (c.record) {
      EXPECT_NE(text.find("5."), std::string::npos) << text;
    }
    if (c.why) {
      EXPECT_NE(text.find(c.why), std::string::npos) << text;
    }
    if (c.error == ERROR_ACCESS_DENIED) {
      EXPECT_EQ(File(3), before) << "a refused file keeps its bytes";
    }
    Cables().index[4].offset = before.size() > 41 + 25 * 4 ? LeAt(before, 41 + 25 * 4, 4) : 0;
  }
  // A new record the full disk cut short leaves its index entry pointing nowhere.
  Cables().index[6] = CableIndexEntry{0, 1, 0, 2, 0, {}};
  Cables().boxesStopped = 0;
  PlatformFileFaultSet("MEZO__3/Kabelok.3", ERROR_DISK_FULL, 500);
  EXPECT_EQ(CableRecordWrite(6, 2), -1);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_EQ(Cables().index[6].offset, 0);
  // With no field folder there is no file to write and nothing to tell.
  AutomationReset();
  Cables().folder.clear();
  FieldUnit().currentField = 0;
  EXPECT_EQ(CableFileCreate(), -1);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Kabelok", 0), 0);
}

TEST_F(CableFileTest, ARecordThatGrewMovesRatherThanOverwriteItsNeighbour) {
  ASSERT_EQ(CableFileRead(3), -1);
  for (int i = 0; i < 2; ++i) {
    Cables().index[i] = CableIndexEntry{0, 1, 0, 2, 0, {}};
    CableRecordDefaults();
    Cables().record.coreCount = 2;
    std::snprintf(Cables().record.fieldText, 17, "K%i", i);
    ASSERT_EQ(CableRecordWrite(i, 2), 2);
  }
  const int32_t first = Cables().index[0].offset;
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  Cables().record.coreCount = 5;
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  EXPECT_NE(Cables().index[0].offset, first);
  ASSERT_EQ(CableRecordRead(1, 2), 2);
  EXPECT_STREQ(Cables().record.fieldText, "K1");
  EXPECT_EQ(Cables().record.coreCount, 2);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  EXPECT_EQ(Cables().record.coreCount, 5);
}

// While record reads share one open file, each read still finds what the store holds
// now: a record written meanwhile, another field's file of the same number, and a file
// replaced whole and read in again.
TEST_F(CableFileTest, HeldReadsFollowWritesFoldersAndReplacedFiles) {
  auto write = [&](const char* text) {
    Cables().index[0] = CableIndexEntry{0, 1, 0, 2, 0, {}};
    CableRecordDefaults();
    std::snprintf(Cables().record.fieldText, 17, "%s", text);
    return CableRecordWrite(0, 2) == 2 ? CableFileCreate() : -1;  // the index too
  };
  auto read = [&] { return CableRecordRead(0, 2) == 2 ? std::string(Cables().record.fieldText) : std::string("-"); };
  std::filesystem::create_directories(drive_.Linux("Proj/MEZO__4"));
  Cables().folder = "C:\\Proj\\MEZO__4";
  ASSERT_EQ(CableFileRead(3), -1);
  ASSERT_EQ(write("M4"), 2);
  Cables().folder = "C:\\Proj\\MEZO__3";
  ASSERT_EQ(CableFileRead(3), -1);
  ASSERT_EQ(write("K0"), 2);
  const std::vector<uint8_t> first = File(3);

  const CableFileReadsHeld held;
  EXPECT_EQ(read(), "K0");
  ASSERT_EQ(write("K9"), 2);
  EXPECT_EQ(read(), "K9");
  Cables().folder = "C:\\Proj\\MEZO__4";
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(read(), "M4") << "the other field's file";
  Cables().folder = "C:\\Proj\\MEZO__3";
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(read(), "K9");
  // Replaced as a job replaces a file: written beside it, then renamed over it.
  std::ofstream(drive_.Linux("Proj/MEZO__3/Kabelok.new"), std::ios::binary)
      .write(reinterpret_cast<const char*>(first.data()), static_cast<std::streamsize>(first.size()));
  std::filesystem::rename(drive_.Linux("Proj/MEZO__3/Kabelok.new"), drive_.Linux("Proj/MEZO__3/Kabelok.3"));
  ASSERT_EQ(CableFileRead(3), 2);
  EXPECT_EQ(read(), "K0") << "the file read in again, not the one it replaced";
}

int OrderOf(int place) { return place == 2 ? 1 : place == 7 ? 5 : 9; }

TEST_F(CableFileTest, EndsAreOrderedByThePlaceOrder) {
  Cables().index[3] = CableIndexEntry{0, 7, 4, 2, 1, {}};
  int p1 = 0, r1 = 0, p2 = 0, r2 = 0;
  EXPECT_EQ(CableEndsGet(3, &p1, &r1, &p2, &r2, 10, OrderOf), 1);
  EXPECT_EQ(p1, 2);
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(p2, 7);
  EXPECT_EQ(r2, 4);
  p1 = 12; r1 = 3; p2 = -1; r2 = -4;        // out of range: place 1, position 0
  EXPECT_EQ(CableEndsGet(-1, &p1, &r1, &p2, &r2, 10, OrderOf), 0);
  EXPECT_EQ(p1, 1);
  EXPECT_EQ(r1, 0);
  EXPECT_EQ(p2, 1);
  EXPECT_EQ(r2, 0);
}

TEST_F(CableFileTest, EndDesignationFromCoresMarksTwoDevicesDoubtful) {
  CableRecordDefaults();
  CableRecord& r = Cables().record;
  r.end1Defined = 1;
  r.coreCount = 3;
  for (int i = 0; i < 3; ++i) {
    r.core[i].inUse = 1;
    r.core[i].end1Kind = -3;
    r.core[i].end1Value = static_cast<int16_t>(10 + i);
  }
  std::strcpy(r.core[0].end1Device, "=H01-Q1");
  std::strcpy(r.core[1].end1Device, "=H01-Q1");
  r.core[2].end1Kind = 0;                   // not connected to a device
  CableEnd1SignFromCores();
  EXPECT_STREQ(r.end1Device, "=H01-Q1");
  EXPECT_EQ(r.end1State, 1);
  EXPECT_EQ(+r.end1Value, 10);
  std::strcpy(r.core[2].end1Device, "=H01-Q2");
  r.core[2].end1Kind = -3;
  CableEnd1SignFromCores();
  EXPECT_EQ(r.end1State, 2);
}

int32_t g_opticalAsked[2] = {};
int32_t OpticalWhenBothCodes(int32_t fiber, int32_t wave) {
  g_opticalAsked[0] = fiber;
  g_opticalAsked[1] = wave;
  return fiber != 0 && wave != 0;
}

// A cable not in the file starts as the project's default cable: its type, maker, core
// names and optical data from the settings, the field name of the cable file's field (else
// the current field's, else the project's) and the '*' mark of such a name.
TEST_F(CableFileTest, ANewCableIsTheProjectsDefaultCableInItsField) {
  const ShellServices installed = InstalledShellServices();
  ShellServices services{};
  services.isThisCableOptical = OpticalWhenBothCodes;
  ShellServicesInstall(services);
  ProjectSettingsRecord& p = CurrentProjectSettings();
  const ProjectSettingsRecord kept = p;
  p.cableCores = 5;
  p.cableSecondCount = 2;
  p.cableLevel1 = 3;
  p.cableLevel2 = 17;
  std::strcpy(p.cableGroup, "NYY-J");
  std::strcpy(p.cableType, "5x2,5");
  std::strcpy(p.cableManufacturer, "Lapp");
  p.cableCatalogue[8] = 7;
  p.cableCatalogueFlag = 1;
  std::strcpy(p.coreDesignations, "barna");
  std::strcpy(p.coreDesignations + 16 * 4, "zöld-sárga"_cp);
  const int32_t fiber = 0x00020001, wave = 3;
  std::memcpy(p.cableOptical, &fiber, 4);
  std::memcpy(p.cableOptical + 4, &wave, 4);
  p.cableOptical[53] = 9;
  FieldNameTable& names = ProjectFieldNames();
  const FieldNameTable namesKept = names;
  std::strcpy(names.designation[2], "=H03");
  std::strcpy(names.designation[4], "=S123*");
  std::strcpy(FieldProject().projectName, "Mintaprojekt");

  const struct {
    int file, current;
    const char* field;
    char mark;
  } cases[] = {{3, 5, "=H03", ' '}, {0, 5, "=S123*", '*'}, {256, 0, "Mintaprojekt", ' '}};
  for (const auto& c : cases) {
    Cables().currentFile = c.file;
    FieldUnit().currentField = c.current;
    CableRecordDefaults();
    const CableRecord& r = Cables().record;
    EXPECT_STREQ(r.fieldText, c.field) << c.file;
    EXPECT_EQ(r.markChar, c.mark) << c.file;
  }
  const CableRecord& r = Cables().record;
  EXPECT_STREQ(r.mark, "##V9.3$$");
  EXPECT_STREQ(r.coreLayout, "V8.00");
  EXPECT_EQ(r.coreCount, 5);
  EXPECT_EQ(r.spareCores, 2);
  EXPECT_EQ(r.typeLevel1, 3);
  EXPECT_EQ(r.typeLevel2, 17);
  EXPECT_STREQ(r.groupName, "NYY-J");
  EXPECT_STREQ(r.typeName, "5x2,5");
  EXPECT_STREQ(reinterpret_cast<const char*>(r.catalogueManufacturer), "Lapp");
  EXPECT_EQ(r.catalogueBlock[8], 7);
  EXPECT_EQ(r.catalogueFlag, 1);
  EXPECT_STREQ(r.core[0].designation, "barna");
  EXPECT_STREQ(r.core[4].designation, "zöld-sárga"_cp);
  EXPECT_EQ(r.core[5].designation[0], 0);
  EXPECT_EQ(+r.opticalValue2 >> 8, 9) << "the optical data's last byte";
  EXPECT_EQ(g_opticalAsked[0], fiber);
  EXPECT_EQ(g_opticalAsked[1], wave);
  EXPECT_EQ(r.flags, 1) << "an optical default cable";

  // No optical codes: not optical, and the shell is not asked.
  std::memset(p.cableOptical, 0, sizeof p.cableOptical);
  g_opticalAsked[0] = -1;
  CableRecordDefaults();
  EXPECT_EQ(Cables().record.flags, 0);
  EXPECT_EQ(g_opticalAsked[0], -1);
  p = kept;
  names = namesKept;
  ShellServicesInstall(installed);
}

}  // namespace

// A caller that set no folder reads the current field's file; with no current field
// nothing is read, and no cable file is ever made at the drive root.
TEST(CableFileFolder, AFirstReadWithNoFolderSetReadsTheCurrentFieldsFile) {
  TempDrive drive;
  AutomationReset();
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
  std::strcpy(FieldProject().projectName, "P");
  FieldUnit() = FieldUnitState{};
  FieldUnit().fieldWritable = 1;
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, 3, folder);
  const std::string field = PlatformMapPathStr(folder);
  std::filesystem::create_directories(field);
  std::vector<uint8_t> file(41 + 25 * 1022, 0);
  PutText(file, 0, "TarvoCAD_VOLMARK Windows XP V8.00 Kabel:");
  PutLe(file, 41, 25591, 4);
  std::ofstream(field + "/Kabelok.3", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

  Cables().folder.clear();
  Cables().folderField = 0;
  EXPECT_EQ(CableFileRead(3), -1);   // no current field: refused, nothing made
  EXPECT_TRUE(Cables().folder.empty());

  FieldUnit().currentField = 3;
  EXPECT_EQ(CableFileRead(3), 2);
  const int32_t offset = Cables().index[0].offset;
  EXPECT_EQ(offset, 25591);
  EXPECT_EQ(Cables().folderField, 3);
  for (const auto& entry : std::filesystem::directory_iterator(drive.folder()))
    EXPECT_EQ(entry.path().filename().string().rfind("Kabelok", 0), std::string::npos) << entry.path();
}
