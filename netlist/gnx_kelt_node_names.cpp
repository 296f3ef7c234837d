// The names of nodes and output terminals are in gnx_kelt_names.cpp.
