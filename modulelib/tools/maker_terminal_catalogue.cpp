// The maker terminal catalogue: the qualified head naming the maker, the terminal and
// accessory trees with their item records, the function lists and the items' pictures,
// each element written with the segments the catalogue browser, the strip check and the
// strip settings read.
#include "maker_terminal_catalogue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "qualified_databases.h"
#include "qualified/qualified_format.h"
#include "sample_catalogues.h"
#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"

using namespace modulekit;

namespace {

constexpr char kIdentification[] = "SwichPointDataBase for TarvoCAD VOLMARK V9.1";
// Segment 2 of the head: the maker's catalogue mark that the manufacturer number is
// read from.
const char* const kMakerMark = "Weidmüller 1.00"_cp.c_str();
constexpr uint8_t kMakerNumber = 1;
constexpr uint8_t kTs32 = 1, kTs35 = 2;
constexpr uint8_t kBreakable = 0x02, kShortCircuit = 0x04, kBusRail = 0x10;
constexpr int kAccessoryTypeDataSize = 183;
constexpr int kItemSegments = 6;
constexpr int kFirstFunctionList = 3, kLastFunctionList = 12;

// What a picture shows.
enum class Shape { Terminal, DoubleLevel, Fuse, Earth, Plate, Bracket, Jumper, Marker, Rail, Separator };

struct Item {
  const char* article;   // the item's code: its element name
  const char* material;  // the material number (15 characters)
  const char* colour;
  const char* text;      // the designation or the accessory's size text
  const char* description;
  int32_t package;
  std::vector<const char*> fits;  // accessories: the articles of the terminals it fits
  uint8_t rails = kTs35;          // of the terminals it fits
};
struct Type {
  const char* name;
  Shape shape;
  // Terminals only.
  const char* current = "";
  const char* voltage = "";
  const char* cross = "";
  std::array<float, 3> size{};
  uint8_t functions = 0;
  uint8_t levels = 1;
  const char* wireMin = "";
  const char* wireMax = "";
  uint8_t wires = 2;
  std::vector<Item> items;
};
struct Group {
  const char* name;
  std::vector<Type> types;
};

const std::vector<Group>& TerminalGroups() {
  static const std::vector<Group> groups = {
      {"Átmenő sorkapcsok"_cp,
       {{"WDU 2.5", Shape::Terminal, "24 A", "800 V", "2,5 mm2", {5.1f, 46.5f, 60.0f}, kBusRail, 1, "0,5", "4", 2,
         {{"1020000000", "SK-WDU2.5", "bézs"_cp, "WDU 2.5 BG", "Csavaros átmenő sorkapocs, 2,5 mm2"_cp, 100, {}},
          {"1020080000", "SK-WDU2.5-BL", "kék"_cp, "WDU 2.5 BL", "Csavaros átmenő sorkapocs, kék, 2,5 mm2"_cp, 100, {}}}},
        {"WDU 4", Shape::Terminal, "32 A", "800 V", "4 mm2", {6.1f, 46.5f, 60.0f}, kBusRail, 1, "0,5", "6", 2,
         {{"1020100000", "SK-WDU4", "bézs"_cp, "WDU 4 BG", "Csavaros átmenő sorkapocs, 4 mm2"_cp, 100, {}},
          {"1020180000", "SK-WDU4-BL", "kék"_cp, "WDU 4 BL", "Csavaros átmenő sorkapocs, kék, 4 mm2"_cp, 100, {}}}},
        {"WDU 10", Shape::Terminal, "57 A", "800 V", "10 mm2", {9.9f, 50.5f, 60.0f}, kBusRail, 1, "1,5", "16", 2,
         {{"1020300000", "SK-WDU10", "bézs"_cp, "WDU 10 BG", "Csavaros átmenő sorkapocs, 10 mm2"_cp, 50, {}}}},
        {"WDU 16", Shape::Terminal, "76 A", "800 V", "16 mm2", {11.9f, 55.5f, 60.0f}, kBusRail, 1, "1,5", "25", 2,
         {{"1020400000", "SK-WDU16", "bézs"_cp, "WDU 16 BG", "Csavaros átmenő sorkapocs, 16 mm2"_cp, 50, {}}}}}},
      {"Emeletes sorkapcsok"_cp,
       {{"WDK 2.5", Shape::DoubleLevel, "24 A", "400 V", "2,5 mm2", {5.1f, 69.0f, 62.5f}, kBusRail, 2, "0,5", "4", 4,
         {{"1021500000", "SK-WDK2.5", "bézs"_cp, "WDK 2.5 BG", "Kétszintes csavaros sorkapocs, 2,5 mm2"_cp, 50, {}}}}}},
      {"Biztosítós sorkapcsok"_cp,
       {{"WSI 6", Shape::Fuse, "6,3 A", "500 V", "6 mm2", {8.0f, 76.0f, 69.0f}, kBreakable, 1, "0,5", "10", 2,
         {{"1011000000", "SK-WSI6", "fekete", "WSI 6", "Biztosítós sorkapocs 5x20 mm-es betéthez"_cp, 50, {}}}}}},
      {"Védőföld sorkapcsok"_cp,
       {{"WPE 4", Shape::Earth, "-", "-", "4 mm2", {6.1f, 46.5f, 56.0f}, 0, 1, "0,5", "6", 2,
         {{"1010100000", "SK-WPE4", "zöld-sárga"_cp, "WPE 4", "Védőföld sorkapocs, 4 mm2"_cp, 50, {}}}},
        {"WPE 10", Shape::Earth, "-", "-", "10 mm2", {9.9f, 50.5f, 56.0f}, 0, 1, "1,5", "16", 2,
         {{"1010300000", "SK-WPE10", "zöld-sárga"_cp, "WPE 10", "Védőföld sorkapocs, 10 mm2"_cp, 50, {}}}}}},
  };
  return groups;
}

// An accessory type: no terminal data, only its items.
Type Accessory(const char* name, Shape shape, std::vector<Item> items) {
  Type t{};
  t.name = name;
  t.shape = shape;
  t.items = std::move(items);
  return t;
}

const std::vector<Group>& AccessoryGroups() {
  static const std::vector<Group> groups = {
      {"Véglapok"_cp,
       {Accessory("WAP", Shape::Plate, {{"1050000000", "SK-WAP2.5-10", "bézs"_cp, "1,5 x 56 mm", "Véglap a WDU 2.5 - WDU 16 sorkapcsokhoz"_cp, 20,
                                         {"1020000000", "1020080000", "1020100000", "1020180000", "1020300000", "1020400000", "1010100000", "1010300000"}},
                                        {"1059100000", "SK-WAP-WDK", "bézs"_cp, "1,5 x 69 mm", "Véglap a WDK 2.5 sorkapocshoz"_cp, 20, {"1021500000"}},
                                        {"1068700000", "SK-WAP-WSI", "fekete", "1,5 x 76 mm", "Véglap a WSI 6 sorkapocshoz"_cp, 20, {"1011000000"}}})}},
      {"Végtámaszok"_cp,
       {Accessory("WEW", Shape::Bracket, {{"1061200000", "SK-WEW35", "bézs"_cp, "8 x 46 mm", "Végtámasz TS 35 sínre"_cp, 50,
                                           {"1020000000", "1020100000", "1020300000", "1020400000", "1021500000", "1011000000"}, kTs35},
                                          {"1059000000", "SK-WEW32", "bézs"_cp, "8 x 42 mm", "Végtámasz TS 32 sínre"_cp, 50,
                                           {"1020000000", "1020100000"}, kTs32}})}},
      {"Keresztkötők"_cp,
       {Accessory("WQV", Shape::Jumper, {{"1053660000", "SK-WQV2.5-2", "piros", "2 pólusú"_cp, "Keresztkötő WDU 2.5 sorkapcsokhoz, 2 pólusú"_cp, 60,
                                          {"1020000000", "1020080000"}},
                                         {"1054760000", "SK-WQV4-2", "piros", "2 pólusú"_cp, "Keresztkötő WDU 4 sorkapcsokhoz, 2 pólusú"_cp, 60,
                                          {"1020100000", "1020180000"}},
                                         {"1055260000", "SK-WQV10-2", "piros", "2 pólusú"_cp, "Keresztkötő WDU 10 sorkapcsokhoz, 2 pólusú"_cp, 50,
                                          {"1020300000"}}})}},
      {"Jelölőkártyák"_cp,
       {Accessory("DEK", Shape::Marker, {{"0473560000", "SK-DEK5", "fehér"_cp, "5 x 5 mm", "Jelölőkártya 5 mm-es osztáshoz"_cp, 500,
                                          {"1020000000", "1020080000", "1021500000"}},
                                         {"1609860000", "SK-DEK6", "fehér"_cp, "6 x 5 mm", "Jelölőkártya 6 mm-es osztáshoz"_cp, 500,
                                          {"1020100000", "1020180000", "1010100000"}}})}},
      {"Szerelősínek"_cp,
       {Accessory("TS", Shape::Rail, {{"0514500000", "SK-TS35", "ezüst"_cp, "35 x 7,5 x 2000 mm", "Kalapsín TS 35, perforált, 2 m"_cp, 10,
                                       {"1020000000", "1020100000", "1020300000", "1020400000", "1021500000", "1011000000"}, kTs35},
                                      {"0122800000", "SK-TS32", "ezüst"_cp, "32 x 15 x 2000 mm", "G-sín TS 32, 2 m"_cp, 10,
                                       {"1020000000", "1020100000"}, kTs32}})}},
      {"Elválasztólapok"_cp,
       {Accessory("TW", Shape::Separator, {{"1056300000", "SK-TW-WDU", "narancs", "2 x 60 mm", "Elválasztólap a WDU sorkapcsokhoz"_cp, 20,
                                            {"1020000000", "1020080000", "1020100000", "1020180000", "1020300000", "1020400000"}}})}},
  };
  return groups;
}

// The maker's list prices in forints a piece (a rail a length of 2 m); the articles the
// central catalogue holds too cost the same there.
double PriceOf(const char* article) {
  static const struct {
    const char* article;
    double price;
  } kPrices[] = {
      {"1020000000", 298},  {"1020080000", 312},  {"1020100000", 412},  {"1020180000", 428},
      {"1020300000", 890},  {"1020400000", 1350}, {"1021500000", 760},  {"1011000000", 1490},
      {"1010100000", 1180}, {"1010300000", 1960}, {"1050000000", 95},   {"1059100000", 140},
      {"1068700000", 160},  {"1061200000", 185},  {"1059000000", 210},  {"1053660000", 120},
      {"1054760000", 145},  {"1055260000", 230},  {"0473560000", 9},    {"1609860000", 11},
      {"0514500000", 2650}, {"0122800000", 3400}, {"1056300000", 110},
  };
  for (const auto& p : kPrices)
    if (std::strcmp(p.article, article) == 0) return p.price;
  return 0;
}

// The level elements of a tree: groups, types and items numbered in order, the
// accessory tree's after the terminal tree's.
struct Numbered {
  int16_t group, type, item;
  const Group* g;
  const Type* t;
  const Item* i;
};
std::vector<Numbered> Items() {
  std::vector<Numbered> items;
  int16_t group = 0, type = 0, item = 0;
  for (const auto* tree : {&TerminalGroups(), &AccessoryGroups()})
    for (const Group& g : *tree) {
      ++group;
      for (const Type& t : g.types) {
        ++type;
        for (const Item& i : t.items) items.push_back({group, type, ++item, &g, &t, &i});
      }
    }
  return items;
}

const Numbered* Find(const char* article) {
  static const std::vector<Numbered> items = Items();
  for (const Numbered& n : items)
    if (std::strcmp(n.i->article, article) == 0) return &n;
  return nullptr;
}

template <size_t N>
void Put(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::strncpy(to, from, N - 1);
}

// --- Pictures -------------------------------------------------------------------------

// An RGB image as a baseline JPEG file of fixed quality, the form the makers' catalogues
// store their pictures in.
std::vector<uint8_t> Jpeg(int width, int height, const std::vector<uint8_t>& rgb) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < height; ++y) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(y * width * 3));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<uint8_t> file(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return file;
}

