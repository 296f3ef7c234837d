// Processing of the holder-based RAM block (type 115): the port flags live in
// two local sets that steer the decisions; the results are mode bits and
// holder parameters.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_enum_flag.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_ram_flag.h>
#include <orvo_switches/sw_switches.h>

#include <array>
#include <string>

namespace grelith_ram_process {

using FLAGS = ZOL_ENUM_FLAG<GNX_RAM_FLAG_ENUM>;
// Index into m_flags. NONE marks mode bits that carry no local flag.
enum PORT : int
{
    A = 0,
    B = 1,
    NONE = -1,
};

// The mode bits the processing owns, with the local flag each sets with it.
struct MODE_ROW
{
    int bit;
    PORT port;
    int flag;
};
// run clears every bit in this table before processing. mark() sets a row's flag on its port, so
// mark(164) sets flag 3 on port A and mark(165) sets flag 3 on port B.
constexpr MODE_ROW MODE_ROWS[] = {
    {108, NONE, 0}, {110, NONE, 0}, {158, NONE, 0}, {159, NONE, 0}, {160, NONE, 0}, {161, NONE, 0},
    {162, NONE, 0}, {163, A, 1},    {164, A, 3},    {165, B, 3},    {166, A, 30},   {167, B, 30},
    {168, A, 31},   {169, B, 31},   {170, A, 9},    {171, A, 27},   {172, B, 11},   {173, B, 25},
    {174, B, 9},    {175, B, 27},   {176, A, 82},   {177, B, 82},   {178, NONE, 0}, {179, A, 67},
    {180, B, 67},   {181, A, 75},   {182, B, 75},   {183, B, 68},   {184, A, 76},   {185, B, 76},
    {186, A, 2},    {187, B, 2},    {188, A, 21},   {189, A, 22},   {190, B, 21},   {191, B, 22},
};

// Holder parameters of one port.
struct PORT_PARAMS
{
    // Parameter numbers read for one port's content setup. Index 0 is port A and index 1 is port
    // B.
    int first_address, last_address, first_bit, logical_depth, logical_width, data_width;
};
constexpr PORT_PARAMS PORT_PARAMS_OF[2] = {
    {11315, 11317, 11316, 11318, 11319, 11313},
    {11335, 11337, 11336, 11338, 11339, 11333},
};

class GRELITH_RAM_PROCESS
{
public:
    GRELITH_RAM_PROCESS(GNX_KELT_WYS_PROCESS_PARAM_IMPL& visitor, GNX_KELT_WYSIWYG_GENERIC* atom)
        : m_visitor(visitor), m_atom(atom)
    {
    }
    void run();

private:
    std::string text(int param) const
    {
        std::string value;
        m_atom->get_param_str(WYS_PARAM_TYPE(param), value);
        return value;
    }
    int number(int param) const { return m_atom->get_param_int(WYS_PARAM_TYPE(param)); }
    bool text_is(int param, const char* value) const { return gen_stricmp(text(param).c_str(), value) == 0; }
    // m_flags is filled only by mark(), so this reflects only the mode bits marked so far in this
    // run.
    bool has(PORT port, int flag) const { return m_flags[port].test(GNX_RAM_FLAG_ENUM(flag)); }
    // Flags 3, 30 and 31 come from bits 164/165, 166/167 and 168/169. For port B that means the
    // dual, bidirectional dual and quad modes.
    bool uses_port_b(PORT port) const { return has(port, 3) || has(port, 30) || has(port, 31); }
    // Sets the mode bit and the local flag that goes with it.
    void mark(int bit)
    {
        // Every row with this bit is visited, so a bit listed with a flag always sets it, while
        // NONE rows set no flag.
        for (const MODE_ROW& row : MODE_ROWS)
            if (row.bit == bit && row.port != NONE) m_flags[row.port].set(GNX_RAM_FLAG_ENUM(row.flag));
        m_atom->set_mode(std::uint32_t(bit));
    }
    unsigned count_terms(int port) const
    {
        return gnx_kelt_count_iterms_of_port_type({m_atom->begin_const_iterm(), m_atom->end_const_iterm()},
                                                  DB_INPUT_PORT_TYPE(port));
    }
    GNX_KELT_ITERM* first_term(int port) const { return m_atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); }

    void clocks_and_clears();
    void clock_enables();
    void contents(PORT layout);
    void float_idle_inputs();
    void trim();

    GNX_KELT_WYS_PROCESS_PARAM_IMPL& m_visitor;
    GNX_KELT_WYSIWYG_GENERIC* m_atom;
    std::array<FLAGS, 2> m_flags;
    bool m_ignore_rom_missing_mif = false;
    bool m_bist_allowed = false;
};

