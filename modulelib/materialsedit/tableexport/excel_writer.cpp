// The Excel form of the materials list: one worksheet built in the module's workbook
// with a caption row, the item rows and the totals row, every cell with the format its
// slot and place in the row give it (font, number format, alignment, fill, borders).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "stores/field_database.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/tableexport/table_export.h"
#include "win32_excel.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int kHeavyLeft = 1, kHeavyRight = 2;
constexpr double kWidthUnit = 130.78;
constexpr int kSheet = 0;

const MaterialsListFile& List() { return MaterialsList().list; }

// The group separators: a plain space after the first "#" of the positive part and
// before the last "##0" of the negative part, no-break spaces elsewhere.
std::string NumberFormat(bool decimals) {
  const std::string nbsp = "\xA0";
  const std::string digits = decimals ? "##0.00" : "##0";
  return "# ###" + nbsp + digits + ";[RED]-#" + nbsp + "### " + digits;
}

int Font(HXLSBOOK book, bool bold) {
  const MaterialsListFile& list = List();
  std::u16string face;
  for (size_t i = 0; i < sizeof list.excelFont && list.excelFont[i] && face.size() < 31; ++i)
    face.push_back(cp1250::kToUnicode[static_cast<uint8_t>(list.excelFont[i])]);
  if (face.empty()) face = u"Arial";
  const int height = list.excelFontSize > 0 ? list.excelFontSize * 20 : 200;
  return XlsFontAdd(book, reinterpret_cast<LPCWSTR>(face.c_str()), height, bold ? 700 : 400, XLS_COLOUR_AUTO_FONT);
}

void Fill(XLSCELLFORMAT& f, int32_t index) {
  f.patternBackColour = XLS_COLOUR_AUTO_BACKGROUND;
  if (index < 0) {
    f.fillPattern = XLS_FILL_NONE;
    f.patternColour = XLS_COLOUR_AUTO_PATTERN;
    return;
  }
  f.fillPattern = XLS_FILL_SOLID;
  f.patternColour = index + 8;
}

void Borders(XLSCELLFORMAT& f, int left, int right, int top, int bottom, int edges) {
  if (!List().excelBorders) return;
  f.borderLeft = (edges & kHeavyLeft) ? XLS_BORDER_MEDIUM : left;
  f.borderRight = (edges & kHeavyRight) ? XLS_BORDER_MEDIUM : right;
  f.borderTop = top;
  f.borderBottom = bottom;
}

void Apply(HXLSBOOK book, int row, int column, XLSCELLFORMAT& f) {
  const int format = XlsCellFormatAdd(book, &f);
  if (format >= 0) XlsCellFormatSet(book, kSheet, row, column, format);
}

XLSCELLFORMAT Base(HXLSBOOK book, bool bold, const char* numberFormat, int horizontal, int vertical) {
  XLSCELLFORMAT f{};
  f.font = Font(book, bold);
  f.numberFormat = XlsNumberFormatAdd(book, numberFormat);
  f.horizontal = horizontal;
  f.vertical = vertical;
  Fill(f, -1);
  return f;
}

void ExcelHeaderCellFormat(HXLSBOOK book, int row, int column, int vertical) {
  XLSCELLFORMAT f = Base(book, true, "@", XLS_HALIGN_CENTER, XLS_VALIGN_CENTER);
  f.rotation = vertical ? 90 : 0;
  // A level caption wider than its column goes on in the next line rather than being
  // cut at the column's edges, which its filled neighbours hold.
  f.wrap = vertical ? 0 : 1;
  Fill(f, List().excelHeadingColour);
  Borders(f, XLS_BORDER_MEDIUM, XLS_BORDER_MEDIUM, XLS_BORDER_MEDIUM, XLS_BORDER_MEDIUM, 0);
  Apply(book, row, column, f);
}

void ExcelTextCellFormat(HXLSBOOK book, int row, int column, bool centre, int edges, int32_t fill) {
  XLSCELLFORMAT f = Base(book, false, "@", centre ? XLS_HALIGN_CENTER : XLS_HALIGN_JUSTIFY, XLS_VALIGN_CENTER);
  Fill(f, fill);
  Borders(f, XLS_BORDER_THIN, XLS_BORDER_THIN, XLS_BORDER_THIN, XLS_BORDER_THIN, edges);
  Apply(book, row, column, f);
}

void ExcelNumberCellFormat(HXLSBOOK book, int row, int column, bool decimals, int edges, int32_t fill) {
  XLSCELLFORMAT f = Base(book, false, NumberFormat(decimals).c_str(), XLS_HALIGN_CENTER, XLS_VALIGN_CENTER);
  Fill(f, fill);
  Borders(f, XLS_BORDER_THIN, XLS_BORDER_THIN, XLS_BORDER_THIN, XLS_BORDER_THIN, edges);
  Apply(book, row, column, f);
}

