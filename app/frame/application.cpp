#include "app/frame/application.h"

#include <QDialog>
#include <QProxyStyle>
#include <QStyleFactory>
#include <exception>

#include "app/frame/techform.h"
#include "platform/messagebox.h"

namespace {

constexpr int kMoreGlyph = 18;   // in the frame's image list

class TGlyphStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return TTechForm::imageList1(kMoreGlyph);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TApplication::useOwnGlyphs()
{
    // The base is made anew: the application deletes the style it had when it takes this one.
    if (QStyle* base = QStyleFactory::create(style()->name()))
        setStyle(new TGlyphStyle(base));
}

bool TApplication::notify(QObject* receiver, QEvent* e)
{
    try {
        return QApplication::notify(receiver, e);
    } catch (const std::exception& failure) {
        showErrorMessage(failure.what());
    } catch (...) {
        showErrorMessage("Unexpected failure");
    }
    return false;
}

void TApplication::closeTransientWindows()
{
    // One per pass; a widget that is still in front after it was closed ends the loop.
    for (QWidget* last = nullptr;;) {
        QWidget* front = activePopupWidget();
        if (front == nullptr)
            front = activeModalWidget();
        if (front == nullptr || front == last)
            return;
        last = front;
        if (auto* dialog = qobject_cast<QDialog*>(front))
            dialog->done(QDialog::Rejected);   // a message box, too, whatever its buttons
        else
            front->close();
    }
}
