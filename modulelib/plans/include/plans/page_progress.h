// The page steps of the jobs that walk every page of the field on a worker: load a
// page with progress output, save it again with its automatic page title, the page
// title list, and the removal of the page files a job left over. Also the placeholder
// of the automatic page title in the title block drawing.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"

namespace modulelib {

// The automatic page title's placeholder: the last text of graphic type 660016 in the
// title block drawing, its attributes and position.
constexpr int32_t kAutoTitlePlaceholderType = 660016;
struct AutoTitlePlaceholder {
  int32_t found = 0;
  TextAttrib attrib{};
  double x = 0;
  double y = 0;
};
AutoTitlePlaceholder& AutoTitlePlace();
void FindAutoTitlePlaceholder();

// The graphic type of the automatic page title texts.
constexpr int32_t kAutoTitleGrafikType = 10001;
constexpr int32_t kPageJobLayer = 3;

// Makes the page (1-512) current and loads it, writing the page number and the step
// into the progress dialog; layer 3 is emptied and becomes the write layer.
void PageLoadWithProgress(int page);
// The same with screen output off whether or not the job shows its pages: nothing of
// the page is drawn on the screen while it loads.
void PageLoadScreenOff(int page);
// Writes the automatic page title at its placeholder (with a title flag), appends it to
// the page title list and saves the page: false when the page's file could not be
// written (the writer has named it to the designer and kept the file stored before).
bool PageSaveWithProgress(int page, int titleFlag);
// The first automatic title line and "\n" go to the page title list (never beyond its
// capacity); both lines are emptied.
void PageTitleListAppend();
// Appends text to the page title list (never beyond its capacity).
void PageTitleListAppendText(const std::string& text);
// A page of a module's own page kind starts with only its first layers named: the page
// job's layer is named (`name`, UTF-8, when it has no name) and shown, and kept with the
// page's title block, else what the job writes would neither show nor print.
void PageJobLayerShow(const char* name);
// The page load of a job that writes onto that layer: the page under its own title block
// (`PageLoadWithProgress`), then its layer shown as above.
void PageJobLoadShown(int page, const char* name);
// The end of a page job in its progress dialog: the shell's "done" text (151), the
// logged-error count after its text (152) and the closing text (153) on the Cancel
// button; the error count, which the caller's end sound follows.
int32_t PageJobEndTexts();
// The page a job ends on shown: its title block loaded, the page made current (as a page
// load during a scan while the difference display is on), the view and the page tool
// bar renewed.
void PageJobPageShow(int kind, int page);
// Deletes the page files above the current page up to the field's page count, which
// becomes the current page. 1 when it deleted, 0 when the current page is not below it.
int SurplusPageFilesDelete();

}  // namespace modulelib
