// The pages of the copy dialog held in memory while it is open: the single-line plan's
// pages (the plan is the common part's, read from its own database and folder), each
// loaded once into a page memory block of its own with its settings and view, and the
// cover page being edited, which keeps its own drawing; the title blocks of both page
// kinds (first and further pages) are read once with them. The dialog and the
// placement switch between them by pointer; a changed single-line page is stored with
// its own settings; the release gives everything back and leaves the cover page current
// as it was.
#pragma once

#include <cstdint>
#include <string>

#include "drawing_settings_record.h"
#include "win32.h"

// Loads the single-line pages and their bus wires and counts the copy areas of every
// page (the cover page's blocks, the single-line pages' markers); the cover page stays
// current. 1 when loaded (also when the plan has no page: one empty page is held), 0
// when the project's single-line plan is not in use (message 601 over `dialog`) or a
// block could not be had (what was taken is given back by the release). The single-line
// page worked on last (the page of the plan's own state file) is shown first; the release
// writes the one shown last there, and gives the view back as the load found it. In the refresh dialog (refresh mode on) the field's other cover
// pages are loaded as well, with their title blocks' settings, and the areas analysed.
// The progress lines go to the dialog's log.
int32_t CopyAreaPagesLoad(HWND dialog = nullptr);
// The number of single-line pages the load found (0 when the plan has none).
int32_t CopyAreaSingleLinePageCount();
// Single-line page `page` (1-based) made the current drawing and page, with its settings,
// its title block and the drawing-page record its load left (its sheet and scale with
// it); while the difference display is on its colours are the difference drawing's.
bool ShowSingleLinePageFromMemory(int32_t page);
// The cover page being edited made the current drawing and page again, with its settings.
void ShowCurrentCoverPage();
// The field's cover pages the refresh dialog holds (the edited one and the others).
int32_t CopyAreaCoverPageCount();
// Cover page `page` made the current drawing with its settings (the edited one keeps its
// own buffer); false when it is not held.
bool ShowCoverPageFromMemory(int32_t page);
// The cover page current now (0 while a single-line page is), and the single-line page
// shown last.
int32_t ShownCoverPage();
int32_t ShownSingleLinePage();
// The single-line page current now, 0 while a cover page is.
int32_t CurrentSingleLinePage();
// The cover page shown last, also while a single-line page is shown (the edited one until
// another is shown).
int32_t CoverPageShownLast();
void ShownSingleLinePageSet(int32_t page);
// The settings of single-line page `page` as held (null when it is not).
const DrawingSettings* SingleLinePageSettings(int32_t page);
// Cover page `page` stored into its page file, and its settings (colours, layers) into
// its title block file when they changed; the edited cover page is current afterwards.
// 1 when the page was stored, 0 when there was nothing to store, -1 when its page file or
// its title block could not be written: the file stored before stays, the designer has
// been told which one (a title block in a box over `owner`, the main window when null)
// and `notWritten` gets its path.
int32_t CoverPageStore(int32_t page, HWND owner = nullptr, std::string* notWritten = nullptr);
// The single-line page stored into its page file, and its settings into its title block
// when they changed (the page kind and the page number of the cover page are kept); the
// cover page is current afterwards. Results as `CoverPageStore`'s.
int32_t SingleLinePageStore(int32_t page, HWND owner = nullptr, std::string* notWritten = nullptr);
// The edited cover page made current and its changed settings written into its title
// block, so that what a copy changed outlives the project's close.
void CurrentCoverPageTitleBlockStore(HWND owner = nullptr);
// The single-line plan's page list, its kind and the single-line page shown last as the
// current page, in force for the life of the object (the cover page's back afterwards):
// a page list row of the single-line pages is painted with them. Nothing before the
// pages are loaded.
class SingleLinePageData {
 public:
  SingleLinePageData();
  ~SingleLinePageData();
  SingleLinePageData(const SingleLinePageData&) = delete;
  SingleLinePageData& operator=(const SingleLinePageData&) = delete;

 private:
  bool swapped_ = false;
  uint8_t kind_ = 0;
  int16_t number_ = 0;
};

// Every page block, the pages' settings and the bus wires given back; the cover page
// current as before the load.
void CopyAreaPagesRelease();
// What the dialog changed of the module's state given back (the cover page current, the
// plan's field state, the view, the point mode and the module's own redraw hooks) while
// the pages stay held for the placement that follows; its end releases them.
void CopyAreaPagesStateRestore();
