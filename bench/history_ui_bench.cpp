// How long the Results Manager takes with a long results file: opening it
// (reading 5,000 Tattslotto draws, building and drawing the window) and
// drawing the whole table once, page by page from the first row to the last.
// The floor is the same scroll through a bare table of the same size whose
// cells draw constant texts, so the ratio shows what the look-ups add to the
// toolkit's own drawing.
//
// At 100,000 draws, far past any real file: opening the window, and listing
// every draw as `pellora-cli results` does (a look-up of each draw by its
// number), each against the floor of reading the file alone. Both must grow
// in proportion to the draws. Runs in an X server (xvfb-run).
//
// With every game's complete history stored (fetched once from a results
// service on 127.0.0.1 that holds about as many draws as the real one): the
// program's start, from reading "lottourls" and the results files to its
// main window drawn, against the same start with no results stored; and
// opening the Results Manager from the menu, until it is drawn. The aim is
// under 0.5 s for each.
#include "base/Clock.h"
#include "app/Pellora.h"
#include "history/DrawGate.h"
#include "history/DrawHistory.h"
#include "app/DrawHistoryManager.h"
#include "ui/ResultViewTable.h"
#include "tests/history/FakeResultsService.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Table.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int drawCount = 5000;
constexpr int hugeDrawCount = 100000;

// A data folder holding a Tattslotto file of `draws` draws in the
// publisher's layout, and a "lottourls" beside it.
class LongHistory {
public:
    explicit LongHistory(int draws = drawCount)
    {
        char pattern[] = "/tmp/pellora-bench-XXXXXX";
        m_folder = std::string(mkdtemp(pattern)) + "/";
        std::ofstream file(m_folder + "TattsLotto.csv", std::ios::binary);
        file << "Draw Number, Draw Date (yyyymmdd), Winning Number 1, 2, 3, 4, 5, 6, "
                "Supplementary 1, 2, Division 1, 2, 3, 4, 5, 6\r\n";
        // Saturday draws from 4093 on, each on the day it would fall on:
        // 100,000 of them reach the year 3937, so the benchmark sets today
        // past them (main).
        for (int draw = 1; draw <= draws; ++draw) {
            const int drawNumber = 4091 + 2 * draw;
            const Date day = likelyDrawDate(*resultsGame(0), drawNumber);
            char line[256];
            std::snprintf(line, sizeof line,
                          "\"%d\",\"%04d%02d%02d\",\"%d\",\"%d\",\"%d\",\"%d\",\"%d\",\"%d\",\"%d\",\"%d\","
                          "\"$1,234,567.80\",\"$12,345.60\",\"$1,234.50\",\"$45.60\",\"$23.40\",\"$12.30\"\r\n",
                          drawNumber, day.year(), day.month(), day.day(), 1 + draw % 45,
                          1 + (draw + 7) % 45, 1 + (draw + 14) % 45, 1 + (draw + 21) % 45,
                          1 + (draw + 28) % 45, 1 + (draw + 35) % 45, 1 + (draw + 3) % 45,
                          1 + (draw + 10) % 45);
            file << line;
        }
        std::ofstream(m_folder + "lottourls") << "TATTS_GAME http://127.0.0.1:9/\n";
    }
    ~LongHistory() { std::system(("rm -rf '" + m_folder + "'").c_str()); }

    const std::string& folder() const { return m_folder; }
    std::string urls() const { return m_folder + "lottourls"; }

private:
    std::string m_folder;
};

// The long files' draws run far past today: while a benchmark reads them,
// today is set past their last draw, so every draw is believed.
class TodayPastTheDraws {
public:
    TodayPastTheDraws() { setClock(&m_clock); }
    ~TodayPastTheDraws() { setClock(nullptr); }

private:
    FixedClock m_clock{CalendarDay{1, 1, 4000}};
};

LongHistory& longHistory()
{
    static LongHistory history;
    return history;
}

LongHistory& hugeHistory()
{
    static LongHistory history(hugeDrawCount);
    return history;
}

void showAndDraw(Fl_Window* window)
{
    window->show();
    window->wait_for_expose();
    window->redraw();
    Fl::flush();
}

