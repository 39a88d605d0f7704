// The element list lines and the cost list items.
#include "lists/text_list_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lists/catalogue_walks.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "lists/text_list_pages.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kDateAndMinute = 8;
constexpr char kUnchanged[] = "         -";

CatalogueWalkState& W() { return CatalogueWalk(); }

bool Flag(int level) { return W().current[level] != 0 && W().element[level] != -1; }
bool Numbered(int level) { return Flag(level) && W().element[level] > 0; }

// A line that will break the page repeats every level at the top of the next one.
void LineBegin() {
  const TextListState& s = TextList();
  if (s.pageLength < kTextListEndless && s.lineCount >= s.pageLength - 3) WalkLevelsAllCurrent();
  TextListLineClear();
}

void Put(int column, const char* text) { PutTextAt(TextList().line, kTextListLine, text, column, 0); }

void PutText(int column, const char* text, size_t most) {
  std::string t(text, strnlen(text, most));
  Put(column, t.c_str());
}

// A part of the nominal data name behind its "=".
void PutPart(int column, const char* part) {
  char text[24];
  std::snprintf(text, sizeof text, "=%.20s", part);
  Put(column, text);
}

void PutNumber(int column, const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  Put(column, text);
}

void PutDates(int column, int columnChanged, int level, int element, bool terminal) {
  char created[48], changed[48];
  ElementDatesText(W().unit, level, element, terminal, created, changed, sizeof created);
  Put(column, created);
  Put(columnChanged, changed);
}

void LineEnd() {
  WalkLevelsClear();
  WriteListLine(0, WriteListPageHeader, WriteListPageFooter);
}

bool SameMinute(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute;
}

template <typename T>
T Field(const void* record, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}


const NominalListEntry* NominalEntry(int i) {
  return reinterpret_cast<const NominalListEntry*>(W().nominalList + 18 + i * sizeof(NominalListEntry));
}

// The type's counts and its layout symbol, read once per type for its lines.
struct DeviceTypeCounts {
  int32_t records = 0, symbols = 0, terminals = 0;
  int16_t layoutSymbol = -1;
  bool typeNamePrinted = false;
};
DeviceTypeCounts g_type;

void SymbolMark(int32_t nominal, char* mark, size_t size) {
  mark[0] = 0;
  const int16_t n = nominal > 0 ? ElementSymbolNumberLevel4(W().unit, nominal) : -1;
  if (n == 10000) {
    std::snprintf(mark, size, "(n)");
  } else if (n >= 5001 && n <= 7048) {
    std::snprintf(mark, size, "n%i", n - 5000);
  } else if (g_type.typeNamePrinted) {
    const int16_t t = g_type.layoutSymbol;
    if (t == 5000) std::snprintf(mark, size, "(t)");
    else if (t >= 1 && t <= 2048) std::snprintf(mark, size, "t%i", t);
  }
}

}  // namespace

bool ElementDateStrings(int unit, int level, int element, char* created, char* changed, bool* unchanged) {
  SYSTEMTIME made{}, modified{};
  if (DataBaseGetElemTime(unit, level, element, &made, &modified) != 0) return false;
  DateString(created, made, kDateAndMinute);
  DateString(changed, modified, kDateAndMinute);
  // An element never changed keeps no change time.
  *unchanged = modified.wYear == 0 || SameMinute(made, modified);
  return true;
}

void ElementDatesText(int unit, int level, int element, bool terminal, char* created, char* changed, int size) {
  char a[40] = "", b[40] = "";
  bool unchanged = false;
  if (!ElementDateStrings(unit, level, element, a, b, &unchanged)) {
    std::snprintf(created, static_cast<size_t>(size), "?");
    std::snprintf(changed, static_cast<size_t>(size), "?");
    return;
  }
  const char* format = terminal ? "(%s)" : " (%s)";
  std::snprintf(created, static_cast<size_t>(size), format, a);
  if (unchanged) std::snprintf(changed, static_cast<size_t>(size), "%s", kUnchanged);
  else std::snprintf(changed, static_cast<size_t>(size), format, b);
}

// The cost list's item: every database item is listed once.
void CostItemWrite(const char* materialNumber) {
  materialsedit::ListItemState& item = materialsedit::ListItem();
  item.listed = item.quantity = item.mounting = 1;
  materialsedit::ListItemWrite(materialNumber);
}

