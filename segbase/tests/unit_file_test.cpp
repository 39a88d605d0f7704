// The unit file: layout of a new file, element and segment storage rules, lost
// bytes, the signature and sub-signed headers, and damaged files.
#include <cstring>
#include <random>

#include "segbase_fixture.h"

namespace {

constexpr char kSignatureText[] = "TarvoCAD Segbase Unit File V1.00";

using SegbaseUnitFileTest = SegbaseTest;

// Record offset of an element, read from its slot in the file.
int32_t RecordOffset(const std::vector<uint8_t>& file, int level, int element) {
  return I32(file, I32(file, kTableOffsetAt + 4 * level) + 4 * (element - 1));
}

TEST_F(SegbaseUnitFileTest, NewFileHoldsHeaderAndZeroTablesInLevelOrder) {
  Create(3, "layout.Msf", {1, 10, 0, 3, 0});
  ASSERT_EQ(DataBaseUnitClose(3), 0);
  const auto file = Bytes("layout.Msf");
  ASSERT_EQ(file.size(), kHeaderBytes + 4u * (1 + 10 + 3));
  char signature[59] = {};
  std::memcpy(signature, kSignatureText, sizeof kSignatureText);
  EXPECT_EQ(std::memcmp(file.data(), signature, 59), 0);
  const int32_t offsets[5] = {237, 241, 0, 281, 0};
  const int16_t sizes[5] = {1, 10, 0, 3, 0};
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(I32(file, kTableOffsetAt + 4 * level), offsets[level]) << level;
    EXPECT_EQ(I16(file, kLevelSizeAt + 2 * level), sizes[level]) << level;
  }
  EXPECT_EQ(I32(file, kLostAt), 0);
  EXPECT_GE(I16(file, kCreatedAt), 2024);  // year of the creation stamp
  for (size_t at = 141; at < file.size(); ++at) ASSERT_EQ(file[at], 0) << at;
}

TEST_F(SegbaseUnitFileTest, ElementsRoundTripAndUnwrittenElementsReadEmpty) {
  Create(3, "elements.Msf", {1, 20});
  const int16_t values[3] = {7, -2, 30000};
  ASSERT_EQ(DataBaseNameWrite(3, 1, 4, "Tervjegyzék"_cp), 0);
  ASSERT_EQ(DataBaseJellemzoWrite(3, 1, 4, values, 3), 0);
  WriteElement(3, 1, 4, {10, 0, 3000});
  ASSERT_EQ(DataBaseUnitClose(3), 0);
  ASSERT_EQ(DataBaseUnitOpen(3, Path("elements.Msf").c_str(), 0), 0);

  char name[64];
  ASSERT_EQ(DataBaseNameRead(3, 1, 4, name, 64), 0);
  EXPECT_STREQ(name, "Tervjegyzék"_cp);
  int16_t back[96];
  ASSERT_EQ(DataBaseJellemzoRead(3, 1, 4, back, 96), 0);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(back[1], -2);
  EXPECT_EQ(back[2], 30000);
  EXPECT_EQ(back[3], 0);
  int count = 0;
  int lengths[4] = {-5, -5, -5, -5};
  ASSERT_EQ(DataBaseGetSegmens(3, 1, 4, &count, lengths, 4), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(lengths[0], 10);
  EXPECT_EQ(lengths[1], 0);
  EXPECT_EQ(lengths[2], 3000);
  EXPECT_EQ(lengths[3], 0);
  EXPECT_EQ(ReadSegment(3, 1, 4, 3), Pattern(3000, 3));
  EXPECT_TRUE(ReadSegment(3, 1, 4, 2).empty());
  EXPECT_TRUE(ReadSegment(3, 1, 4, 9).empty());  // above the count: empty, no error

  // A buffer smaller than the segment receives its first bytes.
  uint8_t small[4];
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(3, 1, 4, 3, small, 4, &length), 0);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(std::vector<uint8_t>(small, small + 4), std::vector<uint8_t>(Pattern(4, 3)));

  // Never written: empty name, zero values, no record, created now, never changed.
  ASSERT_EQ(DataBaseNameRead(3, 1, 5, name, 64), 0);
  EXPECT_STREQ(name, "");
  ASSERT_EQ(DataBaseGetSegmens(3, 1, 5, &count, lengths, 4), 0);
  EXPECT_EQ(count, -1);
  SYSTEMTIME created{}, changed{};
  ASSERT_EQ(DataBaseGetElemTime(3, 1, 5, &created, &changed), 0);
  EXPECT_GE(created.wYear, 2024);
  EXPECT_EQ(changed.wYear, 0);
  EXPECT_EQ(Boxes(), 0);
}

