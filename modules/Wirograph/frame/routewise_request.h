// The requests of the Routewise program that the electrical shell hands to the circuit
// diagram module (commands 2048 and 2049): the request text read into its tokens, and
// the request carried out as far as the module's state allows, with the shell's
// messages for what is wrong or not found. A token longer than its room is cut there, and
// what is beyond it is read as the beginning of the next token.
#pragma once

#include <cstdint>
#include <string>

// Token limits (characters, without the terminator).
constexpr int32_t kRequestProjectChars = 33;
constexpr int32_t kRequestNameChars = 17;
constexpr int32_t kRequestTerminalChars = 9;

// The general form: <project> =<field> [=<second field>] [+<place>] -<device> [:<terminal>].
struct RoutewiseRequest {
  char project[kRequestProjectChars + 1] = "";
  char field[kRequestNameChars + 1] = "";
  char secondField[kRequestNameChars + 1] = "";
  char place[kRequestNameChars + 1] = "";
  char device[kRequestNameChars + 1] = "";
  char terminal[kRequestTerminalChars + 1] = "";
  int32_t hasSecondField = 0;
  int32_t hasPlace = 0;
  int32_t hasField = 0;
  int32_t hasDevice = 0;
};

// The short form: DeviceSearch <field index> <device> <symbol> <terminal>.
struct DeviceSearchRequest {
  int32_t field = -1;
  int32_t device = 0;
  int32_t symbol = 0;
  int32_t terminal = 0;
};

// The messages of the shell's string table.
constexpr int32_t kRequestNoProject = 1502;
constexpr int32_t kRequestProjectNotOpen = 1503;
constexpr int32_t kRequestNoField = 1504;
constexpr int32_t kRequestFieldUnknown = 1505;
constexpr int32_t kRequestPlaceUnknown = 1506;
constexpr int32_t kRequestDeviceUnknown = 1507;
constexpr int32_t kRequestNoDeviceNumber = 1508;
constexpr int32_t kRequestNoTerminal = 1509;
constexpr int32_t kRequestTerminalUnknown = 1510;
constexpr int32_t kRequestPartNotPlaced = 1511;

// Reads the text into the request: 0, or the message that refuses it (the project
// empty or beginning with ".", "=" or the field name missing, "-" or the device
// missing); the tokens read before the refusal are kept. `what` (at least 64 bytes) gets
// the argument of the message.
int32_t RoutewiseRequestParse(const char* text, RoutewiseRequest* request, char* what);
// The DeviceSearch form from after "DeviceSearch ": 0, or 1504 for a field index outside
// 0-254. A number is read up to its digits (3 for the field, 4 for the others); further
// digits begin the next number.
int32_t DeviceSearchParse(const char* text, DeviceSearchRequest* request, char* what);

// What a request names of the current device record: the part to show (kind 2 a symbol
// part with its connection, kind 1 a box terminal), or the message that tells why it
// cannot be shown (1509, 1510, or 1511 for a part that is not placed, with its name).
// `terminal` and `part` are the second and third arguments of ShowElementOnPage.
struct RoutewiseTarget {
  int32_t message = 0;
  int32_t kind = 0;
  // A box terminal's index; for a symbol the part whose offsets the view adds (0 when a
  // connection name matched: the view centres on the symbol itself).
  int32_t terminal = 0;
  int32_t part = 0;
  std::string name;
};
// The first symbol connection, else box terminal, of the device whose name (its terminal
// group's name joined in) is the terminal; a symbol's count of used names is brought up
// to date on the way.
RoutewiseTarget RoutewiseTerminalFind(const char* terminal);
// The part a DeviceSearch request names of the device: symbol S (with terminal T) when S
// is above 0, else box terminal T.
RoutewiseTarget DeviceSearchTarget(const DeviceSearchRequest& request);

// The place a request names: the index (from 0) of the active place of the name whose
// own field is `field` (index, a place without one counting as the first field); -1
// when the field has none. A name is only unique within its field.
int32_t PlaceIndexOf(const char* name, int32_t field);

// For a request whose field keeps no circuit pages: the circuit field whose places
// include the place that `rest` names after its "+" with the named field (index
// *fieldIndex) as its own field, first the open field, then every other circuit field
// read on a unit of its own. 1 found: *placeFieldIndex becomes the named field and
// *fieldIndex the circuit field; 0 not (the indexes as they were). The open field and
// its places stay as they were.
int32_t FindPlaceField(const char* rest, const char* fieldName, int16_t* fieldIndex, int16_t* placeFieldIndex);

// Command 2048 (foreground 1, after the Routewise busy check) or 2049.
void HandleRoutewiseRequest(int32_t foreground, const char* text);
