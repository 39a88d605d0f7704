// Lost space and compression: the copy holds every live element at its number and
// nothing else, keeps the source untouched, and refuses what it cannot do whole.
#include <cstring>
#include <fstream>

#include "segbase_fixture.h"

namespace {

std::vector<int> mappedCodes;
void Mapping(int code, const char*) { mappedCodes.push_back(code); }

// Source unit 12: three levels in use, some space lost by a rewrite and a deletion.
class SegbaseCompressTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(12, "source.Let", {1, 20, 0, 5});
    ASSERT_EQ(DataBaseNameWrite(12, 0, 1, "Projekt:V9.00"), 0);
    WriteElement(12, 1, 3, {1000, 0, 70000});
    WriteElement(12, 1, 20, {10});
    WriteElement(12, 3, 5, {2097152});
    const int16_t values[2] = {11, 22};
    ASSERT_EQ(DataBaseJellemzoWrite(12, 3, 5, values, 2), 0);
    WriteElement(12, 1, 7, {300});
    ASSERT_EQ(DataBaseDeleteElem(12, 1, 7), 0);
    const auto longer = Pattern(3000, 1);
    ASSERT_EQ(DataBaseSegmensWrite(12, 1, 3, 1, longer.data(), 3000), 0);
    buffer_.resize(2097152);
  }
  int Compress(int newUnit = 11, const char* name = "source.Tmp", int bufferLength = 2097152) {
    return DataBaseCompress(12, newUnit, Path(name).c_str(), buffer_.data(), bufferLength, nullptr);
  }
  void ExpectSourceContent(int unit) {
    char name[64];
    ASSERT_EQ(DataBaseNameRead(unit, 0, 1, name, 64), 0);
    EXPECT_STREQ(name, "Projekt:V9.00");
    EXPECT_EQ(ReadSegment(unit, 1, 3, 1), Pattern(3000, 1));
    EXPECT_TRUE(ReadSegment(unit, 1, 3, 2).empty());
    EXPECT_EQ(ReadSegment(unit, 1, 3, 3), Pattern(70000, 3));
    EXPECT_EQ(ReadSegment(unit, 1, 20, 1), Pattern(10, 1));
    EXPECT_EQ(ReadSegment(unit, 3, 5, 1), Pattern(2097152, 1));
    int16_t values[2];
    ASSERT_EQ(DataBaseJellemzoRead(unit, 3, 5, values, 2), 0);
    EXPECT_EQ(values[1], 22);
    int count = 0, lengths[1];
    ASSERT_EQ(DataBaseGetSegmens(unit, 1, 7, &count, lengths, 1), 0);
    EXPECT_EQ(count, -1);
  }
  // Closes the source, makes the slot of element 20 of level 1 negative, reopens it.
  void DamageSlotOfElement20() {
    ASSERT_EQ(DataBaseUnitClose(12), 0);
    auto file = Bytes("source.Let");
    PutI32(file, I32(file, kTableOffsetAt + 4) + 4 * (20 - 1), -5);
    Store("source.Let", file);
    ASSERT_EQ(DataBaseUnitOpen(12, Path("source.Let").c_str(), 1), 0);
  }
  std::vector<uint8_t> buffer_;
};

TEST_F(SegbaseCompressTest, CopyHoldsOnlyLiveDataAndTheOriginalStamps) {
  int lost = 0, size = 0;
  ASSERT_EQ(DataBaseGetLostSpace(12, &lost, &size), 0);
  EXPECT_EQ(lost, 1000 + (290 + 8 + 300));
  SYSTEMTIME created{}, opened{}, closed{};
  ASSERT_EQ(DataBaseGetTime(12, &created, &opened, &closed), 0);

  ASSERT_EQ(Compress(), 0);
  EXPECT_EQ(DataBaseUnitClose(12), -12);
  EXPECT_EQ(DataBaseUnitClose(11), -12);
  AutomationLogClear();

  ASSERT_EQ(DataBaseUnitOpen(11, Path("source.Tmp").c_str(), 0), 0);
  ExpectSourceContent(11);
  int newLost = -1, newSize = 0;
  ASSERT_EQ(DataBaseGetLostSpace(11, &newLost, &newSize), 0);
  EXPECT_EQ(newLost, 0);
  EXPECT_EQ(newSize, size - lost);
  SYSTEMTIME newCreated{}, newOpened{}, newClosed{};
  ASSERT_EQ(DataBaseGetTime(11, &newCreated, &newOpened, &newClosed), 0);
  EXPECT_EQ(std::memcmp(&newCreated, &created, sizeof created), 0);
  EXPECT_EQ(newOpened.wYear, 0);
  EXPECT_EQ(Boxes(), 0);
}

