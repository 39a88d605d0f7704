// Workbooks in the BIFF8 record form inside a compound file's "Workbook" stream: the
// globals (fonts, number formats, the style and cell formats, the sheets' names and
// positions, the shared strings) followed by one substream per sheet with its column
// widths, the heights its wrapped and turned texts need, and its cells. Texts are
// written as UTF-16 wherever a character lies outside Latin-1, otherwise in the
// compressed 8-bit form.
#include "win32_excel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "le_bytes.h"
#include "win32_gdi.h"
#include "win32_storage.h"

namespace {

constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr size_t kMaxRecordData = 8224;
constexpr int kStyleFormats = 16;  // 15 style formats and the default cell format
constexpr int kFirstCustomNumberFormat = 164;

constexpr DWORD kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

struct Font {
  std::u16string face;
  int height, weight, colour;
  bool operator==(const Font&) const = default;
};
// The first fonts of the file, the cells' default, whose digit width measures the columns.
const Font kStandardFont{u"Arial", 200, 400, XLS_COLOUR_AUTO_FONT};
// A column without a width of its own: eight digits and the room around them.
constexpr int kDefaultColumnWidth = 8 * 256 + 256;

enum class CellValue { kNone, kText, kNumber, kInteger };

struct Cell {
  bool hasText = false;
  std::u16string text;
  std::string bytes;  // the text as it was given (CP1250), which the fonts measure
  CellValue value = CellValue::kNone;
  double number = 0;
  int integer = 0;
  int format = kStyleFormats - 1;
};

struct PageSetup {
  bool given = false;
  int paper = 9;  // A4
  bool landscape = false;
  int fitWide = 0, fitTall = 0;
};

struct Sheet {
  std::u16string name;
  std::map<int, int> widths;                   // column -> width
  std::map<std::pair<int, int>, Cell> cells;   // (row, column) -> cell
  PageSetup page;
};

std::u16string Wide(const char* text) {
  std::u16string w;
  for (const char* p = text; *p; ++p) w.push_back(cp1250::kToUnicode[static_cast<uint8_t>(*p)]);
  return w;
}

bool Compressible(const std::u16string& s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x100; });
}

// The characters of a string, compressed or not, after its option byte.
void PutChars(std::string& out, const std::u16string& s, bool compressed) {
  for (char16_t c : s) {
    out.push_back(static_cast<char>(c & 0xFF));
    if (!compressed) out.push_back(static_cast<char>(c >> 8));
  }
}

void Put16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A string with a 16-bit (wide) or 8-bit (short) character count.
std::string UnicodeString(const std::u16string& s, bool shortCount) {
  std::string out;
  if (shortCount) out.push_back(static_cast<char>(s.size()));
  else Put16(out, static_cast<unsigned>(s.size()));
  const bool c = Compressible(s);
  out.push_back(c ? 0 : 1);
  PutChars(out, s, c);
  return out;
}

void Record(std::string& stream, unsigned type, const std::string& data) {
  Put16(stream, type);
  Put16(stream, static_cast<unsigned>(data.size()));
  stream += data;
}

}  // namespace

struct XlsWorkbook {
  std::vector<Sheet> sheets;
  std::string title, author;  // CP1250
  std::vector<Font> fonts;
  std::vector<std::pair<int, std::string>> numberFormats;  // index, format text (CP1250)
  std::vector<XLSCELLFORMAT> formats;
};

