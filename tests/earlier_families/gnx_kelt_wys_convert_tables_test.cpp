// Every row of every conversion table to an earlier family, written out once
// more here as data: for each source type of each table, the legality checks
// run (with the fallback family), whether the parameters are processed, the
// new atom's type and class and the row's fix-up; when the checks fail, the
// row's debug line and null; for the refused types, their debug line and no
// check. The old atoms are in a minimal state that every remap and support
// check of the tables accepts.

#include "gnx_conversion_test_services.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_test_atom_interface.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_typemap/dbs_translator.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gnx_conversion_test;
using ACCESS = GNX_KELT_WYSIWYG_CONVERSION_TEST_ACCESS;

constexpr const char* PLL_REMAP_SWITCH = "enable_dvn_to_obrum_bimra_pll_wys_remapping";

enum TARGET
{
    OBRUM,
    KPZ,
    LUSKET,
    JVW,
    CALDER,
    PENDRAII,
    FELDRIC,
};
constexpr const char* TARGET_NAMES[] = {"Obrum", "Kpz", "Lusket", "Jvw", "Calder", "Pendraii", "Feldric"};

GNX_KELT_WYSIWYG* convert_to(TARGET target, GNX_KELT_WYSIWYG* old_wys)
{
    HDB_NAMESPACE* cap_inst = hdb_get_global_namespace();
    switch (target) {
    case OBRUM: return ACCESS::convert_wysiwyg_to_obrum(old_wys, cap_inst);
    case KPZ: return ACCESS::convert_wysiwyg_to_kpz(old_wys, cap_inst);
    case LUSKET: return ACCESS::convert_wysiwyg_to_lusket(old_wys, cap_inst);
    case JVW: return ACCESS::convert_wysiwyg_to_jvw(old_wys, cap_inst);
    case CALDER: return ACCESS::convert_wysiwyg_to_calder(old_wys, cap_inst);
    case PENDRAII: return ACCESS::convert_wysiwyg_to_pendraii(old_wys, cap_inst);
    case FELDRIC: return ACCESS::convert_wysiwyg_to_feldric(old_wys, cap_inst);
    }
    return nullptr;
}

// What a row does besides making its new atom (flags).
enum FIX : unsigned
{
    NO_FIX = 0,
    DDIO_NEW = 1,     // the DDIO output fix-up on the new atom
    DDIO_OLD = 2,     // the DDIO output fix-up on the old atom, whose result is null
    INVERT_6 = 4,     // the new atom's input 6 inverted
    PLL_FAST = 8,     // the instance's PLL type set to fast
    PLL_SWITCH = 16,  // the dvn PLL: refused without a check while the remapping switch is off
};

struct ROW
{
    TARGET target;
    int source;
    std::vector<int> checks;  // the families checked, in order (the second is the fallback); none: no check
    bool processed;
    int made;             // the new atom's type; 0: the result is null
    const char* illegal;  // the debug line of a failed check or of a refusal ("%s": the source's debug name)
    unsigned fix = NO_FIX;
    CLASS made_class = CLASS::OF_TYPE;  // OF_TYPE: the class loading gives the new type
};

std::ostream& operator<<(std::ostream& os, const ROW& row)
{
    return os << TARGET_NAMES[row.target] << " " << row.source;
}

constexpr bool P = true;   // processed
constexpr bool N = false;  // not processed
using F = std::vector<int>;