struct Rgb {
  uint8_t r, g, b;
};

Rgb ColourOf(const char* colour) {
  const auto is = [&](const char* name) { return std::strcmp(colour, name) == 0; };
  if (is("kék"_cp.c_str())) return {40, 90, 200};
  if (is("zöld-sárga"_cp.c_str())) return {60, 160, 60};
  if (is("fekete")) return {50, 50, 50};
  if (is("piros")) return {200, 40, 40};
  if (is("fehér"_cp.c_str())) return {245, 245, 245};
  if (is("ezüst"_cp.c_str())) return {190, 190, 200};
  if (is("narancs")) return {240, 140, 30};
  return {225, 205, 160};  // beige
}

class Canvas {
 public:
  Canvas(int width, int height) : w_(width), h_(height), rgb_(static_cast<size_t>(width * height * 3), 255) {}
  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(y0, 0); y < std::min(y1, h_); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w_); ++x) {
        uint8_t* p = rgb_.data() + (y * w_ + x) * 3;
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
      }
  }
  // A slotted screw head.
  void Screw(int cx, int cy) {
    Fill(cx - 5, cy - 5, cx + 5, cy + 5, {120, 120, 125});
    Fill(cx - 4, cy - 1, cx + 4, cy + 1, {40, 40, 40});
  }
  std::vector<uint8_t> Jpeg() const { return ::Jpeg(w_, h_, rgb_); }

 private:
  int w_, h_;
  std::vector<uint8_t> rgb_;
};

