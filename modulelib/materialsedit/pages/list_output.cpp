// The list output engine and the fixed-width text list.
#include "materialsedit/pages/list_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "list_pages.h"
#include "materialsedit/materials_list_file.h"
#include "stores/catalogue_records.h"
#include "stores/project_data.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int32_t kGostBit = 0x10000;
constexpr int kCommentLength = 756;
constexpr int kCommentBreakLimit = 754;
constexpr int kWrapLine = 41;
constexpr int kWrapSlotsUsed = 39;
constexpr char kEmptyCommentLine = 7;
constexpr int kConnectedElements = 12;
constexpr char kProductLine[] = "TarvoCAD VOLMARK V10.1";

bool g_labelsLoaded = false;

void ItemLabelsLoad() {
  ListTexts& t = ListTextsOf();
  const ListTextSlot slots[] = {
      {82, t.makerLabel, sizeof t.makerLabel, "Gyártó/Forgalmazó=        "},
      {83, t.quantityLabel, sizeof t.quantityLabel, " Mennyiség=     "},
      {84, t.mountingLabel, sizeof t.mountingLabel, "Szerelendő=     "},
      {85, t.priceLabel, sizeof t.priceLabel, "Egységár=      "},
      {86, t.mountingPriceLabel, sizeof t.mountingPriceLabel, "Szerelés=      "},
  };
  for (const ListTextSlot& s : slots) ListTextTake(s);
  g_labelsLoaded = true;
}

ListOutputState& Out() { return ListOutput(); }

bool Paged() { return Out().linesPerPage < kListNotPaged; }

bool TextFileOpen() { return Out().textFile != INVALID_HANDLE_VALUE && Out().textFile != nullptr; }

bool DbfOpen() {
  const ListOutputState& o = Out();
  return o.dbfWriter && o.dbfFile != INVALID_HANDLE_VALUE && o.dbfFile != nullptr;
}

bool HtmlOn() { return Out().html && Out().htmlWriter; }

const ListFileWriter* FileWriter() {
  if (DbfOpen()) return Out().dbfWriter;
  if (HtmlOn()) return Out().htmlWriter;
  return nullptr;
}

const ListSpecificationWriter* Specification() { return Out().specification; }

void FileBytes(const char* data, size_t size) {
  if (!TextFileOpen() || size == 0) return;
  if (FileBeside* file = Out().textBeside) {
    if (!file->Write(data, size)) WorkerKeepRunningSet(0);
    return;
  }
  DWORD written = 0;
  WriteFile(Out().textFile, data, static_cast<DWORD>(size), &written, nullptr);
}

// Puts `text` into the line buffer at `column`; what passes the line's end is cut.
void LineBlanksTo(int column);

void LinePut(int column, const char* text) {
  LineBlanksTo(column);
  char* line = Out().line;
  const int width = Out().lineWidth;
  for (int i = 0; text[i] && column + i < width; ++i) line[column + i] = text[i];
}

void LineBlanksTo(int column) {
  char* line = Out().line;
  const int width = Out().lineWidth;
  for (int i = static_cast<int>(std::strlen(line)); i < column && i < width; ++i) line[i] = ' ';
}

void LineAppend(const char* text) { LinePut(static_cast<int>(std::strlen(Out().line)), text); }

void WriteLine(const std::string& text) {
  ListLineClear();
  LinePut(0, text.c_str());
  ListLineWrite(1);
}

void BlankLine() {
  ListLineClear();
  ListLineWrite(1);
}

