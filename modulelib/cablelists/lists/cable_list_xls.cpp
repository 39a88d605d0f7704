// The Excel form of the cable list document: one sheet of the job's workbook per list,
// named by the list's title, with its column widths, its bold header row and one row per
// cable or summary line. Every value is written as a text.
#include "cable_list_formats.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "volmarkmain.h"

namespace cablelists {

namespace {

const CableListSettings& S() { return CableListSet(); }
CableListColumnGroup C() { return XlsColumnGroup(); }
const CableListFormatTexts& T() { return CableListFormatTextsGet(); }
std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The header columns, added from column 0 upward.
struct HeaderColumns {
  int32_t next = 0;
  void Add(int32_t width, const char* caption) { XlsHeaderCellWrite(next++, width, caption); }
};

// The data cells of a row, from column 0 upward; the data colour of the settings.
struct RowCells {
  int32_t next = 0;
  void Add(const std::string& text, int32_t alignment = 0, int32_t borders = 0, bool bold = false) {
    XlsDataCellWrite(text.c_str(), next++, alignment, borders, S().xlsDataColor, bold ? 1 : 0);
  }
};

// The spreadsheet takes at most 31 characters of a sheet name: a longer title is cut.
void SheetStart(const char* title) {
  CableListOutputState& out = CableListOutput();
  XlsSheetRename(out.book, out.sheet, std::string(title).substr(0, 31).c_str());
  out.row = 0;
}

void EndHeads(HeaderColumns& h, bool kind3, const char* joined, const char* field, const char* place,
              const char* device, const char* description, const char* jack1, const char* jack2,
              const char* core1, const char* core2) {
  if (C().On(kSwitchFieldAndPalce)) {
    h.Add(C().Width(kWidthCableField) + C().Width(kWidthCablePlace), joined);
  } else {
    h.Add(C().Width(kWidthCableField), field);
    h.Add(C().Width(kWidthCablePlace), place);
  }
  if (kind3) h.Add(C().Optical(1), device);
  if (C().On(kSwitchPalceComment)) h.Add(C().Width(kWidthPalceComment), description);
  if (!kind3) return;
  h.Add(C().Optical(2), jack1);
  h.Add(C().Optical(2), jack2);
  if (C().Stecker()) {
    h.Add(C().Optical(3), core1);
    h.Add(C().Optical(3), core2);
  }
}

// The place text of an end in the optical patch list, and its device cell.
std::string PatchPlace(const CableEnd& e) {
  return e.deviceValue1 < 1 ? Fixed(e.endText, sizeof e.endText) : Fixed(e.placeText, sizeof e.placeText);
}

void EndCells(RowCells& c, int32_t row, int end, const char* field, const char* place) {
  const CableListRecord& r = CableListRow(row);
  const CableEnd& e = end == 0 ? r.endA : r.endB;
  const bool joined = C().On(kSwitchFieldAndPalce);
  if (CableListOutput().listKind != 3) {
    c.Add(field);
    if (!joined) c.Add(place);
  } else {
    const std::string fieldText = Fixed(e.fieldText, sizeof e.fieldText);
    if (joined) {
      c.Add(CableEndPlaceText(fieldText, PatchPlace(e)));
    } else {
      c.Add(fieldText);
      c.Add(PatchPlace(e));
    }
    const std::string designation = Fixed(e.endText, sizeof e.endText);
    c.Add(e.deviceValue1 >= 1 && !designation.empty() ? designation : std::string());
  }
  if (C().On(kSwitchPalceComment)) c.Add(Fixed(e.description, sizeof e.description));
  if (CableListOutput().listKind != 3) return;
  char jack1[128], jack2[128];
  OpticalJackTexts(row, end, jack1, jack2, sizeof jack1);
  const int16_t word = end == 0 ? r.opticalA.connector[1] : r.opticalB.connector[1];
  c.Add(jack1);
  c.Add(r.cores < 2 || word == 2 ? std::string() : std::string(jack2));
  if (C().Stecker()) {
    char d[4][128];
    OpticalEndTexts(row, d[0], d[1], d[2], d[3], sizeof d[0]);
    const auto text = [](const char* t) { return std::string(t) == "&nbsp;" ? std::string() : std::string(t); };
    c.Add(text(d[2 * end]));
    c.Add(text(d[2 * end + 1]));
  }
  if (end == 0) c.Add(r.cores == 2 && (r.opticalKind & 8) ? "Csere" : "", 2);
}

bool SummarySheet(const char* title, const int32_t* widths, const char* last) {
  SheetStart(title);
  // The widths lie in the packed settings record: read by their bytes.
  XlsHeaderCellWrite(0, PackedLoad(widths), T().type);
  XlsHeaderCellWrite(1, PackedLoad(widths + 1), T().construction);
  XlsHeaderCellWrite(2, PackedLoad(widths + 2), last);
  CableListOutput().row = 1;
  return false;
}

void SummaryRow(const char* type, const char* construction, const std::string& value) {
  XlsDataCellWrite(type, 0, 2, 1, S().xlsDataColor, 0);
  XlsDataCellWrite(construction, 1, 0, 0, S().xlsDataColor, 0);
  XlsDataCellWrite(value.c_str(), 2, 3, 2, S().xlsDataColor, 0);
  ++CableListOutput().row;
}

}  // namespace

int32_t XlsKitColumnWidth(int32_t setting) { return static_cast<uint16_t>(static_cast<int16_t>(setting * 130.78)); }

void XlsHeaderCellWrite(int32_t column, int32_t setting, const char* caption) {
  CableListOutputState& out = CableListOutput();
  if (!out.book) return;
  XlsColumnWidthSet(out.book, out.sheet, column, XlsKitColumnWidth(setting));
  XLSCELLFORMAT f = XlsCableCellFormat(1, S().xlsHeaderColor);
  f.horizontal = XLS_HALIGN_CENTER;
  if (S().xlsGrid) f.borderLeft = f.borderRight = f.borderTop = f.borderBottom = XLS_BORDER_MEDIUM;
  const int format = XlsCellFormatAdd(out.book, &f);
  if (format >= 0) XlsCellFormatSet(out.book, out.sheet, 0, column, format);
  XlsCellTextSet(out.book, out.sheet, 0, column, caption);
}

bool WriteCableListSheet(const char* title) {
  SheetStart(title);
  const bool kind3 = CableListOutput().listKind == 3;
  HeaderColumns h;
  if (C().On(kSwitchList)) h.Add(C().Width(kWidthList), " - ");
  if (C().On(kSwitchCableNumber)) h.Add(C().Width(kWidthCableNumber), T().serial);
  h.Add(C().Width(kWidthCableIndent), T().designation);
  EndHeads(h, kind3, T().from, "Honnan Mező"_cp.c_str(), "Honnan Hely"_cp.c_str(), "Honnan Készülék"_cp.c_str(),
           "Honnan leírás"_cp.c_str(), "Honnan Csatlakozó 1.ér"_cp.c_str(), "Honnan Csatlakozó 2.ér"_cp.c_str(),
           "Honnan leírás 1.ér"_cp.c_str(), "Honnan leírás 2.ér"_cp.c_str());
  if (kind3) h.Add(C().Optical(4), "Rx<->Tx");
  EndHeads(h, kind3, T().to, "Hova Mező"_cp.c_str(), "Hova Hely"_cp.c_str(), "Hova Készülék"_cp.c_str(),
           "Hova leírás"_cp.c_str(), "Hova Csatlakozó 1.ér"_cp.c_str(), "Hova Csatlakozó 2.ér"_cp.c_str(),
           "Hova leírás 1.ér"_cp.c_str(), "Hova leírás 2.ér"_cp.c_str());
  for (int i = 0; i < 5; ++i)
    if (C().On(kTrailingColumns[i].column)) h.Add(C().Width(kTrailingColumns[i].width), CableListTrailingCaption(i));
  CableListOutput().row = 1;
  return false;
}

void XlsCableListRow(int32_t row) {
  const CableListRecord& r = CableListRow(row);
  char number[128], serial[128], aField[128], a[128], bField[128], b[128], sign[128], length[128];
  CableRowTexts(row, number, serial, aField, a, bField, b, C().On(kSwitchFieldAndPalce) ? 1 : 0, sign, length,
                sizeof number);
  RowCells c;
  if (C().On(kSwitchList)) c.Add(number, 2, 1);
  if (C().On(kSwitchCableNumber)) c.Add(serial, 2, 0, true);
  c.Add(Fixed(r.designation, sizeof r.designation), 0, 0, true);
  EndCells(c, row, 0, aField, a);
  EndCells(c, row, 1, bField, b);
  const bool trailing[5] = {C().On(kSwitchCableABC) != 0, C().On(kSwitchCableType) != 0, C().On(kSwitchCableConstruct) != 0,
                            C().On(kSwitchCableLonge) != 0, C().On(kSwitchCableComment) != 0};
  const std::string texts[5] = {sign, Fixed(r.type, sizeof r.type), Fixed(r.construction, sizeof r.construction),
                                length, Fixed(r.name, sizeof r.name)};
  const int32_t alignments[5] = {2, 0, 0, 3, 0};
  for (int i = 0; i < 5; ++i)
    if (trailing[i]) c.Add(texts[i], alignments[i], i == 4 ? 2 : 0);
  ++CableListOutput().row;
}

bool XlsQuantitySheet() {
  char title[64] = "";
  PlanString(118, title, sizeof title);
  if (!title[0]) std::snprintf(title, sizeof title, "%s", "\"Szükséges kábelmennyiség\"......."_cp.c_str());
  return SummarySheet(title, S().xlsSummary.quantity, T().length);
}

bool XlsCableEndsSheet() {
  char title[64] = "";
  PlanString(119, title, sizeof title);
  if (!title[0]) std::snprintf(title, sizeof title, "%s", "\"Kábelvégek darabszáma\"......"_cp.c_str());
  return SummarySheet(title, S().xlsSummary.ends, T().quantity);
}

void XlsQuantityRow(const char* type, const char* construction, double length) {
  char value[64];
  std::snprintf(value, sizeof value, "%.1f [m]", length);
  SummaryRow(type, construction, value);
}

void XlsCableEndsRow(const char* type, const char* construction, int32_t count) {
  char value[64];
  std::snprintf(value, sizeof value, "%i %s", static_cast<int>(count), T().pieces);
  SummaryRow(type, construction, value);
}

}  // namespace cablelists