namespace {

bool SameFormat(const XLSCELLFORMAT& a, const XLSCELLFORMAT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool ValidAddress(HXLSBOOK book, int sheet, int row, int column) {
  return book && sheet >= 0 && sheet < static_cast<int>(book->sheets.size()) && row >= 0 && row < kMaxRows &&
         column >= 0 && column < kMaxColumns;
}

Cell* CellAt(HXLSBOOK book, int sheet, int row, int column) {
  return ValidAddress(book, sheet, row, column) ? &book->sheets[sheet].cells[{row, column}] : nullptr;
}

std::string FontRecord(const Font& f) {
  std::string d;
  Put16(d, f.height);
  Put16(d, 0);  // no italic, no strike-out
  Put16(d, f.colour);
  Put16(d, f.weight);
  Put16(d, 0);   // no escapement
  d.push_back(0);  // no underline
  d.push_back(2);  // family: swiss
  d.push_back(static_cast<char>(238));  // character set: Eastern European
  d.push_back(0);
  d += UnicodeString(f.face, true);
  return d;
}

std::string XfRecord(int font, int numberFormat, bool style, const XLSCELLFORMAT* f) {
  std::string d;
  // Font index 4 does not exist in the file's numbering: the fourth font stored is 5.
  Put16(d, font >= 4 ? font + 1 : font);
  Put16(d, numberFormat);
  Put16(d, style ? 0xFFF5 : 0x0001);  // locked; a style format has no parent
  const int h = f ? f->horizontal : 0, v = f ? f->vertical : XLS_VALIGN_BOTTOM;
  const bool wrap = h == XLS_HALIGN_JUSTIFY || (f && f->wrap);
  d.push_back(static_cast<char>((h & 7) | (wrap ? 8 : 0) | ((v & 7) << 4)));
  d.push_back(static_cast<char>(f ? f->rotation : 0));
  d.push_back(0);
  d.push_back(static_cast<char>(style ? 0 : 0xFC));  // a cell format sets all its groups
  uint32_t b1 = 0, b2 = 0;
  unsigned fill = 0x20C0;  // automatic pattern colours 64 and 65
  if (f) {
    b1 = (f->borderLeft & 15) | ((f->borderRight & 15) << 4) | ((f->borderTop & 15) << 8) |
         ((f->borderBottom & 15) << 12);
    const uint32_t edge = 64;  // borders in the window text colour
    if (f->borderLeft) b1 |= edge << 16;
    if (f->borderRight) b1 |= edge << 23;
    if (f->borderTop) b2 |= edge;
    if (f->borderBottom) b2 |= edge << 7;
    b2 |= static_cast<uint32_t>(f->fillPattern & 63) << 26;
    fill = (f->patternColour & 127) | ((f->patternBackColour & 127) << 7);
  }
  Put32(d, b1);
  Put32(d, b2);
  Put16(d, fill);
  return d;
}

// The shared string table: the strings one after the other, continued in CONTINUE
// records wherever a record would pass its limit. A string split across two records
// repeats its option byte at the head of the continuation.
struct SharedStrings {
  std::vector<std::u16string> strings;
  std::map<std::u16string, uint32_t> index;
  uint32_t total = 0;

  uint32_t Add(const std::u16string& s) {
    ++total;
    auto [it, added] = index.emplace(s, static_cast<uint32_t>(strings.size()));
    if (added) strings.push_back(s);
    return it->second;
  }

  // Appends the SST and EXTSST records to the stream at its end.
  void Write(std::string& stream) const {
    std::vector<std::string> records;
    std::string cur;
    Put32(cur, total);
    Put32(cur, static_cast<uint32_t>(strings.size()));
    struct Mark { size_t record, offset; };
    std::vector<Mark> marks;
    const size_t bucket = std::max<size_t>(8, strings.size() / 128 + 1);
    for (size_t i = 0; i < strings.size(); ++i) {
      const std::u16string& s = strings[i];
      const bool c = Compressible(s);
      const size_t unit = c ? 1 : 2;
      // The head (count and option byte) and the first character stay together.
      if (cur.size() + 3 + unit > kMaxRecordData) { records.push_back(cur); cur.clear(); }
      if (i % bucket == 0) marks.push_back({records.size(), cur.size()});
      Put16(cur, static_cast<unsigned>(s.size()));
      cur.push_back(c ? 0 : 1);
      size_t at = 0;
      while (at < s.size()) {
        const size_t room = (kMaxRecordData - cur.size()) / unit;
        const size_t n = std::min(room, s.size() - at);
        PutChars(cur, s.substr(at, n), c);
        at += n;
        if (at < s.size()) {
          records.push_back(cur);
          cur.clear();
          cur.push_back(c ? 0 : 1);
        }
      }
    }
    records.push_back(cur);
    std::vector<size_t> starts;
    for (size_t r = 0; r < records.size(); ++r) {
      starts.push_back(stream.size());
      Record(stream, r == 0 ? 0x00FC : 0x003C, records[r]);
    }
    std::string ext;
    Put16(ext, static_cast<unsigned>(bucket));
    for (const Mark& m : marks) {
      Put32(ext, static_cast<uint32_t>(starts[m.record] + 4 + m.offset));
      Put16(ext, static_cast<unsigned>(4 + m.offset));
      Put16(ext, 0);
    }
    Record(stream, 0x00FF, ext);
  }
};

std::string Bof(unsigned kind) {
  std::string d;
  Put16(d, 0x0600);
  Put16(d, kind);
  Put16(d, 0x0DBB);
  Put16(d, 0x07CC);
  Put32(d, 0);
  Put32(d, 0x06);
  return d;
}

// The page set-up records: WSBOOL with its fit-to-page bit, and SETUP.
void PageSetupRecords(std::string& out, const PageSetup& p) {
  std::string wsbool;
  Put16(wsbool, 0x04C1 | (p.fitWide || p.fitTall ? 0x0100 : 0));
  Record(out, 0x0081, wsbool);
  std::string setup;
  Put16(setup, p.paper);
  Put16(setup, 100);  // scale
  Put16(setup, 1);    // first page number
  Put16(setup, p.fitWide);
  Put16(setup, p.fitTall);
  Put16(setup, p.landscape ? 0x0000 : 0x0002);  // fPortrait; the settings are valid
  Put16(setup, 600);
  Put16(setup, 600);
  const double margin = 0.5;  // header and footer margins in inches
  uint64_t bits = 0;
  std::memcpy(&bits, &margin, sizeof bits);
  for (int k = 0; k < 2; ++k) {
    Put32(setup, static_cast<uint32_t>(bits));
    Put32(setup, static_cast<uint32_t>(bits >> 32));
  }
  Put16(setup, 1);  // copies
  Record(out, 0x00A1, setup);
}

// Texts measured in the workbook's fonts as the spreadsheet programs lay them out (their
// Arial is the metric-compatible Liberation Sans our fonts map it to), in twips: each
// font is made with an em of as many pixels as it has twips.
class TextMeasure {
 public:
  TextMeasure() : dc_(CreateCompatibleDC(nullptr)) {}
  ~TextMeasure() {
    if (dc_) DeleteDC(dc_);
    for (const auto& [font, handle] : made_) DeleteObject(handle);
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  int Width(const Font& f, std::string_view text) {
    SIZE size{};
    if (!Select(f) || text.empty() ||
        !GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size))
      return 0;
    return size.cx;
  }
  // From one line's top to the next one's.
  int LineHeight(const Font& f) {
    TEXTMETRICA m{};
    if (!Select(f) || !GetTextMetricsA(dc_, &m)) return f.height * 6 / 5;
    return m.tmHeight + m.tmExternalLeading;
  }

 private:
  bool Select(const Font& f) {
    if (!dc_) return false;
    const auto key = std::make_tuple(f.face, f.height, f.weight);
    auto it = made_.find(key);
    if (it == made_.end()) {
      LOGFONTA lf{};
      lf.lfHeight = -f.height;
      lf.lfWeight = f.weight;
      lf.lfCharSet = EASTEUROPE_CHARSET;
      for (size_t i = 0; i < f.face.size() && i + 1 < sizeof lf.lfFaceName; ++i) {
        const int b = cp1250::FromUnicode(f.face[i]);
        lf.lfFaceName[i] = static_cast<char>(b < 0 ? '?' : b);
      }
      HFONT font = CreateFontIndirectA(&lf);
      if (!font) return false;
      it = made_.emplace(key, font).first;
    }
    return SelectObject(dc_, it->second) != nullptr;
  }

  HDC dc_;
  std::map<std::tuple<std::u16string, int, int>, HFONT> made_;
};

// What the readers keep free inside a cell on either side and above and below its text.
constexpr int kCellMarginTwips = 40;
// The height a reader gives a row that has no ROW record: one line of the standard font.
constexpr int kDefaultRowTwips = 255;
constexpr int kMaxRowTwips = 8190;

// The lines of a paragraph so far, and the width its last line holds (0 while empty).
struct LineFill {
  int lines = 1;
  int x = 0;
};

// Puts a word on the lines after a blank, or on a new line where it does not fit; a
// word longer than a line is broken where the line ends.
void PlaceWord(TextMeasure& measure, const Font& f, std::string_view word, int room, int blank, LineFill& fill) {
  const int w = measure.Width(f, word);
  if (fill.x > 0 && fill.x + blank + w <= room) {
    fill.x += blank + w;
    return;
  }
  if (fill.x > 0) {
    ++fill.lines;
    fill.x = 0;
  }
  if (w <= room) {
    fill.x = w;
    return;
  }
  for (size_t c = 0; c < word.size(); ++c) {
    const int cw = measure.Width(f, word.substr(c, 1));
    if (fill.x > 0 && fill.x + cw > room) {
      ++fill.lines;
      fill.x = 0;
    }
    fill.x += cw;
  }
}

// The lines a wrapping text takes in a line of `room` twips, broken at its blanks as
// the readers break it.
int WrappedLines(TextMeasure& measure, const Font& f, std::string_view text, int room) {
  const int blank = measure.Width(f, " ");
  int lines = 0;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(at, end - at);
    LineFill fill;
    for (size_t word = 0; word < paragraph.size();) {
      size_t wordEnd = paragraph.find(' ', word);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      if (wordEnd > word) PlaceWord(measure, f, paragraph.substr(word, wordEnd - word), room, blank, fill);
      word = wordEnd + 1;
    }
    lines += fill.lines;
    at = end + 1;
  }
  return lines;
}

// The height a wrapping or turned text needs in its row (0: the default height does);
// `width` is its column's width in twips.
int NeededRowHeight(TextMeasure& measure, const Font& f, const XLSCELLFORMAT& format, const std::string& text,
                    int width) {
  const int line = measure.LineHeight(f);
  if (format.rotation) {
    // Turned up to 90 degrees either way: the longest of its lines rises by its width's
    // sine, the lines side by side by their height's cosine.
    int longest = 0, lines = 0;
    for (size_t at = 0; at <= text.size(); ++lines) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      longest = std::max(longest, measure.Width(f, std::string_view(text).substr(at, end - at)));
      at = end + 1;
    }
    const double turn = (format.rotation <= 90 ? format.rotation : format.rotation - 90) * 3.14159265358979 / 180;
    const int height = static_cast<int>(std::ceil(longest * std::sin(turn) + lines * line * std::cos(turn))) +
                       2 * kCellMarginTwips;
    return height > kDefaultRowTwips ? height : 0;
  }
  const int lines = WrappedLines(measure, f, text, width - 2 * kCellMarginTwips);
  return lines < 2 ? 0 : lines * line + 2 * kCellMarginTwips;
}

