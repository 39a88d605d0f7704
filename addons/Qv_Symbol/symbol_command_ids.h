// The command ids of the symbol window's own menu entries and tool buttons; the base's
// drawing, editing and undo commands of the same menu (base_command_ids.h) go to the
// graphic base. The window's code and its resource script
// (resources/Qv_Symbol/Qv_Symbol.rc) name them from here. The resource compiler reads
// this file too: it holds #define lines only, guarded by #ifndef, with no #pragma.
#ifndef QV_SYMBOL_COMMAND_IDS_H
#define QV_SYMBOL_COMMAND_IDS_H 1

#define IDM_SYMBOL_WINDOW_EXIT 29202
#define IDM_SYMBOL_WINDOW_OPEN 29203
#define IDM_SYMBOL_WINDOW_REPLACE 29204
#define IDM_SYMBOL_WINDOW_SAVE 29205
#define IDM_SYMBOL_WINDOW_VIEW_FIT 29206
#define IDM_SYMBOL_WINDOW_ADD 29207
#define IDM_SYMBOL_WINDOW_ARC_FILL_CHORD 29208
#define IDM_SYMBOL_WINDOW_ARC_FILL_PIE 29209
// The grid of n units is 29900 + n.
#define IDM_SYMBOL_WINDOW_GRID_BASE 29900
#define IDM_SYMBOL_WINDOW_GRID_1 29901
#define IDM_SYMBOL_WINDOW_GRID_2 29902
#define IDM_SYMBOL_WINDOW_GRID_3 29903
#define IDM_SYMBOL_WINDOW_GRID_4 29904
#define IDM_SYMBOL_WINDOW_GRID_5 29905
#define IDM_SYMBOL_WINDOW_GRID_6 29906
#define IDM_SYMBOL_WINDOW_GRID_7 29907
#define IDM_SYMBOL_WINDOW_GRID_8 29908
#define IDM_SYMBOL_WINDOW_GRID_9 29909
#define IDM_SYMBOL_WINDOW_GRID_10 29910
#define IDM_SYMBOL_WINDOW_HELP 103  // not IDM_BASE_HELP, IDM_MODULE_HELP: the symbol editor's own help

#endif
