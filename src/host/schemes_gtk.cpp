/*
 * Bridges WebKit custom-scheme requests to the handlers of scheme_registry. on_scheme_request
 * wraps each request in a shared PendingRequest, describes it, and reads any body into memory
 * asynchronously. dispatch then calls the handler with a Respond from make_respond, which claims
 * the answer once and posts finish_request to the main context. finish_request builds a WebKit
 * response over either a memory stream or a MorvennaPiecesStream. When the last shared pointer
 * goes, PendingRequest releases the WebKit request on the main thread, failing it first if nobody
 * answered.
 */
#include "host/schemes_gtk.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <gio/gio.h>
#include <libsoup/soup.h>

#include "app_config.h"
#include "common/gobject_ptr.h"
#include "host/scheme_registry.h"

// A GInputStream over the pieces of a streamed answer: bytes held in memory
// and slices of files already opened by the handler, read only as the
// webview takes them.
namespace morvenna::host {
namespace {

// The stream's read cursor: the index of the current piece and the offset within it. The pieces
// are owned here and freed with the stream.
struct PiecesState {
    std::vector<BodyPiece> pieces;
    std::size_t index = 0;
    std::uint64_t offset = 0;  // within the current piece
};

}  // namespace
}  // namespace morvenna::host

extern "C" {

struct MorvennaPiecesStream {
    GInputStream parent;
    // Created in init and deleted in finalize, so it lives exactly as long as the stream object.
    morvenna::host::PiecesState* state;
};

struct MorvennaPiecesStreamClass {
    GInputStreamClass parent_class;
};

G_DEFINE_TYPE(MorvennaPiecesStream, morvenna_pieces_stream, G_TYPE_INPUT_STREAM)

static gssize morvenna_pieces_stream_read(GInputStream* stream, void* buffer, gsize count, GCancellable*,
                                          GError** error) {
    auto& state = *reinterpret_cast<MorvennaPiecesStream*>(stream)->state;
    // Skips finished pieces, empty ones included, so each read starts inside a piece that still
    // has bytes.
    while (state.index < state.pieces.size() && state.offset >= state.pieces[state.index].size()) {
        ++state.index;
        state.offset = 0;
    }
    if (state.index == state.pieces.size() || count == 0) return 0;
    const morvenna::host::BodyPiece& piece = state.pieces[state.index];
    const std::uint64_t left = piece.size() - state.offset;
    // A read never crosses a piece boundary. With 10 bytes left in a piece and count 4096, 10
    // bytes come back, and the next call moves on to the next piece.
    const gsize wanted = count < left ? count : static_cast<gsize>(left);
    if (!piece.slice) {
        std::memcpy(buffer, piece.bytes.data() + state.offset, wanted);
        state.offset += wanted;
        return static_cast<gssize>(wanted);
    }
    for (;;) {
        // pread works at the slice offset plus the progress so far and leaves the descriptor's
        // file position alone, so slices sharing one descriptor do not disturb each other.
        const ssize_t read = ::pread(piece.slice->file->get(), buffer, wanted,
                                     static_cast<off_t>(piece.slice->offset + state.offset));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) {
            // A read error, or the file got shorter than the answer said.
            g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_FAILED,
                                read < 0 ? g_strerror(errno) : "plik skrócił się podczas odczytu");
            return -1;
        }
        state.offset += static_cast<std::uint64_t>(read);
        return read;
    }
}

static void morvenna_pieces_stream_finalize(GObject* object) {
    auto* self = reinterpret_cast<MorvennaPiecesStream*>(object);
    delete self->state;
    self->state = nullptr;
    G_OBJECT_CLASS(morvenna_pieces_stream_parent_class)->finalize(object);
}

static void morvenna_pieces_stream_class_init(MorvennaPiecesStreamClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = morvenna_pieces_stream_finalize;
    G_INPUT_STREAM_CLASS(klass)->read_fn = morvenna_pieces_stream_read;
}

static void morvenna_pieces_stream_init(MorvennaPiecesStream* self) { self->state = new morvenna::host::PiecesState(); }

}  // extern "C"

