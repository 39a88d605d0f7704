# The layers of the cable assignment and cable lists, lowest first; a folder never
# includes or calls one of a higher layer.
# - the model, callable without a window: the ".Kab" list file with the list in memory,
#   the fields' page connection files, the document settings record, the summaries'
#   counted names and the library's own resources;
# - the lists over the model: the collection from the fields' cable files with its
#   driver and the mounting places' walk, the document's texts and rows, the text list,
#   the other formats' writers (dBASE, CSV, HTML, Excel), the list by mounting place and
#   the summaries;
# - the cable ways: the ways tables with their rules and assignments, the channel
#   reports read and rewritten, the path data written back into the fields' cable files,
#   the assignment dialogs' rows and commands and the channel network's drawing;
# - the dialogs on top: the jobs under their progress dialogs, the list file, processing,
#   generation and option dialogs, the editor with its row operations, the module's cable
#   list command, the ways and compartments dialogs and the route marks with their pick.
# The tests stand outside the layers; a header of the face (include/) stands in the layer
# of the folder that defines it.
set(cablelists_layers
  "model"
  "lists"
  "ways"
  "dialogs")
# The face headers without a source of their name, by the folder that defines them.
set(cablelists_layers_face
  "model cable_list.h"
  "lists cable_list_output.h"
  "ways cable_ways.h channel_report_tokens.h")