std::vector<uint8_t> Picture(const Type& t, const Item& i) {
  constexpr int kWidth = 48, kHeight = 80;
  Canvas c(kWidth, kHeight);
  const Rgb body = ColourOf(i.colour);
  const Rgb dark = {70, 70, 70};
  switch (t.shape) {
    case Shape::Terminal:
    case Shape::Earth:
    case Shape::Fuse:
      c.Fill(14, 6, 34, 74, body);
      c.Screw(24, 16);
      c.Screw(24, 64);
      if (t.shape == Shape::Earth) c.Fill(14, 36, 34, 44, {230, 210, 40});
      if (t.shape == Shape::Fuse) c.Fill(18, 30, 30, 50, {20, 20, 20});
      c.Fill(8, 74, 40, 78, dark);  // the rail foot
      break;
    case Shape::DoubleLevel:
      c.Fill(14, 4, 34, 76, body);
      c.Fill(14, 38, 34, 42, dark);
      for (int y : {12, 30, 50, 68}) c.Screw(24, y);
      break;
    case Shape::Plate:
    case Shape::Separator: c.Fill(21, 4, 27, 76, body); break;
    case Shape::Bracket:
      c.Fill(10, 30, 38, 74, body);
      c.Fill(20, 40, 28, 48, dark);
      break;
    case Shape::Jumper:
      c.Fill(6, 34, 42, 46, body);
      c.Fill(10, 26, 16, 34, body);
      c.Fill(32, 26, 38, 34, body);
      break;
    case Shape::Marker:
      c.Fill(4, 20, 44, 60, body);
      for (int x = 4; x < 44; x += 5) c.Fill(x, 20, x + 1, 60, {150, 150, 150});
      break;
    case Shape::Rail:
      c.Fill(0, 44, kWidth, 50, body);
      c.Fill(8, 30, 40, 44, body);
      for (int x = 4; x < kWidth; x += 12) c.Fill(x, 45, x + 6, 49, {90, 90, 90});
      break;
  }
  // The article number along the top edge, a grey block a digit, as the maker's label
  // strip: no two items look alike.
  for (int k = 0; i.article[k] && k < 12; ++k) {
    const auto grey = static_cast<uint8_t>((i.article[k] - '0') * 25);
    c.Fill(k * 4, 0, k * 4 + 4, 3, {grey, grey, grey});
  }
  return c.Jpeg();
}

