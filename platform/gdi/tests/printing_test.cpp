// Printing to PDF: printers from win.ini, page size and orientation from the DEVMODE,
// jobs and pages, abort procedures and the default answers of the print dialogs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "gdi_fixture.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_print_output.h"
#include "write_faults.h"

namespace {

// pdfinfo's report of a file ("Pages:", "Page size:" lines).
std::string PdfInfo(const std::string& path) {
  std::string out;
  if (FILE* p = popen(("pdfinfo '" + path + "' 2>&1").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

std::string Field(const std::string& info, const std::string& name) {
  const size_t at = info.find(name + ":");
  if (at == std::string::npos) return "";
  size_t start = info.find_first_not_of(' ', at + name.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

void PrintTwoPages(HDC dc, const DOCINFOA& doc) {
  ASSERT_GT(StartDocA(dc, &doc), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    HPEN pen = CreatePen(PS_SOLID, 10, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 100, 100, nullptr);
    LineTo(dc, GetDeviceCaps(dc, HORZRES) - 100, GetDeviceCaps(dc, VERTRES) - 100);
    Rectangle(dc, 200, 200, 1200, 800);
    TextOutA(dc, 300, 300, "Oldal", 5);
    SelectObject(dc, old);
    DeleteObject(pen);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
}

TEST(Printing, TwoPagesBecomeAPdfWithThePageSizeOfTheDevmode) {
  TempDrive drive;
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);  // the default printer
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 297);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 4961);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4961);
  DOCINFOA doc{int(sizeof(DOCINFOA)), "Terv 1", nullptr, nullptr, 0};
  PrintTwoPages(dc, doc);
  DeleteDC(dc);
  const std::string path = drive.Linux("Printed/Terv 1.pdf");
  ASSERT_TRUE(std::filesystem::exists(path));
  const std::string info = PdfInfo(path);
  EXPECT_EQ(Field(info, "Pages"), "2") << info;
  EXPECT_EQ(Field(info, "Page size").substr(0, 21), "595.276 x 841.89 pts ") << info;

  // Landscape A3 at 300 dpi into a named output file.
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY;
  mode.u.s.dmOrientation = DMORIENT_LANDSCAPE;
  mode.u.s.dmPaperSize = DMPAPER_A3;
  mode.u.s.dmPrintQuality = 300;
  dc = CreateDCA("WINSPOOL", "Tarvo PDF", nullptr, &mode);
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 420);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
  doc.lpszOutput = "C:\\Out\\a3.pdf";
  PrintTwoPages(dc, doc);
  DeleteDC(dc);
  const std::string a3 = PdfInfo(drive.Linux("Out/a3.pdf"));
  EXPECT_EQ(Field(a3, "Pages"), "2") << a3;
  EXPECT_EQ(Field(a3, "Page size").substr(0, 19), "1190.55 x 841.89 pt") << a3;
}

TEST(Printing, PrintersComeFromWinIniAndUnknownOnesFail) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("Windows"));
  std::ofstream(drive.Linux("Windows/win.ini")) << "[windows]\r\ndevice=Plotter,winspool,C:\\Plots\r\n"
                                                << "[Devices]\r\nIrodai=winspool,C:\\Irodai\r\n"
                                                << "Plotter=winspool,C:\\Plots\r\n";
  EXPECT_EQ(CreateDCA("WINSPOOL", "Nincs ilyen", nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  DOCINFOA doc{int(sizeof(DOCINFOA)), "Rajz", nullptr, nullptr, 0};
  PrintTwoPages(dc, doc);
  DeleteDC(dc);
  EXPECT_TRUE(std::filesystem::exists(drive.Linux("Plots/Rajz.pdf")));

  // An information context answers questions but prints nothing.
  HDC ic = CreateICA("WINSPOOL", "irodai", nullptr, nullptr);
  ASSERT_TRUE(ic);
  EXPECT_GT(GetDeviceCaps(ic, HORZRES), 0);
  EXPECT_EQ(StartDocA(ic, &doc), SP_ERROR);
  DeleteDC(ic);
}

// One page printed to the default PDF printer, into `output` when it is given; the job's
// end must fail, and the status line must name the file it could not write.
void PrintAPageThatCannotBeWritten(const char* output, const char* name) {
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  const DOCINFOA doc{int(sizeof(DOCINFOA)), "Rajz", output, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  MoveToEx(dc, 100, 100, nullptr);
  LineTo(dc, 4000, 6000);
  TextOutA(dc, 300, 300, "Oldal", 5);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
  DeleteDC(dc);
  char said[1024] = {};
  PrintJobLastOutput(said, sizeof said);
  const std::string line = cp1250::ToUtf8(said);
  EXPECT_NE(line.find(name), std::string::npos) << line;
  EXPECT_EQ(line.find("PDF-fájlba került"), std::string::npos) << line;
}

// A PDF the disk cannot take whole, from its first byte or from its middle, is no print:
// the job fails, no part of the file is left in the printer's folder, and the designer
// is told which file could not be written.
TEST(Printing, APdfTheDiskCannotTakeFailsTheJobAndLeavesNoFile) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("Printed"));
  ExpectWriteFaultsKeepTheOldFile(drive.Linux("Printed/Rajz.pdf"), "Rajz.pdf", 400,
                                  [] { PrintAPageThatCannotBeWritten(nullptr, "Rajz.pdf"); }, "");
}

// An earlier PDF of the name a job writes stays whole while the new one cannot be
// written, and a print that can be written replaces it.
TEST(Printing, AnEarlierPdfOfTheNameStaysWholeWhenTheNewOneCannotBeWritten) {
  TempDrive drive;
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  DOCINFOA doc{int(sizeof(DOCINFOA)), "Terv", "C:\\Out\\Terv.pdf", nullptr, 0};
  PrintTwoPages(dc, doc);
  DeleteDC(dc);
  const std::string path = drive.Linux("Out/Terv.pdf");
  const std::string earlier = WriteFaultFileBytes(path);
  ASSERT_EQ(Field(PdfInfo(path), "Pages"), "2");
  ExpectWriteFaultsKeepTheOldFile(path, "Terv.pdf", 400,
                                  [] { PrintAPageThatCannotBeWritten("C:\\Out\\Terv.pdf", "Terv.pdf"); }, earlier);
  dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  doc.lpszDocName = "Terv 2";
  PrintTwoPages(dc, doc);
  DeleteDC(dc);
  const std::string info = PdfInfo(path);
  EXPECT_EQ(Field(info, "Title"), "Terv 2") << info;
  EXPECT_EQ(Field(info, "Pages"), "2") << info;
  for (const auto& entry : std::filesystem::directory_iterator(drive.Linux("Out")))
    EXPECT_EQ(entry.path().filename(), "Terv.pdf");
}

// Two jobs of one document printing at the same time both find its name free when they
// start: the one that ends second keeps the file of the first and takes the next name,
// and the status line names the file it got.
TEST(Printing, TwoJobsOfOneNameEndingTogetherKeepBothFiles) {
  TempDrive drive;
  HDC first = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  HDC second = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(first && second);
  const DOCINFOA doc{int(sizeof(DOCINFOA)), "Terv", nullptr, nullptr, 0};
  PrintJobTitle(first, "Első"_cp.c_str());
  PrintJobTitle(second, "Második"_cp.c_str());
  ASSERT_GT(StartDocA(first, &doc), 0);
  ASSERT_GT(StartDocA(second, &doc), 0);
  for (HDC dc : {first, second}) {
    ASSERT_GT(StartPage(dc), 0);
    TextOutA(dc, 300, 300, "Oldal", 5);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(first), 0);
  ASSERT_GT(EndDoc(second), 0);
  char said[1024] = {};
  PrintJobLastOutput(said, sizeof said);
  DeleteDC(first);
  DeleteDC(second);
  EXPECT_EQ(Field(PdfInfo(drive.Linux("Printed/Terv.pdf")), "Title"), "Első");
  EXPECT_EQ(Field(PdfInfo(drive.Linux("Printed/Terv (2).pdf")), "Title"), "Második");
  EXPECT_NE(cp1250::ToUtf8(said).find("Terv (2).pdf"), std::string::npos) << cp1250::ToUtf8(said);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(drive.Linux("Printed"))) {
    EXPECT_EQ(entry.path().extension(), ".pdf") << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 2u);
}

