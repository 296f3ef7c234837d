#pragma once
// A model of the model database: a typed, addressed payload. Model classes
// derive from VLDB_MODEL, set their type in their constructor and own their
// payload; the database owns the models it creates or reads.
//
// Virtual operations in slot order: the destructor, serialize, pdb_thunk_info,
// pdb_this_ptr, get_path, get_name, get_type, get_signature, is_read_only,
// set_path, set_read_only.

#include <orvo_models/vldb_path.h>
#include <orvo_persist/pdb_thunk.h>
#include <orvo_persist/pdb_virtual_object.h>

#include <string>

class VLDB_MODEL : public PDB_VIRTUAL_OBJECT
{
public:
    static PDB_CLASS_THUNK<VLDB_MODEL> s_thunk;
    static PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }

    VLDB_MODEL() = default;
    ~VLDB_MODEL() override = default;
    VLDB_MODEL(const VLDB_MODEL&) = delete;
    VLDB_MODEL& operator=(const VLDB_MODEL&) = delete;

    // Stores the model's own part (type and read-only flag); payloads are stored by the handlers.
    void serialize(PDB_SEGMENT& seg) override;
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }

    virtual const VLDB_PATH& get_path() const { return m_path; }
    // The model name of its path.
    virtual const std::string& get_name() const { return m_path.get_model(); }
    virtual const std::string& get_type() const { return m_type; }
    // "<type>:<path>", what tells two models apart in reports.
    virtual std::string get_signature() const { return m_type + ":" + m_path.to_string(); }
    virtual bool is_read_only() const { return m_read_only; }
    virtual void set_path(const VLDB_PATH& path) { m_path = path; }
    virtual void set_read_only(bool read_only) { m_read_only = read_only; }

protected:
    void set_type(const std::string& type) { m_type = type; }

private:
    VLDB_PATH m_path;
    std::string m_type;
    bool m_read_only = false;
};