// --- Records --------------------------------------------------------------------------

terminalcatalogue::TypeDataRecord TypeData(const Type& t) {
  terminalcatalogue::TypeDataRecord r{};
  Put(r.nominalCurrent, t.current);
  Put(r.nominalVoltage, t.voltage);
  Put(r.crossSection, t.cross);
  std::memcpy(r.size, t.size.data(), sizeof r.size);
  r.rail = kTs35;
  r.functions = t.functions;
  r.levels[0] = t.levels;
  Put(r.wireMin, t.wireMin);
  Put(r.wireMax, t.wireMax);
  r.wireCount = t.wires;
  r.maker = kMakerNumber;
  return r;
}

terminalcatalogue::TerminalDataRecord TerminalData(const Item& i) {
  terminalcatalogue::TerminalDataRecord r{};
  Put(r.colour, i.colour);
  Put(r.material, "Poliamid PA 66");
  r.packageQuantity = i.package;
  Put(r.designation, i.text);
  Put(r.description, i.description);
  return r;
}

terminalcatalogue::ItemRefGroup RefOf(const Numbered& n) {
  terminalcatalogue::ItemRefGroup r{};
  Put(r.groupName, n.g->name);
  r.group = n.group;
  Put(r.typeName, n.t->name);
  r.type = n.type;
  Put(r.itemName, n.i->article);
  r.item = n.item;
  return r;
}

