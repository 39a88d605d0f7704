// The command ids of the cable laying module's menu and tool bar, named once for the
// code's command table and for its resource script (resources/Cablerun/Cablerun.rc). The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
// The ids every page module shares and the graphic base's have their names in
// moduleframe/page_module_command_ids.h and base_command_ids.h, which the scripts and
// the code include beside this one; a number here that is also one of theirs says
// on its line which of their commands it is not.
#ifndef CABLERUN_COMMAND_IDS_H
#define CABLERUN_COMMAND_IDS_H 1

#define IDM_CABLERUN_TECHNICAL_PLAN_LIST 13851
#define IDM_CABLERUN_CABLE_LIST 13852
#define IDM_CABLERUN_CABLE_WAY_ANALYSIS 13853
#define IDM_CABLERUN_PLACE_ATTRIBUTES 13854
#define IDM_CABLERUN_PLACE_LIST 13855
#define IDM_CABLERUN_PLACE_TABLE 13856
#define IDM_CABLERUN_CHANNEL_DEFAULTS 13857
#define IDM_CABLERUN_CHANNEL_DRAW 13858
#define IDM_CABLERUN_COMB_DEFAULTS 13859
#define IDM_CABLERUN_COMB_PLACE 13860
#define IDM_CABLERUN_ELEMENT_PICK 13861
#define IDM_CABLERUN_ELEMENTS_DELETE 13862
#define IDM_CABLERUN_PARALLEL_CABLE_WAYS 13863
#define IDM_CABLERUN_CABLE_COMPARTMENTS 13864

#endif
