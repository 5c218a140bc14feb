/*
 * Runs a small HTTP or HTTPS server on a loopback port so tests can script the replies a client
 * sees. The constructor binds and listens, then starts an accept thread. That thread starts one
 * thread per connection, and each one reads the request head, records the path and raw request
 * under the mutex, and asks the handler for a TestReply. The reply is written with a fixed header,
 * an optional pause and a body taken from text or from generated bytes, plain or chunked. The
 * destructor sets the stop flag, which the accept loop, the pause and the generated-body loop all
 * check, and then joins every thread.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace morvenna::testing {

namespace {

SSL_CTX* make_self_signed_context() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // Version value 2 is X.509 v3, since the field counts from zero.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, cert);
    SSL_CTX_use_PrivateKey(context, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return context;
}

// Gives serve one write and read interface over either an SSL session or a plain socket, chosen by
// whether an SSL pointer was given.
class Connection {
public:
    Connection(int fd, SSL* ssl) : m_fd(fd), m_ssl(ssl) {}
    // Loops because SSL_write and send may take only part of the buffer. It returns false on the
    // first zero or negative result, which means the peer closed or an error occurred.
    bool write_all(const char* data, std::size_t size) {
        while (size > 0) {
            const long n = m_ssl != nullptr ? SSL_write(m_ssl, data, static_cast<int>(size))
                                            : ::send(m_fd, data, size, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool write_all(const std::string& text) { return write_all(text.data(), text.size()); }
    long read_some(char* buffer, std::size_t size) {
        return m_ssl != nullptr ? SSL_read(m_ssl, buffer, static_cast<int>(size)) : ::recv(m_fd, buffer, size, 0);
    }

private:
    int m_fd;
    SSL* m_ssl;
};

// Gives the reason phrase for the status line; any code not listed still gets a phrase, "Status",
// so the line stays well formed.
const char* reason_for(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 404: return "Not Found";
    default: return "Status";
    }
}

}  // namespace

TestServer::TestServer(Handler handler, bool tls) : m_handler(std::move(handler)), m_tls(tls) {
    if (m_tls) m_ssl_context = make_self_signed_context();
    // The address stays zero-initialised, so its port is 0 and the kernel picks a free loopback
    // port, which getsockname then reads back into m_port.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0) {
        throw std::runtime_error("test server cannot listen");
    }
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The accept thread is started last, after the listener and m_port are ready, because
    // accept_loop uses both at once.
    m_acceptor = std::thread([this] { accept_loop(); });
}

TestServer::~TestServer() {
    // Setting the flag first lets the accept loop end within one 50 ms poll. Once it is joined,
    // nothing else adds to m_connections, so the loop below can read that vector without the lock.
    m_stopping = true;
    m_acceptor.join();
    ::close(m_listener);
    for (auto& thread : m_connections) thread.join();
    if (m_ssl_context != nullptr) SSL_CTX_free(static_cast<SSL_CTX*>(m_ssl_context));
}

// The host is supplied by the caller, so a test can address the same server under a name other
// than 127.0.0.1.
std::string TestServer::origin(const std::string& host) const {
    return std::string(m_tls ? "https://" : "http://") + host + ":" + std::to_string(m_port);
}

// Returns a copy under the lock because connection threads append to the list while the test reads
// it.
std::vector<std::string> TestServer::paths() {
    std::lock_guard lock(m_mutex);
    return m_paths;
}

std::string TestServer::last_request() {
    std::lock_guard lock(m_mutex);
    return m_last_request;
}

void TestServer::accept_loop() {
    while (!m_stopping) {
        pollfd poll_fd{m_listener, POLLIN, 0};
        // The 50 ms timeout bounds how long a set stop flag goes unnoticed. A timeout or a poll
        // error both simply loop again.
        if (::poll(&poll_fd, 1, 50) <= 0) continue;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, fd] { serve(fd); });
    }
}

void TestServer::serve(int fd) {
    SSL* ssl = nullptr;
    if (m_tls) {
        ssl = SSL_new(static_cast<SSL_CTX*>(m_ssl_context));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) <= 0) {
            SSL_free(ssl);
            ::close(fd);
            return;
        }
    }
    Connection connection(fd, ssl);
    std::string request;
    char buffer[4096];
    // Reads only until the blank line that ends the request head, or until the peer closes. Any
    // request body is left unread.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const long n = connection.read_some(buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /a HTTP/1.1", first_space is 3 and second_space is 6, so the substring from 4 of
    // length 2 is "/a". A request with no space at all gives an empty path.
    const auto first_space = request.find(' ');
    const auto second_space = request.find(' ', first_space + 1);
    const std::string path = first_space == std::string::npos ? std::string()
                                                               : request.substr(first_space + 1, second_space - first_space - 1);
    {
        std::lock_guard lock(m_mutex);
        m_paths.push_back(path);
        m_last_request = request;
    }
    const TestReply reply = m_handler(path);
    // A nonzero generated_size takes precedence over body as the length the reply announces.
    const std::uint64_t size = reply.generated_size > 0 ? reply.generated_size : reply.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason_for(reply.status) + "\r\n";
    bool has_length = false;
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        if (name == "Content-Length") has_length = true;
    }
    if (reply.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else if (!has_length && reply.status != 204 && !(reply.status >= 300 && reply.status < 400 && size == 0)) {
        head += "Content-Length: " + std::to_string(size) + "\r\n";
    } else if (!has_length && reply.status >= 300 && reply.status < 400) {
        head += "Content-Length: 0\r\n";
    }
    // The connection always closes, so a client can also find the end of the body by reading until
    // end of stream.
    head += "Connection: close\r\n\r\n";
    bool ok = connection.write_all(head);
    // The pause is slept in 20 ms steps so that a stopping server cuts it short instead of holding
    // up the destructor.
    for (auto waited = std::chrono::milliseconds(0); ok && waited < reply.pause && !m_stopping;
         waited += std::chrono::milliseconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (reply.generated_size > 0) {
        // The generated bytes repeat every 256 bytes, so every block, which
        // starts at a multiple of its size, holds the same bytes.
        std::string block(64 * 1024, '\0');
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = generated_byte(i);
        for (std::uint64_t sent = 0; ok && sent < size && !m_stopping;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size - sent));
            if (reply.chunked) {
                char chunk_head[32];
                // Chunk sizes are written in hex, so a full 65536-byte block is announced as
                // "10000".
                snprintf(chunk_head, sizeof chunk_head, "%zx\r\n", n);
                ok = connection.write_all(chunk_head) && connection.write_all(block.data(), n) && connection.write_all("\r\n");
            } else {
                ok = connection.write_all(block.data(), n);
            }
            sent += n;
        }
        if (ok && reply.chunked) connection.write_all("0\r\n\r\n");
    } else if (ok && !reply.body.empty()) {
        if (reply.chunked) {
            char chunk_head[32];
            snprintf(chunk_head, sizeof chunk_head, "%zx\r\n", reply.body.size());
            ok = connection.write_all(chunk_head) && connection.write_all(reply.body) && connection.write_all("\r\n");
        } else {
            connection.write_all(reply.body);
        }
    }
    if (ok && reply.chunked && reply.generated_size == 0) connection.write_all("0\r\n\r\n");
    if (ssl != nullptr) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace morvenna::testing
