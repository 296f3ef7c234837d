#!/usr/bin/env python3
"""Generates the message constructors and the id registration of db_gnx_kelt
from the one catalogue table gnx_kelt_messages.tsv.

    gnx_kelt_messages_gen.py <table.tsv> <out_dir>

Writes <out_dir>/gnx_kelt_messages_auto.h and <out_dir>/gnx_kelt_messages_auto.cpp.
Any inconsistency in the table (duplicate id or symbol, gaps in placeholder
numbers, a placeholder used as text and as number, a fixed value on a text
placeholder, a bad column) stops the build with the offending line.
"""

import os
import re
import sys

SEVERITIES = {'E': ('MSG_E', 'MSG_E', None, 'MSG_POST_TYPE_ERROR'),
              'W': ('MSG_W', 'MSG_W', 'MSG_W_NULL', 'MSG_POST_TYPE_WARNING'),
              'I': ('MSG_I', 'MSG_I', 'MSG_I_NULL', 'MSG_POST_TYPE_INFO')}
SYMBOL_RE = re.compile(r'^[EWI]GNX_KELT_[A-Z0-9_]+$')
PLACEHOLDER_RE = re.compile(r'%(\d+)!([sd])!')
COLUMNS = ['id', 'sev', 'symbol', 'level', 'suppress', 'hpath', 'fixed', 'text']


class TableError(Exception):
    pass


class Row:
    def __init__(self, lineno, cols):
        self.lineno = lineno
        idtext, self.sev, self.symbol, level, self.suppress, hpath, fixed, self.text = cols
        where = f'line {lineno}'
        if self.sev not in SEVERITIES:
            raise TableError(f'{where}: severity "{self.sev}"')
        self.id = None if idtext == '-' else int(idtext)
        if idtext != '-' and (not idtext.isdigit() or not 0 < self.id < 2**32):
            raise TableError(f'{where}: id "{idtext}"')
        if level not in ('0', '1'):
            raise TableError(f'{where}: level "{level}"')
        self.level = int(level)
        if self.suppress not in ('index', 'instance', 'none'):
            raise TableError(f'{where}: suppress "{self.suppress}"')
        if hpath not in ('yes', '-'):
            raise TableError(f'{where}: hpath "{hpath}"')
        self.hpath = hpath == 'yes'
        self.has_text = self.symbol != '-'
        if not self.has_text:
            if self.id is None or self.text != '' or fixed != '-':
                raise TableError(f'{where}: a row without a symbol is a registered id without a text')
            return
        if not SYMBOL_RE.match(self.symbol) or self.symbol[0] != self.sev:
            raise TableError(f'{where}: symbol "{self.symbol}" does not fit severity {self.sev}')
        if self.sev == 'E' and self.suppress != 'none':
            raise TableError(f'{where}: errors are never suppressed')
        if self.id is None and self.suppress != 'none':
            raise TableError(f'{where}: a text without an id is never suppressed')
        if self.hpath and self.suppress != 'instance':
            raise TableError(f'{where}: only per-instance messages carry a hierarchy path')
        if '\t' in self.text or '\n' in self.text:
            raise TableError(f'{where}: control character in the text')
        if self.text.count('%') != len(PLACEHOLDER_RE.findall(self.text)):
            raise TableError(f'{where}: a percent sign that is not a placeholder')
        self.kinds = {}
        for num, kind in PLACEHOLDER_RE.findall(self.text):
            if self.kinds.setdefault(int(num), kind) != kind:
                raise TableError(f'{where}: placeholder %{num} is used as text and as number')
        if self.kinds and sorted(self.kinds) != list(range(1, max(self.kinds) + 1)):
            raise TableError(f'{where}: placeholder numbers have a gap')
        self.fixed = {}
        if fixed != '-':
            for pair in fixed.split(','):
                m = re.match(r'^(\d+)=(-?\d+)$', pair)
                if not m or self.kinds.get(int(m.group(1))) != 'd' or int(m.group(1)) in self.fixed:
                    raise TableError(f'{where}: fixed value "{pair}" is not an integer placeholder')
                self.fixed[int(m.group(1))] = int(m.group(2))

    @property
    def function(self):
        return 'gnx_kelt_new_msg_' + self.sev.lower() + '_' + self.symbol[1:].lower()

    @property
    def format_text(self):
        return self.text + '/' + self.symbol

    def params(self):
        """(declaration, argument expression) per placeholder number, fixed ones without declaration."""
        out = []
        for num in sorted(self.kinds):
            if num in self.fixed:
                out.append((None, str(self.fixed[num])))
            elif self.kinds[num] == 's':
                out.append((f'const std::string& arg{num}', f'arg{num}.c_str()'))
            else:
                out.append((f'int arg{num}', f'arg{num}'))
        return out


