#pragma once
// Test-only: resets the state of the stand-ins that serve the command-line
// tool (framework records, project settings, design database, atom set-up,
// Tcl package mode, version, installation settings).

namespace vlcu_test {
void reset_for_tests();
}
