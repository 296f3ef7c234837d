#pragma once
// Fixtures of the tool's tests: a compiled project written into a temporary
// folder, a test installation of the program whose internal scripts record
// their argv, and running the program as a child process.

#include <orvo_files/fio_safe_file.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tool_test {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text);
std::string read_file(const fs::path& path);
std::vector<std::string> read_lines(const fs::path& path);

// A temporary folder, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// A compiled project <dir>/<name>.vpf: settings <name>.vsf and db/latest with
// chip.txt, options.txt and compile_status, and, when given, sources.txt,
// atoms.txt and backannot.txt, and files below the project folder. The
// defaults make a consistent Sorvane design on part VSX120F.
struct ProjectFiles
{
    std::string name = "top";
    std::string settings = "381 = Sorvane\n687 = VSX120F\n";
    std::string chip = "device = VSX120F\nfamily = Sorvane\n";
    std::string options = "381 = Sorvane\n";
    bool has_database = true;
    std::string sources;    // db/latest/sources.txt, written when not empty
    std::string atoms;      // db/latest/atoms.txt, written when not empty
    std::string backannot;  // db/latest/backannot.txt, written when not empty
    std::vector<std::pair<std::string, std::string>> project_files;  // (name below the folder, text)
};
// Writes the project below `dir`; returns the path of its project file without extension.
fs::path write_project(const fs::path& dir, const ProjectFiles& files = {});

// The internal scripts that record their argv: each call appends to
// <folder>/record.txt the lines "script=<file name>" and "arg=<word>" per word,
// then "end". A script named in `failing` ends with a Tcl error instead.
void write_recording_scripts(const fs::path& folder, const std::vector<std::string>& failing = {});

struct ScriptCall
{
    std::string script;
    std::vector<std::string> args;
};
std::vector<ScriptCall> read_script_calls(const fs::path& record_file);

// A test installation: <root>/bin/velmora_gnx (a copy of the built program) and
// <root>/common/tcl/internal with the recording scripts.
class Installation
{
public:
    explicit Installation(const fs::path& root, const std::vector<std::string>& failing_scripts = {});
    const fs::path& root() const { return m_root; }
    fs::path program() const { return m_root / "bin" / "velmora_gnx"; }
    fs::path script_folder() const { return m_root / "common" / "tcl" / "internal"; }
    std::vector<ScriptCall> script_calls() const { return read_script_calls(script_folder() / "record.txt"); }

private:
    fs::path m_root;
};

// Runs the tool in this process (tarn_exe_main) on the project (none when
// empty) with the arguments.
int run_in_process(const fs::path& project, std::vector<std::string> args);

// The ids of the messages posted since the log was last cleared, in post order.
std::vector<std::uint32_t> posted_ids();

struct RunResult
{
    int exit_code = -1;
    std::string output;  // standard output and standard error
    bool timed_out = false;  // killed when its time was up: it hung
};
// Runs the program with the arguments (argv[1..]) in `cwd`; with a time limit
// (zero: none), a run still going when it is up is killed.
RunResult run_program(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
                      std::chrono::milliseconds limit = std::chrono::milliseconds::zero());
// One run with the Nth counted file operation failing (fio_test::fail_operation),
// disarmed after it: its exit code, what it wrote to standard error (the
// message file's warning when the fault hits it), and whether it met no fault.
struct FaultyRun
{
    int exit_code = -1;
    std::string err;
    bool reached_the_end = false;
};
FaultyRun run_with_fault(long n, bool and_after, fio_test::COUNTED counted, const std::function<int()>& run);

// Runs `body` in a child copy of this process, so that a call that could hang
// is killed when the time limit is up instead of holding the test; the exit
// code is what `body` returns, the output what it printed.
RunResult run_forked(const std::function<int()>& body, std::chrono::milliseconds limit);

}  // namespace tool_test
