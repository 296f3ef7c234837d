#pragma once
// The test access of the configuration-block, DLL, I/O and hard-IP atoms: the
// typed constructors' later steps, the clone's copy, the protected DLL
// values, the hard-IP atom's members, and every stored member changed and
// compared.

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_tolv_hip.h"
#include "gnx_test_atoms.h"

#include <string>
#include <vector>

// A value of each member kind unlike both start values: flags set, numbers
// negative from their tag, enumeration values with the high bit set.
#define GNX_SETTINGS_TEST_VALUE_BIT(TYPE, TAG) 1u
#define GNX_SETTINGS_TEST_VALUE_BOOL(TYPE, TAG) true
#define GNX_SETTINGS_TEST_VALUE_I32(TYPE, TAG) static_cast<TYPE>(-(TAG))
#define GNX_SETTINGS_TEST_VALUE_U32(TYPE, TAG) static_cast<TYPE>(0x80000000u | (TAG))

#define GNX_SETTINGS_TEST_CHANGE(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) \
    atom->M = GNX_SETTINGS_TEST_VALUE_##KIND(TYPE, TAG);
#define GNX_SETTINGS_TEST_DIFFER(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) \
    if (a->M != b->M) names.push_back(#M);
#define GNX_SETTINGS_TEST_NAME(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) names.push_back(#M);

#define GNX_SETTINGS_TEST_ACCESS_OF(CLS, FIELDS)                                  \
    static void change_every_field(CLS* atom) { FIELDS(GNX_SETTINGS_TEST_CHANGE) } \
    static std::vector<std::string> differing_fields(const CLS* a, const CLS* b)  \
    {                                                                              \
        std::vector<std::string> names;                                            \
        FIELDS(GNX_SETTINGS_TEST_DIFFER)                                           \
        return names;                                                              \
    }                                                                              \
    static std::vector<std::string> field_names(const CLS*)                        \
    {                                                                              \
        std::vector<std::string> names;                                            \
        FIELDS(GNX_SETTINGS_TEST_NAME)                                             \
        return names;                                                              \
    }

struct GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS
{
    GNX_SETTINGS_TEST_ACCESS_OF(GNX_KELT_WYSIWYG_CRCBLOCK, GNX_KELT_CRCBLOCK_FIELDS)
    GNX_SETTINGS_TEST_ACCESS_OF(GNX_KELT_WYSIWYG_TSDBLOCK, GNX_KELT_TSDBLOCK_FIELDS)
    GNX_SETTINGS_TEST_ACCESS_OF(GNX_KELT_WYSIWYG_RUBLOCK, GNX_KELT_RUBLOCK_FIELDS)
    GNX_SETTINGS_TEST_ACCESS_OF(GNX_KELT_WYSIWYG_DLL, GNX_KELT_DLL_FIELDS)
    GNX_SETTINGS_TEST_ACCESS_OF(GNX_KELT_WYSIWYG_DVN_IO, GNX_KELT_DVN_IO_FIELDS)

    // The typed constructors' steps after the atom base.
    template <class ATOM>
    static void start_values(ATOM* atom)
    {
        atom->set_start_values();
    }
    template <class ATOM>
    static void create_output_terms(ATOM* atom)
    {
        atom->create_output_terms();
    }
    // The clone's copy after the atom base's.
    template <class ATOM>
    static void copy_into(const ATOM* atom, ATOM* clone)
    {
        atom->initialize_clone(nullptr, clone, GNX_KELT_NODE::CLONE_UNCONNECTED);
    }

    static int single_intrinsic_delay(const GNX_KELT_WYSIWYG_DLL* dll)
    {
        return dll->get_single_delay_buffer_intrinsic_delay();
    }
    static int single_delay_increment(const GNX_KELT_WYSIWYG_DLL* dll)
    {
        return dll->get_single_delay_buffer_delay_increment();
    }
    static std::int32_t sim_dqs_intrinsic_delay_field(const GNX_KELT_WYSIWYG_DVN_IO* io)
    {
        return io->m_sim_dqs_intrinsic_delay;
    }

    // The hard-IP atom.
    static void set_record(GNX_KELT_WYSIWYG_TOLV_HIP* hip, GNX_TOLV_HIP_INFO* info) { hip->m_data = info; }
    static bool params_processed(const GNX_KELT_WYSIWYG_TOLV_HIP* hip) { return hip->m_params_processed != 0; }
    static void clone(const GNX_KELT_WYSIWYG_TOLV_HIP* hip)
    {
        GNX_KELT_NODE* copy = nullptr;
        hip->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED);
    }
    static void initialize_clone(GNX_KELT_WYSIWYG_TOLV_HIP* hip)
    {
        hip->initialize_clone(nullptr, hip, GNX_KELT_NODE::CLONE_UNCONNECTED);
    }
    static void accept_visitor(GNX_KELT_WYSIWYG_TOLV_HIP* hip, GNX_KELT_VISITOR* visitor)
    {
        hip->accept_visitor(visitor);
    }

    // One atom of each class as loading makes it, every stored field changed,
    // each with an input and an output so that a chain runs through it; the
    // hard-IP atom holds a record of its library and is processed.
    static std::vector<GNX_KELT_NODE*> changed_atoms()
    {
        const std::vector<DB_INPUT_PORT_TYPE> in = {DB_INPUT_PORT_TYPE(1)};
        const auto make = [&in](auto* atom) {
            change_every_field(atom);
            return static_cast<GNX_KELT_NODE*>(atom);
        };
        auto* hip = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOLV_HIP>(GNX_WYSIWYG_TYPE(10509), in,
                                                                             {DB_OUTPUT_PORT_TYPE(3)});
        set_record(hip, GNX_TOLV_HIP_INFO::create("pcie", 8));
        hip->set_params_processed();
        return {
            make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_CRCBLOCK>(GNX_DVN_CRCBLOCK_ENUM, in,
                                                                        {DB_OUTPUT_PORT_TYPE(3)})),
            make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TSDBLOCK>(GNX_JVW_TSDBLOCK_ENUM, in,
                                                                        {DB_OUTPUT_PORT_TYPE(552)})),
            make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_RUBLOCK>(GNX_RUBLOCK_10314_ENUM, in,
                                                                       {DB_OUTPUT_PORT_TYPE(240)})),
            make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DLL>(GNX_TOLV_DLL_ENUM, in, {DB_OUTPUT_PORT_TYPE(251)})),
            make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_IO>(GNX_DVN_IO_ENUM, in, {DB_OUTPUT_PORT_TYPE(3)})),
            hip,
        };
    }
};
