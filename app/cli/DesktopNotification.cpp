#include "app/cli/DesktopNotification.h"

#include <libnotify/notify.h>

bool sendDesktopNotification(const std::string& summary, const std::string& body)
{
    if (!notify_is_initted() && !notify_init("Pellora"))
        return false;
    NotifyNotification* notification = notify_notification_new(summary.c_str(), body.c_str(), "pellora");
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    if (error)
        g_error_free(error);
    g_object_unref(G_OBJECT(notification));
    notify_uninit();
    return shown;
}
