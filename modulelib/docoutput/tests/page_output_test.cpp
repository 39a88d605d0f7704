// The page output passes on the sample drawing: documents named without dots, one PDF
// file per document with a page per printed page (read back with pdfinfo), the status
// line after a print a CUPS queue refused, the PDF order's passes, and a page written
// as a DXF file that ezdxf reads without errors.
#include "docoutput/page_output.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cp1250.h"
#include "docoutput/doc_job.h"
#include "docoutput/dxf_pages.h"
#include "frame/module_globals.h"
#include "logical/logical_output.h"
#include "message_box.h"
#include "output_fixture.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "private_cups.h"
#include "win32_automation.h"
#include "docfiles/plan_kinds.h"
#include "plandata/stamp.h"
#include "docoutput/title_block_draw.h"
#include "stores/field_database.h"
#include "stores/project_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

TEST(PageOutputPassesTest, DocumentNamesLoseTheirDotsAndFillsLieUnderTheLines) {
  char name[32];
  docoutput::PrintDocumentName("A.B.C", name, sizeof name);
  EXPECT_STREQ(name, "A-B-C");
  // bit 0: the fill pass, bit 1: the second pass.
  const struct {
    int32_t type, graphic, mask;
  } cases[] = {
      {REC_POLYLINE, 10123, 2},       {REC_TEXT, 0, 2},
      {REC_FILLED_POLYLINE, 10123, 2}, {REC_FILLED_POLYLINE, 10122, 1},
      {REC_FILLED_ARC, 10121, 3},      {REC_FILLED_ELLIPSE, 10124, 3},
      {REC_FILLED_POLYLINE, 10125, 3}, {REC_FILLED_POLYLINE, 10102, 2},
      {REC_FILLED_POLYLINE, 10116, 2}, {REC_FILLED_POLYLINE, 500, 1},
      {REC_FILLED_POLYLINE, 10275, 1}, {REC_FILLED_POLYLINE, 10274, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(docoutput::PdfPassMask(c.type, c.graphic), c.mask) << c.type << " " << c.graphic;
}

class PageOutputTest : public SampleOutputTest {
 protected:
  void SetUp() override {
    SampleOutputTest::SetUp();
    ModuleGlobalsRecord().host = host_.get();
    CurrentFieldState().pageKind = 0;
    ASSERT_EQ(OpenPrintDevice(), 0);
  }
  void TearDown() override {
    if (host_->BaseResourceInstance) FreeLibrary(host_->BaseResourceInstance);
    host_->BaseResourceInstance = nullptr;
    if (OutputStateRecord.dc) DeleteDC(OutputStateRecord.dc);
    OutputStateRecord.dc = nullptr;
    host_->PrintDlg.hDC = nullptr;
    ModuleGlobalsRecord() = ModuleGlobals{};
    SampleOutputTest::TearDown();
  }
  // The graphic base's texts, which the print's boxes show.
  void BaseTextsLoad() {
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                               drive_.Linux("TarvoWin32/Drawcore32Rc.dll"), std::filesystem::copy_options::overwrite_existing);
    host_->BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(host_->BaseResourceInstance, nullptr);
  }
  std::string PdfInfo(const std::string& file) {
    return Run("pdfinfo '" + drive_.Linux("Printed/" + file) + "' 2>&1");
  }
  // The DXF export of page 2 of a general plan of field 7 of project "Minta", its
  // field's folder made; the file's path.
  std::string DxfPageOfField7() {
    std::strcpy(FieldProject().projectName, "Minta");
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Dxf/Minta"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    docoutput::DxfPages() = docoutput::DxfPagesState{};
    docoutput::DxfSettingsLoad();
    FieldUnit().currentField = 7;
    CurrentFieldState().pageKind = 16;
    CurrentFieldState().pageNumber = 2;
    PageList().firstPage = 0;
    EXPECT_EQ(docoutput::DxfFieldFolderCreate(), 0);
    return drive_.Linux("TarvoWin32/Dxf/Minta/Mezo__7/Tervjegyz\xC3\xA9k-2.Dxf");
  }
  // The installation's title block of the first circuit page, loaded for a project and
  // field without data of their own.
  bool CircuitTitleBlockLoad() {
    std::filesystem::create_directories(drive_.Linux("Gen"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/AramElso_1.Emb",
                               drive_.Linux("Gen/AramElso_1.Emb"));
    std::strcpy(FieldProject().dataDirectory, "C:\\Gen\\");
    StampSourcesGet() = StampSources{&project_, &field_, nullptr, 1, 0};
    docoutput::TitleBlockDrawing() = docoutput::TitleBlockDrawState{};
    return StampMemoryAlloc(1) == 1 && StampFileLoad(1, 1, 1) != 0;
  }
  void DxfPageOfField7End() {
    FieldProject() = FieldProjectState{};
    FieldUnit().currentField = 0;
    docoutput::DxfPages() = docoutput::DxfPagesState{};
  }
  ProjectHeaderRecord project_{};
  FieldHeaderRecord field_{};
};

TEST_F(PageOutputTest, APageDocumentIsOnePdfFileNamedWithoutDots) {
  EXPECT_EQ(docoutput::PrintPageDocument(nullptr, "Minta.1.lap"), 1) << "EndPage";
  EXPECT_EQ(docoutput::PageOutput().pdfMode, 1);  // the built-in printer writes PDF
  const std::string info = PdfInfo("Minta-1-lap.pdf");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

// A page printed on the PDF printer, then on a CUPS queue that refuses jobs: once the
// designer has read the failure box, the status line says that the print did not reach
// the printer, not where the print before it went.
TEST_F(PageOutputTest, AfterAPrintThatDidNotReachItsPrinterTheStatusLineSaysSo) {
  PRIVATE_CUPS_OR_SKIP(cups);
  ASSERT_TRUE(cups.AddQueue("Iroda"));
  ASSERT_TRUE(cups.Reject("Iroda", "karbantartás"));
  // A main window that shows its status line.
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  host_->MainWindowHandle = main;
  host_->StatusLineMode = 2;
  EXPECT_EQ(docoutput::PrintPageDocument(nullptr, "Elso"), 1);
  EXPECT_NE(std::string(MessageLineShown()).find("A nyomat PDF-fájlba került"_cp), std::string::npos)
      << cp1250::ToUtf8(MessageLineShown());
  DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = CreateDCA("WINSPOOL", "Iroda", nullptr, nullptr);
  ASSERT_NE(OutputStateRecord.dc, nullptr);
  AutomationAnswerMessageBox("", IDOK);
  docoutput::PrintPageDocument(nullptr, "Masodik");
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "karbantartás", 0), 0);
  EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()), "A nyomtatás nem jutott el a(z) \"Iroda\" nyomtatóhoz.");
  host_->MainWindowHandle = nullptr;
  DestroyWindow(main);
}

