// The program tells the player of new results of their kept tickets: at
// start and after an import of results, once each, with the real
// controller, its windows under Xvfb and a real SQLite database.

#include "tests/app/ControllerFixture.h"

#include "app/DrawHistoryManager.h"
#include "ui/ResultViewTable.h"
#include "history/TicketStore.h"

#include <FL/Fl_Button.H>

namespace {

const std::string eraResults = PELLORA_ERA_RESULTS;

class KeptTicketsTest : public ControllerTest {
protected:
    std::string lottourls() const override { return "TATTS_GAME http://127.0.0.1:9/TattsLotto.csv\n"; }

    // The Saturday results up to draw 4093, and a ticket in 4093 and 4095
    // holding three of 4093's winning numbers (Division 6 from that draw).
    void prepareDataFolder() override
    {
        const std::string whole = readFile(eraResults + "TattsLotto.csv");
        writeFile(dataFolder + "TattsLotto.csv", whole.substr(0, whole.find("\"4095\"")));
        TicketStore store(dataFolder);
        KeptTicket ticket;
        ticket.name = "Saturday syndicate";
        ticket.format = &ticketFormat(Format::Tattslotto);
        ticket.results = resultsGameNamed("tatts");
        ticket.firstDraw = 4093;
        ticket.draws = 2;
        ticket.entries = "5 12 24 40 41 43\n";
        store.add(ticket, *DrawHistory::forReading(dataFolder));
    }

    std::vector<std::string> announcements() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == "choice" && shown.buttons[1] == "Open My Tickets")
                texts.push_back(shown.title);
        return texts;
    }
};

// Answers the boxes as ScriptedDialogs does, noting for each question how
// many results the tickets database still holds as new while it is up.
class WatchingDialogs : public ScriptedDialogs {
public:
    explicit WatchingDialogs(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    int choice(const std::string& question, const std::string& button0, const std::string& button1,
               const std::string& button2) override
    {
        newWhileAsked.push_back(TicketStore(m_dataFolder, TicketStore::Access::ReadOnly).newResults().size());
        return ScriptedDialogs::choice(question, button0, button1, button2);
    }

    std::vector<std::size_t> newWhileAsked;

private:
    std::string m_dataFolder;
};

}  // namespace

TEST_F(KeptTicketsTest, NewResultsAreAnnouncedOnceAtStartAndAfterAnImport)
{
    EXPECT_EQ(announcements(),
              (std::vector<std::string>{"Your tickets: 1 new result. Saturday syndicate won $39.60 in draw 4093."}));

    // Draw 4095 comes in through "Import Results File...".
    pellora->resultsManager()->viewResults(0);
    dialogs.files.push_back(eraResults + "TattsLotto.csv");
    pellora->resultsManager()->importButton()->do_callback();
    EXPECT_EQ(announcements(),
              (std::vector<std::string>{"Your tickets: 1 new result. Saturday syndicate won $39.60 in draw 4093.",
                                        "Your tickets: 1 new result. No wins."}));
    EXPECT_TRUE(errorsShown().empty());

    // Told once: a new start, or another import, says nothing more.
    dialogs.shown.clear();
    pellora.reset();
    pellora = std::make_unique<Pellora>(new DrawHistory(dataFolder, folder.path() + "lottourls"), dataFolder);
    pellora->openWindows();
    dialogs.files.push_back(eraResults + "TattsLotto.csv");
    pellora->resultsManager()->importButton()->do_callback();
    EXPECT_TRUE(announcements().empty());
    EXPECT_TRUE(errorsShown().empty());
}

TEST_F(KeptTicketsTest, ADamagedTicketsDatabaseIsShownInTheErrorBoxAndLeftAsItIs)
{
    pellora.reset();
    const std::string garbage(4096, '\x5A');
    writeFile(dataFolder + "pellora.db", garbage);
    dialogs.shown.clear();
    pellora = std::make_unique<Pellora>(new DrawHistory(dataFolder, folder.path() + "lottourls"), dataFolder);
    pellora->openWindows();
    ASSERT_EQ(errorsShown().size(), 1u);
    EXPECT_EQ(errorsShown()[0].rfind("Error : The tickets database is damaged.\n\n" + dataFolder + "pellora.db", 0), 0u)
        << errorsShown()[0];
    EXPECT_EQ(readFile(dataFolder + "pellora.db"), garbage);
}

// The results a box tells of count as seen once the box has shown them,
// not before it comes up.
TEST_F(KeptTicketsTest, TheResultsABoxTellsOfAreSeenOnlyOnceItHasShownThem)
{
    WatchingDialogs watching(dataFolder);
    pellora->resultsManager()->viewResults(0);
    watching.files.push_back(eraResults + "TattsLotto.csv");
    pellora->resultsManager()->importButton()->do_callback();
    std::vector<std::string> asked;
    for (const auto& shown : watching.shown)
        if (shown.kind == "choice")
            asked.push_back(shown.title);
    EXPECT_EQ(asked, (std::vector<std::string>{"Your tickets: 1 new result. No wins."}));
    EXPECT_EQ(watching.newWhileAsked, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(TicketStore(dataFolder, TicketStore::Access::ReadOnly).newResults().empty());
}
