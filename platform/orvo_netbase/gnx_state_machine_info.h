#pragma once
// GNX_STATE_MACHINE_INFO: what the state-machine extraction keeps on a
// machine for itself. The netlist library only stores, hands out and
// deletes it (through the virtual destructor); derived records hold the data.

class GNX_STATE_MACHINE_INFO
{
public:
    GNX_STATE_MACHINE_INFO() = default;
    GNX_STATE_MACHINE_INFO(const GNX_STATE_MACHINE_INFO&) = delete;
    GNX_STATE_MACHINE_INFO& operator=(const GNX_STATE_MACHINE_INFO&) = delete;
    virtual ~GNX_STATE_MACHINE_INFO() = default;
};
