// The tables of the HTML cable list page: the header rows and data rows of the cable
// list, of the optical patch list with its connector columns, and of the two summaries.
// A header writer leaves its data table open for the rows; the caller closes it.
#include "cable_list_formats.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "cp1250.h"
#include "docoutput/html_markup.h"

namespace cablelists {

namespace {

const CableListSettings& S() { return CableListSet(); }
CableListColumnGroup C() { return HtmlColumnGroup(); }
bool FontNamed() { return S().htmlFontName[0] && S().htmlFontName[0] != '-'; }
const CableListFormatTexts& T() { return CableListFormatTextsGet(); }
int32_t PlaceWidth() { return C().Width(kWidthCablePlace) + C().Width(kWidthCableField); }

bool Head(const std::string& text, int32_t width, int rowSpan = 0, int colSpan = 0) {
  return docoutput::HtmlCell("middle", "center", width, rowSpan, colSpan, S().htmlHeaderColor, true, 1, text, FontNamed());
}

bool Data(const char* align, int32_t width, bool bold, int size, const std::string& text, int rowSpan = 0) {
  return docoutput::HtmlCell("middle", align, width, rowSpan, 0, S().htmlDataColor, bold, size, text, FontNamed());
}

std::string Fixed(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
std::string OrSpace(const std::string& text) { return text.empty() ? "&nbsp;" : text; }

bool HeaderClose(int32_t width) { return docoutput::HtmlShut("tr") && HtmlTableShut() && HtmlTableOpen(width, 0, false); }

// The columns after the ends, which all list tables share.
bool TrailingHeads(int rowSpan) {
  for (int i = 0; i < 5; ++i)
    if (C().On(kTrailingColumns[i].column) &&
        !Head(CableListTrailingCaption(i), C().Width(kTrailingColumns[i].width), rowSpan))
      return false;
  return true;
}

bool LeadingHeads(int rowSpan) {
  if (C().On(kSwitchList) && !Head(" - ", C().Width(kWidthList), rowSpan)) return false;
  if (C().On(kSwitchCableNumber) && !Head(T().serial, C().Width(kWidthCableNumber), rowSpan)) return false;
  return Head(T().designation, C().Width(kWidthCableIndent), rowSpan);
}

// The field and place cells of an end: one joined cell or two.
bool FieldPlaceHeads(int rowSpan) {
  if (C().On(kSwitchFieldAndPalce)) return Head("Mező+Hely"_cp.c_str(), PlaceWidth(), rowSpan);
  return Head("Mező"_cp.c_str(), C().Width(kWidthCableField), rowSpan) &&
         Head("Hely"_cp.c_str(), C().Width(kWidthCablePlace), rowSpan);
}

struct RowTexts {
  char number[128], serial[128], aField[128], a[128], bField[128], b[128], sign[128], length[128];
};

RowTexts TextsOf(int32_t row) {
  RowTexts t{};
  CableRowTexts(row, t.number, t.serial, t.aField, t.a, t.bField, t.b, C().On(kSwitchFieldAndPalce) ? 1 : 0, t.sign,
                t.length, sizeof t.number);
  return t;
}

bool LeadingData(const RowTexts& t, const CableListRecord& r, int rowSpan) {
  if (C().On(kSwitchList) && !Data("center", C().Width(kWidthList), false, 1, t.number, rowSpan)) return false;
  if (C().On(kSwitchCableNumber) && !Data("center", C().Width(kWidthCableNumber), true, 2, t.serial, rowSpan)) return false;
  return Data("left", C().Width(kWidthCableIndent), true, 2, Fixed(r.designation, sizeof r.designation), rowSpan);
}

bool TrailingData(const RowTexts& t, const CableListRecord& r, int rowSpan) {
  if (C().On(kSwitchCableABC) && !Data("center", C().Width(kWidthCableABC), false, 1, t.sign, rowSpan)) return false;
  if (C().On(kSwitchCableType) && !Data("left", C().Width(kWidthCableType), false, 1, Fixed(r.type, sizeof r.type), rowSpan))
    return false;
  if (C().On(kSwitchCableConstruct) &&
      !Data("left", C().Width(kWidthCableConstruct), false, 1, Fixed(r.construction, sizeof r.construction), rowSpan))
    return false;
  if (C().On(kSwitchCableLonge) && !Data("right", C().Width(kWidthCableLonge), false, 1, t.length, rowSpan)) return false;
  if (C().On(kSwitchCableComment) &&
      !Data("left", C().Width(kWidthCableComment), false, 1, Fixed(r.name, sizeof r.name), rowSpan))
    return false;
  return true;
}

bool FieldPlaceData(const std::string& field, const std::string& place, int rowSpan) {
  if (C().On(kSwitchFieldAndPalce)) return Data("left", PlaceWidth(), true, 2, field, rowSpan);
  return Data("left", C().Width(kWidthCableField), true, 2, field, rowSpan) &&
         Data("left", C().Width(kWidthCablePlace), true, 2, place, rowSpan);
}

// The optical list's place text of an end: the end designation, or at a device the
// place designation; the device cell names the end at a device.
std::string OpticalPlace(const CableEnd& e) {
  return e.deviceValue1 < 1 ? Fixed(e.endText, sizeof e.endText) : Fixed(e.placeText, sizeof e.placeText);
}
std::string OpticalDevice(const CableEnd& e) {
  return e.deviceValue1 >= 1 ? Fixed(e.endText, sizeof e.endText) : std::string();
}

bool SummaryHeader(int32_t width, const int32_t* widths, const char* last) {
  // The widths lie in the packed settings record: read by their bytes.
  return HtmlTableOpen(width, 0, true) && Head(T().type, PackedLoad(widths)) &&
         Head(T().construction, PackedLoad(widths + 1)) && Head(last, PackedLoad(widths + 2)) && HeaderClose(width);
}

bool SummaryRow(const char* type, const char* construction, const std::string& value) {
  return docoutput::HtmlTag("tr") && Data("center", 0, false, 1, type) && Data("center", 0, false, 1, construction) &&
         Data("right", 0, false, 1, value) && docoutput::HtmlShut("tr");
}

}  // namespace

bool HtmlCableListHeader() {
  const int32_t width = CableListHtmlTableWidths().list;
  if (!HtmlTableOpen(width, 0, true)) return false;
  const bool joined = C().On(kSwitchFieldAndPalce), comments = C().On(kSwitchPalceComment);
  const bool twoRows = !joined || comments;
  const int rowSpan = twoRows ? 2 : 0;
  const int endSpan = !twoRows ? 0 : joined ? 2 : comments ? 3 : 2;
  if (!LeadingHeads(rowSpan) || !Head(T().from, PlaceWidth(), 0, endSpan) || !Head(T().to, PlaceWidth(), 0, endSpan) ||
      !TrailingHeads(rowSpan))
    return false;
  if (twoRows) {
    if (!docoutput::HtmlShut("tr") || !docoutput::HtmlTag("tr")) return false;
    for (int end = 0; end < 2; ++end) {
      if (!FieldPlaceHeads(0)) return false;
      if (comments && !Head("Leírás"_cp.c_str(), C().Width(kWidthPalceComment))) return false;
    }
  }
  return HeaderClose(width);
}

bool HtmlCableListRow(int32_t row) {
  const CableListRecord& r = CableListRow(row);
  const RowTexts t = TextsOf(row);
  const bool comments = C().On(kSwitchPalceComment);
  if (!docoutput::HtmlTag("tr") || !LeadingData(t, r, 0)) return false;
  const struct {
    const char* field;
    const char* place;
    const CableEnd& end;
  } ends[] = {{t.aField, t.a, r.endA}, {t.bField, t.b, r.endB}};
  for (const auto& e : ends) {
    if (!FieldPlaceData(e.field, e.place, 0)) return false;
    if (comments &&
        !Data("left", C().Width(kWidthPalceComment), false, 1, Fixed(e.end.description, sizeof e.end.description)))
      return false;
  }
  return TrailingData(t, r, 0) && docoutput::HtmlShut("tr");
}

bool HtmlOpticalListHeader() {
  const int32_t width = CableListHtmlTableWidths().optical;
  if (!HtmlTableOpen(width, 0, true)) return false;
  const bool joined = C().On(kSwitchFieldAndPalce), comments = C().On(kSwitchPalceComment);
  const int endSpan = 5 + (joined ? 0 : 1) - (comments ? 0 : 1) - (C().Stecker() ? 0 : 1);
  if (!LeadingHeads(3) || !Head(T().from, PlaceWidth(), 0, endSpan) || !Head("Rx<->Tx", C().Optical(4), 3) ||
      !Head(T().to, PlaceWidth(), 0, endSpan) || !TrailingHeads(3))
    return false;
  if (!docoutput::HtmlShut("tr") || !docoutput::HtmlTag("tr")) return false;
  const int second = C().Stecker() ? 2 : 0;
  for (int end = 0; end < 2; ++end) {
    if (!FieldPlaceHeads(second) || !Head(T().device, C().Optical(1), second)) return false;
    if (comments && !Head("Leírás"_cp.c_str(), C().Width(kWidthPalceComment), second)) return false;
    if (!Head(T().connector, C().Optical(2), 0, C().Stecker() ? 2 : 0)) return false;
  }
  if (C().Stecker()) {
    if (!docoutput::HtmlShut("tr") || !docoutput::HtmlTag("tr")) return false;
    for (int end = 0; end < 2; ++end)
      if (!Head(T().type, C().Optical(2)) || !Head("Leírás"_cp.c_str(), C().Optical(3))) return false;
  }
  return HeaderClose(width);
}

bool HtmlOpticalListRow(int32_t row) {
  const CableListRecord& r = CableListRow(row);
  const RowTexts t = TextsOf(row);
  const bool comments = C().On(kSwitchPalceComment);
  const int16_t wordA = r.opticalA.connector[1], wordB = r.opticalB.connector[1];
  const bool pair = r.cores >= 2 && !(wordA == 2 && wordB == 2 && !C().Stecker());
  const int fixedSpan = pair ? 2 : 0;
  char jacks[2][2][128], descriptions[4][128];
  OpticalJackTexts(row, 0, jacks[0][0], jacks[0][1], sizeof jacks[0][0]);
  OpticalJackTexts(row, 1, jacks[1][0], jacks[1][1], sizeof jacks[1][0]);
  OpticalEndTexts(row, descriptions[0], descriptions[1], descriptions[2], descriptions[3], sizeof descriptions[0]);
  const struct {
    const CableEnd& end;
    int16_t word;
  } ends[] = {{r.endA, wordA}, {r.endB, wordB}};
  if (!docoutput::HtmlTag("tr") || !LeadingData(t, r, fixedSpan)) return false;
  for (int i = 0; i < 2; ++i) {
    const CableEnd& e = ends[i].end;
    const std::string field = C().On(kSwitchFieldAndPalce)
                                  ? CableEndPlaceText(Fixed(e.fieldText, sizeof e.fieldText), OpticalPlace(e))
                                  : Fixed(e.fieldText, sizeof e.fieldText);
    if (!FieldPlaceData(field, OpticalPlace(e), fixedSpan) ||
        !Data("left", C().Optical(1), true, 2, OpticalDevice(e), fixedSpan))
      return false;
    if (comments &&
        !Data("left", C().Width(kWidthPalceComment), false, 1, OrSpace(Fixed(e.description, sizeof e.description)),
              fixedSpan))
      return false;
    const int jackSpan = pair && ends[i].word == 2 ? 2 : 0;
    if (!Data("left", C().Optical(2), false, 1, OrSpace(jacks[i][0]), jackSpan)) return false;
    if (C().Stecker() && !Data("left", C().Optical(3), false, 1, OrSpace(descriptions[2 * i]), jackSpan)) return false;
    if (i == 0) {
      const bool crossed = r.cores == 2 && (r.opticalKind & 8) != 0;
      if (!Data("center", C().Optical(4), true, 2, crossed ? "Csere" : "&nbsp;", fixedSpan)) return false;
    }
  }
  if (!TrailingData(t, r, fixedSpan) || !docoutput::HtmlShut("tr")) return false;
  if (!pair) return true;
  if (!docoutput::HtmlTag("tr")) return false;
  for (int i = 0; i < 2; ++i) {
    if (ends[i].word == 2) continue;
    if (!Data("left", C().Optical(2), false, 1, OrSpace(jacks[i][1]))) return false;
    if (C().Stecker() && !Data("left", C().Optical(3), false, 1, OrSpace(descriptions[2 * i + 1]))) return false;
  }
  return docoutput::HtmlShut("tr");
}

bool HtmlQuantityHeader() {
  return SummaryHeader(CableListHtmlTableWidths().quantity, S().htmlSummary.quantity, T().length);
}

bool HtmlCableEndsHeader() {
  return SummaryHeader(CableListHtmlTableWidths().ends, S().htmlSummary.ends, T().quantity);
}

bool HtmlQuantityRow(const char* type, const char* construction, double length) {
  char value[64];
  std::snprintf(value, sizeof value, "%.1f [m]", length);
  return SummaryRow(type, construction, value);
}

bool HtmlCableEndsRow(const char* type, const char* construction, int32_t count) {
  char value[64];
  std::snprintf(value, sizeof value, "%i %s", static_cast<int>(count), T().pieces);
  return SummaryRow(type, construction, value);
}

}  // namespace cablelists
