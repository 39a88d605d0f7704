// The plan data record: byte images built from the layout tables, the older layouts and
// damaged ones, a write that fails keeping the record, and the revision marks.
#include "plandata/plan_data.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../../stores/tests/record_bytes.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "plan_fixture.h"
#include "plandata/stamp.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

// A revision entry of the current layout placed by its offsets.
void PutEntry(std::vector<uint8_t>& b, int index, const char* mark, const char* date,
              const char* content, const char* designer, const char* boss, const char* controller) {
  const size_t at = 589 + 310 * index;
  PutText(b, at, mark);
  PutText(b, at + 4, date);
  PutText(b, at + 20, content);
  PutText(b, at + 93, designer);
  PutText(b, at + 124, boss);
  PutText(b, at + 155, controller);
}

std::vector<uint8_t> GoldenImage() {
  std::vector<uint8_t> b(10865, 0);
  PutText(b, 0, "V8.10");
  PutLe(b, 6, 10865, 4);
  PutText(b, 10, "R-0042/2026");
  PutText(b, 35, "VM-ALLOMAS-01");
  PutText(b, 60, "2026.12.18.");
  PutText(b, 76, "Kapcsolási rajz"_cp);
  PutText(b, 149, "Áramutas terv"_cp);
  PutText(b, 222, "Kiviteli"_cp);
  PutLe(b, 587, 2, 2);
  PutEntry(b, 0, "A", "2026.11.02.", "Első kiadás"_cp, "Kovács Péter"_cp, "Nagy Ödön"_cp,
           "Szabó Éva"_cp);
  PutEntry(b, 1, "B", "2026.12.18.", "Sorkapcsok átszámozva"_cp, "Kovács Péter"_cp,
           "Nagy Ödön"_cp, "Tóth Ilona"_cp);
  PutLe(b, 10509, 7, 4);
  PutText(b, 10509 + 4, "Kiss Gábor"_cp);
  PutText(b, 10509 + 46, "Fehér Anna"_cp);
  PutText(b, 10509 + 77, "Horváth Béla"_cp);
  PutText(b, 10509 + 108, "Varga Zsófia"_cp);
  PutText(b, 10509 + 139, "Molnár István"_cp);
  PutText(b, 10509 + 170, "M-2026-117");
  PutText(b, 10509 + 263, "Alállomás bővítés"_cp);
  return b;
}

class PlanDataTest : public PlanUnitTest {
 protected:
  std::vector<uint8_t> Stored() {
    std::vector<uint8_t> b(20000);
    int length = 0;
    EXPECT_EQ(DataBaseSegmensRead(1, 0, 3, 1, b.data(), static_cast<int>(b.size()), &length), 0);
    b.resize(length);
    return b;
  }
  void Store(const std::vector<uint8_t>& b) {
    ASSERT_EQ(DataBaseSegmensWrite(1, 0, 3, 1, b.data(), static_cast<int>(b.size())), 0);
  }
};

TEST_F(PlanDataTest, TheStoredRecordRoundTripsByteForByte) {
  const std::vector<uint8_t> golden = GoldenImage();
  Store(golden);
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.revisions[1].content, "Sorkapcsok átszámozva"_cp);
  EXPECT_EQ(Image(PlanData().record), golden);
  // Written back unchanged, the segment holds the same bytes, and the shell's project
  // tree forgets the field's pages, which show the record.
  static int forgotten;
  forgotten = -1;
  ShellServices shell{};
  shell.clearProjectTreePagesState = [](int32_t field) { forgotten = field; };
  ShellServicesInstall(shell);
  FieldUnit().currentField = 4;
  Store(std::vector<uint8_t>(10, 0));
  ASSERT_EQ(SavePlanDataList(), 0);
  ShellServicesInstall(ShellServices{});
  EXPECT_EQ(Stored(), golden);
  EXPECT_EQ(static_cast<int32_t>(FieldUnit().projectChanged), 1);
  EXPECT_EQ(forgotten, 4);
}

