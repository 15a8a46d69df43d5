// A control out of reach as the toolkit really draws it, read back from an
// image the window is drawn into: its box's fill is the colour the contrast
// measure takes for it, with the fills kept (the high-contrast look) and
// without. The image is the window's alone, so another window on the same
// screen (a test running beside this one) cannot cover what is read.
#include "ui/Contrast.h"
#include "ui/InactiveFill.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Device.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(Fl_Color colour)
{
    unsigned char r = 0, g = 0, b = 0;
    Fl::get_color(colour, r, g, b);
    return {r, g, b};
}

std::ostream& operator<<(std::ostream& out, Rgb c)
{
    return out << c.r << "," << c.g << "," << c.b;
}

bool near(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The window as the toolkit draws it, drawn afresh into an image.
std::unique_ptr<Fl_RGB_Image> drawing(Fl_Window& window)
{
    Fl_Image_Surface surface(window.w(), window.h());
    surface.set_current();
    surface.draw(&window);
    std::unique_ptr<Fl_RGB_Image> image(surface.image());
    Fl_Display_Device::display_device()->set_current();
    return image;
}

// The pixel at x, y of the window, as drawn.
Rgb pixel(Fl_Window& window, int x, int y)
{
    const std::unique_ptr<Fl_RGB_Image> image = drawing(window);
    const std::ptrdiff_t rowBytes = image->ld() ? image->ld() : image->w() * image->d();
    const std::ptrdiff_t offset = y * rowBytes + static_cast<std::ptrdiff_t>(x) * image->d();
    const auto* at = reinterpret_cast<const unsigned char*>(image->data()[0]) + offset;
    return {at[0], at[1], at[2]};
}

}  // namespace

TEST(InactiveFill, TheFillOfAControlOutOfReachIsTheOneTheMeasureTakes)
{
    const Fl_Color dark = fl_rgb_color(20, 40, 90);
    Fl_Window window(240, 140, "Out of reach");
    auto* input = new Fl_Input(10, 10, 200, 25);
    input->value("  ");
    auto* number = new Fl_Value_Input(10, 50, 60, 25);
    auto* button = new Fl_Button(10, 90, 100, 30, "B");
    for (Fl_Widget* widget : {static_cast<Fl_Widget*>(input), static_cast<Fl_Widget*>(number),
                              static_cast<Fl_Widget*>(button)}) {
        widget->color(dark);
        widget->labelcolor(FL_WHITE);
        widget->deactivate();
    }
    input->textcolor(FL_WHITE);
    number->textcolor(FL_WHITE);
    window.end();
    // Shown as a player meets it; each read draws it afresh into an image.
    window.show();
    for (int i = 0; i < 10; ++i)
        Fl::wait(0.02);

    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "fills kept" : "as the toolkit draws");
        keepInactiveFills(kept);
        EXPECT_EQ(inactiveFillsKept(), kept);
        const Rgb expected = rgbOf(inactiveFill(FL_DOWN_BOX, dark));
        EXPECT_EQ(near(expected, rgbOf(dark)), kept);
        // Inside each box, away from its text and frame.
        EXPECT_TRUE(near(pixel(window, 180, 22), expected)) << pixel(window, 180, 22) << " for " << expected;
        EXPECT_TRUE(near(pixel(window, 55, 62), expected)) << pixel(window, 55, 62) << " for " << expected;
        const Rgb button = rgbOf(inactiveFill(FL_UP_BOX, dark));
        EXPECT_TRUE(near(pixel(window, 100, 93), button)) << pixel(window, 100, 93) << " for " << button;

        // And the measure: faint white reads on the kept fill alone.
        for (const TextOnBackground& text : textsOf(&window)) {
            EXPECT_FALSE(text.reachable) << text.widget;
            EXPECT_EQ(text.ratio >= readableContrast, kept) << text.widget << " " << text.ratio;
        }
    }
    keepInactiveFills(false);
    window.hide();
}
