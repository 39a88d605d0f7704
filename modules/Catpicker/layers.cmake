# The layers of the catalogue picker, lowest first; the folders of one layer stand side
# by side and may include each other, a folder never includes one of a higher layer.
# - the model (model): the selection a run keeps with the caller's records, the shell
#   calls, the catalogue sources and their opening, the device catalogue's reader; all
#   of it callable without a window;
# - the dialog routines every family shares (dialogs): the binding to CatpickerRc, the
#   common dialog messages, the source combo, the tree/list switch and first-selection
#   radios, the owner-drawn rows, the list over all sources with its sources, the
#   nominal data dialog, the symbol preview and the run around a family's dialogs;
# - the families of lists with their selection dialogs: symbols (symbolchoice),
#   terminals with their accessories and manufacturers, cables, materials and device
#   types;
# - the entries on top: the picker's exported entries and the shared exports.
set(catpicker_layers
  "model"
  "dialogs"
  "symbolchoice terminals cables materials devicetypes"
  "entries")
