#pragma once
// A fixture for the memory legality checks: the vocabulary of the RAM blocks
// (types 43 and 63), the LUT-based RAM (type 6) and the ambrel I/O buffers
// (types 58 and 59), and atoms built from a short
// description (options on the instance name; input terms per port type, each
// driven, tied to VCC or GND, or open; outputs with or without fanout), run
// through the legality step with a family.

#include "gnx_param_check_fixture.h"

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_factory.h"
#include "gnx_ram_vocabulary.h"

#include <orvo_files/fio_path.h>
#include <orvo_switches/sw_switches.h>

#include <orvo_atominfo/wys_memory_vocabulary.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gnx_memory_test {

constexpr int RAM_BLOCK = 43;
constexpr int LUTRAM = 6;
constexpr int AMBREL_RAM_BLOCK = 63;
constexpr int AMBREL_IBUF = 58;
constexpr int AMBREL_OBUF = 59;
constexpr int RAM_BLOCKS[] = {RAM_BLOCK, AMBREL_RAM_BLOCK};
constexpr int SORVANE_RAM_BLOCK = 105;
constexpr int GRELITH_RAM_BLOCK = 115;
constexpr int SORVANE_IBUF = 95;
constexpr int SORVANE_OBUF = 96;
constexpr int SORVANE_RAM_BLOCKS[] = {SORVANE_RAM_BLOCK, GRELITH_RAM_BLOCK};

// The one enumerated parameter of the ambrel block RAM and I/O buffers.
inline constexpr const char* SPEED_NAME = "speed";
inline constexpr const char* SPEED_LEGAL = "fast";

// The description of an atom and the outcome of a check are the legality
// tests' shared ones; a memory is a RAM block (type 43) unless given.
using gnx_legality_test::GND;
using gnx_legality_test::INPUTS;
using gnx_legality_test::OPEN;
using gnx_legality_test::OUTPUT;
using gnx_legality_test::PARENT;
using gnx_legality_test::SIG;
using gnx_legality_test::TERM;
using gnx_legality_test::VCC;
using gnx_legality_test::many;

struct MEMORY : gnx_legality_test::ATOM
{
    MEMORY() { type = RAM_BLOCK; }
    MEMORY(int atom_type, std::map<std::string, std::string> atom_options, std::vector<INPUTS> atom_inputs,
           std::vector<OUTPUT> atom_outputs)
    {
        type = atom_type;
        options = std::move(atom_options);
        inputs = std::move(atom_inputs);
        outputs = std::move(atom_outputs);
    }
    MEMORY(const gnx_legality_test::ATOM& atom) : gnx_legality_test::ATOM(atom) {}  // NOLINT: the chained setters' result
};

// One port's geometry parameters (port 'A' or 'B').
using gnx_test::geometry;

using gnx_legality_test::OUTCOME;
using gnx_legality_test::POSTED;
using gnx_legality_test::p;

// A LUT-based RAM baseline (type 6 unless given): 32 x 1, written on clock 0.
inline MEMORY lutram(int type = LUTRAM)
{
    MEMORY m;
    m.type = type;
    m.with(gnx_test::lutram_32x1());
    return m.port(83, {SIG}).port(109, std::vector<TERM>(5, SIG)).port(35, {SIG}).port(8, {SIG});
}

// The parameter names of the ids the RAM block reads by id.
inline constexpr const char* RDW_A_NAME = "port_a_read_during_write_mode";
inline constexpr const char* RDW_B_NAME = "port_b_read_during_write_mode";
inline constexpr const char* ECC_NAME = "enable_ecc";
inline constexpr const char* ECC_PIPELINE_NAME = "ecc_pipeline_stage_enabled";
inline constexpr const char* MIXED_RDW_NAME = "mixed_port_read_during_write_mode";
inline constexpr const char* BIST_NAME = "bist_enable";
inline constexpr const char* ECC_PORT_NAME = gnx_test::RAM_ECC_STATUS_NAME;
// Port-map names of the sorvane and grelith block RAMs' named ports.
inline constexpr std::pair<int, const char*> SORVANE_NAMED_INPUTS[] = {
    {6, "aclr"}, {30, "sclr"}, {35, "clk0"}, {36, "clk1"}, {94, "addressstalla"}, {106, "addressstallb"},
    {3650, "eccencbypass"}, {3651, "eccencparity"}};
