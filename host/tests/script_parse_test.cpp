// Reading host scripts: every command form, words and quotes, and the errors that
// name the file and line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "script.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_gdi_print.h"

namespace {

// Parses a single command under the file name t.tvs, adding the newline itself, and hands back its
// one step. The checks are EXPECT because gtest's ASSERT macros need a function returning void. A
// failed parse is therefore recorded with the line and its error, and the caller goes on with
// whatever step comes back.
ScriptStep ParseOne(const std::string& line) {
  Script script;
  std::string error;
  EXPECT_TRUE(ScriptParse(line + "\n", "t.tvs", &script, &error)) << line << ": " << error;
  EXPECT_EQ(script.steps.size(), 1u) << line;
  // Indexing an empty vector would be undefined, so a parse that gave no step yields a default one
  // and the caller's field checks fail in the ordinary way.
  return script.steps.empty() ? ScriptStep{} : script.steps[0];
}

// The counterpart of ParseOne for faulty text: it expects a refusal and returns the message. The
// text goes in as given, without an added newline, so a last line that is not terminated must be
// reported too. The name bad.tvs is the prefix that the expected messages in the tests below start
// with.
std::string ErrorOf(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_FALSE(ScriptParse(text, "bad.tvs", &script, &error)) << text;
  return error;
}

// One number field serves all these verbs: a command or menu id, a virtual key code, a message box
// button id or milliseconds. Ids may be hexadecimal: 0x3E9 is 3*256 + 14*16 + 9 = 1001. For keys,
// a single digit means the key with that character, so "key 7" gives '7' (55), while the longer
// 200 is taken as the code itself. In a box answer 7 is a button id, IDNO.
TEST(ScriptParse, CommandsKeysAndWaits) {
  struct Case {
    const char* line;
    ScriptVerb verb;
    int number;
  } cases[] = {
      {"command 101", ScriptVerb::Command, 101},
      {"menu 32116", ScriptVerb::Menu, 32116},
      {"expect menu 32106 grayed", ScriptVerb::ExpectMenu, 32106},
      {"COMMAND 0x3E9", ScriptVerb::Command, 1001},
      {"key enter", ScriptVerb::Key, VK_RETURN},
      {"key Esc up", ScriptVerb::Key, VK_ESCAPE},
      {"key f12", ScriptVerb::Key, VK_F12},
      {"key a down", ScriptVerb::Key, 'A'},
      {"key 7", ScriptVerb::Key, '7'},
      {"key 0x2E", ScriptVerb::Key, VK_DELETE},
      {"key 200", ScriptVerb::Key, 200},
      {"answer box * yes", ScriptVerb::AnswerBox, IDYES},
      {"answer box \"Menti a változásokat?\" 7", ScriptVerb::AnswerBox, IDNO},
      {"wait idle", ScriptVerb::WaitIdle, 0},
      {"sleep 250", ScriptVerb::Sleep, 250},
  };
  for (const Case& c : cases) {
    const ScriptStep step = ParseOne(c.line);
    EXPECT_EQ(step.verb, c.verb) << c.line;
    EXPECT_EQ(step.number, c.number) << c.line;
    EXPECT_EQ(step.line, 1) << c.line;
  }
  // The direction word is optional, and a key without one is a full press rather than only its
  // down half.
  EXPECT_EQ(ParseOne("key esc up").key, KeyAction::Up);
  EXPECT_EQ(ParseOne("key esc").key, KeyAction::Press);
  EXPECT_EQ(ParseOne("answer box * ok").text, "");
  EXPECT_EQ(ParseOne("answer box \"Menti a változásokat?\" no").text, "Menti a változásokat?");
}

TEST(ScriptParse, MouseSteps) {
  // Without a trailing word the coordinates belong to the window, and they may be negative. The
  // same x and y fields hold whole pixels here and fractions in the next step.
  ScriptStep s = ParseOne("mouse click left 10 -20");
  EXPECT_EQ(s.mouse, MouseAction::Click);
  EXPECT_EQ(s.button, MouseButton::Left);
  EXPECT_EQ(s.x, 10);
  EXPECT_EQ(s.y, -20);
  EXPECT_FALSE(s.drawing);

  // Fractions are accepted only with "drawing"; the error table below refuses 1.5 as a window
  // coordinate. Both 1.5 and -2.25 are exact in binary, so the comparison leaves no room for
  // rounding.
  s = ParseOne("mouse dblclick middle 1.5 -2.25 drawing");
  EXPECT_EQ(s.mouse, MouseAction::DoubleClick);
  EXPECT_EQ(s.button, MouseButton::Middle);
  EXPECT_TRUE(s.drawing);
  EXPECT_DOUBLE_EQ(s.x, 1.5);
  EXPECT_DOUBLE_EQ(s.y, -2.25);

  // A move names no button, so its coordinates follow the action directly, one word earlier than
  // in a click. "window" spells out the default.
  s = ParseOne("mouse move 300 200 window");
  EXPECT_EQ(s.mouse, MouseAction::Move);
  EXPECT_EQ(s.button, MouseButton::None);
  EXPECT_FALSE(s.drawing);

  // "child" has a flag of its own beside drawing, so a reader of the step has to look at both
  // flags to know which coordinates it holds.
  s = ParseOne("mouse click left 120 700 child");
  EXPECT_TRUE(s.child);
  EXPECT_FALSE(s.drawing);
  EXPECT_EQ(s.x, 120);
  EXPECT_FALSE(ParseOne("mouse click left 120 700").child);

  EXPECT_EQ(ParseOne("mouse down right 1 2").mouse, MouseAction::Down);
  EXPECT_EQ(ParseOne("mouse up right 1 2").button, MouseButton::Right);
}

// Actions stand one after another on the line with no separator, and each kind takes its own
// number of arguments. The parser must consume exactly those to find the next action word, so
// checking the action count along with the fields also catches an argument taken for an action or
// the reverse.
TEST(ScriptParse, DialogAnswersAndSaves) {
  // Inside a quoted text a doubled quote stands for one: the script's "Fő ""A"" sín" arrives as Fő
  // "A" sín. The backslashes here belong to the C++ literal only.
  ScriptStep s = ParseOne(
      "answer dialog #300 set 1001 \"Fő \"\"A\"\" sín\" select 1003 2 click 1002 click 1 wait");
  EXPECT_EQ(s.verb, ScriptVerb::AnswerDialog);
  EXPECT_EQ(s.text, "#300");
  // ASSERT rather than EXPECT, since the lines after it index the vector and would read past its
  // end if an action were missing. The same guard stands before the other groups of indexed
  // actions.
  ASSERT_EQ(s.actions.size(), 5u);
  EXPECT_EQ(s.actions[0].kind, DialogActionKind::SetText);
  EXPECT_EQ(s.actions[0].control, 1001);
  EXPECT_EQ(s.actions[0].text, "Fő \"A\" sín");
  EXPECT_EQ(s.actions[1].kind, DialogActionKind::Select);
  EXPECT_EQ(s.actions[1].row, 2);
  EXPECT_EQ(s.actions[2].kind, DialogActionKind::Click);
  EXPECT_EQ(s.actions[3].control, 1);
  EXPECT_EQ(s.actions[4].kind, DialogActionKind::Wait);

  EXPECT_EQ(ParseOne("answer dialog X set 5 \"\"").actions[0].text, "");

  // A dialog that a worker fills is answered once its button is enabled; its image is
  // saved as it then shows.
  s = ParseOne("answer dialog Fields until 29068 select 1651 1 save 0 \"build/out/fields.png\" click 1");
  // The select at index 1 is counted here but not looked at again; its form was checked above.
  ASSERT_EQ(s.actions.size(), 4u);
  EXPECT_EQ(s.actions[0].kind, DialogActionKind::Until);
  EXPECT_EQ(s.actions[0].control, 29068);
  EXPECT_EQ(s.actions[2].kind, DialogActionKind::Save);
  EXPECT_EQ(s.actions[2].control, 0);
  EXPECT_EQ(s.actions[2].text, "build/out/fields.png");
  EXPECT_EQ(s.actions[3].kind, DialogActionKind::Click);

  // A row of a list view dragged onto another.
  s = ParseOne("answer dialog KabelListaModBox drag 22026 0 2 click 1");
  ASSERT_EQ(s.actions.size(), 2u);
  EXPECT_EQ(s.actions[0].kind, DialogActionKind::Drag);
  // The arguments come in the order list, dragged row, target row: "drag 22026 0 2" moves row 0 of
  // control 22026 onto row 2, and the target has its own field, dropRow.
  EXPECT_EQ(s.actions[0].control, 22026);
  EXPECT_EQ(s.actions[0].row, 0);
  EXPECT_EQ(s.actions[0].dropRow, 2);
  EXPECT_EQ(s.actions[1].kind, DialogActionKind::Click);

  // The rows of a list waited for, and one of them double-clicked.
  s = ParseOne("answer dialog AssingDataToDataSetBox rows 1651 2 dblclick 1651 1 click 1");
  ASSERT_EQ(s.actions.size(), 3u);
  EXPECT_EQ(s.actions[0].kind, DialogActionKind::Rows);
  // For "rows" the row field holds the number of rows waited for, whereas for "dblclick" and
  // "select" it holds the row to act on.
  EXPECT_EQ(s.actions[0].row, 2);
  EXPECT_EQ(s.actions[1].kind, DialogActionKind::DoubleClick);
  EXPECT_EQ(s.actions[1].control, 1651);
  EXPECT_EQ(s.actions[1].row, 1);

  // Clicks at pixels of a preview: its floating menu, then a point.
  s = ParseOne("answer dialog IEC_61850_Blokk_Box rpoint 32100 10 20 point 32100 400 300");
  // Kind, x and y in script order. Both clicks go to control 32100, so the control is compared as
  // a constant in the loop and left out of the tuples.
  const std::vector<std::tuple<DialogActionKind, int, int>> points = {{DialogActionKind::RightPoint, 10, 20},
                                                                       {DialogActionKind::Point, 400, 300}};
  ASSERT_EQ(s.actions.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(s.actions[i].kind, std::get<0>(points[i]));
    EXPECT_EQ(s.actions[i].control, 32100);
    EXPECT_EQ(s.actions[i].x, std::get<1>(points[i]));
    EXPECT_EQ(s.actions[i].y, std::get<2>(points[i]));
  }

  // A worker's end waited for by the text its dialog shows, then the dialog closed.
  s = ParseOne("answer dialog BelixXMLExport shows 2 \"Kilépés\" click 2");
  ASSERT_EQ(s.actions.size(), 2u);
  EXPECT_EQ(s.actions[0].kind, DialogActionKind::Shows);
  EXPECT_EQ(s.actions[0].control, 2);
  EXPECT_EQ(s.actions[0].text, "Kilépés");

  // A row of a shown window's list read back, its columns joined, before it is chosen.
  s = ParseOne("window \"A készülék funkciói:\" row 14001 0 \"ITCI | Telecontrol interface\" select 14001 0");
  // The quoted column text counts as one argument although it holds blanks and a bar, which leaves
  // two actions, not more.
  ASSERT_EQ(s.actions.size(), 2u);
  EXPECT_EQ(s.actions[0].kind, DialogActionKind::RowShows);
  EXPECT_EQ(s.actions[0].control, 14001);
  EXPECT_EQ(s.actions[0].row, 0);
  EXPECT_EQ(s.actions[0].text, "ITCI | Telecontrol interface");
  EXPECT_EQ(s.actions[1].kind, DialogActionKind::Select);

  // The start button of the page the dialog shows, beside the dialog's own OK of the same id.
  s = ParseOne("answer dialog IEC_61850_SSD_Dlg_Box select 1651 2 click PAGE:1 until page:1 click 1");
  // The "page:" prefix, in any letter case, is taken off the id and kept as the inPage flag.
  // "click PAGE:1" and the final "click 1" thus both have control 1 and differ only in that flag,
  // so code that uses an action must not go by the id alone.
  ASSERT_EQ(s.actions.size(), 4u);
  EXPECT_FALSE(s.actions[0].inPage);
  EXPECT_TRUE(s.actions[1].inPage);
  EXPECT_EQ(s.actions[1].control, 1);
  EXPECT_TRUE(s.actions[2].inPage);
  EXPECT_EQ(s.actions[2].kind, DialogActionKind::Until);
  EXPECT_FALSE(s.actions[3].inPage);

  // The step stores the name of the Windows file dialog function it answers, so "open" and "save"
  // are told apart by text and not by verb. Backslashes in the path are ordinary characters to the
  // script, even within quotes.
  s = ParseOne("answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"");
  EXPECT_EQ(s.verb, ScriptVerb::AnswerFile);
  EXPECT_EQ(s.text, "GetOpenFileNameA");
  EXPECT_EQ(s.path, "C:\\TarvoWin32\\Drawings\\Minta.Raj");
  s = ParseOne("answer file save Cancel");
  EXPECT_EQ(s.text, "GetSaveFileNameA");
  EXPECT_EQ(s.path, "");
  // The added template's buttons set before the file is chosen.
  s = ParseOne("answer file save \"C:\\Archiv\\P.zip\" click 12003 click 12001");
  // Clicks in a file answer go into the same actions vector that dialog answers use, in the order
  // written.
  ASSERT_EQ(s.actions.size(), 2u);
  EXPECT_EQ(s.actions[0].control, 12003);
  EXPECT_EQ(s.actions[1].control, 12001);

  s = ParseOne("answer menu 8009");
  EXPECT_EQ(s.verb, ScriptVerb::AnswerMenu);
  EXPECT_EQ(s.number, 8009);
  // Dismissing gives 0, which cannot be mistaken for a chosen entry because "answer menu 0" is
  // refused: ids start at 1.
  EXPECT_EQ(ParseOne("answer menu dismiss").number, 0);

  s = ParseOne("save png main \"out dir/main.png\"");
  EXPECT_EQ(s.verb, ScriptVerb::SavePng);
  EXPECT_EQ(s.text, "main");
  EXPECT_EQ(s.path, "out dir/main.png");
  s = ParseOne("save file C:\\TarvoWin32\\Minta2.Raj");
  EXPECT_EQ(s.verb, ScriptVerb::SaveFile);
  EXPECT_EQ(s.path, "C:\\TarvoWin32\\Minta2.Raj");

  s = ParseOne("expect box \"nem nyitható\"");
  EXPECT_EQ(s.verb, ScriptVerb::ExpectBox);
  EXPECT_EQ(s.text, "nem nyitható");
  EXPECT_EQ(ParseOne("expect log Beep").verb, ScriptVerb::ExpectLog);
  // "begins" is a keyword only when a text follows it, and then in any letter case. With one word
  // after "title", that word is the whole title.
  s = ParseOne("expect title \"TarvoCAD VOLMARK V10.1\"");
  EXPECT_EQ(s.verb, ScriptVerb::ExpectTitle);
  EXPECT_EQ(s.text, "TarvoCAD VOLMARK V10.1");
  EXPECT_FALSE(s.titleBegins);
  s = ParseOne("expect title Begins \"TarvoCAD VOLMARK V10.1 - Projekt:\"");
  EXPECT_EQ(s.verb, ScriptVerb::ExpectTitle);
  EXPECT_EQ(s.text, "TarvoCAD VOLMARK V10.1 - Projekt:");
  EXPECT_TRUE(s.titleBegins);
  // A one-word title that reads "begins" is still a whole title.
  s = ParseOne("expect title begins");
  EXPECT_EQ(s.text, "begins");
  EXPECT_FALSE(s.titleBegins);
  // With an entry given by id, the state word is kept in text, lowered to small letters. Entries
  // given by popup and name need text for the popup, so their state goes into menuState instead.
  EXPECT_EQ(ParseOne("expect menu 32106 Checked").text, "checked");
}

// The printer set-up dialog: the printer, and the paper and orientation in either order.
TEST(ScriptParse, PrinterAnswers) {
  // Paper is expected in number and stays 0 when not given, as does orientation. The second row
  // has the orientation first, to show that the order is free. A cancelled printer dialog is
  // marked by the word "cancel" in path, unlike a cancelled file answer, which does not store the
  // word.
  const struct {
    const char* line;
    const char* printer;
    const char* path;
    int paper, orientation;
  } cases[] = {{"answer printer \"Tarvo PDF\" a3 landscape", "Tarvo PDF", "", DMPAPER_A3, DMORIENT_LANDSCAPE},
               {"answer printer default Portrait A4", "", "", DMPAPER_A4, DMORIENT_PORTRAIT},
               {"answer printer Plotter", "Plotter", "", 0, 0},
               {"answer printer default legal", "", "", DMPAPER_LEGAL, 0},
               {"answer printer cancel", "", "cancel", 0, 0}};
  for (const auto& c : cases) {
    const ScriptStep s = ParseOne(c.line);
    EXPECT_EQ(s.verb, ScriptVerb::AnswerPrinter) << c.line;
    EXPECT_EQ(s.text, c.printer) << c.line;
    EXPECT_EQ(s.path, c.path) << c.line;
    EXPECT_EQ(s.number, c.paper) << c.line;
    EXPECT_EQ(s.orientation, c.orientation) << c.line;
  }
  // In turn: nothing after the command, two papers, an unknown paper, two orientations, a setting
  // after cancel, and a word too many. Giving the same kind of setting twice is an error, so a
  // later one does not silently replace the first.
  for (const char* bad : {"answer printer", "answer printer x a3 a4", "answer printer x b5",
                          "answer printer x landscape portrait", "answer printer cancel a3",
                          "answer printer x a3 landscape more"}) {
    const std::string error = ErrorOf(bad);
    // rfind with start 0 can match only at the very beginning, so this is a starts-with test.
    // Beyond the file and line, only the words "answer printer" are required, which leaves the
    // rest of the message free to change.
    EXPECT_EQ(error.rfind("bad.tvs:1: ", 0), 0u) << bad << " gave: " << error;
    EXPECT_NE(error.find("answer printer"), std::string::npos) << bad << " gave: " << error;
  }
}

// A shown window takes its actions in the same syntax as a dialog answer, with the window's title
// where the template name stood. It does not take them all: the error table below has "until",
// "save", "wait" and "rows" refused here.
TEST(ScriptParse, ActionsOnAShownWindow) {
  const ScriptStep s = ParseOne("window \"A létesítmény valamennyi tervlapja\" select 8001 3 select 1651 1 click 7");
  EXPECT_EQ(s.verb, ScriptVerb::Window);
  EXPECT_EQ(s.text, "A létesítmény valamennyi tervlapja");
  ASSERT_EQ(s.actions.size(), 3u);
  EXPECT_EQ(s.actions[0].kind, DialogActionKind::Select);
  EXPECT_EQ(s.actions[0].control, 8001);
  EXPECT_EQ(s.actions[0].row, 3);
  EXPECT_EQ(s.actions[2].kind, DialogActionKind::Click);
  EXPECT_EQ(s.actions[2].control, 7);
  EXPECT_EQ(ParseOne("window Fa set 1670 \"x y\"").actions[0].text, "x y");
}

// The number of words decides the form: one word after "menu" has to be an id, two are a popup and
// its entry, each quoted if it holds blanks. The id form is covered in the first test.
TEST(ScriptParse, MenuBarEntriesChosenAndExpected) {
  ScriptStep s = ParseOne("menu Projekt \"Áramutas tervek\"");
  EXPECT_EQ(s.verb, ScriptVerb::Menu);
  EXPECT_EQ(s.text, "Projekt");
  EXPECT_EQ(s.entry, "Áramutas tervek");
  const struct {
    const char* state;
    MenuEntryState expected;
  } states[] = {{"enabled", MenuEntryState::Enabled}, {"GRAYED", MenuEntryState::Grayed},
                {"checked", MenuEntryState::Checked}};
  for (const auto& c : states) {
    // Only the state varies between the rounds, and "GRAYED" shows that its letter case does not
    // matter. The popup and entry texts have to come through unchanged each time.
    s = ParseOne(std::string("expect menu Projekt \"dBASE-listák\" ") + c.state);
    EXPECT_EQ(s.verb, ScriptVerb::ExpectMenu) << c.state;
    EXPECT_EQ(s.menuState, c.expected) << c.state;
    EXPECT_EQ(s.text, "Projekt");
    EXPECT_EQ(s.entry, "dBASE-listák");
  }
}

TEST(ScriptParse, CommentsBlankLinesAndLineNumbers) {
  Script script;
  std::string error;
  ASSERT_TRUE(ScriptParse("# a comment\r\n\r\n   \t\n  # indented comment\ncommand 1\r\n"
                          "\twait   idle  \nsleep 0",
                          "s.tvs", &script, &error))
      << error;
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].line, 5);
  EXPECT_EQ(script.steps[1].line, 6);
  EXPECT_EQ(script.steps[2].line, 7);
  // The steps carry only their line numbers; the file name is kept once, on the script.
  EXPECT_EQ(script.fileName, "s.tvs");
}

