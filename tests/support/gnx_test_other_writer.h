#pragma once
// A writer of the file layer in another process, for tests of what a clean-up
// may remove: it creates the temporary of a target and holds it (locked, as
// its writer does) until the test lets it go; the temporary then stays
// behind, as a killed writer's would.

#include <string>

#include <sys/types.h>

namespace gnx_test {

class OtherProcessWriter
{
public:
    explicit OtherProcessWriter(const std::string& target);
    ~OtherProcessWriter() { end(); }
    OtherProcessWriter(const OtherProcessWriter&) = delete;
    OtherProcessWriter& operator=(const OtherProcessWriter&) = delete;

    // Lets the writer go and waits for its process to end.
    void end();
    // The temporary's path ("" when the writer could not make one).
    const std::string& temporary() const { return m_temporary; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    std::string m_temporary;
};

}  // namespace gnx_test
