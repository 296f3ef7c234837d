#pragma once
// GNX_KELT_ITERM_INFO: timing record of one input terminal, owned by it.

#include "gnx_kelt_persist_hooks.h"

#include <cstdint>
#include <limits>

class GNX_KELT_ITERM_INFO
{
public:
    GNX_KELT_ITERM_INFO() = default;

    std::int32_t get_slack() const { return m_slack; }
    void set_slack(std::int32_t slack) { m_slack = slack; }
    double get_slack_ratio() const { return m_slack_ratio; }
    void set_slack_ratio(double ratio) { m_slack_ratio = ratio; }
    std::int32_t get_confidence() const { return m_confidence; }
    void set_confidence(std::int32_t confidence) { m_confidence = confidence; }
    std::int32_t get_delay() const { return m_delay; }
    void set_delay(std::int32_t delay) { m_delay = delay; }

    // Persistence: registration record and serializer (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_ITERM_INFO)

    void reset() { *this = GNX_KELT_ITERM_INFO(); }
    void copy_from(const GNX_KELT_ITERM_INFO& other) { *this = other; }

private:
    // Stored in this order.
    std::int32_t m_slack = std::numeric_limits<std::int32_t>::max();
    double m_slack_ratio = 1.0;
    std::int32_t m_confidence = 0;
    std::int32_t m_delay = 0;
};
