// The window path of the largest batch a player can make, on the real
// controller and its real windows: "Generate Numbers" for 1,048,576 games on
// the Tattslotto and Oz Lotto tabs until the tab's text display has been
// drawn, "Check Numbers" for 1,048,576 Lotto Strike games until the Results
// window has been drawn, and "Clear Numbers" after that.
//
// Each is set against the engine's own time for the same work plus a floor
// measured in the same run: the same text put into an Fl_Text_Buffer shown in
// an Fl_Text_Display of the same size and font, and drawn. The table at the
// end gives window / (engine + floor); the aim is at most 1.5.
//
// The Tickets window's "Check" of 1,048,576 Saturday games opened from a
// ticket file against every stored draw (1,540 made-up draws, 1621 to 4699)
// until the window has been drawn, set against the engine's own check of
// the same tickets and draws (the totals of each draw kept, as the window
// keeps them). Its counter "longest_unanswered_ms" is the longest time the
// window went without handling events during the check: a timer that asks
// to run every 10 ms notes when it gets to. Opening the file through the
// window is measured too.
//
// Before the benchmarks, in a fresh process, the peak memory of generating
// 1,048,576 Tattslotto games on the tab is measured (VmHWM) and set against
// the size of their listing text; the aim is under 4 times.
//
// Needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/pellora_window_bench
// Times are wall-clock, since drawing happens partly in the X server.

#include "app/Pellora.h"
#include "app/TicketsController.h"
#include "bench/MedianReporter.h"
#include "bench/SaturdayDraws.h"
#include "games/Batches.h"
#include "games/LottostrikeGame.h"
#include "games/OzlottoGame.h"
#include "games/TattslottoGame.h"
#include "games/TicketFile.h"
#include "history/DrawHistory.h"
#include "history/DrawTable.h"
#include "history/TicketHistory.h"

#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kBatch = 1048576;
constexpr int kIterations = 2;
constexpr int kRepetitions = 5;

// ---- the program under measurement ----------------------------------------------

// The controller with its windows, on a store whose folder and address list
// live in a temporary folder.
class Program {
public:
    Program()
    {
        char pattern[] = "/tmp/pellora-window-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        std::ofstream(m_folder + "/lottourls").flush();
        const std::string dataFolder = m_folder + "/data/";
        std::filesystem::create_directories(dataFolder);
        saturday_draws::write(dataFolder + "TattsLotto.csv");
        ticketFile = m_folder + "/million.tatts";
        generateBatch(ticketFormat(Format::Tattslotto), kBatch, false)->saveToFile(ticketFile);
        pellora = std::make_unique<Pellora>(new DrawHistory(dataFolder, m_folder + "/lottourls"), dataFolder);
        pellora->openWindows();
        pellora->mainWindow->wait_for_expose();
        drawn();
    }

    ~Program()
    {
        pellora.reset();
        std::filesystem::remove_all(m_folder);
    }

    // Everything damaged is drawn and the X server has done the drawing.
    static void drawn()
    {
        Fl::flush();
        XSync(fl_display, False);
    }

    std::unique_ptr<Pellora> pellora;
    std::string ticketFile;  // 1,048,576 Saturday games

    std::string resultsFile() const { return m_folder + "/data/TattsLotto.csv"; }

private:
    std::string m_folder;
};

Program* program = nullptr;

// A window with nothing but a text display of the games displays' size and
// font: where the floors put their text.
class FloorDisplay {
public:
    FloorDisplay()
    {
        buffer = new Fl_Text_Buffer(0, 1024);
        buffer->canUndo(0);
        m_window = new Fl_Double_Window(420, 365, "floor");
        auto* display = new Fl_Text_Display(5, 5, 410, 355);
        display->textfont(FL_SCREEN);
        display->buffer(buffer);
        m_window->end();
        m_window->show();
        m_window->wait_for_expose();
        Program::drawn();
    }

