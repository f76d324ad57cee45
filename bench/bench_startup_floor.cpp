// The floor of the start-up benchmark: a bare Qt Widgets program, linked with nothing else, that
// opens a frame window of the program's size with a scroll area and one empty child of the page's
// size, and reports once that child's first paint is on the screen (see startup_probe.h).
#include "startup_probe.h"

#include <QApplication>
#include <QMainWindow>
#include <QScrollArea>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QMainWindow frame;
    auto *scroll = new QScrollArea(&frame);
    auto *client = new QWidget;
    client->resize(1394, 1030);
    auto *child = new QWidget(client);
    child->setGeometry(-3, 20, 1394, 972);
    child->setAutoFillBackground(true);
    scroll->setWidget(client);
    frame.setCentralWidget(scroll);
    // The frame's size on a 1280 x 1024 screen.
    frame.move(5, 30);
    frame.resize(1227, 873);
    bench::FirstPaintOnScreen probe([] {
        bench::report(bench::monotonicNs(), 0);
        QCoreApplication::quit();
    });
    child->installEventFilter(&probe);
    frame.show();
    return QApplication::exec();
}
