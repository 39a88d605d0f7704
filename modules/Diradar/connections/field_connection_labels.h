// The labels of the page connections that lead into another field: what the target
// field's PageWire file says the connection reaches there, refreshed beside the symbol,
// and the foreign core mark on the wire next to a connection that carries a cable core
// of another field.
#pragma once

#include <cstdint>

// The phase step over the loaded page.
int32_t RefreshFieldConnectionLabels(int32_t page, int32_t argument);
void RefreshFieldConnectionLabel(int32_t page, int32_t rowBase, int32_t column, int32_t row);
// 0 when a mark was placed on the wire leaving the symbol at (column, row), 1 otherwise;
// `clearOnly` only removes the foreign core marks there.
int32_t PlaceFieldConnectionCoreMark(int32_t clearOnly, int32_t page, int32_t column, int32_t row,
                                     int32_t targetField, int32_t cableField, int32_t cable, int32_t core,
                                     int32_t breakNumber);
// The check phase of the foreign core marks: each mark of the loaded page compared with
// the cable data of its field, the findings in the error list (776) and the check labels
// beside the marks.
int32_t CheckFieldConnectionCoreMarks(int32_t page, int32_t argument);
void CheckFieldConnectionCoreMark(int32_t page, int32_t rowBase, int32_t column, int32_t row);
// The check labels of the page removed: those of foreign core marks (graphic type bit 25)
// and those of cable core marks (bit 26).
void DeleteCoreCheckLabels();
void DeleteCableCheckLabels();
// A core mark (its cable reference, position + 1) against the cable data of cable file
// `field`: flag 1 the cable is not in the file, 2 the core number is beyond the cable's
// cores, 4 the core is free in the cable's data (0 none); a finding writes its check
// label beside the mark (`foreign` names the kind of mark the label belongs to).
int32_t CoreMarkCableCheck(int32_t column, int32_t row, int32_t field, int32_t cable, int32_t core, int32_t foreign);
// The error list's lines under a 776: the cable the mark names (field, designation,
// displayed number, core) and one line per finding of the check.
void CoreMarkCheckLines(int32_t flags, int32_t field, const char* designation, int32_t number, int32_t core);
