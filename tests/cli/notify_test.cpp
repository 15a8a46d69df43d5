// pellora-cli update --notify: the real binary updates from a results
// service on 127.0.0.1, checks the kept tickets and sends one notification
// over a private session bus (ctest runs this under dbus-run-session) to the
// small notification server below; without a bus it carries on quietly.

#include "tests/history/FakeResultsService.h"
#include "tests/support/TempFolder.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const introspection =
    "<node><interface name='org.freedesktop.Notifications'>"
    "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
    "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
    "<arg type='u' direction='out'/></method>"
    "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
    "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
    "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
    "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
    "</interface></node>";

// The notification service of a desktop, on the session bus, keeping the
// summary and body of every notification it is sent.
class NotificationServer {
public:
    NotificationServer()
    {
        m_context = g_main_context_new();
        m_loop = g_main_loop_new(m_context, FALSE);
        m_thread = std::thread([this] { serve(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        for (int waited = 0; !m_owned && waited < 100; ++waited) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            lock.lock();
        }
    }
    ~NotificationServer()
    {
        g_main_loop_quit(m_loop);
        m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    bool ready()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_owned;
    }
    std::vector<std::string> received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    void serve()
    {
        g_main_context_push_thread_default(m_context);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (bus) {
            static const GDBusInterfaceVTable vtable = {call, nullptr, nullptr, {}};
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                              this, nullptr, nullptr);
            const guint owner = g_bus_own_name_on_connection(bus, "org.freedesktop.Notifications",
                                                             G_BUS_NAME_OWNER_FLAGS_NONE, acquired, nullptr, this,
                                                             nullptr);
            g_main_loop_run(m_loop);
            g_bus_unown_name(owner);
            g_object_unref(bus);
        }
        g_dbus_node_info_unref(node);
        g_main_context_pop_thread_default(m_context);
    }

    static void acquired(GDBusConnection*, const gchar*, gpointer self)
    {
        auto* server = static_cast<NotificationServer*>(self);
        std::lock_guard<std::mutex> lock(server->m_mutex);
        server->m_owned = true;
    }

    static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self)
    {
        auto* server = static_cast<NotificationServer*>(self);
        const std::string name = method;
        if (name == "Notify") {
            const gchar* summary = nullptr;
            const gchar* body = nullptr;
            g_variant_get_child(parameters, 3, "&s", &summary);
            g_variant_get_child(parameters, 4, "&s", &body);
            {
                std::lock_guard<std::mutex> lock(server->m_mutex);
                server->m_received.push_back(std::string(summary) + ": " + body);
            }
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
        } else if (name == "GetCapabilities") {
            const gchar* capabilities[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", capabilities));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(invocation,
                                                  g_variant_new("(ssss)", "test", "pellora", "1", "1.2"));
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    bool m_owned = false;
    std::vector<std::string> m_received;
};

class CliNotify : public ::testing::Test {
protected:
    CliNotify()
    {
        mkdir(dataFolder().c_str(), 0700);
        // Saturday results up to draw 4093; the service has 4095 as well.
        const std::string whole = readFile(std::string(PELLORA_ERA_RESULTS) + "TattsLotto.csv");
        writeFile(dataFolder() + "TattsLotto.csv", whole.substr(0, whole.find("\"4095\"")));
        writeFile(work.path() + "mine.tatts", "TATTS_GAME\n1\n5 12 24 40 41 43\n");
        service.addAnswerDraws(std::string(PELLORA_SERVICE_ANSWERS) + "drawrange-TattsLotto-4089-4096.json");
        service.setLatest(*resultsGameNamed("tatts"), 4095);
        writeFile(work.path() + "lottourls", "TATTS_GAME " + service.base() + "\n");
    }

    std::string dataFolder() const { return appData.path() + "pellora/"; }

    int run(const std::string& environment, const std::vector<std::string>& args)
    {
        std::string command = "cd '" + work.path() + "' && APPDATA='" + appData.path() +
                              "' PELLORA_RESULTS_SERVICE='" + service.base() + "' " + environment + " '" +
                              PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + work.path() + "out' 2>'" + work.path() + "err'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    TempFolder appData;
    TempFolder work;
    FakeResultsService service;
};

}  // namespace

TEST_F(CliNotify, AnUpdateThatBringsNewResultsSendsOneNotification)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no session bus: run under dbus-run-session";
    NotificationServer server;
    ASSERT_TRUE(server.ready());
    ASSERT_EQ(run("", {"tickets", "add", "Saturday syndicate", "mine.tatts", "--results", "tatts", "--draw", "4093",
                       "--draws", "2"}),
              0)
        << readFile(work.path() + "err");
    EXPECT_TRUE(server.received().empty());

    ASSERT_EQ(run("", {"update", "--notify", "tatts"}), 0) << readFile(work.path() + "err");
    EXPECT_EQ(server.received(),
              (std::vector<std::string>{
                  "Pellora: Your tickets: 2 new results. Saturday syndicate won $39.60 in draw 4093."}));

    // Nothing new: nothing sent.
    ASSERT_EQ(run("", {"update", "--notify", "tatts"}), 0) << readFile(work.path() + "err");
    EXPECT_EQ(server.received().size(), 1u);
}

TEST_F(CliNotify, WithoutANotificationServiceTheUpdateCarriesOnQuietly)
{
    ASSERT_EQ(run("", {"tickets", "add", "Mine", "mine.tatts", "--results", "tatts", "--draw", "4095"}), 0)
        << readFile(work.path() + "err");
    EXPECT_EQ(run("DBUS_SESSION_BUS_ADDRESS='unix:path=" + work.path() + "no-bus'", {"update", "--notify", "tatts"}),
              0);
    EXPECT_EQ(readFile(work.path() + "err"), "");
    EXPECT_NE(readFile(work.path() + "out").find("Your tickets: 1 new result. No wins."), std::string::npos)
        << readFile(work.path() + "out");
}
