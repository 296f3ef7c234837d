#!/usr/bin/env bash
# Runs velmora_gnx on a copy of the sample compiled project and shows what it
# does. Each step states the exit code it expects; the script fails when one
# differs.   usage: examples/run.sh <build dir>
set -uo pipefail

build_dir=$(cd "${1:?usage: $0 <build dir>}" && pwd)
tool=$build_dir/bin/velmora_gnx
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/sample" "$work/sample"
project=$work/sample/sample
failures=0

show() {   # description, file below the sample
    echo "   $1 ($2):"
    sed -e 's/^/     /' -e "s|$work/||g" "$work/sample/$2"
}

step() {   # expected exit code, description, arguments...
    local expected=$1 what=$2; shift 2
    echo
    echo "== $what"
    echo "\$ velmora_gnx $*" | sed "s|$work/||g"
    "$tool" "$@" 2>&1 | sed "s|$work/||g"
    local rc=${PIPESTATUS[0]}
    echo "-> exit code $rc"
    if [ "$rc" -ne "$expected" ]; then
        echo "   (expected $expected)"
        failures=$((failures + 1))
    fi
}

step 0 "The options" --help
step 1 "A project without an option" "$project"
step 0 "Back-annotation of routing: the design is loaded, device and family are checked" \
    "$project" --back_annotate=routing
step 1 "An unknown demotion type" "$project" --back_annotate=pins
step 0 "Export of the compiled design (an internal Tcl script)" "$project" --export_design
step 0 "Export of a partition, named by the option's value" "$project" --export_partition=ram_block
step 0 "Import of that partition" "$project" --import_block ram_block

step 0 "Update of the memory initialization files: every memory atom takes its file, the design is committed" \
    "$project" --update_mif
show "contents of the memory atoms" db/latest/memory_contents.txt
show "the files, stamped with the time and their MD5 digest" db/latest/sources.txt
show "commits" db/latest/commit.log

sed -i 's/1 : 11;/1 : 5A;/' "$work/sample/ram_init.mif"
step 0 "The RAM's file was edited: the new word 1 reaches both atoms that use it" "$project" --update_mif
show "contents of the memory atoms" db/latest/memory_contents.txt

sed -i '/^END;/d' "$work/sample/ram_init.mif"
step 1 "A truncated file: an error naming file and line, and nothing is committed" "$project" --update_mif
show "commits (still two)" db/latest/commit.log

step 0 "The run's messages, read back through the program's Tcl package" \
    -t "$here/read_messages.tcl" "$work/sample/sample.velmora_gnx.vlmsg"

printf '381 = Ambrel\n687 = AUTO\n' > "$work/sample/sample.vsf"
step 1 "The settings now name another family than the compiled one" "$project" --back_annotate=pin_device

echo
if [ "$failures" -ne 0 ]; then
    echo "$failures step(s) ended with an unexpected exit code"
    exit 1
fi
echo "All steps ended as expected."
