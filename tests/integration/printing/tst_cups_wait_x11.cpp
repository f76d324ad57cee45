// The wait for the print server on a real X server: while a call runs, the window still repaints
// and the user's clicks are held back, to arrive once the call is done.
#include "printing/cups_module_catalogue.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;

namespace {

class PaintCounter : public QWidget
{
public:
    using QWidget::QWidget;
    std::atomic<int> paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        ++paints;
    }
};

// Polls until `done` holds or a few seconds have passed.
bool pollFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 300 && !done(); ++i)
        std::this_thread::sleep_for(10ms);
    return done();
}

} // namespace

class TestCupsWaitX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run through CTest");
    }

    void windowRepaintsAndClicksWaitForTheCall()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *button = new QPushButton(QStringLiteral("Print"), &window);
        auto *surface = new PaintCounter(&window);
        surface->setMinimumSize(200, 100);
        layout->addWidget(button);
        layout->addWidget(surface);
        std::atomic<int> clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        window.move(50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(surface->paints > 0);
        const QPoint target = button->mapToGlobal(button->rect().center());

        bool clickWasHeld = false;
        bool repainted = false;
        const bool done = printing::waitForWork(10s, [&] {
            // A real click on the X server while the call runs.
            const QByteArray click = "xdotool mousemove " + QByteArray::number(target.x()) + ' ' +
                                     QByteArray::number(target.y()) + " click 1";
            if (std::system(click.constData()) != 0)
                return;
            std::this_thread::sleep_for(500ms);
            clickWasHeld = clicks == 0;
            const int before = surface->paints;
            QMetaObject::invokeMethod(
                surface, [surface] { surface->update(); }, Qt::QueuedConnection);
            repainted = pollFor([&] { return surface->paints > before; });
        });

        QVERIFY(done);
        QVERIFY2(clickWasHeld, "the click reached the window during the call");
        QVERIFY2(repainted, "the window did not repaint during the call");
        QCOMPARE(clicks.load(), 0);
        QTRY_COMPARE(clicks.load(), 1);
    }
};

QTEST_MAIN(TestCupsWaitX11)
#include "tst_cups_wait_x11.moc"