void Rule(int32_t lines = 1) {
  ListLineFill('_');
  ListLineWrite(lines);
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

int32_t LinesLeft() { return Out().linesPerPage - 3 - Out().lineCount; }

void PageBreak() {
  ListPageFooter();
  ListPageHeader();
}

const char* CollectionModeText(int32_t mode) {
  const ListTexts& t = ListTextsOf();
  if (mode == 0) return t.modeTexts[0];
  if (mode == 1) return t.modeTexts[1];
  return t.modeTexts[2];
}

std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string Whole(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%8i  ", static_cast<int>(value));
  return text;
}

// A price line: the label 30 columns in, the unit price and, unless left out, the row's
// amount, four blanks after each. The table's labels fill 15 columns, which would push the
// amount past the end of the line and cut its last figures (2.25 would read 2): the blanks
// before the amount then shrink, to one at the least, so that it keeps every figure.
void PriceLine(const char* label, double unitPrice, const double* amount) {
  std::string line = std::string(30, ' ') + label + Formatted("%10.2f", unitPrice);
  if (amount) {
    const std::string figures = Formatted("%14.2f", *amount);
    const int room = Out().lineWidth - static_cast<int>(line.size() + figures.size());
    line += std::string(static_cast<size_t>(std::clamp(room, 1, 4)), ' ') + figures;
  }
  WriteLine(line + "    ");
}

void TextItemLines(const char* name, const CostDataRecord& cost) {
  ListOutputState& o = Out();
  const ListItemState& item = ListItem();
  const ListTexts& t = ListTextsOf();
  const std::string unit = Text(cost.unit, sizeof cost.unit);
  BlankLine();
  std::string named(1, ' ');
  named.append(name, strnlen(name, 15));
  WriteLine(named);
  const CommentWrap& wrap = ListCommentWrap();
  for (int i = 0; i < wrap.filled; ++i) {
    const auto first = static_cast<unsigned char>(wrap.slots[i][0]);
    if (first < 32) BlankLine();
    else WriteLine(std::string(10, ' ') + Text(wrap.slots[i], kCommentSlotSize));
  }
  if (o.showMaker) WriteLine(std::string(15, ' ') + t.makerLabel + Text(cost.text33, sizeof cost.text33));
  const bool database = o.collectionMode == 3;
  const bool shown = item.listed > 0 && item.quantity > 0;
  if (shown && !database) WriteLine(std::string(10, ' ') + t.quantityLabel + Whole(item.quantity) + unit);
  if (item.quantity != item.mounting) WriteLine(std::string(10, ' ') + t.mountingLabel + Whole(item.mounting) + unit);
  if (!o.costEstimate) return;
  const double price = cost.values[0], mountingPrice = cost.values[1];
  const double amount = price * item.quantity, mountingAmount = mountingPrice * item.mounting;
  o.materialTotal += amount;
  o.mountingTotal += mountingAmount;
  if (shown && (!database || price > 0)) PriceLine(t.priceLabel, price, database ? nullptr : &amount);
  if (!database || mountingPrice > 0)
    PriceLine(t.mountingPriceLabel, mountingPrice, database ? nullptr : &mountingAmount);
}

void ConnectedElementLines(const CostDataRecord& cost) {
  for (int i = 0; i < kConnectedElements && cost.rowValue[i] > 0; ++i) {
    if (i == 0) WriteLine(std::string(" ") + ListTextsOf().connectedLabel);
    ListLineClear();
    LinePut(3, Text(cost.rowCode[i], sizeof cost.rowCode[i]).c_str());
    LineBlanksTo(19);
    LinePut(19, Text(cost.rowText[i], sizeof cost.rowText[i]).c_str());
    LineBlanksTo(61);
    LinePut(61, (Formatted("%7.2f", cost.rowValue[i]) + (cost.rowNumber[i] > 0 ? "*" : "")).c_str());
    LineBlanksTo(71);
    ListLineWrite(1);
  }
}

}  // namespace

ListOutputState& ListOutput() {
  static ListOutputState state;
  return state;
}

void ListOutputReset() {
  ListOutputState& o = ListOutput();
  o.pageCount = 0;
  o.lineCount = -1;
  o.groupTitle[0] = 0;
  o.groupWritten = 0;
  o.lineWidth = kListLineLength;
  o.pageHeader = nullptr;
  o.pageFooter = nullptr;
}

void ListOutputOptionsTake(const MaterialsListFile& list) {
  ListOutputState& o = ListOutput();
  o.collectionMode = list.CollectionMode;
  o.showMaker = list.showMaker;
  o.costEstimate = list.CostEstimate;
}

void ListLineWidthSet(int32_t width) {
  ListOutputState& o = ListOutput();
  o.lineWidth = width < 1 ? 1 : width > kListLineMost ? kListLineMost : width;
  o.line[o.lineWidth] = 0;
}

ListItemState& ListItem() {
  static ListItemState item;
  return item;
}

void ListLineClear() { std::memset(Out().line, 0, sizeof Out().line); }

void ListLineFill(char character) {
  ListLineClear();
  std::memset(Out().line, character, static_cast<size_t>(Out().lineWidth));
}

void ListLineCentred(const char* text) {
  ListLineClear();
  const int n = static_cast<int>(std::strlen(text));
  const int half = Out().lineWidth / 2;
  const int blanks = n / 2 < half ? half - n / 2 : 0;
  LineBlanksTo(blanks);
  LinePut(blanks, text);
  ListLineWrite(1);
}

void ListLineWriteText(const char* text) {
  ListLineClear();
  BoundedStrCopy(Out().line, text, sizeof Out().line);
  ListLineWrite(1);
}

