// The legality visitor's operations of the dvn LVDS serializers: the channel
// width, and the receiver's dynamic phase alignment.

#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_devices/dev_family_manager.h>
#include <orvo_timevalues/big_time.h>

#include <optional>
#include <string>

namespace {

using gnx_kelt_legality::read_param;

constexpr DEV_FAMILY_ENUM DVN_LVDS_FAMILY_68 = DEV_FAMILY_ENUM(68);
constexpr DEV_FAMILY_ENUM DVN_LVDS_FAMILY_11 = DEV_FAMILY_ENUM(11);

bool dvn_lvds_lock_count_legal(unsigned n)
{
    // Only powers of two from 1 to 64 are accepted; for example, 12 fails.
    for (unsigned legal : {1u, 2u, 4u, 8u, 16u, 32u, 64u})
        if (n == legal) return true;
    return false;
}

bool dvn_lvds_lock_window_legal(const std::string& text)
{
    BIG_TIME window;
    if (!window.set_time(text, true)) return false;
    const int delay = window.convert_to_tsm_delay();
    // The converted delay must be exactly 100, 200, 400 or 800; a text set_time rejects also
    // fails.
    return delay == 100 || delay == 200 || delay == 400 || delay == 800;
}

}  // namespace

bool GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_dvn_lvds_channel_width(GNX_KELT_WYSIWYG* kelt_wysiwyg, bool receiver)
{
    GNX_KELT_ADD_DVN_ASSERT_TEXT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != NULL");
    // Families other than these two pass without any parameter being read.
    if (m_family != DVN_LVDS_FAMILY_68 && m_family != DVN_LVDS_FAMILY_11) return true;
    unsigned width = 0;
    // A width that cannot be read returns false without a width report.
    if (!gnx_kelt_wys_check_number_param(kelt_wysiwyg, WYS_ZUMBER_LVDS_CHANNEL_WIDTH, &width, true, nullptr))
        return false;
    // The bounds are inclusive: 4 and 10 pass, 3 and 11 fail.
    bool legal = width >= 4 && width <= 10;
    if (m_family == DVN_LVDS_FAMILY_11) {
        bool dpa = false;
        if (!gnx_kelt_wys_check_onoff_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_ENABLE_DPA, &dpa, false, nullptr))
            return false;
        // In family 11, a receiver with DPA on accepts only 8 or 10. For example, width 6 passes
        // without DPA and fails with it.
        if (receiver && dpa) legal = width == 8 || width == 10;
    }
    if (legal) return true;
    const std::string name = gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::UNIT);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    // Receiver and transmitter each get their own width message.
    if (receiver)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_rx_width, name);
    else
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_tx_width, name);
    return false;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_lvds_rx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // Each step only while the flag is set; the flag is each step's result.
    m_legal = check_dvn_lvds_channel_width(kelt_wysiwyg, true);
    if (!m_legal) return;
    bool dpa = false;
    m_legal = gnx_kelt_wys_check_onoff_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_ENABLE_DPA, &dpa, false, nullptr);
    // With DPA off, the receiver check ends here and m_legal keeps the value just read.
    if (!m_legal || !dpa) return;
    const std::string name = gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::UNIT);
    const gnx_kelt_legality::REPORTER report(*this, kelt_wysiwyg, false);
    // DPA is accepted only in family 11; in any other family it is reported and checking stops.
    if (m_family != DVN_LVDS_FAMILY_11) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_dpaenabled, name);
        return;
    }
    bool raw_error = false;
    // A raw error setting that cannot be read clears m_legal and stops the checks.
    if (!gnx_kelt_wys_check_onoff_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_DPLL_RAWPERROR, &raw_error, true, nullptr)) {
        m_legal = false;
        return;
    }
    unsigned lock_count = 0;
    const bool count_read =
        gnx_kelt_wys_check_number_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_DPLL_LOCKCNT, &lock_count, true, nullptr);
    // A lock count that cannot be read clears m_legal, but the lock window is still checked.
    if (!count_read) m_legal = false;
    // The lock count's value is checked only when the raw error setting is off.
    if (count_read && !raw_error && !dvn_lvds_lock_count_legal(lock_count))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_dpalockcnt, name);
    // The lock window whatever the lock count gave.
    if (const std::optional<std::string> window = read_param(kelt_wysiwyg, WYS_HEVRIN_LVDS_RX_DPLL_LOCKWIN))
        if (!dvn_lvds_lock_window_legal(*window)) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_dpalockwin, name);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_dvn_lvds_tx(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    m_legal = check_dvn_lvds_channel_width(kelt_wysiwyg, false);
    if (!m_legal) return;
    bool bypass = false;
    bool invert = false;
    // Both settings are always read, so a failure on either one clears m_legal.
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_DVN_LVDS_TX_BYPASS_SERIALIZER, &bypass, nullptr, false))
        m_legal = false;
    if (!gnx_kelt_wys_check_bool_param(kelt_wysiwyg, WYS_DVN_LVDS_TX_INVERT_CLOCK, &invert, nullptr, false))
        m_legal = false;
    // An inverted clock is reported only as a warning, and only when the serializer is not
    // bypassed.
    if (m_legal && !bypass && invert) {
        const std::string name = gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::UNIT);
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_dvn_tx_invertclk_ignore(WYS_DVN_LVDS_TX_INVERT_CLOCK, name),
            kelt_wysiwyg);
    }
}
