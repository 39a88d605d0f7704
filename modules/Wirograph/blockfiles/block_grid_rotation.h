// The block grid turned by quarter turns: every cell moved with its words, the turn of
// elements and the orientation of terminals adjusted, and the wire segments, bus-wire
// marks, two-cell terminals and box origins of the turned rectangle stored anew.
#pragma once

#include <cstdint>

#include "blocks/block_work.h"
#include "record_buffer_layout.h"

namespace circuit {

// Turn states: 0 none, 1 a quarter turn (shown at 270 degrees), 2 a half turn, 3 three
// quarters (90 degrees).
// 1 when the block may be turned so: the quarter turns only when its columns fit the
// page's rows.
int32_t IsBlockTurnAllowed(int32_t state, int32_t lastColumnIndex, int32_t lastRowIndex);

// All cells of the five planes copied into the snapshot and back.
void SaveBlockPlanes(const BlockPlanes& planes, BlockPlanes& snapshot);
void RestoreBlockPlanes(BlockPlanes& planes, const BlockPlanes& snapshot);

// The snapshot's rectangle (columns 0..w, rows 0..h) turned into `planes`, which are
// cleared first; the links are stored anew. The caller swaps the extent for the quarter
// turns. 0, or 1 for a state or rectangle that cannot be turned.
int32_t RotateBlockGrid(int32_t state, int32_t w, int32_t h, BlockPlanes& planes, const BlockPlanes& snapshot);
// The wire segments, bus-wire marks, wire-end marks, two-cell terminals and box origins
// of the turned rectangle (columns 0..w, rows 0..h of the new extent).
void RotateBlockLinks(int32_t state, int32_t w, int32_t h, BlockPlanes& planes);

// The drawing of a block (columns 0..w, rows 0..h) placed turned into `target`, its
// bottom-left cell at the drawing's origin again.
void BlockDrawingTurnInto(int32_t state, int32_t w, int32_t h, RecordBufferDesc& from, RecordBufferDesc& target);

// The block of the block work turned for its placement: its grid with the extent
// swapped for the quarter turns, and its drawing turned about the block's bottom-left
// cell so that the turned block starts there again. 0, or 1 when the turn is not
// allowed for the block or its copy cannot be had.
int32_t TurnBlockWork(int32_t state);
// The block of the block work turned for one placed copy: its planes kept in `kept`
// (allocated here), then turned as `TurnBlockWork` does. 0, or 1 when nothing was
// turned (and nothing is to be put back).
int32_t TurnBlockWorkForCopy(int32_t state, BlockPlanes& kept);
// The block put back as it was before `TurnBlockWorkForCopy`: planes, extent and
// drawing, so that the next copy starts from the unturned block; `kept` is freed.
void UnturnBlockWork(int32_t state, BlockPlanes& kept);

// The plane-4 and plane-5 words of the horizontal bus-wire cells of a rectangle of the
// current planes cleared (their cross references belong to the page they stand on).
void ClearBusWireCrossReferences(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                                 int32_t draw);
// The block taken from its page made ready for a file or the clipboard: its bus-wire
// cells without cross references, and in the save modes its marked texts gone.
void FillTransferStore();
// The block's preview into the preview store: its drawing and its logical marks as
// drawing records, in place at the block area with `inPlace`, else as a placed copy
// lands: turned by the placement's turn, its bottom-left cell at the origin; a block
// read from a file is shown as its redirection would paste it.
void RenderBlockPreview(int32_t inPlace);
// The paste buffer placed into the preview at the paste offset while the logical marks
// are written: with the draw mask and the place mode, written when the low byte of
// `write` is not 0.
void PreviewPasteRedraw(int32_t mask, int32_t mode, int32_t write);
// Installed as the host's post-redraw hook while the block's position box is open: the
// hook that was there first runs, then the frame of the block at the cursor is drawn
// again after each redraw.
void BlockFrameRedrawHook();
// Puts BlockFrameRedrawHook in the host's post-redraw slot, keeping the hook it finds
// there to chain to; Remove puts that hook back (only while the slot still holds ours).
void BlockFrameRedrawHookInstall();
void BlockFrameRedrawHookRemove();

}  // namespace circuit
