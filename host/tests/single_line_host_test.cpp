// The single-line module end to end through TarvoWin: the designer opens the sample
// project in the project manager, opens field 1's single-line page from the project
// tree, places a circuit breaker from the catalogue and enters it as a device with its
// catalogue type, lists the devices, stores the page and starts the module again. The
// device record in the field's database holds the single-line data, field by field as
// the record dump written from the record's layout says, and the page shows the bound
// symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sample_job_pdf.h"
#include "bus_wire_record.h"
#include "circuit_raster.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 40;
constexpr int kRecordSize = 14609;

// The device record of a designation of field 1: its letter's group in the letter list
// (level 0, element 4), the device in the group's number list (level 2), its record
// (level 3, segment 1).
std::string DeviceRecord(const char* letter, const char* designation) {
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) != 0) {
    ADD_FAILURE() << "field 1's database cannot be opened";
    return "";
  }
  auto list = [](int level, int element, std::vector<char>& bytes) {
    int32_t count = 0;
    int length = 0;
    bytes.assign(257 * 29, 0);
    if (DataBaseSegmensRead(kUnit, level, element, 1, &count, 4, &length) != 0) return 0;
    if (DataBaseSegmensRead(kUnit, level, element, 2, bytes.data(), static_cast<int>(bytes.size()), &length) != 0)
      return 0;
    return count;
  };
  std::string record;
  std::vector<char> codes, numbers;
  const int codeCount = list(0, 4, codes);
  for (int c = 0; c < codeCount && record.empty(); ++c) {
    const char* entry = codes.data() + c * 6;   // int16 group, 4 characters
    if (std::strncmp(entry + 2, letter, 4) != 0) continue;
    int16_t group = 0;
    std::memcpy(&group, entry, 2);
    const int numberCount = list(2, group, numbers);
    for (int n = 0; n < numberCount; ++n) {
      const char* number = numbers.data() + n * 29;   // int32 device, place, rail, 17 characters
      if (std::strncmp(number + 12, designation, 17) != 0) continue;
      int32_t device = 0;
      std::memcpy(&device, number, 4);
      record.assign(kRecordSize, '\0');
      int length = 0;
      if (DataBaseSegmensRead(kUnit, 3, device, 1, record.data(), kRecordSize, &length) != 0) record.clear();
      record.resize(static_cast<size_t>(length > 0 ? length : 0));
      break;
    }
  }
  DataBaseUnitClose(kUnit);
  return record;
}

// The same of the installation's copy of the sample, after its run; a database that
// cannot be read fails the test, never passes as a record that is not there.
std::string InstalledDeviceRecord(const Installation& install, const char* letter, const char* designation) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) {
    ADD_FAILURE() << "the installation's databases cannot be read";
    return "";
  }
  const std::string record = DeviceRecord(letter, designation);
  DataBaseStop();
  return record;
}

// A field of the record in the dump's form: integers, doubles with three decimals,
// texts to their end or their width, in UTF-8 with tabs written as \t.
std::string FieldText(const std::string& record, size_t offset, const std::string& kind) {
  if (kind == "i16" && offset + 2 <= record.size()) {
    int16_t v;
    std::memcpy(&v, record.data() + offset, 2);
    return std::to_string(v);
  }
  if (kind == "u8" && offset < record.size()) return std::to_string(static_cast<uint8_t>(record[offset]));
  if (kind == "f64" && offset + 8 <= record.size()) {
    double v;
    std::memcpy(&v, record.data() + offset, 8);
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
  }
  if (kind.rfind("text", 0) == 0) {
    const size_t width = std::stoul(kind.substr(4));
    if (offset + width > record.size()) return "?";
    const std::string bytes(record.data() + offset, strnlen(record.data() + offset, width));
    std::string out;
    for (char ch : cp1250::ToUtf8(bytes)) out += ch == '\t' ? std::string("\\t") : std::string(1, ch);
    return out;
  }
  return "?";
}

