/*
 * Wraps the port-type text conversions in scoped symbols of the input and output port-type
 * namespaces. Each function here goes through the symbol text functions of dsym_port_types.
 */
#include "orvo_devsymbols/dsym_port_types.h"

VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE> dsym_enum_to_symbol(DB_INPUT_PORT_TYPE port)
{
    return VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>(dsym_enum_to_symbol_text(port));
}

VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE> dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE port)
{
    return VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>(dsym_enum_to_symbol_text(port));
}

bool dsym_symbol_to_enum(const VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>& symbol, DB_INPUT_PORT_TYPE& port)
{
    // A null symbol fails before its text is read, and `port` is left unchanged.
    return !symbol.is_null() && dsym_symbol_text_to_enum(symbol.get_text(), port);
}

bool dsym_symbol_to_enum(const VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>& symbol, DB_OUTPUT_PORT_TYPE& port)
{
    return !symbol.is_null() && dsym_symbol_text_to_enum(symbol.get_text(), port);
}
