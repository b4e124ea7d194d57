#pragma once

#include <QPointer>
#include <QWidget>

#include <string_view>

#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "streamwerk/adapters/Lifetimes.h"

// Observations of a window (a top-level widget). Every function is called on the main thread.
// Signals send nothing on subscription, drop nothing (two equal values in a row are both sent),
// deliver synchronously while Qt delivers the event, and end when the window is destroyed.
// Properties marked "one per window" are made on first use, kept by a hidden child of the window
// and gone with it; every later call returns the same property. Their observations end with the
// window too; a handle kept longer still reads the last value.
//
// Linux has no separate main window: the key (active) window is the main window, so the main
// members are the key members.

namespace streamwerk {

enum class FullScreenState { inWindow, enteringFullScreen, inFullScreen, exitingFullScreen };

std::string_view toString(FullScreenState state);

// When the window becomes active or stops being active.
reactive::Signal<Empty> didBecomeKey(QWidget& window);
reactive::Signal<Empty> didResignKey(QWidget& window);
reactive::Signal<Empty> didBecomeMain(QWidget& window);
reactive::Signal<Empty> didResignMain(QWidget& window);

// Whether the window is active: starts with `isActiveWindow()` at the first call, then true at
// every activation and false at every deactivation. One per window.
reactive::Property<bool> isKey(QWidget& window);
reactive::Property<bool> isMain(QWidget& window);

// Starts `inFullScreen` when the window is in full screen at the first call, else `inWindow`;
// afterwards the state after each change of the window's full-screen flag. Qt tells only the
// final states, so `enteringFullScreen` and `exitingFullScreen` never occur. One per window.
reactive::Property<FullScreenState> fullScreenState(QWidget& window);

// A sheet is a window-modal window whose parent is this window: about to be shown, and hidden.
reactive::Signal<Empty> willBeginSheet(QWidget& window);
reactive::Signal<Empty> didEndSheet(QWidget& window);

// The widget that has the keyboard focus inside the window, none while the focus is outside it
// (in another window, or nowhere). Starts with the focus widget at the first call when it is in
// this window; afterwards every change, and none when the focus leaves. One per window.
reactive::Property<QPointer<QWidget>> firstResponder(QWidget& window);

}  // namespace streamwerk
