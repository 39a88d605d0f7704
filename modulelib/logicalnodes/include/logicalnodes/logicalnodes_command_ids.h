// The command ids of the logical node table command that this library carries out, named
// once for its own code and for the module that serves them (the cover page module),
// whose code and resource script include this beside their own command id header. The
// resource compiler reads this file too: it holds #define lines only, guarded by
// #ifndef, with no #pragma.
#ifndef LOGICALNODES_LOGICALNODES_COMMAND_IDS_H
#define LOGICALNODES_LOGICALNODES_COMMAND_IDS_H 1

#define IDM_LOGICALNODES_TABLE 14641

#endif