// A job whose file cannot be made in the printer's folder (a folder the designer may not
// write) does not start; it names the file the designer would have got, where the
// designer looks for it, and why, for the status line and the printing program's box.
TEST(Printing, AJobWhoseFileCannotBeMadeNamesItAndWhy) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("Printed"));
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  const DOCINFOA doc{int(sizeof(DOCINFOA)), "Terv", nullptr, nullptr, 0};
  PrintTwoPages(dc, doc);
  PlatformFileFaultSet("Printed", ERROR_ACCESS_DENIED, 0);
  EXPECT_EQ(StartDocA(dc, &doc), SP_ERROR);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
  DeleteDC(dc);
  char said[1024] = {};
  PrintJobLastOutput(said, sizeof said);
  EXPECT_EQ(std::string(said), std::string("A nyomat fájlja nem hozható létre: "_cp) +
                                   PlatformShownPlace("C:\\Printed\\Terv (2).pdf") + "\n" +
                                   std::string("Nincs írási jog a fájlhoz vagy a mappájához."_cp))
      << cp1250::ToUtf8(said);
  for (const auto& entry : std::filesystem::directory_iterator(drive.Linux("Printed")))
    EXPECT_EQ(entry.path().filename(), "Terv.pdf");
}

int abortCalls = 0;
BOOL CALLBACK StopAtSecondCall(HDC, int) { return ++abortCalls < 2; }

