# Reads a message file of velmora_gnx back through the program's Tcl package and
# prints its counts: info, extra info, warning, critical warning, error.
#   velmora_gnx -t read_messages.tcl <message file>
load {} Dbm
set counts [::velmora::database_manager::read_message_file -get_message_count [lindex $argv 0]]
puts "package ::velmora::database_manager [package present ::velmora::database_manager]"
puts "messages of [file tail [lindex $argv 0]]: [lindex $counts 0] info, [lindex $counts 1] extra info,\
[lindex $counts 2] warning, [lindex $counts 3] critical warning, [lindex $counts 4] error"