def read_table(path):
    rows = []
    header_seen = False
    with open(path, encoding='utf-8', newline='') as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.startswith('#') or line == '':
                continue
            cols = line.split('\t', len(COLUMNS) - 1)
            if not header_seen:
                if cols != COLUMNS:
                    raise TableError(f'line {lineno}: expected the column header {COLUMNS}')
                header_seen = True
                continue
            if len(cols) != len(COLUMNS):
                raise TableError(f'line {lineno}: {len(cols)} columns')
            rows.append(Row(lineno, cols))
    seen_ids, seen_symbols = {}, {}
    for r in rows:
        if r.id is not None:
            if r.id in seen_ids:
                raise TableError(f'line {r.lineno}: duplicate id {r.id} (first on line {seen_ids[r.id]})')
            seen_ids[r.id] = r.lineno
        if r.has_text:
            if r.symbol in seen_symbols:
                raise TableError(f'line {r.lineno}: duplicate symbol {r.symbol} (first on line {seen_symbols[r.symbol]})')
            seen_symbols[r.symbol] = r.lineno
    return rows


def c_string(text):
    out = []
    for ch in text:
        if ch in '"\\':
            out.append('\\' + ch)
        elif ' ' <= ch <= '~':
            out.append(ch)
        else:
            out.append('\\x%02x' % ord(ch))
    return '"' + ''.join(out) + '"'


def return_type(r):
    return SEVERITIES[r.sev][1] + '*'


def declaration(r):
    decls = [d for d, _ in r.params() if d is not None]
    if r.suppress == 'instance':
        decls.insert(0, 'const HDB_INSTANCE_NAME* iname')
    return f'{return_type(r)} {r.function}({", ".join(decls)})'


def body(r):
    real, _, null, _ = SEVERITIES[r.sev]
    args = ''.join(', ' + a for _, a in r.params())
    lines = []
    if r.suppress == 'index':
        lines.append(f'    if (MSG_INDEX::get_default_index().is_suppressed({r.id}u)) return new {null}();')
    elif r.suppress == 'instance':
        lines.append(f'    if (iname != nullptr && HUT_UTIL::is_message_disabled_for_iname(iname, {r.id}u))')
        lines.append(f'        return new {null}();')
    lines.append(f'    {real}* msg = new {real}(nullptr);')
    lines.append(f'    msg->fill_args(k_format_{r.lineno}{args});')
    if r.level:
        lines.append(f'    msg->set_severity_level({r.level});')
    if r.id is not None:
        lines.append(f'    msg->set_id({r.id}u);')
    if r.hpath:
        lines += ['    if (iname != nullptr) {',
                  '        std::string path;',
                  '        iname->get_hpath_to_root(&path);',
                  '        msg->set_hierarchy_path(path);',
                  '    }']
    lines.append('    return msg;')
    return '\n'.join(lines)


