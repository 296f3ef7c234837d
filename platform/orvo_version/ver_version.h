#pragma once
// The version of the running software as an index number: databases record the
// index they were written with, and a newer software can tell old from current.

int ver_get_current_version_index_number();
// Test-only: pretend to be another version (0 restores the real index).
void ver_set_current_version_index_for_tests(int index);
