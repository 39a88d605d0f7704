// The drawing of a channel element from its record, and its placement on the page.
#pragma once

#include <cstdint>

#include "base/channel_element.h"

// The channel's records in channel coordinates into the current buffer, emptied first:
// the fill polygon and the axis only with `withFillAndAxis`, the side lines and caps
// always.
void BuildChanelGraphics(const ChanelElement& channel, int32_t withFillAndAxis);
// The element built in the paste buffer (current, with paste factors of 1) and placed at
// the channel's start point and angle into the active layer, drawn on the screen and on
// the virtual display.
void PlaceChanelElement(const ChanelElement& channel);

// The drawing base's paste factors set to 1 while channels are built into the paste
// buffer, given back when it ends.
class PasteScaleOne {
 public:
  PasteScaleOne();
  ~PasteScaleOne();
  PasteScaleOne(const PasteScaleOne&) = delete;
  PasteScaleOne& operator=(const PasteScaleOne&) = delete;

 private:
  double kept_[2] = {1.0, 1.0};
};
// A drawn group deleted from the drawing and from the screen.
void DrawnGroupDelete(int32_t address);
