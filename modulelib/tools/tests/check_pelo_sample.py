#!/usr/bin/env python3
"""The PELO/SORAN sample project: the generator writes it into a fresh folder, and an
outside reader (dbfread) reads its TERONIS exports as the refresh takes them: every
installation file the refresh searches, each with a record, the sample's devices and
bus bars in theirs, the catalogues and code tables their types and codes need.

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
    'GYSIN': ('cp1250', 2, {'AZONOSITO': 'ALBE020A', 'K_GYUJSA': '1', 'GYSINKERME': '500'}),
    'MEGSZAK': ('cp1250', 4, {'MBH': 'BAJA020X1', 'Q_MEGSZA': '0001', 'FAZIS': 'R'}),
    'SZAKASZ': ('cp1250', 4, {'SZAKBHEL': 'BAJA020X1', 'Q_SZAKA': '0001', 'FAZIS': 'R'}),
    'TRAFO_3F': ('cp1250', 2, {'TRBEEPHE': 'BAJA020X1', 'Q_TRANSZ': '0001'}),
    'HAJ': ('cp1250', 4, {'MBH': 'BAJA020X1', 'K_MSHTIP': '2'}),
    'Q_MEGSZA': ('cp852', 1, {'TIPUS_KOD': '0031', 'MEGNEVEZES': '31-VMM 24 (vákuum)', 'NVLARAM': '630'}),
    'Q_SZAKA': ('cp852', 1, {'TIPUS_KOD': '0041', 'MEGNEVEZES': '41-SZK 24', 'FK_NEV_ARA': '630'}),
    'Q_TRANSZ': ('cp852', 1, {'TIPUS_KOD': '0051', 'MEGNEVEZES': '51-OTR 630 kombi', 'NVLTEL1': '630'}),
    'K_MSHTIP': ('cp852', 2, {'KOD': 1, 'ERTEK': 'Rugóerőtárolós motoros'}),
    'K_NPRAAT': ('cp852', 2, {'KOD': 1, 'ERTEK': '300 A'}),
    'K_TULAJ': ('cp852', 2, {'KOD': 1, 'ERTEK': 'Áramszolgáltató Zrt'}),
    'K_GYUJSA': ('cp852', 2, {'KOD': 1, 'ERTEK': 'Al-sodrony 500'}),
}

INSTALLATIONS = ['ARVALT', 'NFATSZ', 'BIZT', 'CSATKOND', 'CSAT_SZU', 'CSILLTRA', 'FESZVALT', 'HSZ', 'HULLZAR',
                 'KOMBVALT', 'KOMPTEK', 'KOND', 'MEGSZAK', 'CSILLFOJ', 'SEGEDTRA', 'SZ_TR', 'SZAKASZ', 'SONTF',
                 'TRAFO_3F', 'TRAFO_1F', 'TULFESZV', 'ZK_FOJT']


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
        # The installation files of every kind the refresh searches, and the sample's
        # devices in theirs.
        for name in INSTALLATIONS:
            if not list(dbfread.DBF(os.path.join(teronis, name + '.Dbf'), encoding='cp1250')):
                print(name + ': no record')
                return 1
        devices = {name: [r[field] for r in dbfread.DBF(os.path.join(teronis, name + '.Dbf'), encoding='cp1250')]
                   for name, field in (('MEGSZAK', 'MBH'), ('SZAKASZ', 'SZAKBHEL'), ('TRAFO_3F', 'TRBEEPHE'))}
        if devices != {'MEGSZAK': ['BAJA020X1'] + ['ALBE020MSZ1'] * 3, 'SZAKASZ': ['BAJA020X1'] + ['ALBE020SZK2'] * 3,
                       'TRAFO_3F': ['BAJA020X1', 'ALBE020TR1']}:
            print('devices: %r' % devices)
            return 1
        for name in ('Keszulek.Msf', 'Monoline.Msf'):
            if not os.path.exists(os.path.join(folder, 'Mintaprojekt.All', name)):
                print('no ' + name)
                return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
