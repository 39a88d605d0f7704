// Title blocks: the file each plan kind and page takes, the shipped files against their
// generator, the field texts put into a drawn title block, the revision rows, and damaged
// files that leave an empty title block.
#include "plandata/stamp.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "plandata/plan_data.h"
#include "packed_field.h"
#include "drawing_size.h"
#include "stores/project_services.h"
#include "record_api.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_memory_faults.h"
#include "work_area.h"

using namespace modulekit;

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StampFileNameTest, EachKindAndPageTakesItsFile) {
  struct Case { int kind, page; const char* name; };
  const Case cases[] = {{1, 1, "AramElso_1.Emb"}, {1, 2, "Aram_2.Emb"}, {2, 1, "Aram_2.Emb"},
                        {3, 1, "AramKesz_2.Emb"}, {4, 7, "AramKabel_2.Emb"},
                        {5, 1, "Monoline_1.Emb"}, {6, 3, "Monoline_2.Emb"},
                        {10, 1, "Duvezido_1.Emb"}, {14, 2, "AdatLista_2.Emb"},
                        {16, 1, "Lista_1.Emb"}, {19, 3, "Lista_2.Emb"}, {20, 1, "Lista_1.Emb"}};
  char name[40];
  for (const Case& c : cases) {
    ASSERT_TRUE(StampFileNameMake(c.kind, c.page, name, sizeof name)) << c.kind;
    EXPECT_STREQ(name, c.name) << c.kind << "/" << c.page;
  }
  EXPECT_FALSE(StampFileNameMake(0, 1, name, sizeof name));
  EXPECT_FALSE(StampFileNameMake(21, 1, name, sizeof name));
}

TEST(StampTextTest, ScramblingIsUndoneAndTheTimeKeepsItsApostrophes) {
  char text[] = "Tervező: Kovács Péter";
  const std::string before = text;
  const int n = static_cast<int>(std::strlen(text));
  TextScramble(text, n, 1);
  EXPECT_NE(before, text);
  EXPECT_EQ(TextScramble(text, n, 255), n % 7);
  EXPECT_EQ(before, text);
  char time[32];
  StampTimeText(13, 5, 9, time, sizeof time);
  EXPECT_STREQ(time, "13h 5' 9''.");
}

// The translated wording is given by whoever compiles the kit in; only a translated
// installation prints it.
TEST(StampTextTest, TheImprintTakesTheGivenTranslationOnlyInATranslatedInstallation) {
  ApplDllVezMu host{};
  ModuleGlobals& globals = ModuleGlobalsRecord();
  ApplDllVezMu* const before = globals.host;
  globals.host = &host;
  char imprint[128];
  StampImprintTranslationSet("VOLMARK electrical design system");
  StampImprintCopy(imprint, sizeof imprint);
  EXPECT_STREQ(imprint, "TarvoCAD VOLMARK villamos tervező rendszer"_cp);
  std::strcpy(host.RcLanguageSuffix, "Eng");
  StampImprintTranslationSet("VOLMARK electrical design system");
  StampImprintCopy(imprint, sizeof imprint);
  EXPECT_STREQ(imprint, "VOLMARK electrical design system");
  StampImprintTranslationSet("");
  StampImprintCopy(imprint, sizeof imprint);
  EXPECT_STREQ(imprint, "TarvoCAD VOLMARK villamos tervező rendszer"_cp);
  globals.host = before;
}

class StampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    std::filesystem::create_directories(drive_.Linux("Gen"));
    ASSERT_EQ(TitleBlocksWrite("C:\\Gen\\"), 0);
    std::strcpy(FieldProject().dataDirectory, "C:\\Gen\\");
    PlanData() = PlanDataState{};
    PlanDataClear(PlanData().record);
    FieldUnit() = FieldUnitState{};
    ProjectHeaderDefault(project_);
    RecordTextSet(project_.title, "Mintaprojekt 20/0,4 kV alállomás"_cp);
    std::memset(&field_, 0, sizeof field_);
    RecordTextSet(field_.title, "20 kV betáp mező"_cp);
    // The field-level boss, after the field texts.
    std::strcpy(reinterpret_cast<char*>(&field_) + 144 + 4 * 31, "Mező Főnök"_cp);
    std::strcpy(reinterpret_cast<char*>(&project_) + 126 + 4 * 31, "Projekt Főnök"_cp);
    StampSourcesGet() = StampSources{&project_, &field_, nullptr, 1, 0};
    ASSERT_EQ(StampMemoryAlloc(1), 1);
  }
  void TearDown() override {
    if (hostBound_) ModuleGlobalsRecord().host = keptHost_;
    StampMemoryFree();
    DrawingDataAdress(1);
    grafik_layers_clear();
  }

  // The texts drawn, in order.
  static std::vector<std::string>& Drawn() {
    static std::vector<std::string> texts;
    return texts;
  }
  // The work area's text, its x position or both coordinates, and its attributes.
  static std::string WorkText(double* x = nullptr, double* y = nullptr, TextAttrib* attrib = nullptr) {
    TextAttrib a{};
    int32_t count = 0;
    double pos[2];
    char chars[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &count, pos, chars);
    if (x) *x = pos[0];
    if (y) *y = pos[1];
    if (attrib) *attrib = a;
    return std::string(chars, static_cast<size_t>(count));
  }
  static void Collect(int type) {
    if (type == REC_TEXT) Drawn().push_back(WorkText());
  }
  std::set<std::string> Draw() {
    Drawn().clear();
    StampFieldsDraw(Collect);
    return {Drawn().begin(), Drawn().end()};
  }

  // The page at `scale` with its sheet's lower left corner at the view's, and the view.
  static void PageShown(BaseState& base, DrawingSettings& page, double scale, const double view[4]) {
    page.DrawingScale = scale;
    page.OriginX = view[0];
    page.OriginY = view[1];
    SetDrawingSize();
    for (int i = 0; i < 4; ++i) PackedStore(base.ViewRect + i, view[i]);
  }

  // A title block file of one text at (x, y), written from the drawing buffer.
  static bool OneTextTitleBlockWrite(const char* name, const TextAttrib& attrib, double x, double y) {
    grafik_layers_clear();
    const double pos[2] = {x, y};
    SetText(&attrib, 5, pos, "Pecsét"_cp);
    const bool written = record_write(REC_TEXT) != 0 &&
                         SaveVolmarkTervlap(StampFileSignature(), "C:\\Gen\\", name, 1) == 0;
    grafik_layers_clear();
    return written;
  }

  // The base's host record as the module's, until the test ends.
  ApplDllVezMu* HostBind() {
    if (!hostBound_) keptHost_ = ModuleGlobalsRecord().host;
    hostBound_ = true;
    ModuleGlobalsRecord().host = TitleBlockHost();
    return TitleBlockHost();
  }

  TempDrive drive_;
  ProjectHeaderRecord project_{};
  FieldHeaderRecord field_{};
  ApplDllVezMu* keptHost_ = nullptr;
  bool hostBound_ = false;
};

