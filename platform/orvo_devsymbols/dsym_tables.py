#!/usr/bin/env python3
"""Readers and the code generator for the device-symbol tables.

atom_types.tsv (number, enumerator, name) is the one table of the current atom
types; earlier_atom_types.tsv (number, enumerator) names the earlier-family
types (from 10000) that the library's classes use; port_types.tsv (direction,
number, enumerator) names the port types that have a name, and its *_UNKNOWN
rows fix the size of each port enumeration.
Other generators import read_atom_types() and read_rows() so that every
consumer reads the tables the same way and sees the same checks.

    dsym_tables.py ATOM_TYPES_TSV EARLIER_ATOM_TYPES_TSV PORT_TYPES_TSV INCLUDE_DIR CPP_OUT
"""

import os
import re
import sys

NUM_CURRENT_ATOM_TYPES = 497
EARLIER_ATOM_TYPES = range(10000, 32768)  # the type is a signed 16-bit value
PORT_TYPE_LIMIT = 65535  # port types are stored in 16 bits
DIRECTIONS = {"in": "DB_IN_", "out": "DB_OUT_"}
NAME_RE = re.compile(r"[a-z][a-z0-9_]*\Z")
ENUMERATOR_RE = re.compile(r"[A-Z][A-Z0-9_]*\Z")


class TableError(Exception):
    pass


def read_rows(path, columns):
    """Yields (line, fields) of a table: '#' lines are comments, the first other line is the header."""
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    header_seen = False
    for line, text in enumerate(lines, start=1):
        if text == "" or text.startswith("#"):
            continue
        fields = text.split("\t")
        if not header_seen:
            if fields != columns:
                raise TableError(f"{path}:{line}: expected the header {'<TAB>'.join(columns)}")
            header_seen = True
            continue
        if len(fields) != len(columns):
            raise TableError(f"{path}:{line}: expected {len(columns)} tab-separated fields")
        yield line, fields
    if not header_seen:
        raise TableError(f"{path}: no header line")


def read_atom_types(path):
    """Returns [(number, enumerator, name)] ordered by number, checked."""
    rows = []
    for line, (num, enumerator, name) in read_rows(path, ["number", "enumerator", "name"]):
        if not num.isdigit():
            raise TableError(f"{path}:{line}: bad number {num!r}")
        if not NAME_RE.match(name):
            raise TableError(f"{path}:{line}: bad name {name!r}")
        if enumerator != f"GNX_{name.upper()}_ENUM":
            raise TableError(f"{path}:{line}: enumerator {enumerator!r} does not follow the name {name!r}")
        rows.append((int(num), enumerator, name))
    if [r[0] for r in rows] != list(range(NUM_CURRENT_ATOM_TYPES)):
        raise TableError(f"{path}: numbers must run 0..{NUM_CURRENT_ATOM_TYPES - 1} in order, once each")
    if len({r[2] for r in rows}) != len(rows):
        raise TableError(f"{path}: duplicate names")
    return rows


def read_earlier_atom_types(path, current_rows):
    """Returns [(number, enumerator)] ordered by number, checked against the current types."""
    rows = []
    for line, (num, enumerator) in read_rows(path, ["number", "enumerator"]):
        if not num.isdigit() or int(num) not in EARLIER_ATOM_TYPES:
            raise TableError(f"{path}:{line}: bad number {num!r}")
        if not ENUMERATOR_RE.match(enumerator) or not enumerator.startswith("GNX_") or not enumerator.endswith("_ENUM"):
            raise TableError(f"{path}:{line}: bad enumerator {enumerator!r}")
        rows.append((int(num), enumerator))
    if len({r[0] for r in rows}) != len(rows):
        raise TableError(f"{path}: duplicate numbers")
    if len({r[1] for r in rows} | {r[1] for r in current_rows}) != len(rows) + len(current_rows):
        raise TableError(f"{path}: an enumerator is given twice or names a current type")
    return sorted(rows)


def placeholder_enumerator(direction, number):
    return f"{DIRECTIONS[direction]}PORT_{number}"


def symbol_text(enumerator):
    """The port symbol text: the enumerator without its DB_ prefix (and direction word), lower case."""
    for prefix in ("DB_IN_", "DB_OUT_", "DB_"):
        if enumerator.startswith(prefix):
            return enumerator[len(prefix):].lower()
    raise TableError(f"port enumerator {enumerator!r} must start with DB_")


def read_port_types(path):
    """Returns {direction: (unknown_value, [(number, enumerator)] without the unknown row)}."""
    named = {d: [] for d in DIRECTIONS}
    unknown = {}
    for line, (direction, num, enumerator) in read_rows(path, ["direction", "number", "enumerator"]):
        if direction not in DIRECTIONS or not num.isdigit() or not ENUMERATOR_RE.match(enumerator):
            raise TableError(f"{path}:{line}: bad row")
        if enumerator == f"{DIRECTIONS[direction]}UNKNOWN":
            unknown[direction] = int(num)
        else:
            named[direction].append((int(num), enumerator))
    result = {}
    for direction, rows in named.items():
        if direction not in unknown:
            raise TableError(f"{path}: no {DIRECTIONS[direction]}UNKNOWN row")
        size = unknown[direction]
        if size > PORT_TYPE_LIMIT:
            raise TableError(f"{path}: {direction} port types do not fit in 16 bits")
        numbers = [n for n, _ in rows]
        names = [e for _, e in rows]
        if len(set(numbers)) != len(numbers) or len(set(names)) != len(names):
            raise TableError(f"{path}: duplicate {direction} port number or enumerator")
        if any(n >= size for n in numbers):
            raise TableError(f"{path}: {direction} port numbers must lie below the unknown value {size}")
        placeholder = re.compile(re.escape(DIRECTIONS[direction]) + r"PORT_\d+\Z")
        if any(placeholder.match(e) for e in names):
            raise TableError(f"{path}: enumerators of the form {DIRECTIONS[direction]}PORT_<n> are reserved")
        symbols = [symbol_text(e) for e in names] + ["unknown"]
        reserved = re.compile(r"port_\d+\Z")
        if len(set(symbols)) != len(symbols) or any(reserved.match(s) for s in symbols):
            raise TableError(f"{path}: {direction} port symbol texts collide")
        result[direction] = (size, sorted(rows))
    return result


