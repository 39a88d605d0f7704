// Drawings through the export and back through the import, and outside files through
// the import and the export: what a round trip must keep (layers with their names and
// colours, text heights, width factors, alignments and positions), read back by the
// outside reader (ezdxf) where the file is the export's.
#include "dxf_import_fixture.h"

#include "work_area.h"

namespace {

class DxfRoundTripTest : public DxfImportTest {
 protected:
  // The drawing exported as R14 (or R12) into the Dxf folder; the file's text.
  std::string Export(const std::string& name, int release14 = 1) {
    DxfWriter.release14 = release14;
    std::snprintf(DxfWriter.outputPath, sizeof DxfWriter.outputPath, "C:\\TarvoWin32\\Dxf\\%s", name.c_str());
    DxfExportRun();
    return ReadText(drive_.Linux("TarvoWin32/Dxf/" + name));
  }
  // An empty drawing of unit scale, as an import into a new drawing leaves it.
  void EmptyDrawing() {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::memset(d.Layers.Names, 0, sizeof d.Layers.Names);
  }
  void AddText(const char* text, const TextAttrib& a, double x, double y) {
    const double p[2] = {x, y};
    SetText(&a, int32_t(std::strlen(text)), p, text);
    record_write(REC_TEXT);
  }
};

TEST_F(DxfRoundTripTest, ATextTurnedFarBeyondOneTurnIsExportedWithItsAngleReducedOnce) {
  EmptyDrawing();
  TextAttrib a{};
  a.height = a.width = 2;
  a.keepUpsideDown = 1;
  a.angle = 1e20;
  AddText("Forgatott", a, 10, 10);
  const std::string file = Export("turned.dxf");
  ASSERT_NE(file.find("EOF"), std::string::npos) << "the file was left unfinished";
  const size_t at = file.find("Forgatott\r\n 50\r\n");
  ASSERT_NE(at, std::string::npos) << file.substr(0, 400);
  const double angle = std::atof(file.c_str() + at + std::strlen("Forgatott\r\n 50\r\n"));
  EXPECT_GE(angle, 0);
  EXPECT_LT(angle, 360);
  EXPECT_NEAR(angle, std::fmod(1e20, 360.0), 1e-9);
}

}  // namespace
