// Silent video clips as the animation control plays them: a RIFF AVI file with one
// video stream of 8-bit frames, uncompressed or RLE8, decoded whole when it is opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::user {

struct AviClip {
  int width = 0;
  int height = 0;
  uint32_t microsecondsPerFrame = 0;
  // Per frame, top row first: 0x00RRGGBB as a 32-bit DIB holds it.
  std::vector<std::vector<uint32_t>> frames;
  // The colour of the first frame's upper-left pixel: clear with ACS_TRANSPARENT.
  uint32_t clearColour = 0;
};

// Reads a whole clip; false when the bytes are no clip this control can play (another
// codec, sound only, a size, count or offset outside the file).
bool AviClipRead(const uint8_t* data, size_t size, AviClip& clip);

}  // namespace platform::user
