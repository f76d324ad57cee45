#include "printing/cups_printer_catalogue.h"

#include "printing/cups_failures.h"

#include <QDeadlineTimer>
#include <QPageSize>
#include <QSize>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace printing {

namespace {

// How often a request that waits for the server looks at its call's deadline.
constexpr double kWaitStepSeconds = 0.25;

// Bytes of the document handed to CUPS per write.
constexpr qsizetype kChunkBytes = 64 * 1024;

// CUPS gives paper sizes and margins in hundredths of a millimetre.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

// One call's connection to the server and its deadline. CUPS asks the timeout callback whenever
// a request has waited a step for the server; once the deadline has passed, the callback gives
// up and the request fails.
class Connection
{
public:
    explicit Connection(std::chrono::milliseconds bound) : deadline_(bound) {}
    ~Connection()
    {
        if (http_)
            httpClose(http_);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Connects to the server; the reason when it cannot be reached or does not answer.
    std::optional<QString> open()
    {
        const int msec = int(std::max<qint64>(1, deadline_.remainingTime()));
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, nullptr);
        if (!http_) {
            // A refused connection fails at once; only a connection that never completes runs out
            // of time, and CUPS then reports the timeout's own error text.
            const bool timedOut =
                deadline_.hasExpired() || std::strcmp(cupsLastErrorString(), std::strerror(ETIMEDOUT)) == 0;
            return timedOut ? serverSilent() : serverUnreachable();
        }
        httpSetTimeout(http_, kWaitStepSeconds, &Connection::keepWaiting, this);
        return std::nullopt;
    }

    http_t *http() const { return http_; }
    bool hasTimeLeft() const { return !gaveUp_ && !deadline_.hasExpired(); }

    // Why the request that just failed failed, when it was not the server's own answer: no
    // answer in time, or a connection that broke.
    std::optional<QString> connectionFailure() const
    {
        if (!hasTimeLeft())
            return serverSilent();
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return serverUnreachable();
        return std::nullopt;
    }

private:
    static int keepWaiting(http_t *, void *data)
    {
        auto *self = static_cast<Connection *>(data);
        if (self->deadline_.hasExpired()) {
            self->gaveUp_ = true;
            return 0;
        }
        return 1;
    }

    QDeadlineTimer deadline_;
    http_t *http_ = nullptr;
    bool gaveUp_ = false;
};

QString lastServerText()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool failed(ipp_status_t status)
{
    return status > IPP_STATUS_OK_CONFLICTING;
}

// A destination of the server, as CUPS hands it out, freed when done.
struct Destination
{
    cups_dest_t *dest = nullptr;
    cups_dinfo_t *info = nullptr;

    Destination() = default;
    Destination(const Destination &) = delete;
    Destination &operator=(const Destination &) = delete;
    ~Destination()
    {
        cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
    }
};

// Looks a printer and its capabilities up; the reason when that fails. `otherwise` words a refusal
// of the server that is neither a lost connection nor a missing printer. The printer is found in
// the server's list rather than by cupsGetNamedDest, which looks for a printer it cannot get
// from the server on the network as well, over connections of its own that would not keep to
// this call's deadline.
template <class Otherwise>
std::optional<QString> lookUp(const Connection &connection, const QString &printer, Destination &out,
                              Otherwise otherwise)
{
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.http(), &dests);
    if (const cups_dest_t *found = cupsGetDest(printer.toUtf8().constData(), nullptr, count, dests))
        cupsCopyDest(const_cast<cups_dest_t *>(found), 0, &out.dest);
    cupsFreeDests(count, dests);
    if (!out.dest) {
        if (std::optional<QString> lost = connection.connectionFailure())
            return lost;
        return printerGone(printer);
    }
    out.info = cupsCopyDestInfo(connection.http(), out.dest);
    if (out.info)
        return std::nullopt;
    if (std::optional<QString> lost = connection.connectionFailure())
        return lost;
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return printerGone(printer);
    return otherwise(lastServerText());
}

// The paper CUPS names, matched to a standard size where it is one to the point.
QPageSize pageSizeOf(const cups_size_t &size)
{
    const QSize points(qRound(size.width * kPointsPerHundredthMm),
                       qRound(size.length * kPointsPerHundredthMm));
    const QPageSize standard(points, QString(), QPageSize::ExactMatch);
    if (standard.id() != QPageSize::Custom)
        return standard;
    return QPageSize(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

// The orientation the printer prints in by default ("orientation-requested": 4 is landscape, 5
// reverse landscape), from the user's or the server's options for it, else its attributes.
int orientationOf(const Connection &connection, const Destination &printer)
{
    if (const char *option =
            cupsGetOption("orientation-requested", printer.dest->num_options, printer.dest->options))
        return std::atoi(option);
    ipp_attribute_t *attribute =
        cupsFindDestDefault(connection.http(), printer.dest, printer.info, "orientation-requested");
    return attribute && ippGetValueTag(attribute) == IPP_TAG_ENUM ? ippGetInteger(attribute, 0) : 0;
}

// The sheet in the orientation the printer prints, its margins the printable area. CUPS gives the
// margins of the sheet held upright; a landscape page is the sheet turned a quarter, so its edges
// take the margins of the sheet's edges that the turn brings there.
QPageLayout layoutOf(const QPageSize &sheet, const QMarginsF &upright, int orientation)
{
    switch (orientation) {
    case IPP_ORIENT_LANDSCAPE: // turned counter-clockwise: the page's top is the sheet's left edge
        return QPageLayout(sheet, QPageLayout::Landscape,
                           QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right()),
                           QPageLayout::Point);
    case IPP_ORIENT_REVERSE_LANDSCAPE: // turned clockwise: the page's top is the sheet's right edge
        return QPageLayout(sheet, QPageLayout::Landscape,
                           QMarginsF(upright.top(), upright.right(), upright.bottom(), upright.left()),
                           QPageLayout::Point);
    default:
        return QPageLayout(sheet, QPageLayout::Portrait, upright, QPageLayout::Point);
    }
}

} // namespace

