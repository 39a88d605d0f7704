// The technical plans of a field as a page module works on them: opened at its start on
// the plan and page the field was left on, closed at its end keeping that page, and the
// page jump between the plans' pages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace modulelib {

// The field's technical plans at a page module's start: the plan database opened (0, else
// 1), the plan of the field's state (the first of the index when the state names none the
// index has) made current with its page counts, and the technical plan page the field
// was left on made the field's page, page 1 when the plan has no such page.
int FieldTechnicalPlansOpen(HWND mainWindow);
// After the open: the current page shown with its title block, page counts, plan data
// and titles. Gives the page-editing word the host is told: the host's write word, 0
// while the difference display keeps the field from being edited.
int32_t TechnicalPlanPageShow();
// The drawing settings (command 1007) of the technical plan pages, the page size written
// into `sizeText` when they were changed.
void TechnicalPlanDrawingSettings(HWND window, char* sizeText, size_t size);
// At the module's end: the current page written back and kept as the page the field is
// left on, and the plan index written when it holds plans.
void FieldTechnicalPlansClose();
// The plan of the field's state made current again, with its page counts and the page
// the field was left on (page 1 when the plan has no such page), after another plan
// kind was current for a while; the plan database stays as it is.
void FieldTechnicalPlansReselect();
// The page jump of a page module (command 8805): the page given in the high word of
// `target`, of the technical plan given in its low word (0 or the current plan: the page
// of the current plan). The title block is loaded again when the jump crosses between
// the first page and the following ones. False when the page shown could not be stored:
// it stays shown with its changes, the user told.
bool TechnicalPlanPageJump(LPARAM target);
bool TitleBlockKindChanges(int32_t from, int32_t to);
// The two ends of a page module's page jump: the current page registered and its title
// block saved before a jump to page `to` (the page returned, or 0 when it could not be
// stored: the jump stops there, the page and its changes stay, the user told); then, once the plan or place is switched, the move to
// page `to`, the title block loaded again when the jump crosses between the first page
// and the following ones, the view and the page buttons brought up to date.
int32_t PageJumpBegin(int32_t to);
// The same first end for a jump that may start where no page is shown (a place or plan
// without pages): whether the page was left, stored, rather than its number.
bool PageJumpLeave(int32_t to);
void PageJumpEnd(int32_t from, int32_t to);

}  // namespace modulelib
