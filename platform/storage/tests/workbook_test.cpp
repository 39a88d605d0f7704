// Workbooks written as BIFF8 and read by independent readers: xlrd for the cells, widths
// and formats, LibreOffice for the sheet as a table and as its print.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "temp_drive.h"
#include "win32_excel.h"
#include "win32_storage.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// One line per sheet, column width and cell, as xlrd reads them with their formats.
constexpr const char* kXlrdDump = R"PY(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for s in b.sheets():
    print('sheet', s.name)
    for c, info in sorted(s.colinfo_map.items()):
        print('width', c, info.width)
    for r in range(s.nrows):
        for c in range(s.ncols):
            cell = s.cell(r, c)
            if cell.ctype == 0 and cell.xf_index == 15:
                continue
            xf = b.xf_list[cell.xf_index]
            f = b.font_list[xf.font_index]
            bd, bg, al = xf.border, xf.background, xf.alignment
            print('cell', r, c, repr(cell.value), f.name, f.height, f.weight, f.colour_index,
                  b.format_map[xf.format_key].format_str, al.hor_align, al.vert_align,
                  bd.left_line_style, bd.right_line_style, bd.top_line_style, bd.bottom_line_style,
                  bg.fill_pattern, bg.pattern_colour_index)
if len(sys.argv) > 2:
    for i in range(8, 64):
        print('palette', i, '%02X%02X%02X' % b.colour_map[i])
)PY";

class WorkbookTest : public ::testing::Test {
 protected:
  // The dump of the saved book, in UTF-8.
  std::string Xlrd(const char* windowsName, bool palette = false) {
    const std::string script = drive_.Linux("dump.py");
    std::ofstream(script) << kXlrdDump;
    const std::string out = drive_.Linux("dump.txt");
    const std::string cmd = "/usr/bin/python3 " + script + " " + drive_.Linux(windowsName) + (palette ? " p" : "") +
                            " > " + out + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out);
    return ReadAll(out);
  }
  // What a Python script prints about a saved book (its output, UTF-8); the run fails
  // the test when the script does.
  std::string Python(const std::string& code, const char* windowsName) {
    const std::string script = drive_.Linux("read.py"), out = drive_.Linux("read.txt");
    std::ofstream(script) << code;
    const std::string cmd = "/usr/bin/python3 " + script + " " + drive_.Linux(windowsName) + " > " + out + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out);
    return ReadAll(out);
  }
  TempDrive drive_;
};

// A list sheet as the list exports build it: a bold centred header with a solid fill and
// medium borders, data cells with thin borders, a text number format, column widths.
HXLSBOOK ListBook(int* headerFormat, int* dataFormat) {
  HXLSBOOK b = XlsWorkbookNew(1);
  EXPECT_TRUE(XlsSheetRename(b, 0, "Funkciólista"_cp));
  const int bold = XlsFontAdd(b, u"Arial", 200, 700, XLS_COLOUR_AUTO_FONT);
  const int plain = XlsFontAdd(b, u"Arial", 200, 400, XLS_COLOUR_AUTO_FONT);
  const int text = XlsNumberFormatAdd(b, "@");
  XLSCELLFORMAT h{bold, text, XLS_HALIGN_CENTER, XLS_VALIGN_CENTER, 2, 2, 2, 2, XLS_FILL_SOLID, 51, 65, 0, 0};
  XLSCELLFORMAT d{plain, text, XLS_HALIGN_JUSTIFY, XLS_VALIGN_CENTER, 2, 1, 1, 1, XLS_FILL_SOLID, 43, 65, 0, 0};
  *headerFormat = XlsCellFormatAdd(b, &h);
  *dataFormat = XlsCellFormatAdd(b, &d);
  EXPECT_EQ(XlsCellFormatAdd(b, &h), *headerFormat);
  EXPECT_TRUE(XlsColumnWidthSet(b, 0, 0, 4969));
  EXPECT_TRUE(XlsColumnWidthSet(b, 0, 1, 2615));
  EXPECT_TRUE(XlsCellTextSet(b, 0, 0, 0, "Készülék"_cp));
  EXPECT_TRUE(XlsCellFormatSet(b, 0, 0, 0, *headerFormat));
  EXPECT_TRUE(XlsCellTextSet(b, 0, 0, 1, "Funkció"_cp));
  EXPECT_TRUE(XlsCellFormatSet(b, 0, 0, 1, *headerFormat));
  EXPECT_TRUE(XlsCellTextSet(b, 0, 1, 0, "-Q1"));
  EXPECT_TRUE(XlsCellFormatSet(b, 0, 1, 0, *dataFormat));
  EXPECT_TRUE(XlsCellTextSet(b, 0, 1, 1, "Főkapcsoló, előtét ű"_cp));
  EXPECT_TRUE(XlsCellFormatSet(b, 0, 1, 1, *dataFormat));
  // A formatted cell without text stays an empty cell with its format.
  EXPECT_TRUE(XlsCellFormatSet(b, 0, 2, 1, *dataFormat));
  return b;
}