// An item list entry: the accessory `article` for the terminal `terminal` (its type and
// texts), or, given a rail kind, for that rail kind.
terminalcatalogue::FunctionItemEntry ItemEntry(const char* article, const char* terminal, uint8_t railKind, double width,
                            double height) {
  terminalcatalogue::FunctionItemEntry e{};
  const Numbered* a = Find(article);
  if (!a) return e;
  e.item = RefOf(*a);
  if (railKind) {
    Put(e.terminalTypeName, railKind == kTs32 ? "TS 32" : "TS 35");
    e.terminalType = railKind;
  } else if (const Numbered* t = Find(terminal)) {
    Put(e.terminalTypeName, t->t->name);
    e.terminalType = t->type;
    Put(e.colour, t->i->colour);
    Put(e.material, "Poliamid PA 66");
  }
  e.width = width;
  e.height = height;
  e.depth = 50.0;
  return e;
}

terminalcatalogue::FunctionSetEntry SetEntry(const char* jumper, const char* terminal, int16_t capacity) {
  terminalcatalogue::FunctionSetEntry e{};
  const Numbered* a = Find(jumper);
  const Numbered* t = Find(terminal);
  if (!a || !t) return e;
  e.items[0] = RefOf(*a);
  Put(e.name, a->t->name);
  e.terminalType = t->type;
  e.capacity = capacity;
  return e;
}

struct FunctionList {
  const char* title;  // the element's name, at most 16 characters
  int16_t kind;
  std::vector<terminalcatalogue::FunctionSetEntry> sets;
  std::vector<terminalcatalogue::FunctionItemEntry> items;
};

