// Text blocks: the state files against the golden files made from the record layouts,
// damaged state files, the line ends of the saved text, the measurement by position,
// indent and wrap, the frame's corners and pointer, and the group a block is built in.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../../database/tests/file_bytes.h"
#include "../../render/tests/render_fixture.h"
#include "cp1250.h"
#include "db_elem.h"
#include "platform_file_faults.h"
#include "record_api.h"
#include "text_block.h"
#include "text_draw.h"
#include "user_transform.h"
#include "win32_ini.h"

namespace {

const std::string kFixtures = std::string(TARVO_TEST_FIXTURES) + "/";

class TextBlockTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    UseUnitView();
    UseArialFont();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    const double zero = 0;
    SetTranszform(0, &zero, &zero, &zero);
    TextBlokkStateSave(0);  // no files: the defaults
    AutomationLogClear();
  }
  std::string Linux(const std::string& name) { return drive_.Linux("TarvoWin32/UserSettings/" + name); }
  static TextBlokkAttrib Plain() {
    TextBlokkAttrib a;
    TextBlokkAttribDefaults(&a);
    a.unitMode = 0;
    a.text.paperSize = 0;
    a.indent = 0;
    a.spaceBefore = a.spaceAfter = 0;
    a.lineGap = 1;
    return a;
  }
  static double Width(const TextBlokkAttrib& a, const std::string& s) {
    TextAttrib t = a.text;
    return TxtBefHosszUserKiszamol(&t, s.data(), static_cast<int32_t>(s.size()));
  }
  static std::vector<double> Frame(TextBlokkAttrib a, const char* text) {
    TextBlokkPoint p{};
    double f[4] = {};
    if (!TxtBlkBefTeglaSzamol(&a, &p, text, f)) return {};
    return {f[0], f[1], f[2], f[3]};
  }
};

TEST_F(TextBlockTest, StateFilesAreWrittenAsTheGoldenFilesAndReadBack) {
  // The golden files are what their generator writes.
  const std::string generated = drive_.Linux("generated");
  std::filesystem::create_directories(generated);
  ASSERT_EQ(std::system(("python3 " + kFixtures + "make_text_block_state.py " + generated).c_str()), 0);
  const FileBytesT state = ReadFileBytes(kFixtures + "TextBlokkState.Sta");
  const FileBytesT templates = ReadFileBytes(kFixtures + "TextBlokkSablon.Sta");
  ASSERT_EQ(ReadFileBytes(generated + "/TextBlokkState.Sta"), state);
  ASSERT_EQ(ReadFileBytes(generated + "/TextBlokkSablon.Sta"), templates);

  // Unchanged records write nothing.
  TextBlokkStateSave(1);
  EXPECT_FALSE(std::filesystem::exists(Linux("TextBlokkState.Sta")));
  // Changed records are written; back at the defaults they are the golden bytes.
  TextBlokkAttrib* last = TextBlokkLastUsedAttrib();
  last->width = 120;
  TextBlokkTemplateStore()->count = 2;
  TextBlokkStateSave(1);
  ASSERT_TRUE(std::filesystem::exists(Linux("TextBlokkState.Sta")));
  TextBlokkAttribDefaults(last);
  TextBlokkTemplateStore()->count = 1;
  TextBlokkStateSave(1);
  EXPECT_EQ(ReadFileBytes(Linux("TextBlokkState.Sta")), state);
  EXPECT_EQ(ReadFileBytes(Linux("TextBlokkSablon.Sta")), templates);

  // A changed file loads into the last-used record and the template store.
  FileBytesT changed = state;
  const double width = 99.5;
  std::memcpy(&changed[15 + 60], &width, 8);
  WriteFileBytes(Linux("TextBlokkState.Sta"), changed);
  FileBytesT store = templates;
  store[15] = 2;
  store[15 + 4] = 1;
  WriteFileBytes(Linux("TextBlokkSablon.Sta"), store);
  TextBlokkStateSave(0);
  EXPECT_EQ(+TextBlokkLastUsedAttrib()->width, 99.5);
  EXPECT_EQ(TextBlokkTemplateStore()->count, 2);
  EXPECT_EQ(TextBlokkTemplateStore()->selected, 1);
}

