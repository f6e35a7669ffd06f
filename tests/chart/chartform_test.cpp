// The chart window's own actions, through their real dialogs: Save chart as (a file, then a width)
// and Copy chart.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include <gtest/gtest.h>

#include "chart/chartform.h"
#include "chart/psychart.h"
#include "core/psyengine.h"

namespace {

class ChartFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TChartForm>();
        form->resize(900, 640);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TChartInput in;
        callSetState(in.state, 101.325, 25.0, 17.0, TStateMode::DbWb);
        form->chart()->setInput(in);
    }

    // Answers the modal dialogs as they come up: the file dialog with Path, the width with Width.
    void answerDialogs(const QString& path, int width)
    {
        QObject::connect(&answerer, &QTimer::timeout, [this, path, width] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                if (++fileAnswers > 100) {
                    files->reject();   // failsafe: the answer never took, the test must not hang
                    return;
                }
                // The name field may have the focus, where selectFile would not write.
                if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(path);
                else
                    files->selectFile(path);
                QMetaObject::invokeMethod(files, "accept");
            } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                input->setIntValue(width);
                ++widthsAsked;
                QMetaObject::invokeMethod(input, "accept");
            } else if (modal != nullptr && ++strangers > 100) {
                modal->close();   // failsafe: something else is up, the test must not hang
            }
        });
        answerer.start(20);
    }

    std::unique_ptr<TChartForm> form;
    QTimer answerer;
    int widthsAsked = 0;
    int strangers = 0;
    int fileAnswers = 0;
};

TEST_F(ChartFormTest, SaveChartAsWritesTheAskedWidthAtTheWindowsAspect)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.png");
    answerDialogs(path, 1500);
    form->saveAction()->trigger();
    EXPECT_EQ(widthsAsked, 1);
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1500);
    const double aspect = static_cast<double>(form->chart()->height()) / form->chart()->width();
    EXPECT_NEAR(image.height(), 1500 * aspect, 1.0);
}

TEST_F(ChartFormTest, CopyChartPutsTheChartOnTheClipboard)
{
    QGuiApplication::clipboard()->clear();
    form->copyAction()->trigger();
    const QImage image = QGuiApplication::clipboard()->image();
    EXPECT_EQ(image.size(), form->chart()->size());
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), form->chart()->grab().toImage().convertToFormat(QImage::Format_ARGB32));
}

} // namespace
