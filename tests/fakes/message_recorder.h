// Catches the program's message boxes for as long as it lives.
#pragma once

#include "base/message_box.h"

#include <string>
#include <vector>

class CMessageRecorder {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };

    CMessageRecorder()
    {
        // Every message box raised while this lives lands in messages, and the hook found before
        // is kept so it can be put back.
        previous_ = SetMessageHook([this](const std::string& text, const std::string& caption, MessageIcon icon) {
            messages.push_back(Message{text, caption, icon});
        });
    }
    ~CMessageRecorder() { SetMessageHook(previous_); }
    // The hook captures this, so a copy would leave it writing to the original.
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    // Only the texts, in the order they were shown.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Message& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    std::vector<Message> messages;

private:
    MessageHook previous_;
};
