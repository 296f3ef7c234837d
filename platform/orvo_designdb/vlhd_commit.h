#pragma once
// How a snapshot folder's files change: all or nothing, and logged once, also
// after a kill at any point.
//
// A commit writes each changed file beside its target under a unique name and
// flushes it to disk. It then publishes the commit record "commit.pending",
// naming each (temporary, target) pair, the number of the commit's line in
// commit.log and the log's size before that line, by one rename and a flush of
// the folder: that is the commit. A record that is renamed in but cannot be
// flushed is taken back, and the commit fails. The temporaries are renamed over
// their targets, the line goes to commit.log (on disk), and only then is the
// record removed. Whoever next opens the snapshot (under the project's lock)
// first completes a commit whose record it finds, appending its line unless the
// log has grown past the recorded size (only commits append to it, under the
// lock), and removes the temporaries no record names and no live writer holds,
// which belong to a commit that never happened. Either way the snapshot is
// wholly before or wholly after, and each commit in place has one line in the
// log. A record whose line cannot be written stays (with a warning each time)
// until it can, and no new commit is made over it; a log that cannot be read,
// or a folder entry whose state can't be told, fails the commit before it happens.
//
// The log's line "commit <N>" is its Nth line. A commit numbers its line from
// the log's last line, read from its end, and counts the lines only when that
// line is not one of these; a last line without its newline gets one first.
// Records of the earlier forms (which name the line's number or no line, and
// may name temporaries of the earlier form) are completed as they were.

#include <functional>
#include <string>
#include <vector>

class FIO_ATOMIC_FILE;

class VLHD_COMMIT
{
public:
    struct FILE
    {
        std::string name;  // the target's name in the folder
        std::function<bool(FIO_ATOMIC_FILE&)> write;
    };

    // The file names a commit may replace.
    static bool is_committed_file(const std::string& name);

    // Commits the files into the folder. False (an error posted, the folder as
    // before) when the commit did not happen; true once it happened, with a
    // warning when finishing it or logging it failed (the record stays for the
    // next run to finish it).
    static bool commit(const std::string& directory, const std::vector<FILE>& files);

    // Appends text to a log of the folder (not commit.log) once a commit is in
    // place; a failure is a warning naming the file, since the commit stands.
    static void append_after_commit(const std::string& directory, const std::string& name, const std::string& text);

    // Completes a recorded commit, or removes what an unrecorded one left.
    // False with `error` (naming the file) when the record is damaged or the
    // commit cannot be completed; nothing is changed then. A completed commit
    // whose line cannot be logged is a warning, and its record stays.
    static bool recover(const std::string& directory, std::string& error);
};