TEST_F(PlanDataTest, OlderLayoutsAreConvertedAndOthersCleared) {
  // The oldest layout: no version text, 1065 bytes, ten entries of which eight are kept.
  std::vector<uint8_t> oldest(1065, 0);
  PutText(oldest, 0, "R-7");
  PutText(oldest, 66, "Régi terv neve"_cp);
  PutLe(oldest, 159, 10, 2);
  for (int i = 0; i < 8; ++i) {
    PutText(oldest, 161 + 113 * i, std::string(1, static_cast<char>('1' + i)).c_str());
    PutText(oldest, 161 + 113 * i + 82, "Régi Tervező"_cp);
  }
  PlanDataRecord r;
  EXPECT_EQ(PlanDataFromImage(r, oldest.data(), oldest.size()), 0);
  EXPECT_STREQ(r.version, "V8.10");
  EXPECT_EQ(+r.size, 10865);
  EXPECT_STREQ(r.drawingNumber, "R-7");
  EXPECT_STREQ(r.planName, "Régi terv neve"_cp);
  EXPECT_EQ(+r.revisionCount, 8);
  EXPECT_STREQ(r.revisions[7].mark, "8");
  EXPECT_STREQ(r.revisions[7].designer, "Régi Tervező"_cp);
  EXPECT_EQ(r.revisions[8].mark[0], 0);

  // "V7.00": long texts cut to 31 characters, boss and controller carried.
  std::vector<uint8_t> v7(3053, 0);
  PutText(v7, 0, "V7.00");
  PutText(v7, 76, std::string(60, 'x').c_str());
  PutLe(v7, 587, 1, 2);
  PutText(v7, 589, "C");
  PutText(v7, 589 + 18, "Módosítás"_cp);
  PutText(v7, 589 + 122, "Főnök"_cp);
  PutText(v7, 589 + 153, "Ellenőr"_cp);
  EXPECT_EQ(PlanDataFromImage(r, v7.data(), v7.size()), 0);
  EXPECT_EQ(std::string(r.planName), std::string(31, 'x'));
  EXPECT_STREQ(r.revisions[0].content, "Módosítás"_cp);
  EXPECT_STREQ(r.revisions[0].boss, "Főnök"_cp);
  EXPECT_STREQ(r.revisions[0].controller, "Ellenőr"_cp);

  // 3053 bytes without the version text, a short current record, an unknown version.
  std::vector<uint8_t> unnamed(3053, 'z');
  std::vector<uint8_t> shortCurrent = GoldenImage();
  shortCurrent.resize(5000);
  std::vector<uint8_t> unknown = GoldenImage();
  PutText(unknown, 0, "V8.99");
  for (const auto* bad : {&unnamed, &shortCurrent, &unknown}) {
    EXPECT_EQ(PlanDataFromImage(r, bad->data(), bad->size()), -1);
    EXPECT_STREQ(r.drawingNumber, "?");
    EXPECT_STREQ(r.planType, "?");
    EXPECT_EQ(+r.revisionCount, 0);
  }
}

TEST_F(PlanDataTest, DamagedCurrentRecordsStayInsideTheirFields) {
  std::vector<uint8_t> b = GoldenImage();
  std::memset(b.data() + 10, 'W', 25);     // drawing number without its terminator
  PutLe(b, 587, 700, 2);                   // a count beyond the list
  PlanDataRecord r;
  ASSERT_EQ(PlanDataFromImage(r, b.data(), b.size()), 0);
  EXPECT_EQ(std::strlen(r.drawingNumber), 24u);
  EXPECT_EQ(+r.revisionCount, 0) << "a count beyond the list reads as no changes";
  PutLe(b, 587, -5, 2);
  ASSERT_EQ(PlanDataFromImage(r, b.data(), b.size()), 0);
  EXPECT_EQ(+r.revisionCount, 0);
}

