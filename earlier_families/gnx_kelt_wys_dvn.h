#pragma once
// Routines of the dvn family's processing that other earlier families share.

class GNX_KELT_WYSIWYG;

// The DLL's input clock period from its input-frequency option, in whole
// picoseconds: the text as a time or frequency, a bare number taken in MHz.
// An absent option or an illegal value is the internal error "Illegal clock
// period detected in DLL WYSIWYG", a period of 0 or below "Clock period must
// be greater than 0 in DLL WYSIWYG", each reported in `unit`.
int gnx_kelt_wys_dll_clock_period(const GNX_KELT_WYSIWYG* atom, const char* unit);

// The period of an I/O element's DQS input frequency `text` (option
// `param`), in whole picoseconds: a bare number with a positive delay is
// taken in MHz. One whose delay is not positive is the internal error
// "dqs_frequency.convert_to_tsm_delay() > 0" when
// `bare_number_must_be_positive`, else posts 14140 (the atom's name, the
// text, the parameter) and goes on with the value as read. An illegal value
// is the internal error "dqs_frequency.is_legal()", both reported in `unit`.
int gnx_kelt_wys_dqs_clock_period(GNX_KELT_WYSIWYG* atom, const char* text, const char* param, const char* unit,
                                  bool bare_number_must_be_positive);

class HDB_OPTION_INTERFACE;

// Whether the LVDS atom's data width is legal: widths 5, 6 and 9 need the
// project setting 376 (a derived option of `options`), every other width
// passes. Type 10307 (the dvn receiver) is read as a receiver, any other
// type as a transmitter; an atom of the other class is refused with a debug
// line. A refused width posts 14178 (receiver) or 14179 (transmitter) with
// the unit name of the atom's instance name ("" without one) and gives false.
bool gnx_kelt_wys_check_lvds_data_width(GNX_KELT_WYSIWYG* atom, const HDB_OPTION_INTERFACE* options);

// The smallest n with 2^n >= value (1 gives 0, 2^31 - 1 gives 31). A value of
// 0 or below is the internal error "Can't take the logarithm on zero or
// negative number".
unsigned gnx_kelt_wys_ceil_log2(int value);