TEST_F(StampTest, ShippedTitleBlocksMatchTheirGenerator) {
  for (const std::string& name : TitleBlockFileNames()) {
    const auto fresh = FileBytes(drive_.Linux("Gen/" + name));
    ASSERT_GT(fresh.size(), 1000u) << name;
    EXPECT_EQ(FileBytes(std::string(TITLE_BLOCKS_SHIPPED) + "/" + name), fresh)
        << name << ": renew the shipped files with title_block_gen root/TarvoWin32/Data";
  }
}

TEST_F(StampTest, FieldTextsAreReplacedAndEmptyFieldsLeftOut) {
  for (int i = 0; i < 3; ++i)
    PlanRevisionAppend(PlanData().record, "2026.12.18.", "Kovács Péter"_cp, "Nagy Ödön"_cp,
                       "Szabó Éva"_cp);
  RecordTextSet(PlanData().record.revisions[2].content, "Harmadik módosítás"_cp);
  RecordTextSet(PlanData().record.drawingNumber, "R-0042");
  ASSERT_NE(StampFileLoad(1, 1, 1), 0);
  std::strcpy(StampSlotBuffer(12), "1");
  std::strcpy(StampSlotBuffer(13), "4");
  const std::set<std::string> texts = Draw();
  const char* const expected[] = {"Mintaprojekt 20/0,4 kV alállomás"_cp, "20 kV betáp mező"_cp,
                                  "Projekt Főnök"_cp, "Mező Főnök"_cp, "R-0042",
                                  "Harmadik módosítás"_cp, "C", "4", "Log-Plan",
                                  "TarvoCAD VOLMARK villamos tervező rendszer"_cp};
  for (const char* t : expected)
    EXPECT_EQ(texts.count(t), 1u) << t;
  // The cleared record's "?" texts are shown; a field whose text is empty is not drawn,
  // so the field's placeholder text never reaches the page.
  EXPECT_EQ(texts.count("?"), 1u);
  EXPECT_EQ(texts.count(""), 0u);
  EXPECT_EQ(texts.count(std::string("Szerkesztő"_cp)), 1u);   // the label stays
  int contents = 0;
  for (const std::string& t : Drawn()) contents += t == "?";
  EXPECT_GE(contents, 3);
}

TEST_F(StampTest, TheRevisionRowsShowTheNewestEntries) {
  for (int i = 0; i < 3; ++i) PlanRevisionAppend(PlanData().record, "d", "x", "y", "z");
  StampFieldsPrepare();
  EXPECT_STREQ(StampFieldText(23 + 4 * 2), "C");
  EXPECT_STREQ(StampFieldText(23 + 4 * 3), "");
  EXPECT_STREQ(StampFieldText(88), "C");
  for (int i = 3; i < 11; ++i) PlanRevisionAppend(PlanData().record, "d", "x", "y", "z");
  StampSourcesGet().gostStandard = 1;
  StampRevisionFieldsBind();
  EXPECT_STREQ(StampFieldText(23), "H");
  EXPECT_STREQ(StampFieldText(23 + 4 * 3), "K");
  EXPECT_STREQ(StampFieldText(23 + 4 * 4), "");   // entry 11, empty
  // Own names replace the project-level ones only with their bits.
  RecordTextSet(PlanData().record.own.boss, "Saját Főnök"_cp);
  PlanData().record.own.flags = 1 | 2;
  StampRevisionFieldsBind();
  EXPECT_STREQ(StampFieldText(5), "Saját Főnök"_cp);
  EXPECT_STREQ(StampFieldText(59), "Mező Főnök"_cp);
  // Plan kinds 3 and 4 show no field identifier or place.
  StampSourcesGet().planKind = 3;
  StampFieldsPrepare();
  EXPECT_EQ(StampFieldText(4), nullptr);
  EXPECT_EQ(StampFieldText(10), nullptr);
}

