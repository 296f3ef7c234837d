#include "orvo_designdb/vlhd_commit.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_post.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* k_record_name = "commit.pending";
constexpr const char* k_record_magic = "VLHD COMMIT 1";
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

// Numbered across runs: the log's own line count gives the next number.
bool append_log_line(const std::string& directory, std::string& why)
{
    const std::string log = path_in(directory, k_log_name);
    std::string text;
    if (fio_read_file(log, k_max_log_bytes, text, why) == FIO_READ_STATUS::FAILED) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    std::size_t earlier = 0;
    for (char c : text) earlier += c == '\n';
    if (!text.empty() && text.back() != '\n') ++earlier;  // an unterminated last line counts
    if (!fio_append_to_file(log, "commit " + std::to_string(earlier + 1) + "\n", why)) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    return true;
}

// Renames each recorded temporary that is still there over its target, then
// removes the record. False with the reason at the first step that fails.
bool finish(const std::string& directory, const std::vector<std::pair<std::string, std::string>>& pairs,
            std::string& why)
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
    if (!fio_sync_directory(directory, why) || !fio_remove_file(path_in(directory, k_record_name), why) ||
        !fio_sync_directory(directory, why)) {
        why = "can't finish the commit in " + directory + ": " + why;
        return false;
    }
    return true;
}

// The (temporary, target) pairs of a record; false when it is not one this layer wrote.
bool parse_record(const std::string& text, std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != k_record_magic) return false;
    bool ended = false;
    while (std::getline(in, line)) {
        if (ended) return false;
        if (line == "end") {
            ended = true;
            continue;
        }
        const auto tab = line.find('\t');
        if (tab == std::string::npos) return false;
        std::string temporary = line.substr(0, tab);
        std::string target = line.substr(tab + 1);
        if (!VLHD_COMMIT::is_committed_file(target) || !fio_is_temporary_of(temporary, target) ||
            temporary.find('/') != std::string::npos)
            return false;
        pairs.emplace_back(std::move(temporary), std::move(target));
    }
    return ended;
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
    std::vector<std::unique_ptr<FIO_ATOMIC_FILE>> written;
    std::string why;
    for (const FILE& file : files) {
        auto out = std::make_unique<FIO_ATOMIC_FILE>();
        const std::string target = path_in(directory, file.name);
        std::error_code ec;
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

    std::string record_text = std::string(k_record_magic) + "\n";
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& out : written) {
        pairs.emplace_back(fs::path(out->temporary()).filename().string(), fs::path(out->target()).filename().string());
        record_text += pairs.back().first + "\t" + pairs.back().second + "\n";
    }
    record_text += "end\n";
    FIO_ATOMIC_FILE record;
    const std::string record_path = path_in(directory, k_record_name);
    if (!record.create(record_path, why) || !record.write(record_text) || !record.finish(why) ||
        !record.publish(why)) {
        if (!record.is_published()) {
            post_error("can't write " + record_path + ": " + why);
            return false;
        }
    }
    // From here on the commit has happened: the record brings it to its end
    // whenever this run cannot.
    for (auto& out : written) out->keep();
    if (!finish(directory, pairs, why)) {
        post_warning(why + "; the next run that opens the project completes it");
        return true;
    }
    if (!append_log_line(directory, why)) post_warning(why);
    return true;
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
        std::vector<std::pair<std::string, std::string>> pairs;
        if (!parse_record(text, pairs)) {
            error = record_path + ": the commit record is damaged";
            return false;
        }
        for (const auto& [temporary, target] : pairs) {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(path_in(directory, temporary), ec)) &&
                !fs::is_regular_file(fs::symlink_status(path_in(directory, target), ec))) {
                error = record_path + ": the commit record names " + temporary + ", which is gone";
                return false;
            }
        }
        if (!finish(directory, pairs, why)) {
            error = "can't complete the commit recorded in " + record_path + ": " + why;
            return false;
        }
        if (!append_log_line(directory, why)) post_warning(why);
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
