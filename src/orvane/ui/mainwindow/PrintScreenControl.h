// What the main window asks of the print status screen when a remote pause,
// resume or abort arrives. The print status screen implements it; the main
// window finds it on its screen stack by this interface.
#pragma once

class PrintScreenControl {
public:
    virtual ~PrintScreenControl() = default;
    virtual void printPause() = 0;
    virtual void printContinue() = 0;
    virtual void printAbort() = 0;
};
