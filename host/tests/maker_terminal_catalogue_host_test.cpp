// The maker's terminal catalogue reached end to end through TarvoWin on the sample
// project: the cabinet layout module's terminal strip editor on strip X2 of +H01, its
// strip settings on the field's terminal type of the maker, the catalogue browser on the
// maker's qualified terminal catalogue with its terminal, end plate and rail pages and
// their pictures, and what the choices leave in the project: the maker's terminal data
// state file and the strip's accessory record.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cp1250.h"
#include "installation.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_project.h"
#include "sample_strip_lists.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr char kMakerCatalogue[] = "C:\\TarvoWin32\\Data\\Weidmuller-Sorkapoc.Msf";
constexpr char kMakerStateFile[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Weidmuller-Terminal.Term";

// The dialogs the run opened from `name`, one log line each.
std::vector<std::string> DialogLines(const std::string& log, const std::string& name) {
  std::vector<std::string> lines;
  for (size_t at = log.find("[dialog] " + name); at != std::string::npos; at = log.find("[dialog] " + name, at + 1))
    lines.push_back(log.substr(at, log.find('\n', at) - at));
  return lines;
}

// A segment of a unit file of the installation, empty when it cannot be read.
Bytes UnitSegment(const Installation& install, const char* file, int level, int element, int segment) {
  constexpr int kUnit = 41;
  Bytes bytes;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, file, 0) >= 0) {
    Bytes read(2 * 1024 * 1024);
    int count = 0, length = 0;
    int lengths[16] = {};
    if (DataBaseGetSegmens(kUnit, level, element, &count, lengths, 16) == 0 && count >= segment &&
        DataBaseSegmensRead(kUnit, level, element, segment, read.data(), static_cast<int>(read.size()), &length) == 0)
      bytes.assign(read.begin(), read.begin() + std::max(length, 0));
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return bytes;
}

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the script and keeps the first picture the shell exports for its viewer (which
// it deletes after the viewer): as soon as the shell's work folder appears, before any
// picture, the picture's name there is made a second name of `kept`, so the shell
// writes the picture into that file and its deletion takes only the name.
ProgramOutcome RunKeepingFirstPicture(const Installation& install, const std::string& script, const fs::path& kept) {
  std::ofstream(kept, std::ios::binary | std::ios::trunc).flush();
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    const fs::path tmp = install.root() / "TarvoWin32/Tmp";
    for (bool linked = false; !done && !linked; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
      std::error_code ignored;
      for (const auto& folder : fs::directory_iterator(tmp, ignored))
        if (folder.is_directory(ignored) && !linked) {
          fs::create_hard_link(kept, folder.path() / "Terminal-Picture.Jpg", ignored);
          linked = !ignored;
        }
    }
  });
  ProgramOutcome outcome = install.Run(script);
  done = true;
  watcher.join();
  return outcome;
}

