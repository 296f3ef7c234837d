# Exports the compiled design of a revision to <project dir>/export/<revision>.vdx.
source [file join [file dirname [info script]] tarn_common.tcl]
set opts [tarn_parse_args $argv]
lassign [tarn_project $opts] dir name
set revision [tarn_revision $opts $name]
set chip [file join $dir db latest chip.txt]
if {[tarn_file_type $chip] eq ""} {
    error "revision $revision has no compiled database; compile it first"
}
set out [file join $dir export $revision.vdx]
tarn_write_file $out "revision = $revision\n[tarn_read_file $chip]"
puts "Exported design of revision $revision to $out"
