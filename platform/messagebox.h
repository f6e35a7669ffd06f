#pragma once
// Message boxes with one OK button, and a hook through which tests see them instead of a window.
#include <functional>
#include <string>
#include <vector>

enum class TMessageKind { Plain, Error };

// Shows Text (UTF-8) in a modal box with an OK button over the active window, titled with the
// application's name, and returns when the user closes it. Without a QApplication (a failure
// before one exists) the text goes to standard error instead.
void showMessage(const std::string& text);
// As showMessage, with the error icon: for failures the user must read.
void showErrorMessage(const std::string& text);

// Called instead of showing a box while set; returns the hook it replaces. An empty hook shows
// boxes again.
using TMessageHook = std::function<void(TMessageKind kind, const std::string& text)>;
TMessageHook setMessageHook(TMessageHook hook);

// For tests: while one exists, boxes are recorded in Shown instead of appearing; the hook
// before it comes back when it is destroyed.
struct TShownMessage {
    TMessageKind kind;
    std::string text;
};
class TMessageRecorder {
public:
    TMessageRecorder();
    ~TMessageRecorder();
    TMessageRecorder(const TMessageRecorder&) = delete;
    TMessageRecorder& operator=(const TMessageRecorder&) = delete;

    std::vector<TShownMessage> shown;

private:
    TMessageHook m_previous;
};
