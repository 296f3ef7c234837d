# Imports a partition (block) exported with --export_partition.
source [file join [file dirname [info script]] tarn_common.tcl]
set opts [tarn_parse_args $argv]
lassign [tarn_block $opts] dir name revision block
set in [file join $dir export $block.vbx]
if {[tarn_file_type $in] eq ""} {
    error "no exported block $in to import"
}
tarn_write_file [file join $dir db import $block.vbx] [tarn_read_file $in]
puts "Imported block $block into revision $revision"
