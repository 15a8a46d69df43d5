// pellora-cli update --notify: the real binary updates from a results service
// on 127.0.0.1, checks the kept tickets and sends one notification to a
// small notification server of the test's own, on a session bus of the
// test's own (a dbus-daemon started with its own configuration and socket
// in a temporary folder), never the desktop's. Without a bus, without a
// notification service, or with one that refuses, it carries on quietly,
// and the next run that can show the notification shows it.

#include "tests/history/FakeResultsService.h"
#include "tests/support/TempFolder.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A session bus no one but the test uses: a dbus-daemon listening on a
// socket in a temporary folder, stopped with the object.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        const std::string socket = m_folder.path() + "bus";
        m_address = "unix:path=" + socket;
        writeFile(m_folder.path() + "session.conf",
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig>\n"
                  "  <type>session</type>\n"
                  "  <listen>" + m_address + "</listen>\n"
                  "  <auth>EXTERNAL</auth>\n"
                  "  <policy context=\"default\">\n"
                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                  "    <allow eavesdrop=\"true\"/>\n"
                  "    <allow own=\"*\"/>\n"
                  "  </policy>\n"
                  "</busconfig>\n");
        const std::string config = "--config-file=" + m_folder.path() + "session.conf";
        char* const argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(config.c_str()),
                              const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"), nullptr};
        if (posix_spawnp(&m_pid, "dbus-daemon", nullptr, nullptr, argv, environ) != 0)
            m_pid = 0;
        struct stat info;
        for (int waited = 0; m_pid != 0 && stat(socket.c_str(), &info) != 0 && waited < 200; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~PrivateSessionBus()
    {
        if (m_pid == 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    bool running() const { return m_pid != 0; }
    const std::string& address() const { return m_address; }

private:
    TempFolder m_folder;
    std::string m_address;
    pid_t m_pid = 0;
};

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

// The notification service of a desktop, on a bus given by its address,
// keeping the summary and body of every notification it shows. It says it
// reads markup in bodies when asked to, and refuses to show any while
// `refusing`.
class NotificationServer {
public:
    explicit NotificationServer(const std::string& busAddress, bool readsMarkup = false)
        : m_address(busAddress), m_readsMarkup(readsMarkup)
    {
        m_context = g_main_context_new();
        m_loop = g_main_loop_new(m_context, FALSE);
        m_thread = std::thread([this] { serve(); });
        for (int waited = 0; !ready() && waited < 100; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~NotificationServer()
    {
        g_main_loop_quit(m_loop);
        m_thread.join();
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }
    NotificationServer(const NotificationServer&) = delete;
    NotificationServer& operator=(const NotificationServer&) = delete;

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
    void refuse(bool refusing)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_refusing = refusing;
    }

private:
    void serve()
    {
        g_main_context_push_thread_default(m_context);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
        // A connection of its own to the bus at this address: never the
        // process's shared session bus, whose address the environment says.
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            m_address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (bus) {
            static const GDBusInterfaceVTable vtable = {call, nullptr, nullptr, {}};
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                              this, nullptr, nullptr);
            const guint owner = g_bus_own_name_on_connection(bus, "org.freedesktop.Notifications",
                                                             G_BUS_NAME_OWNER_FLAGS_NONE, acquired, nullptr, this,
                                                             nullptr);
            g_main_loop_run(m_loop);
            g_bus_unown_name(owner);
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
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
            std::lock_guard<std::mutex> lock(server->m_mutex);
            if (server->m_refusing) {
                g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR, G_DBUS_ERROR_LIMITS_EXCEEDED,
                                                              "Too many notifications");
                return;
            }
            server->m_received.push_back(std::string(summary) + ": " + body);
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
        } else if (name == "GetCapabilities") {
            const gchar* plain[] = {"body", nullptr};
            const gchar* markup[] = {"body", "body-markup", nullptr};
            g_dbus_method_invocation_return_value(invocation,
                                                  g_variant_new("(^as)", server->m_readsMarkup ? markup : plain));
        } else if (name == "GetServerInformation") {
            g_dbus_method_invocation_return_value(invocation,
                                                  g_variant_new("(ssss)", "test", "pellora", "1", "1.2"));
        } else {
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    const std::string m_address;
    const bool m_readsMarkup;
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    bool m_owned = false;
    bool m_refusing = false;
    std::vector<std::string> m_received;
};

class CliNotify : public ::testing::Test {
protected:
    CliNotify()
    {
        service.addAnswerDraws(std::string(PELLORA_SERVICE_ANSWERS) + "drawrange-TattsLotto-4089-4096.json");
        service.setLatest(*resultsGameNamed("tatts"), 4095);
        writeFile(work.path() + "lottourls", "TATTS_GAME " + service.base() + "\n");
        writeFile(work.path() + "mine.tatts", "TATTS_GAME\n1\n5 12 24 40 41 43\n");
        freshDataFolder();
    }

    // Saturday results up to draw 4093, and no tickets; the service has 4095 as well.
    void freshDataFolder()
    {
        appData = std::make_unique<TempFolder>();
        mkdir(dataFolder().c_str(), 0700);
        const std::string whole = readFile(std::string(PELLORA_ERA_RESULTS) + "TattsLotto.csv");
        writeFile(dataFolder() + "TattsLotto.csv", whole.substr(0, whole.find("\"4095\"")));
    }

    std::string dataFolder() const { return appData->path() + "pellora/"; }

    // Runs pellora-cli with the session bus at `busAddress`.
    int run(const std::string& busAddress, const std::vector<std::string>& args)
    {
        std::string command = "cd '" + work.path() + "' && APPDATA='" + appData->path() +
                              "' PELLORA_RESULTS_SERVICE='" + service.base() + "' DBUS_SESSION_BUS_ADDRESS='" +
                              busAddress + "' '" + PELLORA_CLI + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " >'" + work.path() + "out' 2>'" + work.path() + "err'";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    int keep(const std::string& busAddress, const std::string& name)
    {
        return run(busAddress,
                   {"tickets", "add", name, "mine.tatts", "--results", "tatts", "--draw", "4093", "--draws", "2"});
    }

    // A bus address where no bus listens.
    std::string noBus() const { return "unix:path=" + work.path() + "no-bus"; }

    std::unique_ptr<TempFolder> appData;
    TempFolder work;
    FakeResultsService service;
};

const char* const syndicateWon = "Pellora: Your tickets: 2 new results. Saturday syndicate won $39.60 in draw 4093.";

}  // namespace

TEST_F(CliNotify, AnUpdateThatBringsNewResultsSendsOneNotification)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    NotificationServer server(bus.address());
    ASSERT_TRUE(server.ready());
    ASSERT_EQ(keep(bus.address(), "Saturday syndicate"), 0) << readFile(work.path() + "err");
    EXPECT_TRUE(server.received().empty());

    ASSERT_EQ(run(bus.address(), {"update", "--notify", "tatts"}), 0) << readFile(work.path() + "err");
    EXPECT_EQ(server.received(), (std::vector<std::string>{syndicateWon}));

    // Nothing new: nothing sent.
    ASSERT_EQ(run(bus.address(), {"update", "--notify", "tatts"}), 0) << readFile(work.path() + "err");
    EXPECT_EQ(server.received().size(), 1u);
}

TEST_F(CliNotify, WithoutANotificationServiceTheUpdateCarriesOnQuietly)
{
    ASSERT_EQ(run(noBus(), {"tickets", "add", "Mine", "mine.tatts", "--results", "tatts", "--draw", "4095"}), 0)
        << readFile(work.path() + "err");
    EXPECT_EQ(run(noBus(), {"update", "--notify", "tatts"}), 0);
    EXPECT_EQ(readFile(work.path() + "err"), "");
    EXPECT_NE(readFile(work.path() + "out").find("Your tickets: 1 new result. No wins."), std::string::npos)
        << readFile(work.path() + "out");
}

// Results are announced once a notification of them was shown, not when
// one was only tried: a run without a bus, without a notification service
// or with one that refuses leaves them to the next run, which shows them
// once (once, the first run marked them told and the next showed nothing).
TEST_F(CliNotify, ANotificationNotShownIsShownByTheNextRunAndThenNoMore)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    enum class Way { NoBus, NoService, Refused };
    for (const Way way : {Way::NoBus, Way::NoService, Way::Refused}) {
        SCOPED_TRACE(static_cast<int>(way));
        freshDataFolder();
        ASSERT_EQ(keep(bus.address(), "Saturday syndicate"), 0) << readFile(work.path() + "err");
        std::unique_ptr<NotificationServer> server;
        if (way == Way::Refused) {
            server = std::make_unique<NotificationServer>(bus.address());
            ASSERT_TRUE(server->ready());
            server->refuse(true);
        }
        ASSERT_EQ(run(way == Way::NoBus ? noBus() : bus.address(), {"update", "--notify", "tatts"}), 0)
            << readFile(work.path() + "err");
        EXPECT_EQ(readFile(work.path() + "err"), "");
        if (server)
            server->refuse(false);
        else
            server = std::make_unique<NotificationServer>(bus.address());
        ASSERT_TRUE(server->ready());
        EXPECT_TRUE(server->received().empty());

        // Nothing new from the service, but what was not shown is shown now.
        ASSERT_EQ(run(bus.address(), {"update", "--notify", "tatts"}), 0) << readFile(work.path() + "err");
        EXPECT_EQ(server->received(), (std::vector<std::string>{syndicateWon}));
        ASSERT_EQ(run(bus.address(), {"update", "--notify", "tatts"}), 0);
        EXPECT_EQ(server->received().size(), 1u);
    }
}

// A ticket's name is the player's own text: a service that reads markup in
// bodies gets it escaped and shows it as named; one that shows plain text
// gets it as it is.
TEST_F(CliNotify, ATicketsNameIsEscapedForAServiceThatReadsMarkup)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.running());
    const struct {
        bool readsMarkup;
        const char* shown;
    } cases[] = {
        {false, "Pellora: Your tickets: 2 new results. Bob & <b>Co</b> won $39.60 in draw 4093."},
        {true, "Pellora: Your tickets: 2 new results. Bob &amp; &lt;b&gt;Co&lt;/b&gt; won $39.60 in draw 4093."},
    };
    for (const auto& c : cases) {
        freshDataFolder();
        NotificationServer server(bus.address(), c.readsMarkup);
        ASSERT_TRUE(server.ready());
        ASSERT_EQ(keep(bus.address(), "Bob & <b>Co</b>"), 0) << readFile(work.path() + "err");
        ASSERT_EQ(run(bus.address(), {"update", "--notify", "tatts"}), 0) << readFile(work.path() + "err");
        EXPECT_EQ(server.received(), (std::vector<std::string>{c.shown}));
    }
}
