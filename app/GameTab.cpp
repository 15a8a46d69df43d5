#include "app/GameTab.h"

#include "app/ControllerHelpers.h"
#include "app/ShowError.h"
#include "base/FormInteger.h"
#include "base/PelloraException.h"
#include "games/Batches.h"
#include "ui/GameTabWidgets.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Value_Input.H>

#include <algorithm>

namespace {

// The first `count` values of a row of fields.
std::vector<int> valuesOf(const std::vector<Fl_Value_Input*>& fields, int count)
{
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count && i < static_cast<int>(fields.size()); ++i)
        values.push_back(fieldValue(fields[static_cast<std::size_t>(i)]));
    return values;
}

// Writes values[0..count) into the fields; a value the stored line lacks
// shows as 0.
void fillFields(const std::vector<Fl_Value_Input*>& fields, int count, const std::vector<int>& values)
{
    for (int i = 0; i < count && i < static_cast<int>(fields.size()); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        fields[at]->value(at < values.size() ? values[at] : 0);
    }
}

// How many extra fields a draw of `format` fills: its supplementaries or
// its Powerball.
int extrasOf(const TicketFormat& format)
{
    return format.hasPowerball() ? 1 : format.supplementaries;
}

// The column labels of a form for `format`: a column per number, then the
// Powerball's.
std::vector<std::string> formLabels(const TicketFormat& format)
{
    std::vector<std::string> labels;
    for (int i = 1; i <= format.numbersPerGame; ++i)
        labels.push_back(std::to_string(i));
    if (format.hasPowerball())
        labels.push_back("PB");
    return labels;
}

}  // namespace

GameTab::GameTab(const TabGame& game)
    : m_game(&game), m_format(formatsOfTabGame(game.game).front()), m_batch(emptyBatch(*m_format))
{
}

void GameTab::attach(GameTabWidgets& widgets)
{
    m_widgets = &widgets;
}

void GameTab::dropBatch()
{
    m_batch.reset();
    if (m_widgets)
        m_widgets->buffer->text("");
}

void GameTab::takeBatch(std::unique_ptr<LottoGame> batch)
{
    m_batch = std::move(batch);
}

void GameTab::clearBatch()
{
    m_batch = emptyBatch(*m_format);
    if (m_widgets)
        m_widgets->buffer->text("");
    startedAfresh();
}

void GameTab::appendListing()
{
    const std::string text = m_batch->listing();
    if (!text.empty() && m_widgets)
        m_widgets->buffer->append(text.c_str());
}

void GameTab::setFormat(const TicketFormat& format)
{
    if (format.family != game() || &format == m_format)
        return;
    // The fields of both games go to 0, the hidden ones included, so a number
    // of the other game never counts unseen.
    const TicketFormat& before = *m_format;
    m_format = &format;
    if (m_widgets) {
        zeroFields(m_widgets->drawFields, std::max(before.drawSize, format.drawSize));
        zeroFields(m_widgets->extraFields, std::max(extrasOf(before), extrasOf(format)));
    }
    dropBatch();
    m_batch = emptyBatch(format);
    startedAfresh();
    // The form is emptied for the new game: made anew when its columns
    // change.
    if (formLabels(before) != formLabels(format))
        buildForm();
    else
        resetForm();
}

void GameTab::zeroFields(const std::vector<Fl_Value_Input*>& fields, int count)
{
    for (int i = 0; i < count && i < static_cast<int>(fields.size()); ++i)
        fields[static_cast<std::size_t>(i)]->value(0);
}

std::vector<int> GameTab::winningValues() const
{
    return m_widgets ? valuesOf(m_widgets->drawFields, m_format->drawSize) : std::vector<int>();
}

std::vector<int> GameTab::extraValues() const
{
    return m_widgets ? valuesOf(m_widgets->extraFields, extrasOf(*m_format)) : std::vector<int>();
}

void GameTab::clearDraw()
{
    if (!m_widgets)
        return;
    zeroFields(m_widgets->drawFields, m_format->drawSize);
    if (!m_game->clearKeepsExtras)
        zeroFields(m_widgets->extraFields, extrasOf(*m_format));
    if (m_widgets->drawNumber)
        m_widgets->drawNumber->value(0);
}

void GameTab::handDrawToBatch()
{
    m_batch->setDraw(winningValues(), extraValues());
}

