#pragma once
// GNX_SWEPT_MESSAGE: collects the nodes one sweep (or one garbage
// collection) removes and reports them as one warning,
//
//   Synthesized away the following node(s):                      (14284)
//     Synthesized away the following RAM node(s):                (14285, per category)
//       Synthesized away node "<path>"                           (14320, per node)
//
// with the sub-headers in category order (GNX_KELT_SWEPT_TYPE). Only LCELL
// buffers, RAM, PLL and SERDES atoms are categorised here; other callers may
// record registers and DSP elements through record_message. With the switch
// "swept_nodes_report" the nodes also go to the current removed-registers
// database, and with "swept_nodes_messages" off they are then not posted.
// A run-silent collector records nothing. Lifecycle: construct, record,
// post_messages once, destroy.

#include "gnx_kelt_swept_type.h"

#include <memory>
#include <string>

class GNX_KELT_NODE;
class HDB_INSTANCE_NAME;

class GNX_SWEPT_MESSAGE
{
public:
    explicit GNX_SWEPT_MESSAGE(bool run_silent);
    ~GNX_SWEPT_MESSAGE();
    GNX_SWEPT_MESSAGE(const GNX_SWEPT_MESSAGE&) = delete;
    GNX_SWEPT_MESSAGE& operator=(const GNX_SWEPT_MESSAGE&) = delete;

    // `output_name` may be null; `text` is the node's printable path.
    void record_message(GNX_KELT_SWEPT_TYPE& swept_type, HDB_INSTANCE_NAME* name, HDB_INSTANCE_NAME* output_name,
                        const std::string& text);
    // Records the node under its category; a node without one is not recorded.
    void record_swept_node(GNX_KELT_NODE* node);
    // Posts the header when a sub-header holds a node.
    void post_messages();

    // The category of a removed node; false when it has none.
    static bool classify(const GNX_KELT_NODE* node, GNX_KELT_SWEPT_TYPE& swept_type);
    // The sub-header argument of a category ("LCELL buffer", "register", ...).
    static const char* category_text(GNX_KELT_SWEPT_TYPE swept_type);

private:
    struct IMPL;
    std::unique_ptr<IMPL> m_impl;
};