def generate(rows, out_dir):
    built = [r for r in rows if r.has_text]
    registered = [r for r in rows if r.id is not None]
    h = ['// Generated from gnx_kelt_messages.tsv by gnx_kelt_messages_gen.py: do not edit.',
         '#pragma once',
         '',
         '#include <orvo_messages/msg_post.h>',
         '',
         '#include <cstddef>',
         '#include <cstdint>',
         '#include <string>',
         '',
         'class HDB_INSTANCE_NAME;',
         '',
         f'inline constexpr std::size_t GNX_KELT_MSG_REGISTERED_ID_COUNT = {len(registered)};',
         f'inline constexpr std::size_t GNX_KELT_MSG_CATALOGUE_SIZE = {len(rows)};',
         '',
         '// One row of the catalogue table, in table order (registration order, then the texts without an id).',
         'struct GNX_KELT_MSG_CATALOGUE_ENTRY',
         '{',
         '    bool has_id;',
         '    std::uint32_t id;',
         "    char severity;          // 'E', 'W' or 'I'",
         '    const char* symbol;     // null for an id registered without a text',
         '    const char* format;     // text + "/" + symbol; null without a text',
         '    int level;              // severity level the constructor sets (1 = critical warning), 0 for none',
         '    bool per_instance;      // takes the instance name first, suppressed per instance, carries its path',
         '    bool index_suppressed;  // the default message index may suppress it',
         '};',
         'const GNX_KELT_MSG_CATALOGUE_ENTRY* gnx_kelt_msg_catalogue();',
         '',
         '// The registration tables handed to the message layer at load.',
         'extern const std::uint32_t gnx_kelt_msg_registered_ids[GNX_KELT_MSG_REGISTERED_ID_COUNT];',
         'extern const MSG_POST_TYPE gnx_kelt_msg_registered_post_types[GNX_KELT_MSG_REGISTERED_ID_COUNT];',
         '',
         '// Constructors: one per text, arguments in placeholder-number order, the caller owns the result.',
         '// Infos and warnings return their null form (same pointer type) when suppressed.']
    for r in built:
        h.append(f'{declaration(r)};')
    h.append('')

    c = ['// Generated from gnx_kelt_messages.tsv by gnx_kelt_messages_gen.py: do not edit.',
         '#include "gnx_kelt_messages_auto.h"',
         '',
         '#include <orvo_hierarchy/hdb_instance_name.h>',
         '#include <orvo_instutil/hut_util.h>',
         '',
         'namespace {',
         '']
    for r in built:
        c.append(f'constexpr const char k_format_{r.lineno}[] = {c_string(r.format_text)};')
    c += ['', 'const GNX_KELT_MSG_CATALOGUE_ENTRY k_catalogue[GNX_KELT_MSG_CATALOGUE_SIZE] = {']
    for r in rows:
        c.append('    {%s, %du, \'%s\', %s, %s, %d, %s, %s},' % (
            'true' if r.id is not None else 'false', r.id or 0, r.sev,
            c_string(r.symbol) if r.has_text else 'nullptr',
            f'k_format_{r.lineno}' if r.has_text else 'nullptr', r.level,
            'true' if r.suppress == 'instance' else 'false',
            'true' if r.suppress == 'index' else 'false'))
    c += ['};', '', '}  // namespace', '',
          'const GNX_KELT_MSG_CATALOGUE_ENTRY* gnx_kelt_msg_catalogue()', '{', '    return k_catalogue;', '}', '',
          'const std::uint32_t gnx_kelt_msg_registered_ids[GNX_KELT_MSG_REGISTERED_ID_COUNT] = {']
    for i in range(0, len(registered), 10):
        c.append('    ' + ' '.join(f'{r.id}u,' for r in registered[i:i + 10]))
    c += ['};', '', 'const MSG_POST_TYPE gnx_kelt_msg_registered_post_types[GNX_KELT_MSG_REGISTERED_ID_COUNT] = {']
    for i in range(0, len(registered), 6):
        c.append('    ' + ' '.join(f'{SEVERITIES[r.sev][3]},' for r in registered[i:i + 6]))
    # The ids are registered by the library's load routine (persist/gnx_kelt_load.cpp).
    c += ['};', '']
    for r in built:
        c += [declaration(r), '{', body(r), '}', '']

    os.makedirs(out_dir, exist_ok=True)
    for name, lines in (('gnx_kelt_messages_auto.h', h), ('gnx_kelt_messages_auto.cpp', c)):
        path = os.path.join(out_dir, name)
        text = '\n'.join(lines) + '\n'
        try:
            with open(path, encoding='utf-8') as f:
                if f.read() == text:
                    continue  # unchanged: keep the time stamp, nothing recompiles
        except OSError:
            pass
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        rows = read_table(argv[1])
    except TableError as e:
        print(f'{argv[1]}: {e}', file=sys.stderr)
        return 1
    generate(rows, argv[2])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
