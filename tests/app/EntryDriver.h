#pragma once

// Drives the controller's windows the way a player does: typing into the
// entry forms' fields, pressing buttons found by their labels, toggling the
// pad's buttons.
#include "tests/support/WorkingFolder.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Window.H>

#include <string>
#include <unistd.h>
#include <vector>

// The first widget below root (depth first, in child order) with this label.
inline Fl_Widget* widgetLabelled(Fl_Group* root, const std::string& label)
{
    for (int i = 0; i < root->children(); ++i) {
        Fl_Widget* child = root->child(i);
        if (child->label() && label == child->label())
            return child;
        if (Fl_Group* group = child->as_group())
            if (Fl_Widget* found = widgetLabelled(group, label))
                return found;
    }
    return nullptr;
}

// Presses the button of that label in the window, as a click does.
inline void press(Fl_Group* window, const std::string& label)
{
    Fl_Widget* button = widgetLabelled(window, label);
    ASSERT_NE(button, nullptr) << label;
    button->do_callback();
}

// A form's grid: a header of `columns` label boxes, then 16 rows of fields.
inline Fl_Input* formField(Fl_Group* form, int columns, int row, int column)
{
    return dynamic_cast<Fl_Input*>(form->child(columns + row * columns + column));
}

// Types each row's texts into the form's rows from the first on.
inline void typeRows(Fl_Group* form, int columns, const std::vector<std::vector<std::string>>& rows)
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < rows[row].size(); ++column)
            formField(form, columns, static_cast<int>(row), static_cast<int>(column))
                ->value(rows[row][column].c_str());
}

// Clicks pad button n, which flips its light and tells the controller.
inline void clickPad(Fl_Light_Button* const* padButtons, int n)
{
    Fl_Light_Button* button = padButtons[n - 1];
    button->value(!button->value());
    button->do_callback();
}

inline bool isShown(Fl_Window* window)
{
    return window->shown() && window->visible();
}
