// Record buffers, the record format, walking, reading, writing, spill files and
// compaction, checked byte for byte.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "drawing_fixture.h"
#include "le_bytes.h"
#include "page_memory_ext.h"
#include "win32_memory_faults.h"
#include "resident_pages.h"

namespace {

using le::F64;
using le::I16;
using le::I32;

using RecordStore = DrawingTest;

TEST_F(RecordStore, ClearedBufferHoldsEmptyRecordAndTerminator) {
  EXPECT_EQ(get_record_adress(1001), 13);
  const uint8_t* empty = RecordBytes(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(I16(empty), 13);
  EXPECT_EQ(empty[3], REC_EMPTY);
  EXPECT_EQ(empty[8], 1);
  EXPECT_EQ(I16(empty + 11), 13);
  const uint8_t* end = RecordBytes(13);
  EXPECT_EQ(I16(end), 13);
  EXPECT_EQ(end[3], REC_TERMINATOR);
  EXPECT_TRUE(Walk().empty());
  EXPECT_EQ(get_record_adress(7), -1);
}

// Every element type, written from the work area, with its payload at the offsets of
// the record format.
TEST_F(RecordStore, EveryElementTypeIsWrittenByteExact) {
  SetWriteGrafikType(640000);
  SetWriteLayer(7);
  const int32_t polyline = get_record_adress(1001);
  double pts[6] = {1.5, 2.5, 3.5, 4.5, 5.5, 6.5};
  LineAttrib line{3, 12, 6};
  SetLine(&line, 3, pts);
  ASSERT_EQ(record_write(REC_POLYLINE), 1);
  const uint8_t* r = RecordBytes(polyline);
  EXPECT_EQ(I16(r), 13 + 4 + 48);
  EXPECT_EQ(r[2], 7);
  EXPECT_EQ(r[3], REC_POLYLINE);
  EXPECT_EQ(I32(r + 4), 640000);
  EXPECT_EQ(r[8], 1);
  EXPECT_EQ(I16(r + 9), 0);
  EXPECT_EQ(r[11], 3);   // count
  EXPECT_EQ(r[12], 12);  // colour
  EXPECT_EQ(r[13], 3);   // line type
  EXPECT_EQ(r[14], 6);   // width
  EXPECT_EQ(F64(r + 15), 1.5);
  EXPECT_EQ(F64(r + 15 + 40), 6.5);
  EXPECT_EQ(I16(r + 65 - 2), 65);

  const int32_t text = get_record_adress(1001);
  TextAttrib ta{};
  ta.color = 9;
  ta.italic = 1;
  ta.bold = 1;
  ta.underline = 1;
  ta.alignment = 4;
  ta.paperSize = 1;
  ta.opaque = 1;
  ta.keepUpsideDown = 1;
  ta.fontSlot = 5;
  ta.translation = 1;
  ta.width = 2.0;
  ta.height = 3.0;
  ta.angle = 45.0;
  const double pos[2] = {7.0, 8.0};
  SetText(&ta, 3, pos, "Ab\xE9");
  ASSERT_EQ(record_write(REC_TEXT), 1);
  r = RecordBytes(text);
  EXPECT_EQ(I16(r), 13 + 46 + 3);
  const uint8_t* p = r + 11;
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 9);
  EXPECT_EQ(p[2], 1);
  EXPECT_EQ(p[3], 1 | (1 << 1));
  EXPECT_EQ(p[4], 1 | 2 | 4 | 8 | (5 << 4));
  EXPECT_EQ(p[5], 4);
  EXPECT_EQ(F64(p + 6), 2.0);
  EXPECT_EQ(F64(p + 14), 3.0);
  EXPECT_EQ(F64(p + 22), 45.0);
  EXPECT_EQ(F64(p + 30), 7.0);
  EXPECT_EQ(F64(p + 38), 8.0);
  EXPECT_EQ(std::memcmp(p + 46, "Ab\xE9", 3), 0);

  const int32_t symbol = get_record_adress(1001);
  SymbolAttrib sa{2, 17, 1, 30, 4, 5.0, 6.0};
  const double spos[2] = {11.0, 12.0};
  const double angle = 90.0;
  SetSymbol(&sa, spos, &angle);
  ASSERT_EQ(record_write(REC_SYMBOL), 1);
  r = RecordBytes(symbol);
  EXPECT_EQ(I16(r), 13 + 45);
  p = r + 11;
  EXPECT_EQ(p[0], 30);
  EXPECT_EQ(p[1], 1);
  EXPECT_EQ(p[2], 4);
  EXPECT_EQ(p[3], 2);
  EXPECT_EQ(p[4], 17);
  EXPECT_EQ(F64(p + 5), 5.0);
  EXPECT_EQ(F64(p + 13), 6.0);
  EXPECT_EQ(F64(p + 21), 90.0);
  EXPECT_EQ(F64(p + 29), 11.0);
  EXPECT_EQ(F64(p + 37), 12.0);

  const int32_t filledArc = get_record_adress(1001);
  double arc[8] = {0, 0, 10, 10, 10, 5, 0, 5};
  SetArc(&line, arc);
  BrushAttrib brush{2, 7, 33, 1};
  SetBrush(&brush);
  ASSERT_EQ(record_write(REC_FILLED_ARC), 1);
  r = RecordBytes(filledArc);
  EXPECT_EQ(I16(r), 13 + 68);
  EXPECT_EQ(r[11], 2);
  EXPECT_EQ(r[12], 7);
  EXPECT_EQ(r[13], 33);
  EXPECT_EQ(r[14], 1);
  EXPECT_EQ(F64(r + 15 + 16), 10.0);

  // Sizes of the remaining types.
  struct Case {
    uint8_t type;
    int16_t length;
  } cases[] = {{REC_ARC, 13 + 67},     {REC_FILLED_POLYLINE, 13 + 4 + 48}, {REC_PICTURE, 13 + 122},
               {REC_ELLIPSE, 13 + 63}, {REC_FILLED_ELLIPSE, 13 + 64},      {REC_POINT_SYMBOL, 13 + 45}};
  for (const Case& c : cases) {
    const int32_t at = get_record_adress(1001);
    ASSERT_EQ(record_write(c.type), 1) << int(c.type);
    r = RecordBytes(at);
    EXPECT_EQ(I16(r), c.length) << int(c.type);
    EXPECT_EQ(r[3], c.type);
    EXPECT_EQ(I16(r + c.length - 2), c.length);
  }
}

// Every record layout, laid out from the record format with a distinct value in each
// field, is read into the work area and written again byte for byte, with and without
// a stamp block.
TEST_F(RecordStore, EveryLayoutReadsAndWritesBackByteForByte) {
  using Bytes = std::vector<uint8_t>;
  auto payload = [](size_t size, std::initializer_list<uint8_t> head, size_t doublesAt, int doubles) {
    Bytes b(size, 0);
    std::copy(head.begin(), head.end(), b.begin());
    for (int k = 0; k < doubles; ++k) le::PutF64(b.data() + doublesAt + 8 * k, 1.25 + k * 3.5);
    return b;
  };
  Bytes text = payload(46 + 3, {3, 9, 1, 0x0B, 0xA5, 8}, 6, 5);
  std::memcpy(text.data() + 46, "Ab\xE9", 3);
  Bytes picture = payload(122, {'k', 'e', 'p', '.', 'b', 'm', 'p'}, 21, 5);
  std::memcpy(picture.data() + 61, "masik.bmp", 9);
  for (int k = 0; k < 4; ++k) le::PutF64(picture.data() + 82 + 8 * k, -2.5 - k);
  for (int k = 0; k < 8; ++k) picture[114 + k] = static_cast<uint8_t>(0xF0 + k);
  Bytes ellipse = payload(63, {3, 2, 6}, 7, 7);
  le::PutI32(ellipse.data() + 3, 1);
  Bytes filledEllipse = payload(64, {2, 5, 6, 1}, 8, 7);
  le::PutI32(filledEllipse.data() + 4, 1);
  Bytes characteristic = payload(52 + 5, {}, 0, 0);
  le::PutI16(characteristic.data(), 52 + 5);
  std::memcpy(characteristic.data() + 2, "Jellemzo", 8);
  std::memcpy(characteristic.data() + 52, "\x01\x02\x03\x04\x05", 5);
  Bytes groupStart = payload(196, {}, 8, 15);
  le::PutI32(groupStart.data(), 4711);
  std::memcpy(groupStart.data() + 128, "Kapcsolo", 8);
  std::memcpy(groupStart.data() + 178, "K1", 2);
  std::memcpy(groupStart.data() + 187, "K2", 2);
  Bytes groupEnd(4);
  le::PutI32(groupEnd.data(), 4711);

  struct Case {
    const char* what;
    uint8_t type;
    Bytes payload;
  };
  const Case cases[] = {
      {"point symbol", REC_POINT_SYMBOL, payload(45, {7, 2, 3, 4, 17}, 5, 5)},
      {"polyline", REC_POLYLINE, payload(4 + 32, {2, 9, 4, 2}, 4, 4)},
      {"arc", REC_ARC, payload(67, {12, 1, 5}, 3, 8)},
      {"symbol", REC_SYMBOL, payload(45, {30, 1, 4, 2, 36}, 5, 5)},
      {"text", REC_TEXT, text},
      {"filled polyline", REC_FILLED_POLYLINE, payload(4 + 48, {3, 1, 14, 40}, 4, 6)},
      {"filled arc", REC_FILLED_ARC, payload(68, {1, 7, 33, 1}, 4, 8)},
      {"picture", REC_PICTURE, picture},
      {"ellipse", REC_ELLIPSE, ellipse},
      {"filled ellipse", REC_FILLED_ELLIPSE, filledEllipse},
      {"characteristic", REC_CHARACTERISTIC, characteristic},
      {"group start", REC_GROUP_START, groupStart},
      {"group end", REC_GROUP_END, groupEnd},
  };
  RecordBufferDesc* d = DrawingDataAdress(1);
  for (const bool stamped : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (stamped ? ", stamped" : ""));
      const bool carriesStamp = stamped && c.type != REC_GROUP_END;
      Bytes stamp;
      if (carriesStamp) {
        stamp.assign(90, 0);
        stamp[0] = 1;
        stamp[1] = 90;
        std::memcpy(stamp.data() + 2, "kovacs", 6);
        le::PutU32(stamp.data() + 38, 0x01D9ABCD);
        std::memcpy(stamp.data() + 46, "szabo", 5);
        le::PutU32(stamp.data() + 82, 0x01DAABCD);
      }
      const int16_t length = static_cast<int16_t>(13 + stamp.size() + c.payload.size());
      Bytes record(static_cast<size_t>(length), 0);
      le::PutI16(record.data(), length);
      record[2] = 6;
      record[3] = c.type;
      le::PutI32(record.data() + 4, 123456);
      record[8] = 1;
      le::PutI16(record.data() + 9, static_cast<int16_t>(stamp.size()));
      std::copy(stamp.begin(), stamp.end(), record.begin() + 11);
      const auto payloadAt = record.begin() + 11 + static_cast<ptrdiff_t>(stamp.size());
      std::copy(c.payload.begin(), c.payload.end(), payloadAt);
      le::PutI16(record.data() + length - 2, length);

      // Laid into the buffer in front of its terminator.
      const int32_t at = d->position->end;
      const Bytes terminator(d->data + at, d->data + at + 13);
      std::memcpy(d->data + at, record.data(), record.size());
      std::memcpy(d->data + at + record.size(), terminator.data(), terminator.size());
      d->position->end = at + length;

      ASSERT_NE(set_record_adress(at), nullptr);
      record_data_read(c.type);
      const int32_t again = get_record_adress(1001);
      ASSERT_EQ(record_write(c.type), 1);
      const uint8_t* r = RecordBytes(again);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(Bytes(r, r + I16(r)), record);
    }
  }
}