// A device record field by field as the generator-written dump gives it: one line per
// field, "offset kind name = value".
void ExpectRecordAsDumped(const std::string& record, const char* dumpPath) {
  std::ifstream dump(dumpPath);
  ASSERT_TRUE(dump) << dumpPath;
  int fields = 0;
  for (std::string line; std::getline(dump, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    size_t offset = 0;
    std::string kind, name, equals;
    words >> offset >> kind >> name >> equals;
    std::string expected;
    std::getline(words, expected);
    if (!expected.empty() && expected[0] == ' ') expected.erase(0, 1);
    EXPECT_EQ(FieldText(record, offset, kind), expected) << name << " at " << offset << " (" << dumpPath << ")";
    ++fields;
  }
  EXPECT_GT(fields, 10) << dumpPath;
}

// The row of the page strip's tabs in a picture of the main window.
std::vector<uint32_t> PageStripRow(const fs::path& picture) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (!ReadPng(picture.string(), &pixels, &width, &height) || height < 640) return {};
  const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(617) * width;
  return std::vector<uint32_t>(row, row + width);
}

// The main window's tool bars: their buttons follow the page's stored state (a page
// stored on the way greys its save button).
constexpr int kToolBarBand = 28;

// A run of the script on the sample project, which enters the device Q5 and should take
// it away again: the device record is gone afterwards.
ProgramOutcome RunWithoutDeviceQ5(const Installation& install, const char* script) {
  const ProgramOutcome run = install.Run(SampleProjectScript(install, script));
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasMegadBox"), std::string::npos) << run.log;
  EXPECT_TRUE(InstalledDeviceRecord(install, "Q", "Q5").empty()) << "the device record of Q5 is still there\n"
                                                                  << run.log;
  return run;
}

// The live records of field 1's single-line page as stored.
std::vector<SavedRecord> SingleLinePageRecords(const Installation& install) {
  const fs::path page = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Monoline_1.Grf";
  EXPECT_TRUE(fs::exists(page)) << page;
  std::vector<SavedRecord> live;
  for (SavedRecord& r : SavedRecords(page))
    if (r.live) live.push_back(std::move(r));
  return live;
}

// The graphic types of the groups on the page that are the module's: bound symbols
// (640000) and plain ones (200000), but for the sample's own devices of the page (-Q1,
// -Q2) as the shipped page holds them: only what the run made or changed is counted.
std::vector<int32_t> SingleLineGroupTypes(const Installation& install) {
  std::vector<std::vector<uint8_t>> shipped;
  for (const SavedRecord& r :
       SavedRecords(fs::path(TARVO_SOURCE_ROOT) / "TarvoWin32/Data/Mintaprojekt.All/MEZO__1/Monoline_1.Grf"))
    if (r.live && r.type == REC_GROUP_START) shipped.push_back(r.payload);
  std::vector<int32_t> types;
  for (const SavedRecord& r : SingleLinePageRecords(install)) {
    if (r.type != REC_GROUP_START || (r.graphicType != 640000 && r.graphicType != 200000)) continue;
    const auto same = std::find(shipped.begin(), shipped.end(), r.payload);
    if (same != shipped.end()) {
      shipped.erase(same);
      continue;
    }
    types.push_back(r.graphicType);
  }
  return types;
}

// The characters of a text record.
std::string TextOf(const SavedRecord& r) {
  if (r.type != REC_TEXT || r.payload.size() < sizeof(TextPayloadHead)) return "";
  const size_t count = std::min<size_t>(r.payload[0], r.payload.size() - sizeof(TextPayloadHead));
  return std::string(r.payload.begin() + sizeof(TextPayloadHead), r.payload.begin() + sizeof(TextPayloadHead) + count);
}

// How many texts on the page read the designation.
int DesignationTexts(const Installation& install, const std::string& designation) {
  int count = 0;
  for (const SavedRecord& r : SingleLinePageRecords(install))
    if (r.type == REC_TEXT && std::string(r.payload.begin(), r.payload.end()).find(designation) != std::string::npos)
      ++count;
  return count;
}