// What a command prints: the independent readers of the pictures, file(1) and PIL.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The level-`level` element of the maker's catalogue named `name`, 0 when none.
int16_t CatalogueElement(const Installation& install, int level, const char* name) {
  constexpr int kUnit = 42;
  int16_t found = 0;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kMakerCatalogue, 0) >= 0) {
    int size = 0;
    GetHiearcElems(kUnit, level, &size);
    for (int e = 1; e <= size && !found; ++e) {
      char text[65] = {};
      if (DataBaseNameRead(kUnit, level, e, text, 64) == 0 && std::strcmp(text, name) == 0) found = static_cast<int16_t>(e);
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return found;
}

template <class T>
void Put(Bytes& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}
void PutText(Bytes& bytes, size_t at, const char* text) { std::memcpy(bytes.data() + at, text, std::strlen(text)); }

// The maker's reference the strip editor writes beside an element number: its database
// name and its version number (the data sheet's), 33 bytes.
Bytes MakerReference() {
  Bytes ref(33, 0);
  PutText(ref, 0, "Weidmuller");
  Put<int32_t>(ref, 24, 1);
  return ref;
}

// A 39-byte accessory reference: group, type and item elements with the maker's reference.
Bytes AccessoryReference(int16_t group, int16_t type, int16_t item) {
  Bytes ref(6, 0);
  Put(ref, 0, group);
  Put(ref, 2, type);
  Put(ref, 4, item);
  const Bytes maker = MakerReference();
  ref.insert(ref.end(), maker.begin(), maker.end());
  return ref;
}

// A script of the steps of `fixture` after the sample's opening, on the sample that an
// earlier run left in the project folder.
std::string ScriptOnOpenedSample(const Installation& install, const std::string& fixture) {
  const fs::path script = install.work() / fs::path(fixture).filename();
  std::ifstream steps(fixture, std::ios::binary);
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps() << std::string((std::istreambuf_iterator<char>(steps)), std::istreambuf_iterator<char>());
  return script.string();
}

void ExpectEnded(const std::string& log, const std::vector<std::pair<const char*, const char*>>& dialogs) {
  for (const auto& [name, result] : dialogs) {
    const std::vector<std::string> lines = DialogLines(log, name);
    ASSERT_FALSE(lines.empty()) << name << "\n" << log;
    for (const std::string& line : lines) EXPECT_NE(line.find(result), std::string::npos) << line;
  }
}

// Through the strip editor's settings the designer looks at the terminal type's picture,
// opens the maker's catalogue for the end plate, looks at another terminal and its
// picture on the terminal page, picks the end plate with a look at its picture and
// stores the choice; a second session shows the choice read back from the maker's state
// file, chooses the maker's TS 35 rail and its end bracket, and the strip check takes
// them with the end plate into the strip.
TEST(MakerTerminalCatalogue, TheStripSettingsPickAnEndPlateARailAndAnEndBracketFromTheMakersCatalogueWithPictures) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, MAKER_TERMINAL_CATALOGUE_SCRIPT);
  const int16_t wdu4 = CatalogueElement(install, 3, "1020100000");
  const int16_t plate = CatalogueElement(install, 3, "1050000000");
  ASSERT_GT(wdu4, 0);
  ASSERT_GT(plate, 0);
  const fs::path exported = install.work() / "exported.Jpg";
  const ProgramOutcome first = RunKeepingFirstPicture(install, script, exported);
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(first.log.find("Segbase ERROR"), std::string::npos) << first.log;
  ExpectEnded(first.log, {{"WeidmullerDataBox", "-> 1"}, {"WeidMullerSetupBox", "-> 1"},
                          {"WeidmullerMainBox", "-> 1"}, {"WeidTerminalBox", "-> 0"}});
  // The browser's source is the maker's database: its data sheet is the one shown.
  EXPECT_EQ(DialogLines(first.log, "QualifiedDataBoxProperty").size() +
                DialogLines(first.log, "QualifiedDataBaseBoxProperty").size(),
            1u)
      << first.log;
  // The three pictures in their viewer, each named by its item, the last one saved.
  const std::vector<std::string> viewers = DialogLines(first.log, "PictureJPEGBox");
  ASSERT_EQ(viewers.size(), 3u) << first.log;
  EXPECT_NE(viewers[0].find("WDU 4-1020100000"), std::string::npos) << viewers[0];
  EXPECT_NE(viewers[1].find("WDU 10-1020300000"), std::string::npos) << viewers[1];
  EXPECT_NE(viewers[2].find("1050000000"), std::string::npos) << viewers[2];
  EXPECT_TRUE(fs::exists(install.work() / "build/out/maker_terminal_picture.png"));
  // The file the viewer was first shown is the terminal type's picture, which an
  // independent reader opens as what it is; the end plate's, the last one, is what the
  // viewer shows inside its border. The files are gone after the viewer.
  const Bytes seg4 = UnitSegment(install, kMakerCatalogue, 3, wdu4, 6);
  const Bytes segPlate = UnitSegment(install, kMakerCatalogue, 3, plate, 6);
  EXPECT_EQ(FileBytes(exported), seg4);
  EXPECT_EQ(Shell("file -b '" + exported.string() + "'").rfind("JPEG image data", 0), 0u);
  EXPECT_EQ(Shell("/usr/bin/python3 -c \"from PIL import Image; i = Image.open('" + exported.string() +
                  "'); i.load(); print(i.format, i.size, i.mode)\""),
            "JPEG (48, 80) RGB\n");
  const fs::path plateFile = install.work() / "end-plate.Jpg";
  std::ofstream(plateFile, std::ios::binary).write(reinterpret_cast<const char*>(segPlate.data()),
                                                   static_cast<std::streamsize>(segPlate.size()));
  // Two JPEG decoders may round a sample differently, so a small difference is allowed.
  EXPECT_EQ(Shell("/usr/bin/python3 -c \"from PIL import Image; v = Image.open('" +
                  (install.work() / "build/out/maker_terminal_picture.png").string() +
                  "').convert('RGB').crop((1, 1, 49, 81)); p = Image.open('" + plateFile.string() +
                  "').convert('RGB'); print(max(abs(a - b) for x, y in zip(v.getdata(), p.getdata()) for a, b in "
                  "zip(x, y)) <= 8)\""),
            "True\n");
  for (const auto& folder : fs::directory_iterator(install.root() / "TarvoWin32/Tmp"))
    EXPECT_FALSE(fs::exists(folder.path() / "Terminal-Picture.Jpg")) << folder.path();

  // The terminal the designer looked at last on the terminal page is the pick the editor
  // keeps in the data folder, with its names in their slots; the accessory selection was
  // not changed, so its state file is not written.
  Bytes pick(70, 0);
  pick[0] = 255;
  Put(pick, 1, CatalogueElement(install, 1, "Átmenő sorkapcsok"_cp.c_str()));
  Put(pick, 3, CatalogueElement(install, 2, "WDU 10"));
  Put(pick, 5, CatalogueElement(install, 3, "1020300000"));
  PutText(pick, 7, "Átmenő sorkapcsok"_cp.c_str());
  PutText(pick, 28, "WDU 10");
  PutText(pick, 49, "1020300000");
  EXPECT_EQ(FileBytes(install.root() / "TarvoWin32/Data/Sorkapoc.Sta"), pick);
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/Data/Terminal.Sta"));

  // The maker's state file, made by the settings' OK: its identification and the end
  // plate of WDU 4's item, byte for byte.
  char identification[48] = {};
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(43, kMakerStateFile, 0), 0);
  EXPECT_EQ(DataBaseNameRead(43, 0, 1, identification, 44), 0);
  DataBaseUnitClose(43);
  EXPECT_EQ(DataBaseStop(), 0);
  EXPECT_STREQ(identification, "TerminalDataState for TarvoCAD VOLMARK V9.3");
  Bytes expected(468, 0);
  const Bytes endPlate = AccessoryReference(CatalogueElement(install, 1, "Véglapok"_cp.c_str()),
                                            CatalogueElement(install, 2, "WAP"), plate);
  std::copy(endPlate.begin(), endPlate.end(), expected.begin() + 351);
  EXPECT_EQ(UnitSegment(install, kMakerStateFile, 3, wdu4, 5), expected);

  // The second session.
  const ProgramOutcome second = install.Run(ScriptOnOpenedSample(install, MAKER_TERMINAL_RAIL_SCRIPT));
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_EQ(second.log.find("Segbase ERROR"), std::string::npos) << second.log;
  ExpectEnded(second.log, {{"WeidmullerDataBox", "-> 1"}, {"WeidMullerSetupBox", "-> 1"}, {"WeidmullerMainBox", "-> 1"}});
  EXPECT_EQ(DialogLines(second.log, "WeidmullerDataBox").size(), 2u) << "the rail and its end bracket";
  const int16_t railType = CatalogueElement(install, 2, "TS"), rail = CatalogueElement(install, 3, "0514500000");
  const int16_t bracket = CatalogueElement(install, 3, "1061200000");
  Bytes railRecord = AccessoryReference(CatalogueElement(install, 1, "Szerelősínek"_cp.c_str()), railType, rail);
  const Bytes bracketRef = AccessoryReference(CatalogueElement(install, 1, "Végtámaszok"_cp.c_str()),
                                              CatalogueElement(install, 2, "WEW"), bracket);
  railRecord.insert(railRecord.end(), bracketRef.begin(), bracketRef.end());
  EXPECT_EQ(UnitSegment(install, kMakerStateFile, 2, railType, 5), railRecord);
  Bytes choice(9, 0);
  Put(choice, 6, railType);
  choice[8] = 1;  // TS 35
  EXPECT_EQ(UnitSegment(install, kMakerStateFile, 0, 2, 2), choice);

  // The checked strip X2: the maker's end brackets around it and its end plate before the
  // last one, in the strip list; the chosen rail with the maker's reference in its
  // accessory record ("Terminals- V3.0"), whose rows keep no accessory slot.
  constexpr char kPlaceUnit[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\ConectPlace.Inf";
  constexpr size_t kHead = 10, kRow = 190;
  const Bytes list = UnitSegment(install, kPlaceUnit, 1, 1, 4);
  ASSERT_GE(list.size(), kHead);
  int32_t count = 0;
  std::memcpy(&count, list.data() + 6, sizeof count);
  std::string kinds, articles;
  for (int32_t r = 0; r < count && kHead + (r + 1) * kRow <= list.size(); ++r) {
    const char* row = reinterpret_cast<const char*>(list.data()) + kHead + r * kRow;
    kinds += row[150];
    if (row[150] == 'j' || row[150] == 'k') articles += std::string(row + 84, strnlen(row + 84, 21)) + " ";
  }
  // The strip as the sample stores it: seven terminals and five reserve terminals.
  EXPECT_TRUE(SampleStripListKept(install, 1, true)) << "the strip X1 built anew";
  EXPECT_EQ(kinds, "jddddddddddddkj");
  EXPECT_EQ(articles, "1061200000 1050000000 1061200000 ");
  const Bytes accessories = UnitSegment(install, kPlaceUnit, 2, 1, 4);
  ASSERT_EQ(accessories.size(), 91u + 2u);
  Bytes head(accessories.begin(), accessories.begin() + 16);
  EXPECT_EQ(std::string(head.begin(), head.end()), std::string("Terminals- V3.0", 16));
  int32_t rows = 0;
  std::memcpy(&rows, accessories.data() + 16, sizeof rows);
  EXPECT_EQ(rows, count);
  EXPECT_EQ(accessories[20], 2) << "TS 35";
  EXPECT_EQ(accessories[21] & 0x01, 0x01) << "its rail item found";
  Bytes railItem(27, 0);
  Put(railItem, 0, CatalogueElement(install, 1, "Szerelősínek"_cp.c_str()));
  PutText(railItem, 2, "TS");
  Put(railItem, 23, railType);
  Put(railItem, 25, rail);
  const Bytes maker = MakerReference();
  railItem.insert(railItem.end(), maker.begin(), maker.end());
  EXPECT_EQ(Bytes(accessories.begin() + 31, accessories.begin() + 91), railItem);
  EXPECT_EQ(accessories[91] | accessories[92], 0) << "the entries' end";

  // A third session reads the record back: the rail dialog shows its rail, and the
  // editor's OK leaves the record as it was, byte for byte.
  const ProgramOutcome third = install.Run(ScriptOnOpenedSample(install, MAKER_TERMINAL_RAIL_SHOWN_SCRIPT));
  ASSERT_EQ(third.exitCode, 0) << third.log;
  ExpectEnded(third.log, {{"Elvalaszto", "-> 0"}, {"WeidmullerMainBox", "-> 1"}});
  EXPECT_TRUE(SampleStripListKept(install, 1, true)) << "the strip X1 built anew";
  EXPECT_EQ(UnitSegment(install, kPlaceUnit, 2, 1, 4), accessories);
  EXPECT_EQ(UnitSegment(install, kPlaceUnit, 1, 1, 4), list);
}

}  // namespace
