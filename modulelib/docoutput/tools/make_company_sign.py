#!/usr/bin/env python3
"""Writes the installation's company sign template "Cegjel.dat": the company name and
two address lines, 21 bytes each in code page 1250, zero-filled, 63 bytes in all. The
project manager copies it into every new project; the documentation module's built-in
sign is the same three texts.

    python3 make_company_sign.py [file]      (default: root/TarvoWin32/Data/Cegjel.dat)
    python3 make_company_sign.py --check     (fails when the shipped file differs)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED = os.path.join(HERE, '..', '..', '..', 'root', 'TarvoWin32', 'Data', 'Cegjel.dat')
TEXTS = ['TarvoCAD Kft.', '1117 Budapest,', 'Fehérvári út 50.']


def sign():
    out = b''
    for text in TEXTS:
        data = text.encode('cp1250')
        assert len(data) <= 21, text
        out += data.ljust(21, b'\0')
    return out


def main(argv):
    if argv[1:] == ['--check']:
        with open(SHIPPED, 'rb') as f:
            if f.read() != sign():
                print('Cegjel.dat differs from its generator', file=sys.stderr)
                return 1
        return 0
    with open(argv[1] if len(argv) > 1 else SHIPPED, 'wb') as f:
        f.write(sign())
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
