#include "printing/printer_selection_dialog.h"

#include "forms/forms_app.h"
#include "forms/list_view.h"
#include "forms/mdi_frame.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "printing/default_printer.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QShowEvent>

#include <cstdlib>

using namespace forms;

namespace {

// The light grey of a button face: the dialog's own colour, which its label is painted in too.
constexpr std::uint32_t kDialogFace = 0xF0F0F0;

const ControlSpec kControls[] = {
    listView("PrinterList", {240, 360, 6855, 1575}),
    groupFrame("Frame1", {120, 120, 7095, 1950}, {.text = "Select Printer"}),
    label("Label1", {135, 2220, 1260, 195},
          {.text = "Number of Copies", .back = kDialogFace, .autoSize = true}),
    textBox("NoCopies", {1440, 2175, 615, 315},
            {.text = "1", .align = Align::Right, .border = Border::Sunken, .locked = true}),
    vscroll("VScroll1", {2100, 2175, 315, 315}, {.min = -32767, .max = -1, .value = -1}),
    button("cmdPrint", {4260, 2160, 1455, 375}, {.text = "Print"}),
    button("cmdCancel", {5745, 2160, 1455, 375}, {.text = "Cancel"}),
};

// ImageList1, the large icons of PrinterList: image 1 is the printer folder, image 2 the printer.
constexpr const char *kImageList1[] = {":/art/printer_folder_icon.png", ":/art/printer_icon.png"};
constexpr int kPrinterImage = 2;

const QString kNoPrinterText = QStringLiteral("No Printers Are  Installed!\r\n\r\n"
                                              "You must install at least one printer before you can print!");
const QString kNoPrinterTitle = QStringLiteral("No Printer Available!");

} // namespace

PrinterSelection4::PrinterSelection4(FormsApp &formsApp, printing::PrintOrder order)
    : Form(formsApp, QString::fromLatin1(kName), Placement::TopLevel, {0, 0, 7335, 2625},
           QStringLiteral("Printer Selection Quillmere")),
      controls_(buildAndBind()), order_(std::move(order))
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kDialogFace));
    setPalette(pal);
    setWindowIcon(QIcon(QStringLiteral(":/art/printer_icon.png")));
    controls_.printerList.setLargeImages(kImageList1);

    // The scroll bar runs from -32767 (top) to -1: its up arrow adds a copy.
    connect(&controls_.vScroll1, &ScrollBarControl::changed, this,
            [this] { controls_.noCopies.setText(QString::number(std::abs(controls_.vScroll1.value()))); });
    connect(&controls_.cmdPrint, &CommandButton::clicked, this,
            [this] { printing::dispatchPrint(*this, order_); });
    connect(&controls_.cmdCancel, &CommandButton::clicked, this, &PrinterSelection4::unloadForm);
}

PrinterSelection4::Controls PrinterSelection4::buildAndBind()
{
    buildControls(kControls);
    return {bind<ListViewControl>("PrinterList"), bind<TextBox>("NoCopies"),
            bind<ScrollBarControl>("VScroll1"), bind<CommandButton>("cmdPrint"),
            bind<CommandButton>("cmdCancel")};
}

void PrinterSelection4::onLoad()
{
    // One query of the print server per opening: the list stays as it was taken.
    forms::Result<forms::PrinterList> installed = app().services().printers->printers();
    if (!installed) {
        // The request stays pending, as when no printer is installed.
        app().messageBox(installed.error(), MessageIcon::Stop, kNoPrinterTitle);
        unloadForm();
        return;
    }
    installed_ = std::move(installed).value();
    if (installed_.names.isEmpty()) {
        app().messageBox(kNoPrinterText, MessageIcon::Stop, kNoPrinterTitle);
        unloadForm();
        return;
    }
    const QString defaultName = printing::deviceNameOfEntry(installed_.defaultEntry);
    for (int index = 0; index < installed_.names.size(); ++index)
        addPrinterItem(index, installed_.names.at(index), installed_.names.at(index) == defaultName);
}

// One row per printer: its position is its collection index + 1 and its key the device name
// followed by the index.
void PrinterSelection4::addPrinterItem(int index, const QString &deviceName, bool isDefault)
{
    controls_.printerList.addItem(index + 1, deviceName + QString::number(index), deviceName, kPrinterImage);
    if (isDefault)
        controls_.printerList.selectItem(index + 1);
}

QString PrinterSelection4::selectedRowText() const
{
    const int position = selectedRowPosition();
    return position > 0 ? controls_.printerList.itemText(position) : QString();
}

int PrinterSelection4::selectedRowPosition() const
{
    return controls_.printerList.selectedPosition();
}

QString PrinterSelection4::copiesText() const
{
    return controls_.noCopies.text();
}

void PrinterSelection4::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        centreOnFrame();
    Form::showEvent(event);
}

void PrinterSelection4::centreOnFrame()
{
    // It opens without an owner; the frame is where the user is working.
    QRect anchor;
    if (MdiFrame *frame = app().loadedFrame(); frame && frame->isVisible())
        anchor = frame->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        anchor = screen->availableGeometry();
    else
        return;
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(anchor.center());
    move(placed.topLeft());
}
