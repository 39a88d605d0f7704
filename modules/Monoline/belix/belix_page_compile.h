// The single-line pages of a field compiled onto one drawing for the BELIX export. On
// every page and on the one page the layer "Blokk illesztés" marks the blocks: an
// identification text, a closed rectangle around it and one reference point symbol.
// Each complete block of a page is copied onto the one page so that its reference point
// lands on the one page's reference point of the same text, after whatever lay in the
// target rectangle was removed; its layers are found or made on the one page by name.
// Afterwards every bus bar of the compiled drawing is labelled with its name.
#pragma once

#include <memory>

#include <cstdint>

#include "pages/fitting_checks.h"
#include "record_buffer_layout.h"

// The fitting layer's name, CP1250.
const char* BlockFittingLayerName();
constexpr int kBlockTextLimit = 71;

// Messages of the compilation.
constexpr int32_t kFirstPageWithoutFitting = 2101, kSecondPageWithoutFitting = 2102, kOnePageWithoutFitting = 2103,
                  kTooManyBlockTexts = 2104, kBlockTextWithoutFrame = 2112, kBlockTextTwice = 2114,
                  kOnePageTextTwice = 2115, kBlockWithoutPlace = 2116, kTargetWithoutFrame = 2123,
                  kTooManyReferencePoints = 2126, kPastedLayerUnnamed = 2129, kOnePageLayersFull = 2131;

// The offsets of a bus bar's label from the bar's first point (along the first segment
// and across it).
struct BusBarLabelSettings {
  double horizontalOffset = 0;
  double verticalOffset = 0;
};

// The one-page drawing made current with its own settings block and title block (page
// kind 12, page 1), and the single-line page `page` (its buffer when the page table
// holds it) with the settings of its kind made current again.
struct ApplDllVezMu;
struct DrawingSettings;
// The drawing settings of page `page`'s kind: the first page's or the following pages'
// block the dialog made; null while there are none.
const DrawingSettings* PageKindSettings(int32_t page);
class OnePageContext {
 public:
  OnePageContext();
  // False, and nothing changed, while the one-page drawing has no memory.
  bool Enter();
  void Leave(int32_t page);

 private:
  ApplDllVezMu* host;
  DrawingSettings* keptSettings;
  RecordBufferDesc keptStamp;
  int keptAllocated;
  DrawingSettings* keptHeader;
  bool stampSwitched = false;
  bool entered = false;
  // The drawing's own settings while the one page's are copied into its record.
  std::shared_ptr<DrawingSettings> keptContent;
};

// The drawing window's view corners as a job found them, given back (and the view set
// from them) when the job has shown the one page in its own view.
class ViewKept {
 public:
  ViewKept();
  void Restore() const;

 private:
  double view_[4] = {};
  bool kept_ = false;
};

// The compilation job on the worker: 0 when it ran to its end, 1 when stopped or when
// the block table cannot be had (the run is then stopped).
int32_t CompileSinglePagesOnOne();
// The blocks of the current single-line page into the table: 1 after message 2104
// (the table is full), else 0. `fittingLayer` is the layer (1-255) of the records.
int32_t CollectPageBlocks(PageBlockTable* blocks, int32_t fittingLayer, int32_t page);
// The blocks' texts, target rectangles and reference points on the one page (current).
void CollectOnePageBlocks(PageBlockTable* blocks, int32_t fittingLayer);
// The paste buffer's layers (by their names in `sourceSettings`' layer table) given
// the one page's layers of the same names, made where the one page has none; the
// buffer's records are rewritten on them.
void MapPastedLayers(PageBlockTable* blocks, int32_t page, int32_t block, const DrawingSettings* sourceSettings);
// Every bus bar polyline (graphic types 14001-14255) of the current drawing labelled
// with its bus wire's name, where the name fits along its first segment.
void LabelCompiledBusBars(int32_t pages);

// Where a label goes along a first segment from (x1, y1) to (x2, y2): its anchor,
// rotation and text position code; false when the text of that length does not fit.
struct BusBarLabelPlace {
  double x = 0, y = 0, angle = 0;
  int32_t alignment = 3;
};
bool BusBarLabelPlaceOf(double x1, double y1, double x2, double y2, double textLength,
                        const BusBarLabelSettings& offsets, BusBarLabelPlace* out);
