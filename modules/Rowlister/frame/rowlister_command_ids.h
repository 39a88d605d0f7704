// The command ids of the database lists module's own menu entries and command rows;
// those every page module shares are in moduleframe/page_module_command_ids.h. The
// module's resource script (resources/Rowlister/Rowlister.rc) includes both. The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef ROWLISTER_COMMAND_IDS_H
#define ROWLISTER_COMMAND_IDS_H 1

#define IDM_ROWLISTER_DATABASE_LISTS 13751
#define IDM_ROWLISTER_DRAWN_LISTS_VIEW 13752
#define IDM_ROWLISTER_LIST_PAGES_PRINT 13753
#define IDM_ROWLISTER_TEXT_LISTS_VIEW 13754

#endif