    ~FloorDisplay()
    {
        delete m_window;
        delete buffer;
    }
    FloorDisplay(const FloorDisplay&) = delete;
    FloorDisplay& operator=(const FloorDisplay&) = delete;

    // As the controller fills a display: emptied, then the text in one step.
    void show(const std::string& text)
    {
        buffer->text("");
        buffer->append(text.c_str());
        Program::drawn();
    }

    Fl_Text_Buffer* buffer;

private:
    Fl_Double_Window* m_window;
};

std::unique_ptr<LottoGame> newBatch(GameType tab)
{
    switch (tab) {
    case TATTS: return std::make_unique<tattslottoGame>(kBatch);
    case OZLOTTO: return std::make_unique<ozlottoGame>(kBatch);
    default: return std::make_unique<lottostrikeGame>(kBatch);
    }
}

void typeStrikeDraw(Pellora& pellora)
{
    const int draw[] = {7, 12, 30, 41};
    for (int i = 0; i < 4; ++i)
        pellora.strikeDraw[i]->value(draw[i]);
}

// ---- generate --------------------------------------------------------------------

void generateInWindow(benchmark::State& state, GameType tab)
{
    Pellora& pellora = *program->pellora;
    pellora.selectGameTab(tab);
    Program::drawn();
    for (auto _ : state) {
        pellora.numberOfGames->value(kBatch);
        pellora.generateNumbers();
        Program::drawn();
    }
    state.counters["listing_MB"] = pellora.gamesBuffer(tab)->length() / 1e6;
    pellora.clearNumbers();
    Program::drawn();
}

// The engine's part: a new batch replacing the old one, and its listing.
void generateInEngine(benchmark::State& state, GameType tab)
{
    std::unique_ptr<LottoGame> games;
    for (auto _ : state) {
        games.reset();
        games = newBatch(tab);
        benchmark::DoNotOptimize(games->listing());
    }
}

void generateFloor(benchmark::State& state, GameType tab)
{
    const std::string listing = newBatch(tab)->listing();
    FloorDisplay floor;
    for (auto _ : state)
        floor.show(listing);
}

// ---- check and clear on Lotto Strike -----------------------------------------------

void prepareStrikeGames(Pellora& pellora)
{
    pellora.selectGameTab(LOTTOSTRIKE);
    pellora.numberOfGames->value(kBatch);
    pellora.generateNumbers();
    typeStrikeDraw(pellora);
    Program::drawn();
}

// The Lotto Strike tab's batch, generated through the window when there is
// none yet (a benchmark run on its own).
LottoGame& strikeGames()
{
    Pellora& pellora = *program->pellora;
    if (pellora.game(LOTTOSTRIKE)->gameCount() != kBatch)
        prepareStrikeGames(pellora);
    return *pellora.game(LOTTOSTRIKE);
}

void checkInWindow(benchmark::State& state)
{
    Pellora& pellora = *program->pellora;
    strikeGames();
    for (auto _ : state) {
        pellora.checkNumbers();
        pellora.resultsWindow->wait_for_expose();
        Program::drawn();
        state.PauseTiming();
        pellora.resultsWindow->hide();
        Fl::check();
        state.ResumeTiming();
    }
    state.counters["report_MB"] = pellora.resultsBuffer->length() / 1e6;
}

void checkInEngine(benchmark::State& state)
{
    LottoGame& games = strikeGames();
    games.setDrawNumbers({7, 12, 30, 41});
    for (auto _ : state)
        benchmark::DoNotOptimize(games.check());
}

void checkFloor(benchmark::State& state)
{
    const std::string report = strikeGames().check();
    FloorDisplay floor;
    for (auto _ : state)
        floor.show(report);
}

void clearInWindow(benchmark::State& state)
{
    Pellora& pellora = *program->pellora;
    for (auto _ : state) {
        state.PauseTiming();
        prepareStrikeGames(pellora);
        state.ResumeTiming();
        pellora.clearNumbers();
        Program::drawn();
    }
}

