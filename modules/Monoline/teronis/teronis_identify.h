// The type identification of a device or bus bar found in TERONIS: its key turned into
// a type name, manufacturer and nameplate data, logged, put into the import record and
// made known to the device catalogue with a nominal entry of exactly these data.
#pragma once

#include <cstdint>

constexpr int32_t kTeronisCtTypeDiffers = 2412;
constexpr int32_t kTeronisCtMakerDiffers = 2413;
constexpr int32_t kTeronisCtKeyMissing = 2414;
constexpr int32_t kTeronisNoCodeValue = 2416;
constexpr int32_t kTeronisTypeNotInTable = 2420;
constexpr int32_t kTeronisTableFullForNominal = 2421;

int32_t TeronisCatalogueTypeIdentify(const char* key, int32_t voltage, int32_t kind, const char* secondKey);
int32_t TeronisCodeTypeIdentify(int32_t voltage, int32_t kind);
int32_t TeronisCombinedCtIdentify(const char* secondKey, int32_t voltage, int32_t kind, const char* catalogue,
                                  const char* typeName, const char* manufacturer);
int32_t BreakerDriveTypeIdentify();
int32_t NominalListEntryAdd(const char* manufacturer);

// The import record's data values from `NameplateData` by the kind's data labels, and
// their join into the data text.
void TeronisDataValuesFill(int32_t kind);
