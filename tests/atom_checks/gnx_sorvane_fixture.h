#pragma once
// Eight-input logic cells (type 97) for the LUT-mask sweep tests, on the
// six-input cells' fixture: every port present, the port map named.

#include "gnx_lcell_fixture.h"
#include "gnx_lcell_evaluator.h"

#include "gnx_kelt_sorvane_lcell_sweep.h"

#include <orvo_switches/sw_switches.h>

#include <cstdio>

// The data input (0 = A .. 6 = G) read at index 0 to 4 of an extended half
// (half 0: A, B, C, D, E; half 1: A, B, F, G, E).
inline unsigned half_reads(unsigned half, unsigned index)
{
    static const unsigned READS[2][5] = {{0, 1, 2, 3, 4}, {0, 1, 5, 6, 4}};
    return READS[half][index];
}
// An extended mask made independent of data input k in each half that reads it.
inline std::uint64_t extended_mask_free_of(std::uint64_t mask, unsigned k)
{
    for (unsigned h = 0; h < 2; ++h) {
        GNX_LUTMASK half(5, std::uint32_t(mask >> (32 * h)));
        for (unsigned index = 0; index < 5; ++index)
            if (half_reads(h, index) == k) gnx_kelt_lcell::absorb_constant(half, index, false);
        mask = (mask & ~(std::uint64_t{0xFFFFFFFF} << (32 * h))) | (half.get_value() << (32 * h));
    }
    return mask;
}

class SorvaneFixture : public LcellFixture
{
protected:
    static constexpr int SORVANE = 97;
    static inline const std::vector<int> SORVANE_INPUTS = {12, 13, 14, 15, 16, 17, 18, 19, 2};

    // The six-input cells' named ports (A to H, carry and share chains) serve type 97.
    void SetUp() override
    {
        LcellFixture::SetUp();
        const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(GNX_WYSIWYG_TYPE(LCELL), DEV_PHYS_IMPL_DEFAULT);
        const std::int32_t size = WYS_INFO::get_port_map_size(GNX_WYSIWYG_TYPE(LCELL), DEV_PHYS_IMPL_DEFAULT);
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(SORVANE), std::vector<WYS_PORT_MAP_ROW>(rows, rows + size));
    }

    // A type-97 cell with these mode bits and sweep level (extended: mode bit 120).
    GNX_KELT_WYSIWYG* sorvane(std::uint64_t mask, bool extended = false, unsigned level = 2)
    {
        GNX_KELT_WYSIWYG* c = loaded(SORVANE, SORVANE_INPUTS, ALL_OUTPUTS);
        c->update_debug_number();
        c->set_lut_mask(mask);
        if (extended) c->set_mode(gnx_kelt_lcell::MODE_EXTENDED_LUT);
        c->set_sweep_level(level);
        return c;
    }
    // A fresh driver node (its output 0 is the signal).
    GNX_KELT_WYSIWYG* driver() { return loaded(3, {}, {9}); }

    static void set_switch(const char* name, bool on)
    {
        sw_set_bool(name, on);
        sw_rerun_load_time_reads();
        sw_clear_first_use_caches();
    }
    // A debug line of a step: format with the cell's debug name and number.
    static std::string step_line(const char* format, const GNX_KELT_WYSIWYG* c)
    {
        char text[300];
        std::snprintf(text, sizeof text, format, c->get_debug_name().c_str(), int(c->get_debug_number()));
        return text;
    }
    static std::string masks_line(std::uint64_t old_mask, std::uint64_t new_mask)
    {
        return "    old lutmask: " + mask_text(old_mask) + ", new lutmask: " + mask_text(new_mask);
    }
};
