// Device atom classes registered before their stored fields are written: a
// save or load that reaches one of them fails as a whole, so nothing is ever
// stored incompletely.

#include "gnx_kelt_pdb_records.h"

#include "gnx_kelt_wys_sys.h"

#include <string>

namespace {

[[noreturn]] void fields_pending(PDB_SEGMENT& seg, const char* class_name)
{
    seg.fail(std::string("the stored fields of ") + class_name + " are not defined yet");
}

}  // namespace

#define GNX_KELT_PDB_DEVICE_ATOMS_PENDING_LIST(X)                                                                      \
    X(GNX_KELT_WYSIWYG_RAM_SLICE)                                                                                      \
    X(GNX_KELT_WYSIWYG_CAM_SLICE)                                                                                      \
    X(GNX_KELT_WYSIWYG_PLL)                                                                                            \
    X(GNX_KELT_WYSIWYG_XRAM)                                                                                           \
    X(GNX_KELT_WYSIWYG_DURNEX)                                                                                         \
    X(GNX_KELT_WYSIWYG_LVDS_RX)                                                                                        \
    X(GNX_KELT_WYSIWYG_LVDS_TX)                                                                                        \
    X(GNX_KELT_WYSIWYG_UNVM)                                                                                           \
    X(GNX_KELT_WYSIWYG_TOLV_TERMINATION)                                                                               \
    X(GNX_KELT_WYSIWYG_OBRUM_TERMINATION)                                                                              \
    X(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC)                                                                        \
    X(GNX_KELT_WYSIWYG_BIMRA_TERMINATION)                                                                              \
    X(GNX_KELT_WYSIWYG_CLKBUF)                                                                                         \
    X(GNX_KELT_WYSIWYG_CLKSELECT)                                                                                      \
    X(GNX_KELT_WYSIWYG_CLK_DELAY_CTRL)                                                                                 \
    X(GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL)                                                                             \
    X(GNX_KELT_WYSIWYG_LUTRAM)                                                                                         \
    X(GNX_KELT_WYSIWYG_IO_IBUF)                                                                                        \
    X(GNX_KELT_WYSIWYG_IO_OBUF)                                                                                        \
    X(GNX_KELT_WYSIWYG_DDIO_IN)                                                                                        \
    X(GNX_KELT_WYSIWYG_DDIO_OUT)                                                                                       \
    X(GNX_KELT_WYSIWYG_DDIO_OE)

#define GNX_KELT_PDB_DEFINE_DEVICE_ATOM_PENDING(CLS)                                                                   \
    void CLS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg) { fields_pending(seg, #CLS); }

GNX_KELT_PDB_DEVICE_ATOMS_PENDING_LIST(GNX_KELT_PDB_DEFINE_DEVICE_ATOM_PENDING)