// What a reader that opens the file afresh must find of an element.
struct ElementModel {
  int count = -1;  // no record
  std::vector<std::vector<uint8_t>> segments;
  std::string name;
};

TEST_F(SegbaseUnitFileTest, EveryWriteReachesTheFileAtOnce) {
  // Writes in random order on a few elements, each checked at once through the
  // writing unit and through a second, read-only unit on the same file, which has
  // nothing but the file to go by; now and then the writer closes and reopens.
  const auto ExpectElement = [](int unit, int element, const ElementModel& m, int step) {
    int count = 0;
    int lengths[8] = {};
    ASSERT_EQ(DataBaseGetSegmens(unit, 1, element, &count, lengths, 8), 0) << step;
    ASSERT_EQ(count, m.count) << "unit " << unit << " element " << element << " step " << step;
    for (int s = 1; s <= count; ++s)
      EXPECT_EQ(ReadSegment(unit, 1, element, s), m.segments[static_cast<size_t>(s - 1)])
          << "unit " << unit << " element " << element << " segment " << s << " step " << step;
    char name[64] = {};
    ASSERT_EQ(DataBaseNameRead(unit, 1, element, name, 64), 0);
    EXPECT_EQ(std::string(name), m.name) << "element " << element << " step " << step;
  };
  Create(3, "mixed.Msf", {0, 8});
  ASSERT_EQ(DataBaseUnitClose(3), 0);  // a new file is held alone; an opened one is shared
  ASSERT_EQ(DataBaseUnitOpen(3, Path("mixed.Msf").c_str(), 1), 0);
  ASSERT_EQ(DataBaseUnitOpen(4, Path("mixed.Msf").c_str(), 0), 0);
  std::mt19937 random(5);
  ElementModel model[9];
  for (int step = 0; step < 600; ++step) {
    const int element = 1 + static_cast<int>(random() % 8);
    ElementModel& m = model[element];
    switch (random() % 6) {
      case 0: {
        const int count = 1 + static_cast<int>(random() % 6);
        ASSERT_EQ(DataBaseSetSegmens(3, 1, element, count), 0);
        m.count = count;
        m.segments.resize(static_cast<size_t>(count));
        break;
      }
      case 1:
      case 2: {
        if (m.count < 1) break;
        const int segment = 1 + static_cast<int>(random() % static_cast<unsigned>(m.count));
        const auto data = Pattern(random() % 3000, static_cast<uint8_t>(step));
        ASSERT_EQ(DataBaseSegmensWrite(3, 1, element, segment, data.data(), static_cast<int>(data.size())), 0);
        m.segments[static_cast<size_t>(segment - 1)] = data;
        break;
      }
      case 3: {
        m.name = "Elem" + std::to_string(step);
        ASSERT_EQ(DataBaseNameWrite(3, 1, element, m.name.c_str()), 0);
        if (m.count < 0) m.count = 0;
        break;
      }
      case 4:
        ASSERT_EQ(DataBaseDeleteElem(3, 1, element), 0);
        m = ElementModel{};
        break;
      default:
        if (random() % 4 == 0) {
          ASSERT_EQ(DataBaseUnitCloseOpen(3), 0);
        }
        break;
    }
    ExpectElement(3, element, m, step);
    ExpectElement(4, element, m, step);
  }
  ASSERT_EQ(DataBaseUnitClose(3), 0);
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  ASSERT_EQ(DataBaseUnitOpen(3, Path("mixed.Msf").c_str(), 0), 0);
  for (int element = 1; element <= 8; ++element) ExpectElement(3, element, model[element], -1);
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(SegbaseUnitFileTest, NewElementLiesRecordThenItsSegmentsInOrder) {
  // An element given its count and then its segments one by one: the record at the
  // end of the file, each segment appended behind it, the record's entries pointing
  // at them. Around the size up to which a first segment goes out with its record.
  for (const size_t first : {size_t{0}, size_t{1}, size_t{8192}, size_t{8193}}) {
    SCOPED_TRACE(first);
    const std::string name = "order" + std::to_string(first) + ".Msf";
    Create(4, name, {0, 3});
    const size_t record = Bytes(name).size();
    WriteElement(4, 1, 2, {first, 100});
    ASSERT_EQ(DataBaseUnitClose(4), 0);
    const auto file = Bytes(name);
    ASSERT_EQ(file.size(), record + 290 + 2 * 8 + first + 100);
    EXPECT_EQ(RecordOffset(file, 1, 2), static_cast<int32_t>(record));

    std::vector<uint8_t> expected(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(record));
    expected.resize(record + 256, 0);  // name and values
    expected.push_back(2);             // the segment count
    expected.push_back(0);
    // The creation and change stamps: taken from the file, they are checked elsewhere.
    expected.insert(expected.end(), file.begin() + static_cast<std::ptrdiff_t>(record + 258),
                    file.begin() + static_cast<std::ptrdiff_t>(record + 290));
    expected.resize(record + 306);
    PutI32(expected, record + 290, static_cast<int32_t>(record + 306));
    PutI32(expected, record + 294, static_cast<int32_t>(first));
    PutI32(expected, record + 298, static_cast<int32_t>(record + 306 + first));
    PutI32(expected, record + 302, 100);
    for (const auto& data : {Pattern(first, 1), Pattern(100, 2)}) expected.insert(expected.end(), data.begin(), data.end());
    EXPECT_EQ(file, expected);
  }
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(SegbaseUnitFileTest, NewElementStartsEmptyWhateverCameBefore) {
  // A new element given its count right after elements with more, fewer and no
  // segments were read or written: its record in the file holds only zero entries,
  // and it reads back empty.
  Create(4, "fresh.Msf", {0, 8});
  WriteElement(4, 1, 1, {10, 20, 30, 40, 50});
  WriteElement(4, 1, 2, {7});
  struct Step {
    int before;  // the element read just before, 0 for none
    int element;
    int count;
  } steps[] = {{1, 3, 3}, {1, 4, 6}, {2, 5, 4}, {0, 6, 2}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.element);
    if (step.before != 0) {
      EXPECT_EQ(ReadSegment(4, 1, step.before, 1), Pattern(step.before == 1 ? 10 : 7, 1));
    }
    ASSERT_EQ(DataBaseSetSegmens(4, 1, step.element, step.count), 0);
    const auto file = Bytes("fresh.Msf");
    const int32_t record = RecordOffset(file, 1, step.element);
    ASSERT_GT(record, 0);
    EXPECT_EQ(I16(file, static_cast<size_t>(record) + 256), step.count);
    for (int s = 0; s < step.count; ++s) {
      EXPECT_EQ(I32(file, static_cast<size_t>(record) + 290 + 8 * s), 0) << s;
      EXPECT_EQ(I32(file, static_cast<size_t>(record) + 294 + 8 * s), 0) << s;
      EXPECT_TRUE(ReadSegment(4, 1, step.element, s + 1).empty()) << s;
    }
  }
  // The elements before are untouched.
  EXPECT_EQ(ReadSegment(4, 1, 1, 5), Pattern(50, 5));
  EXPECT_EQ(ReadSegment(4, 1, 2, 1), Pattern(7, 1));
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(SegbaseUnitFileTest, SlotsFollowEveryChangeOnEveryLevel) {
  // The writing unit answers from the slots as its own writes left them; after each
  // step what it says of every element matches the slots in the file.
  Create(2, "slots.Msf", {3, 0, 4, 2});
  const int sizes[4] = {3, 0, 4, 2};
  const auto Compare = [&](int step) {
    const auto file = Bytes("slots.Msf");
    for (int level : {0, 2, 3}) {
      int free = 0;
      for (int element = sizes[level]; element >= 1; --element) {
        int count = 0;
        ASSERT_EQ(DataBaseGetSegmens(2, level, element, &count, nullptr, 0), 0);
        const bool stored = RecordOffset(file, level, element) != 0;
        EXPECT_EQ(count >= 0, stored) << "step " << step << " level " << level << " element " << element;
        if (!stored) free = element;
      }
      int found = -1;
      DataBaseSetNoError(34);
      const int code = DataBaseFirstEmpty(2, level, 1, &found);
      if (free) {
        EXPECT_EQ(found, free) << "step " << step << " level " << level;
      } else {
        EXPECT_EQ(code, -34) << "step " << step << " level " << level;
      }
    }
  };
  Compare(0);
  const struct {
    int level, element;
    bool write;
  } steps[] = {{2, 1, true}, {0, 3, true}, {3, 2, true}, {2, 4, true}, {2, 1, false},
               {0, 1, true}, {0, 2, true}, {3, 1, true}, {0, 3, false}, {2, 1, true}};
  int step = 1;
  for (const auto& s : steps) {
    if (s.write) {
      WriteElement(2, s.level, s.element, {5});
    } else {
      ASSERT_EQ(DataBaseDeleteElem(2, s.level, s.element), 0);
    }
    if (step % 4 == 0) {
      ASSERT_EQ(DataBaseUnitCloseOpen(2), 0);
    }
    Compare(step++);
  }
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(SegbaseUnitFileTest, RecordStampsAreThePresentTimeToTheMillisecond) {
  // Writes a little over a second apart, so that the stamps cross a whole second.
  const auto Milliseconds = [](const SYSTEMTIME& t) {
    FILETIME f{};
    EXPECT_TRUE(SystemTimeToFileTime(&t, &f));
    return ((static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000;
  };
  Create(4, "stamps.Msf", {0, 5});
  for (int element = 1; element <= 5; ++element) {
    SYSTEMTIME before{}, after{}, created{}, changed{};
    GetSystemTime(&before);
    ASSERT_EQ(DataBaseNameWrite(4, 1, element, "x"), 0);
    GetSystemTime(&after);
    ASSERT_EQ(DataBaseGetElemTime(4, 1, element, &created, &changed), 0);
    for (const SYSTEMTIME& stamp : {created, changed}) {
      EXPECT_LE(Milliseconds(before), Milliseconds(stamp)) << element;
      EXPECT_LE(Milliseconds(stamp), Milliseconds(after)) << element;
    }
    Sleep(270);
  }
}

TEST_F(SegbaseUnitFileTest, ShorterSegmentStaysInPlaceLongerMovesToTheEnd) {
  Create(4, "segments.Msf", {0, 5});
  WriteElement(4, 1, 2, {100});
  auto file = Bytes("segments.Msf");
  const int32_t record = RecordOffset(file, 1, 2);
  const int32_t first = I32(file, record + 290);

  auto data = Pattern(60, 9);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 2, 1, data.data(), 60), 0);
  file = Bytes("segments.Msf");
  EXPECT_EQ(I32(file, record + 290), first);
  EXPECT_EQ(I32(file, record + 294), 60);

  data = Pattern(200, 11);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 2, 1, data.data(), 200), 0);
  const size_t sizeBefore = file.size();
  file = Bytes("segments.Msf");
  EXPECT_EQ(I32(file, record + 290), static_cast<int32_t>(sizeBefore));
  EXPECT_EQ(RecordOffset(file, 1, 2), record);  // the record keeps its place
  EXPECT_EQ(ReadSegment(4, 1, 2, 1), data);

  int lost = -1, size = -1;
  ASSERT_EQ(DataBaseGetLostSpace(4, &lost, &size), 0);
  EXPECT_EQ(lost, 40 + 60);
  EXPECT_EQ(size, static_cast<int>(file.size()));
}

TEST_F(SegbaseUnitFileTest, RaisingTheSegmentCountMovesTheRecordLoweringRewritesInPlace) {
  Create(4, "count.Msf", {0, 5});
  WriteElement(4, 1, 1, {10, 10});
  auto file = Bytes("count.Msf");
  const int32_t record = RecordOffset(file, 1, 1);

  ASSERT_EQ(DataBaseSetSegmens(4, 1, 1, 1), 0);
  file = Bytes("count.Msf");
  EXPECT_EQ(RecordOffset(file, 1, 1), record);
  EXPECT_EQ(I16(file, record + 256), 1);

  const size_t end = file.size();
  ASSERT_EQ(DataBaseSetSegmens(4, 1, 1, 3), 0);
  file = Bytes("count.Msf");
  EXPECT_EQ(RecordOffset(file, 1, 1), static_cast<int32_t>(end));
  EXPECT_EQ(file.size(), end + 290 + 3 * 8);
  EXPECT_EQ(ReadSegment(4, 1, 1, 1), Pattern(10, 1));
  EXPECT_TRUE(ReadSegment(4, 1, 1, 2).empty());

  int lost = -1, size = -1;
  ASSERT_EQ(DataBaseGetLostSpace(4, &lost, &size), 0);
  EXPECT_EQ(lost, 8 + (290 + 8));
}

TEST_F(SegbaseUnitFileTest, SegmentAboveTheCountIsRefusedAndNothingIsWritten) {
  Create(4, "above.Msf", {0, 5});
  WriteElement(4, 1, 1, {1, 1, 1, 1});
  const auto before = Bytes("above.Msf");
  const uint8_t byte = 1;
  EXPECT_EQ(DataBaseSegmensWrite(4, 1, 1, 5, &byte, 1), -33);
  EXPECT_EQ(DataBaseSegmensWrite(4, 1, 1, 513, &byte, 1), -24);
  EXPECT_EQ(DataBaseSegmensWrite(4, 1, 1, 1, &byte, 2097153), -30);
  EXPECT_EQ(DataBaseSegmensWrite(4, 1, 1, 1, &byte, -1), -30);
  EXPECT_EQ(Bytes("above.Msf"), before);
  EXPECT_EQ(Boxes(), 4);
  EXPECT_EQ(LastBoxCaption(), "Segbase ERROR: - ElemSegmensWrite");
}

TEST_F(SegbaseUnitFileTest, DeletionCountsItsBytesLostAtTheNextClose) {
  Create(4, "delete.Msf", {0, 5});
  WriteElement(4, 1, 3, {100, 50});
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  ASSERT_EQ(DataBaseUnitOpen(4, Path("delete.Msf").c_str(), 1), 0);
  ASSERT_EQ(DataBaseDeleteElem(4, 1, 3), 0);
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  const auto file = Bytes("delete.Msf");
  EXPECT_EQ(I32(file, kLostAt), 290 + 2 * 8 + 150);
  EXPECT_EQ(RecordOffset(file, 1, 3), 0);
}

TEST_F(SegbaseUnitFileTest, SubSignedHeaderOpensReadOnlyWithTheSecondTables) {
  Create(4, "signed.Msf", {0, 5});
  ASSERT_EQ(DataBaseNameWrite(4, 1, 2, "aláírt"_cp), 0);
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  auto file = Bytes("signed.Msf");
  std::memcpy(&file[kSubSignAt], "SubSign", 8);
  std::memcpy(&file[kSubTablesAt], &file[kTableOffsetAt], 20);
  PutI32(file, kTableOffsetAt + 4, 1 << 30);  // the first tables are no longer used
  Store("signed.Msf", file);

  EXPECT_EQ(DataBaseUnitOpen(4, Path("signed.Msf").c_str(), 1), 200);
  EXPECT_EQ(IsDataBaseWrite(4), 0);
  char name[64];
  ASSERT_EQ(DataBaseNameRead(4, 1, 2, name, 64), 0);
  EXPECT_STREQ(name, "aláírt"_cp);
  EXPECT_EQ(DataBaseNameWrite(4, 1, 2, "más"_cp), -14) << "a read-only unit refuses the write";
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  EXPECT_EQ(Bytes("signed.Msf"), file);
}

TEST_F(SegbaseUnitFileTest, SignatureMustMatchInEveryByte) {
  Create(4, "sig.Msf", {1});
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  const auto good = Bytes("sig.Msf");
  for (size_t at : {0u, 9u, 31u, 32u, 58u}) {
    auto bad = good;
    bad[at] ^= 0x20;
    Store("sig.Msf", bad);
    EXPECT_EQ(DataBaseUnitOpen(4, Path("sig.Msf").c_str(), 1), -15) << at;
    EXPECT_EQ(IsDataBaseWrite(4), 0);
    EXPECT_EQ(Bytes("sig.Msf"), bad) << at;
  }
  // Short files: the signature check wins while it cannot be made.
  Store("sig.Msf", std::vector<uint8_t>(good.begin(), good.begin() + 40));
  EXPECT_EQ(DataBaseUnitOpen(4, Path("sig.Msf").c_str(), 0), -15);
  Store("sig.Msf", std::vector<uint8_t>(good.begin(), good.begin() + 200));
  EXPECT_EQ(DataBaseUnitOpen(4, Path("sig.Msf").c_str(), 0), -13);
  Store("sig.Msf", {});
  EXPECT_EQ(DataBaseUnitOpen(4, Path("sig.Msf").c_str(), 0), -15);
  EXPECT_EQ(LastBoxCaption(), "Segbase ERROR: - ExistOpen");
}

// Each case damages a healthy file (element 2 of level 1 holds a record with two
// segments) and names the code the first read of that element or the open gives.
struct Damage {
  const char* what;
  void (*apply)(std::vector<uint8_t>& file);
  int openCode;  // code of the open, 0 when it opens
  int readCode;  // code of reading element 2 of level 1
};

const Damage kDamages[] = {
    {"negative slot", [](auto& f) { PutI32(f, 241 + 4, -8); }, 0, -21},
    {"slot into the header", [](auto& f) { PutI32(f, 241 + 4, 100); }, 0, -21},
    {"slot into a table", [](auto& f) { PutI32(f, 241 + 4, 240); }, 0, -21},
    {"slot beyond the file", [](auto& f) { PutI32(f, 241 + 4, 1 << 30); }, 0, -22},
    {"negative segment count", [](auto& f) { PutI16(f, RecordOffset(f, 1, 2) + 256, -3); }, 0, -22},
    {"count beyond the file", [](auto& f) { PutI16(f, RecordOffset(f, 1, 2) + 256, 400); }, 0, -22},
    {"level size above 16000", [](auto& f) { PutI16(f, kLevelSizeAt + 2, 20000); }, -13, 0},
    {"negative level size", [](auto& f) { PutI16(f, kLevelSizeAt + 2, -1); }, -13, 0},
    {"table beyond the file", [](auto& f) { PutI32(f, kTableOffsetAt + 4, 1 << 20); }, -13, 0},
    {"table inside the header", [](auto& f) { PutI32(f, kTableOffsetAt + 4, 60); }, -13, 0},
    {"sized level without table", [](auto& f) { PutI32(f, kTableOffsetAt + 4, 0); }, -13, 0},
};

TEST_F(SegbaseUnitFileTest, DamagedFilesAreRefusedAndNeverWrittenThrough) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    const std::string name = "damage.Msf";
    std::filesystem::remove(Linux(name));
    Create(4, name, {1, 5});
    WriteElement(4, 1, 2, {30, 40});
    ASSERT_EQ(DataBaseUnitClose(4), 0);
    auto file = Bytes(name);
    damage.apply(file);
    Store(name, file);

    ASSERT_EQ(DataBaseUnitOpen(4, Path(name).c_str(), 1), damage.openCode);
    if (damage.openCode != 0) {
      EXPECT_EQ(IsDataBaseWrite(4), 0);
      continue;
    }
    char text[64];
    EXPECT_EQ(DataBaseNameRead(4, 1, 2, text, 64), damage.readCode);
    EXPECT_EQ(DataBaseNameWrite(4, 1, 2, "felülírás"_cp), damage.readCode);
    const uint8_t byte = 1;
    EXPECT_EQ(DataBaseSegmensWrite(4, 1, 2, 1, &byte, 1), damage.readCode);
    EXPECT_EQ(DataBaseDeleteElem(4, 1, 2), damage.readCode);
    ASSERT_EQ(DataBaseUnitClose(4), 0);
    // Only the open's stamp may differ: nothing was written through the damage.
    auto after = Bytes(name);
    std::memcpy(&after[125], &file[125], 16);
    EXPECT_EQ(after, file);
  }
}

