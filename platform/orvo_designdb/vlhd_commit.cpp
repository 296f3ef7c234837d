#include "orvo_designdb/vlhd_commit.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_post.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* k_record_name = "commit.pending";
// The earlier form of the record names no log line: its commit was logged after the record's removal.
constexpr const char* k_earlier_record_magic = "VLHD COMMIT 1";
constexpr const char* k_record_magic = "VLHD COMMIT 2";
constexpr const char* k_log_name = "commit.log";
constexpr std::uintmax_t k_max_record_bytes = 1 << 16;
constexpr std::uintmax_t k_max_log_bytes = 1 << 26;
const char* const k_committed_files[] = {"sources.txt", "memory_contents.txt"};

void post_error(const std::string& text)
{
    MSG_E msg(nullptr);
    msg.fill_args_list("Can't commit the compiled design: %1!s!", MSG_ARGS{MSG_ARG(text)});
    msg.post();
}

void post_warning(const std::string& text)
{
    MSG_W msg(nullptr);
    msg.fill_args_list("The compiled design was committed, but %1!s!", MSG_ARGS{MSG_ARG(text)});
    msg.post();
}

std::string path_in(const std::string& directory, const std::string& name)
{
    return (fs::path(directory) / name).string();
}

using PAIRS = std::vector<std::pair<std::string, std::string>>;

// What commit.pending holds: the (temporary, target) pairs, and the number of
// the commit's line in commit.log (0 in a record of the earlier form).
struct RECORD
{
    PAIRS pairs;
    std::uint64_t log_line = 0;
};

// The lines commit.log holds; false with the reason when it cannot be read.
bool count_log_lines(const std::string& directory, std::uint64_t& lines, std::string& why)
{
    const std::string log = path_in(directory, k_log_name);
    std::string text;
    if (fio_read_file(log, k_max_log_bytes, text, why) == FIO_READ_STATUS::FAILED) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;  // an unterminated last line counts
    return true;
}

// Makes commit.log hold the line of the recorded commit, on disk. The log is
// numbered by its own lines; a log that already holds `log_line` lines got it
// before a kill took the record's removal, and is left as it is. 0 (the earlier
// record) appends unconditionally.
bool log_commit(const std::string& directory, std::uint64_t log_line, std::string& why)
{
    std::uint64_t lines = 0;
    if (!count_log_lines(directory, lines, why)) return false;
    if (log_line != 0 && lines >= log_line) return true;
    const std::string log = path_in(directory, k_log_name);
    // The folder too: the log may have been made just now.
    if (!fio_append_to_file(log, "commit " + std::to_string(lines + 1) + "\n", why) ||
        !fio_sync_directory(directory, why)) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    return true;
}

// Renames each recorded temporary that is still there over its target and
// flushes the folder. False with the reason at the first step that fails.
bool install(const std::string& directory, const PAIRS& pairs, std::string& why)
{
    for (const auto& [temporary, target] : pairs) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(path_in(directory, temporary), ec);
        if (fs::is_regular_file(status)) {
            if (!fio_rename_file(path_in(directory, temporary), path_in(directory, target), why)) {
                why = "can't replace " + path_in(directory, target) + ": " + why;
                return false;
            }
        } else if (fs::exists(status)) {
            why = path_in(directory, temporary) + " is not a regular file";
            return false;
        }
    }
    if (!fio_sync_directory(directory, why)) {
        why = "can't finish the commit in " + directory + ": " + why;
        return false;
    }
    return true;
}

bool drop_record(const std::string& directory, std::string& why)
{
    if (!fio_remove_file(path_in(directory, k_record_name), why) || !fio_sync_directory(directory, why)) {
        why = "can't finish the commit in " + directory + ": " + why;
        return false;
    }
    return true;
}

std::string record_text(const RECORD& record)
{
    std::string text = std::string(k_record_magic) + "\n";
    for (const auto& [temporary, target] : record.pairs) text += temporary + "\t" + target + "\n";
    return text + "log\t" + std::to_string(record.log_line) + "\nend\n";
}

// False when the text is not a record this layer wrote.
bool parse_record(const std::string& text, RECORD& record)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || (line != k_record_magic && line != k_earlier_record_magic)) return false;
    const bool numbered = line == k_record_magic;
    bool ended = false;
    while (std::getline(in, line)) {
        if (ended) return false;
        if (line == "end") {
            ended = true;
            continue;
        }
        const auto tab = line.find('\t');
        if (tab == std::string::npos) return false;
        std::string first = line.substr(0, tab);
        std::string second = line.substr(tab + 1);
        if (first == "log") {
            char* end = nullptr;
            errno = 0;
            const unsigned long long number = std::strtoull(second.c_str(), &end, 10);
            const bool number_ok =
                !second.empty() && std::isdigit(static_cast<unsigned char>(second[0])) && !*end && !errno && number;
            if (!numbered || record.log_line != 0 || !number_ok) return false;
            record.log_line = number;
            continue;
        }
        if (!VLHD_COMMIT::is_committed_file(second) || !fio_is_temporary_of(first, second) ||
            first.find('/') != std::string::npos)
            return false;
        record.pairs.emplace_back(std::move(first), std::move(second));
    }
    return ended && (record.log_line != 0) == numbered;
}

}  // namespace