// The scale field shows the scale of the page record drawn with, not the default one of
// the page's sheet record.
TEST_F(StampTest, TheScaleFieldShowsThePageRecordsScale) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  DrawingSettings& page = *host->DrawingSettingsRecord;
  const DrawingSettings kept = page;
  std::memcpy(page.ScaleText, "M=1:50  ", 9);
  DrawingDataPage sheet{};
  SetOriginalDrawingVOLMARKDataPage(&sheet);
  StampSourcesGet().page = &sheet;
  StampFieldsPrepare();
  EXPECT_STREQ(StampFieldText(15), "M=1:50  ");
  std::memset(page.ScaleText, 'x', sizeof page.ScaleText);   // a full text, no terminator
  StampFieldsPrepare();
  EXPECT_EQ(std::string(StampFieldText(15)), std::string(9, 'x'));
  StampSourcesGet().page = nullptr;
  page = kept;
}

// Loading and storing a title block go through its own buffer and leave the drawing's
// buffer current, whichever was before.
TEST_F(StampTest, LoadAndStoreLeaveTheDrawingBufferCurrent) {
  DrawingDataAdress(1);
  RecordBufferDesc* const drawing = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdress(0);
  ASSERT_NE(DrawingDataAdressExt(nullptr, 0), drawing);
  ASSERT_NE(StampFileLoad(1, 1, 1), 0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing);
  DrawingDataAdress(0);
  FieldUnit().fieldWritable = 1;
  Stamp().buffer.cursor.changed = 1;
  EXPECT_EQ(StampFileSave(1, 1, 1), 0);
  EXPECT_EQ(DrawingDataAdressExt(nullptr, 0), drawing);
  EXPECT_EQ(Stamp().buffer.cursor.changed, 0) << "the stored title block counts as unchanged";
}

TEST_F(StampTest, TypesWithoutAFieldAreNeverDrawn) {
  ASSERT_NE(StampFileLoad(2, 1, 1), 0);
  RecordBufferDesc* previous = DrawingDataAdressExt(&Stamp().buffer, 0);
  for (int32_t type : {660016, 660105}) {
    TextAttrib a{};
    a.height = 2.5;
    const double pos[2] = {0, 0};
    SetWriteGrafikType(type);
    SetText(&a, 5, pos, "SOHA!");
    ASSERT_NE(record_write(REC_TEXT), 0);
  }
  SetWriteGrafikType(0);
  DrawingDataAdressExt(previous, 0);
  EXPECT_EQ(Draw().count("SOHA!"), 0u);
}

TEST_F(StampTest, DamagedTitleBlocksLeaveAnEmptyOne) {
  std::ofstream(drive_.Linux("Gen/Szerel_1.Emb"), std::ios::binary) << "TarvoCAD VOLM";
  EXPECT_EQ(StampFileLoad(7, 1, 1), 0);
  EXPECT_EQ(Draw().size(), 1u);   // the imprint only
  // A list kind falls back to the single-line title block; a missing one of a plan kind
  // is refused.
  std::filesystem::remove(drive_.Linux("Gen/Lista_2.Emb"));
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  std::memset(host->DrawingSettingsRecord->Title, 0, sizeof host->DrawingSettingsRecord->Title);
  EXPECT_NE(StampFileLoad(19, 3, 1), 0);
  EXPECT_STREQ(host->DrawingSettingsRecord->Title, "Egyvonalas pecsét (2. változat)"_cp)
      << "the single-line title block of the same variant, named by its format";
  std::filesystem::remove(drive_.Linux("Gen/Vuderav_2.Emb"));
  EXPECT_EQ(StampFileLoad(11, 2, 1), 0);
}

TEST(StampFittingTest, PointsRightAndAboveTheFrameMoveWithTheSheet) {
  StampFitting& f = StampFittingGet();
  f = StampFitting{};
  f.widthShift = 421.0;
  f.heightShift = 297.0;
  f.xOffset = 1.0;
  struct Case { double x, y, ex, ey; };
  const Case cases[] = {{100, 10, 522, 10},     // right of the frame's left edge
                        {-10, 100, 412, 100},   // the left column beside the drawing
                        {-10, 300, -9, 597},    // the upper left corner moves up only
                        {-10, -40, -9, -40}};   // the lower left corner stays
  for (const Case& c : cases) {
    double x = c.x, y = c.y;
    StampPointShift(x, y);
    EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
  }
  f.gost = 1;
  f.gostLimitX = 180.0;
  double x = 150.0, y = 0.0;
  StampPointShift(x, y);
  EXPECT_EQ(x, 151.0);   // left of the GOST frame's limit
  f = StampFitting{};
}

// Pictures and ellipses of the work area move by their reference point and centre; the
// rest of their block stays.
TEST_F(StampTest, FittingMovesPicturesAndEllipsesByTheirPoint) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  BaseState& base = *host->BaseStateRecord;
  StampFitting& f = StampFittingGet();
  f = StampFitting{};
  f.widthShift = 421.0;
  f.xOffset = 1.0;
  f.yOffset = 2.0;
  PictureBlock picture = base.Picture;
  picture.refX = 100.0;
  picture.refY = 10.0;
  picture.width = 30.0;
  base.Picture = picture;
  EllipseBlock ellipse = base.Ellipse;
  ellipse.centerX = -10.0;
  ellipse.centerY = -40.0;
  ellipse.semiAxisA = 5.0;
  base.Ellipse = ellipse;
  StampElementShift(REC_PICTURE);
  StampElementShift(REC_FILLED_ELLIPSE);
  const PictureBlock moved = base.Picture;
  const EllipseBlock centred = base.Ellipse;
  EXPECT_EQ(moved.refX, 522.0);
  EXPECT_EQ(moved.refY, 12.0);
  EXPECT_EQ(moved.width, 30.0);
  EXPECT_EQ(centred.centerX, -9.0);   // the lower left corner: the offset only
  EXPECT_EQ(centred.centerY, -38.0);
  EXPECT_EQ(centred.semiAxisA, 5.0);
  f = StampFitting{};
}

