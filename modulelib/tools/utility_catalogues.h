// The device and single-line symbol catalogues of a utility project: the sample's own
// catalogues stamped for the DUNO utility's BELIX registry or the QXV group's PELO/SORAN
// data, the single-line symbols grouped by the utility's device kinds and marked with
// the phases they are installed in.
#pragma once

#include <cstdint>
#include <string>

enum class SampleUtility { kBelix = 1, kPelo = 2 };

constexpr char kSampleBelixStamp[] = "DUNO Zrt. BELIX: V2.00";
constexpr char kSamplePeloStamp[] = "PELO SORAN Zrt.: V1.00";
constexpr char kSampleBelixV1Stamp[] = "DUNO Zrt. BELIX: V1.00";
// The highest symbol identifier of the utility's symbol set.
constexpr int16_t kSampleUtilitySymbolLimit = 40;

// Writes "Keszulek.Msf" and "Monoline.Msf" into folder (a Windows path ending with '\')
// on units 2 and 5, both closed again, stamped for the utility. Segbase must be started.
// 0 when done.
int UtilityCataloguesWrite(const char* folder, SampleUtility utility);
// The stamp bytes of an existing catalogue, written as they stand: `bytes` (up to 23)
// into the stamp segment of "Keszulek.Msf" (device) or "Monoline.Msf" (symbols, with the
// symbol id limit after them). 0 when done.
int CatalogueStampWrite(const char* folder, bool symbols, const std::string& bytes, int16_t limit = 0);
// A catalogue element on the open unit with its name and `segments` segments, and below
// level 0 its parent element (none when 0). 0 when done.
int NamedElement(int unit, int level, int element, const char* name, int segments, int16_t parent);
