// The DSP processing of the dvn, tolv and obrum families: the register
// clocks and clears of the multiplier and the output block, the output
// block's operation mode and programmable inversions, and the later
// generations' flags and modes. Every table row names a parameter, the
// setter kind and the port; one routine per class runs the rows.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_netbase/gnx_mac_enums.h>

#include <span>
#include <string>

// Unit names passed to GNX_KELT_REPORT_IN. The dvn unit is used by both dvn visitors and by
// inversion(), so a bad inversion literal is reported under the dvn unit even when a tolv or obrum
// visitor started the work. The tolv and obrum units are used only in after_dvn's null check.
#define GNX_KELT_MAC_DVN_UNIT "gnx_kelt_wys_dvn"
#define GNX_KELT_MAC_TOLV_UNIT "gnx_kelt_wys_tolv"
#define GNX_KELT_MAC_OBRUM_UNIT "gnx_kelt_wys_obrum"

namespace mac_process {

using MULT = GNX_KELT_WYSIWYG_MAC_MULT;
using OUT = GNX_KELT_WYSIWYG_MAC_OUT;

// The setter a register row writes through.
enum class SETTER
{
    IN_CLOCK,      // set_input_port_clock (input port)
    IN_CLEAR,      // set_input_port_clear
    PIPE_CLOCK,    // set_pipeline_clock (input port)
    PIPE_CLEAR,    // set_pipeline_clear
    OUTREG_CLOCK,  // set_output_register_clock (input port)
    OUTREG_CLEAR,  // set_output_register_clear
    OUT_CLOCK,     // set_output_port_clock (output port)
    OUT_CLEAR,     // set_output_port_clear
    BANK_CLOCK,    // set_output_bank_clock of the data out, bank `bank`
    BANK_CLEAR,    // set_output_bank_clear
};

// One register assignment. The parameter's integer value is the register index. The setter kind
// chooses both the method and whether `port` is cast to an input or an output port type.
struct REGISTER_ROW
{
    const char* param;
    SETTER setter;
    int port;
    // Read only by the BANK_CLOCK and BANK_CLEAR kinds. Rows written with three initialisers get
    // bank 0.
    unsigned bank = 0;
};

// Port numbers shared by the tables. One number can serve as an input port type in one row and an
// output port type in another, depending on the row's setter. DATA_OUT, for example, is cast to an
// output port in every row that uses it.
constexpr int DATA_A = 12, DATA_B = 13, DATA_C = 14, SIGN_A = 171, SIGN_B = 172, DATA_OUT = 3, SCAN_OUT_A = 106;
constexpr int ZERO_ACC = 279, ADDNSUB0 = 283, ADDNSUB1 = 284, ROUND = 285, SATURATE = 291;
constexpr int ZERO_CHAIN_OUT = 544, ZERO_LOOPBACK = 545, ROTATE = 546, SHIFT_RIGHT = 547;
constexpr int ROUND_CHAIN_OUT = 548, SATURATE_CHAIN_OUT = 549, MODE = 288;

// Index(P): the register index of a parameter, -1 when absent or none.
int index_of(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    // The value is handed to the setter unchanged, so an absent parameter reaches the setter as -1
    // with no check in between.
    return gnx_kelt_wys_get_int_param_or_default(atom, param, WYS_DV_NONE, -1);
}

// Applies rows in table order to a multiplier. Only the four port-level kinds are handled. A
// pipeline, output-register or bank row raises an internal error, and its parameter is read before
// the switch detects this.
void run_rows(MULT* mult, std::span<const REGISTER_ROW> rows)
{
    for (const REGISTER_ROW& row : rows) {
        const int index = index_of(mult, row.param);
        switch (row.setter) {
        case SETTER::IN_CLOCK: mult->set_input_port_clock(DB_INPUT_PORT_TYPE(row.port), index); break;
        case SETTER::IN_CLEAR: mult->set_input_port_clear(DB_INPUT_PORT_TYPE(row.port), index); break;
        case SETTER::OUT_CLOCK: mult->set_output_port_clock(DB_OUTPUT_PORT_TYPE(row.port), index); break;
        case SETTER::OUT_CLEAR: mult->set_output_port_clear(DB_OUTPUT_PORT_TYPE(row.port), index); break;
        default: GNX_KELT_INTERNAL_ERROR("a multiplier register row of an output block's kind");
        }
    }
}

// Applies rows in table order to an output block, which accepts all ten setter kinds.
void run_rows(OUT* out, std::span<const REGISTER_ROW> rows)
{
    for (const REGISTER_ROW& row : rows) {
        const int index = index_of(out, row.param);
        // Both casts are made up front. The setter case decides which one is used, and the other
        // is dropped.
        const DB_INPUT_PORT_TYPE in = DB_INPUT_PORT_TYPE(row.port);
        const DB_OUTPUT_PORT_TYPE output = DB_OUTPUT_PORT_TYPE(row.port);
        switch (row.setter) {
        case SETTER::IN_CLOCK: out->set_input_port_clock(in, index); break;
        case SETTER::IN_CLEAR: out->set_input_port_clear(in, index); break;
        case SETTER::PIPE_CLOCK: out->set_pipeline_clock(in, index); break;
        case SETTER::PIPE_CLEAR: out->set_pipeline_clear(in, index); break;
        case SETTER::OUTREG_CLOCK: out->set_output_register_clock(in, index); break;
        case SETTER::OUTREG_CLEAR: out->set_output_register_clear(in, index); break;
        case SETTER::OUT_CLOCK: out->set_output_port_clock(output, index); break;
        case SETTER::OUT_CLEAR: out->set_output_port_clear(output, index); break;
        case SETTER::BANK_CLOCK: out->set_output_bank_clock(output, row.bank, index); break;
        case SETTER::BANK_CLEAR: out->set_output_bank_clear(output, row.bank, index); break;
        }
    }
}

// ---- the tables ------------------------------------------------------------------------------

constexpr REGISTER_ROW DVN_MULT_ROWS[] = {
    {WYS_DVN_MAC_DATAA_CLOCK, SETTER::IN_CLOCK, DATA_A}, {WYS_DVN_MAC_DATAB_CLOCK, SETTER::IN_CLOCK, DATA_B},
    {WYS_DVN_MAC_SIGNA_CLOCK, SETTER::IN_CLOCK, SIGN_A}, {WYS_DVN_MAC_SIGNB_CLOCK, SETTER::IN_CLOCK, SIGN_B},
    {WYS_DVN_MAC_DATAA_CLEAR, SETTER::IN_CLEAR, DATA_A}, {WYS_DVN_MAC_DATAB_CLEAR, SETTER::IN_CLEAR, DATA_B},
    {WYS_DVN_MAC_SIGNA_CLEAR, SETTER::IN_CLEAR, SIGN_A}, {WYS_DVN_MAC_SIGNB_CLEAR, SETTER::IN_CLEAR, SIGN_B},
};
// Kept apart from DVN_MULT_ROWS because it runs only when the multiplier reports
// is_data_out_register_supported(). The same two parameters set bank 0 of the output block in
// DVN_OUT_ROWS.
constexpr REGISTER_ROW DVN_MULT_DATA_OUT_ROWS[] = {
    {WYS_DVN_MAC_OUTPUT_CLOCK, SETTER::OUT_CLOCK, DATA_OUT},
    {WYS_DVN_MAC_OUTPUT_CLEAR, SETTER::OUT_CLEAR, DATA_OUT},
};

// The output block's operation modes, tested in this order.
struct MODE_BIT_ROW
{
    // Compared against the operation-mode text with gnx_kelt_earlier_same_text.
    const char* value;
    // Passed unchanged to set_mode.
    std::uint32_t bit;
};
// Holds dvn, tolv and obrum mode values in one list, so the dvn visitor accepts any of them for
// every family. If two values compare equal, the earlier row wins.
constexpr MODE_BIT_ROW OPERATION_MODE_ROWS[] = {
    {WYS_DVN_MAC_OUT_OUTPUT_ONLY, 91},
    {WYS_DVN_MAC_OUT_ACCUMULATOR, 92},
    {WYS_OBRUM_MAC_OUT_ACCUMULATOR_CHAIN_OUT, 93},
    {WYS_DVN_MAC_OUT_ONE_LEVEL_ADDER, 94},
    {WYS_OBRUM_MAC_OUT_LOOPBACK, 95},
    {WYS_DVN_MAC_OUT_TWO_LEVEL_ADDER, 96},
    {WYS_OBRUM_MAC_OUT_TWO_LEVEL_ADDER_CHAIN_OUT, 97},
    {WYS_DVN_MAC_OUT_36_BIT_MULTIPLY, 98},
    {WYS_TOLV_MAC_OUT_DYNAMIC, 99},
    {WYS_OBRUM_MAC_OUT_SHIFT, 100},
    {WYS_OBRUM_MAC_OUT_DOUBLE, 101},
};

// Applied only when is_dynamic_add_sub_supported(), and before DVN_OUT_ROWS.
constexpr REGISTER_ROW DVN_OUT_ADD_SUB_ROWS[] = {
    {WYS_DVN_MAC_ADDNSUB0_CLOCK, SETTER::IN_CLOCK, ADDNSUB0},
    {WYS_DVN_MAC_ADDNSUB1_CLOCK, SETTER::IN_CLOCK, ADDNSUB1},
    {WYS_DVN_MAC_ADDNSUB0_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, ADDNSUB0},
    {WYS_DVN_MAC_ADDNSUB1_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, ADDNSUB1},
    {WYS_DVN_MAC_ADDNSUB0_CLEAR, SETTER::IN_CLEAR, ADDNSUB0},
    {WYS_DVN_MAC_ADDNSUB1_CLEAR, SETTER::IN_CLEAR, ADDNSUB1},
    {WYS_DVN_MAC_ADDNSUB0_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, ADDNSUB0},
    {WYS_DVN_MAC_ADDNSUB1_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, ADDNSUB1},
};
// The sign clock and clear parameters here are the same ones DVN_MULT_ROWS reads, so one parameter
// sets registers on both atoms. The output clock and clear go to bank 0 of the data out rather
// than to its port setter.
constexpr REGISTER_ROW DVN_OUT_ROWS[] = {
    {WYS_DVN_MAC_ZEROACC_CLOCK, SETTER::IN_CLOCK, ZERO_ACC},
    {WYS_DVN_MAC_SIGNA_CLOCK, SETTER::IN_CLOCK, SIGN_A},
    {WYS_DVN_MAC_SIGNB_CLOCK, SETTER::IN_CLOCK, SIGN_B},
    {WYS_DVN_MAC_OUTPUT_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 0},
    {WYS_DVN_MAC_ZEROACC_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, ZERO_ACC},
    {WYS_DVN_MAC_SIGNA_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, SIGN_A},
    {WYS_DVN_MAC_SIGNB_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, SIGN_B},
    {WYS_DVN_MAC_ZEROACC_CLEAR, SETTER::IN_CLEAR, ZERO_ACC},
    {WYS_DVN_MAC_SIGNA_CLEAR, SETTER::IN_CLEAR, SIGN_A},
    {WYS_DVN_MAC_SIGNB_CLEAR, SETTER::IN_CLEAR, SIGN_B},
    {WYS_DVN_MAC_OUTPUT_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 0},
    {WYS_DVN_MAC_ZEROACC_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, ZERO_ACC},
    {WYS_DVN_MAC_SIGNA_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, SIGN_A},
    {WYS_DVN_MAC_SIGNB_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, SIGN_B},
};

// Applied after the whole dvn multiplier pass. It reuses the dvn zero-accumulator parameter names,
// this time against the multiplier.
constexpr REGISTER_ROW TOLV_MULT_ROWS[] = {
    {WYS_TOLV_MAC_ROUND_CLOCK, SETTER::IN_CLOCK, ROUND},    {WYS_TOLV_MAC_SATURATE_CLOCK, SETTER::IN_CLOCK, SATURATE},
    {WYS_TOLV_MAC_MODE_CLOCK, SETTER::IN_CLOCK, MODE},      {WYS_DVN_MAC_ZEROACC_CLOCK, SETTER::IN_CLOCK, ZERO_ACC},
    {WYS_TOLV_MAC_ROUND_CLEAR, SETTER::IN_CLEAR, ROUND},    {WYS_TOLV_MAC_SATURATE_CLEAR, SETTER::IN_CLEAR, SATURATE},
    {WYS_TOLV_MAC_MODE_CLEAR, SETTER::IN_CLEAR, MODE},      {WYS_DVN_MAC_ZEROACC_CLEAR, SETTER::IN_CLEAR, ZERO_ACC},
};

// The tolv output block's nine ports, each with its four register kinds.
struct TOLV_PORT_ROW
{
    int port;
    // Position k is paired with TOLV_KINDS[k]. Reordering this list without also reordering
    // TOLV_KINDS assigns each parameter to the wrong register kind.
    const char* params[4];  // register clock, pipeline clock, register clear, pipeline clear
};
// Ports are listed out of numeric order. The visitor follows list order within each kind.
constexpr TOLV_PORT_ROW TOLV_OUT_PORTS[] = {
    {286, {WYS_TOLV_MAC_ROUND0_CLOCK, WYS_TOLV_MAC_ROUND0_PIPELINE_CLOCK, WYS_TOLV_MAC_ROUND0_CLEAR,
           WYS_TOLV_MAC_ROUND0_PIPELINE_CLEAR}},
    {287, {WYS_TOLV_MAC_ROUND1_CLOCK, WYS_TOLV_MAC_ROUND1_PIPELINE_CLOCK, WYS_TOLV_MAC_ROUND1_CLEAR,
           WYS_TOLV_MAC_ROUND1_PIPELINE_CLEAR}},
    {291, {WYS_TOLV_MAC_SATURATE_CLOCK, WYS_TOLV_MAC_SATURATE_PIPELINE_CLOCK, WYS_TOLV_MAC_SATURATE_CLEAR,
           WYS_TOLV_MAC_SATURATE_PIPELINE_CLEAR}},
    {294, {WYS_TOLV_MAC_MULTABSATURATE_CLOCK, WYS_TOLV_MAC_MULTABSATURATE_PIPELINE_CLOCK,
           WYS_TOLV_MAC_MULTABSATURATE_CLEAR, WYS_TOLV_MAC_MULTABSATURATE_PIPELINE_CLEAR}},
    {295, {WYS_TOLV_MAC_MULTCDSATURATE_CLOCK, WYS_TOLV_MAC_MULTCDSATURATE_PIPELINE_CLOCK,
           WYS_TOLV_MAC_MULTCDSATURATE_CLEAR, WYS_TOLV_MAC_MULTCDSATURATE_PIPELINE_CLEAR}},
    {289, {WYS_TOLV_MAC_MODE0_CLOCK, WYS_TOLV_MAC_MODE0_PIPELINE_CLOCK, WYS_TOLV_MAC_MODE0_CLEAR,
           WYS_TOLV_MAC_MODE0_PIPELINE_CLEAR}},
    {290, {WYS_TOLV_MAC_MODE1_CLOCK, WYS_TOLV_MAC_MODE1_PIPELINE_CLOCK, WYS_TOLV_MAC_MODE1_CLEAR,
           WYS_TOLV_MAC_MODE1_PIPELINE_CLEAR}},
    {281, {WYS_TOLV_MAC_ZEROACC1_CLOCK, WYS_TOLV_MAC_ZEROACC1_PIPELINE_CLOCK, WYS_TOLV_MAC_ZEROACC1_CLEAR,
           WYS_TOLV_MAC_ZEROACC1_PIPELINE_CLEAR}},
    {293, {WYS_TOLV_MAC_SATURATE1_CLOCK, WYS_TOLV_MAC_SATURATE1_PIPELINE_CLOCK, WYS_TOLV_MAC_SATURATE1_CLEAR,
           WYS_TOLV_MAC_SATURATE1_PIPELINE_CLEAR}},
};
// Pairs by position: the register clock goes through IN_CLOCK, the pipeline clock through
// PIPE_CLOCK, the register clear through IN_CLEAR and the pipeline clear through PIPE_CLEAR.
constexpr SETTER TOLV_KINDS[4] = {SETTER::IN_CLOCK, SETTER::PIPE_CLOCK, SETTER::IN_CLEAR, SETTER::PIPE_CLEAR};

// Banks 1 to 7 of the data out. Bank 0 is already set by DVN_OUT_ROWS, because the tolv visitor
// runs the dvn one first. For example, the OUTPUT3_CLOCK row becomes set_output_bank_clock(output
// port 3, bank 3, index).
constexpr REGISTER_ROW TOLV_BANK_ROWS[] = {
    {WYS_TOLV_MAC_OUTPUT1_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 1},
    {WYS_TOLV_MAC_OUTPUT2_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 2},
    {WYS_TOLV_MAC_OUTPUT3_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 3},
    {WYS_TOLV_MAC_OUTPUT4_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 4},
    {WYS_TOLV_MAC_OUTPUT5_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 5},
    {WYS_TOLV_MAC_OUTPUT6_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 6},
    {WYS_TOLV_MAC_OUTPUT7_CLOCK, SETTER::BANK_CLOCK, DATA_OUT, 7},
    {WYS_TOLV_MAC_OUTPUT1_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 1},
    {WYS_TOLV_MAC_OUTPUT2_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 2},
    {WYS_TOLV_MAC_OUTPUT3_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 3},
    {WYS_TOLV_MAC_OUTPUT4_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 4},
    {WYS_TOLV_MAC_OUTPUT5_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 5},
    {WYS_TOLV_MAC_OUTPUT6_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 6},
    {WYS_TOLV_MAC_OUTPUT7_CLEAR, SETTER::BANK_CLEAR, DATA_OUT, 7},
};

// Clock and clear of the multiplier's scan-out-A output port. These are the only register rows the
// obrum multiplier adds.
constexpr REGISTER_ROW OBRUM_MULT_ROWS[] = {
    {WYS_OBRUM_MAC_SCANOUTA_CLOCK, SETTER::OUT_CLOCK, SCAN_OUT_A},
    {WYS_OBRUM_MAC_SCANOUTA_CLEAR, SETTER::OUT_CLEAR, SCAN_OUT_A},
};

// The obrum output block's registers, in the order they are read.
constexpr REGISTER_ROW OBRUM_OUT_ROWS[] = {
    {WYS_TOLV_MAC_ROUND_CLOCK, SETTER::IN_CLOCK, ROUND},
    {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_CLOCK, SETTER::IN_CLOCK, ROUND_CHAIN_OUT},
    {WYS_TOLV_MAC_SATURATE_CLOCK, SETTER::IN_CLOCK, SATURATE},
    {WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_CLOCK, SETTER::IN_CLOCK, SATURATE_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_LOOPBACK_CLOCK, SETTER::IN_CLOCK, ZERO_LOOPBACK},
    {WYS_OBRUM_MAC_SHIFT_RIGHT_CLOCK, SETTER::IN_CLOCK, SHIFT_RIGHT},
    {WYS_OBRUM_MAC_ROTATE_CLOCK, SETTER::IN_CLOCK, ROTATE},
    {WYS_OBRUM_MAC_ROUND_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, ROUND},
    {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, ROUND_CHAIN_OUT},
    {WYS_TOLV_MAC_SATURATE_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, SATURATE},
    {WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, SATURATE_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_LOOPBACK_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, ZERO_LOOPBACK},
    {WYS_OBRUM_MAC_SHIFT_RIGHT_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, SHIFT_RIGHT},
    {WYS_OBRUM_MAC_ROTATE_PIPELINE_CLOCK, SETTER::PIPE_CLOCK, ROTATE},
    {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_OUTPUT_CLOCK, SETTER::OUTREG_CLOCK, ROUND_CHAIN_OUT},
    {WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_OUTPUT_CLOCK, SETTER::OUTREG_CLOCK, SATURATE_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_CHAIN_OUT_OUTPUT_CLOCK, SETTER::OUTREG_CLOCK, ZERO_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_LOOPBACK_OUTPUT_CLOCK, SETTER::OUTREG_CLOCK, ZERO_LOOPBACK},
    {WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLOCK, SETTER::OUTREG_CLOCK, SHIFT_RIGHT},
    {WYS_OBRUM_MAC_ROTATE_OUTPUT_CLOCK, SETTER::OUTREG_CLOCK, ROTATE},
    {WYS_TOLV_MAC_ROUND_CLEAR, SETTER::IN_CLEAR, ROUND},
    {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_CLEAR, SETTER::IN_CLEAR, ROUND_CHAIN_OUT},
    {WYS_TOLV_MAC_SATURATE_CLEAR, SETTER::IN_CLEAR, SATURATE},
    {WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_CLEAR, SETTER::IN_CLEAR, SATURATE_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_LOOPBACK_CLEAR, SETTER::IN_CLEAR, ZERO_LOOPBACK},
    {WYS_OBRUM_MAC_SHIFT_RIGHT_CLEAR, SETTER::IN_CLEAR, SHIFT_RIGHT},
    {WYS_OBRUM_MAC_ROTATE_CLEAR, SETTER::IN_CLEAR, ROTATE},
    {WYS_OBRUM_MAC_ROUND_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, ROUND},
    {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, ROUND_CHAIN_OUT},
    {WYS_TOLV_MAC_SATURATE_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, SATURATE},
    {WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, SATURATE_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_LOOPBACK_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, ZERO_LOOPBACK},
    {WYS_OBRUM_MAC_SHIFT_RIGHT_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, SHIFT_RIGHT},
    {WYS_OBRUM_MAC_ROTATE_PIPELINE_CLEAR, SETTER::PIPE_CLEAR, ROTATE},
    {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_OUTPUT_CLEAR, SETTER::OUTREG_CLEAR, ROUND_CHAIN_OUT},
    {WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_OUTPUT_CLEAR, SETTER::OUTREG_CLEAR, SATURATE_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_CHAIN_OUT_OUTPUT_CLEAR, SETTER::OUTREG_CLEAR, ZERO_CHAIN_OUT},
    {WYS_OBRUM_MAC_ZERO_LOOPBACK_OUTPUT_CLEAR, SETTER::OUTREG_CLEAR, ZERO_LOOPBACK},
    {WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLEAR, SETTER::OUTREG_CLEAR, SHIFT_RIGHT},
    {WYS_OBRUM_MAC_ROTATE_OUTPUT_CLEAR, SETTER::OUTREG_CLEAR, ROTATE},
    {WYS_OBRUM_MAC_FIRST_ADDER0_CLOCK, SETTER::PIPE_CLOCK, DATA_A},
    {WYS_OBRUM_MAC_FIRST_ADDER1_CLOCK, SETTER::PIPE_CLOCK, DATA_C},
    {WYS_OBRUM_MAC_SECOND_ADDER_CLOCK, SETTER::OUTREG_CLOCK, DATA_A},
    {WYS_OBRUM_MAC_FIRST_ADDER0_CLEAR, SETTER::PIPE_CLEAR, DATA_A},
    {WYS_OBRUM_MAC_FIRST_ADDER1_CLEAR, SETTER::PIPE_CLEAR, DATA_C},
    {WYS_OBRUM_MAC_SECOND_ADDER_CLEAR, SETTER::OUTREG_CLEAR, DATA_A},
};

// The obrum output block's modes: the text (its default when absent) through
// the enumeration's translator, into the setter of the port.
enum class MODE_SETTER
{
    // Chooses both the setter and the enumeration type used to translate the mode text.
    FIRST_ADDER,
    SECOND_ADDER,
    ROUND,
    SATURATE,
};
// One obrum mode. A missing parameter takes default_text, which is then translated like any read
// value.
struct MODE_ROW
{
    const char* param;
    const char* default_text;
    MODE_SETTER setter;
    int port;
};
// The first-adder modes sit on DATA_A and DATA_C and the second-adder mode on DATA_A. These match
// the ports that the adder clock rows of OBRUM_OUT_ROWS use.
constexpr MODE_ROW OBRUM_MODE_ROWS[] = {
    {WYS_OBRUM_MAC_FIRST_ADDER0_MODE, WYS_MAC_ADDER_MODE_ADD, MODE_SETTER::FIRST_ADDER, DATA_A},
    {WYS_OBRUM_MAC_FIRST_ADDER1_MODE, WYS_MAC_ADDER_MODE_ADD, MODE_SETTER::FIRST_ADDER, DATA_C},
    {WYS_OBRUM_MAC_ACC_ADDER_OPERATION, WYS_MAC_ADDER_MODE_ADD, MODE_SETTER::SECOND_ADDER, DATA_A},
    {WYS_OBRUM_MAC_ROUND_MODE, WYS_MAC_ROUND_MODE_NEAREST_INTEGER, MODE_SETTER::ROUND, ROUND},
    {WYS_OBRUM_MAC_ROUND_CHAIN_OUT_MODE, WYS_MAC_ROUND_MODE_NEAREST_INTEGER, MODE_SETTER::ROUND, ROUND_CHAIN_OUT},
    {WYS_OBRUM_MAC_SATURATE_MODE, WYS_MAC_SATURATE_MODE_ASYMMETRIC, MODE_SETTER::SATURATE, SATURATE},
    {WYS_OBRUM_MAC_SATURATE_CHAIN_OUT_MODE, WYS_MAC_SATURATE_MODE_ASYMMETRIC, MODE_SETTER::SATURATE,
     SATURATE_CHAIN_OUT},
};

// The eight sign flags: the data port of the multiplier and its sign port.
struct SIGN_ROW
{
    // A flag defaulting to false when absent. It is applied to the pair of input ports below.
    const char* param;
    int data_port;
    int sign_port;
};
// The fourth multiplier's data port is given as the literal 15, with no named constant.
constexpr SIGN_ROW OBRUM_SIGN_ROWS[] = {
    {WYS_OBRUM_MAC_MULTA_SIGNA_INTERNALLY_GROUNDED, DATA_A, SIGN_A},
    {WYS_OBRUM_MAC_MULTA_SIGNB_INTERNALLY_GROUNDED, DATA_A, SIGN_B},
    {WYS_OBRUM_MAC_MULTB_SIGNA_INTERNALLY_GROUNDED, DATA_B, SIGN_A},
    {WYS_OBRUM_MAC_MULTB_SIGNB_INTERNALLY_GROUNDED, DATA_B, SIGN_B},
    {WYS_OBRUM_MAC_MULTC_SIGNA_INTERNALLY_GROUNDED, DATA_C, SIGN_A},
    {WYS_OBRUM_MAC_MULTC_SIGNB_INTERNALLY_GROUNDED, DATA_C, SIGN_B},
    {WYS_OBRUM_MAC_MULTD_SIGNA_INTERNALLY_GROUNDED, 15, SIGN_A},
    {WYS_OBRUM_MAC_MULTD_SIGNB_INTERNALLY_GROUNDED, 15, SIGN_B},
};

// Reads the row's text, or its default, and maps it through E's translator. The result is -1 when
// no translator exists; otherwise it is whatever string_to_value gives. Callers cast the int
// straight to E.
template <class E>
int translated(const GNX_KELT_WYSIWYG* atom, const MODE_ROW& row)
{
    std::string text;
    gnx_kelt_wys_get_string_param_or_default(atom, row.param, row.default_text, text);
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<E>();
    return translator != nullptr ? translator->string_to_value(text.c_str()) : -1;
}

// A yes/no text option: true when it says yes in any letter case (no when absent).
bool says_yes(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    std::string text;
    // Reads through the instance-name variant, with WYS_NO as the default. gen_stricmp makes the
    // comparison ignore case, so "Yes" and "YES" both give true, while any other text, or no text,
    // gives false.
    gnx_kelt_wys_get_iname_string_param_or_default(text, atom->get_instance_name(), param, WYS_NO);
    return gen_stricmp(text.c_str(), WYS_YES) == 0;
}

// Counts, among all of the atom's input terms, those whose port type equals `port`.
unsigned terms_of(const GNX_KELT_WYSIWYG* atom, int port)
{
    return gnx_kelt_count_iterms_of_port_type({atom->begin_const_iterm(), atom->end_const_iterm()},
                                              DB_INPUT_PORT_TYPE(port));
}

// Sets the widths of input ports 7 and 6 to the number of terms each port has on the atom. Both
// dvn visitors call this after the class check and before any register rows.
template <class CLASS>
void set_counts(CLASS* atom)
{
    atom->set_input_port_width(DB_INPUT_PORT_TYPE(7), terms_of(atom, 7));
    atom->set_input_port_width(DB_INPUT_PORT_TYPE(6), terms_of(atom, 6));
}

// Reads a programmable-inversion literal into a vector of `bits` cleared bits;
// an unreadable literal is the internal error `bad`.
ZOL_BOOL_VECTOR inversion(const GNX_KELT_WYSIWYG* atom, const char* param, std::uint32_t bits, const char* bad)
{
    // The vector starts with `bits` cleared bits, and the parameter read fills it. A failed read
    // is reported under the dvn unit.
    ZOL_BOOL_VECTOR vector(bits);
    if (!gnx_kelt_wys_get_bit_vector_param(atom, param, vector)) GNX_KELT_REPORT_IN(GNX_KELT_MAC_DVN_UNIT, bad);
    return vector;
}

// The atom after its dvn operation: null for an atom of another class, which
// that operation refused and left untouched; a null atom is the internal error
// "mac_wys != 0" in `unit` (unreached: the dvn operation stops first).
template <class CLASS>
CLASS* after_dvn(GNX_KELT_WYSIWYG* atom, const char* unit)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(unit, "mac_wys != 0");
    return gnx_kelt_node_as<CLASS>(atom);
}

}  // namespace mac_process

