// The installation's maker terminal catalogue (root/TarvoWin32/Data/Weidmuller-Sorkapoc.Msf):
// a qualified terminal database of one maker with its terminal tree (screw terminals of
// several cross-sections, a double-level, a fuse and a protective earth terminal), its
// accessory tree (end plates, end brackets, jumpers, marker cards, rails, separators),
// the function lists that tell which accessory goes with which terminal type, and a
// picture of every item. The shell finds it in the data folder as the maker's qualified
// terminal database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The maker's database name, as the terminal types and the qualified table name it.
constexpr char kMakerTerminalDatabase[] = "Weidmuller";
// The file the database is written to, in the data folder.
constexpr char kMakerTerminalFile[] = "Weidmuller-Sorkapoc.Msf";

// Writes folder + kMakerTerminalFile (folder a Windows path ending with '\') on the given
// unit and closes it. 0 when done; a file of the name must not exist. Segbase must be
// started.
int MakerTerminalCatalogueWrite(int unit, const char* folder);

// An item of the catalogue by its type and article: its elements on levels 1, 2 and 3
// and its type's sizes.
// The screw terminal "WDU 4" stands at the elements the central catalogue gives it, so a
// field's terminal type picked from either names the same item.
struct MakerTerminalItem {
  int16_t group = 0;
  int16_t type = 0;
  int16_t item = 0;
  float size[3] = {};  // the type's width, height and depth (mm), as its type data hold them
};
// False when the catalogue has no such type or article.
bool MakerTerminalItemOf(const char* typeName, const char* article, MakerTerminalItem& item);

// The picture of an item as the catalogue stores it (segment 6): a JPEG image.
std::vector<uint8_t> MakerTerminalPicture(const char* article);
