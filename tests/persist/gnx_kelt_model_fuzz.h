#pragma once
// The model loader's fuzz entry: the bytes, with their check sum made valid
// so that mutations reach the parser, are written as a model file and read
// through the netlist model handler. A read gives a complete model or none;
// anything else (a crash, a leak, an internal error) ends the process. A
// model that loads goes on as every caller's would: its atoms are checked,
// its netlist prepared, copied and swept in each form, and it is saved and
// read back; an abort, a hang or a leak there is a finding as well. Like a
// library caller, the entry answers atom port positions through an
// installed atom interface (its own for the call, unless one is installed)
// and has an atom definition for every type the model's atoms name.

#include <cstddef>
#include <cstdint>
#include <string>

namespace gnx_model_fuzz {

// The file the entry writes (one per process, in the temporary folder).
const std::string& model_file_path();
// Loads the bytes as a model file and takes a model that loads down the road
// after a load (checks, copy, sweeps, save, reload); always 0. `loaded` tells
// whether a model came back.
int fuzz_one_model(const std::uint8_t* data, std::size_t size, bool* loaded = nullptr);

}  // namespace gnx_model_fuzz
