#pragma once
// Fan-out links set as a damaged model file holds them, for the files the
// tests craft: an input's driver and list links and an output's list ends
// are set field by field, without the upkeep of the connection calls. Every
// field changed is put back, last change first, when the object goes, so a
// netlist saved in between is freed as it was built.

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <functional>
#include <vector>

namespace gnx_test {

class FANOUT_LINKS
{
public:
    FANOUT_LINKS() = default;
    FANOUT_LINKS(const FANOUT_LINKS&) = delete;
    FANOUT_LINKS& operator=(const FANOUT_LINKS&) = delete;
    ~FANOUT_LINKS()
    {
        for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo) (*undo)();
    }

    // The driver only (null: undriven and unconnected); no list is touched.
    void set_source(GNX_KELT_ITERM* in, GNX_KELT_OTERM* out)
    {
        m_undo.push_back([in, was = in->get_source()] { in->set_source(was); });
        in->set_source(out);
    }
    void set_prev(GNX_KELT_ITERM* in, GNX_KELT_ITERM* prev)
    {
        m_undo.push_back([in, was = in->get_prev_fanout()] { in->set_prev_fanout(was); });
        in->set_prev_fanout(prev);
    }
    void set_next(GNX_KELT_ITERM* in, GNX_KELT_ITERM* next)
    {
        m_undo.push_back([in, was = in->get_next_fanout()] { in->set_next_fanout(was); });
        in->set_next_fanout(next);
    }
    // The list's ends; the output's fan-out count stays as it is.
    void set_ends(GNX_KELT_OTERM* out, GNX_KELT_ITERM* first, GNX_KELT_ITERM* last)
    {
        m_undo.push_back([out, first_was = out->get_first_fanout(), last_was = out->get_last_fanout()] {
            out->set_first_fanout(first_was);
            out->set_last_fanout(last_was);
        });
        out->set_first_fanout(first);
        out->set_last_fanout(last);
    }

private:
    std::vector<std::function<void()>> m_undo;
};

}  // namespace gnx_test
