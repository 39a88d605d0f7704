// The maker rules of the manufacturer terminal catalogues: which maker a catalogue
// belongs to and how the maker is named, and the check a choice goes through before it
// is taken: a type, code, accessory or article number its maker no longer recommends is
// reported, and a type with recommended replacements offers them to jump to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terminals/terminal_selection.h"
#include "win32.h"

namespace catpicker {

constexpr int32_t kMakerDisplayNameSize = 21;
constexpr int32_t kMakerChecked = 3;  // the makers with their own rules: 1 to 3

// The maker of a manufacturer catalogue: the 1-based position of its name among the
// makers' catalogue names, compared exactly; -1 when none matches.
int32_t MakerNumberOfName(const char* catalogueName);
// The maker's name in titles and tooltips; above 7 the catalogue's own name.
std::string MakerDisplayName(int32_t maker, const char* catalogueName);
// Maker 0 is named by the electrical text that each call loads.
void MakerZeroNameSet(const char* name);
// The rail of a type in the maker lists, `none` when the type has no known rail; a
// breakable type gets a "-" after it.
std::string MakerRailText(int32_t maker, uint8_t rail, uint8_t functions, const char* none);
// The maker's online catalogue page of an item code (a terminal code or an article
// number): maker 1 its catalogue address with the code, "0000" after a code of fewer than
// 10 characters; maker 2 its home page; maker 3 its search address around the code.
// Empty for a maker without a page.
std::string MakerOnlineAddress(int32_t maker, const char* code);
// Opens that page, or beeps for a maker without one.
void MakerOnlinePageOpen(HWND owner, int32_t maker, const char* code);
// The help topic of the manufacturer dialog's tab.
int32_t ManufacturerHelpTopic(int32_t tab, int32_t maker, int32_t makerLevel);

enum TerminalCheckMode : int32_t {
  kCheckNone = -1,
  kCheckType = 0,          // a type no longer recommended, without replacements
  kCheckTypeReplaced = 1,  // the same with recommended replacements
  kCheckCode = 2,
  kCheckAccessory = 3,
  kCheckArticle = 4,
};

// What a choice in the manufacturer dialog is: the catalogue open on `unit`, the tab
// (0 terminals, 1 accessories), the maker and the catalogue's manufacturer level, and the
// two selections.
struct TerminalCheckSubject {
  int32_t unit = 0;
  int32_t tab = 0;
  int32_t maker = -1;
  int32_t makerLevel = 0;
  const char* catalogueName = "";
  TerminalSelectionRecord terminal{};
  TerminalSelectionRecord accessory{};
};

// The check the choice needs; the terminal type's data (of the type itself) lands in
// `typeData`.
int32_t TerminalCheckModeOf(const TerminalCheckSubject& subject, TerminalTypeData* typeData);
// The maker's message on the item of the check.
std::string TerminalCheckMessage(int32_t mode, const TerminalCheckSubject& subject);
// The advice under it where the mode has its own, else null (the template's text stays).
const char* TerminalCheckAdvice(int32_t mode);
// The row texts of a replacement: name, rail, In, Un, A, X, Y, Z; "?" for a type whose
// data cannot be read.
std::vector<std::string> RecommendedRowTexts(int32_t unit, int32_t maker, const TerminalReplacement& entry);
// Moves the terminal selection to `type`: in the current kind, else in the first kind of
// the kind list that holds it, with the type's first code; false (nothing moved) when no
// kind holds it.
bool RecommendedTypeSelect(int32_t unit, TerminalSelectionRecord* record, int32_t type);

// Run on OK of the manufacturer dialog: 0 when the choice may be taken, 1 when the dialog
// stays open (a jump to a replacement moves `subject->terminal`).
int32_t TerminalMakerCheck(HWND owner, TerminalCheckSubject* subject);
INT_PTR CALLBACK TerminalCheckDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace catpicker
