// The text rows of a Boolean logic element: height, widest text, designation and the
// drawing of the rows with their separators.
#include "iec/boolean_rows.h"

#include <cstring>

#include "frame/geometry.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "text_draw.h"

using namespace modulekit;

namespace modulelib {

namespace {

// A text field of a stored block, which need not carry its terminating zero.
template <size_t N>
std::string Field(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

bool Shown(const BooleanRowsAttrib& graphic, int row) { return (graphic.flags >> row) & 1; }

std::string RowText(const BooleanRowsBlock& element, const BooleanRowsAttrib& graphic,
                    int row) {
  if (row == 0) return Field(element.function);
  if (row == 1) return Field(element.type);
  char text[260];
  BooleanDesignationText(element, graphic, text, sizeof text);
  return text;
}

void AppendBounded(char* out, size_t size, const char* piece) {
  const size_t used = std::strlen(out);
  if (used + 1 >= size) return;
  std::strncat(out, piece, size - used - 1);
}

void AppendPrefix(char* out, size_t size, char prefix) {
  const char piece[2] = {prefix, 0};
  if (prefix != 0) AppendBounded(out, size, piece);
}

}  // namespace

double BooleanRowsHeight(BooleanRowsAttrib graphic) {
  double height = 0;
  for (int row = 0; row < 3; ++row)
    if (Shown(graphic, row)) height += 2 * graphic.grid;
  return height;
}

void BooleanDesignationText(BooleanRowsBlock element, BooleanRowsAttrib graphic, char* out,
                            int32_t size) {
  if (out == nullptr || size <= 0) return;
  std::memset(out, 0, static_cast<size_t>(size));
  const size_t room = static_cast<size_t>(size);
  if ((graphic.flags & kBooleanWithField) && element.field >= 1 && element.field <= 255) {
    char prefix[2] = {};
    AppendFieldPrefix(prefix);
    AppendBounded(out, room, prefix);
    const char* designation = FieldDesignation(element.field);
    AppendBounded(out, room, std::string(designation, strnlen(designation, 17)).c_str());
  }
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  if (graphic.flags & kBooleanWithPlace) {
    AppendPrefix(out, room, settings.designationChars[1]);
    const std::string place = Field(element.place);
    AppendBounded(out, room, place.empty() ? "???" : place.c_str());
  }
  AppendPrefix(out, room, settings.designationChars[2]);
  const std::string device = Field(element.device);
  AppendBounded(out, room, device.empty() ? "???" : device.c_str());
}

void BooleanRowsWidestText(double& maximum, BooleanRowsBlock element,
                           BooleanRowsAttrib graphic) {
  for (int row = 0; row < 3; ++row) {
    if (!Shown(graphic, row)) continue;
    TextAttrib attrib = graphic.rowText[row];
    attrib.alignment = 4;
    const std::string text = RowText(element, graphic, row);
    const double width =
        TxtBefHosszUserKiszamol(&attrib, text.c_str(), static_cast<int32_t>(text.size()));
    if (width > maximum) maximum = width;
  }
}

std::vector<BooleanRowPiece> BooleanRowsPieces(double x, double width, double top,
                                               const BooleanRowsBlock& element,
                                               const BooleanRowsAttrib& graphic) {
  std::vector<BooleanRowPiece> pieces;
  const double centre = x + width * 0.5;
  double offset = 0;
  for (int row = 0; row < 3; ++row) {
    if (!Shown(graphic, row)) continue;
    offset += graphic.grid;
    BooleanRowPiece text{true, RowText(element, graphic, row), graphic.rowText[row], {},
                         centre, top - offset, 0, 0};
    text.textAttrib.alignment = 4;
    // The rows lie horizontal whatever angle the stored attributes carry.
    text.textAttrib.angle = 0;
    pieces.push_back(text);
    offset += graphic.grid;
    const bool rowBelow = row == 0   ? (graphic.flags & (kBooleanShowType | kBooleanShowDesignation))
                          : row == 1 ? (graphic.flags & kBooleanShowDesignation)
                                     : false;
    pieces.push_back(BooleanRowPiece{false, {}, {}, rowBelow ? graphic.innerLine : graphic.lastLine,
                                     x, top - offset, x + width, top - offset});
  }
  return pieces;
}

void BooleanRowsDraw(double x, double width, double top, BooleanRowsBlock element,
                     BooleanRowsAttrib graphic) {
  for (const BooleanRowPiece& piece : BooleanRowsPieces(x, width, top, element, graphic)) {
    if (piece.isText) {
      // An empty row writes no text; its separator is drawn all the same.
      TextRecordWrite(&piece.textAttrib, piece.x1, piece.y1, piece.textAttrib.angle, 0,
                      piece.text.c_str());
      continue;
    }
    WorkPolylineAddPoint(&piece.lineAttrib, piece.x1, piece.y1);
    WorkPolylineAddPoint(nullptr, piece.x2, piece.y2);
    WorkPolylineWrite(0, 0);
  }
}

}  // namespace modulelib
