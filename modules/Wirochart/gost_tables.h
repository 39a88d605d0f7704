// Parts of the Russian-standard layout of the chart tables that need no page geometry:
// the item order of the element list's groups and the shortened designation lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DeviceTableRow;
struct TextAttrib;

// Row `row` against the group `group` (whose last member is at `*groupEnd` - 1): when the
// row uses the same item slots and holds every (type, nominal) pair of the group as
// often as the group, its items are put in the group's order, the row is moved right
// after the group and *groupEnd rises by 1 (answer 1); else 0 and nothing changes.
int GostItemOrderMatch(int row, const DeviceTableRow& group, int* groupEnd);

// The designations of a group as the element list writes them: listed as they are when
// two are equal; otherwise a run of three or more with the same text part and numbers
// following each other becomes one entry "first...last".
std::vector<std::string> GostDesignationList(const std::vector<std::string>& names);

// The lines of a text wrapped to `width` as `measure` gives the widths: a line ends at a
// control character or after the last word separator that fits (a control character,
// a blank or one of "-/=.:;?!"); a line without one is cut and ends with "-"; a
// carriage return and line feed pair starts a new line; at most 255 characters a line.
std::vector<std::string> WrapTextLines(const std::string& text, double width,
                                       const std::function<double(const std::string&)>& measure);
// Writes the text wrapped to `width` from (x, y) down, `pitch` apart (only with draw
// set); the rows taken: rowsPerLine for every line.
int WrapTextBlock(const TextAttrib& attributes, const std::string& text, bool draw, double x, double y,
                  double width, double pitch, int rowsPerLine);
