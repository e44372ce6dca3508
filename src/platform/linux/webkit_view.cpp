#include "platform/linux/webkit_view.hpp"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <string_view>

#include "base/log.hpp"

namespace nivora {

const Log log{"web"};

namespace {

const char* reasonFor(int status) {
    return status == 200 ? "OK" : "Not Found";
}

void serveAsset(WebKitURISchemeRequest* request, gpointer data) {
    const auto& assets = *static_cast<const AssetHandler*>(data);
    AssetResponse answer = assets.respond(webkit_uri_scheme_request_get_uri(request));

    auto* body = new std::string(std::move(answer.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer text) { delete static_cast<std::string*>(text); },
        body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, answer.status, reasonFor(answer.status));
    if (!answer.contentType.empty())
        webkit_uri_scheme_response_set_content_type(response, answer.contentType.c_str());
    // Scripts only see the type when it is a header as well.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : answer.headers)
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void evaluated(GObject* view, GAsyncResult* result, gpointer) {
    GError* error = nullptr;
    JSCValue* value =
        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    if (value) g_object_unref(value);
    if (error) {
        log.warning(std::string("Page call failed: ") + error->message, "page-call");
        g_error_free(error);
    }
}

// Turns the engine's features on or off; a name this version lacks is skipped.
void setFeatures(WebKitSettings* settings,
                 std::initializer_list<std::pair<std::string_view, bool>> wanted) {
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features, i);
        for (const auto& [name, enabled] : wanted)
            if (name == webkit_feature_get_identifier(feature))
                webkit_settings_set_feature_enabled(settings, feature, enabled);
    }
    webkit_feature_list_unref(features);
}

// The pages paint a still picture now and then and a few small sprites a frame: drawn by the
// CPU, they cost a software GL (llvmpipe) a third less per frame than drawn through it, and a
// real GPU hardly more. A page update costs the engine's software compositing in proportion to
// the area it redraws: told which parts changed, it composites only around those instead of the
// whole view, so snow falling in a window costs a fraction of it.
void tuneForPages(WebKitWebView* view) {
    setFeatures(webkit_web_view_get_settings(view), {{"CanvasUsesAcceleratedDrawing", false},
                                                     {"UseDamagingInformationForCompositing", true},
                                                     {"UnifyDamagedRegions", false}});
}

}  // namespace

// The engine itself comes with the first view (the web module is opened for it).
WebKitEngine::WebKitEngine(const AssetHandler& assets, double loadTimeout)
    : assets_(assets), loadTimeout_(loadTimeout) {
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new_ephemeral();
    context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_register_uri_scheme(context_, "app", serveAsset,
                                           const_cast<AssetHandler*>(&assets_), nullptr);
    // Pages read their own pictures back (canvas, WebGL textures): the scheme is one origin
    // that may use them.
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, "app");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
}

WebKitEngine::~WebKitEngine() {
    g_object_unref(context_);
}

std::unique_ptr<GtkWebView> WebKitEngine::createView(const WebViewOptions& options) {
    auto view = std::make_unique<WebKitView>(
        *this, views_.empty() ? nullptr : views_.front()->webView(), options);
    views_.push_back(view.get());
    return view;
}

void WebKitEngine::forget(WebKitView* view) {
    std::erase(views_, view);
}

WebKitView::WebKitView(WebKitEngine& engine, WebKitWebView* related, const WebViewOptions& options)
    : engine_(engine) {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // A related view takes its web context (and web process) from the view it relates to.
    GObject* object =
        related ? static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related,
                                                     "user-content-manager", content, nullptr))
                : static_cast<GObject*>(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context",
                                                     engine.context(), "user-content-manager",
                                                     content, nullptr));
    g_object_unref(content);
    view_ = WEBKIT_WEB_VIEW(g_object_ref_sink(object));
    tuneForPages(view_);
    if (options.transparent) {
        GdkRGBA clear = {0, 0, 0, 0};
        webkit_web_view_set_background_color(view_, &clear);
    }
    g_signal_connect(content, "script-message-received::gm", G_CALLBACK(received), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(loadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(loadFailed), this);
    webkit_user_content_manager_register_script_message_handler(content, "gm");
}

WebKitView::~WebKitView() {
    engine_.forget(this);
    if (timeout_) g_source_remove(timeout_);
    g_signal_handlers_disconnect_by_data(view_, this);
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
    g_signal_handlers_disconnect_by_data(content, this);
    webkit_user_content_manager_unregister_script_message_handler(content, "gm");
    gtk_widget_destroy(GTK_WIDGET(view_));
    g_object_unref(view_);
}

GtkWidget* WebKitView::widget() const {
    return GTK_WIDGET(view_);
}

void WebKitView::load(const std::string& url) {
    // WebKitGTK has no time-out per load: a page that takes longer is stopped, which ends the
    // load as failed.
    if (timeout_) g_source_remove(timeout_);
    auto stop = +[](gpointer self) -> gboolean {
        auto* view = static_cast<WebKitView*>(self);
        view->timeout_ = 0;
        const char* uri = webkit_web_view_get_uri(view->view_);
        log.warning(
            std::string("The page took too long to load and was stopped: ") + (uri ? uri : ""),
            "load");
        webkit_web_view_stop_loading(view->view_);
        return G_SOURCE_REMOVE;
    };
    timeout_ = g_timeout_add(guint(engine_.loadTimeout() * 1000), stop, this);
    webkit_web_view_load_uri(view_, url.c_str());
}

void WebKitView::loadChanged(void*, int event, void* self) {
    auto* view = static_cast<WebKitView*>(self);
    if (event != WEBKIT_LOAD_FINISHED || !view->timeout_) return;
    g_source_remove(view->timeout_);
    view->timeout_ = 0;
}

int WebKitView::loadFailed(void*, int, const char* uri, void* error, void*) {
    log.warning(std::string("A page did not load: ") + (uri ? uri : "") + ": " +
                    static_cast<GError*>(error)->message,
                "load");
    return FALSE;  // WebKit finishes the load, which ends the time-out
}

void WebKitView::evaluate(const std::string& script) {
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, nullptr, evaluated, nullptr);
}

void WebKitView::onMessage(std::function<void(const std::string&)> handler) {
    handler_ = std::move(handler);
}

void WebKitView::received(void*, void* result, void* self) {
    auto* view = static_cast<WebKitView*>(self);
    if (!view->handler_) return;
    JSCValue* value =
        webkit_javascript_result_get_js_value(static_cast<WebKitJavascriptResult*>(result));
    char* text = jsc_value_to_string(value);
    std::string message = text ? text : "";
    g_free(text);
    // The handler may drop this view; keep it alive for the call.
    auto handler = view->handler_;
    handler(message);
}

}  // namespace nivora
