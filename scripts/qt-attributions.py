#!/usr/bin/env python3
"""The third-party code inside a Qt build, found from the build's own configuration.

Qt's source names each piece of third-party code it carries in a qt_attribution.json beside it
(its name, version, licence, copyright and licence file). Which of them a build holds depends on
its configure options, so this reads the build's compile database (a configure run with
CMAKE_EXPORT_COMPILE_COMMANDS=ON is enough, nothing needs to be built): every source file that
the shipped targets compile, and the files those include (two levels, resolved as the compiler
would through the including file's folder and the -I folders). An attribution is in the build
when one of those files is its folder's (or its "Path"), or one of its "Files".

Usage: qt-attributions.py SOURCE-DIR BUILD-DIR TARGETS-REGEX OUT-DIR
  TARGETS-REGEX: the CMake targets whose code is shipped, e.g. 'Core|Gui|Widgets|Bundled.*'
  Writes OUT-DIR/attributions.txt (one line per piece: Id, name, version, licence id),
  OUT-DIR/NOTICE-3rdparty.txt (each piece with its copyright and licence file) and
  OUT-DIR/licenses/<Id>/ (the licence files). Used by scripts/windows-build.sh; the web build
  can call it the same way for its Qt.
"""
import json
import os
import re
import shlex
import sys

source, build, targets, out = sys.argv[1:5]
source = os.path.realpath(source)
shipped = re.compile(r'(^|/)CMakeFiles/(%s)\.dir/' % targets)

compiled = {}  # real path -> its -I folders
for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
    args = shlex.split(entry['command'])
    output = args[args.index('-o') + 1] if '-o' in args else ''
    if not shipped.search(output):
        continue
    path = os.path.realpath(os.path.join(entry['directory'], entry['file']))
    folders = []
    for i, a in enumerate(args):
        if a.startswith('-I') or a == '-isystem':
            d = a[2:] if a.startswith('-I') and len(a) > 2 else args[i + 1]
            folders.append(os.path.realpath(os.path.join(entry['directory'], d)))
    compiled[path] = folders

include = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)


def includes_of(path, folders):
    try:
        text = open(path, encoding='utf-8', errors='replace').read()
    except OSError:
        return set()
    found = set()
    for name in include.findall(text):
        for d in [os.path.dirname(path)] + folders:
            candidate = os.path.realpath(os.path.join(d, name))
            if os.path.isfile(candidate):
                found.add(candidate)
                break
    return found


files = set(compiled)
for path, folders in compiled.items():
    first = includes_of(path, folders)
    files |= first
    for header in first:
        if header.startswith(source):
            files |= includes_of(header, folders)
names = {os.path.basename(f) for f in files}


def under(folder, path):
    return path == folder or path.startswith(folder + os.sep)


pieces = []
# Qt's own sources only: its tests, tools and build scripts are not shipped.
for root, _, entries in os.walk(os.path.join(source, 'src')):
    if 'qt_attribution.json' not in entries:
        continue
    data = json.loads(open(os.path.join(root, 'qt_attribution.json'), encoding='utf-8').read(), strict=False)
    for piece in data if isinstance(data, list) else [data]:
        if piece.get('Files'):
            listed = piece['Files']  # a string of names, or (Qt 6.8) a list of them
            listed = ' '.join(listed) if isinstance(listed, list) else listed
            used = any(os.path.basename(n) in names for n in listed.split())
        else:
            folder = os.path.realpath(os.path.join(root, piece.get('Path', '.')))
            used = any(under(folder, f) for f in files)
        if used:
            pieces.append((root, piece))

pieces.sort(key=lambda p: p[1]['Id'])
os.makedirs(os.path.join(out, 'licenses'), exist_ok=True)
with open(os.path.join(out, 'attributions.txt'), 'w', encoding='utf-8') as listing, \
        open(os.path.join(out, 'NOTICE-3rdparty.txt'), 'w', encoding='utf-8') as notice:
    for root, piece in pieces:
        pid = piece['Id']
        version = piece.get('Version', '')
        listing.write('%s\t%s\t%s\t%s\n' % (pid, piece['Name'], version, piece.get('LicenseId', '')))
        licence_files = piece.get('LicenseFiles') or ([piece['LicenseFile']] if piece.get('LicenseFile') else [])
        kept = []
        for name in licence_files:
            src = os.path.join(root, name)
            if os.path.isfile(src):
                os.makedirs(os.path.join(out, 'licenses', pid), exist_ok=True)
                dest = os.path.join('licenses', pid, os.path.basename(name) + ('' if name.endswith('.txt') else '.txt'))
                with open(src, 'rb') as a, open(os.path.join(out, dest), 'wb') as b:
                    b.write(a.read())
                kept.append(dest.replace('/', '\\'))
        notice.write('%s%s\n' % (piece['Name'], ' ' + version if version else ''))
        notice.write('    %s\n' % piece.get('QtUsage', '').strip())
        notice.write('    Licence: %s (%s)%s\n' % (piece.get('License', ''), piece.get('LicenseId', ''),
                                                 ': ' + ', '.join('licenses\\Qt-3rdparty\\' + k[len('licenses\\'):] for k in kept) if kept else ''))
        copyright = piece.get('Copyright', '')
        if isinstance(copyright, list):
            copyright = '; '.join(copyright)
        lines = [line.strip() for line in copyright.splitlines() if line.strip()]
        notice.write('    Copyright: %s\n' % (lines[0] if lines else ''))
        for line in lines[1:]:
            notice.write('               %s\n' % line)
        notice.write('\n')
print('qt-attributions: %d pieces of third-party code in %s' % (len(pieces), targets), file=sys.stderr)
