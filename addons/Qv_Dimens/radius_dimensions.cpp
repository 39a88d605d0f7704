// Radius and diameter dimensions (19005, 19006): an arc or circle is picked, the value
// text follows the cursor, and the click places the block about the centre.
#include <cmath>

#include "dimension_commands.h"
#include "dimension_state.h"
#include "dimens_module.h"
#include "highlight.h"
#include "identify.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "work_area.h"

using namespace qvdimens;

double qvdimens::SugarMeretElonezet(Pt textPoint) {
  const DimensionData d = RadiusDimension(textPoint);
  // The generator empties the paste buffer before it writes the dimension.
  return SugarMeretHaloGeneral(d.style, d.circle);
}

namespace {

constexpr int32_t kPickMode = 11;

void TextStep() {
  StepTable(DimEscapeCommandProcessing).FromRubberPoint().Point(2, RadianRubber).Then(SugarMeretHely).Run(0x20 | 0x100);
}

}  // namespace

TARVO_EXPORT void SugarMeretIni(int32_t mode) {
  Radius().mode = mode;
  StepTable(DimEscapeCommandProcessing).Point(1, nullptr, kPickMode).Then(SugarMeret).Run(0x20);
}

TARVO_EXPORT int32_t SugarMeret(void) {
  if (Module().pointState != 1 || !SearchExistItem(REC_ARC)) {
    if (Module().pointState == 1) MessageBeep(0);
    SugarMeretIni(Radius().mode);
    return 0;
  }
  LineAttrib attrib{};
  double arc8[8];
  GetArc(&attrib, arc8);
  Radius().centre = Pt{(arc8[0] + arc8[2]) / 2, (arc8[1] + arc8[3]) / 2};
  Radius().radius = std::fabs(arc8[0] - arc8[2]) / 2;
  SetHighLightElem();
  DrawHighLightElem(2, 3);
  TextStep();
  return 0;
}

TARVO_EXPORT void RadianRubber(int32_t flags) {
  if (!RubberFlags(flags, "004.001")) return;
  RubberErase(flags);
  if ((flags & 2) == 0) return;
  double cursor[2];
  GetRubPoint(cursor);
  // The user coordinate angle joins the generator's as it does when the block is placed,
  // so that the picture shows the block the click will make.
  const double angle = SugarMeretElonezet(Pt{cursor[0], cursor[1]});
  RubberPasteRedraw(Radius().centre, angle + UserAngle());
}

TARVO_EXPORT int32_t SugarMeretHely(void) {
  if (Module().pointState == 1) PlaceDimension(RadiusDimension(LastPoint()), Radius().centre, 0);
  SugarMeretIni(Radius().mode);
  return 0;
}