namespace morvenna::host {
namespace {

// One request in flight. Owned by shared pointers held by the Respond
// callable; the WebKit request is only touched on the main thread.
class PendingRequest {
public:
    // Takes its own reference on the WebKit request. Only the release callback scheduled by the
    // destructor drops it.
    explicit PendingRequest(WebKitURISchemeRequest* request)
        : m_request(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

    ~PendingRequest() {
        // The request is released on the main thread. A handler that let go
        // of its Respond without calling it still gets an answer, so the
        // page's request does not hang.
        GSourceFunc release = m_answered.load() ? release_request : fail_and_release_request;
        // A null context means the default main context. The call runs the function at once on the
        // thread owning that context and queues it from any other thread.
        g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, release, m_request, nullptr);
    }

    // Takes the answer once; later calls are ignored.
    bool claim() { return !m_answered.exchange(true); }
    WebKitURISchemeRequest* request() const { return m_request; }

private:
    static gboolean release_request(gpointer data) {
        g_object_unref(data);
        return G_SOURCE_REMOVE;
    }

    static gboolean fail_and_release_request(gpointer data) {
        auto* request = static_cast<WebKitURISchemeRequest*>(data);
        ErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "Brak odpowiedzi"));
        webkit_uri_scheme_request_finish_error(request, error.get());
        g_object_unref(request);
        return G_SOURCE_REMOVE;
    }

    WebKitURISchemeRequest* m_request;
    // Atomic, so Respond calls from several threads and the destructor all agree on whether the
    // answer was taken.
    std::atomic<bool> m_answered{false};
};

// The pieces move into the PiecesState that init already created.
GObjectPtr<GInputStream> pieces_stream(std::vector<BodyPiece> pieces) {
    auto* stream = static_cast<MorvennaPiecesStream*>(g_object_new(morvenna_pieces_stream_get_type(), nullptr));
    stream->state->pieces = std::move(pieces);
    return GObjectPtr<GInputStream>(G_INPUT_STREAM(stream));
}

// Main thread only.
void finish_request(WebKitURISchemeRequest* request, SchemeResponse response) {
    GObjectPtr<GInputStream> stream;
    gint64 length = 0;
    // Streamed pieces take precedence over body. The declared length is their summed size, and a
    // file that then yields fewer bytes makes the stream fail.
    if (!response.streamed.empty()) {
        length = static_cast<gint64>(response.streamed_size());
        stream = pieces_stream(std::move(response.streamed));
    } else {
        // The vector moves to the heap and goes to GBytes, whose free function deletes it, so the
        // body bytes are not copied.
        auto body = std::make_unique<std::vector<std::uint8_t>>(std::move(response.body));
        length = static_cast<gint64>(body->size());
        const auto* data = body->data();
        const auto size = body->size();
        GBytes* bytes = g_bytes_new_with_free_func(
            data, size, [](gpointer owned) { delete static_cast<std::vector<std::uint8_t>*>(owned); },
            body.release());
        stream.reset(g_memory_input_stream_new_from_bytes(bytes));
        // The memory stream keeps its own reference to the bytes.
        g_bytes_unref(bytes);
    }

    GObjectPtr<WebKitURISchemeResponse> answer(webkit_uri_scheme_response_new(stream.get(), length));
    webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status),
                                          response.reason.empty() ? nullptr : response.reason.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
        // A content-type header, matched without regard to case, is also set as the response's own
        // content type.
        if (g_ascii_strcasecmp(name.c_str(), "content-type") == 0) {
            webkit_uri_scheme_response_set_content_type(answer.get(), value.c_str());
        }
    }
    webkit_uri_scheme_response_set_http_headers(answer.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

Respond make_respond(const std::shared_ptr<PendingRequest>& pending) {
    // The callable holds pending by shared pointer, so the request stays alive as long as any copy
    // of Respond does.
    return [pending](SchemeResponse response) {
        if (!pending->claim()) return;
        struct Job {
            std::shared_ptr<PendingRequest> pending;
            SchemeResponse response;
        };
        // The job keeps pending alive until the main-thread callback has finished the request. The
        // destroy notify deletes the job afterwards.
        auto job = std::make_unique<Job>(Job{pending, std::move(response)});
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                auto* current = static_cast<Job*>(data);
                finish_request(current->pending->request(), std::move(current->response));
                return G_SOURCE_REMOVE;
            },
            job.release(), [](gpointer data) { delete static_cast<Job*>(data); });
    };
}

