/*
 * Forks a child that creates the target's atomic-file temporary, sends its path back over one pipe
 * and then blocks reading a second pipe. Closing that pipe's write end in end() releases the
 * child, which keeps the file and exits, and the parent then waits for it.
 */
#include "gnx_test_other_writer.h"

#include <orvo_files/fio_safe_file.h>

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace gnx_test {

OtherProcessWriter::OtherProcessWriter(const std::string& target)
{
    int to_parent[2];
    int to_child[2];
    if (::pipe(to_parent) != 0) return;
    if (::pipe(to_child) != 0) {
        ::close(to_parent[0]);
        ::close(to_parent[1]);
        return;
    }
    std::fflush(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(to_parent[0]);
        ::close(to_child[1]);
        FIO_ATOMIC_FILE file;
        std::string why;
        // An empty name, sent as just its terminating zero, tells the parent the temporary could
        // not be made.
        const std::string name = file.create(target, why) ? file.temporary() : std::string();
        (void)!::write(to_parent[1], name.c_str(), name.size() + 1);
        char c;
        (void)!::read(to_child[0], &c, 1);  // until the test closes its end
        file.keep();
        ::_exit(0);
    }
    ::close(to_parent[1]);
    ::close(to_child[0]);
    m_release = to_child[1];
    char c;
    while (::read(to_parent[0], &c, 1) == 1 && c) m_temporary += c;
    ::close(to_parent[0]);
}

void OtherProcessWriter::end()
{
    if (m_release >= 0) ::close(m_release);
    m_release = -1;
    if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

}  // namespace gnx_test