TEST_F(StampTest, ASingleLineCommonPageFitsItsTitleBlockToItsSheet) {
  ASSERT_NE(StampFileLoad(6, 2, 1), 0);
  DrawingDataPage page{};
  SetOriginalDrawingVOLMARKDataPage(&page);
  page.PageDataFlag = 1;
  page.PaperWidth = 841;
  page.PaperHeight = 594;
  StampSourcesGet().page = &page;
  StampSourcesGet().planKind = 6;
  FieldUnit().currentField = kCommonPart;
  RecordTextSet(PlanData().record.drawingNumber, "R-0042");
  StampRevisionFieldsBind();
  Drawn().clear();
  StampFieldsDraw([](int type) {
    double x = 0;
    if (type == REC_TEXT && WorkText(&x) == "R-0042") Drawn().push_back(std::to_string(x));
  });
  StampSourcesGet().page = nullptr;
  FieldUnit().currentField = 0;
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_GT(std::stod(Drawn()[0]), 402.0 + 200.0);   // beyond the A3 frame: moved by 421
}

// Under the GOST standard the frame's left part ends where the graphic base's title
// block area says: only what lies right of it moves with the sheet.
TEST_F(StampTest, UnderGostTheTitleBlockAreaSaysWhatMovesWithTheSheet) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  StampAreaRecord area{};
  StampAreaRecord* const keptArea = host->StampArea;
  host->StampArea = &area;
  ASSERT_NE(StampFileLoad(6, 2, 1), 0);
  DrawingDataPage page{};
  SetOriginalDrawingVOLMARKDataPage(&page);
  page.PageDataFlag = 1;
  page.PaperWidth = 841;
  StampSourcesGet().page = &page;
  StampSourcesGet().planKind = 6;
  StampSourcesGet().gostStandard = 1;
  FieldUnit().currentField = kCommonPart;
  RecordTextSet(PlanData().record.drawingNumber, "R-0042");
  StampRevisionFieldsBind();
  static double x;
  for (const double areaX : {15.0, 1000.0}) {
    area.FirstX = areaX;
    x = 0;
    StampFieldsDraw([](int type) {
      double at = 0;
      if (type == REC_TEXT && WorkText(&at) == "R-0042") x = at;
    });
    if (areaX < 100) EXPECT_GT(x, 402.0 + 200.0) << "right of the frame's left part: moved by 421";
    else EXPECT_LT(x, 402.0) << "inside the frame's left part: in place";
  }
  StampSourcesGet().page = nullptr;
  StampSourcesGet().gostStandard = 0;
  FieldUnit().currentField = 0;
  host->StampArea = keptArea;
}

TEST_F(StampTest, ASecondSheetMovesTheTitleBlockAndKindTwelveGrowsTheViewExtent) {
  ASSERT_NE(StampFileLoad(12, 1, 1), 0);
  StampSourcesGet().planKind = 12;
  RecordTextSet(PlanData().record.drawingNumber, "R-0042");
  StampRevisionFieldsBind();
  struct Seen { double x = 0, y = 0; int count = 0; };
  static Seen seen;
  const StampDrawCallback find = [](int type) {
    TextAttrib a{};
    int32_t n = 0;
    double pos[2];
    char chars[MAX_TEXT_CHARS + 1] = {};
    if (type != REC_TEXT) return;
    GetText(&a, &n, pos, chars);
    if (std::string(chars, static_cast<size_t>(n)) != "R-0042") return;
    seen = Seen{pos[0], pos[1], seen.count + 1};
  };
  ModuleGlobals& globals = ModuleGlobalsRecord();
  ApplDllVezMu* const before = globals.host;
  globals.host = TitleBlockHost();
  BaseState* const base = TitleBlockHost()->BaseStateRecord;
  for (int i = 0; i < 4; ++i) base->DrawingExtent[i] = 0.0;

  StampSheet sheet{10, 20, 1.0, 3.0, 4.0}, second{510, 20, 2.0, 10.0, 5.0};
  seen = Seen{};
  StampFieldsDraw(0, &sheet, &second, find);   // no second sheet: in place
  const Seen plain = seen;
  seen = Seen{};
  StampFieldsDraw(1, &sheet, &second, find);
  globals.host = before;
  ASSERT_EQ(plain.count, 1);
  ASSERT_EQ(seen.count, 1);
  EXPECT_DOUBLE_EQ(seen.x - plain.x, 500.0 + (20.0 - 3.0));
  EXPECT_DOUBLE_EQ(seen.y - plain.y, 0.0 + (10.0 - 4.0));
  EXPECT_EQ(sheet.offsetX, 3.0);   // the sheet's offsets are back
  EXPECT_EQ(sheet.offsetY, 4.0);
  // The moved title block reaches past the A3 sheet: the view's extent follows its
  // frame's right edge.
  EXPECT_DOUBLE_EQ(+base->DrawingExtent[2], 402.0 + 517.0);
  StampSourcesGet().planKind = 1;
}

TEST_F(StampTest, AFieldMayTakeItsTitleBlocksFromAnotherFieldsFolder) {
  char folder[260];
  StampFolderMake(folder, sizeof folder);
  EXPECT_STREQ(folder, "C:\\Gen\\");
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldProject().versionCode = 39;
  FieldUnit().currentField = 2;
  ProjectFieldNames().titleBlockField[1] = 3;
  Catalogues().dataLocationMode = 2;
  StampFolderMake(folder, sizeof folder);
  EXPECT_STREQ(folder, "C:\\Data\\Minta.All\\MEZO__3\\");
  Catalogues().dataLocationMode = 1;
  StampFolderMake(folder, sizeof folder);
  EXPECT_STREQ(folder, "C:\\Gen\\");
  ProjectFieldNames().titleBlockField[1] = 0;
  Catalogues().dataLocationMode = 2;
  FieldUnit().currentField = 0;
}

