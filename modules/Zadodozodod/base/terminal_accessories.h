// The terminal accessory settings of a V9.10 project, kept as numbers of the old
// accessory list in the project's terminal database, converted into the terminal state
// file of each maker ("<maker>-Terminal.Term" in the project's folder) as records of the
// maker's own accessory data. Run when an older project is opened or converted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

constexpr int kAccessoryRecordBytes = 39;
constexpr int kTerminalAccessoryTriples = 12;

// The lookup of one old accessory (group, type, item) of a maker: true with the three
// numbers of the maker's data and the 33-byte reference filled in.
using AccessoryLookup = std::function<bool(int16_t& group, int16_t& type, int16_t& item, uint8_t* reference33)>;
// `count` triples of int16 into 39-byte records (zero for a triple with a number not
// above 0 or not found); the number converted.
int AccessoryTriplesConvert(const uint8_t* triples, int count, const AccessoryLookup& lookup, uint8_t* records);

// 0 always; the system log names a terminal database that cannot be opened.
int ConvertTerminalAccessories();
int TerminalAccessoriesConvertMaker(const char* maker, int number);
// The terminal state file of a maker in the open project's folder.
std::string TerminalStateFilePath(const char* maker);
