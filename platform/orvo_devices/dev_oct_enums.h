#pragma once
// On-chip termination: how a pin's impedance is matched. A 32-bit value
// whose meaning the device data gives (a transceiver channel starts with 33).

#include <cstdint>

enum DEV_OCT_IMPEDANCE_MATCHING_ENUM : std::uint32_t {};
