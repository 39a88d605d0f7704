// Drawing files: sections written byte for byte and read back identically, older
// layouts converted, damaged files refused without touching the drawing, and saves
// that replace the earlier file only when complete.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_file.h"
#include "drawing_fixture.h"
#include "drawing_name.h"
#include "file_bytes.h"
#include "drawing_settings.h"
#include "drawing_size.h"
#include "plan_page_file.h"
#include "text_draw.h"
#include "win32_automation.h"

namespace {

using Bytes = std::vector<uint8_t>;

int g_YesNoAnswer = IDYES;
int AnswerQuestions(const char*, const char*, UINT type, void*) {
  return (type & 7) == MB_YESNO || (type & 7) == MB_YESNOCANCEL ? g_YesNoAnswer : 0;
}

template <typename T>
void Put(Bytes& b, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  b.insert(b.end(), p, p + sizeof value);
}

void PutText(Bytes& b, const char* text, size_t size) {
  Bytes field(size, 0);
  std::memcpy(field.data(), text, std::min(size, std::strlen(text)));
  b.insert(b.end(), field.begin(), field.end());
}

void PutSection(Bytes& b, const char* tag, int32_t length, const char* version) {
  PutText(b, tag, 14);
  Put(b, length);
  PutText(b, version, 6);
}

// Offset of a section's length word, or npos.
size_t FindTag(const Bytes& b, const char* tag) {
  const std::string all(b.begin(), b.end());
  const size_t at = all.find(std::string(tag, 14));
  return at == std::string::npos ? at : at + 14;
}

int32_t Int32At(const Bytes& b, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, b.data() + offset, 4);
  return v;
}

class DrawingFileTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Rajz"));
    std::strcpy(host_->DrawingFolder, "C:\\Rajz\\");
    SetPath("a.RAJ");
    // The start-up fills these only for the first host record of the process.
    if (!host_->TranslationSettingsRecord)
      host_->TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(translation_);
    host_->DrawingDataPage = &page_;
    g_YesNoAnswer = IDYES;
    AutomationSetMessageBoxPolicy(AnswerQuestions, nullptr);
  }

  void SetPath(const std::string& name) {
    std::strcpy(host_->DrawingFileName, name.c_str());
    std::snprintf(host_->DrawingPath, sizeof host_->DrawingPath, "C:\\Rajz\\%s", name.c_str());
  }

  Bytes ReadLinux(const std::string& relative) { return ReadFileBytes(drive_.Linux(relative)); }
  void WriteLinux(const std::string& relative, const Bytes& b) { WriteFileBytes(drive_.Linux(relative), b); }

  uint8_t translation_[552] = {};
  DrawingDataPage page_{};

  // The record data of the drawing buffer as a file holds it.
  Bytes RecordData() {
    RecordBufferDesc* d = DrawingDataAdress(1);
    const int32_t length = d->position->end + 13;
    EXPECT_LE(length, d->memoryLimit);
    return Bytes(d->data, d->data + length);
  }

  // A small drawing with two named layers, a translation block and three records.
  // New-drawing settings as the font check leaves them, as in a running system.
  void FreshSettings() {
    DefaultDrawingSettings();
    FontEllenorzes(0);
  }

  // A file refused with one box: the drawing, its settings and its name stay those of
  // "a.RAJ" loaded before.
  void RefusedLoadExpect(const Bytes& file, const Bytes& records, const DrawingSettings& settings) {
    WriteLinux("Rajz/bad.RAJ", file);
    SetPath("bad.RAJ");
    AutomationLogClear();
    LoadDrawingData();
    EXPECT_EQ(MessageBoxes(), 1);
    EXPECT_EQ(RecordData(), records);
    EXPECT_EQ(std::memcmp(host_->DrawingSettingsRecord, &settings, sizeof settings), 0);
    EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\a.RAJ");
    EXPECT_STREQ(host_->DrawingFileName, "a.RAJ");
  }

  void SmallDrawing() {
    FreshSettings();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::strcpy(d.Title, "Alállomás");
    d.PaperWidth = 594;
    std::strcpy(d.Layers.Names[0], "Alap");
    std::strcpy(d.Layers.Names[1], "Kábelek");
    d.Layers.OriginX[1] = 12.5;
    d.Layers.Angle[1] = 30.0;
    d.Layers.States[1] = 2;
    auto* t = reinterpret_cast<uint8_t*>(host_->TranslationSettingsRecord);
    t[0] = 1;
    std::strcpy(reinterpret_cast<char*>(t + 4), "C:\\Szotar\\");
    // A named dictionary: the default one would empty the folder when it is loaded.
    std::strcpy(reinterpret_cast<char*>(t + 264), "Forditas.Dic");
    ASSERT_EQ(WriteLine(1, 4), 1);
    ASSERT_EQ(WriteText(2, "Mező 1"), 1);
    ASSERT_EQ(WriteLine(2, 7, 3.0), 1);
  }
};

