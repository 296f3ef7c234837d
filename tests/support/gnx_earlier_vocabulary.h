#pragma once
// A test vocabulary for the earlier-family atom types the legality tests
// build: names, port maps and mode-select rows that turn the tests'
// parameter values into the mode bits the rules test.

#include "gnx_test_atoms.h"

#include <orvo_atominfo/wys_info.h>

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

}  // namespace gnx_earlier_vocabulary
