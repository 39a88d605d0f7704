// The command ids of the log viewer's menu (TarvoViewer in resources/VolmarkMain/),
// named once for the viewer's window procedure and for the resource script. The ten
// marking commands run in this order, the viewer's requests 'A' to 'J'. The resource
// compiler reads this file too: it holds #define lines only, guarded by #ifndef, with
// no #pragma.
#ifndef VOLMARKMAIN_LOG_VIEWER_COMMAND_IDS_H
#define VOLMARKMAIN_LOG_VIEWER_COMMAND_IDS_H 1

#define IDM_LOG_VIEWER_CLOSE 101
#define IDM_LOG_VIEWER_ABOUT 102
#define IDM_LOG_VIEWER_HELP 103
#define IDM_LOG_VIEWER_EDITOR_OPEN 1010
#define IDM_LOG_VIEWER_MARK_SELECTED 32101
#define IDM_LOG_VIEWER_UNMARK_SELECTED 32102
#define IDM_LOG_VIEWER_MARK_ALIKE_ON_PAGE 32103
#define IDM_LOG_VIEWER_UNMARK_ALIKE_ON_PAGE 32104
#define IDM_LOG_VIEWER_MARK_ALL_ON_PAGE 32105
#define IDM_LOG_VIEWER_UNMARK_ALL_ON_PAGE 32106
#define IDM_LOG_VIEWER_MARK_ALIKE_IN_PLAN 32107
#define IDM_LOG_VIEWER_UNMARK_ALIKE_IN_PLAN 32108
#define IDM_LOG_VIEWER_MARK_ALL_IN_PLAN 32109
#define IDM_LOG_VIEWER_UNMARK_ALL_IN_PLAN 32110

#endif