// Moves the table one page at a time from its first row to its last,
// drawing each page.
void scrollThrough(Fl_Table* table)
{
    int top = 0, bottom = 0, left = 0, right = 0;
    table->row_position(0);
    table->redraw();
    Fl::flush();
    table->visible_cells(top, bottom, left, right);
    const int page = std::max(1, bottom - top);
    for (int row = page; row < table->rows(); row += page) {
        table->row_position(row);
        Fl::flush();
    }
}

// The floor: the toolkit's table with the same rows, columns and cell boxes,
// drawing texts it already has.
class ConstantTable : public Fl_Table {
public:
    ConstantTable(int x, int y, int w, int h) : Fl_Table(x, y, w, h)
    {
        rows(drawCount);
        row_header(1);
        row_height_all(20);
        cols(9);
        col_header(1);
        col_width_all(70);
        col_width(0, 128);
        end();
    }

protected:
    void draw_cell(TableContext context, int, int, int x, int y, int w, int h) override
    {
        switch (context) {
        case CONTEXT_STARTPAGE:
            fl_font(FL_HELVETICA, 16);
            return;
        case CONTEXT_ROW_HEADER:
        case CONTEXT_COL_HEADER:
            fl_push_clip(x, y, w, h);
            fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, row_header_color());
            fl_color(FL_BLACK);
            fl_draw("1234", x, y, w, h, FL_ALIGN_CENTER);
            fl_pop_clip();
            return;
        case CONTEXT_CELL:
            fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, FL_WHITE);
            fl_color(FL_BLACK);
            fl_draw("45", x, y, w, h, FL_ALIGN_CENTER);
            return;
        default:
            return;
        }
    }
};

