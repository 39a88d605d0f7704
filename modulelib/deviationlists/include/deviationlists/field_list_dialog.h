// The field list dialog: the project field list in a resizable list window, its
// sections and columns on six tab pages, the column ruler above the list and the text
// and dBase file generation; the options are kept in the user settings.
#pragma once

#include "deviationlists/field_list.h"
#include "win32.h"

namespace deviationlists {

constexpr char kFieldListSection[] = "ProjectList";

// The options from the user settings: the defaults first, then what the ini holds,
// clamped to each option's range; the write stores only what changed.
void FieldListOptionsRead();
void FieldListOptionsWrite();
// The defaults as the restore button puts them back.
void FieldListOptionsDefaults(FieldListOptions& options);
// The tab stops after a width of the tab-stop page changed: running sums of the widths.
void FieldListWidthSet(FieldListOptions& options, int index, int width);
int FieldListWidth(const FieldListOptions& options, int index);

int FieldListDlgShow(HWND parent);
// The ruler window over the list; nullptr when its class cannot be registered.
HWND CreateTabSetWindow(HWND parent);

}  // namespace deviationlists