TEST_F(DrawingFileTest, SavedDrawingHasItsSectionsAndLoadsBackIdentically) {
  SmallDrawing();
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes file = ReadLinux("Rajz/a.RAJ");
  ASSERT_GT(file.size(), 32u);
  EXPECT_EQ(std::memcmp(file.data(), "TarvoCAD for Windows V8.0:Draw.", 32), 0);
  EXPECT_EQ(std::memcmp(file.data() + 32, "<Draws__Data>", 14), 0);
  EXPECT_EQ(Int32At(file, 46), 698);
  EXPECT_EQ(std::memcmp(file.data() + 50, "V8.40", 6), 0);
  const size_t layers = FindTag(file, "<Layers_Data>");
  ASSERT_NE(layers, std::string::npos);
  EXPECT_EQ(Int32At(file, layers), 4 + 58 * 2);
  EXPECT_EQ(std::memcmp(file.data() + layers + 4, "V8.41", 6), 0);
  EXPECT_EQ(Int32At(file, layers + 10), 2);
  EXPECT_STREQ(reinterpret_cast<const char*>(file.data() + layers + 14 + 58 + 2), "Kábelek");
  const size_t trans = FindTag(file, "<Trans__Data>");
  ASSERT_NE(trans, std::string::npos);
  EXPECT_EQ(Int32At(file, trans), 552);
  const size_t grafik = FindTag(file, "<Grafik_Data>");
  ASSERT_NE(grafik, std::string::npos);
  const Bytes records = RecordData();
  EXPECT_EQ(Int32At(file, grafik), static_cast<int32_t>(records.size()));
  EXPECT_TRUE(std::equal(records.begin(), records.end(), file.begin() + grafik + 10));
  EXPECT_EQ(FindTag(file, "<Page___Data>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Rajz/a.RAJ~")));

  const DrawingSettings saved = *host_->DrawingSettingsRecord;
  grafik_layers_clear();
  DefaultDrawingSettings();
  LoadDrawingData();
  EXPECT_EQ(RecordData(), records);
  EXPECT_EQ(std::memcmp(host_->DrawingSettingsRecord, &saved, DRAWING_SETTINGS_FILE_SIZE), 0);
  // Names travel up to their zero; what lay behind it in memory is not kept.
  const LayerTable& t = host_->DrawingSettingsRecord->Layers;
  for (int k = 0; k < 3; ++k) {
    EXPECT_STREQ(t.Names[k], saved.Layers.Names[k]);
    EXPECT_EQ(+t.States[k], +saved.Layers.States[k]);
    EXPECT_EQ(+t.OriginX[k], +saved.Layers.OriginX[k]);
    EXPECT_EQ(+t.Angle[k], +saved.Layers.Angle[k]);
  }
  EXPECT_EQ(DrawingDataAdress(1)->position->changed, 0);

  SetPath("b.RAJ");
  ASSERT_EQ(SaveDrawingData(), 0);
  EXPECT_EQ(ReadLinux("Rajz/b.RAJ"), file);
}

