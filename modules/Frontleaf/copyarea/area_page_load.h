// The pages of the copy dialog held in memory while it is open: the field's single-line
// pages, each loaded once into a page memory block of its own with its settings and
// view, and the cover page being edited, which keeps its own drawing. The dialog and the
// placement switch between them by pointer; a changed single-line page is stored with
// its own settings; the release gives everything back and leaves the cover page current
// as it was.
#pragma once

#include <cstdint>

// Loads the single-line pages and their bus wires and counts the copy areas of every
// page (the cover page's blocks, the single-line pages' markers); the cover page stays
// current. 1 when loaded (also when the plan has no page: one empty page is held), 0
// when a block could not be had (what was taken is given back by the release).
int32_t CopyAreaPagesLoad();
// The number of single-line pages the load found (0 when the plan has none).
int32_t CopyAreaSingleLinePageCount();
// Single-line page `page` (1-based) made the current drawing, with its settings.
bool ShowSingleLinePageFromMemory(int32_t page);
// The cover page being edited made the current drawing again, with its settings.
void ShowCurrentCoverPage();
// The single-line page stored into its page file with its own settings (the page kind
// and the page number of the cover page are kept); the cover page is current afterwards.
// 1 when stored.
int32_t SingleLinePageStore(int32_t page);
// Every page block, the pages' settings and the bus wires given back; the cover page
// current as before the load.
void CopyAreaPagesRelease();