void ExcelTotalCellFormat(HXLSBOOK book, int row, int column, bool bold, bool integer, bool decimal, int edges) {
  if (!bold) {
    XLSCELLFORMAT f = Base(book, false, "General", XLS_HALIGN_GENERAL, XLS_VALIGN_BOTTOM);
    if (List().excelBorders) f.borderTop = XLS_BORDER_MEDIUM;
    Apply(book, row, column, f);
    return;
  }
  const bool number = integer || decimal;
  XLSCELLFORMAT f = Base(book, true, number ? NumberFormat(!integer).c_str() : "@",
                         number ? XLS_HALIGN_CENTER : XLS_HALIGN_LEFT, XLS_VALIGN_CENTER);
  Fill(f, List().excelSumColour);
  const int side = number ? XLS_BORDER_THIN : XLS_BORDER_NONE;
  Borders(f, side, side, XLS_BORDER_MEDIUM, XLS_BORDER_MEDIUM, edges);
  Apply(book, row, column, f);
}

void TextSet(HXLSBOOK book, int row, int column, const std::string& text) { XlsCellTextSet(book, kSheet, row, column, text.c_str()); }

// A value above 0 with a fraction as a decimal number, without one as an integer, else
// a blank text; `format` gives the cell its format by which of the three it is.
template <class Format>
void NumberCell(HXLSBOOK book, int row, int column, double value, Format format) {
  if (value > 0 && value > std::floor(value)) {
    XlsCellNumberSet(book, kSheet, row, column, value);
    format(false, true);
  } else if (value > 0) {
    const double whole = std::floor(value);
    if (whole <= 536870911) XlsCellIntegerSet(book, kSheet, row, column, static_cast<int>(whole));
    else XlsCellNumberSet(book, kSheet, row, column, whole);
    format(true, false);
  } else {
    TextSet(book, row, column, " ");
    format(true, false);
  }
}

// Header line 1, the list's title.
std::string ListTitle() {
  std::string name(List().title, strnlen(List().title, sizeof List().title));
  return name.empty() ? std::string("Anyagkiírás"_cp.c_str()) : name;
}

// The title as the sheet's name, within what a sheet name may hold.
std::string SheetName() {
  std::string name = ListTitle();
  if (name.size() > 31) name.resize(31);
  for (char& c : name)
    if (std::strchr(":\\/?*[]", c)) c = '_';
  return name;
}

int32_t SlotFill(int slot) { return List().excelColumnColour[slot - 1]; }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void DocumentInfoSet(HXLSBOOK book) {
  const FieldProjectState& project = FieldProject();
  std::string title = ListTitle();
  const std::string name = Bounded(project.projectName, sizeof project.projectName);
  if (!name.empty()) title += " - " + name;
  std::string author;
  if (const Ell* ell = ModuleEll()) {
    const EllIdentification& who = ell->Identification;
    author = Bounded(who.FirstDesigner, sizeof who.FirstDesigner);
    if (author.empty()) author = Bounded(who.UserName, sizeof who.UserName);
  }
  XlsDocumentInfoSet(book, title.substr(0, 255).c_str(), author.c_str());
}

}  // namespace

int ExcelHeaderWrite(TableExportRun& run) {
  if (run.book) XlsWorkbookClose(run.book);
  run.book = XlsWorkbookNew(1);
  const HXLSBOOK book = run.book;
  XlsSheetRename(run.book, kSheet, SheetName().c_str());
  // Printed as a designer expects an estimate: A4 landscape, every column on one page's
  // width; the document names its project and its designer.
  XlsPageSetupSet(run.book, kSheet, 9, TRUE, 1, 0);
  DocumentInfoSet(run.book);
  const MaterialsListFile& list = List();
  auto column = [&](int slot, const std::string& caption) {
    const int c = run.columns++;
    const int width = static_cast<int>(list.excelColumnWidth[slot - 1] * kWidthUnit) & 0xFFFF;
    XlsColumnWidthSet(run.book, kSheet, c, width);
    ExcelHeaderCellFormat(book, 0, c, list.excelColumnVertical[slot - 1]);
    TextSet(book, 0, c, caption);
  };
  for (int slot = 1; slot <= kExportSlots; ++slot) {
    if (!SlotPresent(slot)) continue;
    if (slot == kSlotQuantities) {
      for (int t = 0; t < TableColumnCount(); ++t) column(slot, TableColumnCaption(t));
      continue;
    }
    column(slot, SlotCaption(slot));
  }
  return 0;
}