TEST_F(DrawingFileTest, EmptyDrawingWritesOnlyWhatItHolds) {
  DrawingSettings& d = *host_->DrawingSettingsRecord;
  d.Layers.Names[0][0] = 0;
  std::strcpy(d.Layers.Names[1], "Második");
  auto* t = reinterpret_cast<uint8_t*>(host_->TranslationSettingsRecord);
  std::memset(t, 0, 552);
  t[1] = 7;
  t[537] = 9;
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes file = ReadLinux("Rajz/a.RAJ");
  EXPECT_EQ(FindTag(file, "<Layers_Data>"), std::string::npos);
  EXPECT_EQ(FindTag(file, "<Trans__Data>"), std::string::npos);
  const size_t grafik = FindTag(file, "<Grafik_Data>");
  ASSERT_NE(grafik, std::string::npos);
  EXPECT_EQ(Int32At(file, grafik), 26);
  EXPECT_EQ(file.size(), grafik + 10 + 26);
}

TEST_F(DrawingFileTest, DrawingLargerThanItsMemorySpillsAndComesBackByteForByte) {
  FreshSettings();
  for (int i = 0; i < 900; ++i) ASSERT_EQ(WriteLine(1 + i % 3, 8, i), 1);
  RecordBufferDesc* d = DrawingDataAdress(1);
  ASSERT_TRUE(d->spillOpen);
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes file = ReadLinux("Rajz/a.RAJ");
  grafik_layers_clear();
  LoadDrawingData();
  EXPECT_TRUE(d->spillOpen);
  EXPECT_EQ(Walk().size(), 900u);
  SetPath("b.RAJ");
  ASSERT_EQ(SaveDrawingData(), 0);
  EXPECT_EQ(ReadLinux("Rajz/b.RAJ"), file);
}

TEST_F(DrawingFileTest, PicturesTravelWithTheDrawing) {
  DefaultDrawingSettings();
  Bytes pixels(5000);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + 3);
  // Work files are QvHuf files: a load refuses a picture section that holds anything else.
  const Bytes picture = QvHufOf(pixels, "kep.bmp");
  WriteFileBytes(drive_.Linux("TarvoWin32/Tmp/kep.bm_"), picture);
  PictureBlock p{};
  std::strcpy(p.name, "kep.bmp");
  p.width = 40;
  p.height = 30;
  state().Picture = p;
  SetWriteLayer(1);
  ASSERT_EQ(record_write(REC_PICTURE), 1);
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes records = RecordData();

  std::filesystem::remove(drive_.Linux("TarvoWin32/Tmp/kep.bm_"));
  grafik_layers_clear();
  LoadDrawingData();
  EXPECT_EQ(RecordData(), records);
  EXPECT_EQ(ReadFileBytes(drive_.Linux("TarvoWin32/Tmp/kep.bm_")), picture);
}

// The translation block of a new drawing, and of a drawing whose block is of another
// version, is empty but for the two marking colours, which start as the background.
TEST_F(DrawingFileTest, EmptiedTranslationBlockKeepsTheBackgroundInBothColours) {
  const uint32_t background = 0x00ABCDEF;
  state().BackgroundColor = background;
  Bytes expected(552, 0);
  std::memcpy(expected.data() + 536, &background, 4);
  std::memcpy(expected.data() + 540, &background, 4);
  auto* t = reinterpret_cast<uint8_t*>(host_->TranslationSettingsRecord);
  std::memset(t, 0x77, 552);
  DefaultDrawingSettings();
  EXPECT_EQ(Bytes(t, t + 552), expected);

  SmallDrawing();
  ASSERT_EQ(SaveDrawingData(), 0);
  Bytes file = ReadLinux("Rajz/a.RAJ");
  const size_t trans = FindTag(file, "<Trans__Data>");
  ASSERT_NE(trans, std::string::npos);
  std::memcpy(file.data() + trans + 4, "V7.99", 6);
  WriteLinux("Rajz/a.RAJ", file);
  std::memset(t, 0x77, 552);
  LoadDrawingData();
  EXPECT_EQ(Bytes(t, t + 552), expected);
}

