// The strip and cable pages of a mounting place's fitting plan end to end through TarvoWin
// on the analysed sample: the fitting plan module's generation dialog (13401) draws the
// terminal strips and the cable blocks of +J01, the documentation module prints the
// project's pages on the built-in PDF printer and the fitting plan module exports the
// cable page as DXF. What the runs leave is read by other means: the printed strip page
// of X1 with pdftotext, the exported cable page with ezdxf, the place's cable file
// byte by byte. A wire the designer draws between two terminals of X1 bridges them on the
// strip; the terminal editor moves the bridge to another track and sets and takes off a
// jumper plug on it, read back from the strip's connection-wire table with Segbase, from
// the page drawn again and from its DXF export with ezdxf. A short-circuit link and a
// rail link drawn between the same terminals give the pair a group bridge and a code
// bridge, and the editor's other commands move them, switch the group bridge's symbol,
// move a connection text into another zone and set a neighbour connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "fitting_place_wires.h"
#include "fitting_wire_list.h"
#include "golden_png.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

// The strips and the cables of +J01 from the generation dialog's buttons, then the
// project's pages printed by the documentation module.
const char kStripCableSteps[] =
    "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
    "answer dialog VizazaveGeneralBox click 1007 click 1\n"
    "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n"
    "answer printer \"Tarvo PDF\" a3 landscape\n"
    "answer dialog NyomtatasBox wait\n"
    "answer dialog ApplDialogBox click 23003 click 29006 click 29003 click 1010 click 1\n"
    "command 32102\nwait idle\n";

struct Word {
  double x0, y0, x1, y1;
  std::string text;
};

