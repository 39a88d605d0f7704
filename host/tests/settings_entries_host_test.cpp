// The graphic base's settings commands on a fresh installation: each loads Qv_Settings
// by path and reaches its entry, which takes the base's host record and opens its box;
// the user profile, the colour templates and the old plotter drawings' conversion from
// the commands to the files they leave.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "installation.h"
#include "png_pixels.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsEntriesHostTest, TheBaseCommandsReachTheEntriesAndTheirBoxes) {
  struct Case {
    int command;
    const char* box;
  };
  const Case cases[] = {
      {11001, "SetLineAttribBox"}, {11002, "GetOpenFileNameA"}, {11003, "SetFontTypeDlgBox"}, {399, "UserProfileBox"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Installation install;
    const fs::path script = install.work() / "settings.tvs";
    std::ofstream(script) << "wait idle\n"
                             "command "
                          << c.command
                          << "\n"
                             "wait idle\n"
                             "expect log \""
                          << c.box << "\"\n";
    const ProgramOutcome run = install.Run(script.string());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // The library loaded and took the record: neither the base's load failure nor a
    // refusal of the record.
    EXPECT_EQ(run.log.find("Qv_Settings.dll"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("System Data"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("ebben a változatban"), std::string::npos) << run.log;
  }
}

}  // namespace

namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

ProgramOutcome RunScript(Installation& install, const std::string& text) {
  const fs::path script = install.work() / "settings.tvs";
  std::ofstream(script) << text;
  return install.Run(script.string());
}

// A new dictionary made from the translation set-up (command 11004): a language added
// in its language list, on the row that makes one, is written into the file.
TEST(SettingsEntriesHostTest, ALanguageAddedInTheDictionarysLanguageListIsWrittenIntoIt) {
  Installation install;
  const ProgramOutcome run =
      RunScript(install,
                "answer file open \"C:\\TarvoWin32\\UserSettings\\Uj.Dic\"\n"
                "answer dialog SetLanguageDlgBox select 4232 1 set 4230 \"Német\" select 4232 0 click 1\n"
                "answer dialog DictionarySetBox click 1001 click 4218 click 1\n"
                "answer dialog TranslationSetUpBox click 4201 click 4207 click 1\n"
                "wait idle\ncommand 11004\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SetLanguageDlgBox"), 1u) << run.log;
  const std::string dictionary = FileBytes(install.root() / "TarvoWin32/UserSettings/Uj.Dic");
  EXPECT_NE(dictionary.find("Angol"), std::string::npos);
  EXPECT_NE(dictionary.find("N\xE9met"), std::string::npos) << "the language added";
}

// The pick aperture (the cursor's capture square) and the snap mark changed in the user
// profile: the user's ini differs from that of a run that cancelled the box in exactly
// those keys and the page the box was left on, as configparser reads the two files.
TEST(SettingsEntriesHostTest, TheUserProfileChangesOnlyTheKeysOfWhatWasChanged) {
  Installation cancelled, changed;
  const ProgramOutcome a = RunScript(cancelled, "answer dialog UserProfileBox click 2\nwait idle\ncommand 399\nwait idle\n");
  ASSERT_EQ(a.exitCode, 0) << a.log;
  const ProgramOutcome b = RunScript(changed,
                                     "answer dialog UserProfileBox select 4100 3 set page:2029 9 select 4100 5 "
                                     "set page:2028 12 click 1\nwait idle\ncommand 399\nwait idle\n");
  ASSERT_EQ(b.exitCode, 0) << b.log;
  const std::string compare =
      "import configparser,sys\n"
      "def read(p):\n"
      "    c=configparser.ConfigParser(interpolation=None,strict=False)\n"
      "    c.read(p,encoding='latin-1')\n"
      "    return {(s.lower(),k.lower()):v for s in c.sections() for k,v in c.items(s)}\n"
      "a,b=read(sys.argv[1]),read(sys.argv[2])\n"
      "for key in sorted(set(a)|set(b)):\n"
      "    if a.get(key)!=b.get(key): print('%s/%s=%s' % (key[0],key[1],b.get(key)))\n";
  std::ofstream(changed.work() / "compare.py") << compare;
  const std::string differ =
      CommandOutput("/usr/bin/python3 '" + (changed.work() / "compare.py").string() + "' '" +
                    (cancelled.root() / "TarvoWin32/Q_win.ini").string() + "' '" +
                    (changed.root() / "TarvoWin32/Q_win.ini").string() + "' 2>&1");
  EXPECT_EQ(differ, "cursor/cursortrack=9\nsnap/snapsize=12\nuserstate/userprofilepage=5\n");
}

