// The cabinet and a device of a mounting place placed end to end through TarvoWin on the
// sample project, opened in the project manager: the cabinet layout module is started
// from the module menu on +H01's layout pages, its device placement window opened, the
// cabinet chosen in the catalogue by the window's button placed on the page, and the
// place's first device placed into it. The layout table (as the analysis made it) that
// the window wrote back at its close tells what was placed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "layout_table_fixture.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

constexpr char kFieldData[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
constexpr const char* kLayoutTable = kSampleLayoutTable;

// The breaker Q1 with the installation's breaker front as its layout symbol.
void LayoutTableWrite(const Installation& install) {
  ::LayoutTableWrite(install, {{"Q1", "Megszak\xEDt\xF3 630 A", "", 1}});
}

// The layout table of field 1's mounting place as the run left it (empty without one).
std::vector<uint8_t> LayoutTableRead(const Installation& install) {
  return InstalledSegment(install.root(), kLayoutTable, 1, 1, 1, 2147 + 388 * 64);
}

TEST(LayoutCabinet, TheCabinetAndADeviceArePlacedOnThePlacesLayoutPage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, LAYOUT_CABINET_PLACE_SCRIPT);
  LayoutTableWrite(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;

  const std::vector<uint8_t> table = LayoutTableRead(install);
  ASSERT_GE(table.size(), 2147u + 388) << run.log;
  const size_t cabinet = 2147;
  int16_t symbol = 0, page = 0;
  double x = 0, y = 0, depth = 0;
  std::memcpy(&symbol, &table[cabinet + 187], 2);
  std::memcpy(&page, &table[cabinet + 161], 2);
  std::memcpy(&x, &table[cabinet + 163], 8);
  std::memcpy(&y, &table[cabinet + 171], 8);
  std::memcpy(&depth, &table[cabinet + 192], 8);
  EXPECT_EQ(symbol, 1) << "the cubicle";
  EXPECT_GE(page, 1) << "its front view placed";
  EXPECT_NEAR(x, 250, 0.5);
  EXPECT_NEAR(y, 30, 0.5);
  EXPECT_EQ(depth, 1200) << "its sizes taken from its symbol";
  EXPECT_EQ(table[8], 1) << "its side view";
  const size_t q1 = cabinet + 388;
  std::memcpy(&page, &table[q1 + 161], 2);
  std::memcpy(&x, &table[q1 + 163], 8);
  std::memcpy(&depth, &table[q1 + 192], 8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&table[q1 + 11])), "Q1");
  EXPECT_GE(page, 1) << "Q1 placed";
  EXPECT_NEAR(x, 270, 0.5);
  EXPECT_EQ(depth, 340) << "the breaker front's depth";
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/layout_cabinet_page.png"));
}

// The cabinet placed from the catalogue and the window closed: the mounting place's own
// materials (segment 15 of its element in the field's data file) hold the cabinet as the
// layout's designed cabinet, and the place's materials dialog, opened from the materials
// module's list editor, shows it.
TEST(LayoutCabinet, ThePlacedCabinetIsEnteredIntoThePlacesMaterials) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, LAYOUT_CABINET_MATERIALS_SCRIPT);
  LayoutTableWrite(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;

  const std::vector<uint8_t> places = InstalledSegment(install.root(), kFieldData, 0, 2, 2, 300000);
  ASSERT_GE(places.size(), 4u);
  int32_t element = 0;
  std::memcpy(&element, places.data(), 4);
  const std::vector<uint8_t> list = InstalledSegment(install.root(), kFieldData, 1, element, 15, 243958);
  ASSERT_EQ(list.size(), 238u + 8) << "one entry\n" << run.log;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data())), "V10.0");
  const uint8_t* e = &list[8];
  int32_t page = 0;
  double x = 0, quantity = 0;
  int32_t group = 0, item = 0;
  std::memcpy(&page, e, 4);
  std::memcpy(&x, e + 4, 8);
  std::memcpy(&quantity, e + 30, 8);
  std::memcpy(&group, e + 165, 4);
  std::memcpy(&item, e + 169, 4);
  EXPECT_EQ(e[28], 1) << "a cabinet";
  EXPECT_EQ(e[29], 1) << "Szekrény: Tervezett";
  EXPECT_GE(page, 1);
  EXPECT_NEAR(x, 250, 0.5);
  EXPECT_EQ(quantity, 1.0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 38)), "db");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 49)), "KFC-750-2000") << "the cubicle's material number";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 64)), "KF cella 750 mm");
  EXPECT_EQ(group, 1);
  EXPECT_EQ(item, 1) << "the cubicle";
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/layout_cabinet_materials.png"));
}