TEST(SingleLineModule, EntersACatalogueBreakerAsADeviceOfTheFieldFromTheProjectTreePage) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható"), std::string::npos) << run.log;
  // The module start reads the catalogues' utility stamps of an ordinary project, where
  // the project's opening put them, without a database complaint.
  for (size_t at = run.log.find("Segbase ERROR"); at != std::string::npos; at = run.log.find("Segbase ERROR", at + 1)) {
    const std::string line = run.log.substr(at, run.log.find('\n', at) - at);
    EXPECT_EQ(line.find("Keszulek.Msf"), std::string::npos) << line;
    EXPECT_EQ(line.find("Monoline.Msf"), std::string::npos) << line;
  }
  EXPECT_NE(run.log.find("MonolineasMegadBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("MonolineasListaBox"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q5";
  ExpectRecordAsDumped(record, SINGLE_LINE_RECORD_DUMP);
  // The stored page keeps the breaker as a bound single-line group.
  EXPECT_EQ(SingleLineGroupTypes(install), std::vector<int32_t>{640000});

  // Started again from the menu, the module shows the page's tab as the tree's start does.
  const std::vector<uint32_t> strip = PageStripRow(install.work() / "build/out/single_line_page.png");
  ASSERT_FALSE(strip.empty());
  EXPECT_EQ(strip, PageStripRow(std::string(TARVO_TEST_FIXTURES) + "/single_line_tree_page.png"));
  ExpectGoldenPng(install.work() / "build/out/single_line_page.png", "single_line_page.png");
  ExpectGoldenPng(install.work() / "build/out/single_line_devices.png", "single_line_devices.png");
}

TEST(SingleLineModule, DeletingTheBoundSymbolOfADeviceWithNothingElsePlacedDeletesTheDevice) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_DELETE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasMegadBox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
  // The symbol's group goes whole: no member or end of it is left behind on the page.
  EXPECT_EQ(run.log.find("csoporton kívül"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Lezáratlan"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  EXPECT_TRUE(record.empty()) << "the device record of Q5 is still there\n" << run.log;
  // The whole group goes, its designation with it.
  EXPECT_TRUE(SingleLineGroupTypes(install).empty());
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 0);
}

// The modify command on the bound symbol: what the dialog changed (description, state,
// text offset and height, angle) is in the record, what it left alone stays, and the symbol is drawn again as the one bound group; the plain
// symbol placed before it is a group of its own kind.
TEST(SingleLineModule, ModifiesTheDeviceOfAPickedBoundSymbolBesideAPlainOne) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_MODIFY_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasModositBox"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q5\n" << run.log;
  const struct {
    size_t offset;
    const char* kind;
    const char* value;
  } fields[] = {
      {140, "text31", "Betáp megszakító"}, {40, "u8", "1"},       {71, "f64", "6.000"},
      {79, "f64", "0.000"},                {171, "text37", "VD4 24.06.16"}, {35, "i16", "2056"},
      {45, "i16", "1"},                    {47, "f64", "280.407"},
      {63, "f64", "200.000"},   // "-200" typed: the angle as the user counts it, turned round
      {123, "f64", "3.500"},    // the designation's text height
  };
  for (const auto& f : fields) EXPECT_EQ(FieldText(record, f.offset, f.kind), f.value) << "at " << f.offset;
  std::vector<int32_t> types = SingleLineGroupTypes(install);
  std::sort(types.begin(), types.end());
  EXPECT_EQ(types, (std::vector<int32_t>{200000, 640000}));
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 1) << "the designation of the old group stayed";
}

// The modify dialog's designation and place buttons: the device is renumbered in the
// designation dialog and moved to another rail of its place, made a panel place for the
// run; its record, its letter's number list and the designation on the page follow.
TEST(SingleLineModule, TheModifyDialogRenumbersTheDeviceAndMovesItToAnotherRail) {
  Installation install("VolmarkMain");
  SampleFirstPlacePanelled(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_DESIGNATION_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("KeszulekTervBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SzerhelyKivBox"), std::string::npos) << run.log;

  EXPECT_TRUE(InstalledDeviceRecord(install, "Q", "Q5").empty()) << "Q5 is still listed\n" << run.log;
  const std::string record = InstalledDeviceRecord(install, "Q", "Q6");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device Q6 in its letter's list\n" << run.log;
  EXPECT_EQ(FieldText(record, 6, "text17"), "Q6");
  EXPECT_EQ(FieldText(record, 31, "i16"), "1");
  EXPECT_EQ(FieldText(record, 33, "i16"), "2") << "the second rail of the place";
  EXPECT_EQ(FieldText(record, 140, "text31"), "Főmegszakító") << "what the dialog left alone stays";
  EXPECT_EQ(SingleLineGroupTypes(install), std::vector<int32_t>{640000});
  EXPECT_EQ(DesignationTexts(install, "-Q6"), 1);
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 0);
}

// The modify dialog's symbol button: the breaker's type lists no symbols of its own, so
// the catalogue offers every single-line symbol; the transformer chosen is the device's
// symbol in its record and on the page.
TEST(SingleLineModule, TheModifyDialogGivesTheDeviceAnotherSymbolFromTheCatalogue) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_OTHER_SYMBOL_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasModositBox"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q5\n" << run.log;
  EXPECT_EQ(FieldText(record, 35, "i16"), "2067");
  EXPECT_EQ(FieldText(record, 13391, "text36"), "Transzformátor, két tekercses");
  EXPECT_EQ(FieldText(record, 140, "text31"), "Főmegszakító") << "what the dialog left alone stays";
  EXPECT_EQ(SingleLineGroupTypes(install), std::vector<int32_t>{640000});
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 1);
}