std::string SheetStream(const XlsWorkbook& b, const Sheet& s, const std::vector<uint32_t>& sst, size_t& next) {
  std::string out;
  Record(out, 0x0809, Bof(0x0010));
  if (s.page.given) PageSetupRecords(out, s.page);
  int rowFirst = 0, rowLast = 0, colFirst = 0, colLast = 0;
  if (!s.cells.empty()) {
    rowFirst = s.cells.begin()->first.first;
    rowLast = s.cells.rbegin()->first.first + 1;
    colFirst = kMaxColumns;
    for (const auto& [at, cell] : s.cells) {
      colFirst = std::min(colFirst, at.second);
      colLast = std::max(colLast, at.second + 1);
    }
  }
  std::string dim;
  Put32(dim, rowFirst);
  Put32(dim, rowLast);
  Put16(dim, colFirst);
  Put16(dim, colLast);
  Put16(dim, 0);
  Record(out, 0x0200, dim);
  for (const auto& [column, width] : s.widths) {
    std::string ci;
    Put16(ci, column);
    Put16(ci, column);
    Put16(ci, width);
    Put16(ci, kStyleFormats - 1);
    Put16(ci, 0);
    Put16(ci, 0);
    Record(out, 0x007D, ci);
  }
  // Rows whose wrapping texts take several lines, or whose turned texts rise higher than
  // a line, are as tall as their tallest cell: the readers do not raise a row by
  // themselves. A column's width counts in the standard font's digit width.
  TextMeasure measure;
  const int digit = std::max(1, measure.Width(kStandardFont, "0"));
  std::map<int, int> heights;  // row -> height in twips
  for (const auto& [at, cell] : s.cells) {
    if (!cell.hasText || cell.format < kStyleFormats) continue;
    const XLSCELLFORMAT& f = b.formats[static_cast<size_t>(cell.format - kStyleFormats)];
    if (f.horizontal != XLS_HALIGN_JUSTIFY && !f.wrap && !f.rotation) continue;
    const auto width = s.widths.find(at.second);
    const int units = width == s.widths.end() ? kDefaultColumnWidth : width->second;
    const int needed = NeededRowHeight(measure, b.fonts[static_cast<size_t>(f.font)], f, cell.bytes,
                                       static_cast<int>(static_cast<int64_t>(units) * digit / 256));
    if (needed == 0) continue;
    int& h = heights[at.first];
    h = std::max(h, std::min(kMaxRowTwips, needed));
  }
  for (const auto& [row, height] : heights) {
    std::string r;
    Put16(r, row);
    Put16(r, 0);
    Put16(r, kMaxColumns);
    Put16(r, height);
    Put16(r, 0);
    Put16(r, 0);
    Put16(r, 0x0140);  // the height is the row's own (fUnsynced), and the bit always set
    Put16(r, 0x000F);
    Record(out, 0x0208, r);
  }
  for (const auto& [at, cell] : s.cells) {
    std::string c;
    Put16(c, at.first);
    Put16(c, at.second);
    Put16(c, cell.format);
    if (cell.hasText) {
      Put32(c, sst[next++]);
      Record(out, 0x00FD, c);
    } else if (cell.value == CellValue::kNumber) {
      uint64_t bits = 0;
      std::memcpy(&bits, &cell.number, sizeof bits);
      Put32(c, static_cast<uint32_t>(bits));
      Put32(c, static_cast<uint32_t>(bits >> 32));
      Record(out, 0x0203, c);
    } else if (cell.value == CellValue::kInteger) {
      // The 30 high bits hold the integer, bit 1 marks it as one, bit 0 (times 100) clear.
      Put32(c, (static_cast<uint32_t>(cell.integer) << 2) | 2u);
      Record(out, 0x027E, c);
    } else {
      Record(out, 0x0201, c);
    }
  }
  std::string w2;
  Put16(w2, 0x06B6);  // grid, headers, zeros, outline symbols; the first sheet shown
  Put16(w2, 0);
  Put16(w2, 0);
  Put32(w2, 64);
  Put16(w2, 0);
  Put16(w2, 0);
  Put32(w2, 0);
  Record(out, 0x023E, w2);
  Record(out, 0x000A, "");
  return out;
}