// The tables, as the conversions are written down: one row per source type.
std::vector<ROW> table_rows()
{
    std::vector<ROW> rows;
    const auto add = [&](ROW row) { rows.push_back(std::move(row)); };
    // Plain rows: legal 0, processed or not, replace.
    const auto plain = [&](TARGET target, bool processed, std::vector<std::pair<int, int>> pairs) {
        for (const auto& [source, made] : pairs) add({target, source, F{0}, processed, made, nullptr});
    };
    const auto refused = [&](TARGET target, int source, const char* text) { add({target, source, {}, N, 0, text}); };

    // ---- obrum
    plain(OBRUM, P, {{10000, 10371}, {10001, 10372}, {10002, 10387}, {10003, 10388}, {10005, 10379}, {10007, 10375},
                     {10008, 10376}, {10009, 10378}, {10010, 10366}, {10011, 10363}, {10016, 10373}, {10017, 10374},
                     {10079, 10383}, {10080, 10377}, {10081, 10369}, {10082, 10381}, {10083, 10382}, {10084, 10370}});
    add({OBRUM, 10004, F{0}, P, 10386, nullptr, DDIO_NEW});
    add({OBRUM, 10006, F{0}, P, 10364, nullptr, INVERT_6});
    add({OBRUM, 10014, F{63}, P, 10384, nullptr});
    add({OBRUM, 10015, F{63}, P, 10385, nullptr});
    refused(OBRUM, 10302, "Illegal DVN_IO");
    for (int source : {10305, 10425, 10484, 10508})
        add({OBRUM, source, F{0}, N, 10379, "Illegal RAM WYSIWYG %s - Can't convert to Obrum"});
    add({OBRUM, 10306, F{0}, P, 10383, "Illegal DVN_PLL", PLL_SWITCH});
    for (int source : {10312, 10436, 10473, 10510}) add({OBRUM, source, F{0}, P, 10366, "Illegal DVN_JTAG"});
    add({OBRUM, 10386, F{63}, N, 0, nullptr, DDIO_OLD});
    refused(OBRUM, 10408, "Illegal OltrimII IO");
    for (int source : {10413, 10470, 10485, 10501}) add({OBRUM, source, F{0}, P, 10383, "Illegal DVN_PLL"});
    for (int source : {10439, 10488, 10513}) add({OBRUM, source, F{0}, P, 10369, "Illegal DVN_CRC"});
    refused(OBRUM, 10440, "Illegal Pendra IO");
    add({OBRUM, 10502, F{0}, P, 10373, "Illegal TOLV_MAC_MULT"});
    add({OBRUM, 10503, F{0}, P, 10374, "Illegal TOLV_MAC_OUT"});
    add({OBRUM, 10504, F{63}, N, 10384, "Illegal TOLV_LVDS_RX"});
    add({OBRUM, 10505, F{63}, N, 10385, "Illegal TOLV_LVDS_TX"});

    // ---- kpz
    plain(KPZ, P, {{10000, 10335}, {10001, 10336}, {10002, 10338}, {10003, 10339}, {10005, 10361}, {10007, 10350},
                   {10008, 10351}, {10009, 10353}, {10010, 10330}, {10011, 10328}, {10016, 10356}, {10017, 10357},
                   {10079, 10360}, {10080, 10352}, {10081, 10333}, {10082, 10358}, {10083, 10359}, {10084, 10334}});
    plain(KPZ, N, {{10363, 10328}, {10364, 10329}, {10449, 10329}, {10366, 10330}, {10367, 10331}, {10368, 10332},
                   {10369, 10333}, {10370, 10334}, {10371, 10335}, {10372, 10336}, {10373, 10356}, {10374, 10357},
                   {10375, 10350}, {10450, 10350}, {10376, 10351}, {10451, 10351}, {10377, 10352}, {10378, 10353},
                   {10452, 10353}, {10379, 10361}, {10380, 10362}, {10381, 10358}, {10454, 10358}, {10382, 10359},
                   {10455, 10359}, {10387, 10338}, {10444, 10338}, {10388, 10339}, {10445, 10339}, {10447, 10391},
                   {10448, 10393}});
    add({KPZ, 10004, F{0}, P, 10337, nullptr, DDIO_NEW});
    add({KPZ, 10006, F{0}, P, 10329, nullptr, INVERT_6});
    add({KPZ, 10014, F{62, 7}, P, 10354, nullptr});
    add({KPZ, 10015, F{62, 7}, P, 10355, nullptr});
    refused(KPZ, 10302, "Illegal DVN_IO");
    refused(KPZ, 10408, "Illegal OltrimII IO");
    refused(KPZ, 10440, "Illegal Pendra IO");
    for (int source : {10305, 10425, 10484, 10508})
        add({KPZ, source, F{0}, N, 10361, "Illegal RAM WYSIWYG %s - Can't convert to KPZ"});
    add({KPZ, 10306, F{0}, P, 10360, "Illegal DVN_PLL", PLL_SWITCH});
    for (int source : {10312, 10436, 10473, 10510}) add({KPZ, source, F{0}, P, 10330, "Illegal DVN_JTAG"});
    add({KPZ, 10337, F{62, 7}, N, 0, nullptr, DDIO_OLD});
    add({KPZ, 10383, F{0}, P, 10360, nullptr});
    add({KPZ, 10384, F{62, 7}, N, 10354, nullptr});
    add({KPZ, 10385, F{62, 7}, N, 10355, nullptr});
    add({KPZ, 10386, F{0}, N, 10337, nullptr, DDIO_NEW});
    add({KPZ, 10446, F{0}, N, 10337, nullptr, DDIO_NEW});
    for (int source : {10413, 10470, 10485, 10501}) add({KPZ, source, F{0}, P, 10360, "Illegal DVN_PLL"});
    for (int source : {10439, 10488, 10513}) add({KPZ, source, F{0}, P, 10333, "Illegal DVN_SPIBLOCK"});
    add({KPZ, 10453, F{0}, N, 10330, nullptr});  // the support check back from the lusket JTAG
    add({KPZ, 10502, F{0}, P, 10356, "Illegal TOLV_MAC_MULT"});
    add({KPZ, 10503, F{0}, P, 10357, "Illegal TOLV_MAC_OUT"});
    add({KPZ, 10504, F{62, 7}, N, 10354, "Illegal TOLV_LVDS_RX"});
    add({KPZ, 10505, F{62, 7}, N, 10355, "Illegal TOLV_LVDS_TX"});

    // ---- lusket
    plain(LUSKET, N, {{10329, 10449}, {10364, 10449}, {10338, 10444}, {10387, 10444}, {10339, 10445}, {10388, 10445},
                      {10350, 10450}, {10375, 10450}, {10353, 10452}, {10378, 10452}, {10358, 10454}, {10381, 10454},
                      {10359, 10455}, {10382, 10455}, {10363, 10328}, {10367, 10331}, {10368, 10332}, {10369, 10333},
                      {10370, 10334}, {10371, 10335}, {10372, 10336}, {10373, 10356}, {10374, 10357}, {10377, 10352},
                      {10379, 10361}, {10380, 10362}});
    refused(LUSKET, 10302, "Illegal DVN_IO");
    refused(LUSKET, 10408, "Illegal OltrimII IO");
    refused(LUSKET, 10440, "Illegal Pendra IO");
    for (int source : {10305, 10425, 10484, 10508})
        add({LUSKET, source, F{0}, N, 10361, "Illegal RAM WYSIWYG %s - Can't convert to KPZ"});
    add({LUSKET, 10306, F{0}, P, 10360, "Illegal DVN_PLL", PLL_SWITCH | PLL_FAST});
    // The support checks.
    for (int source : {10312, 10436, 10473, 10510}) add({LUSKET, source, F{0}, N, 10453, "Illegal DVN_JTAG"});
    for (int source : {10330, 10366}) add({LUSKET, source, F{0}, N, 10453, nullptr});
    for (int source : {10337, 10386}) add({LUSKET, source, F{0}, N, 10446, nullptr, DDIO_NEW});
    for (int source : {10351, 10376}) add({LUSKET, source, F{0}, N, 10451, nullptr});
    add({LUSKET, 10360, {}, N, 0, nullptr, PLL_FAST});
    add({LUSKET, 10383, F{0}, P, 10360, nullptr, PLL_FAST});
    add({LUSKET, 10384, F{52}, N, 10354, nullptr});
    add({LUSKET, 10385, F{52}, N, 10355, nullptr});
    add({LUSKET, 10391, F{0}, N, 10447, nullptr});
    add({LUSKET, 10393, F{0}, N, 10448, nullptr});
    for (int source : {10413, 10470, 10485, 10501}) add({LUSKET, source, F{0}, P, 10360, "Illegal DVN_PLL", PLL_FAST});
    for (int source : {10439, 10488, 10513}) add({LUSKET, source, F{0}, P, 10333, "Illegal DVN_SPIBLOCK"});
    add({LUSKET, 10446, F{52}, N, 0, nullptr, DDIO_OLD});
    add({LUSKET, 10502, F{0}, P, 10356, "Illegal TOLV_MAC_MULT"});
    add({LUSKET, 10503, F{0}, P, 10357, "Illegal TOLV_MAC_OUT"});
    add({LUSKET, 10504, F{52}, N, 10354, "Illegal TOLV_LVDS_RX"});
    add({LUSKET, 10505, F{52}, N, 10355, "Illegal TOLV_LVDS_TX"});

    // ---- jvw
    plain(JVW, P, {{10328, 10011}, {10363, 10011}, {10330, 10010}, {10366, 10010}, {10333, 10081}, {10369, 10081},
                   {10334, 10084}, {10370, 10084}, {10335, 10000}, {10371, 10000}, {10336, 10001}, {10372, 10001},
                   {10338, 10002}, {10387, 10002}, {10339, 10003}, {10388, 10003}, {10350, 10007}, {10375, 10007},
                   {10351, 10008}, {10376, 10008}, {10352, 10080}, {10377, 10080}, {10353, 10009}, {10378, 10009},
                   {10356, 10016}, {10373, 10016}, {10357, 10017}, {10374, 10017}, {10358, 10082}, {10381, 10082},
                   {10359, 10083}, {10382, 10083}, {10360, 10079}, {10383, 10079}, {10361, 10005}, {10379, 10005}});
    add({JVW, 10004, F{36}, N, 0, nullptr, DDIO_OLD});
    refused(JVW, 10302, "Illegal DVN_IO");
    refused(JVW, 10408, "Illegal OltrimII IO");
    refused(JVW, 10440, "Illegal Pendra IO");
    for (int source : {10305, 10425, 10484, 10508})
        add({JVW, source, F{0}, N, 10005, "Illegal RAM WYSIWYG %s - Can't convert to JVW"});
    add({JVW, 10306, F{0}, P, 10079, "Illegal DVN_PLL", PLL_SWITCH});
    for (int source : {10312, 10436, 10473, 10510}) add({JVW, source, F{0}, P, 10010, "Illegal DVN_JTAG"});
    for (int source : {10329, 10364}) add({JVW, source, F{0}, P, 10006, nullptr, INVERT_6});
    for (int source : {10337, 10386}) add({JVW, source, F{0}, P, 10004, nullptr, DDIO_NEW});
    for (int source : {10354, 10384}) add({JVW, source, F{36}, P, 10014, nullptr});
    for (int source : {10355, 10385}) add({JVW, source, F{36}, P, 10015, nullptr});
    for (int source : {10413, 10470, 10485, 10501}) add({JVW, source, F{0}, P, 10079, "Illegal DVN_PLL"});
    for (int source : {10439, 10488, 10513}) add({JVW, source, F{0}, P, 10081, "Illegal DVN_SPIBLOCK"});
    add({JVW, 10502, F{0}, P, 10016, "Illegal TOLV_MAC_MULT"});
    add({JVW, 10503, F{0}, P, 10017, "Illegal TOLV_MAC_OUT"});
    add({JVW, 10504, F{36}, N, 10014, "Illegal TOLV_LVDS_RX"});
    add({JVW, 10505, F{36}, N, 10015, "Illegal TOLV_LVDS_TX"});

    // ---- calder: every check for family 0
    add({CALDER, 10302, F{0}, P, 10408, "Illegal IO", NO_FIX, CLASS::DVN_IO});
    for (int source : {10303, 10502}) add({CALDER, source, F{0}, P, 10410, "Illegal MAC_MULT"});
    for (int source : {10304, 10503}) add({CALDER, source, F{0}, P, 10411, "Illegal MAC_OUT"});
    for (int source : {10305, 10508}) add({CALDER, source, F{0}, N, 10425, "Illegal DVN_EC"});
    for (int source : {10306, 10485}) add({CALDER, source, F{0}, P, 10413, "Illegal PLL"});
    add({CALDER, 10307, F{0}, P, 10428, "Illegal LVDS_RX"});
    for (int source : {10308, 10505}) add({CALDER, source, F{0}, P, 10431, "Illegal LVDS_TX"});
    for (int source : {10312, 10510}) add({CALDER, source, F{0}, P, 10436, "Illegal TOLV_JTAG"});
    add({CALDER, 10315, F{0}, P, 10416, "Illegal DVN_DLL"});
    add({CALDER, 10440, F{0}, P, 10408, "Illegal Pendra IO", NO_FIX, CLASS::DVN_IO});
    add({CALDER, 10501, F{0}, N, 10413, "Illegal PLL"});
    add({CALDER, 10504, F{0}, P, 10428, "Illegal LVDS_RX"});
    add({CALDER, 10506, F{0}, P, 10416, "Illegal TOLV DLL"});
    add({CALDER, 10507, F{0}, P, 10408, "Illegal IO"});
    add({CALDER, 10509, F{0}, N, 10418, "Illegal TOLV_CLKBUF"});
    add({CALDER, 10514, F{0}, P, 10434, "Illegal TOLV_TERMINATION"});

    // ---- pendraii: every check for family 0
    for (int source : {10302, 10440, 10507})
        add({PENDRAII, source, F{0}, P, 10480, "Illegal DVN_IO", NO_FIX, CLASS::DVN_IO});
    add({PENDRAII, 10305, F{0}, N, 10484, "Illegal DVN_EC"});
    for (int source : {10306, 10501}) add({PENDRAII, source, F{0}, P, 10485, "Illegal DVN_PLL"});
    add({PENDRAII, 10312, F{0}, N, 10486, "Illegal JTAG"});
    add({PENDRAII, 10313, F{0}, N, 10487, "Illegal CRCBLOCK"});
    add({PENDRAII, 10439, F{0}, N, 10488, "Illegal SPIBLOCK"});
    add({PENDRAII, 10509, F{0}, N, 10481, "Illegal TOLV_CLKBUF"});

    // ---- feldric: families 0 and 6
    add({FELDRIC, 10302, F{0}, P, 10507, "Illegal DVN_IO", NO_FIX, CLASS::DVN_IO});
    add({FELDRIC, 10303, F{0}, P, 10502, "Illegal DVN_MAC_MULT"});
    add({FELDRIC, 10304, F{0}, P, 10503, "Illegal DVN_MAC_OUT"});
    add({FELDRIC, 10305, F{0}, N, 10508, "Illegal DVN_EC"});
    for (int source : {10306, 10485}) add({FELDRIC, source, F{0}, P, 10501, "Illegal DVN_PLL"});
    add({FELDRIC, 10307, F{6}, P, 10504, "Illegal DVN_LVDS_RX"});
    add({FELDRIC, 10308, F{0}, P, 10505, "Illegal DVN_LVDS_TX"});
    for (int source : {10312, 10436}) add({FELDRIC, source, F{0}, P, 10510, "Illegal DVN_GTAG"});
    add({FELDRIC, 10313, F{0}, P, 10511, "Illegal DVN_CRC"});
    add({FELDRIC, 10315, F{0}, P, 10506, "Illegal DVN_DLL"});
    add({FELDRIC, 10408, F{0}, P, 10507, "Illegal OltrimII IO"});
    add({FELDRIC, 10410, F{0}, N, 10502, "Illegal MAC_MULT"});
    add({FELDRIC, 10411, F{0}, N, 10503, "Illegal MAC_OUT"});
    add({FELDRIC, 10413, F{0}, N, 10501, "Illegal PLL"});
    add({FELDRIC, 10416, F{0}, P, 10506, "Illegal CALDER_DLL"});
    add({FELDRIC, 10418, F{0}, N, 10509, "Illegal CALDER_CLKBUF"});
    add({FELDRIC, 10425, F{0}, P, 10508, "Illegal OltrimII RAM"});
    add({FELDRIC, 10428, F{6}, N, 10504, "Illegal CALDER_LVDS_RX"});
    add({FELDRIC, 10431, F{0}, N, 10505, "Illegal CALDER_LVDS_TX"});
    add({FELDRIC, 10434, F{0}, P, 10514, "Illegal CALDER TERMINATION"});
    add({FELDRIC, 10439, F{0}, P, 10513, "Illegal DVN_CRC"});
    add({FELDRIC, 10440, F{0}, P, 10507, "Illegal Pendra IO", NO_FIX, CLASS::DVN_IO});
    return rows;
}