// The lists of level-0 elements 3 to 11, in element order: the bridge, lamella and
// busbar sets, the end plates, separators and fitted separators, the marker cards, the
// end brackets and the rails.
std::vector<FunctionList> FunctionLists() {
  const char* const wdu[] = {"1020000000", "1020080000", "1020100000", "1020180000", "1020300000", "1020400000"};
  std::vector<FunctionList> lists = {
      {"Rövidzárak"_cp, 1, {}, {}},     {"Lamellák"_cp, 1, {}, {}},       {"Gyűjtősínek"_cp, 1, {}, {}},
      {"Véglapok"_cp, 2, {}, {}},       {"Elválasztók"_cp, 2, {}, {}},    {"Ráhelyezhetők"_cp, 2, {}, {}},
      {"Jelölőkártyák"_cp, 2, {}, {}},  {"Végtámaszok"_cp, 3, {}, {}},    {"Szerelősínek"_cp, 3, {}, {}}};
  lists[0].sets = {SetEntry("1053660000", "1020000000", 2), SetEntry("1054760000", "1020100000", 2),
                   SetEntry("1055260000", "1020300000", 2)};
  lists[1].sets = {SetEntry("1054760000", "1020180000", 2)};
  for (const char* t : wdu) lists[3].items.push_back(ItemEntry("1050000000", t, 0, 1.5, 56.0));
  lists[3].items.push_back(ItemEntry("1059100000", "1021500000", 0, 1.5, 69.0));
  lists[3].items.push_back(ItemEntry("1068700000", "1011000000", 0, 1.5, 76.0));
  for (const char* t : {"1010100000", "1010300000"}) lists[3].items.push_back(ItemEntry("1050000000", t, 0, 1.5, 56.0));
  for (const char* t : wdu) lists[4].items.push_back(ItemEntry("1056300000", t, 0, 2.0, 60.0));
  for (const char* t : {"1020000000", "1020100000"}) lists[5].items.push_back(ItemEntry("1056300000", t, 0, 0.0, 60.0));
  for (const char* t : {"1020000000", "1020080000", "1021500000"}) lists[6].items.push_back(ItemEntry("0473560000", t, 0, 5.0, 5.0));
  for (const char* t : {"1020100000", "1020180000", "1010100000"}) lists[6].items.push_back(ItemEntry("1609860000", t, 0, 6.0, 5.0));
  lists[7].items = {ItemEntry("1061200000", nullptr, kTs35, 8.0, 46.0), ItemEntry("1059000000", nullptr, kTs32, 8.0, 42.0)};
  lists[8].items = {ItemEntry("0514500000", nullptr, kTs35, 2000.0, 7.5), ItemEntry("0122800000", nullptr, kTs32, 2000.0, 15.0)};
  return lists;
}

// The width and height of the first item list entry of an article, 0 when none.
const terminalcatalogue::FunctionItemEntry* FirstEntryOf(const char* article) {
  static const std::vector<FunctionList> lists = FunctionLists();
  for (const FunctionList& list : lists)
    for (const terminalcatalogue::FunctionItemEntry& e : list.items)
      if (std::strncmp(e.item.itemName, article, sizeof e.item.itemName) == 0) return &e;
  return nullptr;
}
double ItemWidth(const char* article) {
  const terminalcatalogue::FunctionItemEntry* e = FirstEntryOf(article);
  return e ? e->width : 0.0;
}
double ItemHeight(const char* article) {
  const terminalcatalogue::FunctionItemEntry* e = FirstEntryOf(article);
  return e ? e->height : 0.0;
}

const char* MaterialOf(Shape shape) {
  if (shape == Shape::Rail) return "Acél, horganyzott"_cp.c_str();
  if (shape == Shape::Jumper) return "Réz, ónozott"_cp.c_str();
  return "Poliamid PA 66";
}

terminalcatalogue::NominalDataRecord NominalData(const Type& t, const Item& i) {
  terminalcatalogue::NominalDataRecord r{};
  Put(r.colour, i.colour);
  Put(r.material, MaterialOf(t.shape));
  Put(r.size, i.text);
  // Its width along the rail and its height, as the item lists give them: the strip
  // part popups take them into a row picked from the browser.
  const double size[2] = {ItemWidth(i.article), ItemHeight(i.article)};
  std::memcpy(r.kept72, size, sizeof size);
  r.packageQuantity = i.package;
  r.assignedCount = static_cast<int32_t>(i.fits.size());
  Put(r.description, i.description);
  return r;
}

