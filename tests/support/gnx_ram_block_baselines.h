/*
 * Builds legal RAM-block atoms for tests, one per operation mode, and each mode starts from the
 * one before it. Single port adds to ROM, dual port adds port B geometry and clocks to single
 * port, and bidir adds port B write settings. Each builder overrides the operation mode it
 * inherits, so a change to the ROM baseline carries into all four modes.
 */
#pragma once
// Legal baselines of the option-based RAM blocks, one per operation mode:
// 256 x 8 on each port in use, clocked by clock 0, for any RAM-block type
// whose checks read these parameters and ports.

#include "gnx_legality_fixture.h"
#include "gnx_ram_vocabulary.h"

namespace gnx_test {

// Port A is 256 words of 8 bits over addresses 0 to 255 on 8 address lines.
inline gnx_legality_test::ATOM ram_block_rom(int type)
{
    using namespace gnx_legality_test;
    ATOM m;
    m.type = type;
    m.with({{WYS_DV_OPERATION_MODE, WYS_DV_EC_MODE_VALUE_ROM}, {WYS_DV_EC_LOGICAL_RAM_NAME, "mem"}});
    m.with(geometry('A', 256, 8, 0, 255, 8, 8));
    m.port(109, std::vector<TERM>(8, SIG)).port(35, {SIG});
    m.output(41, true).output(42, false).output(513, false);
    return m;
}
inline gnx_legality_test::ATOM ram_block_single_port(int type)
{
    using namespace gnx_legality_test;
    // Adds the mode and two more ports to the ROM atom; the ROM's geometry and outputs carry over.
    ATOM m = ram_block_rom(type);
    m.with({{WYS_DV_OPERATION_MODE, WYS_DV_EC_MODE_VALUE_SINGLE_PORT}});
    return m.port(83, std::vector<TERM>(8, SIG)).port(90, {SIG});
}
inline gnx_legality_test::ATOM ram_block_dual_port(int type)
{
    using namespace gnx_legality_test;
    ATOM m = ram_block_single_port(type);
    m.with({{WYS_DV_OPERATION_MODE, WYS_DV_EC_MODE_VALUE_DUAL_PORT},
            {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK0},
            {WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, WYS_DV_CLOCK0}});
    // Port B gets the same geometry as port A.
    m.with(geometry('B', 256, 8, 0, 255, 8, 8));
    m.port(110, std::vector<TERM>(8, SIG)).port(103, {SIG});
    // Resets the flags of outputs 41 and 42 that the single-port atom carried over from the ROM.
    return m.output(41, false).output(42, true);
}
inline gnx_legality_test::ATOM ram_block_bidir(int type)
{
    using namespace gnx_legality_test;
    ATOM m = ram_block_dual_port(type);
    m.with({{WYS_DV_OPERATION_MODE, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT},
            {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_CLOCK0},
            {WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK, WYS_DV_CLOCK0}});
    // Sets the output 41 flag back to the ROM's value after the dual-port builder cleared it.
    return m.port(91, {SIG}).port(102, {SIG}).port(95, std::vector<TERM>(8, SIG)).output(41, true);
}

}  // namespace gnx_test
