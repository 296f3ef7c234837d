#pragma once
// The address of a model in the model database: a folder and a model name.
// Which file holds the model depends on the handler of its type (see
// VLDB_SERVICE::file_for).

#include <string>

class VLDB_PATH
{
public:
    VLDB_PATH() = default;
    VLDB_PATH(std::string directory, std::string model)
        : m_directory(std::move(directory)), m_model(std::move(model))
    {
    }

    const std::string& get_directory() const { return m_directory; }
    void set_directory(const std::string& directory) { m_directory = directory; }
    const std::string& get_model() const { return m_model; }
    void set_model(const std::string& model) { m_model = model; }

    // "<directory>/<model>" (the model alone without a directory).
    std::string to_string() const { return m_directory.empty() ? m_model : m_directory + "/" + m_model; }

    friend bool operator==(const VLDB_PATH&, const VLDB_PATH&) = default;

private:
    std::string m_directory;
    std::string m_model;
};