std::string WorkbookStream(const XlsWorkbook& b) {
  SharedStrings strings;
  std::vector<uint32_t> sst;
  for (const Sheet& s : b.sheets)
    for (const auto& [at, cell] : s.cells)
      if (cell.hasText) sst.push_back(strings.Add(cell.text));

  std::string g;
  Record(g, 0x0809, Bof(0x0005));
  std::string cp;
  Put16(cp, 1200);
  Record(g, 0x0042, cp);
  std::string w1;
  for (unsigned v : {0x0168u, 0x001Eu, 0x3A98u, 0x2328u, 0x0038u, 0u, 0u, 1u, 0x0258u}) Put16(w1, v);
  Record(g, 0x003D, w1);
  for (int k = 0; k < 4; ++k) Record(g, 0x0031, FontRecord(kStandardFont));
  for (const Font& f : b.fonts) Record(g, 0x0031, FontRecord(f));
  for (const auto& [index, text] : b.numberFormats) {
    std::string d;
    Put16(d, index);
    d += UnicodeString(Wide(text.c_str()), false);
    Record(g, 0x041E, d);
  }
  for (int k = 0; k < kStyleFormats - 1; ++k) Record(g, 0x00E0, XfRecord(0, 0, true, nullptr));
  Record(g, 0x00E0, XfRecord(0, 0, false, nullptr));
  for (const XLSCELLFORMAT& f : b.formats) Record(g, 0x00E0, XfRecord(4 + f.font, f.numberFormat, false, &f));
  std::string style;
  Put16(style, 0x8000);
  style.push_back(0);  // Normal
  style.push_back(static_cast<char>(0xFF));
  Record(g, 0x0293, style);
  std::vector<size_t> sheetPos;
  for (const Sheet& s : b.sheets) {
    sheetPos.push_back(g.size() + 4);
    std::string bs;
    Put32(bs, 0);  // set below, once the globals' length is known
    bs.push_back(0);
    bs.push_back(0);
    bs += UnicodeString(s.name, true);
    Record(g, 0x0085, bs);
  }
  strings.Write(g);
  Record(g, 0x000A, "");

  size_t next = 0;
  std::string out = g;
  for (size_t i = 0; i < b.sheets.size(); ++i) {
    le::PutU32(&out[sheetPos[i]], static_cast<uint32_t>(out.size()));
    out += SheetStream(b, b.sheets[i], sst, next);
  }
  return out;
}

