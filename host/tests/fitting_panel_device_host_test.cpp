// A panel device on a terminal strip of the sample, end to end through TarvoWin: after
// the plan analysis Q1 of +J01 is put at the beginning of the place's first rail and
// its first connection point is wired to core 7 of the field's cable 1 (the data a
// placement on the rail and a wiring would leave); the fitting plan module's generation
// dialog then draws the terminal strips (its button 1007) under its progress dialog. The
// stored strip page holds Q1 in the strip's first columns, its designation stamped for
// the terminal editor and readable, core 7 in a cable row of the page with its cable in the header
// column at that row, and the strip's terminals after the device's columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "fitting_strip_run.h"
#include "grafik_record.h"
#include "installation.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kPlaceAparatsHead = 2147, kPlaceAparat = 388, kPointEntry = 72;
constexpr uint8_t kCore = 7;

struct PageText {
  std::string text;
  double x, y;
  int32_t type;
  int32_t layer;
  double height;
};

std::vector<PageText> PageTexts(const fs::path& page) {
  std::vector<PageText> out;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (r.type != REC_TEXT || !r.live || r.payload.size() < sizeof(TextPayloadHead)) continue;
    TextPayloadHead head;
    std::memcpy(&head, r.payload.data(), sizeof head);
    out.push_back({cp1250::ToUtf8(std::string(r.payload.begin() + sizeof head, r.payload.end())), head.x, head.y,
                   r.graphicType, r.layer, head.height});
  }
  return out;
}

// Q1 of +J01 on rail 1 at its beginning, its first points' side 0 on core 7 of cable 1
// of the field's own cable file; its apparatus number.
int16_t PanelDevicePut(const fs::path& root) {
  int16_t device = 0;
  EXPECT_TRUE(PlatformSetDriveRoot(root.c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  EXPECT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  const std::vector<char> places = SegmentBytes(40, 0, 2, 2);
  DataBaseUnitClose(40);
  int32_t element = 0;
  if (places.size() >= 4) std::memcpy(&element, places.data(), sizeof element);
  EXPECT_GE(DataBaseUnitOpen(41, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf", 1), 0);
  std::vector<char> table = SegmentBytes(41, 1, element, 1);
  int16_t count = 0;
  if (table.size() >= 2) std::memcpy(&count, table.data(), sizeof count);
  for (int k = 1; k < count && kPlaceAparatsHead + kPlaceAparat * (k + 1) <= table.size(); ++k) {
    char* entry = table.data() + kPlaceAparatsHead + kPlaceAparat * k;
    if (std::string(entry + 11, strnlen(entry + 11, 17)) != "Q1") continue;
    std::memcpy(&device, entry, sizeof device);
    const int16_t position = 0;
    std::memcpy(entry + 8, &position, sizeof position);
    entry[10] = 1;
  }
  EXPECT_GT(device, 0) << "Q1 stands at +J01";
  EXPECT_EQ(DataBaseSegmensWrite(41, 1, element, 1, table.data(), static_cast<int>(table.size())), 0);
  DataBaseUnitClose(41);
  EXPECT_GE(DataBaseUnitOpen(42, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Aparat.Inf", 1), 0);
  // The analysis leaves the sample's point tables empty: Q1 gets both, its first symbol
  // point and its first terminal record each with side 0 on the core, the rest free.
  EXPECT_EQ(DataBaseSetSegmens(42, 3, device, 2), 0);
  for (const int segment : {1, 2}) {
    const size_t entries = segment == 1 ? 16 : 1;
    std::vector<char> points(6 + kPointEntry * entries, 0);
    std::memcpy(points.data(), segment == 1 ? "V8.50" : "V8.00", 6);
    for (size_t k = 0; k < entries; ++k) points[6 + kPointEntry * k] = points[6 + kPointEntry * k + 1] = -1;
    uint8_t* e = reinterpret_cast<uint8_t*>(points.data() + 6);
    e[0] = 1;                       // a cable core
    e[2] = 1;                       // of field 1's cable file
    e[4] = 0;                       // its data in the current field
    const int16_t cable = 1;
    std::memcpy(e + 12, &cable, sizeof cable);
    e[54] = 1;                      // the letter index
    e[55] = kCore;
    EXPECT_EQ(DataBaseSegmensWrite(42, 3, device, segment, points.data(), static_cast<int>(points.size())), 0);
  }
  DataBaseUnitClose(42);
  EXPECT_EQ(DataBaseStop(), 0);
  return device;
}

TEST(FittingPanelDevice, APanelDeviceIsDrawnOnItsStripWithItsCableRow) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const int16_t device = PanelDevicePut(install.root());
  ASSERT_GT(device, 0);
  const ProgramOutcome run = FittingStripButtonRun(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] Generalas"), 1u) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::vector<PageText> texts = PageTexts(project / "MEZO__1/Szerel_1_2.Grf");
  ASSERT_FALSE(texts.empty()) << run.log;
  // Q1's designation heads its first column, on layer 3 with the device's number, at the
  // height the sample's fitting settings give a device designation.
  const PageText* designation = nullptr;
  for (const PageText& t : texts)
    if (t.type == 2200000 + device) designation = &t;
  ASSERT_NE(designation, nullptr) << run.log;
  EXPECT_EQ(designation->text, "-Q1");
  EXPECT_DOUBLE_EQ(designation->x, 97.5);
  EXPECT_EQ(designation->layer, 3);
  EXPECT_DOUBLE_EQ(designation->height, 3.5);
  // X1's first terminal stands after the device's columns.
  double first = 0;
  for (const PageText& t : texts)
    if ((t.type & (1 << 24)) && ((t.type >> 3) & 0xFFF) == 0) first = t.x;
  ASSERT_GT(first, 97.5 + 10) << "the strip's terminals after the device";
  // Core 7 in a row of one of the four cable zones, inside the device's columns; the
  // cable in the header column at the same height.
  const double y1 = 5 + (16 + 1) * 5.0 - 2.5 + (8 + 15) * 5.0 + 40;
  const PageText* core = nullptr;
  for (const PageText& t : texts) {
    if (t.text != std::to_string(kCore) || t.x < 95 || t.x >= first - 2.5) continue;
    for (const double zone : {y1 - 40, y1, 87.5, 47.5})
      for (int row = 0; row < 8; ++row)
        if (std::abs(t.y - (zone - 5.0 * row)) < 1e-6) core = &t;
  }
  ASSERT_NE(core, nullptr) << "core 7 of Q1 in a cable row";
  bool header = false;
  for (const PageText& t : texts) header |= t.x < 95 && std::abs(t.y - core->y) < 1e-6;
  EXPECT_TRUE(header) << "the cable of the row in the header column";
}

}  // namespace