// Order of work: null check, then class check, then port counts, then the input registers, then
// the data-out registers when supported. The tolv and obrum multiplier visitors run this whole
// routine first.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_mac_mult(GNX_KELT_WYSIWYG* atom)
{
    using namespace mac_process;
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_MAC_DVN_UNIT, "wys != 0");
    // Receives the checked cast, this routine's name, a description and m_result's address. A null
    // result means the atom is of another class, and the routine ends here without touching it.
    MULT* mult = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<MULT>(atom),
                                          "GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_mac_mult",
                                          "a DSP multiplier", &m_result);
    if (mult == nullptr) return;
    set_counts(mult);
    run_rows(mult, DVN_MULT_ROWS);
    if (mult->is_data_out_register_supported()) run_rows(mult, DVN_MULT_DATA_OUT_ROWS);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_mac_out(GNX_KELT_WYSIWYG* atom)
{
    using namespace mac_process;
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_MAC_DVN_UNIT, "wys != 0");
    OUT* out = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<OUT>(atom),
                                        "GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_mac_out",
                                        "a DSP output block", &m_result);
    if (out == nullptr) return;
    // The operation mode must be present and must match a row of OPERATION_MODE_ROWS. Each failure
    // is reported with its own message before set_mode receives the row's bit.
    const char* mode = gnx_kelt_earlier_option(out, WYS_DV_OPERATION_MODE);
    if (mode == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_MAC_DVN_UNIT, "Missing MAC_OUT operation mode");
    const MODE_BIT_ROW* found = nullptr;
    // The scan runs through all rows but keeps only the first match.
    for (const MODE_BIT_ROW& row : OPERATION_MODE_ROWS)
        if (found == nullptr && gnx_kelt_earlier_same_text(mode, row.value)) found = &row;
    if (found == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_MAC_DVN_UNIT, "Unknown MAC_OUT operation mode");
    out->set_mode(found->bit);

    set_counts(out);
    if (out->is_dynamic_add_sub_supported()) run_rows(out, DVN_OUT_ADD_SUB_ROWS);
    run_rows(out, DVN_OUT_ROWS);

    // Each of the 72 bits i becomes set_output_prog_invert(data out, i, bit i). A literal with,
    // say, only bit 5 set turns on inversion for index 5 and off for the other 71.
    const ZOL_BOOL_VECTOR data_out =
        inversion(out, WYS_DVN_MAC_DATA_OUT_PROG_INVERT, 72, "bad dataout mac prog_invert param");
    for (std::uint32_t i = 0; i < data_out.size(); ++i)
        out->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(DATA_OUT), i, data_out.test(i));
    const ZOL_BOOL_VECTOR overflow =
        inversion(out, WYS_DVN_MAC_OVERFLOW_PROG_INVERT, 1, "bad overflow mac prog_invert param");
    // A single overflow bit sets inversion index 0 on output port 102. The size test guards the
    // read of bit 0.
    if (overflow.size() > 0) out->set_output_prog_invert(DB_OUTPUT_PORT_TYPE(102), 0, overflow.test(0));
}

