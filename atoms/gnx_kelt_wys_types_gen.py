#!/usr/bin/env python3
"""Generates the atom-type tables of the atom base class from the atom-type tables.

The enumeration itself (GNX_WYSIWYG_TYPE) and the type names belong to the
device-symbol library, generated from the same atom_types.tsv; this script
reads that table with the library's own reader and adds what the atoms need,
from the tables beside it: the ordered-port counts of each type
(atom_port_counts.tsv), the node kind of the types whose kind is fixed
(atom_node_kinds.tsv), the type predicates (atom_predicates.tsv and
atom_predicate_exceptions.tsv), and the atom visitor's operation slots. Every
table is checked (unknown type or predicate, duplicate row, missing row); a
fault ends the script with the table's file and line.

    gnx_kelt_wys_types_gen.py DSYM_TABLES_PY ATOM_TYPES_TSV PORT_COUNTS_TSV NODE_KINDS_TSV
                              PREDICATES_TSV PREDICATE_EXCEPTIONS_TSV OUT_HEADER OUT_SOURCE
"""

import importlib.util
import os
import sys

# is_<X> holds for the types named <family>_<X> or tovrenv_bcm_<X> (the naming
# rule of atom_predicates.tsv).
PREDICATE_FAMILIES = ["tovrenv", "ambrel", "sorvane", "grelith", "syn", "boundary"]

# Values from here are earlier-family types, which atom_types.tsv does not name.
FIRST_EARLIER_FAMILY_TYPE = 10000


class GenError(Exception):
    pass


def load_reader(path):
    module_def = importlib.util.spec_from_file_location("dsym_tables", path)
    module = importlib.util.module_from_spec(module_def)
    module_def.loader.exec_module(module)
    return module


class KeyedRows:
    """Rows by key, each key once; a second row for a key is an error naming both lines."""

    def __init__(self, path):
        self.path = path
        self.lines = {}

    def add(self, line, key, what):
        if key in self.lines:
            raise GenError(f"{self.path}:{line}: duplicate row for {what} (first on line {self.lines[key]})")
        self.lines[key] = line


def current_type(path, line, text, numbers):
    if text not in numbers:
        raise GenError(f"{path}:{line}: unknown type {text!r}")
    return numbers[text]


def count(path, line, text):
    if not text.isdigit():
        raise GenError(f"{path}:{line}: bad port count {text!r}")
    return int(text)


def port_counts(tables, path, numbers):
    """{type: (inputs, outputs)} of the types with fixed counts."""
    counts = {}
    rows = KeyedRows(path)
    for line, (name, inputs, outputs) in tables.read_rows(path, ["type", "inputs", "outputs"]):
        t = current_type(path, line, name, numbers)
        rows.add(line, t, f"type {name}")
        if (inputs == "-") != (outputs == "-"):
            raise GenError(f"{path}:{line}: give both counts of type {name} or neither")
        if inputs != "-":
            counts[t] = (count(path, line, inputs), count(path, line, outputs))
    missing = sorted(set(numbers.values()) - set(rows.lines))
    if missing:
        by_number = {n: name for name, n in numbers.items()}
        raise GenError(f"{path}: no row for type {by_number[missing[0]]} (every current type needs one)")
    return counts


def node_kinds(tables, path, numbers):
    """{type: kind}; types are current ones by name or earlier-family ones by number."""
    kinds = {}
    rows = KeyedRows(path)
    for line, (name, kind) in tables.read_rows(path, ["type", "kind"]):
        if name.isdigit() and int(name) >= FIRST_EARLIER_FAMILY_TYPE:
            t = int(name)
        else:
            t = current_type(path, line, name, numbers)
        rows.add(line, t, f"type {name}")
        if not kind.isdigit():
            raise GenError(f"{path}:{line}: bad node kind {kind!r}")
        kinds[t] = int(kind)
    return kinds


def predicates(tables, path, exceptions_path, numbers):
    """[(word, sorted types)] in declaration order."""
    names = []
    declared = KeyedRows(path)
    for line, (word,) in tables.read_rows(path, ["predicate"]):
        if not word or not word.replace("_", "").isalnum() or word != word.lower():
            raise GenError(f"{path}:{line}: bad predicate word {word!r}")
        declared.add(line, word, f"predicate {word}")
        names.append(word)

    listed = {}
    pairs = KeyedRows(exceptions_path)
    for line, (word, name) in tables.read_rows(exceptions_path, ["predicate", "type"]):
        if word not in declared.lines:
            raise GenError(f"{exceptions_path}:{line}: unknown predicate {word!r}")
        t = current_type(exceptions_path, line, name, numbers)
        pairs.add(line, (word, t), f"predicate {word} and type {name}")
        listed.setdefault(word, []).append(t)

    result = []
    for x in names:
        if x in listed:
            types = sorted(listed[x])
        else:
            wanted = [f"{family}_{x}" for family in PREDICATE_FAMILIES] + [f"tovrenv_bcm_{x}"]
            types = sorted(numbers[w] for w in wanted if w in numbers)
        if not types:
            raise GenError(f"{path}:{declared.lines[x]}: predicate is_{x} holds for no type")
        result.append((x, types))
    return result


GENERATED = "// Generated by gnx_kelt_wys_types_gen.py from atom_types.tsv; do not edit.\n"