// The drawing's widths and colours saved as a colour template, and the template loaded
// back over other values: saved again, it is the same file byte for byte.
TEST(SettingsEntriesHostTest, AColourTemplateSavedAndLoadedBackIsTheSameFile) {
  Installation install;
  const ProgramOutcome run = RunScript(install,
                                       "answer file open C:\\TarvoWin32\\Template\\Proba.Colors\n"
                                       "answer dialog SetLineAttribBox set 2028 0.70 click 2230 click 1\n"
                                       "wait idle\ncommand 11001\nwait idle\n"
                                       "answer file open C:\\TarvoWin32\\Template\\Proba.Colors\n"
                                       "answer file open C:\\TarvoWin32\\Template\\Masodik.Colors\n"
                                       "answer dialog SetLineAttribBox set 2028 1.50 click 2231 click 2230 click 1\n"
                                       "command 11001\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string first = FileBytes(install.root() / "TarvoWin32/Template/Proba.Colors");
  ASSERT_GT(first.size(), 48u) << run.log;
  EXPECT_EQ(first.substr(0, 47), "TarvoCAD Windows V9.04 Drawing colors template:");
  EXPECT_NE(first.find("Width1=0.70"), std::string::npos);
  EXPECT_EQ(FileBytes(install.root() / "TarvoWin32/Template/Masodik.Colors"), first);
}

// A colour changed through the colours and widths box and a font slot defined through
// the font slot box: the colour reaches the saved template (configparser reads it), the
// template loaded back over another colour saves the same file again, and the font is
// in the stored drawing's font table and shown again by the box once the drawing is
// opened in a new run.
TEST(SettingsEntriesHostTest, AChangedFontAndColourAreStoredAndComeBack) {
  Installation install;
  const ProgramOutcome first = RunScript(
      install, "answer box * no\n"
               "answer colour 200 30 40\n"
               "answer file open C:\\TarvoWin32\\Template\\Proba.Colors\n"
               "answer dialog SetLineAttribBox click 2003 click 2230 click 1\n"
               "wait idle\ncommand 11001\nwait idle\n"
               "answer colour 10 20 30\n"
               "answer file open C:\\TarvoWin32\\Template\\Proba.Colors\n"
               "answer file open C:\\TarvoWin32\\Template\\Masodik.Colors\n"
               "answer dialog SetLineAttribBox click 2003 click 2231 click 2230 click 1\n"
               "command 11001\nwait idle\n"
               "answer font \"Liberation Serif\" 238\n"
               "answer dialog SetFontTypeDlgBox click 2221 click 1\n"
               "command 11003\nwait idle\n"
               "save file C:\\TarvoWin32\\Drawings\\Betu.Raj\n");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(LogCount(first.log, "ChooseColorA"), 2u) << first.log;

  const fs::path templates = install.root() / "TarvoWin32/Template";
  const std::string reader =
      "import configparser,sys\n"
      "d=open(sys.argv[1],'rb').read()\n"
      "assert d[47]==0\n"
      "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
      "c.read_string(d[48:].decode('latin-1'))\n"
      "print(d[:47].decode(), c.get('Color','Red3'), c.get('Color','Green3'), c.get('Color','Blue3'))\n";
  std::ofstream(install.work() / "colours.py") << reader;
  const std::string colours = CommandOutput("/usr/bin/python3 '" + (install.work() / "colours.py").string() + "' '" +
                                            (templates / "Proba.Colors").string() + "' 2>&1");
  EXPECT_EQ(colours, "TarvoCAD Windows V9.04 Drawing colors template: 200 30 40\n");
  const std::string saved = FileBytes(templates / "Proba.Colors");
  EXPECT_EQ(FileBytes(templates / "Masodik.Colors"), saved) << "loaded back over another colour";

  // The slot in the drawing file: the face in its 40 bytes, then the character set twice.
  const std::string fonts = CommandOutput(
      "/usr/bin/python3 -c \"import sys;d=open(sys.argv[1],'rb').read();i=d.find(b'Liberation Serif\\0');"
      "print(i>0 and d[i+40]==238 and d[i+41]==238)\" '" +
      (install.root() / "TarvoWin32/Drawings/Betu.Raj").string() + "' 2>&1");
  EXPECT_EQ(fonts, "True\n");

  const ProgramOutcome second = RunScript(
      install, "answer box * no\n"
               "open file C:\\TarvoWin32\\Drawings\\Betu.Raj\n"
               "answer dialog SetFontTypeDlgBox shows 2002 \"Liberation Serif\" click 2\n"
               "command 11003\nwait idle\n"
               "answer file open C:\\TarvoWin32\\Template\\Harmadik.Colors\n"
               "answer dialog SetLineAttribBox click 2230 click 2\n"
               "command 11001\nwait idle\n");
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_EQ(FileBytes(templates / "Harmadik.Colors"), saved) << "the drawing kept the loaded colours";
}

// The generator's old plotter drawing converted by command 11002 into a new drawing.
TEST(SettingsEntriesHostTest, AnOldPlotterDrawingBecomesADrawingOfItsRecords) {
  Installation install;
  fs::create_directories(install.root() / "Tarvo/Plott");
  const fs::path plo = install.root() / "Tarvo/Plott/Sample.PLO";
  CommandOutput("/usr/bin/python3 '" MAKE_PLO_FIXTURE "' '" + plo.string() + "'");
  ASSERT_TRUE(fs::exists(plo));
  const ProgramOutcome run = RunScript(install,
                                       "answer box * no\n"
                                       "answer file open C:\\Tarvo\\Plott\\Sample.PLO\n"
                                       "wait idle\ncommand 11002\nwait idle\n"
                                       "save file C:\\Tarvo\\Plott\\Sample.RAJ\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::vector<int> types;
  for (const SavedRecord& r : SavedRecords(install.root() / "Tarvo/Plott/Sample.RAJ"))
    if (r.live && r.type != REC_EMPTY) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<int>{2, 3, 5, 6, 2})) << run.log;
}

}  // namespace