// Every path answers through the same Respond. A missing handler gets the unavailable answer and a
// throwing handler a 500; if the handler had already responded before throwing, claim discards the
// 500.
void dispatch(const std::string& scheme, SchemeRequest request, const std::shared_ptr<PendingRequest>& pending) {
    Respond respond = make_respond(pending);
    auto handler = find_scheme_handler(scheme);
    if (!handler) {
        respond(scheme_unavailable_response());
        return;
    }
    try {
        (*handler)(std::move(request), respond);
    } catch (const std::exception&) {
        respond(plain_error_response(500, "Błąd wewnętrzny"));
    } catch (...) {
        respond(plain_error_response(500, "Błąd wewnętrzny"));
    }
}

SchemeRequest describe(WebKitURISchemeRequest* request) {
    SchemeRequest described;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // A missing method is treated as GET, and a missing URI as empty.
    described.method = method ? method : "GET";
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    described.uri = uri ? uri : "";
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
        SoupMessageHeadersIter iter;
        soup_message_headers_iter_init(&iter, headers);
        const char* name = nullptr;
        const char* value = nullptr;
        while (soup_message_headers_iter_next(&iter, &name, &value)) described.headers.emplace_back(name, value);
    }
    // main_frame_uri stays empty when the request has no web view.
    if (WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request)) {
        const char* page = webkit_web_view_get_uri(view);
        described.main_frame_uri = page ? page : "";
    }
    return described;
}

// Carries everything across the asynchronous body read. The splice callback takes ownership of it
// and deletes it.
struct BodyRead {
    std::string scheme;
    SchemeRequest request;
    std::shared_ptr<PendingRequest> pending;
    GObjectPtr<GOutputStream> sink;
};

void on_body_read(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
    GError* raw_error = nullptr;
    const gssize size = g_output_stream_splice_finish(G_OUTPUT_STREAM(source), result, &raw_error);
    ErrorPtr error(raw_error);
    // A failed read still answers, with a 400, through a fresh Respond on the same pending
    // request.
    if (size < 0) {
        make_respond(read->pending)(plain_error_response(400, "Nie można odczytać treści żądania"));
        return;
    }
    auto* memory = G_MEMORY_OUTPUT_STREAM(read->sink.get());
    const auto* bytes = static_cast<const std::uint8_t*>(g_memory_output_stream_get_data(memory));
    // After the splice the memory stream holds the whole body. It is copied into the request
    // before the sink is freed along with read.
    read->request.body.assign(bytes, bytes + g_memory_output_stream_get_data_size(memory));
    dispatch(read->scheme, std::move(read->request), read->pending);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    // The scheme name comes from the copy register_one passed as user data.
    const std::string scheme = static_cast<const char*>(data);
    auto pending = std::make_shared<PendingRequest>(request);
    SchemeRequest described = describe(request);

    // A body is read asynchronously before the handler sees the request.
    GObjectPtr<GInputStream> body(webkit_uri_scheme_request_get_http_body(request));
    // Without a body the handler runs at once, inside this WebKit callback.
    if (!body) {
        dispatch(scheme, std::move(described), pending);
        return;
    }
    auto read = std::make_unique<BodyRead>();
    read->scheme = scheme;
    read->request = std::move(described);
    read->pending = pending;
    read->sink.reset(g_memory_output_stream_new_resizable());
    GOutputStream* sink = read->sink.get();
    // Both streams are closed when the splice ends. read is released here, and on_body_read
    // retakes ownership of it.
    g_output_stream_splice_async(
        sink, body.get(),
        static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE | G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
        G_PRIORITY_DEFAULT, nullptr, on_body_read, read.release());
}

void register_one(WebKitWebContext* context, std::string_view scheme) {
    const std::string name(scheme);
    // WebKit gets its own copy of the name and frees it with g_free when it discards the
    // registration.
    webkit_web_context_register_uri_scheme(context, name.c_str(), on_scheme_request, g_strdup(name.c_str()), g_free);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, name.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, name.c_str());
}

}  // namespace

void register_schemes(WebKitWebContext* context) {
    register_one(context, config::PAGE_SCHEME);
    register_one(context, config::IPC_SCHEME);
    register_one(context, config::ASSET_SCHEME);
}

}  // namespace morvenna::host