void GRELITH_RAM_PROCESS::clocks_and_clears()
{
    const struct
    {
        int param;
        const char* value0;
        int bit0;
        const char* value1;
        int bit1;
        bool both;  // the second value sets the first's bit too
    } rows[] = {
        {11312, WYS_DV_CLOCK0, 170, WYS_DV_CLOCK1, 171, true},
        {11311, WYS_DV_ACLR, 188, WYS_DV_SCLR, 189, false},
        {11325, WYS_DV_CLOCK0, 172, WYS_DV_CLOCK1, 173, true},
        {11332, WYS_DV_CLOCK0, 174, WYS_DV_CLOCK1, 175, true},
        {11331, WYS_DV_ACLR, 190, WYS_DV_SCLR, 191, false},
    };
    for (const auto& row : rows) {
        // Values are compared without case. A value matching neither entry marks nothing.
        if (text_is(row.param, row.value0)) {
            mark(row.bit0);
        } else if (text_is(row.param, row.value1)) {
            if (row.both) mark(row.bit0);
            mark(row.bit1);
        }
    }
}

void GRELITH_RAM_PROCESS::clock_enables()
{
    if (text_is(2069, WYS_SORVANE_CLOCK_ENA0)) {
        mark(179);
        if (has(B, 11) && !has(B, 25)) mark(180);
    }
    if (text_is(2070, WYS_SORVANE_CLOCK_ENA0)) {
        if (has(A, 9) && !has(A, 27)) mark(181);
        if (has(B, 9) && !has(B, 27)) mark(182);
    }
    if (text_is(2074, WYS_SORVANE_CLOCK_ENA1) && has(B, 11) && has(B, 25)) mark(183);
    if (text_is(2075, WYS_SORVANE_CLOCK_ENA1)) {
        if (has(A, 9) && has(A, 27)) mark(184);
        if (has(B, 9) && has(B, 27)) mark(185);
    }
}

void GRELITH_RAM_PROCESS::contents(PORT p)
{
    // Only the six per-port parameters depend on p. The interleave parameters 2437 and 2436 are
    // shared by both ports.
    const PORT_PARAMS& params = PORT_PARAMS_OF[p];
    GNX_KELT_RAM_CONTENT_PORT port;
    port.first_address = std::uint32_t(number(params.first_address));
    port.last_address = std::uint32_t(number(params.last_address));
    port.first_bit_number = std::uint32_t(number(params.first_bit));
    port.logical_depth = std::uint32_t(number(params.logical_depth));
    port.logical_width = std::uint32_t(number(params.logical_width));
    port.data_width = std::uint32_t(number(params.data_width));
    port.interleave_width = std::uint32_t(number(2437));
    port.interleave_offset = std::uint32_t(number(2436));
    // Flag 1 is only ever set on port A (bit 163), so rom is false whenever the layout is port B.
    port.rom = has(p, 1);
    port.port_a_rom = has(A, 1);
    HDB_INSTANCE_NAME* iname = m_atom->get_instance_name();
    port.logical_name = iname;
    port.schema = iname != nullptr ? iname->get_msg_location_schema() : nullptr;
    port.registration = GNX_KELT_CONTENT_REGISTRATION::MIF;
    port.ignore_rom_missing_mif = m_ignore_rom_missing_mif;

    const GNX_KELT_RAM_CONTENT content = gnx_kelt_wys_setup_ram_content(m_visitor, m_atom, port);
    m_atom->set_param_str(WYS_PARAM_TYPE(7118), content.file_value.c_str());
    // Bit 186 is marked only when content was loaded. Bit 187 is added when port B is in use.
    if (content.loaded) {
        mark(186);
        if (uses_port_b(B)) mark(187);
    }
    gnx_kelt_wys_set_bit_text_param(m_atom, 2235, content.bits);
}

void GRELITH_RAM_PROCESS::float_idle_inputs()
{
    const auto tied = [](const GNX_KELT_ITERM* iterm) { return iterm != nullptr && iterm->is_vcc_or_gnd(); };
    const auto counts_connected = [](const GNX_KELT_ITERM* iterm) {
        return iterm->is_connected() || gnx_is_parent_connected(*iterm);
    };
    const auto float_term = [](GNX_KELT_ITERM* iterm) { iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING); };

    GNX_KELT_ITERM* clk1 = first_term(36);
    GNX_KELT_ITERM* ena1 = first_term(42);
    // No clock1 selection reached any of the clock parameters 11312, 11325 or 11332.
    const bool clock1_idle = !has(A, 27) && !has(B, 25) && !has(B, 27);
    // Only terms tied to VCC or GND are floated. A term driven by a signal is left alone.
    if (clock1_idle && tied(clk1)) float_term(clk1);
    // ena1 is floated when it is tied and either has no clk1 partner, clk1 is connected neither
    // directly nor through its parent, or clock1 is idle.
    if (tied(ena1) && (clk1 == nullptr || !counts_connected(clk1) || clock1_idle)) float_term(ena1);
    // In ROM mode, tied terms on ports 102 and 103 are floated. In dual-port mode the same applies
    // to port 174.
    if (has(A, 1)) {
        for (int port : {102, 103})
            if (GNX_KELT_ITERM* iterm = first_term(port); tied(iterm)) float_term(iterm);
    }
    if (has(A, 3))
        if (GNX_KELT_ITERM* iterm = first_term(174); tied(iterm)) float_term(iterm);
}