// The SummaryInformation property set: one section of the summary format, its texts in
// code page 1250 (the code page property says so).
std::string SummaryInformation(const std::string& title, const std::string& author) {
  struct Property {
    uint32_t id;
    std::string value;  // the serialised type and value
  };
  std::vector<Property> props;
  std::string codePage;
  Put32(codePage, 0x0002);  // VT_I2
  Put16(codePage, 1250);
  Put16(codePage, 0);
  props.push_back({1, codePage});
  auto text = [&](uint32_t id, const std::string& value) {
    if (value.empty()) return;
    std::string v;
    Put32(v, 0x001E);  // VT_LPSTR
    Put32(v, static_cast<uint32_t>(value.size() + 1));
    v += value;
    v.push_back('\0');
    while (v.size() % 4) v.push_back('\0');
    props.push_back({id, v});
  };
  text(2, title);    // PIDSI_TITLE
  text(4, author);   // PIDSI_AUTHOR
  text(18, "TarvoCAD VOLMARK");  // PIDSI_APPNAME
  std::string section;
  const uint32_t head = 8 + 8 * static_cast<uint32_t>(props.size());
  uint32_t offset = head;
  std::string index, body;
  for (const Property& p : props) {
    Put32(index, p.id);
    Put32(index, offset);
    body += p.value;
    offset += static_cast<uint32_t>(p.value.size());
  }
  Put32(section, offset);
  Put32(section, static_cast<uint32_t>(props.size()));
  section += index + body;
  std::string out;
  Put16(out, 0xFFFE);
  Put16(out, 0);
  Put32(out, 0x00020006);  // written on Windows NT 6.2
  out.append(16, '\0');    // no class
  Put32(out, 1);
  static const unsigned char kSummaryFormat[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                                   0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
  out.append(reinterpret_cast<const char*>(kSummaryFormat), 16);
  Put32(out, 48);
  return out + section;
}

}  // namespace