TEST_F(StampTest, SavingWritesOnlyAChangedWritableTitleBlock) {
  std::filesystem::remove(drive_.Linux("Gen/Szerel_2.Emb"));
  EXPECT_EQ(StampFileSave(7, 2, 1), 0);   // before the first load
  ASSERT_NE(StampFileLoad(5, 2, 1), 0);
  FieldUnit().fieldWritable = 0;
  EXPECT_EQ(StampFileSave(7, 2, 1), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Gen/Szerel_2.Emb")));
  FieldUnit().fieldWritable = 1;
  Stamp().buffer.cursor.changed = 1;
  EXPECT_EQ(StampFileSave(7, 2, 1), 0);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("Gen/Szerel_2.Emb")));
}

// After a load the page stands where its title block is drawn, in the project's line
// widths, and nothing counts as changed: leaving the page writes no title block.
TEST_F(StampTest, ALoadedTitleBlockIsUnchangedAndStandsAtItsOffsets) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  const int32_t options = host->SystemOptionBits;
  host->SystemOptionBits |= kOptionProjectWidths;
  ProjectDrawSettings& project = ProjectDrawSettingsBlock();
  const ProjectDrawSettings kept = project;
  for (int i = 0; i < 8; ++i) project.value[i] = 0.35;
  DrawingSettings& page = *host->DrawingSettingsRecord;
  page.Modified = 1;
  page.OriginType = 1;
  page.OriginX = 40.0;
  page.OriginY = 25.0;
  page.OriginSpare = 3.0;
  char name[40] = {};
  ASSERT_TRUE(StampFileNameMake(1, 1, name, sizeof name));
  const std::string path = drive_.Linux(std::string("Gen/") + name);
  std::ifstream in(path, std::ios::binary);
  const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(stored.empty());
  ASSERT_NE(StampFileLoad(1, 1, 1), 0);
  ASSERT_NE(page.DrawingScale, 0.0);
  EXPECT_EQ(page.Modified, 0);
  EXPECT_EQ(page.OriginType, 2);
  EXPECT_DOUBLE_EQ(page.OriginX, -13.0 / page.DrawingScale);
  EXPECT_DOUBLE_EQ(page.OriginY, -37.0 / page.DrawingScale);
  EXPECT_DOUBLE_EQ(page.OriginSpare, 0.0);
  EXPECT_DOUBLE_EQ(page.LineWidths[0], 0.35);
  EXPECT_DOUBLE_EQ(page.LineWidths[7], 0.35);
  FieldUnit().fieldWritable = 1;
  std::filesystem::remove(path);
  EXPECT_EQ(StampFileSave(1, 1, 1), 0);
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";
  std::ofstream(path, std::ios::binary) << stored;
  project = kept;
  host->SystemOptionBits = options;
}

// A plan kind whose pages keep their own drawing settings loads its title block's
// settings into the title block's own record: the page's sheet and origin stay as they
// were.
TEST_F(StampTest, PagesWithTheirOwnSettingsKeepTheirSheetWhenTheTitleBlockLoads) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(StampMemoryAlloc(10), 1);
  ASSERT_NE(Stamp().header, nullptr);
  DrawingSettings& page = *host->DrawingSettingsRecord;
  page.PaperWidth = 841;
  page.PaperHeight = 594;
  page.OriginX = 12.5;
  page.OriginY = -7.5;
  ASSERT_NE(StampFileLoad(10, 1, 1), 0);
  EXPECT_EQ(page.PaperWidth, 841) << "the page's own sheet";
  EXPECT_EQ(page.PaperHeight, 594);
  EXPECT_GT(Stamp().header->PaperWidth, 0) << "the title block's settings went to its own record";
  EXPECT_NE(Stamp().header->PaperWidth, 841);
  EXPECT_DOUBLE_EQ(page.OriginX, 12.5) << "the page's own origin";
  EXPECT_DOUBLE_EQ(page.OriginY, -7.5);
  StampMemoryFree();
  EXPECT_EQ(Stamp().header, nullptr);
  ASSERT_EQ(StampMemoryAlloc(1), 1);
}