TEST_F(PlanDataTest, RandomDamageNeverLeavesAnUnterminatedText) {
  std::mt19937 random(20261218);
  const std::vector<uint8_t> golden = GoldenImage();
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> b = golden;
    if (round % 3 == 1) b.resize(random() % b.size());
    if (round % 3 == 2) {
      b.assign(round % 2 ? 1065 : 3053, 0);
      if (b.size() == 3053) PutText(b, 0, "V7.00");
    }
    for (int i = 0; i < 40 && !b.empty(); ++i) b[6 + random() % (b.size() > 6 ? b.size() - 6 : 1)] = static_cast<uint8_t>(random());
    PlanDataRecord r;
    PlanDataFromImage(r, b.data(), b.size());
    ASSERT_GE(+r.revisionCount, 0);
    ASSERT_LE(+r.revisionCount, 32);
    for (const char* text : {r.drawingNumber, r.drawingCode, r.date, r.planName, r.planKind, r.planType})
      ASSERT_LT(std::strlen(text), 73u);
    for (const PlanRevisionEntry& e : r.revisions) ASSERT_LT(std::strlen(e.content), 73u);
    char mark[4];
    ChangeMarkNext(r, mark);
    ASSERT_LT(std::strlen(mark), 4u);
  }
}

TEST_F(PlanDataTest, ANewerRecordIsShownButNeverWritten) {
  std::vector<uint8_t> b = GoldenImage();
  PutText(b, 0, "V9.01");
  Store(b);
  FieldUnit().fieldWritable = 1;
  LoadPlanDataList();
  EXPECT_EQ(PlanData().newerVersion, 1);
  EXPECT_STREQ(PlanData().record.drawingCode, "VM-ALLOMAS-01");
  EXPECT_EQ(static_cast<int32_t>(FieldUnit().fieldWritable), 0);
  EXPECT_EQ(SavePlanDataList(), 1);
}

// The shell tells the user that the data come from a newer program, once per load, and
// the field database becomes read-only; a current record is read without a word.
TEST_F(PlanDataTest, ANewerRecordIsToldByTheShellAndTheDatabaseTurnsReadOnly) {
  static int told;
  told = 0;
  ShellServices shell{};
  shell.newVersionDetectedError = [](HWND) {
    ++told;
    return 0;
  };
  ShellServicesInstall(shell);
  Store(GoldenImage());
  LoadPlanDataList();
  EXPECT_EQ(told, 0);
  std::vector<uint8_t> b = GoldenImage();
  PutText(b, 0, "V9.01");
  Store(b);
  LoadPlanDataList();
  EXPECT_EQ(told, 1);
  ShellServicesInstall(ShellServices{});
  EXPECT_EQ(IsDataBaseWrite(1), 0);
}

TEST_F(PlanDataTest, AFailedWriteKeepsTheRecordInMemory) {
  const std::vector<uint8_t> golden = GoldenImage();
  Store(golden);
  LoadPlanDataList();
  RecordTextSet(PlanData().record.planName, "Átnevezett terv"_cp);
  PlanData().address.element = 99;   // beyond the level: the write fails
  EXPECT_EQ(SavePlanDataList(), 1);
  EXPECT_STREQ(PlanData().record.planName, "Átnevezett terv"_cp);
  EXPECT_EQ(+PlanData().record.revisionCount, 2);
  // Under GOST a segment count that cannot be raised skips the write as well.
  PlanData().address.element = 3;
  PlanData().gostStandard = 1;
  ASSERT_EQ(DataBaseUnitClose(1), 0);
  EXPECT_EQ(SavePlanDataList(), 1);
  EXPECT_STREQ(PlanData().record.planName, "Átnevezett terv"_cp);
}

TEST_F(PlanDataTest, MissingRecordLeavesTheClearedOne) {
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.drawingNumber, "?");
  PlanData().address = {};
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.date, "?");
  EXPECT_EQ(SavePlanDataList(), 1);
}

