// The command ids of the stamp editor's own menu entries and command rows; those every
// page module shares are in moduleframe/page_module_command_ids.h. The module's resource
// script (resources/Ziradad/Ziradad.rc) includes both. The resource compiler reads this
// file too: it holds #define lines only, guarded by #ifndef, with no #pragma.
#ifndef ZIRADAD_COMMAND_IDS_H
#define ZIRADAD_COMMAND_IDS_H 1

// The stamp takes the place of the page: it is saved under the page store's number.
#define IDM_ZIRADAD_STAMP_SAVE 1003  // not IDM_PAGE_STORE, IDM_BASE_SAVE: the title block stored
#define IDM_ZIRADAD_STAMP_DIALOG 13011

#endif
