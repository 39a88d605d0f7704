// The potential sign drawn as records for the settings box's preview.
#include "logical/potential_sign_sample.h"

#include "frame/frame_utils.h"
#include "grafik_record.h"
#include "logical/logical_output.h"
#include "logical/potential_sign.h"
#include "record_api.h"

using namespace modulekit;

namespace logical {

void PotentialSignSampleRecordsWrite(const PotentialSignRecord& style, const char* text, double x, double y,
                                     bool marked, double angle, int32_t alignment) {
  // Every output of the drawing becomes a record of what the work area holds; the
  // operations of the page drawing come back afterwards.
  LogicalOutputOps& ops = LogicalOutput();
  const LogicalOutputOps pageOps = ops;
  ops = LogicalOutputOps{};
  ops.line = [](int32_t) { record_write(REC_POLYLINE); };
  ops.text = [](int32_t) { record_write(REC_TEXT); };
  ops.arc = [](int32_t) { record_write(REC_ARC); };
  ops.fillLine = [](int32_t) { record_write(REC_FILLED_POLYLINE); };
  ops.fillArc = [](int32_t) { record_write(REC_FILLED_ARC); };
  PotentialDisplayRecord sign{};
  BoundedStrCopy(sign.name, text, sizeof sign.name);
  // State bit 3 marks a potential.
  if (marked) sign.state = 8;
  PotentialSignDraw(0, x, y, sign, style, angle, alignment);
  ops = pageOps;
}

}  // namespace logical
