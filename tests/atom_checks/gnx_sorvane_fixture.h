#pragma once
// Eight-input logic cells (type 97) for the LUT-mask sweep tests, on the
// six-input cells' fixture: every port present, the port map named.

#include "gnx_lcell_fixture.h"
#include "gnx_lcell_evaluator.h"

#include "gnx_kelt_sorvane_lcell_sweep.h"

#include <orvo_switches/sw_switches.h>

#include <cstdio>

class SorvaneFixture : public LcellFixture
{
protected:
    static constexpr int SORVANE = 97;
    static inline const std::vector<int> SORVANE_INPUTS = {12, 13, 14, 15, 16, 17, 18, 19, 2};

    void SetUp() override
    {
        LcellFixture::SetUp();
        static const char* const INPUT_NAMES[] = {"dataa", "datab", "datac", "datad",
                                                  "datae", "dataf", "datag", "datah"};
        std::vector<WYS_PORT_MAP_ROW> rows;
        for (int k = 0; k < 8; ++k)
            rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(12 + k), 1).set_name(INPUT_NAMES[k]));
        rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(2), 1).set_name("cin"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(0), 1).set_name("cout"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(8), 1).set_name("sumout"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(9), 1).set_name("combout"));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(252), 1).set_name("shareout"));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(SORVANE), rows);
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
