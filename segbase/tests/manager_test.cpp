// The manager interface: run state, units and their sharing, error reports (boxes,
// silencing, mapping), level sizes, argument limits, and callers on two threads.
#include <thread>

#include "segbase_fixture.h"

namespace {

using SegbaseManagerTest = SegbaseTest;

constexpr auto kSecond = "kettő"_cp;

std::vector<std::pair<int, std::string>> mapped;
void Mapping(int code, const char* message) { mapped.emplace_back(code, message); }

TEST_F(SegbaseManagerTest, NotStartedManagerRefusesAndSaysSo) {
  ASSERT_EQ(DataBaseStop(), 0);
  AutomationLogClear();
  EXPECT_EQ(GetFirstFreeUnit(), -1);
  EXPECT_EQ(LastBoxCaption(), "Segbase ERROR: - GetFirstFreeUnit");
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "The 'Segbase' subsystem not yet works!", 0), 0);
  EXPECT_EQ(DataBaseUnitOpen(1, Path("x.Msf").c_str(), 0), -1);
  EXPECT_EQ(DataBaseCheck(1, 0, 1), -1);
  int size = 0;
  EXPECT_EQ(GetHiearcElems(1, 0, &size), 1);
  EXPECT_EQ(DataBaseSetNoError(10), -2);
  EXPECT_EQ(DataBaseStop(), -1);
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), -2);
}

TEST_F(SegbaseManagerTest, MissingMessageLibraryKeepsTheManagerStopped) {
  ASSERT_EQ(DataBaseStop(), 0);
  EXPECT_EQ(DataBaseStart(nullptr, "Eng", "C:\\TarvoWin32\\"), -35);
  EXPECT_EQ(LastBoxCaption(), "Segbase ERROR: - Load library error!");
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "C:\\TarvoWin32\\SegbaseEngRc.dll", 0), 0);
  EXPECT_EQ(GetFirstFreeUnit(), -1);
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
}

TEST_F(SegbaseManagerTest, ErrorBoxCarriesTheLibraryTextAndTheDetail) {
  EXPECT_EQ(DataBaseUnitOpen(2, Path("missing.Msf").c_str(), 0), -10);
  EXPECT_EQ(LastBoxCaption(), "Segbase ERROR: - ExistOpen");
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem nyitható meg: C:\\Data\\missing.Msf", 0), 0);
}

TEST_F(SegbaseManagerTest, OpeningAnOpenUnitIsRefusedAndTheUnitStaysOpen) {
  Create(5, "first.Msf", {1});
  ASSERT_EQ(DataBaseNameWrite(5, 0, 1, "első"_cp), 0);
  Create(6, "second.Msf", {1});
  ASSERT_EQ(DataBaseUnitClose(6), 0);

  EXPECT_EQ(DataBaseUnitOpen(5, Path("second.Msf").c_str(), 1), -3);
  EXPECT_EQ(DataBaseUnitNewOpen(5, Path("third.Msf").c_str(), nullptr), -3);
  EXPECT_FALSE(std::filesystem::exists(Linux("third.Msf")));
  EXPECT_EQ(IsDataBaseWrite(5), 1);
  char name[64];
  ASSERT_EQ(DataBaseNameRead(5, 0, 1, name, 64), 0);
  EXPECT_STREQ(name, "első"_cp);
}

TEST_F(SegbaseManagerTest, SilencingCoversExactlyTheNextReport) {
  ASSERT_EQ(DataBaseSetNoError(10), 0);
  EXPECT_EQ(DataBaseUnitOpen(2, Path("missing.Msf").c_str(), 0), -10);
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(DataBaseUnitOpen(2, Path("missing.Msf").c_str(), 0), -10);
  EXPECT_EQ(Boxes(), 1);

  // A success in between uses the silencing up.
  Create(3, "s.Msf", {1});
  ASSERT_EQ(DataBaseSetNoError(12), 0);
  ASSERT_EQ(DataBaseUnitClose(3), 0);
  EXPECT_EQ(DataBaseUnitClose(3), -12);
  EXPECT_EQ(Boxes(), 2);
}

