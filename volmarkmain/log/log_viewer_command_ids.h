// The command ids of the log viewer's menu (TarvoViewer in resources/VolmarkMain/),
// named once for the viewer's window procedure and for the resource script. The ten
// marking commands run in this order, the viewer's requests 'A' to 'J'. The viewer's menu is
// its own: where a number is one of the shell's, its line says which. The resource
// compiler reads this file too: it holds #define lines only, guarded by #ifndef, with
// no #pragma.
#ifndef VOLMARKMAIN_LOG_VIEWER_COMMAND_IDS_H
#define VOLMARKMAIN_LOG_VIEWER_COMMAND_IDS_H 1

#define IDM_LOG_VIEWER_CLOSE 101  // not IDM_BASE_EXIT
#define IDM_LOG_VIEWER_ABOUT 102
#define IDM_LOG_VIEWER_HELP 103  // not IDM_BASE_HELP
#define IDM_LOG_VIEWER_EDITOR_OPEN 1010  // not IDM_BASE_PRINT
#define IDM_LOG_VIEWER_MARK_SELECTED 32101  // not IDM_VOLMARK_MODULE_SETTINGS
#define IDM_LOG_VIEWER_UNMARK_SELECTED 32102  // not IDM_VOLMARK_DOCUMENTATION
#define IDM_LOG_VIEWER_MARK_ALIKE_ON_PAGE 32103  // not IDM_VOLMARK_PLAN_ANALYSIS
#define IDM_LOG_VIEWER_UNMARK_ALIKE_ON_PAGE 32104  // not IDM_VOLMARK_PLAN_REGISTER
#define IDM_LOG_VIEWER_MARK_ALL_ON_PAGE 32105  // not IDM_VOLMARK_COVER_PAGE
#define IDM_LOG_VIEWER_UNMARK_ALL_ON_PAGE 32106  // not IDM_VOLMARK_CIRCUIT_DIAGRAMS
#define IDM_LOG_VIEWER_MARK_ALIKE_IN_PLAN 32107  // not IDM_VOLMARK_CIRCUIT_CHARTS
#define IDM_LOG_VIEWER_UNMARK_ALIKE_IN_PLAN 32108  // not IDM_VOLMARK_CABINET_LAYOUT
#define IDM_LOG_VIEWER_MARK_ALL_IN_PLAN 32109  // not IDM_VOLMARK_FITTING_PLANS
#define IDM_LOG_VIEWER_UNMARK_ALL_IN_PLAN 32110  // not IDM_VOLMARK_SINGLE_LINE

#endif
