// What a program says when the X connection cannot be made, judged on the
// real program: a server that takes the connection and never answers, one
// that answers what is not X, one that refuses with its reason, a screen
// the server lacks, and too few file descriptors to connect with. Each ends
// the program with status 1 and one sentence on standard error.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <thread>

#include "tests/e2e/harness/desktop_session.h"
#include "tests/e2e/harness/poll.h"

namespace e2e {
namespace {

const std::filesystem::path kConfirm = E2E_CONFIRM;
// Longer than the programs' own limit on the set-up, so that a program that
// waited for the server would be caught.
constexpr auto kEnds = 60s;

// A stand-in X server on the abstract socket of a free display number: it
// takes connections and answers each as `answer` does, in a thread of its
// own, until it goes.
class FakeServer {
public:
    explicit FakeServer(std::function<void(int)> answer) : answer_(std::move(answer)) {
        listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (number_ = 7300; number_ < 7400; ++number_) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number_);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(listening_, reinterpret_cast<sockaddr*>(&address), length) == 0) break;
        }
        listen(listening_, 8);
        server_ = std::thread([this] {
            for (int client; (client = accept(listening_, nullptr, nullptr)) >= 0;) {
                answer_(client);
                clients_.push_back(client);
            }
        });
    }
    ~FakeServer() {
        shutdown(listening_, SHUT_RDWR);
        server_.join();
        close(listening_);
        for (int client : clients_) close(client);
    }
    std::string display_name() const { return ":" + std::to_string(number_); }

private:
    std::function<void(int)> answer_;
    int listening_ = -1;
    int number_ = 0;
    std::thread server_;
    std::vector<int> clients_;
};

// A refusal in the X protocol: status 0, the reason's length, version 11.0,
// the padded reason's length in 4-byte units, the reason.
std::string Refusal(const std::string& reason) {
    std::string padded = reason;
    padded.resize((reason.size() + 3) / 4 * 4, ' ');
    std::string answer = {0, static_cast<char>(reason.size()),     11, 0, 0,
                          0, static_cast<char>(padded.size() / 4), 0};
    return answer + padded;
}

struct Outcome {
    std::optional<ExitStatus> status;
    std::string error;
};

Outcome RunConfirm(const TempDir& temp, const std::string& display,
                   const std::vector<std::string>& argv = {kConfirm.string()}) {
    Process process(LaunchOptions{
        .argv = argv,
        .environment = {"DISPLAY=" + display, "HOME=" + temp.path().string(), "PATH=/usr/bin:/bin"},
        .stderr_file = temp / "stderr",
    });
    Outcome outcome{process.wait_for_exit(kEnds), ""};
    outcome.error = process.stderr_text();
    return outcome;
}

void ExpectReport(const Outcome& outcome, const std::string& display, const std::string& why) {
    ASSERT_TRUE(outcome.status) << "still waiting after " << kEnds.count() << " s";
    EXPECT_EQ(outcome.status->code, 1) << Describe(*outcome.status);
    EXPECT_EQ(outcome.error, "Cannot open the display \"" + display + "\": " + why + ".\n");
}

TEST(X11Connection, AServerThatNeverAnswersOrAnswersJunkIsGivenUpOnWithItsCause) {
    const struct {
        const char* what;
        std::function<void(int)> answer;
        const char* why;
    } cases[] = {
        {"silent", [](int) {},
         "the X server there took the connection but did not complete its set-up within 5 "
         "seconds"},
        {"junk, kept open",
         [](int client) {
             (void)!send(client, "HTTP/1.1 400 Bad Request\r\n\r\n", 28, MSG_NOSIGNAL);
         },
         "the X server there took the connection but did not complete its set-up within 5 "
         "seconds"},
        {"junk, then hung up",
         [](int client) {
             (void)!send(client, "HTTP/1.1 400 Bad Request\r\n\r\n", 28, MSG_NOSIGNAL);
             shutdown(client, SHUT_RDWR);
         },
         nullptr},
        {"a refusal with its reason",
         [](int client) {
             // And hangs up, as a server does once it has refused.
             const std::string refusal = Refusal("No protocol specified\n");
             (void)!send(client, refusal.data(), refusal.size(), MSG_NOSIGNAL);
             shutdown(client, SHUT_RDWR);
         },
         "the X server refused the connection: No protocol specified"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        FakeServer server(c.answer);
        const std::string junk_why = "what listens at /tmp/.X11-unix/X" +
                                     server.display_name().substr(1) +
                                     " does not answer as an X server does";
        ExpectReport(RunConfirm(temp, server.display_name()), server.display_name(),
                     c.why ? c.why : junk_why);
    }
}

// The limit counts from descriptor 0: one the test's runner may have left
// open at 3 is closed first, so that the program has one free as it starts.
TEST(X11Connection, AScreenTheServerLacksAndTooFewDescriptorsAreNamed) {
    DesktopSession session;
    const std::string name = session.server.display_name();
    ExpectReport(RunConfirm(session.temp, name + ".5"), name + ".5",
                 "the X server there has no screen 5 (its only screen is 0)");
    ExpectReport(
        RunConfirm(session.temp, name,
                   {"/bin/sh", "-c", "exec 3>&-; ulimit -n 4 && exec " + kConfirm.string()}),
        name,
        "no file descriptor is left to connect with (the limit of open files, ulimit -n, is 4)");
}

}  // namespace
}  // namespace e2e
