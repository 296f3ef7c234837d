#pragma once
// CGA_OBJECT: the root of the compiler database's persistent object classes
// (the design-hierarchy levels among them). It stores nothing itself; its
// registration is the root that derived classes name, so that every class of
// the hierarchy is checked against one persistent family when a file is read.
// It is abstract: files never hold a bare CGA_OBJECT.

#include <orvo_persist/pdb_thunk.h>
#include <orvo_persist/pdb_virtual_object.h>

class CGA_OBJECT : public PDB_VIRTUAL_OBJECT
{
public:
    ~CGA_OBJECT() override = default;

    static PDB_ABSTRACT_CLASS_THUNK<CGA_OBJECT> s_thunk;
    static const PDB_STATIC_THUNK_INFO* pdb_thunk() { return &s_thunk; }

protected:
    CGA_OBJECT() = default;
    CGA_OBJECT(const CGA_OBJECT&) = default;
    CGA_OBJECT& operator=(const CGA_OBJECT&) = default;
};

// The class id of the root registration.
constexpr std::uint32_t CGA_OBJECT_CLASS_ID = 0x43474130;
