#pragma once
// A test vocabulary for the earlier-family atom types the legality tests
// build: names, port maps and mode-select rows that turn the tests'
// parameter values into the mode bits the rules test.

#include "gnx_test_atom_interface.h"
#include "gnx_test_atoms.h"

#include <orvo_atominfo/wys_info.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gnx_earlier_vocabulary {

// DDIO registers and the I/O buffers beside them (types no rule reads by number).
constexpr int OBRUM_DDIO = 10376;
constexpr int LUSKET_DDIO = 10390;
constexpr int MISKELV_DDIO = 10460;

// The DDIO parameters: power-up (id 11457, "high" sets bit 38), the
// asynchronous reset (id 471, "clear" bit 141, "preset" bit 143), and a
// further enumerated parameter without a default.
inline constexpr const char* DDIO_POWER_UP = "power_up";
inline constexpr const char* DDIO_ASYNC_RESET = "async_reset";
inline constexpr const char* DDIO_SPEED = "speed";

// An enumerated parameter of the type's table: its values and mode bits
// (GNX_WYSIWYG_NUM_BITS for none).
inline WYS_PARAM_ROW mode_row(const char* name, int id, std::vector<std::pair<const char*, int>> values,
                              const char* default_value = "")
{
    WYS_PARAM_ROW row = gnx_test::param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_STRING, {}, default_value);
    for (const auto& [value, bit] : values) row.legal_values.push_back({value, GNX_WYSIWYG_BITS_ENUM(bit)});
    return row;
}

inline void describe_ddio()
{
    const int none = int(GNX_WYSIWYG_NUM_BITS);
    for (int type : {OBRUM_DDIO, LUSKET_DDIO, MISKELV_DDIO}) {
        WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE(type), "ddio");
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type),
                             {mode_row(DDIO_POWER_UP, 11457, {{"low", none}, {"high", 38}}, "low"),
                              mode_row(DDIO_ASYNC_RESET, 471, {{"none", none}, {"clear", 141}, {"preset", 143}}, "none"),
                              mode_row(DDIO_SPEED, 9001, {{"fast", none}, {"slow", none}}, "fast")});
    }
}

// I/O atoms: the dvn I/O (which also stands for the wexfold and edrinn I/O,
// whose checks read no type), the tolv I/O and the pendraii I/O (the type
// whose differential input stands in for a pad).
constexpr int DVN_IO = 10302;
constexpr int TOLV_IO = 10507;
constexpr int PENDRAII_IO = 10480;

// The I/O parameters: the operation mode ("input", "output" and "bidir" set
// bits 12, 13 and 14), and one parameter "bN" for every other mode bit N the
// I/O rules test, whose value "on" sets bit N ("off", the default, none).
inline constexpr const char* IO_OPERATION_MODE = "operation_mode";
inline constexpr int IO_MODE_BITS[] = {16, 17, 22, 50, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                                       64, 65, 67, 70, 82, 83, 84, 85, 86, 87, 88, 89, 90};
inline std::string io_bit_param(int bit) { return "b" + std::to_string(bit); }

// The options that give exactly these mode bits.
inline std::map<std::string, std::string> io_options(std::initializer_list<int> bits)
{
    std::map<std::string, std::string> options;
    for (int bit : bits) {
        if (bit == 12) options[IO_OPERATION_MODE] = "input";
        else if (bit == 13) options[IO_OPERATION_MODE] = "output";
        else if (bit == 14) options[IO_OPERATION_MODE] = "bidir";
        else options[io_bit_param(bit)] = "on";
    }
    return options;
}

// Port names of the I/O types, as the messages name the ports.
inline constexpr std::pair<int, const char*> IO_INPUT_NAMES[] = {
    {71, "inclk"}, {72, "inclkena"}, {68, "outclk"}, {69, "outclkena"}, {73, "areset"},
    {74, "sreset"}, {22, "oe"},      {20, "datain"}, {24, "padio"},
};
inline constexpr std::pair<int, const char*> IO_OUTPUT_NAMES[] = {{7, "padio"}, {9, "combout"}, {10, "regout"}};
// The pendraii I/O's further input: the second input of its differential pair.
inline constexpr std::pair<int, const char*> PENDRAII_IO_DIFFERENTIAL_INPUT = {380, "dpclk"};

inline void describe_io()
{
    const int none = int(GNX_WYSIWYG_NUM_BITS);
    std::vector<WYS_PARAM_ROW> params = {
        mode_row(IO_OPERATION_MODE, 9100, {{"none", none}, {"input", 12}, {"output", 13}, {"bidir", 14}}, "none")};
    for (int bit : IO_MODE_BITS)
        params.push_back(mode_row(io_bit_param(bit).c_str(), 9200 + bit, {{"off", none}, {"on", bit}}, "off"));
    std::vector<WYS_PORT_MAP_ROW> ports;
    for (const auto& [port, name] : IO_INPUT_NAMES)
        ports.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
    for (const auto& [port, name] : IO_OUTPUT_NAMES)
        ports.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(port), 1).set_name(name));
    std::vector<WYS_PORT_MAP_ROW> pendraii_ports = ports;
    pendraii_ports.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(PENDRAII_IO_DIFFERENTIAL_INPUT.first), 1)
                                 .set_name(PENDRAII_IO_DIFFERENTIAL_INPUT.second));
    for (int type : {DVN_IO, TOLV_IO, PENDRAII_IO}) {
        WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE(type), "io");
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type), params);
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), type == PENDRAII_IO ? pendraii_ports : ports);
    }
}

