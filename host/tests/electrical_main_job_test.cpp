// The README's main job end to end with the electrical shell, on its own copy of the
// built installation with the sample project in the projects folder: the designer
// selected through the script's answers, the sample opened in the project manager, its
// single-line page shown, a catalogue breaker placed on a circuit page and wired to one
// of the page's terminals, the page stored; the cover page's GOOSE message, the AND gate
// its GOOSE input feeds and the function wire from the gate to Q1's line, the SSD
// export, the channels of the technical plan, the first one dimensioned, with the laying analysis, the cable list and
// its table pages, the plan analysis with its generations, the fitting plan module's own
// generation of +J01's fitting plan, strip pages and dBASE wire list, the cabinet layout
// with X1's row and the gland table, the materials list's Excel workbook, cost lists and
// specification table, the plan register and the stamp editor's first-page title block;
// both fields' documentation printed as one PDF and their pages written as DXF files, the
// start and the stop in the system log. The outputs are read with tools of their own:
// poppler for the PDF, ezdxf for the DXF, xmllint with the SCL schema for the SSD files,
// dbfread for the dBASE lists, xlrd for the workbook, html5lib for the HTML cost list, sqlite3 for the
// project database, the database manager for the stored page's raster, the pictures
// of the pages against their reviewed images.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "sample_job_pdf.h"
#include "circuit_raster.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "png_pixels.h"
#include "png_size.h"
#include "run_program.h"
#include "sample_project.h"
#include "ssd_schema.h"

namespace {

namespace fs = std::filesystem;

// Calls `take` with each match of `outer` in an SSD text and each match of `inner`
// between it and the next `close` tag: the bays of a level, the logical nodes of a bay.
template <class Take>
void ForEachWithin(const std::string& text, const std::regex& outer, const char* close, const std::regex& inner,
                   Take take) {
  for (std::sregex_iterator o(text.begin(), text.end(), outer), end; o != end; ++o) {
    const size_t from = static_cast<size_t>(o->position(0));
    const size_t to = text.find(close, from);
    for (std::sregex_iterator i(text.begin() + static_cast<std::ptrdiff_t>(from),
                                text.begin() + static_cast<std::ptrdiff_t>(to == std::string::npos ? text.size() : to),
                                inner);
         i != end; ++i)
      take(*o, *i);
  }
}

std::vector<std::string> PdfsIn(const fs::path& folder) {
  std::vector<std::string> pdfs;
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
  return pdfs;
}

// Link bits of the raster's second plane: the cell's link to the cell below and to the
// cell on its right.
constexpr int32_t kLinkDown = 1, kLinkRight = 2;
int32_t Links(const std::vector<int32_t>& plane, int column, int row) { return plane[size_t(row * 80 + column)]; }

// The wire pen of the project settings is colour 7, which the base's colour table shows
// as this grey on the black work area.
constexpr uint32_t kWirePenColour = 0x606060;

// The pixels of a picture that differ from the colour along a horizontal (dy 0) or
// vertical run from (x, y), as "x,y=rrggbb".
std::string PixelsOffColour(const std::vector<uint32_t>& pixels, int width, int x, int y, int dx, int dy, int count,
                            uint32_t colour) {
  std::string off;
  for (int i = 0; i < count; ++i) {
    const int px = x + i * dx, py = y + i * dy;
    const uint32_t p = pixels[size_t(py) * size_t(width) + size_t(px)];
    if (p == colour) continue;
    char text[32];
    std::snprintf(text, sizeof text, " %i,%i=%06x", px, py, p);
    off += text;
  }
  return off;
}

// The rows of a dBASE list as dbfread reads it: their count, then the columns asked for
// of each row, joined by '|'.
std::string DbfRows(const fs::path& file, const std::string& columns) {
  return SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict')\n"
      "print(len(t))\n"
      "for r in t: print('|'.join(str(r[c]) for c in sys.argv[2].split(',')))\n\" '" +
      file.string() + "' " + columns + " 2>&1");
}

// The DXF files of a folder that ezdxf's audit finds fault with, each with its first
// error; empty when every file passes.
std::string DxfAuditFaults(const fs::path& folder) {
  return SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import ezdxf, glob, sys\n"
      "for f in sorted(glob.glob(sys.argv[1] + '/*.Dxf')):\n"
      "  a = ezdxf.readfile(f).audit()\n"
      "  if a.has_errors: print(f, a.errors[0].message)\n\" '" + folder.string() + "' 2>&1");
}

size_t FilesIn(const fs::path& folder, const std::string& extension) {
  size_t n = 0;
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == extension) ++n;
  return n;
}