// Each row holds one fault and the beginning of its message. Several rows sit just past a limit:
// 65536 for a command id, 256 for a key code, f13 for the function keys, 600001 for a sleep.
// Others show that a number must be used up whole ("12abc") and that "nan" is no coordinate. A new
// command or action word needs its rows here, and a reworded message needs its row changed.
TEST(ScriptParse, ErrorsNameFileLineAndFault) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"fly away", "bad.tvs:1: unknown command 'fly'"},
      {"\n\ncommand", "bad.tvs:3: usage: command <id>"},
      {"command 65536", "bad.tvs:1: command id '65536' is not a number from 0 to 65535"},
      {"command 12abc", "bad.tvs:1: command id '12abc'"},
      {"command 1 2", "bad.tvs:1: usage: command <id>"},
      {"key", "bad.tvs:1: usage: key"},
      {"key hyper", "bad.tvs:1: unknown key 'hyper'"},
      {"key f13", "bad.tvs:1: unknown key 'f13'"},
      {"key 256", "bad.tvs:1: unknown key '256'"},
      {"key a sideways", "bad.tvs:1: a key goes 'down' or 'up'"},
      {"mouse", "bad.tvs:1: usage: mouse"},
      {"mouse hover 1 2", "bad.tvs:1: unknown mouse action 'hover'"},
      {"mouse click 1 2", "bad.tvs:1: unknown mouse button '1'"},
      {"mouse click left 1", "bad.tvs:1: usage: mouse"},
      {"mouse click left 1 2 paper", "bad.tvs:1: coordinates are 'window', 'drawing' or 'child'"},
      {"mouse click left 1.5 2", "bad.tvs:1: x '1.5' is not a number"},
      {"mouse move 40000 2", "bad.tvs:1: x '40000' is not a number from -32768 to 32767"},
      {"mouse move x 2 drawing", "bad.tvs:1: drawing coordinates must be numbers"},
      {"mouse move nan 2 drawing", "bad.tvs:1: drawing coordinates must be numbers"},
      {"answer", "bad.tvs:1: usage: answer"},
      {"answer print 1", "bad.tvs:1: answer 'box', 'dialog', 'file' or 'menu'"},
      {"answer menu", "bad.tvs:1: usage: answer menu"},
      {"answer menu 0", "bad.tvs:1: command id '0' is not a number from 1 to 65535"},
      {"answer file open", "bad.tvs:1: usage: answer file"},
      {"answer file print x", "bad.tvs:1: answer file 'open' or 'save', not 'print'"},
      {"answer file save x.zip click", "bad.tvs:1: usage: answer file"},
      {"answer file save x.zip press 1", "bad.tvs:1: usage: answer file"},
      {"answer file save x.zip click ok", "bad.tvs:1: control id 'ok' is not a number"},
      {"answer file open cancel click 1", "bad.tvs:1: answer file cancel clicks nothing"},
      {"answer box * maybe", "bad.tvs:1: button 'maybe' is not a number from 1 to 11"},
      {"answer box text", "bad.tvs:1: usage: answer box"},
      {"answer dialog X", "bad.tvs:1: usage: answer dialog"},
      {"answer dialog X press 1", "bad.tvs:1: unknown dialog action 'press'"},
      {"answer dialog X set 1001", "bad.tvs:1: dialog action 'set' lacks its arguments"},
      {"answer dialog X select 1003 first", "bad.tvs:1: row 'first' is not a number"},
      {"answer dialog X wait click 1", "bad.tvs:1: 'wait' must be the last dialog action"},
      {"answer dialog X until", "bad.tvs:1: dialog action 'until' lacks its arguments"},
      {"answer dialog X until ok", "bad.tvs:1: control id 'ok' is not a number"},
      {"answer dialog X click page:", "bad.tvs:1: control id '' is not a number"},
      {"answer dialog X click page1", "bad.tvs:1: control id 'page1' is not a number"},
      {"answer dialog X save 0 \"\"", "bad.tvs:1: the image path is empty"},
      {"answer dialog X save x.png", "bad.tvs:1: dialog action 'save' lacks its arguments"},
      {"window Fa until 7", "bad.tvs:1: unknown dialog action 'until'"},
      {"window Fa save 0 x.png", "bad.tvs:1: unknown dialog action 'save'"},
      {"answer dialog \"\" click 1", "bad.tvs:1: the dialog template name is empty"},
      {"window Fa", "bad.tvs:1: usage: window <title>"},
      {"window Fa click 7 wait", "bad.tvs:1: unknown dialog action 'wait'"},
      {"window \"\" click 7", "bad.tvs:1: the window title is empty"},
      {"window Fa select 8001", "bad.tvs:1: dialog action 'select' lacks its arguments"},
      {"window Fa select 8001 x click 1", "bad.tvs:1: row 'x' is not a number"},
      {"window Fa drag 8001 1", "bad.tvs:1: dialog action 'drag' lacks its arguments"},
      {"answer dialog X drag 22026 0 last", "bad.tvs:1: row 'last' is not a number"},
      {"window Fa dblclick 1651", "bad.tvs:1: dialog action 'dblclick' lacks its arguments"},
      {"answer dialog X point 32100 10", "bad.tvs:1: dialog action 'point' lacks its arguments"},
      {"answer dialog X point 32100 10 -1", "bad.tvs:1: pixel '-1' is"},
      {"window Fa rows 8001 2", "bad.tvs:1: unknown dialog action 'rows'"},
      {"menu Projekt", "bad.tvs:1: usage: menu <id> | menu <popup> <entry>"},
      {"menu \"\" Kilépés", "bad.tvs:1: the menu's popup or entry is empty"},
      {"expect menu Projekt Kilépés", "bad.tvs:1: usage: expect menu"},
      {"expect menu Projekt Kilépés ticked", "bad.tvs:1: a menu entry is 'enabled', 'grayed' or 'checked'"},
      {"expect box", "bad.tvs:1: usage: expect box|log|title <text>"},
      {"expect dialog X", "bad.tvs:1: expect 'box', 'log', 'title' or 'menu'"},
      {"expect menu 32106", "bad.tvs:1: usage: expect menu <id>"},
      {"expect menu 32106 ticked", "bad.tvs:1: a menu entry is 'checked', 'unchecked'"},
      {"menu", "bad.tvs:1: usage: menu <id>"},
      {"menu 0", "bad.tvs:1: menu entry id '0' is not a number from 1 to 65535"},
      {"expect log \"\"", "bad.tvs:1: the expected text is empty"},
      {"wait", "bad.tvs:1: usage: wait idle"},
      {"wait forever", "bad.tvs:1: usage: wait idle"},
      {"save png main", "bad.tvs:1: usage: save png"},
      {"save png main \"\"", "bad.tvs:1: the path is empty"},
      {"save bmp main x", "bad.tvs:1: save 'png' or 'file'"},
      {"sleep -1", "bad.tvs:1: milliseconds '-1' is not a number from 0 to 600000"},
      {"sleep 600001", "bad.tvs:1: milliseconds '600001'"},
      {"answer box \"open 1", "bad.tvs:1: a quoted text is not closed"},
      {"answer box \"a\"b ok", "bad.tvs:1: a quoted text must be followed by a blank"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    // Only the start is compared, so a row may cut its message short, as "usage: key" does. The
    // message that came back is printed because the position from rfind would tell nothing about
    // the difference.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(ScriptParse, StopsAtTheFirstFaultyLine) {
  EXPECT_EQ(ErrorOf("command 1\nsleep x\nfly"),
            "bad.tvs:2: milliseconds 'x' is not a number from 0 to 600000");
}

