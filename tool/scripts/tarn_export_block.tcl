# Exports a partition (block) of a revision to <project dir>/export/<block>.vbx.
source [file join [file dirname [info script]] tarn_common.tcl]
set opts [tarn_parse_args $argv]
lassign [tarn_block $opts] dir name revision block
set out [file join $dir export $block.vbx]
tarn_write_file $out "revision = $revision\nblock = $block\nflags = [dict get $opts flags]\n"
puts "Exported block $block of revision $revision to $out"
