// The command ids of the IEC 61850 GOOSE list command that this library carries out,
// named once for its own code and for the module that serves them (the cover page
// module), whose code and resource script include this beside their own command id
// header. The resource compiler reads this file too: it holds #define lines only,
// guarded by #ifndef, with no #pragma.
#ifndef IEC_IEC_COMMAND_IDS_H
#define IEC_IEC_COMMAND_IDS_H 1

#define IDM_IEC_GOOSE_LIST 14648

#endif