// The progress window follows the copy and ends with the text of its outcome.
TEST_F(SegbaseCompressTest, ProgressWindowShowsTheOutcome) {
  WNDCLASSA progressClass{};
  progressClass.lpfnWndProc = DefWindowProcA;
  progressClass.lpszClassName = "SegbaseProgress";
  RegisterClassA(&progressClass);
  HWND progress = CreateWindowExA(0, "SegbaseProgress", "", WS_OVERLAPPED, 0, 0, 100, 20, nullptr,
                                  nullptr, nullptr, nullptr);
  ASSERT_NE(progress, nullptr);
  char text[128] = {};
  ASSERT_EQ(DataBaseCompress(12, 11, Path("source.Tmp").c_str(), buffer_.data(), 2097152, progress), 0);
  GetWindowTextA(progress, text, sizeof text);
  EXPECT_STREQ(text, "A tömörítés befejeződött."_cp);

  ASSERT_EQ(DataBaseUnitOpen(12, Path("source.Tmp").c_str(), 1), 0);
  EXPECT_EQ(DataBaseCompress(12, 11, Path("source.Tmp").c_str(), buffer_.data(), 2097152, progress), -16);
  GetWindowTextA(progress, text, sizeof text);
  EXPECT_STREQ(text, "A tömörítés megszakadt, az adatbázis változatlan maradt!"_cp);
  DestroyWindow(progress);
}

