// The marking of checked elements on the screen.
#include "checks/page_marking.h"

#include "frame/geometry.h"
#include "highlight.h"
#include "record_api.h"
#include "record_render.h"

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