TEST_F(SegbaseUnitFileTest, DamagedSegmentEntryIsNotOverwrittenInPlace) {
  Create(4, "entry.Msf", {0, 5});
  WriteElement(4, 1, 1, {50});
  auto file = Bytes("entry.Msf");
  const int32_t record = RecordOffset(file, 1, 1);
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  PutI32(file, record + 290, 10);  // the entry now points into the header
  Store("entry.Msf", file);

  ASSERT_EQ(DataBaseUnitOpen(4, Path("entry.Msf").c_str(), 1), 0);
  const auto data = Pattern(20, 5);
  ASSERT_EQ(DataBaseSegmensWrite(4, 1, 1, 1, data.data(), 20), 0);
  EXPECT_EQ(ReadSegment(4, 1, 1, 1), data);
  ASSERT_EQ(DataBaseUnitClose(4), 0);
  const auto after = Bytes("entry.Msf");
  EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + 89),
            std::vector<uint8_t>(file.begin(), file.begin() + 89));
  EXPECT_EQ(I32(after, record + 290), static_cast<int32_t>(file.size()));
}

TEST_F(SegbaseUnitFileTest, FirstEmptySearchesOnAndRestartsAtOneHundred) {
  Create(4, "free.Msf", {0, 200, 0});
  for (int element : {1, 2, 4}) ASSERT_EQ(DataBaseNameWrite(4, 1, element, "x"), 0);
  int found = 0;
  ASSERT_EQ(DataBaseFirstEmpty(4, 1, 1, &found), 0);
  EXPECT_EQ(found, 3);
  for (int element = 150; element <= 200; ++element) ASSERT_EQ(DataBaseNameWrite(4, 1, element, "x"), 0);
  ASSERT_EQ(DataBaseFirstEmpty(4, 1, 150, &found), 0);
  EXPECT_EQ(found, 100);
  for (int element = 100; element < 150; ++element) ASSERT_EQ(DataBaseNameWrite(4, 1, element, "x"), 0);
  EXPECT_EQ(DataBaseFirstEmpty(4, 1, 150, &found), -34);
  EXPECT_EQ(found, -1);

  // A level without a table answers 1; its elements cannot be written until the
  // file is rebuilt with slots for them.
  ASSERT_EQ(SetDataNewHiearc(4, 2, 5), 0);
  ASSERT_EQ(DataBaseFirstEmpty(4, 2, 1, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(DataBaseNameWrite(4, 2, 1, "x"), -18);
}

TEST_F(SegbaseUnitFileTest, ElementsBeyondTheStoredTableAreRefusedUntilCompressed) {
  Create(4, "raised.Msf", {0, 3});
  ASSERT_EQ(SetDataNewHiearc(4, 1, 10), 0);
  const auto before = Bytes("raised.Msf");
  EXPECT_EQ(DataBaseCheck(4, 1, 8), 0);
  EXPECT_EQ(DataBaseNameWrite(4, 1, 8, "x"), -18);
  EXPECT_EQ(Bytes("raised.Msf"), before);
}

}  // namespace
