#!/usr/bin/env python3
"""The licences of emscripten's runtime libraries that the page's wasm links, from the link itself.

The linker writes, with --why-extract, every archive member it took (src/web/web.cmake). Those
of emscripten's own libraries (musl's C library, libc++, compiler-rt, dlmalloc, embind, ...) are
looked up in web/emscripten-libraries.txt, which gives each library's folder in emscripten's
source, reviewed by hand; Debian's copyright file of its emscripten package then gives every
licence and copyright under that folder, which goes into the notice. A library the list does not
name stops the build, so that a new one is looked at before the page ships it.

Usage: web-licenses.py WHY-EXTRACT LIBRARIES-LIST DEBIAN-COPYRIGHT OUT-FILE
Prints the libraries found, one a line, on standard output.
"""
import fnmatch
import os
import re
import sys

why_extract, listing, copyright_file, out = sys.argv[1:5]

# The archives the link took members of: ".../sysroot/lib/wasm32-emscripten/libc++-noexcept.a(x.o)".
linked = set()
for line in open(why_extract, encoding='utf-8', errors='replace'):
    for archive in re.findall(r'(\S+\.a)\(', line):
        if '/sysroot/lib/' in archive:
            linked.add(os.path.basename(archive)[len('lib'):-len('.a')])

known = {}  # library name -> (folder in emscripten's source, what it is)
for line in open(listing, encoding='utf-8'):
    line = line.strip()
    if line and not line.startswith('#'):
        name, folder, what = line.split('\t')
        known[name] = (folder, what)


def library_of(archive):
    """The listed library an archive is a variant of: c++-noexcept is c++, GL-getprocaddr is GL."""
    for name in sorted(known, key=len, reverse=True):
        if archive == name or archive.startswith(name + '-'):
            return name
    return None


unnamed = sorted(a for a in linked if not library_of(a))
if unnamed:
    print('web-licenses: the page links emscripten libraries that %s does not name: %s'
          % (listing, ' '.join(unnamed)), file=sys.stderr)
    sys.exit(1)

# Debian's machine-readable copyright file: paragraphs of fields, a field's further lines
# indented; "Files" paragraphs name globs, stand-alone "License" paragraphs give the texts.
paragraphs = []
for block in re.split(r'\n\s*\n', open(copyright_file, encoding='utf-8').read()):
    fields, last = {}, None
    for line in block.splitlines():
        if line[:1] in (' ', '\t') and last:
            fields[last] += '\n' + line
        elif ':' in line:
            last, value = line.split(':', 1)
            fields[last] = value.strip()
    paragraphs.append(fields)
texts = {p['License'].split('\n')[0].strip(): p['License']
         for p in paragraphs if 'License' in p and 'Files' not in p and 'Format' not in p}


def covers(glob, folder):
    """Whether a Files glob names something under folder (or folder itself, or all of it)."""
    if glob == '*':
        return False  # emscripten's own, taken for every library below
    stem = glob.split('*')[0]
    return stem.startswith(folder) or fnmatch.fnmatch(folder, glob)


files_paragraphs = [p for p in paragraphs if 'Files' in p]
default = [p for p in files_paragraphs if '*' in p['Files'].split()]
libraries = sorted({library_of(a) for a in linked})
used_licences = []
with open(out, 'w', encoding='utf-8') as notice:
    notice.write("emscripten's runtime inside loopdemo.wasm and loopdemo.js\n\n")
    notice.write('The page is built with Debian\'s emscripten, which links these of its libraries\n'
                 'into the wasm (the linker\'s own account of the link), and writes the JavaScript\n'
                 'runtime in loopdemo.js. Each with the copyright and licence Debian gives for its\n'
                 'source (/usr/share/doc/emscripten/copyright); the licence texts follow.\n\n')
    given = set()
    for folder in sorted({known[name][0] for name in libraries}):
        names = [name for name in libraries if known[name][0] == folder]
        notice.write('%s\n    in emscripten\'s %s\n' % ('\n'.join(
            '%s (%s)' % (', '.join('lib%s.a' % v for v in sorted(a for a in linked
                                                              if library_of(a) == name)),
                         known[name][1]) for name in names), folder))
        for p in default + [p for p in files_paragraphs
                            if any(covers(g, folder) for g in p['Files'].split())]:
            licence = p.get('License', '').split('\n')[0].strip()
            notice.write('    Files: %s\n' % ' '.join(p['Files'].split()))
            notice.write('    Copyright: %s\n' % '\n               '.join(
                line.strip() for line in p.get('Copyright', '').splitlines() if line.strip()))
            notice.write('    License: %s\n' % p.get('License', '').strip().replace('\n', '\n    '))
            if '\n' in p.get('License', '').strip():
                given.add(licence)
            for part in re.split(r'\s+(?:or|and)\s+|,\s*', licence):
                part = part.strip('() ')
                if part and part not in used_licences:
                    used_licences.append(part)
        notice.write('\n')
    notice.write('loopdemo.js (the JavaScript runtime): emscripten\'s src/, under the licence of\n'
                 'emscripten itself above (Files: *).\n\n')
    for licence in used_licences:
        if licence in texts:
            notice.write('License: %s\n\n' % texts[licence])
        elif licence not in given:
            print('web-licenses: no text for the licence %s in %s (given in place, if at all)'
                  % (licence, copyright_file), file=sys.stderr)
for name in libraries:
    print(name)
