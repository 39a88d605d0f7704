// The page shell of the list pages: their numbers run from 1 to 2,048.
#pragma once

// The new-page, previous-page and next-page buttons for the current list page.
void UpdatePageToolbarButtons();