// A CUPS queue chosen in the printer set-up and printed on, then removed: the next print
// tells the designer which printer cannot be reached, and the status line says so
// instead of naming where the print before went.
TEST_F(PageOutputTest, APrinterRemovedSinceItsSetUpIsNamedInTheBoxAndTheStatusLine) {
  PRIVATE_CUPS_OR_SKIP(cups);
  BaseTextsLoad();
  ASSERT_TRUE(cups.AddQueue("Iroda"));
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  host_->MainWindowHandle = main;
  host_->StatusLineMode = 2;
  DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  host_->PrintDlg.hDC = nullptr;
  AutomationAnswerPrintDialog("Iroda", 0, 0);
  RunPrinterSetup();
  ASSERT_NE(OutputStateRecord.dc, nullptr);
  EXPECT_EQ(docoutput::PrintPageDocument(nullptr, "Elso"), 1);
  EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()), "A nyomat a(z) \"Iroda\" nyomtatóra ment.");
  DeleteDC(OutputStateRecord.dc);
  OutputStateRecord.dc = nullptr;
  host_->PrintDlg.hDC = nullptr;
  ASSERT_TRUE(cups.RemoveQueue("Iroda"));
  // The printers are asked for again once the few seconds of one print have passed.
  std::this_thread::sleep_for(std::chrono::seconds(6));
  AutomationLogClear();
  AutomationAnswerMessageBox("", IDOK);
  EXPECT_EQ(OpenPrintDevice(), 1);
  const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0);
  AutomationEvent event{};
  ASSERT_TRUE(box >= 0 && AutomationLogGet(box, &event));
  EXPECT_NE(std::string(event.text).find("A(z) \"Iroda\" nyomtató nem érhető el"), std::string::npos) << event.text;
  EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()),
            "A(z) \"Iroda\" nyomtató nem érhető el: nem található, vagy nem fogad nyomtatási feladatot.");
  host_->MainWindowHandle = nullptr;
  DestroyWindow(main);
}

