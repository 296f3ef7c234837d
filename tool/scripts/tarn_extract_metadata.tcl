# Writes the metadata of the database format this installation reads and writes.
puts "Compiler Database Interface database format 1 (exports: .vdx designs, .vbx blocks)"
