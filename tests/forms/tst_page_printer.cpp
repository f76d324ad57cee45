/*
 * Checks printPageImage against a fake printer service. A child form built from kPage is printed,
 * and the PDF that each recorded job carries is inspected with poppler's command-line tools.
 * PdfFile writes the PDF bytes into a temporary folder. rasterise, embeddedImage and poppler each
 * run pdftoppm, pdfimages or another tool on that file, and dark and darkIn read pixels of the
 * rendered page. init gives every test a fresh FakeServices and FormsApp with the frame and the
 * "Page" form registered, and cleanup fails the test if any window is still open.
 */
#include "../support/fake_services.h"
#include "art/art.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/page_printer.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace forms;

namespace {

class Frame : public MdiFrame
{
public:
    explicit Frame(FormsApp &app) : MdiFrame(app, "Frame", {0, 0, 15000, 12000}, "Frame") {}
};

// Positions and sizes are in twips. At 15 twips to the pixel, Top runs along y 250 from x 100 to x
// 400, Block covers 20 by 20 pixels from (300, 300), and Art's 40 by 30 pixel box starts at (400,
// 300).
const ControlSpec kPage[] = {
    line("Top", 1500, 3750, 6000, 3750),
    line("Left", 1500, 3750, 1500, 9000),
    label("Hidden", {3000, 6000, 1500, 1500}, {.back = kBlack, .visible = false}),
    pictureBox("Block", {4500, 4500, 300, 300}, {.back = kBlack}),
    label("Words", {6000, 1500, 1500, 300}, {.text = "Fold here"}),
    pictureBox("Art", {6000, 4500, 600, 450}, {.picture = ":/art/cut_label.png"}),
};

class PageForm : public Form
{
public:
    explicit PageForm(FormsApp &app) : Form(app, "Page", Placement::Child, {0, 0, 9000, 10500}, "Page")
    {
        buildControls(kPage);
    }
};

// A printed job as a file poppler's tools can read, for as long as it lives.
struct PdfFile
{
    // The file is written when the object is built and is deleted with the folder when dir is
    // destroyed, so callers must read it while the PdfFile is in scope.
    explicit PdfFile(const QByteArray &pdf) : path(dir.filePath("job.pdf"))
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(pdf);
    }
    // dir must stay declared before path: members are built in declaration order, and path's
    // initialiser asks dir for a file name.
    QTemporaryDir dir;
    QString path;
};