class Writer {
 public:
  explicit Writer(int unit) : unit_(unit) {}
  void Check(int result) { failed_ |= result != 0; }
  void Element(int level, int element, const char* name, int segments) {
    Check(DataBaseSetSegmens(unit_, level, element, segments));
    Check(DataBaseNameWrite(unit_, level, element, name));
  }
  void Segment(int level, int element, int segment, const void* data, size_t length) {
    Check(DataBaseSegmensWrite(unit_, level, element, segment, data, static_cast<int>(length)));
  }
  // A child list, after the code list's tag when `codes`.
  void List(int level, int element, const std::vector<TerminalListEntry>& entries, bool codes) {
    const int tag = codes ? static_cast<int>(sizeof terminalcatalogue::kTerminalCodeListTag) : 0;
    std::vector<uint8_t> block(static_cast<size_t>(tag) + (entries.size() + 1) * sizeof(TerminalListEntry), 0);
    if (!entries.empty()) std::memcpy(block.data() + tag, entries.data(), entries.size() * sizeof(TerminalListEntry));
    const int count = static_cast<int>(entries.size());
    const int written =
        codes ? DataNameListKI_Version(unit_, level, sizeof(TerminalListEntry), block.data(), element, count,
                                       terminalcatalogue::kTerminalCodeListTag, tag)
              : DataNameListKI(unit_, level, sizeof(TerminalListEntry), block.data(), element, count);
    failed_ |= written < 0;
  }
  int unit() const { return unit_; }
  bool failed() const { return failed_; }

 private:
  int unit_;
  bool failed_ = false;
};

TerminalListEntry Entry(int16_t element, const char* name) {
  TerminalListEntry e{};
  e.element = element;
  Put(e.name, name);
  return e;
}

// One tree: its group list on level-0 element `root`, its groups, types and items.
void TreeWrite(Writer& w, int root, const std::vector<Group>& groups, bool accessories, int16_t& group, int16_t& type,
               int16_t& item) {
  std::vector<TerminalListEntry> groupList;
  for (const Group& g : groups) {
    ++group;
    groupList.push_back(Entry(group, g.name));
    w.Element(1, group, g.name, 1);
    std::vector<TerminalListEntry> typeList;
    for (const Type& t : g.types) {
      ++type;
      typeList.push_back(Entry(type, t.name));
      w.Element(2, type, t.name, 3);
      w.Segment(2, type, 2, &group, sizeof group);
      if (accessories) {
        const std::vector<uint8_t> data(kAccessoryTypeDataSize, 0);
        w.Segment(2, type, 3, data.data(), data.size());
      } else {
        const terminalcatalogue::TypeDataRecord data = TypeData(t);
        w.Segment(2, type, 3, &data, sizeof data);
      }
      std::vector<TerminalListEntry> itemList;
      for (const Item& i : t.items) {
        ++item;
        itemList.push_back(Entry(item, i.article));
        w.Element(3, item, i.article, kItemSegments);
        w.Check(AnyagSzamKI(w.unit(), 3, item, i.material));
        w.Check(CatalogueCostWrite(w.unit(), 3, item, 3, PriceOf(i.article)));
        if (accessories) {
          const terminalcatalogue::NominalDataRecord data = NominalData(t, i);
          w.Segment(3, item, 4, &data, sizeof data);
          std::vector<terminalcatalogue::AssignedTerminalEntry> fits;
          for (const char* article : i.fits) {
            terminalcatalogue::AssignedTerminalEntry e{};
            Put(e.code, article);
            e.rails = i.rails;
            fits.push_back(e);
          }
          if (!fits.empty()) w.Segment(3, item, 5, fits.data(), fits.size() * sizeof fits[0]);
        } else {
          const terminalcatalogue::TerminalDataRecord data = TerminalData(i);
          w.Segment(3, item, 4, &data, sizeof data);
        }
        const std::vector<uint8_t> picture = Picture(t, i);
        w.Segment(3, item, 6, picture.data(), picture.size());
      }
      w.List(2, type, itemList, true);
    }
    w.List(1, group, typeList, false);
  }
  w.List(0, root, groupList, false);
}

}  // namespace