TEST(ElectricalMainJob, ADesignersDayOnTheSampleProjectEndsInItsDocumentationAndDxfPages) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const ProgramOutcome run = install.RunArgs({"--width", "1920", "--height", "1080", "--script", TARVO_MAIN_JOB_SCRIPT});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("A modul nem ind"), std::string::npos) << run.log;
  // The product's own sample analyses clean: every error a job of the day shows in the
  // message line is a fault of the sample or of the system (the cables unmarked for their
  // route pages before the laying analysis draws them, a wire of a page ending nowhere).
  std::string errors;
  for (size_t start = 0; start < run.log.size();) {
    const size_t end = std::min(run.log.find('\n', start), run.log.size());
    const std::string line = run.log.substr(start, end - start);
    if (line.find("HIBA") != std::string::npos) errors += line + "\n";
    start = end + 1;
  }
  EXPECT_EQ(errors, "");
  const fs::path system = install.root() / "TarvoWin32";

  // The designer was registered with a salted hash of the code, not the code.
  const std::string users = FileBytes(system / "UserSettings/Users.ini");
  EXPECT_NE(users.find("pbkdf2-sha256:"), std::string::npos);
  EXPECT_EQ(users.find("T-2024"), std::string::npos);

  // Both pages were shown and kept as pictures of the main window.
  for (const char* picture : {"build/out/single_line_page.png", "build/out/circuit_page.png"}) {
    EXPECT_EQ(PngSize((install.work() / picture).string()).first, 1920) << picture;
  }

  // The stored circuit page holds the wire on its raster: from terminal X2:7 at cell
  // (58, 23) right to column 66, then up to the breaker's pin at row 21.
  const std::vector<int32_t> links = CircuitRasterPlane(install, "Projects", 2, 2);
  ASSERT_EQ(links.size(), 4000u);
  for (int column = 58; column < 66; ++column) EXPECT_TRUE(Links(links, column, 23) & kLinkRight) << column;
  for (int row = 21; row < 23; ++row) EXPECT_TRUE(Links(links, 66, row) & kLinkDown) << row;
  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  ASSERT_EQ(flags.size(), 4000u);
  EXPECT_TRUE(flags[size_t(21 * 80 + 66)] & 0x10000) << "the breaker's pin";

  // The picture of the stored page shows that wire in the wire pen's colour: along the
  // terminal's row from beyond its label to the corner under the pin, and up to the pin.
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPng((install.work() / "build/out/circuit_page.png").string(), &pixels, &width, &height));
  ASSERT_EQ(width, 1920);
  ASSERT_GE(height, 900);
  EXPECT_EQ(PixelsOffColour(pixels, width, 1270, 417, 1, 0, 81, kWirePenColour), "") << "the wire along row 23";
  EXPECT_EQ(PixelsOffColour(pixels, width, 1350, 389, 0, 1, 28, kWirePenColour), "") << "the wire up column 66";
  EXPECT_EQ(PixelsOffColour(pixels, width, 1300, 400, 1, 0, 40, 0x000000), "") << "beside the wire, the work area";

  // The cover page of =J01 with F1's GOOSE message: the control block and its data set on
  // the relay's LLN0, the two subscribing logical devices; the communication plan page
  // with the relay's box.
  const fs::path project = system / "Projects/Mintaprojekt.All";
  const fs::path out = install.work() / "build/out";
  ExpectGoldenPng(out / "cover_page.png", "main_job_cover_page.png");
  EXPECT_NE(FileBytes(project / "MEZO__1/AramElso_1.Grf").find("GCB_Meres"), std::string::npos);
  ExpectGoldenPng(out / "communication_plan_page.png", "main_job_communication_plan_page.png");

  // The project's SSD files of the three fields, each valid against the SCL schema. Every
  // file carries the logical nodes of =J01's relay F1 (the communication device its
  // refresh made) in =J01's bay, those of its three logical devices (LLN0 first, then
  // LPHD, then the others); no other bay holds logical nodes. =T01's transformer stands
  // in the 20 kV level its title names.
  const fs::path ssd = project / "MEZO__1/Mintaprojekt.Ssd";
  const fs::path t01Ssd = project / "MEZO__2/Mintaprojekt.Ssd";
  const fs::path n01Ssd = project / "MEZO__3/Mintaprojekt.Ssd";
  for (const fs::path& model : {ssd, t01Ssd, n01Ssd}) {
    ASSERT_TRUE(fs::exists(model)) << run.log;
    EXPECT_EQ(SchemaErrors(model, install.work()), install.work().string() + "/revision_b.ssd validates\n") << model;
    const std::string text = FileBytes(model);
    EXPECT_NE(text.find("<Substation"), std::string::npos) << model;
    static const std::regex bay(R"re(<Bay name="([A-Z0-9]+)">)re");
    static const std::regex lNode(
        R"re(<LNode lnInst="(\d+)" lnClass="([A-Z0-9]{4})" iedName="([^"]*)" ldInst="([^"]*)")re");
    std::string nodes;
    ForEachWithin(text, bay, "</Bay>", lNode, [&nodes](const std::smatch& b, const std::smatch& n) {
      const std::string ied = n[3].str();
      const bool f1 = ied.rfind("J01_", 0) == 0 && ied.size() > 3 && ied.compare(ied.size() - 3, 3, "_F1") == 0;
      nodes += b[1].str() + ":" + (f1 ? "F1" : ied) + "/" + n[4].str() + "/" + n[2].str() + n[1].str() + " ";
    });
    EXPECT_EQ(nodes,
              "J01:F1/LD0/LLN00 J01:F1/LD0/LPHD0 J01:F1/LD0/PTOC1 J01:F1/LD0/XCBR1 J01:F1/LD1/LLN00 "
              "J01:F1/LD1/LPHD0 J01:F1/LD2/LLN00 J01:F1/LD2/LPHD0 ")
        << model << "\n" << text;
  }
  const std::string t01Model = FileBytes(t01Ssd);
  EXPECT_NE(t01Model.find("\t\t\t<Bay name=\"T01\">\r\n\t\t\t\t<PowerTransformer name=\"T1\""), std::string::npos)
      << t01Model;
  // Each bay stands at its field's own voltage, as a station engineer reads the sample:
  // the incomer and the transformer at 20 kV, the distribution at 0.4 kV.
  for (const auto& [model, expected] : {std::pair{ssd, "J01@J 20kV "}, std::pair{t01Ssd, "J01@J 20kV T01@J 20kV "},
                                        std::pair{n01Ssd, "J01@J 20kV N01@N 0.4kV "}}) {
    const std::string text = FileBytes(model);
    static const std::regex level(R"re(<VoltageLevel name="([A-Z])">\s*<Voltage multiplier="k" unit="V">([0-9.]+)</Voltage>)re");
    static const std::regex bay(R"re(<Bay name="([A-Z0-9]+)")re");
    std::string bays;
    ForEachWithin(text, level, "</VoltageLevel>", bay, [&bays](const std::smatch& l, const std::smatch& b) {
      bays += b[1].str() + "@" + l[1].str() + " " + l[2].str() + "kV ";
    });
    EXPECT_EQ(bays, expected) << model;
  }

  // The incomer's single-line equipment in =J01's bay with the nodes its page's wires give
  // it: the current transformers T11 on the breaker's lower node and the cable's node, the
  // earthing switch Q8 on the cable's node, where its branch leaves the cable's wire.
  {
    const std::string text = FileBytes(ssd);
    static const std::regex equipment(
        R"re(<ConductingEquipment name="([^"]+)" type="([A-Z]{3})">([^]*?)</ConductingEquipment>)re");
    static const std::regex node(R"re(<Terminal connectivityNode="Mintaprojekt/J/J01/([A-Z0-9]+)")re");
    std::map<std::string, std::string> nodesOf;
    for (std::sregex_iterator e(text.begin(), text.end(), equipment), end; e != end; ++e) {
      const std::string body = (*e)[3].str();
      std::string nodes = (*e)[2].str();
      for (std::sregex_iterator n(body.begin(), body.end(), node); n != end; ++n) nodes += " " + (*n)[1].str();
      nodesOf[(*e)[1].str()] = nodes;
    }
    EXPECT_EQ(nodesOf["Q1"], "CBR L0 L1") << text;
    EXPECT_EQ(nodesOf["T11"], "CTR L1 L2") << text;
    EXPECT_EQ(nodesOf["Q8"], "DIS L2") << text;
  }

  // The three channels drawn with the shipped standard on =T01's technical plan, each a
  // channel element of the stored page (one data block each).
  const std::string plan = FileBytes(project / "MEZO__2/Vuderav_1_1.Grf");
  size_t channels = 0;
  for (size_t at = plan.find("ChanelData"); at != std::string::npos; at = plan.find("ChanelData", at + 1)) ++channels;
  EXPECT_EQ(channels, 3u);
  // The comb placed on the first channel is stored with the plan, its block with it.
  EXPECT_NE(plan.find("KabelCombGrafikAttributum"), std::string::npos);

  // The cable list: the project's list file with =T01's cables and -W12 to =J01, its text
  // document, the table pages (the cable list page and the cables between fields against
  // their reviewed images). -W12 runs on the channels from =T01's place to =J01's: every
  // row of it in the text document carries the length the laying analysis found.
  const std::string list = FileBytes(project / "Kabelok.Kab");
  for (const char* text : {"NYY-J", "4x2,5", "JB-YY", "7x1,5", "-W12"})
    EXPECT_NE(list.find(text), std::string::npos) << text;
  const std::string listText = FileBytes(project / "Kabelok.Txt");
  EXPECT_NE(listText.find("Kábelek szerelésihelyek szerinti jegyzéke"_cp), std::string::npos) << listText;
  static const std::regex w12Row(R"(-W12[^\r\n]* (\d+\.\d) m\r?\n)");
  size_t w12Rows = 0;
  for (std::sregex_iterator row(listText.begin(), listText.end(), w12Row), end; row != end; ++row, ++w12Rows)
    EXPECT_GT(std::stod((*row)[1].str()), 1.0) << row->str();
  EXPECT_GE(w12Rows, 3u) << listText;
  ExpectGoldenPng(out / "cable_list_page.png", "main_job_cable_list_page.png");
  ExpectGoldenPng(out / "cable_between_fields_page.png", "main_job_cable_between_fields_page.png");

  // The plan analysis: the device table page of each field, the fitting plan of +J01,
  // and the dBASE lists, whose device list of =J01 holds the breaker placed today.
  for (const char* page : {"MEZO__1/AramKesz_1.Grf", "MEZO__2/AramKesz_1.Grf", "MEZO__1/Szerel_1_1.Grf"})
    EXPECT_TRUE(fs::exists(project / page)) << page;
  const std::string devices = DbfRows(project / "MEZO__1/Keszulek.Dbf", "TERVJEL");
  EXPECT_NE(devices.find("\nQ3\n"), std::string::npos) << devices;
  EXPECT_NE(devices.find("\nF1\n"), std::string::npos) << devices;
  for (int field = 1; field <= 3; ++field)
    for (const char* dbf : {"Keszulek.Dbf", "Kabel.Dbf", "Sorkapocs.Dbf"}) {
      const fs::path file = project / ("MEZO__" + std::to_string(field)) / dbf;
      EXPECT_EQ(DbfRows(file, "MEZOSZAM").find("Error"), std::string::npos) << file;
    }
  // The transformer field's terminal list: X1 of its own place, its 8 terminals and the
  // rail's 5 reserve ones, and nothing under the incomer's place that the field's list
  // holds for their common cable, which has no strips in the field's files.
  std::string t01Terminals = "13\n";
  for (int i = 1; i <= 13; ++i)
    t01Terminals += "=T01|+T01|Sorkapocs|" + std::to_string(i) + "|" + (i > 8 ? "Tartalék sorkapocs" : "") + "\n";
  EXPECT_EQ(DbfRows(project / "MEZO__2/Sorkapocs.Dbf", "MEZOSZAM,VIZAZAVE,TERVJEL,SORSZAM,NEV"), t01Terminals);

  // The fitting plan module's own generation on +J01: the dBASE wire list beside the
  // field's pages, read by dbfread, holds the wires between X1's own terminals and the
  // wire drawn today from the breaker Q3 to X2:7, each once.
  const std::string wireList = DbfRows(project / "MEZO__1/=J01+J01.Dbf", "FROM_SIGN,FROM_POINT,TO_SIGN,TO_POINT");
  for (const char* wire : {"\n-X1|:1|-X1|:3\n", "\n-X1|:2|-X1|:4\n", "\n-Q3|:2|-X2|:7\n"}) {
    size_t n = 0;
    for (size_t at = wireList.find(wire); at != std::string::npos; at = wireList.find(wire, at + 1)) ++n;
    EXPECT_EQ(n, 1u) << wire << wireList;
  }

  // The mounting places' lists the materials module made from the devices of =J01: the
  // breaker Q3 placed today is of Q1's type.
  const std::string placeLists = FileBytes(project / "MEZO__1/Materials.Lis");
  for (const char* text : {"TarvoCAD VOLMARK V10.0 Devices Lists file!", "REF615", "NAL 24-06"})
    EXPECT_NE(placeLists.find(text), std::string::npos) << text;
  const size_t breaker = placeLists.find("VD4 24.06.16");
  ASSERT_NE(breaker, std::string::npos);
  EXPECT_NE(placeLists.find("VD4 24.06.16", breaker + 1), std::string::npos) << "Q1 and Q3";
  EXPECT_NE(placeLists.find(std::string("Q3\0", 3)), std::string::npos);
  EXPECT_NE(placeLists.find(":Sorkapocs.."), std::string::npos) << "the terminal entry of X1 and X2";
  // The materials list of the three fields as an Excel workbook, read by xlrd: its sheet,
  // the header row's Hungarian captions with one quantity column per mounting place, the
  // totals row.
  const std::string workbook = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import xlrd, sys\n"
      "b = xlrd.open_workbook(sys.argv[1])\n"
      "s = b.sheet_by_index(0)\n"
      "print(b.nsheets, s.name)\n"
      "for r in range(s.nrows): print('|'.join(str(s.cell_value(r, c)) for c in range(s.ncols)))\n\" '" +
      (system / "Data/Anyagok.Xls").string() + "' 2>&1");
  EXPECT_EQ(workbook.rfind("1 Anyaglista_költségvetési kiírás\n", 0), 0u) << workbook;
  EXPECT_NE(workbook.find("\nSsz.|Anyagszám|Megnevezés|Típus - jellemzők|Gyártó| =J01+J01| =T01+T01| =N01+N01|"),
            std::string::npos) << workbook;
  EXPECT_NE(workbook.find("|Összesen:|"), std::string::npos) << workbook;
  // The item rows: the devices to be built with their catalogue numbers, texts and types,
  // Q1 and today's Q3 in one row; the terminals of the fields' strips, which the plan
  // analysis collected from the circuit pages, each strip with its rail's five spare ones:
  // X1 (10) and X2 (7) of +J01, X1 (8) of +T01, X1 (10) and X3 (4) of +N01; the cubicle
  // of the layout; the glands the cable entry chose for +J01's two cables; each row's total.
  // The existing transformer T1 is left out.
  for (const char* row :
       {"\n1|1VCF240616|Vákuum megszakító|VD4 24.06.16, In=630 A, Un=24 kV, Ik=16 kA||2.0| | | |2.0|",
        "\n2|NAL2406|Szakaszoló|NAL 24-06, In=630 A, Un=24 kV, Icw=16 kA||1.0| | | |1.0|",
        "\n3|EK24-16|Földelőkapcsoló|EK 24, Un=24 kV, Icw=16 kA, Ima=40 kA||1.0| | | |1.0|",
        "\n4|TPU4013-400|Áramváltó|TPU 40.13, I1/I2=400/5 A, Pontosság=5P20, Teljesítmény=15 VA||1.0| | | |1.0|",
        "\n9|BF80Q|Buchholz relé|BF 80/Q, Érintkezők=2 záró, Un=250 V|| |1.0| | |1.0|",
        "\n22|SK-WDU4|WDU 4|1020100000||27.0|13.0|24.0| |64.0|",
        "\n23|KFC-750-2000|Szekrény|KF cella 750 mm||1.0| | | |1.0|",
        "\n24|TSZ-PA-M20|Poliamid kábeltömszelencék|Kábeltömszelence M20x1,5 PA, 6-13 mm||2.0| | | |2.0|"})
    EXPECT_NE(workbook.find(row), std::string::npos) << row << "\n" << workbook;
  EXPECT_EQ(workbook.find("ONAN"), std::string::npos) << workbook;
  // Each row's unit price from its catalogue and its price (unit price times the row's
  // total), and the price total: 9,700,000 + 1,260,000 + 640,000 + 318,000 + 2,960,000 +
  // 684,000 + 2,380,000 + 186,000 + 9,800 + 64 x 412 + 3,450,000 + 2 x 260 = 21,614,688
  // forints for the fields' main devices, the strips, the cubicle and the glands, and the
  // circuit pages' own devices: =J01's voltage transformer T15 412,000, its push buttons
  // S1/S2 2 x 2,890, lamps H1/H2 2 x 3,680 and miniature breaker F15 7,120; =T01's oil
  // thermometer 64,500; =N01's lamp 3,250, push buttons 2 x 3,420 and breakers 7,450 and
  // 2,080: 516,380 more, 22,131,068 in all.
  const auto rowOf = [&workbook](const std::string& key) {
    const size_t at = workbook.find(key);
    if (at == std::string::npos) return std::string();
    const size_t start = workbook.rfind('\n', at) + 1;
    return workbook.substr(start, workbook.find('\n', at) - start);
  };
  const struct {
    const char* article;
    const char* prices;
  } priced[] = {{"1VCF240616", "|2.0|4850000.0|9700000.0|"}, {"NAL2406", "|1.0|1260000.0|1260000.0|"},
                {"EK24-16", "|1.0|640000.0|640000.0|"},      {"TPU4013-400", "|1.0|318000.0|318000.0|"},
                {"E22-1000", "|1.0|2960000.0|2960000.0|"},   {"T5N250", "|1.0|684000.0|684000.0|"},
                {"HBFHAEAGNCA1", "|1.0|2380000.0|2380000.0|"}, {"BF80Q", "|1.0|186000.0|186000.0|"},
                {"AM72-600", "|1.0|9800.0|9800.0|"},         {"SK-WDU4", "|64.0|412.0|26368.0|"},
                {"KFC-750-2000", "|1.0|3450000.0|3450000.0|"}, {"TSZ-PA-M20", "|2.0|260.0|520.0|"},
                {"TJC4-20", "|1.0|412000.0|412000.0|"}, {"MTST160-2", "|1.0|64500.0|64500.0|"}};
  for (const auto& p : priced)
    EXPECT_NE(rowOf(std::string("|") + p.article + "|").find(p.prices), std::string::npos) << p.article << "\n" << workbook;
  EXPECT_NE(rowOf("|Összesen:|").find("|22131068.0|"), std::string::npos) << workbook;
  // The dBASE cost list (dbfread) and the HTML cost list (html5lib) hold the workbook's
  // item rows with their quantities and prices, and its price total.
  const std::string costLists = SampleJobCommandOutput(
      "/usr/bin/python3 " CHECK_COST_LISTS " '" + (system / "Data/Anyagok.Dbf").string() + "' '" +
      (system / "Data/Anyagok.Xls").string() + "' '" + (system / "Data/Anyagok.Html").string() + "' 2>&1");
  for (const char* shown : {"fields INDENT TEXT MANUFACT QUANTITY FITTQUAN DIMENS COST TIME SUMCOST SUMTIME LEZARO",
                            "\nitem 1VCF240616 2 db 9700000.0\n", "\nitem TSZ-PA-M20 2 db 520.0\n",
                            "\ntotals 22131068.0\n", "\nsame workbook\n", "\nsame html\n"})
    EXPECT_NE(costLists.find(shown), std::string::npos) << shown << "\n" << costLists;

  // The layout page of +J01 with the cubicle and the breaker front; the plan register's
  // page of =J01, its title block with the register's own plan data (not the data of the
  // materials list plan, the last plan the register lists).
  ExpectGoldenPng(out / "layout_page.png", "main_job_layout_page.png");
  ExpectGoldenPng(out / "plan_register_page.png", "main_job_plan_register_page.png");

  // One PDF job with the pages of =J01 (17) and =T01 (13) on A3 landscape paper, every
  // page of a kind built today among them. The documentation opens with the plan
  // register's rows on its first page, under the first-page title block, the register
  // counting its one page. =J01's device tables take three pages, the devices in the order
  // of their designations: the relay F1, the miniature breaker F15 and the lamp H1; the
  // lamp H2, the breakers Q1 and Q3, Q2 and the earthing switch Q8; the push buttons S1
  // and S2 and the transformer sets T11 and T15. =T01's F2 and T1 take one. The cable
  // tables start on the cable plan's first page. =T01's technical plan (22) is followed
  // by the pages of the laying analysis: the channel network with the comb (23), the
  // channel's cross-section under the comb (24) and -W12's route page (25). The second
  // layout page of +J01 (9) holds X1's terminal row, from its first terminal to its last
  // reserve one, and the gland table, a row per cable arriving at the place with the
  // gland its diameter takes. The third layout page (10) holds the plate cut-out plan.
  // The fitting plan of +J01 (11) is followed by the pages of its terminal strips X1 (12)
  // and X2 (13), each terminal numbered in its column. The materials list of the three
  // fields stands as the specification table on =J01's list pages (16-17), its columns
  // the fields, a row per catalogue item.
  // Two print jobs, each PDF named after what it holds, not after the program: the
  // database lists' symbol lists and the project's documentation.
  std::vector<std::string> printed = PdfsIn(install.root() / "Printed");
  std::sort(printed.begin(), printed.end());
  const std::vector<std::string> pdfs{(install.root() / "Printed/Mintaprojekt.pdf").string()};
  const std::vector<std::string> lists{(install.root() / "Printed/Mintaprojekt Adatbázislista.pdf").string()};
  ASSERT_EQ(printed, (std::vector<std::string>{lists[0], pdfs[0]})) << run.log;
  // Each export and the print say in the status line which file they wrote, by its place
  // on this computer, not by the drive's Windows path: the three fields' SSD files, the
  // materials workbook, the plan register's first page and the documentation's PDF.
  {
    const auto shownFile = [&](const std::string& sentence) {
      std::vector<std::string> files;
      const std::string head = "[status line] " + sentence;
      for (size_t at = run.log.find(head); at != std::string::npos; at = run.log.find(head, at + 1)) {
        const size_t from = at + head.size();
        files.push_back(run.log.substr(from, run.log.find('\n', from) - from));
      }
      return files;
    };
    // The run's home is the installation's folder.
    const fs::path home = install.root().parent_path();
    const auto normal = [&](const fs::path& file) { return "~/" + file.lexically_relative(home).string(); };
    EXPECT_EQ(shownFile("Az SSD-fájl elkészült: "),
              (std::vector<std::string>{normal(ssd), normal(t01Ssd), normal(n01Ssd)})) << run.log;
    EXPECT_EQ(shownFile("Az anyaglista elkészült: "), std::vector<std::string>{normal(system / "Data/Anyagok.Xls")})
        << run.log;
    EXPECT_EQ(shownFile("A nyomat PDF-fájlba került: "), (std::vector<std::string>{normal(lists[0]), normal(pdfs[0])}))
        << run.log;
    const std::vector<std::string> registers = shownFile("A tervjegyzék elkészült, első lapja: ");
    ASSERT_EQ(registers.size(), 1u) << run.log;
    EXPECT_EQ(registers[0].rfind(normal(project / "MEZO__1") + "/", 0), 0u) << registers[0];
    EXPECT_TRUE(fs::exists(home / registers[0].substr(2))) << registers[0];
  }
  // The drawn lists of the project's symbol database: the frames and the circuit symbols
  // with their data under the plan texts' labels, the cabinet views, each view of the cubicle in a cell that counts
  // the views, the front view first.
  {
    const std::string text = SampleJobCommandOutput("pdftotext -layout -enc UTF-8 '" + lists[0] + "' - 2>&1");
    for (const char* shown : {"Keretnév:   Záróé", "Csatlakozás: (1.)", "Nézet: [1./2.]: [Elől nézet]", "Nézet: [2./2.]"})
      EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  // Each PDF's title, which a viewer shows, names the program as it is written and what
  // the document holds.
  const std::string listsInfo = SampleJobCommandOutput("pdfinfo '" + lists[0] + "' 2>&1");
  EXPECT_NE(listsInfo.find("Title:           TarvoCAD VOLMARK V10.1 – Mintaprojekt Adatbázislista\n"),
            std::string::npos)
      << listsInfo;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Title:           TarvoCAD VOLMARK V10.1 – Mintaprojekt\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           30"), std::string::npos) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  const std::vector<std::string> pages = SampleJobPageTexts(pdfs[0]);
  ASSERT_EQ(pages.size(), 30u);
  const struct {
    size_t page;
    const char* shown;
  } kinds[] = {{1, "Dokumentáció jegyzék"},      {1, "MP-J01-A"},                {1, "Első lap"},
               {1, "MP-J01-J"},
               {5, "Készülékek áramutas terve"},  {5, "-F1"},                       {5, "-F15"},
               {5, "-H1"},
               {6, "Készülékek áramutas terve"},  {6, "-Q3"},                       {6, "-Q2"},
               {6, "-Q8"},
               {7, "Készülékek áramutas terve"},  {7, "-S1"},                       {7, "-T11"},
               {7, "-T15"},
               {8, "homlokzati elrendezése"},
               {9, "-X1:1"},                      {9, "-X1:15"},                    {9, "Kábelek és tömszelencéi táblázata"},
               {10, "Elrendezési terv"},          {10, "M=1:10"},                   {10, "\n1200\n"},
               {10, "\n750\n"},
               {11, "szerelési rajza"},           {12, "-X1"},                      {12, "\n15\n"},
               {13, "-X2"},                       {13, "\n12\n"},
               {17, "Vákuum megszakító"},         {17, "Emax E2.2 1000"},           {17, "=N01"},
               {17, "Buchholz relé"},             {17, "Kábeltömszelence M20x1,5"},
               {20, "Készülékek áramutas terve"}, {20, "-T1"},
               {22, "Kábelfektetési terv"},       {23, "=T01+T01"},                 {25, "Kábelfektetési terv"},
               {25, "-W12"},                      {26, "Kábelek szerelésihelyek szerinti"}, {27, "Kábelösszesítő"},
               {28, "Mezők közötti kábelek"},     {30, "Kábelvégek darabszáma"}};
  for (const auto& kind : kinds) EXPECT_NE(pages[kind.page - 1].find(kind.shown), std::string::npos) << kind.page;
  // A page whose heading names the scale it is drawn at ("(M 1:10)") carries that scale
  // in its title block, and no other; the register lists the plan at it as well.
  {
    const std::regex heading(R"(\(M 1:([0-9]+)\))"), stamped(R"(M=1:([0-9]+))");
    size_t headed = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
      std::smatch drawn;
      if (!std::regex_search(pages[i], drawn, heading)) continue;
      ++headed;
      std::vector<std::string> scales;
      for (auto m = std::sregex_iterator(pages[i].begin(), pages[i].end(), stamped); m != std::sregex_iterator(); ++m)
        scales.push_back((*m)[1]);
      EXPECT_EQ(scales, std::vector<std::string>{drawn[1].str()}) << "page " << i + 1;
    }
    EXPECT_EQ(headed, 1u) << "+J01's layout page";
    const std::string layout = SampleJobCommandOutput("pdftotext -layout -enc UTF-8 -f 1 -l 1 '" + pdfs[0] + "' - 2>&1");
    const size_t at = layout.find("MP-J01-D");
    ASSERT_NE(at, std::string::npos) << layout;
    const std::string row = layout.substr(at, layout.find('\n', at) - at);
    EXPECT_NE(row.find(" M=1:10 "), std::string::npos) << row;
  }
  // The cable plan's later pages are under the following-page title block: the walk of
  // the tables leaves the first page's block where it was.
  for (size_t page = 27; page <= 30; ++page) EXPECT_EQ(pages[page - 1].find("Első lap"), std::string::npos) << page;
  // Each page inside the title block of its field, the cover and circuit pages of =J01
  // too, which are printed after the cubicle's placement on the layout page, and =T01's
  // technical plan and its channel network page, drawn at 1:50, with the title block at
  // its paper size.
  std::vector<size_t> withoutTitleBlock;
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string plan = i < 17 ? "MP-2024-01/J01" : "MP-2024-01/T01";
    bool whole = pages[i].find(plan) != std::string::npos;
    for (const char* shown : {"Nagy Anna", "R-118/2024"}) whole = whole && pages[i].find(shown) != std::string::npos;
    if (!whole) withoutTitleBlock.push_back(i + 1);
  }
  EXPECT_EQ(withoutTitleBlock, std::vector<size_t>{});
  // The technical plan (page 22), drawn at 1:50, has its title block on the sheet where
  // the field's circuit page (19), drawn at 1:1, has it. The device table page (20)
  // keeps its block in a strip under its tables.
  const auto titleBlockWords = [&](int page) {
    const std::string n = std::to_string(page);
    return SampleJobCommandOutput("pdftotext -f " + n + " -l " + n + " -bbox '" + pdfs[0] +
                                  "' - 2>&1 | grep -E '>(Nagy|R-118/2024|MP-2024-01/T01)</word>'");
  };
  // Every plan the sample has gives its pages its plan data: the register, the layout and
  // fitting plans of +J01 (pages 9-13: the fitting plan generated anew keeps its data),
  // the materials list plan (16-17) and =T01's cable tables (26-30) name their plan, and
  // none shows a "?". The communication plan the station-bus module made on =J01 (page
  // 15) has the data the designer gave it in the module's plan list, in its title block
  // and in its row of the register (page 1).
  std::map<int, std::string> questionMarks;
  for (size_t page = 1; page <= pages.size(); ++page) {
    const std::string n = std::to_string(page);
    const std::string count = SampleJobCommandOutput("pdftotext -f " + n + " -l " + n + " -bbox '" + pdfs[0] +
                                                     "' - 2>&1 | grep -c '>?</word>'");
    if (count != "0\n") questionMarks[static_cast<int>(page)] = count;
  }
  EXPECT_EQ(questionMarks, (std::map<int, std::string>{}));
  for (const size_t page : {1, 15})
    for (const char* shown : {"MP-J01-K", "MP-2024-01/K", "Kommunikációs terv"})
      EXPECT_NE(pages[page - 1].find(shown), std::string::npos) << page << ": " << shown;
  for (const char* number : {"MP-J01-S", "MP-J01-D", "MP-J01-AL"}) EXPECT_NE(pages[0].find(number), std::string::npos) << number;
  // On -X1's strip plan (page 12) the second text of a terminal's target stands where
  // the project's strip text distance puts it: -F1's long point ":K1:11" reads clear of
  // the plug-in bridge's dot above it (no pixel of the dot's blue inside the word).
  {
    const std::string boxes = SampleJobCommandOutput("pdftotext -f 12 -l 12 -bbox '" + pdfs[0] + "' - 2>&1");
    const size_t word = boxes.find(">:K1:11</word>");
    ASSERT_NE(word, std::string::npos) << boxes;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(std::sscanf(boxes.c_str() + boxes.rfind("<word", word), "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                          &x0, &y0, &x1, &y1),
              4);
    // At 144 dpi, two pixels a point.
    const auto px = [](double pt) { return std::to_string(static_cast<long>(std::floor(pt * 2))); };
    const std::string ppm = SampleJobCommandOutput("pdftoppm -f 12 -l 12 -r 144 -x " + px(x0) + " -y " + px(y0) + " -W " +
                                                   px(x1 - x0) + " -H " + px(y1 - y0) + " '" + pdfs[0] + "'");
    size_t header = 0;
    for (int lines = 0; lines < 3 && header != std::string::npos; ++lines) header = ppm.find('\n', header + (lines ? 1 : 0));
    ASSERT_EQ(ppm.rfind("P6\n", 0), 0u);
    ASSERT_NE(header, std::string::npos);
    int blue = 0;
    for (size_t i = header + 1; i + 2 < ppm.size(); i += 3) {
      const auto r = static_cast<uint8_t>(ppm[i]), g = static_cast<uint8_t>(ppm[i + 1]), b = static_cast<uint8_t>(ppm[i + 2]);
      if (b > 120 && r < 90 && g < 90) ++blue;
    }
    EXPECT_EQ(blue, 0) << "the bridge's dot runs into :K1:11";
  }
  // Its register row carries its revision entry in the change columns, as the field's
  // other plans' rows carry theirs.
  {
    const std::string layout = SampleJobCommandOutput("pdftotext -layout -enc UTF-8 -f 1 -l 1 '" + pdfs[0] + "' - 2>&1");
    for (const char* number : {"MP-J01-K", "MP-J01-S"}) {
      const size_t at = layout.find(number);
      ASSERT_NE(at, std::string::npos) << number;
      const std::string row = layout.substr(at, layout.find('\n', at) - at);
      EXPECT_NE(row.find("A 2024.03.15 Első kiadás"), std::string::npos) << row;
    }
  }
  // The cubicle placed on +J01's layout page (8), the rightmost outline of a 75 x 200 mm
  // cubicle there (the page's own front view stands left of it), carries its name and
  // its device's inside its outline, in the height of the place symbols' text attribute
  // of the data folder's database settings (5 mm unless the file says otherwise), and
  // neither name runs across a line of the drawing (the compartments' frames, the
  // window, the device's case).
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  // A page's words with their boxes (left, top, right, bottom).
  const auto words = [&](int page) {
    const std::string n = std::to_string(page);
    const std::string text = SampleJobCommandOutput("pdftotext -f " + n + " -l " + n + " -bbox '" + pdfs[0] + "' - 2>&1");
    std::vector<std::pair<std::array<double, 4>, std::string>> out;
    for (std::sregex_iterator w(text.begin(), text.end(), word), end; w != end; ++w)
      out.push_back({{std::stod((*w)[1]), std::stod((*w)[2]), std::stod((*w)[3]), std::stod((*w)[4])}, (*w)[5].str()});
    return out;
  };
  {
    constexpr double kPoints = 72 / 25.4;
    double nameHeight = 5.0;
    const std::string settings = FileBytes(system / "Data/Segbase.Ini");
    if (settings.size() >= 263) std::memcpy(&nameHeight, settings.data() + 255, sizeof nameHeight);
    // The stroked paths of the page as straight segments (x0, y0, x1, y1), and the
    // closed rectangles among them.
    const std::string svg = SampleJobCommandOutput("pdftocairo -svg -f 8 -l 8 '" + pdfs[0] + "' - 2>&1");
    static const std::regex stroked(R"re(<path style="fill:none;[^"]*" d="([^"]*)")re");
    static const std::regex step(R"(([MLC]) ([-0-9.]+) ([-0-9.]+))");
    std::vector<std::array<double, 4>> segments, cubicles;
    for (std::sregex_iterator p(svg.begin(), svg.end(), stroked), end; p != end; ++p) {
      const std::string d = (*p)[1];
      std::vector<std::array<double, 2>> run;
      const auto close = [&] {
        if (run.size() == 5 && run[0] == run[4]) {
          const double x0 = std::min(run[0][0], run[2][0]), x1 = std::max(run[0][0], run[2][0]);
          const double y0 = std::min(run[0][1], run[2][1]), y1 = std::max(run[0][1], run[2][1]);
          if (std::abs(x1 - x0 - 75 * kPoints) < 1.5 && std::abs(y1 - y0 - 200 * kPoints) < 1.5)
            cubicles.push_back({x0, y0, x1, y1});
        }
        run.clear();
      };
      for (std::sregex_iterator q(d.begin(), d.end(), step); q != end; ++q) {
        const std::array<double, 2> at{std::stod((*q)[2]), std::stod((*q)[3])};
        if ((*q)[1] == "M") close();
        if ((*q)[1] == "L" && !run.empty()) segments.push_back({run.back()[0], run.back()[1], at[0], at[1]});
        if ((*q)[1] == "C") {
          close();
          continue;
        }
        run.push_back(at);
      }
      close();
    }
    ASSERT_FALSE(cubicles.empty()) << svg.substr(0, 2000);
    const std::array<double, 4> cubicle =
        *std::max_element(cubicles.begin(), cubicles.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    std::string placedLabels;
    for (const auto& [box, text] : words(8)) {
      const double middleX = (box[0] + box[2]) / 2, middleY = (box[1] + box[3]) / 2;
      if (middleX < cubicle[0] || middleX > cubicle[2] || middleY < cubicle[1] || middleY > cubicle[3]) continue;
      // The names, not the texts of the device's front (its switch marks).
      if (text.find_first_of("+-") != 0) continue;
      placedLabels += text + " ";
      EXPECT_TRUE(box[0] > cubicle[0] && box[2] < cubicle[2] && box[1] > cubicle[1] && box[3] < cubicle[3]) << text;
      EXPECT_NEAR(box[3] - box[1], nameHeight * kPoints, 0.1 * nameHeight * kPoints) << text;
      std::string crossing;
      for (const auto& [x0, y0, x1, y1] : segments) {
        const bool across = std::max(x0, x1) > box[0] && std::min(x0, x1) < box[2];
        const bool down = std::max(y0, y1) > box[1] && std::min(y0, y1) < box[3];
        if (across && down) crossing += std::to_string(x0) + "," + std::to_string(y0) + " ";
      }
      EXPECT_EQ(crossing, "") << text;
    }
    EXPECT_EQ(placedLabels, "+J01 -F1 ");
  }
  // The communication plan's texts, as the designer gave them in its plan data dialog
  // (name, kind, type), stand under the register's columns of those names on its row of
  // page 1 (a column from its heading's left to the next heading's), and in the title
  // block's fields of those names on its page (15), on the line under each field's label.
  {
    const auto find = [](const auto& all, const std::string& text, size_t from = 0) {
      for (size_t i = from; i < all.size(); ++i)
        if (all[i].second == text) return i;
      return all.size();
    };
    // The words of the line at `y` (their tops within 2 pt) from `left` to `right`.
    const auto wordsBetween = [](const auto& all, double y, double left, double right) {
      std::string joined;
      for (const auto& [box, text] : all)
        if (std::abs(box[1] - y) < 2 && box[0] >= left - 1 && box[0] < right - 1) joined += (joined.empty() ? "" : " ") + text;
      return joined;
    };
    const auto registerPage = words(1);
    const size_t row = find(registerPage, "MP-J01-K");
    ASSERT_LT(row, registerPage.size());
    const double rowTop = registerPage[row].first[1];
    const char* const headings[] = {"Tervtípus", "Tervfajta", "Tervelnevezés", "Törés"};
    std::vector<double> lefts;
    for (const char* heading : headings) {
      const size_t at = find(registerPage, heading);
      ASSERT_LT(at, registerPage.size()) << heading;
      lefts.push_back(registerPage[at].first[0]);
    }
    EXPECT_EQ(wordsBetween(registerPage, rowTop, lefts[0], lefts[1]), "Kiviteli terv");
    EXPECT_EQ(wordsBetween(registerPage, rowTop, lefts[1], lefts[2]), "Kommunikációs terv");
    EXPECT_EQ(wordsBetween(registerPage, rowTop, lefts[2], lefts[3]), "Minta alállomás 20/0,4 kV");

    const auto titleBlock = words(15);
    std::vector<std::array<double, 2>> labels;  // left and top of each field's label
    for (const char* second : {"megnevezése", "fajtája", "típusa"}) {
      size_t at = find(titleBlock, second);
      while (at < titleBlock.size() && (at == 0 || titleBlock[at - 1].second != "Terv")) at = find(titleBlock, second, at + 1);
      ASSERT_LT(at, titleBlock.size()) << second;
      labels.push_back({titleBlock[at - 1].first[0], titleBlock[at - 1].first[3]});
    }
    const auto field = [&](size_t i) {
      std::string joined;
      const double right = i + 1 < labels.size() ? labels[i + 1][0] : 1e9;
      for (const auto& [box, text] : titleBlock)
        if (box[1] >= labels[i][1] - 0.5 && box[1] < labels[i][1] + 4 && box[0] >= labels[i][0] - 1 && box[0] < right - 1)
          joined += (joined.empty() ? "" : " ") + text;
      return joined;
    };
    EXPECT_EQ(field(0), "Minta alállomás 20/0,4 kV");
    EXPECT_EQ(field(1), "Kommunikációs terv");
    EXPECT_EQ(field(2), "Kiviteli terv");
  }
  // The gland table's rows on the second layout page, read as laid out: each of the two
  // cables of +J01 with the M20 gland its diameter takes and the gland's clamping range.
  {
    const std::string text = SampleJobCommandOutput("pdftotext -layout -enc UTF-8 -f 9 -l 9 '" + pdfs[0] + "' - 2>&1");
    std::string glandRows;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = text.substr(start, end - start);
      if (line.find("TSZ-PA-M20") == std::string::npos) continue;
      for (const char* structure : {"4x2,5", "7x1,5"})
        if (line.find(structure) != std::string::npos && line.find("M20x1,5 PA, 6-13 mm") != std::string::npos)
          glandRows += std::string(structure) + " ";
    }
    EXPECT_EQ(glandRows, "4x2,5 7x1,5 ") << text;
  }
  // The gland table stands where the designer pointed, below -X1's strip: no word of the
  // page lies inside the strip's box, whose top corners carry the strip's first and last
  // terminal (its sides are the stroked lines down from them, read from the page's SVG).
  {
    const std::string text = SampleJobCommandOutput("pdftotext -f 9 -l 9 -bbox '" + pdfs[0] + "' - 2>&1");
    std::map<std::string, std::array<double, 4>> corners;
    std::vector<std::pair<std::array<double, 4>, std::string>> pageWords;
    for (std::sregex_iterator w(text.begin(), text.end(), word), end; w != end; ++w) {
      const std::array<double, 4> box{std::stod((*w)[1]), std::stod((*w)[2]), std::stod((*w)[3]), std::stod((*w)[4])};
      if ((*w)[5] == "-X1:1" || (*w)[5] == "-X1:15") corners[(*w)[5]] = box;
      pageWords.push_back({box, (*w)[5].str()});
    }
    ASSERT_EQ(corners.size(), 2u) << text;
    const double left = corners["-X1:1"][0], right = corners["-X1:15"][2], top = corners["-X1:1"][3];
    // The lowest end of a stroked line running down the box's left side is its bottom.
    const std::string svg = SampleJobCommandOutput("pdftocairo -svg -f 9 -l 9 '" + pdfs[0] + "' - 2>&1");
    static const std::regex stroked(R"re(<path style="fill:none;[^"]*" d="([^"]*)")re");
    static const std::regex point(R"(([ML]) ([0-9.]+) ([0-9.]+))");
    double bottom = top;
    for (std::sregex_iterator p(svg.begin(), svg.end(), stroked), end; p != end; ++p) {
      const std::string d = (*p)[1];
      for (std::sregex_iterator q(d.begin(), d.end(), point); q != end; ++q) {
        const double x = std::stod((*q)[2]), y = std::stod((*q)[3]);
        if (std::abs(x - left) < 1.5 && y > top && y < top + 200) bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(bottom, top + 20) << svg.substr(0, 2000);
    std::string inside;
    for (const auto& [box, shown] : pageWords)
      if (box[2] > left && box[0] < right && box[3] > top && box[1] < bottom) inside += shown + " ";
    EXPECT_EQ(inside, "") << left << " " << top << " " << right << " " << bottom;
  }
  // No printed word runs into its neighbour on the same line. On every page the cells of
  // the title block and of its revision table (the strip under a table page's tables, or
  // the corner block with the revision table above it), whose texts of one row share a
  // size; on the plan register (page 1) and the cable plan's pages (25-30) every word,
  // whatever its size: the register's columns, the route table under the sheet's top
  // edge, the cable tables' headings.
  const auto inTitleBlock = [](const std::array<double, 4>& box) {
    return box[1] > 745 || (box[0] > 660 && box[1] > 420);
  };
  std::string overprinted;
  for (int page = 1; page <= 30; ++page) {
    const bool everyWord = page == 1 || page >= 25;
    const auto pageWords = words(page);
    for (size_t i = 0; i < pageWords.size(); ++i) {
      const auto& [a, aText] = pageWords[i];
      for (size_t j = i + 1; j < pageWords.size(); ++j) {
        const auto& [b, bText] = pageWords[j];
        if (std::abs(a[1] - b[1]) >= 2 || std::min(a[2], b[2]) - std::max(a[0], b[0]) <= 1) continue;
        const bool oneSize = std::abs((a[3] - a[1]) - (b[3] - b[1])) < 0.3;
        if (everyWord || (oneSize && inTitleBlock(a) && inTitleBlock(b)))
          overprinted += std::to_string(page) + ": " + aText + " | " + bText + "\n";
      }
    }
  }
  EXPECT_EQ(overprinted, "");
  // Nor does any word stand over another, on a line of its own or across lines (their
  // boxes overlap by more than a stroke across and by more than two fifths of the
  // lower word's height), on the pages where something placed on the sheet could run
  // into what is there: the cover page (2) with the switchgear copied beside the title
  // block and the order number placed under the work number, =J01's control page (3),
  // whose neighbouring branches carry a make and a break contact of -Q1 with their names
  // both right of the blade, =J01's circuit page with the breaker -Q3 placed today (4),
  // whose designation and terminal numbers the page draws once, from the device's stored
  // graphics, the plate cut-out plan's page (10) left of the title block,
  // the device tables (5, 20), whose terminal columns carry their function texts in
  // letters narrower than high, under the terminals' names, the strip plans of -X1 and
  // -X2 (12, 13), whose terminals name each target's device
  // and its point apart along the wire, as the project's wire distances say, the
  // specification table (17), whose names and types stay in the columns the designer
  // widened for them, and =T01's circuit page (19), whose terminals show their
  // designation left of the circle and the number the circuit module writes right of it.
  std::string overlaid;
  for (const int page : {2, 3, 4, 5, 10, 12, 13, 17, 19, 20}) {
    const auto pageWords = words(page);
    for (size_t i = 0; i < pageWords.size(); ++i)
      for (size_t j = i + 1; j < pageWords.size(); ++j) {
        const auto& [a, aText] = pageWords[i];
        const auto& [b, bText] = pageWords[j];
        const double across = std::min(a[2], b[2]) - std::max(a[0], b[0]);
        const double down = std::min(a[3], b[3]) - std::max(a[1], b[1]);
        if (across > 1 && down > 0.4 * std::min(a[3] - a[1], b[3] - b[1]))
          overlaid += std::to_string(page) + ": " + aText + " | " + bText + "\n";
      }
  }
  EXPECT_EQ(overlaid, "");
  // Every word of the documentation reads on paper, whatever the scale of its page: none
  // is lower than the title blocks' smallest labels (0.9 mm, their strip's). A page title
  // written in the title block's paper millimetres onto a 1:50 page stood 0.09 mm high.
  {
    constexpr double kLegible = 0.8 * 72 / 25.4;
    std::string tiny;
    for (int page = 1; page <= static_cast<int>(pages.size()); ++page)
      for (const auto& [box, text] : words(page))
        if (box[3] - box[1] < kLegible)
          tiny += std::to_string(page) + ": " + text + " (" + std::to_string(box[3] - box[1]) + " pt)\n";
    EXPECT_EQ(tiny, "");
  }
  // The pages the laying analysis makes, the channel network with the combs (23), the
  // channels' cross-sections (24) and -W12's route page (25), carry their automatic
  // titles in the title block's "Lap címe" row, on the field's line under the label.
  for (const auto& [page, title] : {std::pair{23, "Kábelcsatorna-hálózat és kábelfésűk"},
                                    std::pair{24, "Kábelcsatorna keresztmetszetek: / 1"},
                                    std::pair{25, "Kábel nyomvonal: /1. -W12"}}) {
    const auto pageWords = words(page);
    std::array<double, 4> label{};
    for (size_t i = 0; i + 1 < pageWords.size(); ++i)
      if (pageWords[i].second == "Lap" && pageWords[i + 1].second == "címe") label = pageWords[i].first;
    ASSERT_GT(label[3], 0) << page;
    constexpr double kRow = 5.0 * 72 / 25.4;
    std::string field;
    for (const auto& [box, text] : pageWords)
      if (box[1] >= label[3] && box[3] <= label[1] + kRow && box[0] >= label[0] - 1)
        field += (field.empty() ? "" : " ") + text;
    EXPECT_EQ(field, title) << page;
  }
  // The network page shows the comb placed on the first channel with its cable table,
  // on the layer its title takes.
  EXPECT_NE(pages[22].find("-W12 =J01+J01/Sorkapocs - =T01+T01/Sorkapocs"), std::string::npos) << pages[22];
  // The breaker -Q3 placed today (4) carries its designation once, turned with the
  // symbol, in the 5 mm letters of the project's symbol text settings.
  {
    std::vector<double> lengths;
    for (const auto& [box, text] : words(4))
      if (text == "-Q3") lengths.push_back(box[3] - box[1]);
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_GT(lengths[0], 14.0);
  }
  // The devices of =J01's circuit page (4) print the terminal numbers of their stored
  // graphics, which the device tables drew anew, in the 4 mm letters of the project's
  // symbol text settings (they were 1 mm when the tables drew them without those
  // settings): the current transformers' and the voltage transformers'.
  {
    std::string small;
    int terminals = 0;
    for (const auto& [box, text] : words(4)) {
      if (text != ":1S1" && text != ":3S2" && text != ":1A" && text != ":1a") continue;
      ++terminals;
      if (box[3] - box[1] < 10) small += text + " ";
    }
    EXPECT_EQ(terminals, 4);
    EXPECT_EQ(small, "");
  }
  // The GOOSE message's bus wire on the cover page (2) names its publishing device and
  // logical device on a line of its own above the control block's name, not touching it.
  {
    std::map<std::string, std::array<double, 4>> busTexts;
    for (const auto& [box, text] : words(2))
      if (text == "F1/LD0" || text == "GCB_Meres/PTOC/1") busTexts[text] = box;
    ASSERT_EQ(busTexts.size(), 2u);
    EXPECT_LE(busTexts["F1/LD0"][3], busTexts["GCB_Meres/PTOC/1"][1]);
    // The logic under the message names its device: the GOOSE input and the AND gate
    // are the relay's, each "-F1" inside its box, and no designation is left "???".
    std::string designations;
    for (const auto& [box, text] : words(2)) {
      EXPECT_EQ(text.find("???"), std::string::npos) << text;
      if (text == "-F1" && box[3] - box[1] > 10) designations += text + " ";
    }
    EXPECT_EQ(designations, "-F1 -F1 ");
  }
  // The device tables print each device's text whole: the sample's texts fit the
  // device's 30-letter field.
  for (const auto& [page, shown] : {std::pair{5, "Fesz.váltó-körök kismegszakító"}, std::pair{20, "Olajhőmérő két határérintkező"}}) {
    const std::string n = std::to_string(page);
    const std::string text = SampleJobCommandOutput("pdftotext -raw -enc UTF-8 -f " + n + " -l " + n + " '" + pdfs[0] + "' - 2>&1");
    EXPECT_NE(text.find(std::string("\n") + shown + "\n"), std::string::npos) << page << "\n" << text;
  }
  // The route pages of -W12 (22, 25) name its far end's field once in the route table,
  // though the end's designation names it already.
  for (const int page : {22, 25}) {
    const std::string n = std::to_string(page);
    const std::string text = SampleJobCommandOutput("pdftotext -raw -enc UTF-8 -f " + n + " -l " + n + " '" + pdfs[0] + "' - 2>&1");
    EXPECT_NE(text.find("-W12 =J01+J01/Sorkapocs - =T01+T01/Sorkapocs"), std::string::npos) << page << "\n" << text;
  }
  // The cable tables print every length a blank apart from its unit: -W12's path length
  // of the laying analysis as the designer's lengths of -W1 and -W2.
  for (const int page : {26, 28}) {
    const std::string n = std::to_string(page);
    const std::string text = SampleJobCommandOutput("pdftotext -raw -enc UTF-8 -f " + n + " -l " + n + " '" + pdfs[0] + "' - 2>&1");
    static const std::regex length(R"((-W1?[0-9]) [^\n]* ([0-9]+\.[0-9])( ?)m\b)");
    std::string lengths;
    for (std::sregex_iterator c(text.begin(), text.end(), length), end; c != end; ++c)
      if ((*c)[3].str().empty()) lengths += (*c)[1].str() + " " + (*c)[2].str() + "m ";
    EXPECT_EQ(lengths, "") << page << "\n" << text;
    EXPECT_NE(text.find("JB-YY 7x1,5 7.6 m"), std::string::npos) << page << "\n" << text;
  }
  // The field cables of =T01 in the cable list (page 27): each with the length the
  // designer gave it and its two ends at two devices of the place.
  {
    const std::string text = SampleJobCommandOutput("pdftotext -raw -enc UTF-8 -f 27 -l 27 '" + pdfs[0] + "' - 2>&1");
    static const std::regex fieldCable(R"(\n\d+\. =T01 \d+\. (-W[12]) (\S+) (\S+) \S+ \S+ ([0-9.]+) m(?=\n))");
    std::string cables;
    for (std::sregex_iterator c(text.begin(), text.end(), fieldCable), end; c != end; ++c) {
      cables += (*c)[1].str() + " ";
      EXPECT_NE((*c)[2].str(), (*c)[3].str()) << c->str();
      EXPECT_GT(std::stod((*c)[4].str()), 1.0) << c->str();
    }
    EXPECT_EQ(cables, "-W1 -W2 ") << text;
  }
  // The cover page (2) holds the copy of the single-line page's switchgear: the devices
  // inside the outline with their texts.
  for (const char* device : {"-Q1 630 A 16 kA", "-Q2 630 A", "-F1 védelem", "-Q8 földelő"})
    EXPECT_NE(pages[1].find(std::string("\n") + device + "\n"), std::string::npos) << device << "\n" << pages[1];
  // The copy came from the station's single-line plan, the common part's: its first page
  // was stored again with the area's marker, and the plan's other pages are as shipped.
  const fs::path shippedPlan = system / "Data/Mintaprojekt.All/Project";
  EXPECT_NE(FileBytes(project / "Project/Monoline_1.Grf"), FileBytes(shippedPlan / "Monoline_1.Grf"));
  for (const char* page : {"Monoline_2.Grf", "Monoline_3.Grf"})
    EXPECT_EQ(FileBytes(project / "Project" / page), FileBytes(shippedPlan / page)) << page;
  // The stamp editor placed the field's order number on the circuit diagrams' first-page
  // title block: the cover page (2) shows it three times, twice where the shipped block
  // has it at the sheet's foot and once in the upper half of the A3 sheet (1190 x 842
  // points), under the work number in the title frame, where the designer put it. The company sign file holds the three new
  // 21-byte texts in code page 1250.
  {
    int orders = 0, placed = 0;
    for (const auto& [box, text] : words(2)) {
      if (text != "R-118/2024") continue;
      ++orders;
      if (box[1] < 421) ++placed;
    }
    EXPECT_EQ(orders, 3);
    EXPECT_EQ(placed, 1);
    const std::string sign = SampleJobCommandOutput(
        "/usr/bin/python3 -c \"import sys\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "for i in range(3): print(data[21 * i:21 * (i + 1)].split(bytes(1))[0].decode('cp1250'))\n\" '" +
        (project / "Cegjel.dat").string() + "' 2>&1");
    EXPECT_EQ(sign, "Minta Tervező Kft.\n1117 Budapest,\nIrinyi József u. 4.\n");
  }
  // The device table page (20): the devices' places, names and data at a size that reads
  // on paper (3 mm letters, at least 7 pt word boxes; they were 1 mm).
  std::string small;
  int dataWords = 0;
  for (const auto& [box, text] : words(20)) {
    if (box[3] > 740) continue;  // the title block strip under the tables
    if (text != "+T01" && text != "Olajtranszformátor" && text != "Buchholz" && text != "Dyn5") continue;
    ++dataWords;
    if (box[3] - box[1] < 7) small += text + " (" + std::to_string(box[3] - box[1]) + " pt at " + std::to_string(box[1]) + ") ";
  }
  EXPECT_GE(dataWords, 4);
  EXPECT_EQ(small, "");
  const std::string circuitWords = titleBlockWords(19);
  EXPECT_NE(circuitWords.find("R-118/2024"), std::string::npos) << circuitWords;
  // The technical plan's block has a row for the page title over its other rows: its
  // rows stand where the circuit page's do, its heading and revision table one row
  // (5 mm) higher.
  const auto wordBoxes = [](const std::string& lines) {
    std::vector<std::array<double, 2>> boxes;
    const std::regex word("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"");
    for (std::sregex_iterator m(lines.begin(), lines.end(), word), end; m != end; ++m)
      boxes.push_back({std::stod((*m)[1]), std::stod((*m)[2])});
    return boxes;
  };
  const std::string technicalWords = titleBlockWords(22);
  const std::vector<std::array<double, 2>> circuitBoxes = wordBoxes(circuitWords), technicalBoxes = wordBoxes(technicalWords);
  ASSERT_EQ(technicalBoxes.size(), circuitBoxes.size()) << technicalWords << circuitWords;
  constexpr double kRowPoints = 5.0 * 72 / 25.4;
  int raised = 0;
  for (size_t i = 0; i < circuitBoxes.size(); ++i) {
    EXPECT_NEAR(technicalBoxes[i][0], circuitBoxes[i][0], 0.01) << i;
    const double rise = circuitBoxes[i][1] - technicalBoxes[i][1];
    if (std::fabs(rise) < 0.01) continue;
    ++raised;
    EXPECT_NEAR(rise, kRowPoints, 0.2) << i << "\n" << technicalWords << circuitWords;
  }
  EXPECT_GT(raised, 0) << "the revision table's words";
  EXPECT_LT(raised, static_cast<int>(circuitBoxes.size())) << "the block's rows";

  // The pages of both fields as DXF files, each passing ezdxf's audit; the circuit page
  // carries the new breaker's designation, the cable table pages are there.
  const fs::path dxfFolder = system / "Dxf/Mintaprojekt";
  EXPECT_EQ(FilesIn(dxfFolder / "Mezo__1", ".Dxf"), 17u);
  EXPECT_EQ(FilesIn(dxfFolder / "Mezo__2", ".Dxf"), 13u);
  for (const char* field : {"Mezo__1", "Mezo__2"}) EXPECT_EQ(DxfAuditFaults(dxfFolder / field), "") << field;
  EXPECT_TRUE(fs::exists(dxfFolder / "Mezo__2/Kábel-5.Dxf"));
  EXPECT_FALSE(fs::exists(dxfFolder / "Mezo__2/Kábel-6.Dxf"));
  // The first channel's run dimensioned on =T01's technical plan: one dimension text of
  // the channel's length (6000 between the clicked ends, as the screen's pixels let them
  // land), 150 units (3 mm on the 1:50 sheet) high, on its dimension line under the
  // channel; the documentation's page of the plan (22) shows the same text.
  {
    const std::string dimensions = SampleJobCommandOutput(
        "/usr/bin/python3 -c \"import ezdxf, re, sys\n"
        "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'):\n"
        "  t = e.dxf.text.strip()\n"
        "  if re.fullmatch(r'[0-9]+[.][0-9][0-9]', t) and 5950 < float(t) < 6050:\n"
        "    print(t, round(e.dxf.height), 3500 < e.dxf.insert[0] < 9500 and 5500 < e.dxf.insert[1] < 7500)\" '" +
        (dxfFolder / "Mezo__2/Műszaki-1-1.Dxf").string() + "' 2>&1");
    static const std::regex one(R"(([0-9]+\.[0-9]{2}) 150 True\n)");
    std::smatch found;
    ASSERT_TRUE(std::regex_match(dimensions, found, one)) << dimensions;
    EXPECT_NE(pages[21].find(found[1].str()), std::string::npos) << found[1] << "\n" << pages[21];
  }
  // The plate cut-out plan on +J01's third layout page, at 1:10: the cubicle's plate,
  // 750 mm across its width and 1200 mm back along its depth, and a hole of 20.5 mm for
  // each of the two glands stand in the page's units within the sheet (the drawing's
  // limits), every text of the plan with them.
  {
    const std::string plan = SampleJobCommandOutput(
        "/usr/bin/python3 -c \"import ezdxf, sys\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "lo, hi = d.header['\\$LIMMIN'], d.header['\\$LIMMAX']\n"
        "inside = lambda x, y: lo[0] <= x <= hi[0] and lo[1] <= y <= hi[1]\n"
        "print('sheet %.0f %.0f' % (hi[0] - lo[0], hi[1] - lo[1]))\n"
        "for p in d.modelspace().query('POLYLINE'):\n"
        "  v = [(q.dxf.location[0], q.dxf.location[1]) for q in p.vertices]\n"
        "  xs, ys = [a for a, b in v], [b for a, b in v]\n"
        "  if len(v) >= 4 and abs(max(xs) - min(xs) - 750) < 1e-6 and abs(max(ys) - min(ys) - 1200) < 1e-6:\n"
        "    print('plate', all(inside(x, y) for x, y in v))\n"
        "holes = [c for c in d.modelspace().query('CIRCLE') if abs(c.dxf.radius - 10.25) < 1e-6]\n"
        "print('holes', len(holes), all(inside(c.dxf.center[0], c.dxf.center[1]) for c in holes))\n"
        "print('texts inside', all(inside(t.dxf.insert[0], t.dxf.insert[1]) for t in d.modelspace().query('TEXT')))\" '" +
        (dxfFolder / "Mezo__1/Szekrényelrendezés=J01+J01-3.Dxf").string() + "' 2>&1");
    EXPECT_EQ(plan, "sheet 4200 2970\nplate True\nholes 2 True\ntexts inside True\n") << plan;
  }
  // The laying analysis' comb steps: the channel network page after the plan carries the
  // comb's table, the row of -W12 with its two ends, the far end's field written once
  // though its designation, taken from another field's cable file, names it already.
  {
    const std::string texts = SampleJobCommandOutput(
        "/usr/bin/python3 -c \"import ezdxf, sys\n"
        "print('\\n'.join(e.dxf.text.strip() for e in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT')))\" '" +
        (dxfFolder / "Mezo__2/Műszaki-1-2.Dxf").string() + "' 2>&1");
    EXPECT_NE(texts.find("\n-W12\n=J01+J01/Sorkapocs\n-\n=T01+T01/Sorkapocs\n"), std::string::npos) << texts;
  }
  const fs::path dxf = dxfFolder / "Mezo__1/Áramut-3.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string texts = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
      "print('\\n'.join(e.dxf.text for e in d.modelspace() if e.dxftype()=='TEXT'))\" '" + dxf.string() + "' 2>&1");
  EXPECT_NE(texts.find("MP-J01-A03"), std::string::npos) << texts;
  EXPECT_NE(texts.find("-Q3"), std::string::npos) << texts;

  // The system log begins with the start and ends with the stop; between them the
  // modules' entries of the day.
  const std::string log = FileBytes(system / "Volmark/config/System.Map");
  EXPECT_TRUE(std::regex_match(log, std::regex(R"(V10\.1\.: [^\r\n]* \[0\]: System start\r\n[^]*)"
                                               R"(V10\.1\.: [^\r\n]* \[[0-9]+\]: System stop)")))
      << log;
}


