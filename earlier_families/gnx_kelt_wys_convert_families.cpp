// The conversions to each earlier family: one table per target, read by the
// conversion frame (gnx_kelt_wys_convert_frame.h). Type numbers are data:
// the tables name them by number only.

#include "gnx_kelt_wys_convert_frame.h"
#include "gnx_kelt_wysiwyg.h"

// Named, not anonymous: the folder is built in unity chunks.
namespace gnx_kelt_family_tables {

using ROW = GNX_KELT_WYS_CONVERSION_ROW;
using TABLE = GNX_KELT_WYS_CONVERSION_TABLE;

// Short names for the check kinds. REFUSE comes only through refused(). PLL_SWITCH appears only on
// source 10306 of the obrum, KPZ, lusket and JVW tables. NO_CHECK appears only on the lusket row
// for 10360.
constexpr auto REFUSE = GNX_KELT_WYS_CONVERSION_CHECK::REFUSE;
constexpr auto NO_CHECK = GNX_KELT_WYS_CONVERSION_CHECK::NONE;
constexpr auto LEGAL = GNX_KELT_WYS_CONVERSION_CHECK::LEGAL;
constexpr auto PLL_SWITCH = GNX_KELT_WYS_CONVERSION_CHECK::LEGAL_WHEN_PLL_REMAPPING;

// The fallback of every row except the KPZ rows of family 62, which all give 7, e.g. row(10014,
// LEGAL, 62, 7, ...).
constexpr std::int16_t NO = ROW::NO_FALLBACK;

using NEW = GNX_KELT_WYS_CONVERSION_NEW_ATOM;
// The ways a row makes its new atom. Every row here with NONE, refused or not, has target 0; every
// other row names a nonzero target.
constexpr auto NONE = NEW::NONE;
constexpr auto REPLACE = NEW::REPLACE;
constexpr auto OBRUM_EC = NEW::OBRUM_EC;
constexpr auto MAC_MULT = NEW::OBRUM_MAC_MULT;
constexpr auto MAC_OUT = NEW::OBRUM_MAC_OUT;
constexpr auto PLL = NEW::PLL;

using FIX = GNX_KELT_WYS_CONVERSION_FIX_UP;
// Fix-up kinds. Every row that is not refused but makes no new atom carries DDIO_OLD or FAST_OLD.
// FAST_OLD and FAST_NEW appear only in the lusket table, and INVERT_6 only on sources 10006, 10329
// and 10364.
constexpr auto NO_FIX = FIX::NONE;
constexpr auto DDIO_NEW = FIX::DDIO_OUT_ON_NEW;
constexpr auto DDIO_OLD = FIX::DDIO_OUT_ON_OLD;
constexpr auto INVERT_6 = FIX::INVERT_PORT_6;
constexpr auto FAST_OLD = FIX::PLL_FAST_ON_OLD;
constexpr auto FAST_NEW = FIX::PLL_FAST_ON_NEW;

// Readable values for the processed argument of the helpers below.
constexpr bool YES = true;
constexpr bool NOT = false;

// A row of the table (source, check, family, fallback, processed, new atom,
// target, fix-up, debug when refused or illegal).
constexpr ROW row(int source, GNX_KELT_WYS_CONVERSION_CHECK check, int family, int fallback, bool processed,
                  NEW new_atom, int target, FIX fix_up, const char* debug)
{
    // The narrowing casts hold every number in these tables: the largest type number, 10514, fits
    // in 16 unsigned bits, and the families (at most 63) and fallbacks (7 or NO) fit in 16 signed
    // bits.
    return {std::uint16_t(source), check,  std::int16_t(family), std::int16_t(fallback), processed,
            new_atom,              std::uint16_t(target), fix_up, debug};
}
// Legal 0, processed or not, replace T; no fix-up, no debug line.
constexpr ROW plain(int source, int target, bool processed)
{
    // For example, plain(10000, 10371, YES) is row(10000, LEGAL, 0, NO, YES, REPLACE, 10371,
    // NO_FIX, nullptr).
    return row(source, LEGAL, 0, NO, processed, REPLACE, target, NO_FIX, nullptr);
}
// Legal F, then the new atom as given; no fix-up.
constexpr ROW legal(int source, int family, bool processed, NEW new_atom, int target, const char* debug)
{
    // Like plain but with a family, a new-atom kind and a debug text. For example, legal(10014,
    // 63, YES, REPLACE, 10384, nullptr) differs from plain(10014, 10384, YES) only in its family.
    return row(source, LEGAL, family, NO, processed, new_atom, target, NO_FIX, debug);
}
// A refused row makes no atom, has target 0, is never processed and differs from other refused
// rows only in its debug text. Each table that refuses anything refuses exactly 10302, 10408 and
// 10440.
constexpr ROW refused(int source, const char* debug) { return row(source, REFUSE, 0, NO, NOT, NONE, 0, NO_FIX, debug); }

// Only these three texts contain a %s; every other debug text in the tables is a fixed string.
// Each is used only on the four unprocessed OBRUM_EC rows of its table.
constexpr const char* OBRUM_RAM = "Illegal RAM WYSIWYG %s - Can't convert to Obrum";
constexpr const char* KPZ_RAM = "Illegal RAM WYSIWYG %s - Can't convert to KPZ";
constexpr const char* JVW_RAM = "Illegal RAM WYSIWYG %s - Can't convert to JVW";

// The 18 plain rows take the sources from 10000 to 10084 and mark them processed. Sources 10305,
// 10425, 10484 and 10508 go through OBRUM_EC to 10379, unprocessed, the same target as plain
// source 10005. 10306 reaches 10383 under PLL_SWITCH, while 10413, 10470, 10485 and 10501 reach
// 10383 under LEGAL. The family-63 rows are 10014, 10015, 10386, 10504 and 10505; only 10386 makes
// no new atom.
constexpr ROW OBRUM_ROWS[] = {
    plain(10000, 10371, YES), plain(10001, 10372, YES), plain(10002, 10387, YES), plain(10003, 10388, YES),
    plain(10005, 10379, YES), plain(10007, 10375, YES), plain(10008, 10376, YES), plain(10009, 10378, YES),
    plain(10010, 10366, YES), plain(10011, 10363, YES), plain(10016, 10373, YES), plain(10017, 10374, YES),
    plain(10079, 10383, YES), plain(10080, 10377, YES), plain(10081, 10369, YES), plain(10082, 10381, YES),
    plain(10083, 10382, YES), plain(10084, 10370, YES),
    row(10004, LEGAL, 0, NO, YES, REPLACE, 10386, DDIO_NEW, nullptr),
    row(10006, LEGAL, 0, NO, YES, REPLACE, 10364, INVERT_6, nullptr),
    legal(10014, 63, YES, REPLACE, 10384, nullptr),
    legal(10015, 63, YES, REPLACE, 10385, nullptr),
    refused(10302, "Illegal DVN_IO"),
    legal(10305, 0, NOT, OBRUM_EC, 10379, OBRUM_RAM),
    legal(10425, 0, NOT, OBRUM_EC, 10379, OBRUM_RAM),
    legal(10484, 0, NOT, OBRUM_EC, 10379, OBRUM_RAM),
    legal(10508, 0, NOT, OBRUM_EC, 10379, OBRUM_RAM),
    row(10306, PLL_SWITCH, 0, NO, YES, PLL, 10383, NO_FIX, "Illegal DVN_PLL"),
    legal(10312, 0, YES, REPLACE, 10366, "Illegal DVN_JTAG"),
    legal(10436, 0, YES, REPLACE, 10366, "Illegal DVN_JTAG"),
    legal(10473, 0, YES, REPLACE, 10366, "Illegal DVN_JTAG"),
    legal(10510, 0, YES, REPLACE, 10366, "Illegal DVN_JTAG"),
    row(10386, LEGAL, 63, NO, NOT, NONE, 0, DDIO_OLD, nullptr),
    refused(10408, "Illegal OltrimII IO"),
    legal(10413, 0, YES, PLL, 10383, "Illegal DVN_PLL"),
    legal(10470, 0, YES, PLL, 10383, "Illegal DVN_PLL"),
    legal(10485, 0, YES, PLL, 10383, "Illegal DVN_PLL"),
    legal(10501, 0, YES, PLL, 10383, "Illegal DVN_PLL"),
    legal(10439, 0, YES, REPLACE, 10369, "Illegal DVN_CRC"),
    legal(10488, 0, YES, REPLACE, 10369, "Illegal DVN_CRC"),
    legal(10513, 0, YES, REPLACE, 10369, "Illegal DVN_CRC"),
    refused(10440, "Illegal Pendra IO"),
    legal(10502, 0, YES, MAC_MULT, 10373, "Illegal TOLV_MAC_MULT"),
    legal(10503, 0, YES, MAC_OUT, 10374, "Illegal TOLV_MAC_OUT"),
    legal(10504, 63, NOT, REPLACE, 10384, "Illegal TOLV_LVDS_RX"),
    legal(10505, 63, NOT, REPLACE, 10385, "Illegal TOLV_LVDS_TX"),
};

// Besides the processed 10000-range rows, the plain rows turn the obrum and lusket types back into
// KPZ types, unprocessed, often two sources to one target: 10375 and 10450 both go to 10350. 10383
// becomes a PLL atom of 10360 with no debug text, while every other PLL source carries "Illegal
// DVN_PLL". KPZ_LUSKET_JTAG is used only for 10453.
constexpr ROW KPZ_ROWS[] = {
    plain(10000, 10335, YES), plain(10001, 10336, YES), plain(10002, 10338, YES), plain(10003, 10339, YES),
    plain(10005, 10361, YES), plain(10007, 10350, YES), plain(10008, 10351, YES), plain(10009, 10353, YES),
    plain(10010, 10330, YES), plain(10011, 10328, YES), plain(10016, 10356, YES), plain(10017, 10357, YES),
    plain(10079, 10360, YES), plain(10080, 10352, YES), plain(10081, 10333, YES), plain(10082, 10358, YES),
    plain(10083, 10359, YES), plain(10084, 10334, YES),
    plain(10363, 10328, NOT), plain(10364, 10329, NOT), plain(10449, 10329, NOT), plain(10366, 10330, NOT),
    plain(10367, 10331, NOT), plain(10368, 10332, NOT), plain(10369, 10333, NOT), plain(10370, 10334, NOT),
    plain(10371, 10335, NOT), plain(10372, 10336, NOT), plain(10373, 10356, NOT), plain(10374, 10357, NOT),
    plain(10375, 10350, NOT), plain(10450, 10350, NOT), plain(10376, 10351, NOT), plain(10451, 10351, NOT),
    plain(10377, 10352, NOT), plain(10378, 10353, NOT), plain(10452, 10353, NOT), plain(10379, 10361, NOT),
    plain(10380, 10362, NOT), plain(10381, 10358, NOT), plain(10454, 10358, NOT), plain(10382, 10359, NOT),
    plain(10455, 10359, NOT), plain(10387, 10338, NOT), plain(10444, 10338, NOT), plain(10388, 10339, NOT),
    plain(10445, 10339, NOT), plain(10447, 10391, NOT), plain(10448, 10393, NOT),
    row(10004, LEGAL, 0, NO, YES, REPLACE, 10337, DDIO_NEW, nullptr),
    row(10006, LEGAL, 0, NO, YES, REPLACE, 10329, INVERT_6, nullptr),
    row(10014, LEGAL, 62, 7, YES, REPLACE, 10354, NO_FIX, nullptr),
    row(10015, LEGAL, 62, 7, YES, REPLACE, 10355, NO_FIX, nullptr),
    refused(10302, "Illegal DVN_IO"),
    refused(10408, "Illegal OltrimII IO"),
    refused(10440, "Illegal Pendra IO"),
    legal(10305, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    legal(10425, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    legal(10484, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    legal(10508, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    row(10306, PLL_SWITCH, 0, NO, YES, PLL, 10360, NO_FIX, "Illegal DVN_PLL"),
    legal(10312, 0, YES, REPLACE, 10330, "Illegal DVN_JTAG"),
    legal(10436, 0, YES, REPLACE, 10330, "Illegal DVN_JTAG"),
    legal(10473, 0, YES, REPLACE, 10330, "Illegal DVN_JTAG"),
    legal(10510, 0, YES, REPLACE, 10330, "Illegal DVN_JTAG"),
    row(10337, LEGAL, 62, 7, NOT, NONE, 0, DDIO_OLD, nullptr),
    legal(10383, 0, YES, PLL, 10360, nullptr),
    row(10384, LEGAL, 62, 7, NOT, REPLACE, 10354, NO_FIX, nullptr),
    row(10385, LEGAL, 62, 7, NOT, REPLACE, 10355, NO_FIX, nullptr),
    row(10386, LEGAL, 0, NO, NOT, REPLACE, 10337, DDIO_NEW, nullptr),
    row(10446, LEGAL, 0, NO, NOT, REPLACE, 10337, DDIO_NEW, nullptr),
    legal(10413, 0, YES, PLL, 10360, "Illegal DVN_PLL"),
    legal(10470, 0, YES, PLL, 10360, "Illegal DVN_PLL"),
    legal(10485, 0, YES, PLL, 10360, "Illegal DVN_PLL"),
    legal(10501, 0, YES, PLL, 10360, "Illegal DVN_PLL"),
    legal(10439, 0, YES, REPLACE, 10333, "Illegal DVN_SPIBLOCK"),
    legal(10488, 0, YES, REPLACE, 10333, "Illegal DVN_SPIBLOCK"),
    legal(10513, 0, YES, REPLACE, 10333, "Illegal DVN_SPIBLOCK"),
    legal(10453, 0, NOT, NEW::KPZ_LUSKET_JTAG, 10330, nullptr),
    legal(10502, 0, YES, MAC_MULT, 10356, "Illegal TOLV_MAC_MULT"),
    legal(10503, 0, YES, MAC_OUT, 10357, "Illegal TOLV_MAC_OUT"),
    row(10504, LEGAL, 62, 7, NOT, REPLACE, 10354, NO_FIX, "Illegal TOLV_LVDS_RX"),
    row(10505, LEGAL, 62, 7, NOT, REPLACE, 10355, NO_FIX, "Illegal TOLV_LVDS_TX"),
};

// The lusket table has no row for the 10000-range sources. Its plain rows turn KPZ and obrum types
// into lusket types, as 10329 and 10364 both go to 10449, or pass them on to KPZ types, as 10363
// goes to 10328. Every PLL source goes to 10360 with a FAST fix-up: FAST_NEW for 10383 and
// FAST_OLD for the rest. The row for 10360 itself makes no new atom and takes FAST_OLD under
// NO_CHECK. Family 52 appears on 10384, 10385, 10446, 10504 and 10505.
constexpr ROW LUSKET_ROWS[] = {
    plain(10329, 10449, NOT), plain(10364, 10449, NOT), plain(10338, 10444, NOT), plain(10387, 10444, NOT),
    plain(10339, 10445, NOT), plain(10388, 10445, NOT), plain(10350, 10450, NOT), plain(10375, 10450, NOT),
    plain(10353, 10452, NOT), plain(10378, 10452, NOT), plain(10358, 10454, NOT), plain(10381, 10454, NOT),
    plain(10359, 10455, NOT), plain(10382, 10455, NOT), plain(10363, 10328, NOT), plain(10367, 10331, NOT),
    plain(10368, 10332, NOT), plain(10369, 10333, NOT), plain(10370, 10334, NOT), plain(10371, 10335, NOT),
    plain(10372, 10336, NOT), plain(10373, 10356, NOT), plain(10374, 10357, NOT), plain(10377, 10352, NOT),
    plain(10379, 10361, NOT), plain(10380, 10362, NOT),
    refused(10302, "Illegal DVN_IO"),
    refused(10408, "Illegal OltrimII IO"),
    refused(10440, "Illegal Pendra IO"),
    legal(10305, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    legal(10425, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    legal(10484, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    legal(10508, 0, NOT, OBRUM_EC, 10361, KPZ_RAM),
    row(10306, PLL_SWITCH, 0, NO, YES, PLL, 10360, FAST_OLD, "Illegal DVN_PLL"),
    legal(10312, 0, NOT, NEW::LUSKET_JTAG, 10453, "Illegal DVN_JTAG"),
    legal(10436, 0, NOT, NEW::LUSKET_JTAG, 10453, "Illegal DVN_JTAG"),
    legal(10473, 0, NOT, NEW::LUSKET_JTAG, 10453, "Illegal DVN_JTAG"),
    legal(10510, 0, NOT, NEW::LUSKET_JTAG, 10453, "Illegal DVN_JTAG"),
    legal(10330, 0, NOT, NEW::LUSKET_JTAG, 10453, nullptr),
    legal(10366, 0, NOT, NEW::LUSKET_JTAG, 10453, nullptr),
    legal(10337, 0, NOT, NEW::LUSKET_DDIO_OUT, 10446, nullptr),
    legal(10386, 0, NOT, NEW::LUSKET_DDIO_OUT, 10446, nullptr),
    legal(10351, 0, NOT, NEW::LUSKET_TO_10451, 10451, nullptr),
    legal(10376, 0, NOT, NEW::LUSKET_TO_10451, 10451, nullptr),
    row(10360, NO_CHECK, 0, NO, NOT, NONE, 0, FAST_OLD, nullptr),
    row(10383, LEGAL, 0, NO, YES, PLL, 10360, FAST_NEW, nullptr),
    legal(10384, 52, NOT, REPLACE, 10354, nullptr),
    legal(10385, 52, NOT, REPLACE, 10355, nullptr),
    legal(10391, 0, NOT, NEW::LUSKET_TO_10447, 10447, nullptr),
    legal(10393, 0, NOT, NEW::LUSKET_TO_10448, 10448, nullptr),
    row(10413, LEGAL, 0, NO, YES, PLL, 10360, FAST_OLD, "Illegal DVN_PLL"),
    row(10470, LEGAL, 0, NO, YES, PLL, 10360, FAST_OLD, "Illegal DVN_PLL"),
    row(10485, LEGAL, 0, NO, YES, PLL, 10360, FAST_OLD, "Illegal DVN_PLL"),
    row(10501, LEGAL, 0, NO, YES, PLL, 10360, FAST_OLD, "Illegal DVN_PLL"),
    legal(10439, 0, YES, REPLACE, 10333, "Illegal DVN_SPIBLOCK"),
    legal(10488, 0, YES, REPLACE, 10333, "Illegal DVN_SPIBLOCK"),
    legal(10513, 0, YES, REPLACE, 10333, "Illegal DVN_SPIBLOCK"),
    row(10446, LEGAL, 52, NO, NOT, NONE, 0, DDIO_OLD, nullptr),
    legal(10502, 0, YES, MAC_MULT, 10356, "Illegal TOLV_MAC_MULT"),
    legal(10503, 0, YES, MAC_OUT, 10357, "Illegal TOLV_MAC_OUT"),
    legal(10504, 52, NOT, REPLACE, 10354, "Illegal TOLV_LVDS_RX"),
    legal(10505, 52, NOT, REPLACE, 10355, "Illegal TOLV_LVDS_TX"),
};

// Maps the KPZ type and the obrum type of each kind to one 10000-range type, processed; for
// example 10328 and 10363 both go to 10011. Most of these rows reverse the 10000-range plain rows
// of those two tables. 10004 makes no new atom and takes DDIO_OLD under a family-36 check, while
// 10337 and 10386 become 10004 with DDIO_NEW.
constexpr ROW JVW_ROWS[] = {
    plain(10328, 10011, YES), plain(10363, 10011, YES), plain(10330, 10010, YES), plain(10366, 10010, YES),
    plain(10333, 10081, YES), plain(10369, 10081, YES), plain(10334, 10084, YES), plain(10370, 10084, YES),
    plain(10335, 10000, YES), plain(10371, 10000, YES), plain(10336, 10001, YES), plain(10372, 10001, YES),
    plain(10338, 10002, YES), plain(10387, 10002, YES), plain(10339, 10003, YES), plain(10388, 10003, YES),
    plain(10350, 10007, YES), plain(10375, 10007, YES), plain(10351, 10008, YES), plain(10376, 10008, YES),
    plain(10352, 10080, YES), plain(10377, 10080, YES), plain(10353, 10009, YES), plain(10378, 10009, YES),
    plain(10356, 10016, YES), plain(10373, 10016, YES), plain(10357, 10017, YES), plain(10374, 10017, YES),
    plain(10358, 10082, YES), plain(10381, 10082, YES), plain(10359, 10083, YES), plain(10382, 10083, YES),
    plain(10360, 10079, YES), plain(10383, 10079, YES), plain(10361, 10005, YES), plain(10379, 10005, YES),
    row(10004, LEGAL, 36, NO, NOT, NONE, 0, DDIO_OLD, nullptr),
    refused(10302, "Illegal DVN_IO"),
    refused(10408, "Illegal OltrimII IO"),
    refused(10440, "Illegal Pendra IO"),
    legal(10305, 0, NOT, OBRUM_EC, 10005, JVW_RAM),
    legal(10425, 0, NOT, OBRUM_EC, 10005, JVW_RAM),
    legal(10484, 0, NOT, OBRUM_EC, 10005, JVW_RAM),
    legal(10508, 0, NOT, OBRUM_EC, 10005, JVW_RAM),
    row(10306, PLL_SWITCH, 0, NO, YES, PLL, 10079, NO_FIX, "Illegal DVN_PLL"),
    legal(10312, 0, YES, REPLACE, 10010, "Illegal DVN_JTAG"),
    legal(10436, 0, YES, REPLACE, 10010, "Illegal DVN_JTAG"),
    legal(10473, 0, YES, REPLACE, 10010, "Illegal DVN_JTAG"),
    legal(10510, 0, YES, REPLACE, 10010, "Illegal DVN_JTAG"),
    row(10329, LEGAL, 0, NO, YES, REPLACE, 10006, INVERT_6, nullptr),
    row(10364, LEGAL, 0, NO, YES, REPLACE, 10006, INVERT_6, nullptr),
    row(10337, LEGAL, 0, NO, YES, REPLACE, 10004, DDIO_NEW, nullptr),
    row(10386, LEGAL, 0, NO, YES, REPLACE, 10004, DDIO_NEW, nullptr),
    legal(10354, 36, YES, REPLACE, 10014, nullptr),
    legal(10384, 36, YES, REPLACE, 10014, nullptr),
    legal(10355, 36, YES, REPLACE, 10015, nullptr),
    legal(10385, 36, YES, REPLACE, 10015, nullptr),
    legal(10413, 0, YES, PLL, 10079, "Illegal DVN_PLL"),
    legal(10470, 0, YES, PLL, 10079, "Illegal DVN_PLL"),
    legal(10485, 0, YES, PLL, 10079, "Illegal DVN_PLL"),
    legal(10501, 0, YES, PLL, 10079, "Illegal DVN_PLL"),
    legal(10439, 0, YES, REPLACE, 10081, "Illegal DVN_SPIBLOCK"),
    legal(10488, 0, YES, REPLACE, 10081, "Illegal DVN_SPIBLOCK"),
    legal(10513, 0, YES, REPLACE, 10081, "Illegal DVN_SPIBLOCK"),
    legal(10502, 0, YES, MAC_MULT, 10016, "Illegal TOLV_MAC_MULT"),
    legal(10503, 0, YES, MAC_OUT, 10017, "Illegal TOLV_MAC_OUT"),
    legal(10504, 36, NOT, REPLACE, 10014, "Illegal TOLV_LVDS_RX"),
    legal(10505, 36, NOT, REPLACE, 10015, "Illegal TOLV_LVDS_TX"),
};

// Every check is for family 0; the table's switch can skip them all.
constexpr ROW CALDER_ROWS[] = {
    legal(10302, 0, YES, NEW::DVN_IO_TO_FELDRIC, 10408, "Illegal IO"),
    legal(10303, 0, YES, REPLACE, 10410, "Illegal MAC_MULT"),
    legal(10502, 0, YES, REPLACE, 10410, "Illegal MAC_MULT"),
    legal(10304, 0, YES, NEW::TOLV_MAC_OUT, 10411, "Illegal MAC_OUT"),
    legal(10503, 0, YES, NEW::TOLV_MAC_OUT, 10411, "Illegal MAC_OUT"),
    legal(10305, 0, NOT, NEW::CALDER_EC, 10425, "Illegal DVN_EC"),
    legal(10508, 0, NOT, NEW::CALDER_EC, 10425, "Illegal DVN_EC"),
    legal(10306, 0, YES, PLL, 10413, "Illegal PLL"),
    legal(10485, 0, YES, PLL, 10413, "Illegal PLL"),
    legal(10307, 0, YES, NEW::TOLV_LVDS_RX, 10428, "Illegal LVDS_RX"),
    legal(10308, 0, YES, REPLACE, 10431, "Illegal LVDS_TX"),
    legal(10505, 0, YES, REPLACE, 10431, "Illegal LVDS_TX"),
    legal(10312, 0, YES, REPLACE, 10436, "Illegal TOLV_JTAG"),
    legal(10510, 0, YES, REPLACE, 10436, "Illegal TOLV_JTAG"),
    legal(10315, 0, YES, NEW::TOLV_DLL, 10416, "Illegal DVN_DLL"),
    legal(10440, 0, YES, NEW::WEXFOLD_IO_TO_DVN, 10408, "Illegal Pendra IO"),
    legal(10501, 0, NOT, REPLACE, 10413, "Illegal PLL"),
    legal(10504, 0, YES, REPLACE, 10428, "Illegal LVDS_RX"),
    legal(10506, 0, YES, REPLACE, 10416, "Illegal TOLV DLL"),
    legal(10507, 0, YES, REPLACE, 10408, "Illegal IO"),
    legal(10509, 0, NOT, REPLACE, 10418, "Illegal TOLV_CLKBUF"),
    legal(10514, 0, YES, REPLACE, 10434, "Illegal TOLV_TERMINATION"),
};

// All ten rows check family 0 and make a new atom. The three sources 10302, 10440 and 10507 share
// PENDRAII_IO to 10480, and 10306 and 10501 both become PLL atoms of 10485.
constexpr ROW PENDRAII_ROWS[] = {
    legal(10302, 0, YES, NEW::PENDRAII_IO, 10480, "Illegal DVN_IO"),
    legal(10440, 0, YES, NEW::PENDRAII_IO, 10480, "Illegal DVN_IO"),
    legal(10507, 0, YES, NEW::PENDRAII_IO, 10480, "Illegal DVN_IO"),
    legal(10305, 0, NOT, NEW::PENDRAII_EC, 10484, "Illegal DVN_EC"),
    legal(10306, 0, YES, PLL, 10485, "Illegal DVN_PLL"),
    legal(10501, 0, YES, PLL, 10485, "Illegal DVN_PLL"),
    legal(10312, 0, NOT, REPLACE, 10486, "Illegal JTAG"),
    legal(10313, 0, NOT, REPLACE, 10487, "Illegal CRCBLOCK"),
    legal(10439, 0, NOT, REPLACE, 10488, "Illegal SPIBLOCK"),
    legal(10509, 0, NOT, REPLACE, 10481, "Illegal TOLV_CLKBUF"),
};

// Families 0 and 6.
constexpr ROW FELDRIC_ROWS[] = {
    legal(10302, 0, YES, NEW::DVN_IO_TO_FELDRIC, 10507, "Illegal DVN_IO"),
    legal(10303, 0, YES, REPLACE, 10502, "Illegal DVN_MAC_MULT"),
    legal(10304, 0, YES, NEW::TOLV_MAC_OUT, 10503, "Illegal DVN_MAC_OUT"),
    legal(10305, 0, NOT, NEW::TOLV_EC, 10508, "Illegal DVN_EC"),
    legal(10306, 0, YES, PLL, 10501, "Illegal DVN_PLL"),
    legal(10485, 0, YES, PLL, 10501, "Illegal DVN_PLL"),
    legal(10307, 6, YES, NEW::TOLV_LVDS_RX, 10504, "Illegal DVN_LVDS_RX"),
    legal(10308, 0, YES, REPLACE, 10505, "Illegal DVN_LVDS_TX"),
    legal(10312, 0, YES, REPLACE, 10510, "Illegal DVN_GTAG"),
    legal(10436, 0, YES, REPLACE, 10510, "Illegal DVN_GTAG"),
    legal(10313, 0, YES, REPLACE, 10511, "Illegal DVN_CRC"),
    legal(10315, 0, YES, NEW::TOLV_DLL, 10506, "Illegal DVN_DLL"),
    legal(10408, 0, YES, REPLACE, 10507, "Illegal OltrimII IO"),
    legal(10410, 0, NOT, REPLACE, 10502, "Illegal MAC_MULT"),
    legal(10411, 0, NOT, REPLACE, 10503, "Illegal MAC_OUT"),
    legal(10413, 0, NOT, REPLACE, 10501, "Illegal PLL"),
    legal(10416, 0, YES, NEW::TOLV_DLL, 10506, "Illegal CALDER_DLL"),
    legal(10418, 0, NOT, REPLACE, 10509, "Illegal CALDER_CLKBUF"),
    legal(10425, 0, YES, REPLACE, 10508, "Illegal OltrimII RAM"),
    legal(10428, 6, NOT, REPLACE, 10504, "Illegal CALDER_LVDS_RX"),
    legal(10431, 0, NOT, REPLACE, 10505, "Illegal CALDER_LVDS_TX"),
    legal(10434, 0, YES, REPLACE, 10514, "Illegal CALDER TERMINATION"),
    legal(10439, 0, YES, REPLACE, 10513, "Illegal DVN_CRC"),
    legal(10440, 0, YES, NEW::WEXFOLD_IO_TO_DVN, 10507, "Illegal Pendra IO"),
};

// Each table wraps one row array, and each array has exactly one converter below that reads it.
const TABLE OBRUM_TABLE{OBRUM_ROWS};
const TABLE KPZ_TABLE{KPZ_ROWS};
const TABLE LUSKET_TABLE{LUSKET_ROWS};
const TABLE JVW_TABLE{JVW_ROWS};
// Only this table passes the extra true, the flag tied to the note above CALDER_ROWS that every
// check is for family 0.
const TABLE CALDER_TABLE{CALDER_ROWS, true};
const TABLE PENDRAII_TABLE{PENDRAII_ROWS};
const TABLE FELDRIC_TABLE{FELDRIC_ROWS};

}  // namespace gnx_kelt_family_tables

// Each converter hands this atom, its family's table and cap_inst to convert_wysiwyg_by_table and
// answers whatever that call answers; none adds a step of its own.
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_obrum(HDB_NAMESPACE* cap_inst)
{
    return convert_wysiwyg_by_table(this, gnx_kelt_family_tables::OBRUM_TABLE, cap_inst);
}
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_kpz(HDB_NAMESPACE* cap_inst)
{
    return convert_wysiwyg_by_table(this, gnx_kelt_family_tables::KPZ_TABLE, cap_inst);
}
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_lusket(HDB_NAMESPACE* cap_inst)
{
    return convert_wysiwyg_by_table(this, gnx_kelt_family_tables::LUSKET_TABLE, cap_inst);
}
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_jvw(HDB_NAMESPACE* cap_inst)
{
    return convert_wysiwyg_by_table(this, gnx_kelt_family_tables::JVW_TABLE, cap_inst);
}
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_feldric(HDB_NAMESPACE* cap_inst)
{
    return convert_wysiwyg_by_table(this, gnx_kelt_family_tables::FELDRIC_TABLE, cap_inst);
}
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_calder(HDB_NAMESPACE* cap_inst)
{
    return convert_wysiwyg_by_table(this, gnx_kelt_family_tables::CALDER_TABLE, cap_inst);
}
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_pendraii(HDB_NAMESPACE* cap_inst)
{
    return convert_wysiwyg_by_table(this, gnx_kelt_family_tables::PENDRAII_TABLE, cap_inst);
}
// The wexfold conversion has no table: it ignores the namespace and always answers null.
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_wexfold(HDB_NAMESPACE*) { return nullptr; }
// Likewise for the dvn conversion: no table is read and the answer is always null.
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_dvn(HDB_NAMESPACE*) { return nullptr; }
