#pragma once

#include "games/Money.h"
#include "games/Tickets.h"
#include "games/Wheel.h"
#include "ui/WheelDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The work of the "Make a Wheel" window: the numbers typed or picked on the
// pad kept the same on both, the guarantees the format allows offered in
// words, the wheel built with its progress shown (the window keeps
// answering; "Cancel" stops the search and keeps the smallest wheel found
// so far), and its games handed to the Tickets window. Errors go to the
// error box.
class WheelController : public WheelDialog {
public:
    // Receives the games of a wheel the player adds, as plain games.
    using AddGames = std::function<void(const std::vector<TicketEntry>& games)>;

    explicit WheelController(AddGames addGames);
    ~WheelController() override;
    WheelController(const WheelController&) = delete;
    WheelController& operator=(const WheelController&) = delete;

    // Shows the window for wheels of `format`, with the price per game the
    // Tickets window holds. The numbers of an earlier wheel of the same
    // format stay.
    void open(const TicketFormat& format, const std::string& price);
    // Hides the window, stopping a search.
    void close();

    void wheelNumbersTyped() override;
    void wheelNumberPicked(int number) override;
    void wheelGuaranteeChosen() override;
    void makeWheel() override;
    void cancelWheel() override;
    void addWheel() override;
    void closeWheel() override;

    const TicketFormat& format() const { return *m_format; }
    // The guarantees offered, in the order of the choice.
    const std::vector<Guarantee>& offeredGuarantees() const { return m_offered; }
    bool running() const { return m_running; }
    // The wheel last made, or null.
    const Wheel* lastWheel() const { return m_made ? &m_made->wheel : nullptr; }

private:
    struct Made {
        Wheel wheel;
        int powerball = 0;
    };

    // The numbers as the field holds them, read leniently: what is not a
    // number is passed over, so the pad follows the typing.
    std::vector<int> typedNumbers() const;
    void showNumbers(const std::vector<int>& numbers);
    void refreshGuarantees();
    void clearMade();
    std::unique_ptr<Made> build();
    void showMade(const Made& made, const std::vector<int>& chosen, Guarantee guarantee, std::uint64_t seed);
    bool showProgress(const WheelProgress& progress);
    void setBusy(bool busy);

    AddGames m_addGames;
    const TicketFormat* m_format;
    std::vector<Guarantee> m_offered;
    std::unique_ptr<Made> m_made;
    bool m_running = false;
    bool m_cancelRequested = false;
};
