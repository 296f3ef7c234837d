#pragma once
// Run-time loading of shared libraries by base name, and lookup of their
// functions by name.
//
// A base name ("orvo_rules") is resolved only in the installation's library
// folder: the folder this loader library itself was loaded from, which the
// build and the installation fill with the netlist library and the libraries
// it loads (build/lib, <prefix>/lib). The file is lib<base>.so there; the
// current folder and the loader's search paths are never consulted, and a base
// name with a folder part (a slash), a leading dot or any other character than
// letters, digits, '_' and '-' is refused.
//
// Handles stay valid for the process: a library is opened once and never
// closed. A failure returns null and leaves its reason for thr_drl_get_error.
//
// Tests can make the loader refuse a library or a function as if it were
// missing, and read how often each was asked for.

#include <cstddef>
#include <string>

struct THR_DRL_LIBRARY;
using THR_DRL_HANDLE = THR_DRL_LIBRARY*;

// Null when the library cannot be loaded.
THR_DRL_HANDLE thr_drl_load(const char* base_name);
// The function's address in the library; null when there is none (or for a null handle).
void* thr_drl_find_function(THR_DRL_HANDLE handle, const char* function_name);
// The reason of the last failure ("" before any); valid until the next call of the loader.
const char* thr_drl_get_error();

namespace thr_test {
// The folder base names are resolved in.
std::string library_folder();
// Until the next reset, loading `base_name` or finding `function_name` fails as if missing.
void refuse_library(const char* base_name);
void refuse_function(const char* function_name);
// Requests since the last reset, failed ones included.
std::size_t load_count(const char* base_name);
std::size_t find_count(const char* function_name);
// Clears refusals, counts and the last error; loaded libraries stay loaded.
void reset_for_tests();
}  // namespace thr_test
