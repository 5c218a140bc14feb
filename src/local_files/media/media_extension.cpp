// The web process side of local-file playback.
//
// WebKitGTK's media player hands a recording's URL to GStreamer, whose network
// source (webkitwebsrc) takes only http, https and blob URLs: a recording on
// the `asset` scheme would not play. This web-process extension registers a
// GStreamer source for `asset` URLs that asks the host for each byte range
// with a user message; the host answers through serve_local_file, with the
// same scope checks and range rules as the `asset` scheme itself. Nothing
// here opens a file.

#include <gst/base/gstbasesrc.h>
#include <gst/gst.h>
#include <webkit2/webkit-web-extension.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr const char* READ_MESSAGE = "morvenna-asset-read";
constexpr guint BLOCK_SIZE = 1000 * 1024;  // one range answer of the host

WebKitWebPage* g_page = nullptr;  // the one page of the window, watched weakly

// One answer of the host, shared by the waiting thread and the main thread.
struct Pending {
    GMutex mutex;
    GCond cond;
    bool done = false;
    int status = 0;
    guint64 total = 0;
    GBytes* data = nullptr;
    Pending() {
        g_mutex_init(&mutex);
        g_cond_init(&cond);
    }
    ~Pending() {
        if (data != nullptr) g_bytes_unref(data);
        g_cond_clear(&cond);
        g_mutex_clear(&mutex);
    }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
};

struct Request {
    std::string uri;
    guint64 offset = 0;
    guint64 length = 0;
    std::shared_ptr<Pending> pending;
    std::function<void()> on_done;  // called on the main thread after the answer
};

void finish(Request* request, int status, guint64 total, GBytes* data) {
    {
        g_mutex_lock(&request->pending->mutex);
        request->pending->status = status;
        request->pending->total = total;
        request->pending->data = data;
        request->pending->done = true;
        g_cond_broadcast(&request->pending->cond);
        g_mutex_unlock(&request->pending->mutex);
    }
    if (request->on_done) request->on_done();
    std::unique_ptr<Request> owned(request);  // taken over from post_request()
}

void on_reply(GObject* source, GAsyncResult* result, gpointer data) {
    auto* request = static_cast<Request*>(data);
    GError* error = nullptr;
    WebKitUserMessage* reply = webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(source), result, &error);
    if (error != nullptr) {
        g_warning("morvenna media: no answer from the host: %s", error->message);
        g_error_free(error);
    }
    GVariant* parameters = reply != nullptr ? webkit_user_message_get_parameters(reply) : nullptr;
    if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(itay)"))) {
        if (reply != nullptr) g_object_unref(reply);
        finish(request, 0, 0, nullptr);
        return;
    }
    gint32 status = 0;
    guint64 total = 0;
    GVariant* bytes = nullptr;
    g_variant_get(parameters, "(it@ay)", &status, &total, &bytes);
    GBytes* data_bytes = g_variant_get_data_as_bytes(bytes);
    g_variant_unref(bytes);
    g_object_unref(reply);
    finish(request, status, total, data_bytes);
}

// Main thread only: WebKit's API lives there.
gboolean send_request(gpointer data) {
    auto* request = static_cast<Request*>(data);
    if (g_page == nullptr) {
        g_warning("morvenna media: no page");
        finish(request, 0, 0, nullptr);
        return G_SOURCE_REMOVE;
    }
    GVariant* parameters = g_variant_new("(stt)", request->uri.c_str(), request->offset, request->length);
    WebKitUserMessage* message = webkit_user_message_new(READ_MESSAGE, parameters);
    webkit_web_page_send_message_to_view(g_page, message, nullptr, on_reply, request);
    return G_SOURCE_REMOVE;
}

// The request is owned by the main thread from here until finish().
void post_request(std::unique_ptr<Request> request) { g_main_context_invoke(nullptr, send_request, request.release()); }

}  // namespace

extern "C" {

struct MorvennaAssetSrc {
    GstBaseSrc parent;
    gchar* uri;
    guint64 total;
    bool flushing;
    std::shared_ptr<Pending>* waiting;  // the answer fill() waits for, if any
    GMutex lock;
};

struct MorvennaAssetSrcClass {
    GstBaseSrcClass parent_class;
};

static GstStaticPadTemplate asset_src_template =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);

static void asset_src_uri_handler_init(gpointer iface, gpointer data);