TEST_F(WorkbookTest, AListSheetKeepsItsCellsWidthsFontsFillsAndBorders) {
  int header = -1, data = -1;
  HXLSBOOK b = ListBook(&header, &data);
  ASSERT_TRUE(XlsWorkbookSave(b, "C:\\lista.xls"));
  XlsWorkbookClose(b);
  const std::string dump = Xlrd("lista.xls");
  for (const char* line : {
           "sheet Funkciólista\n", "width 0 4969\n", "width 1 2615\n",
           "cell 0 0 'Készülék' Arial 200 700 32767 @ 2 1 2 2 2 2 1 51\n",
           "cell 0 1 'Funkció' Arial 200 700 32767 @ 2 1 2 2 2 2 1 51\n",
           "cell 1 0 '-Q1' Arial 200 400 32767 @ 5 1 2 1 1 1 1 43\n",
           "cell 1 1 'Főkapcsoló, előtét ű' Arial 200 400 32767 @ 5 1 2 1 1 1 1 43\n",
           "cell 2 1 '' Arial 200 400 32767 @ 5 1 2 1 1 1 1 43\n"})
    EXPECT_NE(dump.find(line), std::string::npos) << line << "in\n" << dump;

  // LibreOffice opens it as a table with the same texts.
  const std::string folder = drive_.Linux("lo");
  const std::string cmd = "cd " + drive_.folder() + " && HOME=" + folder + " soffice --headless -env:UserInstallation=file://" +
                          folder + "/profile --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76' --outdir " +
                          folder + " lista.xls > soffice.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadAll(folder + "/lista.csv"), "Készülék;Funkció\n-Q1;Főkapcsoló, előtét ű\n");
}

