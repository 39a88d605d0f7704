// The TERONIS dictionary as written here, packed once into the fixed rows that the
// refresh, the operating data panel and the device list read.
#include "teronis/teronis_dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "cp1250.h"

namespace {

// An item: its label and its dBASE field ("" when the item has a label only).
struct Item {
  const char* label;
  const char* field;
};

struct KindText {
  const char* keyField;
  const char* installationFile;
  const char* identifierField;
  uint8_t perPhase;
  std::initializer_list<Item> nameplate;
  std::initializer_list<Item> operating;
};

// The labels of the fields that several kinds share; a kind's own labels stand in its
// row.
struct FieldLabel {
  const char* field;
  const char* label;
};
const FieldLabel kFieldLabels[] = {
    {"K_TULAJ", "Tulajdonos"},
    {"K_UZEMEL", "Üzemeltető"_cp},
    {"K_STAT", "Státusz"_cp},
    {"K_EH", "Egyéb hely (vagylagos kapcsolat)"_cp},
    {"K_JM", "Jelenlegi minősítés"_cp},
    {"MEGJEGYZES", "Megjegyzés"_cp},
    {"OSSZTOMEG", "Össztömeg"_cp},
    {"OLAJTOMEG", "Olajtömeg"_cp},
    {"OLAJ_TOMEG", "Olajtömeg"_cp},
    {"OLAJ__TOME", "Olajtömeg"_cp},
    {"SZALLTOMEG", "Szállítási tömeg"_cp},
    {"SZALL_TOME", "Szállítási tömeg"_cp},
    {"KIEMTOMEG", "Kiemelési tömeg"_cp},
    {"KIEMEL_TOM", "Kiemelési tömeg"_cp},
    {"TOMEG", "Tömeg"_cp},
    {"MAGASSAG", "Magasság"_cp},
    {"VONSZABV", "Vonatkozó szabvány"_cp},
    {"VONATSZABV", "Vonatkozó szabvány"_cp},
    {"VONATSZAB", "Vonatkozó szabvány"_cp},
    {"VON_SZABVA", "Vonatkozó szabvány"_cp},
    {"VON_SZABV", "Vonatkozó szabvány"_cp},
    {"SPECIFIKSZ", "Specifikáció száma"_cp},
    {"SPECI_SZAM", "Specifikáció száma"_cp},
    {"SPECFSZAM", "Specifikáció száma"_cp},
    {"KUSZOUT", "Kúszóút"_cp},
    {"KUSZOUT1", "Kúszóút 1"_cp},
    {"KUSZOUT2", "Kúszóút 2"_cp},
    {"KUSZOUT3", "Kúszóút 3"_cp},
    {"NEVL_FESZ", "Névleges feszültség"_cp},
    {"NEVLFESZ", "Névleges feszültség"_cp},
    {"NVLFESZ", "Névleges feszültség"_cp},
    {"NEVFESZ", "Névleges feszültség"_cp},
    {"NVL_FESZSZ", "Névleges feszültség"_cp},
    {"FESZSZINT", "Feszültségszint"_cp},
    {"FESZ_SZINT", "Feszültségszint"_cp},
    {"PRIMFESZ", "Primer feszültség"_cp},
    {"NVLPRIFESZ", "Névleges primer feszültség"_cp},
    {"NVLSZEKFSZ", "Névleges szekunder feszültség"_cp},
    {"MAXFFFESZ", "Legnagyobb üzemi feszültség"_cp},
    {"MAX1PFESZ", "Legnagyobb üzemi feszültség"_cp},
    {"MAX_U_FESZ", "Legnagyobb üzemi feszültség"_cp},
    {"NEVLARAM", "Névleges áram"_cp},
    {"NVLARAM", "Névleges áram"_cp},
    {"NVL_ARAM", "Névleges áram"_cp},
    {"NEVL_ARAM", "Névleges áram"_cp},
    {"NVL_ARAME", "Névleges áram"_cp},
    {"FK_NEV_ARA", "Főkés névleges áram"_cp},
    {"NEVL_PARAM", "Névleges primer áram"_cp},
    {"NEV_SZARAM", "Névleges szekunder áram"_cp},
    {"MEGSZAK_KP", "Megszakítóképesség"_cp},
    {"TERM_HATAR", "Termikus határáram"_cp},
    {"TR_HAT_FLK", "Termikus határáram földelőkés"_cp},
    {"DINA_HATAR", "Dinamikus határáram"_cp},
    {"DIN_HATARA", "Dinamikus határáram"_cp},
    {"DINHATARAM", "Dinamikus határáram"_cp},
    {"T_FK_NELK", "Tömeg földelőkés nélkül"_cp},
    {"T_EGY_FK", "Tömeg egy földelőkéssel"_cp},
    {"K_SZJELL", "Szigetelő jellege"_cp},
    {"K_NFSZT", "Átvezető szigetelő típusa"_cp},
    {"K_BIZALT", "Biztosító aljzat típusa"_cp},
    {"K_BIZBET", "Biztosító betét típusa"_cp},
    {"NVLKAP", "Névleges kapacitás"_cp},
    {"KAPACITAS", "Kapacitás"_cp},
    {"ALKOTELSZ", "Alkotóelemek száma"_cp},
    {"UZFREKALSO", "Üzemi frekvencia alsó határa"_cp},
    {"UZFREKFELO", "Üzemi frekvencia felső határa"_cp},
    {"CSPTERTAR", "Csillagponti terhelhetőség tartama"_cp},
    {"CSPTERH", "Csillagponti terhelhetőség"_cp},
    {"URJAVESZT", "Üresjárási veszteség"_cp},
    {"URJAVESZ", "Üresjárási veszteség"_cp},
    {"URJARVESZ", "Üresjárási veszteség"_cp},
    {"URJAARAM", "Üresjárási áram"_cp},
    {"ROZARVESZ", "Rövidzárási veszteség"_cp},
    {"ROZARVE1_2", "Rövidzárási veszteség 1-2"_cp},
    {"ROZARVE1_3", "Rövidzárási veszteség 1-3"_cp},
    {"ROZARVE2_3", "Rövidzárási veszteség 2-3"_cp},
    {"ROZAVE2_3", "Rövidzárási veszteség 2-3"_cp},
    {"SEGUTELJ", "Segédüzemi teljesítmény"_cp},
    {"PONTOSZT1", "Pontossági osztály 1.mag"_cp},
    {"PONTOSZT2", "Pontossági osztály 2.mag"_cp},
    {"PONTOSZT3", "Pontossági osztály 3.mag"_cp},
    {"TELJ1", "Teljesítmény 1"_cp},
    {"TELJ2", "Teljesítmény 2"_cp},
    {"TELJ3", "Teljesítmény 3"_cp},
    {"HATARTELJ1", "Határteljesítmény 1"_cp},
    {"HATARTELJ2", "Határteljesítmény 2"_cp},
    {"PONT_1MAG", "Pontosság 1. mag"_cp},
    {"TELJ_1MAG", "Teljesítmény 1. mag"_cp},
    {"PONT_2MAG", "Pontosság 2. mag"_cp},
    {"TELJ_2MAG", "Teljesítmény 2. mag"_cp},
    {"PONT_3MAG", "Pontosság 3. mag"_cp},
    {"TELJ_3MAG", "Teljesítmény 3. mag"_cp},
    {"GYSINKERME", "Gyűjtősín keresztmetszet"_cp},
    {"GYSINTERH", "Gyűjtősín terhelhetőség"_cp},
    {"K_GYUJSA", "Gyűjtősín anyaga"_cp},
    {"K_GYSINJ", "Gyűjtősín jellege"_cp},
    {"K_GYSSZT", "Gyűjtősín szigetelő típusa"_cp},
    {"FAZISTAV", "Fázistávolság"_cp},
    {"FELFUGGMAG", "Felfüggesztési magasság"_cp},
    {"LEAGFAZTAV", "Leágazás fázistávolsága"_cp},
    {"FESZKOZSZ", "Feszítőközök száma"_cp},
    {"K_ZAKOT", "Zárókondenzátor típusa"_cp},
    {"K_ZARTRT", "Záró transzformátor típusa"_cp},
    {"NVLINDUK", "Névleges induktivitás"_cp},
    {"NVLTERARAM", "Névleges termikus áram"_cp},
    {"NVLTERARIT", "Névleges termikus áram ideje"_cp},
    {"NVLDINHAR", "Névleges dinamikus áram"_cp},
    {"UFREK", "Üzemi frekvencia"_cp},
    {"K_KOMTET", "Kompenzálótekercs típusa"_cp},
    {"K_KONDT", "Kondenzátor típusa"_cp},
    {"NVL_TELJ", "Névleges teljesítmény"_cp},
    {"NVLTELJ", "Névleges teljesítmény"_cp},
    {"NEVL_TELJ", "Névleges teljesítmény"_cp},
    {"TELJESITME", "Teljesítmény"_cp},
    {"IMPEDANCIA", "Impedancia"},
    {"OLAJ_TIPUS", "Olaj típusa"_cp},
    {"SEGUTELFEL", "Segédüzemi teljesítményfelvétel"_cp},
    {"SEGU_T_FEL", "Segédüzemi teljesítményfelvétel"_cp},
    {"SEGTELJFEL", "Segédüzemi teljesítményfelvétel"_cp},
    {"SEGUTELJFV", "Segédüzemi teljesítményfelvétel"_cp},
    {"VENTSZAMA", "Ventilátorok száma"_cp},
    {"VENTSZAM", "Ventilátorok száma"_cp},
    {"VENT_SZAM", "Ventilátorok száma"_cp},
    {"KCSMEGCSL1", "Kapcsolási csoport 1"_cp},
    {"KCSMEGCSL2", "Kapcsolási csoport 2"_cp},
    {"ATTELJ", "Átmenő teljesítmény"_cp},
    {"SZTART", "Szabályozási tartomány"_cp},
    {"SZABFOKSZ", "Szabályozási fokozatok száma"_cp},
    {"SZAFOKSZ", "Szabályozási fokozatok száma"_cp},
    {"FOKKAPTIP", "Fokozatkapcsoló típusa"_cp},
    {"HAJTTIP", "Hajtás típusa"_cp},
    {"HAJT_TIP", "Hajtás típusa"_cp},
    {"K_FOKEJE", "Főkés jellege"_cp},
    {"K_SZAHTI", "Szakaszoló hajtás típusa"_cp},
    {"KOZ_HAJ_FO", "Közös hajtású-e? (I, N)"_cp},
    {"NEVL_REAKT", "Névleges reaktancia"_cp},
    {"VESZTESEG", "Veszteség"_cp},
    {"OLAJS_SZAM", "Olajszivattyúk száma"_cp},
    {"K_SOFOTE", "Söntfojtó tekercselése"_cp},
    {"K_SOT", "Söntfojtó típusa"_cp},
    {"FESZAT1", "Feszültség 1"_cp},
    {"FESZAT2", "Feszültség 2"_cp},
    {"FESZAT3", "Feszültség 3"_cp},
    {"FESZ1", "Feszültség 1"_cp},
    {"FESZ2", "Feszültség 2"_cp},
    {"FESZ3", "Feszültség 3"_cp},
    {"NVLTEL1", "Névleges teljesítmény 1"_cp},
    {"NVLTELJ2", "Névleges teljesítmény 2"_cp},
    {"NVLTELJ3", "Névleges teljesítmény 3"_cp},
    {"NVLAR1", "Névleges áram 1"_cp},
    {"NVLAR2", "Névleges áram 2"_cp},
    {"NVLAR3", "Névleges áram 3"_cp},
    {"DROP1_2", "Drop 1-2"},
    {"DROP1_3", "Drop 1-3"},
    {"DROP2_3", "Drop 2-3"},
    {"ZSIMP120KV", "Zérus sorrendű impedancia 120 kV"_cp},
    {"ZSIMP20KV", "Zérus sorrendű impedancia 20 kV"_cp},
    {"BEPAVATI_N", "Beépített áramváltó (nagyfesz.)"_cp},
    {"BEPAVATI_K", "Beépített áramváltó (középfesz.)"_cp},
    {"KORVONRSZ", "Körvonalrajz száma"_cp},
    {"ZAJSZINT", "Zajszint"},
    {"OLSZISZA", "Olajszivattyúk száma"_cp},
    {"K_PRIMER", "Primer tekercselés"_cp},
    {"K_SEKUNDER", "Szekunder tekercselés"_cp},
    {"K_TERCIER", "Tercier tekercselés"_cp},
    {"K_CSILLP1", "Csillagpont kezelés 1"_cp},
    {"K_CSILLP2", "Csillagpont kezelés 2"_cp},
    {"K_OLTIP", "Olaj típusa"_cp},
    {"K_TRHTIP", "Transzformátor hűtés típusa"_cp},
    {"ASZIGARVAL", "Aszimmetria áramváltó"_cp},
    {"UZORSZAMAL", "Üzemóra számláló"_cp},
    {"LELTSZAM", "Leltári szám"_cp},
    {"EGYSZAMFAZ", "Egységek száma fázisonként"_cp},
    {"MSZFES50MS", "Maradékfeszültség 5 kA-nél"_cp},
    {"LF1_2_50HZ", "Levezetési feszültség 50 Hz"_cp},
    {"MFNEVLEVAR", "Maradékfeszültség névleges áramnál"_cp},
    {"IEC_SZT", "IEC osztály"_cp},
    {"NEVLEVAR", "Névleges levezetési áram"_cp},
    {"HHULLALL", "Hosszú hullám állóképesség"_cp},
    {"NEVLEVARAM", "Névleges levezetési áram"_cp},
    {"FOLYUZFESZ", "Folyamatos üzemi feszültség"_cp},
    {"TULTERAL1S", "Túlfeszültség-állóképesség 1 s"_cp},
    {"MFESZNEVAR", "Maradékfeszültség névleges áramnál"_cp},
    {"MFESZ05KA", "Maradékfeszültség 0,5 kA-nél"_cp},
    {"IECOSZTALY", "IEC osztály"_cp},
    {"E", "Energiaelnyelő képesség"_cp},
    {"TAGSZAM", "Tagok száma"_cp},
    {"TELJMAG", "Teljes magasság"_cp},
    {"NYOMALL", "Nyomásállóság"_cp},
    {"NYOMALLB", "Nyomásállóság B"_cp},
    {"EGYSSZAM", "Egységek száma"_cp},
    {"FAZMUKSZ", "Fázis működésszámláló"_cp},
    {"K_ZALAFT", "Zárlatkorlátozó tekercs típusa"_cp},
    {"GYARI_SZAM", "Gyári szám"_cp},
    {"GYARISZAM", "Gyári szám"_cp},
    {"GYARTSZAM", "Gyári szám"_cp},
    {"GYART_SZAM", "Gyártási szám"_cp},
    {"GYARTASSZ", "Gyártási szám"_cp},
    {"GYSZ", "Gyári szám"_cp},
    {"GYARTASIEV", "Gyártási év"_cp},
    {"GYARTAS_EV", "Gyártási év"_cp},
    {"GYARTEV", "Gyártási év"_cp},
    {"GYART_EV", "Gyártási év"_cp},
    {"HITELES_EV", "Hitelesítés éve"_cp},
    {"HIT_EV", "Hitelesítés éve"_cp},
    {"UZBEV", "Üzembe helyezés éve"_cp},
    {"UZEMBEH_EV", "Üzembe helyezés éve"_cp},
    {"UZHELYEV", "Üzembe helyezés éve"_cp},
    {"REVIZIO_EV", "Revízió éve"_cp},
    {"AVSZM_SZAM", "Áramváltó szekunder magok száma"_cp},
    {"FV_N_SZ_F", "Feszültségváltó névl. szek. feszültség"_cp},
    {"FV_1_M_PO", "Fesz.váltó 1. mag pontosság"_cp},
    {"FV_1_M_TE", "Fesz.váltó 1. mag teljesítmény"_cp},
    {"FV_2_M_PO", "Fesz.váltó 2. mag pontosság"_cp},
    {"FV_2_M_TE", "Fesz.váltó 2. mag teljesítmény"_cp},
    {"FV_3_M_PO", "Fesz.váltó 3. mag pontosság"_cp},
    {"FV_3_M_TE", "Fesz.váltó 3. mag teljesítmény"_cp},
};

// The labels of the current-transformer cores of a combined transformer ("AV_n_M_xx").
const char* CombinedCoreLabel(const char* field) {
  static char labels[5][5][37];
  if (std::strncmp(field, "AV_", 3) != 0 || field[3] < '1' || field[3] > '5' || std::strncmp(field + 4, "_M_", 3) != 0)
    return nullptr;
  static const char* const kParts[5][2] = {{"TE", "Áramváltó %c. mag teljesítmény"_cp},
                                           {"MER", "Áramváltó %c. mag mérőmag-e? (I, N)"_cp},
                                           {"PO", "Áramváltó %c. mag pontosság"_cp},
                                           {"TER", "Áramváltó %c. mag terhelés"_cp},
                                           {"NSZ", "Áramváltó %c. mag névl. szek. áram"_cp}};
  const int core = field[3] - '1';
  for (int p = 0; p < 5; ++p) {
    if (std::strcmp(field + 7, kParts[p][0]) != 0) continue;
    char* out = labels[core][p];
    const char* pattern = kParts[p][1];
    size_t n = 0;
    for (const char* c = pattern; *c && n + 1 < sizeof labels[0][0]; ++c)
      out[n++] = *c == '%' && c[1] == 'c' ? (++c, field[3]) : *c;
    out[n] = 0;
    return out;
  }
  return nullptr;
}

const char* LabelOfField(const char* field) {
  for (const FieldLabel& f : kFieldLabels)
    if (std::strcmp(f.field, field) == 0) return f.label;
  if (const char* core = CombinedCoreLabel(field)) return core;
  return field;
}

// A row's items: an item without a label of its own is named by its field.
Item F(const char* field) { return Item{nullptr, field}; }
// The items of an earlier kind taken over ("@kind+first item").
Item I(const char* from) { return Item{"", from}; }

const KindText& Kind(int32_t k);

template <size_t N>
void Put(char (&out)[N], const char* text) {
  std::memset(out, 0, N);
  if (text) std::memcpy(out, text, std::min(std::strlen(text), N - 1));
}

struct Tables {
  TeronisFileRow files[kTeronisKinds] = {};
  TeronisOperatingRow operating[kTeronisKinds] = {};
  Tables() {
    for (int32_t k = 0; k < kTeronisKinds; ++k) {
      const KindText& t = Kind(k);
      TeronisFileRow& f = files[k];
      Put(f.keyField, t.keyField);
      Put(f.installationFile, t.installationFile);
      Put(f.identifierField, t.identifierField);
      f.perPhase = t.perPhase;
      int32_t i = 0;
      for (const Item& item : t.nameplate) {
        if (item.field[0] == '@') {
          // "@k+n": the nameplate items of kind k (packed before this one) from item n.
          const int32_t from = std::atoi(item.field + 1);
          const char* plus = std::strchr(item.field, '+');
          for (int32_t n = plus ? std::atoi(plus + 1) : 0; n < kTeronisItems && i < kTeronisItems; ++n) {
            if (files[from].nameplate[n].label[0] == 0) break;
            f.nameplate[i++] = files[from].nameplate[n];
          }
          continue;
        }
        if (i >= kTeronisItems) break;
        Put(f.nameplate[i].label, item.label ? item.label : LabelOfField(item.field));
        Put(f.nameplate[i].field, item.field);
        ++i;
      }
      i = 0;
      for (const Item& item : t.operating) {
        if (i >= kTeronisItems) break;
        Put(operating[k].item[i].label, item.label ? item.label : LabelOfField(item.field));
        Put(operating[k].item[i].field, item.field);
        ++i;
      }
    }
  }
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

const KindText& Kind(int32_t k) {
  static const KindText kKinds[kTeronisKinds] = {
      // 0 Áramváltó
      {"Q_ARVA", "ARVALT", "ARVALBEE", 1,
       {{"Névleges feszültség"_cp, "NEVL_FESZ"}, {"Névleges primer áram"_cp, "NEVL_PARAM"},
        {"Névleges szekunder áram"_cp, "NEV_SZARAM"}, {"Termikus határáram"_cp, "TERM_HATAR"},
        {"Dinamikus határáram"_cp, "DINA_HATAR"}, {"Pontossági osztály 1.mag"_cp, "PONTOSO_1"},
        {"Pontossági osztály 2.mag"_cp, "PONTOSO_2"}, {"Pontossági osztály 3.mag"_cp, "PONTOSO_3"},
        {"Pontossági osztály 4.mag"_cp, "PONTOSO_4"}, {"Pontossági osztály 5.mag"_cp, "PONTOSO_5"},
        {"Teljesítmény 1.mag"_cp, "TELJESIT_1"}, {"Teljesítmény 2.mag"_cp, "TELJESIT_2"},
        {"Teljesítmény 3.mag"_cp, "TELJESIT_3"}, {"Teljesítmény 4.mag"_cp, "TELJESIT_4"},
        {"Teljesítmény 5.mag"_cp, "TELJESIT_5"}, {"Műszerbiztonsági határtényező 1.mag"_cp, "MSZ_BHAT_1"},
        {"Műszerbiztonsági határtényező 2.mag"_cp, "MSZ_BHAT_2"}, {"Műszerbiztonsági határtényező 3.mag"_cp, "MSZ_BHAT_3"},
        {"Műszerbiztonsági határtényező 4.mag"_cp, "MSZ_BHAT_4"}, {"Műszerbiztonsági határtényező 5.mag"_cp, "MSZ_BHAT_5"},
        {"Pontossági határtényező 1.mag"_cp, "PONT_HAT_1"}, {"Pontossági határtényező 2.mag"_cp, "PONT_HAT_2"},
        {"Pontossági határtényező 3.mag"_cp, "PONT_HAT_3"}, {"Pontossági határtényező 4.mag"_cp, "PONT_HAT_4"},
        {"Pontossági határtényező 5.mag"_cp, "PONT_HAT_5"}, {"Kúszóút 1"_cp, "KUSZOUT_1"},
        {"Kúszóút 2"_cp, "KUSZOUT_2"}, {"Kúszóút 3"_cp, "KUSZOUT_3"}, {"Össztömeg"_cp, "OSSZTOMEG"},
        {"Olajtömeg"_cp, "OLAJTOMEG"}, {"Vonatkozó szabvány"_cp, "VON_SZABVA"}, {"Megjegyzés"_cp, "MEGJEGYZES"}},
       {{"Névleges primer áram adattáblán"_cp, "K_NPRAAT"}, {"Névl. prim. áram kötve"_cp, "NEV_P_ARAM"},
        {"Névleges szekunder áram"_cp, "NEV_SZ_ARA"}, {"Szekunder magok dbszáma"_cp, "SZEKMAG_SZ"},
        {"Teljesítmény 1. mag"_cp, "TELJ_1_MAG"}, {"1. mag mérőmag-e? (I, N)"_cp, "MAG_1_MERO"},
        {"Pontosság 1. mag"_cp, "PONT_1_MAG"}, {"Teljesítmény 2. mag"_cp, "TELJ_2_MAG"},
        {"2. mag mérőmag-e? (I, N)"_cp, "MAG_2_MERO"}, {"Pontosság 2. mag"_cp, "PONT_2_MAG"},
        {"Teljesítmény 3. mag"_cp, "TELJ_3_MAG"}, {"3. mag mérőmag-e? (I, N)"_cp, "MAG_3_MERO"},
        {"Pontosság 3. mag"_cp, "PONT_3_MAG"}, {"Teljesítmény 4. mag"_cp, "TELJ_4_MAG"},
        {"4. mag mérőmag-e? (I, N)"_cp, "MAG_4_MERO"}, {"Pontosság 4. mag"_cp, "PONT_4_MAG"},
        {"Teljesítmény 5. mag"_cp, "TELJ_5_MAG"}, {"5. mag mérőmag-e? (I, N)"_cp, "MAG_5_MERO"},
        {"Pontosság 5. mag"_cp, "PONT_5_MAG"}, {"Tulajdonos", "K_TULAJ"}, {"Üzemeltető"_cp, "K_UZEMEL"},
        {"Státusz"_cp, "K_STAT"}, {"Egyéb hely (vagylagos kapcsolat)"_cp, "K_EH"},
        {"Jelenlegi minősítés"_cp, "K_JM"}, {"Gyártási szám"_cp, "GYART_SZAM"}, {"Gyártási év"_cp, "GYART_EV"},
        {"Hitelesítés éve"_cp, "HITELES_EV"}, {"Megjegyzés"_cp, "MEGJEGYZES"}}},
      // 1 Átvezető szigetelő
      {"K_NFSZT", "NFATSZ", "NFATSZBH", 0, {F("NEVLFESZ"), F("NEVLARAM"), F("K_SZJELL")},
       {F("K_NFSZT"), F("NEVLFESZ"), F("NEVLARAM"), F("K_SZJELL"), F("MEGJEGYZES")}},
      // 2 Biztosító
      {"K_BIZALT", "BIZT", "BBH", 1, {F("NVL_FESZSZ"), F("NVL_ARAME"), F("MEGSZAK_KP")},
       {F("K_BIZALT"), F("K_BIZBET"), F("NVL_FESZSZ"), F("NVL_ARAME"), F("MEGSZAK_KP"), F("MEGJEGYZES")}},
      // 3 Csatoló kondenzátor
      {"Q_CSATKO", "CSATKOND", "CSATKBH", 1,
       {F("NVLFESZ"), F("MAXFFFESZ"), F("NVLKAP"), F("ALKOTELSZ"), F("MAGASSAG"), F("TOMEG"), F("VONSZABV"),
        F("MEGJEGYZES")},
       {{"Gyári szám"_cp, "GYARI_SZAM"}, F("GYARTASIEV"), F("MEGJEGYZES")}},
      // 4 Csatoló szűrő
      {"Q_CSATSZ", "CSAT_SZU", "CSSZBH", 0, {F("UZFREKALSO"), F("UZFREKFELO"), F("MEGJEGYZES")},
       {F("GYARISZAM"), F("UZBEV"), F("MEGJEGYZES")}},
      // 5 Csillagpontképző transzformátor
      {"Q_CSPKTR", "CSILLTRA", "TRBEEPHE", 0,
       {F("PRIMFESZ"), F("CSPTERTAR"), F("CSPTERH"), F("URJAVESZT"), F("OSSZTOMEG"), F("OLAJTOMEG"), F("VONSZABV"),
        F("MEGJEGYZES")},
       {F("PRIMFESZ"), F("SEGUTELJ"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"), F("GYARISZAM"),
        F("GYARTEV"), F("MEGJEGYZES")}},
      // 6 Feszültségváltó
      {"Q_FESZVA", "FESZVALT", "FVBH", 1,
       {F("PRIMFESZ"), F("NVLSZEKFSZ"), F("PONTOSZT1"), F("PONTOSZT2"), F("PONTOSZT3"), F("TELJ1"), F("TELJ2"),
        F("TELJ3"), F("HATARTELJ1"), F("HATARTELJ2"), F("OSSZTOMEG"), F("OLAJTOMEG"), F("KUSZOUT1"), F("KUSZOUT2"),
        F("KUSZOUT3"), F("SPECIFIKSZ"), F("VONATSZABV"), F("MEGJEGYZES")},
       {F("PONT_1MAG"), F("TELJ_1MAG"), F("PONT_2MAG"), F("TELJ_2MAG"), F("PONT_3MAG"), F("TELJ_3MAG"), F("K_TULAJ"),
        F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"), F("GYARTSZAM"), F("GYARTASIEV"), F("HIT_EV"),
        F("MEGJEGYZES")}},
      // 7 Gyűjtősín
      {"K_GYUJSA", "GYSIN", "AZONOSITO", 0, {F("FESZSZINT"), F("GYSINKERME"), F("GYSINTERH"), F("MEGJEGYZES")},
       {F("K_GYUJSA"), F("K_GYSINJ"), F("K_GYSSZT"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("GYSINKERME"),
        F("GYSINTERH"), F("FAZISTAV"), F("FELFUGGMAG"), F("LEAGFAZTAV"), F("FESZKOZSZ"), F("MEGJEGYZES")}},
      // 8 HFKV
      {"K_ZAKOT", "HSZ", "HFKVZKBH", 0,
       {{"Névleges feszültség"_cp, ""}, F("K_ZAKOT"), F("K_ZARTRT"), F("MEGJEGYZES")},
       {F("K_ZAKOT"), F("K_ZARTRT"), F("GYARISZAM"), F("MEGJEGYZES")}},
      // 9 Hullámzár
      {"Q_HUZA", "HULLZAR", "HBHELY", 1,
       {F("NVLINDUK"), F("NVLARAM"), F("NVLTERARAM"), F("NVLTERARIT"), F("NVLDINHAR"), F("UFREK"), F("MAGASSAG"),
        F("TOMEG"), F("VONSZABV"), F("MEGJEGYZES")},
       {F("GYARISZAM"), F("GYARTASIEV"), F("NVLARAM"), F("MEGJEGYZES")}},
      // 10 Kábelvégelzáró
      {"", "", "", 0, {}, {}},
      // 11 Kombinált mérőváltó
      {"Q_FESZVA", "KOMBVALT", "KMBH", 1,
       {I("@6+0"), {"Áramváltó adatai:"_cp, kTeronisSeparator}, I("@0+1")},
       {{"Feszültségváltó adatai:"_cp, ""}, F("AVSZM_SZAM"), F("AV_1_M_TE"), F("AV_1_M_MER"), F("AV_1_M_PO"),
        F("AV_1_M_TER"), F("AV_1_M_NSZ"), F("AV_2_M_TE"), F("AV_2_M_MER"), F("AV_2_M_PO"), F("AV_2_M_TER"),
        F("AV_2_M_NSZ"), F("AV_3_M_TE"), F("AV_3_M_MER"), F("AV_3_M_PO"), F("AV_3_M_TER"), F("AV_3_M_NSZ"),
        F("AV_4_M_TE"), F("AV_4_M_MER"), F("AV_4_M_PO"), F("AV_4_M_TER"), F("AV_4_M_NSZ"), F("AV_5_M_TE"),
        F("AV_5_M_MER"), F("AV_5_M_PO"), F("AV_5_M_TER"), F("AV_5_M_NSZ"), F("FV_N_SZ_F"), F("FV_1_M_PO"),
        F("FV_1_M_TE"), F("FV_2_M_PO"), F("FV_2_M_TE"), F("FV_3_M_PO"), F("FV_3_M_TE"), F("K_TULAJ"), F("K_UZEMEL"),
        F("K_STAT"), F("K_EH"), F("K_JM"), F("GYART_SZAM"), F("GYARTAS_EV"), F("HITELES_EV"), F("MEGJEGYZES")}},
      // 12 Kompenzálótekercs
      {"K_KOMTET", "KOMPTEK", "KTBH", 1, {{"Névleges feszültség"_cp, ""}}, {F("K_KOMTET"), F("MEGJEGYZES")}},
      // 13 Kondenzátor
      {"K_KONDT", "KOND", "KTBHELY", 0, {{"Névleges feszültség"_cp, ""}, F("KAPACITAS")},
       {F("K_KONDT"), F("KAPACITAS"), F("MEGJEGYZES")}},
      // 14 Megszakító
      {"Q_MEGSZA", "MEGSZAK", "MBH", 1,
       {{"Névleges feszültség"_cp, "NVLFESZ"}, {"Névleges áram"_cp, "NVLARAM"},
        {"Névleges megszakítási képesség"_cp, "NVLMSZAKKE"}, {"Hajtás működési elve"_cp, "HAJMUKELV"},
        {"Kapacitív áram megszakítás képesség"_cp, "KAPARMSZAK"}, {"Termikus határáram"_cp, "TERHATARAM"},
        {"Dinamikus határáram"_cp, "DINHATARAM"}, {"Bekapcsolási önidő"_cp, "BEKAONIDO"},
        {"Kikapcsolási önidő"_cp, "KIKAONIDO"}, {"Gyors visszakapcsolási holtidő"_cp, "GYVKAPCSHI"},
        {"Teljes megszakítási idő"_cp, "TEMEGSZAID"}, {"Kapcsolási szám óránként"_cp, "KAPSZORA"},
        {"N szám"_cp, "NSZAM"}, {"Átmeneti ellenállás/pólus"_cp, "ATMELLPOL"}, {"Össztömeg/fázis"_cp, "OTOM_FAZ"},
        {"Olajtömeg"_cp, "OLAJTOMEG"}, {"Hajtástömeg/fázis"_cp, "HAJTTOM_FA"}, {"Kúszóút"_cp, "KUSZOUT"},
        {"Specifikáció száma"_cp, "SPECFSZA"}, {"Vonatkozó szabvány"_cp, "VONATSZAB"}, {"Megjegyzés"_cp, "MEGJEGYZES"}},
       {{"Közös hajtású-e? (I, N)"_cp, "KOZ_HAJTAS"}, {"Tulajdonos", "K_TULAJ"}, {"Üzemeltető"_cp, "K_UZEMEL"},
        {"Státusz"_cp, "K_STAT"}, {"Egyéb hely (vagylagos kapcsolat)"_cp, "K_EH"}, {"Jelenlegi minősítés"_cp, "K_JM"},
        {"Gyártási szám"_cp, "GYART_SZAM"}, {"Gyártási év"_cp, "GYARTAS_EV"}, {"Megjegyzés"_cp, "MEGJEGYZES"},
        {"Megszakító hajtás adatai:"_cp, kTeronisSeparator}, {"Hajtás típusa:"_cp, "K_MSHTIP"},
        {"Hajtás gyári szám"_cp, "HAJTGYSZ"}, {"Hajtás gyártási év"_cp, "HAJTGYEV"},
        {"Hajtás megjegyzés"_cp, "MEGJEGYZES"}}},
      // 15 Megszakító hajtás
      {"", "", "", 1, {}, {}},
      // 16 Nf. csillagponti fojtó
      {"Q_NFCSPF", "CSILLFOJ", "NCBHELY", 1,
       {F("NEVL_FESZ"), F("MAX1PFESZ"), F("NVL_TELJ"), F("NVL_ARAM"), F("IMPEDANCIA"), F("TERM_HATAR"),
        F("DINHATARAM"), F("OSSZTOMEG"), F("OLAJ__TOME"), F("SZALL_TOME"), F("KIEMTOMEG"), F("SEGUTELFEL"),
        F("VENTSZAMA"), F("VONATSZAB"), F("MEGJEGYZES")},
       {F("FESZ_SZINT"), F("TELJESITME"), F("IMPEDANCIA"), F("OLAJ_TIPUS"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"),
        F("K_EH"), F("K_JM"), F("GYARI_SZAM"), F("GYARTAS_EV"), F("UZEMBEH_EV"), F("MEGJEGYZES")}},
      // 17 Segédüzemi transzformátor
      {"Q_SEGUTR", "SEGEDTRA", "TRBEEPHE", 0,
       {F("NVLPRIFESZ"), F("NVLTELJ"), F("KCSMEGCSL1"), F("KCSMEGCSL2"), F("OSSZTOMEG"), F("OLAJ_TOMEG"),
        F("VONSZABV"), F("MEGJEGYZES")},
       {F("PRIMFESZ"), F("NVLTELJ"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"), F("GYSZ"),
        F("GYARTASIEV"), F("MEGJEGYZES")}},
      // 18 Szabályozó transzformátor
      {"Q_SZABTR", "SZ_TR", "TRBEEPHE", 0,
       {F("NVLFESZ"), F("ATTELJ"), F("SZTART"), F("SZABFOKSZ"), F("FOKKAPTIP"), F("HAJTTIP"), F("URJARVESZ"),
        F("ROZARVESZ"), F("OSSZTOMEG"), F("OLAJ_TOMEG"), F("SZALLTOMEG"), F("KIEMTOMEG"), F("SEGUTELJFV"),
        F("VENTSZAM"), F("VONSZABV"), F("MEGJEGYZES")},
       {F("SZABFOKSZ"), F("URJARVESZ"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"),
        F("GYARI_SZAM"), F("GYARTEV"), F("UZHELYEV"), F("MEGJEGYZES")}},
      // 19 Szakaszoló
      {"Q_SZAKA", "SZAKASZ", "SZAKBHEL", 1,
       {F("NEVL_FESZ"), F("FK_NEV_ARA"), F("TERM_HATAR"), F("TR_HAT_FLK"), F("DIN_HATARA"), F("KUSZOUT"),
        F("T_FK_NELK"), F("T_EGY_FK"), F("SPECI_SZAM"), F("VON_SZABVA"), F("MEGJEGYZES")},
       {F("K_FOKEJE"), F("K_SZAHTI"), F("NEVL_ARAM"), F("KOZ_HAJ_FO"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"),
        F("K_EH"), F("K_JM"), F("GYARI_SZAM"), F("GYARTAS_EV"), F("MEGJEGYZES")}},
      // 20 Söntfojtó
      {"Q_SOFO", "SONTF", "SBH", 1,
       {F("NEVL_FESZ"), F("MAX_U_FESZ"), F("NEVL_TELJ"), F("NEVL_ARAM"), F("NEVL_REAKT"), F("VESZTESEG"),
        F("OSSZTOMEG"), F("OLAJTOMEG"), F("SZALL_TOME"), F("KIEMEL_TOM"), F("SEGU_T_FEL"), F("VENT_SZAM"),
        F("OLAJS_SZAM"), F("VON_SZABV"), F("MEGJEGYZES")},
       {F("VESZTESEG"), F("K_SOFOTE"), F("K_SOT"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"),
        F("GYART_SZAM"), F("GYARTAS_EV"), F("UZEMBEH_EV"), F("REVIZIO_EV"), F("MEGJEGYZES")}},
      // 21 3 fázisú Transzformátor
      {"Q_TRANSZ", "TRAFO_3F", "TRBEEPHE", 0,
       {F("FESZAT1"), F("FESZAT2"), F("FESZAT3"), F("NVLTEL1"), F("NVLTELJ2"), F("NVLTELJ3"), F("NVLAR1"),
        F("NVLAR2"), F("NVLAR3"), F("DROP1_2"), F("DROP1_3"), F("DROP2_3"), F("ZSIMP120KV"), F("ZSIMP20KV"),
        F("URJAARAM"), F("URJAVESZ"), F("ROZARVE1_2"), F("ROZARVE1_3"), F("ROZAVE2_3"), F("SZAFOKSZ"),
        F("BEPAVATI_N"), F("BEPAVATI_K"), F("HAJT_TIP"), F("SPECFSZAM"), F("KORVONRSZ"), F("OSSZTOMEG"),
        F("OLAJ_TOMEG"), F("SZALLTOMEG"), F("KIEMTOMEG"), F("SEGTELJFEL"), F("ZAJSZINT"), F("VENT_SZAM"),
        F("OLSZISZA"), F("VONSZABV"), F("MEGJEGYZES")},
       {F("K_PRIMER"), F("K_SEKUNDER"), F("K_TERCIER"), F("K_CSILLP1"), F("K_CSILLP2"), F("K_OLTIP"),
        F("GYARISZAM"), F("LELTSZAM"), F("FESZ1"), F("FESZ2"), F("FESZ3"), F("TELJ1"), F("TELJ2"), F("TELJ3"),
        F("DROP1_2"), F("DROP1_3"), F("DROP2_3"), F("K_TRHTIP"), F("SZABFOKSZ"), F("ASZIGARVAL"), F("URJARVESZ"),
        F("ROZARVE1_2"), F("ROZARVE1_3"), F("ROZARVE2_3"), F("UZORSZAMAL"), F("K_TULAJ"), F("K_UZEMEL"),
        F("K_STAT"), F("K_EH"), F("K_JM"), F("GYARISZAM"), F("GYARTASIEV"), F("UZHELYEV"), F("MEGJEGYZES")}},
      // 22 1 fázisú Transzformátor
      {"Q_TRANSZ", "TRAFO_1F", "TRBEEPHE", 1,
       {I("@21+0")},
       {F("K_PRIMER"), F("K_SEKUNDER"), F("K_TERCIER"), F("K_CSILLP1"), F("K_CSILLP2"), F("K_OLTIP"), F("FESZ1"),
        F("FESZ2"), F("FESZ3"), F("TELJ1"), F("TELJ2"), F("TELJ3"), F("DROP1_2"), F("DROP1_3"), F("DROP2_3"),
        F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"), F("GYARISZAM"), F("LELTSZAM"),
        F("GYARTASIEV"), F("UZHELYEV"), F("UZORSZAMAL"), F("MEGJEGYZES")}},
      // 23 Túlfeszültség levezető
      {"Q_TFELE", "TULFESZV", "TLBH", 1,
       {F("NEVFESZ"), F("EGYSZAMFAZ"), F("MSZFES50MS"), F("LF1_2_50HZ"), F("MFNEVLEVAR"), F("IEC_SZT"),
        F("NEVLEVAR"), F("HHULLALL"), F("MAGASSAG"), F("TOMEG"), F("KUSZOUT"), F("VONSZABV"), F("MEGJEGYZES")},
       {F("EGYSSZAM"), F("FAZMUKSZ"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"),
        F("GYARTASSZ"), F("GYARTEV"), F("MEGJEGYZES")}},
      // 24 Túlfeszültség korlátozó
      {"Q_TFEKO", "TULFESZV", "TLBH", 1,
       {F("NEVFESZ"), F("NEVLEVARAM"), F("FOLYUZFESZ"), F("TULTERAL1S"), F("MFESZNEVAR"), F("MFESZ05KA"),
        F("IECOSZTALY"), F("E"), F("HHULLALL"), F("TAGSZAM"), F("TELJMAG"), F("TOMEG"), F("NYOMALL"), F("NYOMALLB"),
        F("KUSZOUT"), F("VONSZABV"), F("MEGJEGYZES")},
       {F("EGYSSZAM"), F("FAZMUKSZ"), F("K_TULAJ"), F("K_UZEMEL"), F("K_STAT"), F("K_EH"), F("K_JM"),
        F("GYARTASSZ"), F("GYARTEV"), F("MEGJEGYZES")}},
      // 25 Zárlatkorlátozó tekercs
      {"K_ZALAFT", "ZK_FOJT", "ZTBH", 0, {{"Névleges feszültség"_cp, ""}, F("NVLARAM")},
       {F("K_ZALAFT"), F("NVLARAM"), F("MEGJEGYZES")}},
      // 26 Egyéb
      {"", "", "", 0, {{"Névleges feszültség"_cp, ""}}, {}},
  };
  return kKinds[k];
}

}  // namespace

const TeronisFileRow* TeronisFileTable() { return TheTables().files; }
const TeronisOperatingRow* TeronisOperatingItemTable() { return TheTables().operating; }

const char* TeronisOperatingLabel(int32_t kind, int32_t item) {
  if (kind < 0 || kind >= kTeronisKinds || item < 0 || item >= kTeronisItems) return "";
  return TheTables().operating[kind].item[item].label;
}

const char* TeronisNameplateLabel(int32_t kind, int32_t item) {
  if (kind < 0 || kind >= kTeronisKinds || item < 0 || item >= kTeronisItems) return "";
  return TheTables().files[kind].nameplate[item].label;
}

bool TeronisKeyIsCode(int32_t kind) {
  if (kind < 0 || kind >= kTeronisKinds) return false;
  return std::strncmp(TheTables().files[kind].keyField, "K_", 2) == 0;
}
