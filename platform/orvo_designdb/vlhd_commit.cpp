#include "orvo_designdb/vlhd_commit.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* k_record_name = "commit.pending";
// Records of the earlier forms: the first names no log line (its commit was
// logged after the record's removal), the second names the line's number. Both
// may name temporaries of the earlier form "<target>.tmp-<pid>-<hex>-<hex>".
constexpr const char* k_first_record_magic = "VLHD COMMIT 1";
constexpr const char* k_second_record_magic = "VLHD COMMIT 2";
// Names the line's number and the log's size before it.
constexpr const char* k_record_magic = "VLHD COMMIT 3";
constexpr const char* k_log_name = "commit.log";
constexpr std::uintmax_t k_max_record_bytes = 1 << 16;
// The end of the log read for its last line: one of ours ("commit " and at most 20 digits) fits.
constexpr std::size_t k_log_tail_bytes = 64;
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

// A decimal number of 1 to 20 digits that fits in 64 bits, 0 excluded.
bool parse_number(const std::string& text, std::uint64_t& number)
{
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno || *end || value == 0) return false;
    number = value;
    return true;
}

bool is_digits(std::string_view text, std::size_t max_digits, bool hexadecimal)
{
    if (text.empty() || text.size() > max_digits) return false;
    for (char c : text)
        if (!(hexadecimal ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
            return false;
    return true;
}

// "<target>.tmp-<process id>-<hex>-<hex>", the temporaries of the earlier
// version, which records of the earlier forms name.
bool is_earlier_temporary_of(std::string_view name, std::string_view target)
{
    const std::string prefix = std::string(target) + ".tmp-";
    if (!name.starts_with(prefix)) return false;
    std::string_view rest = name.substr(prefix.size());
    std::string_view fields[3];
    for (int i = 0; i < 2; ++i) {
        const auto dash = rest.find('-');
        if (dash == std::string_view::npos) return false;
        fields[i] = rest.substr(0, dash);
        rest.remove_prefix(dash + 1);
    }
    fields[2] = rest;
    return is_digits(fields[0], 9, false) && is_digits(fields[1], 20, true) && is_digits(fields[2], 20, true);
}

using PAIRS = std::vector<std::pair<std::string, std::string>>;

// What commit.pending holds: the (temporary, target) pairs, the number of the
// commit's line in commit.log (0 in a record of the first form), and the log's
// size before that line (a record of the current form).
struct RECORD
{
    int form = 3;
    PAIRS pairs;
    std::uint64_t log_line = 0;
    std::uintmax_t log_size = 0;
};

// The end of commit.log: its size, whether its last line lacks a newline, and
// the number of a last line of ours ("commit <N>"; 0 for any other line).
struct LOG_END
{
    std::uintmax_t size = 0;
    bool open_line = false;
    std::uint64_t last_number = 0;
};

// False with the reason when the log is there but can't be read, or it can't
// be told whether it is there; no log is an empty one.
bool read_log_end(const std::string& log, LOG_END& end, std::string& why)
{
    end = LOG_END();
    std::string tail;
    if (fio_read_file_tail(log, k_log_tail_bytes, tail, end.size, why) == FIO_READ_STATUS::FAILED) return false;
    if (tail.empty()) return true;
    end.open_line = tail.back() != '\n';
    if (!end.open_line) tail.pop_back();
    const auto newline = tail.rfind('\n');
    // A last line longer than the tail is not one of ours.
    if (newline == std::string::npos && tail.size() + !end.open_line < end.size) return true;
    const std::string line = newline == std::string::npos ? tail : tail.substr(newline + 1);
    std::uint64_t number = 0;
    if (line.starts_with("commit ") && parse_number(line.substr(7), number) &&
        number < std::numeric_limits<std::uint64_t>::max())
        end.last_number = number;
    return true;
}

// The lines of commit.log, counted as it is read a piece at a time (an
// unterminated last line counts); `end` as read_log_end gives it, without the number.
bool count_log_lines(const std::string& log, std::uint64_t& lines, LOG_END& end, std::string& why)
{
    lines = 0;
    end = LOG_END();
    char last = '\n';
    const auto take = [&](std::string_view piece) {
        lines += static_cast<std::uint64_t>(std::count(piece.begin(), piece.end(), '\n'));
        end.size += piece.size();
        last = piece.back();
    };
    if (fio_read_file_pieces(log, take, why) == FIO_READ_STATUS::FAILED) return false;
    end.open_line = last != '\n';
    lines += end.open_line;
    return true;
}

// The number of the next commit's line, and the end of the log it goes after:
// from the log's last line when it is one of ours, else by counting.
bool next_log_line(const std::string& directory, std::uint64_t& number, LOG_END& end, std::string& why)
{
    const std::string log = path_in(directory, k_log_name);
    if (!read_log_end(log, end, why)) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    if (end.last_number != 0) {
        number = end.last_number + 1;
        return true;
    }
    std::uint64_t lines = 0;
    if (!count_log_lines(log, lines, end, why)) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    number = lines + 1;
    return true;
}

// Appends the commit's line on disk, after a newline of its own when the last
// line lacks one, so that two lines never run together.
bool append_log_line(const std::string& directory, std::uint64_t number, bool open_line, std::string& why)
{
    const std::string log = path_in(directory, k_log_name);
    if (!fio_append_to_file(log, std::string(open_line ? "\n" : "") + "commit " + std::to_string(number) + "\n",
                            why)) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    return true;
}

// Makes commit.log hold the line of the recorded commit. Only commits append
// to the log, under the project's lock: a log grown past the recorded size got
// the line before a kill took the record's removal.
bool log_recorded_commit(const std::string& directory, const RECORD& record, std::string& why)
{
    const std::string log = path_in(directory, k_log_name);
    LOG_END end;
    if (record.form == 3) {
        if (!read_log_end(log, end, why)) {
            why = "can't write " + log + ": " + why;
            return false;
        }
        if (end.size > record.log_size) return true;
        return append_log_line(directory, record.log_line, end.open_line, why);
    }
    // The earlier forms: numbered by the log's own lines; one that already
    // holds the recorded line's number of lines has it (the second form).
    std::uint64_t lines = 0;
    if (!count_log_lines(log, lines, end, why)) {
        why = "can't write " + log + ": " + why;
        return false;
    }
    if (record.form == 2 && lines >= record.log_line) return true;
    return append_log_line(directory, lines + 1, end.open_line, why);
}

// Renames each recorded temporary that is still there over its target and
// flushes the folder. False with the reason at the first step that fails.
bool install(const std::string& directory, const PAIRS& pairs, std::string& why)
{
    for (const auto& [temporary, target] : pairs) {
        const std::string from = path_in(directory, temporary);
        FIO_FILE_STATUS status;
        if (!fio_file_status(from, false, status, why)) {
            why = "can't read " + from + ": " + why;
            return false;
        }
        if (status.kind == FIO_FILE_KIND::REGULAR) {
            if (!fio_rename_file(from, path_in(directory, target), why)) {
                why = "can't replace " + path_in(directory, target) + ": " + why;
                return false;
            }
        } else if (status.kind != FIO_FILE_KIND::ABSENT) {
            why = from + " is not a regular file";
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
    return text + "log\t" + std::to_string(record.log_line) + "\t" + std::to_string(record.log_size) + "\nend\n";
}

// False when the text is not a record this layer wrote, in any of its forms.
bool parse_record(const std::string& text, RECORD& record)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return false;
    if (line == k_record_magic)
        record.form = 3;
    else if (line == k_second_record_magic)
        record.form = 2;
    else if (line == k_first_record_magic)
        record.form = 1;
    else
        return false;
    bool ended = false;
    bool logged = false;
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
            if (record.form == 1 || logged) return false;
            logged = true;
            std::string number = second;
            if (record.form == 3) {
                const auto size_tab = second.find('\t');
                std::uint64_t size = 0;
                if (size_tab == std::string::npos) return false;
                number = second.substr(0, size_tab);
                const std::string size_text = second.substr(size_tab + 1);
                // A log may be empty before the commit's line.
                if (size_text != "0" && !parse_number(size_text, size)) return false;
                record.log_size = size;
            }
            if (!parse_number(number, record.log_line)) return false;
            continue;
        }
        // The earlier forms were written by the earlier version, whose temporaries had the earlier names.
        const bool temporary = fio_is_temporary_of(first, second) ||
                               (record.form < 3 && is_earlier_temporary_of(first, second));
        if (!VLHD_COMMIT::is_committed_file(second) || !temporary || first.find('/') != std::string::npos)
            return false;
        record.pairs.emplace_back(std::move(first), std::move(second));
    }
    return ended && logged == (record.form != 1);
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
    // A commit whose line could not be logged yet keeps its record until it is:
    // a new record must not take its place.
    FIO_FILE_STATUS status;
    if (!fio_file_status(record_path, false, status, why)) {
        post_error("can't write " + record_path + ": can't tell whether a commit is recorded there: " + why);
        return false;
    }
    if (status.kind != FIO_FILE_KIND::ABSENT) {
        post_error("can't write " + log + ": the line of the commit recorded in " + record_path + " is still missing");
        return false;
    }
    // The commit's line in the log, known before the commit happens, and the
    // log's size before it: the log gets the line once, whoever completes the commit.
    RECORD record;
    LOG_END log_end;
    if (!next_log_line(directory, record.log_line, log_end, why)) {
        post_error(why);
        return false;
    }
    record.log_size = log_end.size;

    std::vector<std::unique_ptr<FIO_ATOMIC_FILE>> written;
    for (const FILE& file : files) {
        auto out = std::make_unique<FIO_ATOMIC_FILE>();
        const std::string target = path_in(directory, file.name);
        if (!fio_file_status(target, false, status, why)) {
            post_error("can't write " + target + ": can't tell what is there: " + why);
            return false;
        }
        if (status.kind == FIO_FILE_KIND::DIRECTORY) {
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
    // Nothing has touched the log since it was read: this run holds the project's lock.
    if (!append_log_line(directory, record.log_line, log_end.open_line, why)) {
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
            FIO_FILE_STATUS file;
            if (!fio_file_status(path_in(directory, temporary), false, file, why)) {
                error = "can't read " + path_in(directory, temporary) + ": " + why;
                return false;
            }
            if (file.kind != FIO_FILE_KIND::ABSENT) continue;
            // Gone because it was installed, or the commit can't be completed.
            if (!fio_file_status(path_in(directory, target), false, file, why)) {
                error = "can't read " + path_in(directory, target) + ": " + why;
                return false;
            }
            if (file.kind != FIO_FILE_KIND::REGULAR) {
                error = record_path + ": the commit record names " + temporary + ", which is gone";
                return false;
            }
        }
        if (!install(directory, record.pairs, why)) {
            error = "can't complete the commit recorded in " + record_path + ": " + why;
            return false;
        }
        if (record.form == 1) {
            // Its commit was logged after the record's removal.
            if (!drop_record(directory, why)) {
                error = "can't complete the commit recorded in " + record_path + ": " + why;
                return false;
            }
            if (!log_recorded_commit(directory, record, why)) post_warning(why);
        } else if (!log_recorded_commit(directory, record, why)) {
            // The record stays until the line is written; the design itself is whole.
            post_warning(why + "; the next run that opens the project logs it");
        } else if (!drop_record(directory, why)) {
            error = "can't complete the commit recorded in " + record_path + ": " + why;
            return false;
        }
    }
    // The temporaries no record names belong to a commit that never happened;
    // those still locked are being written by a live process and stay.
    const auto is_target = [](std::string_view target) {
        return target == k_record_name || VLHD_COMMIT::is_committed_file(std::string(target));
    };
    if (!fio_remove_leftover_temporaries(directory, is_target, why)) {
        error = why;
        return false;
    }
    return true;
}
