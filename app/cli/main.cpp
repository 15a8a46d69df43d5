// pellora-cli: the rules engine from the command line, for players who keep
// their tickets in files and for scripts.

#include "base/FileSystem.h"
#include "base/PelloraException.h"
#include "base/PrintableText.h"
#include "base/Version.h"
#include "app/cli/Commands.h"
#include "games/Batches.h"
#include "games/Catalogue.h"
#include "history/Freshness.h"
#include "history/Http.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <new>

#include <signal.h>

namespace {

// One row of the command table: main() looks rows up by name, and printUsage() prints their usage
// text in table order.
struct Command {
    const char* name;
    // The status it returns becomes the exit status, unless the output could not be written;
    // outputWritten() then puts 1 in its place.
    int (*run)(const CommandArguments& args, std::ostream& out);
    // Printed after "  pellora-cli ", which is 14 characters wide. A usage of two lines has to
    // bring its own indent: "wheel " adds 6, so its second line starts 20 columns in, under
    // FORMAT.
    const char* usage;
};

// A name may stand in several rows. main() runs the row of that name that has a function, so a
// command needs exactly one such row, and its further forms are rows with nullptr.
const Command commands[] = {
    {"generate", generateCommand, "generate FORMAT COUNT [--ensure-powerball] [-o FILE]"},
    {"list", listCommand, "list FILE"},
    {"check", checkAnyCommand,
     "check FILE --draw N,N,... [--supp A,B[,C]] [--powerball P] [--prizes D1,D2,...]"},
    {"check", nullptr, "check FILE --results RESULTS [--draw-number N]"},
    {"system", systemCommand, "system FORMAT N,N,... [--powerball P | --powerhit] [-o FILE | -a FILE]"},
    {"history", historyCommand,
     "history FILE --results RESULTS [--from N] [--to N] [--price DOLLARS] [--tsv | --summary]"},
    {"results", resultsCommand, "results RESULTS [DRAW]"},
    {"update", updateCommand, "update [--notify] [RESULTS...]"},
    {"import", importCommand, "import RESULTS FILE"},
    {"wheel", wheelCommand,
     "wheel FORMAT N,N,... --guarantee M-if-P [--seconds S] [--seed X] [--price DOLLARS]\n"
     "                    [--powerball P] [-o FILE | -a FILE]"},
    {"wheel", nullptr, "wheel --verify FILE N,N,... --guarantee M-if-P"},
    {"tickets", ticketsCommand,
     "tickets add NAME FILE --results RESULTS (--draw N | --next) [--draws K] [--price DOLLARS]"},
    {"tickets", nullptr, "tickets list | show NAME | rename OLD NEW | remove NAME"},
    {"tickets", nullptr, "tickets check [--all] | export [FILE] | import FILE"},
};

// The paragraphs of the usage built from the catalogue are kept to this width.
constexpr std::size_t usageColumns = 77;

// The formats wheels are made for, as the usage names them, those with a
// Powerball last: "tatts, ozlotto, ozlotto-2022, setforlife-2020, and
// powerball-2018 with --powerball P (every game plays P)".
std::string wheelFormats()
{
    // Two lists are filled in one pass over the catalogue, because the Powerball formats go last
    // whatever their place in it and are joined by other words.
    std::string plain;
    std::string powerball;
    for (const TicketFormat& format : ticketFormats()) {
        if (!format.wheels)
            continue;
        // The reference picks the list this format joins. The first name in a list gets no
        // separator; later ones get ", " in the plain list and " and " in the Powerball list.
        std::string& names = format.hasPowerball() ? powerball : plain;
        names += (names.empty() ? "" : format.hasPowerball() ? " and " : ", ") + std::string(format.commandName);
    }
    // Without a Powerball format the closing words about --powerball P would have nothing to refer
    // to, so the plain list stands alone.
    if (powerball.empty())
        return plain;
    return plain + (plain.empty() ? "" : ", and ") + powerball + " with --powerball P (every game plays P)";
}

void printUsage(std::ostream& out)
{
    out << "Usage:\n";
    for (const Command& command : commands)
        out << "  pellora-cli " << command.usage << "\n";
    out << "  pellora-cli --help\n"
           "  pellora-cli --version\n"
           "\n"
           "FORMAT is the kind of ticket:\n";
    // setw holds for the next item written only and is therefore repeated for each name, which
    // pads the names to 17 columns so that the titles line up.
    for (const TicketFormat& format : ticketFormats())
        out << "  " << std::left << std::setw(17) << format.commandName << format.title << ": "
            << format.describe() << "\n";
    out << "COUNT is 1 to " << mostGames << ". Without -o the games are listed.\n"
           "check takes the draw of the file's format: --supp are the supplementary or bonus\n"
           "numbers, --powerball the draw's Powerball, --prizes the dollars of each division,\n"
           "division 1 first.\n"
           "system makes a ticket file of one System entry, of these sizes:\n";
    // A smallestSystem of 0 marks a format without System entries; it gets no line here.
    for (const TicketFormat& format : ticketFormats())
        if (format.smallestSystem > 0)
            out << "  " << std::left << std::setw(17) << format.commandName << format.smallestSystem << " to "
                << format.largestSystem << " numbers\n";
    out << "or one PowerHit entry (--powerhit: the numbers with every Powerball). -o writes\n"
           "it to FILE, -a adds it to the tickets in FILE, else it is shown. check, list\n"
           "and history take such files too.\n"
           "\n"
           "RESULTS is one of the lotteries with stored results:\n";
    for (const ResultsGame& game : resultsGames())
        out << "  " << std::left << std::setw(17) << game.commandName << game.title << "\n";
    out << "The stored results are those of the program: its data folder, and for update\n"
           "the download addresses in \"lottourls\", taken from the working folder, else\n"
           "~/.config/pellora/, else the installed data folder. results lists every stored\n"
           "draw, oldest first (number, date, balls, supplementaries, dividends, separated\n"
           "by tabs), or shows one draw; DRAW or N 0 is the latest, and then how old the\n"
           "stored results are is said on standard error. check --results takes the\n"
           "stored draw's numbers and prizes and checks by the rules it was played under.\n"
           "update brings the named games' results up to date, all five when none is\n"
           "named, from the publisher's results service or the results files that\n"
           "\"lottourls\" names (PELLORA_RESULTS_SERVICE=BASE sends every game to the service\n"
           "at BASE). import merges FILE, a results file in the publisher's layout, into\n"
           "the stored results.\n"
           "history checks every ticket of FILE against every stored draw of RESULTS from\n"
           "--from to --to (both included, both optional), each by its own rules and\n"
           "prizes; draws of an era the tickets do not fit are skipped and counted. It\n"
           "shows each winning draw and a summary; --price is the price of one game in\n"
           "dollars, for the cost and the net. --tsv writes instead one line per draw,\n"
           "entry and division won: draw, date, entry, division, count, prize, amount.\n"
           "--summary writes the summary alone.\n";
    // This paragraph is wrapped at run time, unlike the fixed text around it, because the list
    // from wheelFormats() grows and shrinks with the catalogue and would upset line breaks set by
    // hand.
    out << wrapLines("wheel makes games of N,N,... (more numbers than a game holds, up to 30) that keep a"
                     " guarantee M-if-P: whenever P of the winning numbers are among yours, at least one"
                     " game holds M of them (1 <= M <= P, M at most a game's numbers, P at most the winning"
                     " numbers drawn). For " + wheelFormats() + ". It searches for --seconds (10) for the"
                     " fewest games it can find, then checks the guarantee on every set of P of your"
                     " numbers. The same --seed makes the same wheel. The games are listed, or written as"
                     " -o and -a write; what the wheel is, promises and costs (--price of one game) goes"
                     " to standard error.",
                     usageColumns)
        << "\n"
           "wheel --verify checks the games of FILE against a guarantee: it exits with 0\n"
           "when the guarantee holds, with 1 naming P of your numbers no game holds M of.\n"
           "tickets keeps your tickets, as the My Tickets window does: add keeps the\n"
           "tickets of FILE, checked against RESULTS in draw N (or the next draw, --next)\n"
           "and the K-1 draws after it (1 to 100), with what they cost. Every update\n"
           "checks each kept draw once it is stored. check shows the new results and\n"
           "marks them seen (--all: every result); export writes every ticket and result\n"
           "as TAB-separated values (to FILE, else to the output), import reads them back.\n"
           "update --notify also tells the desktop of new results in a notification.\n";
}

// Ends a call that was typed wrongly: the problem and the whole usage go to standard error, so a
// script reading standard output gets none of it. The status 2 tells this case from a command that
// failed, which gives 1.
int usageError(const std::string& problem)
{
    // The problem may quote a word the user typed; it is echoed readable.
    std::cerr << "pellora-cli: " << printable(problem, 300) << "\n\n";
    printUsage(std::cerr);
    return 2;
}

// Ctrl+C or a kill in the middle of a download or a save: the half-written
// temporary file goes, then the signal ends the tool as it would have.
extern "C" void removeTemporaryAndStop(int signalNumber)
{
    // The file goes first, since the raise below ends the process. With the default action
    // restored, whoever started the tool sees it ended by the signal and not by an ordinary exit.
    removeLiveTemporaryFile();
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void removeTemporaryFilesOnSignals()
{
#ifdef _WIN32
    for (int signalNumber : {SIGINT, SIGTERM})
        signal(signalNumber, removeTemporaryAndStop);
#else
    // With no flags set, the system holds back further signals of the same kind while the handler
    // runs. The one the handler raises is therefore delivered when it returns, and by then the
    // default action is in place.
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
#endif
}

// The standard output is written to its end; when it fails (a full disk, a
// closed pipe) the tool says so instead of ending quietly.
int outputWritten(int status, int writeError)
{
    // The stream keeps its failed state once a write has gone wrong, so this one test at the end
    // also covers failures in the middle of a long listing.
    if (std::cout)
        return status;
    // An error number of 0 means the system left no reason; the general input/output error is
    // named then, so that the message does not read as success.
    std::cerr << "Error : Could not write the output\n\n" << std::strerror(writeError ? writeError : EIO)
              << "\n";
    // The command's own status is dropped: a script must not take cut-off output for a finished
    // result, even if the command itself succeeded.
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the first input or output, as the standard defines its effect only then.
    std::ios::sync_with_stdio(false);
    // Installed before any command runs, so the handlers are in place by the time a temporary file
    // can exist.
    removeTemporaryFilesOnSignals();
    if (argc < 2)
        return usageError("no command given");
    const std::string name = argv[1];
    // The whole line is searched before any command is looked up, so "check FILE --help" shows the
    // usage and checks nothing. Whichever of the help and version options comes first wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printUsage(std::cout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "pellora-cli " PELLORA_VERSION "\n";
            return 0;
        }
    }
    // The command name is left out. argc is at least 2 here, so the range is valid and simply
    // empty when the name stands alone.
    const CommandArguments args(argv + 2, argv + argc);
    for (const Command& command : commands) {
        // An entry without a function only adds a usage line.
        if (name != command.name || !command.run)
            continue;
        try {
            // The settings are checked inside the try, so a bad one is reported like an error of
            // the command, and before the command has done any work.
            useTodaySetting();
            requireTimeoutSettings();
            // Cleared so that a number left over from the start-up is not given as the reason for
            // a failed write.
            errno = 0;
            const int status = command.run(args, std::cout);
            // The flush comes before the check, because a full disk may show only when the
            // buffered text is really written out.
            std::cout.flush();
            return outputWritten(status, errno);
        } catch (const UsageError& error) {
            return usageError(error.what());
        } catch (const PelloraException& error) {
            // What the command had already written goes out ahead of the message, which keeps the
            // two in order on a terminal.
            std::cout.flush();
            std::cerr << "Error : " << error.what() << "\n\n" << error.detail() << "\n";
            return 1;
        } catch (const std::bad_alloc&) {
            // Keeps the layout of the other errors, a title, an empty line and a detail, with a
            // blank in place of the detail. Fixed text is used so that no message has to be built
            // while memory is short.
            std::cerr << "Error : Not enough memory\n\n \n";
            return 1;
        }
    }
    // Reached only when no row with a function has this name, as the try and its handlers above
    // return.
    return usageError("unknown command \"" + name + "\"");
}
