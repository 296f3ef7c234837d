#pragma once
// The LUT-RAM rules every family's legality check shares: the mixed-port
// feed-through, the logical RAM's name and geometry against the ports, and
// the output register's clock and clear. Each family's check calls them with
// its own term counts and keeps the rules that differ.

#include "gnx_kelt_wys_legality_toolkit.h"

#include <cstdint>
#include <optional>
#include <string>

namespace gnx_kelt_legality {

// The logical RAM as the parameters give it; an absent one reads 0.
struct LUTRAM_GEOMETRY
{
    std::uint32_t depth = 0;
    std::uint32_t width = 0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint32_t data_width = 0;
    std::uint32_t first_bit = 0;
    std::uint32_t address_width = 0;
};

// What the geometry is checked against: the data-in and address term counts,
// whether port A writes, and whether connectivity is checked at all. The
// last three fields are where families differ; their defaults are the
// current families' rules.
struct LUTRAM_PORTS
{
    std::uint32_t data_in_terms;
    std::uint32_t address_a_terms;
    std::uint32_t address_b_terms;
    bool writes;
    bool connectivity;
    // The depth, last-address and address-width rules count the write-address
    // terms only, none counting as 0. Otherwise a LUT-RAM without them is
    // checked against the read-address terms, and no term skips the rules.
    bool write_address_terms_only = false;
    // The last address must fit the read-address terms even when there are none.
    bool read_address_rule_always = false;
    // Given: a LUT-RAM that is not written compares its data width with these
    // data-out terms ("Port B, DataOut").
    std::optional<std::uint32_t> data_out_terms = std::nullopt;
};

// Checks the feed-through mode, the logical RAM name, depth, width, first and
// last address, data width, first bit and address width (beyond
// `address_line_limit`, when there is one, is too many address lines), and
// the range's fit to port B; reports each violation at `name`.
LUTRAM_GEOMETRY check_lutram_geometry(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                                      const LUTRAM_PORTS& ports, std::optional<std::uint32_t> address_line_limit);

// The byte-enable width (14107 against the used byte enables, counted on the
// `byte_enable_port` terms below the width `counted_against` names; 0 without
// a used byte enable; 14095 when absent with one in use), more than one used
// byte enable (14108) and the byte size (14271 above 1, else 14106 when it
// does not make the data width with the byte-enable width).
void check_lutram_byte_enables(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                               int byte_enable_port, const char* counted_against, std::uint32_t data_width,
                               bool connectivity);

// Checks the port B output register's clock and clear against clk1 and clr;
// with `sclear_needs_clr` the synchronous clear also needs clr.
void check_lutram_output_register(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                                  bool sclear_needs_clr);

}  // namespace gnx_kelt_legality