CupsPrinterCatalogue::CupsPrinterCatalogue(std::chrono::milliseconds bound) : bound_(bound) {}

forms::Result<forms::PrinterList> CupsPrinterCatalogue::printers()
{
    Connection connection(bound_);
    if (std::optional<QString> failure = connection.open())
        return forms::Failure{*failure};

    // The destinations as the CUPS clients see them, the default chosen as they choose it: the
    // user's lpoptions first, then the server's default.
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.http(), &dests);
    if (count == 0) {
        if (std::optional<QString> lost = connection.connectionFailure())
            return forms::Failure{*lost};
        // A server without printers answers "not found".
        if (failed(cupsLastError()) && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            return forms::Failure{listRefused(lastServerText())};
    }

    forms::PrinterList list;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t &dest = dests[i];
        const QString name = QString::fromUtf8(dest.name);
        // Instances (lpoptions' "printer/instance") are settings of a printer, not printers.
        if (!dest.instance)
            list.names.append(name);
        if (dest.is_default) {
            QString model =
                QString::fromUtf8(cupsGetOption("printer-make-and-model", dest.num_options, dest.options));
            list.defaultEntry =
                name + QLatin1Char(',') + model.remove(QLatin1Char(',')) + QStringLiteral(",cups");
        }
    }
    cupsFreeDests(count, dests);
    return list;
}

forms::Result<QPageLayout> CupsPrinterCatalogue::paper(const QString &printer)
{
    Connection connection(bound_);
    if (std::optional<QString> failure = connection.open())
        return forms::Failure{*failure};
    Destination dest;
    if (std::optional<QString> failure = lookUp(
            connection, printer, dest, [&](const QString &text) { return paperUnknown(printer, text); }))
        return forms::Failure{*failure};

    // The queue's default paper with its printable area: the user's choice for the queue (its
    // "media" option) or else the printer's own default. CUPS itself would fall back to US Letter
    // where the destination names no media, so the printer's default is named for it. A raw queue
    // names no paper: it prints whatever it is sent, so the page is A4 to its edges.
    if (!cupsGetOption("media", dest.dest->num_options, dest.dest->options)) {
        ipp_attribute_t *media = cupsFindDestDefault(connection.http(), dest.dest, dest.info, "media");
        if (const char *name = media ? ippGetString(media, 0, nullptr) : nullptr)
            dest.dest->num_options =
                cupsAddOption("media", name, dest.dest->num_options, &dest.dest->options);
    }
    cups_size_t size{};
    QPageSize sheet(QPageSize::A4);
    QMarginsF margins;
    if (cupsGetDestMediaDefault(connection.http(), dest.dest, dest.info, CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
        sheet = pageSizeOf(size);
        margins = QMarginsF(size.left, size.top, size.right, size.bottom) * kPointsPerHundredthMm;
    } else if (std::optional<QString> lost = connection.connectionFailure()) {
        return forms::Failure{*lost};
    }
    return layoutOf(sheet, margins, orientationOf(connection, dest));
}

forms::Result<> CupsPrinterCatalogue::submit(const QString &printer, const QByteArray &pdf,
                                             const QString &title, int copies)
{
    Connection connection(bound_);
    if (std::optional<QString> failure = connection.open())
        return forms::Failure{*failure};
    Destination dest;
    if (std::optional<QString> failure =
            lookUp(connection, printer, dest, [&](const QString &text) { return jobRefused(printer, text); }))
        return forms::Failure{*failure};

    const auto refusal = [&] {
        if (std::optional<QString> lost = connection.connectionFailure())
            return forms::Failure{*lost};
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return forms::Failure{printerGone(printer)};
        return forms::Failure{jobRefused(printer, lastServerText())};
    };

    // The page is laid out on the printer's own sheet already: it must print as it is, never
    // fitted or scaled. A server that knows no "print-scaling" ignores it.
    cups_option_t *options = nullptr;
    int count = cupsAddOption("copies", QByteArray::number(copies).constData(), 0, &options);
    count = cupsAddOption("print-scaling", "none", count, &options);
    const QByteArray jobTitle = title.toUtf8();
    int job = 0;
    const ipp_status_t created = cupsCreateDestJob(connection.http(), dest.dest, dest.info, &job,
                                                   jobTitle.constData(), count, options);
    cupsFreeOptions(count, options);
    if (failed(created) || job <= 0)
        return refusal();

    // The document goes to the server as it is written, a chunk at a time; every step is checked.
    http_status_t status = cupsStartDestDocument(connection.http(), dest.dest, dest.info, job,
                                                 jobTitle.constData(), CUPS_FORMAT_PDF, 0, nullptr, 1);
    for (qsizetype offset = 0; status == HTTP_STATUS_CONTINUE && offset < pdf.size(); offset += kChunkBytes)
        status = cupsWriteRequestData(connection.http(), pdf.constData() + offset,
                                      size_t(std::min(kChunkBytes, pdf.size() - offset)));
    if (status == HTTP_STATUS_CONTINUE &&
        !failed(cupsFinishDestDocument(connection.http(), dest.dest, dest.info)))
        return {};

    const forms::Failure failure = refusal();
    // A job that never got its document would wait on the server; take it back while the server
    // still answers.
    if (connection.hasTimeLeft()) {
        if (status != HTTP_STATUS_CONTINUE)
            httpFlush(connection.http());
        cupsCancelDestJob(connection.http(), dest.dest, job);
    }
    return failure;
}

} // namespace printing
