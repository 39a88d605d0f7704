// The cable journal of the Russian standard edition: a grid of the new cables of the
// list with its caption row on every page, rows down to the page's title block.
#pragma once

#include <cstdint>

#include "grafik_record.h"

// The page frame the journal fills: from the drawing record's paper and origin, with
// the title block heights of the first and the following pages and its left margin.
struct JournalFrame {
  double originX = 0, originY = 0;
  double width = 420, height = 297;
  double firstBlock = 0, leftMargin = 0, followingBlock = 0;
};
JournalFrame JournalFrameGet();

// Draws from the current page on; the bottom of the last row (the header's when none).
double DrawRussianCableJournal();
double DrawCableJournalHeader(double left, double bottom, double width);
double DrawCableJournalRow(double left, double top, double width, int32_t number, int32_t index);
void DrawCableJournalGrid(const LineAttrib& line, double left, double y, double width, double height);
// The bit of the host's option word that marks the Russian standard edition.
bool RussianEdition();