TEST_F(RecordStore, ReadBackFillsTheWorkAreaAndWriteContext) {
  SetWriteGrafikType(4711);
  ASSERT_EQ(WriteLine(9, 4, 100.0), 1);
  ASSERT_EQ(WriteText(3, "Kapcsoló"), 1);
  SetLine(nullptr, 0, nullptr);
  SetWriteLayer(1);
  SetWriteGrafikType(0);

  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 2u);
  rewind_record();
  ASSERT_EQ(next_record(REC_POLYLINE, 1), REC_POLYLINE);
  record_data_read(REC_POLYLINE);
  EXPECT_EQ(GetWriteLayer(), 9);
  EXPECT_EQ(GetGrafikType(), 4711);
  LineAttrib a{};
  int32_t n = 0;
  double pts[8];
  GetLine(&a, &n, pts);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(a.color, 5);
  EXPECT_EQ(pts[6], 103.0);

  ASSERT_EQ(next_record(REC_TEXT, 1), REC_TEXT);
  record_data_read(REC_TEXT);
  char chars[128];
  std::memset(chars, '#', sizeof(chars));
  TextAttrib ta{};
  double pos[2];
  GetText(&ta, &n, pos, chars);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(std::string(chars, 9), "Kapcsoló");
  EXPECT_EQ(chars[9], '#');
  EXPECT_EQ(+ta.height, 3.5);
  EXPECT_EQ(next_record(252, 1), 0);

  // Backwards from the end returns the same records in reverse.
  set_record_adress(get_record_adress(1001));
  std::vector<int32_t> back = Walk(252, 0);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], all[1]);
  EXPECT_EQ(back[1], all[0]);
}

TEST_F(RecordStore, ElementsWithoutSizeAreNotStored) {
  const int32_t end = get_record_adress(1001);
  EXPECT_EQ(WriteLine(1, 1), 0);
  EXPECT_EQ(WriteText(1, ""), 1);
  EXPECT_EQ(record_write(99), 0);
  EXPECT_EQ(get_record_adress(1001), end);
  EXPECT_EQ(get_record_bytes(99), -1);
}

TEST_F(RecordStore, LongTextsAndPolylinesKeepTheirCountBytes) {
  const std::string text(200, 'x');
  ASSERT_EQ(WriteText(1, text), 1);
  const int32_t at = Walk().back();
  const uint8_t* r = RecordBytes(at);
  EXPECT_EQ(r[11], 127);
  EXPECT_EQ(I16(r), 13 + 46 + 127);

  // The count byte holds 255 points at most, whatever the work area was given.
  ASSERT_EQ(WriteLine(1, 300), 1);
  r = RecordBytes(Walk().back());
  EXPECT_EQ(r[11], 255);
  EXPECT_EQ(I16(r), 13 + 4 + 255 * 16);
  state().PointCount = 256;  // set directly, past the setter's clamp
  EXPECT_EQ(get_record_bytes(REC_POLYLINE), 4 + 255 * 16);
}

TEST_F(RecordStore, LiveFlagsDeleteRestoreAndToggle) {
  WriteLine(1, 2);
  WriteLine(1, 2, 5.0);
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(set_record_sign(0, all[0]), nullptr);
  EXPECT_EQ(Walk(), std::vector<int32_t>{all[1]});
  EXPECT_EQ(set_record_sign(2, all[1]), nullptr);
  EXPECT_EQ(get_record_sign(all[1]), 1);
  set_record_sign(255, all[1]);
  set_record_sign(255, all[1]);
  EXPECT_EQ(get_record_sign(all[1]), 1);
  EXPECT_NE(set_record_sign(0x101, all[0]), nullptr);  // only the low byte counts
  EXPECT_EQ(get_record_sign(all[0]), 1);
  // An address that is no record is refused.
  EXPECT_EQ(set_record_sign(0, 1 << 20), nullptr);
  EXPECT_EQ(set_record_sign(0, -5), nullptr);
}