// A drawing of an earlier version holds a picture record of the short form. A save
// compacts the drawing; the moved short record is written again in the current form
// when the room freed before it takes the growth, and is moved unchanged otherwise.
// Every other byte of the file stays as it was.
TEST_F(DrawingFileTest, SaveWritesAMovedShortPictureInTheCurrentForm) {
  WriteFileBytes(drive_.Linux("TarvoWin32/Tmp/kep.bm_"), QvHufOf(Bytes(300, 0x5A), "kep.bmp"));
  // In memory, and at the end of a drawing whose tail lies in the spill file.
  for (const int fill : {0, 900}) {
    const bool spilled = fill > 0;
    SCOPED_TRACE(spilled ? "spilled" : "in memory");
    grafik_layers_clear();
    FreshSettings();
    SetPath("a.RAJ");
    for (int i = 0; i < fill; ++i) ASSERT_EQ(WriteLine(1 + i % 3, 8, i), 1);
    ASSERT_EQ(WriteLine(1, 4), 1);
    ASSERT_EQ(WriteLine(1, 8), 1);  // 145 bytes
    ASSERT_EQ(WriteLine(1, 2), 1);  // 49 bytes
    ASSERT_EQ(WriteText(2, "Mező"), 1);
    PictureBlock current{};
    std::strcpy(current.name, "kep.bmp");
    current.width = 12;
    state().Picture = current;
    SetWriteLayer(1);
    ASSERT_EQ(record_write(REC_PICTURE), 1);
    ASSERT_EQ(SaveDrawingData(), 0);
    const Bytes saved = ReadLinux("Rajz/a.RAJ");
    const size_t grafik = FindTag(saved, "<Grafik_Data>");
    ASSERT_NE(grafik, std::string::npos);
    const Bytes records(saved.begin() + grafik + 10, saved.begin() + grafik + 10 + Int32At(saved, grafik));
    const std::vector<int32_t> all = Walk();
    ASSERT_EQ(all.size(), fill + 5u);
    const int32_t* at = all.data() + fill;

    // The short record, from its layout, goes in front of the text.
    PictureBlockShort old{};
    std::strcpy(old.name, "kep.bmp");
    old.width = 40;
    old.height = 30;
    old.refX = 5;
    old.refY = 6;
    GrafikRecord h{};
    h.length = static_cast<int16_t>(GRAFIK_RECORD_OVERHEAD + sizeof old);
    h.layer = 3;
    h.type = REC_PICTURE;
    h.grafikType = 77;
    h.live = 1;
    Bytes shortRecord;
    Put(shortRecord, h);
    Put(shortRecord, old);
    Put(shortRecord, static_cast<int16_t>(h.length));
    ASSERT_LE(shortRecord.size(), size_t{PICTURE_SHORT_RECORD_LIMIT});
    Bytes oldRecords(records.begin(), records.begin() + at[3]);
    oldRecords.insert(oldRecords.end(), shortRecord.begin(), shortRecord.end());
    oldRecords.insert(oldRecords.end(), records.begin() + at[3], records.end());

    // A file with other record data: the same bytes around a new grafik section.
    auto withRecords = [&](const Bytes& data) {
      Bytes file(saved.begin(), saved.begin() + grafik);
      Put(file, static_cast<int32_t>(data.size()));
      file.insert(file.end(), saved.begin() + grafik + 4, saved.begin() + grafik + 10);
      file.insert(file.end(), data.begin(), data.end());
      file.insert(file.end(), saved.begin() + grafik + 10 + records.size(), saved.end());
      return file;
    };
    auto without = [](Bytes data, size_t from, size_t length) {
      data.erase(data.begin() + from, data.begin() + from + length);
      return data;
    };

    PictureBlock converted{};
    std::strcpy(converted.name, "kep.bmp");
    std::strcpy(converted.nameCopy, "kep.bmp");
    converted.width = converted.unrotatedWidth = 40;
    converted.height = converted.unrotatedHeight = 30;
    converted.refX = converted.extraX = 5;
    converted.refY = converted.extraY = 6;
    GrafikRecord ch = h;
    ch.length = static_cast<int16_t>(GRAFIK_RECORD_OVERHEAD + sizeof converted);
    Bytes convertedRecord;
    Put(convertedRecord, ch);
    Put(convertedRecord, converted);
    Put(convertedRecord, static_cast<int16_t>(ch.length));
    ASSERT_EQ(convertedRecord.size(), 135u);

    const size_t shortAt = static_cast<size_t>(at[3]);
    Bytes convertedAfterEight = without(oldRecords, at[1], at[2] - at[1]);
    const size_t movedTo = shortAt - (at[2] - at[1]);
    convertedAfterEight.erase(convertedAfterEight.begin() + movedTo,
                              convertedAfterEight.begin() + movedTo + shortRecord.size());
    convertedAfterEight.insert(convertedAfterEight.begin() + movedTo, convertedRecord.begin(),
                               convertedRecord.end());
    struct Case {
      const char* what;
      int32_t deleted;  // index of the record deleted before the save
      Bytes expected;
    };
    const Case cases[] = {
        {"145 bytes freed before it: converted", 1, convertedAfterEight},
        {"49 bytes freed before it: moved as it is", 2, without(oldRecords, at[2], at[3] - at[2])},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      WriteLinux("Rajz/old.RAJ", withRecords(oldRecords));
      SetPath("old.RAJ");
      grafik_layers_clear();
      LoadDrawingData();
      if (!spilled) {
        ASSERT_EQ(RecordData(), oldRecords);
      }
      ASSERT_EQ(DrawingDataAdress(1)->spillOpen, spilled ? 1 : 0);
      // Read, the short record gives the block it is converted into.
      ASSERT_NE(set_record_adress(at[3]), nullptr);
      record_data_read(REC_PICTURE);
      const PictureBlock read = state().Picture;
      EXPECT_EQ(std::memcmp(&read, &converted, sizeof read), 0);
      // The terminator a compaction writes takes the write context: the one before the read.
      SetWriteGrafikType(0);
      SetWriteLayer(1);
      set_record_sign(0, at[c.deleted]);
      SetPath("new.RAJ");
      ASSERT_EQ(SaveDrawingData(), 0);
      if (!spilled) {
        EXPECT_EQ(RecordData(), c.expected);
      }
      EXPECT_EQ(ReadLinux("Rajz/new.RAJ"), withRecords(c.expected));
    }
  }
}