inline const char* sorvane_port_name(int port)
{
    for (const auto& [type, name] : SORVANE_NAMED_INPUTS)
        if (type == port) return name;
    return "";
}

// The name the vocabulary gives the sorvane and grelith block RAMs'
// parameter of that id (the same for both types).
inline std::string sorvane_param_name(int id)
{
    return WYS_INFO::get_string_for_param_type(GNX_WYSIWYG_TYPE(105), WYS_PARAM_TYPE(id), DEV_PHYS_IMPL_DEFAULT);
}

// Port maps of the sorvane and grelith block RAMs, their parameters of the
// memory vocabulary, and one enumerated parameter of each of them and of the
// sorvane I/O buffers.
inline void describe_sorvane_memory_vocabulary(WYS_PARAM_ROW (*speed)())
{
    for (int type : SORVANE_RAM_BLOCKS) {
        std::vector<WYS_PORT_MAP_ROW> ram;
        for (int port : {83, 109, 3653, 90, 91, 173, 3655, 95, 110, 3652, 102, 103, 174, 3654, 41, 42})
            ram.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1));
        for (const auto& [port, name] : SORVANE_NAMED_INPUTS)
            ram.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
        ram.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(41), 1).set_name("portadataout"));
        ram.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(42), 1).set_name("portbdataout"));
        ram.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(513), 1).set_name(ECC_PORT_NAME));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(ram));

        std::vector<WYS_PARAM_ROW> params = gnx_test::ram_vocabulary_rows(type);
        params.push_back(speed());
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type), std::move(params));
    }
    for (int type : {SORVANE_IBUF, SORVANE_OBUF}) WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type), {speed()});
}

// Port maps of the memory types with every port the checks look at, the
// id-named parameters of the RAM blocks, and one enumerated parameter of the
// ambrel block RAM and I/O buffers.
inline void describe_memory_vocabulary()
{
    for (int type : RAM_BLOCKS) WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), gnx_test::ram_block_port_map());

    std::vector<WYS_PORT_MAP_ROW> lutram;
    for (int port : {83, 109, 110, 173, 35, 8, 42, 36, 6})
        lutram.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1));
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(LUTRAM), std::move(lutram));

    auto speed = [] {
        WYS_PARAM_ROW row = gnx_test::param_row(SPEED_NAME, WYS_PARAM_TYPE(10), WYS_PARAM_DATA_STRING, {}, "auto");
        row.legal_values = {{SPEED_LEGAL, GNX_WYSIWYG_BITS_ENUM(5)}};  // a mode bit the visits drop
        return row;
    };
    for (int type : RAM_BLOCKS) {
        std::vector<WYS_PARAM_ROW> params;
        for (const auto& [name, id] : std::vector<std::pair<const char*, int>>{
                 {RDW_A_NAME, 11321}, {RDW_B_NAME, 11341}, {ECC_NAME, 2938}, {ECC_PIPELINE_NAME, 2887},
                 {MIXED_RDW_NAME, 7789}, {BIST_NAME, 1020}})
            params.push_back(gnx_test::param_row(name, WYS_PARAM_TYPE(id), WYS_PARAM_DATA_STRING));
        if (type == AMBREL_RAM_BLOCK) params.push_back(speed());
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type), std::move(params));
    }
    for (int type : {AMBREL_IBUF, AMBREL_OBUF}) WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type), {speed()});
    describe_sorvane_memory_vocabulary(speed);
}

class MemoryLegalityFixture : public ParamCheckFixture
{
protected:
    void SetUp() override
    {
        ParamCheckFixture::SetUp();
        describe_memory_vocabulary();
    }

