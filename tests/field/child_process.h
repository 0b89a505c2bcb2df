#pragma once

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

extern char** environ;

namespace tavolix::testing {

// A program started with pipes to its standard input and from its standard output (which also
// takes its standard error). A process still running when the object goes is killed.
class ChildProcess {
  public:
    ChildProcess(const std::filesystem::path& program, std::vector<std::string> arguments) {
        int toChild[2];
        int fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe2");
        }
        input_ = toChild[1];
        output_ = fromChild[0];

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDERR_FILENO);

        arguments.insert(arguments.begin(), program.string());
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        if (spawned != 0) {
            CloseInput();
            close(output_);
            throw std::system_error(spawned, std::generic_category(), "posix_spawn");
        }
    }

    ~ChildProcess() {
        CloseInput();
        close(output_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of the program's output without its "\n", or what came before the output ended.
    std::string ReadLine() {
        std::string line;
        char c;
        while (read(output_, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

    void WriteLine(std::string_view line) {
        const std::string text = std::string(line) + "\n";
        if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            throw std::system_error(errno, std::generic_category(), "write to child");
        }
    }

    bool IsRunning() {
        if (pid_ <= 0) {
            return false;
        }
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            pid_ = 0;
            return false;
        }
        return true;
    }

    // Closes the program's input, waits for it to end and returns the rest of its output.
    std::string ReadRestAndWait() {
        CloseInput();
        std::string rest;
        char chunk[512];
        ssize_t got;
        while ((got = read(output_, chunk, sizeof chunk)) > 0) {
            rest.append(chunk, static_cast<std::size_t>(got));
        }
        if (pid_ > 0 && waitpid(pid_, &status_, 0) == pid_) {
            pid_ = 0;
        }
        return rest;
    }

    // Whether the program has ended with exit status 0.
    [[nodiscard]] bool Succeeded() const {
        return pid_ == 0 && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }

  private:
    void CloseInput() {
        if (input_ >= 0) {
            close(std::exchange(input_, -1));
        }
    }

    pid_t pid_ = 0;
    int status_ = -1;
    int input_ = -1;
    int output_ = -1;
};

// What `run` returns when run in a child process, so that what it changes about the process
// stays there.
inline std::string OutcomeInChild(const std::function<std::string()>& run) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "pipe failed";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string outcome = run();
        const ssize_t ignored = write(pipeEnds[1], outcome.data(), outcome.size());
        static_cast<void>(ignored);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string outcome;
    char chunk[256];
    ssize_t got;
    while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
        outcome.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (child < 0 || waitpid(child, nullptr, 0) != child) {
        return "fork failed";
    }
    return outcome;
}

// Root gives up its rights for good, which would otherwise let it write anything: for a child
// process. False where it cannot.
inline bool BecomeOrdinaryUser() {
    constexpr uid_t kNobody = 65534;
    return geteuid() != 0 ||
           (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0);
}

}  // namespace tavolix::testing