G_DEFINE_TYPE_WITH_CODE(MorvennaAssetSrc, morvenna_asset_src, GST_TYPE_BASE_SRC,
                        G_IMPLEMENT_INTERFACE(GST_TYPE_URI_HANDLER, asset_src_uri_handler_init))

static GstURIType asset_src_uri_type(GType) { return GST_URI_SRC; }

static const gchar* const* asset_src_protocols(GType) {
    static const gchar* const protocols[] = {"asset", nullptr};
    return protocols;
}

static gchar* asset_src_get_uri(GstURIHandler* handler) {
    return g_strdup(reinterpret_cast<MorvennaAssetSrc*>(handler)->uri);
}

static gboolean asset_src_set_uri(GstURIHandler* handler, const gchar* uri, GError**) {
    auto* self = reinterpret_cast<MorvennaAssetSrc*>(handler);
    g_free(self->uri);
    self->uri = g_strdup(uri);
    return TRUE;
}

static void asset_src_uri_handler_init(gpointer iface, gpointer) {
    auto* handler = static_cast<GstURIHandlerInterface*>(iface);
    handler->get_type = asset_src_uri_type;
    handler->get_protocols = asset_src_protocols;
    handler->get_uri = asset_src_get_uri;
    handler->set_uri = asset_src_set_uri;
}

// The length comes with the answer to a one-byte range; the start completes
// when it arrives, so the main thread is never held.
static gboolean asset_src_start(GstBaseSrc* base) {
    auto* self = reinterpret_cast<MorvennaAssetSrc*>(base);
    if (self->uri == nullptr) return FALSE;
    auto request = std::make_unique<Request>(Request{self->uri, 0, 1, std::make_shared<Pending>(), {}});
    gst_object_ref(self);
    std::shared_ptr<Pending> pending = request->pending;
    request->on_done = [self, pending] {
        GstFlowReturn ret = GST_FLOW_OK;
        if (pending->status == 206 || pending->status == 200) {
            self->total = pending->total;
        } else if (pending->status == 416 && pending->total == 0) {
            self->total = 0;
        } else {
            GST_ELEMENT_ERROR(self, RESOURCE, OPEN_READ, ("Nie można otworzyć pliku."),
                              ("host answered %d for %s", pending->status, self->uri));
            ret = GST_FLOW_ERROR;
        }
        gst_base_src_start_complete(GST_BASE_SRC(self), ret);
        gst_object_unref(self);
    };
    post_request(std::move(request));
    return TRUE;
}

static gboolean asset_src_stop(GstBaseSrc*) { return TRUE; }

static gboolean asset_src_get_size(GstBaseSrc* base, guint64* size) {
    *size = reinterpret_cast<MorvennaAssetSrc*>(base)->total;
    return TRUE;
}

static gboolean asset_src_is_seekable(GstBaseSrc*) { return TRUE; }

static gboolean asset_src_unlock(GstBaseSrc* base) {
    auto* self = reinterpret_cast<MorvennaAssetSrc*>(base);
    g_mutex_lock(&self->lock);
    self->flushing = true;
    if (self->waiting != nullptr) {
        Pending& pending = **self->waiting;
        g_mutex_lock(&pending.mutex);
        g_cond_broadcast(&pending.cond);
        g_mutex_unlock(&pending.mutex);
    }
    g_mutex_unlock(&self->lock);
    return TRUE;
}

static gboolean asset_src_unlock_stop(GstBaseSrc* base) {
    auto* self = reinterpret_cast<MorvennaAssetSrc*>(base);
    g_mutex_lock(&self->lock);
    self->flushing = false;
    g_mutex_unlock(&self->lock);
    return TRUE;
}