// The header is written last; when the new file's cannot be read back (another program
// damaged its signature meanwhile), the copy is no good and the caller must not put it in
// place: the failure is the result, and both units stay open for the caller to close.
std::string g_damaged;
LRESULT CALLBACK SignatureDamagingProgress(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && !g_damaged.empty()) {
    std::fstream file(g_damaged, std::ios::binary | std::ios::in | std::ios::out);
    file.write("XXXX", 4);
    g_damaged.clear();
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(SegbaseCompressTest, AHeaderThatCannotBeWrittenBackFailsTheCopy) {
  WNDCLASSA progressClass{};
  progressClass.lpfnWndProc = SignatureDamagingProgress;
  progressClass.lpszClassName = "SegbaseDamagingProgress";
  RegisterClassA(&progressClass);
  HWND progress = CreateWindowExA(0, "SegbaseDamagingProgress", "", WS_OVERLAPPED, 0, 0, 100, 20, nullptr,
                                  nullptr, nullptr, nullptr);
  ASSERT_NE(progress, nullptr);
  mappedCodes.clear();
  DataBaseSetErrorMapping(Mapping);
  g_damaged = Linux("source.Tmp");
  EXPECT_EQ(DataBaseCompress(12, 11, Path("source.Tmp").c_str(), buffer_.data(), 2097152, progress), -15);
  DataBaseSetErrorMapping(nullptr);
  EXPECT_FALSE(mappedCodes.empty());
  char text[128] = {};
  GetWindowTextA(progress, text, sizeof text);
  EXPECT_STREQ(text, "A tömörítés megszakadt, az adatbázis változatlan maradt!"_cp);
  EXPECT_EQ(IsDataBaseWrite(12), 1) << "the source stays open";
  EXPECT_EQ(IsDataBaseWrite(11), 1) << "the new unit stays open";
  DataBaseSetErrorMapping(Mapping);
  DataBaseUnitClose(11);
  DataBaseSetErrorMapping(nullptr);
  DestroyWindow(progress);
}

TEST_F(SegbaseCompressTest, RaisedLevelGetsItsSlotsInTheCopy) {
  ASSERT_EQ(SetDataNewHiearc(12, 1, 255), 0);
  ASSERT_EQ(Compress(), 0);
  const auto file = Bytes("source.Tmp");
  EXPECT_EQ(I16(file, kLevelSizeAt + 2), 255);
  ASSERT_EQ(DataBaseUnitOpen(11, Path("source.Tmp").c_str(), 1), 0);
  ExpectSourceContent(11);
  ASSERT_EQ(DataBaseNameWrite(11, 1, 255, "utolsó"_cp), 0);
}

TEST_F(SegbaseCompressTest, ReducedLevelBelowAUsedElementStopsTheCopy) {
  ASSERT_EQ(DataBaseUnitCloseOpen(12), 0);
  const auto before = Bytes("source.Let");
  ASSERT_EQ(ReduceDataHiearc(12, 1, 10), 0);
  EXPECT_EQ(Compress(), -18);
  EXPECT_EQ(Bytes("source.Let"), before);
  EXPECT_EQ(IsDataBaseWrite(12), 1);
  ExpectSourceContent(12);
}

TEST_F(SegbaseCompressTest, ReadOnlySourceIsRefusedSilently) {
  SetDataBaseOnlyReadAble(12);
  EXPECT_EQ(Compress(), -1);
  EXPECT_EQ(Boxes(), 0);
  EXPECT_FALSE(std::filesystem::exists(Linux("source.Tmp")));
}

TEST_F(SegbaseCompressTest, TheSourceUnitCannotBeTheNewUnit) {
  EXPECT_EQ(Compress(12), -3);
  EXPECT_EQ(IsDataBaseWrite(12), 1);
  ExpectSourceContent(12);
}

// The creation of the new file tells its failure itself, once: no second box follows
// under an operation that no longer has a name.
TEST_F(SegbaseCompressTest, ExistingTargetIsNotTouched) {
  Store("source.Tmp", {1, 2, 3});
  AutomationLogClear();
  EXPECT_EQ(Compress(), -5);
  EXPECT_EQ(Bytes("source.Tmp"), std::vector<uint8_t>({1, 2, 3}));
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(LastBoxCaption(), "Segbase ERROR: - NewOpen");
  ExpectSourceContent(12);
}

TEST_F(SegbaseCompressTest, SmallBufferStillCopiesWholeSegments) {
  ASSERT_EQ(Compress(11, "source.Tmp", 4096), 0);
  ASSERT_EQ(DataBaseUnitOpen(11, Path("source.Tmp").c_str(), 0), 0);
  ExpectSourceContent(11);
}

TEST_F(SegbaseCompressTest, SegmentEntriesBeyondTheFileAreDropped) {
  ASSERT_EQ(DataBaseUnitClose(12), 0);
  auto file = Bytes("source.Let");
  const int32_t table = I32(file, kTableOffsetAt + 4);
  const int32_t record = I32(file, table + 4 * (20 - 1));
  PutI32(file, record + 290, static_cast<int32_t>(file.size()) + 100);
  Store("source.Let", file);
  ASSERT_EQ(DataBaseUnitOpen(12, Path("source.Let").c_str(), 1), 0);

  ASSERT_EQ(Compress(), 0);
  ASSERT_EQ(DataBaseUnitOpen(11, Path("source.Tmp").c_str(), 0), 0);
  int count = 0, lengths[1];
  ASSERT_EQ(DataBaseGetSegmens(11, 1, 20, &count, lengths, 1), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(lengths[0], 0);
  EXPECT_EQ(ReadSegment(11, 3, 5, 1), Pattern(2097152, 1));
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(SegbaseCompressTest, DamagedElementAsksAndCancelKeepsTheSource) {
  DamageSlotOfElement20();
  const auto before = Bytes("source.Let");

  AutomationAnswerMessageBox("", IDCANCEL);
  EXPECT_EQ(Compress(), -21);
  EXPECT_EQ(LastBoxCaption(), "Segbase ERROR: - Compress");
  EXPECT_EQ(DataBaseUnitClose(11), -12);  // closed by the cancel
  EXPECT_EQ(IsDataBaseWrite(12), 1);
  EXPECT_EQ(Bytes("source.Let"), before);

  // With a mapping callback nobody can answer OK: the first failure ends the copy.
  mappedCodes.clear();
  std::filesystem::remove(Linux("source.Tmp"));
  DataBaseSetErrorMapping(Mapping);
  EXPECT_EQ(Compress(), -21);
  EXPECT_EQ(mappedCodes, std::vector<int>({-21}));
}

TEST_F(SegbaseCompressTest, DamagedElementAnsweredOkIsLeftOut) {
  DamageSlotOfElement20();
  AutomationAnswerMessageBox("", IDOK);
  EXPECT_EQ(Compress(), 0);
  ASSERT_EQ(DataBaseUnitOpen(11, Path("source.Tmp").c_str(), 0), 0);
  int count = 0, lengths[1];
  ASSERT_EQ(DataBaseGetSegmens(11, 1, 20, &count, lengths, 1), 0);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(ReadSegment(11, 1, 3, 3), Pattern(70000, 3));
}

}  // namespace
