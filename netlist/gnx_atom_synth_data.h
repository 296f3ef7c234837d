#pragma once
// GNX_ATOM_SYNTH_DATA: fan-in and fan-out delays of an atom, as synthesis
// records them. Its persistence is registered privately (persist/).

#include <cstdint>

struct GNX_ATOM_SYNTH_DATA
{
    std::int32_t m_fanin_delay = 0;
    std::int32_t m_fanout_delay = 0;
};