// Runs on the streaming thread: asks the main thread to send the request and
// waits for the answer, or for a flush.
static GstFlowReturn asset_src_fill(GstBaseSrc* base, guint64 offset, guint length, GstBuffer* buffer) {
    auto* self = reinterpret_cast<MorvennaAssetSrc*>(base);
    if (offset >= self->total) return GST_FLOW_EOS;
    auto pending = std::make_shared<Pending>();
    g_mutex_lock(&self->lock);
    if (self->flushing) {
        g_mutex_unlock(&self->lock);
        return GST_FLOW_FLUSHING;
    }
    self->waiting = &pending;
    g_mutex_unlock(&self->lock);

    post_request(std::make_unique<Request>(Request{self->uri, offset, length, pending, {}}));

    g_mutex_lock(&pending->mutex);
    while (!pending->done) {
        g_mutex_lock(&self->lock);
        const bool flushing = self->flushing;
        g_mutex_unlock(&self->lock);
        if (flushing) break;
        g_cond_wait(&pending->cond, &pending->mutex);
    }
    const bool done = pending->done;
    g_mutex_unlock(&pending->mutex);

    g_mutex_lock(&self->lock);
    self->waiting = nullptr;
    g_mutex_unlock(&self->lock);
    if (!done) return GST_FLOW_FLUSHING;

    if (pending->status == 416) return GST_FLOW_EOS;
    if ((pending->status != 206 && pending->status != 200) || pending->data == nullptr) {
        GST_ELEMENT_ERROR(self, RESOURCE, READ, ("Nie można odczytać pliku."),
                          ("host answered %d for %s", pending->status, self->uri));
        return GST_FLOW_ERROR;
    }
    gsize size = 0;
    const auto* bytes = static_cast<const guint8*>(g_bytes_get_data(pending->data, &size));
    size = MIN(size, static_cast<gsize>(length));
    gst_buffer_fill(buffer, 0, bytes, size);
    gst_buffer_set_size(buffer, size);
    return size == 0 ? GST_FLOW_EOS : GST_FLOW_OK;
}

// Push mode only: a pull from the main thread (typefinding during a state
// change) would wait for an answer that only the main thread can deliver.
static gboolean asset_src_query(GstBaseSrc* base, GstQuery* query) {
    if (GST_QUERY_TYPE(query) == GST_QUERY_SCHEDULING) {
        gst_query_set_scheduling(query, GST_SCHEDULING_FLAG_SEEKABLE, 1, -1, 0);
        gst_query_add_scheduling_mode(query, GST_PAD_MODE_PUSH);
        return TRUE;
    }
    return GST_BASE_SRC_CLASS(morvenna_asset_src_parent_class)->query(base, query);
}

static void morvenna_asset_src_init(MorvennaAssetSrc* self) {
    self->uri = nullptr;
    self->total = 0;
    self->flushing = false;
    self->waiting = nullptr;
    g_mutex_init(&self->lock);
    gst_base_src_set_async(GST_BASE_SRC(self), TRUE);
    gst_base_src_set_blocksize(GST_BASE_SRC(self), BLOCK_SIZE);
    gst_base_src_set_format(GST_BASE_SRC(self), GST_FORMAT_BYTES);
}

static void morvenna_asset_src_finalize(GObject* object) {
    auto* self = reinterpret_cast<MorvennaAssetSrc*>(object);
    g_free(self->uri);
    g_mutex_clear(&self->lock);
    G_OBJECT_CLASS(morvenna_asset_src_parent_class)->finalize(object);
}

static void morvenna_asset_src_class_init(MorvennaAssetSrcClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = morvenna_asset_src_finalize;
    GstElementClass* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_add_static_pad_template(element, &asset_src_template);
    gst_element_class_set_static_metadata(element, "Morvenna local-file source", "Source/File",
                                          "Reads asset: URLs in ranges through the host", "Morvenna");
    GstBaseSrcClass* base = GST_BASE_SRC_CLASS(klass);
    base->start = asset_src_start;
    base->stop = asset_src_stop;
    base->get_size = asset_src_get_size;
    base->is_seekable = asset_src_is_seekable;
    base->unlock = asset_src_unlock;
    base->unlock_stop = asset_src_unlock_stop;
    base->fill = asset_src_fill;
    base->query = asset_src_query;
}

static void on_page_created(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    if (g_page != nullptr) g_object_remove_weak_pointer(G_OBJECT(g_page), reinterpret_cast<gpointer*>(&g_page));
    g_page = page;
    g_object_add_weak_pointer(G_OBJECT(g_page), reinterpret_cast<gpointer*>(&g_page));
}

G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    g_signal_connect(extension, "page-created", G_CALLBACK(on_page_created), nullptr);
    // WebKit reads this once, when its media player first checks a URL.
    const char* allowed = g_getenv("WEBKIT_GST_ALLOWED_URI_PROTOCOLS");
    const std::string value = allowed != nullptr && *allowed != '\0' ? std::string(allowed) + ",asset" : "asset";
    g_setenv("WEBKIT_GST_ALLOWED_URI_PROTOCOLS", value.c_str(), TRUE);
    if (gst_init_check(nullptr, nullptr, nullptr))
        gst_element_register(nullptr, "morvennaassetsrc", GST_RANK_PRIMARY + 100, morvenna_asset_src_get_type());
}

}  // extern "C"