TEST_F(WorkbookTest, ThePaletteIsTheDefaultOneOfTheFormat) {
  HXLSBOOK b = XlsWorkbookNew(1);
  ASSERT_TRUE(XlsWorkbookSave(b, "C:\\ures.xls"));
  XlsWorkbookClose(b);
  const std::string dump = Xlrd("ures.xls", true);
  for (int i = 8; i < 64; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "palette %d %06X\n", i, static_cast<unsigned>(XlsPaletteColour(i)));
    EXPECT_NE(dump.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(XlsPaletteColour(7), 0u);
  EXPECT_EQ(XlsPaletteColour(64), 0u);
}

TEST_F(WorkbookTest, ManyAndLongTextsCrossTheRecordLimitIntact) {
  HXLSBOOK b = XlsWorkbookNew(2);
  ASSERT_TRUE(XlsSheetRename(b, 1, "Második"_cp));
  std::vector<std::string> texts;
  for (int i = 0; i < 1500; ++i) {
    std::string t = "Sor " + std::to_string(i);
    if (i % 500 == 7) t += std::string(9000 + i, 'a' + i % 26);         // splits a compressed text
    if (i % 700 == 3) t += std::string(std::string("ő"_cp)) + std::string(5000, 'x');  // a wide text split
    texts.push_back(t);
    ASSERT_TRUE(XlsCellTextSet(b, i % 2, i / 2, i % 7, t.c_str()));
  }
  ASSERT_TRUE(XlsCellTextSet(b, 0, 65535, 255, "utolsó"_cp));
  ASSERT_TRUE(XlsWorkbookSave(b, "C:\\hosszu.xls"));
  XlsWorkbookClose(b);
  const std::string dump = Xlrd("hosszu.xls");
  for (int i = 0; i < 1500; ++i) {
    const std::string line = "cell " + std::to_string(i / 2) + " " + std::to_string(i % 7) + " '" +
                             cp1250::ToUtf8(texts[i]) + "'";
    ASSERT_NE(dump.find(line), std::string::npos) << i;
  }
  EXPECT_NE(dump.find("sheet Második\n"), std::string::npos);
  EXPECT_NE(dump.find("cell 65535 255 'utolsó'"), std::string::npos);
}

TEST_F(WorkbookTest, OutOfRangeCallsAreRefused) {
  HXLSBOOK b = XlsWorkbookNew(1);
  EXPECT_EQ(XlsWorkbookNew(0), nullptr);
  EXPECT_EQ(XlsWorkbookNew(256), nullptr);
  EXPECT_FALSE(XlsCellTextSet(b, 0, 65536, 0, "x"));
  EXPECT_FALSE(XlsCellTextSet(b, 0, 0, 256, "x"));
  EXPECT_FALSE(XlsCellTextSet(b, 1, 0, 0, "x"));
  EXPECT_FALSE(XlsCellTextSet(b, 0, 0, 0, std::string(32768, 'x').c_str()));
  EXPECT_FALSE(XlsSheetRename(b, 0, "a:b"));
  EXPECT_FALSE(XlsSheetRename(b, 0, std::string(32, 'n').c_str()));
  EXPECT_FALSE(XlsColumnWidthSet(b, 0, 256, 100));
  EXPECT_EQ(XlsFontAdd(b, u"", 200, 400, 0), -1);
  EXPECT_EQ(XlsFontAdd(b, u"Arial", 200, 50, 0), -1);
  const int font = XlsFontAdd(b, u"Arial", 200, 400, 8);
  EXPECT_EQ(XlsFontAdd(b, u"Arial", 200, 400, 8), font);
  XLSCELLFORMAT f{font, 0, 9, 0, 0, 0, 0, 0, 0, 64, 65, 0, 0};
  EXPECT_EQ(XlsCellFormatAdd(b, &f), -1);
  f.horizontal = 0;
  f.font = font + 1;
  EXPECT_EQ(XlsCellFormatAdd(b, &f), -1);
  EXPECT_FALSE(XlsCellFormatSet(b, 0, 0, 0, 0));
  EXPECT_EQ(XlsNumberFormatAdd(b, "@"), 49);
  EXPECT_EQ(XlsNumberFormatAdd(b, "0.000"), 164);
  EXPECT_EQ(XlsNumberFormatAdd(b, "0.000"), 164);
  EXPECT_FALSE(XlsWorkbookSave(b, "C:\\nincs\\x.xls"));
  XlsWorkbookClose(b);
}

// Number cells as NUMBER and RK records, and a turned caption, as xlrd reads them: the
// cell type (2 number, 1 text), the value, the number format and the rotation.
TEST_F(WorkbookTest, NumberCellsAndTurnedTextsAreReadBack) {
  HXLSBOOK b = XlsWorkbookNew(1);
  const int font = XlsFontAdd(b, u"Arial", 200, 400, XLS_COLOUR_AUTO_FONT);
  XLSCELLFORMAT f{font, XlsNumberFormatAdd(b, "0.00"), XLS_HALIGN_CENTER, XLS_VALIGN_CENTER, 1, 1, 1, 1, 0, 64, 65, 90, 0};
  const int turned = XlsCellFormatAdd(b, &f);
  f.rotation = 0;
  EXPECT_NE(XlsCellFormatAdd(b, &f), turned);
  f.rotation = 181;
  EXPECT_EQ(XlsCellFormatAdd(b, &f), -1);
  ASSERT_TRUE(XlsCellTextSet(b, 0, 0, 0, "Ssz."));
  ASSERT_TRUE(XlsCellFormatSet(b, 0, 0, 0, turned));
  ASSERT_TRUE(XlsCellNumberSet(b, 0, 1, 0, 2.5));
  ASSERT_TRUE(XlsCellIntegerSet(b, 0, 1, 1, 7));
  ASSERT_TRUE(XlsCellIntegerSet(b, 0, 1, 2, -536870912));
  EXPECT_FALSE(XlsCellIntegerSet(b, 0, 1, 3, 536870912));
  // A number over a text leaves no text behind.
  ASSERT_TRUE(XlsCellTextSet(b, 0, 2, 0, "x"));
  ASSERT_TRUE(XlsCellNumberSet(b, 0, 2, 0, -0.125));
  ASSERT_TRUE(XlsWorkbookSave(b, "C:\\szamok.xls"));
  XlsWorkbookClose(b);
  const std::string cells = Python("import sys, xlrd\n"
                                   "b = xlrd.open_workbook(sys.argv[1], formatting_info=True)\n"
                                   "s = b.sheet_by_index(0)\n"
                                   "for r in range(s.nrows):\n"
                                   "    for c in range(s.row_len(r)):\n"
                                   "        x = s.cell(r, c)\n"
                                   "        if x.ctype == 0: continue\n"
                                   "        xf = b.xf_list[x.xf_index]\n"
                                   "        print(r, c, x.ctype, repr(x.value), xf.alignment.rotation)\n",
                                   "szamok.xls");
  EXPECT_EQ(cells, "0 0 1 'Ssz.' 90\n1 0 2 2.5 0\n1 1 2 7.0 0\n1 2 2 -536870912.0 0\n2 0 2 -0.125 0\n");
}

}  // namespace

