#!/usr/bin/python3
"""Reads a dBase file with the python `dbf` package, as another program would, and
prints its fields (name:length) on the first line and each record's values, stripped,
joined by '|' on the following lines (UTF-8)."""
import sys

import dbf

table = dbf.Table(sys.argv[1], codepage='cp1250')
table.open(dbf.READ_ONLY)
print(' '.join('%s:%d' % (name, table.field_info(name)[1]) for name in table.field_names))
for record in table:
    print('|'.join(str(value).strip() for value in record))
table.close()
