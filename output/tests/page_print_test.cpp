// The sample drawing printed through the platform's printer: a PDF page of the
// drawing's paper size and orientation whose raster shows the drawing, and the same
// page drawn into a bitmap.
#include <cmath>
#include <cstring>

#include "base_state.h"
#include "drawing_settings.h"
#include "output_fixture.h"
#include "print_view.h"
#include "win32_gdi_print.h"

namespace {

class PagePrintTest : public SampleOutputTest {
 protected:
  // The default printer with the drawing's paper: A3 across for the sample.
  void ChooseA3Landscape() {
    ASSERT_EQ(OpenPrintDevice(), 0);
    DeleteDC(OutputStateRecord.dc);
    host_->PrintDlg.hDC = nullptr;
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(host_->PrintDlg.hDevMode));
    ASSERT_TRUE(dm);
    dm->u.s.dmPaperSize = DMPAPER_A3;
    dm->u.s.dmOrientation = DMORIENT_LANDSCAPE;
    dm->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    GlobalUnlock(host_->PrintDlg.hDevMode);
    ASSERT_EQ(OpenPrintDevice(), 0);
  }

  std::string PrintToPdf(const char* file) {
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Minta";
    const std::string windows = std::string("C:\\Printed\\") + file;
    doc.lpszOutput = windows.c_str();
    OutputStateRecord.abortFlag = 0;
    SetAbortProc(OutputStateRecord.dc, AbortProc);
    EXPECT_GT(StartDocA(OutputStateRecord.dc, &doc), 0);
    StartPage(OutputStateRecord.dc);
    RenderPageOnWhitePaper();
    EndPage(OutputStateRecord.dc);
    EndDoc(OutputStateRecord.dc);
    DeleteDC(OutputStateRecord.dc);
    host_->PrintDlg.hDC = nullptr;
    OutputStateRecord.dc = nullptr;
    return drive_.Linux(std::string("Printed/") + file);
  }
};

// Share of the page's pixels that are not white, from a PGM raster.
double InkShare(const std::string& pgm) {
  size_t at = 0;
  int fields = 0;
  while (fields < 4 && at < pgm.size()) {  // magic, width, height, maximum
    while (at < pgm.size() && std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
    while (at < pgm.size() && !std::isspace(static_cast<unsigned char>(pgm[at]))) ++at;
    ++fields;
  }
  ++at;
  size_t ink = 0, all = 0;
  for (; at < pgm.size(); ++at, ++all) ink += static_cast<unsigned char>(pgm[at]) < 200;
  return all ? double(ink) / all : 0;
}

TEST_F(PagePrintTest, SampleIsAnA3LandscapePdfPageShowingTheDrawing) {
  ChooseA3Landscape();
  const std::string pdf = PrintToPdf("Minta.pdf");
  const std::string info = Run("pdfinfo '" + pdf + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  const std::string raster = drive_.Linux("Printed/Minta");
  Run("pdftoppm -gray -r 30 -singlefile '" + pdf + "' '" + raster + "'");
  const std::string pgm = ReadText(raster + ".pgm");
  ASSERT_FALSE(pgm.empty());
  const std::string golden = ReadText(TARVO_TEST_FIXTURES "/minta_a3_30dpi.pgm");
  if (golden.size() != pgm.size()) {
    std::ofstream(std::string(TARVO_BUILD_ROOT) + "/../minta_a3_30dpi.pgm", std::ios::binary) << pgm;
    FAIL() << "renew the golden image from build/minta_a3_30dpi.pgm";
  }
  // Anti-aliasing may move an edge by a pixel: compare in 4 x 4 blocks.
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d", &width, &height), 2);
  const size_t header = pgm.size() - size_t(width) * size_t(height);
  int differing = 0, blocks = 0;
  for (int by = 0; by + 4 <= height; by += 4)
    for (int bx = 0; bx + 4 <= width; bx += 4, ++blocks) {
      int a = 0, b = 0;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
          const size_t i = header + size_t(by + y) * size_t(width) + size_t(bx + x);
          a += static_cast<unsigned char>(pgm[i]);
          b += static_cast<unsigned char>(golden[i]);
        }
      differing += std::abs(a - b) > 16 * 48;
    }
  EXPECT_LT(differing, blocks / 100) << differing << " of " << blocks << " blocks differ";
  const double ink = InkShare(pgm);
  EXPECT_GT(ink, 0.02);
  EXPECT_LT(ink, 0.6);
}

TEST_F(PagePrintTest, PageDrawnIntoABitmapShowsTheDrawingAsOnPaper) {
  // A bitmap of the A3 sheet at 1 pixel per millimetre, as a preview draws it.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 420, 297);
  ReleaseDC(nullptr, screen);
  SelectObject(dc, bitmap);
  const RECT all{0, 0, 420, 297};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  OutputStateRecord.dc = dc;
  OutputStateRecord.horzRes = 420;
  OutputStateRecord.vertRes = 297;
  OutputStateRecord.horzSize = 420;
  OutputStateRecord.vertSize = 297;
  OutputStateRecord.rateX = OutputStateRecord.rateY = 1;
  RenderPageOnWhitePaper();
  int ink = 0;
  for (int y = 0; y < 297; y += 2)
    for (int x = 0; x < 420; x += 2) ink += GetPixel(dc, x, y) != RGB(255, 255, 255);
  EXPECT_GT(ink, 420 * 297 / 4 / 50);
  OutputStateRecord.dc = nullptr;
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace
