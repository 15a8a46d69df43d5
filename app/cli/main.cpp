// pellora-cli: the rules engine from the command line, for players who keep
// their tickets in files and for scripts.

#include "app/PelloraException.h"
#include "app/Version.h"
#include "app/cli/Commands.h"

#include <cstring>
#include <iostream>
#include <new>

namespace {

struct Command {
    const char* name;
    int (*run)(const CommandArguments& args, std::ostream& out);
    const char* usage;
};

const Command commands[] = {
    {"generate", generateCommand, "generate GAME COUNT [--ensure-powerball] [-o FILE]"},
    {"list", listCommand, "list FILE"},
    {"check", checkAnyCommand,
     "check FILE --draw N,N,... [--supp A,B] [--powerball P] [--prizes D1,D2,...]"},
    {"check", nullptr, "check FILE --results RESULTS [--draw-number N]"},
    {"results", resultsCommand, "results RESULTS [DRAW]"},
    {"update", updateCommand, "update [RESULTS...]"},
};

void printUsage(std::ostream& out)
{
    out << "Usage:\n";
    for (const Command& command : commands)
        out << "  pellora-cli " << command.usage << "\n";
    out << "  pellora-cli --help\n"
           "  pellora-cli --version\n"
           "\n"
           "GAME is one of tatts, ozlotto, powerball, strike, setforlife.\n"
           "COUNT is 1 to 1048576. Without -o the games are listed.\n"
           "check takes the draw of the file's game: --supp are the supplementary or bonus\n"
           "numbers, --powerball the draw's Powerball, --prizes the dollars of each division,\n"
           "division 1 first.\n"
           "\n"
           "RESULTS is one of tatts, ozlotto, powerball, setforlife, monwed (Monday and\n"
           "Wednesday Tattslotto). The stored results are those of the program: its data\n"
           "folder, and for update the download addresses in \"lottourls\", taken from the\n"
           "working folder, else ~/.config/pellora/, else the installed data folder.\n"
           "results lists every stored draw, oldest first (number, date, balls,\n"
           "supplementaries, dividends, separated by tabs), or shows one draw; DRAW or N\n"
           "0 is the latest. check --results takes the stored draw's numbers and prizes.\n"
           "update downloads the named games' results, all five when none is named.\n";
}

int usageError(const std::string& problem)
{
    std::cerr << "pellora-cli: " << problem << "\n\n";
    printUsage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    if (argc < 2)
        return usageError("no command given");
    const std::string name = argv[1];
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
    const CommandArguments args(argv + 2, argv + argc);
    for (const Command& command : commands) {
        // An entry without a function only adds a usage line.
        if (name != command.name || !command.run)
            continue;
        try {
            const int status = command.run(args, std::cout);
            std::cout.flush();
            return std::cout ? status : 1;
        } catch (const UsageError& error) {
            return usageError(error.what());
        } catch (const PelloraException& error) {
            std::cout.flush();
            std::cerr << "Error : " << error.what() << "\n\n" << error.detail() << "\n";
            return 1;
        } catch (const std::bad_alloc&) {
            std::cerr << "Error : Not enough memory\n\n \n";
            return 1;
        }
    }
    return usageError("unknown command \"" + name + "\"");
}
