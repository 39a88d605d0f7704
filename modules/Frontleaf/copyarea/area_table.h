// The area table of the refresh dialog: one record per copy area found on the field's
// cover pages and the single-line pages, with what was stored in its item beside what was
// found in the drawings, its graphics (fresh, current, changed) and its state flags; the
// collecting passes, the analysis that sets the flags, and the marks the user gives.
#pragma once

#include <cstdint>
#include <vector>

#include "copyarea/area_clip.h"
#include "copyarea/area_data.h"
#include "copyarea/area_pages.h"

// State flags of an area record.
constexpr int32_t kAreaNotRefreshable = 0x001;  // the block or the marker was not found
constexpr int32_t kAreaDelete = 0x002;
constexpr int32_t kAreaRefresh = 0x004;
constexpr int32_t kAreaMarkerMoved = 0x008;
constexpr int32_t kAreaBlockMoved = 0x010;
constexpr int32_t kAreaBlockTurned = 0x040;
constexpr int32_t kAreaGraphicsChanged = 0x080;
constexpr int32_t kAreaBlockMissing = 0x100;
constexpr int32_t kAreaDuplicate = 0x200;

struct CopyAreaRecord {
  CopyAreaData item{};          // of the block (or of the marker without one); edited by the dialog
  int32_t foundIdentifier = 0;  // as found in the drawing
  AreaPageBlock singleBlokk;    // fresh graphics, relative to the marker's reference point
  AreaPageBlock firstPageBlokk; // the block's graphics as found on the cover page
  AreaPageBlock differenceBlokk;// fresh elements without an equal in the current ones
  int32_t foundSingleLinePage = 0;
  AreaPoint foundMarkerReference{};
  int32_t foundCoverPage = 0;
  AreaPoint foundBlockReference{};
  double foundAngle = 0;
  int32_t count = 0;
  AreaPoint outline[kAreaOutlinePoints] = {};
  int32_t foundRecolour = 0;
  CopyAreaCuts foundCuts{};
  int32_t flags = 0;
};

struct CopyAreaTable {
  bool present = false;
  int32_t capacity = 0;
  int32_t current = -1;  // the record selected in the area list
  std::vector<CopyAreaRecord> records;
};
CopyAreaTable& AreaTable();
// Room for `capacity` records; the old table's graphics are given back first.
void AreaTableAllocate(int32_t capacity);
void AreaTableRelease();

// The collecting passes over the current drawing (cover page or single-line page `page`).
void CollectAreaBlocksOfCoverPage(int32_t page);
void CollectAreaMarkersOfSingleLinePage(int32_t page);
// The graphics of the records: the block's current elements of cover page `page`, and
// the area cut afresh out of single-line page `page`.
void StoreCurrentBlockGraphics(int32_t page);
void StoreFreshAreaGraphics(int32_t page);
// The flags of every record from what was stored and what was found.
void AreaFlagsAnalyse();
// The whole analysis of the loaded pages: collected, graphics stored, the difference
// drawings built and the flags set. Progress lines go to the dialog's log.
void AnalyseCopyAreas(HWND dialog);

// The difference of the fresh graphics against the current ones, per record.
void BuildDifferenceDrawings(HWND owner);
// Removes from the current drawing every record with an equal in the paste buffer (and
// that one from the paste buffer); true when a difference is left on either side.
bool CompareWithPaste();

// The paste buffer's live records copied into `block` (emptied first); false after the
// box "Too Long Graphics Size!" when they do not fit (nothing copied then).
bool PasteToAreaGraphics(HWND owner, AreaPageBlock* block);
// The block's records copied into the paste buffer (emptied first); false after the
// size boxes when they do not fit.
bool AreaGraphicsToPaste(HWND recordOwner, HWND pasteOwner, const AreaPageBlock& block);
bool AreaGraphicsEmpty(const AreaPageBlock& block);

// The marks of the user: Insert (refresh) and Delete (deletion) on one record; false
// (and nothing changed) where the record cannot take the mark.
bool AreaRefreshMarkToggle(CopyAreaRecord& r);
bool AreaDeleteMarkToggle(CopyAreaRecord& r);
void AreaMarkAll();
void AreaUnmarkAll();
bool AreaAnyMarked();
// The recolour flag or a cut value differs from the one found.
bool AreaSettingsChanged(const CopyAreaRecord& r);
