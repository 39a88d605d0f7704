// The records of the project data file: defaults, the layouts as their tables give
// them, the upgrades of every older layout, and damaged images.
#include <gtest/gtest.h>

#include "cp1250.h"
#include "record_bytes.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

TEST(ProjectRecordsTest, HeaderOfTheOldestLayoutMovesItsTextsBySixBytes) {
  std::vector<uint8_t> old(244, 0);
  const size_t from[7] = {0, 37, 78, 120, 151, 182, 213};
  const size_t to[7] = {6, 43, 84, 126, 157, 188, 219};
  const char* texts[7] = {"P-001", "Alállomás 20/0,4 kV"_cp, "Tervező", "t126", "t157", "t188", "t219"};
  for (int i = 0; i < 7; ++i) PutText(old, from[i], texts[i]);
  ProjectHeaderRecord header;
  ASSERT_TRUE(ProjectHeaderUpgrade(header, old.data(), old.size()));
  const auto image = Image(header);
  EXPECT_EQ(TextAt(image, 0), "V7.00");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(TextAt(image, to[i]), texts[i]) << i;
  // The current layout reads back byte for byte.
  ProjectHeaderRecord again;
  ASSERT_TRUE(ProjectHeaderUpgrade(again, image.data(), image.size()));
  EXPECT_EQ(Image(again), image);
}

TEST(ProjectRecordsTest, DamagedImagesGiveTheDefaultsAndSaySo) {
  ProjectHeaderRecord header;
  const std::vector<uint8_t> junk(300, 'x');
  EXPECT_FALSE(ProjectHeaderUpgrade(header, junk.data(), junk.size()));
  EXPECT_STREQ(header.designation, "Nincs elnevezve...");
  EXPECT_TRUE(ProjectHeaderUpgrade(header, nullptr, 0));  // nothing stored yet
  // A current image whose texts fill their fields reads with each text ended.
  std::vector<uint8_t> full(436, 'A');
  PutText(full, 0, "V7.00");
  ASSERT_TRUE(ProjectHeaderUpgrade(header, full.data(), full.size()));
  EXPECT_EQ(std::strlen(header.designation), 36u);
  FieldNameTable names;
  std::vector<uint8_t> shortNames(5000, 0);
  PutText(shortNames, 0, "V10.0");
  EXPECT_FALSE(FieldNamesUpgrade(names, shortNames.data(), shortNames.size()));
  EXPECT_STREQ(names.designation[0], "ME001");
}

TEST(ProjectRecordsTest, FieldNameDefaultsInTheirPlaces) {
  FieldNameTable names;
  FieldNamesDefault(names);
  const auto b = Image(names);
  EXPECT_EQ(TextAt(b, 0), "V10.0");
  EXPECT_EQ(TextAt(b, 6), "ME001");
  EXPECT_EQ(TextAt(b, 6 + 17 * 41), "ME042");
  EXPECT_EQ(TextAt(b, 6 + 17 * 253), "ME254");
  EXPECT_EQ(TextAt(b, 6 + 17 * 254), "ME000");
  EXPECT_EQ(LeAt(b, 4341, 4), 1);
  EXPECT_EQ(LeAt(b, 4341 + 4 * 254, 4), 0);
  EXPECT_EQ(LeAt(b, 5361, 2), 0);
}

TEST(ProjectRecordsTest, FieldNamesOfVersionSevenMoveTheCommonPartAndItsTitleBlock) {
  std::vector<uint8_t> old(2950, 0);
  PutText(old, 0, "V7.00");
  PutText(old, 6 + 17 * 4, "=E05");
  PutLe(old, 2182 + 4 * 4, 17, 4);
  PutLe(old, 2694 + 2 * 4, 128, 2);   // the old common part as title-block field
  PutText(old, 6 + 17 * 127, "KÖZÖS"_cp);
  PutLe(old, 2182 + 4 * 127, 3, 4);
  PutLe(old, 2694 + 2 * 127, 2, 2);
  FieldNameTable names;
  ASSERT_TRUE(FieldNamesUpgrade(names, old.data(), old.size()));
  EXPECT_STREQ(names.designation[4], "=E05");
  EXPECT_EQ(+names.indent[4], 17);
  EXPECT_EQ(+names.titleBlockField[4], 255);
  EXPECT_STREQ(names.designation[254], "KÖZÖS"_cp);
  EXPECT_EQ(+names.indent[254], 3);
  EXPECT_EQ(+names.titleBlockField[254], 2);
  EXPECT_STREQ(names.designation[200], "ME201");  // beyond the old 128 entries
  EXPECT_STREQ(names.version, "V10.0");
}