// The imprint stands at the drawing's lower left limit, moved by (5, -2.5). A page with a
// scale of its own (plan kinds 10 and 12) has its title block drawn on paper: in the title
// block's own settings over the view scaled by the page's scale, the imprint's limit on
// paper too; the view and the page's settings are back afterwards.
TEST_F(StampTest, APageWithItsOwnScaleHasItsTitleBlockDrawnOnPaper) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  BaseState* base = host->BaseStateRecord;
  DrawingSettings& page = *host->DrawingSettingsRecord;
  struct Seen {
    double imprint[2] = {};
    double view = 0, scale = 0, yScale = 0;
    bool field = false;
  };
  static Seen seen;
  const StampDrawCallback look = [](int type) {
    if (type != REC_TEXT) return;
    const ApplDllVezMu* h = TitleBlockHost();
    seen.yScale = h->BaseStateRecord->YScale;
      double x = 0;
    const std::string text = WorkText(&x);
    TextAttrib a{};
    int32_t n = 0;
    double pos[2];
    char chars[MAX_TEXT_CHARS + 1] = {};
    GetText(&a, &n, pos, chars);
    if (text == "R-0042") {
      seen.field = true;
      seen.view = PackedLoad(h->BaseStateRecord->ViewRect + 2);
      seen.scale = h->DrawingSettingsRecord->DrawingScale;
    }
    if (text == "TarvoCAD VOLMARK villamos tervező rendszer"_cp.view()) seen.imprint[0] = pos[0], seen.imprint[1] = pos[1];
  };
  RecordTextSet(PlanData().record.drawingNumber, "R-0042");

  // A circuit page of scale 1 with its sheet moved.
  ASSERT_NE(StampFileLoad(2, 2, 1), 0);
  StampRevisionFieldsBind();
  page.DrawingScale = 1.0;
  page.OriginX = -20.0;
  page.OriginY = -50.0;
  SetDrawingSize();
  seen = Seen{};
  StampFieldsDraw(look);
  EXPECT_DOUBLE_EQ(seen.imprint[0], -15.0);
  EXPECT_DOUBLE_EQ(seen.imprint[1], -52.5);

  // A general plan page of scale 2 with its own settings.
  ASSERT_EQ(StampMemoryAlloc(12), 1);
  ASSERT_NE(StampFileLoad(12, 1, 1), 0);
  StampRevisionFieldsBind();
  const double blockScale = Stamp().header->DrawingScale;
  const double view[4] = {-6.5, -18.5, 203.5, 130.0};
  PageShown(*base, page, 2.0, view);
  base->YXScaleRatio = 0.0;   // not set yet: the base takes it as 1
  seen = Seen{};
  StampFieldsDraw(look);
  EXPECT_TRUE(seen.field);
  EXPECT_DOUBLE_EQ(seen.view, 2 * 203.5) << "the view in paper units";
  EXPECT_GT(seen.yScale, 0.0) << "the scaled view maps y as the base does";
  EXPECT_DOUBLE_EQ(seen.scale, blockScale) << "the title block's own scale while it is drawn";
  EXPECT_DOUBLE_EQ(seen.imprint[0], -8.0) << "the lower left limit on paper";
  EXPECT_DOUBLE_EQ(seen.imprint[1], -39.5);
  EXPECT_DOUBLE_EQ(PackedLoad(base->ViewRect + 2), 203.5) << "the view is back";
  EXPECT_DOUBLE_EQ(page.DrawingScale, 2.0) << "the page's settings are back";
  EXPECT_DOUBLE_EQ(page.OriginX, -6.5);

  // The module-common drawing of a general plan grows the page's extent in page units
  // by the records walked, never by the imprint: the imprint keeps its place redraw
  // after redraw.
  StampSourcesGet().planKind = 12;
  StampSheet sheet{}, second{};
  seen = Seen{};
  StampFieldsDraw(0, &sheet, &second, look);
  const Seen first = seen;
  EXPECT_DOUBLE_EQ(+base->DrawingExtent[2], 203.5) << "the frame's right edge (402 on paper) lies inside the sheet";
  seen = Seen{};
  StampFieldsDraw(0, &sheet, &second, look);
  EXPECT_DOUBLE_EQ(seen.imprint[1], first.imprint[1]);
  StampSourcesGet().planKind = 1;
  StampMemoryFree();
  ASSERT_EQ(StampMemoryAlloc(1), 1);
}

// The caller says whether the page keeps settings of its own and gives both records: a
// module drawing another page's title block draws on paper with the records it passes,
// whatever its own title block state is, and in page units without the flag.
TEST_F(StampTest, TheCallerGivesThePerPageFlagAndBothRecords) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  BaseState* base = host->BaseStateRecord;
  DrawingSettings& page = *host->DrawingSettingsRecord;
  ASSERT_NE(StampFileLoad(2, 2, 1), 0);
  ASSERT_EQ(Stamp().perPageSettings, 0);
  const double view[4] = {-3.25, -9.25, 101.75, 65.0};
  PageShown(*base, page, 4.0, view);
  DrawingSettings own = page;
  own.DrawingScale = 1.0;
  struct Seen {
    double view = 0, scale = 0, imprint[2] = {};
  };
  static Seen seen;
  const StampDrawCallback look = [](int type) {
    if (type != REC_TEXT) return;
    const ApplDllVezMu* h = TitleBlockHost();
    seen.view = PackedLoad(h->BaseStateRecord->ViewRect + 2);
    seen.scale = h->DrawingSettingsRecord->DrawingScale;
    WorkText(&seen.imprint[0], &seen.imprint[1]);   // the imprint is the last text drawn
  };
  struct Case {
    int perPage;
    double view, scale, imprint[2];
  };
  const Case cases[] = {{1, 4 * 101.75, 1.0, {-13.0 + 5.0, -37.0 - 2.5}},
                        {0, 101.75, 4.0, {-3.25 + 5.0, -9.25 - 2.5}}};
  for (const Case& c : cases) {
    seen = Seen{};
    StampFieldsDraw(c.perPage, &own, &page, look);
    EXPECT_DOUBLE_EQ(seen.view, c.view) << c.perPage;
    EXPECT_DOUBLE_EQ(seen.scale, c.scale) << c.perPage;
    EXPECT_DOUBLE_EQ(seen.imprint[0], c.imprint[0]) << c.perPage;
    EXPECT_DOUBLE_EQ(seen.imprint[1], c.imprint[1]) << c.perPage;
    EXPECT_DOUBLE_EQ(PackedLoad(base->ViewRect + 2), 101.75) << "the view is back";
    EXPECT_DOUBLE_EQ(page.DrawingScale, 4.0) << "the page's settings are back";
  }
}