TEST_F(RecordStore, SwitchingBuffersKeepsEachCursor) {
  WriteLine(1, 2);
  WriteLine(1, 2);
  rewind_record();
  next_record(252, 1);
  const int32_t at = get_record_adress(1002);
  RecordBufferDesc* drawing = DrawingDataAdress(0);
  WriteLine(1, 3);
  EXPECT_EQ(DrawingDataAdress(1), GetPasteDataAdress());
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing);
  EXPECT_EQ(get_record_adress(1002), at);
  EXPECT_EQ(next_record(252, 1), REC_POLYLINE);
  EXPECT_EQ(next_record(252, 1), 0);
}

// A module page buffer small enough that its tail goes to the spill file.
class SpilledBuffer : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_EQ(LockPageMemoryAll(&page_, "PlanPage", 3, 400, 1), 0);
    EXPECT_STREQ(page_.spillName, "PlanPage3.Tmp");
    saved_ = DrawingDataAdressExt(&page_, 1);
    grafik_layers_clear();
  }
  void TearDown() override {
    grafik_layers_clear();
    DrawingDataAdressExt(saved_, 1);
    UnLockPageMemoryAll(&page_);
    DrawingTest::TearDown();
  }
  RecordBufferDesc page_{};
  RecordBufferDesc* saved_ = nullptr;
};

TEST_F(SpilledBuffer, AppendsPastMemoryGoToTheSpillFileAndWalkBothWays) {
  for (int i = 0; i < 20; ++i) ASSERT_EQ(WriteLine(1 + i % 3, 3, i * 10.0), 1) << i;
  EXPECT_EQ(page_.spillOpen, 1);
  EXPECT_LT(page_.memoryLimit, 400);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/Tmp/PlanPage3.Tmp")));
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    set_record_adress(all[i]);
    record_data_read(REC_POLYLINE);
    double pts[6];
    int32_t n = 0;
    GetLine(nullptr, &n, pts);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(pts[0], i * 10.0) << i;
  }
  set_record_adress(get_record_adress(1001));
  const std::vector<int32_t> back = Walk(252, 0);
  ASSERT_EQ(back.size(), 20u);
  EXPECT_EQ(back.front(), all.back());
  EXPECT_EQ(back.back(), all.front());

  // Deleting in the spill part works through the header written back to the file.
  set_record_sign(0, all[19]);
  set_record_sign(0, all[1]);
  EXPECT_EQ(Walk().size(), 18u);
}

// Deleted records up to the edge of the memory are passed over into the spill file: the
// walk stands on each live record with that record's own header, whether it takes every
// record or filters by type.
TEST_F(SpilledBuffer, WalkPassesDeletedRecordsAtTheEdgeOfTheMemory) {
  for (int i = 0; i < 9; ++i) ASSERT_EQ(WriteLine(1, 3, i * 10.0), 1);
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 9u);
  const size_t edge = static_cast<size_t>(
      std::find_if(all.begin(), all.end(), [&](int32_t a) { return a >= page_.memoryLimit; }) - all.begin());
  ASSERT_GE(edge, 3u);
  ASSERT_LE(edge + 3, all.size());
  const std::vector<std::vector<size_t>> deletions = {
      {edge - 1},                   // the last record in memory
      {edge - 2, edge - 1},         // the last two
      {edge - 1, edge},             // the last in memory and the first spilled
      {0, edge - 2, edge - 1},      // the first as well
      {edge - 1, edge, edge + 1, edge + 2},  // everything behind the last two in memory
  };
  for (const int32_t filter : {252, static_cast<int32_t>(REC_POLYLINE)}) {
    for (const std::vector<size_t>& deleted : deletions) {
      for (int32_t a : all) set_record_sign(1, a);
      for (size_t k : deleted) set_record_sign(0, all[k]);
      std::vector<int32_t> expected;
      for (size_t k = 0; k < all.size(); ++k)
        if (std::find(deleted.begin(), deleted.end(), k) == deleted.end()) expected.push_back(all[k]);
      rewind_record();
      std::vector<int32_t> seen;
      for (uint8_t t = next_record(filter, 1); t != 0 && seen.size() < 20; t = next_record(filter, 1)) {
        if (t == REC_EMPTY) continue;
        ASSERT_EQ(t, REC_POLYLINE);
        const int32_t at = get_record_adress(1002);
        seen.push_back(at);
        EXPECT_EQ(get_record_layer(), 1);
        record_data_read(REC_POLYLINE);
        double pts[6] = {};
        GetLine(nullptr, nullptr, pts);
        const size_t k = static_cast<size_t>(std::find(all.begin(), all.end(), at) - all.begin());
        EXPECT_EQ(pts[0], k * 10.0) << filter << " at " << at;
      }
      EXPECT_EQ(seen, expected) << filter << ", " << deleted.size() << " deleted";
    }
  }
}

// An append whose terminator ends just inside a bound goes into memory where the
// terminator was; one byte less room and it does not: the maximum address refuses it, the
// memory limit hands it to the spill file, and memory that ends before the limit takes
// nothing beyond itself.
TEST_F(SpilledBuffer, AppendsFitInMemoryUpToEachBound) {
  // From the empty record: a 3-point polyline of 65 bytes at 13, its terminator up to 91.
  constexpr int32_t kLast = 13 + 65 + 13;
  enum Bound { kMaximum, kLimit, kCapacity };
  struct Case {
    Bound bound;
    int32_t at;  // where the bound lies
    int32_t written;
    int32_t end;
    int32_t spillOpen;
  };
  const Case cases[] = {
      {kMaximum, kLast + 1, 1, 78, 0}, {kMaximum, kLast, -1, 13, 0},
      {kLimit, kLast + 1, 1, 78, 0},   {kLimit, kLast, 1, 78, 1},
      {kCapacity, kLast, 1, 78, 0},    {kCapacity, kLast - 1, -1, 13, 0},
  };
  for (const Case& c : cases) {
    grafik_layers_clear();
    ASSERT_EQ(get_record_adress(1001), 13);
    if (c.bound == kMaximum) state().MaximumAddress = c.at;
    if (c.bound == kLimit) page_.memoryLimit = page_.memoryCapacity = c.at;
    if (c.bound == kCapacity) page_.memoryCapacity = c.at;
    EXPECT_EQ(WriteLine(1, 3, 7.0), c.written) << c.bound << " at " << c.at;
    EXPECT_EQ(get_record_adress(1001), c.end) << c.bound << " at " << c.at;
    EXPECT_EQ(page_.spillOpen, c.spillOpen) << c.bound << " at " << c.at;
    const std::vector<int32_t> all = Walk();
    EXPECT_EQ(all.size(), c.written == 1 ? 1u : 0u) << c.bound << " at " << c.at;
    if (c.written == 1 && !c.spillOpen) {
      EXPECT_EQ(all, std::vector<int32_t>{13});
      const uint8_t* r = page_.data + 13;
      EXPECT_EQ(I16(r), 65);
      EXPECT_EQ(F64(r + 15), 7.0);
      EXPECT_EQ(I16(r + 63), 65);
      EXPECT_EQ(I16(r + 65), 13);  // the terminator behind it
      EXPECT_EQ(r[65 + 3], REC_TERMINATOR);
    }
    // Nothing lies beyond the bound in memory.
    for (int32_t a = std::min(c.at, kLast); a < 400; ++a) ASSERT_EQ(page_.data[a], 0) << c.bound << " at " << a;
    state().MaximumAddress = MAXIMUM_RECORD_ADDRESS;
    page_.memoryCapacity = 400;
  }
}

