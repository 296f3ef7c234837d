#pragma once
// The netlist's models in the model database, and their handlers.
//
//   GNX_KELT_VLDB_MODEL                        type "kelt": one hierarchy level
//                                              with its netlist; file <name>.kelt.gnx
//   GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL      type "kelt_info": the reconstruct
//                                              entry of a saved design; file <name>.gnx
//   GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL   type "hdb_info": the namespaces of
//                                              those levels; file <name>.hdb
//
// A model owns its payload; orphan_payload hands it to the caller. The netlist
// model deletes the level's netlist, then the level (the level does not own its
// netlist). The entry model deletes the entry and its infos, never the levels
// they point to. The hdb model deletes its record, and the namespaces its own
// read created (a mark kept beside the record, not stored); namespaces a caller
// put into the record stay the caller's.
//
// Each handler stores its payload as the one root of a persistence archive,
// under the empty name, field "ptr" tag 199. The archive's name is the model
// file's path without its last extension, so the archive's file is the model
// file itself: "dir/top.kelt" + ".gnx", "dir/top" + ".gnx" or ".hdb".
// A read that fails in any way gives null and leaves nothing behind (the
// persistence layer releases what it built); a write that fails gives false
// and leaves the previous model file as it was. Neither posts a message: the
// reason goes to the debug channel at level 2.
//
// The GNX_KELT_VLDB_MODEL type string "kelt" is built by the library's load
// routine, last of all, and destroyed first at unload (gnx_kelt_load.h).

#include <orvo_models/vldb_model.h>
#include <orvo_models/vldb_model_handler.h>

#include <string>
#include <vector>

class GNX_KELT_HIERARCHY;
class GNX_KELT_NETLIST;
class HDB_NAMESPACE;
struct GNX_KELT_RECONSTRUCT_ENTRY;
struct GNX_KELT_RECONSTRUCT_HDB_INFO;

// The part the three models share: an owning payload pointer and its hand-over.
template <class PAYLOAD>
class GNX_KELT_PAYLOAD_VLDB_MODEL : public VLDB_MODEL
{
public:
    // Gives the payload to the caller; nothing is deleted.
    virtual void orphan_payload() { m_payload = nullptr; }

protected:
    explicit GNX_KELT_PAYLOAD_VLDB_MODEL(PAYLOAD* payload) : m_payload(payload) {}

    PAYLOAD* m_payload;
};

class GNX_KELT_VLDB_MODEL : public GNX_KELT_PAYLOAD_VLDB_MODEL<GNX_KELT_HIERARCHY>
{
public:
    static std::string& s_model_type_string;

    explicit GNX_KELT_VLDB_MODEL(GNX_KELT_HIERARCHY* hierarchy);
    // Deletes the level's netlist, then the level.
    ~GNX_KELT_VLDB_MODEL() override;

    GNX_KELT_HIERARCHY* get_kelt_hierarchy() { return m_payload; }
    const GNX_KELT_HIERARCHY* get_kelt_hierarchy() const { return m_payload; }
    // The level's netlist, or null without a level.
    GNX_KELT_NETLIST* get_kelt_netlist();
    const GNX_KELT_NETLIST* get_kelt_netlist() const;
};

class GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL : public GNX_KELT_PAYLOAD_VLDB_MODEL<GNX_KELT_RECONSTRUCT_ENTRY>
{
public:
    static const char* s_model_type_string;

    explicit GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL(GNX_KELT_RECONSTRUCT_ENTRY* entry);
    // Deletes the entry and its infos; the levels they point to stay.
    ~GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL() override;

    GNX_KELT_RECONSTRUCT_ENTRY* get_gnx_kelt_reconstruct_entry() { return m_payload; }
    const GNX_KELT_RECONSTRUCT_ENTRY* get_gnx_kelt_reconstruct_entry() const { return m_payload; }
};

class GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL : public GNX_KELT_PAYLOAD_VLDB_MODEL<GNX_KELT_RECONSTRUCT_HDB_INFO>
{
public:
    static const char* s_model_type_string;

    explicit GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL(GNX_KELT_RECONSTRUCT_HDB_INFO* info);
    // Deletes the record and the namespaces its read created.
    ~GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL() override;
    // The record goes to the caller with the namespaces its read created.
    void orphan_payload() override;

    GNX_KELT_RECONSTRUCT_HDB_INFO* get_hdb_info() { return m_payload; }
    const GNX_KELT_RECONSTRUCT_HDB_INFO* get_hdb_info() const { return m_payload; }

    // For the handler: the namespaces of the record now are the read's own.
    void adopt_read_namespaces();
    const std::vector<HDB_NAMESPACE*>& get_read_namespaces() const { return m_read_namespaces; }

private:
    std::vector<HDB_NAMESPACE*> m_read_namespaces;
};

// The handled type name and type extension, shared by the three handlers.
class GNX_KELT_NAMED_MODEL_HANDLER : public VLDB_MODEL_HANDLER
{
public:
    const std::string& name_of_handled_type() const override { return m_type; }
    const std::string& get_type_extension() const override { return m_extension; }

protected:
    GNX_KELT_NAMED_MODEL_HANDLER(std::string type, std::string extension)
        : m_type(std::move(type)), m_extension(std::move(extension))
    {
    }

private:
    std::string m_type;
    std::string m_extension;
};

class GNX_KELT_MODEL_HANDLER : public GNX_KELT_NAMED_MODEL_HANDLER
{
public:
    // Type "kelt", extension "kelt.gnx".
    GNX_KELT_MODEL_HANDLER();

    // A model holding an empty level with an empty netlist that owns its nodes.
    VLDB_MODEL* create_new_model(const VLDB_PATH& path) const override;
    VLDB_MODEL* read_model_from_file(const VLDB_PATH& path, const VLDB_FILE& file) const override;
    // False, touching nothing, for a null model, another type or no payload.
    bool write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file, bool unused) const override;

private:
    // A level (a new one for null) with a netlist (a new one when it has none)
    // flagged to own its nodes, wrapped in a model with the path.
    GNX_KELT_VLDB_MODEL* allocate_model_from_hierarchy_and_path(GNX_KELT_HIERARCHY* hierarchy,
                                                                const VLDB_PATH& path) const;
};

class GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER : public GNX_KELT_NAMED_MODEL_HANDLER
{
public:
    // Type "kelt_info", extension ".gnx".
    GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER();

    VLDB_MODEL* create_new_model(const VLDB_PATH& path) const override;
    VLDB_MODEL* read_model_from_file(const VLDB_PATH& path, const VLDB_FILE& file) const override;
    // A model without payload is stored with a null root.
    bool write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file, bool unused) const override;

private:
    GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL* allocate_model_from_reconstruct_entry_and_path(
        GNX_KELT_RECONSTRUCT_ENTRY* entry, const VLDB_PATH& path) const;
};

class GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER : public GNX_KELT_NAMED_MODEL_HANDLER
{
public:
    // Type "hdb_info", extension ".hdb".
    GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER();

    VLDB_MODEL* create_new_model(const VLDB_PATH& path) const override;
    VLDB_MODEL* read_model_from_file(const VLDB_PATH& path, const VLDB_FILE& file) const override;
    bool write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file, bool unused) const override;

private:
    GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL* allocate_model_from_hdb_info_and_path(GNX_KELT_RECONSTRUCT_HDB_INFO* info,
                                                                                   const VLDB_PATH& path) const;
};