// The ports of the DDIO output types, in this order at their positions.
const std::vector<int> DDIO_PORTS = {7, 581, 582, 583};

class ConversionTableTest : public ConversionFixture, public ::testing::WithParamInterface<ROW>
{
protected:
    void SetUp() override
    {
        ConversionFixture::SetUp();
        // Every type the tables know, old or new, has a port map (the
        // transfer needs the new type's): a variable-width input 6.
        std::set<int> types;
        for (const ROW& row : table_rows()) {
            types.insert(row.source);
            if (row.made != 0) types.insert(row.made);
        }
        for (int type : types) set_port_map(type, {6}, {});
        // The DDIO output types: the data input and its three newer ports.
        for (int type : {10004, 10337, 10386, 10446}) {
            std::vector<WYS_PORT_MAP_ROW> ports;
            std::vector<DB_INPUT_PORT_TYPE> positions;
            for (int port : DDIO_PORTS) {
                ports.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1));
                positions.push_back(DB_INPUT_PORT_TYPE(port));
            }
            WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(ports));
            m_interface.set_input_ports(GNX_WYSIWYG_TYPE(type), std::move(positions));
        }
    }

    // An old atom of the row's source type and of the class loading gives
    // that type, in a state every remap accepts: no DQS settings, a DLL
    // period of 8000 ps, an LVDS channel width, no clear parameter, no used
    // port a support check refuses. A DDIO row's atom has its data input
    // tied to GND, an inverting row's its input 6 driven by a signal.
    GNX_KELT_WYSIWYG* old_atom(const ROW& row)
    {
        const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(row.source);
        std::vector<DB_INPUT_PORT_TYPE> inputs;
        gnx_legality_test::ATOM desc;
        desc.type = row.source;
        if (row.fix & (DDIO_NEW | DDIO_OLD)) {
            inputs = {DB_INPUT_PORT_TYPE(7)};
            desc.inputs = {{7, {gnx_legality_test::GND}}};
        }
        if (row.fix & INVERT_6) {
            inputs = {DB_INPUT_PORT_TYPE(6)};
            desc.inputs = {{6, {gnx_legality_test::SIG}}};
        }
        GNX_KELT_WYSIWYG* atom = nullptr;
        switch (gnx_kelt_wys_conversion_class_of_type(type)) {
        case CLASS::DVN_PLL: atom = loaded<GNX_KELT_WYSIWYG_DVN_PLL>(type, inputs); break;
        case CLASS::MAC_MULT: atom = loaded<GNX_KELT_WYSIWYG_MAC_MULT>(type, inputs); break;
        case CLASS::MAC_OUT: atom = loaded<GNX_KELT_WYSIWYG_MAC_OUT>(type, inputs); break;
        case CLASS::DLL: {
            auto* dll = loaded<GNX_KELT_WYSIWYG_DLL>(type, inputs);
            dll->set_clk_period(8000);
            atom = dll;
            break;
        }
        case CLASS::DVN_IO: atom = started<GNX_KELT_WYSIWYG_DVN_IO>(type, inputs); break;
        case CLASS::CRCBLOCK: atom = started<GNX_KELT_WYSIWYG_CRCBLOCK>(type, inputs); break;
        case CLASS::RUBLOCK: atom = started<GNX_KELT_WYSIWYG_RUBLOCK>(type, inputs); break;
        case CLASS::TSDBLOCK: atom = started<GNX_KELT_WYSIWYG_TSDBLOCK>(type, inputs); break;
        case CLASS::OF_TYPE:
        case CLASS::PLAIN: atom = gnx_test_make_loaded_atom(type, inputs, {}); break;
        }
        m_builder.adopt(atom);
        // A name of its own per run: what one run writes on it is not seen by the next.
        const std::string path = "top|old" + std::to_string(m_runs);
        atom->set_instance_name(named(path.c_str(), {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "10"}}));
        m_builder.connect(atom, desc);
        return atom;
    }

    template <class ATOM>
    static ATOM* loaded(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs)
    {
        return gnx_test_make_loaded_atom_of<ATOM>(type, inputs, {});
    }
    // Loaded, with the start values of its settings (no DQS settings for an I/O).
    template <class ATOM>
    static ATOM* started(GNX_WYSIWYG_TYPE type, const std::vector<DB_INPUT_PORT_TYPE>& inputs)
    {
        ATOM* atom = loaded<ATOM>(type, inputs);
        GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS::start_values(atom);
        return atom;
    }

    struct RUN
    {
        GNX_KELT_WYSIWYG* old_wys = nullptr;
        GNX_KELT_WYSIWYG* result = nullptr;
        CLASS made_class = CLASS::OF_TYPE;  // of the result, as it was created
        std::vector<int> checked;
        std::size_t processed = 0;
        std::size_t created = 0;  // atoms made, including any not returned
        std::vector<std::string> debug;
    };

    // Converts a new old atom of the row with fresh test services whose
    // checks for the `failing` families fail.
    RUN convert(const ROW& row, const std::vector<int>& failing, bool pll_switch)
    {
        auto services = std::make_unique<TEST_CONVERSION_SERVICES>();
        for (int family : failing) services->fail_legality(family);
        services->install();
        sw_set_bool(PLL_REMAP_SWITCH, pll_switch);
        ++m_runs;
        RUN run;
        run.old_wys = old_atom(row);
        msg_log_clear();
        const std::size_t debug_before = debug_lines().size();

        run.result = convert_to(row.target, run.old_wys);

        const std::vector<std::string> debug = debug_lines();
        run.debug.assign(debug.begin() + std::ptrdiff_t(debug_before), debug.end());
        for (const LEGALITY_CALL& call : services->legality_calls()) {
            EXPECT_EQ(call.atom, run.old_wys);
            run.checked.push_back(call.family);
        }
        for (GNX_KELT_WYSIWYG* atom : services->processed()) {
            EXPECT_EQ(atom, run.old_wys);
            ++run.processed;
        }
        run.created = services->creations().size();
        for (const CREATION& creation : services->creations())
            if (creation.atom == run.result) run.made_class = creation.wanted;
        if (run.result != nullptr) m_builder.adopt(services->take(run.result).release());
        m_services_used.push_back(std::move(services));
        return run;
    }

    static std::string expected_text(const ROW& row)
    {
        std::string text = row.illegal;
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, DBS_TRANSLATOR().get_debug_string_name(GNX_WYSIWYG_TYPE(row.source)));
        return text;
    }
    static std::vector<std::string> illegal_lines(const ROW& row)
    {
        return row.illegal != nullptr ? std::vector<std::string>{expected_text(row)} : std::vector<std::string>{};
    }

    // The row's new atom and fix-up after a run whose checks passed.
    void expect_made(const ROW& row, const RUN& run)
    {
        EXPECT_EQ(run.processed, row.processed ? 1u : 0u);
        if (row.made == 0) {
            EXPECT_EQ(run.result, nullptr);
            EXPECT_EQ(run.created, 0u);
        } else {
            ASSERT_NE(run.result, nullptr);
            EXPECT_NE(run.result, run.old_wys);
            EXPECT_EQ(int(run.result->get_wysiwyg_type()), row.made);
            const CLASS made_class = row.made_class == CLASS::OF_TYPE
                                         ? gnx_kelt_wys_conversion_class_of_type(GNX_WYSIWYG_TYPE(row.made))
                                         : row.made_class;
            EXPECT_EQ(int(run.made_class), int(made_class));
        }
        if (row.fix & (DDIO_NEW | DDIO_OLD)) {
            // The data input left floating, its three newer ports tied to GND as it was.
            GNX_KELT_WYSIWYG* fixed = (row.fix & DDIO_NEW) ? run.result : run.old_wys;
            ASSERT_NE(fixed, nullptr);
            const GNX_KELT_ITERM* data = fixed->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0);
            ASSERT_NE(data, nullptr);
            EXPECT_FALSE(data->is_connected());
            for (int port : {581, 582, 583}) {
                const GNX_KELT_ITERM* iterm = fixed->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
                ASSERT_NE(iterm, nullptr) << port;
                EXPECT_TRUE(iterm->is_gnd()) << port;
            }
        }
        if (row.fix & INVERT_6) {
            ASSERT_NE(run.result, nullptr);
            const GNX_KELT_ITERM* iterm = run.result->get_iterm_by_type(DB_INPUT_PORT_TYPE(6), 0);
            ASSERT_NE(iterm, nullptr);
            EXPECT_NE(iterm->get_source(), nullptr);
            EXPECT_TRUE(iterm->is_inverted());
        }
        // (The PLL conversion may write the type itself, but never as fast.)
        if (row.fix & PLL_FAST) {
            EXPECT_EQ(pll_type(run), WYS_DVN_PLL_FAST);
        } else {
            EXPECT_NE(pll_type(run), WYS_DVN_PLL_FAST);
        }
    }
    static std::string pll_type(const RUN& run)
    {
        const HDB_OPTION* option = HDB_PARAMETER::get_option(run.old_wys->get_instance_name(), WYS_DVN_PLL_TYPE, 1);
        return option != nullptr ? option->get_value_str() : "(absent)";
    }

    GNX_TEST_ATOM_INTERFACE m_interface;
    std::vector<std::unique_ptr<TEST_CONVERSION_SERVICES>> m_services_used;
    int m_runs = 0;
};