// A page whose file the printer's folder cannot take (a folder the designer may not
// write): the job does not start, and the box and the status line name the file the
// designer would have got, where the designer finds it, and why.
TEST_F(PageOutputTest, APageWhoseFileCannotBeMadeNamesTheFileInTheBoxAndTheStatusLine) {
  BaseTextsLoad();
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  host_->MainWindowHandle = main;
  host_->StatusLineMode = 2;
  EXPECT_EQ(docoutput::PrintPageDocument(nullptr, "Elso"), 1);
  EXPECT_NE(std::string(MessageLineShown()).find("A nyomat PDF-fájlba került"_cp), std::string::npos);
  AutomationLogClear();
  AutomationAnswerMessageBox("", IDOK);
  PlatformFileFaultSet("Printed", ERROR_ACCESS_DENIED, 0);
  EXPECT_EQ(docoutput::PrintPageDocument(nullptr, "Masodik"), 0);
  PlatformFileFaultSet(nullptr, 0, 0);
  const std::string place = cp1250::ToUtf8(PlatformShownPlace("C:\\Printed\\Masodik.pdf").c_str());
  const int box = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0);
  AutomationEvent event{};
  ASSERT_TRUE(box >= 0 && AutomationLogGet(box, &event));
  const std::string text = event.text;
  EXPECT_NE(text.find("A nyomtatás nem indítható el"), std::string::npos) << text;
  EXPECT_NE(text.find("A nyomat fájlja nem hozható létre: " + place), std::string::npos) << text;
  EXPECT_NE(text.find("Nincs írási jog a fájlhoz vagy a mappájához."), std::string::npos) << text;
  EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()), "A nyomat fájlja nem hozható létre: " + place);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Printed/Masodik.pdf")));
  host_->MainWindowHandle = nullptr;
  DestroyWindow(main);
}

TEST_F(PageOutputTest, OneDocumentHoldsEveryPagePrintedIntoIt) {
  ASSERT_TRUE(docoutput::PrintDocumentStart(nullptr, "Job"));
  EXPECT_GT(docoutput::PrintPage(), 0);
  EXPECT_GT(docoutput::PrintPage(), 0);
  EXPECT_GT(docoutput::PrintPage(), 0);
  docoutput::PrintDocumentEnd();
  const std::string info = PdfInfo("Job.pdf");
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
}

