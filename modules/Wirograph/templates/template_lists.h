// The template lists of the device templates: the connection points of a box device
// template and the function texts of a device function template, each with its free
// description, the error text shown in place of the description, and the match maps
// from the device's terminals to the function template's entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stores/apparatus.h"
#include "stores/record_text.h"

#pragma pack(push, 1)
// One connection point of a template: its match flags, name and text.
struct [[gnu::packed]] TemplateTerminalEntry {
  int32_t flag;
  char name[9];
  char text[73];
};
#pragma pack(pop)
static_assert(sizeof(TemplateTerminalEntry) == 86);
static_assert(offsetof(TemplateTerminalEntry, name) == 4);
static_assert(offsetof(TemplateTerminalEntry, text) == 13);

// Flag bits set by the comparisons.
constexpr int32_t kEntryNameDiffers = 1;  // box template: the name differs
constexpr int32_t kEntryTextDiffers = 2;  // box template: the explanation differs
constexpr int32_t kEntrySymbolMatch = 1;  // function template: matched a symbol terminal
constexpr int32_t kEntryBoxMatch = 2;     // function template: matched a box terminal
constexpr int32_t kEntryFunctionDiffers = 4;
constexpr int32_t kEntryFunctionEqual = 8;
constexpr int32_t kEntryTextEmpty = 16;

constexpr int32_t kTemplateDescriptionSize = 720;  // 719 characters and the zero
constexpr int32_t kTemplateDescriptionLines = 10;
constexpr int32_t kSymbolTemplateMapSize = modulekit::kApparatusSymbols * 16;
constexpr int32_t kBoxTemplateMapSize = modulekit::kApparatusTerminals;

struct TemplateList {
  std::vector<TemplateTerminalEntry> entries;
  char description[kTemplateDescriptionSize] = {};
  bool errorShown = false;  // the description shows an error text (red)
};
TemplateList& BoxConnectsTemplate();
TemplateList& FunctionsTemplate();

// The match maps of the function template (1-based entry numbers, 0 none): allocated
// around the function template dialogs, null otherwise.
struct TemplateMatchMaps {
  int32_t* symbol = nullptr;  // [part x 16 + terminal]
  int32_t* box = nullptr;     // [box terminal]
};
TemplateMatchMaps& TemplateMaps();
// Allocates both maps zeroed; false (and nothing held) when either fails.
bool TemplateMapsAllocate();
void TemplateMapsFree();
void TemplateMapsClear();

// The result line of the last comparison is a warning (drawn red).
uint8_t& TemplateCompareWarning();

// The device being edited and its dialogs' working copies of the part and terminal
// records.
modulekit::ApparatusStore& TemplateDevice();
modulekit::ApparatusSymbolRecord* SymbolPartsWork();
modulekit::TerminalPointRecord* BoxTerminalsWork();

// How many box terminals of the working copies a template covers: the device's box
// terminal count when it has a type, else 1 + the last terminal assigned to a box part
// (0 when none is).
int32_t TemplateBoxTerminalCount();
// The label a template names a terminal by: its append's name joined to the terminal
// name when it belongs to an append (table 0 symbol parts, 1 box terminals), else the
// name; at most 8 characters in a 9-byte field.
void TemplateTerminalLabel(int32_t index, int32_t table, const char* name, char label[9]);

// The description text appended to, line by line, as a template is read: the first 10
// lines, joined by CR LF, the text kept below 719 characters.
void TemplateDescriptionAddLine(TemplateList& list, const char* line, int32_t lineNumber);
// The error text shown in place of the description: four line ends, "Az -", the file
// name, a line end and the reason.
void TemplateErrorText(TemplateList& list, const char* fileName, const char* reason);
