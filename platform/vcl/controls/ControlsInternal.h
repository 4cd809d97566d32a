// SPDX-License-Identifier: MIT
// State shared by the control tree's source files, not part of its interface.
#pragma once

#include "vcl/Controls.h"

#include <new>
#include <string>
#include <unordered_set>
#include <utility>

namespace vcl {

namespace detail {

// The DesignSize description: a list of the two numbers of TWinControl::GetDesignSize, stored
// as the current client size while a child anchors to the right or bottom.
std::unique_ptr<TPropInfo> MakeDesignSizeProp();

// An object made on first use and never destroyed: controls and forms may
// still call into it while static destruction runs at exit.
template <class T> class TImmortal {
public:
    template <class... A> explicit TImmortal(A&&... Args) {
        ::new (static_cast<void*>(FStorage)) T(std::forward<A>(Args)...);
    }
    T& Get() { return *std::launder(reinterpret_cast<T*>(FStorage)); }

private:
    alignas(T) unsigned char FStorage[sizeof(T)];
};

// Every windowed control alive, so that a window's user data is trusted only
// when it names one of them.
std::unordered_set<const TWinControl*>& LiveWinControls();

// The pointer and focus state of the control tree. The application object
// owns the one instance, so it lives as long as any control may use it.
struct TInputState {
    // The windowless control holding the capture through its parent's window.
    TControl* CaptureControl = nullptr;
    // The control whose window is being created; its window procedure binds
    // it at the first message.
    TWinControl* CreationControl = nullptr;
    // Counts focus changes, so a focus notification can tell whether its
    // handler moved the focus elsewhere.
    int FocusCount = 0;

    // The windowless child of Parent holding the capture, if any.
    TControl* CapturedChildOf(const TWinControl* Parent) const {
        return CaptureControl && CaptureControl->GetParent() == Parent ? CaptureControl : nullptr;
    }

    // The application's instance (making the application object if need be).
    static TInputState& Get();
};
// Drops the application's and the screen's references to a dying control.
void ControlDestroyed(TControl* Control);

// The running drag's share of the messages (ControlDrag.cpp): the mouse messages
// reaching its source, Escape, the loss of its capture, controls going away.
bool DragMouseMessage(TControl* Control, TMessage& Message);
bool DragKeyMessage(TMessage& Message);
void DragCaptureChanged(TWinControl* Window, win::HWND NewCapture);
void DragControlDestroyed(TControl* Control);

// Reports the exception being handled through the application.
void HandleCurrentException(TObject* Sender);

// Whether Caption marks Key as its accelerator ("&F" for F, case-insensitive).
bool IsAccel(char32_t Key, const std::string& Caption);

} // namespace detail
} // namespace vcl
