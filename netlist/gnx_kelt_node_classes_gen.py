#!/usr/bin/env python3
"""Generates what db_gnx_kelt knows of its node classes from the one table
gnx_kelt_node_classes.tsv.

    gnx_kelt_node_classes_gen.py <table.tsv> names <out.h> <out.cpp>
    gnx_kelt_node_classes_gen.py <table.tsv> sub_kind <out.cpp>

"names" writes the header of the node kinds, the cast and visitor lists and the
class kinds, and the unit of the type-name and debug-name texts (netlist/);
"sub_kind" writes the unit of the sub-kind reader, which reads the gate
classes (gates/). Any inconsistency in the table (a bad column, a class, word,
kind or slot held twice, visitor slots with a gap or a pure slot after an empty
one, a name rule on a row without a kind of its own) stops the build with the
offending line.
"""

import os
import re
import sys

COLUMNS = ['class', 'word', 'cast', 'kind', 'slot', 'visit', 'debug', 'type', 'sub_kind']
CLASS_RE = re.compile(r'^GNX_KELT_[A-Z0-9_]+$')
WORD_RE = re.compile(r'^[a-z0-9_]+$')
KIND_RE = re.compile(r'^([A-Z0-9_]+)=(\d+)$')
MEMBER_RE = re.compile(r'^get_[a-z0-9_]+$')
FUNCTION_RE = re.compile(r'^([a-z0-9_]+)\(\)$')


class TableError(Exception):
    pass


