// The right-click menus of the field group editor.
#include "fieldgroups/field_group_menus.h"

#include <algorithm>
#include <cstring>

#include "cp1250.h"
#include "fieldgroups/field_group_edit.h"
#include "plandata/field_groups.h"
#include "stores/designations.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kFieldGroupSlots = 64;
constexpr size_t kTextSize = 259;   // the texts are built in a 260-byte buffer

std::string U(const char* utf8) { return cp1250::FromUtf8(utf8); }

std::string Cut(std::string text) {
  if (text.size() > kTextSize) text.resize(kTextSize);
  return text;
}

// "Dupla..." marks the entry a double click also runs.
std::string DoubleClickMark() {
  static std::string mark;
  if (mark.empty()) {
    char text[16] = "";
    ElSysString(208, text, sizeof text);
    mark = text[0] ? text : "Dupla...";
  }
  return mark;
}

std::string Quoted(const FieldGroupMenuState& s) { return "'" + s.identifier + "'"; }

void LinkEntries(std::vector<FieldGroupMenuEntry>& menu, const FieldGroupMenuState& s, bool enabled) {
  menu.push_back({1309, Cut(U("Új mező hozzárendelése a ") + Quoted(s) + U(" mezőcsoporthoz")), enabled});
  menu.push_back({32108, Cut(U("Új mező beszúrása a ") + Quoted(s) + U(" mezőcsoporthoz\t /Insert")), enabled});
}

FieldGroupMenuState CurrentState() {
  FieldGroupMenuState s;
  s.writable = FieldGroupsWritable();
  FieldGroupTableBuild();
  s.groups = FieldGroups().count;
  const int group = CurrentFieldGroup();
  s.currentGroup = group >= 1 && group <= kFieldGroupSlots ? group : 0;
  s.someFieldWithoutGroup = SomeFieldWithoutGroup();
  if (s.currentGroup) {
    s.groupFields = GroupFieldIndexBuild(s.currentGroup);
    const FieldGroupRecord record = FieldGroupGet(s.currentGroup - 1);
    char mark[8] = "";
    AppendFieldMarkChar(mark);
    s.identifier = mark + std::string(record.name, strnlen(record.name, sizeof record.name));
    s.description = std::string(record.description, strnlen(record.description, sizeof record.description));
  }
  return s;
}

void Show(HWND dialog, const std::vector<FieldGroupMenuEntry>& entries) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const FieldGroupMenuEntry& e : entries) {
    if (e.command == 0) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    else AppendMenuA(menu, MF_STRING | (e.enabled ? 0 : MF_GRAYED), e.command, e.text.c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

}  // namespace

std::vector<FieldGroupMenuEntry> FieldGroupListMenuEntries(const FieldGroupMenuState& s) {
  std::vector<FieldGroupMenuEntry> menu;
  const bool room = s.writable && s.groups < kFieldGroupSlots;
  menu.push_back({1303, U("Új mezőcsoport létrehozása"), room});
  menu.push_back({32106, U("Új mezőcsoport beszúrása\t /Insert"), room && s.currentGroup != 0});
  if (!s.currentGroup) return menu;
  menu.push_back({});
  menu.push_back({1304, Cut(U("A kijelölt ") + Quoted(s) + " - '" + s.description + U("' mezőcsoport módosítása\t") +
                            DoubleClickMark()),
                  s.writable});
  menu.push_back({1305, Cut(U("A kijelölt ") + Quoted(s) + U(" mezőcsoport rendezése")), s.writable && s.groups >= 2});
  menu.push_back({1306, Cut(U("A kijelölt ") + Quoted(s) + U(" mezőcsoport törlése\t /Delete")), s.writable});
  menu.push_back({});
  LinkEntries(menu, s, s.writable && s.someFieldWithoutGroup);
  return menu;
}

std::vector<FieldGroupMenuEntry> FieldGroupFieldsMenuEntries(const FieldGroupMenuState& s) {
  std::vector<FieldGroupMenuEntry> menu;
  LinkEntries(menu, s, s.currentGroup != 0 && s.writable && s.someFieldWithoutGroup);
  if (!s.currentGroup || s.groupFields < 1) return menu;
  menu.push_back({});
  menu.push_back({1311, Cut(U("A kijelölt mező rendezése a ") + Quoted(s) + U(" mezőcsoportban")),
                  s.writable && s.groupFields >= 2});
  menu.push_back({32109, Cut(U("A kijelölt mező(-k) törlése a ") + Quoted(s) + U(" mezőcsoportból\t /Delete")),
                  s.writable});
  return menu;
}

std::vector<std::pair<int, int>> FieldRowsDropMoves(std::vector<int> selected, int drop) {
  std::vector<std::pair<int, int>> moves;
  if (selected.empty()) return moves;
  std::sort(selected.begin(), selected.end());
  if (drop == selected.front()) return moves;
  const bool down = drop > selected.front();
  if (!down) std::reverse(selected.begin(), selected.end());
  int moved = 0;
  for (int row : selected) moves.emplace_back(down ? row - moved++ : row + moved++, drop);
  return moves;
}

void FieldGroupListMenu(HWND dialog) { Show(dialog, FieldGroupListMenuEntries(CurrentState())); }

void FieldGroupFieldsMenu(HWND dialog) { Show(dialog, FieldGroupFieldsMenuEntries(CurrentState())); }