// The colour of a pixel of a page rendered by pdftoppm at 60 dpi (a tenth of the
// printer's 600), as 0xRRGGBB; -1 when the page cannot be rendered.
class RenderedPage {
 public:
  explicit RenderedPage(const std::string& pdf) {
    const std::string base = pdf + ".page";
    if (std::system(("pdftoppm -r 60 -singlefile '" + pdf + "' '" + base + "'").c_str()) != 0) return;
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> width_ >> height_ >> maximum;
    in.get();
    if (magic != "P6") return;
    pixels_.resize(size_t(width_) * size_t(height_) * 3);
    in.read(reinterpret_cast<char*>(pixels_.data()), std::streamsize(pixels_.size()));
  }
  long At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return -1;
    const unsigned char* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 3;
    return (long(p[0]) << 16) | (long(p[1]) << 8) | long(p[2]);
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> pixels_;
};

// Strokes of one pen are painted together on a page, and still in their order with
// everything else drawn between them: a fill over earlier lines hides them, lines after
// it lie on it, and a line of another pen between two of the first keeps its colour.
TEST(Printing, StrokesKeepTheirOrderWithFillsTextsAndOtherPens) {
  TempDrive drive;
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  DOCINFOA doc{int(sizeof(DOCINFOA)), "Sorrend", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &doc), 0);
  ASSERT_GT(StartPage(dc), 0);
  HPEN black = CreatePen(PS_SOLID, 30, RGB(0, 0, 0));
  HPEN red = CreatePen(PS_SOLID, 30, RGB(255, 0, 0));
  HPEN blue = CreatePen(PS_SOLID, 30, RGB(0, 0, 255));
  HGDIOBJ old = SelectObject(dc, black);
  for (int y = 1000; y <= 1400; y += 100) {  // earlier lines, partly covered below
    MoveToEx(dc, 500, y, nullptr);
    LineTo(dc, 2500, y);
  }
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  const RECT cover{1000, 900, 2000, 1500};
  FillRect(dc, &cover, white);
  SelectObject(dc, red);
  MoveToEx(dc, 1200, 900, nullptr);
  LineTo(dc, 1200, 1500);
  SelectObject(dc, blue);
  MoveToEx(dc, 1500, 900, nullptr);
  LineTo(dc, 1500, 1500);
  SelectObject(dc, red);
  MoveToEx(dc, 1800, 900, nullptr);
  LineTo(dc, 1800, 1500);
  SelectObject(dc, black);
  MoveToEx(dc, 500, 2000, nullptr);  // a line the page ends with
  LineTo(dc, 2500, 2000);
  SelectObject(dc, old);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  for (HGDIOBJ o : {HGDIOBJ(black), HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(white)}) DeleteObject(o);

  const RenderedPage page(drive.Linux("Printed/Sorrend.pdf"));
  const struct {
    int x, y;
    long colour;
    const char* what;
  } expected[] = {
      {70, 100, 0x000000, "an earlier line beside the fill"},
      {110, 100, 0xFFFFFF, "an earlier line under the fill"},
      {120, 120, 0xFF0000, "a later line on the fill"},
      {150, 120, 0x0000FF, "a line of another pen between two"},
      {180, 120, 0xFF0000, "the first pen again"},
      {150, 200, 0x000000, "the page's last line"},
  };
  for (const auto& e : expected) EXPECT_EQ(page.At(e.x, e.y), e.colour) << e.what;
}