TEST_F(DrawingFileTest, DamagedFilesAreRefusedAndTheDrawingStays) {
  SmallDrawing();
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes good = ReadLinux("Rajz/a.RAJ");
  const size_t grafik = FindTag(good, "<Grafik_Data>");
  const size_t layers = FindTag(good, "<Layers_Data>");

  struct Case {
    const char* what;
    Bytes bytes;
  };
  std::vector<Case> cases;
  for (size_t cut : {size_t{0}, size_t{20}, size_t{40}, size_t{60}, layers + 30, grafik + 4, grafik + 30,
                     good.size() - 5})
    cases.push_back({"short", Bytes(good.begin(), good.begin() + cut)});
  Bytes b = good;
  b[46] = 0xB9;  // settings of 697 bytes
  b[47] = 0x02;
  cases.push_back({"settings length", b});
  b = good;
  std::memcpy(b.data() + grafik + 10 + 13, "\x05\x00", 2);  // a record shorter than its header
  cases.push_back({"record length", b});
  b = good;
  const int32_t huge = 0x7FFFFFF0;
  std::memcpy(b.data() + grafik, &huge, 4);
  cases.push_back({"record data length", b});
  b = good;
  std::memcpy(b.data() + 32, "<Unknown_Tag>", 14);
  cases.push_back({"unknown tag", b});
  b = good;
  b[0] = 'X';
  cases.push_back({"signature", b});

  const Bytes records = RecordData();
  const DrawingSettings settings = *host_->DrawingSettingsRecord;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + std::string(" ") + std::to_string(c.bytes.size()));
    RefusedLoadExpect(c.bytes, records, settings);
  }
  SetPath("missing.RAJ");
  LoadDrawingData();
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\a.RAJ");
  EXPECT_EQ(RecordData(), records);
}