// The types the conversion to the feldric family remaps, each with its new
// type: the dvn I/O (its undelayed DQS output becomes the tolv I/O's
// combinational output, which has a DQS output instead), the embedded
// memory, the DSP output block, the LVDS receiver (also to the calder
// receiver). Fixed ports, at their
// row's position on the atom interface, but the DSP operands, which are
// variable-width buses as loading gives them.
constexpr int DVN_EC = 10305;
constexpr int TOLV_RAM = 10508;
constexpr int DVN_MAC_OUT = 10304;
constexpr int TOLV_MAC_OUT = 10503;
constexpr int DVN_LVDS_RX = 10307;
constexpr int TOLV_LVDS_RX = 10504;
// The calder receiver: the calder conversion's target of the same remap.
constexpr int CALDER_LVDS_RX = 10428;

struct REMAP_PORTS
{
    int type;
    std::vector<std::pair<int, const char*>> inputs;
    std::vector<std::pair<int, const char*>> outputs;
};
inline const std::vector<REMAP_PORTS>& feldric_remap_ports()
{
    static const std::vector<REMAP_PORTS> types = {
        {DVN_IO, {{20, "datain"}, {271, "delayctrlin"}}, {{9, "combout"}, {256, "dqsundelayedout"}}},
        {TOLV_IO, {{20, "datain"}, {271, "delayctrlin"}}, {{9, "combout"}, {260, "dqsbusout"}}},
        {DVN_EC, {{1, "portadatain"}}, {{2, "portadataout"}}},
        {TOLV_RAM, {{1, "portadatain"}}, {{2, "portadataout"}}},
        {DVN_LVDS_RX, {{1, "datain"}, {73, "dpllreset"}, {208, "bitslip"}}, {{2, "dataout"}}},
        {TOLV_LVDS_RX, {{1, "datain"}, {73, "dpllreset"}, {208, "bitslip"}}, {{2, "dataout"}}},
        {CALDER_LVDS_RX, {{1, "datain"}, {73, "dpllreset"}, {208, "bitslip"}}, {{2, "dataout"}}},
    };
    return types;
}
inline constexpr std::pair<int, const char*> MAC_OUT_OPERAND_NAMES[] = {{12, "dataa"}, {13, "datab"}};

inline void describe_feldric_remaps(GNX_TEST_ATOM_INTERFACE& positions)
{
    for (const REMAP_PORTS& remap : feldric_remap_ports()) {
        const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(remap.type);
        std::vector<WYS_PORT_MAP_ROW> rows;
        std::vector<DB_INPUT_PORT_TYPE> inputs;
        std::vector<DB_OUTPUT_PORT_TYPE> outputs;
        for (const auto& [port, name] : remap.inputs) {
            rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
            inputs.push_back(DB_INPUT_PORT_TYPE(port));
        }
        for (const auto& [port, name] : remap.outputs) {
            rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(port), 1).set_name(name));
            outputs.push_back(DB_OUTPUT_PORT_TYPE(port));
        }
        WYS_INFO::set_port_map(type, std::move(rows));
        positions.set_input_ports(type, std::move(inputs));
        positions.set_output_ports(type, std::move(outputs));
    }
    for (int type : {DVN_MAC_OUT, TOLV_MAC_OUT}) {
        std::vector<WYS_PORT_MAP_ROW> rows;
        for (const auto& [port, name] : MAC_OUT_OPERAND_NAMES)
            rows.push_back(
                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 72, WYS_PORT_FLAG_VARIABLE_WIDTH).set_name(name));
        rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 144).set_name("dataout"));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(rows));
    }
}

// The obrum remote-update block and the names of the inputs its checks read.
constexpr int OBRUM_RUBLOCK = 10368;
inline void describe_obrum_rublock()
{
    const std::pair<int, const char*> inputs[] = {{7, "clk"}, {259, "shiftnld"}, {261, "captnupdt"}, {263, "regin"}};
    std::vector<WYS_PORT_MAP_ROW> ports;
    for (const auto& [port, name] : inputs)
        ports.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(OBRUM_RUBLOCK), ports);
}

// Clock buffers (whose checks read no type), the edrinn user flash memory
// and the jvw one-time-programmable block.
constexpr int OBRUM_CLKBUF = 10365;
constexpr int PENDRAII_CLKBUF = 10481;
constexpr int EDRINN_UFM = 10290;
constexpr int JVW_OTP = 10086;

// Port names of the flash memory, as the messages name the ports.
inline constexpr std::pair<int, const char*> UFM_INPUT_NAMES[] = {
    {358, "drclk"}, {359, "drdin"}, {360, "drshft"}, {361, "arclk"}, {362, "ardin"},
    {363, "arshft"}, {366, "oscena"}, {374, "sbdin"},
};
inline constexpr std::pair<int, const char*> UFM_OUTPUT_NAMES[] = {{341, "drdout"}, {343, "osc"}, {348, "sbdout"}};
// Port names of the one-time-programmable block.
inline constexpr std::pair<int, const char*> OTP_INPUT_NAMES[] = {{71, "otpclk"}, {916, "otpclkena"}};

inline void describe_flash_and_otp()
{
    std::vector<WYS_PORT_MAP_ROW> ufm;
    for (const auto& [port, name] : UFM_INPUT_NAMES)
        ufm.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
    for (const auto& [port, name] : UFM_OUTPUT_NAMES)
        ufm.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(port), 1).set_name(name));
    WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE(EDRINN_UFM), "ufm");
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(EDRINN_UFM), ufm);
    std::vector<WYS_PORT_MAP_ROW> otp;
    for (const auto& [port, name] : OTP_INPUT_NAMES)
        otp.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
    WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE(JVW_OTP), "otp");
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(JVW_OTP), otp);
}

}  // namespace gnx_earlier_vocabulary
