# The layers of the documentation output, lowest first; a folder never includes or calls
# one of a higher layer.
# - the model, callable without a window: the output's module-wide state with the plan
#   data of the kind selected last, a field's attached documents, the project's file
#   inventory and the collection that names its own files, the company sign, the plan
#   number generator's settings, numbers and run, the register's collection registry
#   entries;
# - the files the lists and registers write: the dBase III table writer with its code
#   page conversion, the HTML tags with the project's head and footer texts, the CSV lines;
# - the output of one page: the bus-wire names and the title block drawn on it, the print
#   settings per printer, a page on the printer or into a DXF file;
# - the dialogs that choose what goes out: the page selections of a plan kind and of a
#   field, the fields of the groups, the plan number dialog, the project clean-up, the
#   plan type order, the register's fields and the list option choosers;
# - the jobs on top: the print job over the selection with its list, the DXF export of
#   pages, the plan register with its files and HTML page, the collection registry's walk
#   and its list.
# The tests and the generator's scripts (tools/) stand outside the layers; a header of the
# face (include/) stands in the layer of the folder that defines it.
set(docoutput_layers
  "model"
  "files"
  "output"
  "dialogs"
  "jobs")
# The face headers without a source of their name, by the folder that defines them.
set(docoutput_layers_face "model fixed_text.h")