// Extends the dvn multiplier pass. The dvn routine runs in full first, and after_dvn recovers the
// multiplier, or null when the class check refused the atom. Then come the tolv registers and the
// bypass flag.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_mac_mult(GNX_KELT_WYSIWYG* atom)
{
    using namespace mac_process;
    visit_dvn_mac_mult(atom);
    MULT* mult = after_dvn<MULT>(atom, GNX_KELT_MAC_TOLV_UNIT);
    if (mult == nullptr) return;
    run_rows(mult, TOLV_MULT_ROWS);
    mult->set_bypass_multiplier(says_yes(mult, WYS_TOLV_MAC_BYPASS_MULTIPLIER));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_mac_out(GNX_KELT_WYSIWYG* atom)
{
    using namespace mac_process;
    // Runs the whole dvn output pass, including the mode, counts, bank 0 and inversions, before
    // the tolv registers and bank rows.
    visit_dvn_mac_out(atom);
    OUT* out = after_dvn<OUT>(atom, GNX_KELT_MAC_TOLV_UNIT);
    if (out == nullptr) return;
    // Each register kind over all nine ports before the next kind.
    for (int kind = 0; kind < 4; ++kind)
        for (const TOLV_PORT_ROW& port : TOLV_OUT_PORTS) {
            // A one-row table built for each port and kind. For example, kind 1 on port 287
            // becomes PIPE_CLOCK from the ROUND1 pipeline-clock parameter onto input port 287.
            const REGISTER_ROW row[] = {{port.params[kind], TOLV_KINDS[kind], port.port}};
            run_rows(out, row);
        }
    run_rows(out, TOLV_BANK_ROWS);
    // The forced-to-zero flags of DATA_A and DATA_C come from yes/no text and are false when
    // absent.
    out->set_input_port_forced_to_zero(DB_INPUT_PORT_TYPE(DATA_A), says_yes(out, WYS_TOLV_MAC_DATAA_FORCED_TO_ZERO));
    out->set_input_port_forced_to_zero(DB_INPUT_PORT_TYPE(DATA_C), says_yes(out, WYS_TOLV_MAC_DATAC_FORCED_TO_ZERO));
}

// Builds on the dvn pass only, not the tolv one, so TOLV_MULT_ROWS is never applied here. After
// the dvn pass come the scan-out registers, the two sign-port groundings (boolean parameters,
// false when absent) and the same bypass flag as tolv.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_mac_mult(GNX_KELT_WYSIWYG* atom)
{
    using namespace mac_process;
    visit_dvn_mac_mult(atom);
    MULT* mult = after_dvn<MULT>(atom, GNX_KELT_MAC_OBRUM_UNIT);
    if (mult == nullptr) return;
    run_rows(mult, OBRUM_MULT_ROWS);
    mult->set_input_port_internally_grounded(
        DB_INPUT_PORT_TYPE(SIGN_A), gnx_kelt_wys_get_bool_param_or_default(mult, WYS_DVN_MAC_SIGN_A_INTERNALLY_GROUNDED, false));
    mult->set_input_port_internally_grounded(
        DB_INPUT_PORT_TYPE(SIGN_B), gnx_kelt_wys_get_bool_param_or_default(mult, WYS_DVN_MAC_SIGN_B_INTERNALLY_GROUNDED, false));
    mult->set_bypass_multiplier(says_yes(mult, WYS_TOLV_MAC_BYPASS_MULTIPLIER));
}

// Also builds on the dvn pass only, with no tolv output rows or banks 1 to 7. Its own register
// rows come next, then the seven modes, then the eight sign groundings.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_mac_out(GNX_KELT_WYSIWYG* atom)
{
    using namespace mac_process;
    visit_dvn_mac_out(atom);
    OUT* out = after_dvn<OUT>(atom, GNX_KELT_MAC_OBRUM_UNIT);
    if (out == nullptr) return;
    run_rows(out, OBRUM_OUT_ROWS);
    // Each row's text goes through the enumeration that matches its setter: the adder enumeration
    // for both adders, the round one for rounding, the saturate one for saturation.
    for (const MODE_ROW& row : OBRUM_MODE_ROWS) {
        const DB_INPUT_PORT_TYPE port = DB_INPUT_PORT_TYPE(row.port);
        switch (row.setter) {
        case MODE_SETTER::FIRST_ADDER:
            out->set_first_adder_mode(port, GNX_MAC_ADDER_MODE_ENUM(translated<GNX_MAC_ADDER_MODE_ENUM>(out, row)));
            break;
        case MODE_SETTER::SECOND_ADDER:
            out->set_second_adder_mode(port, GNX_MAC_ADDER_MODE_ENUM(translated<GNX_MAC_ADDER_MODE_ENUM>(out, row)));
            break;
        case MODE_SETTER::ROUND:
            out->set_round_mode(port, GNX_MAC_ROUND_MODE_ENUM(translated<GNX_MAC_ROUND_MODE_ENUM>(out, row)));
            break;
        case MODE_SETTER::SATURATE:
            out->set_saturate_mode(port,
                                   GNX_MAC_SATURATE_MODE_ENUM(translated<GNX_MAC_SATURATE_MODE_ENUM>(out, row)));
            break;
        }
    }
    // Unlike the multiplier, the output block grounds a sign port per data port. Each of the eight
    // flags, false when absent, is set on its own pair of ports.
    for (const SIGN_ROW& row : OBRUM_SIGN_ROWS)
        out->set_input_port_internally_grounded(DB_INPUT_PORT_TYPE(row.data_port), DB_INPUT_PORT_TYPE(row.sign_port),
                                                gnx_kelt_wys_get_bool_param_or_default(out, row.param, false));
}
