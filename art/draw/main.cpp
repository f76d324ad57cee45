// Draws every picture of the program into the folder given as the only argument.
// The pictures are committed; run this (target regen-art) only when a drawing changes.

#include "icons.h"
#include "illustrations.h"
#include "page_art.h"
#include "pixels.h"
#include "word_art.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <functional>

namespace {

struct Picture
{
    const char *file;
    std::function<QImage()> draw;
    bool paletted = false; // stored with a colour table of at most 256 colours
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s IMAGE_FOLDER\n", argv[0]);
        return 2;
    }
    using namespace art;
    const Picture pictures[] = {
        {"shaded_page.png", [] { return pageImage(shadedPageGrid()); }},
        {"unshaded_page.png", [] { return pageImage(unshadedPageGrid()); }},
        {"cut_label.png", cutLabel},
        {"cut_label_turned.png", cutLabelTurned},
        {"test_print_front.png", testPrintFront},
        {"test_print_back.png", testPrintBack},
        {"print_example_shaded_front.png", [] { return printExampleShaded(false); }},
        {"print_example_shaded_back.png", [] { return printExampleShaded(true); }},
        {"print_example_unshaded_front.png", [] { return printExampleUnshaded(false); }},
        {"print_example_unshaded_back.png", [] { return printExampleUnshaded(true); }},
        {"assembly_shaded.png",
         [] { return assemblyIllustration(shadedPageGrid(), QSize(174, 145), QSize(130, 135)); }},
        {"assembly_unshaded.png",
         [] { return assemblyIllustration(unshadedPageGrid(), QSize(166, 135), QSize(129, 135)); }},
        {"finished_booklet.png", finishedBookletIllustration},
        {"register_icon.png", registerIcon},
        {"cover_icon.png", coverIcon},
        {"printer_icon.png", printerIcon, true},
        {"printer_folder_icon.png", printerFolderIcon, true},
    };
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const Picture &picture : pictures) {
        // Every picture has few colours: a colour table keeps it small and quick to read at start-up.
        const QImage image = paletted(picture.draw());
        const QString path = folder.filePath(QString::fromLatin1(picture.file));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