void BM_DrawFullTableFloor(benchmark::State& state)
{
    Fl_Double_Window window(970, 810);
    ConstantTable* table = new ConstantTable(15, 270, 955, 335);
    window.end();
    showAndDraw(&window);
    for (auto _ : state)
        scrollThrough(table);
    window.hide();
}
BENCHMARK(BM_DrawFullTableFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DrawFullResultsTable(benchmark::State& state)
{
    const TodayPastTheDraws farFuture;
    DrawHistory history(longHistory().folder(), longHistory().urls());
    DrawHistoryManager manager(&history, longHistory().folder());
    manager.makeWindow();
    manager.refreshLatest();
    showAndDraw(manager.m_window);
    if (manager.resultTable()->rows() != drawCount)
        state.SkipWithError("the results file did not load");
    for (auto _ : state)
        scrollThrough(manager.resultTable());
    manager.m_window->hide();
}
BENCHMARK(BM_DrawFullResultsTable)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_OpenResultsManager(benchmark::State& state)
{
    const TodayPastTheDraws farFuture;
    for (auto _ : state) {
        DrawHistory history(longHistory().folder(), longHistory().urls());
        DrawHistoryManager manager(&history, longHistory().folder());
        manager.makeWindow();
        manager.refreshLatest();
        showAndDraw(manager.m_window);
        manager.m_window->hide();
    }
}
BENCHMARK(BM_OpenResultsManager)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor of the two below: reading the 100,000 draws into the store.
void BM_ReadHugeResultsFile(benchmark::State& state)
{
    const TodayPastTheDraws farFuture;
    for (auto _ : state) {
        DrawHistory history(hugeHistory().folder(), hugeHistory().urls());
        if (history.drawCount(0) != hugeDrawCount)
            state.SkipWithError("the results file did not load");
        benchmark::DoNotOptimize(history.latestDrawNumber(0));
    }
}
BENCHMARK(BM_ReadHugeResultsFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Reading, then every draw looked up by its number and written out, as the
// results listing does.
void BM_ListHugeResultsFile(benchmark::State& state)
{
    const TodayPastTheDraws farFuture;
    for (auto _ : state) {
        DrawHistory history(hugeHistory().folder(), hugeHistory().urls());
        std::string listing;
        const int count = history.drawCount(0);
        for (int row = 0; row < count; ++row) {
            const int drawNumber = history.drawNumberAt(0, static_cast<unsigned>(row));
            listing += history.drawDate(0, drawNumber).toString();
            for (int ball : history.balls(0, drawNumber))
                listing += std::to_string(ball);
            for (int supplementary : history.supplementaries(0, drawNumber))
                listing += std::to_string(supplementary);
            for (Cents dividend : history.dividends(0, drawNumber))
                listing += std::to_string(dividend);
            listing += '\n';
        }
        benchmark::DoNotOptimize(listing.data());
    }
}
BENCHMARK(BM_ListHugeResultsFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Reading, then the Results Manager built and shown on the 100,000 draws.
void BM_OpenResultsManagerOnHugeFile(benchmark::State& state)
{
    const TodayPastTheDraws farFuture;
    for (auto _ : state) {
        DrawHistory history(hugeHistory().folder(), hugeHistory().urls());
        DrawHistoryManager manager(&history, hugeHistory().folder());
        manager.makeWindow();
        manager.refreshLatest();
        showAndDraw(manager.m_window);
        if (manager.resultTable()->rows() != hugeDrawCount)
            state.SkipWithError("the results file did not load");
        manager.m_window->hide();
    }
}
BENCHMARK(BM_OpenResultsManagerOnHugeFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// A data folder holding every game's complete history, as a first update
// from the results service leaves it, and one holding none; each with a
// "lottourls" naming the service.
class CompleteHistories {
public:
    CompleteHistories()
    {
        char pattern[] = "/tmp/pellora-complete-XXXXXX";
        m_folder = std::string(mkdtemp(pattern)) + "/";
        const int latest[resultsGameCount] = {1621 + 2 * 1539, 609 + 1089, 1580, 1691 + 2329, 1638 + 3099};
        for (const ResultsGame& game : resultsGames())
            m_service.setLatest(game, latest[game.resultIndex]);
        std::ofstream urls(m_folder + "lottourls");
        for (const ResultsGame& game : resultsGames())
            urls << gameTag(game.urlTag) << " " << m_service.base() << "\n";
        urls.close();
        DrawHistory history(stored(), this->urls());
        for (int i = 0; i < resultsGameCount; ++i)
            m_complete = history.update(i).ok() && m_complete;
        std::filesystem::create_directory(empty());
    }
    ~CompleteHistories() { std::filesystem::remove_all(m_folder); }

    std::string stored() const { return m_folder + "stored/"; }
    std::string empty() const { return m_folder + "empty/"; }
    std::string urls() const { return m_folder + "lottourls"; }
    bool complete() const { return m_complete; }

private:
    FakeResultsService m_service;
    std::string m_folder;
    bool m_complete = true;
};

CompleteHistories& completeHistories()
{
    static CompleteHistories histories;
    return histories;
}

// The program's start on `dataFolder`, as main does it, until the main
// window is drawn.
std::unique_ptr<Pellora> startProgram(const std::string& dataFolder)
{
    auto program =
        std::make_unique<Pellora>(new DrawHistory(dataFolder, completeHistories().urls()), dataFolder);
    program->openWindows();
    program->mainWindow->wait_for_expose();
    Fl::flush();
    XSync(fl_display, False);
    return program;
}

void startOn(benchmark::State& state, const std::string& dataFolder)
{
    if (!completeHistories().complete())
        state.SkipWithError("the complete histories could not be fetched");
    for (auto _ : state) {
        std::unique_ptr<Pellora> program = startProgram(dataFolder);
        state.PauseTiming();
        program.reset();
        Fl::flush();
        state.ResumeTiming();
    }
}

void BM_StartWithNoResultsStored(benchmark::State& state)
{
    startOn(state, completeHistories().empty());
}
BENCHMARK(BM_StartWithNoResultsStored)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StartWithCompleteHistories(benchmark::State& state)
{
    startOn(state, completeHistories().stored());
}
BENCHMARK(BM_StartWithCompleteHistories)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// Options / "Result Manager" on the started program: the window shown with
// Tattslotto's 1,540 draws in its table, until it is drawn.
void BM_OpenResultsManagerOnCompleteHistories(benchmark::State& state)
{
    std::unique_ptr<Pellora> program = startProgram(completeHistories().stored());
    Fl_Double_Window* window = program->resultsManager()->m_window;
    if (program->resultsManager()->resultTable()->rows() != 1540)
        state.SkipWithError("the complete histories did not load");
    for (auto _ : state) {
        window->show();
        window->wait_for_expose();
        Fl::flush();
        XSync(fl_display, False);
        state.PauseTiming();
        window->hide();
        Fl::flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenResultsManagerOnCompleteHistories)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    // The results service is on 127.0.0.1, never behind a proxy.
    setenv("NO_PROXY", "127.0.0.1", 1);
    benchmark::Initialize(&argc, argv);
    fl_open_display();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
