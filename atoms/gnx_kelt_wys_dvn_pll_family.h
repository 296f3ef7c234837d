#pragma once
// The PLL atom's families and what the typed construction takes from them
// (used by the PLL atom's units only).

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_types.h"

#include <string>
#include <vector>

class GNX_KELT_NODE;
class GNX_KELT_WYSIWYG;
class GNX_KELT_WYSIWYG_DVN_PLL;

#include <cstdint>

namespace gnx_dvn_pll {

enum FAMILY : std::uint8_t { FAMILY_OBRUM, FAMILY_DVN, FAMILY_VARROW, FAMILY_TOLV, FAMILY_BIMRA, FAMILY_PENDRA2 };

struct TYPE_FAMILY
{
    int type;
    FAMILY family;
};

inline constexpr TYPE_FAMILY TYPE_FAMILIES[] = {
    {10079, FAMILY_OBRUM}, {10360, FAMILY_OBRUM}, {10383, FAMILY_OBRUM}, {10306, FAMILY_DVN},
    {10326, FAMILY_VARROW}, {10413, FAMILY_TOLV}, {10501, FAMILY_TOLV},  {10470, FAMILY_BIMRA},
    {10485, FAMILY_PENDRA2},
};

// The family of a PLL type; false for any other type.
inline bool family_of(GNX_WYSIWYG_TYPE type, FAMILY* family)
{
    for (const TYPE_FAMILY& row : TYPE_FAMILIES)
        if (row.type == int(type)) {
            *family = row.family;
            return true;
        }
    return false;
}

// Where the typed parameter object's feedback source comes from.
enum FEEDBACK_RULE : std::uint8_t { FEEDBACK_KEEP, FEEDBACK_EXTCLK_COUNT, FEEDBACK_NONE, FEEDBACK_CLK_COUNT };

// Per family: the counts of clock, external clock, clock-bad and serial clock
// outputs, the feedback source rule and the PLL kind of the typed object.
struct FAMILY_ROW
{
    int num_clk;
    int num_extclk;
    int num_clkbad;
    int num_sclkout;
    FEEDBACK_RULE feedback;
    int pll_type;
};

inline constexpr FAMILY_ROW FAMILY_ROWS[] = {
    /* obrum   */ {10, 0, 2, 0, FEEDBACK_KEEP, 2},
    /* dvn     */ {6, 4, 2, 0, FEEDBACK_EXTCLK_COUNT, 2},
    /* varrow  */ {5, 0, 2, 0, FEEDBACK_NONE, 2},
    /* tolv    */ {6, 0, 2, 2, FEEDBACK_CLK_COUNT, 2},
    /* bimra   */ {5, 0, 2, 0, FEEDBACK_KEEP, 1},
    /* pendra2 */ {3, 0, 0, 0, FEEDBACK_KEEP, 1},
};

inline const FAMILY_ROW& row_of(FAMILY family) { return FAMILY_ROWS[family]; }

// Which used clock is the feedback tap: none; the one at the feedback source
// in external feedback mode; the varrow rule (also with compensate clock 17);
// the dvn rule (external clocks only).
enum TAP_FEEDBACK : std::uint8_t { TAP_FEEDBACK_NONE, TAP_FEEDBACK_EXTERNAL_MODE, TAP_FEEDBACK_VARROW, TAP_FEEDBACK_DVN };

// The used clocks of port 22 in index order, into `clocks`, and the feedback
// tap among them by `rule` (-1: none; a later match wins). A used clock at or
// beyond `limit` is the internal error `limit_text`.
int clock_taps(const GNX_KELT_WYSIWYG_DVN_PLL* pll, int limit, const char* limit_text, TAP_FEEDBACK rule,
               std::vector<int>* clocks);

// Whether the output term of the port and index exists and has fan-out.
bool output_connected(const GNX_KELT_WYSIWYG* atom, int port, int index);
// gnx_is_connected of the input term of the port and index.
bool input_connected(const GNX_KELT_WYSIWYG* atom, int port, int index);
// The node's hierarchical name for debug lines (its debug number without a name).
std::string name_text(const GNX_KELT_NODE* node);
// Degrees of the input period as a phase shift: degrees / 360 * period + 0.5, truncated.
int phase_from_degrees(double degrees, int input_period);
// Clock outputs used exactly when connected; with `enable_outputs` also clock
// 0 or 1 below the serial-clock count whose enable output 0 or 1 is connected.
void recompute_used_clocks(GNX_KELT_WYSIWYG_DVN_PLL* pll, bool enable_outputs);

}  // namespace gnx_dvn_pll

// The PLL atom's internal errors (source gnx_kelt_wys_dvn_pll).
#define GNX_KELT_DVN_PLL_SOURCE_NAME "gnx_kelt_wys_dvn_pll"
#define GNX_KELT_DVN_PLL_ASSERT_TEXT(cond, text)                                                                       \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_DVN_PLL_SOURCE_NAME, (text));                                         \
    } while (0)
#define GNX_KELT_DVN_PLL_INTERNAL_ERROR(text) GNX_KELT_REPORT_IN(GNX_KELT_DVN_PLL_SOURCE_NAME, (text))