void TextOtherMaterialLine(int index) {
  LineBegin();
  if (Flag(0)) PutText(1, W().name[0], 41);
  if (Flag(1)) PutText(42, W().name[1], 41);
  const bool item = index >= 0 && Flag(2);
  if (item) {
    PutText(83, W().name[2], 41);
    PutText(124, W().number, 15);
  }
  if (Numbered(1)) PutDates(139, 159, 2, W().element[1], false);
  if (item && Numbered(2)) PutDates(179, 199, 3, W().element[2], false);
  if (Numbered(1)) PutNumber(219, " [%5i]", W().element[1]);
  if (item && Numbered(2)) PutNumber(227, "-[%5i]", W().element[2]);
  LineEnd();
  PageProgressAdvance(1);
}

void TextCableLine(int index) {
  LineBegin();
  const CableTypeRecord& r = CatalogueRecords().cableType;
  const bool item = index >= 0 && Flag(1);
  if (Flag(0)) PutText(1, W().name[0], 25);
  if (item) {
    PutText(26, W().name[1], 25);
    PutNumber(51, "%i", Field<int16_t>(&r, 51));
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f", Field<double>(&r, 62));
    Put(54, text);
    PutText(61, r.text[0], 15);
    PutText(76, reinterpret_cast<const char*>(&r) + 118, 33);
    PutText(100, r.text[1], 15);
    PutText(115, reinterpret_cast<const char*>(&r) + 151, 33);
    PutText(139, r.text[2], 15);
  }
  if (Numbered(0)) PutDates(154, 174, 1, W().element[0], false);
  if (item && Numbered(1)) PutDates(194, 214, 2, W().element[1], false);
  if (Numbered(0)) PutNumber(234, " [%5i]", W().element[0]);
  if (item && Numbered(1)) {
    PutNumber(242, "-[%5i]", W().element[1]);
    const int32_t end = Field<int32_t>(&r, 110), breakout = Field<int32_t>(&r, 114);
    if (end > 0) PutNumber(250, " (%i)", end);
    if (breakout > 0) PutNumber(258, " (%i)", breakout);
  }
  LineEnd();
  PageProgressAdvance(1);
}

void TextDeviceLine(const char* nominalName, const char* materialNumber, int32_t nominal) {
  LineBegin();
  char (&attributes)[3][21] = CatalogueRecords().attributes;
  if (attributes[2][0] == '?') {
    if (attributes[1][0] == '?') attributes[1][0] = 0;
    attributes[2][0] = 0;
  }
  const bool device = Flag(2);
  const bool type = Numbered(3);
  if (Flag(0)) PutText(1, W().name[0], 37);
  if (Flag(1)) PutText(38, W().name[1], 37);
  if (device) {
    PutText(75, W().name[2], 37);
    Put(112, terminalcatalogue::CurrentTypeCode());
  }
  g_type.typeNamePrinted = type;
  if (type) {
    PutText(116, W().name[3], 37);
    if (g_type.symbols > 0) PutNumber(153, "(%i)", g_type.symbols);
    if (g_type.terminals > 0) PutNumber(158, "(%i)", g_type.terminals);
    if (g_type.records > 0) PutNumber(164, "(%i)", g_type.records);
  }
  char mark[16];
  SymbolMark(nominal, mark, sizeof mark);
  if (mark[0]) Put(168, mark);
  char parts[3][21] = {};
  if (nominal > 0) TabTextSplit3(nominalName, parts[0], parts[1], parts[2]);
  if (device) PutText(173, attributes[0], 20);
  if (nominal > 0) PutPart(193, parts[0]);
  if (device) PutText(215, attributes[1], 20);
  if (nominal > 0 && parts[1][0]) PutPart(235, parts[1]);
  if (device) PutText(257, attributes[2], 20);
  if (nominal > 0 && parts[2][0]) PutPart(277, parts[2]);
  if (nominal > 0) PutText(299, materialNumber, 15);
  if (device && W().element[2] > 0) PutDates(314, 334, 2, W().element[2], false);
  if (type) PutDates(354, 374, 3, W().element[3], false);
  if (nominal > 0) PutDates(394, 414, 4, nominal, false);
  if (device && W().element[2] > 0) PutNumber(434, " [%5i]", W().element[2]);
  if (type) PutNumber(442, "-[%5i]", W().element[3]);
  if (nominal > 0) PutNumber(450, "-[%5i]", nominal);
  LineEnd();
}

