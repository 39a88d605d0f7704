// The module's single-line settings that its jobs read: the text attribute of the bus
// bar name labels with their offsets from the bar (along its first segment and across
// it), and the rotation with which placed blocks are turned.
#pragma once

#include "grafik_record.h"

struct SingleLineSettingsRecord {
  TextAttrib busBarText{7, 0, 0, 0, 3, 0, 0, 0, 0, 0, 2.0, 2.5, 0.0};
  double busBarTextOffsetX = 2.0;   // along the first segment
  double busBarTextOffsetY = 1.0;   // across it
  double rotation = 0.0;            // degrees, counterclockwise
};
SingleLineSettingsRecord& SingleLineSettings();