TEST_F(TextBlockTest, DamagedStateFilesLeaveTheDefaultsAndAFailedWriteLosesNothing) {
  const FileBytesT state = ReadFileBytes(kFixtures + "TextBlokkState.Sta");
  TextBlokkAttrib defaults;
  TextBlokkAttribDefaults(&defaults);
  struct Case {
    const char* what;
    FileBytesT bytes;
  };
  FileBytesT wrongHeader = state;
  wrongHeader[9] = '9';
  FileBytesT shortRecord(state.begin(), state.end() - 1);
  const Case cases[] = {{"empty", {}}, {"header only", FileBytesT(state.begin(), state.begin() + 15)},
                        {"wrong header", wrongHeader}, {"short record", shortRecord}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBlokkLastUsedAttrib()->width = 7;
    WriteFileBytes(Linux("TextBlokkState.Sta"), c.bytes);
    TextBlokkStateSave(0);
    EXPECT_EQ(std::memcmp(TextBlokkLastUsedAttrib(), &defaults, sizeof defaults), 0);
    EXPECT_EQ(ReadFileBytes(Linux("TextBlokkState.Sta")), c.bytes);
  }
  // A record of hostile values is brought into range: the layout still ends.
  FileBytesT hostile = state;
  const double nan = std::nan(""), huge = 1e300;
  std::memcpy(&hostile[15 + 60], &nan, 8);    // width
  std::memcpy(&hostile[15 + 160], &huge, 8);  // tab step
  hostile[15 + 20] = 77;                      // position
  WriteFileBytes(Linux("TextBlokkState.Sta"), hostile);
  TextBlokkStateSave(0);
  TextBlokkAttrib loaded = *TextBlokkLastUsedAttrib();
  EXPECT_TRUE(std::isfinite(loaded.width));
  EXPECT_EQ(loaded.text.alignment, 8);
  EXPECT_FALSE(Frame(loaded, "Egy\tKetto").empty());

  // The new file cannot be written beside the old one, at its first byte or in its
  // middle: the old one stays whole and the message names the file.
  WriteFileBytes(Linux("TextBlokkState.Sta"), state);
  TextBlokkStateSave(0);
  TextBlokkLastUsedAttrib()->width = 50;
  for (const DWORD before : {0u, 40u}) {
    AutomationLogClear();
    PlatformFileFaultSet("TextBlokkState.Sta", ERROR_DISK_FULL, before);
    TextBlokkStateSave(1);
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "TextBlokkState.Sta", 0), 0) << before;
    EXPECT_EQ(ReadFileBytes(Linux("TextBlokkState.Sta")), state) << before;
  }
}

TEST_F(TextBlockTest, TheSavedTextKeepsItsLineEndsAsTwoBytes) {
  SetTextBlokkText("Első sor\r\nMásodik\r\n\tOszlop"_cp);
  TextBlokkStateSave(1);
  char stored[300] = {};
  GetPrivateProfileStringA("TextBlokk", "Text", "", stored, sizeof stored, host_->MainIniPath);
  EXPECT_STREQ(stored, "Első sor\x14\x15Második\x14\x15\tOszlop"_cp);
  SetTextBlokkText("");
  TextBlokkStateSave(0);
  EXPECT_STREQ(TextBlokkCurrentText(), "Első sor\r\nMásodik\r\n\tOszlop"_cp);
}