TEST_F(SegbaseManagerTest, MappingCallbackReplacesTheBoxes) {
  mapped.clear();
  ASSERT_EQ(DataBaseSetErrorMapping(Mapping), Mapping);
  EXPECT_EQ(DataBaseUnitClose(9), -12);
  EXPECT_EQ(DataBaseUnitOpen(200, Path("x.Msf").c_str(), 0), -4);
  EXPECT_EQ(Boxes(), 0);
  ASSERT_EQ(mapped.size(), 2u);
  EXPECT_EQ(mapped[0].first, -12);
  EXPECT_NE(mapped[0].second.find(" 9."), std::string::npos);
  EXPECT_EQ(mapped[1].first, -4);
  DataBaseSetErrorMapping(nullptr);
  EXPECT_EQ(DataBaseUnitClose(9), -12);
  EXPECT_EQ(Boxes(), 1);
}

TEST_F(SegbaseManagerTest, ReadOnlyFileOpensReadOnlyAndWritesChangeNothing) {
  Create(2, "ro.Msf", {1});
  ASSERT_EQ(DataBaseUnitClose(2), 0);
  ASSERT_TRUE(SetFileAttributesA(Path("ro.Msf").c_str(), FILE_ATTRIBUTE_READONLY));
  const auto before = Bytes("ro.Msf");
  EXPECT_EQ(DataBaseUnitOpen(2, Path("ro.Msf").c_str(), 1), 200);
  EXPECT_EQ(IsDataBaseWrite(2), 0);
  EXPECT_EQ(DataBaseUnitCloseOpen(2), 0);
  EXPECT_EQ(Boxes(), 0);

  // Every write must reach its caller and the designer as refused, or what the caller
  // saves (segments, a name, the values, a deletion) passes for done.
  const uint8_t byte = 7;
  const int16_t values[2] = {1, 2};
  const std::pair<int, const char*> refused[] = {
      {DataBaseSetSegmens(2, 0, 1, 3), "Segbase ERROR: - ElemSetSegmens"},
      {DataBaseSegmensWrite(2, 0, 1, 1, &byte, 1), "Segbase ERROR: - ElemSegmensWrite"},
      {DataBaseNameWrite(2, 0, 1, "új"_cp), "Segbase ERROR: - ElemNameWrite"},
      {DataBaseJellemzoWrite(2, 0, 1, values, 2), "Segbase ERROR: - ElemJelWrite"},
      {DataBaseDeleteElem(2, 0, 1), "Segbase ERROR: - ElemDelete"},
  };
  for (size_t k = 0; k < std::size(refused); ++k) {
    EXPECT_EQ(refused[k].first, -14) << k;
  }
  EXPECT_EQ(Boxes(), static_cast<int>(std::size(refused)));
  EXPECT_EQ(LastBoxCaption(), refused[std::size(refused) - 1].second);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX,
                              "csak olvasásra van megnyitva, nem írható: C:\\Data\\ro.Msf:( 0,    1)", 0),
            0);
  ASSERT_EQ(DataBaseUnitClose(2), 0);
  EXPECT_EQ(Bytes("ro.Msf"), before);
  // A closed unit is no silent success either.
  EXPECT_EQ(DataBaseSegmensWrite(2, 0, 1, 1, &byte, 1), -12);
  EXPECT_EQ(DataBaseNameWrite(2, 0, 1, "új"_cp), -12);
  EXPECT_EQ(DataBaseDeleteElem(2, 0, 1), -12);
  SetFileAttributesA(Path("ro.Msf").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SegbaseManagerTest, OneFileHasOneWriter) {
  Create(2, "shared.Msf", {1});
  // While it is being created, nobody else may open the file at all.
  EXPECT_EQ(DataBaseUnitOpen(3, "C:\\DATA\\SHARED.MSF", 0), -36);
  ASSERT_EQ(DataBaseUnitClose(2), 0);
  ASSERT_EQ(DataBaseUnitOpen(2, Path("shared.Msf").c_str(), 1), 0);
  EXPECT_EQ(DataBaseUnitOpen(3, Path("shared.Msf").c_str(), 1), -16);
  // Another spelling of the same file: the share mode lets it open for reading only.
  EXPECT_EQ(DataBaseUnitOpen(3, "C:\\DATA\\SHARED.MSF", 1), 200);
  EXPECT_EQ(IsDataBaseWrite(3), 0);
  ASSERT_EQ(DataBaseNameWrite(2, 0, 1, "közös"_cp), 0);
  char name[64];
  ASSERT_EQ(DataBaseNameRead(3, 0, 1, name, 64), 0);
  EXPECT_STREQ(name, "közös"_cp);
  EXPECT_EQ(DataBaseUnitNewOpen(4, Path("shared.Msf").c_str(), nullptr), -16);
  EXPECT_EQ(DataBaseUnitNewOpen(4, "C:\\Data\\Shared.msf", nullptr), -5);
}

