// The cell grid of the drawn lists.
#include "base/list_grid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ListScale kScales[kListScales] = {
    {"M=5:1   ", 5},           {"M=2:1   ", 2},          {"M=1:1   ", 1},          {"M=1:2   ", 0.5},
    {"M=1:5   ", 0.2},         {"M=1:10  ", 0.1},        {"M=1:15  ", 0.066666},   {"M=1:20  ", 0.05},
    {"M=1:25  ", 0.04},        {"M=1:50  ", 0.02},       {"M=1:75  ", 0.01333},    {"M=1:100 ", 0.01},
    {"M=1:200 ", 0.005},       {"M=1:250 ", 0.004},      {"M=1:500 ", 0.002},      {"M=1:720 ", 0.001388888},
    {"M=1:1000", 0.001},       {"M=1:1440", 0.000694444}, {"M=1:2000", 0.0005},    {"M=1:2880", 0.00034722222},
    {"M=1:4000", 0.00025},     {"M=1:5000", 0.0002},
};

constexpr double kPictureSquare = 50, kTextColumn = 47, kTextColumnWide = 97;

ListGrid Grid(double width, int textSize, double need, uint8_t& cells) {
  ListGrid g;
  const double divisor = std::max(3.0 * textSize, need);
  g.maximum = std::max(1, static_cast<int>(std::floor(width / divisor)));
  if (cells > g.maximum) cells = static_cast<uint8_t>(g.maximum);
  g.cellWidth = width / std::max(1, static_cast<int>(cells));
  return g;
}

double Rotations(int32_t r90, int32_t r180, int32_t r270, bool texts) {
  double need = 0;
  for (int32_t on : {r90, r180, r270})
    if (on) need += kPictureSquare + (texts ? kTextColumn : 0);
  return need;
}

}  // namespace

const ListScale* ListScales() { return kScales; }

int ListScaleIndex(double factor) {
  for (int i = 0; i < kListScales; ++i)
    if (kScales[i].factor == factor) return i;
  return 0;
}

ListGrid FrameGridCompute(const ListSettingsRecord& s, double width, uint8_t& cells) {
  const bool texts = s.frameIdentifierTexts || s.frameSurfaceText || s.frameConnectionsText;
  const double need = (texts ? kTextColumnWide : kPictureSquare) +
                      Rotations(s.frameRotated90, s.frameRotated180, s.frameRotated270, texts);
  return Grid(width, s.frameTextSize, need, cells);
}

ListGrid SymbolGridCompute(const ListSettingsRecord& s, double width, uint8_t& cells) {
  const bool texts = s.circuitIdentifierTexts || s.circuitFrameNameText || s.circuitPlanMarksText;
  double base = kPictureSquare;
  if (texts) base = s.circuitFrameNameText ? kPictureSquare + std::max(kTextColumn, 2.0 * s.circuitFrameNameSize)
                                           : kTextColumnWide;
  const double need = base + Rotations(s.circuitRotated90, s.circuitRotated180, s.circuitRotated270, texts);
  return Grid(width, s.circuitTextSize, need, cells);
}

ListGrid SingleLineGridCompute(const ListSettingsRecord& s, double width, uint8_t& cells) {
  return Grid(width, s.singleLineTextSize, s.singleLineTexts ? kTextColumnWide : kPictureSquare, cells);
}

ListGrid ScaledCellGridCompute(const PictureCellBlock& b, double width, uint8_t& cells) {
  const ListCellSizes& z = b.sizes;
  const ListCellOptions& o = b.options;
  const bool scaled = o.scaled != 0;
  const double k = scaled ? z.scale : 1.0;
  const double pw = (scaled ? z.largestWidth : z.cellWidth) * k;
  const double ph = (scaled ? z.largestHeight : z.cellHeight) * k;
  const double ox = (scaled ? z.scaledOffsetX : z.fixedOffsetX) * k;
  const double oy = (scaled ? z.scaledOffsetY : z.fixedOffsetY) * k;
  const bool dimensions = o.dimensionLines != 0;
  double need = pw + (dimensions ? z.firstDimension : 0);
  const double column = need;
  if (o.identifierText || o.fixingCoordinates || o.sizeTexts) need += kTextColumn;
  ListGrid g = Grid(width, b.textSize, need, cells);
  g.cellHeight = ph - oy + (dimensions ? z.secondDimension : 0) + 10.5;
  g.pictureWidth = pw;
  g.pictureHeight = ph;
  g.offsetX = ox;
  g.offsetY = oy;
  g.pictureColumn = column;
  return g;
}

PictureCellBlock LayoutSettingsLoad(const ListSettingsRecord& s) {
  return {s.layoutTextSize, s.layoutOptions, s.layoutSizes, kLayoutSizeLimit};
}

PictureCellBlock CabinetSettingsLoad(const ListSettingsRecord& s) {
  PictureCellBlock b{s.cabinetTextSize, {}, s.cabinetSizes, kCabinetSizeLimit};
  // The cabinet block keeps neither fixing points nor dimension lines.
  b.options.identifierText = s.cabinetIdentifierText;
  b.options.pictureLayer2 = s.cabinetPictureLayer2;
  b.options.placeText = s.cabinetPlaceText;
  b.options.sizeTexts = s.cabinetSizeTexts;
  b.options.scaled = s.cabinetScaled;
  return b;
}

PictureCellBlock DevicePictureBlock(const ListSettingsRecord& s) {
  return {s.pictureTextSize, s.pictureOptions, s.pictureSizes, kLayoutSizeLimit};
}
