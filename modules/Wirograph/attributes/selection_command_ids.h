// The ids of the entries of the selection's floating menu, named once for the module's
// code and for its resource script (resources/Wirograph/attribute_tools.rc), whose
// string table gives each entry its text. The resource compiler reads this file too:
// it holds #define lines only, guarded by #ifndef, with no #pragma.
#ifndef WIROGRAPH_SELECTION_COMMAND_IDS_H
#define WIROGRAPH_SELECTION_COMMAND_IDS_H 1

#define IDM_FIELD_NAMES_TURN 31701
#define IDM_FIELD_NAMES_DELETE 31702
#define IDM_CONNECTOR_MODIFY 31703
#define IDM_CONNECTOR_TARGET_JUMP 31704
#define IDM_CORE_MARK_MODIFY 31705
#define IDM_CORE_MARKS_DELETE 31706
#define IDM_TERMINAL_MODIFY 31707
#define IDM_SYMBOL_MODIFY 31708
#define IDM_DEVICE_MODIFY 31709
#define IDM_WIRE_RUN_MODIFY 31710
#define IDM_WIRE_RUN_NAME_MODIFY 31711
#define IDM_WIRE_RUN_NAMES_DELETE 31712
#define IDM_WIRE_RUN_NAMES_PLACE 31713
#define IDM_SYMBOL_DELETE 31714
#define IDM_POTENTIAL_MODIFY 31715
#define IDM_POTENTIALS_DELETE 31716

#endif