TEST_P(ConversionTableTest, RowConvertsAsWrittenDown)
{
    const ROW& row = GetParam();

    if (row.checks.empty()) {
        // A refused type (or the lusket PLL, which only sets its type): no check, null.
        const RUN run = convert(row, {}, true);
        EXPECT_TRUE(run.checked.empty());
        EXPECT_EQ(run.processed, 0u);
        EXPECT_EQ(run.result, nullptr);
        EXPECT_EQ(run.created, 0u);
        EXPECT_EQ(run.debug, illegal_lines(row));
        EXPECT_EQ(pll_type(run), (row.fix & PLL_FAST) ? std::string(WYS_DVN_PLL_FAST) : "(absent)");
        return;
    }

    {
        SCOPED_TRACE("every check passes");
        const RUN run = convert(row, {}, true);
        EXPECT_EQ(run.checked, F{row.checks.front()});
        expect_made(row, run);
    }
    if (row.checks.size() == 2) {
        SCOPED_TRACE("the first family fails, the fallback passes");
        const RUN run = convert(row, {row.checks.front()}, true);
        EXPECT_EQ(run.checked, row.checks);
        expect_made(row, run);
    }
    {
        SCOPED_TRACE("every check fails");
        const RUN run = convert(row, row.checks, true);
        EXPECT_EQ(run.checked, row.checks);
        EXPECT_EQ(run.processed, 0u);
        EXPECT_EQ(run.result, nullptr);
        EXPECT_EQ(run.created, 0u);
        EXPECT_EQ(run.debug, illegal_lines(row));
        EXPECT_EQ(pll_type(run), "(absent)");
    }
    if (row.fix & PLL_SWITCH) {
        SCOPED_TRACE("the dvn PLL remapping switch off");
        const RUN run = convert(row, {}, false);
        EXPECT_TRUE(run.checked.empty());
        EXPECT_EQ(run.processed, 0u);
        EXPECT_EQ(run.result, nullptr);
        EXPECT_EQ(run.created, 0u);
        EXPECT_EQ(run.debug, illegal_lines(row));
        EXPECT_EQ(pll_type(run), "(absent)");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ConversionTableTest, ::testing::ValuesIn(table_rows()), [](const auto& info) {
    return std::string(TARGET_NAMES[info.param.target]) + "_" + std::to_string(info.param.source);
});

// The tables hold nothing else: every other type from 10000 (an atom of the
// type, of no class of its own) answers null at once, without a check, a
// creation or a line.
class ConversionTableOthersTest : public ConversionFixture
{
};

TEST_F(ConversionTableOthersTest, EveryOtherTypeAnswersNullAtOnce)
{
    std::set<std::pair<int, int>> listed;
    for (const ROW& row : table_rows()) listed.insert({row.target, row.source});
    for (int target = OBRUM; target <= FELDRIC; ++target) {
        for (int source = 10000; source < 10530; ++source) {
            if (listed.count({target, source}) != 0) continue;
            gnx_legality_test::ATOM desc;
            desc.type = source;
            GNX_KELT_WYSIWYG* atom = m_builder.build(desc, "top|unlisted");
            const std::size_t debug_before = debug_lines().size();
            EXPECT_EQ(convert_to(TARGET(target), atom), nullptr) << TARGET_NAMES[target] << " " << source;
            EXPECT_EQ(debug_lines().size(), debug_before) << TARGET_NAMES[target] << " " << source;
        }
    }
    EXPECT_TRUE(m_services.legality_calls().empty());
    EXPECT_TRUE(m_services.processed().empty());
    EXPECT_TRUE(m_services.creations().empty());
}

}  // namespace