// Detached in the modify dialog, the device with nothing else placed goes and its
// symbol stays as a plain one.
TEST(SingleLineModule, DetachingTheOnlySymbolOfADeviceLeavesAPlainSymbolAndNoDevice) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_DETACH_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasModositBox"), std::string::npos) << run.log;

  EXPECT_TRUE(InstalledDeviceRecord(install, "Q", "Q5").empty()) << "the device record of Q5 is still there";
  EXPECT_EQ(SingleLineGroupTypes(install), std::vector<int32_t>{200000});
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 0);
  EXPECT_EQ(run.log.find("Set next record"), std::string::npos) << run.log;
}

// The designer's elements of a single-line page: a bus bar of a bus wire, a connecting
// line, a junction point, field boundaries with their names, a breaker and a transformer from the catalogue; stored, they
// are on the page as the commands wrote them and the devices carry their types, and the
// page prints through the documentation module with them.
TEST(SingleLineModule, DrawsABusBarALineAndAJunctionAndEntersABreakerAndATransformer) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_ELEMENTS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("KorvezetekValasztBox"), std::string::npos) << run.log;

  // The points were given in drawing units through the screen's pixels.
  auto near = [](std::pair<double, double> p, double x, double y) {
    return std::fabs(p.first - x) < 0.6 && std::fabs(p.second - y) < 0.6;
  };
  int busBars = 0, lines = 0, junctions = 0, boundaries = 0, polylineBoundaries = 0, names = 0;
  for (const SavedRecord& r : SingleLinePageRecords(install)) {
    const auto points = r.Points();
    if (r.type == REC_POLYLINE && points.size() == 2 && near(points[0], 250, 225) && near(points[1], 350, 225)) {
      ++busBars;
      EXPECT_GE(r.graphicType, 14001);
      EXPECT_LE(r.graphicType, 14255);
      EXPECT_EQ(points[1].second, points[0].second) << "a bus bar runs straight from its first point";
    }
    if (r.type == REC_POLYLINE && points.size() == 2 && near(points[0], 290, 225) && near(points[1], 290, 190)) {
      ++lines;
      EXPECT_EQ(r.graphicType, 0);
    }
    if (r.type == REC_POLYLINE && points.size() == 5 && near(points[0], 235, 240) && near(points[2], 365, 150) &&
        points[4] == points[0])
      ++boundaries;
    if (r.type == REC_POLYLINE && points.size() == 3 && near(points[0], 370, 240) && near(points[1], 398, 240) &&
        near(points[2], 398, 150))
      ++polylineBoundaries;
    if (TextOf(r) == "=J01") ++names;
    if (r.type == REC_SYMBOL && r.payload.size() >= sizeof(SymbolPayload)) {
      SymbolPayload symbol;
      std::memcpy(&symbol, r.payload.data(), sizeof symbol);
      if (near({+symbol.x, +symbol.y}, 290, 225)) ++junctions;
    }
  }
  EXPECT_EQ(busBars, 1) << "the bus bar, horizontal from its first point";
  EXPECT_EQ(lines, 1) << "the connecting line, ended by its last point given twice";
  EXPECT_EQ(junctions, 1);
  EXPECT_EQ(boundaries, 1) << "the field's boundary, closed through its two corners";
  EXPECT_EQ(polylineBoundaries, 1) << "the boundary polyline, ended by its last point given twice";
  EXPECT_EQ(names, 3) << "the sample's own field identifier, and each boundary's field name with its one sign";
  EXPECT_EQ(SingleLineGroupTypes(install), (std::vector<int32_t>{640000, 640000}));

  const std::string breaker = InstalledDeviceRecord(install, "Q", "Q5");
  const std::string transformer = InstalledDeviceRecord(install, "T", "T1");
  ASSERT_GE(breaker.size(), static_cast<size_t>(kRecordSize)) << run.log;
  ASSERT_GE(transformer.size(), static_cast<size_t>(kRecordSize)) << run.log;
  EXPECT_EQ(FieldText(breaker, 171, "text37"), "VD4 24.06.16");
  ExpectRecordAsDumped(transformer, SINGLE_LINE_TRANSFORMER_DUMP);

  // The documentation module printed the field's pages as one PDF on A3 paper; the
  // single-line page among them shows what was drawn on it: the boundaries' field names
  // and both devices' designations.
  std::vector<std::string> pdfs;
  for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
  EXPECT_NE(info.find("(A3)"), std::string::npos) << info;
  int singleLinePages = 0;
  for (const std::string& page : SampleJobPageTexts(pdfs[0])) {
    if (page.find("MP-J01-E01") == std::string::npos) continue;
    ++singleLinePages;
    for (const char* shown : {"-Q5", "-T1", "=J01", "Minta alállomás 20/0,4 kV"})
      EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
  }
  EXPECT_EQ(singleLinePages, 1);
  ExpectGoldenPng(install.work() / "build/out/single_line_elements.png", "single_line_elements.png");
  ExpectGoldenPng(install.work() / "build/out/single_line_elements_devices.png", "single_line_elements_devices.png");
}