namespace {

// A materials estimate as it is printed: the document's title and author in its
// summary, A4 landscape fitted to one page's width, and a row as tall as the wrapped
// article number in it, as olefile, xlrd and LibreOffice's print read them.
TEST_F(WorkbookTest, TheSummaryPageSetUpAndWrappedRowsReachTheReaders) {
  HXLSBOOK b = XlsWorkbookNew(1);
  const int font = XlsFontAdd(b, u"Arial", 200, 400, XLS_COLOUR_AUTO_FONT);
  XLSCELLFORMAT justified{};
  justified.font = font;
  justified.numberFormat = XlsNumberFormatAdd(b, "@");
  justified.horizontal = XLS_HALIGN_JUSTIFY;
  justified.vertical = XLS_VALIGN_CENTER;
  justified.patternColour = XLS_COLOUR_AUTO_PATTERN;
  justified.patternBackColour = XLS_COLOUR_AUTO_BACKGROUND;
  const int format = XlsCellFormatAdd(b, &justified);
  ASSERT_GE(format, 0);
  // Twelve columns of 30 characters: far wider than a page.
  for (int c = 0; c < 12; ++c) {
    EXPECT_TRUE(XlsColumnWidthSet(b, 0, c, 30 * 256));
    EXPECT_TRUE(XlsCellTextSet(b, 0, 0, c, "Megnevezés"_cp));
  }
  EXPECT_TRUE(XlsColumnWidthSet(b, 0, 0, 10 * 256));
  EXPECT_TRUE(XlsCellTextSet(b, 0, 1, 0, "5SY4-116-7 ABB S201-C16 kismegszakító"));
  EXPECT_TRUE(XlsCellFormatSet(b, 0, 1, 0, format));
  EXPECT_TRUE(XlsCellTextSet(b, 0, 2, 0, "rövid"_cp));
  EXPECT_TRUE(XlsCellFormatSet(b, 0, 2, 0, format));
  EXPECT_TRUE(XlsDocumentInfoSet(b, "Anyagkiírás - Mintaprojekt"_cp, "Kovács Éva"_cp));
  EXPECT_TRUE(XlsPageSetupSet(b, 0, 9, TRUE, 1, 0));
  EXPECT_FALSE(XlsPageSetupSet(b, 1, 9, TRUE, 1, 0));
  ASSERT_TRUE(XlsWorkbookSave(b, "C:\\anyagok.xls"));
  XlsWorkbookClose(b);

  const std::string read = Python("import sys, olefile, xlrd\n"
                                  "m = olefile.OleFileIO(sys.argv[1]).get_metadata()\n"
                                  "print('title', m.title.decode('cp1250'))\n"
                                  "print('author', m.author.decode('cp1250'))\n"
                                  "s = xlrd.open_workbook(sys.argv[1], formatting_info=True).sheet_by_index(0)\n"
                                  "for r in (1, 2):\n"
                                  "    info = s.rowinfo_map.get(r)\n"
                                  "    print('row', r, info.height if info else 'default')\n",
                                  "anyagok.xls");
  EXPECT_NE(read.find("title Anyagkiírás - Mintaprojekt\nauthor Kovács Éva\n"), std::string::npos) << read;
  int tall = 0;
  const size_t at = read.find("row 1 ");
  ASSERT_NE(at, std::string::npos) << read;
  tall = std::atoi(read.c_str() + at + 6);
  EXPECT_GE(tall, 3 * 240) << "three lines of ten characters at least: " << read;
  EXPECT_NE(read.find("row 2 default"), std::string::npos) << "one line keeps the default height: " << read;

  // LibreOffice prints it on landscape A4 pages, every column on the first page's width.
  const std::string folder = drive_.Linux("lo");
  const std::string cmd = "cd " + drive_.folder() + " && HOME=" + folder + " soffice --headless -env:UserInstallation=file://" +
                          folder + "/profile --convert-to pdf --outdir " + folder + " anyagok.xls > soffice.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string info = drive_.Linux("pdfinfo.txt");
  ASSERT_EQ(std::system(("pdfinfo " + folder + "/anyagok.pdf > " + info + " 2>&1").c_str()), 0);
  const std::string pdf = ReadAll(info);
  const size_t pages = pdf.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << pdf;
  EXPECT_EQ(std::atoi(pdf.c_str() + pages + 6), 1) << pdf;
  EXPECT_NE(pdf.find("Page size:       841.89 x 595."), std::string::npos) << "A4 landscape: " << pdf;
}

}  // namespace