TEST(ProjectRecordsTest, FieldNamesOfTheOldestLayoutAndOfV840) {
  std::vector<uint8_t> oldest(1089, 0);
  PutText(oldest, 7 * 98, "M99");
  PutLe(oldest, 693 + 4 * 98, 8975, 4);
  FieldNameTable names;
  ASSERT_TRUE(FieldNamesUpgrade(names, oldest.data(), oldest.size()));
  EXPECT_STREQ(names.designation[98], "M99");
  EXPECT_EQ(+names.indent[98], 8975);
  FieldNamesDefault(names);
  auto b = Image(names);
  PutText(b, 0, "V8.40");
  PutLe(b, 5871 + 4 * 3, 0x12345678, 4);
  ASSERT_TRUE(FieldNamesUpgrade(names, b.data(), b.size()));
  const auto back = Image(names);
  EXPECT_EQ(LeAt(back, 5871 + 4 * 3, 4), 0);  // the whole entry is cleared
}

TEST(ProjectRecordsTest, FieldTitlesOfOlderLayouts) {
  std::vector<uint8_t> v7(13574, 0);
  PutText(v7, 0, "V7.00");
  v7[6 + 2] = 2;
  PutText(v7, 134 + 37 * 2, "Transzformátor mező"_cp);
  PutText(v7, 4870 + 37 * 2, "T1");
  PutText(v7, 9606 + 31 * 2, "20 kV");
  v7[6 + 127] = 2;
  PutText(v7, 134 + 37 * 127, "Közös"_cp);
  ProjectHeaderRecord header;
  ProjectHeaderDefault(header);
  std::strcpy(header.text84, "Harmadik");
  FieldTitleTable titles;
  ASSERT_TRUE(FieldTitlesUpgrade(titles, v7.data(), v7.size(), header));
  const auto b = Image(titles);
  EXPECT_EQ(TextAt(b, 0), "V8.40");
  EXPECT_EQ(b[6 + 2], 2);
  EXPECT_EQ(TextAt(b, 261 + 37 * 2), "Transzformátor mező"_cp.view());
  EXPECT_EQ(TextAt(b, 9696 + 37 * 2), "T1");
  EXPECT_EQ(TextAt(b, 19131 + 31 * 2), "20 kV");
  EXPECT_EQ(b[6 + 254], 2);
  EXPECT_EQ(TextAt(b, 261 + 37 * 254), "Közös"_cp.view());
  EXPECT_EQ(TextAt(b, 261 + 37 * 200), "Nincs...  ");  // beyond the old 128 entries

  std::vector<uint8_t> oldest(7425, 0);
  oldest[0] = 2;
  oldest[1] = 1;
  PutText(oldest, 99, "Betáp"_cp);
  PutText(oldest, 3762 + 37, "Második"_cp);
  ASSERT_TRUE(FieldTitlesUpgrade(titles, oldest.data(), oldest.size(), header));
  EXPECT_STREQ(titles.title[0], "Betáp"_cp);
  EXPECT_STREQ(titles.text3[0], "Harmadik");   // flag 2 takes the project text
  EXPECT_STREQ(titles.text3[1], "");
  EXPECT_STREQ(titles.title2[1], "Második"_cp);
}

