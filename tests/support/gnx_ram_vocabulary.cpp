/*
 * Supplies the parameter rows (name, id, data type and default) of the RAM atom types used in
 * tests, and installs them into WYS_INFO by type. ram_vocabulary_rows picks a row set by type;
 * three row sets cover the seven types plus the obrum block. The install functions register rows,
 * and for the obrum block also a port map, in global atom info, so they must run before a test
 * builds or checks an atom of these types. Row sets are rebuilt on each call, so a caller may
 * append to the returned vector freely.
 */
#include "gnx_ram_vocabulary.h"

#include "gnx_test_atoms.h"

namespace gnx_test {

namespace {

// A string parameter; with no default given, its default text is empty.
WYS_PARAM_ROW text_row(const char* name, int id, const char* default_text = "")
{
    return param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_STRING, {}, default_text);
}

// An integer parameter; with no default given, its default value is 0.
WYS_PARAM_ROW int_row(const char* name, int id, int default_value = 0)
{
    return param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_INTEGER, {}, "", default_value);
}

// The ids the option-based RAM blocks look up by name.
std::vector<WYS_PARAM_ROW> ram_block_rows()
{
    // Every one of these rows is a string parameter; the ECC and BIST switches default to false
    // and the others default to empty text.
    return {
        text_row("ecc_pipeline_stage_enabled", 2887, WYS_FALSE),
        text_row("enable_ecc_encoder_bypass", 2937, WYS_FALSE),
        text_row("enable_coherent_read", 2928, WYS_FALSE),
        text_row("enable_force_to_zero", 2939, WYS_FALSE),
        text_row("bist_ena", 1020, WYS_FALSE),
        text_row("enable_ecc", 2938, WYS_FALSE),
        text_row("port_a_read_during_write_mode", 11321),
        text_row("port_b_read_during_write_mode", 11341),
        text_row("clk0_input_clock_enable", 2066),
        text_row("clk0_core_clock_enable", 2069),
        text_row("clk0_output_clock_enable", 2070),
        text_row("clk1_input_clock_enable", 2073),
        text_row("clk1_core_clock_enable", 2074),
        text_row("clk1_output_clock_enable", 2075),
        text_row("mixed_port_read_during_write_mode", 7789),
    };
}

// The ids 11332 and 11331 are named output_clock and output_clear here, while the holder-based
// block uses the same ids as port_b_data_out_clock and port_b_data_out_clear.
std::vector<WYS_PARAM_ROW> lutram_rows()
{
    return {
        text_row("logical_ram_name", 7388),
        int_row("logical_ram_name_id", 7389),
        int_row("byte_enable_count", 1112),
        text_row("init_file", 7781),
        int_row("first_address", 3068),
        int_row("last_address", 7283),
        int_row("data_width", 2445),
        int_row("first_bit_number", 3069),
        int_row("logical_ram_depth", 7386),
        int_row("logical_ram_width", 7390),
        text_row("mem_init_content", 2235),
        text_row("output_clock", 11332, WYS_DV_NONE),
        text_row("output_clear", 11331, WYS_DV_NONE),
        text_row("lutram_flags", 11537),
    };
}