int ExcelItemRowWrite(TableExportRun& run, const ExportRow& row) {
  const HXLSBOOK book = run.book;
  const int r = run.rows;
  int c = 0;
  const std::vector<double> quantities = ItemColumnQuantities(row);
  const double total = ItemRowTotal(quantities);
  const double unitPrice = row.cost->values[0], unitTime = row.cost->values[1];
  const bool number = SlotPresent(kSlotNumber), material = SlotPresent(kSlotMaterialNumber);
  auto last = [&](int column) { return column == run.columns - 1 ? kHeavyRight : 0; };
  auto text = [&](int slot, bool centre, int edges, const std::string& value) {
    ExcelTextCellFormat(book, r, c, centre, edges, SlotFill(slot));
    TextSet(book, r, c, value);
    ++c;
  };
  auto value = [&](int slot, double v, int edges) {
    const int column = c;
    NumberCell(book, r, column, v, [&](bool, bool decimals) {
      ExcelNumberCellFormat(book, r, column, decimals, edges, SlotFill(slot));
    });
    ++c;
  };
  if (number) text(kSlotNumber, true, kHeavyLeft, std::to_string(run.rows));
  if (material) text(kSlotMaterialNumber, false, number ? 0 : kHeavyLeft, row.materialNumber);
  text(kSlotName, false, number || material ? 0 : kHeavyLeft, row.name);
  text(kSlotType, false, 0, row.type);
  if (SlotPresent(kSlotMaker))
    text(kSlotMaker, false, 0, std::string(row.cost->text33, strnlen(row.cost->text33, sizeof row.cost->text33)));
  const int columns = TableColumnCount();
  for (int t = 0; t < columns; ++t) {
    const int edges = (t == 0 ? kHeavyLeft : 0) | (t == columns - 1 ? kHeavyRight : 0) | last(c);
    value(kSlotQuantities, quantities[static_cast<size_t>(t)], edges);
  }
  if (SlotPresent(kSlotTotal)) value(kSlotTotal, total, kHeavyLeft | kHeavyRight);
  bool first = !SlotPresent(kSlotTotal);
  const struct { int slot; double v; } money[] = {{kSlotUnitPrice, unitPrice},
                                                  {kSlotPriceTotal, unitPrice * total},
                                                  {kSlotUnitTime, unitTime},
                                                  {kSlotTimeTotal, unitTime * total}};
  for (const auto& m : money) {
    if (!SlotPresent(m.slot)) continue;
    value(m.slot, m.v, (first ? kHeavyLeft : 0) | last(c));
    first = false;
    if (m.slot == kSlotPriceTotal) run.priceTotal += m.v;
    if (m.slot == kSlotTimeTotal) run.timeTotal += m.v;
  }
  if (SlotPresent(kSlotComment)) {
    bool none = true;
    for (int slot = kSlotTotal; slot <= kSlotTimeTotal; ++slot) none = none && !SlotPresent(slot);
    ExcelTextCellFormat(book, r, c, false, kHeavyRight | (none ? kHeavyLeft : 0), SlotFill(kSlotComment));
    ++c;
  }
  return 0;
}

int ExcelTotalsWrite(TableExportRun& run, const char* caption) {
  const HXLSBOOK book = run.book;
  const int r = run.rows;
  const bool bold = SlotPresent(kSlotPriceTotal) || SlotPresent(kSlotTimeTotal);
  int c = 0;
  auto last = [&](int column) { return column == run.columns - 1 ? kHeavyRight : 0; };
  auto text = [&](int edges, const char* value) {
    ExcelTotalCellFormat(book, r, c, bold, false, false, edges);
    if (value) TextSet(book, r, c, value);
    ++c;
  };
  auto grand = [&](double v) {
    const int column = c;
    NumberCell(book, r, column, v, [&](bool integer, bool decimal) {
      ExcelTotalCellFormat(book, r, column, true, integer, decimal, last(column));
    });
    ++c;
  };
  const bool number = SlotPresent(kSlotNumber), material = SlotPresent(kSlotMaterialNumber);
  if (number) text(kHeavyLeft, nullptr);
  if (material) text(number ? 0 : kHeavyLeft, bold ? caption : nullptr);
  text(number || material ? 0 : kHeavyLeft, bold && !material ? caption : nullptr);
  text(0, nullptr);
  if (SlotPresent(kSlotMaker)) text(0, nullptr);
  for (int t = 0; t < TableColumnCount(); ++t) text(0, nullptr);
  if (SlotPresent(kSlotTotal)) text(0, nullptr);
  if (SlotPresent(kSlotUnitPrice)) text(0, nullptr);
  if (SlotPresent(kSlotPriceTotal)) grand(run.priceTotal);
  if (SlotPresent(kSlotUnitTime)) text(last(c), nullptr);
  if (SlotPresent(kSlotTimeTotal)) grand(run.timeTotal);
  if (SlotPresent(kSlotComment)) text(kHeavyRight, nullptr);
  return 0;
}

}  // namespace materialsedit
