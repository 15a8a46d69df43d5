#pragma once

#include "games/Catalogue.h"
#include "games/LottoGame.h"

#include <bitset>
#include <memory>
#include <string>
#include <vector>

class Fl_Input;
class Fl_Value_Input;
struct GameTabWidgets;

// One game tab as the main controller keeps it: the game it plays (one of
// the tab's formats), its batch of games, its widgets (the draw fields, the
// games shown, the entry form's grid), the file its games were last opened
// from or saved to, and the stored draw "Use Draw Results" last put into
// its fields. Made from the tab's catalogue row; its widgets are attached
// once the windows are built.
class GameTab {
public:
    // Plays the game as it is drawn today, with an empty batch.
    explicit GameTab(const TabGame& game);

    GameType game() const { return m_game->game; }
    const TabGame& catalogueRow() const { return *m_game; }
    const TicketFormat& format() const { return *m_format; }
    LottoGame& batch() { return *m_batch; }
    const LottoGame& batch() const { return *m_batch; }

    // Its widgets, built by the window builder from the same row; null until
    // then.
    void attach(GameTabWidgets& widgets);
    GameTabWidgets* widgets() const { return m_widgets; }

    // ---- the batch -----------------------------------------------------------
    // Lets go of the batch and empties the games shown, before a batch that
    // replaces it is made, so that two batches of a million games never sit
    // in memory together; then takes `batch`.
    void dropBatch();
    void takeBatch(std::unique_ptr<LottoGame> batch);
    // Starts afresh: an empty batch, nothing shown, no file.
    void clearBatch();
    // Appends the games not shown yet to the games shown, in one step so that
    // a million games cost one copy into the buffer.
    void appendListing();

    // ---- the format ----------------------------------------------------------
    // Plays `format`, one of the tab's formats: a tab of other games starts
    // empty, its draw fields at 0 and its form emptied, with a column per
    // number of the format.
    void setFormat(const TicketFormat& format);

    // ---- the draw fields -----------------------------------------------------
    // Their values: the winning numbers, the extra numbers (supplementaries,
    // bonus numbers or the Powerball), as many as the format's draws have.
    std::vector<int> winningValues() const;
    std::vector<int> extraValues() const;
    // "Clear Lottery Results": the fields and the draw number to 0, the extra
    // numbers kept where the tab keeps them.
    void clearDraw();
    // Hands the draw of the fields to the batch, which throws
    // PelloraException when it is not a valid one.
    void handDrawToBatch();
    // Fills the fields with a stored draw's numbers (a number the stored
    // line lacks shows as 0), and remembers it as `name`.
    void fillDraw(const std::vector<int>& balls, const std::vector<int>& supplementaries, const std::string& name);
    // The line above a report naming the draw in the fields: the stored draw
    // "Use Draw Results" put there while they still hold it, or "Typed draw".
    std::string checkedDrawLine() const;
    // The lottery whose draws "Use Draw Results" takes: the one the tab's
    // choice of draw names, else `first`.
    const ResultsGame* chosenResults(const ResultsGame* first) const;

    // ---- the entry form ------------------------------------------------------
    // Fills the form's group with a header row and 16 rows of fields, a
    // column per number a game of the format holds.
    void buildForm();
    // Empties the form for a new opening and makes every row typeable again.
    void resetForm();
    // Adds every filled row not added since the form was opened, first row
    // first; the first row the batch refuses is shown in the error box, its
    // detail naming the row, and ends the pass. True when every row went in.
    bool enterFormRows();

    // ---- what the session knows of the batch beyond its games -----------------
    const std::string& file() const { return m_file; }
    bool typedUnsaved() const { return m_typedUnsaved; }
    // The batch was made afresh (generated or cleared): no file, nothing typed.
    void startedAfresh();
    // The batch was read from or written to `path`.
    void keptInFile(const std::string& path);
    // Games were typed in if the batch now holds more than `before`.
    void noteTypedGames(int before);

private:
    static constexpr int formRows = 16;
    int formColumns() const { return m_format->savedNumbers(); }
    // The first `count` fields of a row, zeroed.
    static void zeroFields(const std::vector<Fl_Value_Input*>& fields, int count);

    const TabGame* m_game;
    const TicketFormat* m_format;
    std::unique_ptr<LottoGame> m_batch;
    GameTabWidgets* m_widgets = nullptr;
    std::vector<Fl_Input*> m_form;          // formRows x formColumns(), row by row
    std::bitset<formRows> m_formRowsAdded;  // since the form was last opened
    std::string m_file;                     // last opened or saved there; empty: none
    bool m_typedUnsaved = false;            // games typed in since generated, opened or saved
    // The stored draw "Use Draw Results" last put into the fields: its name
    // ("Draw 4699, Sat 1/Aug/2026") and the values it filled in.
    std::string m_usedDrawName;
    std::vector<int> m_usedDrawValues;
};
