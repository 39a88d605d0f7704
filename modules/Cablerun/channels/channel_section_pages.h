// The nine section pages of the channel attribute dialog's tab control, one per channel
// kind and number of compartments or trays: the half widths and cross-section fields of
// the edit standard, the fitting of the compartments of walled channels, the cable-sign
// lists, and the schematic section of owner-drawn tiles that open the outline and fill
// dialogs.
#pragma once

#include <cstdint>

#include "base/channel_standard.h"
#include "win32.h"

constexpr int32_t kSectionPages = 9;

// What opening page `page` (0..8) writes into the edit standard: its kind and count.
struct SectionPageKind {
  uint8_t kind;
  uint8_t extra;
};
SectionPageKind SectionPageKindOf(int32_t page);

// The page of tab `page` as a modeless child of the tab control; null for any other
// number.
HWND CreateChannelAttribPages(HWND tabControl, int32_t page);
INT_PTR CALLBACK ChannelSectionPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The attribute dialog whose pages these are, and its open page (null while none).
void SectionPagesBind(HWND attributeDialog, HWND* openPage);

// The page of the edit standard's kind focused (the standard kept as it was), or the
// open page refreshed.
void SectionPageShow(HWND dialog);
void SectionPageFill(HWND page);
void SectionPageFillC2(HWND page);
void SectionPageFillC3(HWND page);
void SectionPageFillC4(HWND page);
void SectionPageFillT2(HWND page);
void SectionPageFillT3(HWND page);
void SectionPageFillT4(HWND page);
void CompartmentFit2(HWND page);
void CompartmentFit3(HWND page);
void CompartmentFit4(HWND page);

// The compartments of a walled channel with n (2..4) compartments kept within its
// width: the changed fields (bit k-1 value k, bit 3 the partition thickness) and the
// width left for the last compartment.
struct CompartmentFitResult {
  uint32_t changed = 0;
  double rest = 0;
};
CompartmentFitResult CompartmentsFit(ChannelStandard& standard, int32_t n);

// The edges a tile draws and answers to (1 top, 2 left, 4 bottom, 8 right), by the
// standard's kind.
uint8_t SectionTileEdges(uint8_t kind, int32_t tileId);
bool SectionTileIsPartition(int32_t tileId);
void SectionTileDraw(const DRAWITEMSTRUCT* item, const ChannelStandard& standard);
// 1 when the cursor lies on a drawn edge of the tile (the outline command posted to the
// page), else 0 (the fill command posted).
int32_t SectionTileHit(HWND page, int32_t tileId, int32_t lineType, int32_t colour, int32_t widthIndex,
                       int32_t outlineCommand, int32_t fillCommand, uint8_t edges);
// The same test at a point in the tile's client coordinates.
bool SectionTileEdgeAt(const RECT& client, POINT at, int32_t widthIndex, uint8_t edges);
void SectionFillCheckSync(HWND page);
void PartitionFillCheckSync(HWND page);
