#include "app/cli/DesktopNotification.h"

#include <libnotify/notify.h>

#include <cstring>
#include <memory>

namespace {

// Whether the service reads markup (<b>, <i>, <a>, ...) in bodies: it says
// so with the capability "body-markup".
bool serviceReadsMarkup()
{
    GList* capabilities = notify_get_server_caps();
    bool markup = false;
    for (GList* item = capabilities; item; item = item->next)
        markup = markup || std::strcmp(static_cast<const char*>(item->data), "body-markup") == 0;
    g_list_free_full(capabilities, g_free);
    return markup;
}

// The body as the service takes it: for one that reads markup, '&', '<',
// '>' and quotes written as entities.
std::string notificationBody(const std::string& body, bool markup)
{
    if (!markup)
        return body;
    const std::unique_ptr<gchar, decltype(&g_free)> escaped(
        g_markup_escape_text(body.c_str(), static_cast<gssize>(body.size())), g_free);
    return escaped.get();
}

// libnotify warns on standard error when it finds no service to ask; the
// tool leaves the notification out quietly instead.
class QuietLibnotify {
public:
    QuietLibnotify()
        : m_handler(g_log_set_handler(
              "libnotify", static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
              [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr))
    {
    }
    ~QuietLibnotify() { g_log_remove_handler("libnotify", m_handler); }
    QuietLibnotify(const QuietLibnotify&) = delete;
    QuietLibnotify& operator=(const QuietLibnotify&) = delete;

private:
    guint m_handler;
};

}  // namespace

bool sendDesktopNotification(const std::string& summary, const std::string& body)
{
    const QuietLibnotify quiet;
    if (!notify_is_initted() && !notify_init("Pellora"))
        return false;
    const std::string shown = notificationBody(body, serviceReadsMarkup());
    NotifyNotification* notification = notify_notification_new(summary.c_str(), shown.c_str(), "pellora");
    GError* error = nullptr;
    const bool taken = notify_notification_show(notification, &error);
    if (error)
        g_error_free(error);
    g_object_unref(G_OBJECT(notification));
    notify_uninit();
    return taken && !error;
}