// The device order dialog of the device placement window (button 10215) on field 1's
// mounting place: the first device, selected in the window, is moved to the third row
// by selecting that row in the dialog, and OK confirms the new order. Closing the window
// writes the table back, where the devices stand in the order the dialog gave them.
TEST(LayoutCabinet, TheDeviceOrderDialogsNewOrderIsStoredInTheLayoutTable) {
  Installation install("VolmarkMain");
  const std::string steps =
      "command 32108\n"
      "wait idle\n"
      "command 13702\n"
      "wait idle\n"
      "answer dialog VizazaveRendezKeszBox select 1651 2 click 1\n"
      "window \"K\xC3\xA9sz\xC3\xBCl\xC3\xA9kek elhelyez\xC3\xA9se\" select 1651 0 click 10215\n"
      "wait idle\n"
      "expect log \"VizazaveRendezKeszBox\"\n"
      "window \"K\xC3\xA9sz\xC3\xBCl\xC3\xA9kek elhelyez\xC3\xA9se\" click 2\n"
      "wait idle\n"
      "command 1003\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  const std::string script = SampleProjectStepsScript(install, "layout_device_order.script", steps);
  ::LayoutTableWrite(install, {{"-Q1", "NZM2 630", "630 A", 0}, {"-F1", "FAZ C16", "16 A", 0},
                               {"-K1", "DILM25", "230 V", 0}});
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;

  const std::vector<uint8_t> table = LayoutTableRead(install);
  ASSERT_GE(table.size(), 2147u + 388 * 4) << run.log;
  std::vector<std::string> marks;
  for (size_t at = 2147 + 388; at + 388 <= table.size(); at += 388) {
    const char* mark = reinterpret_cast<const char*>(&table[at + 11]);
    marks.emplace_back(mark, strnlen(mark, 17));
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"-F1", "-K1", "-Q1"})) << run.log;
}

// The user's general gland rule as the settings hold it: glands of the place's rating
// are not asked for, so that a place of no rating takes the catalogue's IP68 glands.
void GlandRuleWithoutIpSet(const Installation& install) {
  std::ofstream ini(install.root() / "TarvoWin32/UserSettings/User.ini", std::ios::binary | std::ios::app);
  ini << "\r\n[PlaceCables]\r\nSelect.IPCompare=0\r\n";
}

// The cable entry of field 1's mounting place: the cables that arrive at the place get
// their glands by their outer diameters from the installation's gland catalogue once
// the rule takes the project's data; the gland table and the plate cut-out plan are
// placed on the layout page, which is printed and exported. The printed table has a row
// per cable with its gland and the gland's clamping range, the plan a hole per gland of
// the catalogue's cut-out diameter, and the place's cable entries are stored with their
// glands.
TEST(LayoutCableEntry, GlandsChosenByDiameterArePrintedInTheTableAndCutInThePlan) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  GlandRuleWithoutIpSet(install);
  const std::string script = SampleProjectScript(install, LAYOUT_CABLE_ENTRY_SCRIPT);
  LayoutTableWrite(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("ebben a telep"), std::string::npos) << run.log;
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/layout_cable_entry_page.png"));
  // The pictures of the dialog's table page and of the layout page, kept for a look.
  if (const char* keep = std::getenv("LAYOUT_CABLE_ENTRY_KEEP"))
    for (const char* png : {"cable_entry_cables_page.png", "cable_entry_table_page.png", "layout_cable_entry_page.png"})
      std::filesystem::copy_file(install.work() / "build/out" / png, std::filesystem::path(keep) / png,
                                 std::filesystem::copy_options::overwrite_existing);

  // The stored entries: both cables of the place with the M20 gland their 12.0 and
  // 10.4 mm take (the M16's range ends at 10 mm).
  const std::vector<uint8_t> places = InstalledSegment(install.root(), kFieldData, 0, 2, 2, 300000);
  ASSERT_GE(places.size(), 4u);
  int32_t element = 0;
  std::memcpy(&element, places.data(), 4);
  const std::vector<uint8_t> list = InstalledSegment(install.root(), kFieldData, 1, element, 14, 114373);
  ASSERT_EQ(list.size(), 8u + 2 * 445) << run.log;
  for (int i = 0; i < 2; ++i) {
    const uint8_t* e = &list[8 + 445 * i];
    double outer = 0, minimum = 0, maximum = 0, cutout = 0;
    std::memcpy(&outer, e + 224, 8);
    std::memcpy(&minimum, e + 232, 8);
    std::memcpy(&maximum, e + 240, 8);
    std::memcpy(&cutout, e + 248, 8);
    EXPECT_TRUE(outer == 12.0 || outer == 10.4) << outer;
    EXPECT_EQ(minimum, 6.0);
    EXPECT_EQ(maximum, 13.0);
    EXPECT_EQ(cutout, 20.5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + 391)), "TSZ-PA-M20");
  }

  std::vector<std::filesystem::path> pdfs;
  for (const auto& entry : std::filesystem::directory_iterator(install.root() / "Printed"))
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  // The printed layout page is the one page of the file.
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
  // Read as laid out on the sheet, a row of the table is a line of the text.
  const std::string text =
      SampleJobCommandOutput("pdftotext -layout -enc UTF-8 '" + pdfs[0].string() + "' - 2>&1");
  EXPECT_NE(text.find("Kábelek és tömszelencéi táblázata"), std::string::npos) << text;
  std::vector<std::string> rows;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    if (line.find("TSZ-PA-M20") != std::string::npos) rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 2u) << "a row per cable\n" << text;
  const char* const structures[2] = {"4x2,5", "7x1,5"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(rows[i].find(structures[i]), std::string::npos) << rows[i];
    EXPECT_NE(rows[i].find("M20x1,5 PA, 6-13 mm"), std::string::npos) << "the gland with its range: " << rows[i];
    EXPECT_NE(rows[i].find("20.5mm"), std::string::npos) << rows[i];
  }

  const std::filesystem::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(std::filesystem::exists(dxf)) << run.log;
  const std::string circles = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print(sum(1 for c in d.modelspace().query('CIRCLE') if abs(c.dxf.radius-10.25)<0.001))\" '" +
      dxf.string() + "' 2>&1");
  EXPECT_EQ(circles, "2\n") << "one hole of the catalogue's 20.5 mm for each gland";
}

