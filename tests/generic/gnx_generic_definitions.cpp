/*
 * Builds the small generic definition that the tests and the fuzz entry share. register_accessors
 * registers the two dynamic enumerations and returns the parameter accessors. register_definition
 * gets those accessors, adds ports "a", "b" and "y" and, when asked, one parameter of each kind
 * with its default. It then hands the definition to the global registry and returns the pointer
 * the registry gives back.
 */
#include "gnx_generic_definitions.h"

#include <memory>

namespace gnx_generic_test {

ACCESSORS register_accessors()
{
    dyn_enum_register("GENERIC_PARAM", {"BITS", "MODE", "ENABLE", "COUNT", "UNKNOWN"});
    dyn_enum_register("MODE_VALUE", {"OFF", "ON", "AUTO"});
    return {DYN_ENUM("GENERIC_PARAM", "BITS"), DYN_ENUM("GENERIC_PARAM", "MODE"), DYN_ENUM("GENERIC_PARAM", "ENABLE"),
            DYN_ENUM("GENERIC_PARAM", "COUNT"), DYN_ENUM("GENERIC_PARAM", "UNKNOWN")};
}

// The lowest and highest of the 33 bits are set, so a vector that loses either end no longer
// equals these defaults.
ZOL_BOOL_VECTOR default_bits()
{
    ZOL_BOOL_VECTOR bits(33);
    bits.set(0);
    bits.set(32);
    return bits;
}

WYS_GENERIC_DEFINITION* register_definition(const char* name, bool with_params)
{
    const ACCESSORS acc = register_accessors();
    std::unique_ptr<WYS_GENERIC_PARAM_DEFINITIONS> params;
    // Without params the list is still created but left empty, because node creation stops on a
    // null parameter list ("params != 0").
    if (with_params) {
        params = std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>();
        params->add(std::make_unique<WYS_GENERIC_BITVEC_PARAM>(acc.bits, default_bits()));
        params->add(std::make_unique<WYS_GENERIC_ENUM_PARAM>(acc.mode, DYN_ENUM("MODE_VALUE", "ON")));
        params->add(std::make_unique<WYS_GENERIC_BOOL_PARAM>(acc.enable, true));
        params->add(std::make_unique<WYS_GENERIC_UINT_PARAM>(acc.count, 7u));
    } else {
        params = std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>();
    }
    // The definition's ownership moves into the registry, so the returned pointer is the
    // registry's and lives as long as the registry keeps it.
    auto def = std::make_unique<WYS_GENERIC_DEFINITION>(WYS_TYPE_NAME(name), std::move(params));
    def->get_port_definitions()->add_input_port(WYS_PORT_NAME("a"));
    def->get_port_definitions()->add_input_port(WYS_PORT_NAME("b"));
    def->get_port_definitions()->add_output_port(WYS_PORT_NAME("y"));
    return WYS_GENERIC_DEFINITIONS::get_instance()->register_definition(std::move(def));
}

}  // namespace gnx_generic_test
