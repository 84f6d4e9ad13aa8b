#pragma once
// Opens transient dialogs over whatever screen is running.

#include <string>

class Util_Dialog {
public:
    Util_Dialog() = delete;

    // Puts a toast above the running scene's screen (z-order 1) and starts
    // it; it is on screen for seconds + 1 s. Toasts do not queue: two at once
    // overlap. Without a running scene nothing is shown.
    static void showToast(const std::string& text, float seconds);
    // Whether a toast can be drawn yet (not before the splash has loaded the
    // game's sprite sheet).
    static bool canShowToast();
};