TEST(Printing, AbortProcedureAndAbortDocDropTheFile) {
  TempDrive drive;
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  abortCalls = 0;
  EXPECT_GT(SetAbortProc(dc, StopAtSecondCall), 0);
  DOCINFOA doc{int(sizeof(DOCINFOA)), "Megszakitott", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &doc), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_EQ(EndPage(dc), SP_APPABORT);
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_FALSE(std::filesystem::exists(drive.Linux("Printed/Megszakitott.pdf")));
  EXPECT_EQ(EndDoc(dc), SP_ERROR);  // no job any more
  DeleteDC(dc);
}

// Each job of the same document gets a file of its own, titled with the document's
// name; a job that ends without a page leaves none.
TEST(Printing, EveryJobHasItsOwnTitledFileAndAJobWithoutPagesNone) {
  TempDrive drive;
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  const std::string name("Kelenföld-3 =H01 Áramút 1"_cp);
  DOCINFOA doc{int(sizeof(DOCINFOA)), name.c_str(), nullptr, nullptr, 0};
  PrintTwoPages(dc, doc);
  PrintTwoPages(dc, doc);
  ASSERT_GT(StartDocA(dc, &doc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::string first = drive.Linux("Printed/Kelenföld-3 =H01 Áramút 1.pdf");
  const std::string second = drive.Linux("Printed/Kelenföld-3 =H01 Áramút 1 (2).pdf");
  for (const std::string& path : {first, second}) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string info = PdfInfo(path);
    EXPECT_EQ(Field(info, "Title"), "Kelenföld-3 =H01 Áramút 1") << info;
    EXPECT_EQ(Field(info, "Pages"), "2") << info;
  }
  EXPECT_FALSE(std::filesystem::exists(drive.Linux("Printed/Kelenföld-3 =H01 Áramút 1 (3).pdf")));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(drive.Linux("Printed"))) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
}

// The file is named after what the program prints, not after the document name it gives
// the spooler (the program's own title): once, for the next document only, made a name
// that no file system refuses, and never over an earlier print of the same thing.
TEST(Printing, TheFileTitleTheProgramGivesNamesTheNextPdf) {
  TempDrive drive;
  HDC dc = CreateDCA("WINSPOOL", nullptr, nullptr, nullptr);
  ASSERT_TRUE(dc);
  const DOCINFOA doc{int(sizeof(DOCINFOA)), "TarvoCAD VOLMARK V10-1", nullptr, nullptr, 0};
  const struct {
    std::string title;  // empty: none given
    const char* file;
  } jobs[] = {
      {std::string("Mintaprojekt=Mező 1"_cp), "Mintaprojekt=Mező 1.pdf"},
      {std::string("Mintaprojekt=Mező 1"_cp), "Mintaprojekt=Mező 1 (2).pdf"},
      {"", "TarvoCAD VOLMARK V10-1.pdf"},
      {" ../A/B:C*D?.", "_A_B_C_D_.pdf"},
      {" . ", "Document.pdf"},
      {std::string(300, 'x'), nullptr},
  };
  for (const auto& job : jobs) {
    if (!job.title.empty()) {
      ASSERT_TRUE(PrintJobFileTitle(dc, job.title.c_str()));
    }
    PrintTwoPages(dc, doc);
    if (!job.file) continue;
    const std::string path = drive.Linux(std::string("Printed/") + job.file);
    ASSERT_TRUE(std::filesystem::exists(path)) << job.file;
    EXPECT_EQ(Field(PdfInfo(path), "Title"), "TarvoCAD VOLMARK V10-1") << job.file;
  }
  DeleteDC(dc);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(drive.Linux("Printed"))) {
    ++files;
    EXPECT_LE(entry.path().filename().string().size(), 255u);
  }
  EXPECT_EQ(files, std::size(jobs));
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_FALSE(PrintJobFileTitle(screen, "Terv"));
  DeleteDC(screen);
}

