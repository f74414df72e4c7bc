/*
 * Starts a program with one socket as its input, output and errors, and talks to it line by line.
 * ReadLine and AwaitLine read through a buffered stream, while WriteLine sends on the socket
 * beneath it. Wait collects the exit status and sets m_id to 0, after which Signal does nothing
 * and another Wait gives -1. VirtualDisplay uses this to run an X server.
 */
#include "drive/ChildProcess.h"

#include <csignal>
#include <stdexcept>
#include <utility>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "engine/runtime/Strings.h"

namespace Tandrel::Drive {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    // `env` adds the `NAME=value` words to the inherited environment and then becomes the program,
    // which so keeps m_id as its process id.
    std::vector<std::string> command{"env"};
    command.insert(command.end(), environment.begin(), environment.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("Cannot make a socket");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
    }
    const int error = posix_spawnp(&m_id, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If this process kept the child's end open, reading would not come to an end when the child
    // closes its own.
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        throw std::runtime_error("Cannot start " + arguments.front());
    }
    m_stream = fdopen(ends[0], "r");
}

ChildProcess::~ChildProcess() {
    Signal(SIGTERM);
    Wait();
    std::fclose(m_stream);
}

std::string ChildProcess::Sibling(const std::string& name) {
    return Files::ProgramFolder() / name;
}

std::optional<std::string> ChildProcess::ReadLine() {
    std::string line;
    for (int byte; (byte = std::fgetc(m_stream)) != '\n'; line += static_cast<char>(byte)) {
        if (byte == EOF) return std::nullopt;
    }
    return line;
}

std::string ChildProcess::AwaitLine(const std::string& text) {
    std::string last;
    for (auto line = ReadLine(); line; last = *line, line = ReadLine()) {
        if (Contains(*line, text)) return *line;
    }
    throw std::runtime_error("The program ended before it said \"" + text + "\". Its last words: " + last);
}

void ChildProcess::WriteLine(const std::string& line) {
    const std::string bytes = line + "\n";
    // Without the flag, writing to a program that has gone would raise SIGPIPE, which by default
    // ends this process.
    send(fileno(m_stream), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void ChildProcess::Signal(int signal) const {
    // An id of 0 would send the signal to this process's whole group.
    if (m_id != 0) kill(m_id, signal);
}

// First ends the program's input, then reads and drops what it still writes until it closes its
// output.
int ChildProcess::Wait() {
    if (m_id == 0) return -1;
    // A program cannot end while nobody takes what it writes.
    shutdown(fileno(m_stream), SHUT_WR);
    while (ReadLine()) continue;
    int status = 0;
    waitpid(std::exchange(m_id, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Xvfb picks a free display and writes its number as a line, so 99 becomes `DISPLAY=:99`. `exec`
// puts the server in the shell's place, so that the destructor's SIGTERM reaches it. Its errors
// are dropped, so that none is read as the number.
VirtualDisplay::VirtualDisplay()
    : m_server({"sh", "-c", "exec Xvfb -displayfd 1 -noreset -screen 0 1400x1400x24 2>/dev/null"}),
      m_variable("DISPLAY=:" + m_server.AwaitLine("")) {}

}  // namespace Tandrel::Drive
