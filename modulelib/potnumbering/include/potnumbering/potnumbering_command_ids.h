// The command ids of the potential sign commands that this library carries out, named
// once for its own code and for the module that serves them (the circuit diagram
// module), whose code and resource script include this beside their own command id
// header. The resource compiler reads this file too: it holds #define lines only,
// guarded by #ifndef, with no #pragma.
#ifndef POTNUMBERING_POTNUMBERING_COMMAND_IDS_H
#define POTNUMBERING_POTNUMBERING_COMMAND_IDS_H 1

#define IDM_POTNUMBERING_SIGN_POINT 14655
#define IDM_POTNUMBERING_SIGN_EDIT 14656
#define IDM_POTNUMBERING_SIGN_REMOVE 14657
#define IDM_POTNUMBERING_SIGN_SEARCH 14658

#endif
