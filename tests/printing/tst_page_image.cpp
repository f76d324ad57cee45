// The page image: a form drawn onto the printer's own sheet at 1440 twips to the inch from the
// top-left corner of the printable area, read back from the PDF with poppler's tools.
#include "../support/fake_services.h"
#include "../support/printed_page.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "printing/page_image.h"

#include <QImage>
#include <QPageLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace forms;
using namespace printed_page;

namespace {

class Frame : public MdiFrame
{
public:
    explicit Frame(FormsApp &app) : MdiFrame(app, "Frame", {0, 0, 15000, 12000}, "Frame") {}
};

// 800 x 1100 pixels. Marks far apart: cut lines 100 and 900 pixels down and 100 and 700 across, a
// black block at the very corner of the client area, one more line 1000 pixels down and one the
// whole width 450 pixels down, which the printable area of a sheet may cut off. Beyond the right edge (x 800)
// lie a button, a picture box and a label, as a page form places its print request marker there.
const ControlSpec kPage[] = {
    pictureBox("Corner", {0, 0, 300, 300}, {.back = kBlack}),
    line("TopCut", 1500, 1500, 10500, 1500),
    line("BottomCut", 1500, 13500, 10500, 13500),
    line("LeftCut", 1500, 1500, 1500, 13500),
    line("RightCut", 10500, 1500, 10500, 13500),
    line("Low", 1500, 15000, 10500, 15000),
    line("Wide", 0, 6750, 12000, 6750),
    label("Hidden", {3000, 6000, 1500, 1500}, {.back = kBlack, .visible = false}),
    pictureBox("Block", {4500, 4500, 300, 300}, {.back = kBlack}),
    label("Words", {6000, 2250, 1500, 300}, {.text = "Fold here"}),
    pictureBox("Art", {6000, 4500, 600, 450}, {.picture = ":/art/cut_label.png"}),
    button("Command1", {12300, 3360, 420, 345}),
    pictureBox("Outside", {12300, 4500, 600, 450}, {.picture = ":/art/cut_label.png"}),
    label("Far", {12300, 6000, 2000, 300}, {.text = "Beyond the edge"}),
};

class PageForm : public Form
{
public:
    explicit PageForm(FormsApp &app) : Form(app, "Page", Placement::Child, {0, 0, 12000, 16500}, "Page")
    {
        buildControls(kPage);
    }
};

// The first image a PDF carries, as stored in it.
QImage embeddedImage(const QByteArray &pdf)
{
    const PdfFile file(pdf);
    QProcess::execute("pdfimages", {"-png", "-f", "1", "-l", "1", file.path, file.dir.filePath("img")});
    return QImage(file.dir.filePath("img-000.png")).convertToFormat(QImage::Format_RGB32);
}

QString textOf(const QByteArray &pdf)
{
    return poppler("pdftotext", {PdfFile(pdf).path, "-"});
}

QStringList imagesOf(const QByteArray &pdf)
{
    return imageRows(PdfFile(pdf).path);
}

QPageLayout sheet(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, const QMarginsF &points)
{
    return QPageLayout(QPageSize(size), orientation, points, QPageLayout::Point);
}

} // namespace

