/*
 * Implements table-driven Tcl commands and their registration in packages on one process-wide
 * interpreter. The embedding shell names the interpreter with btcl_set_interpreter. After that,
 * btcl_begin_package_setup records the package namespace, btcl_register_callbacks creates each
 * command under it, and btcl_end_package_setup exports the namespace's commands, so the calls must
 * come in that order. Each command runs through a wrapper that turns a C++ exception into a Tcl
 * error. Inside a command, BTCL_ARGS parses argv against the command's argument rows and keeps the
 * values and flags for its getters, while BTCL_CMD builds the usage text shown for help.
 */
#include "orvo_tclcmds/btcl_commands.h"

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Process-wide set-up state shared by the package functions. `package` is the prefix given to
// every command registered later, and `registered` only grows until btcl_reset_for_tests.
struct SETUP
{
    Tcl_Interp* interp = nullptr;
    std::string package;
    std::vector<std::string> registered;
};

SETUP& setup()
{
    static SETUP s;
    return s;
}

// Ids 1 to 3 are the results that stand for -h, -help and -long_help; any of them stops parsing
// and makes the usage the result.
bool is_help(int id)
{
    return id >= 1 && id <= 3;
}

// A registered command: its procedure and client data, owned by the Tcl command.
struct GUARDED_COMMAND
{
    Tcl_CmdProc* proc;
    ClientData client_data;
    // The full namespaced name, used only in the error text of call_guarded.
    std::string name;
};

// No C++ exception unwinds through Tcl's C frames: a command that throws fails
// as a Tcl error naming the command and the exception, and the interpreter goes on.
int call_guarded(ClientData data, Tcl_Interp* interp, int argc, const char* argv[])
{
    // `data` is the GUARDED_COMMAND passed to Tcl_CreateCommand, so the real procedure and its own
    // client data are unpacked here.
    const GUARDED_COMMAND* command = static_cast<const GUARDED_COMMAND*>(data);
    std::string text;
    try {
        return command->proc(command->client_data, interp, argc, argv);
    } catch (const std::exception& e) {
        text = "ERROR: " + command->name + " failed: " + e.what();
    } catch (...) {
        text = "ERROR: " + command->name + " failed";
    }
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size())));
    return TCL_ERROR;
}

void delete_guarded(ClientData data)
{
    // Tcl calls this when the command or its interpreter is deleted, which releases the
    // GUARDED_COMMAND allocated at registration.
    delete static_cast<GUARDED_COMMAND*>(data);
}

}  // namespace

std::string BTCL_CMD::get_usage() const
{
    std::string usage = std::string("Usage: ") + (m_definition.command_name ? m_definition.command_name : "") +
                        " [-h | -help | -long_help]";
    std::string positional;
    for (const BTCL_ARGUMENT_ROW* row = m_definition.rows; row && row->id != 0; ++row) {
        const char* name = m_definition.enum_to_name(row->id);
        if (row->flags & BTCL_ARG_POSITIONAL)
            positional += std::string(" <") + name + ">";
        else if (row->takes_value)
            usage += std::string(" [-") + name + " <" + name + ">]";
        else
            usage += std::string(" [-") + name + "]";
    }
    return usage + positional;
}

int BTCL_ARGS::fail(const std::string& text)
{
    Tcl_SetObjResult(m_interp, Tcl_NewStringObj(text.c_str(), static_cast<int>(text.size())));
    return TCL_ERROR;
}

int BTCL_ARGS::process_tcl_command_arguments(const BTCL_CMD* command, bool& help_shown, int argc, const char* argv[])
{
    // The same BTCL_ARGS may parse again, and clearing first keeps a previous call's values and
    // flags out of this one.
    help_shown = false;
    m_values.clear();
    m_flags.clear();
    const BTCL_CMD_DEFINITION& definition = command->get_definition();
    const std::string command_name = definition.command_name ? definition.command_name : "";
    std::vector<const BTCL_ARGUMENT_ROW*> positional;
    // Positional rows are kept in table order, and the n-th non-option word fills the n-th of
    // them.
    for (const BTCL_ARGUMENT_ROW* row = definition.rows; row && row->id != 0; ++row)
        if (row->flags & BTCL_ARG_POSITIONAL) positional.push_back(row);
    // Remembered so that get_one_arg_pos_option(0) can reach the first positional value.
    m_first_positional = positional.empty() ? 0 : positional.front()->id;

    std::size_t next_positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i] ? argv[i] : "";
        // A lone "-" counts as a positional word. Any longer word starting with '-', such as "-5",
        // is looked up as an option name.
        if (word.size() > 1 && word[0] == '-') {
            const std::string name = word.substr(1);
            const int id = definition.name_to_enum(name.c_str());
            // Help wins over everything not yet parsed: later words and missing positional
            // arguments are not checked, and the result is TCL_OK with help_shown set.
            if (is_help(id)) {
                const std::string usage = BTCL_CMD(definition).get_usage();
                Tcl_SetObjResult(m_interp, Tcl_NewStringObj(usage.c_str(), static_cast<int>(usage.size())));
                help_shown = true;
                return TCL_OK;
            }
            const BTCL_ARGUMENT_ROW* row = nullptr;
            // A positional row never matches an option word, and among rows with the same id the
            // last one is used.
            for (const BTCL_ARGUMENT_ROW* r = definition.rows; r && r->id != 0; ++r)
                if (r->id == id && !(r->flags & BTCL_ARG_POSITIONAL)) row = r;
            if (!row) return fail("ERROR: Illegal option " + word + " for command " + command_name);
            if (row->takes_value) {
                if (i + 1 >= argc || !argv[i + 1])
                    return fail("ERROR: Option " + word + " of command " + command_name + " needs a value");
                // An option given twice keeps the later value, while a flag given twice is
                // recorded twice.
                m_values[id] = argv[++i];
            } else {
                m_flags.push_back(id);
            }
            continue;
        }
        // Words beyond the positional rows are an error; they are not ignored.
        if (next_positional == positional.size())
            return fail("ERROR: Too many arguments for command " + command_name + ": " + word);
        m_values[positional[next_positional++]->id] = word;
    }
    // Only the first missing positional argument is named in the error.
    if (next_positional < positional.size())
        return fail("ERROR: Command " + command_name + " needs the argument " +
                    definition.enum_to_name(positional[next_positional]->id));
    return TCL_OK;
}