// A bit flipped in a settings field gives a value no drawing is saved with: the file is
// refused like any other damaged one, and the drawing stays. A flip in the title is only
// another title, and the file loads.
TEST_F(DrawingFileTest, SettingsFlippedOutOfTheirRangeAreRefused) {
  SmallDrawing();
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes good = ReadLinux("Rajz/a.RAJ");
  constexpr size_t kSettings = 32 + 14 + 4 + 6;  // the settings body after its section head
  struct Flip {
    const char* field;
    size_t offset;   // of a little-endian word in the settings record
    uint16_t bits;   // flipped in it
  };
  const Flip flips[] = {
      {"unit factor: infinite", 59 + 6, 0x4000},   {"scale factor: negative", 76 + 6, 0x8000},
      {"drawing scale: negative", 84 + 6, 0x8000}, {"colour: not a colour", 92 + 4 * 5 + 2, 0x1000},
      {"line width: huge", 220 + 8 * 3 + 6, 0x4000}, {"origin type", 284, 0x0004},
      {"origin x: not a number", 286 + 6, 0x7FF8}, {"grid step: not a number", 311 + 6, 0x7FF8},
      {"coordinate layer", 327, 0x00FF},           {"active layer 257", 328, 0x0100},
      {"active layer 0", 328, 0x0001},
  };
  const Bytes records = RecordData();
  const DrawingSettings settings = *host_->DrawingSettingsRecord;
  for (const Flip& f : flips) {
    SCOPED_TRACE(f.field);
    Bytes b = good;
    b[kSettings + f.offset] ^= static_cast<uint8_t>(f.bits);
    b[kSettings + f.offset + 1] ^= static_cast<uint8_t>(f.bits >> 8);
    RefusedLoadExpect(b, records, settings);
  }
  Bytes b = good;
  b[kSettings + 2] ^= 0x01;
  WriteLinux("Rajz/title.RAJ", b);
  SetPath("title.RAJ");
  LoadDrawingData();
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\title.RAJ");
  EXPECT_EQ(RecordData(), records);
}

TEST_F(DrawingFileTest, RandomlyDamagedFilesLoadWholeOrNotAtAll) {
  SmallDrawing();
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes good = ReadLinux("Rajz/a.RAJ");
  uint32_t seed = 12345;
  auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int round = 0; round < 300; ++round) {
    Bytes b = good;
    const int flips = 1 + static_cast<int>(next() % 4);
    for (int i = 0; i < flips; ++i) b[next() % b.size()] = static_cast<uint8_t>(next());
    if (round % 5 == 0) b.resize(next() % b.size());
    WriteLinux("Rajz/r.RAJ", b);
    SetPath("a.RAJ");
    LoadDrawingData();  // the good drawing, also its name
    const Bytes records = RecordData();
    SetPath("r.RAJ");
    LoadDrawingData();
    if (std::strcmp(host_->DrawingPath, "C:\\Rajz\\a.RAJ") == 0) {
      EXPECT_EQ(RecordData(), records) << round;
    } else {
      // Accepted: every record can be walked to the end in both directions.
      const size_t forward = Walk().size();
      set_record_adress(DrawingDataAdress(1)->position->end);
      EXPECT_EQ(Walk(252, -1).size(), forward) << round;
    }
  }
}

TEST_F(DrawingFileTest, LayerSectionsOfBothVersionsAndOverlongCounts) {
  for (int version : {40, 41}) {
    SCOPED_TRACE(version);
    const int entry = version == 41 ? 58 : 51;
    const int nameSize = version == 41 ? 32 : 25;
    Bytes b;
    PutText(b, "TarvoCAD for Windows V8.0:Draw.", 32);
    Bytes body;
    Put(body, int32_t{300});  // more than the two entries present
    for (int k = 0; k < 2; ++k) {
      Put(body, int16_t(k + 1));
      PutText(body, k ? "Huszonnegy_karakteres_nv" : "Alap", nameSize);
      Put(body, 1.5 * k);
      Put(body, 2.5 * k);
      Put(body, 45.0 * k);
    }
    ASSERT_EQ(body.size(), 4u + 2 * entry);
    PutSection(b, "<Layers_Data>", static_cast<int32_t>(body.size()), version == 41 ? "V8.41" : "V8.40");
    b.insert(b.end(), body.begin(), body.end());
    PutSection(b, "<Grafik_Data>", 0, "V8.40");
    WriteLinux("Rajz/l.RAJ", b);
    SetPath("l.RAJ");
    LoadDrawingData();
    const LayerTable& t = host_->DrawingSettingsRecord->Layers;
    EXPECT_STREQ(t.Names[0], "Alap");
    EXPECT_STREQ(t.Names[1], "Huszonnegy_karakteres_nv");
    EXPECT_EQ(t.Names[2][0], 0);
    EXPECT_EQ(+t.States[1], 2);
    EXPECT_EQ(+t.OriginY[1], 2.5);
    EXPECT_EQ(+t.Angle[1], 45.0);
    EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\l.RAJ");
  }
}