namespace {

// The base's command 11010 opens the symbol window of the installation over the main
// window, with the symbol chosen in the base, and the system ends with it open.
TEST(SymbolWindowHostTest, TheBasesCommandOpensTheSymbolWindowAndTheSystemEndsWithItOpen) {
  Installation install;
  const fs::path picture = install.work() / "build/out/symbol_window.png";
  const ProgramOutcome run = RunScript(install,
                                       "wait idle\ncommand 11010\nwait idle\n"
                                       "save png \"Szimbólum szerkesztése: 1. csoport, 1. szimbólum\" \"" +
                                           picture.string() + "\"\n");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(fs::exists(picture)) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Qv_Symbol.dll"), std::string::npos) << run.log;
}

}  // namespace

namespace {

// A user point symbol drawn in the symbol window and placed on the drawing, as a
// designer does it: 11010 opens the window, its menu opens the free symbol 5 of group 3,
// draws a circle and a line in it with the base's commands, sets the grid to 7, saves
// and closes; the base's symbol command then places the symbol. The symbol file is read
// back by a reader of its own, the grid from the main ini by configparser, and the
// placed symbol from the drawing's records.
TEST(SymbolWindowHostTest, AUserPointSymbolDrawnInTheWindowIsSavedAndPlaced) {
  Installation install;
  const std::string first = "\"Szimbólum szerkesztése: 1. csoport, 1. szimbólum\"";
  const std::string chosen = "\"Szimbólum szerkesztése: 3. csoport, 5. szimbólum\"";
  const ProgramOutcome run = RunScript(
      install, "answer box * no\n"
               "wait idle\ncommand 11010\nwait idle\n"
               "answer dialog SetsimbolBox click 2202 click 2202 click 10005 click 1\n"
               "window " + first + " menu 29203\nwait idle\n"
               "window " + chosen + " menu 304\n"
               "mouse click left 0 0 drawing\nmouse click left 50 0 drawing\nkey escape\nwait idle\n"
               "window " + chosen + " menu 303\n"
               "mouse click left -50 -50 drawing\nmouse click left 50 50 drawing\nkey end\nkey escape\nwait idle\n"
               "window " + chosen + " menu 29907\n"
               "window " + chosen + " menu 29205\nwait idle\n"
               "save png " + chosen + " \"" + (install.work() / "build/out/user_symbol.png").string() + "\"\n"
               "window " + chosen + " menu 29202\nwait idle\n"
               "command 307\nmouse click left 100 100 drawing\nkey escape\nwait idle\n"
               "save file C:\\TarvoWin32\\Drawings\\Jel.Raj\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;

  // The symbol table file: the index of group 3, symbol 5 and the symbol's items, in
  // hundredths of a unit; the clicks land on the window's pixels, which are more than
  // half a unit wide, so each value is told to the nearest 10 units.
  const std::string reader =
      "import struct,sys\n"
      "d=open(sys.argv[1],'rb').read()\n"
      "v=struct.unpack('<5217h',d)\n"
      "start=v[1+2*36+5-1]\n"
      "items=[]\n"
      "p=217+start\n"
      "while start>=0 and v[p]!=32000: items.append(v[p]); p+=1\n"
      "near=lambda x: x if x>=18000 else int(round(x/1000.0))*1000\n"
      "print(start>=0, [near(x) for x in items])\n";
  std::ofstream(install.work() / "symbols.py") << reader;
  const std::string symbols = CommandOutput("/usr/bin/python3 '" + (install.work() / "symbols.py").string() + "' '" +
                                            (install.root() / "TarvoWin32/QvSymbl.dat").string() + "' 2>&1");
  EXPECT_EQ(symbols, "True [18000, 0, 0, 5000, 20002, -5000, -5000, 5000, 5000]\n") << run.log;

  // The window shows the symbol's drawing (the drawing's dark background with the circle
  // and the line on it), not the main window beneath it.
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPng((install.work() / "build/out/user_symbol.png").string(), &pixels, &width, &height));
  size_t background = 0, ink = 0;
  for (uint32_t p : pixels) background += p == 0x000000, ink += p == 0xFFFFFF;
  EXPECT_GT(background, pixels.size() / 2) << "the symbol window shows its drawing";
  EXPECT_LT(ink, pixels.size() / 4);

  const std::string grid = CommandOutput(
      "/usr/bin/python3 -c \"import configparser,sys;c=configparser.ConfigParser(interpolation=None,strict=False);"
      "c.read(sys.argv[1],encoding='latin-1');print(c.get('BaseSymbol','Grid'))\" '" +
      (install.root() / "TarvoWin32/Q_win.ini").string() + "' 2>&1");
  EXPECT_EQ(grid, "7\n");

  int placed = 0;
  for (const SavedRecord& r : SavedRecords(install.root() / "TarvoWin32/Drawings/Jel.Raj")) {
    if (!r.live || r.type != REC_SYMBOL || r.payload.size() < sizeof(SymbolPayload)) continue;
    SymbolPayload symbol;
    std::memcpy(&symbol, r.payload.data(), sizeof symbol);
    EXPECT_EQ(symbol.kind, 2);
    EXPECT_EQ(symbol.number, 5);
    // Where the click's pixel lies.
    const double x = symbol.x, y = symbol.y;
    EXPECT_NEAR(x, 100, 0.5);
    EXPECT_NEAR(y, 100, 0.5);
    ++placed;
  }
  EXPECT_EQ(placed, 1) << run.log;
}

}  // namespace
