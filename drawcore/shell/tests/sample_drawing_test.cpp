// The installation's sample drawing: the shipped file is what the generator writes,
// loading it gives back every record, layer, text and the picture the generator wrote,
// a copy saved under another name loads the same again, and damaged copies of it are
// refused whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "db_elem.h"
#include "drawing_file.h"
#include "drawing_settings.h"
#include "grafik_record.h"
#include "picture.h"
#include "record_api.h"
#include "sample_drawing.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector and no error, so two missing files would
// compare equal. Tests that compare files or work files therefore check a size or emptiness first
// where that could hide a failure.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// One live record of the drawing buffer, whole.
struct Record {
  // Kept for going back to the record with set_record_adress. It takes no part in the comparison,
  // since a load may place an equal record elsewhere in the buffer.
  int32_t address;
  uint8_t type;
  Bytes bytes;
  bool operator==(const Record& o) const { return type == o.type && bytes == o.bytes; }
};

// googletest finds this by its name and signature when a comparison of records fails. It prints
// the size in place of the contents, which would swamp the message.
void PrintTo(const Record& r, std::ostream* os) {
  *os << "type " << int(r.type) << " at " << r.address << ", " << r.bytes.size() << " bytes";
}

class SampleDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    // Set before the base starts and before any record is made: the built drawing is compared with
    // the shipped file byte for byte, so the time in its stamps must not follow the clock.
    setenv("TARVO_STAMP_EPOCH", kSampleStampEpoch, 1);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Drawings"));
    host_ = std::make_unique<ApplDllVezMu>();
    ASSERT_TRUE(SampleBaseStart(host_.get()));
  }
  // The base is shut down while host_ still exists; the record and the drive are destroyed later,
  // with the fixture.
  void TearDown() override {
    SystemShutdown();
    unsetenv("TARVO_STAMP_EPOCH");
  }

  // Loading and saving take no path argument; they work from the host record. The three fields are
  // set together so that folder, name and full path always agree.
  void Name(const std::string& file) {
    std::snprintf(host_->DrawingFolder, sizeof host_->DrawingFolder, "C:\\TarvoWin32\\Drawings\\");
    std::snprintf(host_->DrawingFileName, sizeof host_->DrawingFileName, "%s", file.c_str());
    std::snprintf(host_->DrawingPath, sizeof host_->DrawingPath, "C:\\TarvoWin32\\Drawings\\%s",
                  file.c_str());
  }
  std::string Linux(const std::string& file) { return drive_.Linux("TarvoWin32/Drawings/" + file); }

  // Leaves the drawing open under the new name and returns what reached the disk, read back
  // through the Linux path of the same file.
  Bytes Save(const std::string& file) {
    Name(file);
    EXPECT_EQ(SaveDrawingData(), 0);
    return ReadBytes(Linux(file));
  }
  // The result is not handed on. Callers judge a load by the message boxes, the records and the
  // name left in the host record.
  void Load(const std::string& file) {
    Name(file);
    LoadDrawingData();
  }
  // Works on a copy, so a later save cannot touch the shipped file. Overwriting is allowed because
  // a test may already have saved its own Minta.Raj.
  void LoadShipped() {
    std::filesystem::copy_file(SAMPLE_DRAWING_SHIPPED, Linux("Minta.Raj"),
                               std::filesystem::copy_options::overwrite_existing);
    Load("Minta.Raj");
  }

  // Walks the buffer from the start and copies each record out, so the list stays valid after the
  // buffer is cleared or loaded again. The walk moves the current record; callers must set it
  // again before reading one.
  std::vector<Record> Records() {
    std::vector<Record> out;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      // Skipped, so that two buffers differing just in their empty records compare equal.
      if (t == REC_EMPTY) continue;
      const int32_t at = get_record_adress(1002);
      // set_record_adress returns the place behind the header, so the header size is taken off to
      // reach the record's first byte. The 16-bit length found there covers the header too, and
      // the copy is therefore the whole record.
      const uint8_t* record = set_record_adress(at) - sizeof(GrafikRecord);
      int16_t length = 0;
      std::memcpy(&length, record, 2);
      out.push_back({at, t, Bytes(record, record + length)});
    }
    return out;
  }

  // The raw image of the structure, so a change in any field shows without naming the fields here.
  Bytes Settings() {
    const auto* d = reinterpret_cast<const uint8_t*>(host_->DrawingSettingsRecord);
    return Bytes(d, d + sizeof(DrawingSettings));
  }

  // The work file bears the picture's name with its last character replaced by an underscore: a
  // name ending in "abc" would end in "ab_".
  std::string WorkFilePath() {
    std::string name = kSamplePictureName;
    name.back() = '_';
    return drive_.Linux("TarvoWin32/Tmp/" + name);
  }
  Bytes WorkFile() { return ReadBytes(WorkFilePath()); }

  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};