namespace {

struct PrintedWord {
  std::string text;  // UTF-8
  double xMin, yMin, xMax, yMax;
};

// The words of a PDF with their boxes, as poppler's pdftotext finds them.
std::vector<PrintedWord> PrintedWords(const std::string& pdf, const std::string& scratch) {
  std::vector<PrintedWord> words;
  if (std::system(("pdftotext -bbox '" + pdf + "' '" + scratch + "' > /dev/null 2>&1").c_str()) != 0) return words;
  const std::string html = ReadAll(scratch);
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
}

// A materials estimate as the sample project's prints: turned captions and level ones
// wider than their columns over item rows whose capital article number wraps, with the
// sample's column widths. LibreOffice prints every text inside its own cell: no word's
// box reaches into another cell's words, and the long texts do take several lines.
TEST_F(WorkbookTest, TurnedAndWrappedTextsFitTheirRowsAsLibreOfficePrintsThem) {
  HXLSBOOK b = XlsWorkbookNew(1);
  const int bold = XlsFontAdd(b, u"Arial", 200, 700, XLS_COLOUR_AUTO_FONT);
  const int plain = XlsFontAdd(b, u"Arial", 200, 400, XLS_COLOUR_AUTO_FONT);
  const int text = XlsNumberFormatAdd(b, "@");
  const auto format = [&](int font, int horizontal, int rotation, int wrap) {
    const XLSCELLFORMAT f{font, text, horizontal, XLS_VALIGN_CENTER, 1, 1, 1, 1, 0, 64, 65, rotation, wrap};
    return XlsCellFormatAdd(b, &f);
  };
  const int turned = format(bold, XLS_HALIGN_CENTER, 90, 0), caption = format(bold, XLS_HALIGN_CENTER, 0, 1);
  const int centred = format(plain, XLS_HALIGN_CENTER, 0, 0), justified = format(plain, XLS_HALIGN_JUSTIFY, 0, 0);
  // Every text is told apart by its words, so that a printed word names its cell.
  const int widths[] = {1307, 3923, 2615, 1961, 1961, 1961};
  const int formats[4][6] = {{turned, caption, caption, turned, turned, turned},
                             {centred, justified, justified, centred, centred, centred},
                             {centred, justified, justified, centred, centred, centred},
                             {centred, justified, justified, centred, centred, centred}};
  const char* const texts[4][6] = {
      {"Ssz.", "Anyagszám", "Szerelési idő/egység", "Ár összesen", " =J02+J02", " -Közös..--Anyagok-"},
      {"a)", "T5N250", "Kompakt megszakító", "k5", "l5", "m5"},
      {"b)", "HBFHAEAGNCA1", "Túláramvédelmi kioldó", "k6", "l6", "m6"},
      {"c)", "TPU4023-400", "Földelőkapcsoló", "k7", "l7", "m7"}};
  for (int c = 0; c < 6; ++c) ASSERT_TRUE(XlsColumnWidthSet(b, 0, c, widths[c]));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      ASSERT_GE(formats[r][c], 0);
      ASSERT_TRUE(XlsCellTextSet(b, 0, r, c, std::string(cp1250::FromUtf8(texts[r][c])).c_str()));
      ASSERT_TRUE(XlsCellFormatSet(b, 0, r, c, formats[r][c]));
    }
  ASSERT_TRUE(XlsWorkbookSave(b, "C:\\anyagok.xls"));
  XlsWorkbookClose(b);

