#pragma once
// The earlier transceiver receiver's processing: what its reading stage
// hands to its checking stage.

#include "gnx_kelt_wys_hssi.h"

#include <string>

class HDB_INSTANCE_NAME;
class MSG_POST;

struct GNX_KELT_TOVRENIIGX_RX_RUN
{
    GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* rx;
    const HDB_INSTANCE_NAME* iname;  // may be null
    std::string unit_name;           // "" without an instance name
    bool hidden_params_allowed;      // the switch as first read in the process
    bool* result;                    // the processing visitor's result

    // Posts the message (a null warning is passed over) with the instance's
    // one location; an error also clears the result.
    void warn(MSG_POST* msg) const;
    void fail(MSG_POST* msg) const;
};

// The receiver's checks, in order; each failure is reported and the next
// check runs.
void gnx_kelt_wys_check_tovreniigx_rx(const GNX_KELT_TOVRENIIGX_RX_RUN& run);
