// The page shell of the list pages.
#include "list_pages.h"

#include "plans/page_buttons.h"
#include "rowlister_frame.h"

void UpdatePageToolbarButtons() { PageToolbarButtonsSet(kRowlisterPageLimit); }