  const std::string folder = drive_.Linux("lo");
  const std::string cmd = "cd " + drive_.folder() + " && HOME=" + folder + " soffice --headless -env:UserInstallation=file://" +
                          folder + "/profile --convert-to pdf --outdir " + folder + " anyagok.xls > soffice.log 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::vector<PrintedWord> words = PrintedWords(folder + "/anyagok.pdf", drive_.Linux("words.html"));
  ASSERT_FALSE(words.empty());
  // Each printed word to the one cell whose text holds it.
  std::vector<int> cellOf;
  std::map<int, std::set<long>> linesOf;  // cell -> the rounded tops of its words
  for (const PrintedWord& w : words) {
    int found = -1;
    for (int k = 0; k < 24; ++k) {
      if (std::string(texts[k / 6][k % 6]).find(w.text) == std::string::npos) continue;
      ASSERT_EQ(found, -1) << "\"" << w.text << "\" is in two cells' texts";
      found = k;
    }
    ASSERT_GE(found, 0) << "\"" << w.text << "\" is in no cell's text";
    cellOf.push_back(found);
    linesOf[found].insert(std::lround(w.yMin));
  }
  EXPECT_EQ(linesOf.size(), 24u) << "every cell's text is printed";
  EXPECT_GE(linesOf[2].size(), 2u) << "the caption wider than its column wraps";
  EXPECT_GE(linesOf[13].size(), 2u) << "the article number wraps";
  // Boxes of different cells' words do not meet (a quarter point of anti-aliasing apart).
  constexpr double kSlack = 0.25;
  for (size_t i = 0; i < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j) {
      if (cellOf[i] == cellOf[j]) continue;
      const PrintedWord &a = words[i], &o = words[j];
      const bool meet = a.xMin + kSlack < o.xMax && o.xMin + kSlack < a.xMax && a.yMin + kSlack < o.yMax &&
                        o.yMin + kSlack < a.yMax;
      EXPECT_FALSE(meet) << "\"" << a.text << "\" (" << a.xMin << "," << a.yMin << "-" << a.xMax << "," << a.yMax
                         << ") runs into \"" << o.text << "\" (" << o.xMin << "," << o.yMin << "-" << o.xMax << ","
                         << o.yMax << ")";
    }
}

}  // namespace