TEST_F(SegbaseManagerTest, OpeningForWritingStampsTheHeaderButKeepsTheFileDates) {
  Create(2, "dates.Msf", {1});
  ASSERT_EQ(DataBaseUnitClose(2), 0);
  const FILETIME old{0x69050000u, 0x01D5C036u};  // 2020-01-01
  HANDLE file = CreateFileA(Path("dates.Msf").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &old));
  CloseHandle(file);
  const auto writtenBefore = std::filesystem::last_write_time(Linux("dates.Msf"));

  ASSERT_EQ(DataBaseUnitOpen(2, Path("dates.Msf").c_str(), 1), 0);
  SYSTEMTIME created{}, opened{}, closed{};
  ASSERT_EQ(DataBaseGetTime(2, &created, &opened, &closed), 0);
  EXPECT_GE(opened.wYear, 2024);
  EXPECT_EQ(closed.wYear, 0);
  ASSERT_EQ(DataBaseUnitClose(2), 0);
  EXPECT_EQ(std::filesystem::last_write_time(Linux("dates.Msf")), writtenBefore);

  // A close after record writes stamps the header and the file.
  ASSERT_EQ(DataBaseUnitOpen(2, Path("dates.Msf").c_str(), 1), 0);
  ASSERT_EQ(DataBaseNameWrite(2, 0, 1, "x"), 0);
  ASSERT_EQ(DataBaseUnitClose(2), 0);
  EXPECT_GT(std::filesystem::last_write_time(Linux("dates.Msf")), writtenBefore);
  ASSERT_EQ(DataBaseUnitOpen(2, Path("dates.Msf").c_str(), 0), 0);
  ASSERT_EQ(DataBaseGetTime(2, &created, &opened, &closed), 0);
  EXPECT_GE(closed.wYear, 2024);
}

TEST_F(SegbaseManagerTest, CloseOpenKeepsTheUnitAndItsData) {
  Create(2, "reopen.Msf", {0, 3});
  WriteElement(2, 1, 1, {500});
  ASSERT_EQ(DataBaseUnitCloseOpen(2), 0);
  EXPECT_EQ(IsDataBaseWrite(2), 1);
  EXPECT_EQ(ReadSegment(2, 1, 1, 1), Pattern(500, 1));
  WriteElement(2, 1, 2, {5});
  EXPECT_EQ(ReadSegment(2, 1, 2, 1), Pattern(5, 1));
}

