#pragma once
// ERR_MSG_EXCEPTION: what the message layer throws when a posted message ends
// the operation that posted it. Callers that catch it read its text through
// what(), the first virtual operation after the destructor.

#include <exception>
#include <string>

class ERR_MSG_EXCEPTION : public std::exception
{
public:
    explicit ERR_MSG_EXCEPTION(std::string text) : m_text(std::move(text)) {}
    ~ERR_MSG_EXCEPTION() override = default;
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};
