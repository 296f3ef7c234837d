# Imports a design exported with --export_design into <project dir>/db/import.
source [file join [file dirname [info script]] tarn_common.tcl]
set opts [tarn_parse_args $argv]
lassign [tarn_project $opts] dir name
set revision [tarn_revision $opts $name]
set in [file join $dir export $revision.vdx]
if {[tarn_file_type $in] eq ""} {
    error "no exported design $in to import"
}
tarn_write_file [file join $dir db import $revision.vdx] [tarn_read_file $in]
puts "Imported design of revision $revision from $in"