void TextDeviceTypeLines(int index) {
  const int unit = W().unit;
  g_type = DeviceTypeCounts{};
  if (index < 0) {
    g_type.layoutSymbol = 0;
    TextDeviceLine("", "", 0);
    PageProgressAdvance(1);
    return;
  }
  const int type = W().element[3];
  SegmentRecordReadUpgrade(unit, type);
  g_type.records = CatalogueRecords().typeList.count;
  DeviceTypeList248Read(unit, type);
  g_type.symbols = CatalogueRecords().symbols.count;
  DeviceTypeListRead(unit, type);
  g_type.terminals = Field<int16_t>(DeviceTypeTerminalList(), 0);
  ElementSymbolNumberRead(unit, type, 0, &g_type.layoutSymbol);
  const int count = W().nominalCount;
  for (int i = 0; i < count && WorkerKeepRunning(); ++i) {
    const int nominal = Field<int16_t>(NominalEntry(i), 0);
    char number[16] = "";
    int length = 0;
    SegmentText15Read(unit, 4, nominal, number, &length);
    char name[64] = "";
    DataBaseNameRead(unit, 4, nominal, name, 63);
    name[63] = 0;
    TextDeviceLine(name, number, nominal);
  }
  if (count == 0) TextDeviceLine("", "", 0);
  PageProgressAdvance(1);
}

void TextTerminalLine(int index) {
  LineBegin();
  const terminalcatalogue::TypeDataRecord& t = terminalcatalogue::CurrentTypeData();
  const bool typed = Flag(1);
  const bool code = index >= 0 && Flag(2);
  if (Flag(0)) PutText(1, W().name[0], 21);
  if (typed) {
    PutText(22, W().name[1], 21);
    PutText(43, t.nominalCurrent, 11);
    PutText(54, t.nominalVoltage, 11);
    PutText(65, t.crossSection, 11);
    for (int i = 0; i < 3; ++i) {
      char text[32];
      std::snprintf(text, sizeof text, "%5.1f", static_cast<double>(Field<float>(&t, 33 + 4 * i)));
      Put(76 + 6 * i, text);
    }
  }
  if (code) {
    PutText(94, W().codeText, 20);
    PutText(115, W().number, 15);
  }
  if (Numbered(0)) PutDates(130, 150, 1, W().element[0], true);
  if (typed && W().element[1] > 0) PutDates(170, 190, 2, W().element[1], true);
  if (code && W().element[2] > 0) PutDates(210, 230, 3, W().element[2], true);
  if (Numbered(0)) PutNumber(250, " [%5i]", W().element[0]);
  if (typed && W().element[1] > 0) PutNumber(258, "-[%5i]", W().element[1]);
  if (code && W().element[2] > 0) PutNumber(266, "-[%5i]", W().element[2]);
  LineEnd();
  PageProgressAdvance(1);
}

void CostOtherMaterialItem(int index) {
  PageProgressAdvance(1);
  if (index < 0) return;
  CostDataRead(W().unit, 3, W().element[2], 3);
  CostItemWrite(W().number);
}

void CostCableItem(int index) {
  PageProgressAdvance(1);
  if (index < 0) return;
  CostDataRead(W().unit, 2, W().element[1], 3);
  const std::string number(CatalogueRecords().cableType.text[0], strnlen(CatalogueRecords().cableType.text[0], 15));
  CostItemWrite(number.c_str());
}

void CostDeviceItem(int index) {
  if (index >= 0) {
    const int unit = W().unit;
    for (int i = 0; i < W().nominalCount && WorkerKeepRunning(); ++i) {
      const int nominal = Field<int16_t>(NominalEntry(i), 0);
      CostDataRead(unit, 4, nominal, 3);
      char number[16] = "";
      int length = 0;
      SegmentText15Read(unit, 4, nominal, number, &length);
      CostItemWrite(number);
    }
  }
  PageProgressAdvance(1);
}

void CostTerminalItem(int index) {
  PageProgressAdvance(1);
  if (index < 0) return;
  CostDataRead(W().unit, 3, W().element[2], 3);
  CostItemWrite(W().number);
}

void CostCabinetItem(int index) {
  PageProgressAdvance(1);
  if (index < 0 || index >= terminalcatalogue::SymbolIndexCount()) return;
  const int element = terminalcatalogue::SymbolIndexEntries()[index].number;
  char number[16] = "";
  int length = 0;
  SegmentText15Read4(W().unit, 1, element, number, &length);
  CostDataRead(W().unit, 1, element, 5);
  CostItemWrite(number);
}
