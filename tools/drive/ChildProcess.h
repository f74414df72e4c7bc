#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Tandrel::Drive {

/// Another program, whose output and errors are read line by line. It is ended when this goes.
class ChildProcess {
public:
    /// `environment` holds "NAME=value" entries that are added to this process's. Throws when it cannot be started.
    explicit ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// The path of one of our programs, which lie side by side.
    static std::string Sibling(const std::string& name);

    /// Waits for the next line; nothing once the program has closed its output.
    std::optional<std::string> ReadLine();
    /// Reads on to a line that contains the text, and gives it. Throws when none comes.
    std::string AwaitLine(const std::string& text);
    void WriteLine(const std::string& line);

    void Signal(int signal) const;
    /// Gives the exit code, or -1 for a program that a signal ended.
    int Wait();
    pid_t Id() const { return m_id; }

private:
    pid_t m_id = 0;
    /// Both its input and its output.
    std::FILE* m_stream = nullptr;
};

/// An unseen X display, for as long as this lives.
class VirtualDisplay {
public:
    VirtualDisplay();

    /// The environment entry that puts a program's windows on it.
    const std::string& Variable() const { return m_variable; }

private:
    ChildProcess m_server;
    std::string m_variable;
};

}  // namespace Tandrel::Drive
