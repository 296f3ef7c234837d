#pragma once
// GNX_KELT_VLDB_MODEL: the netlist model of the model database. Its type
// string "kelt" is built by the library's load routine, last of all, and
// destroyed first at unload (gnx_kelt_load.h).

#include <string>

class GNX_KELT_VLDB_MODEL
{
public:
    static std::string& s_model_type_string;
};