TEST(Printing, EscapesAndDefaultDialogAnswers) {
  TempDrive drive;
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_TRUE(pd.hDC);
  auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
  EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wDeviceOffset, "Tarvo PDF");
  EXPECT_EQ(names->wDefault, DN_DEFAULTPRN);
  GlobalUnlock(pd.hDevNames);
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  EXPECT_EQ(mode->u.s.dmPaperSize, DMPAPER_A4);
  GlobalUnlock(pd.hDevMode);

  int asked = GETPHYSPAGESIZE;
  EXPECT_EQ(Escape(pd.hDC, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 1);
  asked = 4711;
  EXPECT_EQ(Escape(pd.hDC, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 0);
  POINT size{};
  EXPECT_EQ(Escape(pd.hDC, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
  EXPECT_EQ(size.x, GetDeviceCaps(pd.hDC, HORZRES));
  EXPECT_EQ(ExtEscape(pd.hDC, 4711, 0, nullptr, 0, nullptr), 0);
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);

  PAGESETUPDLGA setup{};
  setup.lStructSize = sizeof setup;
  setup.Flags = PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS;
  ASSERT_TRUE(PageSetupDlgA(&setup));
  EXPECT_EQ(setup.ptPaperSize.x, 21000);
  GlobalFree(setup.hDevMode);
  GlobalFree(setup.hDevNames);
}

// The paper and orientation picked in the print dialog are what the printer's context
// then prints on; an answer without them keeps what the dialog offered.
TEST(Printing, PrintDialogAnswerPicksPaperAndOrientation) {
  TempDrive drive;
  AutomationReset();
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC;
  const struct {
    int paper, orientation;
    int width, height;  // HORZSIZE, VERTSIZE
  } cases[] = {{DMPAPER_A3, DMORIENT_LANDSCAPE, 420, 297},
               {0, DMORIENT_PORTRAIT, 297, 420},
               {DMPAPER_A4, 0, 210, 297},
               {0, 0, 210, 297}};
  for (const auto& c : cases) {
    AutomationAnswerPrintDialog("", c.paper, c.orientation);
    ASSERT_TRUE(PrintDlgA(&pd)) << c.paper << " " << c.orientation;
    EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZSIZE), c.width) << c.paper << " " << c.orientation;
    EXPECT_EQ(GetDeviceCaps(pd.hDC, VERTSIZE), c.height) << c.paper << " " << c.orientation;
    DeleteDC(pd.hDC);
    pd.hDC = nullptr;
  }
  AutomationAnswerPrintDialog(nullptr, DMPAPER_A3, 0);
  EXPECT_FALSE(PrintDlgA(&pd));
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}

TEST(Printing, DialogsTakeTheirAnswersFromAutomation) {
  TempDrive drive;
  AutomationReset();
  std::filesystem::create_directories(drive.Linux("Windows"));
  std::ofstream(drive.Linux("Windows/win.ini")) << "[Devices]\r\nIrodai=winspool,C:\\Irodai\r\n"
                                                << "Plotter=winspool,C:\\Plots\r\n";
  // Without an answer the dialog is cancelled.
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC;
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(pd.hDevMode, nullptr);

  AutomationAnswerFileDialog("PrintDlgA", "Plotter");
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_TRUE(pd.hDC);
  auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
  EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wDeviceOffset, "Plotter");
  EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wOutputOffset, "C:\\Plots");
  GlobalUnlock(pd.hDevNames);
  DeleteDC(pd.hDC);
  const int logged = AutomationLogFind(AUTOMATION_COMMON_DIALOG, "PrintDlgA", 0);
  ASSERT_GE(logged, 0);
  AutomationEvent event{};
  AutomationLogGet(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "Plotter", 0), &event);
  EXPECT_EQ(event.result, 1);

  // The page set-up keeps the DEVMODE it is given: landscape paper comes back wide.
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  mode->dmFields |= DM_ORIENTATION;
  mode->u.s.dmOrientation = DMORIENT_LANDSCAPE;
  GlobalUnlock(pd.hDevMode);
  PAGESETUPDLGA setup{};
  setup.lStructSize = sizeof setup;
  setup.hDevMode = pd.hDevMode;
  setup.hDevNames = pd.hDevNames;
  setup.Flags = PSD_INHUNDREDTHSOFMILLIMETERS;
  AutomationAnswerFileDialog("PageSetupDlgA", "");
  ASSERT_TRUE(PageSetupDlgA(&setup));
  EXPECT_EQ(setup.ptPaperSize.x, 29700);
  EXPECT_EQ(setup.ptPaperSize.y, 21000);
  names = static_cast<DEVNAMES*>(GlobalLock(setup.hDevNames));
  EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wDeviceOffset, "Plotter");
  GlobalUnlock(setup.hDevNames);
  GlobalFree(setup.hDevMode);
  GlobalFree(setup.hDevNames);
  AutomationReset();
}

}  // namespace
