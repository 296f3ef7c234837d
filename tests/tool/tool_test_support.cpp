/*
 * Helpers for the tool's tests: writing and reading files, a self-removing temporary folder, a
 * fake compiled project, Tcl scripts that record how they were called, and a copied installation
 * of the program. The tool runs in three ways: in this process through tarn_exe_main, in a child
 * process through run_program or run_forked, or under an injected file fault through
 * run_with_fault. run_program and run_forked share run_child, which forks, collects the child's
 * standard output and error through one pipe, and enforces the time limit.
 */
#include "tool_test_support.h"

#include "tarn_framework.h"

#include <orvo_messages/msg_log.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tool_test {

void write_file(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // Parent folders are created first; an existing file is truncated and overwritten.
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

std::string read_file(const fs::path& path)
{
    // A missing file reads as an empty string.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> read_lines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    // getline strips each newline, and a last line without one is still returned; a missing file
    // gives no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TempDir::TempDir()
{
    // mkdtemp replaces the XXXXXX in place, which needs the string's own writable buffer.
    std::string pattern = (fs::temp_directory_path() / "gnx_tool_XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    // On failure the path stays empty, and the destructor then removes nothing.
    m_path = made ? fs::path(made) : fs::path();
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing.
    if (!m_path.empty()) fs::remove_all(m_path, ec);
}

fs::path write_project(const fs::path& dir, const ProjectFiles& files)
{
    write_file(dir / (files.name + ".vpf"), "PROJECT_REVISION = " + files.name + "\n");
    write_file(dir / (files.name + ".vsf"), files.settings);
    if (files.has_database) {
        write_file(dir / "db" / "latest" / "chip.txt", files.chip);
        write_file(dir / "db" / "latest" / "options.txt", files.options);
        write_file(dir / "db" / "latest" / "compile_status", "4\n");
        if (!files.sources.empty()) write_file(dir / "db" / "latest" / "sources.txt", files.sources);
        if (!files.atoms.empty()) write_file(dir / "db" / "latest" / "atoms.txt", files.atoms);
        if (!files.backannot.empty()) write_file(dir / "db" / "latest" / "backannot.txt", files.backannot);
    }
    // Names are relative to dir, written after the database files.
    for (const auto& [name, text] : files.project_files) write_file(dir / name, text);
    // Returned without extension, in the form run_in_process takes as its project.
    return dir / files.name;
}

void write_recording_scripts(const fs::path& folder, const std::vector<std::string>& failing)
{
    for (const char* name : {"tarn_back_annotate", "tarn_convert_partition", "tarn_export_block", "tarn_export_design",
                             "tarn_extract_metadata", "tarn_import_block", "tarn_import_design"}) {
        // Each script appends to record.txt in its own folder, so the calls of all seven scripts
        // land in one file in call order.
        std::string text =
            "set f [open [file join [file dirname [info script]] record.txt] a]\n"
            "puts $f \"script=[file tail [info script]]\"\n"
            "foreach word $argv { puts $f \"arg=$word\" }\n"
            "puts $f end\n"
            "close $f\n";
        for (const auto& f : failing)
            if (f == name) text += "error \"script failed on purpose\"\n";
        write_file(folder / (std::string(name) + ".tcl"), text);
    }
}

std::vector<ScriptCall> read_script_calls(const fs::path& record_file)
{
    std::vector<ScriptCall> calls;
    for (const auto& line : read_lines(record_file)) {
        // substr(7) and substr(4) drop the "script=" and "arg=" prefixes; an arg line before any
        // script line and the "end" lines are ignored.
        if (line.rfind("script=", 0) == 0)
            calls.push_back({line.substr(7), {}});
        else if (line.rfind("arg=", 0) == 0 && !calls.empty())
            calls.back().args.push_back(line.substr(4));
    }
    return calls;
}

Installation::Installation(const fs::path& root, const std::vector<std::string>& failing_scripts) : m_root(root)
{
    fs::create_directories(root / "bin");
    // GNX_VELMORA_GNX_PATH is the built program's path; overwrite_existing lets a root be reused.
    fs::copy_file(GNX_VELMORA_GNX_PATH, program(), fs::copy_options::overwrite_existing);
    fs::create_directories(root / "common" / "help");
    fs::copy(fs::path(GNX_BUILD_COMMON_DIR) / "help", root / "common" / "help", fs::copy_options::recursive);
    write_recording_scripts(script_folder(), failing_scripts);
}

int run_in_process(const fs::path& project, std::vector<std::string> args)
{
    // argv becomes "velmora_gnx", then the project when given, then the arguments; args is taken
    // by value, so the caller's vector is not changed.
    if (!project.empty()) args.insert(args.begin(), project.string());
    args.insert(args.begin(), "velmora_gnx");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // A terminating null entry, as a real argv has.
    argv.push_back(nullptr);
    return tarn_exe_main(static_cast<int>(args.size()), argv.data());
}

std::vector<std::uint32_t> posted_ids()
{
    std::vector<std::uint32_t> ids;
    for (const auto& r : msg_log_records()) ids.push_back(r.id);
    return ids;
}

namespace {

// Starts `child` in a child process with its standard output and error going
// to a pipe; collects them, and waits for it. The limit (if not zero) covers
// the whole run: a child still running when it is up, whether or not it has
// closed its output, is killed and reaped.
RunResult run_child(const std::function<void()>& child, std::chrono::milliseconds limit)
{
    RunResult result;
    int fds[2];
    // If the pipe can't be made, the default result is returned, with exit code -1 and no output.
    if (::pipe(fds) != 0) return result;
    // Buffered stdio is flushed before fork, so the child can't write it out a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        child();
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    for (;;) {
        // -1 makes poll wait with no timeout when there is no limit.
        int wait_ms = -1;
        if (limit.count() > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                result.timed_out = true;
                ::kill(pid, SIGKILL);
                break;
            }
            wait_ms = static_cast<int>(left.count());
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, wait_ms);
        if (ready < 0 && errno == EINTR) continue;
        // A poll timeout loops back to check the deadline.
        if (ready == 0) continue;
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // 0 is end of file; any other failure also ends the reading.
        if (n <= 0) break;
        result.output.append(buffer, std::size_t(n));
    }
    ::close(fds[0]);
    // The output can end long before the child does.
    int status = 0;
    for (;;) {
        // A killed child, or a run with no limit, is waited for in blocking mode; otherwise the
        // loop polls every 5 ms until the deadline and then kills the child.
        const bool block = limit.count() <= 0 || result.timed_out;
        const pid_t done = ::waitpid(pid, &status, block ? 0 : WNOHANG);
        if (done == pid) break;
        if (done < 0) {
            if (errno == EINTR) continue;
            // A failing waitpid returns with exit code -1 and whatever output was collected.
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timed_out = true;
            ::kill(pid, SIGKILL);
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Death by signal is reported as 128 plus the signal, so SIGKILL (9) becomes 137.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace

RunResult run_program(const fs::path& program, const std::vector<std::string>& args, const fs::path& cwd,
                      std::chrono::milliseconds limit)
{
    return run_child(
        [&] {
            // 126 marks a failed chdir, distinct from the 127 that run_child uses after a failed
            // execv.
            if (::chdir(cwd.c_str()) != 0) ::_exit(126);
            std::vector<std::string> words{program.string()};
            words.insert(words.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
        },
        limit);
}

FaultyRun run_with_fault(long n, bool and_after, fio_test::COUNTED counted, const std::function<int()>& run)
{
    FaultyRun result;
    // The fault is armed before the run and disarmed after it; reached_the_end is true when no
    // armed fault fired.
    fio_test::fail_operation(n, and_after, counted);
    ::testing::internal::CaptureStderr();
    result.exit_code = run();
    result.err = ::testing::internal::GetCapturedStderr();
    result.reached_the_end = !fio_test::operation_failed();
    fio_test::fail_operation(0, false);
    return result;
}

RunResult run_forked(const std::function<int()>& body, std::chrono::milliseconds limit)
{
    return run_child(
        [&] {
            const int code = body();
            // _exit does not flush stdio, so the output is flushed here or it would never reach
            // the pipe.
            std::fflush(nullptr);
            ::_exit(code);
        },
        limit);
}

}  // namespace tool_test