TEST_F(DrawingFileTest, OldDrawingSettingsAreConverted) {
  Bytes old(3598, 0);
  std::memcpy(old.data(), "Régi rajz", 10);
  const int16_t offsetX = 20, offsetY = 30, width = 297, height = 210, active = 3, originType = 0x2020;
  std::memcpy(old.data() + 50, &offsetX, 2);
  std::memcpy(old.data() + 52, &offsetY, 2);
  std::memcpy(old.data() + 54, &width, 2);
  std::memcpy(old.data() + 56, &height, 2);
  std::memcpy(old.data() + 58, "cm", 2);
  const double scale = 2.0;
  std::memcpy(old.data() + 86, &scale, 8);
  const int32_t color0 = 0x123456;
  std::memcpy(old.data() + 94, &color0, 4);
  std::memcpy(old.data() + 190, &active, 2);
  std::memset(old.data() + 320 + 25, 'N', 25);  // an unterminated 25-byte name
  std::memcpy(old.data() + 3497, &originType, 2);
  old[3496] = 200;                                // a coordinate layer beyond the old table is kept
  Bytes b;
  PutText(b, "TarvoCAD for Windows V2.0:Draw.", 32);
  b.insert(b.end(), old.begin(), old.end());
  Put(b, int32_t{0});
  WriteLinux("Rajz/o.RAJ", b);
  SetPath("o.RAJ");
  LoadDrawingData();
  const DrawingSettings& d = *host_->DrawingSettingsRecord;
  EXPECT_STREQ(d.Title, "Régi rajz");
  EXPECT_EQ(+d.PaperWidth, 297);
  EXPECT_EQ(+d.PaperHeight, 210);
  EXPECT_STREQ(d.UnitText, "cm");
  EXPECT_EQ(+d.Colors[0], color0);
  EXPECT_EQ(+d.ActiveLayer, 3);
  EXPECT_EQ(std::string(d.Layers.Names[1]), std::string(24, 'N'));
  EXPECT_DOUBLE_EQ(+d.OriginX, -10.0);
  EXPECT_DOUBLE_EQ(+d.OriginY, -15.0);
  EXPECT_EQ(+d.CoordinateLayer, 200);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\o.RAJ");
}

TEST_F(DrawingFileTest, EachSaveHasItsOwnTemporaryAndAFullDiskKeepsTheOldFile) {
  SmallDrawing();
  ExpectSavesKeepOtherRunsAndTheOldFile("Rajz/a.RAJ", [] { return SaveDrawingData(); });
}

TEST_F(DrawingFileTest, SaveNeverLosesTheEarlierFile) {
  SmallDrawing();
  ASSERT_EQ(SaveDrawingData(), 0);
  const Bytes before = ReadLinux("Rajz/a.RAJ");
  ASSERT_EQ(WriteLine(1, 3), 1);

  // A target that cannot be replaced is reported and left alone.
  SetFileAttributesA("C:\\Rajz\\a.RAJ", FILE_ATTRIBUTE_READONLY);
  AutomationLogClear();
  EXPECT_EQ(SaveDrawingData(), 1);
  EXPECT_EQ(MessageBoxes(), 1);
  EXPECT_EQ(ReadLinux("Rajz/a.RAJ"), before);
  EXPECT_EQ(DrawingDataAdress(1)->position->changed, 1);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Rajz/a.RAJ~")));

  // Without the ending, an existing file with it is kept on the answer No.
  SetPath("c");
  WriteLinux("Rajz/c.RAJ", Bytes{1, 2, 3});
  g_YesNoAnswer = IDNO;
  EXPECT_EQ(SaveDrawingData(), 1);
  EXPECT_EQ(ReadLinux("Rajz/c.RAJ"), (Bytes{1, 2, 3}));
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\c");
  g_YesNoAnswer = IDYES;
  EXPECT_EQ(SaveDrawingData(), 0);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\c.RAJ");
  EXPECT_STREQ(host_->DrawingFileName, "c.RAJ");
  EXPECT_GT(ReadLinux("Rajz/c.RAJ").size(), 100u);
}

