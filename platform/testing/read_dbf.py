#!/usr/bin/python3
"""Reads a dBase file with the python `dbf` package, as another program would, and
prints its fields (name:length) on the first line and each record's values, stripped,
joined by '|' on the following lines (UTF-8). A second argument names the code page of
the texts (code page 1250 when none is given)."""
import sys

import dbf

table = dbf.Table(sys.argv[1], codepage=sys.argv[2] if len(sys.argv) > 2 else 'cp1250')
table.open(dbf.READ_ONLY)
print(' '.join('%s:%d' % (name, table.field_info(name)[1]) for name in table.field_names))
for record in table:
    print('|'.join(str(value).strip() for value in record))
table.close()
