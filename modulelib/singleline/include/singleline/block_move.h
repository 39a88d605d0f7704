// The block move of a single-line page (command 325): everything inside or crossing a
// rectangle moved to another place of the page or of another page of the field, the
// device symbols' records following their new position and page. The command starts
// again after each move until it is cancelled.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "base_command_ids.h"

namespace singleline {

constexpr int32_t kSingleBlockMoveCommand = IDM_BASE_BLOCK_MOVE;

// What the command keeps while the module is loaded.
struct SingleBlockData {
  LineAttrib frameLine{1, 0, 4};      // "SingleLineBlockSet", the rubber rectangle's line
  LineAttrib frameLineRead{1, 0, 4};
  bool settingsRead = false;
  LineAttrib savedLine{};             // the host's line while the rectangle is given
  double rectangle[4] = {};           // x min, y min, x max, y max
  double reference[2] = {};           // the second corner as given
  int32_t sourcePage = 0;
};
SingleBlockData& SingleBlock();

void SingleBlockMoveCommand();
void SingleBlockFrameRubber(int32_t flags);
// The caught elements drawn highlighted; the selection emptied.
void ModificationListHighlight();
int32_t SingleBlockFrameStep();
void SingleBlockMoveRubber(int32_t flags);
int32_t SingleBlockPlaceStep();

}  // namespace singleline
