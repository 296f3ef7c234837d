#pragma once
// The configuration-support blocks of earlier device families: the CRC
// error-detection block (GNX_KELT_WYSIWYG_CRCBLOCK, node kind 36), the
// temperature-sensing-diode block (GNX_KELT_WYSIWYG_TSDBLOCK, the atom base's
// kind) and the remote-update block (GNX_KELT_WYSIWYG_RUBLOCK, node kind 37).
//
// Their settings are plain members with inline accessors (rows of
// gnx_kelt_wys_settings_fields.h, which also give the stored forms,
// gnx_kelt_wys_settings_pdb.cpp). The classes exist only as loaded objects:
// the atom base constructor refuses types from 10000 with "Unrecognized
// wysiwyg type.", so the typed constructors and clone_node stop there. The
// typed constructors' later steps are private operations that the tests reach
// through the test access.

#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wys_settings_fields.h"

#include <orvo_netbase/gnx_dll_io_enums.h>

struct GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;

// What the setting atoms of this unit and of the DLL and I/O units declare alike.
#define GNX_KELT_SETTINGS_COMMON(CLS)                                                                                 \
    /* Persistence (gnx_kelt_wys_settings_pdb.cpp). */                                                                \
    GNX_KELT_PDB_VIRTUAL_HOOKS(CLS)                                                                                    \
public:                                                                                                                \
    ~CLS() override;                                                                                                   \
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;                      \
    /* The node as this class when it is one (null otherwise, also for null). */                                     \
    static CLS* checked_cast(GNX_KELT_NODE* node);                                                                     \
    static const CLS* checked_cast(const GNX_KELT_NODE* node);                                                         \
                                                                                                                       \
protected:                                                                                                             \
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;                                                           \
                                                                                                                       \
private:                                                                                                               \
    friend struct GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;                                                               \
    using GNX_KELT_WYSIWYG::initialize_clone;                                                                          \
    void initialize_clone(MEM_SEGMENT* segment, CLS* clone, CLONE_TYPE type) const;

#define GNX_KELT_SETTINGS_NOT_IO                                                                                      \
public:                                                                                                                \
    GNX_KELT_WYS_HAS_NO_DIRECTION

class GNX_KELT_WYSIWYG_CRCBLOCK : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_CRCBLOCK() = default;
    GNX_KELT_WYSIWYG_CRCBLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_CRCBLOCK_FIELDS(GNX_KELT_FIELD_ACCESS)
    // The atom base's comparison, then the same class, then every field.
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    static bool is_type_of_class(GNX_WYSIWYG_TYPE type);
    GNX_KELT_SETTINGS_NOT_IO
    GNX_KELT_SETTINGS_COMMON(GNX_KELT_WYSIWYG_CRCBLOCK)
    // The typed constructor's step after the atom base.
    void set_start_values();

    GNX_KELT_CRCBLOCK_FIELDS(GNX_KELT_FIELD_MEMBER)
};

class GNX_KELT_WYSIWYG_TSDBLOCK : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_TSDBLOCK() = default;
    GNX_KELT_WYSIWYG_TSDBLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_TSDBLOCK_FIELDS(GNX_KELT_FIELD_ACCESS)
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    static bool is_type_of_class(GNX_WYSIWYG_TYPE type);
    // 8 for port type 552, 6 for 523, 1 for any other.
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    // 6 for input port type 371, 1 for any other.
    int get_input_port_width(DB_INPUT_PORT_TYPE port) const;
    GNX_KELT_SETTINGS_COMMON(GNX_KELT_WYSIWYG_TSDBLOCK)
    // The typed constructor's steps after the atom base: the three integers at
    // their smallest value, then 8 outputs of port type 552 and 6 of 523.
    void set_start_values();
    void create_output_terms();

    GNX_KELT_TSDBLOCK_FIELDS(GNX_KELT_FIELD_MEMBER)
};

class GNX_KELT_WYSIWYG_RUBLOCK : public GNX_KELT_WYSIWYG
{
public:
    GNX_KELT_WYSIWYG_RUBLOCK() = default;
    GNX_KELT_WYSIWYG_RUBLOCK(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
    GNX_KELT_RUBLOCK_FIELDS(GNX_KELT_FIELD_ACCESS)
    static bool is_type_of_class(GNX_WYSIWYG_TYPE type);
    // 1 for any port type but 240; for 240, 3, or the internal error for the
    // types without those outputs (10332, 10368, 10475).
    using GNX_KELT_WYSIWYG::get_output_port_width;
    int get_output_port_width(DB_OUTPUT_PORT_TYPE port) const override;
    GNX_KELT_SETTINGS_NOT_IO
    GNX_KELT_SETTINGS_COMMON(GNX_KELT_WYSIWYG_RUBLOCK)
    void set_start_values();
    // 3 outputs of port type 240, except for 10332, 10368 and 10475.
    void create_output_terms();

    GNX_KELT_RUBLOCK_FIELDS(GNX_KELT_FIELD_MEMBER)
};
