#include "ui/WindowIdentity.h"

#include "ui/PelloraIcon.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include <initializer_list>
#include <memory>

void giveWindowsPelloraIdentity()
{
    Fl_Window::default_xclass("pellora");

    // The toolkit turns the images into the window property at once, so
    // they need not outlive this call. A window manager picks the size that
    // suits it.
    const std::unique_ptr<Fl_PNG_Image> small(
        new Fl_PNG_Image("pellora-48.png", pelloraIcon48, pelloraIcon48Size));
    const std::unique_ptr<Fl_PNG_Image> large(
        new Fl_PNG_Image("pellora-128.png", pelloraIcon128, pelloraIcon128Size));
    const Fl_RGB_Image* icons[2];
    int count = 0;
    for (const Fl_PNG_Image* image : {small.get(), large.get()})
        if (image->w() > 0 && image->h() > 0)
            icons[count++] = image;
    Fl_Window::default_icons(icons, count);
}