// The engine's part of clearing: the batch deleted, an empty one made.
void clearInEngine(benchmark::State& state)
{
    std::unique_ptr<LottoGame> games;
    for (auto _ : state) {
        state.PauseTiming();
        games = newBatch(LOTTOSTRIKE);
        state.ResumeTiming();
        games = std::make_unique<lottostrikeGame>();
    }
}

void clearFloor(benchmark::State& state)
{
    const std::string listing = newBatch(LOTTOSTRIKE)->listing();
    FloorDisplay floor;
    std::unique_ptr<LottoGame> games;
    for (auto _ : state) {
        state.PauseTiming();
        // Memory as the window leaves it before it empties the text: a
        // batch made before the text and freed, the listing freed.
        games = newBatch(LOTTOSTRIKE);
        floor.show(std::string(listing));
        games.reset();
        state.ResumeTiming();
        floor.buffer->text("");
        Program::drawn();
    }
}

// ---- the Tickets window ------------------------------------------------------------

// The Tickets window with the million games opened from their file, set to
// check every stored draw, shown.
TicketsController& ticketsWindow()
{
    TicketsController& window = *program->pellora->ticketsWindow();
    if (window.ticketsBuffer->length() == 0) {
        window.openTicketsFile(program->ticketFile);
        window.allDraws->setonly();
        window.chooseDraws();
        window.show();
        window.ticketsWindow->wait_for_expose();
        Program::drawn();
    }
    return window;
}

// When the timer last ran and the longest wait between two of its runs.
struct Responsiveness {
    std::chrono::steady_clock::time_point last;
    double longest = 0;
};
Responsiveness responsiveness;

void noteAnswer(void*)
{
    const auto now = std::chrono::steady_clock::now();
    responsiveness.longest =
        std::max(responsiveness.longest, std::chrono::duration<double, std::milli>(now - responsiveness.last).count());
    responsiveness.last = now;
    Fl::repeat_timeout(0.01, noteAnswer);
}

void ticketsCheckInWindow(benchmark::State& state)
{
    TicketsController& window = ticketsWindow();
    double longest = 0;
    for (auto _ : state) {
        responsiveness = {std::chrono::steady_clock::now(), 0};
        Fl::add_timeout(0.01, noteAnswer);
        window.check();
        Program::drawn();
        Fl::remove_timeout(noteAnswer);
        longest = std::max(longest, responsiveness.longest);
    }
    const HistoryReport* report = window.lastReport();
    state.counters["draws"] = report ? static_cast<double>(report->summary.drawsChecked) : 0;
    state.counters["longest_unanswered_ms"] = longest;
}

void ticketsCheckInEngine(benchmark::State& state)
{
    const std::unique_ptr<Tickets> tickets = openTickets(program->ticketFile);
    const ResultsGame& saturday = *resultsGame(0);
    DrawTable table(saturday, program->resultsFile());
    for (auto _ : state) {
        const std::vector<StoredDraw> draws = drawsInRange(saturday, table.records(), DrawRange::all());
        benchmark::DoNotOptimize(collectHistory(*tickets, draws, HistoryOptions(), false).summary.won);
    }
}

// Opening the file through the window: read, listed and shown.
void ticketsOpenInWindow(benchmark::State& state)
{
    TicketsController& window = ticketsWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window.clearTickets();
        Program::drawn();
        state.ResumeTiming();
        window.openTicketsFile(program->ticketFile);
        Program::drawn();
    }
    state.counters["list_MB"] = window.ticketsBuffer->length() / 1e6;
}

void ticketsOpenInEngine(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(openTickets(program->ticketFile)->entryCount());
}

// ---- memory ------------------------------------------------------------------------

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS"); 0 when unknown.
double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::atof(line.c_str() + field.size() + 1) * 1024.0;
    return 0;
}

