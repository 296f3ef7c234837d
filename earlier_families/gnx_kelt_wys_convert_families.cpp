#include "gnx_kelt_wysiwyg.h"

// Placeholders until the conversion tables are built.
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_obrum(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_kpz(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_lusket(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_jvw(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_feldric(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_calder(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_pendraii(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_wexfold(HDB_NAMESPACE*) { return nullptr; }
GNX_KELT_WYSIWYG* GNX_KELT_WYSIWYG::convert_wysiwyg_to_dvn(HDB_NAMESPACE*) { return nullptr; }