void ListLineWrite(int32_t lines) {
  ListOutputState& o = Out();
  o.line[o.lineWidth] = 0;
  // A page opened for this line, or a break before it, keeps the line for after them.
  char kept[kListLineMost + 1];
  if (o.lineCount < 0) {
    std::memcpy(kept, o.line, sizeof kept);
    ListPageHeader();
    std::memcpy(o.line, kept, sizeof kept);
  }
  if (Paged() && lines > 0 && lines + o.lineCount >= o.linesPerPage - 3) {
    std::memcpy(kept, o.line, sizeof kept);
    PageBreak();
    std::memcpy(o.line, kept, sizeof kept);
  }
  FileBytes("\r\n", 2);
  const size_t length = std::strlen(o.line);
  if (length) {
    FileBytes("    ", 4);
    FileBytes(o.line, length);
  }
  ++o.lineCount;
}

void ListPageHeader() {
  ListOutputState& o = Out();
  if (o.pageHeader && !o.planPages) {
    o.pageHeader();
    return;
  }
  if (o.planPages) {
    if (!ListGostForm()) PageListTitleDraw();
    return;
  }
  if (!TextFileOpen()) return;
  if (o.pageCount > 0 && o.formFeed) FileBytes("\f", 1);
  o.lineCount = 0;
  const ListTexts& t = ListTextsOf();
  const std::string title = o.collectionMode == 3 ? Text(MaterialsList().list.title, 60)
                                                  : std::string(o.costEstimate ? t.costTitle : t.materialsTitle);
  ListLineCentred(title.c_str());
  BlankLine();
  ++o.pageCount;
}

void ListFooterDate(char* out, size_t size) {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  const ListTexts& t = ListTextsOf();
  const int month = now.wMonth >= 1 && now.wMonth <= 12 ? now.wMonth - 1 : 0;
  if (ListGostForm())
    std::snprintf(out, size, " %i. %s %i.", now.wDay, t.months[month], now.wYear);
  else
    std::snprintf(out, size, " %i. %s %i.", now.wYear, t.months[month], now.wDay);
}

void ListPageFooter() {
  ListOutputState& o = Out();
  if (o.pageFooter && !o.planPages) {
    o.pageFooter();
    return;
  }
  if (o.planPages) {
    o.lineCount = -1;
    return;
  }
  if (const ListFileWriter* w = FileWriter()) {
    if (w->pageEnd) w->pageEnd();
    o.lineCount = -1;
    return;
  }
  if (o.lineCount <= 0 || !TextFileOpen()) {
    o.lineCount = -1;
    return;
  }
  if (Paged())
    while (o.lineCount < o.linesPerPage - 3) {
      FileBytes("\r\n", 2);
      ++o.lineCount;
    }
  Rule(-1);
  char date[64];
  ListFooterDate(date, sizeof date);
  ListLineClear();
  LinePut(0, ListTextsOf().made);
  LineAppend(date);
  ListLineWrite(-1);
  char page[16];
  std::snprintf(page, sizeof page, "-%i.-", o.pageCount);
  ListLineClear();
  const int n = static_cast<int>(std::strlen(page));
  LineBlanksTo(n / 2 < 35 ? 35 - n / 2 : 0);
  LineAppend(page);
  ListLineWrite(-1);
  ListLineClear();
  LinePut(0, kProductLine);
  ListLineWrite(-1);
  o.lineCount = -1;
}

void ListHeadingWrite() {
  ListOutputState& o = Out();
  if (ListGostForm()) {
    if (const ListSpecificationWriter* s = Specification(); s && s->setup) s->setup();
    return;
  }
  if (o.planPages) {
    if (o.collectionMode != 3) PageListHeadingDraw();
    return;
  }
  if (const ListFileWriter* w = FileWriter()) {
    if (w->heading) w->heading();
    return;
  }
  if (!TextFileOpen()) return;
  o.lineCount = 0;
  const MaterialsListFile& list = MaterialsList().list;
  for (const char* title : {list.title, list.title2}) {
    const std::string text = Text(title, 60);
    if (!text.empty()) ListLineCentred(text.c_str());
  }
  BlankLine();
  const ListTexts& t = ListTextsOf();
  if (o.collectionMode == 3) {
    WriteLine(std::string(t.databaseLabel) + Text(o.sharedText, kListLineLength + 1));
  } else {
    const ProjectHeaderRecord& project = ProjectHeader();
    const std::string label = t.facilityLabel;
    WriteLine(label + Text(project.designation, sizeof project.designation));
    WriteLine(std::string(label.size(), ' ') + Text(project.title, sizeof project.title));
    BlankLine();
    Rule();
    BlankLine();
    ListLineCentred(CollectionModeText(o.collectionMode));
  }
  Rule();
  ++o.pageCount;
}

