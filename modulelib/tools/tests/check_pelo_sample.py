#!/usr/bin/env python3
"""The PELO/SORAN sample project: the generator writes it into a fresh folder, and an
outside reader (dbfread) reads its TERONIS exports as the refresh takes them.

    check_pelo_sample.py <sample_project_gen> <installation's TarvoWin32 folder>

The generator runs on a drive of its own: the installation's programs and folders are
linked into it, its settings files copied and its temporary folder empty, so that
nothing is written into the installation.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import dbfread

EXPECTED = {
    'ARVALT': ('cp1250', 3, {'ARVALBEE': 'ALBE120AV01', 'Q_ARVA': '0012', 'FAZIS': 'R', 'K_NPRAAT': '2'}),
    'Q_ARVA': ('cp852', 1, {'TIPUS_KOD': '0012', 'MEGNEVEZES': '12-ÁTV 123 (olajszigetelésű)', 'GYARTO': 'Mérőváltó Kft'}),
    'GYSIN': ('cp1250', 2, {'AZONOSITO': 'ALBE120A', 'K_GYUJSA': '1', 'GYSINKERME': '500'}),
    'K_NPRAAT': ('cp852', 2, {'KOD': 1, 'ERTEK': '300 A'}),
    'K_TULAJ': ('cp852', 2, {'KOD': 1, 'ERTEK': 'Áramszolgáltató Zrt'}),
    'K_GYUJSA': ('cp852', 2, {'KOD': 1, 'ERTEK': 'Al-sodrony 500'}),
}


def main(argv):
    with tempfile.TemporaryDirectory() as folder:
        installation = os.path.abspath(argv[1])
        own = os.path.join(folder, 'TarvoWin32')
        os.makedirs(os.path.join(own, 'Tmp'))
        for name in os.listdir(installation):
            source = os.path.join(installation, name)
            if name.lower() == 'tmp':
                continue
            if os.path.isfile(source) and not name.lower().endswith(('.dll', '.so')):
                shutil.copyfile(source, os.path.join(own, name))
            else:
                os.symlink(source, os.path.join(own, name))
        env = dict(os.environ, TARVO_DRIVE_ROOT=folder)
        subprocess.run([argv[0], '--pelo', folder], check=True, env=env)
        teronis = os.path.join(folder, 'Mintaprojekt.All', 'Teronis')
        for name, (codec, count, first) in EXPECTED.items():
            table = dbfread.DBF(os.path.join(teronis, name + '.Dbf'), encoding=codec, char_decode_errors='strict')
            records = list(table)
            if len(records) != count:
                print('%s: %d records' % (name, len(records)))
                return 1
            got = {k: records[0][k] for k in first}
            if got != first:
                print('%s: %r' % (name, got))
                return 1
        for name in ('Keszulek.Msf', 'Monoline.Msf'):
            if not os.path.exists(os.path.join(folder, 'Mintaprojekt.All', name)):
                print('no ' + name)
                return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
