# The layers of the cover page module, lowest first; the folders of one layer stand side
# by side and may include each other, a folder never includes one of a higher layer.
# - the command ids of the module's menus and tool bars (menu), the generator of the
#   installation's starter data (tools) and the cover page's kind of the connection
#   tables (operatetable);
# - the device functions with the Planwise switch, the logical nodes' dialogs, the
#   function type catalogue, the Planwise element, the Boolean logic editor and the GOOSE elements, one above the
#   other in that order;
# - the IED libraries, the GOOSE configuration, its boxes and the modification of a
#   drawn GOOSE element, one above the other;
# - the copy areas of the single-line pages;
# - the cover page's links, the function wires with their page connects (which read the
#   links of a field they switch to), the modification of placed Boolean elements (which
#   reads their GOOSE links, switches fields and chooses pages as the function wires do)
#   and the element palette;
# - the frame on top: the module's start and end, its menu, tool bars, command table and
#   the page list's moves.
set(frontleaf_layers
  "menu tools operatetable"
  "functions" "lnodes" "catalogue" "planwise" "boolean" "goose"
  "iedlib" "gooseconfig" "goosebox" "goosemodify"
  "copyarea"
  "links" "functionwires" "booleanmodify" "palette"
  "frame")