// The imprint is drawn unturned in its own colour, alignment and size, whatever the
// title block's last text was.
TEST_F(StampTest, TheImprintKeepsItsOwnLookAfterATurnedText) {
  TextAttrib turned{};
  turned.color = 7;
  turned.alignment = 8;
  turned.width = 4.0;
  turned.height = 6.0;
  turned.angle = 90.0;
  ASSERT_TRUE(OneTextTitleBlockWrite("Aram_2.Emb", turned, 100, 20));
  ASSERT_NE(StampFileLoad(2, 2, 1), 0);
  static std::vector<TextAttrib> looks;
  looks.clear();
  StampFieldsDraw([](int type) {
    if (type != REC_TEXT) return;
    TextAttrib a{};
    WorkText(nullptr, nullptr, &a);
    looks.push_back(a);
  });
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0].angle, 90.0);
  const TextAttrib imprint = looks[1];
  EXPECT_EQ(imprint.color, 1);
  EXPECT_EQ(imprint.alignment, 3);
  EXPECT_EQ(imprint.width, 1.5);
  EXPECT_EQ(imprint.height, 3.5);
  EXPECT_EQ(imprint.angle, 0.0);
}

// A title block file whose layers have no names carries no layer table: the title
// block's own record of a page with its own settings then shows the page's layers, not
// the hidden ones of its empty start.
TEST_F(StampTest, ATitleBlockWithoutALayerTableIsShownInThePagesLayers) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  DrawingSettings& page = *host->DrawingSettingsRecord;
  const DrawingSettings kept = page;
  for (auto& name : page.Layers.Names) std::memset(name, 0, sizeof name);
  TextAttrib a{};
  a.height = 2.5;
  ASSERT_TRUE(OneTextTitleBlockWrite("Vuderav_1.Emb", a, 10, 10));
  page = kept;
  ASSERT_EQ(StampMemoryAlloc(12), 1);
  ASSERT_NE(StampFileLoad(12, 1, 1), 0);
  static int layerOne;
  layerOne = -1;
  StampFieldsDraw([](int) { layerOne = TitleBlockHost()->DrawingSettingsRecord->Layers.States[0]; });
  EXPECT_EQ(layerOne, page.Layers.States[0]);
  EXPECT_NE(layerOne, 0);
  StampMemoryFree();
  ASSERT_EQ(StampMemoryAlloc(1), 1);
}

// While the graphic base draws in one colour (a highlighted page), the title block is
// drawn in it, and the colour slots are given back afterwards.
TEST_F(StampTest, InSingleColourModeTheTitleBlockIsDrawnInThatColour) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  BaseState* base = host->BaseStateRecord;
  ASSERT_NE(StampFileLoad(2, 2, 1), 0);
  uint32_t colours[32];
  for (int i = 0; i < 32; ++i) colours[i] = 0x010101u * static_cast<uint32_t>(i);
  colours[0] = 0x00FF00;
  std::memcpy(base->ColorsInUse, colours, sizeof colours);
  static int mixed;
  mixed = 0;
  const StampDrawCallback look = [](int) {
    uint32_t now[32];
    std::memcpy(now, TitleBlockHost()->BaseStateRecord->ColorsInUse, sizeof now);
    for (int i = 0; i < 32; ++i) mixed += i != 5 && now[i] != 0x00FF00;
    // A record drawn in its own way may change a slot; the walk gives it back.
    TitleBlockHost()->BaseStateRecord->ColorsInUse[5] = 0x123456;
  };
  const int32_t modes = host->MouseModeBits;
  host->MouseModeBits |= 0x800;
  StampFieldsDraw(look);
  host->MouseModeBits = modes;
  EXPECT_EQ(mixed, 0) << "every slot in the single colour";
  uint32_t after[32];
  std::memcpy(after, base->ColorsInUse, sizeof after);
  EXPECT_EQ(std::memcmp(after, colours, sizeof after), 0) << "the slots are back";
}

// With the difference display on, a loaded title block gives the difference record the
// drawing's colours, with the project's, which every overlay puts back.
TEST_F(StampTest, WithTheDifferencesShownTheTitleBlockGivesTheDifferenceRecordItsColours) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  ModuleGlobals& globals = ModuleGlobalsRecord();
  Ell* const beforeEll = globals.ell;
  auto ell = std::make_unique<Ell>();
  std::vector<uint8_t> difference(ELL_DIFFERENCE_BLOCK_SIZE, 0xEE);
  ell->DifferenceBlock = difference.data();
  globals.ell = ell.get();
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs kept = services;
  services.isDifferent = [](int32_t query) -> int32_t { return query == 4; };
  ASSERT_NE(StampFileLoad(1, 1, 1), 0);
  const DrawingSettings& page = *host->DrawingSettingsRecord;
  EXPECT_EQ(std::memcmp(difference.data() + ELL_DIFFERENCE_COLOUR_E - 128, page.Colors, sizeof page.Colors), 0);
  EXPECT_EQ(difference[ELL_DIFFERENCE_COLOUR_E], 0xEE) << "the difference colour stays";
  services = kept;
  globals.ell = beforeEll;
}

// The print date follows the system's date order.
TEST_F(StampTest, ThePrintDateFollowsTheSystemsDateOrder) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  const int32_t options = host->SystemOptionBits;
  SYSTEMTIME today{};
  GetLocalTime(&today);
  char yearFirst[32], dayFirst[32];
  std::snprintf(yearFirst, sizeof yearFirst, "%04d.%02d.%02d.", today.wYear, today.wMonth, today.wDay);
  std::snprintf(dayFirst, sizeof dayFirst, "%02d.%02d.%04d.", today.wDay, today.wMonth, today.wYear);
  host->SystemOptionBits &= ~0x100000;
  StampFieldsPrepare();
  EXPECT_STREQ(StampFieldText(68), yearFirst);
  host->SystemOptionBits |= 0x100000;
  StampFieldsPrepare();
  EXPECT_STREQ(StampFieldText(68), dayFirst);
  host->SystemOptionBits = options;
}

