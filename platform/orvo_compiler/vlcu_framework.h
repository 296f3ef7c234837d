#pragma once
// The compiler-utility framework: a command-line program that works on one
// project revision. It takes the first positional word as the project (a name,
// or a path to <name>.vpf), the option --rev (-c) as the revision (the project's
// name when not given), makes the compiler facade and records the assignments
// given on the command line.

#include <orvo_compiler/cmp_facade.h>
#include <orvo_exeframe/vlexe_framework.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GNX_CHIP_DB_ENTRY;

class VLCU_FRAMEWORK : public VLEXE_FRAMEWORK
{
public:
    explicit VLCU_FRAMEWORK(FSTR_EXECUTABLE_ENUM executable);
    ~VLCU_FRAMEWORK() override;

    FSTR_EXECUTABLE_ENUM get_executable() const { return m_executable; }

    const std::string& get_project() const { return m_project; }
    void set_project(const char* project) { m_project = project ? project : ""; }
    // The revision given on the command line ("" when none).
    const std::string& get_cap() const { return m_cap; }
    void set_cap(const char* cap) { m_cap = cap ? cap : ""; }

    bool accept_positional(const char* word) override;

    // Makes the facade of the project and revision; false without a project.
    bool create_facade() override;
    CMP_FACADE* get_facade() const { return m_facade.get(); }

    void setup_exe_info(FSTR_FLOW_ENUM flow) { m_flow = flow; }
    FSTR_FLOW_ENUM get_flow() const { return m_flow; }

    // An assignment given for this run (variable number and value), in order.
    void add_assignment(int variable, const char* value);
    const std::vector<std::pair<int, std::string>>& get_added_assignments() const { return m_assignments; }

    bool is_vlmsg_set_up_for_tcl_mode() const { return m_vlmsg_tcl_mode; }
    void set_up_vlmsg_for_tcl_mode() { m_vlmsg_tcl_mode = true; }

private:
    FSTR_EXECUTABLE_ENUM m_executable;
    std::string m_project;
    std::string m_cap;
    bool m_project_given = false;
    std::unique_ptr<CMP_FACADE> m_facade;
    FSTR_FLOW_ENUM m_flow = FSTR_FLOW_NONE;
    std::vector<std::pair<int, std::string>> m_assignments;
    bool m_vlmsg_tcl_mode = false;
};

// "--rev <revision>" (alias "-c").
const VLEXE_OPTION_DEFINITION* vlcu_get_common_options();

// The design name of a project or revision text: its file name without a ".vpf"
// extension, or "" when that is empty or holds a character other than a letter,
// digit, '_', '-' or '.'.
std::string vlcu_get_design_name(const char* name);

// The compiled chip entry of the facade's loaded design, or null.
GNX_CHIP_DB_ENTRY* vlcu_get_chip_entry(CMP_FACADE* facade);

// Whether the software supports the family named by the text (a known family
// other than the generic one).
bool vlcu_check_family_support(const char* family);

// Routes the program's messages to the Tcl console of an internal script run.
void vlcu_do_set_up_vlmsg_for_tcl_mode(VLCU_FRAMEWORK* framework);