// The logic on =J01's cover page: the GOOSE input that the logic editor placed on the
// input column and bound to the message's input of the relay's LD1, wired to the first
// input of an AND gate, and the function wire of the kind "Kioldás" from the gate's
// output to Q1's line of the contents. The stored page is read record by record, the
// project database by sqlite3, the page's DXF file by ezdxf and the documentation's
// cover page by pdftotext.
TEST(ElectricalMainJob, TheCoverPagesGooseInputFeedsAnAndGateWhoseFunctionWireRunsToQ1) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const ProgramOutcome run = install.RunArgs({"--width", "1920", "--height", "1080", "--script", TARVO_MAIN_JOB_SCRIPT});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";

  // The element's link in the project database: one cover page link of =J01, from the
  // element on the field's page 1 to the drawn input of LD1 that subscribes to GCB_Meres.
  const std::string link = SampleJobCommandOutput(
      "sqlite3 '" + (project / "Mintaprojekt.sqlite").string() +
      "' \"SELECT l.NAME, g.NAME, d.NAME, l.LINK_FIELD, l.LINK_PAGE, i.ID FROM LINK l"
      " JOIN IEC61850_INPUT i ON i.POS_FIELD = l.POS_FIELD AND i.POS_PAGE = l.POS_PAGE"
      " AND abs(i.POS_X - l.POS_X) < 1e-6 AND abs(i.POS_Y - l.POS_Y) < 1e-6"
      " JOIN IEC61850_GOCB g ON g.ID = l.DEVICE AND g.ID = i.GOCBID"
      " JOIN IEC61850_LNODE n ON n.ID = i.LN0ID JOIN IEC61850_LDEVICE d ON d.ID = n.LDID"
      " WHERE l.PLANTYPE = 'CURRENT-COVER'; SELECT COUNT(*) FROM LINK WHERE PLANTYPE = 'CURRENT-COVER';\" 2>&1");
  static const std::regex linkRow(R"(J01\|GCB_Meres\|LD1\|1\|1\|(\d+)\n1\n)");
  std::smatch linked;
  ASSERT_TRUE(std::regex_match(link, linked, linkRow)) << link;

  // The Boolean elements of the stored cover page: their reference points, their
  // "Boolean" item's element type and kind, and a GOOSE input's chosen input.
  struct Element {
    int32_t type = -1, kind = -1, inputId = 0;
    std::string device;
    double x = 0, y = 0;
  };
  std::vector<Element> elements;
  std::vector<std::vector<std::pair<double, double>>> logicWires, functionWires;
  std::pair<double, double> q1Line{0, 0};
  for (const SavedRecord& r : SavedRecords(project / "MEZO__1/AramElso_1.Grf")) {
    if (!r.live) continue;
    if (r.type == REC_POLYLINE && r.graphicType == 900010) logicWires.push_back(r.Points());
    if (r.type == REC_POLYLINE && r.graphicType >= 16000 && r.graphicType < 16128) functionWires.push_back(r.Points());
    const std::string bytes(r.payload.begin(), r.payload.end());
    if (r.type == REC_TEXT && r.payload.size() > sizeof(TextPayloadHead) &&
        bytes.find(" Q1 megszak") != std::string::npos) {
      TextPayloadHead head;
      std::memcpy(&head, r.payload.data(), sizeof head);
      const double x = head.x, y = head.y;
      q1Line = {x, y};
    }
    if (r.type != REC_GROUP_START || r.graphicType != 900000 || r.payload.size() < 56) continue;
    Element e;
    std::memcpy(&e.x, r.payload.data() + 40, 8);
    std::memcpy(&e.y, r.payload.data() + 48, 8);
    const size_t block = bytes.find("Boolean-V8.50");
    if (block == std::string::npos || block + 46 > bytes.size()) continue;
    std::memcpy(&e.type, bytes.data() + block + 18, 4);
    std::memcpy(&e.kind, bytes.data() + block + 38, 4);
    const size_t goose = bytes.find("Goose-V8.50");
    if (goose != std::string::npos && goose + 56 <= bytes.size()) {
      std::memcpy(&e.inputId, bytes.data() + goose + 16, 4);
      e.device.assign(bytes.data() + goose + 24, strnlen(bytes.data() + goose + 24, 32));
    }
    elements.push_back(e);
  }
  ASSERT_EQ(elements.size(), 2u) << run.log;
  const auto of = [&](int32_t type, int32_t kind) {
    for (const Element& e : elements)
      if (e.type == type && e.kind == kind) return e;
    return Element{};
  };
  const Element input = of(0, 1), gate = of(1, 0);
  ASSERT_EQ(input.type, 0) << "a GOOSE input";
  ASSERT_EQ(gate.type, 1) << "an AND gate";
  // The input stands on the column the editor's settings gave, bound to LD1's input.
  EXPECT_NEAR(input.x, 108.0, 1e-9);
  EXPECT_EQ(std::to_string(input.inputId), linked[1].str());
  EXPECT_EQ(input.device, "LD1");
  // One logic wire from the input's pin to the gate's first input, level with both.
  ASSERT_EQ(logicWires.size(), 1u);
  ASSERT_EQ(logicWires[0].size(), 2u);
  EXPECT_NEAR(logicWires[0].front().first, input.x, 1e-6);
  EXPECT_NEAR(logicWires[0].front().second, input.y, 1e-6);
  EXPECT_NEAR(logicWires[0].back().first, gate.x, 1e-6);
  EXPECT_NEAR(logicWires[0].back().second, gate.y, 1e-6);
  // The function wire leaves the gate's output (right of its inputs by the body's 8 grid
  // units of 2.5 and a unit of margin on each side) and ends just left of Q1's line, on
  // its row, as the screen's pixels let the clicks land.
  ASSERT_EQ(functionWires.size(), 1u);
  const std::vector<std::pair<double, double>>& wire = functionWires[0];
  ASSERT_GE(wire.size(), 2u);
  EXPECT_NEAR(wire.front().first, gate.x + 25.0, 0.2);
  EXPECT_NEAR(wire.front().second, gate.y, 0.2);
  EXPECT_LT(wire.back().first, q1Line.first);
  EXPECT_GT(wire.back().first, q1Line.first - 5.0);
  EXPECT_NEAR(wire.back().second, q1Line.second + 1.0, 1.5);

  // The cover page's DXF file holds the function wire point by point and the texts of
  // the gate and of the bound input.
  {
    std::string points;
    for (const auto& [x, y] : wire) {
      char text[48];
      std::snprintf(text, sizeof text, "%.3f,%.3f ", x, y);
      points += text;
    }
    const std::string dxf = SampleJobCommandOutput(
        "/usr/bin/python3 -c \"import ezdxf, sys\n"
        "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "for p in m.query('POLYLINE'):\n"
        "  v = ''.join('%.3f,%.3f ' % (q.dxf.location[0], q.dxf.location[1]) for q in p.vertices)\n"
        "  if v == sys.argv[2]: print('wire')\n"
        "print('\\n'.join(t.dxf.text for t in m.query('TEXT')))\n"
        "for t in m.query('TEXT'):\n"
        "  if t.dxf.text == 'MP-J01-A': print('plan %.3f %.3f' % (t.dxf.insert[0], t.dxf.insert[1]))\" '" +
        (system / "Dxf/Mintaprojekt/Mezo__1/Áramut-1.Dxf").string() + "' '" + points + "' 2>&1");
    EXPECT_EQ(dxf.rfind("wire\n", 0), 0u) << points << "\n" << dxf;
    for (const char* shown : {"\nAND\n", "\nIn1\n", "\nOut\n", "\nLD1/LLN00\n", "\nGCB_Meres\n", "\nOp.general\n"})
      EXPECT_NE(dxf.find(shown), std::string::npos) << shown << "\n" << dxf;
    // The field connections analysis brought the input up to date with its Input, and its
    // connection now names the field's drawing above its line, at the far end left of the
    // input's pin: the Input stands on this field's cover page.
    bool planAboveLine = false;
    static const std::regex plan(R"(plan (-?[0-9.]+) (-?[0-9.]+))");
    for (auto m = std::sregex_iterator(dxf.begin(), dxf.end(), plan); m != std::sregex_iterator(); ++m) {
      const double x = std::stod((*m)[1].str()), y = std::stod((*m)[2].str());
      planAboveLine = planAboveLine || (x < input.x && x > input.x - 30 && y > input.y && y < input.y + 5);
    }
    EXPECT_TRUE(planAboveLine) << input.x << " " << input.y << "\n" << dxf;
  }
  // The documentation's cover page shows them too, with the input's page and column.
  std::string cover;
  for (const std::string& pdf : PdfsIn(install.root() / "Printed"))
    for (const std::string& page : SampleJobPageTexts(pdf))
      if (page.find("MP-J01-A01") != std::string::npos && page.find("borítólap") != std::string::npos) cover = page;
  // Words, as the plan number above the connection line and the input's text stand level
  // enough for pdftotext to read them as one line.
  static const std::regex word(R"(\S+)");
  std::vector<std::string> words;
  for (auto w = std::sregex_iterator(cover.begin(), cover.end(), word); w != std::sregex_iterator(); ++w)
    words.push_back(w->str());
  for (const char* shown : {"AND", "LD1/LLN00", "Op.general", "1/2"})
    EXPECT_NE(std::find(words.begin(), words.end(), shown), words.end()) << shown << "\n" << cover;
}


