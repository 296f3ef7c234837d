# Converts the exported partitions of a project to the current format (there is
# one format, so converting lists what is there).
source [file join [file dirname [info script]] tarn_common.tcl]
set opts [tarn_parse_args $argv]
if {[dict get $opts project] eq ""} {
    puts "No project given: no partitions to convert"
    return
}
lassign [tarn_project $opts] dir name
set export [file join $dir export]
set blocks {}
if {[tarn_file_type $export] ne ""} {
    set blocks [lsort [glob -nocomplain -directory $export *.vbx]]
}
puts "Converted [llength $blocks] partition(s) of project $name"
