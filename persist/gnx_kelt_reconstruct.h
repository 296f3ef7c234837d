#pragma once
// GNX_KELT_RECONSTRUCT: brings the stored netlists of the elaborated design
// back into one linked hierarchy.
//
//   auto [entry_model, hdb_model] = GNX_KELT_RECONSTRUCT::load_elab_db(service, path);
//   if (entry_model) GNX_KELT_RECONSTRUCT::link_elab_dbs(linker, *entry_model, *hdb_model);
//
// The pair is the "kelt_info" model "rtlv_netlist" and the "hdb_info" model
// "rtlv_names" of the elaborated design's folder. After linking, every level
// of the entry has a namespace (its own, or its nearest ancestor's), each
// component that instantiates a lower level points at that level's netlist
// and the netlist back at it, each lower level hangs below the level that
// holds its component, and the linker knows which component instance stands
// for the root of each lower level's namespace.
//
// None of the three returns a failure: an inconsistent pair is an internal
// error (module "GNX_KELT", unit "gnx_kelt_reconstruct"). link_elab_dbs checks
// every info, level, netlist, parent number and ancestor chain before it
// changes anything, so an internal error leaves the loaded objects as they
// were. The two models are written together, and a damaged model file is
// refused by its handler, so only a pair that disagrees reaches these errors.

#include <utility>

class HDB_MODEL_LINKER;
class VLDB_PATH;
class VLDB_SERVICE;
class GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL;
class GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL;

struct GNX_KELT_RECONSTRUCT
{
    using MODEL_PAIR = std::pair<GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL*, GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL*>;

    // Both models, or both null; a model of another type counts as absent,
    // and only one of the two present is the internal error
    // "!rtl_kelt_model == !rtl_names_model". The service keeps the models.
    static MODEL_PAIR load_elab_db(VLDB_SERVICE& service, const VLDB_PATH& path);
    // Stores the model through the service; a failure is the internal error "success".
    static void save_elab_hdb(VLDB_SERVICE& service, GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL& model);
    static void link_elab_dbs(HDB_MODEL_LINKER& linker, GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL& entry_model,
                              GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL& hdb_model);
};