TEST_F(SegbaseManagerTest, ArgumentLimits) {
  Create(2, "limits.Msf", {1, 3});
  ASSERT_EQ(DataBaseNameWrite(2, 1, 1, std::string(80, 'n').c_str()), 0);
  char name[70];
  EXPECT_EQ(DataBaseNameRead(2, 1, 1, name, 65), -25);
  name[0] = 'x';
  ASSERT_EQ(DataBaseNameRead(2, 1, 1, name, 1), 0);
  EXPECT_STREQ(name, "");
  ASSERT_EQ(DataBaseNameRead(2, 1, 1, name, 64), 0);
  EXPECT_EQ(std::string(name), std::string(63, 'n'));
  EXPECT_EQ(DataBaseNameRead(2, 1, 1, name, 0), 0);

  int16_t values[97] = {};
  EXPECT_EQ(DataBaseJellemzoWrite(2, 1, 1, values, 97), -26);
  EXPECT_EQ(DataBaseJellemzoRead(2, 1, 1, values, -1), -27);
  int count = 0, lengths[1];
  EXPECT_EQ(DataBaseGetSegmens(2, 1, 1, &count, lengths, 513), -28);
  EXPECT_EQ(DataBaseSetSegmens(2, 1, 1, 0), -24);
  EXPECT_EQ(DataBaseCheck(2, 5, 1), -17);
  EXPECT_EQ(DataBaseCheck(2, -1, 1), -17);
  EXPECT_EQ(DataBaseCheck(2, 1, 0), -18);
  EXPECT_EQ(DataBaseCheck(2, 1, 4), -18);
  EXPECT_EQ(DataBaseCheck(128, 1, 1), -4);
  EXPECT_EQ(DataBaseCheck(-1, 1, 1), -4);
  EXPECT_EQ(DataBaseCheck(3, 1, 1), -12);
  const int16_t tooLarge[5] = {0, 16001, 0, 0, 0};
  EXPECT_EQ(DataBaseUnitNewOpen(3, Path("big.Msf").c_str(), tooLarge), -9);
  EXPECT_EQ(DataBaseUnitNewOpen(3, ("C:\\Data\\" + std::string(130, 'p')).c_str(), nullptr), -11);
  EXPECT_EQ(SetDataBaseOnlyReadAble(500), 0);
  EXPECT_EQ(IsDataBaseWrite(-3), 0);
}

TEST_F(SegbaseManagerTest, LevelSizesChangeOnlyInMemory) {
  Create(2, "levels.Msf", {0, 10});
  int size = 0;
  ASSERT_EQ(SetDataNewHiearc(2, 1, 5), 0);
  ASSERT_EQ(GetHiearcElems(2, 1, &size), 0);
  EXPECT_EQ(size, 10);
  ASSERT_EQ(ReduceDataHiearc(2, 1, 4), 0);
  ASSERT_EQ(GetHiearcElems(2, 1, &size), 0);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(DataBaseNameWrite(2, 1, 5, "x"), -18);
  EXPECT_EQ(SetDataNewHiearc(2, 1, 16001), -18);
  EXPECT_EQ(SetDataNewHiearc(2, 7, 5), -17);
  EXPECT_EQ(GetHiearcElems(2, 7, &size), -17);
  EXPECT_EQ(size, -1);
}

TEST_F(SegbaseManagerTest, FirstFreeUnitSkipsTheFixedUnits) {
  Create(17, "units.Msf", {1});
  ASSERT_EQ(DataBaseUnitClose(17), 0);
  ASSERT_EQ(DataBaseUnitOpen(17, Path("units.Msf").c_str(), 0), 0);
  EXPECT_EQ(GetFirstFreeUnit(), 18);
  for (int unit = 18; unit < 128; ++unit)
    ASSERT_EQ(DataBaseUnitOpen(unit, Path("units.Msf").c_str(), 0), 0);
  AutomationLogClear();
  EXPECT_EQ(GetFirstFreeUnit(), -1);
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(SegbaseManagerTest, CallersOnTwoThreadsAreSerialised) {
  Create(20, "thread1.Msf", {0, 300});
  Create(21, "thread2.Msf", {0, 300});
  auto worker = [](int unit) {
    for (int element = 1; element <= 300; ++element) {
      const auto data = Pattern(64 + element, static_cast<uint8_t>(unit + element));
      DataBaseSetSegmens(unit, 1, element, 2);
      DataBaseSegmensWrite(unit, 1, element, 2, data.data(), static_cast<int>(data.size()));
      DataBaseNameWrite(unit, 1, element, unit == 20 ? "egy" : kSecond.c_str());
    }
  };
  std::thread first(worker, 20), second(worker, 21);
  first.join();
  second.join();
  EXPECT_EQ(Boxes(), 0);
  for (int unit : {20, 21}) {
    for (int element = 1; element <= 300; ++element) {
      char name[64];
      ASSERT_EQ(DataBaseNameRead(unit, 1, element, name, 64), 0);
      ASSERT_STREQ(name, unit == 20 ? "egy" : kSecond.c_str());
      ASSERT_EQ(ReadSegment(unit, 1, element, 2), Pattern(64 + element, static_cast<uint8_t>(unit + element)));
    }
  }
}

}  // namespace
