// The base's default texts, used where the resource library has no text of an id, and
// the slots of the base text table that the start-up fills from the string table: one
// table each, which the string lookup serves and the tests walk against the resource
// script.
#pragma once

#include <cstdint>

#include "cp1250.h"

#define BASE_TEXT_TABLE_SIZE 3808

namespace drawbase {

struct DefaultText {
  int32_t id;
  const char* text;
};

// Default texts of the shell's own messages.
inline constexpr auto kText22 = "A(z) \"%s\" rajz megváltozott. Menti a változásokat?"_cp;
inline constexpr auto kText24 = "Kilép a programból?"_cp;
inline constexpr auto kText47 = "A(z) \"%s\" rajz minden eleme törlődik. Folytatja?"_cp;
inline constexpr auto kText52 = "Hiányzó belépési pont vagy modul: %s"_cp;
inline constexpr auto kText142 = "A rendszeradatok nem egyeznek, a modul nem indítható: %s"_cp;
inline constexpr auto kText160 = "A(z) \"%s\" programkönyvtár nem található!"_cp;
inline constexpr auto kText25 = "A(z) \"%s\" fájl nem nyitható meg!"_cp;
// Every save goes beside its file first, so a failed one leaves the file as it was. The
// argument is the file's place and, on a line of its own, why it could not be written.
inline constexpr auto kText186 =
    "A fájl nem írható:\n%s\nA fájl korábbi változata (ha volt) változatlanul megmaradt."_cp;
inline constexpr auto kText82 = "Megnyitás"_cp;
inline constexpr auto kText83 = "Mentés"_cp;
inline constexpr auto kText84 = "Beállítás"_cp;
inline constexpr auto kText85 = "Koordináták"_cp;
inline constexpr auto kText86 = "Újrarajzolás"_cp;
inline constexpr auto kText87 = "Visszavonás"_cp;
inline constexpr auto kText88 = "Újra"_cp;
inline constexpr auto kText140 =
    "Az ideiglenes mappa nem hozható létre:\r\n%s\r\nA program leáll."_cp;
inline constexpr auto kText141 = "Az ideiglenes mappa nem törölhető:\r\n%s"_cp;
inline constexpr auto kText309 = "A szimbólumtábla adatai túlnyúlnak a táblán!"_cp;
// Texts of the base text table whose use the other parts fix.
inline constexpr auto kText227 = "Szövegek: %i, látható: %i"_cp;
inline constexpr auto kText230 = "Kicserélve"_cp;
inline constexpr auto kText231 = "A felhasználó által beírt csere"_cp;
inline constexpr auto kText232 = "A cserét a felhasználó letiltotta"_cp;
inline constexpr auto kText233 = "Betűtípus: "_cp;
inline constexpr auto kText234 = "Betűnév: "_cp;
inline constexpr auto kText235 = "Szövegblokk felirata"_cp;
inline constexpr auto kText236 = "Rajzi felirat"_cp;
inline constexpr auto kText237 = "Fordításra jelölt felirat"_cp;
inline constexpr auto kText238 = "Fordításra nem jelölt felirat"_cp;
inline constexpr auto kText378 = "Igen";

// Default texts of the base's string table used by the drawing database.
inline constexpr auto kText21 = "Nincs visszavonható parancs."_cp;
inline constexpr auto kText36 = "Memóriafoglalási hiba: %s"_cp;
inline constexpr auto kText46 = "A(z) \"%s\" réteg minden eleme törlődik. Folytatja?"_cp;
inline constexpr auto kText54 = "A rajz adatterülete megtelt, az elem nem írható ki."_cp;
inline constexpr auto kText75 = "Rajzréteg"_cp;
inline constexpr auto kText76 = "Feliratok"_cp;
inline constexpr auto kText77 = "Rejtett"_cp;
inline constexpr auto kText78 = "Látható"_cp;
inline constexpr auto kText79 = "Aktív"_cp;
inline constexpr auto kText80 = "Rétegnév"_cp;
inline constexpr auto kText119 = "Háttér"_cp;
inline constexpr auto kText121 = "A párbeszédablak már nyitva van!"_cp;
inline constexpr auto kText122 = "A papírméret 110 és 32000 mm között lehet!"_cp;
inline constexpr auto kText128 =
    "Törli a(z) \"%s\" réteget? A felette lévő rétegek eggyel lejjebb kerülnek."_cp;
inline constexpr auto kText130 = "Ez csak látható réteggel végezhető el!"_cp;
inline constexpr auto kText257 = "V10.1";
inline constexpr auto kText19010 = "<új réteg>"_cp;
inline constexpr auto kText112 = "Ez a név már létezik!"_cp;
inline constexpr auto kText113 =
    "A rekord nagyobb a rekord pufferénél, nem olvasható be. Szükséges méret (RecBuffMem): %s"_cp;
inline constexpr auto kText129 = "Alapréteg"_cp;
inline constexpr auto kText301 =
    "Lezáratlan adatbázis elem: a rajz adatai a csoporton belül értek véget.\r\n"
    "Rekord: %lX, csoport kezdete: %lX"_cp;
inline constexpr auto kText302 = "Töröljem a hibás adatbázis elem kezdő rekordját (%lX)?"_cp;
inline constexpr auto kText303 = "Rajzi adatok javítása"_cp;
inline constexpr auto kText304 =
    "Adatbázis elem kezdete egy másik adatbázis elemen belül.\r\n"
    "Rekord: %lX, csoport kezdete: %lX"_cp;
inline constexpr auto kText305 = "Adatbázis elem vége csoporton kívül. Rekord: %lX"_cp;
inline constexpr auto kText306 = "Töröljem a csoporton kívüli adatbázis elem vég rekordját (%lX)?"_cp;
inline constexpr auto kText307 =
    "Az adatbázis elem (%lX) hossza nem a csoport végére mutat.\r\n"
    "Javítsam az adatbázis elemet?"_cp;
inline constexpr auto kText308 = "Hiba"_cp;

// Default texts of the status line.
inline constexpr auto kText59 = "Origó:"_cp;
inline constexpr auto kText60 = "Utolsó pont:"_cp;
inline constexpr auto kText61 = "Szabad"_cp;
inline constexpr auto kText62 = "Rács"_cp;
inline constexpr auto kText63 = "Meglévő pont"_cp;
inline constexpr auto kText64 = "Főirány"_cp;
inline constexpr auto kText65 = "Főirány rácson"_cp;
inline constexpr auto kText66 = "Felezőpont"_cp;
inline constexpr auto kText67 = "Merőleges"_cp;
inline constexpr auto kText68 = "Metszéspont"_cp;
inline constexpr auto kText69 = "Ortogonális"_cp;
inline constexpr auto kText70 = "Elkapás"_cp;
inline constexpr auto kText71 = "Megadott pont"_cp;
inline constexpr auto kText143 = "Pontmód: "_cp;
inline constexpr auto kText144 = "Rajz origó"_cp;
// The translation list's tooltip of the state column.
inline constexpr auto kText312 = "A szöveg eredetileg fordítandó!....."_cp;
inline constexpr auto kText313 = "\nA szöveg fordítás KIkapcsolva!"_cp;
inline constexpr auto kText314 = "A szöveg eredetileg NEM fordítandó!......"_cp;
inline constexpr auto kText315 = "\nA szöveg fordítás BEkapcsolva!"_cp;
inline constexpr auto kText316 = "\nA fordítandó szöveg NEM található a szó/mondattárban!......."_cp;
inline constexpr auto kText317 = "\nAz eredeti szöveg módosítva!........"_cp;

inline constexpr DefaultText kDefaultTexts[] = {
    {21, kText21},   {36, kText36},   {46, kText46},   {54, kText54},   {75, kText75},
    {76, kText76},   {77, kText77},   {78, kText78},   {79, kText79},   {80, kText80},
    {112, kText112}, {113, kText113}, {119, kText119}, {121, kText121}, {122, kText122},
    {128, kText128}, {129, kText129}, {130, kText130}, {257, kText257}, {19010, kText19010},
    {301, kText301}, {302, kText302}, {303, kText303}, {304, kText304}, {305, kText305},
    {306, kText306}, {307, kText307}, {308, kText308},
    {22, kText22},   {24, kText24},   {47, kText47},   {52, kText52},   {142, kText142},
    {160, kText160}, {25, kText25},   {82, kText82},   {83, kText83},   {84, kText84},   {85, kText85},
    {86, kText86},   {87, kText87},   {88, kText88},   {140, kText140}, {141, kText141},
    {227, kText227}, {230, kText230}, {231, kText231}, {232, kText232}, {233, kText233},
    {234, kText234}, {235, kText235}, {236, kText236}, {237, kText237}, {238, kText238},
    {309, kText309}, {378, kText378}, {186, kText186},
    {59, kText59}, {60, kText60}, {61, kText61}, {62, kText62},   {63, kText63},
    {64, kText64}, {65, kText65}, {66, kText66}, {67, kText67},   {68, kText68},
    {69, kText69}, {70, kText70}, {71, kText71}, {143, kText143}, {144, kText144},
    {312, kText312}, {313, kText313}, {314, kText314}, {315, kText315}, {316, kText316},
    {317, kText317},
};

// Slots of the base text table: string id, byte offset, size with the terminating zero.
struct TextSlot {
  int16_t id;
  int16_t offset;
  int16_t size;
};
inline constexpr TextSlot kTextSlots[] = {
    {203, 0, 23},     {210, 23, 39},    {212, 62, 29},    {213, 91, 31},    {214, 122, 30},
    {215, 152, 27},   {216, 179, 29},   {217, 208, 35},   {218, 243, 35},   {219, 278, 38},
    {222, 316, 47},   {223, 363, 38},   {224, 401, 33},   {225, 434, 31},   {226, 465, 62},
    {227, 527, 56},   {228, 583, 58},   {229, 641, 114},  {230, 755, 27},   {231, 782, 38},
    {232, 820, 43},   {233, 863, 36},   {234, 899, 35},   {235, 934, 50},   {236, 984, 41},
    {237, 1025, 31},  {238, 1056, 41},  {239, 1097, 59},  {240, 1156, 38},  {241, 1194, 17},
    {242, 1211, 22},  {243, 1233, 24},  {244, 1257, 20},  {245, 1277, 35},  {246, 1312, 30},
    {247, 1342, 36},  {248, 1378, 40},  {249, 1418, 42},  {250, 1460, 43},  {251, 1503, 56},
    {252, 1559, 19},  {253, 1578, 15},  {254, 1593, 21},  {255, 1614, 19},  {256, 1633, 19},
    {261, 1652, 15},  {262, 1667, 18},  {299, 1685, 30},  {310, 1715, 32},  {311, 1747, 31},
    {19044, 1778, 47}, {19043, 1825, 47}, {329, 1872, 17}, {330, 1889, 18}, {331, 1907, 18},
    {332, 1925, 35},  {60, 1960, 16},   {333, 1976, 20},  {334, 1996, 27},  {335, 2023, 19},
    {336, 2042, 24},  {337, 2066, 33},  {338, 2099, 19},  {339, 2118, 23},  {340, 2141, 17},
    {341, 2158, 21},  {342, 2179, 28},  {343, 2207, 23},  {344, 2230, 16},  {345, 2246, 16},
    {346, 2262, 32},  {347, 2294, 33},  {348, 2327, 31},  {349, 2358, 23},  {350, 2381, 21},
    {351, 2402, 21},  {352, 2423, 21},  {353, 2444, 18},  {354, 2462, 17},  {355, 2479, 18},
    {356, 2497, 18},  {357, 2515, 18},  {358, 2533, 18},  {359, 2551, 18},  {360, 2569, 18},
    {361, 2587, 18},  {362, 2605, 18},  {363, 2623, 18},  {364, 2641, 20},  {365, 2661, 23},
    {366, 2684, 20},  {367, 2704, 22},  {368, 2726, 25},  {369, 2751, 26},  {370, 2777, 22},
    {371, 2799, 17},  {372, 2816, 20},  {373, 2836, 17},  {374, 2853, 19},  {375, 2872, 21},
    {376, 2893, 25},  {377, 2918, 20},  {378, 2938, 15},  {379, 2953, 14},  {380, 2967, 23},
    {285, 2990, 18},  {381, 3008, 15},  {382, 3023, 20},  {383, 3043, 16},  {58, 3059, 14},
    {384, 3073, 25},  {385, 3098, 19},  {386, 3117, 21},  {387, 3138, 29},  {388, 3167, 27},
    {389, 3194, 19},  {390, 3213, 21},  {391, 3234, 20},  {392, 3254, 21},  {393, 3275, 19},
    {394, 3294, 18},  {395, 3312, 17},  {396, 3329, 27},  {397, 3356, 25},  {398, 3381, 24},
    {399, 3405, 23},  {94, 3428, 17},   {300, 3445, 18},  {401, 3463, 19},  {402, 3482, 19},
    {403, 3501, 25},  {404, 3526, 24},  {405, 3550, 26},  {406, 3576, 19},  {407, 3595, 21},
    {408, 3616, 19},  {409, 3635, 18},  {410, 3653, 30},  {411, 3683, 31},  {412, 3714, 21},
    {413, 3735, 20},  {414, 3755, 17},  {415, 3772, 19},  {418, 3791, 17},
};
static_assert(sizeof(kTextSlots) / sizeof(kTextSlots[0]) == 144);

}  // namespace drawbase