class TestPageImage : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<FormsApp> app_;

    Form *page() { return app_->form("Page"); }

    QByteArray imageOn(const QPageLayout &layout)
    {
        const Result<QByteArray> pdf = printing::pageImage(*page(), layout);
        if (!pdf)
            qFatal("no page image: %s", qPrintable(pdf.error()));
        return *pdf;
    }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void init()
    {
        fakes_ = testing::FakeServices();
        fakes_.printers->names = {"Alpha", "Beta"};
        fakes_.printers->entry = "Beta,raw,cups";
        app_ = std::make_unique<FormsApp>(fakes_.services());
        app_->setFrameFactory([](FormsApp &a) { return new Frame(a); });
        app_->registerForm("Page", Form::Placement::Child, [](FormsApp &a) { return new PageForm(a); });
    }

    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    // Margins are left, top, right, bottom in points (72 to the inch, 96 pixels to 72 points).
    void marksLandOneToOneFromThePrintableArea_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<QSize>("sheetPx");
        QTest::addColumn<QPoint>("originPx");
        QTest::addColumn<bool>("lowLineOnSheet");
        QTest::addColumn<bool>("bottomCutOnSheet");
        QTest::newRow("Letter, margins 1/4, 1/2, 0.3 and 0.4 inch")
            << sheet(QPageSize::Letter, QPageLayout::Portrait, {18, 36, 21.6, 28.8}) << QSize(816, 1056)
            << QPoint(24, 48) << false << true;
        QTest::newRow("A4, margins 12, 24, 9 and 15 points")
            << sheet(QPageSize::A4, QPageLayout::Portrait, {12, 24, 9, 15}) << QSize(794, 1123)
            << QPoint(16, 32) << true << true;
        QTest::newRow("A4 landscape, margins 12, 24, 9 and 15 points")
            << sheet(QPageSize::A4, QPageLayout::Landscape, {12, 24, 9, 15}) << QSize(1123, 794)
            << QPoint(16, 32) << false << false;
        QTest::newRow("Letter without margins") << sheet(QPageSize::Letter, QPageLayout::Portrait, {})
                                                << QSize(816, 1056) << QPoint(0, 0) << true << true;
    }

    void marksLandOneToOneFromThePrintableArea()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(QSize, sheetPx);
        QFETCH(QPoint, originPx);
        QFETCH(bool, lowLineOnSheet);
        QFETCH(bool, bottomCutOnSheet);
        const QImage img = rasterise(imageOn(layout));
        QCOMPARE(img.size(), sheetPx);
        const int x0 = originPx.x();
        const int y0 = originPx.y();
        const QRect printable = layout.paintRectPixels(96);

        // The client area's corner lies on the printable area's corner.
        QVERIFY(dark(img, x0, y0));
        QVERIFY(dark(img, x0 + 19, y0 + 19));
        if (x0 > 0 && y0 > 0)
            QVERIFY(!dark(img, x0 - 1, y0 - 1));

        // Cut lines 1500 and 13500 twips down, 1500 and 10500 across: 800 and 600 pixels apart.
        auto near = [](int found, int expected) { return found >= 0 && qAbs(found - expected) <= 1; };
        const int top = firstDarkRow(img, x0 + 400, y0 + 50, y0 + 150);
        QVERIFY2(near(top, y0 + 100), qPrintable(QString::number(top)));
        const int left = firstDarkColumn(img, y0 + 500, x0 + 50, x0 + 150);
        QVERIFY2(near(left, x0 + 100), qPrintable(QString::number(left)));
        const int right = firstDarkColumn(img, y0 + 500, x0 + 650, x0 + 750);
        QVERIFY2(near(right, x0 + 700), qPrintable(QString::number(right)));
        const int bottom = firstDarkRow(img, x0 + 400, y0 + 850, qMin(y0 + 950, img.height() - 1));
        if (bottomCutOnSheet)
            QVERIFY2(near(bottom, y0 + 900), qPrintable(QString::number(bottom)));
        else
            QCOMPARE(bottom, -1);
        const int low = firstDarkRow(img, x0 + 400, y0 + 960, img.height() - 1);
        if (lowLineOnSheet)
            QVERIFY2(near(low, y0 + 1000), qPrintable(QString::number(low)));
        else
            QCOMPARE(low, -1);

        // Nothing lands in the margins: what falls outside the printable area is cut off.
        const QRect sheetRect(QPoint(), sheetPx);
        for (const QRect &margin :
             {QRect(0, 0, sheetPx.width(), printable.top()), QRect(0, 0, printable.left(), sheetPx.height()),
              QRect(printable.right() + 1, 0, sheetPx.width(), sheetPx.height()),
              QRect(0, printable.bottom() + 1, sheetPx.width(), sheetPx.height())})
            QCOMPARE(darkIn(img, margin.intersected(sheetRect)), 0);
    }

    void linesTextAndPicturesStayAsTheyAre()
    {
        const QByteArray pdf = imageOn(sheet(QPageSize::Letter, QPageLayout::Portrait, {}));
        const QImage img = rasterise(pdf);
        QVERIFY(dark(img, 310, 310)); // the picture box, 20 x 20 pixels at 300, 300
        QVERIFY(!dark(img, 325, 310));
        QVERIFY(!dark(img, 250, 420)); // the hidden label prints nothing
        // Text stays text, and the one picture on the form is the only image, at its own size.
        QCOMPARE(textOf(pdf).simplified(), QString("Fold here"));
        const QStringList images = imagesOf(pdf);
        QCOMPARE(images.size(), 1);
        const QStringList image = images[0].split(' ', Qt::SkipEmptyParts);
        QCOMPARE(image.mid(3, 2), QStringList({"29", "19"}));
        QCOMPARE(image.at(8), QString("image")); // stored as it is, not as JPEG
        // The page carries the picture exactly as it is, pixel for pixel.
        QCOMPARE(embeddedImage(pdf), QImage(":/art/cut_label.png").convertToFormat(QImage::Format_RGB32));
        // The word "Cut" fills x 3..20, y 3..12 of its picture, which starts at the box's corner
        // (to within the one pixel that rasterising the PDF may smear).
        QVERIFY(darkIn(img, QRect(403, 303, 18, 10)) > 20);
        QCOMPARE(darkIn(img, QRect(395, 295, 39, 29)), darkIn(img, QRect(402, 302, 20, 12)));
    }

    void controlsBeyondTheClientAreaAreNotInTheJob()
    {
        // A sheet wide enough that only the client area's edge, not the paper, leaves them out.
        const QByteArray pdf = imageOn(sheet(QPageSize::A3, QPageLayout::Portrait, {}));
        QCOMPARE(imagesOf(pdf).size(), 1); // the picture inside; no button bevel, no outside picture
        QVERIFY(!textOf(pdf).contains("Beyond"));
        const QImage img = rasterise(pdf);
        QCOMPARE(darkIn(img, QRect(800, 0, img.width() - 800, img.height())), 0);
    }

    void aHiddenFormPrintsAllTheSame()
    {
        page();
        app_->hide("Page");
        const QImage img = rasterise(imageOn(sheet(QPageSize::A4, QPageLayout::Portrait, {})));
        QVERIFY(dark(img, 400, 100));
        QVERIFY(dark(img, 0, 0));
    }

    void theJobIsBuiltWithoutTheTemporaryFolder()
    {
        // A temporary folder that cannot take a byte (full, or gone) must not cut the job short.
        const QByteArray normal = imageOn(fakes_.printers->sheet);
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", "/nonexistent/tallyver-tmp");
        const Result<> printed = printing::printPageImage(*page(), "Alpha", 1, *fakes_.printers);
        qputenv("TMPDIR", saved);
        QVERIFY2(printed.ok(), qPrintable(printed.error()));
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QCOMPARE(fakes_.printers->jobs[0].pdf.size(), normal.size());
        QCOMPARE(rasterise(fakes_.printers->jobs[0].pdf).size(), QSize(816, 1056));
    }

    void anUnusableSheetIsReported()
    {
        const Result<QByteArray> pdf = printing::pageImage(*page(), QPageLayout());
        QVERIFY(!pdf);
        QCOMPARE(pdf.error(), QString("The page could not be prepared for printing."));
    }

    void printingAFormSendsOneJobOnThePrintersOwnSheet()
    {
        fakes_.printers->sheet = sheet(QPageSize::A4, QPageLayout::Portrait, {12, 24, 9, 15});
        const Result<> printed = printing::printPageImage(*page(), "Alpha", 3, *fakes_.printers);
        QVERIFY2(printed.ok(), qPrintable(printed.error()));
        QCOMPARE(fakes_.printers->paperQueries, QStringList{"Alpha"});
        QCOMPARE(fakes_.printers->listQueries, 0);
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        const testing::SubmittedJob &job = fakes_.printers->jobs[0];
        QCOMPARE(job.printer, QString("Alpha"));
        QCOMPARE(job.copies, 3);
        QCOMPARE(job.title, QString("Page"));
        const QImage img = rasterise(job.pdf);
        QCOMPARE(img.size(), QSize(794, 1123));
        QVERIFY(dark(img, 16, 32));
    }

    void aFailedPaperOrJobIsReportedAndNothingIsSent_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("paperFailure");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("reason");
        QTest::newRow("printer gone") << "Gamma"
                                      << ""
                                      << ""
                                      << "The printer \"Gamma\" is no longer installed.";
        QTest::newRow("server silent") << "Alpha"
                                       << "The print server does not answer."
                                       << ""
                                       << "The print server does not answer.";
        QTest::newRow("job refused") << "Alpha"
                                     << ""
                                     << "The printer \"Alpha\" did not take the job: printer stopped."
                                     << "The printer \"Alpha\" did not take the job: printer stopped.";
    }

    void aFailedPaperOrJobIsReportedAndNothingIsSent()
    {
        QFETCH(QString, printer);
        QFETCH(QString, paperFailure);
        QFETCH(QString, refusal);
        QFETCH(QString, reason);
        fakes_.printers->paperFailure = paperFailure;
        fakes_.printers->refusal = refusal;
        const Result<> printed = printing::printPageImage(*page(), printer, 1, *fakes_.printers);
        QVERIFY(!printed);
        QCOMPARE(printed.error(), reason);
        QVERIFY(fakes_.printers->jobs.isEmpty());
    }
};

QTEST_MAIN(TestPageImage)
#include "tst_page_image.moc"
