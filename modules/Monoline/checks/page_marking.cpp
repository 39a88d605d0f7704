// The marking of checked elements on the screen.
#include "checks/page_marking.h"

#include "frame/geometry.h"
#include "highlight.h"
#include "record_api.h"
#include "record_render.h"
#include "symbol_draw.h"
#include "work_area.h"

using namespace modulekit;

namespace {

constexpr uint32_t kErrorColour = 0xffff;
constexpr int32_t kScreenAndVirtual = 3;
constexpr int32_t kCurrentRecord = 1002;

// The drawing leaves the walk where it found it.
void Marked(int32_t errorFlag) {
  const int32_t at = get_record_adress(kCurrentRecord);
  if (errorFlag)
    DrawColorsSetAll(kErrorColour);
  else
    SetHighLight();
  DrawRecordOnTargets(kScreenAndVirtual, at);
  SetDrawLight();
  DrawingDataAdress(1);
  set_record_adress(at);
}

}  // namespace

void DrawGroupMarked(int32_t errorFlag) { Marked(errorFlag); }

void DrawRecordMarked(int32_t errorFlag, int32_t recordType) {
  if (recordType == REC_GROUP_START) return;   // a group is drawn whole by DrawGroupMarked
  Marked(errorFlag);
}

void DrawPointSymbol(double x, double y, int32_t number) {
  constexpr double kMarkSize = 10.0;
  SymbolAttrib attrib{};
  attrib.number = number;
  attrib.sizeX = attrib.sizeY = kMarkSize;
  const double at[2] = {x, y};
  const double angle = 0;
  SetSymbol(&attrib, at, &angle);
  set_draw_maszk(1);
  SymDraw(static_cast<int8_t>(kScreenAndVirtual));
}
