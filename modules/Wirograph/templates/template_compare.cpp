// The comparisons of the box connection-point and the device function templates with
// the device being edited.
#include "templates/template_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "moduleentry/module_boxes.h"
#include "templates/template_lists.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStopIcon = 16;
constexpr int32_t kEmptyBoxTemplate = 691;
constexpr int32_t kEmptyFunctionTemplate = 687;
constexpr int32_t kFunctionsNotFound = 688;

void Text(HWND dialog, int id, const char* text) {
  if (dialog) SetDlgItemTextA(dialog, id, text);
}

bool SameText(const char* a, const char* b, size_t size) { return std::strncmp(a, b, size) == 0; }

// The first entry, in list order, named by the label: its 1-based number, 0 none.
int32_t EntryNamed(const TemplateList& list, const char* label) {
  for (size_t k = 0; k < list.entries.size(); ++k)
    if (SameText(list.entries[k].name, label, 9)) return static_cast<int32_t>(k) + 1;
  return 0;
}

// The text bits of a matched entry, only for a device function text that is not empty.
void FunctionTextMark(TemplateTerminalEntry& entry, const char* function) {
  if (!function[0]) return;
  if (SameText(function, entry.text, 73)) {
    entry.flag |= kEntryFunctionEqual;
    return;
  }
  entry.flag |= kEntryFunctionDiffers;
  if (!entry.text[0]) entry.flag |= kEntryTextEmpty;
}

}  // namespace

int32_t CompareBoxConnectsTemplate(HWND dialog, int32_t status, int32_t ask) {
  uint8_t& warning = TemplateCompareWarning();
  warning = 1;
  TemplateList& list = BoxConnectsTemplate();
  const int32_t n = TemplateBoxTerminalCount();
  const int32_t size = static_cast<int32_t>(list.entries.size());
  const TerminalPointRecord* work = BoxTerminalsWork();
  int32_t names = 0, texts = 0;
  for (int32_t j = 0; j < std::min(n, size); ++j) {
    TemplateTerminalEntry& e = list.entries[static_cast<size_t>(j)];
    char label[9] = {};
    TemplateTerminalLabel(j, 1, work[j].number, label);
    if (!SameText(label, e.name, 9)) {
      e.flag = kEntryNameDiffers;
      ++names;
    }
    char description[73] = {};
    RecordTextCopyChars(description, sizeof description, work[j].label, 72);
    if (!SameText(description, e.text, 73)) {
      e.flag |= kEntryTextDiffers;
      ++texts;
    }
  }
  char text[160];
  Text(dialog, 32106, "Doboz sablon kapocspontok száma:"_cp);
  std::snprintf(text, sizeof text, "%idb", size);
  Text(dialog, 32107, text);
  if (size > 0) {
    if (names > 0 || texts > 0) {
      Text(dialog, 32108, "A sablonban eltérő:"_cp);
      if (names > 0 && texts > 0)
        std::snprintf(text, sizeof text, "Kapocspont: %i db, Magyarázat: %i db"_cp, names, texts);
      else if (names > 0)
        std::snprintf(text, sizeof text, "Kapocspont: %i db", names);
      else
        std::snprintf(text, sizeof text, "Magyarázat: %i db"_cp, texts);
      Text(dialog, 32109, text);
    } else if (n < size) {
      Text(dialog, 32108, "A sablonban több kapocspont van:"_cp);
      std::snprintf(text, sizeof text, " %i darabbal", size - n);
      Text(dialog, 32109, text);
      warning = 0;
    } else {
      Text(dialog, 32108, "A sablon azonos a készülékkel!"_cp);
      Text(dialog, 32109, "");
      warning = 0;
    }
  } else {
    Text(dialog, 32108, "");
    Text(dialog, 32109, "");
  }
  if (ask && status == 0 && size == 0) return ModuleMessageBox(dialog, kEmptyBoxTemplate, nullptr, kStopIcon, 1);
  return status;
}

int32_t CompareFunctionsTemplate(HWND dialog, int32_t status, int32_t ask) {
  uint8_t& warning = TemplateCompareWarning();
  warning = 1;
  TemplateList& list = FunctionsTemplate();
  TemplateMatchMaps& maps = TemplateMaps();
  ApparatusStore& device = TemplateDevice();
  const ApparatusSymbolRecord* parts = SymbolPartsWork();
  const int32_t partCount = std::clamp<int32_t>(device.record.symbolCount, 0, kApparatusSymbols);
  int32_t symbolsSeen = 0, symbolMatches = 0, boxSeen = 0, boxMatches = 0;
  for (int32_t p = 0; p < partCount; ++p) {
    const int32_t terminals = std::clamp<int32_t>(parts[p].terminalTextCount, 0, 16);
    for (int32_t i = 0; i < terminals; ++i) {
      ++symbolsSeen;
      char label[9] = {};
      TemplateTerminalLabel(p, 0, parts[p].terminalText[i].text, label);
      const int32_t k = EntryNamed(list, label);
      if (k == 0) continue;
      TemplateTerminalEntry& e = list.entries[static_cast<size_t>(k - 1)];
      e.flag = kEntrySymbolMatch;
      ++symbolMatches;
      if (maps.symbol) maps.symbol[p * 16 + i] = k;
      FunctionTextMark(e, parts[p].terminalLabel[i]);
    }
  }
  const int32_t boxCount = std::clamp<int32_t>(device.record.terminalCount, 0, kApparatusTerminals);
  for (int32_t b = 0; b < boxCount; ++b) {
    ++boxSeen;
    const TerminalPointRecord& t = device.terminals.point[b];
    char label[9] = {};
    TemplateTerminalLabel(b, 1, t.number, label);
    const int32_t k = EntryNamed(list, label);
    if (k == 0) continue;
    TemplateTerminalEntry& e = list.entries[static_cast<size_t>(k - 1)];
    e.flag = kEntryBoxMatch;
    ++boxMatches;
    if (maps.box) maps.box[b] = k;
    FunctionTextMark(e, t.secondLabel);
  }
  const int32_t size = static_cast<int32_t>(list.entries.size());
  char text[200];
  std::snprintf(text, sizeof text, "Sablon kapocspont funkcióleírások száma: %i db"_cp, size);
  Text(dialog, 32106, text);
  if (size > 0) {
    std::string result;
    if (symbolMatches > 0 || boxMatches > 0) {
      warning = 0;
      result = "Ebből azonosítható: "_cp;
      if (symbolsSeen > 0) {
        std::snprintf(text, sizeof text, "szimból kapocspont: %i db"_cp, symbolMatches);
        result += text;
      }
      if (boxSeen > 0) {
        if (symbolsSeen > 0) result += ", ";
        std::snprintf(text, sizeof text, "doboz kapocspont: %i db", boxMatches);
        result += text;
      }
    } else {
      result = "Ebből egy sem azonosítható a készülékben! "_cp;
    }
    Text(dialog, 32107, result.c_str());
  } else {
    Text(dialog, 32107, "");
  }
  if (ask && status == 0) {
    if (size == 0) return ModuleMessageBox(dialog, kEmptyFunctionTemplate, nullptr, kStopIcon, 1);
    if (boxMatches == 0 && symbolMatches < 2)
      return ModuleMessageBox(dialog, kFunctionsNotFound, nullptr, kStopIcon, 1);
  }
  return status;
}
