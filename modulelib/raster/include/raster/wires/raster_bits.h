// The bits of the page raster's links and flags words as the walks over whole runs and
// the block routines read and write them.
#pragma once

#include <cstdint>

namespace raster {

// Links word bits.
constexpr int32_t kLinkDown = 0x1;
constexpr int32_t kLinkRight = 0x2;
constexpr int32_t kLinkDownRight = 0x4;
constexpr int32_t kLinkUpRight = 0x8;
constexpr int32_t kLinkRunOn = 0x10;
constexpr int32_t kLinkMarker = 0x80;
constexpr int32_t kLinkData = 0xFF00;
// Flags word bits.
constexpr int32_t kCellOccupied = 0x1;
constexpr int32_t kCellStopMark = 0x10000;
constexpr int32_t kCellSymbolOrigin = 0x20000;
constexpr int32_t kCellRotation = 0xC0000;

}  // namespace raster