HXLSBOOK XlsWorkbookNew(int sheets) {
  if (sheets < 1 || sheets > 255) return nullptr;
  auto* b = new XlsWorkbook;
  for (int i = 0; i < sheets; ++i) b->sheets.push_back(Sheet{Wide(("Sheet" + std::to_string(i + 1)).c_str()), {}, {}, {}});
  return b;
}

BOOL XlsSheetRename(HXLSBOOK book, int sheet, LPCSTR name) {
  if (!book || !name || sheet < 0 || sheet >= static_cast<int>(book->sheets.size())) return FALSE;
  const size_t n = std::strlen(name);
  if (n == 0 || n > 31 || std::strpbrk(name, ":\\/?*[]")) return FALSE;
  book->sheets[sheet].name = Wide(name);
  return TRUE;
}

BOOL XlsColumnWidthSet(HXLSBOOK book, int sheet, int column, int width) {
  if (!ValidAddress(book, sheet, 0, column) || width < 0 || width > 0xFFFF) return FALSE;
  book->sheets[sheet].widths[column] = width;
  return TRUE;
}

BOOL XlsCellTextSet(HXLSBOOK book, int sheet, int row, int column, LPCSTR text) {
  if (!text || std::strlen(text) > 32767) return FALSE;
  Cell* c = CellAt(book, sheet, row, column);
  if (!c) return FALSE;
  c->hasText = true;
  c->bytes = text;
  c->text = Wide(text);
  c->value = CellValue::kText;
  return TRUE;
}

BOOL XlsCellNumberSet(HXLSBOOK book, int sheet, int row, int column, double value) {
  Cell* c = CellAt(book, sheet, row, column);
  if (!c) return FALSE;
  c->hasText = false;
  c->text.clear();
  c->bytes.clear();
  c->value = CellValue::kNumber;
  c->number = value;
  return TRUE;
}

BOOL XlsCellIntegerSet(HXLSBOOK book, int sheet, int row, int column, int value) {
  if (value < -536870912 || value > 536870911) return FALSE;
  Cell* c = CellAt(book, sheet, row, column);
  if (!c) return FALSE;
  c->hasText = false;
  c->text.clear();
  c->bytes.clear();
  c->value = CellValue::kInteger;
  c->integer = value;
  return TRUE;
}

BOOL XlsCellFormatSet(HXLSBOOK book, int sheet, int row, int column, int format) {
  if (!book || format < 0 || format >= static_cast<int>(book->formats.size())) return FALSE;
  Cell* c = CellAt(book, sheet, row, column);
  if (!c) return FALSE;
  c->format = kStyleFormats + format;
  return TRUE;
}