TEST_F(SampleDrawingTest, TheShippedSampleIsTheGeneratorsOutput) {
  ASSERT_TRUE(SampleDrawingBuild());
  const Bytes made = Save("Minta.Raj");
  // Guards the comparisons below against an empty result, which would equal a sample file that
  // could not be read.
  ASSERT_GT(made.size(), 10000u);
  EXPECT_EQ(made, ReadBytes(SAMPLE_DRAWING_SHIPPED))
      << "renew the sample: sample_drawing_gen root/TarvoWin32/Drawings/Minta.Raj";
  EXPECT_EQ(made, ReadBytes(SAMPLE_DRAWING_BUILT)) << "the generator program wrote another drawing";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(SampleDrawingTest, LoadingGivesBackEveryRecordTheGeneratorWrote) {
  ASSERT_TRUE(SampleDrawingBuild());
  // As the generator leaves the drawing: saved, which stores the grid steps.
  Save("Minta.Raj");
  const std::vector<Record> written = Records();
  const Bytes settings = Settings();
  const Bytes picture = WorkFile();
  // Without this, a picture that was never unpacked would match its own absence at the end of the
  // test.
  ASSERT_FALSE(picture.empty());

  // The picture must come back from the file's picture section.
  all_grafik_layers_clear();
  // Left in place, the old work file would satisfy the last comparison even if the load unpacked
  // nothing.
  std::filesystem::remove(WorkFilePath());
  LoadShipped();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  const std::vector<Record> loaded = Records();
  EXPECT_EQ(loaded, written);
  EXPECT_EQ(Settings(), settings);
  EXPECT_EQ(WorkFile(), picture);
}

TEST_F(SampleDrawingTest, TheSampleHoldsEveryRecordTypeOnItsNamedLayers) {
  LoadShipped();
  const std::vector<Record> records = Records();
  std::map<uint8_t, int> count;
  for (const Record& r : records) ++count[r.type];
  for (uint8_t type : {REC_POINT_SYMBOL, REC_POLYLINE, REC_ARC, REC_SYMBOL, REC_TEXT,
                       REC_FILLED_POLYLINE, REC_FILLED_ARC, REC_PICTURE, REC_ELLIPSE,
                       REC_FILLED_ELLIPSE, REC_CHARACTERISTIC, REC_GROUP_START, REC_GROUP_END})
    EXPECT_GT(count[type], 0) << "record type " << int(type);
  EXPECT_EQ(count[REC_GROUP_START], 1);
  EXPECT_EQ(count[REC_PICTURE], 1);

  const DrawingSettings& d = *host_->DrawingSettingsRecord;
  const struct {
    const char* name;
    int16_t state;
  } layers[] = {{"Keret"_cp, 1},   {"Fővonal"_cp, 1},  {"Készülékek"_cp, 1},
                {"Feliratok"_cp, 1}, {"Kitöltés"_cp, 2}, {"Kép"_cp, 1}};
  // The names are indexed from 0 while records number their layers from 1: Names[0], "Keret",
  // belongs to layer 1.
  for (size_t i = 0; i < std::size(layers); ++i) {
    EXPECT_STREQ(d.Layers.Names[i], layers[i].name);
    EXPECT_EQ(d.Layers.States[i], layers[i].state) << layers[i].name;
  }
  EXPECT_STREQ(d.Layers.Names[6], "");
  EXPECT_STREQ(d.Title, "20/0,4 kV-os transzformátorállomás"_cp);
  EXPECT_EQ(d.PaperWidth, 420);
  EXPECT_EQ(d.PaperHeight, 297);

  // Every record lies on a named layer; texts come at several angles and alignments.
  std::set<int> layersUsed, angles, alignments;
  std::set<std::string> texts;
  std::set<int32_t> lineTypes, colours;
  for (const Record& r : records) {
    // Byte 2, directly behind the 16-bit length, is the record's layer number.
    layersUsed.insert(r.bytes[2]);
    // GetText and GetLine take no address; they deliver the current record. It must be selected
    // and read in by its type first.
    set_record_adress(r.address);
    record_data_read(r.type);
    if (r.type == REC_TEXT) {
      TextAttrib a{};
      int32_t n = 0;
      double at[2];
      char chars[129] = {};
      GetText(&a, &n, at, chars);
      // The text is cut by the returned count, not by a terminating zero.
      texts.insert(std::string(chars, static_cast<size_t>(n)));
      angles.insert(static_cast<int>(a.angle));
      alignments.insert(a.alignment);
    } else if (r.type == REC_POLYLINE) {
      LineAttrib a{};
      int32_t n = 0;
      // Room for 256 points of two coordinates each. GetLine is not told this limit, so polylines
      // added to the sample must stay within it.
      static double points[2 * 256];
      GetLine(&a, &n, points);
      lineTypes.insert(a.lineType);
      colours.insert(a.color);
    }
  }
  EXPECT_EQ(layersUsed, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(angles, (std::set<int>{0, 15, 90, 270}));
  EXPECT_GE(alignments.size(), 6u);
  for (const char* text : {"20/0,4 kV-os transzformátorállomás"_cp.c_str(), "Jelmagyarázat"_cp.c_str(),
                           "Világítási elosztó"_cp.c_str(), "T1"_cp.c_str(), "KIVITELI TERV"_cp.c_str()})
    EXPECT_EQ(texts.count(text), 1u) << text;
  EXPECT_GE(colours.size(), 4u);
  EXPECT_TRUE(lineTypes.count(0) && lineTypes.count(1));
  // The set holds each line type once, so this asks for six different types from 32 upwards, not
  // six polylines.
  EXPECT_GE(std::count_if(lineTypes.begin(), lineTypes.end(), [](int32_t t) { return t >= 32; }), 6);

  // The transformer group: its data, and a length that reaches exactly its group end.
  const int32_t group = DbElemFindByName("T1", 0);
  ASSERT_NE(group, 0);
  ASSERT_EQ(DbElemReadAt(group), 1);
  EXPECT_EQ(JellCount(), 6);
  char value[64] = {};
  EXPECT_GT(JellOlvAdat_Nev("Névleges teljesítmény"_cp, reinterpret_cast<uint8_t*>(value), sizeof value), 0);
  EXPECT_STREQ(value, "630 kVA");
  int32_t total = 0;
  const uint8_t* start = set_record_adress(group);
  // The group's length is the first field behind the stamp. It runs from the first byte of the
  // group start to the last byte of the group end, so with a length of 1000 the group end is
  // looked for at group + 983.
  std::memcpy(&total, start + STAMP_BLOCK_SIZE, 4);
  EXPECT_EQ(get_record_type(group + total - 17), REC_GROUP_END);

  // The picture loads from the section the file carries.
  for (const Record& r : records) {
    if (r.type != REC_PICTURE) continue;
    set_record_adress(r.address);
    record_data_read(REC_PICTURE);
    const int32_t slot = BitmapMemInd(1);
    ASSERT_GE(slot, 0);
    int32_t width = 0, height = 0;
    BitmapMemSize(slot, &width, &height);
    EXPECT_EQ(width, kSamplePictureWidth);
    EXPECT_EQ(height, kSamplePictureHeight);
  }
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(SampleDrawingTest, EveryRecordCarriesTheDesignersStamp) {
  LoadShipped();
  FILETIME when{};
  // FILETIME counts steps of 100 ns from 1601, the epoch seconds from 1970. The constant is the
  // distance between the two, and each second adds 10000000 steps: epoch 1 gives
  // 116444736010000000.
  const uint64_t ticks = 116444736000000000ull + std::stoull(kSampleStampEpoch) * 10000000ull;
  when.dwLowDateTime = static_cast<DWORD>(ticks);
  when.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  for (const Record& r : Records()) {
    set_record_adress(r.address);
    uint8_t stamp[90];
    // A group end has no stamp block, and 0 is the right answer for it.
    if (r.type == REC_GROUP_END) {
      EXPECT_EQ(GetRecordOffset(r.type, stamp), 0);
      continue;
    }
    ASSERT_EQ(GetRecordOffset(r.type, stamp), 1) << int(r.type) << " at " << r.address;
    const auto& s = *reinterpret_cast<const StampBlock*>(stamp);
    EXPECT_STREQ(s.creator, "nagy.eva");
    EXPECT_EQ(std::memcmp(s.created, &when, 8), 0);
    // Empty because no record was changed after it was made; loading must not count as a change.
    EXPECT_STREQ(s.modifier, "");
  }
}

TEST_F(SampleDrawingTest, ACopySavedUnderAnotherNameLoadsTheSame) {
  LoadShipped();
  const std::vector<Record> records = Records();
  const Bytes settings = Settings();
  const Bytes copy = Save("Masolat.Raj");
  // This also shows that the file does not carry its own name: the copy matches although it was
  // saved under another.
  EXPECT_EQ(copy, ReadBytes(SAMPLE_DRAWING_SHIPPED)) << "loading and saving changes nothing";

  // Emptied first, so that the records compared below can come from nowhere but the copy.
  all_grafik_layers_clear();
  Load("Masolat.Raj");
  EXPECT_EQ(Records(), records);
  EXPECT_EQ(Settings(), settings);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

// Searches binary data, zeros included. A marker that ends in a zero must be passed with its
// length, or the zero is lost. Gives npos when nothing is found.
size_t Find(const Bytes& b, const std::string& text, size_t from = 0) {
  const std::string all(b.begin(), b.end());
  return all.find(text, from);
}

// Overwrites in place and never lengthens the file. Copying bytes allows odd offsets; the caller
// names T to fix the width written and keeps the offset inside the vector.
template <typename T>
void PutAt(Bytes& b, size_t offset, T value) {
  std::memcpy(b.data() + offset, &value, sizeof value);
}

template <typename T>
T At(const Bytes& b, size_t offset) {
  T value;
  std::memcpy(&value, b.data() + offset, sizeof value);
  return value;
}

// Damage that leaves the record chain walkable but a record at odds with its type's
// layout, a group that its length does not close, or a picture that is not a QvHuf
// file: the copy is refused whole with the damage question, the drawing open before
// stays, and the next save writes nothing of the copy.
TEST_F(SampleDrawingTest, DamagedCopiesAreRefusedWholeAndNeverSavedBack) {
  ASSERT_TRUE(SampleDrawingBuild());
  const Bytes good = Save("Minta.Raj");
  // The marker is 13 characters and its closing zero, so 14 bytes on stands the section's length.
  const size_t lengthWord = Find(good, std::string("<Grafik_Data>\0", 14)) + 14;
  const size_t data = lengthWord + 4 + 6;  // behind the length and the version

  // The file offset of the first live record of a type in the sample; every record of
  // the sample carries the designer's stamp, except the group end.
  auto first = [&](uint8_t type) -> size_t {
    // Steps from header to header by the record length, the same chain that a reader of the file
    // follows.
    for (size_t at = data; at < data + At<int32_t>(good, lengthWord);) {
      const auto h = At<GrafikRecord>(good, at);
      if (h.type == type && h.live) return at;
      at += static_cast<size_t>(h.length);
    }
    ADD_FAILURE() << "no record of type " << int(type);
    // The failure is already recorded; this merely gives the caller an offset inside the file.
    return data;
  };
  const size_t polyline = first(REC_POLYLINE);
  const size_t text = first(REC_TEXT);
  const size_t groupStart = first(REC_GROUP_START);
  const size_t groupEnd = first(REC_GROUP_END);
  const size_t characteristic = first(REC_CHARACTERISTIC);
  // Where the type's own data begins in a stamped record. A group end has no stamp, so its data
  // begins right behind the header and this offset does not apply to it.
  const size_t payload = sizeof(GrafikRecord) + STAMP_BLOCK_SIZE;
  const size_t picture = Find(good, std::string("BITMAP_FILEV\0", 13));
  ASSERT_EQ(At<int16_t>(good, polyline + offsetof(GrafikRecord, stampSize)), STAMP_BLOCK_SIZE);
  ASSERT_NE(picture, std::string::npos);

  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // No case touches a record's length word or the size of the file. The counts raised with ++
  // change their low byte, claiming one item more than the record has room for. In the picture
  // section the data length stands at 39 and the data at 43, four bytes on; "QvXuf" replaces a
  // signature of equal length, so nothing behind it moves.
  const Case cases[] = {
      {"a record of type 77", [&](Bytes& b) { b[polyline + offsetof(GrafikRecord, type)] = 77; }},
      {"a stamp size of 30000",
       [&](Bytes& b) { PutAt<int16_t>(b, polyline + offsetof(GrafikRecord, stampSize), 30000); }},
      {"no stamp size on a stamped record",
       [&](Bytes& b) { PutAt<int16_t>(b, text + offsetof(GrafikRecord, stampSize), 0); }},
      {"a stamp block without its marker", [&](Bytes& b) { b[polyline + sizeof(GrafikRecord)] = 7; }},
      {"a polyline count past its record", [&](Bytes& b) { ++b[polyline + payload]; }},
      {"a polyline of one point", [&](Bytes& b) { b[polyline + payload] = 1; }},
      {"a text count past its record", [&](Bytes& b) { ++b[text + payload]; }},
      {"a characteristic length past its record",
       [&](Bytes& b) { PutAt<int16_t>(b, characteristic + payload, At<int16_t>(b, characteristic + payload) + 1); }},
      {"a live flag of 2", [&](Bytes& b) { b[text + offsetof(GrafikRecord, live)] = 2; }},
      {"a terminator before the end", [&](Bytes& b) { b[text + offsetof(GrafikRecord, type)] = REC_TERMINATOR; }},
      {"a group length pointing into a record",
       [&](Bytes& b) { PutAt<int32_t>(b, groupStart + payload, At<int32_t>(b, groupStart + payload) - 5); }},
      {"a group length of 0x7FFFFFFF", [&](Bytes& b) { PutAt<int32_t>(b, groupStart + payload, 0x7FFFFFFF); }},
      {"a group end length leading into a record",
       [&](Bytes& b) { PutAt<int32_t>(b, groupEnd + sizeof(GrafikRecord), At<int32_t>(b, groupEnd + sizeof(GrafikRecord)) + 1); }},
      {"a group never closed", [&](Bytes& b) { b[groupEnd + offsetof(GrafikRecord, live)] = 0; }},
      {"a group end outside any group", [&](Bytes& b) { b[groupStart + offsetof(GrafikRecord, live)] = 0; }},
      {"a group item count beyond its items",
       [&](Bytes& b) { PutAt<int16_t>(b, groupStart + payload + 6, At<int16_t>(b, groupStart + payload + 6) + 1); }},
      {"picture data that is not a QvHuf file", [&](Bytes& b) { std::memcpy(&b[picture + 43], "QvXuf", 5); }},
      {"picture data past the end of the file",
       [&](Bytes& b) { PutAt<int32_t>(b, picture + 39, At<int32_t>(b, picture + 39) + 100); }},
  };

  // The state every refused load must leave untouched: the drawing built above, open as Minta.Raj.
  const std::vector<Record> records = Records();
  const Bytes settings = Settings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = good;
    c.damage(damaged);
    // Proves that the damage changed something; otherwise the case would be testing the sound
    // file.
    ASSERT_NE(damaged, good);
    {
      // The inner block closes the stream, so the whole file is on disk before it is loaded.
      std::ofstream out(Linux("Serult.Raj"), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    }
    AutomationLogClear();
    Load("Serult.Raj");
    const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0);
    EXPECT_GE(box, 0);
    // Searching on from behind the first box proves that the user is asked once, not once per
    // fault found.
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, box + 1), -1);
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(Settings(), settings);
    // Load had already put Serult.Raj into the host record, so the refusal has to restore the
    // earlier name.
    EXPECT_STREQ(host_->DrawingFileName, "Minta.Raj");
    // The save that follows is of the drawing that stayed, under its own name.
    EXPECT_EQ(SaveDrawingData(), 0);
    // The save above goes without Name(), so the path left in the host record decides where it
    // lands. Had the refused name remained, this file would have been overwritten.
    EXPECT_EQ(ReadBytes(Linux("Serult.Raj")), damaged);
    EXPECT_EQ(ReadBytes(Linux("Minta.Raj")), good);
  }

  // A group length that leads to the first byte of another record is left to the walk,
  // which asks before it repairs the group: such a copy loads.
  size_t member = groupStart;
  // Ends with member at the last record before the group end.
  for (size_t at = groupStart; at < groupEnd; at += static_cast<size_t>(At<int16_t>(good, at))) member = at;
  Bytes stale = good;
  // With the group start at 1000, the last member at 1900 and the group end at 2000, the length
  // becomes 900 plus the size of a group end instead of 1000 plus it. Stepping back that size from
  // the group's end then meets the start of a real record, but of the wrong one. The refused case
  // with 5 taken off lands inside a record instead.
  PutAt<int32_t>(stale, groupStart + payload, static_cast<int32_t>(member + GROUP_END_RECORD_SIZE - groupStart));
  {
    std::ofstream out(Linux("Elavult.Raj"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(stale.data()), static_cast<std::streamsize>(stale.size()));
  }
  AutomationLogClear();
  Load("Elavult.Raj");
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  // The new name stays, which tells an accepted load from a refused one.
  EXPECT_STREQ(host_->DrawingFileName, "Elavult.Raj");

  // The sound file itself still loads, without a word.
  AutomationLogClear();
  // Clears what the previous copy left, so the records compared at the end are those of the sound
  // file.
  grafik_layers_clear();
  Load("Minta.Raj");
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  EXPECT_EQ(Records(), records);
}

}  // namespace
