// What the drawn tables of the cover page and of the station-bus module share (the
// logical-node, operation-connection and communication connection tables): a line or
// text attribute of the settings edited in the graphic base's dialog, the header typed
// or chosen in its combo box with its history, the value fields with their spin
// buttons, and the records of a page's table groups walked, removed or highlighted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/dialog_pos.h"
#include "grafik_record.h"
#include "volmarkmain.h"
#include "win32.h"

namespace logicalnodes {

// The attribute run through the graphic base's line or text attribute dialog (the base
// state's own setting kept): true when it changed.
bool TableLineAttribEdit(HWND dialog, LineAttrib& line);
bool TableTextAttribEdit(HWND dialog, TextAttrib& text);
// The header text typed (CBN_EDITCHANGE) or chosen (CBN_SELCHANGE) in the combo box
// `control` into `header` (`size` bytes, the rest zero): true when a text was taken.
bool TableHeaderTyped(HWND dialog, int32_t control, int32_t code, char* header, size_t size);

// The header's combo box, its history kept in `section` of the ini file `file`, and the
// buttons that add the text to the history or remove it; `bytes`, the header's size.
struct TableHeaderBox {
  int32_t box, add, remove;
  const char* section;
  const char* file;
  int32_t bytes;
};
// The history loaded into the box and the typing limited to what the header holds.
void TableHeaderBoxOpen(HWND dialog, const TableHeaderBox& box);
// `header` (`box.bytes` bytes, not ended by a zero) shown in the box; `showing` is set
// meanwhile, so that the box's change messages are not taken for typing.
void TableHeaderBoxShow(HWND dialog, const TableHeaderBox& box, const char* header, bool& showing);
// The box's typing or choice taken into `header` and `changed` called (not while
// `showing`), and the history's buttons: true when `id` is one of the box's controls.
bool TableHeaderBoxCommand(HWND dialog, int32_t id, int32_t code, const TableHeaderBox& box, char* header,
                           bool showing, void (*changed)(HWND dialog));
// The buttons that fetch the general settings and make the edited ones general given
// their pictures.
void TableGeneralButtonsIcons(HWND dialog, int32_t toGeneral, int32_t fromGeneral);

// A value field's text: a whole number, or a length with two decimals and the drawing's
// length unit.
std::string TableValueText(double value, bool whole);

// A value field of a table's dialog: its value, its edit and its up and down buttons.
struct TableValueControl {
  int32_t value, edit, up, down;
};
// What the value fields do with the settings the dialog edits.
struct TableValueActions {
  double (*get)(int32_t value);
  // The typed number stored: true when it lay outside what the field takes while typing
  // and was stored corrected, so that the field shows the corrected value at once.
  bool (*set)(int32_t value, double number);
  // The value put within its limits: true when it had to be changed.
  bool (*correct)(int32_t value);
  // A spin step (1 or -1): false, and nothing changed, at the range's end.
  bool (*step)(int32_t value, int32_t direction);
  void (*show)(HWND dialog, const TableValueControl& control);
  void (*changed)(HWND dialog);
};
// The value fields' actions on the settings `current()` gives, done by the table's own
// value functions; a `set` that returns nothing corrects nothing while typing.
template <typename Settings, Settings& (*current)(), double (*get)(const Settings&, int32_t), auto set,
          bool (*correct)(Settings&, int32_t), bool (*step)(Settings&, int32_t, int32_t)>
TableValueActions TableValueActionsOf(void (*show)(HWND dialog, const TableValueControl& control),
                                      void (*changed)(HWND dialog)) {
  return {[](int32_t value) { return get(current(), value); },
          [](int32_t value, double number) {
            if constexpr (std::is_void_v<decltype(set(current(), value, number))>) {
              set(current(), value, number);
              return false;
            } else {
              return static_cast<bool>(set(current(), value, number));
            }
          },
          [](int32_t value) { return correct(current(), value); },
          [](int32_t value, int32_t direction) { return step(current(), value, direction); },
          show,
          changed};
}
// The edits' typing and focus loss and the spin buttons of the value fields (`showing`:
// the fields are being filled, their change messages are no typing): true when `id` is
// one of their controls.
bool TableValueCommand(HWND dialog, int32_t id, int32_t code, const TableValueControl* controls, size_t count,
                       const TableValueActions& actions, bool showing);
// The value fields' spin buttons drawn: true when `item` is one of them.
bool TableValueDrawItem(HWND dialog, const DRAWITEMSTRUCT* item, const TableValueControl* controls, size_t count);
// The spin buttons' own window messages: the button held steps again on its timer's
// ticks (WM_TIMER of that timer, taken: true; the dialog's other timers are left to it),
// the timer stopped when the dialog closes (WM_DESTROY, left to the dialog: false).
bool TableValueMessage(HWND dialog, UINT message, WPARAM wParam);

// The place and size of a table's sizeable dialog kept in the user settings: the live
// one, the one last written, and the window's first rectangle (its template's size).
struct TableDialogPlace {
  modulekit::DialogPosRecord pos{modulekit::DIALOG_POS_UNSET, modulekit::DIALOG_POS_UNSET, modulekit::DIALOG_POS_UNSET, modulekit::DIALOG_POS_UNSET};
  modulekit::DialogPosRecord written = pos;
  RECT first{};
};
// What every table's dialog keeps while it is open: its tooltips (`tipsOn` while they
// stand), its place and size, and `showing` while the fields are being filled (their
// change messages are not typing).
struct TableDialogCommon {
  ToolTipList tips{};
  bool tipsOn = false;
  TableDialogPlace place;
  bool showing = false;
};
// The window's place and size taken as the live one.
void TableDialogPlaceTrack(HWND dialog, TableDialogPlace& place);
// The live place and size written to `section` (what differs from the last written).
void TableDialogPlaceWrite(const char* section, TableDialogPlace& place);
// The system menu's "original size": the window given its first rectangle back, the
// live place and size unset.
void TableDialogOriginalSize(HWND dialog, TableDialogPlace& place);

struct TableMember {
  int32_t address;
  uint8_t type;
};
// The group starts of `graphicType` on the current drawing, in drawing order.
std::vector<int32_t> TableGroupsOfType(int32_t graphicType);
// The group starts of any of `types`, in drawing order, each with its graphic type.
struct TableGroupStart {
  int32_t address;
  int32_t graphicType;
};
std::vector<TableGroupStart> TableGroupsOfTypes(const std::vector<int32_t>& types);
// The records of each group of `graphicType` on the current drawing to its end, nested
// groups with them, gathered in one walk; how many groups.
int32_t TableGroupMembers(int32_t graphicType, std::vector<TableMember>& members);
// The tables of the current drawing drawn highlighted, or in their own colours again.
void TableGroupsHighlight(int32_t graphicType, bool on);

}  // namespace logicalnodes
