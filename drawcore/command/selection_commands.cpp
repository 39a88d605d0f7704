// Stand-in of the selection's paste-buffer machinery until the selection commands are
// built: the copy into the paste buffer (what the clipboard needs) works for single
// records and whole database element groups; writing, moving and deleting are refused.
#include "selection_commands.h"

#include "../base/context.h"
#include "../render/render.h"
#include "grafik_record.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "selection_lists.h"
#include "user_transform.h"

namespace {

void TransformedToPaste(uint8_t type) {
  if (type == REC_GROUP_START) DbReferenciaEsKeretTranszform();
  else drawrender::TransformWorkAreaByType(type);
  DrawingDataAdress(0);
  record_write(type);
  DrawingDataAdress(1);
}

// The records from a group start to its end, walked into.
void GroupToPaste(int32_t start) {
  rewind_record();
  bool inside = false;
  for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR; t = next_record(251, 1)) {
    const int32_t address = get_record_adress(1002);
    if (!inside && address != start) continue;
    inside = true;
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    TransformedToPaste(t);
    set_record_adress(address);
    if (t == REC_GROUP_END) break;
  }
}

}  // namespace

TARVO_EXPORT int32_t PasteFromDesignation(int8_t mode) {
  ApplDllVezMu* host = drawdb::Host();
  if (mode != 1) return -1;
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  const int32_t count = GetDesignationElemNumber();
  if (count <= 0) return -1;
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  int32_t layer = -1;
  for (int32_t i = 0; i < count; ++i) {
    uint8_t kind = 0;
    int32_t address = 0;
    if (GetNextDesignationElem(&kind, &address) <= 0) break;
    if (kind == 0 || (kind >= 101 && kind <= 199) || address < 0) continue;
    const uint8_t type = get_record_type(address);
    if (type == REC_TERMINATOR || type == REC_EMPTY) continue;
    set_record_adress(address);
    if (layer < 0) layer = get_record_layer();
    if (type == REC_GROUP_START) {
      GroupToPaste(address);
      continue;
    }
    record_data_read(type);
    TransformedToPaste(type);
  }
  host->GroupSkipMode = skipMode;
  return layer < 0 ? GetWriteLayer() : layer;
}

TARVO_EXPORT void SelectionToPasteBuffer(void) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  double reference[2] = {};
  int32_t index = 0;
  if (!GetDesignationReference(reference, &index)) return;
  BaseState& s = drawdb::State();
  s.PointHistory[0] = reference[0];
  s.PointHistory[1] = reference[1];
  const double x = -reference[0], y = -reference[1], angle = 0.0;
  SetTranszform(0, &x, &y, &angle);
  PasteFromDesignation(1);
}
