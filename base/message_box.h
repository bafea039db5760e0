// The one way the program shows a message to the user: a modal box with an
// OK button, captioned with the program's name unless told otherwise, owned
// by the given window (or the active one; the full-screen view's while it
// shows, base/dialog_owner.h). Tests
// replace the box with a hook, so that nothing blocks on a modal window.
#pragma once

#include <functional>
#include <string>

class wxWindow;

enum class MessageIcon { Exclamation, Information };

constexpr const char* kMessageCaption = "Morfello";

void ShowMessage(const std::string& text, MessageIcon icon = MessageIcon::Exclamation,
                 const std::string& caption = kMessageCaption, wxWindow* owner = nullptr);

using MessageHook = std::function<void(const std::string& text, const std::string& caption, MessageIcon icon)>;

// Sends every later message to the hook instead of a message box (an empty
// hook brings the box back). Returns the hook it replaces.
MessageHook SetMessageHook(MessageHook hook);