    GNX_KELT_WYSIWYG* build(const MEMORY& memory)
    {
        std::vector<int> inputs;
        for (const INPUTS& in : memory.inputs)
            for (std::size_t i = 0; i < in.terms.size(); ++i) inputs.push_back(in.port);
        std::vector<int> outputs;
        for (const OUTPUT& out : memory.outputs) outputs.push_back(out.port);
        HDB_INSTANCE_NAME* iname = nullptr;
        if (memory.named) {
            iname = named("top|ram");
            iname->clear_options();
            for (const auto& [option, value] : memory.options) iname->set_option(option, value);
        }
        GNX_KELT_WYSIWYG* atom = nullptr;
        unsigned first_output = 0;  // the factory's atom comes with the outputs of its port map
        if (memory.factory) {
            define(DBS_TRANSLATOR().get_debug_string_name(GNX_WYSIWYG_TYPE(memory.type)), 0, 0);
            atom = adopt(GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(nullptr, GNX_WYSIWYG_TYPE(memory.type), iname,
                                                                FIO_PATH()));
            for (unsigned i = 0; i < inputs.size(); ++i)
                atom->set_input_term(atom->create_input_term(DB_INPUT_PORT_TYPE(inputs[i])), i);
            first_output = atom->get_output_count();
            for (unsigned i = 0; i < outputs.size(); ++i)
                atom->set_output_term(atom->create_output_term(nullptr, DB_OUTPUT_PORT_TYPE(outputs[i])),
                                      first_output + i);
        } else {
            atom = loaded(memory.type, inputs, outputs);
            if (iname != nullptr) atom->set_instance_name(iname);
        }
        GNX_KELT_OTERM* driver = loaded(3, {}, {0})->get_output_term(0);
        unsigned position = 0;
        for (const INPUTS& in : memory.inputs) {
            for (TERM how : in.terms) {
                GNX_KELT_ITERM* iterm = atom->get_input_term(position++);
                if (how == SIG) iterm->insert_fanin(driver);
                if (how == VCC) iterm->set_vcc();
                if (how == GND) iterm->set_gnd();
            }
        }
        for (std::size_t i = 0; i < memory.outputs.size(); ++i)
            if (memory.outputs[i].fanout) fanout_of(atom->get_output_term(first_output + unsigned(i)));
        return atom;
    }

    // Checks the memory as an atom of `type` with these switches on and every
    // other switch at its default.
    OUTCOME check_as(MEMORY memory, int type, int family, const std::vector<const char*>& switches_on)
    {
        sw_reset_for_tests();
        for (const char* name : switches_on) sw_set_bool(name, true);
        memory.type = type;
        return check(memory, family);
    }

    // Checks a table row (what, memory, expected messages, family, floated
    // inputs) as an atom of `type` with these switches on: the messages
    // posted, the legality (legal when none) and the inputs floated are the row's.
    template <class ROW>
    void expect_row(const ROW& row, int type, const std::vector<const char*>& switches_on)
    {
        SCOPED_TRACE(std::string(row.what) + ", type " + std::to_string(type));
        const OUTCOME outcome = check_as(row.memory, type, row.family, switches_on);
        EXPECT_EQ(outcome.posted, row.expected);
        EXPECT_EQ(outcome.legal, row.expected.empty());
        EXPECT_EQ(outcome.floated, row.floated);
    }

    OUTCOME check(const MEMORY& memory, int family = 9)
    {
        GNX_KELT_WYSIWYG* atom = build(memory);
        std::vector<bool> connected_before;
        for (GNX_KELT_ITERM* iterm : atom->citerms()) connected_before.push_back(iterm->is_connected());
        msg_log_clear();
        OUTCOME outcome;
        outcome.atom = atom;
        outcome.legal = GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(atom, DEV_FAMILY_ENUM(family));
        outcome.records = gnx_test::messages();
        for (const MSG_LOG_RECORD& record : outcome.records) outcome.posted.push_back({record.id, args_of(record)});
        unsigned i = 0;
        for (GNX_KELT_ITERM* iterm : atom->citerms())
            if (connected_before[i++] && !iterm->is_connected()) outcome.floated.push_back(iterm->get_port_type());
        return outcome;
    }
};

}  // namespace gnx_memory_test
