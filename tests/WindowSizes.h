#pragma once
// The windows and screens the layout tests build every screen in.
#include "engine/ui/Canvas.h"

struct WindowSize {
    int w, h;
    bool phone = false;  // a page on a phone or tablet, whose picture is the whole screen
};

// A phone's own shape, wide desktop windows, full HD, a narrow tall one, and the pages of three
// phones and a tablet.
inline constexpr WindowSize kWindows[] = {{540, 960},       {1280, 720},      {1920, 1080},     {300, 900},
                                          {1280, 1024},     {360, 800, true}, {390, 844, true}, {412, 915, true},
                                          {768, 1024, true}};

// The part of the window the game draws in.
inline engine::PixelRect PictureIn(WindowSize window) {
    return window.phone ? engine::PhonePicture(window.w, window.h) : engine::ReferencePicture(window.w, window.h);
}
