#pragma once
// The port symbol of an input or output port type, as the terminals keep it.
//
// Interning a symbol takes a lock and a hash of its text; terminals are typed
// far more often than there are port types, so each type is interned once.
// The unknown port type (dsym_get_max_enum) is cached like the others.

#include <orvo_devsymbols/dsym_port_types.h>

#include <cstddef>
#include <vector>

template <typename PORT_TYPE>
auto gnx_kelt_port_symbol(PORT_TYPE type) -> decltype(dsym_enum_to_symbol(type))
{
    using SYMBOL = decltype(dsym_enum_to_symbol(type));
    static std::vector<SYMBOL> cache(std::size_t(dsym_get_max_enum<PORT_TYPE>()) + 1);
    const auto index = std::size_t(type);
    if (type < 0 || index >= cache.size()) return dsym_enum_to_symbol(type);
    if (cache[index].is_null()) cache[index] = dsym_enum_to_symbol(type);
    return cache[index];
}