int XlsFontAdd(HXLSBOOK book, LPCWSTR face, int height, int weight, int colour) {
  if (!book || !face || height < 20 || height > 8191 || weight < 100 || weight > 1000 || colour < 0 ||
      colour > 0x7FFF)
    return -1;
  Font f{face, height, weight, colour};
  if (f.face.empty() || f.face.size() > 31) return -1;
  for (size_t i = 0; i < book->fonts.size(); ++i)
    if (book->fonts[i] == f) return static_cast<int>(i);
  if (book->fonts.size() >= 500) return -1;
  book->fonts.push_back(f);
  return static_cast<int>(book->fonts.size() - 1);
}

int XlsNumberFormatAdd(HXLSBOOK book, LPCSTR format) {
  if (!book || !format || !*format || std::strlen(format) > 255) return -1;
  static const std::pair<int, const char*> builtIn[] = {
      {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"}, {49, "@"}};
  for (const auto& [index, text] : builtIn)
    if (std::strcmp(format, text) == 0) return index;
  for (const auto& [index, text] : book->numberFormats)
    if (text == format) return index;
  const int index = kFirstCustomNumberFormat + static_cast<int>(book->numberFormats.size());
  if (index > 0xFFFF) return -1;
  book->numberFormats.emplace_back(index, format);
  return index;
}

int XlsCellFormatAdd(HXLSBOOK book, const XLSCELLFORMAT* format) {
  if (!book || !format) return -1;
  const XLSCELLFORMAT& f = *format;
  auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (!in(f.font, 0, static_cast<int>(book->fonts.size()) - 1) || !in(f.numberFormat, 0, 0xFFFF) ||
      !in(f.horizontal, 0, 6) || !in(f.vertical, 0, 3) || !in(f.borderLeft, 0, 13) || !in(f.borderRight, 0, 13) ||
      !in(f.borderTop, 0, 13) || !in(f.borderBottom, 0, 13) || !in(f.fillPattern, 0, 18) ||
      !in(f.patternColour, 0, 127) || !in(f.patternBackColour, 0, 127) || !in(f.rotation, 0, 180) ||
      !in(f.wrap, 0, 1))
    return -1;
  for (size_t i = 0; i < book->formats.size(); ++i)
    if (SameFormat(book->formats[i], f)) return static_cast<int>(i);
  if (book->formats.size() >= 4000 - kStyleFormats) return -1;
  book->formats.push_back(f);
  return static_cast<int>(book->formats.size() - 1);
}

BOOL XlsDocumentInfoSet(HXLSBOOK book, LPCSTR title, LPCSTR author) {
  if (!book || (title && std::strlen(title) > 255) || (author && std::strlen(author) > 255)) return FALSE;
  book->title = title ? title : "";
  book->author = author ? author : "";
  return TRUE;
}

BOOL XlsPageSetupSet(HXLSBOOK book, int sheet, int paper, BOOL landscape, int fitWide, int fitTall) {
  if (!book || sheet < 0 || sheet >= static_cast<int>(book->sheets.size()) || paper < 1 || paper > 0xFFFF ||
      fitWide < 0 || fitWide > 0x7FFF || fitTall < 0 || fitTall > 0x7FFF)
    return FALSE;
  book->sheets[static_cast<size_t>(sheet)].page = PageSetup{true, paper, landscape != FALSE, fitWide, fitTall};
  return TRUE;
}

BOOL XlsWorkbookSave(HXLSBOOK book, LPCSTR windowsPath) {
  if (!book || !windowsPath) return FALSE;
  const std::string stream = WorkbookStream(*book);
  HCOMPOUND file = CompoundFileCreate();
  BOOL ok = CompoundFileAddStream(file, "Workbook", stream.data(), static_cast<DWORD>(stream.size()));
  if (ok && (!book->title.empty() || !book->author.empty())) {
    const std::string summary = SummaryInformation(book->title, book->author);
    ok = CompoundFileAddStream(file, "\x05SummaryInformation", summary.data(), static_cast<DWORD>(summary.size()));
  }
  if (ok) ok = CompoundFileSave(file, windowsPath);
  CompoundFileClose(file);
  return ok;
}

void XlsWorkbookClose(HXLSBOOK book) { delete book; }

DWORD XlsPaletteColour(int index) { return index >= 8 && index < 64 ? kPalette[index - 8] : 0; }
