# The layers of the terminal catalogue's services, lowest first; the folders of one layer
# stand side by side, a folder never includes or calls one of a higher layer.
# - the model: the catalogue's records and lists read from its units, the maker's
#   function lists and terminal data state, the strip editor's working copies of a
#   place's strips, their rows, accessory records, options, checks and list builds, the
#   catalogue source and what the browser keeps between its openings;
# - the edits of a strip list and of one of its rows, each over the strip it is given,
#   returning its outcome and showing nothing;
# - the drawing: the maker lists with their painters, the strip list's rows and icons;
# - the dialogs: the catalogue browser with its pages, hover window and item picture, the
#   cost entry, the strip editor, its list, popups, settings and assignments, the maker
#   tables the editor fills as it starts, the findings logs, and what the user is told
#   of an edit.
# The tests stand outside the layers; a header of the face (include/) stands in the layer
# of the folder that defines it.
set(terminalcatalogue_layers
  "model"
  "edits"
  "drawing"
  "dialogs")
# The face headers without a source of their name, and the editor's settings whose
# options the model defines beside the setup dialog, by the lowest folder that defines
# what they declare.
set(terminalcatalogue_layers_face "model terminal_catalogue.h strip_editor_settings.h")
