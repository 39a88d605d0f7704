// The lookup of the device in hand in the TERONIS installation file of one device kind:
// its phase records, type key and operating data, their agreement, the drives of
// circuit breakers, the code values and the hand-over to the type identification.
#pragma once

#include <cstdint>

constexpr int32_t kTeronisSecondRecordR = 2405;  // 2406 S, 2407 T
constexpr int32_t kTeronisNeutralAfterPhase = 2408;
constexpr int32_t kTeronisNoPhaseAfterPhase = 2409;
constexpr int32_t kTeronisPhaseKeysDiffer = 2410;
constexpr int32_t kTeronisPhaseVoltagesDiffer = 2411;
constexpr int32_t kTeronisDriveWithoutPhase = 2415;

// What the lookup found per phase slot R, S, T.
struct TeronisLookupState {
  char key[3][25];
  char secondKey[3][25];
  int32_t voltage[3];
  bool drive[3];
};
TeronisLookupState& TeronisLookup();

// 'R', 'S', 'T', 'N' or '-' for a record's "FAZIS" value; 0 passes the record over.
char TeronisPhaseOf(const char* value);

int32_t TeronisDeviceLookup(int32_t field, const char* code, int32_t kind, int32_t perPhase);
int32_t TeronisBreakerDriveLookup(int32_t field, const char* code, int32_t kind);
