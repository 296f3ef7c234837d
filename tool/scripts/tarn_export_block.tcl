# Exports a partition (block) of a revision to <project dir>/export/<block>.vbx.
source [file join [file dirname [info script]] tarn_common.tcl]
set opts [tarn_parse_args $argv]
lassign [tarn_project $opts] dir name
set revision [tarn_revision $opts $name]
set block [dict get $opts block_name]
if {$block eq ""} {
    error "no block name was given"
}
set out [file join $dir export $block.vbx]
tarn_write_file $out "revision = $revision\nblock = $block\nflags = [dict get $opts flags]\n"
puts "Exported block $block of revision $revision to $out"
