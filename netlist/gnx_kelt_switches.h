#pragma once
// Process-wide configuration answers of the netlist core that are cached.

// Whether cloned outputs (and cloned netlists) copy string names: the switch
// "zofx_clone_netlists" (default on), else "vlix_clone_generic_netlists"
// (default off), read on first use and held for the process. Every cloning
// operation asks here, so the process has one answer.
bool gnx_kelt_clone_string_names();

// Reads the terminals' dirty-marking switch "gnx_mark_dirty_kelt"; run by the
// library's load routine (persist/gnx_kelt_load.h), and again by tests.
void gnx_kelt_read_term_switches();