// A bus bar given to another bus wire is the same segment of the other bus wire; field
// boundaries drawn with Space held are rectangles of the field chosen once, without its
// name.
TEST(SingleLineModule, ReassignsABusBarAndDrawsFieldRectanglesOnlyWithSpaceHeld) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_BUS_WIRES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;

  std::vector<int32_t> busBarTypes;
  int rectangles = 0, names = 0;
  for (const SavedRecord& r : SingleLinePageRecords(install)) {
    const auto points = r.Points();
    if (r.type == REC_POLYLINE && r.graphicType >= 14001 && r.graphicType <= 14255) busBarTypes.push_back(r.graphicType);
    if (r.type == REC_POLYLINE && points.size() == 5 && points[4] == points[0] && std::fabs(points[0].second - 240) < 0.6)
      ++rectangles;
    if (TextOf(r) == "=J01") ++names;
  }
  EXPECT_EQ(busBarTypes, (std::vector<int32_t>{14001, 14002}))
      << "the sample's own bar of the field's bus wire, and the bar of the second bus wire, once";
  EXPECT_EQ(rectangles, 2);
  EXPECT_EQ(names, 1) << "the sample's own field identifier only";
  size_t dialogs = 0;
  for (size_t at = run.log.find("MezoKijelolBox"); at != std::string::npos; at = run.log.find("MezoKijelolBox", at + 1))
    ++dialogs;
  EXPECT_EQ(dialogs, 1u) << run.log;
}

// A plain symbol picked with the modify command is entered as a device where and as it
// lies: the bound group takes its place.
TEST(SingleLineModule, EntersAPickedPlainSymbolAsADeviceAtItsPlaceAndAngle) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_ENTER_PICKED_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasMegadBox"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q7");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q7\n" << run.log;
  EXPECT_EQ(FieldText(record, 47, "f64"), "280.407");
  EXPECT_EQ(FieldText(record, 55, "f64"), "167.168");
  EXPECT_EQ(FieldText(record, 63, "f64"), "90.000");
  EXPECT_EQ(FieldText(record, 171, "text37"), "VD4 24.06.16");
  EXPECT_EQ(SingleLineGroupTypes(install), std::vector<int32_t>{640000});
  EXPECT_EQ(DesignationTexts(install, "-Q7"), 1);
}

// A page inserted before the page of a device moves the device with its page: its
// record names the new page and keeps where and how its symbol lies.
TEST(SingleLineModule, APageInsertedBeforeADevicesPageMovesTheDeviceWithIt) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_PAGE_INSERT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("LapBeszurBox"), std::string::npos) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q5\n" << run.log;
  EXPECT_EQ(FieldText(record, 45, "i16"), "2");
  EXPECT_EQ(FieldText(record, 47, "f64"), "280.407");
  EXPECT_EQ(FieldText(record, 63, "f64"), "90.000");
}

// The graphic base's own delete of an element asks the module about its elements: a
// device's symbol goes with the device's single-line data, as the module's delete does.
TEST(SingleLineModule, TheBaseElementDeleteOnADeviceSymbolDeletesTheDevice) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = RunWithoutDeviceQ5(install, SINGLE_LINE_ELEMENT_DELETE_SCRIPT);
  EXPECT_EQ(run.log.find("csoporton kívül"), std::string::npos) << run.log;
}

