// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: it plays an outside service. Each connection
// carries one request; the handler returns the whole raw response (status line included).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace navrelo::test {

// head ends with the last header line's CRLF. body is everything after the blank line, including
// any bytes past Content-Length.
struct RecordedRequest {
  std::string head;  // request line and header lines
  std::string body;
};

class LocalHttpServer {
 public:
  using Handler = std::function<std::string(const RecordedRequest&)>;

  // Port 0 lets the system choose a free loopback port, which getsockname then reads back into a.
  // Requests are served by loop on its own thread from here on.
  explicit LocalHttpServer(Handler h) : handler_(std::move(h)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 16);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { loop(); });
  }
  // stop_ is set before the socket is shut, so the accept that then fails makes loop return. join
  // waits for a connection in progress to finish.
  ~LocalHttpServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Returns a copy made under the lock, so a test can read while the server thread appends.
  std::vector<RecordedRequest> requests() const {
    std::lock_guard<std::mutex> l(mu_);
    return requests_;
  }

  // A 200 answer with the given body and extra header lines ("Name: v\r\n").
  static std::string ok(const std::string& body, const std::string& extra = "") {
    // Connection: close plus an exact Content-Length lets the client read the whole body. For
    // example, ok("li") sends "Content-Length: 2".
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
  }

 private:
  // Serves one connection at a time: read the head and Content-Length bytes of body, record the
  // request, call the handler, send its answer, close.
  void loop() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::string data;
      char buf[4096];
      size_t headEnd = std::string::npos;
      size_t need = 0;
      while (true) {
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (headEnd == std::string::npos) {
          headEnd = data.find("\r\n\r\n");
          if (headEnd == std::string::npos) continue;
          // Headers are lowercased only to find the length header. 15 is the length of
          // "content-length:", and stoul skips the space after it.
          std::string lower = data.substr(0, headEnd);
          for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          size_t cl = lower.find("content-length:");
          need = cl == std::string::npos ? 0 : std::stoul(lower.substr(cl + 15));
        }
        // Stops when the head, its 4-byte blank line and need body bytes are in. For example,
        // headEnd 40 and Content-Length 5 need 49 bytes. A peer that closes first ends the read
        // through recv returning 0.
        if (data.size() >= headEnd + 4 + need) break;
      }
      RecordedRequest r;
      // A connection closed before a full head is still recorded, as an empty request.
      if (headEnd != std::string::npos) {
        r.head = data.substr(0, headEnd + 2);
        r.body = data.substr(headEnd + 4);
      }
      {
        std::lock_guard<std::mutex> l(mu_);
        requests_.push_back(r);
      }
      std::string out = handler_(r);
      size_t sent = 0;
      while (sent < out.size()) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the test process. A partial
        // send is followed by another send of the remaining bytes.
        ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::shutdown(c, SHUT_WR);
      ::close(c);
    }
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  // Atomic because the destructor writes it while loop reads it on the other thread.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Mutable so that the const requests() can still lock it.
  mutable std::mutex mu_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace navrelo::test