TEST_F(PageOutputTest, AnAbortedPageEndsTheDocumentWithoutItsPage) {
  ASSERT_TRUE(docoutput::PrintDocumentStart(nullptr, "Broken"));
  OutputStateRecord.abortFlag = 1;
  EXPECT_EQ(docoutput::PrintPage(), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Printed/Broken.pdf")));
}

TEST_F(PageOutputTest, APageWrittenAsDxfOpensInAnIndependentReader) {
  const std::string path = DxfPageOfField7();
  ASSERT_EQ(docoutput::DxfFieldFolderCreate(), 0);  // a folder already there is no failure
  docoutput::DxfPageWrite(nullptr);
  ASSERT_TRUE(std::filesystem::exists(path));
  const std::string facts = Run("/usr/bin/python3 " TARVO_OUTPUT_TESTS "/check_dxf.py '" + path + "' 2>&1");
  EXPECT_NE(facts.find("version AC10"), std::string::npos) << facts;
  EXPECT_NE(facts.find("errors 0"), std::string::npos) << facts;
  EXPECT_NE(facts.find("entity TEXT "), std::string::npos) << facts;
  DxfPageOfField7End();
}

// A command's rubber band leaves its last point as the base's user placement: the page
// goes out where it is without it, on paper and in its DXF file, and the placement is
// there again after the page.
TEST_F(PageOutputTest, APlacementLeftInTheBaseMovesNoPageOutput) {
  const UserTransform left{0, {{269.875, 150.012, 0.0}, {}, {}, {}}};
  const auto pageWith = [&](const UserTransform& placement, const char* name) {
    host_->BaseStateRecord->Transform = placement;
    EXPECT_EQ(docoutput::PrintPageDocument(nullptr, name), 1) << name;
    const UserTransform after = host_->BaseStateRecord->Transform;
    EXPECT_EQ(std::memcmp(&after, &placement, sizeof after), 0) << name;
    return Run("pdftoppm -r 20 -gray '" + drive_.Linux(std::string("Printed/") + name + ".pdf") + "' 2>&1 | md5sum");
  };
  EXPECT_EQ(pageWith(left, "Left"), pageWith(UserTransform{}, "None"));

  const std::string path = DxfPageOfField7();
  const auto dxfWith = [&](const UserTransform& placement) {
    host_->BaseStateRecord->Transform = placement;
    docoutput::DxfPageWrite(nullptr);
    const UserTransform after = host_->BaseStateRecord->Transform;
    EXPECT_EQ(std::memcmp(&after, &placement, sizeof after), 0);
    return ReadText(path);
  };
  const std::string moved = dxfWith(left);
  EXPECT_FALSE(moved.empty());
  EXPECT_EQ(moved, dxfWith(UserTransform{}));
  DxfPageOfField7End();
}

// A page without a plan kind gets nothing after its drawing: one turn of the wheel and
// no title block, which could not be written without a file open.
TEST_F(PageOutputTest, APageWithoutAPlanKindGetsNoOverlayAfterItsDrawing) {
  CurrentFieldState().pageKind = 0;
  const int32_t before = docoutput::PageOutput().progressMark;
  docoutput::PageExportOverlayHook();
  EXPECT_EQ(docoutput::PageOutput().progressMark, (before + 1) % 4);
}

void PageOwnText(int32_t) {}

// The export routes the bus wire names of a circuit cover page into the DXF writer for
// that page only: the page's own text output is back after it.
TEST_F(PageOutputTest, TheExportsTextRouteEndsWithItsPage) {
  CurrentFieldState().pageKind = kPlanKindCircuitCover;
  logical::LogicalOutputOps& ops = logical::LogicalOutput();
  const logical::LogicalOutputOps kept = ops;
  ops.text = PageOwnText;
  DxfWriter.countMode = 1;  // the writer's counting pass: no file is needed
  docoutput::PageExportOverlayHook();
  DxfWriter.countMode = 0;
  EXPECT_EQ(logical::LogicalOutput().text, &PageOwnText);
  ops = kept;
  CurrentFieldState().pageKind = 0;
}

// The title block is drawn in paper millimetres: a page of a plan drawn at 1:50 prints it
// at its paper size from the sheet's corner (the page's origin times its scale), where the
// same sheet at 1:1 has it, and the view's scale and origin are the page's again after.
TEST_F(PageOutputTest, APageOfAnotherScalePrintsItsTitleBlockAtPaperSize) {
  ASSERT_TRUE(CircuitTitleBlockLoad());
  // The page holds nothing of its own: its drawing, which the scale does move, would
  // print its words on the layers the title block shows.
  grafik_layers_clear();
  docoutput::TitleBlockDrawing().imprintOff = 1;
  CurrentFieldState().pageKind = 16;
  DrawingSettings* view = host_->DrawingSettingsRecord;
  const auto titleWords = [&](double scale, double originX, double originY, const char* name) {
    view->DrawingScale = scale;
    view->OriginX = originX;
    view->OriginY = originY;
    EXPECT_EQ(docoutput::PrintPageDocument(nullptr, name), 1) << name;
    EXPECT_EQ(view->DrawingScale, scale) << name;
    EXPECT_EQ(view->OriginX, originX) << name;
    EXPECT_EQ(view->OriginY, originY) << name;
    // The words with their boxes on the sheet, in points.
    return Run("pdftotext -bbox '" + drive_.Linux(std::string("Printed/") + name + ".pdf") + "' - 2>&1 | grep '<word'");
  };
  const std::string paper = titleWords(1.0, 20.0, 10.0, "Paper");
  const std::string fiftieth = titleWords(0.02, 1000.0, 500.0, "Fiftieth");
  EXPECT_NE(paper.find(">Ellenő</word>"), std::string::npos) << paper;
  EXPECT_EQ(fiftieth, paper);
  StampMemoryFree();
  StampSourcesGet() = StampSources{};
  FieldProject() = FieldProjectState{};
  DrawingDataAdress(1);
}

// In a page's DXF file the title block stands in the page's own units: on a page drawn at
// 1:50 each of its texts, the corner text with the system's name too, lies at 50 times
// the place and is 50 times the height it has on the same sheet at 1:1.
TEST_F(PageOutputTest, APageOfAnotherScaleWritesItsTitleBlockAtPaperSizeInItsDxfFile) {
  ASSERT_TRUE(CircuitTitleBlockLoad());
  const std::string path = DxfPageOfField7();
  // The page holds nothing of its own: every text of the file is the title block's.
  grafik_layers_clear();
  DrawingSettings* view = host_->DrawingSettingsRecord;
  // Each text with its place and height in paper millimetres; the print time, which
  // may turn between the two files, is left out.
  const auto paperTexts = [&](double scale, double originX, double originY) {
    view->DrawingScale = scale;
    view->OriginX = originX;
    view->OriginY = originY;
    docoutput::DxfPageWrite(nullptr);
    EXPECT_EQ(view->DrawingScale, scale);
    return Run("/usr/bin/python3 -c \"import ezdxf, re, sys\n"
               "s = float(sys.argv[2])\n"
               "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'):\n"
               "  if re.search(\\\"[0-9]+h [0-9]+'\\\", e.dxf.text): continue\n"
               "  print('%s|%.2f|%.2f|%.3f' % (e.dxf.text, e.dxf.align_point.x * s, e.dxf.align_point.y * s,"
               " e.dxf.height * s))\n\" '" +
               path + "' " + std::to_string(scale) + " 2>&1");
  };
  const std::string paper = paperTexts(1.0, -13.0, -37.0);
  const std::string fiftieth = paperTexts(0.02, -650.0, -1850.0);
  EXPECT_NE(paper.find("TarvoCAD VOLMARK"), std::string::npos) << paper;
  EXPECT_NE(paper.find("|-8.00|257.50|"), std::string::npos) << "the corner text: " << paper;
  EXPECT_EQ(fiftieth, paper);
  StampMemoryFree();
  StampSourcesGet() = StampSources{};
  DxfPageOfField7End();
  DrawingDataAdress(1);
}

}  // namespace