// Holds both ports' geometry as integers, then shares many names and ids with the other two sets,
// such as bist_ena 1020 and mem_init_content 2235. The two interleave rows default to 1 rather
// than 0.
std::vector<WYS_PARAM_ROW> grelith_ram_rows()
{
    return {
        int_row("port_a_first_address", 11315),
        int_row("port_a_last_address", 11317),
        int_row("port_a_first_bit_number", 11316),
        int_row("port_a_logical_ram_depth", 11318),
        int_row("port_a_logical_ram_width", 11319),
        int_row("port_a_data_width", 11313),
        int_row("port_a_byte_enable_mask_width", 11309),
        int_row("port_a_address_width", 11308),
        int_row("port_b_first_address", 11335),
        int_row("port_b_last_address", 11337),
        int_row("port_b_first_bit_number", 11336),
        int_row("port_b_logical_ram_depth", 11338),
        int_row("port_b_logical_ram_width", 11339),
        int_row("port_b_data_width", 11333),
        int_row("port_b_byte_enable_mask_width", 11328),
        int_row("port_b_address_width", 11326),
        int_row("data_interleave_width_in_bits", 2437, 1),
        int_row("data_interleave_offset_in_bits", 2436, 1),
        text_row("operation_mode", 7969),
        text_row("bist_ena", 1020, WYS_FALSE),
        text_row("init_file_layout", 7119),
        text_row("logical_ram_name", 7388),
        int_row("logical_ram_name_id", 7389),
        text_row("init_file", 7118),
        text_row("mem_init_content", 2235),
        text_row("port_a_data_out_clock", 11312, WYS_NONE),
        text_row("port_a_data_out_clear", 11311, WYS_NONE),
        text_row("port_b_address_clock", 11325, WYS_NONE),
        text_row("port_b_data_out_clock", 11332, WYS_NONE),
        text_row("port_b_data_out_clear", 11331, WYS_NONE),
        text_row("clk0_core_clock_enable", 2069),
        text_row("clk0_output_clock_enable", 2070),
        text_row("clk1_core_clock_enable", 2074),
        text_row("clk1_output_clock_enable", 2075),
        text_row("enable_ecc", 2938, WYS_FALSE),
        text_row("ram_block_type", 11536, WYS_DVN_EC_RAM_BLOCK_AUTO),
        text_row("ecc_pipeline_stage_enabled", 2887, WYS_FALSE),
        text_row("enable_ecc_encoder_bypass", 2937, WYS_FALSE),
        text_row("enable_coherent_read", 2928, WYS_FALSE),
        text_row("mixed_port_read_during_write_mode", 7789),
    };
}

}  // namespace

// The three LUT-RAM types share one set, and the four option-based block types (obrum included)
// share another. Any other type gets no rows.
std::vector<WYS_PARAM_ROW> ram_vocabulary_rows(int type)
{
    switch (type) {
    case LUTRAM_TYPE:
    case AMBREL_LUTRAM_TYPE:
    case SORVANE_LUTRAM_TYPE:
        return lutram_rows();
    case TOVRENV_RAM_TYPE:
    case AMBREL_RAM_TYPE:
    case SORVANE_RAM_TYPE:
    case OBRUM_RAM_TYPE:
        return ram_block_rows();
    case GRELITH_RAM_TYPE:
        return grelith_ram_rows();
    default:
        return {};
    }
}

// Starts from a fresh copy of the LUT-RAM rows and appends the two port-B settings, both
// defaulting to none.
std::vector<WYS_PARAM_ROW> jvw_lutram_rows()
{
    std::vector<WYS_PARAM_ROW> rows = lutram_rows();
    rows.push_back(text_row("port_b_address_clock", 11325, WYS_DV_NONE));
    rows.push_back(text_row("port_b_address_clear", 11324, WYS_DV_NONE));
    return rows;
}

void install_ram_vocabulary()
{
    // The obrum type is left out here; install_obrum_ram_vocabulary installs it together with its
    // port map.
    for (int type : {LUTRAM_TYPE, TOVRENV_RAM_TYPE, AMBREL_RAM_TYPE, SORVANE_RAM_TYPE, GRELITH_RAM_TYPE,
                     AMBREL_LUTRAM_TYPE, SORVANE_LUTRAM_TYPE})
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type), ram_vocabulary_rows(type));
}

std::vector<WYS_PORT_MAP_ROW> ram_block_port_map()
{
    std::vector<WYS_PORT_MAP_ROW> ports;
    // The inputs are added without names; only the three outputs below are named.
    for (int port : {83, 109, 90, 91, 173, 95, 110, 102, 103, 174, 106, 35, 36, 42, 44, 39, 40})
        ports.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1));
    ports.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(41), 1).set_name("portadataout"));
    ports.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(42), 1).set_name("portbdataout"));
    ports.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(513), 1).set_name(RAM_ECC_STATUS_NAME));
    return ports;
}

void install_obrum_ram_vocabulary()
{
    // Installs the option-based rows and the port map for the obrum type only.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(OBRUM_RAM_TYPE), ram_vocabulary_rows(OBRUM_RAM_TYPE));
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(OBRUM_RAM_TYPE), ram_block_port_map());
}

}  // namespace gnx_test
