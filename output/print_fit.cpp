// How a sheet fits a paper: the rates that put it on the paper whole, and whether the
// rates and offsets chosen keep it there. The print dialogs and the print jobs ask.
#include <cmath>

#include "output_engine.h"

namespace {

// A millimetre of the sheet may pass the paper's edge: rates are rounded, and a frame
// line so close to the edge is no part of the drawing that would be lost.
constexpr double kFitSlack = 1.0;

}  // namespace

void PrintFitRates(double sheetW, double sheetH, double paperW, double paperH, int32_t keepRatio,
                   double* rateX, double* rateY, int32_t* offsetX, int32_t* offsetY) {
  *offsetX = *offsetY = 0;
  if (sheetW <= 0 || sheetH <= 0 || paperW <= 0 || paperH <= 0) return;
  if (!keepRatio) {
    *rateX = paperW / sheetW;
    *rateY = paperH / sheetH;
    return;
  }
  // Circles stay circles: one rate, the widths' unless the sheet is then taller than
  // the paper.
  double rate = paperW / sheetW;
  if (sheetH * rate > paperH + kFitSlack) rate = paperH / sheetH;
  *rateX = *rateY = rate;
  *offsetX = static_cast<int32_t>(std::floor(std::fmax(0.0, paperW - sheetW * rate) / 2));
  *offsetY = static_cast<int32_t>(std::floor(std::fmax(0.0, paperH - sheetH * rate) / 2));
}

bool PrintSheetFits(double sheetW, double sheetH, double paperW, double paperH, double rateX,
                    double rateY, double offsetX, double offsetY) {
  return offsetX >= -kFitSlack && offsetY >= -kFitSlack && offsetX + sheetW * rateX <= paperW + kFitSlack &&
         offsetY + sheetH * rateY <= paperH + kFitSlack;
}
