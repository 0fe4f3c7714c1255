#!/usr/bin/env python3
"""Finds, in every unity file of a build, a file that uses a name with
internal linkage (in an anonymous namespace, or static) of another file.

The build compiles the files of a folder, or of a test group, as one.  Two
files that declare the same name at file scope then meet: most often that is
a compile error, but a name one file declares can also quietly stand in for
one that a later file meant to take from a header.  Compiled alone, no file
can reach another's internal names, so every such use is a change that the
unity build made.

    cmake -S . -B build -DCMAKE_UNITY_BUILD=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    tools/unity_names.py build

Configuring is enough: CMake writes the unity files and the precompiled
header's source when it generates the build.  The groups are read JOBS at a
time (default: one for each processor).

Needs clang++ (its JSON syntax tree).  Prints each use and exits with 1 when
there is one.
"""
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

DECLARATIONS = {'FunctionDecl', 'VarDecl', 'CXXRecordDecl', 'TypedefDecl', 'TypeAliasDecl',
                'EnumDecl', 'FunctionTemplateDecl', 'ClassTemplateDecl', 'TypeAliasTemplateDecl',
                'VarTemplateDecl', 'EnumConstantDecl'}
SCOPES = ('TranslationUnitDecl', 'NamespaceDecl', 'LinkageSpecDecl')
ID_LINE = re.compile(r'^( *)"id": "(0x[0-9a-f]+)"')
KEY_LINE = re.compile(r'^( *)"(\w+)": "(.*)",?$')


def cross_uses(lines, source):
    """(kind, name, declared in, used in) of each use in a file of |source|,
    read from clang's JSON dump, which writes a location's file only where it
    changes.  A use in another folder is a library's template instantiated on
    a file's own type (GoogleTest's PrintTo), which that file meant."""
    current_file = None
    stack = []  # [indent, kind, name, id, file, storage class]
    internal = {}
    uses = set()
    previous = ''
    in_include_stack = False
    awaiting_reference = False

    def is_internal(node, parent):
        if parent is None:
            return False
        if node[1] == 'EnumConstantDecl':
            return parent[3] in internal
        if parent[1] == 'NamespaceDecl' and parent[2] is None:
            return True
        return parent[1] in SCOPES and node[5] == 'static'

    def close(indent):
        while stack and stack[-1][0] >= indent:
            node = stack.pop()
            parent = stack[-1] if stack else None
            if node[1] in DECLARATIONS and node[2] is not None and is_internal(node, parent):
                internal[node[3]] = (node[4], node[2], node[1])

    for line in lines:
        text = line.strip()
        match = ID_LINE.match(line)
        if match:
            if previous == '{':
                close(len(match.group(1)))
                stack.append([len(match.group(1)), None, None, match.group(2), None, None])
            elif awaiting_reference:
                uses.add((match.group(2), current_file))
            awaiting_reference = False
            previous = text
            continue
        if text.startswith('"file": '):
            if not in_include_stack:
                current_file = text[len('"file": "'):].rstrip('",')
            in_include_stack = False
            previous = text
            continue
        in_include_stack = text == '"includedFrom": {'
        if text == '"referencedDecl": {':
            awaiting_reference = True
        match = KEY_LINE.match(line)
        if match and stack and len(match.group(1)) == stack[-1][0]:
            key, value = match.group(2), match.group(3)
            if key == 'kind':
                stack[-1][1] = value
            elif key == 'name':
                stack[-1][2] = value
            elif key == 'storageClass':
                stack[-1][5] = value
        if stack and text.startswith('"range": {') and line.index('"') == stack[-1][0]:
            stack[-1][4] = current_file
        previous = text
    close(0)
    for reference, used_in in sorted(uses, key=lambda use: (str(use[1]), use[0])):
        if reference in internal:
            declared_in, name, kind = internal[reference]
            mine = re.search(r'\.(cpp|cc|cxx)$', declared_in or '')
            if mine and declared_in != used_in and (used_in or '').startswith(source):
                yield kind, name, declared_in, used_in


def clang_command(entry, scratch):
    """The unity file's own command, as clang's syntax-only JSON dump."""
    arguments = shlex.split(entry['command'])
    command = ['clang++', '-fsyntax-only', '-Xclang', '-ast-dump=json', '-Wno-everything']
    i = 1
    while i < len(arguments):
        argument = arguments[i]
        if argument in ('-o', '-c'):
            i += 2
            continue
        if argument.startswith(('-O', '-g', '-Werror', '-Winvalid-pch', '-fno-semantic')):
            i += 1
            continue
        # GCC's precompiled header beside it is not clang's: read the header.
        if argument.endswith('cmake_pch.hxx'):
            handle, copy = tempfile.mkstemp(suffix='.hxx', dir=scratch)
            os.close(handle)
            shutil.copy(argument, copy)
            argument = copy
        command.append(argument)
        i += 1
    return command + [entry['file']]


SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__))) + os.sep


def check(entry, scratch):
    dump = subprocess.Popen(clang_command(entry, scratch), cwd=entry['directory'],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    found = list(cross_uses(dump.stdout, SOURCE))
    dump.wait()
    return entry['file'], dump.returncode, found


def sources_in(unity):
    """How many files the unity file |unity| compiles as one."""
    with open(unity) as text:
        return sum(1 for line in text if line.startswith('#include'))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    with open(os.path.join(build, 'compile_commands.json')) as commands:
        entries = [entry for entry in json.load(commands) if '/Unity/unity_' in entry['file']]
    # A file compiled alone meets no other: only the groups of several are read.
    entries = [entry for entry in entries if sources_in(entry['file']) > 1]
    jobs = int(os.environ.get('JOBS', os.cpu_count() or 4))
    failed = False
    # Processes, not threads: reading clang's dump is Python's own work, which
    # threads would take in turns.
    with tempfile.TemporaryDirectory() as scratch, ProcessPoolExecutor(jobs) as pool:
        for unity, status, found in pool.map(check, entries, [scratch] * len(entries)):
            if status != 0:
                print('%s: clang++ could not read it (status %d)' % (unity, status))
                failed = True
            for kind, name, declared_in, used_in in found:
                print('%s: %s %s of %s is used in %s' % (unity, kind, name, declared_in, used_in))
                failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