// The plan analysis with the phases the main job ticks: the page connection labels of the
// multi-field run, the screw connection points, the optical connections and the glands
// and cabinets of the main dialog each leave their heading in the analysis log; the
// cover page stays stored as a cover page, without drawing settings of its own, its
// title block keeping the layers of the copied area; the materials' cost lists find no
// cabinet that the places do not have.
TEST(ElectricalMainJob, ThePlanAnalysisRunsItsPhasesAndTheCoverPageKeepsItsLayers) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const ProgramOutcome run = install.RunArgs({"--width", "1920", "--height", "1080", "--script", TARVO_MAIN_JOB_SCRIPT});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";

  const std::string log = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  for (const char* heading : {"Mezők közötti kapcsolatok elemzése", "Lapcsatlakozó feliratok elemzése.",
                              "Csavaros kötéspont elemek kigyűjtése", "Optikai kapcsolatok jelentés.",
                              "Tömszelence és szekrény kigyűjtés."})
    EXPECT_NE(log.find(heading), std::string::npos) << heading << "\n" << log;

  const std::string cover = FileBytes(project / "MEZO__1/AramElso_1.Grf");
  ASSERT_FALSE(cover.empty());
  EXPECT_EQ(cover.find("<Draws__Data>"), std::string::npos) << "a cover page keeps no settings of its own";
  EXPECT_EQ(cover.find("<Layers_Data>"), std::string::npos);
  const std::string titleBlock = FileBytes(project / "AramElso_1.Emb");
  for (const char* layer : {"Másolt területek...", "Másolt egyvonalas részletek..."})
    EXPECT_NE(titleBlock.find(cp1250::FromUtf8(layer)), std::string::npos) << layer;

  const std::string materials = cp1250::ToUtf8(FileBytes(project / "AnyagListaNaplo.txt"));
  EXPECT_EQ(materials.find("nincs katalógusbeli eleme"), std::string::npos) << materials;
  EXPECT_EQ(materials.find("Szekrény:"), std::string::npos) << materials;
}

}  // namespace