// A double-click on a device's symbol and the right-click menu's modify entry on the
// selected symbol each open the device's modify dialog, and what it changed is in the
// device record.
TEST(SingleLineModule, TheDoubleClickAndTheMenusModifyOpenTheDevicesModifyDialog) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_ELEMENT_MODIFY_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  size_t dialogs = 0;
  for (size_t at = run.log.find("MonolineasModositBox"); at != std::string::npos;
       at = run.log.find("MonolineasModositBox", at + 1))
    ++dialogs;
  EXPECT_GE(dialogs, 2u) << run.log;

  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q5\n" << run.log;
  EXPECT_EQ(FieldText(record, 140, "text31"), "Betáp megszakító");
  EXPECT_EQ(FieldText(record, 40, "u8"), "1");
  EXPECT_EQ(SingleLineGroupTypes(install), std::vector<int32_t>{640000});
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 1);
}

// The right-click menu's rebuild of a device's drawing from its symbol: the symbol,
// read again from the symbol database, is left as a plain one where the device's lay,
// and the device with nothing else placed goes.
TEST(SingleLineModule, TheMenusRebuildLeavesThePlainSymbolOfTheDeviceInItsPlace) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_ELEMENT_REBUILD_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(InstalledDeviceRecord(install, "Q", "Q5").empty()) << "the device record of Q5 is still there\n"
                                                                   << run.log;
  EXPECT_EQ(SingleLineGroupTypes(install), std::vector<int32_t>{200000});
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 0);
  EXPECT_EQ(run.log.find("Set next record"), std::string::npos) << run.log;
}

// The cursor resting on a device's symbol opens the module's element tool window: the
// device's designation, place, type, nominal data, state and symbol, then its layer; its
// text attribute row opens the window of the designation text's attributes.
TEST(SingleLineModule, TheElementToolWindowShowsTheDeviceUnderTheCursor) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_ELEMENT_TOOL_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ExpectGoldenPng(install.work() / "build/out/single_line_device_tool.png", "single_line_device_tool.png");
  ExpectGoldenPng(install.work() / "build/out/single_line_text_attributes.png", "single_line_text_attributes.png");
}

// A device whose symbol no page holds any more (its drawing was undone) loses its
// single-line data in the refresh of the device list, and with nothing else placed goes.
TEST(SingleLineModule, TheRefreshTakesADeviceWhoseSymbolIsOnNoPage) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = RunWithoutDeviceQ5(install, SINGLE_LINE_REFRESH_SCRIPT);
  EXPECT_NE(run.log.find("MonolineasListaBox"), std::string::npos) << run.log;
  // The finding is in the field's refresh log.
  const std::string log = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Refresh.txt");
  EXPECT_NE(log.find("[ 312]"), std::string::npos) << log;
  EXPECT_NE(log.find("-Q5"), std::string::npos) << log;
}

// The pixels of a window of a picture (left, top, right, bottom), row by row.
struct PixelWindow {
  int left, top, right, bottom;
};
// Where the entered breaker -Q5 and its designation stand in the page's picture.
constexpr PixelWindow kBreakerWindow{600, 150, 760, 260};
std::vector<uint32_t> PictureWindow(const fs::path& picture, const PixelWindow& w) {
  std::vector<uint32_t> pixels, out;
  int width = 0, height = 0;
  if (!ReadPng(picture.string(), &pixels, &width, &height) || width < w.right || height < w.bottom) return {};
  for (int y = w.top; y < w.bottom; ++y)
    out.insert(out.end(), pixels.begin() + y * width + w.left, pixels.begin() + y * width + w.right);
  return out;
}

// The refresh draws the entered breaker again from its device record: it looks as it
// did, it is one bound group with one designation, and nothing is reported.
TEST(SingleLineModule, TheRefreshDrawsABoundSymbolAgainAsItsRecordSays) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_REFRESH_REDRAW_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasListaBox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("csoporton"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("elemen belül"), std::string::npos) << run.log;

  EXPECT_GE(InstalledDeviceRecord(install, "Q", "Q5").size(), static_cast<size_t>(kRecordSize));
  // The sample's own -Q1, -Q2, -T11 and -Q8 are drawn again too, as the module draws
  // their symbols.
  EXPECT_EQ(SingleLineGroupTypes(install), (std::vector<int32_t>(5, 640000)));
  EXPECT_EQ(DesignationTexts(install, "-Q5"), 1);
  const std::string log = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Refresh.txt");
  EXPECT_FALSE(log.empty()) << "no refresh log";
  EXPECT_EQ(log.find("[ 30"), std::string::npos) << log;
  const fs::path after = install.work() / "build/out/single_line_refreshed.png";
  const std::vector<uint32_t> drawn = PictureWindow(after, kBreakerWindow);
  EXPECT_FALSE(drawn.empty());
  EXPECT_TRUE(drawn == PictureWindow(install.work() / "build/out/single_line_before_refresh.png", kBreakerWindow))
      << "the refresh changed the breaker's picture";
  ExpectGoldenPng(after, "single_line_refreshed.png");
}

