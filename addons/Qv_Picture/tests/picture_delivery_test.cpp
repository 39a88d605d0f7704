// A picture from a BMP file, end to end through the add-ons' entries: placed into the
// sample drawing by the picture module, kept as a compressed work file, saved with the
// drawing and unpacked again when it loads, printed onto the PDF printer where its
// colours show in the page's raster, and left out of the DXF file, which stays whole.
#include <cmath>
#include <cstring>
#include <filesystem>

#include "../../../output/tests/output_fixture.h"
#include "drawing_settings.h"
#include "point_input.h"
#include "qv_expand.h"

extern "C" int32_t BitPictureApplMain(ApplDllVezMu* host);

namespace {

// The picture's colours: a green field under a yellow band, neither used by the sample.
constexpr uint8_t kField[3] = {20, 150, 90}, kBand[3] = {250, 210, 10};

// A 24-bit BMP of `width` x `height` pixels: the lower two thirds the field colour,
// the upper third the band.
std::string MakeBmp(int32_t width, int32_t height) {
  const uint32_t row = ((uint32_t(width) * 24 + 31) / 32) * 4;
  std::string s(54 + row * uint32_t(height), '\0');
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&s[at], &v, 4); };
  s[0] = 'B', s[1] = 'M';
  put32(2, uint32_t(s.size()));
  put32(10, 54), put32(14, 40), put32(18, uint32_t(width)), put32(22, uint32_t(height));
  s[26] = 1, s[28] = 24;
  put32(34, row * uint32_t(height)), put32(38, 3780), put32(42, 3780);
  for (int32_t y = 0; y < height; ++y) {  // rows from the bottom
    const uint8_t* c = y < height * 2 / 3 ? kField : kBand;
    for (int32_t x = 0; x < width; ++x) {
      char* p = &s[54 + uint32_t(y) * row + uint32_t(x) * 3];
      p[0] = char(c[2]), p[1] = char(c[1]), p[2] = char(c[0]);  // stored blue, green, red
    }
  }
  return s;
}