TEST_F(SpilledBuffer, RecordThatExactlyReachesTheLimitStartsTheSpillFile) {
  // 13 (empty) + 65 + 65 + 65 = 208; the next 4-point polyline (81 bytes) gives
  // need = 208 + 68 + 26 = 302 before the limit is lowered.
  const int32_t limit = 208 + 68 + 26;
  page_.memoryLimit = limit;
  page_.memoryCapacity = limit;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(WriteLine(1, 3), 1);
  ASSERT_EQ(get_record_adress(1001), 208);
  ASSERT_EQ(WriteLine(1, 4, 42.0), 1);
  EXPECT_EQ(page_.spillOpen, 1);
  EXPECT_EQ(page_.memoryLimit, 208);
  std::vector<uint8_t> file(81);
  FILE* f = std::fopen(drive_.Linux("TarvoWin32/Tmp/PlanPage3.Tmp").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fread(file.data(), 1, 81, f), 81u);
  std::fclose(f);
  EXPECT_EQ(I16(file.data()), 81);
  EXPECT_EQ(F64(file.data() + 15), 42.0);
}

TEST_F(SpilledBuffer, CompactionKeepsOrderDropsDeletedAndReturnsToMemory) {
  for (int i = 0; i < 12; ++i) ASSERT_EQ(WriteLine(1, 3, i * 10.0), 1);
  ASSERT_EQ(page_.spillOpen, 1);
  std::vector<int32_t> all = Walk();
  for (int i = 0; i < 12; i += 2) set_record_sign(0, all[i]);
  CommandTypeChange();
  set_record_sign(0, all[11]);
  set_command_arrow();
  EXPECT_EQ(Is_Undo_Command(1), 1);
  grafik_data_order();
  EXPECT_EQ(Is_Undo_Command(1), 0);
  EXPECT_EQ(page_.spillOpen, 0);
  EXPECT_EQ(page_.memoryLimit, 400);
  all = Walk();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(get_record_adress(1001), 13 + 5 * 65);
  for (size_t k = 0; k < all.size(); ++k) {
    set_record_adress(all[k]);
    record_data_read(REC_POLYLINE);
    double pts[6];
    GetLine(nullptr, nullptr, pts);
    EXPECT_EQ(pts[0], (2 * k + 1) * 10.0);
  }
}

TEST_F(SpilledBuffer, CompactionWithRecordsStayingInTheSpillFile) {
  for (int i = 0; i < 20; ++i) ASSERT_EQ(WriteLine(1, 3, i * 1.0), 1);
  std::vector<int32_t> all = Walk();
  set_record_sign(0, all[0]);
  set_record_sign(0, all[15]);
  grafik_data_order();
  EXPECT_EQ(page_.spillOpen, 1);
  all = Walk();
  ASSERT_EQ(all.size(), 18u);
  std::vector<double> firsts;
  for (int32_t a : all) {
    set_record_adress(a);
    record_data_read(REC_POLYLINE);
    double pts[6];
    GetLine(nullptr, nullptr, pts);
    firsts.push_back(pts[0]);
  }
  std::vector<double> expected;
  for (int i = 1; i < 20; ++i)
    if (i != 15) expected.push_back(i);
  EXPECT_EQ(firsts, expected);
}

TEST_F(SpilledBuffer, SpillRecordLargerThanTheRecordBufferIsNotRead) {
  ASSERT_EQ(WriteLine(1, 255), 1);  // 4097 bytes, far beyond 400
  ASSERT_EQ(page_.spillOpen, 1);
  *host_->RecordIoBufferSizeRef = 1000;  // the record buffer as a smaller start-up made it
  SetLine(nullptr, 0, nullptr);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_POLYLINE);
  record_data_read(REC_POLYLINE);
  *host_->RecordIoBufferSizeRef = 20000;
  int32_t n = -1;
  GetLine(nullptr, &n, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "4197", 0), 0);
}

TEST_F(RecordStore, BufferFullAtTheMaximumAddressRefusesTheAppend) {
  WriteLine(1, 2);
  const int32_t end = get_record_adress(1001);
  state().MaximumAddress = end + 50;
  EXPECT_EQ(WriteLine(1, 2), -1);
  EXPECT_EQ(get_record_adress(1001), end);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "megtelt", 0), 0);
  state().MaximumAddress = MAXIMUM_RECORD_ADDRESS;
}

TEST_F(RecordStore, OversizedRecordIsRefusedInsteadOfWrappingItsLength) {
  // A characteristic record whose length word claims more than a record can hold.
  ASSERT_EQ(JellRec_MemLefoglal(), 1);
  const int16_t length = 32760;
  *host_->RecordIoBufferSizeRef = 40000;
  std::memcpy(host_->CharacteristicBuffer, &length, 2);
  const int32_t end = get_record_adress(1001);
  EXPECT_EQ(record_write(REC_CHARACTERISTIC), 0);
  EXPECT_EQ(get_record_adress(1001), end);
  *host_->RecordIoBufferSizeRef = 20000;
}

// Damaged lengths end the walk instead of leading it astray, and compaction leaves a
// damaged buffer as it is.
TEST_F(RecordStore, DamagedLengthsEndTheWalk) {
  const int16_t bad[] = {0, 5, -40, 30000};
  for (int16_t length : bad) {
    grafik_layers_clear();
    WriteLine(1, 2);
    WriteLine(1, 2);
    WriteLine(1, 2);
    std::vector<int32_t> all = Walk();
    ASSERT_EQ(all.size(), 3u);
    uint8_t* r = set_record_adress(all[1]) - 11;
    std::memcpy(r, &length, 2);
    set_record_adress(0);
    const std::vector<int32_t> seen = Walk();
    EXPECT_LE(seen.size(), 2u) << length;
    const int32_t end = get_record_adress(1001);
    set_record_sign(0, all[0]);
    grafik_data_order();
    EXPECT_EQ(get_record_adress(1001), end) << length;
  }
  // A trailing length that does not match its header stops a backward walk.
  grafik_layers_clear();
  WriteLine(1, 2);
  WriteLine(1, 2);
  std::vector<int32_t> all = Walk();
  uint8_t* r = set_record_adress(all[0]) - 11;
  const int16_t wrong = 20;
  std::memcpy(r + 49 - 2, &wrong, 2);
  set_record_adress(get_record_adress(1001));
  EXPECT_EQ(Walk(252, 0), std::vector<int32_t>{all[1]});
}

// A walk under way checks every record it arrives on once: a record damaged ahead of
// it ends the walk there (with the diagnostic box, once a session), and a buffer whose end was moved
// below the record it stands on is not stepped over.
TEST_F(RecordStore, DamageAheadOfARunningWalkIsStillFound) {
  const int16_t bad[] = {0, 5, -40, 30000};
  for (int16_t length : bad) {
    grafik_layers_clear();
    for (int i = 0; i < 8; ++i) WriteLine(1 + i % 2, 2 + i % 3);
    const std::vector<int32_t> all = Walk();
    ASSERT_EQ(all.size(), 8u);
    uint8_t* damaged = set_record_adress(all[5]) - 11;
    const int boxes = MessageBoxes();
    rewind_record();
    std::vector<int32_t> seen;
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(next_record(252, 1), REC_POLYLINE);
      seen.push_back(get_record_adress(1002));
    }
    // The walk stands on the third record, found sound; the sixth is damaged now.
    std::memcpy(damaged, &length, 2);
    uint8_t t = 0;
    while ((t = next_record(252, 1)) != 0) seen.push_back(get_record_adress(1002));
    EXPECT_EQ(seen, std::vector<int32_t>(all.begin(), all.begin() + 5)) << length;
    if (length == bad[0]) {
      EXPECT_EQ(MessageBoxes(), boxes + 1);
    }
  }

  grafik_layers_clear();
  for (int i = 0; i < 4; ++i) WriteLine(1, 3);
  const std::vector<int32_t> all = Walk();
  RecordPosition* pos = DrawingDataAdressExt(nullptr, 0)->position;
  const int32_t end = pos->end;
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_POLYLINE);
  ASSERT_EQ(next_record(252, 1), REC_POLYLINE);
  EXPECT_EQ(get_record_adress(1002), all[1]);
  pos->end = all[2];  // the third record no longer fits before the end
  EXPECT_EQ(next_record(252, 1), 0);
  pos->end = end;
  set_record_adress(all[1]);
  EXPECT_EQ(next_record(252, 1), REC_POLYLINE);
  EXPECT_EQ(get_record_adress(1002), all[2]);
}