TEST_F(DrawingFileTest, OpenAndSaveAsThroughTheirDialogs) {
  SmallDrawing();
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Rajz\\masik");
  EXPECT_EQ(SaveLayerFileName(), 0);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\masik.RAJ");
  EXPECT_STREQ(host_->DrawingFolder, "C:\\Rajz\\");
  const Bytes records = RecordData();

  SetNewLayerFileName();
  EXPECT_STREQ(host_->DrawingFileName, "TarvoWin.Raj");
  EXPECT_LT(RecordData().size(), records.size());

  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Rajz\\masik.RAJ");
  EXPECT_EQ(SetLayerFileName(nullptr), 1);
  EXPECT_EQ(RecordData(), records);
  EXPECT_EQ(SetLayerFileName(nullptr), 0);  // no answer: cancelled

  // Unsaved changes: Cancel keeps everything.
  ASSERT_EQ(WriteLine(1, 2), 1);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Rajz\\masik.RAJ");
  g_YesNoAnswer = IDCANCEL;
  EXPECT_EQ(SetLayerFileName(nullptr), 0);
  EXPECT_GT(RecordData().size(), records.size());
}


LRESULT CALLBACK TitleMainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

TEST_F(DrawingFileTest, OpenedDrawingIsNamedInTheMainWindowTitle) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TitleMainProc;
  wc.lpszClassName = "DrawingFileTitleMain";
  RegisterClassA(&wc);
  HWND main = CreateWindowExA(0, "DrawingFileTitleMain", "", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                              nullptr, nullptr, nullptr, nullptr);
  host_->MainWindowHandle = main;
  auto title = [main] {
    char text[256] = {};
    GetWindowTextA(main, text, sizeof text);
    return std::string(text);
  };
  SmallDrawing();
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Rajz\\masik");
  EXPECT_EQ(SaveLayerFileName(), 0);
  EXPECT_EQ(title(), "TarvoCAD V10.1 - C:\\Rajz\\masik.RAJ");
  SetNewLayerFileName();
  EXPECT_EQ(title(), "TarvoCAD V10.1 - C:\\Rajz\\TarvoWin.Raj");

  // A module's plan page was shown: the opened file shows no page.
  std::strcpy(state().PageName, "=1+2/3");
  std::strcpy(state().ModuleName, "RAJZ");
  SetWindowTextFileName();
  EXPECT_EQ(title(), "TarvoCAD V10.1 - =1+2/3");
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Rajz\\masik.RAJ");
  EXPECT_EQ(SetLayerFileName(nullptr), 1);
  EXPECT_EQ(title(), "TarvoCAD V10.1 - C:\\Rajz\\masik.RAJ");
  EXPECT_STREQ(state().PageName, "");

  // A file that is refused leaves the drawing, its name and its page as they were.
  std::strcpy(state().PageName, "=1+2/3");
  WriteLinux("Rajz/rossz.RAJ", Bytes{1, 2, 3});
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Rajz\\rossz.RAJ");
  EXPECT_EQ(SetLayerFileName(nullptr), 0);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\masik.RAJ");
  EXPECT_STREQ(state().PageName, "=1+2/3");
  SetWindowTextFileName();
  EXPECT_EQ(title(), "TarvoCAD V10.1 - =1+2/3");

  host_->MainWindowHandle = nullptr;
  DestroyWindow(main);
}

}  // namespace