TEST(ProjectRecordsTest, FieldHeaderDefaultsAndTheEightyTwoByteLayout) {
  FieldHeaderRecord field;
  CurrentFieldTextSet(field, 7);
  auto b = Image(field);
  EXPECT_EQ(TextAt(b, 0), "V7.00");
  EXPECT_EQ(b[6], 1);
  EXPECT_EQ(TextAt(b, 7), "ME007");
  EXPECT_EQ(TextAt(b, 24), "Nincs elnevezve...");
  EXPECT_EQ(TextAt(b, 61), "Nincs elnevezve...");
  CurrentFieldTextSet(field, 255);
  EXPECT_STREQ(field.designation, "ME000");
  EXPECT_STREQ(field.title, "Létesítmény közös tervek!...."_cp);

  std::vector<uint8_t> old(82, 0);
  old[0] = 2;
  std::memcpy(old.data() + 1, "=H01ABCDEF", 10);  // 7 characters belong to the designation
  PutText(old, 8, "Leágazás"_cp);
  PutText(old, 45, "Kábel");
  ProjectHeaderRecord header;
  ProjectHeaderDefault(header);
  std::strcpy(header.text84, "Projekt 84");
  ASSERT_TRUE(FieldHeaderUpgrade(field, 3, old.data(), old.size(), header));
  EXPECT_EQ(field.state, 2);
  EXPECT_STREQ(field.designation, "=H01ABC");
  EXPECT_STREQ(field.title, "Leágazás"_cp);
  EXPECT_STREQ(field.title2, "Kábel");
  EXPECT_STREQ(field.text3, "Projekt 84");
}

TEST(ProjectRecordsTest, FieldStateRecordDefaultsByteForByte) {
  FieldStateRecord state;
  FieldStateDefaults(state);
  // Offsets 0-54 as the layout table gives them.
  const uint8_t expected[55] = {
      0xFF, 'V', '7', '.', '0', '0', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 0-12
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // 13-26
      3, 0xFF, 0xFF,                                                             // 27-29
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                            // 30-37
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};                        // 38-54
  EXPECT_EQ(Image(state), std::vector<uint8_t>(expected, expected + 55));
}

TEST(ProjectRecordsTest, StateWordsAndDrawSettings) {
  FieldStateWords words;
  std::vector<uint8_t> b(510, 0);
  PutLe(b, 2 * 6, -3, 2);
  ASSERT_TRUE(FieldStateWordsUpgrade(words, b.data(), b.size()));
  EXPECT_EQ(words.word[6], -3);
  EXPECT_FALSE(FieldStateWordsUpgrade(words, b.data(), 508));
  EXPECT_EQ(words.word[6], 1);
  ProjectDrawSettings settings;
  std::vector<uint8_t> s(1098, 0);
  PutText(s, 0, "V8.40");
  PutLe(s, 10, 1, 4);
  PutDouble(s, 482 + 8 * 7, 2.5);
  ASSERT_TRUE(ProjectDrawSettingsUpgrade(settings, s.data(), s.size()));
  EXPECT_EQ(+settings.switches[1], 1);
  EXPECT_EQ(Image(settings), s);
  PutText(s, 0, "V8.30");
  EXPECT_FALSE(ProjectDrawSettingsUpgrade(settings, s.data(), s.size()));
  EXPECT_EQ(Image(settings), std::vector<uint8_t>(1098, 0));
}

TEST(ProjectRecordsTest, VersionCodesAndWhatTheyAllow) {
  struct Case { const char* text; int code; int access; int message; };
  const Case cases[] = {
      {"ProjectData for TarvoCAD VOLMARK V100", 39, 2, 0},
      {"ProjectData for TarvoCAD VOLMARK V9.0", 29, 1, 0},
      {"ProjectDataBase for TarvoCAD VOLMARK V9.0D", 30, 0, 51},
      {"ProjectDataBase for TarvoCAD VOLMARK V?.0", 1, 0, 69},
      {"ProjectDataBase for TarvoCAD VOLMARK V6.0", 6, 1, 0},
      {"ProjectDataBase for TarvoCAD VOLMARK V100D", 38, 0, 51},
      {"ProjectData for TarvoCAD VOLMARK V100 ", 0, 0, 51},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectDataVersionCode(c.text), c.code) << c.text;
    int message = -1;
    EXPECT_EQ(ProjectDataVersionAccess(c.code, &message), c.access) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
  EXPECT_EQ(CommonPartHeaderElement(17), 128);
  EXPECT_EQ(CommonPartHeaderElement(21), 255);
  EXPECT_FALSE(ProjectHasSqlDatabase(24));
  EXPECT_TRUE(ProjectHasSqlDatabase(25));
}

}  // namespace
