#pragma once
// How a snapshot folder's files change: all or nothing, also after a kill at
// any point.
//
// A commit writes each changed file beside its target under a unique name and
// flushes it to disk. It then publishes the commit record "commit.pending",
// naming each (temporary, target) pair, by one rename: that rename is the
// commit. The temporaries are renamed over their targets, the record is
// removed, and a line goes to commit.log. Whoever next opens the snapshot
// (under the project's lock) first completes a commit whose record it finds,
// and removes the temporaries no record names, which belong to a commit that
// never happened. Either way the snapshot is wholly before or wholly after.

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
    // warning when finishing it or logging it failed.
    static bool commit(const std::string& directory, const std::vector<FILE>& files);

    // Completes a recorded commit, or removes what an unrecorded one left.
    // False with `error` (naming the file) when the record is damaged or the
    // commit cannot be completed; nothing is changed then.
    static bool recover(const std::string& directory, std::string& error);
};