int ChoosePictureAndOk(HWND dialog, const char*, void*) {
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Kepek\\Tabla.bmp");
  AutomationClick(dialog, 11001);
  AutomationSetText(dialog, 1002, "40");  // large enough to be seen on the whole sheet
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int FitAndPrint(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 29043);  // fit to the paper
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ExportR14(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 1006, 1);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class PictureDeliveryTest : public SampleOutputTest {
 protected:
  void SetUp() override {
    SampleOutputTest::SetUp();
    // The add-ons and their resources as installed: linked, so that an add-on loaded
    // by its path is the one the installation holds.
    for (const char* name : {"Qv_PictureRc.dll", "Qv_Print.dll", "Qv_PrintRc.dll", "Qv_DxfExport.dll",
                             "Qv_DxfExportRc.dll"})
      std::filesystem::create_symlink(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name,
                                      drive_.Linux(std::string("TarvoWin32/") + name));
    // The resource libraries stay loaded for the whole case: the platform's resource
    // cache would otherwise give a library loaded where a freed one lay the freed
    // one's resources.
    for (const char* name : {"Qv_PictureRc.dll", "Qv_PrintRc.dll", "Qv_DxfExportRc.dll"})
      modules_.push_back(LoadLibraryA((std::string("C:\\TarvoWin32\\") + name).c_str()));
    std::filesystem::create_directories(drive_.Linux("Kepek"));
    bmp_ = MakeBmp(90, 60);
    std::ofstream(drive_.Linux("Kepek/Tabla.bmp"), std::ios::binary) << bmp_;
  }
  template <typename Proc>
  Proc Entry(const char* library, const char* name) {
    HMODULE module = LoadLibraryA((std::string("C:\\TarvoWin32\\") + library).c_str());
    EXPECT_NE(module, nullptr) << library;
    modules_.push_back(module);
    return module ? reinterpret_cast<Proc>(GetProcAddress(module, name)) : nullptr;
  }
  void TearDown() override {
    for (HMODULE m : modules_) FreeLibrary(m);
    SampleOutputTest::TearDown();
  }
  int Pictures() { return RecordCounts()[REC_PICTURE]; }
  // The drawing printed through the print add-on's entry onto the PDF printer, as the
  // page's raster (PPM); "" when nothing was printed.
  std::string PrintedPage() {
    using PrintProc = void (*)(HWND, ApplDllVezMu*);
    PrintProc print = Entry<PrintProc>("Qv_Print.dll", "PrintDraw");
    if (!print) return {};
    AutomationAnswerDialog("PrintDialogBox", FitAndPrint, nullptr);
    print(host_->MainWindowHandle, host_.get());
    std::string pdf;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(drive_.Linux("Printed"), ec))
      if (e.path().extension() == ".pdf") pdf = e.path().string();
    if (pdf.empty()) return {};
    const std::string raster = drive_.Linux("Printed/page");
    Run("pdftoppm -r 36 -singlefile '" + pdf + "' '" + raster + "' 2>&1");
    std::filesystem::remove(pdf, ec);
    return ReadText(raster + ".ppm");
  }
  // The work file expanded, or "" when it cannot be read.
  std::string Expanded(const char* path) {
    if (QvExpOpen(path) == -1) return {};
    std::string out;
    char buffer[4096];
    for (int n; (n = QvExpRead(buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    QvExpClose();
    return out;
  }
  // Pixels of the page raster within a small distance of a colour.
  static size_t PixelsOf(const std::string& ppm, const uint8_t* rgb) {
    // "P6\n<w> <h>\n255\n" then the pixels.
    size_t at = 0;
    for (int fields = 0; fields < 4 && at < ppm.size(); ++at)
      if (std::isspace(static_cast<unsigned char>(ppm[at])) &&
          (at == 0 || !std::isspace(static_cast<unsigned char>(ppm[at - 1]))))
        ++fields;
    size_t n = 0;
    for (size_t i = at; i + 2 < ppm.size(); i += 3)
      n += std::abs(uint8_t(ppm[i]) - rgb[0]) <= 12 && std::abs(uint8_t(ppm[i + 1]) - rgb[1]) <= 12 &&
           std::abs(uint8_t(ppm[i + 2]) - rgb[2]) <= 12;
    return n;
  }

  std::string bmp_;
  std::vector<HMODULE> modules_;
};

TEST_F(PictureDeliveryTest, PlacedBmpIsStoredSavedLoadedPrintedAndLeftOutOfTheDxf) {
  const int before = Pictures();
  const std::string sample = PrintedPage();
  ASSERT_GT(sample.size(), 100u);
  // Placement: the dialog loads and sizes the file, the user clicks in the sheet's
  // lower left quarter.
  AutomationAnswerDialog("ApplDialogBox", ChoosePictureAndOk, nullptr);
  ASSERT_EQ(BitPictureApplMain(host_.get()), 1);
  const DrawingSettings& d = *host_->DrawingSettingsRecord;
  PointInputState* input = PointInputStateRecord();
  input->ComputedPoint[0] = d.OriginX + d.PaperWidth / d.DrawingScale / 4;
  input->ComputedPoint[1] = d.OriginY + d.PaperHeight / d.DrawingScale / 4;
  input->ComputedPending = 1;
  input->PointResult = POINT_RESULT_POINT;
  PointInputFinish();
  DrawingDataAdress(1);
  ASSERT_EQ(Pictures(), before + 1);

  // Stored compressed: the work file is a codec file, smaller than the picture, whose
  // expansion is the BMP byte for byte.
  const std::string work = drive_.Linux("TarvoWin32/Tmp/Tabla.bm_");
  ASSERT_TRUE(std::filesystem::exists(work));
  EXPECT_LT(std::filesystem::file_size(work), bmp_.size());
  EXPECT_EQ(Expanded("C:\\TarvoWin32\\Tmp\\Tabla.bm_"), bmp_);

  // Saved with the drawing: the work file comes back from the drawing file alone.
  ASSERT_EQ(SaveDrawingData(), 0);
  std::filesystem::remove(work);
  LoadDrawingData();
  DrawingDataAdress(1);
  EXPECT_EQ(Pictures(), before + 1);
  EXPECT_EQ(Expanded("C:\\TarvoWin32\\Tmp\\Tabla.bm_"), bmp_);

  // Printed: both colours of the picture cover far more of the page than they do on
  // the sample's page alone.
  const std::string page = PrintedPage();
  EXPECT_GT(PixelsOf(page, kField), PixelsOf(sample, kField) + 1000);
  EXPECT_GT(PixelsOf(page, kBand), PixelsOf(sample, kBand) + 500);

  // Exported: a DXF file has no picture entity; the file is whole and the reader's
  // audit finds nothing.
  using MainProc = int32_t (*)(ApplDllVezMu*);
  MainProc dxf = Entry<MainProc>("Qv_DxfExport.dll", "ApplMain");
  ASSERT_NE(dxf, nullptr);
  AutomationAnswerDialog("DxfNevBeall", ExportR14, nullptr);
  EXPECT_EQ(dxf(host_.get()), 1);
  // Nothing remembered yet: the export writes the default file, whatever the drawing's name.
  const std::string out = drive_.Linux("TarvoWin32/TarvoWin.Dxf");
  const std::string facts = Run("/usr/bin/python3 " CHECK_DXF_SCRIPT " '" + out + "' 2>&1");
  EXPECT_NE(facts.find("errors 0"), std::string::npos) << facts;
  EXPECT_EQ(facts.find("entity IMAGE"), std::string::npos) << facts;
  EXPECT_NE(facts.find("entity POLYLINE"), std::string::npos) << facts;
}

}  // namespace