void GameTab::fillDraw(const std::vector<int>& balls, const std::vector<int>& supplementaries,
                       const std::string& name)
{
    if (!m_widgets)
        return;
    const int drawn = m_format->drawSize;
    fillFields(m_widgets->drawFields, drawn, balls);
    // A results line holds the Powerball as the ball after the winning numbers.
    if (m_format->hasPowerball())
        fillFields(m_widgets->extraFields, 1,
                   std::vector<int>(balls.begin() + std::min<std::size_t>(balls.size(), drawn), balls.end()));
    else
        fillFields(m_widgets->extraFields, m_format->supplementaries, supplementaries);
    m_usedDrawName = name;
    m_usedDrawValues = winningValues();
    const std::vector<int> extras = extraValues();
    m_usedDrawValues.insert(m_usedDrawValues.end(), extras.begin(), extras.end());
}

std::string GameTab::checkedDrawLine() const
{
    const std::vector<int> winning = winningValues();
    const std::vector<int> extras = extraValues();
    std::vector<int> values = winning;
    values.insert(values.end(), extras.begin(), extras.end());
    const bool stored = !m_usedDrawName.empty() && m_usedDrawValues == values;
    return (stored ? m_usedDrawName : std::string("Typed draw")) + ": " + m_format->describeDraw(winning, extras);
}

const ResultsGame* GameTab::chosenResults(const ResultsGame* first) const
{
    if (!m_widgets)
        return first;
    const std::vector<const ResultsGame*> results = m_game->results();
    for (std::size_t i = 0; i < m_widgets->dayButtons.size() && i < results.size(); ++i)
        if (m_widgets->dayButtons[i] && m_widgets->dayButtons[i]->value())
            return results[i];
    return first;
}

void GameTab::buildForm()
{
    Fl_Group* group = m_widgets ? m_widgets->formGroup : nullptr;
    if (group == nullptr)
        return;
    // Widgets made afterwards must not land in the form by accident.
    Fl_Group* previous = Fl_Group::current();
    group->clear();
    group->begin();
    const std::vector<std::string> labels = formLabels(*m_format);
    const int columns = static_cast<int>(labels.size());
    for (int column = 0; column < columns; ++column) {
        auto* header = new Fl_Box(12 + 45 * column, 24, 40, 25);
        header->copy_label(labels[static_cast<std::size_t>(column)].c_str());
        header->box(FL_BORDER_BOX);
    }
    m_form.assign(static_cast<std::size_t>(formRows * columns), nullptr);
    for (int row = 1; row <= formRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto* field = new Fl_Input(12 + 45 * column, 24 + 30 * row, 40, 25);
            field->box(FL_BORDER_BOX);
            field->value("");
            m_form[static_cast<std::size_t>((row - 1) * columns + column)] = field;
        }
    }
    group->end();
    Fl_Group::current(previous);
    // A new grid: none of its rows has gone in.
    m_formRowsAdded.reset();
}

void GameTab::resetForm()
{
    m_formRowsAdded.reset();
    for (Fl_Input* field : m_form) {
        field->value("");
        field->activate();
    }
}

// Blank rows are skipped wherever they stand, and so are the rows added
// already: a row goes in once per opening of the form, even when the player
// presses OK again after mending a later row.
bool GameTab::enterFormRows()
{
    const int columns = formColumns();
    if (static_cast<int>(m_form.size()) < formRows * columns)
        return true;
    std::vector<int> values(static_cast<std::size_t>(columns));
    for (int row = 0; row < formRows; ++row) {
        if (m_formRowsAdded.test(static_cast<std::size_t>(row)))
            continue;
        bool blankRow = true;
        for (int column = 0; column < columns; ++column) {
            Fl_Input* field = m_form[static_cast<std::size_t>(row * columns + column)];
            values[static_cast<std::size_t>(column)] = readFormInteger(field->value());
            if (values[static_cast<std::size_t>(column)] != 0)
                blankRow = false;
        }
        if (blankRow)
            continue;
        try {
            m_batch->enterGame(values);
        } catch (const PelloraException& error) {
            const std::string detail = error.detail();
            const std::string rowName = "Row " + std::to_string(row + 1);
            showError(PelloraException(error.what(), detail.find_first_not_of(' ') == std::string::npos
                                                         ? rowName
                                                         : rowName + ": " + detail));
            return false;
        }
        m_formRowsAdded.set(static_cast<std::size_t>(row));
        // The row is in: its fields go grey so the player sees it will not
        // be added again.
        for (int column = 0; column < columns; ++column)
            m_form[static_cast<std::size_t>(row * columns + column)]->deactivate();
    }
    return true;
}

void GameTab::startedAfresh()
{
    m_file.clear();
    m_typedUnsaved = false;
}

void GameTab::keptInFile(const std::string& path)
{
    m_file = path;
    m_typedUnsaved = false;
}

void GameTab::noteTypedGames(int before)
{
    if (m_batch->gameCount() > before)
        m_typedUnsaved = true;
}