TEST_F(RecordStore, StampsKeepTheirCreatorAndMarkLaterChanges) {
  uint8_t user[40] = {};
  const int32_t on = 1;
  std::memcpy(user, &on, 4);
  std::strcpy(reinterpret_cast<char*>(user + 4), "Kovács Éva");
  host_->RecordWriteBlock = user;
  ASSERT_EQ(WriteLine(4, 2), 1);
  const int32_t first = Walk().back();
  const uint8_t* r = RecordBytes(first);
  EXPECT_EQ(I16(r + 9), 90);
  EXPECT_EQ(I16(r), 13 + 90 + 36);
  uint8_t stamp[90];
  ASSERT_EQ(GetRecordOffset(REC_POLYLINE, stamp), 1);
  EXPECT_EQ(stamp[0], 1);
  EXPECT_EQ(stamp[1], 90);
  EXPECT_STREQ(reinterpret_cast<char*>(stamp + 2), "Kovács Éva");
  EXPECT_NE(I32(stamp + 38) | I32(stamp + 42), 0);
  EXPECT_EQ(stamp[46], 0);  // no modifier within the first 100 ms

  // Another user rewrites it later: creator kept, modifier and time set.
  std::strcpy(reinterpret_cast<char*>(user + 4), "Nagy Péter");
  set_record_adress(first);
  record_data_read(REC_POLYLINE);
  Sleep(150);
  ASSERT_EQ(record_write(REC_POLYLINE), 1);
  set_record_adress(Walk().back());
  ASSERT_EQ(GetRecordOffset(REC_POLYLINE, stamp), 1);
  EXPECT_STREQ(reinterpret_cast<char*>(stamp + 2), "Kovács Éva");
  EXPECT_STREQ(reinterpret_cast<char*>(stamp + 46), "Nagy Péter");
  EXPECT_NE(I32(stamp + 82) | I32(stamp + 86), 0);
  EXPECT_EQ(get_record_layer(), 4);
  host_->RecordWriteBlock = nullptr;
}

TEST_F(RecordStore, PasteRecordAppendWritesIntoThePasteBuffer) {
  const int32_t drawingEnd = get_record_adress(1001);
  double pts[4] = {0, 0, 1, 1};
  SetLine(nullptr, 2, pts);
  EXPECT_EQ(PasteRecordAppend(REC_POLYLINE), 1);
  EXPECT_EQ(get_record_adress(1001), 13 + 13 + 36);
  DrawingDataAdress(1);
  EXPECT_EQ(get_record_adress(1001), drawingEnd);
}

TEST_F(RecordStore, LayerClearDeletesOnlyItsLayerAndIsOneUndoStep) {
  WriteLine(1, 2);
  WriteLine(2, 2);
  WriteText(2, "A");
  WriteLine(3, 2);
  grafik_layer_clear(2, 0);
  std::vector<int32_t> left = Walk();
  ASSERT_EQ(left.size(), 2u);
  CommandUndo(1);
  EXPECT_EQ(Walk().size(), 4u);
}

TEST_F(RecordStore, LayerDeletionMovesHigherLayersDown) {
  WriteLine(1, 2, 1.0);
  WriteLine(2, 2, 2.0);
  WriteLine(3, 2, 3.0);
  grafik_layer_clear_completely(2, 0);
  std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), 2u);
  set_record_adress(all[0]);
  EXPECT_EQ(get_record_layer(), 1);
  set_record_adress(all[1]);
  EXPECT_EQ(get_record_layer(), 2);
  record_data_read(REC_POLYLINE);
  double pts[4];
  GetLine(nullptr, nullptr, pts);
  EXPECT_EQ(pts[0], 3.0);
}

// The walks begin behind the record at address 0, whatever its length: a buffer whose
// records were copied in from address 0 (a stored drawing laid in whole, its first record
// at the head) is compacted behind that head, not from the middle of it, so that its end
// still follows its last record and no walk meets a record reaching past the end.
TEST_F(RecordStore, CompactionKeepsAHeadLongerThanAnEmptyRecord) {
  WriteLine(1, 2);
  WriteLine(1, 3);
  WriteLine(1, 4);
  const int32_t end = get_record_adress(1001);
  // The records behind the head and the terminator, laid in from address 0.
  const std::vector<uint8_t> drawing(RecordBytes(13), RecordBytes(13) + end);
  RecordBufferDesc* d = DrawingDataAdressExt(nullptr, 0);
  std::memcpy(d->data, drawing.data(), drawing.size());
  d->position->end = end - 13;
  rewind_record();
  const std::vector<int32_t> before = Walk();
  ASSERT_EQ(before.size(), 2u);
  const int boxes = MessageBoxes();
  set_record_sign(0, before[0]);
  grafik_data_order();
  const std::vector<int32_t> after = Walk();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(I16(RecordBytes(after[0])), I16(drawing.data() + before[1]));
  EXPECT_EQ(get_record_adress(1001), after[0] + I16(RecordBytes(after[0])));
  EXPECT_EQ(MessageBoxes(), boxes);
}

TEST_F(RecordStore, NeverClearedPageBufferWalksToNothingQuietly) {
  RecordBufferDesc page{};
  ASSERT_EQ(LockPageMemoryAll(&page, "Lap", 2, 1000, 0), 0);
  RecordBufferDesc* saved = DrawingDataAdressExt(&page, 1);
  rewind_record();
  EXPECT_EQ(next_record(252, 1), 0);
  EXPECT_EQ(next_record(252, 1), 0);
  EXPECT_EQ(AutomationLogCount(), 0);
  DrawingDataAdressExt(saved, 1);
  UnLockPageMemoryAll(&page);
}

// A page buffer whose memory or undo log cannot be had is refused with its box, and
// nothing it took stays taken; the caller may give the boxes its own texts.
TEST_F(RecordStore, RefusedPageBufferReportsAndGivesItsMemoryBack) {
  struct Case {
    int32_t succeeding;   // allocations that succeed before the failing one
    bool ownTexts;
    const char* box;
  };
  const Case cases[] = {{0, false, "Page Memory Alloc 01"},
                        {0, true, "Lap Alloc 01"},
                        {1, false, "M05 Undo"},   // the memory is had, its undo log is not
                        {1, true, "M05 Undo"}};
  for (const Case& c : cases) {
    AutomationLogClear();
    const size_t alive = MemoryBlocksAlive();
    RecordBufferDesc page{};
    MemoryAllocationFailAfter(c.succeeding);
    const int32_t refused = c.ownTexts ? LockPageMemoryAllExt(&page, "Lap", 5, 70000, 1, "Lap Alloc 01",
                                                              "Lap Lock 02")
                                       : LockPageMemoryAll(&page, "Lap", 5, 70000, 1);
    MemoryAllocationFailAfter(-1);
    EXPECT_EQ(refused, 1) << c.box;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.box, 0), 0) << c.box;
    EXPECT_EQ(MemoryBlocksAlive(), alive) << c.box;
    EXPECT_EQ(page.memoryHandle, nullptr) << c.box;
    EXPECT_EQ(page.ownedUndo, nullptr) << c.box;
  }
}