TEST_F(TextBlockTest, ThePositionPutsTheReferencePointOnTheFrame) {
  TextBlokkAttrib a = Plain();
  const double w = Width(a, "Ab"), h = 6 + 2 + 2;  // one line, top and bottom margins
  struct Case {
    int32_t position;
    std::vector<double> frame;
  };
  const Case cases[] = {{0, {0, 0, w + 4, h}},
                        {4, {-(w + 4) / 2, -h / 2, (w + 4) / 2, h / 2}},
                        {6, {0, -h, w + 4, 0}},
                        {8, {-(w + 4), -h, 0, 0}}};
  for (const Case& c : cases) {
    a.text.alignment = c.position;
    const std::vector<double> f = Frame(a, "Ab");
    ASSERT_EQ(f.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(f[i], c.frame[i], 1e-9) << c.position << " " << i;
  }
  // An empty text has no frame.
  EXPECT_TRUE(Frame(a, "").empty());
}

TEST_F(TextBlockTest, IndentsWrapAndTabsShapeTheLines) {
  TextBlokkAttrib a = Plain();
  a.text.alignment = 6;
  a.wordWrap = 0;
  // A hanging indent of -5: the first line at 0, the following at 5.
  a.indent = -5;
  a.wordWrap = 1;
  a.width = Width(a, "aaa bbb") + 4 + 0.01;
  std::vector<double> f = Frame(a, "aaa bbb ccc");
  ASSERT_EQ(f.size(), 4u);
  // Two lines: the second starts at 5, so the frame is as wide as the wrap limit.
  EXPECT_NEAR(f[1], -(2 * 6 + 1 + 4), 1e-9);
  // The width check keeps 2 G usable: the width grows instead.
  a.indent = 0;
  a.width = 1;
  f = Frame(a, "Szelesseg");
  EXPECT_GE(f[2] - f[0], 2 * a.text.width + 4 - 1e-9);
  // A word wider than the limit is split, at least two characters on each line.
  a.width = Width(a, "ab") + 4 + 0.01;
  f = Frame(a, "abcdef");
  EXPECT_NEAR(f[1], -(3 * 6 + 2 * 1 + 4), 1e-9);
  // A word of 4095 characters on that narrow block is split into lines of two.
  const std::string longWord(4095, 'm');
  f = Frame(a, longWord.c_str());
  ASSERT_EQ(f.size(), 4u);
  EXPECT_NEAR(f[1], -(2048 * 6 + 2047 * 1 + 4), 1e-6);
  // A tab step of 0: a tab adds no space.
  a.wordWrap = 0;
  a.tabs[0].step = 0;
  f = Frame(a, "ab\tcd");
  const std::vector<double> g = Frame(a, "abcd");
  EXPECT_NEAR(f[2] - f[0], g[2] - g[0], 0.2);
}

TEST_F(TextBlockTest, TheFrameHasRoundedCornersAndAPointer) {
  TextBlokkAttrib a = Plain();
  TextBlokkPoint p{};
  TextBlokkPolygon poly{};
  const double frame[4] = {0, 0, 100, 20};
  // Without rounding or pointer: the closed rectangle.
  a.pointer = 0;
  ASSERT_EQ(TxtBlkKeretetSzamol(&p, &a, frame, &poly), 5);
  // A radius of 100 on a frame 20 high is reduced to 5.
  a.rounded = 1;
  a.radius = 100;
  const int32_t n = TxtBlkKeretetSzamol(&p, &a, frame, &poly);
  ASSERT_GT(n, 5);
  EXPECT_NEAR(poly.points[0][0], 5, 1e-9);
  EXPECT_NEAR(poly.points[0][1], 0, 1e-9);
  EXPECT_NEAR(poly.points[n - 1][0], poly.points[0][0], 1e-9);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_GE(poly.points[i][0], -1e-9);
    EXPECT_LE(poly.points[i][1], 20 + 1e-9);
  }
  // The default pointer reaches 10 % beyond the far corner.
  a.rounded = 0;
  a.pointer = 1;
  p.defaultTarget = 1;
  const int32_t m = TxtBlkKeretetSzamol(&p, &a, frame, &poly);
  EXPECT_EQ(m, 7);
  bool tip = false;
  for (int32_t i = 0; i < m; ++i) tip |= std::fabs(poly.points[i][0] - 110) < 1e-9 && std::fabs(poly.points[i][1] - 22) < 1e-9;
  EXPECT_TRUE(tip);
  // A target inside the frame: no pointer.
  p.defaultTarget = 0;
  p.targetX = 50;
  p.targetY = 10;
  EXPECT_EQ(TxtBlkKeretetSzamol(&p, &a, frame, &poly), 5);
  // A pointer needs the outline or a fill that shows.
  a.outline = 0;
  a.fill = 1;
  a.fillAttrib.kind = 3;
  p.defaultTarget = 1;
  EXPECT_EQ(TxtBlkKeretetSzamol(&p, &a, frame, &poly), 5);
}

TEST_F(TextBlockTest, TheBlockIsAGroupWithItsThreeItems) {
  TextBlokkAttrib* a = TextBlokkCurrentAttrib();
  *a = Plain();
  a->text.alignment = 6;
  SetTextBlokkText("Elso\tsor\r\nmasodik sor");
  MadeTextBlokkElem();
  // In the paste buffer: the group, its frame polygon and outline, and the texts.
  DrawingDataAdress(0);
  int texts = 0, outlines = 0, fills = 0, starts = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    texts += t == REC_TEXT;
    outlines += t == REC_POLYLINE;
    fills += t == REC_FILLED_POLYLINE;
    starts += t == REC_GROUP_START;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(outlines, 1);
  EXPECT_EQ(texts, 4);  // "Elso", "sor", "masodik", "sor"
  // The current group reads back into the state.
  SetTextBlokkText("");
  TextBlokkCurrentAttrib()->width = 1;
  ASSERT_EQ(ReadTextBlokkData(), 1);
  EXPECT_STREQ(TextBlokkCurrentText(), "Elso\tsor\r\nmasodik sor");
  EXPECT_EQ(+TextBlokkCurrentAttrib()->width, 80.0);
  EXPECT_EQ(TextBlokkCurrentPoint()->textLength, 21);
  DrawingDataAdress(1);
}

}  // namespace