const char* BTCL_ARGS::get_one_arg_option(int id) const
{
    const auto it = m_values.find(id);
    return it == m_values.end() ? nullptr : it->second.c_str();
}

const char* BTCL_ARGS::get_one_arg_pos_option(int id) const
{
    // Id 0 stands for the first positional row. A command with none leaves m_first_positional at
    // 0, and since no parsed value is stored under id 0, the lookup gives null.
    return get_one_arg_option(id == 0 ? m_first_positional : id);
}

bool BTCL_ARGS::get_no_arg_option(int id) const
{
    for (int flag : m_flags)
        if (flag == id) return true;
    return false;
}

bool btcl_begin_package_setup(const char* package, const char* /*version*/, const char* /*reserved_a*/,
                              const char* /*reserved_b*/, bool /*reserved_c*/)
{
    SETUP& s = setup();
    // The package name is stored before the interpreter check.
    s.package = package ? package : "";
    if (!s.interp) return false;
    // Tcl_CreateNamespace fails when the namespace already exists, so finding it with
    // Tcl_FindNamespace also counts as success.
    return Tcl_CreateNamespace(s.interp, s.package.c_str(), nullptr, nullptr) != nullptr ||
           Tcl_FindNamespace(s.interp, s.package.c_str(), nullptr, 0) != nullptr;
}

bool btcl_register_callbacks(const BTCL_CALLBACK* callbacks)
{
    SETUP& s = setup();
    if (!s.interp || !callbacks) return false;
    for (const BTCL_CALLBACK* row = callbacks; row->proc; ++row) {
        // With package "::ns::pkg" and row name "run", the command becomes "::ns::pkg::run".
        const std::string name = s.package + "::" + (row->name ? row->name : "");
        // Ownership of the wrapper passes to the Tcl command and ends in delete_guarded.
        auto* command = new GUARDED_COMMAND{row->proc, row->client_data, name};
        Tcl_CreateCommand(s.interp, name.c_str(), call_guarded, command, delete_guarded);
        s.registered.push_back(name);
    }
    return true;
}

bool btcl_end_package_setup()
{
    SETUP& s = setup();
    if (!s.interp) return false;
    // The "*" pattern exports every command of the namespace; a missing namespace is skipped
    // without failing.
    if (Tcl_Namespace* ns = Tcl_FindNamespace(s.interp, s.package.c_str(), nullptr, 0))
        Tcl_Export(s.interp, ns, "*", 0);
    return true;
}

Tcl_Interp* btcl_get_interpreter()
{
    return setup().interp;
}

void btcl_set_interpreter(Tcl_Interp* interp)
{
    setup().interp = interp;
}

void btcl_error_msg_impl(Tcl_Interp* interp, const char* format, ...)
{
    if (!interp || !format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // A first pass with a null buffer measures the text. The list is copied because that pass uses
    // it up and the second pass needs it again.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    Tcl_Obj* result = Tcl_GetObjResult(interp);
    int existing = 0;
    Tcl_GetStringFromObj(result, &existing);
    // The current result may be shared, and Tcl forbids appending to a shared object, so a
    // duplicate is extended and set as the new result.
    Tcl_Obj* updated = Tcl_DuplicateObj(result);
    // A newline goes only after earlier text, so repeated calls build one message per line.
    if (existing > 0) Tcl_AppendToObj(updated, "\n", 1);
    Tcl_AppendToObj(updated, text.c_str(), static_cast<int>(text.size()));
    Tcl_SetObjResult(interp, updated);
}

int btcl_tcl_eval_words(Tcl_Interp* interp, const std::vector<std::string>& words)
{
    if (!interp || words.empty()) return TCL_ERROR;
    std::vector<Tcl_Obj*> objects;
    for (const auto& w : words) {
        Tcl_Obj* o = Tcl_NewStringObj(w.c_str(), static_cast<int>(w.size()));
        // Each word object is held for the evaluation and released afterwards, which frees it
        // unless Tcl kept a reference.
        Tcl_IncrRefCount(o);
        objects.push_back(o);
    }
    // Tcl_EvalObjv passes the objects directly as the command's words, with no parsing or
    // substitution.
    const int code = Tcl_EvalObjv(interp, static_cast<int>(objects.size()), objects.data(), 0);
    for (Tcl_Obj* o : objects) Tcl_DecrRefCount(o);
    return code;
}

std::vector<std::string> btcl_registered_commands()
{
    return setup().registered;
}

void btcl_reset_for_tests()
{
    // Only the library's own record is reset; commands already created stay in the interpreter.
    setup() = SETUP();
}
