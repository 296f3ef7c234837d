# Back-annotation without a demotion type: reports the device and family
# assignments that a pin and device back-annotation would keep.
source [file join [file dirname [info script]] tarn_common.tcl]
set opts [tarn_parse_args $argv]
lassign [tarn_project $opts] dir name
set revision [tarn_revision $opts $name]
set settings [file join $dir $revision.vsf]
set kept {}
if {[tarn_file_type $settings] ne ""} {
    foreach line [split [tarn_read_file $settings] \n] {
        if {[regexp {^\s*(381|687)\s*=\s*(.*)$} $line -> variable value]} {
            lappend kept "$variable = [string trim $value]"
        }
    }
}
puts "Back-annotation of revision $revision keeps: [join $kept {, }]"