void GRELITH_RAM_PROCESS::trim()
{
    // Pairs of input port and the parameter holding its width. The callback reads the parameter's
    // current value when it is called rather than a fixed number.
    constexpr std::pair<int, int> widths[] = {{173, 11309}, {83, 11313}, {109, 11308},
                                              {174, 11328}, {95, 11333}, {110, 11326}};
    for (const auto& [port, param] : widths)
        gnx_kelt_wys_trim_port_terms(m_atom, DB_INPUT_PORT_TYPE(port),
                                     [this, param = param] { return std::uint32_t(number(param)); });
}

void GRELITH_RAM_PROCESS::run()
{
    // Switches are read on each run. Clearing the owned bits first means a re-run starts from no
    // marks and no flags.
    m_ignore_rom_missing_mif = cfg_is_on("gnx_ignore_error_for_rom_missing_mif", false);
    m_bist_allowed = cfg_is_on("zb4_allow_use_of_bist_feature", false);
    for (const MODE_ROW& row : MODE_ROWS) m_atom->clear_mode(std::uint32_t(row.bit));

    if (text_is(7969, WYS_DV_EC_MODE_VALUE_ROM)) {
        mark(163);
    } else if (text_is(7969, WYS_DV_EC_MODE_VALUE_DUAL_PORT)) {
        mark(164);
        mark(165);
    } else if (text_is(7969, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT)) {
        mark(166);
        mark(167);
    } else if (text_is(7969, WYS_KORBU_EC_MODE_VALUE_QUAD_PORT)) {
        mark(168);
        mark(169);
    }
    // Must be read after the mode marks, since only bit 164 sets port A flag 3.
    const bool dual_port = has(A, 3);

    // TRUE gives 158 only when the BIST switch is on and falls back to 159 otherwise. Any other
    // value marks neither bit.
    if (text_is(1020, WYS_DV_FALSE))
        mark(159);
    else if (text_is(1020, WYS_DV_TRUE))
        mark(m_bist_allowed ? 158 : 159);

    // The default layout is port B for dual-port and port A otherwise. Parameter 7119 overrides it
    // when it names a port.
    PORT layout = dual_port ? B : A;
    if (text_is(7119, WYS_DVN_EC_FILE_LAYOUT_PORT_A)) layout = A;
    if (text_is(7119, WYS_DVN_EC_FILE_LAYOUT_PORT_B)) layout = B;
    // Port A flag 31 comes only from bit 168, so 162 is marked for every mode except quad port.
    if (!has(A, 31)) mark(162);

    const std::string logical = text(7388);
    // An empty logical name leaves 7389 unchanged, as does a name that fails to resolve.
    if (!logical.empty()) {
        HDB_INSTANCE_NAME* iname = m_atom->get_instance_name();
        if (HDB_INSTANCE_NAME* name = gnx_kelt_wys_resolve_logical_ram_name(
                m_visitor.m_cap_inst, logical, iname != nullptr ? iname->get_parent() : nullptr, nullptr))
            m_atom->set_param_int(WYS_PARAM_TYPE(7389), int(HDB_NAME_MGR::get_iname_id(name)));
    }

    // The order matters. clock_enables reads the clock flags, and bit 178 reads port B flag 9,
    // both set here.
    clocks_and_clears();
    clock_enables();
    contents(layout);
    if (text_is(2938, WYS_TRUE)) {
        mark(176);
        mark(177);
    }
    if (has(B, 9)) mark(178);
    mark(text_is(11536, WYS_SORVANE_RAM_BLOCK) ? 108 : 110);

    // Floating and trimming run before the counts, so removed terms are not counted.
    float_idle_inputs();
    trim();
    // For example, four port 174 terms on a dual-port block give 11328 = 4. With port B unused or
    // no terms, bit 161 is marked instead. This overwrites the value trim() used as the width for
    // port 174.
    const unsigned port_b_byte_enables = count_terms(174);
    if (!uses_port_b(B) || port_b_byte_enables == 0)
        mark(161);
    else
        m_atom->set_param_int(WYS_PARAM_TYPE(11328), int(port_b_byte_enables));
    const unsigned port_a_byte_enables = count_terms(173);
    // A nonzero count of port 173 terms is written to 11309. Otherwise bit 160 is marked.
    if (port_a_byte_enables != 0)
        m_atom->set_param_int(WYS_PARAM_TYPE(11309), int(port_a_byte_enables));
    else
        mark(160);
}

}  // namespace grelith_ram_process

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_grelith_ram_block(GNX_KELT_WYSIWYG* atom)
{
    // When the conversion yields null, no processing runs and the atom is left unchanged.
    if (GNX_KELT_WYSIWYG_GENERIC* generic = gnx_kelt_wys_memory_as_generic(*this, atom))
        grelith_ram_process::GRELITH_RAM_PROCESS(*this, generic).run();
}
