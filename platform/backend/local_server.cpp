/*
 * Finds a backend server on this machine or starts one as a child process. The finder first
 * returns its own running child, then tries the usual port, and starts a LocalServer only when
 * neither answers. The constructor forks, waits on a pipe for the line that announces the address,
 * then reads the certificate pin from the data folder; it either ends with both or stops the child
 * and throws. After that pid_ is the shared state: Running reaps an ended child and sets pid_ to
 * -1, and Kill and Stop go through it first.
 */
#include "platform/backend/local_server.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/base/file_io.h"
#include "platform/base/log.h"

namespace Backend {
namespace {

constexpr std::string_view kListening = "backend listening on ";

std::string LastLines(const std::filesystem::path& file, std::size_t most = 2000) {
    auto read = Base::ReadFile(file);
    std::string text = read ? *read : std::string();
    // Keeps the end, where the latest messages are: of 2500 characters the first 500 are dropped,
    // which may cut a line in the middle.
    if (text.size() > most) text = text.substr(text.size() - most);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

std::string ReadServerPin(const std::filesystem::path& dataFolder) {
    auto read = Base::ReadFile(dataFolder / "tls.fingerprint");
    if (!read) return {};
    // Without a line break find gives npos, and substr then takes the whole text.
    std::string line = read->substr(0, read->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return NormalisePin(line);
}

bool Answers(const ServiceAddress& address, double seconds) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found) != 0) return false;
    bool answered = false;
    for (addrinfo* a = found; a && !answered; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            answered = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            // The wait applies to each address in turn, so a host that resolves to two may take
            // twice the given seconds.
            if (poll(&p, 1, static_cast<int>(seconds * 1000)) == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                // A refused connection wakes the poll too, so the socket's own error tells whether
                // it was really made.
                answered = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(found);
    return answered;
}

WebSocketServiceClient::AddressFinder FindOrStartLocalServer(std::filesystem::path program,
                                                             std::filesystem::path dataFolder, uint16_t port) {
    // The server is held through a shared pointer so that copies of the finder share one child; it
    // is stopped when the last copy goes.
    auto started = std::make_shared<std::optional<LocalServer>>();
    return [started, program = std::move(program), data = std::move(dataFolder), port]() -> ServiceAddress {
        std::optional<LocalServer>& server = *started;
        if (server && server->Running()) return server->Address();
        server.reset();
        ServiceAddress usual{.host = "127.0.0.1", .port = port, .pin = {}};
        if (Answers(usual, 0.5)) {
            // A server that was already running gives no pin over the port, so it has to come from
            // the folder. With the wrong folder there is none, and the finder throws instead of
            // returning an address without a pin.
            usual.pin = ReadServerPin(data);
            if (usual.pin.empty()) {
                throw std::runtime_error("a server answers on 127.0.0.1:" + std::to_string(port) + ", but " +
                                         data.string() + " holds no certificate fingerprint for it");
            }
            return usual;
        }
        server.emplace(LocalServerOptions{.program = program,
                                          .dataFolder = data,
                                          .arguments = {"--backend-port", std::to_string(port), "--port", "0"},
                                          .startSeconds = 20});
        Base::Log::Info("started a local backend server (process {}), its data in {}", server->Pid(), data.string());
        return server->Address();
    };
}

LocalServer::LocalServer(LocalServerOptions options) : options_(std::move(options)) {
    std::error_code error;
    std::filesystem::create_directories(options_.dataFolder, error);
    if (error) throw std::runtime_error("cannot make the server's folder " + options_.dataFolder.string());
    std::filesystem::permissions(options_.dataFolder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    errorFile_ = options_.dataFolder / "server.log";

    std::vector<std::string> words{options_.program.string(), "--data", options_.dataFolder.string()};
    words.insert(words.end(), options_.arguments.begin(), options_.arguments.end());
    // These pointers lead into the strings of words, which must not change or go away before
    // execv. The list is built ahead of the fork, so the child has nothing to allocate.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for the server");
    // Appending keeps the output of earlier runs. If the file cannot be opened the server still
    // starts, with the error stream it inherits.
    const int log = open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        close(out[0]);
        close(out[1]);
        if (log >= 0) close(log);
        throw std::runtime_error("cannot start the server");
    }
    if (pid_ == 0) {
        // The server ends with the thread that started it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended before prctl took effect, no signal would ever come; the changed
        // parent id shows that case.
        if (getppid() != parent) _exit(1);
        // The copy made by dup2 does not carry O_CLOEXEC, so it stays open in the new program
        // while the pipe's original ends close.
        dup2(out[1], STDOUT_FILENO);
        if (log >= 0) dup2(log, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
        // parent, and the closed pipe ends the parent's wait.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the stream when the
    // child dies.
    close(out[1]);
    if (log >= 0) close(log);

    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.startSeconds);
    bool up = false;
    while (!up) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        // A timeout or an interrupting signal leads back to the top, where the time left is worked
        // out again.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[512];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n <= 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        for (auto at = text.find(kListening); at != std::string::npos;) {
            const auto lineEnd = text.find('\n', at);
            // A read may stop in the middle of the line, and half a port number could still parse,
            // so the text is kept until its line break arrives.
            if (lineEnd == std::string::npos) break;
            auto parsed = ParseServiceAddress(text.substr(at + kListening.size(), lineEnd - at - kListening.size()));
            if (parsed) {
                address_ = *parsed;
                up = true;
            }
            break;
        }
    }
    // What the server writes later is of no interest here; it must not block on a full pipe.
    std::thread([fd = out[0]] {
        // The thread owns the descriptor from here on, also when the start failed, and ends when
        // the last writer closes the pipe.
        char chunk[4096];
        while (read(fd, chunk, sizeof chunk) > 0) {
        }
        close(fd);
    }).detach();
    if (!up) {
        // A constructor that throws gets no destructor call, so the child is stopped by hand.
        // Doing it before reading the log also catches its last words.
        Stop();
        std::string why = LastLines(errorFile_);
        throw std::runtime_error(options_.program.filename().string() + " did not start" +
                                 (why.empty() ? std::string() : ": " + why));
    }
    address_.pin = ReadServerPin(options_.dataFolder);
    if (address_.pin.empty()) {
        Stop();
        throw std::runtime_error("the server keeps no certificate fingerprint in " + options_.dataFolder.string());
    }
}

LocalServer::~LocalServer() { Stop(); }

bool LocalServer::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child lives and its id once it has ended. That
    // second answer also reaps it, after which the system may give the number to another process,
    // so pid_ is cleared at once.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

void LocalServer::Kill(int signal) {
    if (!Running()) return;
    ::kill(pid_, signal);
    if (signal == SIGKILL) {
        // SIGKILL cannot be caught, so waiting without a limit is acceptable here; after other
        // signals the child may live on, and Running reaps it later.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

void LocalServer::Stop() {
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    // Up to 500 waits of 10 milliseconds give the server about five seconds to end by itself.
    for (int i = 0; i < 500; ++i) {
        if (!Running()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Base::Log::Warn("server {} did not end on SIGTERM; killing it", pid_);
    Kill(SIGKILL);
}

}  // namespace Backend