def cxx_text(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


class Row:
    def __init__(self, lineno, cols):
        where = f'line {lineno}'
        self.lineno = lineno
        (self.cls, self.word, self.cast, kind, slot, self.visit, self.debug, self.type, self.sub_kind) = cols
        if self.cls == '-':
            self.cls = None
            if self.word != '-' or self.cast != 'none' or slot != '-':
                raise TableError(f'{where}: a node kind without a class has no word, cast or visitor slot')
        else:
            if not CLASS_RE.match(self.cls):
                raise TableError(f'{where}: class "{self.cls}"')
            if not WORD_RE.match(self.word):
                raise TableError(f'{where}: word "{self.word}"')
        if self.cast not in ('plain', 'virtual', 'none'):
            raise TableError(f'{where}: cast "{self.cast}"')
        if kind == 'atom':
            if self.cls is None:
                raise TableError(f'{where}: "atom" needs a class')
            self.kind_name, self.kind_value = None, None
        else:
            m = KIND_RE.match(kind)
            if not m:
                raise TableError(f'{where}: kind "{kind}"')
            self.kind_name, self.kind_value = m.group(1), int(m.group(2))
            if self.kind_value >= 2**31:
                raise TableError(f'{where}: kind value {self.kind_value}')
        if slot == '-':
            self.slot = None
            if self.visit != '-':
                raise TableError(f'{where}: "{self.visit}" without a visitor slot')
        else:
            if not slot.isdigit():
                raise TableError(f'{where}: slot "{slot}"')
            self.slot = int(slot)
            if self.visit not in ('pure', 'empty'):
                raise TableError(f'{where}: visit "{self.visit}"')
        if self.kind_name is None and (self.debug, self.type, self.sub_kind) != ('-', '-', '-'):
            raise TableError(f'{where}: names and sub-kinds belong to a row with a kind of its own')
        self.debug_rule = self.parse_debug(where)
        self.type_rule = self.parse_type(where)
        self.sub_kind_rule = self.parse_sub_kind(where)

    def parse_debug(self, where):
        if self.debug == '-':
            return None
        if self.debug.startswith('='):
            if len(self.debug) == 1:
                raise TableError(f'{where}: empty debug code')
            return ('fixed', self.debug[1:])
        if self.debug.startswith('sub '):
            return ('sub', [t or None for t in self.debug[4:].split('|')])
        raise TableError(f'{where}: debug "{self.debug}"')

    def parse_type(self, where):
        t = self.type
        if t == '-':
            return None
        if t == 'atom':
            return ('atom',)
        if t.startswith('='):
            return ('fixed', t[1:])
        for form in ('pick', 'suffix', 'suffix!'):
            if t.startswith(form + ' '):
                parts = t[len(form) + 1:].split('|')
                if len(parts) < 2 or (form != 'pick' and not parts[0]):
                    raise TableError(f'{where}: type "{t}" has no texts')
                return (form, parts[0], [p or None for p in parts[1:]])
        raise TableError(f'{where}: type "{t}"')

    def parse_sub_kind(self, where):
        s = self.sub_kind
        if s == '-':
            return None
        if self.cls is None:
            raise TableError(f'{where}: a sub-kind needs a class')
        if MEMBER_RE.match(s):
            return ('member', s)
        m = FUNCTION_RE.match(s)
        if m:
            return ('function', m.group(1))
        raise TableError(f'{where}: sub_kind "{s}"')


def read_table(path):
    rows = []
    header_seen = False
    with open(path, encoding='utf-8') as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cols = line.split('\t')
            if not header_seen:
                if cols != COLUMNS:
                    raise TableError(f'line {lineno}: the header must be {" ".join(COLUMNS)}')
                header_seen = True
                continue
            if len(cols) != len(COLUMNS):
                raise TableError(f'line {lineno}: {len(cols)} columns, {len(COLUMNS)} expected')
            rows.append(Row(lineno, cols))
    if not rows:
        raise TableError('the table has no rows')
    check_unique(rows, lambda r: r.cls, 'class')
    check_unique(rows, lambda r: r.word if r.cls else None, 'word')
    check_unique(rows, lambda r: r.kind_name, 'kind name')
    check_unique(rows, lambda r: r.kind_value, 'kind value')
    check_unique(rows, lambda r: r.slot, 'visitor slot')
    slotted = sorted((r for r in rows if r.slot is not None), key=lambda r: r.slot)
    for expected, row in enumerate(slotted):
        if row.slot != expected:
            raise TableError(f'line {row.lineno}: visitor slot {row.slot}, slot {expected} is missing')
    seen_empty = None
    for row in slotted:
        if row.visit == 'empty':
            seen_empty = seen_empty or row
        elif seen_empty:
            raise TableError(f'line {row.lineno}: pure slot {row.slot} after the empty slot {seen_empty.slot}')
    return rows


def check_unique(rows, key, what):
    seen = {}
    for row in rows:
        k = key(row)
        if k is None:
            continue
        if k in seen:
            raise TableError(f'line {row.lineno}: {what} "{k}" is also on line {seen[k]}')
        seen[k] = row.lineno


def list_macro(name, rows):
    body = ''.join(f' \\\n    X({r.cls}, {r.word})' for r in rows)
    return f'#define {name}(X){body}\n'


def write(path, text):
    # In a fresh build tree this generator may run before any other has made the folder.
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def header(rows):
    out = ['// Generated from gnx_kelt_node_classes.tsv by gnx_kelt_node_classes_gen.py; do not edit.',
           '#pragma once', '', '#include <cstdint>', '']
    out += [f'class {r.cls};' for r in rows if r.cls]
    out += ['', '// Node kind of a GNX_KELT_NODE, fixed by its class. Values not listed here',
            '// belong to further atom classes, which set their own kinds.',
            'enum GNX_KELT_TYPE : std::int32_t', '{']
    for r in sorted((r for r in rows if r.kind_name), key=lambda r: r.kind_value):
        out.append(f'    GNX_KELT_TYPE_{r.kind_name} = {r.kind_value},')
    out += ['};', '']
    out.append('// The classes the node base casts to, X(class, word): declared casts, defined')
    out.append('// by each class\'s unit; then the casts that are virtual operations of the')
    out.append('// node base, in slot order.')
    out.append(list_macro('GNX_KELT_NODE_CAST_LIST', [r for r in rows if r.cast == 'plain']))
    out.append(list_macro('GNX_KELT_NODE_VIRTUAL_CAST_LIST', [r for r in rows if r.cast == 'virtual']))
    slotted = sorted((r for r in rows if r.slot is not None), key=lambda r: r.slot)
    out.append('// The visitor\'s operations in slot order, X(class, word): those every visitor')
    out.append('// implements, then those that do nothing unless overridden.')
    out.append(list_macro('GNX_KELT_VISITOR_PURE_LIST', [r for r in slotted if r.visit == 'pure']))
    out.append(list_macro('GNX_KELT_VISITOR_EMPTY_LIST', [r for r in slotted if r.visit == 'empty']))
    out += ['// The node kind of a class that has one of its own (the checked casts test it;',
            '// a class whose subclasses have other kinds answers only for its own kind).',
            'template <class CLASS>', 'struct GNX_KELT_NODE_CLASS_KIND;']
    for r in rows:
        if r.cls and r.kind_name:
            out.append(f'template <> struct GNX_KELT_NODE_CLASS_KIND<{r.cls}> '
                       f'{{ static constexpr GNX_KELT_TYPE value = GNX_KELT_TYPE_{r.kind_name}; }};')
    out += ['', '// One entry per class of the table: its kind (-1: its atom type decides) and',
            '// its visitor slot (-1: never visited).',
            'struct GNX_KELT_NODE_CLASS_INFO', '{', '    const char* class_name;', '    const char* word;',
            '    int kind;', '    int visitor_slot;', '    bool visitor_pure;', '};',
            'inline constexpr GNX_KELT_NODE_CLASS_INFO GNX_KELT_NODE_CLASSES[] = {']
    for r in rows:
        if r.cls:
            kind = -1 if r.kind_value is None else r.kind_value
            slot = -1 if r.slot is None else r.slot
            pure = 'true' if r.visit == 'pure' else 'false'
            out.append(f'    {{"{r.cls}", "{r.word}", {kind}, {slot}, {pure}}},')
    out += ['};', '']
    return '\n'.join(out)


def text_array(name, texts, form='{}'):
    items = ', '.join('nullptr' if t is None else cxx_text(form.format(t)) for t in texts)
    return f'static const char* const {name}[] = {{{items}}};'


def names_unit(rows):
    out = ['// Generated from gnx_kelt_node_classes.tsv by gnx_kelt_node_classes_gen.py; do not edit.',
           '// The type-name and debug-name texts by node kind and sub-kind.', '',
           '#include "gnx_kelt_assert.h"', '#include "gnx_kelt_names.h"', '', '#include <cstddef>',
           '#include <string>', '', 'namespace {', '', 'template <std::size_t N>',
           'const char* pick(const char* const (&table)[N], const int* index)', '{',
           '    return (index != nullptr && *index >= 0 && std::size_t(*index) < N) ? table[*index] : nullptr;', '}',
           '', '}  // namespace', '',
           'const char* gnx_kelt_debug_name_code(GNX_KELT_TYPE kind, const int* sub_kind)', '{',
           '    switch (kind) {']
    for r in rows:
        rule = r.debug_rule
        if rule is None:
            continue
        case = f'    case GNX_KELT_TYPE_{r.kind_name}:'
        if rule[0] == 'fixed':
            out.append(f'{case} return {cxx_text(rule[1])};')
        else:
            out += [f'{case} {{', f'        {text_array("CODES", rule[1])}',
                    '        return pick(CODES, sub_kind);', '    }']
    out += ['    default: return nullptr;', '    }', '}', '',
            'std::string gnx_kelt_type_name_text(GNX_KELT_TYPE kind, const int* sub_kind, bool is_wysiwyg,',
            '                                    const std::string* atom_type_name)', '{',
            '    switch (kind) {']
    for r in rows:
        rule = r.type_rule
        if rule is None:
            continue
        case = f'    case GNX_KELT_TYPE_{r.kind_name}:'
        if rule[0] == 'fixed':
            out.append(f'{case} return {cxx_text(rule[1])};')
        elif rule[0] == 'atom':
            out.append(f'{case} return atom_type_name ? *atom_type_name : std::string("OTHER");')
        elif rule[0] == 'pick':
            out += [f'{case} {{', f'        {text_array("TEXTS", rule[2])}',
                    '        const char* text = pick(TEXTS, sub_kind);',
                    f'        return text ? text : {cxx_text(rule[1])};', '    }']
        else:
            base = cxx_text(rule[1])
            out += [f'{case} {{', f'        {text_array("SUFFIXES", rule[2], " ({})")}',
                    '        const char* suffix = pick(SUFFIXES, sub_kind);']
            if rule[0] == 'suffix!':
                out.append('        if (sub_kind != nullptr && suffix == nullptr) '
                           f'GNX_KELT_INTERNAL_ERROR({cxx_text("Unsupported " + rule[1] + " type!")});')
            out += [f'        return suffix ? std::string({base}) + suffix : std::string({base});', '    }']
    out += ['    default: return is_wysiwyg && atom_type_name ? *atom_type_name : std::string("OTHER");', '    }',
            '}', '']
    return '\n'.join(out)


def class_header(cls):
    return cls.lower() + '.h'


def sub_kind_unit(rows):
    readers = [r for r in rows if r.sub_kind_rule]
    includes = sorted({class_header(r.cls) for r in readers if r.sub_kind_rule[0] == 'member'})
    if any(r.sub_kind_rule[0] == 'function' for r in readers):
        includes.append('gnx_kelt_gate_common.h')
    out = ['// Generated from gnx_kelt_node_classes.tsv by gnx_kelt_node_classes_gen.py; do not edit.',
           '// The sub-kinds that the printable node texts read of the node classes.', '']
    out += [f'#include "{h}"' for h in includes + ['gnx_kelt_names.h']]
    out += ['', 'bool gnx_kelt_get_node_sub_kind(const GNX_KELT_NODE* node, int& sub_kind)', '{',
            '    if (node == nullptr) return false;', '    switch (node->get_kelt_type()) {']
    for r in readers:
        kind, reader = r.sub_kind_rule
        case = f'    case GNX_KELT_TYPE_{r.kind_name}:'
        if kind == 'member':
            out += [case, f'        if (const auto* typed = dynamic_cast<const {r.cls}*>(node)) {{',
                    f'            sub_kind = int(typed->{reader}());', '            return true;', '        }',
                    '        return false;']
        else:
            out += [case + ' {', f'        const int value = {reader}(node);', '        if (value < 0) return false;',
                    '        sub_kind = value;', '        return true;', '    }']
    out += ['    default: return false;', '    }', '}', '']
    return '\n'.join(out)


def main(argv):
    try:
        if len(argv) == 5 and argv[2] == 'names':
            rows = read_table(argv[1])
            write(argv[3], header(rows))
            write(argv[4], names_unit(rows))
        elif len(argv) == 4 and argv[2] == 'sub_kind':
            rows = read_table(argv[1])
            write(argv[3], sub_kind_unit(rows))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except TableError as e:
        print(f'{argv[1]}: {e}', file=sys.stderr)
        return 1
    except OSError as e:
        print(f'gnx_kelt_node_classes_gen.py: {e}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
