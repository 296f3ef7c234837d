#pragma once
// Exceptions of the persistence layer. A load or save that cannot complete
// throws one of these; the model handlers catch them, so none reaches a
// caller of the netlist library.
//   PDB_INVALID_PATH       the archive's file cannot be opened, created or renamed.
//   PDB_DATABASE_EXCEPTION anything else: a damaged or foreign file, a count out
//                          of range, a class that is not registered, a failed write.
// The first virtual operation after the destructor is what(): the reason.

#include <exception>
#include <string>

class PDB_EXCEPTION : public std::exception
{
public:
    explicit PDB_EXCEPTION(std::string message) : m_message(std::move(message)) {}
    ~PDB_EXCEPTION() override = default;
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& get_message() const { return m_message; }

private:
    std::string m_message;
};

class PDB_INVALID_PATH : public PDB_EXCEPTION
{
public:
    explicit PDB_INVALID_PATH(std::string message) : PDB_EXCEPTION(std::move(message)) {}
};

class PDB_DATABASE_EXCEPTION : public PDB_EXCEPTION
{
public:
    explicit PDB_DATABASE_EXCEPTION(std::string message) : PDB_EXCEPTION(std::move(message)) {}
};

// Ends the running load or save with PDB_DATABASE_EXCEPTION carrying `text`
// (the collection framing calls it for counts out of range). Outside a load or
// save it is an internal error of the caller.
[[noreturn]] void pdb_internal_error(const char* text);