// Renders page 1 of a PDF at 96 dpi: one pixel is 15 twips.
QImage rasterise(const QByteArray &pdf)
{
    // The temporary file lasts only until return, by which point the PNG has already been loaded
    // into memory.
    const PdfFile file(pdf);
    // -singlefile makes pdftoppm write page.png with no page-number suffix, which the next line
    // relies on; execute blocks until the tool exits.
    QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", file.path, file.dir.filePath("page")});
    return QImage(file.dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

bool dark(const QImage &img, int x, int y)
{
    // A grey level below 128 out of 255 counts as dark.
    return qGray(img.pixel(x, y)) < 128;
}

int darkIn(const QImage &img, const QRect &r)
{
    // Both edges are inclusive, as QRect's right and bottom are: QRect(403, 303, 18, 10) scans x
    // 403..420 and y 303..312.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += dark(img, x, y);
    return n;
}

// The first image a PDF carries, as stored in it.
QImage embeddedImage(const QByteArray &pdf)
{
    const PdfFile file(pdf);
    // -f 1 -l 1 limits extraction to page 1, and pdfimages numbers its outputs from img-000.
    QProcess::execute("pdfimages", {"-png", "-f", "1", "-l", "1", file.path, file.dir.filePath("img")});
    return QImage(file.dir.filePath("img-000.png")).convertToFormat(QImage::Format_RGB32);
}

// What a poppler tool says of a PDF.
QString poppler(const QString &tool, const QByteArray &pdf, const QStringList &args = {})
{
    const PdfFile file(pdf);
    QProcess p;
    // pdftotext takes an output file after the input, and "-" sends the text to standard output,
    // which is what gets read; the other tools get only the input path.
    p.start(tool, QStringList(args) << file.path << (tool == "pdftotext" ? QStringList{"-"} : QStringList{}));
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPagePrinter : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<FormsApp> app_;

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void init()
    {
        // A fresh set per test, so that jobs recorded by an earlier test are not counted here.
        fakes_ = testing::FakeServices();
        fakes_.printers->names = {"Alpha", "Beta"};
        // With this entry Beta is the default printer, which aHiddenFormPrintsAllTheSame checks
        // when no device is chosen.
        fakes_.printers->entry = "Beta,raw,cups";
        app_ = std::make_unique<FormsApp>(fakes_.services());
        app_->setFrameFactory([](FormsApp &a) { return new Frame(a); });
        app_->registerForm("Page", Form::Placement::Child, [](FormsApp &a) { return new PageForm(a); });
    }

    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    void printsVisibleControlsAtFifteenTwipsToThePixel()
    {
        Form *page = app_->form("Page");
        CurrentPrinter printer;
        printer.setDeviceName("Alpha");
        printer.setCopies(3);
        // The three copies are expected to travel as the job's copy count, not as three jobs:
        // exactly one job is recorded.
        const PrintOutcome outcome = printPageImage(*page, printer, *app_->services().printers);
        QVERIFY2(outcome.printed, qPrintable(outcome.error));
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QCOMPARE(fakes_.printers->jobs[0].printer, QString("Alpha"));
        QCOMPARE(fakes_.printers->jobs[0].copies, 3);

        const QImage img = rasterise(fakes_.printers->jobs[0].pdf);
        // Letter is 8.5 by 11 inches, and 8.5 × 96 = 816 and 11 × 96 = 1056 pixels.
        QCOMPARE(img.size(), QSize(816, 1056)); // Letter at 96 dpi
        // The top line at 3750 twips (y 250), from x 1500 (100).
        QVERIFY(dark(img, 200, 250));
        // Pixels two rows above and below are light, so the line at x 200 is at most three pixels
        // thick.
        QVERIFY(!dark(img, 200, 248));
        QVERIFY(!dark(img, 200, 252));
        QVERIFY(dark(img, 100, 400)); // the left line
        QVERIFY(dark(img, 310, 310)); // the picture box, 20 x 20 pixels at 300, 300
        // x 325 lies past the box's last column, 300 + 20 − 1 = 319.
        QVERIFY(!dark(img, 325, 310));
        // The hidden label would cover x 200..299 and y 400..499 (3000 and 6000 twips, 1500 wide),
        // so (250, 450) would be dark if it printed.
        QVERIFY(!dark(img, 250, 450)); // the hidden label prints nothing
        // Text stays text, and the one picture is the only image, at its own size.
        QCOMPARE(poppler("pdftotext", fakes_.printers->jobs[0].pdf).simplified(), QString("Fold here"));
        // pdfimages -list prints two header lines before one line per image, hence mid(2).
        const QStringList images = poppler("pdfimages", fakes_.printers->jobs[0].pdf, {"-list"})
                                       .split('\n', Qt::SkipEmptyParts)
                                       .mid(2);
        QCOMPARE(images.size(), 1);
        const QStringList image = images[0].split(' ', Qt::SkipEmptyParts);
        // Columns 3 and 4 are width and height: the picture is stored at its own 29 by 19 pixels,
        // not scaled to the 40 by 30 pixel box.
        QCOMPARE(image.mid(3, 2), QStringList({"29", "19"}));
        QCOMPARE(image.at(8), QString("image")); // stored as it is, not as JPEG
        // The page carries the picture exactly as it is, pixel for pixel.
        QCOMPARE(embeddedImage(fakes_.printers->jobs[0].pdf),
                 QImage(":/art/cut_label.png").convertToFormat(QImage::Format_RGB32));
        // The word "Cut" fills x 3..20, y 3..12 of its picture, which starts at the box's corner
        // (to within the one pixel that rasterising the PDF may smear).
        QVERIFY(darkIn(img, QRect(403, 303, 18, 10)) > 20);
        // The outer rectangle reaches five pixels beyond each side of the 29 by 19 picture at
        // (400, 300). The inner one is the word with one pixel of slack. Equal counts mean every
        // dark pixel around the picture lies on the word, so the picture is neither shifted nor
        // scaled.
        QCOMPARE(darkIn(img, QRect(395, 295, 39, 29)), darkIn(img, QRect(402, 302, 20, 12)));
    }

    void aHiddenFormPrintsAllTheSame()
    {
        Form *page = app_->form("Page");
        // The form is hidden before printing, yet its top line must still appear on the page.
        app_->hide("Page");
        CurrentPrinter printer;
        const PrintOutcome outcome = printPageImage(*page, printer, *app_->services().printers);
        QVERIFY2(outcome.printed, qPrintable(outcome.error));
        // No device name was set, so the job goes to the default printer.
        QCOMPARE(fakes_.printers->jobs[0].printer, QString("Beta")); // the default until chosen
        QVERIFY(dark(rasterise(fakes_.printers->jobs[0].pdf), 200, 250));
    }

    void failuresAreReportedAndNothingIsSent_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("expected");
        // Gamma is not among the fake's printer names.
        QTest::newRow("printer gone") << "Gamma"
                                      << "Beta,,,"
                                      << ""
                                      << "\"Gamma\" is not available";
        QTest::newRow("no default printer") << ""
                                            << ",,,"
                                            << ""
                                            << "no default printer";
        // The fake is given a refusal text, and the reported error must contain it.
        QTest::newRow("job refused") << "Alpha"
                                     << "Beta,,,"
                                     << "printer stopped"
                                     << "printer stopped";
    }

    void failuresAreReportedAndNothingIsSent()
    {
        QFETCH(QString, device);
        QFETCH(QString, entry);
        QFETCH(QString, refusal);
        QFETCH(QString, expected);
        fakes_.printers->entry = entry;
        fakes_.printers->refusal = refusal;
        CurrentPrinter printer;
        printer.setDeviceName(device);
        const PrintOutcome outcome = printPageImage(*app_->form("Page"), printer, *app_->services().printers);
        QVERIFY(!outcome.printed);
        QVERIFY2(outcome.error.contains(expected), qPrintable(outcome.error));
        // In every row the failure comes before any job is recorded.
        QVERIFY(fakes_.printers->jobs.isEmpty());
    }
};

QTEST_MAIN(TestPagePrinter)
#include "tst_page_printer.moc"