// A clear leaves nothing of the records before it, whichever way the end moved back
// over them: cleared, compacted, or a buffer left for another and cleared later.
TEST_F(RecordStore, ClearedBufferHoldsNothingBehindItsTerminator) {
  struct Case {
    const char* name;
    void (*moveBack)(RecordStore*);
  };
  const Case cases[] = {
      {"cleared", [](RecordStore*) {}},
      {"compacted", [](RecordStore* t) {
         const std::vector<int32_t> all = t->Walk();
         for (size_t i = 0; i + 1 < all.size(); ++i) set_record_sign(0, all[i]);
         grafik_data_order();
         ASSERT_LT(get_record_adress(1001), 13 + 2 * 65);
       }},
      {"left and compacted", [](RecordStore* t) {
         RecordBufferDesc* drawing = DrawingDataAdress(0);
         t->WriteLine(1, 2);
         DrawingDataAdressExt(drawing, 0);
         const std::vector<int32_t> all = t->Walk();
         for (size_t i = 1; i < all.size(); ++i) set_record_sign(0, all[i]);
         grafik_data_order();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordBufferDesc* d = DrawingDataAdressExt(nullptr, 0);
    grafik_layers_clear();
    for (int i = 0; i < 200; ++i) ASSERT_EQ(WriteLine(1, 3, i), 1);
    c.moveBack(this);
    grafik_layers_clear();
    ASSERT_EQ(get_record_adress(1001), 13);
    const uint8_t* data = d->data;
    const int32_t firstNonZero = static_cast<int32_t>(
        std::find_if(data + 26, data + d->memoryCapacity, [](uint8_t b) { return b != 0; }) - data);
    EXPECT_EQ(firstNonZero, d->memoryCapacity);
  }
}

// A page buffer of many megabytes where a few records are written: neither its making
// nor its clears write the memory the records never reached.
TEST_F(RecordStore, LargePageBufferIsClearedOnlyWhereRecordsWere) {
  constexpr int32_t kBytes = 64 << 20;
  RecordBufferDesc page{};
  ASSERT_EQ(LockPageMemoryAll(&page, "Lap", 4, kBytes, 0), 0);
  RecordBufferDesc* saved = DrawingDataAdressExt(&page, 1);
  grafik_layers_clear();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(WriteLine(1, 3, i), 1);
  const int32_t used = get_record_adress(1001);
  grafik_layers_clear();
  const long pages = ResidentPages(page.data, kBytes);
  ASSERT_GE(pages, 0);
  EXPECT_LT(pages * sysconf(_SC_PAGESIZE), 8 << 20) << "used " << used;
  EXPECT_TRUE(std::all_of(page.data + 26, page.data + used + 13, [](uint8_t b) { return b == 0; }));
  DrawingDataAdressExt(saved, 1);
  UnLockPageMemoryAll(&page);
}

TEST_F(RecordStore, RefusedHostRecordIsNotUsed) {
  WriteLine(1, 2);
  ASSERT_EQ(Is_Undo_Command(1), 1);
  auto other = std::make_unique<ApplDllVezMu>();
  other->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
  std::strcpy(other->VersionText, "V9.10");
  other->InteractionBits = 4;
  EXPECT_EQ(SetSubMainAdress(other.get()), 1);
  EXPECT_EQ(Is_Undo_Command(1), 1);
}

TEST_F(RecordStore, PageAndDrawMemoryBlocks) {
  HGLOBAL h = nullptr;
  void* p = nullptr;
  ASSERT_EQ(LockDrawMemory(&h, &p), 0);
  EXPECT_EQ(static_cast<uint8_t*>(p)[15487], 0);
  UnLockDrawMemory(&h, &p);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(p, nullptr);
}

}  // namespace

namespace {

// Random damage to a buffer's bytes never makes the record functions read or write
// outside it or walk for ever (run under the address sanitizer to see the difference).
TEST_F(SpilledBuffer, RandomDamageIsSurvived) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  SetDbElemHosszEllFlag(1);
  for (int round = 0; round < 200; ++round) {
    grafik_layers_clear();
    for (int i = 0; i < 6; ++i) {
      WriteLine(1 + i % 2, 2 + i, i);
      WriteText(1, "szöveg");
    }
    const int32_t end = get_record_adress(1001);
    const int32_t inMemory = std::min(end, page_.memoryLimit);
    for (int k = 0; k < 4; ++k) page_.data[next() % inMemory] = static_cast<uint8_t>(next());
    if (page_.spillOpen && end > page_.memoryLimit) {
      FILE* f = std::fopen(drive_.Linux("TarvoWin32/Tmp/PlanPage3.Tmp").c_str(), "r+b");
      ASSERT_NE(f, nullptr);
      for (int k = 0; k < 4; ++k) {
        std::fseek(f, static_cast<long>(next() % (end - page_.memoryLimit)), SEEK_SET);
        std::fputc(static_cast<int>(next() & 0xFF), f);
      }
      std::fclose(f);
    }
    rewind_record();
    int steps = 0;
    for (uint8_t t = next_record(252, 1); t != 0 && steps < 1000; t = next_record(252, 1), ++steps) {
      const int32_t at = get_record_adress(1002);
      record_data_read(t);
      set_record_adress(at);
    }
    EXPECT_LT(steps, 1000);
    set_record_adress(get_record_adress(1001));
    steps = 0;
    while (next_record(252, 0) != 0 && steps < 1000) ++steps;
    EXPECT_LT(steps, 1000);
    set_record_sign(0, 13);
    grafik_data_order();
    CommandUndo(1);
  }
}

// A spill file of several hundred kilobytes, written, changed, walked both ways and
// compacted with reads and writes on both sides of the places where the file is read in
// pieces (every 256 KiB); every record must read back as written, and the file itself
// must hold what the records say.
class LargeSpill : public SpilledBuffer {
 protected:
  static constexpr int32_t kPiece = 256 << 10;
  static constexpr int kRecords = 12000;

  // Record i: a text of 6 to 105 characters that names its number.
  static std::string TextOf(int i) {
    char head[16];
    std::snprintf(head, sizeof head, "R%05d", i);
    return std::string(head) + std::string(static_cast<size_t>(i * 7 % 100), static_cast<char>('a' + i % 26));
  }
  // Writes the texts of all records, each on a layer of its own in turn, and gives them.
  std::vector<std::string> WriteAll() {
    std::vector<std::string> texts;
    for (int i = 0; i < kRecords; ++i) {
      texts.push_back(TextOf(i));
      if (WriteText(1 + i % 4, texts.back()) != 1) ADD_FAILURE() << "record " << i << " not written";
    }
    return texts;
  }
  std::string ReadText(int32_t address) {
    set_record_adress(address);
    record_data_read(REC_TEXT);
    char chars[129] = {};
    int32_t n = 0;
    GetText(nullptr, &n, nullptr, chars);
    return std::string(chars, static_cast<size_t>(std::max(0, n)));
  }
  // The file as a reader by its handle finds it: such a reader selects the buffer first.
  std::vector<uint8_t> SpillFileBytes() {
    DrawingDataAdressExt(&page_, 1);
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(drive_.Linux("TarvoWin32/Tmp/PlanPage3.Tmp").c_str(), "rb");
    if (!f) return bytes;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
  }
  // A record's length put into the file by its name, once every record kept behind has
  // reached it, at the record's offset in the file.
  void PutLength(int32_t offset, int16_t length) {
    SpillFileBytes();
    FILE* f = std::fopen(drive_.Linux("TarvoWin32/Tmp/PlanPage3.Tmp").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, SEEK_SET);
    std::fwrite(&length, sizeof length, 1, f);
    std::fclose(f);
  }
  // The records a backward walk from the end and a forward walk return against the
  // texts expected, and each spilled one against the file's own bytes.
  void ExpectRecords(const std::vector<std::string>& expected) {
    set_record_adress(get_record_adress(1001));
    std::vector<std::string> backwards;
    for (uint8_t t = next_record(252, 0); t != 0; t = next_record(252, 0))
      if (t == REC_TEXT) backwards.push_back(ReadText(get_record_adress(1002)));
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected);

    const std::vector<int32_t> walked = Walk();
    ASSERT_EQ(walked.size(), expected.size());
    const std::vector<uint8_t> file = SpillFileBytes();
    for (size_t k = 0; k < walked.size(); ++k) {
      const int32_t a = walked[k];
      ASSERT_EQ(ReadText(a), expected[k]) << k;
      if (a < page_.memoryLimit) continue;
      const size_t at = static_cast<size_t>(a - page_.memoryLimit);
      ASSERT_LE(at + 11 + 46 + expected[k].size(), file.size()) << k;
      EXPECT_EQ(I16(file.data() + at), static_cast<int16_t>(13 + 46 + expected[k].size())) << k;
      EXPECT_EQ(file[at + 8], 1) << k;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + at + 11 + 46), expected[k].size()),
                expected[k])
          << k;
    }
  }
};