void ListGroupStart(int32_t lines) {
  ListOutputState& o = Out();
  if (o.planPages) {
    if (ListGostForm()) {
      PageFieldPlaceHeadingPending();
      if (const ListSpecificationWriter* s = Specification(); s && s->textLine && o.groupTitle[0])
        s->textLine(o.groupTitle, 1, o.groupWritten);
    } else {
      PageGroupTitleDraw(lines);
    }
  } else if (const ListFileWriter* w = FileWriter()) {
    if (w->groupStart) w->groupStart(o.groupTitle);
  } else if (TextFileOpen()) {
    const bool titled = o.groupTitle[0] != 0;
    if (Paged() && (o.lineCount <= 0 || LinesLeft() < lines + (titled ? 6 : 4))) {
      if (o.lineCount > 0) ListPageFooter();
      ListPageHeader();
    }
    if (o.groupWritten) Rule();
    else ListLineWrite(1);
    ListLineClear();
    if (titled) {
      ListLineCentred(o.groupTitle);
      Rule();
    }
  }
  o.groupTitle[0] = 0;
  o.groupWritten = 1;
}

void ListItemWrite(const char* name) {
  ListOutputState& o = Out();
  const ListItemState& item = ListItem();
  if (item.listed <= 0 && item.quantity <= 0 && item.mounting <= 0) return;
  if (!g_labelsLoaded) ItemLabelsLoad();
  const CostDataRecord& cost = CatalogueRecords().cost;
  ListCommentWrapFill(cost.text);
  const int32_t lines = 6 - (o.showMaker ? 0 : 1) - (o.costEstimate ? 0 : 2) + ListCommentWrap().filled;
  if (o.groupTitle[0]) ListGroupStart(lines);
  if (o.planPages) {
    if (ListGostForm()) {
      PageFieldPlaceHeadingPending();
      if (const ListSpecificationWriter* s = Specification(); s && s->item) s->item(name, lines);
      return;
    }
    PageGroupTitleDraw(lines);
    WriteCostEstimatePage(name);
    return;
  }
  if (const ListFileWriter* w = FileWriter()) {
    if (w->item) w->item(name);
    return;
  }
  if (!TextFileOpen()) return;
  if (Paged() && LinesLeft() < lines + 3) PageBreak();
  TextItemLines(name, cost);
  if (o.collectionMode == 3) ConnectedElementLines(cost);
}

int IsWordSeparator(const char* text, int position) {
  const auto c = static_cast<unsigned char>(text[position]);
  if (c >= 1 && c <= 32) return 1;
  return c != 0 && std::strchr(" -/=.:;?!", c) != nullptr ? 1 : 0;
}

namespace {

bool BreakAt(const char* comment, int position) {
  return position < kCommentBreakLimit && comment[position] == '\r' && comment[position + 1] == '\n';
}

}  // namespace

int CommentNoBreakAt(int position) {
  if (position < 0) return 1;
  return BreakAt(CatalogueRecords().cost.text, position) ? 0 : 1;
}

CommentWrap& ListCommentWrap() {
  static CommentWrap wrap{};
  return wrap;
}

int ListTextWrap(const char* text, char* slots, int slotSize, int lineMost, int cutFrom) {
  std::memset(slots, 0, static_cast<size_t>(kCommentSlots) * static_cast<size_t>(slotSize));
  int filled = 0, p = 0;
  while (p < kCommentLength && text[p] != 0 && filled < kWrapSlotsUsed) {
    int length = 0, separator = -1;
    bool atBreak = false;
    while (length < lineMost && p + length < kCommentLength && text[p + length] != 0) {
      if (BreakAt(text, p + length)) {
        atBreak = true;
        break;
      }
      if (IsWordSeparator(text, p + length)) separator = length;
      ++length;
    }
    if (length >= cutFrom && separator >= 1) {
      length = separator + 1;
      atBreak = false;
    }
    char* slot = slots + static_cast<ptrdiff_t>(filled++) * slotSize;
    if (length == 0) slot[0] = kEmptyCommentLine;
    else std::memcpy(slot, text + p, static_cast<size_t>(length));
    p += length + (atBreak ? 2 : 0);
  }
  return filled;
}

void ListCommentWrapFill(const char* comment) {
  CommentWrap& wrap = ListCommentWrap();
  wrap.filled = ListTextWrap(comment, &wrap.slots[0][0], kCommentSlotSize, kWrapLine, kWrapLine - 1);
}

}  // namespace materialsedit