// The words of one printed page with their boxes (pdftotext -bbox), in points from the
// top left of the sheet.
std::vector<Word> PdfWords(const fs::path& pdf) {
  std::vector<Word> words;
  std::istringstream lines(SampleJobCommandOutput("pdftotext -bbox '" + pdf.string() + "' - 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    Word w;
    char text[256] = "";
    const size_t at = line.find("<word ");
    if (at == std::string::npos ||
        std::sscanf(line.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &w.x0,
                    &w.y0, &w.x1, &w.y1, text) != 5)
      continue;
    w.text = text;
    words.push_back(w);
  }
  return words;
}

// A printed strip page read column by column: a line a terminal, its label and then the
// targets written upright in its column from the top of the sheet down, each the
// device and its terminal ("-X1:3"): the terminal's text stands further along the wire,
// above the device's in the same column, with no other device's text between them.
std::string StripColumns(const std::vector<Word>& words) {
  // The label row: the terminals' numbers side by side on one line, from "1" on.
  const Word* first = nullptr;
  for (const Word& w : words)
    if (w.text == "1" && (!first || w.x0 < first->x0)) {
      bool row = false;
      for (const Word& n : words) row = row || (n.text == "2" && std::abs(n.y1 - w.y1) < 0.1 && n.x0 > w.x0);
      if (row) first = &w;
    }
  if (!first) return "no label row";
  std::vector<const Word*> labels;
  for (const Word& w : words)
    if (std::abs(w.y1 - first->y1) < 0.1 && w.x0 >= first->x0 && !w.text.empty() &&
        std::isdigit(static_cast<unsigned char>(w.text[0])))
      labels.push_back(&w);
  std::sort(labels.begin(), labels.end(), [](const Word* a, const Word* b) { return a->x0 < b->x0; });
  std::string out;
  for (const Word* label : labels) {
    std::vector<const Word*> column;
    for (const Word& w : words)
      if (&w != label && std::abs(w.x0 - label->x0) < 0.5 && !w.text.empty() && w.text[0] == '-') column.push_back(&w);
    std::sort(column.begin(), column.end(), [](const Word* a, const Word* b) { return a->y1 < b->y1; });
    out += label->text + ":";
    for (const Word* device : column) {
      out += " " + device->text;
      const Word* point = nullptr;
      for (const Word& w : words)
        if (std::abs(w.x0 - device->x0) < 0.5 && w.y1 < device->y0 && !w.text.empty() && w.text[0] == ':' &&
            (!point || w.y1 > point->y1))
          point = &w;
      for (const Word* other : column)
        if (point && other->y1 < device->y0 && other->y1 > point->y1) point = nullptr;
      if (point) out += point->text;
    }
    out += "\n";
  }
  return out;
}

// The cables of +J01 from the generation dialog, then the page with their blocks
// exported as DXF from the fitting plan module.
const char kCableSteps[] =
    "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
    "answer dialog VizazaveGeneralBox click 1001 click 1\n"
    "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n";
const char kCablePageDxfSteps[] =
    "answer dialog DxfNevBeall click 1\n"
    "command 32109\nwait idle\ncommand 13801\nwait idle\ncommand 101\nwait idle\n";

// What ezdxf reads of a DXF file, a shape a line.
std::string DxfShapes(const fs::path& dxf) {
  return SampleJobCommandOutput("/usr/bin/python3 '" DXF_OUTLINES "' '" + dxf.string() + "' 2>&1");
}

// The cable blocks of an exported cable page read with ezdxf, in the order the page
// holds them: each block's designation beside its first row's label ("Kábel:") and its
// number beside the second's.
std::vector<std::string> CableBlocks(const fs::path& dxf) {
  std::istringstream lines(DxfShapes(dxf));
  std::vector<std::tuple<double, double, std::string>> texts;
  for (std::string kind; lines >> kind;) {
    std::string rest;
    std::getline(lines, rest);
    double x = 0, y = 0;
    int used = 0;
    if (kind == "text" && std::sscanf(rest.c_str(), " %lf %lf %n", &x, &y, &used) == 2)
      texts.emplace_back(x, y, rest.substr(static_cast<size_t>(used)));
  }
  auto beside = [&](double x, double y) {
    for (const auto& [tx, ty, text] : texts)
      if (std::abs(tx - x) < 1e-3 && std::abs(ty - y) < 1e-3) return text;
    return std::string("?");
  };
  std::vector<std::string> blocks;
  for (const auto& [x, y, text] : texts)
    if (text == "Kábel:") blocks.push_back(beside(x + 47.5, y) + " " + beside(x + 47.5, y - 5));
  return blocks;
}

// The cables of a cable file as their blocks name them, read byte by byte: the
// designation of each record and its number in the file.
std::vector<std::string> CableFileNames(const fs::path& path) {
  std::vector<std::string> named;
  const std::string file = FileBytes(path);
  for (int i = 0; i < 1022 && 41 + 25 * (i + 1) <= static_cast<int>(file.size()); ++i) {
    int32_t at = 0;
    std::memcpy(&at, file.data() + 41 + 25 * i, sizeof at);
    if (at <= 0 || static_cast<size_t>(at) + 131 + 17 > file.size()) continue;
    named.push_back(cp1250::ToUtf8(std::string(file.data() + at + 131, strnlen(file.data() + at + 131, 17))) + " " +
                    std::to_string(i + 1) + ".");
  }
  return named;
}

// Wires with the number of their rows, a line each.
std::string WiresText(const std::map<std::pair<std::string, std::string>, int>& wires) {
  std::string out;
  for (const auto& [wire, rows] : wires) out += wire.first + " - " + wire.second + " x" + std::to_string(rows) + "\n";
  return out;
}

TEST(FittingStripCablePages, TheStripPagePrintsItsTerminalsWithTheirTargetsAndTheCableBlocksCarryTheirNames) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  fs::remove_all(install.root() / "Printed");
  const ProgramOutcome generated = SampleProjectStepsRun(install, "strip_cable_pages.script", kStripCableSteps);
  ASSERT_EQ(generated.exitCode, 0) << generated.log;
  // X1's strip page: its ten terminals and five reserve ones in order, each with the
  // targets of its connection zones, the terminals it is wired to on the strip among them.
  fs::path strip;
  for (const fs::path& pdf : PrintedPdfs(install))
    if (pdf.filename().string().find("MP-J01-S 2. lap") != std::string::npos) strip = pdf;
  ASSERT_FALSE(strip.empty()) << generated.log;
  const std::vector<Word> words = PdfWords(strip);
  EXPECT_EQ(StripColumns(words),
            "1: -S1:13 -X1:3\n"
            "2: -X1:4 -Q1:A2\n"
            "3: -X1:5 -S2:13 -X1:1\n"
            "4: -X1:8 -X1:2 -Q1:C2\n"
            "5: -X1:7 -F1:K1:11 -X1:3\n"
            "6: -F1:K1:14\n"
            "7: -X1:9 -Q1:23 -X1:5\n"
            "8: -X1:10 -X1:4 -H1:X2\n"
            "9: -Q1:31 -X1:7\n"
            "10: -X1:8 -H2:X2\n"
            "11:\n12:\n13:\n14:\n15:\n");

  // The dBASE wire list of +J01 against X1's wires as its strip holds them: every pair of
  // a terminal and a target the printed strip shows is one row of the list, whichever end
  // the row starts at, and the list has no other row that ends at X1.
  const ProgramOutcome listed =
      SampleProjectStepsRun(install, "wire_list.script",
                            "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
                            "answer dialog VizazaveGeneralBox click 1004 click 1\n"
                            "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(listed.exitCode, 0) << listed.log;
  std::map<std::pair<std::string, std::string>, int> stripWires, listWires, allWires;
  std::istringstream columns(StripColumns(words));
  for (std::string line; std::getline(columns, line);) {
    std::istringstream in(line);
    std::string label, target;
    in >> label;
    const std::string terminal = "-X1:" + label.substr(0, label.size() - 1);
    while (in >> target) stripWires[std::minmax(terminal, target)] = 1;
  }
  std::istringstream rows(WireListRecords(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/=J01+J01.Dbf"));
  for (std::string row; std::getline(rows, row);) {
    const size_t to = row.find('>'), end = row.rfind(' ');
    if (to == std::string::npos || end == std::string::npos || end < to) continue;
    const std::string from = row.substr(0, to), target = row.substr(to + 1, end - to - 1);
    if (from.rfind("-X1:", 0) == 0 || target.rfind("-X1:", 0) == 0) ++listWires[std::minmax(from, target)];
    ++allWires[std::minmax(from, target)];
  }
  EXPECT_EQ(listWires, stripWires) << listed.log;
  // And the whole list against every wire of +J01 as the field's files hold it: the
  // devices' wires, the strips' and the chained ones, one row each.
  const place_wires::Reader place = place_wires::PlaceWires(install.root());
  EXPECT_EQ(place.problems, std::vector<std::string>{});
  std::map<std::pair<std::string, std::string>, int> placeWires;
  for (const auto& wire : place.wires) placeWires[wire] = 1;
  EXPECT_EQ(WiresText(allWires), WiresText(placeWires));

  // The cables of +J01 from the generation dialog, then the page with their blocks
  // exported as DXF from the fitting plan module.
  const ProgramOutcome cables = SampleProjectStepsRun(install, "cable_pages.script", kCableSteps);
  ASSERT_EQ(cables.exitCode, 0) << cables.log;
  const ProgramOutcome exported = SampleProjectStepsRun(install, "cable_page_dxf.script", kCablePageDxfSteps);
  ASSERT_EQ(exported.exitCode, 0) << exported.log;
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << cables.log;
  // Every cable of the place's field, as its cable file names it, has its block.
  const std::vector<std::string> named =
      CableFileNames(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok.1");
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(CableBlocks(dxf), named) << DxfShapes(dxf);
}

// One end of a page connection as the connection analysis writes it into a field's
// page connection file: its cell, its partner's field and cell, the kind of the element
// wired to it with, for a cable's core mark, the cable file and the cable's index in it,
// and the field and number of the end's mounting place.
struct PageConnectionEnd {
  int number, page, column, row;
  int partnerNumber, partnerField, partnerPage, partnerColumn, partnerRow;
  int kind, cableIndex, cableFile, placeField, place;
};

void Int16Put(std::string& record, size_t at, int value) {
  record[at] = static_cast<char>(value & 0xFF);
  record[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string PageConnectionRecord(const PageConnectionEnd& e) {
  std::string record(240, '\0');
  Int16Put(record, 0, e.number);
  Int16Put(record, 3, e.page);
  record[5] = static_cast<char>(e.column);
  record[6] = static_cast<char>(e.row);
  Int16Put(record, 7, e.partnerNumber);
  record[9] = static_cast<char>(e.partnerField);
  Int16Put(record, 10, e.partnerPage);
  record[12] = static_cast<char>(e.partnerColumn);
  record[13] = static_cast<char>(e.partnerRow);
  Int16Put(record, 14, e.kind);
  Int16Put(record, 18, e.cableIndex);
  Int16Put(record, 20, e.cableFile);
  for (size_t at : {22, 24, 26}) Int16Put(record, at, e.kind == 2 ? 0 : -1);
  Int16Put(record, 28, e.placeField);
  Int16Put(record, 30, e.place);
  return record;
}

// Adds an end to a field's page connection file, the file begun with its signature when
// the analysis left none.
void PageConnectionAdd(const fs::path& file, const PageConnectionEnd& end) {
  static const char kSignature[] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";
  std::string bytes = fs::exists(file) ? FileBytes(file) : std::string();
  if (bytes.empty()) bytes.assign(kSignature, sizeof kSignature);
  bytes += PageConnectionRecord(end);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// =T01 holds the cable between the fields, -W12, in its cable file of =J01's places: it
// runs from +J01 to +T01. Terminals of +J01 on =J01's page 1 continue over page
// connections to the cells on =T01's page 1 where -W12's core marks stand, as the
// connection analysis enters such pairs in the two fields' page connection files. The
// fitting plan of +J01 draws the foreign cable after the place's own ones, named and
// numbered as its field's cable file holds it.
TEST(FittingStripCablePages, ACableOfAnotherFieldEndingOnThePlaceHasItsBlockOnTheCablePage) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  // Two points of +J01 continue to two core marks of the same cable, which is
  // drawn once.
  for (int row : {40, 41}) {
    PageConnectionAdd(project / "MEZO__1/PageWire.Inf", {row + 50, 1, 70, row, row + 60, 2, 1, 70, row, 3, 0, 0, 1, 1});
    PageConnectionAdd(project / "MEZO__2/PageWire.Inf", {row + 60, 1, 70, row, row + 50, 1, 1, 70, row, 1, 1, 1, 1, 1});
  }
  const ProgramOutcome cables = SampleProjectStepsRun(install, "cable_pages.script", kCableSteps);
  ASSERT_EQ(cables.exitCode, 0) << cables.log;
  const ProgramOutcome exported = SampleProjectStepsRun(install, "cable_page_dxf.script", kCablePageDxfSteps);
  ASSERT_EQ(exported.exitCode, 0) << exported.log;
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << cables.log;
  std::vector<std::string> named = CableFileNames(project / "MEZO__1/Kabelok.1");
  const std::vector<std::string> foreign = CableFileNames(project / "MEZO__2/Kabelok.1");
  ASSERT_EQ(foreign, std::vector<std::string>{"-W12 1."});
  named.insert(named.end(), foreign.begin(), foreign.end());
  EXPECT_EQ(CableBlocks(dxf), named) << cables.log << DxfShapes(dxf);
  // The place's namesake found in =T01 and the cable ending on it: the run's log has no
  // fault.
  const std::string log = cp1250::ToUtf8(FileBytes(project / "MEZO__1/SzerelésHiba.txt"));
  EXPECT_NE(log.find("Talált hibák száma:  0."), std::string::npos) << log;
}

// The designer draws a wire from X1:5 round to X1:6 on the circuit page of Q1's control
// with the circuit module's wire command (13022): from the terminal right to a free
// column, down it and back to the other terminal, which ends the wire. The module's end
// stores the page.
const char kJumperWireSteps[] =
    "command 8802\nwait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 1 click 7\n"
    "wait idle\n"
    "command 13022\n"
    "mouse move 110.6 215.7 drawing\nmouse click left 110.6 215.7 drawing\nwait idle\n"
    "mouse move 130.6 215.7 drawing\nmouse click left 130.6 215.7 drawing\nwait idle\n"
    "mouse move 130.6 150.7 drawing\nmouse click left 130.6 150.7 drawing\nwait idle\n"
    "mouse move 110.6 150.7 drawing\nmouse click left 110.6 150.7 drawing\nwait idle\n"
    "key escape\nwait idle\n"
    "command 101\nwait idle\n";

// The strips of +J01 drawn from the generation dialog.
const char kStripSteps[] =
    "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
    "answer dialog VizazaveGeneralBox click 1007 click 1\n"
    "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n";

// The heights of the plug-in bridge lines (graphic type 72001, or the code bridges' 72002)
// of a saved strip page that run from the column of the terminal label at `from` to the
// one at `to`.
std::vector<double> BridgeHeights(const fs::path& page, double from, double to, int32_t graphicType = 72001) {
  std::vector<double> heights;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.type != REC_POLYLINE || r.graphicType != graphicType) continue;
    const auto points = r.Points();
    if (points.size() == 2 && std::abs(points[0].first - from) < 1e-6 && std::abs(points[1].first - to) < 1e-6)
      heights.push_back(points[0].second);
  }
  std::sort(heights.begin(), heights.end());
  return heights;
}

// Every element of the plug-in bridges and jumper plugs (graphic type 72001) of a saved
// page: its record type and, for a polyline, its first point.
std::vector<std::string> BridgeElements(const fs::path& page) {
  std::vector<std::string> elements;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.graphicType != 72001) continue;
    std::string element = std::to_string(r.type);
    const auto points = r.Points();
    if ((r.type == REC_POLYLINE || r.type == REC_FILLED_POLYLINE) && !points.empty()) {
      char at[64];
      std::snprintf(at, sizeof at, " %.2f %.2f", points[0].first, points[0].second);
      element += at;
    }
    elements.push_back(element);
  }
  std::sort(elements.begin(), elements.end());
  return elements;
}

// The x of the label `text` of a saved strip page, NaN when it has none.
double LabelX(const fs::path& page, const std::string& text) {
  for (const SavedRecord& r : SavedRecords(page)) {
    if (r.type != REC_TEXT || !r.live || !(r.graphicType & (1 << 24)) || r.payload.size() <= sizeof(TextPayloadHead))
      continue;
    TextPayloadHead head;
    std::memcpy(&head, r.payload.data(), sizeof head);
    if (std::string(reinterpret_cast<const char*>(r.payload.data()) + sizeof head,
                    r.payload.size() - sizeof head).c_str() == text)
      return head.x;
  }
  return std::nan("");
}

// The entries of X1's connection-wire table (segment 1 of +J01's element), read from the
// field's file: a count, the table's version and 36 bytes an entry.
std::vector<std::vector<uint8_t>> WireTableEntries(const Installation& install) {
  std::vector<std::vector<uint8_t>> entries;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const int opened = DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\ConectPoint.Inf", 0);
  if (opened >= 0) {
    std::vector<uint8_t> table(8 + 36 * 1022);
    int length = 0;
    if (DataBaseSegmensRead(40, 1, 1, 1, table.data(), static_cast<int>(table.size()), &length) == 0 && length >= 8) {
      int16_t count = 0;
      std::memcpy(&count, table.data(), sizeof count);
      for (int i = 0; i < count && 8 + 36 * (i + 1) <= length; ++i)
        entries.emplace_back(table.begin() + 8 + 36 * i, table.begin() + 8 + 36 * (i + 1));
    }
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return entries;
}

// The plug-in bridge track (low half of each entry's second byte) of X1's terminals.
std::vector<int> PlugBridgeTracks(const Installation& install) {
  std::vector<int> tracks;
  for (const std::vector<uint8_t>& entry : WireTableEntries(install)) tracks.push_back(entry[1] & 0x0F);
  return tracks;
}

// A wire the designer draws between X1:5 and X1:6 makes the two terminals one potential:
// the analysis bridges them on the strip, and the terminal editor's plug-in bridge command
// (13411) moves the bridge to another track. The editor writes the track into the strip's
// connection-wire table and moves the drawn bridge; the strip drawn again from the
// generation dialog draws it at the new track, and the page exported as DXF shows it
// there to ezdxf.
TEST(FittingStripCablePages, ABridgeDrawnOnTheCircuitPageIsMovedToAnotherTrackByTheTerminalEditor) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const ProgramOutcome drawn = SampleProjectStepsRun(install, "jumper_wire.script", kJumperWireSteps);
  ASSERT_EQ(drawn.exitCode, 0) << drawn.log;
  std::ifstream analysisSteps(PLAN_ANALYSIS_GENERATION_SCRIPT, std::ios::binary);
  const ProgramOutcome analysis = SampleProjectStepsRun(
      install, "plan_analysis.script",
      std::string((std::istreambuf_iterator<char>(analysisSteps)), std::istreambuf_iterator<char>()));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const ProgramOutcome generated = SampleProjectStepsRun(install, "strips.script", kStripSteps);
  ASSERT_EQ(generated.exitCode, 0) << generated.log;

  const fs::path page = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Szerel_1_2.Grf";
  const double five = LabelX(page, "5"), six = LabelX(page, "6");
  ASSERT_FALSE(std::isnan(five) || std::isnan(six)) << generated.log;
  // The bridge from X1:5 to X1:6 at its first track: its two lines, 2.4 apart.
  const std::vector<double> before = BridgeHeights(page, five, six);
  ASSERT_EQ(before.size(), 2u) << generated.log;
  EXPECT_NEAR(before[1] - before[0], 2.4, 1e-6);
  const double was = (before[0] + before[1]) / 2;

  // On the strip page (the place's second page) the bridge is picked at X1:5 and moved up
  // 35 to the track there; the page is stored at the module's end.
  char moveTo[64];
  std::snprintf(moveTo, sizeof moveTo, "%.3f %.3f", five, was + 35);
  const ProgramOutcome moved =
      SampleProjectStepsRun(install, "bridge_track.script",
                            "answer box \"Menti\" yes\n"
                            "command 32109\nwait idle\ncommand 13005\nwait idle\n"
                            "command 13411\nwait idle\n"
                            "mouse click left " + std::to_string(five) + " 102.5 drawing\nwait idle\n"
                            "mouse move " + std::string(moveTo) + " drawing\nwait idle\n"
                            "mouse click left " + std::string(moveTo) + " drawing\nwait idle\n"
                            "key escape\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(moved.exitCode, 0) << moved.log;
  const std::vector<double> after = BridgeHeights(page, five, six);
  ASSERT_EQ(after.size(), 2u) << moved.log;
  EXPECT_NEAR(after[0], before[0] + 35, 1e-6) << moved.log;
  // The table the editor wrote: X1's ten terminals, the bridge's two (entries 4 and 5) on
  // the new track 2, every other one on the first track the strip layout gives them.
  EXPECT_EQ(PlugBridgeTracks(install), (std::vector<int>{1, 1, 1, 1, 2, 2, 1, 1, 1, 1}));

  // The strip drawn again from the table, and exported as DXF: the module opens on the
  // page it was left on, the strip page.
  const ProgramOutcome again = SampleProjectStepsRun(install, "strips_again.script", kStripSteps);
  ASSERT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(BridgeHeights(page, five, six), after) << again.log;
  const ProgramOutcome exported =
      SampleProjectStepsRun(install, "strip_page_dxf.script",
                            "answer dialog DxfNevBeall click 1\n"
                            "command 32109\nwait idle\ncommand 13801\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(exported.exitCode, 0) << exported.log;
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << exported.log;
  std::istringstream shapes(SampleJobCommandOutput("/usr/bin/python3 '" DXF_OUTLINES "' '" + dxf.string() + "' 2>&1"));
  std::vector<double> exportedHeights;
  for (std::string kind; shapes >> kind;) {
    std::string rest;
    std::getline(shapes, rest);
    char layer[64] = "";
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (kind == "line" && std::sscanf(rest.c_str(), " %63s %lf %lf %lf %lf", layer, &x0, &y0, &x1, &y1) == 5 &&
        std::abs(x0 - five) < 1e-3 && std::abs(x1 - six) < 1e-3 && std::abs(y0 - y1) < 1e-3)
      exportedHeights.push_back(y0);
  }
  std::sort(exportedHeights.begin(), exportedHeights.end());
  ASSERT_EQ(exportedHeights.size(), 2u) << exported.log;
  EXPECT_NEAR(exportedHeights[0], after[0], 1e-3);
  EXPECT_NEAR(exportedHeights[1], after[1], 1e-3);

  // A jumper plug set above the bridged pair with the jumper command (13412) and taken
  // off again by a second pick leaves the page's bridge as it was: the plug's filled
  // shapes go with its lines.
  const std::vector<std::string> bridge = BridgeElements(page);
  std::snprintf(moveTo, sizeof moveTo, "%.3f %.3f", five, was + 75);
  const std::string pick = "mouse click left " + std::to_string(five) + " 102.5 drawing\nwait idle\n";
  const ProgramOutcome plugged =
      SampleProjectStepsRun(install, "jumper_plug.script",
                            "answer box \"Menti\" yes\n"
                            "command 32109\nwait idle\ncommand 13412\nwait idle\n" + pick +
                                "mouse move " + std::string(moveTo) + " drawing\nwait idle\n"
                                "mouse click left " + std::string(moveTo) + " drawing\nwait idle\n"
                                "key escape\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(plugged.exitCode, 0) << plugged.log;
  const std::vector<std::string> withPlug = BridgeElements(page);
  const std::string filled = std::to_string(REC_FILLED_POLYLINE) + " ";
  EXPECT_GT(std::count_if(withPlug.begin(), withPlug.end(), [&](const std::string& e) { return e.rfind(filled, 0) == 0; }),
            0)
      << "the plug's filled shapes\n" << plugged.log;
  const ProgramOutcome unplugged =
      SampleProjectStepsRun(install, "jumper_unplug.script",
                            "answer box \"Menti\" yes\n"
                            "command 32109\nwait idle\ncommand 13412\nwait idle\n" + pick +
                                "key escape\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(unplugged.exitCode, 0) << unplugged.log;
  EXPECT_EQ(BridgeElements(page), bridge) << unplugged.log;
}

// On the same circuit page the designer also joins X1:5 and X1:6 with the short-circuit
// link command (13025) and runs a rail through both with the rail link command (13026; a
// second click on the last terminal ends the rail): on the strip the pair gets a group
// bridge and a code bridge besides the plug-in bridge of the wire.
const char kLinkRailSteps[] =
    "command 8802\nwait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 1 click 7\n"
    "wait idle\n"
    "command 13025\n"
    "mouse move 110.6 215.7 drawing\nmouse click left 110.6 215.7 drawing\nwait idle\n"
    "mouse move 110.6 150.7 drawing\nmouse click left 110.6 150.7 drawing\nwait idle\n"
    "key escape\nwait idle\n"
    "command 13026\n"
    "mouse move 110.6 215.7 drawing\nmouse click left 110.6 215.7 drawing\nwait idle\n"
    "mouse move 110.6 150.7 drawing\nmouse click left 110.6 150.7 drawing\nwait idle\n"
    "mouse click left 110.6 150.7 drawing\nwait idle\n"
    "key escape\nwait idle\n"
    "command 101\nwait idle\n";

// A text or a symbol of a saved page: its graphic type, place and characters (a symbol:
// its number).
struct PageItem {
  int32_t graphicType;
  double x, y;
  std::string text;
};

std::vector<PageItem> PageItems(const fs::path& page, double x, int32_t lowType, int32_t highType) {
  std::vector<PageItem> items;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.graphicType < lowType || r.graphicType > highType) continue;
    if (r.type == REC_TEXT && r.payload.size() >= sizeof(TextPayloadHead)) {
      TextPayloadHead head;
      std::memcpy(&head, r.payload.data(), sizeof head);
      const size_t count = std::min<size_t>(head.count, r.payload.size() - sizeof head);
      if (std::abs(head.x - x) < 1e-6)
        items.push_back({r.graphicType, head.x, head.y,
                         cp1250::ToUtf8(std::string(reinterpret_cast<const char*>(r.payload.data()) + sizeof head, count))});
    } else if (r.type == REC_SYMBOL && r.payload.size() >= sizeof(SymbolPayload)) {
      SymbolPayload symbol;
      std::memcpy(&symbol, r.payload.data(), sizeof symbol);
      if (std::abs(symbol.x - x) < 1e-6)
        items.push_back({r.graphicType, symbol.x, symbol.y, "symbol " + std::to_string(symbol.number)});
    }
  }
  std::sort(items.begin(), items.end(), [](const PageItem& a, const PageItem& b) {
    return std::tie(a.graphicType, a.y, a.text) < std::tie(b.graphicType, b.y, b.text);
  });
  return items;
}

std::string ItemsText(const std::vector<PageItem>& items) {
  std::string out;
  char line[160];
  for (const PageItem& i : items) {
    std::snprintf(line, sizeof line, "%d %.2f %.2f %s\n", i.graphicType, i.x, i.y, i.text.c_str());
    out += line;
  }
  return out;
}

// One command of the terminal editor on the strip page the module opens on (the first
// time it opens on the place's first page: the next page is the strip's): the terminal
// picked at `pick`, then, when given, the command's own point; the page is stored at the
// module's end.
std::string EditorSteps(int command, const std::string& pick, const std::string& to = "", bool first = false) {
  std::string steps = "command 32109\nwait idle\n" + std::string(first ? "command 13005\nwait idle\n" : "") +
                      "command " + std::to_string(command) + "\nwait idle\nmouse click left " + pick +
                      " drawing\nwait idle\n";
  if (!to.empty()) steps += "mouse move " + to + " drawing\nwait idle\nmouse click left " + to + " drawing\nwait idle\n";
  return steps + "key escape\nwait idle\ncommand 101\nwait idle\n";
}

// The message boxes of the module a run showed.
size_t Boxes(const std::string& log) {
  size_t boxes = 0;
  for (size_t at = log.find("[dialog] VolmarkBox"); at != std::string::npos; at = log.find("[dialog] VolmarkBox", at + 1))
    ++boxes;
  return boxes;
}

std::string At(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f %.3f", x, y);
  return text;
}

// The terminal editor's commands that need a bridged pair or a connection text, each
// chosen from the module's menu on X1's strip page as the designer does: the group
// bridge between X1:5 and X1:6 moved to another track (13409) and switched to its other
// symbol (13413), the code bridge moved (13410), X1:1's upper text moved from its outer
// zone into the inner one (13408) and a neighbour connection set between X1:5 and X1:6
// (13414). Each is read back from the saved page and from the strip's connection-wire
// table with Segbase.
TEST(FittingStripCablePages, TheTerminalEditorsCommandsChangeTheBridgesAndTextsOfABridgedStrip) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  for (const auto& [name, steps] : {std::pair{"jumper_wire.script", kJumperWireSteps},
                                    std::pair{"link_rail.script", kLinkRailSteps}}) {
    const ProgramOutcome drawn = SampleProjectStepsRun(install, name, steps);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.log;
  }
  std::ifstream analysisSteps(PLAN_ANALYSIS_GENERATION_SCRIPT, std::ios::binary);
  const ProgramOutcome analysis = SampleProjectStepsRun(
      install, "plan_analysis.script",
      std::string((std::istreambuf_iterator<char>(analysisSteps)), std::istreambuf_iterator<char>()));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const ProgramOutcome generated = SampleProjectStepsRun(install, "strips.script", kStripSteps);
  ASSERT_EQ(generated.exitCode, 0) << generated.log;

  const fs::path page = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Szerel_1_2.Grf";
  const double one = LabelX(page, "1"), five = LabelX(page, "5"), six = LabelX(page, "6");
  ASSERT_FALSE(std::isnan(one) || std::isnan(five) || std::isnan(six)) << generated.log;
  // The strip page has no frame: its base line is at 5 and its 16 text zone rows give
  // the five tracks' heights from 95 and the label row at 102.5.
  const double track[5] = {95, 125, 160, 100, 155};
  const double labels = 102.5;
  const double border = (five + six) / 2;
  // As generated: the group bridge's symbol (an open bridge: the terminal circle) on the
  // first track, the code bridge on the fifth, the plug-in bridge on the second.
  ASSERT_EQ(ItemsText(PageItems(page, border, 72003, 72013)),
            ItemsText({{72003, border, track[0], "symbol 2"}}));
  ASSERT_EQ(BridgeHeights(page, five, six, 72002), (std::vector<double>{track[4] - 1.2, track[4] + 1.2}));
  ASSERT_EQ(BridgeHeights(page, five, six), (std::vector<double>{track[1] - 1.2, track[1] + 1.2}));

  // 13409: the group bridge to the third track, clear of the other two bridges.
  const ProgramOutcome group = SampleProjectStepsRun(install, "group_track.script",
                                        EditorSteps(13409, At(five, labels), At(five, track[2]), true));
  ASSERT_EQ(group.exitCode, 0) << group.log;
  EXPECT_EQ(Boxes(group.log), 0u) << "no collision to ask about\n" << group.log;
  EXPECT_EQ(ItemsText(PageItems(page, border, 72003, 72013)), ItemsText({{72003, border, track[2], "symbol 2"}}))
      << group.log;
  std::vector<std::vector<uint8_t>> wires = WireTableEntries(install);
  ASSERT_EQ(wires.size(), 10u) << group.log;
  EXPECT_EQ(wires[4][0] & 0x0F, 2);
  EXPECT_EQ(wires[5][0] & 0x0F, 2);
  EXPECT_EQ(wires[3][0] & 0x0F, 0);

  // 13413: the same bridge switched to its other symbol kind, on the left terminal only:
  // the open bridge's terminal circle gives way to the closed one's connection dot.
  const ProgramOutcome kind = SampleProjectStepsRun(install, "group_kind.script", EditorSteps(13413, At(five, track[2])));
  ASSERT_EQ(kind.exitCode, 0) << kind.log;
  EXPECT_EQ(Boxes(kind.log), 0u) << kind.log;
  wires = WireTableEntries(install);
  ASSERT_EQ(wires.size(), 10u) << kind.log;
  EXPECT_EQ(wires[4][3] & 0x0F, 1) << kind.log;
  EXPECT_EQ(wires[5][3] & 0x0F, 0);
  const std::vector<PageItem> switched = PageItems(page, border, 72003, 72003);
  ASSERT_EQ(switched.size(), 1u) << ItemsText(switched);
  EXPECT_DOUBLE_EQ(switched[0].y, track[2]);
  EXPECT_EQ(switched[0].text, "symbol 1") << kind.log;

  // 13410: the code bridge from the fifth track to the fourth.
  const ProgramOutcome code = SampleProjectStepsRun(install, "code_track.script",
                                       EditorSteps(13410, At(five, labels), At(five, track[3])));
  ASSERT_EQ(code.exitCode, 0) << code.log;
  EXPECT_EQ(Boxes(code.log), 0u) << code.log;
  const std::vector<double> moved = BridgeHeights(page, five, six, 72002);
  ASSERT_EQ(moved.size(), 2u) << code.log;
  EXPECT_NEAR(moved[0], track[3] - 1.2, 1e-6) << code.log;
  EXPECT_NEAR(moved[1], track[3] + 1.2, 1e-6) << code.log;
  wires = WireTableEntries(install);
  ASSERT_EQ(wires.size(), 10u) << code.log;
  EXPECT_EQ(wires[4][2] & 0x0F, 3);
  EXPECT_EQ(wires[5][2] & 0x0F, 3);
  EXPECT_EQ(BridgeHeights(page, five, six), (std::vector<double>{track[1] - 1.2, track[1] + 1.2}))
      << "the plug-in bridge stays";

  // 13408: X1:1's text "-S1:13" and its wire mark, in the outer upper zone (0, its band
  // from 165), picked there and moved into the inner one (1, its band 40 higher); the
  // zone shows the other slot from now on.
  const std::vector<PageItem> before = PageItems(page, one, 1000, 4999);
  const ProgramOutcome zone = SampleProjectStepsRun(install, "text_zone.script", EditorSteps(13408, At(one, 185), At(one, 225)));
  ASSERT_EQ(zone.exitCode, 0) << zone.log;
  EXPECT_EQ(Boxes(zone.log), 0u) << zone.log;
  std::vector<PageItem> expected;
  for (PageItem item : before) {
    if (item.graphicType == 1000) item.graphicType = 2000, item.y += 40;
    expected.push_back(item);
  }
  std::sort(expected.begin(), expected.end(), [](const PageItem& a, const PageItem& b) {
    return std::tie(a.graphicType, a.y, a.text) < std::tie(b.graphicType, b.y, b.text);
  });
  EXPECT_EQ(ItemsText(PageItems(page, one, 1000, 4999)), ItemsText(expected)) << zone.log;
  wires = WireTableEntries(install);
  ASSERT_EQ(wires.size(), 10u) << zone.log;
  EXPECT_EQ(std::vector<int>(wires[0].begin() + 5, wires[0].begin() + 9), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(std::vector<int>(wires[1].begin() + 5, wires[1].begin() + 9), (std::vector<int>{0, 1, 2, 3}));

  // 13414: a neighbour connection between X1:5 and X1:6, picked below the strip and set
  // in the inner lower zone (2), the one free on both terminals. Of the field's two wire
  // types, listed in their slot order, the designer chooses the second row, type 1.
  const ProgramOutcome neighbour = SampleProjectStepsRun(install, "neighbour_wire.script",
                                            "answer dialog SetAramWireBox select 10701 1 click 1\n" +
                                                EditorSteps(13414, At(five, labels), At(five, 30)));
  ASSERT_EQ(neighbour.exitCode, 0) << neighbour.log;
  EXPECT_EQ(Boxes(neighbour.log), 0u) << neighbour.log;
  wires = WireTableEntries(install);
  ASSERT_EQ(wires.size(), 10u) << neighbour.log;
  EXPECT_NE(neighbour.log.find("[dialog] SetAramWireBox"), std::string::npos) << "the field's wire types offered";
  EXPECT_EQ(wires[4][1] & 0x70, 0x30) << neighbour.log;
  EXPECT_EQ(wires[4][4] & 0x60, 0x60) << neighbour.log;
  EXPECT_EQ(wires[4][4] & 0x1F, 1) << "the chosen wire type\n" << neighbour.log;
  // Each terminal's zone 2 names the other one: the device over the zone band's foot, its
  // point above it, apart by the wire text distances of the project's settings (the
  // sample's second text 21.5 from the zone band's foot).
  EXPECT_EQ(ItemsText(PageItems(page, five, 3000, 3999)) + ItemsText(PageItems(page, six, 3000, 3999)),
            ItemsText({{3000, five, 12.5, "-X1"}, {3000, five, 31.5, ":6   "}, {3000, six, 12.5, "-X1"},
                       {3000, six, 31.5, ":5   "}}))
      << neighbour.log;
}

}  // namespace
