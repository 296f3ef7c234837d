#pragma once
// Base of the polymorphic persistent classes.
//
// A class derived from PDB_VIRTUAL_OBJECT overrides, in this slot order after
// the virtual destructor:
//   void serialize(PDB_SEGMENT& seg) override;            // calls its operator<< on seg
//   const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override;  // &s_thunk
//   const void* pdb_this_ptr() const override;            // return this;
// pdb_this_ptr must return the address of the most derived object (a plain
// `return this;` in each concrete class): the layer identifies objects and
// calls their serializers through it.

class PDB_SEGMENT;
class PDB_VIRTUAL_THUNK_INFO;

class PDB_VIRTUAL_OBJECT
{
public:
    virtual ~PDB_VIRTUAL_OBJECT() = default;
    virtual void serialize(PDB_SEGMENT& seg) = 0;
    virtual const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const = 0;
    virtual const void* pdb_this_ptr() const = 0;

protected:
    PDB_VIRTUAL_OBJECT() = default;
    PDB_VIRTUAL_OBJECT(const PDB_VIRTUAL_OBJECT&) = default;
    PDB_VIRTUAL_OBJECT& operator=(const PDB_VIRTUAL_OBJECT&) = default;
};
