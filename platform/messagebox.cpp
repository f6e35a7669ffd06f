// Message boxes over QMessageBox, or standard error when no QApplication exists.
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

TMessageHook& hook()
{
    static TMessageHook instance;
    return instance;
}

void show(TMessageKind kind, const std::string& text)
{
    if (hook()) {
        // A copy: the hook may replace itself while it runs.
        const TMessageHook current = hook();
        current(kind, text);
        return;
    }
    // Creating a widget without a QApplication aborts the process; a failure that early must
    // still be told.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s%s\n", kind == TMessageKind::Error ? "Error: " : "", text.c_str());
        return;
    }
    QMessageBox box(kind == TMessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QGuiApplication::applicationDisplayName(), QString::fromUtf8(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace

void showMessage(const std::string& text)
{
    show(TMessageKind::Plain, text);
}

void showErrorMessage(const std::string& text)
{
    show(TMessageKind::Error, text);
}

TMessageHook setMessageHook(TMessageHook newHook)
{
    TMessageHook previous = std::move(hook());
    hook() = std::move(newHook);
    return previous;
}

TMessageRecorder::TMessageRecorder()
    : m_previous(setMessageHook(
          [this](TMessageKind kind, const std::string& text) { shown.push_back({kind, text}); }))
{
}

TMessageRecorder::~TMessageRecorder()
{
    setMessageHook(std::move(m_previous));
}