// Without its area there is no title block: the buffer current then is the page's own
// drawing, which is not drawn a second time as one.
TEST_F(StampTest, WithoutItsAreaNothingIsDrawnAsTheTitleBlock) {
  StampMemoryFree();
  DrawingDataAdress(1);
  grafik_layers_clear();
  TextAttrib attrib{};
  attrib.height = 2.5;
  const double pos[2] = {10.0, 10.0};
  SetWriteGrafikType(kStampFieldTypeBase);   // a project name field, were it a title block
  SetText(&attrib, 5, pos, "Oldal");
  ASSERT_NE(record_write(REC_TEXT), 0);
  SetWriteGrafikType(0);
  EXPECT_EQ(StampFileLoad(1, 1, 1), 0) << "no title block is read over the page";
  int records = 0;
  rewind_record();
  while (next_record(254, 1) != 0) ++records;
  EXPECT_EQ(records, 1) << "the page keeps its own drawing";
  StampFieldsPrepare();
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(StampFieldsDraw(0, static_cast<DrawingSettings*>(nullptr), nullptr, Collect), 0);
  StampSheet sheet, second;
  second.originX = 420;
  EXPECT_EQ(StampFieldsDraw(1, &sheet, &second, Collect), 0);
  EXPECT_TRUE(Drawn().empty());
}

// A field text that fills its field to the last byte ends there, not in the field after.
TEST_F(StampTest, AFullFieldTextEndsWithItsField) {
  std::memset(project_.title, 'P', sizeof project_.title);
  RecordTextSet(project_.text84, "Második sor"_cp);
  std::memset(PlanData().record.drawingNumber, 'R', sizeof PlanData().record.drawingNumber);
  RecordTextSet(PlanData().record.drawingCode, "K-7");
  ASSERT_NE(StampFileLoad(1, 1, 1), 0);
  const std::set<std::string> texts = Draw();
  EXPECT_EQ(texts.count(std::string(sizeof project_.title, 'P')), 1u);
  EXPECT_EQ(texts.count(std::string(sizeof PlanData().record.drawingNumber, 'R')), 1u);
  for (const std::string& t : texts) {
    EXPECT_EQ(t.find("PMásodik"_cp), std::string::npos) << t;
    EXPECT_EQ(t.find("RK-7"), std::string::npos) << t;
  }
}

// A changed title block is stored on the electrical page's sheet; its scales and offsets
// go back to the page's defaults only when its paper scale differs from theirs.
TEST_F(StampTest, StoringResetsTheScalesWhenThePaperScaleDiffers) {
  ApplDllVezMu* host = HostBind();
  ASSERT_NE(host, nullptr);
  DrawingSettings& page = *host->DrawingSettingsRecord;
  const DrawingSettings kept = page;
  struct Case {
    double paperScale, drawingScale;
    double storedPaperScale, storedDrawingScale;
  };
  const Case cases[] = {{5.0, 1.0, 1.0, 1.0}, {1.0, 2.0, 1.0, 2.0}, {4.0, 4.0, 1.0, 1.0}};
  FieldUnit().fieldWritable = 1;
  for (const Case& c : cases) {
    ASSERT_NE(StampFileLoad(2, 2, 1), 0);
    page.ScaleFactor = c.paperScale;
    page.DrawingScale = c.drawingScale;
    page.Modified = 1;
    ASSERT_EQ(StampFileSave(2, 2, 1), 0);
    EXPECT_DOUBLE_EQ(page.ScaleFactor, c.paperScale) << "the page keeps its own";
    page.ScaleFactor = page.DrawingScale = 9.0;
    ASSERT_NE(StampFileLoad(2, 2, 1), 0);
    EXPECT_DOUBLE_EQ(page.ScaleFactor, c.storedPaperScale) << c.paperScale << "/" << c.drawingScale;
    EXPECT_DOUBLE_EQ(page.DrawingScale, c.storedDrawingScale) << c.paperScale << "/" << c.drawingScale;
  }
  page = kept;
}

// A title block area, its undo log or the difference area that cannot be had is reported
// in the title block's own words, and what was taken for it is given back.
TEST_F(StampTest, AFailedAllocationSaysWhichAndKeepsNothing) {
  StampMemoryFree();
  struct Case {
    int32_t succeeding;
    const char* box;
  };
  const Case cases[] = {{0, "StampMemLock 01"}, {1, "M05 Undo"}};
  for (const Case& c : cases) {
    AutomationLogClear();
    const size_t alive = MemoryBlocksAlive();
    MemoryAllocationFailAfter(c.succeeding);
    EXPECT_EQ(StampMemoryAlloc(1), 0) << c.box;
    MemoryAllocationFailAfter(-1);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.box, 0), 0) << c.box;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Page Memory", 0), -1) << c.box;
    EXPECT_EQ(MemoryBlocksAlive(), alive) << c.box;
    EXPECT_EQ(Stamp().allocated, 0) << c.box;
  }
  ASSERT_EQ(StampMemoryAlloc(1), 1);
  ProjectServiceProcs& services = ProjectServices();
  const ProjectServiceProcs kept = services;
  services.isDifferent = [](int32_t query) -> int32_t { return query == 4; };
  AutomationLogClear();
  MemoryAllocationFailAfter(0);
  EXPECT_EQ(StampMemoryAlloc(1), 0);
  MemoryAllocationFailAfter(-1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "StampMemLock 07", 0), 0);
  EXPECT_EQ(Stamp().differenceAllocated, 0);
  services = kept;
}

}  // namespace