def write_if_changed(path, text):
    """Writes `text` to `path` unless it already holds it (keeps builds incremental)."""
    try:
        with open(path, encoding="ascii") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write(text)
    os.replace(tmp, path)


GENERATED = "// Generated by dsym_tables.py from {src}; do not edit.\n"


def atom_types_header(rows, earlier_rows):
    out = [GENERATED.format(src="atom_types.tsv and earlier_atom_types.tsv"),
           "#pragma once\n\n#include <cstdint>\n\n"]
    out.append("// Atom types. 0 .. DSYM_NUM_CURRENT_WYSIWYG_TYPES-1 are the current types; values\n"
               "// from 10000 are earlier-family types, which this enumeration does not name.\n")
    out.append("enum GNX_WYSIWYG_TYPE : std::int16_t\n{\n")
    for number, enumerator, _ in rows:
        out.append(f"    {enumerator} = {number},\n")
    out.append("};\n\n")
    out.append(f"inline constexpr int DSYM_NUM_CURRENT_WYSIWYG_TYPES = {len(rows)};\n\n")
    out.append("// Earlier-family types that the library's classes name.\n")
    for number, enumerator in earlier_rows:
        out.append(f"inline constexpr GNX_WYSIWYG_TYPE {enumerator} = GNX_WYSIWYG_TYPE({number});\n")
    return "".join(out)


def port_types_header(ports):
    out = [GENERATED.format(src="port_types.tsv"), "#pragma once\n\n"]
    for direction, type_name in (("in", "DB_INPUT_PORT_TYPE"), ("out", "DB_OUTPUT_PORT_TYPE")):
        size, rows = ports[direction]
        out.append(f"enum {type_name} : int\n{{\n")
        for number, enumerator in rows:
            out.append(f"    {enumerator} = {number},\n")
        out.append(f"    {DIRECTIONS[direction]}UNKNOWN = {size},\n}};\n\n")
    return "".join(out)


def tables_source(rows, ports):
    out = [GENERATED.format(src="atom_types.tsv and port_types.tsv"),
           '#include "orvo_devsymbols/dsym_tables_auto.h"\n\nnamespace dsym_detail {\n\n']
    out.append(f"const DSYM_ATOM_TYPE_ROW g_atom_types[{len(rows)}] = {{\n")
    for number, enumerator, name in rows:
        out.append(f'    {{{number}, "{enumerator}", "{name}"}},\n')
    out.append("};\n\n")
    for direction, var in (("in", "g_named_input_ports"), ("out", "g_named_output_ports")):
        _, named = ports[direction]
        out.append(f"const DSYM_PORT_ROW {var}[] = {{\n")
        for number, enumerator in named:
            out.append(f'    {{{number}, "{enumerator}", "{symbol_text(enumerator)}"}},\n')
        out.append(f"}};\nconst int {var}_count = {len(named)};\n\n")
    out.append("}  // namespace dsym_detail\n")
    return "".join(out)


TABLES_HEADER = GENERATED.format(src="dsym_tables.py") + """#pragma once
// Row types of the generated tables; private to orvo_devsymbols.

namespace dsym_detail {

struct DSYM_ATOM_TYPE_ROW
{
    int number;
    const char* enumerator;
    const char* name;
};

struct DSYM_PORT_ROW
{
    int number;
    const char* enumerator;
    const char* symbol_text;
};

extern const DSYM_ATOM_TYPE_ROW g_atom_types[];
extern const DSYM_PORT_ROW g_named_input_ports[];
extern const int g_named_input_ports_count;
extern const DSYM_PORT_ROW g_named_output_ports[];
extern const int g_named_output_ports_count;

}  // namespace dsym_detail
"""


def main(argv):
    if len(argv) != 6:
        sys.stderr.write(__doc__)
        return 2
    atom_tsv, earlier_tsv, port_tsv, include_dir, cpp_out = argv[1:]
    try:
        rows = read_atom_types(atom_tsv)
        earlier_rows = read_earlier_atom_types(earlier_tsv, rows)
        ports = read_port_types(port_tsv)
    except TableError as e:
        sys.stderr.write(f"dsym_tables.py: {e}\n")
        return 1
    inc = os.path.join(include_dir, "orvo_devsymbols")
    write_if_changed(os.path.join(inc, "dsym_atom_types_auto.h"), atom_types_header(rows, earlier_rows))
    write_if_changed(os.path.join(inc, "dsym_port_types_auto.h"), port_types_header(ports))
    write_if_changed(os.path.join(inc, "dsym_tables_auto.h"), TABLES_HEADER)
    write_if_changed(cpp_out, tables_source(rows, ports))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