// The device list edits the chosen device's state, description and type: OK writes them
// into its record, Cancel drops what a later run changed.
TEST(SingleLineModule, TheDeviceListKeepsTheStateAndDescriptionChosenInItsRow) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_DEVICE_LIST_EDITS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string record = InstalledDeviceRecord(install, "Q", "Q5");
  ASSERT_GE(record.size(), static_cast<size_t>(kRecordSize)) << "no device record of Q5\n" << run.log;
  EXPECT_EQ(FieldText(record, 40, "u8"), "3") << "to be dismantled, as the first run left it";
  EXPECT_EQ(FieldText(record, 140, "text31"), "Tartalék leágazás");
  EXPECT_EQ(FieldText(record, 41, "i16"), "0") << "the type taken away";
  EXPECT_EQ(FieldText(record, 171, "text37"), "Típus nélkül");
  ExpectGoldenPng(install.work() / "build/out/single_line_list_edits.png", "single_line_list_edits.png");
  ExpectGoldenPng(install.work() / "build/out/single_line_list_letter.png", "single_line_list_letter.png");
}

// The device list's show-on-page button on the second page takes the designer back to
// the page of the breaker's symbol and frames it with the marker: the window shows page
// 1 again, as before, but for the marker over the breaker.
TEST(SingleLineModule, TheDeviceListShowsTheChosenDeviceOnItsPage) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_SHOW_ON_PAGE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MonolineasListaBox"), std::string::npos) << run.log;

  std::vector<uint32_t> before, second, shown;
  int width = 0, height = 0, w2 = 0, h2 = 0, w3 = 0, h3 = 0;
  ASSERT_TRUE(ReadPng((install.work() / "build/out/single_line_before_show.png").string(), &before, &width, &height));
  ASSERT_TRUE(ReadPng((install.work() / "build/out/single_line_second_page.png").string(), &second, &w2, &h2));
  ASSERT_TRUE(ReadPng((install.work() / "build/out/single_line_shown_on_page.png").string(), &shown, &w3, &h3));
  ASSERT_TRUE(width == w3 && height == h3 && width == w2 && height == h2);
  EXPECT_NE(before, second) << "the new page was not shown";
  // The page strip names page 1 as the current page again.
  EXPECT_EQ(PageStripRow(install.work() / "build/out/single_line_shown_on_page.png"),
            PageStripRow(install.work() / "build/out/single_line_before_show.png"));
  // What changed lies around the breaker (placed at 280.6, 167.3 of the drawing, pixel 665,
  // 208 of the first view), and something did.
  int changed = 0, far = 0;
  for (int y = kToolBarBand; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * width + x;
      if (before[at] == shown[at]) continue;
      ++changed;
      if (std::abs(x - 665) > 60 || std::abs(y - 208) > 60) ++far;
    }
  EXPECT_GT(changed, 20) << "no marker over the breaker\n" << run.log;
  EXPECT_EQ(far, 0) << "the picture changed away from the breaker";
  ExpectGoldenPng(install.work() / "build/out/single_line_shown_on_page.png", "single_line_shown_on_page.png");
  ExpectGoldenPng(install.work() / "build/out/single_line_list_position.png", "single_line_list_position.png");
}