// A layout page's title block names the field's circuit plan with its last change and
// the place's fitting plan, which has no record here; on a page of another kind the
// related plans are empty, never the placeholders they start with. A count of changes
// beyond the list names no change.
TEST_F(PlanDataTest, ALayoutPageNamesItsRelatedPlansFromTheirRecords) {
  ASSERT_EQ(DataBaseSetSegmens(1, 0, 5, 1), 0);
  const std::vector<uint8_t> circuit = GoldenImage();
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 1, circuit.data(), static_cast<int>(circuit.size())), 0);
  ASSERT_EQ(DataBaseSetSegmens(1, 1, 2, 7), 0);
  std::vector<uint8_t> layout = GoldenImage();
  PutText(layout, 10, "L-0007");
  ASSERT_EQ(DataBaseSegmensWrite(1, 1, 2, 7, layout.data(), static_cast<int>(layout.size())), 0);
  const PageStoreSelector kept = CurrentPageStoreSelector();
  const uint8_t keptKind = CurrentFieldState().pageKind;
  PageStoreSelector& page = CurrentPageStoreSelector();
  page.unit = 1;
  page.level = 1;
  page.element = 2;
  page.planDataSegment = 7;
  CurrentFieldState().pageKind = 10;
  PlanReferenceTextsPlaceholders();
  StampPlanReferencesRead();
  const char* const kLayout[9] = {"R-0042/2026", "B", "2026.12.18.", "?", "", "?", "", "", ""};
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(PlanReferenceText(i), kLayout[i]) << i;
  EXPECT_STREQ(PlanData().record.drawingNumber, "L-0007") << "the page's own record";
  CurrentFieldState().pageKind = 2;
  page.level = 0;
  page.element = 5;
  page.planDataSegment = 1;
  PlanReferenceTextsPlaceholders();
  StampPlanReferencesRead();
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(PlanReferenceText(i), "") << i;
  EXPECT_STREQ(PlanData().record.drawingNumber, "R-0042/2026");
  // A circuit plan whose count of changes lies beyond the list is named with its own
  // date and no change.
  std::vector<uint8_t> damaged = GoldenImage();
  PutText(damaged, 60, "2026.10.01.");
  PutLe(damaged, 587, 40, 2);
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 5, 1, damaged.data(), static_cast<int>(damaged.size())), 0);
  CurrentFieldState().pageKind = 10;
  page.level = 1;
  page.element = 2;
  page.planDataSegment = 7;
  PlanReferenceTextsPlaceholders();
  StampPlanReferencesRead();
  EXPECT_STREQ(PlanReferenceText(0), "R-0042/2026");
  EXPECT_STREQ(PlanReferenceText(1), "") << "no change mark";
  EXPECT_STREQ(PlanReferenceText(2), "2026.10.01.") << "the plan's own date";
  CurrentPageStoreSelector() = kept;
  CurrentFieldState().pageKind = keptKind;
}

// The sample project's first field: a plan's data written into a free plan element of a
// copy, read back whole after the unit is closed and opened again, the field's other
// lists untouched.
TEST_F(PlanDataTest, SampleProjectFieldKeepsAPlansDataByteForByte) {
  ASSERT_EQ(DataBaseUnitClose(1), 0);
  std::filesystem::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All",
                        Linux("Mintaprojekt.All"), std::filesystem::copy_options::recursive);
  const std::string field = Path("Mintaprojekt.All\\MEZO__1\\Mezo.Dat");
  ASSERT_EQ(DataBaseUnitOpen(1, field.c_str(), 1), 0);
  int element = 0;
  ASSERT_EQ(DataBaseFirstEmpty(1, 0, 5, &element), 0);
  ASSERT_EQ(DataBaseSetSegmens(1, 0, element, 1), 0);
  // The field's first device record, which the plan data must leave as it is.
  std::vector<uint8_t> device(20000);
  int deviceLength = 0;
  DataBaseSegmensRead(1, 3, 1, 1, device.data(), static_cast<int>(device.size()), &deviceLength);
  ASSERT_GT(deviceLength, 0);
  device.resize(static_cast<size_t>(deviceLength));
  PlanData().address = {1, element};
  LoadPlanDataList();
  EXPECT_STREQ(PlanData().record.drawingNumber, "?");
  const std::vector<uint8_t> golden = GoldenImage();
  std::memcpy(&PlanData().record, golden.data(), golden.size());
  ASSERT_EQ(SavePlanDataList(), 0);
  ASSERT_EQ(DataBaseUnitClose(1), 0);
  ASSERT_EQ(DataBaseUnitOpen(1, field.c_str(), 0), 0);
  PlanDataClear(PlanData().record);
  LoadPlanDataList();
  EXPECT_EQ(Image(PlanData().record), golden);
  std::vector<uint8_t> after(20000);
  int afterLength = 0;
  DataBaseSegmensRead(1, 3, 1, 1, after.data(), static_cast<int>(after.size()), &afterLength);
  after.resize(static_cast<size_t>(afterLength));
  EXPECT_EQ(after, device);
}