int MakerTerminalCatalogueWrite(int unit, const char* folder) {
  int16_t groups = 0, types = 0, items = 0;
  for (const auto* tree : {&TerminalGroups(), &AccessoryGroups()})
    for (const Group& g : *tree) {
      ++groups;
      for (const Type& t : g.types) {
        ++types;
        items = static_cast<int16_t>(items + t.items.size());
      }
    }
  const std::vector<FunctionList> lists = FunctionLists();
  // Level 0 has room for all ten function lists, those after the last one unnamed.
  const int16_t levels[5] = {kLastFunctionList, groups, types, items, 0};
  const std::string path = std::string(folder) + kMakerTerminalFile;
  if (DataBaseUnitNewOpen(unit, path.c_str(), levels) != 0) return 1;
  Writer w(unit);
  w.Check(DataBaseNameWrite(unit, 0, 1, kIdentification));
  w.Check(QualifiedHeadWrite(unit, kMakerTerminalDatabase, "Weidmuller sorkapocs katalógus"_cp,
                             "Sorkapcsok, tartozékok és szerelősínek"_cp));
  char mark[18] = {};
  std::strncpy(mark, kMakerMark, sizeof mark - 1);
  w.Segment(0, 1, 2, mark, sizeof mark);
  int16_t group = 0, type = 0, item = 0;
  TreeWrite(w, 1, TerminalGroups(), false, group, type, item);
  w.Element(0, 2, "Tartozékok"_cp, 1);
  TreeWrite(w, 2, AccessoryGroups(), true, group, type, item);
  for (size_t k = 0; k < lists.size(); ++k) {
    const FunctionList& list = lists[k];
    const int element = kFirstFunctionList + static_cast<int>(k);
    w.Element(0, element, list.title, 1);
    terminalcatalogue::FunctionListHead head{};
    head.kind = list.kind;
    const size_t count = list.kind == 1 ? list.sets.size() : list.items.size();
    head.count = static_cast<int16_t>(count);
    std::memcpy(head.version, terminalcatalogue::kFunctionListVersion, sizeof terminalcatalogue::kFunctionListVersion);
    std::vector<uint8_t> segment(reinterpret_cast<const uint8_t*>(&head), reinterpret_cast<const uint8_t*>(&head + 1));
    const auto* entries = list.kind == 1 ? reinterpret_cast<const uint8_t*>(list.sets.data())
                                         : reinterpret_cast<const uint8_t*>(list.items.data());
    const size_t size = list.kind == 1 ? sizeof(terminalcatalogue::FunctionSetEntry) : sizeof(terminalcatalogue::FunctionItemEntry);
    if (count) segment.insert(segment.end(), entries, entries + count * size);
    w.Segment(0, element, 1, segment.data(), segment.size());
  }
  w.Check(DataBaseUnitClose(unit));
  return w.failed() ? 1 : 0;
}

bool MakerTerminalItemOf(const char* typeName, const char* article, MakerTerminalItem& item) {
  const Numbered* n = article ? Find(article) : nullptr;
  if (!n || !typeName || std::strcmp(n->t->name, typeName) != 0) return false;
  item = {n->group, n->type, n->item, {}};
  std::memcpy(item.size, n->t->size.data(), sizeof item.size);
  return true;
}

std::vector<uint8_t> MakerTerminalPicture(const char* article) {
  const Numbered* n = article ? Find(article) : nullptr;
  return n ? Picture(*n->t, *n->i) : std::vector<uint8_t>{};
}