TEST_F(LargeSpill, WritesAndReadsAcrossThePiecesOfTheFileAgree) {
  std::vector<std::string> texts;
  for (int i = 0; i < kRecords; ++i) {
    texts.push_back(TextOf(i));
    ASSERT_EQ(WriteText(1 + i % 4, texts.back()), 1) << i;
  }
  ASSERT_GT(get_record_adress(1001) - page_.memoryLimit, 3 * kPiece);
  std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), texts.size());

  // The records that reach over a piece boundary of the file, and their neighbours.
  std::vector<size_t> edges;
  for (size_t k = 0; k + 1 < all.size(); ++k) {
    const int32_t from = (all[k] - page_.memoryLimit) / kPiece;
    const int32_t to = (all[k + 1] - 1 - page_.memoryLimit) / kPiece;
    if (all[k] >= page_.memoryLimit && from != to) edges.push_back(k);
  }
  ASSERT_GE(edges.size(), 3u);

  // Delete each straddling record and the one before it, reading a record far away in
  // between so that the file is read elsewhere; then check, walking backwards from the
  // end, that every record reads as written and the deleted ones are passed over.
  std::vector<bool> live(all.size(), true);
  for (size_t k : edges) {
    set_record_sign(0, all[k]);
    EXPECT_EQ(ReadText(all[(k + all.size() / 2) % all.size()]), texts[(k + all.size() / 2) % all.size()]);
    set_record_sign(0, all[k - 1]);
    EXPECT_EQ(get_record_sign(all[k]), 0);
    live[k] = live[k - 1] = false;
  }
  // Appended records land behind the last piece while the walk reads the first ones.
  EXPECT_EQ(ReadText(all[1]), texts[1]);
  for (int i = kRecords; i < kRecords + 100; ++i) {
    texts.push_back(TextOf(i));
    live.push_back(true);
    ASSERT_EQ(WriteText(2, texts.back()), 1);
    EXPECT_EQ(ReadText(all[static_cast<size_t>(i) % all.size()]), texts[static_cast<size_t>(i) % all.size()]);
  }
  std::vector<std::string> expected;
  for (size_t k = 0; k < texts.size(); ++k)
    if (live[k]) expected.push_back(texts[k]);
  ExpectRecords(expected);

  // Compaction moves the records down the file in pieces of their own; every seventh
  // record deleted besides.
  all = Walk();
  std::vector<std::string> kept;
  for (size_t k = 0; k < all.size(); ++k) {
    if (k % 7 == 3) set_record_sign(0, all[k]);
    else kept.push_back(expected[k]);
  }
  grafik_data_order();
  ASSERT_EQ(page_.spillOpen, 1);
  ExpectRecords(kept);
  // One small gap near the start: nearly every record moves down by a few bytes only,
  // so the pieces read from the file hold records just moved.
  set_record_sign(0, Walk()[1]);
  kept.erase(kept.begin() + 1);
  grafik_data_order();
  ExpectRecords(kept);
  // And the compacted buffer takes further records.
  ASSERT_EQ(WriteText(1, "utana"), 1);
  kept.push_back("utana");
  ExpectRecords(kept);
}

// The walk over every record reads the spill file's headers where they lie in the
// window and loads the next piece where they leave it: runs of deleted records longer
// than a few kilobytes, wherever the pieces happen to end, are passed over in each
// piece and across their edges, and the walk then stops on the live record behind them
// and no other.
TEST_F(LargeSpill, DeletedRunsAcrossThePiecesOfTheWindowArePassedOver) {
  const std::vector<std::string> texts = WriteAll();
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), texts.size());
  // Runs of 60 records (about 6 KB) deleted, every other run, and the last record too.
  std::vector<std::string> expected;
  for (size_t k = 0; k < all.size(); ++k) {
    if ((k / 60) % 2 == 1 || k + 1 == all.size()) set_record_sign(0, all[k]);
    else expected.push_back(texts[k]);
  }
  ExpectRecords(expected);
  EXPECT_EQ(MessageBoxes(), 0);
}

// Between two steps of a walk in the spill file a module may move the bounds the step
// holds the next record to, or change the records ahead: the next step sees each change
// as the general walk would, wherever the walk stands in the file.
TEST_F(LargeSpill, TheStepInTheSpillFileSeesWhatChangedSinceTheLastOne) {
  const std::vector<std::string> texts = WriteAll();
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), texts.size());
  ASSERT_LT(all[2], page_.memoryLimit + 1000);
  RecordPosition* pos = page_.position;
  const int32_t end = pos->end;
  enum Change { kMaximumOnNext, kMaximumBehindNext, kEndCutsNext, kGroupSkip, kNextDeleted };
  // What the step from record k gives: the record k + taken, or the walk's end (0).
  const struct {
    Change change;
    size_t taken;
  } cases[] = {{kMaximumOnNext, 0}, {kMaximumBehindNext, 1}, {kEndCutsNext, 0}, {kGroupSkip, 1}, {kNextDeleted, 2}};
  for (const size_t k : {size_t{2}, all.size() / 3, all.size() / 2, all.size() - 3}) {
    for (const auto& c : cases) {
      rewind_record();
      while (get_record_adress(1002) != all[k]) ASSERT_NE(next_record(252, 1), 0) << k;
      switch (c.change) {
        case kMaximumOnNext: state().MaximumAddress = all[k + 1]; break;
        case kMaximumBehindNext: state().MaximumAddress = all[k + 1] + 1; break;
        case kEndCutsNext: pos->end = all[k + 2] - GRAFIK_RECORD_OVERHEAD - 1; break;
        case kGroupSkip: host_->GroupSkipMode = 1; break;
        case kNextDeleted:
          set_record_sign(0, all[k + 1]);
          set_record_adress(all[k]);
          break;
      }
      const uint8_t type = next_record(252, 1);
      if (c.taken == 0) {
        EXPECT_EQ(type, 0) << k << " " << c.change;
      } else {
        EXPECT_EQ(type, REC_TEXT) << k << " " << c.change;
        EXPECT_EQ(get_record_adress(1002), all[k + c.taken]) << k << " " << c.change;
        EXPECT_EQ(get_record_layer(), 1 + (k + c.taken) % 4) << k << " " << c.change;
      }
      state().MaximumAddress = MAXIMUM_RECORD_ADDRESS;
      pos->end = end;
      host_->GroupSkipMode = 0;
      if (c.change == kNextDeleted) set_record_sign(1, all[k + 1]);
    }
  }
  ExpectRecords(texts);
}