// The marker of a device shown on its page stays through redraws of the page, and the
// next command the designer starts takes it away: the page redrawn after it is the page
// as it was before the device was shown.
TEST(SingleLineModule, ACommandStartedAfterShowOnPageTakesTheMarkerAway) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_MARKER_CLEARED_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::vector<uint32_t> before, redrawn, paged, cleared;
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0, w3 = 0, h3 = 0, w4 = 0, h4 = 0;
  ASSERT_TRUE(ReadPng((install.work() / "build/out/single_line_marker_before.png").string(), &before, &w1, &h1));
  ASSERT_TRUE(ReadPng((install.work() / "build/out/single_line_marker_redrawn.png").string(), &redrawn, &w2, &h2));
  ASSERT_TRUE(ReadPng((install.work() / "build/out/single_line_marker_paged.png").string(), &paged, &w4, &h4));
  ASSERT_TRUE(ReadPng((install.work() / "build/out/single_line_marker_cleared.png").string(), &cleared, &w3, &h3));
  ASSERT_TRUE(w1 == w2 && w1 == w3 && w1 == w4 && h1 == h2 && h1 == h3 && h1 == h4);
  EXPECT_NE(redrawn, before) << "the redraw lost the marker\n" << run.log;
  EXPECT_EQ(paged, redrawn) << "the page moves lost the marker\n" << run.log;
  EXPECT_EQ(cleared, before) << "the marker stayed after the next command\n" << run.log;
}

// The qualified symbol versions recorded with field 1's plans (level 0, element 14,
// segment 1 of its database): the single-line symbols' raised to `version`.
bool PlanSymbolVersionsRecorded(const Installation& install, int32_t version) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return false;
  bool written = false;
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1) == 0) {
    uint8_t record[18] = {'V', '1', '0', '.', '0', 0};
    std::memcpy(record + 10, &version, sizeof version);
    written = DataBaseSetSegmens(kUnit, 0, 14, 1) == 0 && DataBaseSegmensWrite(kUnit, 0, 14, 1, record, sizeof record) >= 0;
    written = DataBaseUnitClose(kUnit) == 0 && written;
  }
  DataBaseStop();
  return written;
}

// Plans made with a newer qualified single-line symbol database than the installed one
// may show parts missing: the module's start says so.
TEST(SingleLineModule, TheStartTellsOfPlansMadeWithNewerSingleLineSymbols) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, SINGLE_LINE_NEWER_SYMBOLS_SCRIPT);
  ASSERT_TRUE(PlanSymbolVersionsRecorded(install, 99));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The shell's own box of the start comes before the page is chosen in the tree.
  const size_t tree = run.log.find("TreePagesBox");
  ASSERT_NE(tree, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("VolmarkBox", tree), std::string::npos) << "no warning at the module's start\n" << run.log;
}

// A group made in the bus wire list's group management, with a bus wire given to it,
// is stored when the list ends with OK; a group made in a later run whose group
// management is cancelled is not.
TEST(SingleLineModule, TheBusWireListsGroupManagementGroupsABusWire) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_BUS_WIRE_GROUPS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("BusWireGroupsBox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("még nem érhető el"), std::string::npos) << run.log;

  const std::string record = InstalledBusWireRecord(install, "MEZO__1");
  ASSERT_GE(record.size(), 13240u) << run.log;
  constexpr size_t kGroup = 6, kGroupName = 261, kGroupOrder = 1317, kOrder = 1765, kName = 2020;
  auto slotOf = [&](const char* name) {
    for (int slot = 0; slot < 255; ++slot)
      if (record[kOrder + slot] != 0 && std::strncmp(record.data() + kName + 11 * slot, name, 11) == 0) return slot;
    return -1;
  };
  const int s1 = slotOf("S1"), s2 = slotOf("S2");
  ASSERT_GE(s1, 0) << run.log;
  ASSERT_GE(s2, 0) << run.log;
  int groups = 0, group = -1;
  for (int g = 0; g < 32; ++g)
    if (record[kGroupOrder + g] != 0) ++groups, group = g;
  ASSERT_EQ(groups, 1) << "the cancelled group management left its group";
  EXPECT_EQ(cp1250::ToUtf8(std::string(record.data() + kGroupName + 33 * group)), "Középfeszültség");
  EXPECT_EQ(static_cast<int>(record[kGroup + s1]), group + 1);
  EXPECT_EQ(static_cast<int>(record[kGroup + s2]), 0);
  ExpectGoldenPng(install.work() / "build/out/single_line_bus_wire_groups.png", "single_line_bus_wire_groups.png");
}

TEST(SingleLineModule, OpensTheTreePageOfALaterRunAndLeavesNothingToSaveAtTheClose) {
  Installation install("VolmarkMain");
  const ProgramOutcome earlier = SampleProjectOpenedEarlier(install, 1);
  ASSERT_EQ(earlier.exitCode, 0) << earlier.log;
  const ProgramOutcome run = install.Run(SINGLE_LINE_LATER_RUN_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Nincs kiválasztott projekt"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Menti a változásokat?"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/single_line_tree_page.png", "single_line_tree_page.png");
}

}  // namespace
