// Marked plans: the field's marker state in its data unit, the template files and the
// marker settings of "Marker.ini".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "marked_plans.h"
#include "platform_file_faults.h"
#include "drawing_name.h"
#include "record_api.h"
#include "segbase.h"
#include "work_area.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

class MarkersTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Template"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects"));
  }
  void TearDown() override {
    DataBaseStop();
    VolmarkTest::TearDown();
  }
  void Field() {
    ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
    const int16_t levels[5] = {16, 0, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Projects\\Mezo.Dat", levels), 0);
  }
  MarkerState& Live() { return *reinterpret_cast<MarkerState*>(ell()->MarkerState); }
  // The stored record's length, 0 when none.
  int StoredLength() {
    int count = 0, lengths[4] = {};
    if (DataBaseGetSegmens(20, 0, 13, &count, lengths, 4) != 0 || count < 1) return 0;
    return lengths[0];
  }
  void Template(const std::string& body) {
    std::ofstream(drive_.Linux("TarvoWin32/Template/MarkeredPlans.Markers"), std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n<Markers>\r\n" << body
        << "</Markers>\r\n";
  }
  std::string Read(const std::string& path) {
    std::ifstream in(drive_.Linux(path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(MarkersTest, AFieldWithoutMarkerStateGetsTheBuiltInSetAndSavesOnlyChanges) {
  Start();
  Field();
  std::memset(&Live(), 0x55, sizeof(MarkerState));
  VM(LoadFieldMarkeredPlanState)(20);
  EXPECT_STREQ(Live().Version, "V9.11");
  EXPECT_EQ(Live().SelectedKind, -1);
  const char* names[] = {"Bont\xe1s", "\xc9p\xedt\xe9s", "Rekonstrukci\xf3", "1. Provizor \xe1llapot"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_STREQ(Live().Kinds[k].Name, names[k]);
    EXPECT_EQ(Live().Kinds[k].Position, k + 1);
    EXPECT_EQ(+Live().Kinds[k].Flags, 3);
  }
  EXPECT_EQ(+Live().Kinds[3].Line.color, 23);
  EXPECT_EQ(+Live().Kinds[3].Brush.pattern, 12);
  EXPECT_EQ(Live().Kinds[4].Position, 0);

  // Unchanged: nothing written; changed: written cut after the last named kind, and
  // every later save writes again until the field is loaded anew.
  VM(SaveFieldMarkeredPlanState)(20);
  EXPECT_EQ(StoredLength(), 0);
  Live().SelectedKind = 2;
  std::strcpy(Live().Kinds[12].Name, "Tartalék");
  Live().Kinds[12].Position = 5;
  VM(SaveFieldMarkeredPlanState)(20);
  EXPECT_EQ(StoredLength(), 7 + 161 * 13);
  std::memset(Live().Kinds[12].Name, 0, 64);
  Live().Kinds[12].Position = 0;
  for (int k = 2; k < 4; ++k) std::memset(&Live().Kinds[k], 0, sizeof(MarkerDefinition));
  VM(SaveFieldMarkeredPlanState)(20);
  EXPECT_EQ(StoredLength(), 329);

  // The short record reads back with the kinds behind it free.
  std::memset(&Live(), 0x55, sizeof(MarkerState));
  VM(LoadFieldMarkeredPlanState)(20);
  EXPECT_EQ(Live().SelectedKind, 2);
  EXPECT_STREQ(Live().Kinds[1].Name, "\xc9p\xedt\xe9s");
  for (int k = 2; k < 30; ++k) EXPECT_EQ(Live().Kinds[k].Position, 0) << k;
  VM(SaveFieldMarkeredPlanState)(20);
  EXPECT_EQ(StoredLength(), 329);

  // Another version is replaced by the defaults.
  MarkerState old{};
  std::strcpy(old.Version, "V9.10");
  old.SelectedKind = 1;
  old.Kinds[0].Position = 1;
  ASSERT_EQ(DataBaseSegmensWrite(20, 0, 13, 1, &old, 329), 0);
  VM(LoadFieldMarkeredPlanState)(20);
  EXPECT_STREQ(Live().Version, "V9.11");
  EXPECT_EQ(Live().SelectedKind, -1);
  EXPECT_EQ(Live().Kinds[3].Position, 4);
}

TEST_F(MarkersTest, AFieldFileWithoutTheElementLoadsTheDefaultsAndSavesNothingWithoutAnError) {
  Start();
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {5, 0, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(20, "C:\\TarvoWin32\\Projects\\Regi.Dat", levels), 0);
  AutomationLogClear();
  VM(LoadFieldMarkeredPlanState)(20);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  EXPECT_EQ(Live().SelectedKind, -1);
  Live().SelectedKind = 2;
  VM(SaveFieldMarkeredPlanState)(20);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
}

TEST_F(MarkersTest, TemplateFilesWriteAndReadBack) {
  Start();
  MarkerState set{};
  VM(MarkerStateBuiltInDefaults)(&set);
  std::strcpy(set.Kinds[1].Name, "\"<&>\"");
  std::strcpy(set.Kinds[5].Name, "Elveszik");  // behind the free kind 4: not written
  set.Kinds[5].Position = 5;
  VM(MarkerTemplateWrite)(&set);
  const std::string file = Read("TarvoWin32/Template/MarkeredPlans.Markers");
  EXPECT_EQ(file.find("<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>"), 0u);
  EXPECT_NE(file.find("<!-- TarvoCAD VOLMARK: Plan Markered UserSettings: V9.11.170930 -->"), std::string::npos);
  EXPECT_NE(file.find("<Marker Name=\"Bont\xe1s\" Sequence=\"1\" OutLine=\"3\">"), std::string::npos);
  EXPECT_NE(file.find("<Brush Color=\"16\" Style=\"2\" Type=\"11\" Pie=\"0\"/>"), std::string::npos);
  EXPECT_NE(file.find("<Line Color=\"18\" Style=\"0\" Widht=\"5\"/>"), std::string::npos);
  EXPECT_EQ(file.find("Elveszik"), std::string::npos);

  MarkerState back{};
  VM(MarkerStateDefaults)(&back);
  EXPECT_STREQ(back.Kinds[1].Name, "\"<&>\"");
  EXPECT_EQ(back.Kinds[0].Flags, 1);  // "3" reads back as 1
  EXPECT_EQ(back.SelectedKind, -1);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(back.Kinds[k].Position, k + 1);
    EXPECT_EQ(std::memcmp(&back.Kinds[k].Line, &set.Kinds[k].Line, 28), 0) << k;
  }
  EXPECT_EQ(back.Kinds[4].Position, 0);

  // Clamped values, a missing name, a Brush with an end tag, 31 markers for 30 kinds.
  std::string body =
      "<Marker Sequence=\"5\" OutLine=\"7\"><Brush Color=\"3\" Style=\"1\"></Brush>"
      "<Line Color=\"99\" Style=\"300\" Widht=\"2\"/></Marker>\r\n";
  for (int i = 1; i < 31; ++i) body += "<Marker Name=\"K" + std::to_string(i) + "\" Sequence=\"40\"/>\r\n";
  // Marker elements written empty open and close a kind at once.
  for (int i = 1; i < 31; ++i) body.replace(body.find("\"/>\r\n"), 5, "\"></Marker>\r\n");
  Template(body);
  VM(MarkerStateDefaults)(&back);
  EXPECT_STREQ(back.Kinds[0].Name, "-");
  EXPECT_EQ(back.Kinds[0].Position, 5);
  EXPECT_EQ(back.Kinds[0].Flags, 1);
  EXPECT_EQ(back.Kinds[0].Brush.color, 0);
  EXPECT_EQ(back.Kinds[0].Brush.kind, 0);
  EXPECT_EQ(back.Kinds[0].Line.color, 31);
  EXPECT_EQ(back.Kinds[0].Line.lineType, 255);
  EXPECT_STREQ(back.Kinds[29].Name, "K29");
  EXPECT_EQ(back.Kinds[29].Position, 30);

  // A file without markers, or a damaged one, gives the built-in set.
  Template("<Other/>");
  VM(MarkerStateDefaults)(&back);
  EXPECT_STREQ(back.Kinds[2].Name, "Rekonstrukci\xf3");
  std::ofstream(drive_.Linux("TarvoWin32/Template/MarkeredPlans.Markers"), std::ios::binary) << "<Mark\x01\xff";
  VM(MarkerStateDefaults)(&back);
  EXPECT_EQ(back.Kinds[3].Position, 4);
}

TEST_F(MarkersTest, SettingsAreReadClampedAndOnlyChangesWritten) {
  std::ofstream(drive_.Linux("TarvoWin32/UserSettings/Marker.ini"), std::ios::binary)
      << "[Point-G]\r\nPoint.X=120\r\nPoint.Y=80\r\n[Set]\r\nGraphics=5\r\nRadius=1000\r\n"
         "TemplateName=Iroda.Markers\r\n";
  Start();
  int32_t position[2] = {}, graphics = -1;
  VM(GetUserMarkered_PageExecute)(position, &graphics);
  EXPECT_EQ(position[0], 120);
  EXPECT_EQ(position[1], 80);
  EXPECT_EQ(graphics, 1);
  char path[300];
  VM(MarkerTemplatePath)(path, sizeof path);
  EXPECT_STREQ(path, "C:\\TarvoWin32\\Template\\Iroda.Markers");
  VM(MarkerTemplatePath)(path, 12);
  EXPECT_STREQ(path, "C:\\TarvoWin");

  VM(SaveUserMarkered_PageExecute)(300, 80, 1);
  Stop();
  const std::string ini = Read("TarvoWin32/UserSettings/Marker.ini");
  EXPECT_NE(ini.find("Point.X=300"), std::string::npos);
  EXPECT_NE(ini.find("Radius=1000"), std::string::npos);  // unchanged: left as it stood
  EXPECT_EQ(ini.find("TemplatePath"), std::string::npos);
  EXPECT_EQ(ini.find("DeleteMarker"), std::string::npos);
}

class MarkerPageTest : public MarkersTest {
 protected:
  void SetUp() override {
    MarkersTest::SetUp();
    Start();
    VM(MarkerStateBuiltInDefaults)(&Live());
    Page(3);
  }
  void Page(int16_t page) { std::memcpy(ell()->PageFieldRecord + 11, &page, sizeof page); }
  void Line(int32_t graphicType, double at) {
    const double points[4] = {at, at, at + 10.0, at + 5.0};
    LineAttrib line{0, 3, 1};
    SetLine(&line, 2, points);
    SetWriteGrafikType(graphicType);
    ASSERT_EQ(record_write(REC_POLYLINE), 1);
    SetWriteGrafikType(0);
  }
  void Text(int32_t graphicType, double x, double y) {
    TextAttrib attrib{};
    attrib.height = 5.0;
    attrib.width = 2.0;
    const double position[2] = {x, y};
    SetText(&attrib, 4, position, "Jel!");
    SetWriteGrafikType(graphicType);
    ASSERT_EQ(record_write(REC_TEXT), 1);
    SetWriteGrafikType(0);
  }
  std::vector<int32_t> Types() {
    std::vector<int32_t> types;
    rewind_record();
    for (uint8_t type = next_record(252, 1); type != 0; type = next_record(252, 1)) types.push_back(GetGrafikType());
    return types;
  }
  int32_t Word(int page) { return ell()->PageMarkerWords[page - 1]; }
};

TEST_F(MarkerPageTest, ReorderingPutsTheMarkersBeneathThePlanAndKeepsThePageWord) {
  Line(0, 1.0);
  Text(10129, 50.0, 50.0);  // kind 3: text, outline, and an automatic kind-0 marker of
  Line(10126, 2.0);         // the fourth type, which travels with the plan
  Text(10104, 60.0, 60.0);
  Line(10101, 3.0);
  Line(0, 4.0);
  EXPECT_EQ(VM(Order_Markered_Elems)(), 1);
  EXPECT_EQ(Types(), (std::vector<int32_t>{10101, 10126, 10129, 0, 10104, 0}));
  EXPECT_EQ(Word(3), 1 | 1 << 5);
  EXPECT_EQ(VM(Order_Markered_Elems)(), 0);
  // Beyond the pages of the marker functions the table stays as it is.
  Page(600);
  EXPECT_EQ(VM(Order_Markered_Elems)(), 0);

  int32_t kind = -1;
  EXPECT_EQ(VM(RewindMarkeredList)(9), 0);
  ASSERT_EQ(VM(RewindMarkeredList)(32), 1);
  EXPECT_EQ(VM(NextMarkeredList)(&kind), 1);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(VM(NextMarkeredList)(&kind), 0);
  EXPECT_EQ(kind, 0);
}

TEST_F(MarkerPageTest, DeletionTakesOnlyTheSelectedKindAndWithAnAreaOnlyWhatLiesInside) {
  Text(10129, 50.0, 53.0);
  Line(10126, 10.0);
  Line(10121, 12.0);  // kind 2
  Live().SelectedKind = 4;
  EXPECT_EQ(VM(MarkeredDeleteAreaSelect)(1, 0, 0, 0, 0, 0), 0);
  Live().SelectedKind = 3;
  // The text stands out of the rectangle: only the outline goes.
  EXPECT_EQ(VM(MarkeredDeleteAreaSelect)(1, 1, 0.0, 0.0, 52.0, 52.0), 1);
  EXPECT_EQ(Types(), (std::vector<int32_t>{10129, 10121}));
  EXPECT_EQ(VM(MarkeredDeleteAreaSelect)(1, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(Types(), (std::vector<int32_t>{10121}));
}

TEST_F(MarkerPageTest, TheContextLineOfAPageAndItsRenewalInTheList) {
  // Kind 10 starts with the drawing name; the titles follow from left to right.
  ell()->PageFieldRecord[7] = 10;
  SetDrawingName("C:\\TarvoWin32\\Projects\\", "Eloszto.Dwg");
  Text(10001, 50.0, 10.0);
  Text(10001, 20.0, 10.0);
  char line[256];
  EXPECT_EQ(VM(GetContextListFromOnePage)(line, sizeof line), 26);
  EXPECT_STREQ(line, "Eloszto.Dwg  /Jel!  /Jel!\n");
  EXPECT_TRUE(Types().empty());  // the titles were taken

  // The list of three pages: the current page's line is renewed from the drawing,
  // which keeps its titles.
  ell()->PageFieldRecord[7] = 1;
  Page(2);
  Text(10001, 20.0, 10.0);
  const char list[] = "Betap\nregi\nMeres\n";
  std::memcpy(ell()->PageTitleText, list, sizeof list);
  ell()->PageTitleLength = static_cast<int32_t>(std::strlen(list));
  for (int i = 0; i < 512; ++i) ell()->PageTitleStart[i] = i == 0 ? 0 : i == 1 ? 6 : i == 2 ? 11 : 17;
  EXPECT_EQ(VM(RefreshContextListOnePage)(), 1);
  EXPECT_STREQ(ell()->PageTitleText, "Betap\nJel!\nMeres\n");
  EXPECT_EQ(+ell()->PageTitleLength, 17);
  EXPECT_EQ(+ell()->PageTitleStart[2], 11);
  EXPECT_EQ(+ell()->PageTitleStart[3], 17);
  EXPECT_EQ(+ell()->PageTitleStart[511], 17);
  EXPECT_EQ(Types(), (std::vector<int32_t>{10001}));
  EXPECT_EQ(VM(RefreshContextListOnePage)(), 0);
  // Without a list nothing is renewed.
  ell()->PageTitleStart[1] = -1;
  EXPECT_EQ(VM(RefreshContextListOnePage)(), 0);
}

// The renewal reaches every page a list may have, the list groups' 2,048 beyond the line
// index too, and puts a page past the list's last line where the index looks for it. A
// line the list cannot take is refused with a word to the designer, the list whole; the
// refreshes after it refuse it silently: a page beyond the lists' reach is told once, a
// full list again only once it took a line in between.
TEST_F(MarkerPageTest, TheRenewalReachesEveryPageOfAListAndRefusesWithAWordWhatDoesNotFit) {
  const auto lines = [](int count, const std::string& tail = "") {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Lap " + std::to_string(i) + "\n";
    return text + tail;
  };
  // A list of `size` characters whose first page's line is "L": its renewal grows it by 3.
  const auto filled = [](size_t size) {
    std::string text = "L\n";
    while (text.size() + 100 <= size) text += std::string(99, 'x') + "\n";
    if (text.size() < size) text += std::string(size - text.size() - 1, 'y') + "\n";
    return text;
  };
  // The text with its terminating NUL fills the pool when it is this long.
  const size_t limit = sizeof ell()->PageTitleText - 1;
  struct Case {
    const char* what;
    int16_t page;
    std::string list, renewed;  // renewed empty: the list stays and the designer is told
  } cases[] = {
      {"a page of the index", 2, lines(3), "Lap 1\nJel!\nLap 3\n"},
      {"the index's last page", 512, lines(520), lines(511) + "Jel!\n" + lines(520).substr(lines(512).size())},
      {"beyond the index", 600, lines(700), lines(599) + "Jel!\n" + lines(700).substr(lines(600).size())},
      {"a list group's last page", 2048, lines(2048), lines(2047) + "Jel!\n"},
      {"past the list's last line", 5, lines(3), lines(3) + "\nJel!\n"},
      {"past it beyond the index", 600, lines(520), lines(520) + std::string(79, '\n') + "Jel!\n"},
      {"a page no list has", 2049, lines(3), ""},
      {"a text that fills the pool", 1, filled(limit - 3), "Jel!\n" + filled(limit - 3).substr(2)},
      {"a text over the pool", 1, filled(limit - 2), ""},
  };
  const auto listSet = [this](int16_t page, const std::string& list) {
    Page(page);
    std::memset(ell()->PageTitleText, 0, sizeof ell()->PageTitleText);
    std::memcpy(ell()->PageTitleText, list.data(), list.size());
    ell()->PageTitleLength = static_cast<int32_t>(list.size());
    int32_t at = 0;
    for (int i = 0; i < 512; ++i) {
      ell()->PageTitleStart[i] = at;
      const size_t end = list.find('\n', static_cast<size_t>(at));
      if (end != std::string::npos) at = static_cast<int32_t>(end + 1);
    }
  };
  // The renewal's result, and whether the designer was told.
  const auto refresh = [this] {
    AutomationLogClear();
    const int32_t changed = VM(RefreshContextListOnePage)();
    return std::pair{changed, AutomationLogFind(AUTOMATION_MESSAGE_BOX, "címlistájába", 0) >= 0};
  };
  Text(10001, 20.0, 10.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listSet(c.page, c.list);
    const auto [changed, told] = refresh();
    const std::string now(ell()->PageTitleText, strnlen(ell()->PageTitleText, sizeof ell()->PageTitleText));
    if (c.renewed.empty()) {
      EXPECT_EQ(changed, 0);
      EXPECT_TRUE(told) << "the designer was not told";
      EXPECT_TRUE(now == c.list) << "the list was changed";
      EXPECT_EQ(+ell()->PageTitleLength, static_cast<int32_t>(c.list.size()));
      for (int again = 0; again < 2; ++again)
        EXPECT_EQ(refresh(), std::pair(0, false)) << "the next refresh told it again";
      EXPECT_TRUE(std::string(ell()->PageTitleText) == c.list);
      continue;
    }
    const int box = told ? 0 : -1;
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(box, -1);
    EXPECT_TRUE(now == c.renewed) << "the line is not where its page's is";
    EXPECT_EQ(+ell()->PageTitleLength, static_cast<int32_t>(c.renewed.size()));
    if (c.page <= 512) {
      EXPECT_EQ(now.substr(static_cast<size_t>(+ell()->PageTitleStart[c.page - 1]), 5), "Jel!\n");
    }
  }
  // Another page beyond the lists' reach, after lines were taken: nothing new to tell.
  listSet(2050, lines(3));
  EXPECT_EQ(refresh(), std::pair(0, false));
  // The full list took a line since: its overflow is told again.
  listSet(1, filled(limit - 3));
  EXPECT_EQ(refresh().first, 1);
  listSet(1, filled(limit - 2));
  EXPECT_EQ(refresh(), std::pair(0, true));
}

}  // namespace

namespace {

// The field file fills up while the changed state is saved: once while its element gets
// the segment (the open's header write still passes), once at the segment's write. The
// designer is told once, by the file manager, with the file's name; nothing is written
// after the refusal, and with room again the next save stores the state.
TEST_F(MarkersTest, AFullFieldFileRefusesTheStateOnceNamingTheFile) {
  Start();
  Field();
  ASSERT_EQ(DataBaseUnitClose(20), 0);
  for (const DWORD room : {256u, 1024u}) {
    SCOPED_TRACE(room);
    PlatformFileFaultSet("Mezo.Dat", ERROR_DISK_FULL, room);
    ASSERT_EQ(DataBaseUnitOpen(20, "C:\\TarvoWin32\\Projects\\Mezo.Dat", 1), 0);
    VM(LoadFieldMarkeredPlanState)(20);
    Live().SelectedKind = 2;
    AutomationLogClear();
    VM(SaveFieldMarkeredPlanState)(20);
    PlatformFileFaultSet(nullptr, 0, 0);
    int boxes = 0;
    for (int i = 0;; ++i) {
      AutomationEvent e{};
      if (!AutomationLogGet(i, &e)) break;
      if (e.kind != AUTOMATION_MESSAGE_BOX) continue;
      ++boxes;
      EXPECT_NE(std::string(e.text).find("C:\\TarvoWin32\\Projects\\Mezo.Dat"), std::string::npos) << e.text;
      EXPECT_NE(std::string(e.text).find("nem siker"), std::string::npos) << e.text;
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(StoredLength(), 0);
    ASSERT_EQ(DataBaseUnitClose(20), 0);
  }
  ASSERT_EQ(DataBaseUnitOpen(20, "C:\\TarvoWin32\\Projects\\Mezo.Dat", 1), 0);
  VM(LoadFieldMarkeredPlanState)(20);
  Live().SelectedKind = 2;
  AutomationLogClear();
  VM(SaveFieldMarkeredPlanState)(20);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  EXPECT_EQ(StoredLength(), 7 + 161 * 4) << "the four built-in kinds";
}

}  // namespace