def header(rows, preds):
    out = [GENERATED, "#pragma once\n\n#include <cstdint>\n\n"]
    out.append(f"inline constexpr int GNX_KELT_WYS_NUM_PREDICATES = {len(preds)};\n\n")
    out.append("// X(word) for each type predicate is_<word>, in declaration order.\n")
    out.append("#define GNX_KELT_WYS_PREDICATE_LIST(X) \\\n")
    out.append(" \\\n".join(f"    X({x})" for x, _ in preds) + "\n\n")
    out.append("// X(type, name) for each current atom type: the atom visitor's operation slots.\n")
    out.append("#define GNX_KELT_WYS_VISIT_LIST(X) \\\n")
    out.append(" \\\n".join(f"    X({number}, {name})" for number, _, name in rows) + "\n\n")
    out.append("""// The type predicates on a type value; false outside the current types.
#define GNX_KELT_WYS_DECLARE_TYPE_PREDICATE(WORD) bool gnx_kelt_wys_is_##WORD(int type);
GNX_KELT_WYS_PREDICATE_LIST(GNX_KELT_WYS_DECLARE_TYPE_PREDICATE)
#undef GNX_KELT_WYS_DECLARE_TYPE_PREDICATE

// Every predicate by name, in declaration order.
struct GNX_KELT_WYS_PREDICATE_ENTRY
{
    const char* word;
    bool (*holds)(int type);
};
extern const GNX_KELT_WYS_PREDICATE_ENTRY g_gnx_kelt_wys_predicates[GNX_KELT_WYS_NUM_PREDICATES];

// Where the ordered-port counts of a type come from.
enum GNX_KELT_WYS_COUNT_SOURCE : std::int32_t
{
    GNX_KELT_WYS_COUNTS_FIXED = 0,       // the counts were written
    GNX_KELT_WYS_COUNTS_DEFINITION = 1,  // ask the atom definition of the type
    GNX_KELT_WYS_COUNTS_NONE = 2,        // not a type with counts
};
GNX_KELT_WYS_COUNT_SOURCE gnx_kelt_wys_count_source(int type, unsigned& inputs, unsigned& outputs);

// The node kind of a type, or -1 when the atom definitions decide it.
int gnx_kelt_wys_table_node_kind(int type);
""")
    return "".join(out)


def case_lines(types):
    return "".join(f"    case {t}:\n" for t in types)


def source(rows, preds, counts, kinds, header_name):
    out = [GENERATED, f'#include "{header_name}"\n\n']
    for x, types in preds:
        out.append(f"bool gnx_kelt_wys_is_{x}(int type)\n{{\n    switch (type) {{\n")
        out.append(case_lines(types))
        out.append("        return true;\n    default:\n        return false;\n    }\n}\n\n")
    out.append("const GNX_KELT_WYS_PREDICATE_ENTRY g_gnx_kelt_wys_predicates[GNX_KELT_WYS_NUM_PREDICATES] = {\n")
    out.extend(f'    {{"{x}", &gnx_kelt_wys_is_{x}}},\n' for x, _ in preds)
    out.append("};\n\n")

    out.append("namespace {\n\n// Per current type: fixed inputs and outputs, or -1 for definition-based counts.\n")
    out.append(f"constexpr std::int16_t s_counts[{len(rows)}][2] = {{\n")
    for number, _, name in rows:
        i, o = counts.get(number, (-1, -1))
        out.append(f"    {{{i}, {o}}},  // {number} {name}\n")
    out.append("};\n\n}  // namespace\n\n")
    out.append(f"""GNX_KELT_WYS_COUNT_SOURCE gnx_kelt_wys_count_source(int type, unsigned& inputs, unsigned& outputs)
{{
    if (type < 0 || type >= {len(rows)}) return GNX_KELT_WYS_COUNTS_NONE;
    if (s_counts[type][0] < 0) return GNX_KELT_WYS_COUNTS_DEFINITION;
    inputs = unsigned(s_counts[type][0]);
    outputs = unsigned(s_counts[type][1]);
    return GNX_KELT_WYS_COUNTS_FIXED;
}}

int gnx_kelt_wys_table_node_kind(int type)
{{
    switch (type) {{
""")
    by_kind = {}
    for t, k in sorted(kinds.items()):
        by_kind.setdefault(k, []).append(t)
    for k in sorted(by_kind):
        out.append(case_lines(by_kind[k]))
        out.append(f"        return {k};\n")
    out.append("    default:\n        return -1;\n    }\n}\n")
    return "".join(out)


def main(argv):
    if len(argv) != 9:
        sys.stderr.write(__doc__)
        return 2
    reader_py, types_tsv, counts_tsv, kinds_tsv, preds_tsv, exceptions_tsv, out_header, out_source = argv[1:]
    reader = load_reader(reader_py)
    try:
        rows = reader.read_atom_types(types_tsv)
        numbers = {name: number for number, _, name in rows}
        counts = port_counts(reader, counts_tsv, numbers)
        kinds = node_kinds(reader, kinds_tsv, numbers)
        preds = predicates(reader, preds_tsv, exceptions_tsv, numbers)
    except (GenError, reader.TableError, OSError) as e:
        sys.stderr.write(f"gnx_kelt_wys_types_gen.py: {e}\n")
        return 1
    reader.write_if_changed(out_header, header(rows, preds))
    reader.write_if_changed(out_source, source(rows, preds, counts, kinds, os.path.basename(out_header)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
