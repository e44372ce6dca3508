/*
 * Runs a program as a child whose error stream goes to a temporary file, and lets the caller wait
 * for it, ask it to stop, read that stream or count its descendants. The constructor forks, and
 * wait is the one place that records the exit status. Once status_ is set the pid is not signalled
 * again, since the system may have reused it. The destructor kills and reaps a child still
 * uncollected, then deletes the file.
 */
#include "support/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace nivora::test {

Process::Process(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& env) {
    char pattern[] = "/tmp/nivora-stderr-XXXXXX";
    int errFd = mkstemp(pattern);
    errFile_ = pattern;
    pid_ = fork();
    if (pid_ == 0) {
        for (const auto& [name, value] : env) {
            // An empty value removes the variable from the inherited environment instead of
            // setting it to nothing.
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        dup2(errFd, STDERR_FILENO);
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv failed; wait then reports 127.
        _exit(127);
    }
    close(errFd);
}

Process::~Process() {
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(errFile_);
}

std::optional<int> Process::wait(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Death by a signal is folded into the same number: SIGTERM, 15, gives 143.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        // Tested after the poll, so a wait of zero seconds still collects a child that has already
        // ended.
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

void Process::terminate() {
    if (!status_) kill(pid_, SIGTERM);
}

std::string Process::errorOutput() const {
    std::ifstream in(errFile_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int Process::descendantsNamed(const std::string& name) const {
    namespace fs = std::filesystem;
    int found = 0;
    std::vector<pid_t> open{pid_};
    while (!open.empty()) {
        // Linux lists children per thread, so each task folder is visited to find them.
        const fs::path tasks = "/proc/" + std::to_string(open.back()) + "/task";
        open.pop_back();
        std::error_code gone;
        for (const auto& task : fs::directory_iterator(tasks, gone)) {
            std::ifstream children(task.path() / "children");
            for (pid_t child; children >> child;) {
                open.push_back(child);
                std::ifstream command("/proc/" + std::to_string(child) + "/cmdline");
                std::string program;
                std::getline(command, program, '\0');
                found += fs::path(program).filename() == name;
            }
        }
    }
    return found;
}

std::string programPath() {
    return std::string(NIVORA_BINARY_DIR) + "/bin/nivora";
}

}  // namespace nivora::test
