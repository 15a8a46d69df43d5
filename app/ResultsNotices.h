#pragma once

class DrawHistory;
class PlayerSettings;
class WindowControllers;

// What the program tells the player about the stored results without being
// asked: once a run, at start, an offer to update the games a draw is
// missing from; at start and after every update or import, the results of
// the kept tickets not told before.
class ResultsNotices {
public:
    // None is owned; each must outlive the notices.
    ResultsNotices(DrawHistory& history, WindowControllers& windows, PlayerSettings& settings);

    // When results of a game are stored and a draw is missing from them,
    // asks once a run whether to update those games now ("Update" runs the
    // Results Manager's update on them), unless the player answered "Don't
    // Ask Again" in an earlier run. A game with nothing stored is left to the
    // Results Manager, which says what to do on its own.
    void offerUpdate();
    // Checks the kept tickets against the stored results and tells the
    // player, in one box, of the results not told before, with a button
    // that opens My Tickets. A tickets database that cannot be used is shown
    // in the error box.
    void announceKeptTickets();

private:
    DrawHistory& m_history;
    WindowControllers& m_windows;
    PlayerSettings& m_settings;
    bool m_offered = false;
};