std::string NextMark(const std::vector<std::string>& marks) {
  PlanDataRecord r;
  PlanDataClear(r);
  r.revisionCount = static_cast<int16_t>(marks.size());
  for (size_t i = 0; i < marks.size(); ++i) RecordTextSet(r.revisions[i].mark, marks[i].c_str());
  char mark[4];
  if (ChangeMarkNext(r, mark) != 0) return "<none>";
  return mark;
}

TEST(PlanRevisionTest, MarksContinueTheStyleOfTheList) {
  std::vector<std::string> lower;
  for (char c = 'a'; c <= 'x'; ++c) lower.push_back(std::string(1, c));
  std::vector<std::string> digits;
  for (int i = 1; i <= 8; ++i) digits.push_back(std::to_string(i));
  EXPECT_EQ(NextMark({}), "A");
  EXPECT_EQ(NextMark({"A"}), "B");
  EXPECT_EQ(NextMark({"1", "2"}), "3");
  EXPECT_EQ(NextMark(digits), "9");
  digits.push_back("9");
  EXPECT_EQ(NextMark(digits), "10");
  EXPECT_EQ(NextMark(lower), "a`");
  lower.push_back("a`");
  EXPECT_EQ(NextMark(lower), "aa");
  // A mark already taken further on is skipped.
  EXPECT_EQ(NextMark({"A", "C"}), "D");
}

TEST(PlanRevisionTest, AppendAndRemoveKeepTheListDense) {
  PlanDataRecord r;
  PlanDataClear(r);
  for (int i = 0; i < 32; ++i)
    ASSERT_EQ(PlanRevisionAppend(r, "2026.12.18.", "Kovács Péter"_cp, "Nagy Ödön"_cp, "Szabó Éva"_cp), 0);
  EXPECT_EQ(PlanRevisionAppend(r, "x", "x", "x", "x"), 1);
  EXPECT_STREQ(r.revisions[31].content, "?");
  EXPECT_STREQ(r.revisions[0].mark, "A");
  EXPECT_STREQ(r.revisions[1].mark, "B");
  ASSERT_EQ(PlanRevisionRemove(r, 0), 0);
  EXPECT_STREQ(r.revisions[0].mark, "B");
  EXPECT_EQ(+r.revisionCount, 31);
  EXPECT_EQ(r.revisions[31].mark[0], 0);
  EXPECT_EQ(PlanRevisionRemove(r, 31), 1);
  EXPECT_EQ(PlanRevisionRemove(r, -1), 1);
  while (r.revisionCount > 0) PlanRevisionRemove(r, 0);
  const std::vector<uint8_t> zero(310, 0);
  for (const PlanRevisionEntry& e : r.revisions)
    EXPECT_EQ(std::memcmp(&e, zero.data(), 310), 0);
}

TEST(PlanRevisionTest, OwnNamesNeedTheFourNamesAndAChange) {
  PlanOwnStampData start{};
  PlanOwnStampData w{};
  RecordTextSet(w.designer, "Kiss Gábor"_cp);
  RecordTextSet(w.boss, "Molnár István"_cp);
  RecordTextSet(w.firstDesigner, "Horváth Béla"_cp);
  EXPECT_FALSE(PlanOwnStampOkAllowed(w, start));   // controller empty
  RecordTextSet(w.controller, "Fehér Anna"_cp);
  EXPECT_TRUE(PlanOwnStampOkAllowed(w, start));
  EXPECT_FALSE(PlanOwnStampOkAllowed(w, w));
  RecordTextSet(w.names[0], "M-1");
  PlanOwnStampData off = w;
  PlanOwnStampCommit(off);
  EXPECT_EQ(off.flags & 1, 0);
  EXPECT_EQ(off.designer[0], 0);
  EXPECT_STREQ(off.names[0], "M-1");
  w.flags = 2;
  PlanOwnStampCommit(w);
  EXPECT_EQ(w.flags, 3);
  EXPECT_STREQ(w.boss, "Molnár István"_cp);
}

}  // namespace