// The plate cut-out plan of field 1's mounting place on its layout page, which the
// designer has set to 1:10 in millimetres in the drawing's settings: the glands are
// taken from the project's data, the plan switched on and placed by pointing from its
// page of the cable entry dialog, and the page exported as DXF. Read there: the plate of
// 600 x 400 mm and each gland's hole of 20.5 mm stand in the page's units (a tenth of
// them on the paper), and the whole plan, dimensions and numbers with it, lies within
// the sheet.
TEST(LayoutCableEntry, ThePlateCutoutPlanStandsOnTheSheetAtThePagesScale) {
  Installation install("VolmarkMain");
  GlandRuleWithoutIpSet(install);
  const std::string steps =
      "command 32108\n"
      "wait idle\n"
      "answer dialog BoxSetDrawing select 32013 0 select 32014 5 click 1\n"
      "command 1007\n"
      "wait idle\n"
      "expect log \"BoxSetDrawing\"\n"
      "answer dialog Tomszelence_Box rows 1651 5 select 1651 1 click 32110 click 32106 select 1651 3 click 6\n"
      "command 14661\n"
      "wait idle\n"
      "expect log \"Tomszelence_Box\"\n"
      "answer dialog VolmarkBox click 7\n"
      "mouse move 2000 1200 drawing\n"
      "mouse click left 2000 1200 drawing\n"
      "wait idle\n"
      "save png main build/out/layout_plate_cutout_page.png\n"
      "answer dialog DxfNevBeall click 1\n"
      "command 13801\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n";
  const std::string script = SampleProjectStepsScript(install, "layout_plate_cutout.script", steps);
  LayoutTableWrite(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::filesystem::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(std::filesystem::exists(dxf)) << run.log;
  // The sheet is the drawing's limits; the plate is the one closed outline of 600 x 400;
  // the plan's holes are the circles of the gland's cut-out and their outer circles.
  const std::filesystem::path reader = install.work() / "plate_plan_check.py";
  std::ofstream(reader, std::ios::binary) << "import ezdxf, sys\n"
                                             "d = ezdxf.readfile(sys.argv[1])\n"
                                             "lo, hi = d.header['$LIMMIN'], d.header['$LIMMAX']\n"
                                             "print('sheet %.0f %.0f' % (hi[0] - lo[0], hi[1] - lo[1]))\n"
                                             "inside = lambda x, y: lo[0] <= x <= hi[0] and lo[1] <= y <= hi[1]\n"
                                             "for p in d.modelspace().query('POLYLINE'):\n"
                                             "    v = [(q.dxf.location[0], q.dxf.location[1]) for q in p.vertices]\n"
                                             "    xs, ys = [a for a, b in v], [b for a, b in v]\n"
                                             "    if len(v) >= 4 and abs(max(xs) - min(xs) - 600) < 1e-6 and "
                                             "abs(max(ys) - min(ys) - 400) < 1e-6:\n"
                                             "        print('plate', all(inside(x, y) for x, y in v))\n"
                                             "holes = [c for c in d.modelspace().query('CIRCLE') "
                                             "if abs(c.dxf.radius - 10.25) < 1e-6]\n"
                                             "print('holes', len(holes), all(inside(c.dxf.center[0], "
                                             "c.dxf.center[1]) for c in holes))\n"
                                             "print('all inside', all(inside(t.dxf.insert[0], t.dxf.insert[1]) "
                                             "for t in d.modelspace().query('TEXT')))\n";
  const std::string check =
      SampleJobCommandOutput("/usr/bin/python3 '" + reader.string() + "' '" + dxf.string() + "' 2>&1");
  EXPECT_NE(check.find("sheet 4200 2970\n"), std::string::npos) << "A3 at 1:10\n" << check;
  EXPECT_NE(check.find("plate True\n"), std::string::npos) << check;
  EXPECT_EQ(check.find("plate False"), std::string::npos) << check;
  EXPECT_NE(check.find("holes 2 True\n"), std::string::npos) << "a hole for each of the two glands\n" << check;
  EXPECT_NE(check.find("all inside True\n"), std::string::npos) << check;
  if (const char* keep = std::getenv("LAYOUT_CABLE_ENTRY_KEEP"))
    std::filesystem::copy_file(install.work() / "build/out/layout_plate_cutout_page.png",
                               std::filesystem::path(keep) / "layout_plate_cutout_page.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