bool VLHD_COMMIT::is_committed_file(const std::string& name)
{
    for (const char* file : k_committed_files)
        if (name == file) return true;
    return false;
}

bool VLHD_COMMIT::commit(const std::string& directory, const std::vector<FILE>& files)
{
    std::string why;
    const std::string record_path = path_in(directory, k_record_name);
    const std::string log = path_in(directory, k_log_name);
    std::error_code ec;
    // A commit whose line could not be logged yet keeps its record until it is:
    // a new record must not take its place.
    if (fs::exists(fs::symlink_status(record_path, ec))) {
        post_error("can't write " + log + ": the line of the commit recorded in " + record_path + " is still missing");
        return false;
    }
    // The commit's line in the log, known before the commit happens: the log
    // gets it once, whoever completes the commit.
    RECORD record;
    if (!count_log_lines(directory, record.log_line, why)) {
        post_error(why);
        return false;
    }
    ++record.log_line;

    std::vector<std::unique_ptr<FIO_ATOMIC_FILE>> written;
    for (const FILE& file : files) {
        auto out = std::make_unique<FIO_ATOMIC_FILE>();
        const std::string target = path_in(directory, file.name);
        if (fs::is_directory(fs::symlink_status(target, ec))) {
            post_error("can't write " + target + ": " + std::make_error_code(std::errc::is_a_directory).message());
            return false;
        }
        bool ok = out->create(target, why);
        if (ok) {
            file.write(*out);
            ok = out->finish(why);  // fails, with the reason, when any write failed
        }
        if (!ok) {
            post_error("can't write " + target + ": " + why);
            return false;  // the temporaries go with their writers
        }
        written.push_back(std::move(out));
    }

    for (const auto& out : written)
        record.pairs.emplace_back(fs::path(out->temporary()).filename().string(),
                                  fs::path(out->target()).filename().string());
    FIO_ATOMIC_FILE out;
    if (!out.create(record_path, why) || !out.write(record_text(record)) || !out.finish(why) || !out.publish(why)) {
        // A record renamed into place but not flushed to disk may not survive a
        // crash: the commit is undone while that is still possible, and the
        // temporaries go with their writers.
        std::string ignored;
        if (!out.is_published() || fio_remove_file(record_path, ignored)) {
            if (out.is_published()) fio_sync_directory(directory, ignored);
            post_error("can't write " + record_path + ": " + why);
            return false;
        }
        // The record could not be taken back: it stands, and so does the commit.
    }
    // From here on the commit has happened: the record brings it to its end,
    // log line included, whenever this run cannot.
    for (auto& file : written) file->keep();
    if (!install(directory, record.pairs, why)) {
        post_warning(why + "; the next run that opens the project completes it");
        return true;
    }
    if (!log_commit(directory, record.log_line, why)) {
        post_warning(why + "; the next run that opens the project logs it");
        return true;
    }
    if (!drop_record(directory, why)) post_warning(why + "; the next run that opens the project completes it");
    return true;
}

void VLHD_COMMIT::append_after_commit(const std::string& directory, const std::string& name, const std::string& text)
{
    const std::string path = path_in(directory, name);
    std::string why;
    if (!fio_append_to_file(path, text, why)) post_warning("can't write " + path + ": " + why);
}

bool VLHD_COMMIT::recover(const std::string& directory, std::string& error)
{
    const std::string record_path = path_in(directory, k_record_name);
    std::string text;
    std::string why;
    const FIO_READ_STATUS status = fio_read_file(record_path, k_max_record_bytes, text, why);
    if (status == FIO_READ_STATUS::FAILED) {
        error = "can't read " + record_path + ": " + why;
        return false;
    }
    if (status == FIO_READ_STATUS::OK) {
        RECORD record;
        if (!parse_record(text, record)) {
            error = record_path + ": the commit record is damaged";
            return false;
        }
        for (const auto& [temporary, target] : record.pairs) {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(path_in(directory, temporary), ec)) &&
                !fs::is_regular_file(fs::symlink_status(path_in(directory, target), ec))) {
                error = record_path + ": the commit record names " + temporary + ", which is gone";
                return false;
            }
        }
        if (!install(directory, record.pairs, why)) {
            error = "can't complete the commit recorded in " + record_path + ": " + why;
            return false;
        }
        if (record.log_line == 0) {
            if (!drop_record(directory, why)) {
                error = "can't complete the commit recorded in " + record_path + ": " + why;
                return false;
            }
            if (!log_commit(directory, 0, why)) post_warning(why);
        } else if (!log_commit(directory, record.log_line, why)) {
            // The record stays until the line is written; the design itself is whole.
            post_warning(why + "; the next run that opens the project logs it");
        } else if (!drop_record(directory, why)) {
            error = "can't complete the commit recorded in " + record_path + ": " + why;
            return false;
        }
    }
    // What no record names belongs to a commit that never happened.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        bool stray = fio_is_temporary_of(name, k_record_name);
        for (const char* file : k_committed_files) stray = stray || fio_is_temporary_of(name, file);
        if (stray && !fio_remove_file(entry.path().string(), why)) {
            error = "can't remove " + entry.path().string() + ": " + why;
            return false;
        }
    }
    return true;
}