TEST(ScriptLoad, ReadsAFileAndNamesAMissingOne) {
  TempDrive drive;
  const std::string path = drive.Linux("demo.tvs");
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before ScriptLoad reads it.
  std::ofstream(path, std::ios::binary) << "command 1\r\nkey enter\r\nwobble\r\n";
  Script script;
  std::string error;
  EXPECT_FALSE(ScriptLoad(path, &script, &error));
  EXPECT_EQ(error, path + ":3: unknown command 'wobble'");

  // The error string still holds the previous message. The exact comparison that follows therefore
  // also shows that a new error replaces the old text instead of being appended to it.
  EXPECT_FALSE(ScriptLoad(drive.Linux("none.tvs"), &script, &error));
  EXPECT_EQ(error, drive.Linux("none.tvs") + ": the script cannot be read");

  // The length has to be given: "command 1" is 9 characters, the NUL is the 10th and the newline
  // the 11th. Built from the literal alone, the string would end at the NUL and leave a valid
  // command. The NUL must count as part of the id and make it fail, not cut the line short
  // unnoticed.
  std::ofstream(path, std::ios::binary) << std::string("command 1\0\n", 11);
  EXPECT_FALSE(ScriptLoad(path, &script, &error));
  EXPECT_EQ(error.rfind(path + ":1: command id", 0), 0u) << error;
}

}  // namespace
