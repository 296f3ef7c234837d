// Split-LUT clip of the two-half logic cell (type 10438): when the cell runs
// split (mode bit 1), the half of the mask that no used output reads is
// blanked, and each quarter's own fourth input is disconnected when the
// quarter does not read it.

#include "gnx_kelt_lcell_sweep_util.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_synth_seed.h"

#include <orvo_switches/sw_switches.h>

using namespace gnx_kelt_lcell;

namespace {

// The once-only closing line; process-wide, cleared only by the test re-run.
bool s_feldric_written = false;
const SW_FIRST_USE_CACHE s_feldric_cache([] { s_feldric_written = false; });

}  // namespace

bool GNX_KELT_WYSIWYG::clip_split_lut_lcell_comb()
{
    bool changed = false;
    if (mode_is_set(MODE_SPLIT_LUT)) {
        const LCELL_TERMS terms(*this);
        if (!is_used(terms.split_out_248) && !is_used(terms.split_out_249) && !is_used(terms.carry_out)) {
            const std::uint64_t blanked = get_lut_mask() & ~std::uint64_t{0xFFFFFFFF};
            if (blanked != get_lut_mask()) {
                set_lut_mask(blanked);
                gnx_kelt_debug_print(2, "Blanked 2nd half of LUTmask");
                changed = true;
            }
            if (is_connected(terms.data_c1)) {
                gnx_kelt_debug_print(2, "Clipped unwanted DATA_C1");
                gnx_kelt_float_iterm(terms.data_c1);
                changed = true;
            }
        }

        // Each quarter with the input at its index 3, in this order.
        struct QUARTER_CLIP
        {
            unsigned quarter;
            GNX_KELT_ITERM* iterm;
            const char* line;
        };
        const QUARTER_CLIP clips[] = {{3, terms.d(), "Clipped indy DATA_D0"},
                                      {2, terms.e(), "Clipped indy DATA_E"},
                                      {1, terms.data_d1, "Clipped indy DATA_D1"},
                                      {0, terms.f(), "Clipped indy DATA_F"}};
        const std::uint64_t mask = get_lut_mask();
        for (const QUARTER_CLIP& clip : clips) {
            if (!GNX_LUTMASK(4, quarter(mask, clip.quarter)).is_independent_of(3) || !is_connected(clip.iterm))
                continue;
            gnx_kelt_debug_print(2, "%s", clip.line);
            gnx_kelt_float_iterm(clip.iterm);
            changed = true;
        }
    }
    if (changed && !s_feldric_written && !gnx_kelt_synthesis_is_running_in_parallel()) {
        gnx_kelt_debug_print(2, "I fixed your nasty Feldric cell.  I should get a gin and tonic");
        s_feldric_written = true;
    }
    return changed;
}
