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
// whether port A writes, and whether connectivity is checked at all.
struct LUTRAM_PORTS
{
    std::uint32_t data_in_terms;
    std::uint32_t address_a_terms;
    std::uint32_t address_b_terms;
    bool writes;
    bool connectivity;
};

// Checks the feed-through mode, the logical RAM name, depth, width, first and
// last address, data width, first bit and address width (beyond
// `address_line_limit`, when there is one, is too many address lines), and
// the range's fit to port B; reports each violation at `name`.
LUTRAM_GEOMETRY check_lutram_geometry(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                                      const LUTRAM_PORTS& ports, std::optional<std::uint32_t> address_line_limit);

// Checks the port B output register's clock and clear against clk1 and clr;
// with `sclear_needs_clr` the synchronous clear also needs clr.
void check_lutram_output_register(const REPORTER& report, const GNX_KELT_WYSIWYG* atom, const std::string& name,
                                  bool sclear_needs_clr);

}  // namespace gnx_kelt_legality