// A length damaged in the spill file, further on than the window the walk starts in,
// ends the walk on the record before it: the step that reads it where the window holds
// it finds it unsound (too short, or reaching past the terminator) and passes it on.
TEST_F(LargeSpill, DamageAheadInTheSpillFileEndsTheWalkThere) {
  WriteAll();
  const std::vector<int32_t> all = Walk();
  ASSERT_EQ(all.size(), static_cast<size_t>(kRecords));
  // A record whose damaged length of 30000 reaches past the terminator.
  const size_t k = static_cast<size_t>(
      std::find_if(all.begin(), all.end(), [&](int32_t a) { return a > page_.position->end - 20000; }) - all.begin());
  ASSERT_GT(all[k] - page_.memoryLimit, 3 * kPiece);
  const int32_t offset = all[k] - page_.memoryLimit;
  const int16_t sound = I16(SpillFileBytes().data() + offset);
  for (const int16_t length : {int16_t{0}, int16_t{5}, int16_t{-40}, int16_t{30000}}) {
    PutLength(offset, length);
    EXPECT_EQ(Walk(), std::vector<int32_t>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k))) << length;
    PutLength(offset, sound);
  }
  EXPECT_EQ(Walk(), all);
}

// A module may move the memory limit while the spill file is open, to -1 as to any
// other value: a cursor made current by its address is checked before a walk steps from
// it, whatever the limit, so that a length leading back onto the record before it ends
// the walk there instead of stepping backwards.
TEST_F(LargeSpill, ACursorMadeCurrentIsCheckedWhateverTheLimit) {
  const std::vector<std::string> texts = WriteAll();
  const std::vector<int32_t> all = Walk();
  const int32_t limit = page_.memoryLimit;
  // A record in the middle of a piece of the file, so that the window that holds it
  // holds the record before it too.
  size_t k = all.size() / 2;
  while ((all[k - 1] - limit) % kPiece < 4096 || (all[k] - limit) % kPiece > kPiece - 4096) ++k;
  const int32_t offset = all[k] - limit;
  const int16_t sound = I16(SpillFileBytes().data() + offset);
  PutLength(offset, static_cast<int16_t>(all[k - 1] - all[k]));
  for (const int32_t moved : {limit, 0, -1}) {
    page_.memoryLimit = moved;
    // The record's address under the moved limit: the same place in the file.
    ASSERT_NE(set_record_adress(offset + moved), nullptr) << moved;
    EXPECT_EQ(next_record(252, 1), 0) << moved;
    EXPECT_NE(get_record_adress(1002), all[k - 1] - limit + moved) << moved;
    page_.memoryLimit = limit;
  }
  PutLength(offset, sound);
  ExpectRecords(texts);
}

// A spill file grows ahead of the records in zeroed pieces, but what a module writes by
// the file's handle (as the clipboards and the drawing load put a buffer's tail there)
// may already reach beyond them: the appends after it, and the pieces they grow, keep
// every byte so written.
TEST_F(LargeSpill, RecordsWrittenByTheSpillHandleSurviveTheFileGrowing) {
  std::vector<std::string> texts;
  for (int i = 0; i < kRecords; ++i) {
    texts.push_back(TextOf(i));
    ASSERT_EQ(WriteText(1 + i % 4, texts.back()), 1) << i;
  }
  const int32_t fill = page_.memoryLimit;
  const int32_t end = get_record_adress(1001);
  ASSERT_GT(end - fill, 1 << 20);  // the tail reaches beyond the first piece of growth
  const std::vector<uint8_t> memory(page_.data, page_.data + fill);
  std::vector<uint8_t> tail = SpillFileBytes();
  tail.resize(static_cast<size_t>(end + GRAFIK_RECORD_OVERHEAD - fill));

  // The tail put back as a module puts it: into a new spill file, through its handle.
  grafik_layers_clear();
  std::memcpy(page_.data, memory.data(), memory.size());
  page_.memoryLimit = fill;
  ASSERT_GE(CreateTmpFile(), 0);
  DWORD written = 0;
  ASSERT_NE(SetFilePointer(page_.spillHandle, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  ASSERT_TRUE(WriteFile(page_.spillHandle, tail.data(), static_cast<DWORD>(tail.size()), &written, nullptr));
  ASSERT_EQ(written, tail.size());
  page_.position->end = end;
  page_.position->current = 0;
  rewind_record();

  // Appends until the file has grown by another piece behind the bytes written.
  while (get_record_adress(1001) - fill < static_cast<int32_t>(tail.size()) + (1 << 20)) {
    texts.push_back(TextOf(static_cast<int>(texts.size())));
    ASSERT_EQ(WriteText(2, texts.back()), 1);
  }
  ExpectRecords(texts);
  EXPECT_EQ(MessageBoxes(), 0);
}

// Appends into the spill file are kept behind and written in large pieces: the walk
// reads them at once, a reader by the file's handle finds them once it selected the
// buffer, and a piece the file refuses (here: the process may not make files larger)
// fails the append that needs it, keeps every record appended before it, and reaches
// the file whole once the file takes it.
TEST_F(LargeSpill, AppendsKeptBehindReachTheFileAndARefusedPieceLosesNoRecord) {
  std::vector<std::string> texts;
  for (int i = 0; i < 2000; ++i) {
    texts.push_back(TextOf(i));
    ASSERT_EQ(WriteText(1 + i % 4, texts.back()), 1) << i;
  }
  ASSERT_GT(get_record_adress(1001), page_.memoryLimit);
  EXPECT_EQ(ReadText(Walk().back()), texts.back());
  DrawingDataAdressExt(&page_, 1);
  const int32_t end = get_record_adress(1001);
  std::vector<char> last(texts.back().size());
  DWORD got = 0;
  ASSERT_NE(SetFilePointer(page_.spillHandle, end - page_.memoryLimit - static_cast<LONG>(last.size()) - 2,
                           nullptr, FILE_BEGIN),
            INVALID_SET_FILE_POINTER);
  ASSERT_TRUE(ReadFile(page_.spillHandle, last.data(), static_cast<DWORD>(last.size()), &got, nullptr));
  EXPECT_EQ(std::string(last.data(), got), texts.back());

  const std::string path = drive_.Linux("TarvoWin32/Tmp/PlanPage3.Tmp");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit capped = old;
  capped.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(path));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &capped), 0);
  int refused = -1;
  for (int i = 2000; i < 60000 && refused < 0; ++i) {
    const std::string text = TextOf(i);
    const int32_t before = get_record_adress(1001);
    if (WriteText(2, text) == 1) {
      texts.push_back(text);
    } else {
      refused = i;
      EXPECT_EQ(get_record_adress(1001), before);  // the buffer did not take it
    }
  }
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  std::signal(SIGXFSZ, SIG_DFL);
  ASSERT_GE(refused, 0);
  ExpectRecords(texts);
  ASSERT_EQ(WriteText(2, "utana"), 1);
  texts.push_back("utana");
  ExpectRecords(texts);
}

// A module that gives its buffer back may close the spill file by its handle while
// appends are still kept behind for it: that file is gone, and the appends into the
// next spill file go on.
TEST_F(LargeSpill, AFileClosedByItsHandleHoldsUpNoLaterAppend) {
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(WriteText(1, TextOf(i)), 1) << i;
  ASSERT_EQ(page_.spillOpen, 1);
  ASSERT_TRUE(CloseHandle(page_.spillHandle));
  page_.spillHandle = INVALID_HANDLE_VALUE;
  page_.spillOpen = 0;
  grafik_layers_clear();
  std::vector<std::string> texts;
  for (int i = 0; i < 2000; ++i) {
    texts.push_back(TextOf(i + 7));
    ASSERT_EQ(WriteText(2, texts.back()), 1) << i;
  }
  ASSERT_EQ(page_.spillOpen, 1);
  ExpectRecords(texts);
}

}  // namespace
