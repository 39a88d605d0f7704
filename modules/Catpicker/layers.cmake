# The layers of the catalogue picker, lowest first; the folders of one layer stand side
# by side and may include each other, a folder never includes one of a higher layer.
# - what every list of the picker shares (lists): the picker's state and its binding to
#   the calling module, the catalogue sources and their combo box, the list rows, the
#   common dialog routines, the symbol preview, the all-sources list, the nominal data
#   and the selection run;
# - the families of lists with their selection dialogs: symbols (symbolchoice),
#   terminals with their accessories and manufacturers, cables, materials and device
#   types;
# - the entries on top: the picker's exported entries and the shared exports.
set(catpicker_layers
  "lists"
  "symbolchoice terminals cables materials devicetypes"
  "entries")