// Starts a new peak from the present resident size; false where the system
// cannot, and the peak is then the one since the process began.
bool resetPeak()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

void measureMemory()
{
    Pellora& pellora = *program->pellora;
    pellora.selectGameTab(TATTS);
    Program::drawn();
    std::printf("Peak memory of generating %d Tattslotto games on the tab (VmHWM):\n", kBatch);
    for (const char* when : {"on an empty tab", "replacing a full tab"}) {
        const double before = statusBytes("VmRSS");
        const bool fromNow = resetPeak();
        pellora.numberOfGames->value(kBatch);
        pellora.generateNumbers();
        Program::drawn();
        const double peak = statusBytes("VmHWM");
        const double listing = pellora.tattsBuffer->length();
        std::printf("  %-21s listing %6.1f MB, process peak %6.1f MB = %.2fx the listing "
                    "(%.2fx counting only the growth over the %5.1f MB before)%s\n",
                    when, listing / 1e6, peak / 1e6, peak / listing, (peak - before) / listing, before / 1e6,
                    fromNow ? "" : " [peak since start]");
    }
    pellora.clearNumbers();
    Program::drawn();
    std::printf("\n");
}

// ---- report ----------------------------------------------------------------------------

class RatioReporter : public MedianReporter {
public:
    RatioReporter() : MedianReporter(Clock::Wall) {}

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedian wall times in ms; ratio = window / (engine + floor), aim <= 1.5:\n");
        std::printf("%-18s %9s %9s %9s %7s\n", "operation", "window", "engine", "floor", "ratio");
        for (const char* name : {"tatts/generate", "ozlotto/generate", "strike/check", "strike/clear"}) {
            const double window = time(std::string(name) + ":window");
            const double engine = time(std::string(name) + ":engine");
            const double floor = time(std::string(name) + ":floor");
            std::printf("%-18s %9.1f %9.1f %9.1f %7.2f\n", name, window, engine, floor, window / (engine + floor));
        }
        std::printf("\nThe Tickets window, median wall times in ms; ratio = window / engine:\n");
        std::printf("%-18s %9s %9s %7s\n", "operation", "window", "engine", "ratio");
        for (const char* name : {"tickets/check", "tickets/open"}) {
            const double window = time(std::string(name) + ":window");
            const double engine = time(std::string(name) + ":engine");
            std::printf("%-18s %9.1f %9.1f %7.2f\n", name, window, engine, window / engine);
        }
    }
};

void add(const char* name, void (*function)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(kIterations)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

void add(const char* name, void (*function)(benchmark::State&, GameType), GameType tab)
{
    benchmark::RegisterBenchmark(name, function, tab)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(kIterations)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (Display* display = XOpenDisplay(nullptr)) {
        fl_open_display(display);
    } else {
        std::fprintf(stderr, "Cannot connect to the X server; run under xvfb-run.\n");
        return 1;
    }

    Program app;
    program = &app;
    measureMemory();

    add("tatts/generate:window", generateInWindow, TATTS);
    add("tatts/generate:engine", generateInEngine, TATTS);
    add("tatts/generate:floor", generateFloor, TATTS);
    add("ozlotto/generate:window", generateInWindow, OZLOTTO);
    add("ozlotto/generate:engine", generateInEngine, OZLOTTO);
    add("ozlotto/generate:floor", generateFloor, OZLOTTO);
    add("strike/check:window", checkInWindow);
    add("strike/check:engine", checkInEngine);
    add("strike/check:floor", checkFloor);
    add("strike/clear:window", clearInWindow);
    add("strike/clear:engine", clearInEngine);
    add("strike/clear:floor", clearFloor);
    add("tickets/check:window", ticketsCheckInWindow);
    add("tickets/check:engine", ticketsCheckInEngine);
    add("tickets/open:window", ticketsOpenInWindow);
    add("tickets/open:engine", ticketsOpenInEngine);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    program = nullptr;
    return 0;
}
